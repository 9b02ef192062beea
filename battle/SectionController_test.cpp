// The sections as the battle runs them: counts and the boss found, the
// standing first wave, waves on their timers, the boss loop and its cap,
// bad rows, the field's interval and the boss's death ending the section.
#include "battle/SectionController.h"

#include "battle/BattleFieldFlow.h"
#include "battle/BattleGeometry.h"
#include "battle/BossController.h"
#include "battle/EnemyController.h"
#include "battle/testing/EnemyWorld.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Camera.h"

#include <gtest/gtest.h>

namespace Brenmar::Battle {
namespace {

using Testing::EnemyWorld;

// Replaces the battle's field in one test, so that the spawn interval can change while the battle
// runs. The interval starts at a negative value, and the test goes back to that value to end it.
class FieldInterval : public BattleFieldFlow {
public:
    float GetCreateEnemyInterval() const override { return interval; }
    float interval { -1.0f };
};

// One quest section and what its set-up must yield. Each wave row holds three slots and then the
// wait in seconds; a 0 slot is empty. A bossWave of -1 with a bossEnemy of 0 stands for a section
// that has no boss.
struct BossCase {
    char const* name;
    std::vector<EnemyWorld::Wave> waves;
    std::int32_t remain;
    std::int32_t bossWave;
    std::int32_t bossEnemy;
};

class SectionCountTest : public ::testing::TestWithParam<BossCase> { };

TEST_P(SectionCountTest, CountsTheFilledSlotsAndFindsTheFirstBossBySlot)
{
    EnemyWorld world;
    world.AddSection(1, GetParam().waves);
    ASSERT_TRUE(world.Start(EnemyWorld::Chapter));
    // Stops as soon as the section is set up, because remainEnemyCont is a running count and the
    // case wants its starting value.
    ASSERT_TRUE(world.RunUntil([&] { return world.Sections()->sectionData != nullptr; }));
    auto* sections = world.Sections();
    EXPECT_EQ(sections->remainEnemyCont, GetParam().remain);
    EXPECT_EQ(sections->bossWaveIndex, GetParam().bossWave);
    // Without a boss the pointer is null and reads as 0, which matches the 0 in the rows that
    // expect none.
    EXPECT_EQ(sections->bossEnemyData ? sections->bossEnemyData->enemy_id : 0, GetParam().bossEnemy);
}

// In "slot two before slot three" the first wave fills one slot and the second fills two, so 3
// remain. Both slots of wave index 1 hold a boss, and the lower slot wins, giving 4018. In the
// last row the unknown rank 99999 is dropped, which leaves 1.
INSTANTIATE_TEST_SUITE_P(Sections, SectionCountTest,
    ::testing::Values(BossCase { "no boss", { { EnemyWorld::Runner, 0, EnemyWorld::Runner, 5 }, { 0, EnemyWorld::Runner, 0, 5 } }, 3, -1, 0 },
        BossCase { "slot two before slot three",
            { { EnemyWorld::Runner, 0, 0, 5 }, { 0, EnemyWorld::RunningBoss, EnemyWorld::OgreBoss, 5 } }, 3, 1, 4018 },
        BossCase { "slot one first", { { EnemyWorld::OgreBoss, EnemyWorld::RunningBoss, 0, 5 } }, 2, 0, 4015 },
        BossCase { "missing ranks are not counted", { { 99999, 0, EnemyWorld::Runner, 5 } }, 1, -1, 0 }),
    [](auto const& info) { return Testing::CaseName(info.param.name); });

TEST(SectionControllerTest, AStandingFirstWaveIsOnTheFieldBeforeTheFadeEnds)
{
    EnemyWorld world;
    world.AddSection(1, { { EnemyWorld::Standing, 0, 0, 5 }, { EnemyWorld::Runner, 0, 0, 5 } });
    ASSERT_TRUE(world.Start(EnemyWorld::Chapter));
    // Stops on the first frame with an enemy, so that the next check can prove the battle has not
    // yet begun.
    ASSERT_TRUE(world.RunUntil([&] { return !world.Enemies().empty(); }));
    EXPECT_NE(world.battle->BattleState, BattleState::InBattle);
    auto* standing = world.Enemies().front();
    EXPECT_EQ(standing->enemyState, EnemyState::Idle);
    EXPECT_EQ(standing->Object().GetTransform().Position().z, -1.0f);
    // The angles are worked out again from the stored rotation, so they are compared with a
    // tolerance rather than exactly.
    auto const euler = standing->Object().GetTransform().Rotation().EulerAngles();
    EXPECT_NEAR(euler.x, 9.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 180.0f, 1e-3f);
    // The index already names the next wave to release, not the one just put on the field.
    EXPECT_EQ(world.Sections()->currentWaveIndex, 1);
    // The second wave waits for its timer, not for the first step.
    ASSERT_TRUE(world.RunUntil([&] { return world.battle->BattleState == BattleState::InBattle; }));
    EXPECT_EQ(world.CountOf(EnemyWorld::Runner), 0);
}

// A wait of 0 does not empty the whole list in one step: each frame releases a single wave, so the
// counts go 1, 2, 3.
TEST(SectionControllerTest, WavesWithoutAnIntervalComeOnePerFrame)
{
    EnemyWorld world;
    world.AddSection(1, { { EnemyWorld::Runner, 0, 0, 0 }, { EnemyWorld::Runner, 0, 0, 0 }, { EnemyWorld::Runner, 0, 0, 0 } });
    ASSERT_TRUE(world.Fight());
    EXPECT_EQ(world.Enemies().size(), 1u);
    world.Frames(1);
    EXPECT_EQ(world.Enemies().size(), 2u);
    world.Frames(1);
    EXPECT_EQ(world.Enemies().size(), 3u);
    // Three more frames with no wave left show that a section without a boss does not start over.
    world.Frames(3);
    EXPECT_EQ(world.Enemies().size(), 3u);
}

TEST(SectionControllerTest, SpawnPointsAreOffsetAroundTheirAreaAndTheBossStandsOnTheMiddleOne)
{
    EnemyWorld world;
    world.AddSection(1, { { EnemyWorld::Runner, 0, 0, 5 } });
    ASSERT_TRUE(world.Start(EnemyWorld::Chapter));
    ASSERT_TRUE(world.RunUntil([&] { return world.Sections() != nullptr; }));
    auto* sections = world.Sections();
    // The offsets are flat (y is 0) and lie within PopOffsetRadius of the area's centre. The small
    // margin absorbs float rounding in the length.
    for (auto const& offset : sections->ramdomPopAreaOffsets) {
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_LE(offset.Magnitude(), SectionController::PopOffsetRadius + 1e-5f);
    }
    // Calls the method repeatedly, since its result may differ from one call to the next and each
    // one must stay inside the radius.
    for (int i = 0; i < 20; ++i) {
        auto const at = sections->GetOffsetEnemyPopPosition(2);
        EXPECT_LE(platform::engine::Vector3::Distance(at, BattleGeometry::PopAreaPositions[2]), SectionController::PopOffsetRadius + 1e-5f);
    }
    // Area 0 is asked for, yet the boss flag overrides it: the result is area 1, BossPopArea, and
    // the exact comparison shows that no offset is added.
    EXPECT_EQ(sections->GetOffsetEnemyPopPosition(0, true), BattleGeometry::PopAreaPositions[1]);
}

TEST(SectionControllerTest, ASectionWithoutWavesEndsAtItsFirstStep)
{
    EnemyWorld world;
    world.AddSection(1, {});
    // The reply to the quest's end is scripted before the start, because the only section finishes
    // at its first step and the quest ends with it.
    world.ScriptQuestEnd(R"("qst":{})");
    ASSERT_TRUE(world.Start(EnemyWorld::Chapter));
    ASSERT_TRUE(world.RunUntil([&] { return world.battle->isQuestEnded; }));
    EXPECT_TRUE(world.Logged("has no waves"));
}

// A slot that can't produce an enemy must still leave the count. If it stayed in, remainEnemyCont
// could not fall to 0 and the section would never be clear. Here two of the three slots fail, so
// one enemy stands and 1 remains.
TEST(SectionControllerTest, SlotsWithoutAnEnemyOrAModelCountAsReleased)
{
    EnemyWorld world;
    world.AddSection(1, { { EnemyWorld::NoEnemy, EnemyWorld::NoModel, EnemyWorld::Runner, 5 } });
    ASSERT_TRUE(world.Fight());
    EXPECT_EQ(world.Enemies().size(), 1u);
    EXPECT_EQ(world.Sections()->remainEnemyCont, 1);
    EXPECT_TRUE(world.Logged("names no enemy 4998"));
    EXPECT_TRUE(world.Logged("no enemy model 'Model_Enemy_4999'"));
    // The load names the missing model as the one error; its spawn only warns that it is left out.
    std::vector<std::string> errors;
    bool leftOut = false;
    for (auto const& line : world.engine.Log().Lines()) {
        if (line.text.find("Model_Enemy_4999") == std::string::npos)
            continue;
        if (line.level == platform::LogLevel::Error)
            errors.push_back(line.text);
        leftOut = leftOut || (line.level == platform::LogLevel::Warning && line.text.find("is left out") != std::string::npos);
    }
    // An assertion that stops the test, because the next line reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("BattleResource: missing enemy models"), std::string::npos) << errors[0];
    EXPECT_TRUE(leftOut);
}

TEST(SectionControllerTest, AFieldIntervalThatBeginsMidWaitRestartsTheWait)
{
    EnemyWorld world;
    world.AddSection(1, { { EnemyWorld::Runner, 0, 0, 10 }, { EnemyWorld::Runner, 0, 0, 10 }, { EnemyWorld::Runner, 0, 0, 10 } });
    auto field = std::make_shared<FieldInterval>();
    ASSERT_TRUE(world.Start(EnemyWorld::Chapter));
    // Put in before the fight with its negative interval, so the first wait is the wave's own 10
    // seconds. The test keeps its own pointer to the same object, and later changes to the
    // interval reach the running battle.
    world.battle->field = field;
    ASSERT_TRUE(world.RunUntil([&] { return world.battle->BattleState == BattleState::InBattle; }));
    world.Frames(10);
    EXPECT_EQ(world.Enemies().size(), 1u);
    field->interval = 0.5f;
    ASSERT_TRUE(world.RunUntil([&] { return world.Enemies().size() == 2u; }, 20)) << "the field's interval did not replace the wave's";
    EXPECT_TRUE(world.Sections()->isSkillInterval);
    // Once it ends, the wait it set runs out before the wave's own comes back.
    field->interval = -1.0f;
    ASSERT_TRUE(world.RunUntil([&] { return world.Enemies().size() == 3u; }, 20));
    EXPECT_FALSE(world.Sections()->isSkillInterval);
}

// Wave 0 brings one runner, wave 1 the boss and wave 2 two runners. Only wave 2 comes after the
// boss wave, so it is the one that repeats.
TEST(SectionControllerTest, WavesAfterAMiddleBossRepeatWithoutScoreUpToTheCapAndItsDeathEndsTheSection)
{
    EnemyWorld world;
    world.AddSection(1, { { EnemyWorld::Runner, 0, 0, 0.1f }, { 0, EnemyWorld::OgreBoss, 0, 0.1f },
                            { EnemyWorld::Runner, EnemyWorld::Runner, 0, 0 } });
    world.ScriptQuestEnd(R"("qst":{})");
    ASSERT_TRUE(world.Start(EnemyWorld::Chapter));
    ASSERT_TRUE(world.RunUntil([&] { return world.Sections()->sectionData != nullptr; }));
    // Lowered before the fight begins, so that a few repeats are enough to reach the cap.
    world.Sections()->maxLoopEnemy = 3;
    ASSERT_TRUE(world.RunUntil([&] { return world.battle->BattleState == BattleState::InBattle; }));
    ASSERT_TRUE(world.RunUntil([&] { return world.Sections()->isLoop; }, 60));
    world.Frames(10);
    auto* sections = world.Sections();
    // The third wave once with score, then again while fewer than 3 counted.
    EXPECT_EQ(world.CountOf(EnemyWorld::Runner), 5);
    // The cap is checked before a wave, not for each enemy. The first pass of wave 2 counts 2,
    // which is below 3, so the wave comes again and the count ends at 4, past the cap. With wave
    // 0's runner that makes 1 + 2 + 2 = 5 runners.
    EXPECT_EQ(sections->remainLoopEnemyCont, 4);
    std::int32_t unscored = 0;
    for (auto const* enemy : world.Enemies())
        unscored += enemy->noScore ? 1 : 0;
    // Only the two runners of the repeated pass carry noScore; wave 2's first pass still scores.
    EXPECT_EQ(unscored, 2);
    // An Ogre boss brings no boss music.
    for (auto const& call : platform::engine::GameService<platform::audio::AudioRecorder>(world.engine).Events())
        EXPECT_FALSE(call.clip.starts_with("Audio_Bgm_Boss")) << call.action;

    EnemyController* boss = nullptr;
    for (auto* enemy : world.Enemies())
        boss = enemy->IsBoss() ? enemy : boss;
    ASSERT_NE(boss, nullptr);
    // Far more damage than needed, so that a single hit kills the boss.
    EXPECT_TRUE(boss->TakeDamage(99999, EnemyDamageFlags::PlayerSword, false));
    // The boss takes the remaining enemies with it; otherwise the section would have to wait for
    // the runners still on the field.
    for (auto const* enemy : world.Enemies())
        EXPECT_TRUE(enemy->IsDead());
    ASSERT_TRUE(world.RunUntil([&] { return world.battle->isQuestEnded; }, 5)) << "the boss's death did not end its section";
    // Five runners and the boss make 6, so enemies without score are still counted as kills.
    EXPECT_EQ(world.battle->SentQuestLog()->KillCount(), 6);
}

// The counterpart of the Ogre case: this boss does start the boss music. It stands in the last
// wave, with no later wave to repeat.
TEST(SectionControllerTest, ARunningBossInTheLastWavePlaysTheBossMusicTurnsTheCameraAndFillsTheBar)
{
    EnemyWorld world;
    world.AddSection(1, { { EnemyWorld::Runner, 0, 0, 0.1f }, { 0, EnemyWorld::RunningBoss, 0, 0 } });
    ASSERT_TRUE(world.Fight());
    ASSERT_TRUE(world.RunUntil([&] { return world.CountOf(EnemyWorld::RunningBoss) == 1; }, 30));
    auto const& bgm = platform::engine::GameService<platform::audio::AudioRecorder>(world.engine).Events();
    bool played = false;
    for (auto const& call : bgm)
        played = played || (call.action == "play" && call.clip.starts_with("Audio_Bgm_Boss_Intro"));
    EXPECT_TRUE(played);
    auto* camera = world.battle->mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    // Gives the camera time to finish its move before its angle and field of view are compared
    // with their final values.
    world.Frames(75);
    EXPECT_NEAR(camera->GetTransform().LocalEulerAngles().x, 20.0f, 1e-3f);
    EXPECT_NEAR(camera->FieldOfView(), 81.5f, 1e-3f);
    EXPECT_EQ(BossController::MaxHp(), 3000);
    EXPECT_EQ(BossController::HpGaugeValue(), 1.0f);
    // While the boss lives it still counts among the remaining enemies, so the section must not
    // report itself clear.
    world.Frames(5);
    EXPECT_FALSE(world.Sections()->IsSectionClear());
}

}
}
