/*
 * Checks how the hero's HP display reacts to hits, recoveries and conditions by stepping a
 * simulated battle and reading the sliders, the flash image and the text after chosen frames.
 * HpGaugeTest opens one battle per test and borrows pointers to the hero and its bar from it.
 * HpGaugeKeptTweenTest instead replays scripted steps in two battles, or feeds two texts side by
 * side, and demands equal results frame by frame. Results depend on whether a call comes before a
 * frame or inside it, so the order of calls and Frames matters throughout.
 */
#include "battle/BattleTimer.h"
#include "battle/ConditionData.h"
#include "battle/PlayerConditionList.h"
#include "battle/PlayerController.h"
#include "battle/testing/FrameStepAction.h"
#include "battle/testing/HeroWorld.h"
#include "data/master/DiceRollData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Battle;
using namespace Brenmar::Battle::Testing;
using Brenmar::Data::ConditionType;
using platform::engine::Color;

class HpGaugeTest : public ::testing::Test {
protected:
    // GoogleTest skips the test body when SetUp fails fatally, so the tests and the accessors
    // below can dereference hero, bar and its four widgets without checks of their own.
    void SetUp() override
    {
        hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
        ASSERT_NE(hero, nullptr);
        bar = hero->uiHp.get();
        ASSERT_TRUE(bar->sliderSerial && bar->sliderDiff && bar->imageDamping && bar->textPlayerHp) << "the scene binds the bar";
    }
    float Serial() const { return bar->sliderSerial->Value(); }
    float Diff() const { return bar->sliderDiff->Value(); }
    float Flash() const { return bar->imageDamping->GetColor().a; }
    std::string Text() const { return bar->textPlayerHp->GetText(); }

    HeroWorld world;
    PlayerController* hero { nullptr };
    PlayerController::UIHp* bar { nullptr };
};

// Frames are 1/30 s; a tween made in a frame starts in the next one.
TEST_F(HpGaugeTest, DamageAndRecoveryRunWhileTheBattleIsPaused)
{
    EXPECT_EQ(Text(), "1000/1000");
    EXPECT_EQ(bar->sliderSerial->MaxValue(), 1000.0f);
    EXPECT_EQ(Flash(), 0.0f);
    // Pausing before the hit separates the two clocks: what still moves from here on runs on
    // unscaled time, and what stands still runs on battle time.
    BattleTimer::Pause(false);
    int completed = 0;
    bar->PlayDamageAnimation(600, [&] { ++completed; });
    // 0.25 s is 7.5 frames, so the main bar arrives in the eighth frame and the ninth is margin.
    // The trailing bar needs 15 frames, so it is still moving here and has arrived after the 8
    // further frames below, 17 in all.
    world.Frames(9);
    EXPECT_EQ(Serial(), 600.0f) << "the main bar drops in 0.25 s";
    EXPECT_GT(Diff(), 650.0f) << "the trailing bar follows over 0.5 s";
    EXPECT_FLOAT_EQ(Flash(), 0.5f);
    EXPECT_EQ(completed, 0);
    world.Frames(8);
    EXPECT_EQ(Diff(), 600.0f);
    // The callback is tied to the trailing bar's arrival, not the main bar's, and does not wait
    // for the flash to fade.
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(Flash(), 0.5f) << "the flash fades on battle time, which is stopped";
    BattleTimer::Unpause();
    world.Frames(9);
    EXPECT_EQ(Flash(), 0.0f);

    BattleTimer::Pause(false);
    bar->PlayRecoveryAnimation(900);
    world.Frames(9);
    EXPECT_EQ(Diff(), 900.0f) << "on recovery the trailing bar rises first";
    EXPECT_LT(Serial(), 890.0f) << "the main bar follows";
    world.Frames(8);
    EXPECT_EQ(Serial(), 900.0f);
}

TEST_F(HpGaugeTest, ASecondHitCompletesTheFirstAtOnce)
{
    std::vector<std::string> events;
    // The callback records the main bar's value at the moment it runs. Two frames into a 0.25 s
    // tween from 1000 the bar would still be above 700, so reading 700 shows that the first hit
    // was jumped to its end.
    bar->PlayDamageAnimation(700, [&] { events.push_back("first " + std::to_string(static_cast<int>(Serial()))); });
    world.Frames(2);
    bar->PlayDamageAnimation(400, [&] { events.push_back("second"); });
    EXPECT_EQ(events, (std::vector<std::string> { "first 700" })) << "ended at its own value, before the second starts";
    ASSERT_TRUE(world.RunUntil([&] { return events.size() == 2; }, 30));
    EXPECT_EQ(Serial(), 400.0f);
    EXPECT_EQ(Diff(), 400.0f);
    bar->PlayRecoveryAnimation(500);
    // No frame passes between these two calls, so 500 comes from the recovery being put at its end
    // value; the hit towards 300 has not moved the bar yet.
    bar->PlayDamageAnimation(300, {});
    EXPECT_EQ(Serial(), 500.0f) << "a running recovery is completed too";
}

// The flash of a hit that a second hit ends does not fade under the second
// one's flash; the second fades once its own flash is up.
TEST_F(HpGaugeTest, ASecondHitKeepsTheFlashUpUntilItsOwnFades)
{
    struct Case {
        char const* name;
        int framesBefore; // frames between the two hits
    };
    // Two frames fall inside the 0.25 s rise; after eleven the rise, over by the eighth, has given
    // way to the fade. Both cases use the same bar, and the first leaves the flash at 0, which is
    // the start the second one needs.
    for (auto const& c : { Case { "while the first flash rises", 2 }, Case { "while the first flash fades", 11 } }) {
        SCOPED_TRACE(c.name);
        bar->PlayDamageAnimation(800, {});
        world.Frames(c.framesBefore);
        // The alpha is checked before another frame runs, so the call itself must bring it to 0.5,
        // whether the first flash was half risen or half faded.
        bar->PlayDamageAnimation(600, {});
        EXPECT_FLOAT_EQ(Flash(), 0.5f) << "the first animation ends with its flash up";
        std::vector<float> flash;
        for (int frame = 0; frame < 18; ++frame) {
            world.Frames(1);
            flash.push_back(Flash());
        }
        for (int frame = 0; frame < 8; ++frame)
            EXPECT_FLOAT_EQ(flash[static_cast<std::size_t>(frame)], 0.5f) << "frame " << frame + 1;
        EXPECT_LT(flash[10], 0.5f) << "then it fades";
        EXPECT_EQ(flash.back(), 0.0f);
    }
}

// Another writer of the text between two frames of the count is overwritten
// by the next frame, also when the count stands on the same number; once the
// count is over, the other writer's text stays.
TEST_F(HpGaugeTest, TheCountWritesItsNumberOverAnotherWriter)
{
    bar->UpdateHpText(1000, 999, 1000);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 10; ++frame) {
        world.Frames(1);
        seen.push_back(Text());
        // Written after the text is read, so the next entry of seen tells whether the count wrote
        // in that frame. The count's last write is in the eighth frame (8/30 s is the first step
        // past 0.25 s), so entries nine and ten show this text.
        bar->textPlayerHp->SetText("shown elsewhere");
    }
    // 0.25 s of frames: the count stands on each number for several frames.
    std::vector<std::string> const expected { "1000/1000", "1000/1000", "999/1000", "999/1000", "999/1000", "999/1000", "999/1000", "999/1000",
        "shown elsewhere", "shown elsewhere" };
    EXPECT_EQ(seen, expected);
}

TEST_F(HpGaugeTest, TheTextCountsAndARaisedMaximumShowsInTheTextOnly)
{
    PlayerController::TakeDamage(300, false, ConditionType::None, false, true);
    // Four frames are about half of the 0.25 s count, so the text has to be between its two ends.
    world.Frames(4);
    auto const halfway = Text();
    EXPECT_NE(halfway, "1000/1000");
    EXPECT_NE(halfway, "700/1000");
    ASSERT_TRUE(world.RunUntil([&] { return Text() == "700/1000"; }, 12)) << Text();

    Brenmar::Data::DiceRollData dice;
    dice.rollType = 1; // HpAdditional: maxHp 1000 → 1250, heals 250
    dice.effectValue = 0.25f;
    // HP stands at 700 by now, so the heal leads to 700 + 250 = 950, shown against 1000 * 1.25 =
    // 1250.
    PlayerController::OnExecuteDiceRoll(dice);
    ASSERT_TRUE(world.RunUntil([&] { return Text() == "950/1250"; }, 30)) << Text();
    // On recovery the main bar is the last to arrive, later than the text, so it gets more frames
    // before its value is read.
    world.Frames(10);
    EXPECT_EQ(bar->sliderSerial->MaxValue(), 1000.0f) << "the bars keep the range of the set-up";
    EXPECT_EQ(Serial(), 950.0f);

    bar->UpdateHpText(5, 5, 9);
    EXPECT_EQ(Text(), "5/9") << "no count when nothing changes";
}

TEST_F(HpGaugeTest, TheFlashTakesTheColourOfTheHit)
{
    struct Case {
        ConditionType type;
        Color color;
    };
    for (auto const& c : {
             Case { ConditionType::None, { 1, 0, 0, 1 } },
             Case { ConditionType::ConditionPoison, { 0.533f, 0.282f, 0.596f, 1 } },
             Case { ConditionType::ConditionFrostbite, { 0.627f, 0.847f, 0.937f, 1 } },
             Case { ConditionType::ConditionCold, { 1, 0, 0, 1 } },
         }) {
        // No frame is stepped before the colour is read, so the hit has to set it at once. The
        // comparison puts alpha at 1 on both sides, because the flash's own alpha changes over
        // time.
        PlayerController::TakeDamage(1, c.type == ConditionType::ConditionPoison, c.type, false, false);
        auto const shown = bar->imageDamping->GetColor();
        EXPECT_EQ((Color { shown.r, shown.g, shown.b, 1 }), c.color) << static_cast<int>(c.type);
    }
    // A hit of 10 stays within the 50 points of protection, and the same type None that gave red
    // above now gives white.
    hero->protectionHp = 50;
    PlayerController::TakeDamage(10, false, ConditionType::None, false, false);
    auto const shield = bar->imageDamping->GetColor();
    EXPECT_EQ((Color { shield.r, shield.g, shield.b, 1 }), (Color { 1, 1, 1, 1 })) << "a hit on the shield";
}

TEST_F(HpGaugeTest, TheGaugesTakeTheColoursOfTheLiveConditions)
{
    auto add = [&](ConditionType type) {
        auto condition = ConditionData::StartCondition(*hero, type, 10, 1.0f, 0.5f, EnemyTargetType::EnemyAll, 1,
            Brenmar::Data::ConditionAddType::Default, nullptr, 1, {}, false, {}, hero->conditionDataCollection->LeaveListAction());
        hero->conditionDataCollection->AddCondition(condition, std::nullopt);
        return condition;
    };
    Color const yellow { 1.0f, 0.965f, 0.0f, 1.0f };
    Color const white { 1, 1, 1, 1 };
    auto* gauge = hero->imageStaminaGauge.Get();
    auto* fill = hero->imageFillPlayerHp.Get();
    ASSERT_TRUE(gauge && fill);
    // Cold colours the stamina gauge and poison the HP fill. The two overlap so that removing cold
    // must reset its own gauge and leave the poison colour alone. Cold is removed by hand, while
    // poison ends by itself.
    auto cold = add(ConditionType::ConditionCold);
    EXPECT_EQ(gauge->GetColor(), PlayerController::StaminaGaugeColdColor);
    EXPECT_EQ(fill->GetColor(), white);
    auto poison = add(ConditionType::ConditionPoison);
    EXPECT_EQ(fill->GetColor(), PlayerController::HpFillPoisonColor);
    hero->conditionDataCollection->RemoveCondition(cold);
    EXPECT_EQ(gauge->GetColor(), yellow);
    EXPECT_EQ(fill->GetColor(), PlayerController::HpFillPoisonColor);
    ASSERT_TRUE(world.RunUntil([&] { return hero->conditionDataCollection->Conditions().empty(); }, 60)) << "the poison runs out";
    EXPECT_EQ(fill->GetColor(), white);
}

// A hit with nothing to run at its end moves the bar's kept tween; one with
// a callback still makes its own sequence of tweens. The two write the same
// bars, flash and fade-out, to the bit, frame by frame, whatever comes
// between the hits.
class HpGaugeKeptTweenTest : public ::testing::Test {
protected:
    enum class Act { Hit, Recover, Pause, Unpause };
    // When in a frame: before it, or in a component's frame step (where the
    // battle's hits land, before the tween phase).
    enum class When { Before, InFrame };
    // Frames count from 0 and must stay below 40. Steps of one frame and one When run in list
    // order, but Before steps precede InFrame ones wherever they are listed: in the case of hits
    // in the frame's step, the 750 of frame 1 lands before the 800 listed ahead of it. Pause and
    // Unpause ignore value.
    struct Step {
        int frame;
        Act act;
        std::int32_t value;
        When when { When::Before };
    };
    // Holds the floats' bit patterns, because a float comparison would take 0 and -0 as equal and
    // the two runs must match exactly.
    struct Shown {
        std::uint32_t serial, diff, alpha, red;
        bool operator==(Shown const&) const = default;
    };
    // Each frame's bars and flash, with the hits made with or without a callback.
    static std::vector<Shown> Run(std::vector<Step> const& steps, bool withCallback)
    {
        // A world per call gives both runs the same starting state. Failure is reported as an
        // empty list, since GoogleTest's fatal assertions need a function returning void; the
        // caller's size check turns it into a failed test.
        HeroWorld world;
        auto* hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
        if (!hero)
            return {};
        auto& bar = *hero->uiHp;
        std::vector<Shown> shown;
        // No step has frame -1, so the warm-up frame after the Hitter is created plays nothing.
        int frame = -1;
        int done = 0;
        auto const run = [&](When when) {
            for (auto const& step : steps) {
                if (step.frame != frame || step.when != when)
                    continue;
                ++done;
                switch (step.act) {
                case Act::Hit:
                    bar.FillPlayerImageDampingColor(PlayerController::UIHp::DampingColor(ConditionType::None));
                    // The one difference between the two runs: a function holding an empty lambda
                    // still counts as a callback, while an empty std::function does not.
                    bar.PlayDamageAnimation(step.value, withCallback ? std::function<void()>([] { }) : std::function<void()>());
                    break;
                case Act::Recover:
                    bar.PlayRecoveryAnimation(step.value);
                    break;
                case Act::Pause:
                    BattleTimer::Pause(false);
                    break;
                case Act::Unpause:
                    BattleTimer::Unpause();
                    break;
                }
            }
        };
        world.engine.CreateObject("Hitter").AddComponent<Brenmar::Battle::Testing::FrameStepAction>([&] { run(When::InFrame); });
        world.Frames(1);
        for (frame = 0; frame < 40; ++frame) {
            run(When::Before);
            world.Frames(1);
            auto const color = bar.imageDamping->GetColor();
            shown.push_back({ std::bit_cast<std::uint32_t>(bar.sliderSerial->Value()), std::bit_cast<std::uint32_t>(bar.sliderDiff->Value()),
                std::bit_cast<std::uint32_t>(color.a), std::bit_cast<std::uint32_t>(color.r) });
        }
        // Catches a script step that was not reached, such as one at frame 40 or later, which
        // would otherwise weaken its case silently.
        if (done != static_cast<int>(steps.size()))
            return {};
        return shown;
    }
};

TEST_F(HpGaugeKeptTweenTest, ShowsWhatASequencePerHitShowed)
{
    struct Case {
        char const* name;
        std::vector<Step> steps;
    };
    // The frames are chosen around the phases of a hit: 2 and 3 fall in the flash's rise, 10 to 12
    // in its fade, and 20 comes after the trailing bar's 15 frames. The paused cases hold the fade
    // back and leave frames after Unpause for it to run.
    std::vector<Case> const cases {
        { "one hit", { { 0, Act::Hit, 700 } } },
        { "a second hit while the flash rises", { { 0, Act::Hit, 800 }, { 2, Act::Hit, 600 } } },
        { "a second hit while the flash fades", { { 0, Act::Hit, 800 }, { 11, Act::Hit, 600 } } },
        { "a second hit after the trailing bar arrived", { { 0, Act::Hit, 800 }, { 20, Act::Hit, 500 } } },
        { "two hits in one frame", { { 1, Act::Hit, 900 }, { 1, Act::Hit, 650 } } },
        { "a hit every frame", { { 0, Act::Hit, 950 }, { 1, Act::Hit, 900 }, { 2, Act::Hit, 850 }, { 3, Act::Hit, 800 }, { 4, Act::Hit, 750 } } },
        { "hits in the frame's step", { { 0, Act::Hit, 900, When::InFrame }, { 1, Act::Hit, 800, When::InFrame }, { 1, Act::Hit, 750 },
                                          { 12, Act::Hit, 500, When::InFrame } } },
        { "a recovery before the flash is up", { { 0, Act::Hit, 600 }, { 3, Act::Recover, 900 } } },
        { "a recovery while the flash fades", { { 0, Act::Hit, 600 }, { 10, Act::Recover, 900 } } },
        { "a hit during a recovery", { { 0, Act::Recover, 1000 }, { 0, Act::Hit, 500 }, { 3, Act::Recover, 800 }, { 5, Act::Hit, 400 } } },
        { "a hit while the battle is paused", { { 0, Act::Pause, 0 }, { 1, Act::Hit, 700 }, { 20, Act::Unpause, 0 } } },
        { "a pause while the flash fades", { { 0, Act::Hit, 700 }, { 10, Act::Pause, 0 }, { 15, Act::Hit, 300 }, { 30, Act::Unpause, 0 } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The run with callbacks serves as the reference. Its size is checked first, so two failed
        // runs cannot pass as equal empty lists.
        auto const expected = Run(c.steps, true);
        ASSERT_EQ(expected.size(), 40u) << "the battle started and every step ran";
        auto const kept = Run(c.steps, false);
        ASSERT_EQ(kept.size(), expected.size());
        for (std::size_t frame = 0; frame < kept.size(); ++frame)
            ASSERT_EQ(kept[frame], expected[frame]) << "frame " << frame + 1;
    }
}

TEST_F(HpGaugeTest, TheKeptTweenGoesWithTheHero)
{
    auto& runner = platform::engine::GameService<platform::tween::TweenRunner>(world.engine);
    PlayerController::TakeDamage(100, false, ConditionType::None, false, true);
    // The flash is already 0 before the hit's first frame, so the trailing bar's value is needed
    // too, to tell the end of the animation from its start.
    ASSERT_TRUE(world.RunUntil([&] { return Flash() == 0.0f && Diff() == 900.0f; }, 60)) << "the hit's animation ends";
    world.Frames(10);
    // A sleeping tween still counts as active, so this baseline includes the one the bar keeps.
    std::size_t const sleeping = runner.ActiveCount();
    // Bound again to another main bar: the tween on the old one goes.
    auto& other = world.engine.CreateObject("OtherSerial", bar->sliderSerial->Object().Parent()).AddComponent<platform::ui::Slider>();
    // The new slider takes over the old one's range and value, so the next hit runs from 900 to
    // 800 as it would have on the old bar.
    other.SetMaxValue(1000.0f);
    other.SetValue(900.0f);
    bar->sliderSerial = platform::engine::Ref<platform::ui::Slider>(&other);
    PlayerController::TakeDamage(100, false, ConditionType::None, false, true);
    ASSERT_TRUE(world.RunUntil([&] { return Flash() == 0.0f && Diff() == 800.0f; }, 60)) << "the next hit's animation ends";
    EXPECT_EQ(Serial(), 800.0f) << "on the new bar";
    world.Frames(10);
    EXPECT_EQ(runner.ActiveCount(), sleeping) << "one kept tween for the bar";
    world.engine.Destroy(hero->Object());
    world.Frames(1);
    EXPECT_LT(runner.ActiveCount(), sleeping) << "no tween of the gone hero's bar is left asleep";
}

// The text's kept count shows, frame by frame, what a count tween per change
// showed (made as the bar made it before it kept one).
TEST_F(HpGaugeKeptTweenTest, TheCountShowsWhatACountTweenPerChangeShowed)
{
    struct Change {
        int frame;
        When when;
        std::int32_t from, to, max;
        // Another writer's text at this point, instead of a change.
        char const* other;
    };
    struct Case {
        char const* name;
        std::vector<Change> changes;
    };
    // In the case of a change to the same number, 500/1200 is written at once in frame 3, and a
    // first count left running would write over it with a maximum of 1000. In the case of another
    // writer, the text of frame 2 is overwritten by the count, while that of frame 20 comes after
    // its end and stays.
    std::vector<Case> const cases {
        { "one count", { { 0, When::Before, 1000, 700, 1000, nullptr } } },
        { "a count that stands on its numbers", { { 0, When::Before, 1000, 998, 1000, nullptr } } },
        { "a second count while the first runs", { { 0, When::Before, 1000, 700, 1000, nullptr }, { 3, When::InFrame, 700, 400, 1000, nullptr } } },
        { "two changes in one frame", { { 1, When::InFrame, 1000, 800, 1000, nullptr }, { 1, When::InFrame, 800, 600, 1000, nullptr } } },
        { "a change to the same number stops the count", { { 0, When::Before, 1000, 500, 1000, nullptr }, { 3, When::Before, 500, 500, 1200, nullptr } } },
        { "another writer during and after the count",
            { { 0, When::Before, 1000, 990, 1000, nullptr }, { 2, When::Before, 0, 0, 0, "shown elsewhere" },
                { 20, When::Before, 0, 0, 0, "later" } } },
        { "a count after the last one ended", { { 0, When::Before, 1000, 900, 1000, nullptr }, { 15, When::InFrame, 900, 950, 1000, nullptr } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        HeroWorld world;
        auto* hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 1000 } });
        ASSERT_NE(hero, nullptr);
        auto& kept = *hero->uiHp->textPlayerHp;
        auto& made = world.engine.CreateObject("ReferenceHp").AddComponent<platform::ui::Text>();
        made.SetText(kept.GetText());
        platform::tween::TweenHandle count;
        // A count tween as the bar made one per change.
        auto const makeCount = [&](std::int32_t from, std::int32_t to, std::int32_t max) {
            // The old count goes first, also when nothing is left to count; otherwise two tweens
            // would write to the same text.
            count.Kill();
            if (from == to) {
                made.SetText(std::to_string(to) + "/" + std::to_string(max));
                return;
            }
            platform::engine::Ref<platform::ui::Text> target(&made);
            struct Shown {
                std::int32_t value;
                std::string written;
            };
            auto shown = std::make_shared<Shown>(Shown { from, {} });
            count = platform::tween::Tweens::To<std::int32_t>([shown] { return shown->value; },
                [shown, target, max](std::int32_t now) {
                    // Skips the write when the number is unchanged and the text is still the one
                    // written last. An empty written forces the first write, and a text changed by
                    // someone else fails the comparison, so it is replaced even while the number
                    // stands still.
                    if (now == shown->value && !shown->written.empty() && target->GetText() == shown->written)
                        return;
                    shown->value = now;
                    target->SetText(std::to_string(now) + "/" + std::to_string(max));
                    shown->written = target->GetText();
                },
                to, PlayerController::UIHp::TweenDuration)
                        .SetUpdate(platform::engine::TimeKind::Unscaled)
                        .SetLink(made.Object());
        };
        int frame = -1;
        auto const run = [&](When when) {
            for (auto const& change : c.changes) {
                if (change.frame != frame || change.when != when)
                    continue;
                if (change.other) {
                    kept.SetText(change.other);
                    made.SetText(change.other);
                    continue;
                }
                hero->uiHp->UpdateHpText(change.from, change.to, change.max);
                makeCount(change.from, change.to, change.max);
            }
        };
        world.engine.CreateObject("Hitter").AddComponent<Brenmar::Battle::Testing::FrameStepAction>([&] { run(When::InFrame); });
        world.Frames(1);
        for (frame = 0; frame < 30; ++frame) {
            run(When::Before);
            world.Frames(1);
            ASSERT_EQ(kept.GetText(), made.GetText()) << "frame " << frame + 1;
        }
    }
}

}
