#pragma once

// For tests: the battle scene with its own hero and sections, a player
// whose hero has a status (HP 1000, attack 100, dexterity 60, 2 s of
// stamina), a finger on the 1080 × 1920 screen, and an enemy to strike.

#include "battle/EnemyDamageCollider.h"
#include "battle/PlayerController.h"
#include "battle/PlayerSkillExecutor.h"
#include "battle/testing/EnemyWorld.h"
#include "data/master/RankData.h"
#include "data/master/SkillData.h"
#include "data/master/WardaneRankData.h"
#include "data/player/WardaneInfo.h"
#include "platform/engine/GameService.h"
#include "platform/ui/TouchInput.h"

#include <cstdio>
#include <string>

namespace Brenmar::Battle::Testing {

// The battle's skill dispatch, writing each run into the world's event list
// ("execute 2001 rate 1.50 Character_Unit_0 hero").
class LoggingSkillDispatch : public PlayerSkillExecutor {
public:
    explicit LoggingSkillDispatch(EventLog& log)
        : m_log(log)
    {
    }
    void OnPlayerSkillExecute(std::shared_ptr<Data::SkillData const> const& skill, float effectRate, std::string const& cutinImgId, bool isUnit,
        bool isAbility, bool isAutoCall, bool isPlayVfx) override
    {
        char rate[16];
        std::snprintf(rate, sizeof rate, "%.2f", static_cast<double>(effectRate));
        m_log.Add("execute " + std::to_string(skill ? skill->skill_id : 0) + " rate " + rate + " " + cutinImgId + (isUnit ? " unit" : " hero")
            + (isAbility || isAutoCall || isPlayVfx ? " with flags" : ""));
    }

private:
    EventLog& m_log;
};

class HeroWorld : public EnemyWorld {
public:
    // `rankId` is the player's rank (the auto battle's pace).
    explicit HeroWorld(std::int32_t rankId = 10)
    {
        keepHero = true;
        keepScore = false;
        auto& tables = Tables();
        AddLinked(tables.WardaneRankDatas,
            R"({"rank_id":)" + std::to_string(rankId) + R"(,"hp":1000,"physical_attack":100,"physical_defense":50,"magical_defense":40,"dexterity":60})");
        AddLinked(tables.RankDatas, R"({"rank_id":)" + std::to_string(rankId) + R"(,"name":"r"})");
        profile->rk = rankId;
        heroInfo->LazySetup();
        User().WardaneInfo = heroInfo;
    }

    // Fights in chapter 130 with one section of these waves; the hero set up.
    PlayerController* FightWith(std::vector<Wave> const& waves)
    {
        AddSection(1, waves);
        if (!StartInBattle(Chapter))
            return nullptr;
        hero = PlayerController::Instance();
        return hero && hero->IsSetUp() ? hero : nullptr;
    }

    platform::ui::TouchInput& Touch() { return platform::engine::GameService<platform::ui::TouchInput>(engine); }
    // Where a world point is on the screen.
    platform::engine::Vector2 ScreenOf(platform::engine::Vector3 world) { return PlayerController::GetWorldToScreenPosition(world); }
    platform::engine::Vector2 ScreenOf(EnemyDamageCollider const& zone) { return ScreenOf(zone.Object().GetTransform().Position()); }

    std::shared_ptr<Data::WardaneInfo> heroInfo { std::make_shared<Data::WardaneInfo>() };
    PlayerController* hero { nullptr };
};

}
