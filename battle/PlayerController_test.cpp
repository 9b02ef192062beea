/*
 * Checks the hero first through static formulas fed with a plain stats double, then live in a
 * battle world that is stepped frame by frame. The battle tests put in a touch, a hit, a
 * condition, a dice result or the auto mode switch, and read the outcome from the hero's fields,
 * the enemy's HP or a recorder. A touch takes effect only when a frame runs, so press, move and
 * release are each followed by one, while damage acts within the call. The static receivers act on
 * the hero of the current battle, so a fight has to be started before they are used. Where cases
 * must not influence each other, each builds a new world.
 */
#include "battle/PlayerController.h"

#include "battle/testing/BattleFakes.h"
#include "battle/BattleTimer.h"
#include "battle/EnemyController.h"
#include "battle/testing/HeroWorld.h"
#include "data/master/DiceRollData.h"
#include "platform/engine/Transform.h"
#include "data/master/SkillRequirements.h"
#include "foundation/inhouse/VibrationContorller.h"
#include "platform/device/Vibrator.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Battle;
using namespace Brenmar::Battle::Testing;

// Base 100 with a flat sum and a percentage sum; a raid started with
// `bonusRate` raid points scales only the powers' base.
struct StatCase {
    std::int32_t flat;
    std::int32_t percent;
    float bonusRate;
    // Expected result of the shown stats and of both defence powers, which leave bonusRate out.
    std::int32_t shown;
    // Expected result of the attack and dexterity powers, the two that scale their base by
    // bonusRate.
    std::int32_t power;
};

TEST(PlayerController, ShownStatsAndPowers)
{
    // The percentage is taken of the bare base and never of the flat sum: 100 + 10 + 20 = 130, not
    // 110 x 1.2 = 132. It ignores the raid rate too: at rate 3 the power is 300 + 10 + 20 = 330.
    // In the last row 150 + 33 gives 183.
    StatCase const cases[] = {
        { 0, 0, 1, 100, 100 },
        { 10, 20, 1, 130, 130 },
        { 10, 20, 3, 130, 330 },
        { -30, -20, 1, 50, 50 },
        { 0, 33, 1.5f, 133, 183 },
    };
    for (auto const& c : cases) {
        FakeHeroStats hero;
        // All four stats share one base and, below, the same sums, so a single expected number
        // serves them all and a formula that reads the wrong stat's rate stands out less than a
        // wrong sum.
        hero.physicalAttack = hero.physicalDefense = hero.magicalDefense = hero.dexterity = 100;
        hero.staminaBonusRate = c.bonusRate;
        auto& s = hero.sums;
        s.PhysicalAttack = s.PhysicalDefense = s.MagicalDefense = s.Dexterity = c.flat;
        s.PhysicalAttackPCT = s.PhysicalDefensePCT = s.MagicalDefensePCT = s.DexterityPCT = c.percent;
        EXPECT_EQ(PlayerController::PhysicalAttack(hero), c.shown);
        EXPECT_EQ(PlayerController::PhysicalDefense(hero), c.shown);
        EXPECT_EQ(PlayerController::MagicalDefense(hero), c.shown);
        EXPECT_EQ(PlayerController::Dexterity(hero), c.shown);
        EXPECT_EQ(PlayerController::GetPhysicalAttackPower(hero), c.power);
        EXPECT_EQ(PlayerController::GetDexterityPower(hero), c.power);
        // Defence powers are the shown stats: no raid bonus on them.
        EXPECT_EQ(PlayerController::GetPhysicalDefensePower(hero), c.shown);
        EXPECT_EQ(PlayerController::GetMagicalDefensePower(hero), c.shown);
    }
}

TEST(PlayerController, ForcedPowersAndCappedCuts)
{
    FakeHeroStats hero;
    hero.physicalAttack = hero.physicalDefense = hero.magicalDefense = hero.dexterity = 100;
    auto& s = hero.sums;
    // Each flag replaces the finished power with 1, whatever the base of 100 and the sums would
    // give.
    s.IsPhysicalAttackOne = s.IsPhysicalDefenseOne = s.IsMagicalDefenseOne = s.IsDexterityOne = true;
    // The cut of 130 lies above the limit and must come out as 100, while the 40 below passes
    // unchanged.
    s.PhysicalDamageCut = 130;
    s.MagicalDamageCut = 40;
    EXPECT_EQ(PlayerController::GetPhysicalAttackPower(hero), 1);
    EXPECT_EQ(PlayerController::GetDexterityPower(hero), 1);
    EXPECT_EQ(PlayerController::GetPhysicalDefensePower(hero), 1);
    EXPECT_EQ(PlayerController::GetMagicalDefensePower(hero), 1);
    // The shown stats are not forced.
    EXPECT_EQ(PlayerController::PhysicalAttack(hero), 100);
    EXPECT_EQ(PlayerController::PhysicalDamageCut(hero), 100);
    EXPECT_EQ(PlayerController::MagicalDamageCut(hero), 40);
}

}

// --- The hero on the battle field


namespace {

using namespace Brenmar;
using platform::engine::Vector2;

class HeroTest : public ::testing::Test {
protected:
    // A runner that has reached the areas, close enough for the sword.
    EnemyController* RunnerInReach()
    {
        // Null covers both a fight that could not start and one without an enemy, so callers
        // assert on the pointer before they use it.
        if (!world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } }) || world.Enemies().empty())
            return nullptr;
        auto* enemy = world.Enemies().front();
        auto* camera = BattleManager::MainCamera();
        // Three things must hold at once: the body zone exists, it is open to hits, and it lies
        // within 4.5 units of the camera. The pointer is tested first because the zone may be
        // null. After 600 frames the search gives up and null is returned.
        bool const near = world.RunUntil([&] {
            auto* body = enemy->GetEnemyDamageColliderBody();
            return body && body->IsOpen()
                && (body->Object().GetTransform().Position() - camera->Object().GetTransform().Position()).Magnitude() < 4.5f;
        }, 600);
        return near ? enemy : nullptr;
    }
    // A tap (press, release) at `at` after moving `moved` pixels right.
    void Tap(Vector2 at, float moved = 0)
    {
        auto& touch = world.Touch();
        // The press lands `moved` pixels to the left, so the release always happens at `at`, where
        // the target is. The frame after each step lets the hero see press, move and release as
        // separate events.
        touch.Press({ at.x - moved, at.y });
        world.Frames(1);
        if (moved > 0) {
            touch.MoveTo(at);
            world.Frames(1);
        }
        touch.Release();
        world.Frames(1);
    }

    HeroWorld world;
};

TEST_F(HeroTest, TheHeroIsSetUpFromThePlayersHeroAndTheManagerReachesIt)
{
    auto* hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->hp, 1000);
    EXPECT_EQ(PlayerController::MaxHp(), 1000);
    // The gauge is measured in seconds of attack and starts full, at its limit of 2.
    EXPECT_FLOAT_EQ(hero->stamina, 2.0f);
    EXPECT_FLOAT_EQ(PlayerController::GetStaminaLimitTime(), 2.0f);
    auto const* stats = world.battle->hero->Stats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->StatusPhysicalAttack(), 100);
    EXPECT_EQ(stats->StatusDexterity(), 60);
    EXPECT_TRUE(world.battle->hero->Exists());
    EXPECT_FALSE(world.battle->hero->IsDeaded());
}

TEST_F(HeroTest, AReleaseBelowTheSwipeLengthThrowsTheKnifeAndOneAtItSwipes)
{
    struct Case {
        float moved;
        bool knife;
    };
    // The swipe length is 100 pixels: 99 still throws a knife at release, while exactly 100
    // already swipes.
    for (auto const c : { Case { 0, true }, Case { 99, true }, Case { 100, false } }) {
        // Each case gets its own world, so the stamina spent and the touch state of one cannot
        // reach the next.
        HeroWorld fresh;
        auto* hero = fresh.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
        ASSERT_NE(hero, nullptr);
        auto* enemy = fresh.Enemies().front();
        ASSERT_TRUE(fresh.RunUntil([&] { return enemy->GetEnemyDamageColliderBody()->IsOpen(); }, 300));
        // Far off the enemy: what counts is the stamina spent.
        Vector2 const at { 200, 1000 };
        auto& touch = fresh.Touch();
        touch.Press({ at.x, at.y });
        fresh.Frames(1);
        touch.MoveTo({ at.x + c.moved, at.y });
        fresh.Frames(1);
        // Read after the move but before the release, so whatever a swipe has cost by then is
        // already out and only the knife's price can still show.
        float const beforeRelease = hero->stamina;
        EXPECT_EQ(hero->isSordAttacked, !c.knife) << c.moved;
        touch.Release();
        fresh.Frames(1);
        float const dt = fresh.engine.GetTime().DeltaTime();
        // One frame of refill, at 2 seconds of stamina per second, follows the release. The sum is
        // capped at the limit of 2, as a full gauge gains nothing.
        float const expected = std::min(2.0f, beforeRelease - (c.knife ? PlayerController::TapAttackStaminaCost : 0.0f) + 2 * dt);
        EXPECT_NEAR(hero->stamina, expected, 1e-4f) << c.moved;
        EXPECT_FALSE(hero->isEnableAttacked);
    }
}

TEST_F(HeroTest, AKnifeOnTheEnemyHurtsItThroughTheTouchRouting)
{
    auto* enemy = RunnerInReach();
    ASSERT_NE(enemy, nullptr);
    std::int32_t const before = enemy->Hp();
    // The tap goes to the zone's position on the screen instead of calling the attack, so the
    // whole way from touch to ray to damage is exercised.
    Tap(world.ScreenOf(*enemy->GetEnemyDamageColliderBody()));
    EXPECT_LT(enemy->Hp(), before);
}

TEST_F(HeroTest, ASwipeStrikesAZoneOnceWhileTheFingerStaysOnIt)
{
    auto* enemy = RunnerInReach();
    ASSERT_NE(enemy, nullptr);
    auto* hero = world.hero;
    auto const at = world.ScreenOf(*enemy->GetEnemyDamageColliderBody());
    auto& touch = world.Touch();
    std::int32_t const before = enemy->Hp();
    // Starting 150 pixels away makes the single move onto the enemy long enough to count as a
    // swipe.
    touch.Press({ at.x - 150, at.y });
    world.Frames(1);
    touch.MoveTo({ at.x, at.y });
    world.Frames(1);
    EXPECT_TRUE(hero->isSordAttacked);
    std::int32_t const afterFirst = enemy->Hp();
    EXPECT_LT(afterFirst, before);
    // Small moves over the same zone: no second strike.
    for (int i = 1; i <= 5; ++i) {
        touch.MoveTo({ at.x + static_cast<float>(i), at.y });
        world.Frames(1);
    }
    EXPECT_EQ(enemy->Hp(), afterFirst);
    // A finger held still neither casts, spends nor refills.
    float const stamina = hero->stamina;
    // With no movement the stamina must stay exactly the same: a cast would lower it and a refill
    // would raise it.
    world.Frames(3);
    EXPECT_FLOAT_EQ(hero->stamina, stamina);
    touch.Release();
    world.Frames(1);
    EXPECT_EQ(enemy->Hp(), afterFirst) << "a swipe throws no knife";
}

TEST_F(HeroTest, AnEmptyGaugeStopsBothAttacksEvenWithoutCost)
{
    auto* enemy = RunnerInReach();
    ASSERT_NE(enemy, nullptr);
    // A cost rate of 0 makes the attack free and a recovery rate of 0 keeps the gauge at 0 through
    // the tap. Only the rule that an empty gauge forbids attacks can then stop the knife.
    world.hero->stamina = 0;
    world.hero->conditionStatus.CostStaminaRate = 0;
    world.hero->conditionStatus.RecoveryStaminaRate = 0;
    std::int32_t const before = enemy->Hp();
    Tap(world.ScreenOf(*enemy->GetEnemyDamageColliderBody()));
    EXPECT_EQ(enemy->Hp(), before);
}

TEST_F(HeroTest, TheStaminaGaugeIsEmptyWithoutALimit)
{
    auto* hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
    ASSERT_NE(hero, nullptr);
    auto* gauge = hero->imageStaminaGauge.Get();
    ASSERT_NE(gauge, nullptr);
    hero->stamina = 1.0f;
    // Refill is switched off so that the gauge is drawn from exactly 1.0 of 2.0, a scale of 0.5.
    hero->conditionStatus.RecoveryStaminaRate = 0;
    world.Frames(1);
    EXPECT_FLOAT_EQ(gauge->Object().GetTransform().LocalScale().x, 0.5f);
    // A change of -2 takes the limit of 2 down to 0. The scale must then be 0 instead of the
    // result of a division by zero.
    hero->conditionStatus.AttackStamina = -2.0f;
    world.Frames(1);
    EXPECT_FLOAT_EQ(gauge->Object().GetTransform().LocalScale().x, 0.0f);
}

TEST_F(HeroTest, DamageGoesToTheShieldUnlessItIsAConditionsAndIsIgnoredWhenNotInBattle)
{
    auto* hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
    ASSERT_NE(hero, nullptr);
    // The shield's condition is built directly and never enters the hero's list. The counter and
    // the handle set below are what TakeDamage works with, so both are needed.
    auto shield = ConditionData::StartCondition(*hero, Data::ConditionType::Protection, 50, 0, 0, EnemyTargetType::EnemyAll, 0,
        Data::ConditionAddType::Default, nullptr, 1, {}, false, {}, {});
    hero->protectionHp = 50;
    hero->protectionCondition = shield;
    // 50 - 20 leaves 30, and the amount left is written to the condition as well as to the hero.
    PlayerController::TakeDamage(20, false, Data::ConditionType::None, false, true);
    EXPECT_EQ(shield->EffectValueChanged, 30) << "the shield shows what is left";
    EXPECT_TRUE(PlayerController::IsProtection());
    // Only 30 points are left against 5000, yet the excess is dropped instead of being passed on
    // to the HP.
    PlayerController::TakeDamage(5000, false, Data::ConditionType::None, false, true);
    EXPECT_EQ(hero->hp, 1000) << "a shield takes a hit of any size";
    EXPECT_EQ(hero->protectionHp, 0);
    EXPECT_TRUE(shield->isRecovery) << "a broken shield releases its condition";
    EXPECT_EQ(hero->protectionCondition, nullptr);
    EXPECT_EQ(world.battle->questLog->atkedcnt, 0);
    // The counter is raised again so that the poison meets a live shield: HP falls from 1000 to
    // 970 and the 50 points stay.
    hero->protectionHp = 50;
    PlayerController::TakeDamage(30, true, Data::ConditionType::ConditionPoison, false, false);
    EXPECT_EQ(hero->hp, 970) << "poison bypasses the shield";
    EXPECT_EQ(hero->protectionHp, 50);
    // The shield is cleared because otherwise it would take the following hits and hide what they
    // do to the HP.
    hero->protectionHp = 0;
    PlayerController::TakeDamage(-100, false, Data::ConditionType::None, false, true);
    EXPECT_EQ(hero->hp, 970) << "negative damage never heals";
    PlayerController::TakeDamage(20, false, Data::ConditionType::None, false, true);
    EXPECT_EQ(hero->hp, 950);
    // The poison, the negative hit and the hit of 20 add only one to the counter between them, and
    // the hits on the shield added none.
    EXPECT_EQ(world.battle->questLog->atkedcnt, 1);
    PlayerController::TakeDamage(5000, false, Data::ConditionType::None, true, true);
    EXPECT_EQ(hero->hp, 1) << "isNoDie leaves 1";
    // From here the hero has 1 HP, so any damage let through during the pause would kill and be
    // noticed.
    BattleTimer::Pause(false);
    PlayerController::TakeDamage(5000, false, Data::ConditionType::None, false, true);
    EXPECT_EQ(hero->hp, 1) << "nothing while paused";
    BattleTimer::Unpause();
    // This kills without an amount. The battle ends some steps later and not within the call,
    // hence the wait.
    PlayerController::TakeDeadDamage();
    EXPECT_EQ(hero->hp, 0);
    EXPECT_TRUE(PlayerController::IsDeaded());
    EXPECT_TRUE(world.StepUntil([&] { return world.battle->isQuestEnded; }, 30));
}

TEST_F(HeroTest, TheHalfHpVoicePlaysOnlyForAHitCrossingHalf)
{
    struct Case {
        std::int32_t from, to;
        bool voice;
    };
    // Half of the maximum is 500. The voice needs a start above half and an end at or below it:
    // 501 to 500 qualifies, while 500 to 300 does not because the hero was already at half.
    for (auto const c : { Case { 600, 400, true }, Case { 500, 300, false }, Case { 501, 500, true }, Case { 900, 600, false } }) {
        HeroWorld fresh;
        auto* hero = fresh.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
        ASSERT_NE(hero, nullptr);
        // The HP is set directly, so reaching the start value involves no hit that could itself
        // play the voice.
        hero->hp = c.from;
        fresh.log.Drain();
        PlayerController::TakeDamage(c.from - c.to, false, Data::ConditionType::None, false, true);
        fresh.log.Drain();
        auto const voices = fresh.log.Only("sound Audio_Voice_Wardane_21");
        EXPECT_EQ(!voices.empty(), c.voice) << c.from << "→" << c.to;
    }
}

TEST_F(HeroTest, TwoRevivalsFromAbilitiesAreUsedLastAddedFirst)
{
    auto* hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
    ASSERT_NE(hero, nullptr);
    // The value is the share of maximum HP to come back with, in percent. The leave action lets a
    // used revival drop out of the hero's list, so that the next death finds the other one.
    auto add = [&](std::int32_t value) {
        auto revival = ConditionData::StartCondition(*hero, Data::ConditionType::Revival, value, 0, 0, EnemyTargetType::EnemyAll, 1,
            Data::ConditionAddType::Default, nullptr, 1, "Unit_1", true, {}, hero->conditionDataCollection->LeaveListAction());
        hero->conditionDataCollection->AddCondition(revival, std::nullopt);
        return revival;
    };
    // The two values differ so that the HP after each revival shows which one was used: 20 gives
    // 200 and 50 gives 500.
    auto first = add(50);
    auto second = add(20);
    PlayerController::TakeDamage(5000, false, Data::ConditionType::None, false, true);
    // The HP stays at 0 with the timer paused while the cut-in plays. Which revival is used is
    // settled at once, but the HP returns only at the end.
    EXPECT_EQ(hero->hp, 0);
    EXPECT_TRUE(BattleTimer::IsPause());
    EXPECT_TRUE(second->isRecovery);
    EXPECT_FALSE(first->isRecovery);
    ASSERT_TRUE(world.RunUntil([] { return !BattleTimer::IsPause(); }, 600)) << "the cut-in ends";
    EXPECT_EQ(hero->hp, 200);
    EXPECT_FALSE(hero->isDeaded);
    // The gauge is emptied so that a full one afterwards can only come from the revival.
    hero->stamina = 0;
    PlayerController::TakeDamage(5000, false, Data::ConditionType::None, false, true);
    EXPECT_TRUE(first->isRecovery);
    ASSERT_TRUE(world.RunUntil([] { return !BattleTimer::IsPause(); }, 600));
    EXPECT_EQ(hero->hp, 500);
    EXPECT_FLOAT_EQ(hero->stamina, 2.0f) << "stamina reset";
    // Both revivals are used up, so the same hit is now final.
    PlayerController::TakeDamage(5000, false, Data::ConditionType::None, false, true);
    EXPECT_TRUE(hero->isDeaded);
}

TEST(HeroAutoBattle, TheIntervalFollowsTheRankAndNeverReachesZero)
{
    struct Case {
        std::int32_t rankId;
        float interval;
    };
    // The interval starts at 0.3 s and shrinks by 0.01 s a rank: rank 10 gives 0.2. Rank 29 would
    // give 0.01, which the floor of 1/30 s raises, and from rank 30 on the formula would be zero
    // or negative.
    for (auto const c : { Case { 0, 0.3f }, Case { 10, 0.2f }, Case { 29, 0.01f }, Case { 30, 1.0f / 30 }, Case { 45, 1.0f / 30 } }) {
        // The rank goes in when the world is built, because the hero's interval is read right
        // after the fight starts.
        HeroWorld world(c.rankId);
        auto* hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
        ASSERT_NE(hero, nullptr);
        EXPECT_NEAR(hero->autoBattleInterval, std::max(c.interval, 1.0f / 30), 1e-5f) << c.rankId;
    }
}

TEST(HeroAutoBattle, AutoBattleStrikesTheFirstLivingEnemyOnItsOwn)
{
    HeroWorld world;
    auto* hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
    ASSERT_NE(hero, nullptr);
    auto* enemy = world.Enemies().front();
    // Auto battle is turned on only once the body can be hit, so the 120 frames allowed below
    // measure the strike and not the enemy's approach.
    ASSERT_TRUE(world.RunUntil([&] { return enemy->GetEnemyDamageColliderBody()->IsOpen(); }, 300));
    std::int32_t const before = enemy->Hp();
    world.battle->OnAutoBattleToglleChanged(true);
    ASSERT_TRUE(world.RunUntil([&] { return enemy->Hp() < before || enemy->IsDead(); }, 120)) << "a strike within the interval";
    EXPECT_TRUE(hero->isAutoBattle);
    // The strike came without a finger, so the state that follows a touch must remain off.
    EXPECT_FALSE(hero->isEnableAttacked);
}

TEST_F(HeroTest, TheDiceResults)
{
    auto* hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
    ASSERT_NE(hero, nullptr);
    // The HP starts below the maximum so that the first result shows how current HP moves along
    // with it.
    hero->hp = 800;
    Data::DiceRollData dice;
    // The maximum grows by a quarter, 1000 to 1250, and the current HP gains the same 250: 800
    // becomes 1050.
    dice.rollType = 1;
    dice.effectValue = 0.25f;
    PlayerController::OnExecuteDiceRoll(dice);
    EXPECT_EQ(hero->maxHp, 1250);
    EXPECT_EQ(hero->hp, 1050);
    // A heal of half would go well past the maximum, so the HP stops at the raised 1250.
    dice.rollType = 0;
    dice.effectValue = 0.5f;
    PlayerController::OnExecuteDiceRoll(dice);
    EXPECT_EQ(hero->hp, 1250);
    // The fraction 0.3 becomes 30 in the sum of attack bonuses, and the shown attack goes from 100
    // to 130.
    dice.rollType = 2;
    dice.effectValue = 0.3f;
    PlayerController::OnExecuteDiceRoll(dice);
    EXPECT_EQ(hero->conditionStatus.PhysicalAttack, 30);
    EXPECT_EQ(PlayerController::PhysicalAttack(hero->Stats()), 130);
    // Unlike the attack result, this fraction is kept as it is: 0.2 is read back as 0.2.
    dice.rollType = 4;
    dice.effectValue = 0.2f;
    PlayerController::OnExecuteDiceRoll(dice);
    EXPECT_FLOAT_EQ(PlayerController::GetSkillChargeSpeedRate(), 0.2f);
}


// What the hero tells the enemy attacks, recorded.
class RecordingAttacks : public BattleEnemyAttackFlow {
public:
    bool IsDefensibleAttack() const override { return defensible; }
    // Records only the direction of the swipe that parried, as an integer. The enemy and the point
    // are ignored.
    void TakeDefended(EnemyController&, Pellorin::TouchDirectionFlags direction, platform::engine::Vector3) override
    {
        parries.push_back(static_cast<int>(direction));
    }
    // Returning true reports the hit as taken, and the count shows whether a cast reached a
    // projectile at all.
    bool OnWardaenAttackHit(platform::physics::Collider&, platform::engine::Vector3) override
    {
        ++bulletHits;
        return true;
    }
    void UpdateLayers() override { ++layerUpdates; }
    bool defensible { false };
    std::vector<int> parries;
    int bulletHits { 0 };
    int layerUpdates { 0 };
};

// Three zones of the runner and a projectile in a row along one ray, nearest
// first: A, B, C, then the bullet.
class HeroRayTest : public HeroTest {
protected:
    // Gives null when nothing was hit or when the object hit carries no damage zone, as the
    // projectile of the row does.
    static EnemyDamageCollider* ZoneOfHit(platform::physics::CastHit const& hit)
    {
        return hit.collider ? hit.collider->Object().GetComponent<EnemyDamageCollider>() : nullptr;
    }
    void SetUp() override
    {
        hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
        ASSERT_NE(hero, nullptr);
        ASSERT_FALSE(world.Enemies().empty());
        // The recorder takes the place of the hero's attack flow, so hits on projectiles are
        // counted instead of being carried out.
        hero->enemyAttacks = attacks;
        auto* camera = BattleManager::MainCamera();
        auto const ray = camera->ScreenPointToRay(aim);
        // With the direction at length 1, the offsets below are true distances: the centres lie at
        // 3, 4, 5 and 6 units. Spheres of radius 0.3 at that spacing never overlap, so the order
        // along the ray is fixed.
        auto const direction = ray.direction * (1.0f / ray.direction.Magnitude());
        for (int i = 0; i < 4; ++i) {
            auto& object = world.engine.CreateObject("Row" + std::to_string(i));
            object.GetTransform().SetPosition(ray.origin + direction * (3.0f + static_cast<float>(i)));
            object.AddComponent<platform::physics::SphereCollider>().SetRadius(0.3f);
            // The fourth object gets a collider but no zone, which makes it the projectile.
            if (i < 3) {
                auto& zone = object.AddComponent<EnemyDamageCollider>();
                // All three zones belong to the same enemy, so the once-only rule is tested for
                // each zone and not for each enemy.
                zone.Setup(*world.Enemies().front());
                zone.SetZoneEnabled(true);
                zones.push_back(&zone);
            }
        }
    }
    // The zones the callback struck, by letter and number, e.g. "A1 B2".
    std::string Cast(std::int32_t targets, bool defenseFirst, std::optional<platform::engine::Vector3> point = std::nullopt)
    {
        std::string struck;
        // The returned hit is kept in `last`, since the zone reported need not be one that the
        // callback struck. Without a point of its own the cast goes through `aim`, along the row.
        last = hero->OnRaycastHitTargetEnemy(
            [&](EnemyDamageCollider& zone, platform::engine::Vector3, std::int32_t number) {
                // The zone's place in `zones` gives its letter, so index 0 becomes A. The digit is
                // the number the hero passed, which shows the order of strikes.
                auto const at = std::find(zones.begin(), zones.end(), &zone) - zones.begin();
                struck += (struck.empty() ? "" : " ") + std::string(1, static_cast<char>('A' + at)) + std::to_string(number);
            },
            point ? point : std::optional<platform::engine::Vector3>(platform::engine::Vector3 { aim.x, aim.y, 0.0f }), targets, defenseFirst);
        return struck;
    }

    Vector2 aim { 540.0f, 1500.0f };
    PlayerController* hero { nullptr };
    std::shared_ptr<RecordingAttacks> attacks { std::make_shared<RecordingAttacks>() };
    // Filled in order of distance, which the letters and the expected indices rely on. The
    // engine's objects own the zones; these are plain pointers to them.
    std::vector<EnemyDamageCollider*> zones;
    std::optional<platform::physics::CastHit> last;
};

TEST_F(HeroRayTest, TargetsNumberingAndDefensibleFirst)
{
    struct Case {
        char const* name;
        std::int32_t targets;
        bool defenseFirst;
        bool middleDefensible;
        char const* struck;
        // Index in `zones` of the zone expected in the returned hit.
        std::size_t result;
    };
    // With B defensible, C becomes number 2, so numbers count strikes and not zones met. In the
    // last row B is returned although A is nearer, and A is still struck as number 1.
    Case const cases[] = {
        { "one target, the nearest", 1, false, false, "A1", 0 },
        { "three targets numbered", 3, false, false, "A1 B2 C3", 0 },
        { "a defensible zone takes no hit", 3, false, true, "A1 C2", 0 },
        { "defensible first, then the nearest", 2, true, true, "A1", 1 },
    };
    for (auto const& c : cases) {
        // The memory of struck zones would otherwise carry over, and the later cases would strike
        // nothing.
        hero->lastRaycastHitColliders.reset();
        zones[1]->colliderType = c.middleDefensible ? EnemyColliderType::Defensible : EnemyColliderType::Body;
        EXPECT_EQ(Cast(c.targets, c.defenseFirst), c.struck) << c.name;
        ASSERT_TRUE(last) << c.name;
        EXPECT_EQ(ZoneOfHit(*last), zones[c.result]) << c.name;
    }
}

TEST_F(HeroRayTest, AZoneMetOnManyCastsIsStruckOnceAndAMissKeepsOrEmptiesTheMemory)
{
    EXPECT_EQ(Cast(3, false), "A1 B2 C3");
    EXPECT_EQ(Cast(3, false), "") << "the same zones, frame after frame";
    ASSERT_TRUE(hero->lastRaycastHitColliders);
    // The point is far from the row, so this cast for a single target meets no zone. The next cast
    // at the row still strikes nothing, which proves that A is remembered.
    EXPECT_EQ(Cast(1, false, platform::engine::Vector3 { 10, 10, 0 }), "");
    EXPECT_TRUE(hero->lastRaycastHitColliders) << "a missed single cast keeps the memory";
    EXPECT_EQ(Cast(1, false), "");
    // The same miss with three targets must leave an empty memory and not an absent one. After it
    // A can be struck again.
    EXPECT_EQ(Cast(3, false, platform::engine::Vector3 { 10, 10, 0 }), "");
    ASSERT_TRUE(hero->lastRaycastHitColliders);
    EXPECT_TRUE(hero->lastRaycastHitColliders->empty()) << "a missed multi cast empties it";
    EXPECT_EQ(Cast(1, false), "A1");
}

TEST_F(HeroRayTest, ProjectilesAreStruckOnlyFromATouch)
{
    // Four targets are allowed and the projectile lies on the ray, so it is skipped because the
    // point was given by the caller.
    EXPECT_EQ(Cast(4, false), "A1 B2 C3");
    EXPECT_EQ(attacks->bulletHits, 0) << "auto battle's point";
    hero->lastRaycastHitColliders.reset();
    // Passing no point makes the cast use the touch, so a finger has to be down at `aim` and a
    // frame must have seen it.
    world.Touch().Press(aim);
    world.Frames(1);
    hero->OnRaycastHitTargetEnemy([](EnemyDamageCollider&, platform::engine::Vector3, std::int32_t) { }, std::nullopt, 4, false);
    EXPECT_EQ(attacks->bulletHits, 1);
    world.Touch().Release();
    world.Frames(1);
}


TEST_F(HeroTest, TheGrowthBonusFollowsTheSwipesPaidTimeAndRestartsWithATouch)
{
    auto* hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
    ASSERT_NE(hero, nullptr);
    auto requirement = std::make_shared<Data::SkillRequirements>(0, Data::SkillType(0), "");
    // One value for each full interval paid. These values are the bonus; the condition's own 100
    // does not appear in it.
    requirement->RateUpValues = std::vector<std::int32_t> { 10, 20, 50 };
    auto growth = ConditionData::StartCondition(*hero, Data::ConditionType::None, 100, 0, 1.0f, EnemyTargetType::EnemyAll, 0,
        Data::ConditionAddType::Default, requirement, 1, {}, false, {}, {});
    // The condition is linked directly to the hero's status, without going through the list.
    hero->conditionStatus.SwipeAttackGrowByTime = growth;
    struct Case {
        float flickTime;
        float interval;
        std::int32_t bonus;
    };
    // The full intervals in the time pick the value: 2.5 / 1 gives 2 and so the second value, 20.
    // Less than one interval gives 0, and more than three stay at the last value. An interval of 0
    // or below cannot be divided by and gives the last value at once.
    for (auto const c : { Case { 0.5f, 1, 0 }, Case { 1.0f, 1, 10 }, Case { 2.5f, 1, 20 }, Case { 3.0f, 1, 50 }, Case { 9.0f, 1, 50 },
             Case { 0.0f, 0, 50 }, Case { 0.5f, -1, 50 } }) {
        growth->EffectInterval = c.interval;
        hero->flickTime = c.flickTime;
        EXPECT_EQ(hero->SwipeGrowthBonus(), c.bonus) << c.flickTime << " s at interval " << c.interval;
    }
    growth->EffectInterval = 1;
    // Set back to a time worth 20, so that the 0 at the end can only come from the new touch.
    hero->flickTime = 2.5f;
    auto& touch = world.Touch();
    touch.Press({ 300, 1000 });
    world.Frames(1);
    touch.Release();
    world.Frames(1);
    EXPECT_EQ(hero->SwipeGrowthBonus(), 0) << "a new touch starts from 0";
}

TEST_F(HeroTest, AHitVibratesOnceUnlessTheSettingIsOff)
{
    auto* hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
    ASSERT_NE(hero, nullptr);
    auto& vibrator = platform::engine::GameService<platform::device::Vibrator>(world.engine);
    // The vibrations are compared with this starting count, so any made while the fight was set up
    // do not matter.
    std::size_t const before = vibrator.Vibrations().size();
    PlayerController::TakeDamage(10, false, Data::ConditionType::None, false, true);
    EXPECT_EQ(vibrator.Vibrations().size(), before + 1);
    // The shield of 10 takes the whole hit, so it is gone afterwards and the next hits reach the
    // HP.
    hero->protectionHp = 10;
    PlayerController::TakeDamage(10, false, Data::ConditionType::None, false, true);
    EXPECT_EQ(vibrator.Vibrations().size(), before + 1) << "a shield hit does not vibrate";
    Pellorin::VibrationContorller::SetEnabled(false);
    PlayerController::TakeDamage(10, true, Data::ConditionType::ConditionPoison, false, false);
    EXPECT_EQ(vibrator.Vibrations().size(), before + 1);
    // Two hits of 10 reached the HP, the first and the poison; the shield took the one between.
    EXPECT_EQ(hero->hp, 980);
    // Turned on again in the stored settings (as the option dialog leaves them): the next hit buzzes.
    platform::engine::GameService<platform::storage::PreferenceStore>(world.engine).SetInt(Pellorin::VibrationContorller::PreferenceKey, 1);
    PlayerController::TakeDamage(10, false, Data::ConditionType::None, false, true);
    EXPECT_EQ(vibrator.Vibrations().size(), before + 2) << "the changed setting is obeyed at the next hit";
}

TEST_F(HeroTest, ATouchThatReachesAControlOrMeetsAutoModeEnds)
{
    auto* hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
    ASSERT_NE(hero, nullptr);
    auto& touch = world.Touch();
    touch.Press({ 300, 1000 });
    world.Frames(1);
    EXPECT_TRUE(hero->isEnableAttacked);
    float const stamina = hero->stamina;
    // Onto the pause button, whose control takes the touch.
    touch.MoveTo({ 100, 1800 });
    world.Frames(1);
    // The touch ends although the finger is still down: reaching a control is treated like a
    // release.
    EXPECT_FALSE(hero->isEnableAttacked);
    EXPECT_LT(hero->stamina, stamina + 0.001f + 2 * world.engine.GetTime().DeltaTime()) << "the knife was thrown at the end";
    touch.Release();
    world.Frames(1);

    // A fresh press is needed for the second part, because the first touch has already ended.
    touch.Press({ 300, 1000 });
    world.Frames(1);
    EXPECT_TRUE(hero->isEnableAttacked);
    world.battle->OnAutoBattleToglleChanged(true);
    world.Frames(1);
    EXPECT_FALSE(hero->isSordAttacked && hero->isEnableAttacked) << "auto mode ends a followed touch";
    // The move of 400 pixels is far beyond the swipe length, so only auto mode can be what
    // prevents the swipe.
    touch.MoveTo({ 700, 1000 });
    world.Frames(1);
    EXPECT_FALSE(hero->isSordAttacked) << "no swipe from the finger in auto mode";
    touch.Release();
    world.Frames(1);
}


TEST_F(HeroTest, StaminaUnderConditions)
{
    auto* hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
    ASSERT_NE(hero, nullptr);
    auto attacks = std::make_shared<RecordingAttacks>();
    hero->enemyAttacks = attacks;
    // Conditions go through the list here, so the status sums are recalculated by the hero's own
    // code. They stay in force from one step to the next, and the later numbers build on the
    // earlier ones.
    auto add = [&](Data::ConditionType type, std::int32_t value) {
        auto condition = ConditionData::StartCondition(*hero, type, value, 0, 0, EnemyTargetType::EnemyAll, 0, Data::ConditionAddType::Default,
            nullptr, 1, {}, false, {}, hero->conditionDataCollection->LeaveListAction());
        hero->conditionDataCollection->AddCondition(condition, std::nullopt);
        return condition;
    };
    hero->stamina = 1.0f;
    // A bonus of 100 adds 1 second to the limit of 2, and the gauge jumps from 1.0 to 3.0, gaining
    // more than the bonus itself.
    add(Data::ConditionType::BuffStamina, 100);
    EXPECT_FLOAT_EQ(PlayerController::GetStaminaLimitTime(), 3.0f);
    EXPECT_FLOAT_EQ(hero->stamina, 3.0f) << "a rising bonus fills the gauge to the new limit";
    EXPECT_EQ(attacks->layerUpdates, 1) << "the projectiles re-evaluate the swipe";

    add(Data::ConditionType::ConditionCold, 50);
    // 0.1 s at a cost rate of 1 + 50 / 100 takes 0.15 from 3.0.
    hero->OnUseStamina(0.1f);
    EXPECT_NEAR(hero->stamina, 2.85f, 1e-5f) << "cold makes every second cost 1.5";

    // A bonus of 100 doubles the refill: 1.0 + 0.5 x 2 = 2.0. The fixed refill after it adds just
    // 0.5.
    add(Data::ConditionType::BuffStaminaRecovery, 100);
    hero->stamina = 1.0f;
    hero->OnReveoryStamina(0.5f, false);
    EXPECT_FLOAT_EQ(hero->stamina, 2.0f);
    hero->OnReveoryStamina(0.5f, true);
    EXPECT_FLOAT_EQ(hero->stamina, 2.5f) << "a fixed refill ignores the rate";

    // This outweighs the cold that is still active: the cost rate becomes 0 and not 1.5, so
    // spending a whole second changes nothing.
    add(Data::ConditionType::NoUseStamina, 0);
    EXPECT_FLOAT_EQ(hero->conditionStatus.CostStaminaRate, 0.0f);
    hero->OnUseStamina(1.0f);
    EXPECT_FLOAT_EQ(hero->stamina, 2.5f);
    hero->stamina = 0;
    EXPECT_FALSE(hero->CanUseStamina(0.1f)) << "an empty gauge pays nothing, even for free";

    hero->stamina = 2.0f;
    // Adding the condition is not enough; the gauge is emptied when the hero's next frame runs,
    // and the refill of the same frame comes after that.
    add(Data::ConditionType::TecStaminaToZero, 0);
    world.Frames(1);
    // Emptied at the frame's start; only this frame's refill (2 s a second, doubled) is left.
    EXPECT_FLOAT_EQ(hero->stamina, 4.0f * world.engine.GetTime().DeltaTime());
}

TEST(HeroBadInput, WithoutAPlayersHeroTheHeroIsNotSetUpAndNothingBreaks)
{
    HeroWorld world;
    // The player's hero is removed before the battle starts, since setting up the hero reads it.
    // The battle is then started step by step, without FightWith.
    world.User().WardaneInfo = nullptr;
    world.AddSection(1, { { 0, EnemyWorld::Runner, 0, 1000 } });
    ASSERT_TRUE(world.StartInBattle(EnemyWorld::Chapter));
    // The controller itself exists and can be reached; only its setup was skipped. The static
    // calls below must therefore cope with a hero that has no stats.
    auto* hero = PlayerController::Instance();
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->IsSetUp());
    EXPECT_EQ(world.battle->hero->Stats(), nullptr);
    EXPECT_FLOAT_EQ(PlayerController::GetStaminaLimitTime(), 0.0f);
    // The hit must neither crash nor mark the hero as dead, although no HP was ever filled in.
    PlayerController::TakeDamage(100, false, Data::ConditionType::None, false, true);
    EXPECT_FALSE(PlayerController::IsDeaded());
    world.Touch().Press({ 540, 960 });
    world.Frames(2);
    world.Touch().Release();
    world.Frames(2);
    EXPECT_FALSE(hero->isEnableAttacked);
}

TEST_F(HeroRayTest, AZoneWithoutAnOwnerAndATouchOffTheScreenStrikeNothing)
{
    auto& object = world.engine.CreateObject("Stray");
    auto const ray = BattleManager::MainCamera()->ScreenPointToRay(aim);
    // At 2 units the stray zone lies in front of the row, which starts at 3, so a cast for one
    // target meets it first.
    object.GetTransform().SetPosition(ray.origin + ray.direction * (1.0f / ray.direction.Magnitude()) * 2.0f);
    object.AddComponent<platform::physics::SphereCollider>().SetRadius(0.3f);
    // Setup is not called, so the zone has no enemy to pass damage to. It uses up the single
    // target, and A behind it is not struck either.
    object.AddComponent<EnemyDamageCollider>();
    EXPECT_EQ(Cast(1, false), "") << "the nearest zone has no enemy";
    hero->lastRaycastHitColliders.reset();
    EXPECT_EQ(Cast(3, false, platform::engine::Vector3 { -5000, 99999, 0 }), "");
    auto& touch = world.Touch();
    // Press and move both lie outside the screen, on opposite sides, so the swipe path has to cope
    // with such positions as well as the cast.
    touch.Press({ -400, 5000 });
    world.Frames(1);
    touch.MoveTo({ 3000, -800 });
    world.Frames(1);
    touch.Release();
    world.Frames(1);
    EXPECT_FALSE(hero->isEnableAttacked);
}

TEST(HeroAutoBattle, WithTooLittleStaminaTheStrikeIsSkippedAndTheDiceRollsByItself)
{
    HeroWorld world;
    auto* hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
    ASSERT_NE(hero, nullptr);
    auto* enemy = world.Enemies().front();
    ASSERT_TRUE(world.RunUntil([&] { return enemy->GetEnemyDamageColliderBody()->IsOpen(); }, 300));
    // The limit is lowered along with the gauge. With the usual limit of 2 the refill would soon
    // pay for a strike.
    hero->status->AttackStamina = 0.05f;
    hero->stamina = 0.05f;
    std::int32_t const before = enemy->Hp();
    world.battle->OnAutoBattleToglleChanged(true);
    // Long enough for the auto battle interval to come round, so a missing strike is due to the
    // stamina and not to the wait.
    world.Frames(30);
    EXPECT_EQ(enemy->Hp(), before) << "0.05 s of stamina cannot pay a 0.1 s strike";
    world.battle->BattleState = BattleState::DiceRoll;
    // Cleared after the change of state, so the entry looked for below must come from the frames
    // that follow. Auto mode is still on and no touch is made.
    world.log.events.clear();
    world.Frames(15);
    EXPECT_FALSE(world.log.Only("dice auto").empty());
}

}
