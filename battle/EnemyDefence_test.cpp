// Defence windows answered the way a player answers them: a finger swiped
// across the enemy's defence zone on the screen. Parry, guard, break, a
// wrong direction, the break gauge, and what every enemy shares (the
// defensible flag, the warning banner).
#include "battle/EnemyController.h"

#include "battle/BattleManager.h"
#include "battle/BattleResource.h"
#include "battle/EnemyAnimationController.h"
#include "battle/EnemyDamageCollider.h"
#include "battle/testing/AttackWorld.h"
#include "data/DB.h"
#include "foundation/inhouse/KeepToFadeInOut.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace Brenmar::Battle {
namespace {

using Testing::AttackWorld;

// Each test gets a fresh world with one enemy. Windows are opened by calling the animation events
// directly, without waiting for a clip to reach them, while the answers go through real touch
// input and the frames that follow it.
class DefenceTest : public ::testing::Test {
protected:
    // A fatal failure in here keeps the test body from running, so the tests can use the enemy,
    // the relay and both zones without checking them again.
    void SetUp() override
    {
        // It never attacks on its own: each test opens the windows.
        enemy = world.Enemy("1", 1000.0f);
        ASSERT_NE(enemy, nullptr);
        // The relay sits on the animator's object, not on the enemy's own, so it is looked up from
        // there.
        relay = enemy->animator->Object().GetComponent<EnemyAnimationController>();
        ASSERT_NE(relay, nullptr);
        ASSERT_EQ(enemy->defenseColliders.size(), 2u);
        // Within the sword's reach.
        enemy->Object().GetTransform().SetPosition({ 0.0f, 0.0f, -3.0f });
    }
    // A finger across zone `index` of the defence zones, rightwards or leftwards.
    void Swipe(std::size_t index, bool rightwards)
    {
        // The screen point is worked out anew for each swipe, so it still fits after the enemy has
        // moved.
        auto const at = world.ScreenOf(*enemy->defenseColliders[index]);
        // The finger starts 150 to one side of the zone and is let go at its centre. Press, move
        // and release each get a frame of their own, so the input code sees three separate steps
        // and can read a direction from them.
        float const from = rightwards ? -150.0f : 150.0f;
        auto& touch = world.Touch();
        touch.Press({ at.x + from, at.y });
        world.Frames(1);
        touch.MoveTo({ at.x, at.y });
        world.Frames(1);
        touch.Release();
        world.Frames(1);
    }
    bool Played(std::string_view clip) const
    {
        // Answers from the recorded one-shot calls, so a test can check which clip was asked for
        // without listening to any output.
        return platform::engine::GameService<platform::audio::AudioRecorder>(world.engine).WasCalled("one-shot", clip);
    }

    // The world owns the enemy and its relay; the two pointers below only borrow them and are
    // valid as long as those objects live.
    AttackWorld world;
    EnemyController* enemy { nullptr };
    EnemyAnimationController* relay { nullptr };
};

TEST_F(DefenceTest, ASwipeInTheWindowsDirectionParriesAndTheEnemyStaggers)
{
    // No attack clip is running, so the state such an attack would have is set by hand.
    enemy->enemyState = EnemyState::DefensibleAttack;
    // The text reads as direction, zone and delay: 1 asks for a rightward swipe, 0 is the first
    // zone, and 0.4 is the seconds added to the wait for the next attack.
    relay->OnOpenParryDefenseEvent("1:0#0.4");
    EXPECT_TRUE(EnemyController::IsDefensibleAttack());
    Swipe(0, true);
    EXPECT_EQ(enemy->enemyState, EnemyState::Damage) << "a parry staggers";
    EXPECT_TRUE(Played(BattleResource::AudioClipNameDefended(EnemyDefendedType::Parry)));
    EXPECT_EQ(enemy->enemyDefendedType, EnemyDefendedType::None);
    EXPECT_FALSE(EnemyController::IsDefensibleAttack());
    EXPECT_FALSE(enemy->defenseColliders[0]->IsOpen());
    EXPECT_EQ(enemy->attackCount, 0) << "the one-step script wrapped: the parried motion counts as done";
    // After the stagger the next attack waits the interval (1 s) and the window's delay (0.4 s).
    ASSERT_TRUE(world.RunUntil([&] { return enemy->enemyState == EnemyState::Idle; }, 60));
    EXPECT_FALSE(enemy->canAttack);
    // The 36 frames make 1.2 s, so a frame is 1/30 s. Interval and delay add up to 1.4 s, or 42
    // frames: still waiting after 36, and ready within the 12 more that the next check allows.
    world.Frames(36);
    EXPECT_FALSE(enemy->canAttack) << "1.2 s: still waiting";
    ASSERT_TRUE(world.RunUntil([&] { return enemy->canAttack; }, 12)) << "ready by 1.4 s";
}

TEST_F(DefenceTest, AWrongDirectionSpoilsTheWindowForLaterSwipes)
{
    enemy->enemyState = EnemyState::DefensibleAttack;
    relay->OnOpenParryDefenseEvent("1:0");
    // The window asks for a rightward swipe, so this leftward one is the wrong answer. The same
    // zone is then swiped correctly, which shows that the refusal comes from the spoilt window and
    // not from a missed zone.
    Swipe(0, false);
    EXPECT_EQ(enemy->enemyState, EnemyState::DefensibleAttack);
    Swipe(0, true);
    EXPECT_EQ(enemy->enemyState, EnemyState::DefensibleAttack) << "the spoilt window takes no answer";
    EXPECT_EQ(enemy->enemyDefendedType, EnemyDefendedType::Parry) << "it stays open until its close event";
    // Neither swipe ended the window, so it takes the close event to clear the shared flag.
    relay->OnCloseDefenseEvent();
    EXPECT_FALSE(EnemyController::IsDefensibleAttack());
}

TEST_F(DefenceTest, AGuardSpoilsOnlyTheNextDamageEvent)
{
    // Starts an attack through the enemy's own action, so that the test can tell a guard, which
    // leaves the attack running, from a parry, which would stagger the enemy.
    enemy->NormalActionExecute();
    ASSERT_EQ(enemy->enemyState, EnemyState::Attack);
    relay->OnOpenGuardDefenseEvent("0");
    Swipe(0, true);
    EXPECT_TRUE(enemy->isAttackGuarded);
    EXPECT_EQ(enemy->enemyState, EnemyState::Attack) << "a guarded attack goes on";
    auto* hero = world.hero;
    // Both damage events are compared with this one figure. The first uses up the guard and leaves
    // the HP as it was, so any loss seen after the second comes from the second alone.
    std::int32_t const hp = hero->hp;
    relay->OnSubAttackAnimationEvent("Physical");
    EXPECT_EQ(hero->hp, hp) << "the guarded hit does nothing";
    relay->OnSubAttackAnimationEvent("Physical");
    EXPECT_LT(hero->hp, hp) << "the next one hurts";
}

TEST_F(DefenceTest, HitsOnTheBreakableZoneEmptyTheGaugeAndBreakTheAttack)
{
    enemy->enemyState = EnemyState::DefensibleAttack;
    // Reads as zone 1, a delay of 0.4 s, and gauge size 1 after the d. Sizes count from 0, so this
    // picks the second one, 200.
    relay->OnOpenBreakParryDefenseEvent("1#0.4d1");
    EXPECT_EQ(enemy->breakParryMaxHp, 200) << "the rank's second gauge size";
    EXPECT_EQ(enemy->breakParryHp, 200);
    EXPECT_TRUE(enemy->uiBreakParryHp.IsShown());
    std::int32_t const hp = enemy->Hp();
    // The swipes change sides because this window names no direction. The number needed depends on
    // the sword's damage, so the loop stops at the stagger; the cap of 40 makes a gauge that never
    // empties fail the test instead of hanging it.
    for (int i = 0; i < 40 && enemy->enemyState != EnemyState::Damage; ++i) {
        Swipe(1, i % 2 == 0);
        world.Frames(10);
    }
    EXPECT_EQ(enemy->enemyState, EnemyState::Damage) << "the broken attack staggers";
    EXPECT_LT(enemy->Hp(), hp) << "the breakable zone takes damage too";
    EXPECT_EQ(enemy->breakParryHp, 0);
    EXPECT_EQ(enemy->enemyDefendedType, EnemyDefendedType::None);
    EXPECT_TRUE(Played(BattleResource::AudioClipNameDefended(EnemyDefendedType::BreakParry)));
}

TEST_F(DefenceTest, AHeroSkillCanBreakTheGaugeButNotOutsideABreakWindow)
{
    // With no window open there is no gauge to empty, so even 500, more than either size used in
    // these tests, must not stagger the enemy.
    enemy->DamageBreakParry(500);
    EXPECT_NE(enemy->enemyState, EnemyState::Damage) << "no window, no gauge";
    enemy->enemyState = EnemyState::DefensibleAttack;
    // Size 7 does not exist, so the gauge falls back to the first size, 100. The hits then take it
    // from 100 to 40, and from 40 to 0 where plain subtraction would give -20.
    relay->OnOpenBreakParryDefenseEvent("1d7");
    EXPECT_EQ(enemy->breakParryMaxHp, 100) << "an index past the sizes takes the first";
    enemy->DamageBreakParry(60);
    EXPECT_EQ(enemy->breakParryHp, 40);
    enemy->DamageBreakParry(60);
    EXPECT_EQ(enemy->breakParryHp, 0) << "never below 0";
    EXPECT_EQ(enemy->enemyState, EnemyState::Damage);
}

// The skill dispatch's hit on an enemy counts against an open break
// window's gauge as well as its HP; with no window it only hurts.
TEST_F(DefenceTest, AHeroSkillsHitWearsDownAnOpenBreakWindowsGauge)
{
    // The skill is added to the tables by the test itself, so the result does not hang on the
    // game's own skill data.
    auto const skill = world.AddLinked(world.Tables().SkillDatas, R"({"skill_id":4101,"skill_type":0,"asset_vfx_id":"None","effect_value":50})");
    ASSERT_TRUE(skill);
    std::int32_t hp = enemy->Hp();
    enemy->OnAttackedSkill(*skill, 1.0f);
    EXPECT_LT(enemy->Hp(), hp);
    EXPECT_EQ(enemy->breakParryHp, 0) << "no window, no gauge";

    enemy->enemyState = EnemyState::DefensibleAttack;
    relay->OnOpenBreakParryDefenseEvent("1d7");
    ASSERT_EQ(enemy->breakParryHp, 100);
    hp = enemy->Hp();
    enemy->OnAttackedSkill(*skill, 1.0f);
    // The damage is measured from the HP lost, so the test holds whatever the skill formula gives.
    // The gauge must lose the same amount: 30 dealt would leave 70, and 130 would leave 0.
    auto const dealt = hp - enemy->Hp();
    ASSERT_GT(dealt, 0);
    EXPECT_EQ(enemy->breakParryHp, std::max(100 - dealt, 0));
}

TEST_F(DefenceTest, ADelayStaysForALaterWindowUntilACloseEventResetsIt)
{
    enemy->enemyState = EnemyState::DefensibleAttack;
    // The zone list is empty and only a delay is given. The swipe on zone 0 is still answered, so
    // an empty list does open that zone.
    relay->OnOpenParryDefenseEvent("#0.4");
    Swipe(0, true);
    ASSERT_EQ(enemy->enemyState, EnemyState::Damage);
    EXPECT_FLOAT_EQ(enemy->parryDelayTime, 0.4f) << "answering keeps the delay";
    // The first window ended by an answer, not by a close event, so its 0.4 s is still stored when
    // this text brings no delay of its own.
    relay->OnOpenParryDefenseEvent("");
    EXPECT_FLOAT_EQ(enemy->parryDelayTime, 0.4f) << "a window without a delay reuses it";
    relay->OnCloseDefenseEvent();
    EXPECT_FLOAT_EQ(enemy->parryDelayTime, 0.0f);
}

TEST_F(DefenceTest, TheDefensibleFlagAndTheWarningBannerLastWhileAnyEnemyHoldsThem)
{
    // A second enemy is needed because the flag and the banner are shared: each must outlast the
    // first enemy to let go and end with the last.
    auto* other = EnemyController::CreateEnemy(Data::DB::GetEnemyRankData(AttackWorld::Rank), { 1.0f, 0.0f, 0.0f }, {}, false);
    ASSERT_NE(other, nullptr);
    auto* banner = world.battle->warning.Get();
    ASSERT_NE(banner, nullptr);
    enemy->OnAnimationOpenWarningEvent("0");
    other->OnAnimationOpenWarningEvent("");
    EXPECT_TRUE(banner->Object().ActiveSelf());
    enemy->OnAnimationCloseWarningEvent();
    EXPECT_TRUE(banner->Object().ActiveSelf()) << "the other still warns";
    other->OnAnimationCloseWarningEvent();
    EXPECT_FALSE(banner->Object().ActiveSelf());

    // The windows are of different kinds on purpose: the guard window alone must keep the flag up
    // once the parry window has closed.
    enemy->OnAnimationOpenDefenseEvent("", EnemyDefendedType::Parry);
    other->OnAnimationOpenDefenseEvent("", EnemyDefendedType::Guard);
    enemy->OnAnimationCloseDefenseEvent();
    EXPECT_TRUE(EnemyController::IsDefensibleAttack());
    // Death closes a window and ends a warning whose close event never comes.
    other->OnAnimationOpenWarningEvent("");
    // The other enemy now holds both the last window and the last warning, so its death alone has
    // to clear the flag and the banner.
    other->TakeSystemDeadDamage();
    EXPECT_FALSE(EnemyController::IsDefensibleAttack());
    EXPECT_FALSE(banner->Object().ActiveSelf());
}

// The flag and the banner follow the listed enemies whatever opens, closes,
// leaves or joins: after each step the manager's counts are what a walk over
// the list finds, and a close answers what that walk would answer.
TEST_F(DefenceTest, TheWindowAndWarningCountsFollowEveryWayAnEnemyOpensClosesLeavesOrJoins)
{
    // The enemies are held through Ref because some steps destroy or release them while the table
    // goes on. Each gets its own x to stand apart.
    auto const make = [](float x) {
        return platform::engine::Ref<EnemyController>(
            EnemyController::CreateEnemy(Data::DB::GetEnemyRankData(AttackWorld::Rank), { x, 0.0f, 0.0f }, {}, false));
    };
    platform::engine::Ref<EnemyController> a(enemy);
    auto b = make(1.0f);
    auto c = make(-1.0f);
    // Stays empty until the step in which D joins. The steps capture it by reference, so the later
    // ones see the enemy created there.
    platform::engine::Ref<EnemyController> d;
    ASSERT_TRUE(b && c);
    auto* banner = world.battle->warning.Get();
    ASSERT_NE(banner, nullptr);
    struct Step {
        char const* what;
        std::function<void()> act;
        // After a close: what the walk over the list says (none: not asked).
        std::optional<bool> defensible;
        std::optional<bool> warned;
    };
    // The steps build on each other, so their order matters. Open windows go 1, 2, then 1 when A
    // closes and still 1 when it closes again, 0 when B is destroyed, and 0 rather than -1 when C
    // closes what it never opened. Warnings reach 2 with A and C, and A's second one must not make
    // it 3.
    Step const steps[] = {
        { "A opens a parry window", [&] { a->OnAnimationOpenDefenseEvent("", EnemyDefendedType::Parry); }, {}, {} },
        { "B opens a guard window", [&] { b->OnAnimationOpenDefenseEvent("", EnemyDefendedType::Guard); }, {}, {} },
        { "A warns", [&] { a->OnAnimationOpenWarningEvent("0"); }, {}, {} },
        { "C warns", [&] { c->OnAnimationOpenWarningEvent(""); }, {}, {} },
        { "A warns again", [&] { a->OnAnimationOpenWarningEvent(""); }, {}, {} },
        { "A closes its window", [&] { a->OnAnimationCloseDefenseEvent(); }, true, {} },
        { "A closes it again", [&] { a->OnAnimationCloseDefenseEvent(); }, true, {} },
        { "B goes with its object, window open", [&] { world.engine.Destroy(b->Object()); world.Frames(1); }, {}, {} },
        { "C closes a window it never opened", [&] { c->OnAnimationCloseDefenseEvent(); }, false, {} },
        { "A ends its warning", [&] { a->OnAnimationCloseWarningEvent(); }, {}, true },
        { "A opens a break window", [&] { a->OnAnimationOpenDefenseEvent("", EnemyDefendedType::BreakParry); }, {}, {} },
        { "C is released, still warning", [&] { c->OnRelease(); world.Frames(1); }, {}, {} },
        { "D joins and warns", [&] { d = make(2.0f); d->OnAnimationOpenWarningEvent(""); }, {}, {} },
        { "D ends its warning", [&] { d->OnAnimationCloseWarningEvent(); }, {}, false },
        { "D opens a window and dies", [&] { d->OnAnimationOpenDefenseEvent("", EnemyDefendedType::Parry); d->TakeSystemDeadDamage(); }, true, {} },
        { "A closes its window", [&] { a->OnAnimationCloseDefenseEvent(); }, false, {} },
    };
    for (auto const& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // The list is walked again after each step, as enemies leave and join it. This slow count
        // is the yardstick for the manager's running counts.
        auto const& listed = BattleManager::EnemyList();
        auto const windows = std::count_if(listed.begin(), listed.end(), [](auto const* e) { return e->enemyDefendedType != EnemyDefendedType::None; });
        auto const warnings = std::count_if(listed.begin(), listed.end(), [](auto const* e) { return e->isOpenWarning; });
        EXPECT_EQ(world.battle->openWindowCount, windows);
        EXPECT_EQ(world.battle->openWarningCount, warnings);
        if (step.defensible) {
            // Checks the table before the code: a wrong expectation written in a step fails here,
            // while a wrong flag fails on the next line.
            EXPECT_EQ(*step.defensible, windows > 0) << "the table's answer is the walk's";
            EXPECT_EQ(EnemyController::IsDefensibleAttack(), *step.defensible);
        }
        if (step.warned) {
            EXPECT_EQ(*step.warned, warnings > 0) << "the table's answer is the walk's";
            EXPECT_EQ(banner->Object().ActiveSelf(), *step.warned);
        }
    }
}

TEST_F(DefenceTest, TextsThatDoNotReadOpenNothing)
{
    // Each text breaks the form in its own way: the d part stands before the # part, two digits
    // stand before the colon, or there is a second colon. Nothing is closed between rounds, so a
    // window opened by one text would also show in the next.
    for (auto const* text : { "0d2#0.4", "12:0", "1:2:3" }) {
        relay->OnOpenParryDefenseEvent(text);
        EXPECT_EQ(enemy->enemyDefendedType, EnemyDefendedType::None) << text;
        EXPECT_FALSE(EnemyController::IsDefensibleAttack()) << text;
    }
    // Zone indexes past the list or below 0 open no zone but still a window.
    relay->OnOpenParryDefenseEvent("-1,5");
    // Unlike the texts above, this one can be read. The enemy therefore counts as defending
    // although -1 and 5 match neither of its two zones.
    EXPECT_EQ(enemy->enemyDefendedType, EnemyDefendedType::Parry);
    EXPECT_FALSE(enemy->defenseColliders[0]->IsOpen());
    EXPECT_FALSE(enemy->defenseColliders[1]->IsOpen());
}

// Stands outside the fixture because it needs only a world with an enemy in it, not the relay or
// the zones.
TEST(DefenceStaticsTest, ANewBattleStartsWithNoWindowOpen)
{
    AttackWorld world;
    ASSERT_NE(world.Enemy("1", 1000.0f), nullptr);
    // The flag is raised directly, with no window behind it, so no close event or death could
    // lower it and only loading the new battle can.
    EnemyController::SetDefensibleAttack(true);
    BattleManager::LoadScene(Data::DB::GetQuestChapterData(AttackWorld::Chapter), "tx-10", nullptr, false);
    EXPECT_FALSE(EnemyController::IsDefensibleAttack());
}

}
}
