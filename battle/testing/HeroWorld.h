#pragma once

// For tests: the battle scene with its own hero and sections, a player
// whose hero has a status (HP 1000, attack 100, dexterity 60, 2 s of
// stamina), a finger on the 1080 × 1920 screen, and an enemy to strike.

#include "battle/EnemyDamageCollider.h"
#include "battle/PlayerController.h"
#include "battle/testing/EnemyWorld.h"
#include "data/master/RankData.h"
#include "data/master/WardaneRankData.h"
#include "data/player/WardaneInfo.h"
#include "platform/engine/GameService.h"
#include "platform/ui/TouchInput.h"

#include <string>

namespace Brenmar::Battle::Testing {

// The hero's side of the battle that the HUD draws, recorded.
class RecordingHpBar : public PlayerController::UIHp {
public:
    void Setup(std::int32_t hp, std::int32_t maxHp) override { events.push_back("setup " + std::to_string(hp) + "/" + std::to_string(maxHp)); }
    void SetDamageColor(Data::ConditionType condition, bool isProtection) override
    {
        events.push_back(isProtection ? std::string("colour shield") : "colour " + std::to_string(static_cast<int>(condition)));
    }
    void PlayDamage(std::int32_t from, std::int32_t to, std::function<void()> onCompleted) override
    {
        events.push_back("damage " + std::to_string(from) + "->" + std::to_string(to));
        if (onCompleted)
            pending.push_back(std::move(onCompleted));
    }
    void PlayRecovery(std::int32_t from, std::int32_t to) override { events.push_back("recovery " + std::to_string(from) + "->" + std::to_string(to)); }
    void RefreshColors() override { ++colourRefreshes; }
    // Ends the damage animations played so far.
    void Finish()
    {
        auto done = std::move(pending);
        pending.clear();
        for (auto& completed : done)
            completed();
    }
    std::vector<std::string> events;
    std::vector<std::function<void()>> pending;
    int colourRefreshes { 0 };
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
        if (hero)
            hero->uiHp = bar;
        return hero && hero->IsSetUp() ? hero : nullptr;
    }

    platform::ui::TouchInput& Touch() { return platform::engine::GameService<platform::ui::TouchInput>(engine); }
    // Where a world point is on the screen.
    platform::engine::Vector2 ScreenOf(platform::engine::Vector3 world) { return PlayerController::GetWorldToScreenPosition(world); }
    platform::engine::Vector2 ScreenOf(EnemyDamageCollider const& zone) { return ScreenOf(zone.Object().GetTransform().Position()); }

    std::shared_ptr<Data::WardaneInfo> heroInfo { std::make_shared<Data::WardaneInfo>() };
    std::shared_ptr<RecordingHpBar> bar { std::make_shared<RecordingHpBar>() };
    PlayerController* hero { nullptr };
};

}
