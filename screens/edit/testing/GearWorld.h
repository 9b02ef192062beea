/*
 * Builds a hero with skills and equipment on top of the base test world and offers helpers for
 * tapping and leaving screens. The constructor adds the master rows first, then the owned cards,
 * then the ids the hero wears, so the rows are in the tables when Owned sets a card up. Tests
 * change this state through the records or the screens.
 */
#pragma once

// The editing screens' test world with the hero's cards: skills 斬撃 (2001,
// charge 10 s at rank 1, 9 s at rank 2), 火球 (2002, 1.2 s) and 闘志 (2003),
// owned as 20001 to 20003; equipment 炎の加護, 水の加護 and 風の加護 (3001 to
// 3003, each adding 10 × its rank to physical attack), owned as 30001 to
// 30003. The hero wears 30001 and 30002 with skill 20001.

#include "data/master/EquipData.h"
#include "data/master/EquipRankData.h"
#include "data/master/SkillData.h"
#include "data/master/SkillRankData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/player/EquipInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/User.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/engine/GameService.h"
#include "screens/edit/testing/EditWorld.h"
#include "ui/MenuController.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Menu::Testing {

class GearWorld : public EditWorld {
public:
    GearWorld()
    {
        auto& t = Tables();
        // All three pieces of equipment share this ability, so their bonuses differ only by rank.
        AddLinked(t.SpecialAbilityDatas, R"({"special_ability_id":7,"name":"近攻+{0}","ability_type":101,"effect_value":10})");
        struct Master {
            std::int32_t id;
            char const* name;
            std::int32_t rarity;
        };
        for (auto const& skill : { Master { 2001, "斬撃", 1 }, Master { 2002, "火球", 2 }, Master { 2003, "闘志", 3 } }) {
            AddLinked(t.SkillDatas, R"({"skill_id":)" + std::to_string(skill.id) + R"(,"name":")" + skill.name
                    + R"(","detail":"敵に{0}のダメージ","effect_value":100,"asset_icon_id":"Skill_Icon_)" + std::to_string(skill.id)
                    + R"(","rarity":)" + std::to_string(skill.rarity) + "}");
        }
        // The active time is in hundredths of a second: 1000 is 10 s and 120 is 1.2 s. The rate is
        // text because it is pasted into the JSON as it stands.
        struct Rank {
            std::int32_t id, rank, activeTime;
            char const* rate;
        };
        // Only skill 2001 has a second rank, so it is the one whose charge time can change with
        // rank.
        for (auto const& row : { Rank { 2001, 1, 1000, "1.0" }, Rank { 2001, 2, 900, "1.5" }, Rank { 2002, 1, 120, "1.0" }, Rank { 2003, 1, 500, "1.0" } }) {
            AddLinked(t.SkillRankDatas, R"({"skill_id":)" + std::to_string(row.id) + R"(,"rank":)" + std::to_string(row.rank)
                    + R"(,"active_time":)" + std::to_string(row.activeTime) + R"(,"effect_rate":)" + row.rate + R"(,"next_rank_exp":1})");
        }
        for (auto const& equip : { Master { 3001, "炎の加護", 1 }, Master { 3002, "水の加護", 2 }, Master { 3003, "風の加護", 3 } }) {
            AddLinked(t.EquipDatas, R"({"equip_id":)" + std::to_string(equip.id) + R"(,"name":")" + equip.name
                    + R"(","ability_id":7,"asset_id":"Equip_Icon_)" + std::to_string(equip.id) + R"(","rarity":)" + std::to_string(equip.rarity) + "}");
            // The effect rate equals the rank, so the ability's 10 gives 10 at rank 1 and 20 at
            // rank 2.
            for (int rank : { 1, 2 }) {
                AddLinked(t.EquipRankDatas, R"({"equip_id":)" + std::to_string(equip.id) + R"(,"rank":)" + std::to_string(rank)
                        + R"(,"effect_rate":)" + std::to_string(rank) + R"(,"next_rank_exp":1})");
            }
        }
        for (std::int32_t id : { 2001, 2002, 2003 })
            User().SkillInfoList.push_back(Owned<Data::SkillInfo>(id));
        for (std::int32_t id : { 3001, 3002, 3003 })
            User().EquipInfoList.push_back(Owned<Data::EquipInfo>(id));
        // These are ids of owned cards, not master ids. Equipment 30003 and skills 20002 and 20003
        // stay unworn, free for a test to put on.
        hero->weaid = 30001;
        hero->armid = 30002;
        hero->sklid = 20001;
    }

    // Counts over the recorder's whole event list, so the taps of a single step are the difference
    // between two calls.
    std::size_t TapSounds() const
    {
        auto const& events = platform::engine::GameService<platform::audio::AudioRecorder>(engine).Events();
        return static_cast<std::size_t>(
            std::count_if(events.begin(), events.end(), [](auto const& event) { return event.action == "one-shot" && event.clip == "Audio_Se_Tap"; }));
    }
    // Leaves for the status screen through the tab bar; true when that screen shows.
    bool LeaveByTab()
    {
        Tap("ButtonTabWardane");
        // There may be no current menu while screens change, hence the null check. Waiting for the
        // UI to be enabled too means the next tap does not come in the middle of the change.
        return RunUntil([] {
            auto* current = MenuController::Instance()->GetCurrentMenu();
            return current && current->Name() == "EditWardaneMenu" && MenuController::IsUIEnable();
        });
    }

    // An owned card of that master id (20001 for 2001), rank 1, one spare copy.
    template<typename Card>
    static std::shared_ptr<Card> Owned(std::int32_t masterId)
    {
        auto card = std::make_shared<Card>();
        // Integer division splits off the thousands: 3002 gives 3 * 10000 + 2 = 30002. Skills and
        // equipment therefore get ids in separate ranges.
        card->TransactionIdRef() = masterId / 1000 * 10000 + masterId % 1000;
        card->MasterIdRef() = masterId;
        card->rk = 1;
        card->cnt = 2;
        // Comes last, once the ids, rank and count are filled in.
        card->AllSetup();
        return card;
    }
};

}
