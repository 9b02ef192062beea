// One enemy on the real battle field: its movement per physics step, the
// areas it reaches and stays in, the boss's stopping line, what each kind of
// killing hit counts, the stagger, and a raid boss's starting HP.
#include "battle/EnemyController.h"

#include "battle/BattleManager.h"
#include "battle/testing/EnemyWorld.h"
#include "net/QuestEndRequest.h"
#include "net/QuestStartResponse.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "battle/BossController.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/tween/TweenRunner.h"

#include <gtest/gtest.h>

namespace Brenmar::Battle {
namespace {

using Testing::EnemyWorld;

// One enemy of `rank` on the field, its section held so no other comes.
EnemyController* OneEnemy(EnemyWorld& world, std::int32_t rank, std::int32_t chapter = EnemyWorld::Chapter)
{
    // Only the default chapter gets a section here. A caller that passes another chapter must add
    // its own rows beforehand.
    if (chapter == EnemyWorld::Chapter)
        world.AddSection(1, { { 0, rank, 0, 1000 } });
    if (!world.StartInBattle(chapter))
        return nullptr;
    auto const& enemies = world.Enemies();
    // Null unless exactly one enemy stands on the field, so a wrong setup fails at the caller's
    // first assertion.
    return enemies.size() == 1 ? enemies.front() : nullptr;
}

// The parameter is the length of a physics step in seconds.
class EnemyMoveTest : public ::testing::TestWithParam<float> { };

// Speed is a distance per step, not per second, so steps of 0.02 and 0.05 seconds must move the
// enemy equally far.
TEST_P(EnemyMoveTest, MovesItsSpeedPerPhysicsStepWhateverTheStepsLength)
{
    EnemyWorld world;
    // Set before the battle starts and matched by the Step calls below, so each call runs one
    // physics step.
    world.engine.GetTime().SetFixedDeltaTime(GetParam());
    auto* enemy = OneEnemy(world, EnemyWorld::Runner);
    ASSERT_NE(enemy, nullptr);
    auto& transform = enemy->Object().GetTransform();
    float const before = transform.Position().z;
    world.engine.Step(GetParam());
    // Enemies advance towards smaller z, hence the earlier position minus the later one.
    EXPECT_NEAR(before - transform.Position().z, enemy->MoveSpeed(), 1e-4f);
    enemy->speedRate = 0.5f;
    float const half = transform.Position().z;
    world.engine.Step(GetParam());
    // Half the rate gives 0.02 a step, so the full speed of this rank is 0.04.
    EXPECT_NEAR(half - transform.Position().z, 0.02f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Steps, EnemyMoveTest, ::testing::Values(0.02f, 0.05f));

// Follows one enemy from its start outside the areas into the battle area, then into its own stay
// area, and last into idling.
TEST(EnemyControllerTest, ItCanBeHitOnlyInTheAreasAndStopsInItsStayAreaAfterAShortWait)
{
    EnemyWorld world;
    auto* enemy = OneEnemy(world, EnemyWorld::Runner);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->enemyState, EnemyState::Move);
    EXPECT_FALSE(enemy->IsInBattleArea());
    EXPECT_EQ(enemy->stayAreaTagName, BattleManager::BattleFrontArea);
    ASSERT_TRUE(world.RunUntil([&] { return enemy->IsInBattleArea(); }, 120));
    // Entering the battle area makes it open to hits but does not stop it; only its stay area
    // does.
    EXPECT_EQ(enemy->enemyState, EnemyState::Move);
    ASSERT_TRUE(world.RunUntil([&] { return enemy->CurrentAreaTag() == BattleManager::BattleFrontArea; }, 120));
    // Idle within half a second of entering its area (15 frames), ready to attack.
    ASSERT_TRUE(world.RunUntil([&] { return enemy->enemyState == EnemyState::Idle; }, 16));
    EXPECT_TRUE(enemy->canAttack);
    float const z = enemy->Object().GetTransform().Position().z;
    world.Frames(10);
    // Exact equality is wanted: an idle enemy does not move at all, not even by a rounding error.
    EXPECT_EQ(enemy->Object().GetTransform().Position().z, z);
}

// A boss stops by depth, not by an area's tag. The comparison is exact, so it must land on the
// root's depth and not merely within one step of it.
TEST(EnemyControllerTest, ABossStopsAtTheEnemyRootsDepth)
{
    EnemyWorld world;
    auto* boss = OneEnemy(world, EnemyWorld::RunningBoss);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return boss->enemyState == EnemyState::Idle; }, 200));
    EXPECT_EQ(boss->Object().GetTransform().Position().z, BattleManager::EnemyRoot()->GetTransform().Position().z);
    // The later frames show that it stays there and does not drift past the line once idle.
    world.Frames(10);
    EXPECT_EQ(boss->Object().GetTransform().Position().z, BattleManager::EnemyRoot()->GetTransform().Position().z);
}

// One kind of killing hit and what it must leave behind in the score events, the quest log and the
// animator.
struct KillCase {
    char const* name;
    EnemyDamageFlags flags;
    // When true, the enemy is killed by TakeSystemDeadDamage and the flags are used only for the
    // later hit on the dead enemy.
    bool system;
    bool autoBattle;
    std::vector<std::string> score;
    // Criticals counts critical hits, while criticalKills counts only a kill by one. Two critical
    // hits with the second fatal give 2 and 1.
    std::int32_t knifeKills, criticals, criticalKills, deathIndex;
};

class EnemyKillTest : public ::testing::TestWithParam<KillCase> { };

TEST_P(EnemyKillTest, AKillingHitCountsByItsFlags)
{
    auto const& c = GetParam();
    EnemyWorld world;
    world.hero->dropRate = 0.5f;
    auto* enemy = OneEnemy(world, EnemyWorld::Runner);
    ASSERT_NE(enemy, nullptr);
    world.battle->isAutoBattle = c.autoBattle;
    // Drops what the start of the battle logged, so only this fight's events are compared.
    world.log.events.clear();
    if (c.system) {
        enemy->TakeSystemDeadDamage();
    } else {
        // Two hits on 300 HP: the first leaves 200 and returns false, the second takes the rest
        // and returns true. A critical flag is thus counted twice, but its kill once.
        EXPECT_FALSE(enemy->TakeDamage(100, c.flags, false));
        EXPECT_TRUE(enemy->TakeDamage(1000, c.flags, false));
    }
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_EQ(enemy->Hp(), 0);
    EXPECT_EQ(world.log.Only("score"), c.score);
    // A copy, so the item update below does not touch the battle's own log.
    auto log = *BattleManager::QuestLog();
    EXPECT_EQ(log.KillCount(), 1);
    EXPECT_EQ(log.knkill, c.knifeKills);
    EXPECT_EQ(log.CriticalCount(), c.criticals);
    EXPECT_EQ(log.crikill, c.criticalKills);
    ASSERT_EQ(log.kill_list.size(), 1u);
    EXPECT_EQ(log.kill_list[0].EnemyId(), 4001);
    log.UpdateEnhanceItems();
    EXPECT_EQ(log.gitem, 3); // (1 + 0.5) × 2 dropped
    // The index picks the death animation: 1 after a critical kill, 0 otherwise.
    EXPECT_EQ(enemy->animator->GetInteger(EnemyController::ParameterDeathIndex), c.deathIndex);
    // Nothing more once dead.
    EXPECT_FALSE(enemy->TakeDamage(10, c.flags, false));
    // Read from the live log, not the copy above, to catch a second count by the hit on the dead
    // enemy.
    EXPECT_EQ(BattleManager::QuestLog()->KillCount(), 1);
    // It leaves the field when its death animation has played.
    platform::engine::Ref<EnemyController> gone(enemy);
    ASSERT_TRUE(world.RunUntil([&] { return !gone; }, 60));
    EXPECT_TRUE(world.Enemies().empty());
}

// Each case gives the store points, but skill, system and auto battle kills add nothing to the
// combo. Sword, knife and condition kills do.
INSTANTIATE_TEST_SUITE_P(Flags, EnemyKillTest,
    ::testing::Values(KillCase { "sword", EnemyDamageFlags::PlayerSword, false, false, { "score store 50", "score combo 1" }, 0, 0, 0, 0 },
        KillCase { "knife", EnemyDamageFlags::PlayerKnife, false, false, { "score store 50", "score combo 1" }, 1, 0, 0, 0 },
        KillCase { "critical sword", EnemyDamageFlags::CriticalPlayerSword, false, false, { "score store 50 critical", "score combo 1" }, 0, 2, 1, 1 },
        KillCase { "critical knife", EnemyDamageFlags::CriticalKnife, false, false, { "score store 50 critical", "score combo 1" }, 1, 2, 1, 1 },
        KillCase { "skill", EnemyDamageFlags::Skill, false, false, { "score store 50" }, 0, 0, 0, 0 },
        KillCase { "condition", EnemyDamageFlags::Condition, false, false, { "score store 50", "score combo 1" }, 0, 0, 0, 0 },
        KillCase { "system", EnemyDamageFlags::None, true, false, { "score store 50" }, 0, 0, 0, 0 },
        KillCase { "auto battle", EnemyDamageFlags::PlayerSword, false, true, { "score store 50" }, 0, 0, 0, 0 }),
    [](auto const& info) { return Testing::CaseName(info.param.name); });

// An attack chosen in the frame of the killing hit leaves its trigger
// pending under the death's: the enemy must still play its death and leave,
// or the section waits for it for ever.
TEST(EnemyControllerTest, AnEnemyKilledInTheFrameItStartsAnAttackStillLeavesTheField)
{
    // Both kinds of attack are tried, each in a new world, since the first enemy is dead by the
    // end of its round.
    for (auto motion : { Data::EnemyMotion::Attack, Data::EnemyMotion::DefensibleAttack }) {
        SCOPED_TRACE(static_cast<int>(motion));
        EnemyWorld world;
        auto* enemy = OneEnemy(world, EnemyWorld::Runner);
        ASSERT_NE(enemy, nullptr);
        // Waits until the enemy has arrived and idles, the state in which it can begin an attack.
        ASSERT_TRUE(world.RunUntil([&] { return enemy->enemyState == EnemyState::Idle; }, 300));
        // No frame may run between this and the killing hit, or the attack's trigger would be used
        // up and the two would no longer overlap.
        enemy->ChangeMotion(motion, -1);
        EXPECT_TRUE(enemy->TakeDamage(100000, EnemyDamageFlags::PlayerSword, false));
        platform::engine::Ref<EnemyController> gone(enemy);
        ASSERT_TRUE(world.RunUntil([&] { return !gone; }, 90)) << "still on the field after its death";
        EXPECT_TRUE(world.Enemies().empty());
    }
}

// The state forced on the enemy, the hit it takes, and whether that hit interrupts it.
struct StaggerCase {
    char const* name;
    EnemyState before;
    EnemyDamageFlags flags;
    bool staggers;
};

class EnemyStaggerTest : public ::testing::TestWithParam<StaggerCase> { };

// The damage counts either way, 300 less 10 leaving 290; only the interruption depends on the
// flags and the state. A skill attack is not broken off even by a critical hit.
TEST_P(EnemyStaggerTest, OnlyACriticalHitStaggersAndTheStateComesBack)
{
    auto const& c = GetParam();
    EnemyWorld world;
    auto* enemy = OneEnemy(world, EnemyWorld::Runner);
    ASSERT_NE(enemy, nullptr);
    // Set directly, so each case begins in its state without playing the way there.
    enemy->enemyState = c.before;
    EXPECT_FALSE(enemy->TakeDamage(10, c.flags, false));
    EXPECT_EQ(enemy->Hp(), 290);
    EXPECT_EQ(enemy->enemyState, c.staggers ? EnemyState::Damage : c.before);
    if (!c.staggers)
        return;
    // A broken attack is not taken up again: the enemy goes back to Idle, whereas an interrupted
    // Move carries on.
    EnemyState const after = c.before == EnemyState::Attack ? EnemyState::Idle : c.before;
    ASSERT_TRUE(world.RunUntil([&] { return enemy->enemyState != EnemyState::Damage; }, 30));
    EXPECT_EQ(enemy->enemyState, after);
}

INSTANTIATE_TEST_SUITE_P(States, EnemyStaggerTest,
    ::testing::Values(StaggerCase { "critical while moving", EnemyState::Move, EnemyDamageFlags::CriticalPlayerSword, true },
        StaggerCase { "critical while attacking", EnemyState::Attack, EnemyDamageFlags::CriticalKnife, true },
        StaggerCase { "critical in a skill attack", EnemyState::SkillAttack, EnemyDamageFlags::CriticalPlayerSword, false },
        StaggerCase { "plain hit", EnemyState::Move, EnemyDamageFlags::PlayerSword, false }),
    [](auto const& info) { return Testing::CaseName(info.param.name); });

TEST(EnemyControllerTest, AStaggerDuringAnAttackWithADelayHoldsTheNextAttack)
{
    EnemyWorld world;
    auto* enemy = OneEnemy(world, EnemyWorld::Runner);
    ASSERT_NE(enemy, nullptr);
    enemy->enemyState = EnemyState::Attack;
    // Calls the stagger directly, because the delay is its argument and this test needs no damage.
    enemy->OnDamage(0.5f);
    ASSERT_TRUE(world.RunUntil([&] { return enemy->enemyState == EnemyState::Idle; }, 30));
    EXPECT_FALSE(enemy->canAttack);
    // The rank's interval (1.5 s) and the delay.
    world.Frames(55);
    // At 30 frames a second, 1.5 and 0.5 seconds make 60 frames. After 55 the interval alone, 45
    // frames, has passed, so still being held shows that the delay was added. The last wait allows
    // 10 more frames for the remainder.
    EXPECT_FALSE(enemy->canAttack);
    ASSERT_TRUE(world.RunUntil([&] { return enemy->canAttack; }, 10));
}

// The boss HP in the server's start reply, and the HP the boss must begin with.
struct RaidCase {
    char const* name;
    std::int32_t remain;
    std::int32_t startHp;
};

class RaidBossTest : public ::testing::TestWithParam<RaidCase> { };

// A positive remainder is taken as the starting HP. Both 0 and -1 fall back to the full 3000, so a
// boss does not appear already dead.
TEST_P(RaidBossTest, ARaidBossStartsWithTheRemainingHpWhenThereIsSome)
{
    EnemyWorld world;
    // This chapter is not the default one, so its section and wave rows are added by hand before
    // the start.
    world.AddLinked(world.Tables().QuestChapterDatas, R"({"chapter_id":131,"name":"討伐","chapter_type":5,"bg_asset_id":"Model_Bg_1","is_boss":1})");
    world.Add(world.Tables().QuestSectionDatas, R"({"section_id":1,"chapter_id":131})");
    world.AddLinked(world.Tables().QuestWaveDatas, R"({"chid":131,"sid":1,"wid":1,"e1":0,"e2":40182,"e3":0,"pi":0})");
    auto start = std::make_shared<Net::QuestStartResponse>();
    start->rbhp = GetParam().remain;
    ASSERT_TRUE(world.StartInBattle(131, start));
    ASSERT_EQ(world.Enemies().size(), 1u);
    auto* boss = world.Enemies().front();
    EXPECT_EQ(boss->Hp(), GetParam().startHp);
    // The maximum stays 3000 even when the boss starts at 1200, so its gauge can open partly
    // empty.
    EXPECT_EQ(boss->MaxHp(), 3000);
    // The raid's damage is at most the HP left.
    boss->TakeDamage(100, EnemyDamageFlags::PlayerSword, false);
    // Far more than is left, so the sum must be cut: starting from 1200, the hits count 100 and
    // then 1100, which makes 1200 in the log.
    boss->TakeDamage(99999, EnemyDamageFlags::PlayerSword, false);
    EXPECT_EQ(BattleManager::QuestLog()->bdmg, GetParam().startHp);
}

INSTANTIATE_TEST_SUITE_P(Raid, RaidBossTest,
    ::testing::Values(RaidCase { "some left", 1200, 1200 }, RaidCase { "none left", 0, 3000 }, RaidCase { "not told", -1, 3000 }),
    [](auto const& info) { return Testing::CaseName(info.param.name); });

// A normal enemy is reached by skills for all enemies and for normal ones. MySelf is refused too,
// so a skill with that target needs another way to find its user.
TEST(EnemyControllerTest, TargetsFollowTheBossFlag)
{
    EnemyWorld world;
    auto* enemy = OneEnemy(world, EnemyWorld::Runner);
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->IsTarget(EnemyTargetType::EnemyAll));
    EXPECT_FALSE(enemy->IsTarget(EnemyTargetType::BossEnemyOnly));
    EXPECT_TRUE(enemy->IsTarget(EnemyTargetType::NormalEnemyOnly));
    EXPECT_FALSE(enemy->IsTarget(EnemyTargetType::MySelf));
}

}
}

namespace Brenmar::Battle {
namespace {

// Follows the two bars through a hit and then a kill: the main bar drops quickly and the trailing
// one follows.
TEST(EnemyGaugeTest, ANormalEnemysGaugeShowsAtItsFirstDamageAndEmptiesAtItsDeath)
{
    Testing::EnemyWorld world;
    world.AddSection(1, { { 0, Testing::EnemyWorld::Runner, 0, 1000 } });
    ASSERT_TRUE(world.StartInBattle(Testing::EnemyWorld::Chapter));
    auto* enemy = world.Enemies().front();
    auto& gauge = enemy->uiHp;
    ASSERT_TRUE(gauge.IsSet());
    ASSERT_NE(gauge.ImageFillHp(), nullptr);
    // Hidden at full HP; the first damage brings it up.
    EXPECT_FALSE(gauge.IsShown());
    // The slider works in HP, not in a share from 0 to 1, so its values below can be compared with
    // HP directly.
    EXPECT_EQ(gauge.sliderSerial->MaxValue(), 300.0f);
    enemy->TakeDamage(100, EnemyDamageFlags::PlayerSword, false);
    EXPECT_TRUE(gauge.IsShown());
    // Eight frames are enough for the main bar to reach 200 but leave the trailing one on its way;
    // eight more bring that one down as well.
    world.Frames(8);
    EXPECT_EQ(gauge.canvasGroup->Alpha(), 1.0f);
    EXPECT_EQ(gauge.sliderSerial->Value(), 200.0f);
    // The trailing bar takes twice as long.
    EXPECT_GT(gauge.sliderDiff->Value(), 200.0f);
    world.Frames(8);
    EXPECT_EQ(gauge.sliderDiff->Value(), 200.0f);
    // Only 200 HP is left, so the bar must stop at 0 and not go below, and the gauge hides itself
    // again.
    enemy->TakeDamage(1000, EnemyDamageFlags::PlayerSword, false);
    world.Frames(10);
    EXPECT_FALSE(gauge.IsShown());
    EXPECT_EQ(gauge.sliderSerial->Value(), 0.0f);
}

// Guards against a leak: tweens that outlive their enemy would pile up in the runner over a long
// battle.
TEST(EnemyGaugeTest, AGoneEnemyLeavesNoTweenOfItsBarsBehind)
{
    Testing::EnemyWorld world;
    world.AddSection(1, { { 0, Testing::EnemyWorld::Runner, 0, 1000 } });
    ASSERT_TRUE(world.StartInBattle(Testing::EnemyWorld::Chapter));
    platform::engine::Ref<EnemyController> enemy(world.Enemies().front());
    // A hit first, so the bars have moved once. Twenty frames let both finish, leaving only what
    // stays behind at rest.
    enemy->TakeDamage(100, EnemyDamageFlags::PlayerSword, false);
    world.Frames(20);
    auto* runner = world.engine.Services().Get<platform::tween::TweenRunner>();
    ASSERT_NE(runner, nullptr);
    // The bars' tweens sleep between hits: only their enemy's end lets them go.
    std::size_t const withBars = runner->ActiveCount();
    enemy->TakeDamage(1000, EnemyDamageFlags::PlayerSword, false);
    ASSERT_TRUE(world.RunUntil([&] { return !enemy; }, 120)) << "the dead enemy was never released";
    world.Frames(20);
    // Two fewer, one for each bar. The 2 is added on the left because the counts are unsigned and
    // subtracting could wrap round.
    EXPECT_EQ(runner->ActiveCount() + 2, withBars);
}

// A boss uses the one bar held by BossController instead of a gauge of its own, and the values
// there outlive the boss object.
TEST(EnemyGaugeTest, ABossTakesTheBossBarAndItsHpIsKeptAfterItIsGone)
{
    Testing::EnemyWorld world;
    world.AddSection(1, { { 0, Testing::EnemyWorld::RunningBoss, 0, 1000 } });
    ASSERT_TRUE(world.StartInBattle(Testing::EnemyWorld::Chapter));
    auto* boss = world.Enemies().front();
    EXPECT_EQ(boss->uiHp.sliderSerial.Get(), BossController::SliderSerial());
    // The boss still carries its own slider, switched off. The search must include inactive
    // objects, or it would not find it and the call on the result would fail.
    EXPECT_FALSE(boss->Object().GetComponentInChildren<platform::ui::Slider>(platform::engine::IncludeInactive::Yes)->Object().ActiveSelf());
    boss->TakeDamage(1000, EnemyDamageFlags::PlayerSword, false);
    world.Frames(10);
    // 3000 less 1000 leaves 2000, so the gauge stands at two thirds.
    EXPECT_EQ(BossController::SliderSerial()->Value(), 2000.0f);
    EXPECT_EQ(BossController::Hp(), 2000);
    EXPECT_NEAR(BossController::HpGaugeValue(), 2.0f / 3.0f, 1e-6f);
    platform::engine::Ref<EnemyController> gone(boss);
    boss->TakeDamage(5000, EnemyDamageFlags::PlayerSword, false);
    ASSERT_TRUE(world.RunUntil([&] { return !gone; }, 60));
    // Read after the boss is gone: HP stays at 0 and the maximum at 3000, so the gauge gives 0 and
    // not a division by zero.
    EXPECT_EQ(BossController::Hp(), 0);
    EXPECT_EQ(BossController::MaxHp(), 3000);
    EXPECT_EQ(BossController::HpGaugeValue(), 0.0f);
}

// With no boss on the field the gauge takes the remainder from the start reply and the maximum
// from the boss's rank row.
TEST(EnemyGaugeTest, WithoutABossTheRaidGaugeReadsTheRemainingHpOverTheBossRanks)
{
    Testing::EnemyWorld world;
    world.AddLinked(world.Tables().QuestChapterDatas, R"({"chapter_id":132,"name":"討伐","chapter_type":5,"bg_asset_id":"Model_Bg_1","is_boss":1})");
    world.Add(world.Tables().QuestSectionDatas, R"({"section_id":1,"chapter_id":132})");
    // The boss waits in a later wave and never comes.
    world.AddLinked(world.Tables().QuestWaveDatas, R"({"chid":132,"sid":1,"wid":1,"e1":40011,"e2":0,"e3":0,"pi":1000})");
    world.AddLinked(world.Tables().QuestWaveDatas, R"({"chid":132,"sid":1,"wid":2,"e1":0,"e2":40182,"e3":0,"pi":0})");
    auto start = std::make_shared<Net::QuestStartResponse>();
    start->rbhp = 750;
    ASSERT_TRUE(world.StartInBattle(132, start));
    // 750 of 3000 is a quarter. Only the first wave, without a boss, has started, so the maximum
    // cannot come from a boss on the field.
    EXPECT_EQ(BossController::HpGaugeValue(), 0.25f);
}

}
}
