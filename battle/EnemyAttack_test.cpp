// Enemy attacks on the real battle field, driven by the enemy model's own
// clips: the script walk, the HP-shortage specials, the hit and skill
// frames, the skill effects' waits, and the clip texts that do not read.
#include "battle/EnemyController.h"

#include "battle/BattleManager.h"
#include "battle/EnemyAnimationController.h"
#include "battle/EnemyAttackText.h"
#include "battle/EnemySkillFlow.h"
#include "battle/EnemyStateBehaviours.h"
#include "battle/SkillVfxController.h"
#include "battle/PlayerConditionList.h"
#include "battle/testing/AttackWorld.h"
#include "data/DB.h"
#include "data/master/EnemyData.h"
#include "data/master/EnemyRankData.h"
#include "data/master/SkillData.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Camera.h"
#include "net/QuestEndRequest.h"

#include <gtest/gtest.h>

namespace Brenmar::Battle {
namespace {

using Pellorin::TouchDirectionFlags;
using Testing::AttackWorld;

// `amas` is the script handed to the enemy. `motions` is only the beginning of what must be
// played, so it does not matter how many more attacks fit into the time watched.
struct WalkCase {
    char const* name;
    char const* amas;
    char const* motions;
};

class ScriptWalkTest : public ::testing::TestWithParam<WalkCase> { };

TEST_P(ScriptWalkTest, TheEnemyPlaysItsScriptInOrderAndWrapsAfterTheLastStep)
{
    AttackWorld world;
    auto* enemy = world.Enemy(GetParam().amas);
    ASSERT_NE(enemy, nullptr);
    auto const started = world.Watch(*enemy, 12.0f);
    auto const motions = AttackWorld::Motions(started);
    EXPECT_TRUE(motions.starts_with(GetParam().motions)) << motions;
    // The check is picked by the case's name, so renaming the case below would drop it silently.
    // The script wraps back to the unknown piece before the second Attack, so a count of 1 also
    // shows that the line is not repeated each round.
    if (std::string_view(GetParam().name) == "unknown_motion") {
        std::size_t lines = 0;
        for (auto const& line : world.engine.Log().Lines())
            lines += line.text.find("has no motion") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1u) << "one log line for the skipped piece";
    }
}

// In these scripts a comma separates steps, ">" chains motions within a step and ":" gives a
// motion its skill. So "1,2:501>3" is Attack, then SkillAttack with skill 501 and DefensibleAttack
// right after it, and then Attack again as the script wraps.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptWalkTest,
    ::testing::Values(WalkCase { "one_step", "1", "Attack Attack Attack" },
        WalkCase { "two_steps_wrap", "1,2:501", "Attack SkillAttack Attack SkillAttack" },
        WalkCase { "chain_in_a_step", "1,2:501>3", "Attack SkillAttack DefensibleAttack Attack" },
        // An empty piece or a motion the enemy does not have is stepped past.
        WalkCase { "empty_piece", "1,,2:501", "Attack SkillAttack Attack" },
        WalkCase { "unknown_motion", "6:None,1", "Attack Attack" }),
    [](auto const& info) { return std::string(info.param.name); });

// Each kind's own model and clips carry a chained script round: a clip that
// never reaches a frame that advances the script would repeat its motion for
// ever, without the attack interval between.
struct KindCase {
    char const* name;
    std::int32_t pattern;
    char const* model;
};

class KindScriptTest : public ::testing::TestWithParam<KindCase> { };

TEST_P(KindScriptTest, EveryKindsClipsWalkAChainedScriptRound)
{
    AttackWorld world;
    // The script has two steps: motions 1 and 22 chained, then 3. One round is Attack,
    // SkillAttack, DefensibleAttack, so the five names expected below reach two motions into the
    // second round and prove the wrap.
    auto* enemy = world.Enemy("1>22,3", 0.5f, "", 300, GetParam().pattern, GetParam().model);
    ASSERT_NE(enemy, nullptr);
    auto const motions = AttackWorld::Motions(world.Watch(*enemy, 20.0f));
    EXPECT_TRUE(motions.starts_with("Attack SkillAttack DefensibleAttack Attack SkillAttack")) << motions;
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindScriptTest,
    ::testing::Values(KindCase { "melee", 1, "Enemy_4001" }, KindCase { "heavy", 6, "Enemy_4006" }, KindCase { "bow", 2, "Enemy_4007" },
        KindCase { "magic", 3, "Enemy_4009" }, KindCase { "standing", 8, "Enemy_4011" }, KindCase { "three_way", 7, "Enemy_4012" },
        KindCase { "ogre", 9, "Enemy_4015" }),
    [](auto const& info) { return std::string(info.param.name); });

TEST(EnemyAttackTest, TheFirstAttackWaitsItsDelayAChainedMotionNoneAndTheNextStepTheInterval)
{
    AttackWorld world;
    // The first step chains two motions and the second has one, so three starts are enough to
    // measure the delay, the chain and the interval. The enemy made here is not the one timed.
    ASSERT_NE(world.Enemy("1>2:501,1", 1.5f), nullptr);
    // A second one made now: a standing enemy is ready from its set-up.
    auto* enemy = EnemyController::CreateEnemy(Data::DB::GetEnemyRankData(AttackWorld::Rank), { 1.0f, 0.0f, 0.0f }, {}, false);
    ASSERT_NE(enemy, nullptr);
    // Taken right after the enemy is made, since its 1.5 s delay is measured from this moment.
    double const ready = world.engine.GetTime().ScaledTime();
    auto const started = world.Watch(*enemy, 8.0f);
    ASSERT_GE(started.size(), 3u) << AttackWorld::Motions(started);
    EXPECT_NEAR(started[0].at - ready, 1.5, 0.15) << "the first attack comes fawt after the enemy stands ready";
    // Attack's clip is 0.8 s: the chained SkillAttack follows at its end.
    EXPECT_NEAR(started[1].at - started[0].at, 0.8, 0.1);
    // SkillAttack's clip is 1 s, then the rank's interval of 1 s.
    EXPECT_NEAR(started[2].at - started[1].at, 2.0, 0.15);
    EXPECT_TRUE(world.Logged("EnemySkillFlow") == false) << "the recording dispatch took the skill";
    ASSERT_FALSE(world.skills->ran.empty());
    // The record says "counted" for a skill frame; the hit frame cases further down expect a bare
    // "skill 501".
    EXPECT_EQ(world.skills->ran.front(), "skill 501 counted") << "a skill frame counts as an attack on the hero";
}

TEST(EnemyAttackTest, AHitFrameHurtsTheHeroByTheEnemysAttack)
{
    AttackWorld world;
    auto* enemy = world.Enemy("1");
    ASSERT_NE(enemy, nullptr);
    std::int32_t const before = world.hero->hp;
    ASSERT_TRUE(world.RunUntil([&] { return world.hero->hp < before; }, 90)) << "the first hit lands";
    // The count goes up and wraps to 0 at once, because the script has a single step. A script of
    // two steps would show 1 here.
    EXPECT_EQ(enemy->attackCount, 0) << "a one-step script wraps at its hit frame";
}

// What a hit frame does, by what stands between it and the hero.
struct HitCase {
    // The flags set up what stands between the enemy and the hero, `hurts` says whether hp and
    // protection together must drop, and `skills` lists in order what the hit frame must run.
    char const* name;
    char const* amas;
    bool guarded;
    bool protectedHero;
    bool venomOnPoisoned;
    bool hurts;
    std::vector<std::string> skills;
};

class HitFrameTest : public ::testing::TestWithParam<HitCase> { };

TEST_P(HitFrameTest, TheHitFrameHurtsAndRunsItsSkillsUnlessSomethingStandsBetween)
{
    auto const& c = GetParam();
    AttackWorld world;
    // The delay of 100 s keeps the enemy from attacking by itself, so the only hit frame is the
    // one that the test sends.
    auto* enemy = world.Enemy(c.amas, 100.0f);
    ASSERT_NE(enemy, nullptr);
    auto* hero = world.hero;
    if (c.protectedHero)
        hero->protectionHp = 500;
    if (c.venomOnPoisoned) {
        // Two things are needed for this case: the venom flag on the enemy and a poison condition
        // already on the hero.
        enemy->enemyTecSkillManager->isVenom = true;
        hero->conditionDataCollection->AddCondition(
            ConditionData::StartCondition(*hero, Data::ConditionType::ConditionPoison, 1, 60.0f, 0.0f, EnemyTargetType::MySelf, 0,
                Data::ConditionAddType::Default, nullptr, 1.0f, {}, false, {}, {}),
            std::nullopt);
    }
    enemy->isAttackGuarded = c.guarded;
    // The attack has to be under way before the hit event is sent. No frame runs between the two,
    // so the clip cannot send a hit of its own.
    enemy->NormalActionExecute();
    ASSERT_EQ(enemy->enemyState, EnemyState::Attack);
    std::int32_t const hp = hero->hp;
    std::int32_t const shield = hero->protectionHp;
    enemy->OnAnimationMainAttackEvent("Physical");
    // Hp and protection are added together, so a hit that the shield absorbs still counts as
    // hurting.
    EXPECT_EQ(hero->hp + hero->protectionHp < hp + shield, c.hurts);
    if (c.venomOnPoisoned) {
        EXPECT_TRUE(hero->isDeaded) << "venom against a poisoned hero is fatal";
    }
    EXPECT_EQ(world.skills->ran, c.skills);
    // The scripts of these cases have two steps so that the advance is visible: with one step the
    // count would be back at 0.
    EXPECT_EQ(enemy->attackCount, 1) << "the script advances in every case";
    EXPECT_FALSE(enemy->isAttackGuarded) << "a guard spoils one damage event";
}

// "&" puts two skills on one motion. Skill 502 is withheld from a shielded hero while 501 still
// runs; the unshielded case with the same script shows that both run otherwise. A guarded hit
// neither hurts nor runs a skill.
INSTANTIATE_TEST_SUITE_P(Hits, HitFrameTest,
    ::testing::Values(HitCase { "plain", "1:501,1", false, false, false, true, { "skill 501" } },
        HitCase { "guarded", "1:501,1", true, false, false, false, {} },
        HitCase { "negative_skill_on_a_shield", "1:502&501,1", false, true, false, true, { "skill 501" } },
        HitCase { "negative_skill_unshielded", "1:502&501,1", false, false, false, true, { "skill 502", "skill 501" } },
        HitCase { "venom_on_poison", "1,1", false, false, true, true, {} }),
    [](auto const& info) { return std::string(info.param.name); });

TEST(EnemyAttackTest, AttackTypesReadFromTheClipsText)
{
    struct Case {
        char const* text;
        Data::EnemyAttackType type;
    };
    // A text naming both kinds counts as magic, and a word that is not known gives None, just like
    // an empty text.
    for (auto const& c : { Case { "", Data::EnemyAttackType::None }, Case { "Physical", Data::EnemyAttackType::Physics },
             Case { "Magical", Data::EnemyAttackType::Magic }, Case { "PhysicalMagical", Data::EnemyAttackType::Magic },
             Case { "Fire", Data::EnemyAttackType::None } })
        EXPECT_EQ(EnemyController::GetAttackType(c.text), c.type) << c.text;
}

TEST(EnemyAttackTest, AnHpShortageSpecialFiresOnceAtItsThresholdIncluded)
{
    AttackWorld world;
    // The special reads as skill 501 on motion 1 at 50 % HP. With 300 HP the threshold is 150,
    // which is why the test tries 151 and then 150.
    auto* enemy = world.Enemy("1", 0.1f, "1:50>1:501", 300);
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return !enemy->isFirstAttack; }, 30));
    enemy->hp = 151;
    ASSERT_TRUE(world.RunUntil([&] { return enemy->enemyState == EnemyState::Attack; }, 90));
    EXPECT_FALSE(enemy->isAttackSpecial) << "151 of 300 is above 50 %";
    // The enemy must be idle again before its HP changes, so that the next attack is chosen with
    // 150 and not with 151.
    ASSERT_TRUE(world.RunUntil([&] { return enemy->enemyState == EnemyState::Idle; }, 90));
    enemy->hp = 150;
    ASSERT_TRUE(world.RunUntil([&] { return enemy->enemyState == EnemyState::Attack; }, 90));
    EXPECT_TRUE(enemy->isAttackSpecial) << "exactly 50 % fires it";
    // Parried before its hit frame: the next hit frame still carries the special's skill, and does not advance.
    enemy->OnAnimationOpenDefenseEvent("", EnemyDefendedType::Parry);
    // The parry needs the window opened on the line before. It comes before the hit frame, so the
    // special has not run its skill yet and must stay pending.
    enemy->TakeDefended(platform::engine::Vector3 {});
    EXPECT_TRUE(enemy->isAttackSpecial);
    ASSERT_TRUE(world.RunUntil([&] { return !world.skills->ran.empty(); }, 300)) << "a later hit frame lands";
    EXPECT_EQ(world.skills->ran, (std::vector<std::string> { "skill 501" }));
    EXPECT_FALSE(enemy->isAttackSpecial);
    world.skills->ran.clear();
    ASSERT_TRUE(world.RunUntil([&] { return enemy->enemyState == EnemyState::Idle; }, 90));
    std::int32_t const step = enemy->attackCount;
    // The test never restores the HP, so a special able to fire again would do so within these 4
    // s.
    auto const later = world.Watch(*enemy, 4.0f);
    EXPECT_TRUE(world.skills->ran.empty()) << "the special fired once: " << AttackWorld::Motions(later);
    (void)step;
}

TEST(EnemyAttackTest, ARaidBossMeasuresItsSpecialAgainstTheRanksHp)
{
    AttackWorld world;
    auto* enemy = world.Enemy("1", 0.1f, "1:50>1:501", 1000);
    ASSERT_NE(enemy, nullptr);
    // A raid boss may start below the rank's HP: 400 of 1000 is under 50 %.
    enemy->hp = 400;
    EXPECT_TRUE(world.RunUntil([&] { return enemy->isAttackSpecial; }, 150));
}

TEST(EnemyAttackTest, ASkillWithAnEffectWaitsForItAndBlocksAttacksMeanwhile)
{
    AttackWorld world;
    auto* enemy = world.Enemy("2:503", 0.1f);
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return enemy->waitSkillExecute; }, 120)) << "the skill frame starts the effect";
    EXPECT_TRUE(world.skills->ran.empty()) << "the skill waits for its effect";
    // Stops at whichever comes first, the idle state or the end of the wait. The assertion after
    // it then shows that the clip ended first.
    ASSERT_TRUE(world.RunUntil([&] { return enemy->enemyState == EnemyState::Idle || !enemy->waitSkillExecute; }, 60));
    ASSERT_TRUE(enemy->waitSkillExecute) << "the effect outlasts the clip";
    // Its attack delay run out: still no attack while the effect plays.
    enemy->canAttack = true;
    world.Frames(5);
    ASSERT_TRUE(enemy->waitSkillExecute) << "the effect still plays";
    EXPECT_EQ(enemy->enemyState, EnemyState::Idle);
    ASSERT_TRUE(world.RunUntil([&] { return !world.skills->ran.empty(); }, 600)) << "the effect ends the wait";
    EXPECT_FALSE(enemy->waitSkillExecute);
}

TEST(EnemyAttackTest, AnEffectSwitchedOffForReuseEndsTheWait)
{
    AttackWorld world;
    auto* enemy = world.Enemy("2:503", 0.1f);
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return enemy->waitSkillExecute; }, 120));
    // Shows that the wait is still on a little later, so that what ends it below is the switching
    // off.
    world.Frames(2);
    ASSERT_TRUE(world.skills->ran.empty());
    for (auto* effect : world.engine.FindObjectsOfType<SkillVfxController>())
        effect->Object().SetActive(false);
    // Three frames are allowed here against 600 in the test before, so an effect that merely
    // played to its end would be too late.
    ASSERT_TRUE(world.RunUntil([&] { return !world.skills->ran.empty(); }, 3)) << "a pooled effect is over once switched off";
    EXPECT_FALSE(enemy->waitSkillExecute);
}

TEST(EnemyAttackTest, ADeadEnemysPendingSkillNeverLands)
{
    AttackWorld world;
    auto* enemy = world.Enemy("2:503", 0.1f);
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return enemy->waitSkillExecute; }, 120));
    // The enemy dies while its skill is pending. Destroying the effects afterwards ends what the
    // skill waited for, which is the moment it would wrongly land.
    enemy->TakeSystemDeadDamage();
    // Its effect ends while the dying enemy is still on the field.
    for (auto* effect : world.engine.FindObjectsOfType<SkillVfxController>())
        world.engine.Destroy(effect->Object());
    world.Frames(10);
    // `enemy` is a plain pointer, so the enemy must still exist after these 10 frames; a longer
    // run could outlive it.
    ASSERT_TRUE(enemy->IsDead());
    EXPECT_TRUE(world.skills->ran.empty());
}

TEST(EnemyAttackTest, TheRelayKnowsTheClipsNamesAndNoOthers)
{
    AttackWorld world;
    auto* enemy = world.Enemy("1", 100.0f);
    ASSERT_NE(enemy, nullptr);
    // The relay sits on the animator's object, not on the enemy's, and finds the enemy among its
    // parents.
    auto* relay = enemy->animator->Object().GetComponent<EnemyAnimationController>();
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->EnemyController.Get(), enemy);
    EXPECT_FALSE(relay->OnAnimationEvent("OnSomethingElse", ""));
    EXPECT_TRUE(relay->OnAnimationEvent("OnOpenGuardDefenseEvent", ""));
    EXPECT_EQ(enemy->enemyDefendedType, EnemyDefendedType::Guard);
    // The question is static and names no enemy, so it would also see a window left open by
    // another one; this test has a single enemy.
    EXPECT_TRUE(EnemyController::IsDefensibleAttack());
    EXPECT_TRUE(relay->OnAnimationEvent("OnCloseDefenseEvent", ""));
    EXPECT_FALSE(EnemyController::IsDefensibleAttack());
    EXPECT_TRUE(relay->OnAnimationEvent("OnSwitchCriticalDeathIndex", ""));
    EXPECT_EQ(relay->hashDeathIndex, 0);
}

TEST(EnemyAttackTest, RandomVariantsStayInTheirCountAndACountOfNoneGivesZero)
{
    AttackWorld world;
    auto* enemy = world.Enemy("1", 100.0f);
    ASSERT_NE(enemy, nullptr);
    auto& animator = *enemy->animator;
    StateMachineRandomEnter random;
    random.maxRamdonIndex = 3;
    for (int i = 0; i < 30; ++i) {
        // Set back to -1 before each draw, so that a draw which writes nothing fails the check
        // instead of passing on the last value.
        animator.SetInteger("AttackIndex", -1);
        random.hashName = "AttackIndex";
        random.OnStateMachineEnter(animator, 0);
        EXPECT_GE(animator.GetInteger("AttackIndex"), 0);
        EXPECT_LT(animator.GetInteger("AttackIndex"), 3);
    }
    random.maxRamdonIndex = 0;
    random.OnStateMachineEnter(animator, 0);
    EXPECT_EQ(animator.GetInteger("AttackIndex"), 0) << "no count draws nothing";
    // Motion groups: a variant the script chose is kept; a group of -1 gives 0.
    enemy->enemyMotionGroupInfo.isUseInfo = true;
    animator.SetInteger("AttackIndex", 2);
    random.OnStateMachineEnter(animator, 0);
    EXPECT_EQ(animator.GetInteger("AttackIndex"), 2);
    animator.SetInteger("AttackIndex", -1);
    random.OnStateMachineEnter(animator, 0);
    EXPECT_EQ(animator.GetInteger("AttackIndex"), 0);
    // Leaving the state machine puts the index back to -1, so an old variant is not taken for a
    // chosen one at the next entry.
    random.OnStateMachineExit(animator, 0);
    EXPECT_EQ(animator.GetInteger("AttackIndex"), -1);
}

TEST(EnemyAttackTest, AJumperLeapsAtTheCameraAndLeavesWithoutDyingAFifthOfASecondAfterLanding)
{
    AttackWorld world;
    auto* enemy = world.Enemy("1", 1000.0f, "", 300, 5, "Enemy_4004");
    ASSERT_NE(enemy, nullptr);
    // The reference turns empty when the enemy is destroyed, which makes it possible to ask
    // whether it is gone; `enemy` must not be used after that.
    platform::engine::Ref<EnemyController> jumper(enemy);
    bool released = false;
    enemy->onReleased = [&released] { released = true; };
    // Idle's clip is 1 s long: half of it.
    enemy->OnAnimationJumpEvent(0.5f);
    // Half of the 1 s clip is 0.5 s, which is 15 frames at 30 a second, so the position is read on
    // landing.
    world.Frames(15);
    ASSERT_TRUE(jumper);
    auto const landed = enemy->Object().GetTransform().Position();
    auto const camera = BattleManager::MainCamera()->Object().GetTransform().Position();
    EXPECT_NEAR(landed.x, camera.x, 1e-3f);
    // The landing point is half a unit from the camera along z. The height is not checked.
    EXPECT_NEAR(landed.z, camera.z + 0.5f, 1e-3f);
    world.Frames(3);
    EXPECT_TRUE(jumper) << "0.1 s after landing it is still there";
    // With the three frames before, this is 8 frames or about 0.27 s after landing, just past the
    // 0.2 s limit.
    world.Frames(5);
    EXPECT_FALSE(jumper) << "gone 0.2 s after landing";
    EXPECT_TRUE(released);
    // The release callback has run, yet neither a kill nor a score is recorded: leaving the field
    // this way is not a death.
    EXPECT_EQ(BattleManager::QuestLog()->kill, 0) << "no kill";
    EXPECT_TRUE(world.log.Only("score store").empty()) << "no score";
}

// --- The clip texts

TEST(EnemyAttackTextTest, DefenceTextsReadTheirDirectionsZonesDelayAndGaugeIndex)
{
    struct Case {
        char const* text;
        bool opens;
        TouchDirectionFlags direction;
        char const* zones;
        std::optional<float> delay;
        std::optional<std::int32_t> durable;
    };
    auto const all = TouchDirectionFlags::All;
    // 3 is binary 11, the directions part of the second case.
    auto const rightAndDown = static_cast<TouchDirectionFlags>(3);
    // Each row gives the text, whether it opens a window and what must be read from it. In the
    // rows that do not open, the later columns are only fillers, because the loop moves on before
    // comparing them.
    for (auto const& c : { Case { "", true, all, "", {}, {} }, Case { "11:0,1#0.4d2", true, rightAndDown, "0,1", 0.4f, 2 },
             Case { "0,1", true, all, "0,1", {}, {} }, Case { " 1 ", true, all, "1", {}, {} }, Case { "#0.5", true, all, "", 0.5f, {} },
             Case { "0d1", true, all, "0", {}, 1 },
             // The gauge index before the delay, a bad direction, two colons, an unreadable delay.
             Case { "0d2#0.4", false, all, "", {}, {} }, Case { "12:0", false, all, "", {}, {} }, Case { "1:2:3", false, all, "", {}, {} },
             Case { "0#x", false, all, "", {}, {} } }) {
        auto const read = EnemyAttackText::ReadDefenceText(c.text, true);
        ASSERT_EQ(read.has_value(), c.opens) << c.text;
        if (!read)
            continue;
        EXPECT_EQ(read->direction, c.direction) << c.text;
        EXPECT_EQ(read->zones, c.zones) << c.text;
        // Comparing floats exactly is sound here: from_chars gives the float nearest to the text,
        // the same value as the literal 0.4f.
        EXPECT_EQ(read->delay, c.delay) << c.text;
        EXPECT_EQ(read->durableIndex, c.durable) << c.text;
    }
    // The delay is dropped without refusing the text: the result is still there, or reading its
    // `delay` would not be allowed.
    EXPECT_FALSE(EnemyAttackText::ReadDefenceText("#0.4", false)->delay) << "a guard window takes no delay";
}

TEST(EnemyAttackTextTest, IndexListsSkipNegativeAndUnreadableEntries)
{
    // The blank after the comma is trimmed when the entry is read.
    EXPECT_EQ(EnemyAttackText::ReadIndexes("0, 2", "zone"), (std::vector<std::size_t> { 0, 2 }));
    EXPECT_EQ(EnemyAttackText::ReadIndexes("-1", "zone"), (std::vector<std::size_t> {}));
    // An unreadable entry leaves no gap: 3 moves up to second place, so a position in the result
    // is not a position in the text.
    EXPECT_EQ(EnemyAttackText::ReadIndexes("1,x,3", "zone"), (std::vector<std::size_t> { 1, 3 }));
}

}
}
