// An enemy's zones on the real battle field: closed until the enemy reaches
// the areas, the sword's and the knife's damage through them, the head's
// critical, the auto battle's aim, and the battle's `look` lines as the hero
// strikes enemies down.
#include "battle/EnemyDamageCollider.h"

#include "battle/BattleView.h"
#include "battle/EnemyController.h"
#include "battle/testing/EnemyWorld.h"
#include "net/QuestEndRequest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Brenmar::Battle {
namespace {

using Testing::EnemyWorld;

class EnemyZoneTest : public ::testing::Test {
protected:
    EnemyController* Runner(std::vector<EnemyWorld::Wave> waves = { { 0, EnemyWorld::Runner, 0, 1000 } })
    {
        world.hero->stats.physicalAttack = 100;
        world.hero->stats.dexterity = 40;
        world.AddSection(1, waves);
        if (!world.StartInBattle(EnemyWorld::Chapter) || world.Enemies().empty())
            return nullptr;
        return world.Enemies().front();
    }
    bool Said(std::string_view text)
    {
        auto const lines = BattleView::Describe(world.engine);
        return std::any_of(lines.begin(), lines.end(), [&](std::string const& line) { return line == text; });
    }

    EnemyWorld world;
};

TEST_F(EnemyZoneTest, ZonesAreClosedUntilTheEnemyReachesTheAreasAndCloseAgainAtItsDeath)
{
    auto* enemy = Runner();
    ASSERT_NE(enemy, nullptr);
    auto* body = enemy->GetEnemyDamageColliderBody();
    auto* head = enemy->GetEnemyDamageColliderHead();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(body->ColliderType(), EnemyColliderType::Body);
    EXPECT_EQ(body->EnemyController(), enemy);
    EXPECT_FALSE(body->IsOpen());
    EXPECT_FALSE(head->IsOpen());
    ASSERT_TRUE(world.RunUntil([&] { return enemy->IsInBattleArea(); }, 120));
    EXPECT_TRUE(body->IsOpen());
    EXPECT_TRUE(head->IsOpen());
    enemy->TakeSystemDeadDamage();
    EXPECT_FALSE(body->IsOpen());
    EXPECT_FALSE(head->IsOpen());
}

TEST_F(EnemyZoneTest, TheSwordAndTheKnifeHurtThroughTheZonesAndTheHeadIsCriticalOutsideAutoBattle)
{
    auto* enemy = Runner();
    ASSERT_NE(enemy, nullptr);
    auto* body = enemy->GetEnemyDamageColliderBody();
    auto* head = enemy->GetEnemyDamageColliderHead();
    // 100 power on no defence; the head gives 1.5 × and counts a critical.
    EXPECT_EQ(body->TakeSwordDamage({}, false, 0), 100);
    EXPECT_FALSE(body->IsCritical());
    EXPECT_EQ(head->TakeSwordDamage({}, false, 0), 150);
    EXPECT_TRUE(head->IsCritical());
    EXPECT_EQ(enemy->Hp(), 50);
    EXPECT_EQ(BattleManager::QuestLog()->CriticalCount(), 1);
    // The auto battle's aim skips the zone whose last hit was critical.
    EXPECT_EQ(enemy->GetEnemyDamageColliderBody(), body);
    EXPECT_EQ(body->TakeThrowKnifeDamage({}), 40);
    EXPECT_EQ(enemy->Hp(), 10);
    world.battle->isAutoBattle = true;
    // Tripled sword power in auto battle, never critical, even on the head.
    EXPECT_EQ(head->TakeSwordDamage({}, true, 0), 300);
    EXPECT_FALSE(head->IsCritical());
    EXPECT_TRUE(enemy->IsDead());
}

TEST_F(EnemyZoneTest, EnemiesStruckThroughTheirZonesDieInTheBattlesLookAndLeaveIt)
{
    auto* first = Runner({ { EnemyWorld::Runner, EnemyWorld::Runner, 0, 1000 } });
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(world.RunUntil([&] {
        auto const& enemies = world.Enemies();
        return std::all_of(enemies.begin(), enemies.end(), [](EnemyController const* enemy) { return enemy->enemyState == EnemyState::Idle; });
    }, 200));
    EXPECT_TRUE(Said("enemies: 2"));
    EXPECT_TRUE(Said("  スライム: HP 300/300, Idle, front area"));
    auto const enemies = world.Enemies();
    for (auto* enemy : enemies) {
        while (!enemy->IsDead())
            enemy->GetEnemyDamageColliderBody()->TakeSwordDamage({}, false, 0);
    }
    EXPECT_TRUE(Said("  スライム: HP 0/300, Dead, front area"));
    ASSERT_TRUE(world.RunUntil([&] { return world.battle->isQuestEnded; }, 60)) << "the section did not end with its last enemy";
    EXPECT_TRUE(Said("enemies: none"));
    EXPECT_EQ(world.battle->SentQuestLog()->KillCount(), 2);
}

}
}
