/*
 * Drives the hero skill button inside a running fight, frame by frame, and checks its charge,
 * flash, taps and skill launch. HeroSkillWorld builds a hero with one skill and replaces the skill
 * executor with a logging one, so a launch shows up as a line in the same log as the sounds and
 * the taps. Most tests restart the charge themselves, to count from a known zero, or skip it with
 * OnImmediateSkillActive. The frame counts rest on steps of 1/30 s.
 */
#include "battle/BattleWardaneIcon.h"

#include "battle/BattleManager.h"
#include "battle/BattleState.h"
#include "battle/BattleTimer.h"
#include "battle/HudView.h"
#include "battle/PlayerSkillExecutor.h"
#include "battle/testing/HeroWorld.h"
#include "data/master/SkillData.h"
#include "data/master/SkillRankData.h"
#include "data/player/SkillInfo.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Battle;
using namespace Brenmar::Battle::Testing;

// A hero whose skill 2001 charges in `activeHundredths` and shows the effect `vfx`.
class HeroSkillWorld : public HeroWorld {
public:
    // The active time is given in hundredths of a second, so 300 is a 3 s charge. Dropping the
    // skill or the rank row gives the two ways to an empty button.
    explicit HeroSkillWorld(std::int32_t activeHundredths = 300, std::string const& vfx = "None", bool withSkill = true, bool withRankRow = true)
    {
        auto& t = Tables();
        AddLinked(t.SkillDatas, R"({"skill_id":2001,"name":"斬撃","effect_value":100,"asset_icon_id":"Skill_Icon_2001","asset_vfx_id":")" + vfx + R"("})");
        if (withRankRow)
            AddLinked(t.SkillRankDatas, R"({"skill_id":2001,"rank":1,"active_time":)" + std::to_string(activeHundredths) + R"(,"effect_rate":1.5,"next_rank_exp":1})");
        auto card = std::make_shared<Brenmar::Data::SkillInfo>();
        // The hero refers to the card by its own id, 20001, while the card refers to the skill by
        // 2001. A hero skill id of 0 matches no card here.
        card->tsid = 20001;
        card->MasterIdRef() = 2001;
        card->rk = 1;
        card->cnt = 1;
        card->AllSetup();
        User().SkillInfoList.push_back(card);
        heroInfo->sklid = withSkill ? 20001 : 0;
    }

    // Fights; the button, with the recording dispatch installed.
    BattleWardaneIcon* Button()
    {
        // Null when the fight does not start, so each test asserts on the pointer before it uses
        // the button.
        if (!FightWith({ { 0, EnemyWorld::Runner, 0, 100000 } }))
            return nullptr;
        hero->skillExecutor = dispatch;
        return platform::assets::TemplateBinding::Find<BattleWardaneIcon>(hero->Object().Parent(), "BattleCanvas/WardaneIcon");
    }
    // Frames until the button is ready, at most `limit`.
    int FramesUntilReady(BattleWardaneIcon& button, int limit = 400)
    {
        // A button that never gets ready returns the limit, 400 by default, which is far from the
        // expected counts and fails the caller's check.
        int frames = 0;
        while (!button.isSkillActived && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    // It writes to the world's own log, which lets a test check the order of voice, taps and
    // launch in one list.
    std::shared_ptr<LoggingSkillDispatch> dispatch { std::make_shared<LoggingSkillDispatch>(log) };
};

std::string HeroSkillLine(HeroWorld& world)
{
    // The first line with the prefix is taken. The fallback text equals none of the expected
    // lines, so a missing line fails the comparison and says why.
    for (auto const& line : HudView::Describe(world.engine)) {
        if (line.starts_with("hero skill"))
            return line;
    }
    return "no hero skill line";
}

TEST(WardaneIcon, TheChargeCountsOnlyBattleTimeAtItsRate)
{
    struct Case {
        char const* name;
        float chargeRate;
        int pausedFrames;
        bool diceRoll;
        int readyAfter; // frames of 1/30 s from the start of the charge
    };
    // Three seconds are 90 frames, and the strict comparison in the charge needs one more: 91. At
    // double speed 45 frames become 46, and 30 stopped frames move 91 to 121.
    for (auto const& c : {
             Case { "3 s", 0.0f, 0, false, 91 },
             Case { "one charge shortening of 1 halves it", 1.0f, 0, false, 46 },
             Case { "a pause does not count", 0.0f, 30, false, 121 },
             Case { "a dice roll does not count", 0.0f, 30, true, 121 },
         }) {
        HeroSkillWorld world;
        auto* button = world.Button();
        ASSERT_NE(button, nullptr) << c.name;
        // The rate is set before the restart, so the whole measured charge runs at it.
        world.hero->skillChargeSpeedRate = c.chargeRate;
        button->SetupSkillActiveTimer();
        EXPECT_EQ(button->imageWaitActiveIconCover->FillAmount(), 1.0f);
        world.Frames(10);
        // After 10 of 90 frames about 0.89 is left, and at double speed about 0.78. The tolerance
        // allows for a small shift in when the first frame counts.
        EXPECT_NEAR(button->SkillActiveRate(), 1.0f - 10.0f * (1.0f + c.chargeRate) / 90.0f, 0.02f) << c.name;
        EXPECT_FLOAT_EQ(button->imageWaitActiveIconCover->FillAmount(), button->SkillActiveRate()) << c.name;
        if (c.pausedFrames > 0) {
            // The state is saved so that either kind of stop can be undone by the same two lines
            // below.
            auto const state = world.battle->BattleState;
            if (c.diceRoll)
                world.battle->BattleState = BattleState::DiceRoll;
            else
                BattleTimer::Pause(false);
            world.Frames(c.pausedFrames);
            world.battle->BattleState = state;
            BattleTimer::Unpause();
        }
        if (c.chargeRate == 0.0f && c.pausedFrames == 0) {
            // With the 10 frames above this makes 45 of 90, the halfway point that the text line
            // reports as 50 %.
            world.Frames(35);
            EXPECT_EQ(HeroSkillLine(world), "hero skill: charging, 50 %") << "what look says";
        }
        // Adds up the frames since the restart: 10 + 35 + 46 for the plain case, 10 + 30 + 81 for
        // the stopped ones and 10 + 36 at double speed.
        int const frames = 10 + (c.chargeRate == 0.0f && c.pausedFrames == 0 ? 35 : 0) + c.pausedFrames + world.FramesUntilReady(*button);
        // One frame of slack, because the summed frame times may land on either side of the exact
        // active time.
        EXPECT_NEAR(frames, c.readyAfter, 1) << c.name;
        EXPECT_EQ(button->imageWaitActiveIconCover->FillAmount(), 0.0f) << c.name;
        EXPECT_EQ(HeroSkillLine(world), "hero skill: ready") << c.name;
    }
}

TEST(WardaneIcon, ReadyFlashesOnceAndAnImmediateChargeDoesNotFlash)
{
    HeroSkillWorld world(30);
    auto* button = world.Button();
    ASSERT_NE(button, nullptr);
    // The sprite is already there because starting the fight has set up the button.
    EXPECT_EQ(button->imageSkillIcon->GetSprite()->name, "Skill_Icon_2001");
    button->SetupSkillActiveTimer();
    world.FramesUntilReady(*button);
    ASSERT_TRUE(button->isSkillActived);
    // Remembered so that the check after the flash can show that the timer no longer moves.
    float const charged = button->skillAcitveTimer;
    auto& flash = *button->tweenCanvasGroup;
    // Five frames are about 0.17 s. The fast start of the easing has the alpha near 0.49 of its
    // 0.5 and the scale near 1.3 by then, well over both limits.
    world.Frames(5);
    EXPECT_GT(flash.Alpha(), 0.3f) << "the flash rises";
    EXPECT_GT(flash.Object().GetTransform().LocalScale().x, 1.2f);
    // Two more seconds outlast the 1.2 s sequence, so the values are those of the finished flash.
    world.Frames(60);
    EXPECT_EQ(flash.Alpha(), 0.0f);
    EXPECT_EQ(flash.Object().GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(button->skillAcitveTimer, charged) << "the charge stopped once ready";

    // The restart clears the readiness left from the first half, so the next check can only pass
    // through OnImmediateSkillActive.
    button->SetupSkillActiveTimer();
    button->OnImmediateSkillActive();
    EXPECT_TRUE(button->isSkillActived);
    EXPECT_FLOAT_EQ(button->skillAcitveTimer, 0.3f);
    EXPECT_EQ(button->imageWaitActiveIconCover->FillAmount(), 0.0f);
    // The same five frames in which the earlier flash was clearly visible.
    world.Frames(5);
    EXPECT_EQ(flash.Alpha(), 0.0f) << "no flash";
}

TEST(WardaneIcon, NoChargeTimeIsReadyAtOnceAndNoSkillIsNeverReady)
{
    HeroSkillWorld instant(0);
    auto* ready = instant.Button();
    ASSERT_NE(ready, nullptr);
    // No frame passes between this call and the check, so the readiness has to come from the call
    // itself.
    ready->SetupSkillActiveTimer();
    EXPECT_TRUE(ready->isSkillActived) << "an active time of 0 is ready at once";
    EXPECT_EQ(ready->SkillActiveRate(), 0.0f);

    HeroSkillWorld none(300, "None", false);
    auto* empty = none.Button();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->imageSkillIcon->GetSprite()->width, 4.0f) << "the empty sprite";
    EXPECT_EQ(empty->SkillActiveRate(), 1.0f);
    EXPECT_EQ(HeroSkillLine(none), "hero skill: none");
    empty->OnImmediateSkillActive();
    // More than twice the 91 frames a 3 s charge takes, so a charge running unseen would have
    // finished.
    none.Frames(200);
    EXPECT_FALSE(empty->isSkillActived);
    // The result shows that the click reached the button, so it is the handler that refuses it and
    // not the screen that blocks it.
    auto const tapped = none.inspector.Tap(*empty->buttonIcon);
    EXPECT_EQ(tapped.result, platform::ui::UiInspector::TapResult::Tapped);
    EXPECT_FALSE(BattleTimer::IsPause()) << "a tap on an empty button leaves the battle running";

    HeroSkillWorld noRank(300, "None", true, false);
    auto* rankless = noRank.Button();
    ASSERT_NE(rankless, nullptr);
    EXPECT_EQ(rankless->imageSkillIcon->GetSprite()->width, 4.0f) << "a skill without its rank row: the empty sprite";
    rankless->OnImmediateSkillActive();
    EXPECT_FALSE(rankless->isSkillActived) << "and never ready";
    EXPECT_EQ(HeroSkillLine(noRank), "hero skill: none");
}

TEST(WardaneIcon, ATapPausesSpeaksShowsTheCutInThenRunsTheSkill)
{
    HeroSkillWorld world;
    auto* button = world.Button();
    ASSERT_NE(button, nullptr);
    // The pause state is logged right after the click, so it records what the tap itself did. The
    // assertion leaves only the lambda, not the whole test.
    auto tap = [&] {
        auto const tapped = world.inspector.Tap(*button->buttonIcon);
        ASSERT_EQ(tapped.result, platform::ui::UiInspector::TapResult::Tapped) << tapped.blockedBy;
        world.log.Add(BattleTimer::IsPause() ? "tapped: paused" : "tapped: running");
    };
    button->SetupSkillActiveTimer();
    // Draining before clearing drops the events of the fight's start as well, so the list compared
    // below holds only what the tap caused.
    world.log.Drain();
    world.log.events.clear();
    tap();
    EXPECT_EQ(world.log.events, (std::vector<std::string> { "tapped: running" })) << "not ready yet";

    button->OnImmediateSkillActive();
    // Two refusals are tried on a ready button, one for the pause and one for the battle state.
    // Neither may use up the readiness, as the check after them shows.
    BattleTimer::Pause(false);
    tap();
    BattleTimer::Unpause();
    world.battle->BattleState = BattleState::Result;
    tap();
    world.battle->BattleState = BattleState::InBattle;
    EXPECT_TRUE(button->isSkillActived) << "refused while paused and out of battle";

    world.log.Drain();
    world.log.events.clear();
    tap();
    EXPECT_EQ(HeroSkillLine(world), "hero skill: used");
    // It adds its own line to the log but no second voice and no second launch, which is why the
    // list below has four entries and not six.
    tap(); // during the cut-in: the battle is paused
    ASSERT_TRUE(world.RunUntil([] { return !BattleTimer::IsPause(); }, 300)) << "the cut-in ends";
    // The skill here has no effect to wait for, so two frames after the cut-in are enough for it
    // to launch.
    world.Frames(2);
    world.log.Drain();
    auto events = world.log.events;
    ASSERT_EQ(events.size(), 4u) << ::testing::PrintToString(events);
    EXPECT_TRUE(events[0].starts_with("sound Audio_Voice_Wardane_Skill_")) << events[0];
    // The rate 1.50 is the effect rate of the rank row, carried from the tap to the launch.
    EXPECT_EQ(std::vector<std::string>(events.begin() + 1, events.end()),
        (std::vector<std::string> { "tapped: paused", "tapped: paused", "execute 2001 rate 1.50 Character_Unit_0 hero" }));
    EXPECT_FALSE(button->isSkillActived) << "charging again";
    // The new charge started when the cut-in ended, two frames or about 0.07 s ago; a timer left
    // at the full 3 s would fail here.
    EXPECT_LT(button->skillAcitveTimer, 0.2f);
}

}

namespace {

// The skill waits for its effect's end (the effect here ends on its own
// after its particles, about a second), not for the effect object to go.
TEST(WardaneIcon, TheSkillTakesEffectWhenItsEffectEnds)
{
    // A named effect takes the place of "None", so the launch now has something to wait for.
    HeroSkillWorld world(300, "Vfx_Skill_2001");
    auto* button = world.Button();
    ASSERT_NE(button, nullptr);
    button->OnImmediateSkillActive();
    auto const tapped = world.inspector.Tap(*button->buttonIcon);
    ASSERT_EQ(tapped.result, platform::ui::UiInspector::TapResult::Tapped) << tapped.blockedBy;
    ASSERT_TRUE(world.RunUntil([] { return !BattleTimer::IsPause(); }, 300)) << "the cut-in ends";
    world.log.Drain();
    // Checked right as the battle resumes, which separates the end of the cut-in from the end of
    // the effect.
    EXPECT_TRUE(world.log.Only("execute").empty()) << "not while the effect shows";
    // Ninety frames are 3 s, ample for an effect of about one second. The log is drained on each
    // try because a new launch has to be collected before it can be found.
    ASSERT_TRUE(world.RunUntil([&] { world.log.Drain(); return !world.log.Only("execute").empty(); }, 90)) << "at the effect's end";
}

}
