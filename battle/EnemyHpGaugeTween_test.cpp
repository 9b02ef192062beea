// The enemy HP bar's one tween against what a fresh slider tween per hit
// showed: the same value in every frame, whatever the hits' timing.
#include "battle/EnemyHpGaugeTween.h"
#include "battle/testing/FrameStepAction.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brenmar::Battle {
namespace {

using platform::engine::Engine;
using platform::ui::Slider;

// When in a frame a hit lands: in a component's frame step (before the tween
// phase), or after the frame (after it, as a late frame hook would).
enum class When { InFrame, AfterFrame };

// One scripted hit, given to both bars at the same moment.
struct Hit {
    // Counts from 1, as the frame loop does.
    int frame;
    When when;
    float value;
};

// Makes a full bar, 300 in a range of 0 to 300, so that each case starts with both bars at the
// same value.
Slider& MakeSlider(Engine& engine, platform::engine::SceneObject& parent, char const* name)
{
    auto& slider = engine.CreateObject(name, &parent).AddComponent<Slider>();
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(300.0f);
    slider.SetValue(300.0f);
    return slider;
}

// One timeline of hits, played on an engine of its own.
struct Case {
    std::string name;
    // In time order and not empty: hits of one frame and phase land in list order, and the last
    // entry's value is where both bars must end.
    std::vector<Hit> hits;
    // Frames whose delta is 0 (a paused battle).
    std::vector<int> pausedFrames;
};

// Plays each case on two bars in one engine, so both see the same clock and the same order of
// phases. One bar gets a new DOValue tween per hit, the other keeps a single EnemyHpGaugeTween,
// and their values are compared after each frame.
TEST(EnemyHpGaugeTweenTest, ShowsInEveryFrameWhatATweenPerHitShowed)
{
    // A move lasts 0.25 s, which is 7.5 frames of 1/30 s. So a hit in frame 3 finds the bar still
    // moving from frame 1, and one in frame 12 finds it at rest.
    Case const cases[] = {
        { "one hit", { { 1, When::InFrame, 200 } }, {} },
        { "a hit while the bar moves", { { 1, When::InFrame, 200 }, { 3, When::InFrame, 120 } }, {} },
        { "hits in one frame: the last wins", { { 1, When::InFrame, 250 }, { 1, When::InFrame, 200 }, { 1, When::AfterFrame, 150 } }, {} },
        { "after a frame, then in the next one before the tweens", { { 2, When::AfterFrame, 220 }, { 3, When::InFrame, 100 } }, {} },
        { "a hit after the bar arrived", { { 1, When::InFrame, 200 }, { 12, When::InFrame, 180 }, { 13, When::AfterFrame, 90 } }, {} },
        { "every frame", { { 1, When::InFrame, 290 }, { 2, When::InFrame, 280 }, { 3, When::InFrame, 270 }, { 4, When::InFrame, 260 } }, {} },
        { "through a pause", { { 1, When::InFrame, 200 }, { 3, When::InFrame, 100 }, { 5, When::AfterFrame, 50 } }, { 2, 3, 4, 6 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.Log().SetEcho(false);
        auto& gauge = engine.CreateObject("Gauge");
        auto& fresh = MakeSlider(engine, gauge, "FreshTweens");
        auto& kept = MakeSlider(engine, gauge, "KeptTween");
        std::shared_ptr<EnemyHpGaugeTween> tween;
        // Declared outside the loop because `hit` captures it by reference and compares it with
        // each hit's frame.
        int frame = 0;
        auto hit = [&](When when) {
            for (auto const& h : c.hits) {
                if (h.frame != frame || h.when != when)
                    continue;
                platform::tween::UiTweens::DOValue(fresh, h.value, 0.25f).SetLink(gauge);
                // Made at the first hit and then reused, so later hits test the retargeting and
                // not a new tween.
                if (!tween)
                    tween = EnemyHpGaugeTween::Make(kept, gauge, 0.25f);
                tween->MoveTo(h.value);
            }
        };
        // Lands the in-frame hits from inside Step, ahead of that frame's tween phase.
        engine.CreateObject("Hitter").AddComponent<Brenmar::Battle::Testing::FrameStepAction>([&] { hit(When::InFrame); });
        for (frame = 1; frame <= 30; ++frame) {
            bool const paused = std::find(c.pausedFrames.begin(), c.pausedFrames.end(), frame) != c.pausedFrames.end();
            // Must be set before Step, which takes the frame's delta from it: a scale of 0 makes a
            // paused frame.
            engine.GetTime().SetTimeScale(paused ? 0.0f : 1.0f);
            engine.Step(1.0f / 30.0f);
            // Step has returned, so these hits have missed this frame's tween phase although
            // `frame` still has its number.
            hit(When::AfterFrame);
            // Exact equality, with no tolerance. The first frame that differs ends the whole test,
            // later cases included.
            ASSERT_EQ(kept.Value(), fresh.Value()) << "frame " << frame;
        }
        // The latest hit of the cases is in frame 13, and 30 frames leave ample time for its move
        // to end.
        EXPECT_EQ(kept.Value(), c.hits.back().value);
        ASSERT_NE(tween, nullptr);
        EXPECT_TRUE(tween->IsActive());
        EXPECT_FALSE(tween->IsPlaying()) << "a bar that arrived sleeps";
    }
}

// Follows one tween through its life: many hits, more hits than its ring holds, a kill, and the
// loss of its owner.
TEST(EnemyHpGaugeTweenTest, OneTweenForAllHitsAndNoneOnceKilledOrItsOwnerIsGone)
{
    Engine engine;
    engine.Log().SetEcho(false);
    auto& gauge = engine.CreateObject("Gauge");
    auto& slider = MakeSlider(engine, gauge, "Bar");
    auto tween = EnemyHpGaugeTween::Make(slider, gauge, 0.25f);
    auto* runner = engine.Services().Get<platform::tween::TweenRunner>();
    ASSERT_NE(runner, nullptr);
    // Hits from 290 down to 200, one per 0.1 s step, so each comes before the 0.25 s move of the
    // one before is over.
    for (int i = 0; i < 10; ++i) {
        tween->MoveTo(static_cast<float>(290 - i * 10));
        engine.Step(0.1f);
    }
    EXPECT_EQ(runner->ActiveCount(), 1u);
    EXPECT_TRUE(tween->Moves(slider));
    // More hits between two steps than it keeps: it still goes where the last one said.
    for (int i = 0; i < 40; ++i)
        tween->MoveTo(static_cast<float>(180 - i));
    // 0.5 s in all, twice the duration, so the bar has arrived. The last hit was 180 − 39 = 141.
    for (int i = 0; i < 5; ++i)
        engine.Step(0.1f);
    EXPECT_EQ(slider.Value(), 141.0f);
    EXPECT_FALSE(tween->IsPlaying());
    tween->Kill();
    // The count is read after a step, which gives the runner the chance to drop the killed tween.
    engine.Step(0.1f);
    EXPECT_EQ(runner->ActiveCount(), 0u);
    EXPECT_FALSE(tween->Moves(slider));
    float const left = slider.Value();
    tween->MoveTo(0.0f);
    engine.Step(0.1f);
    EXPECT_EQ(slider.Value(), left) << "a killed tween moves nothing";

    // The killed tween cannot be used again, so the owner's case needs a new one. The slider is a
    // child of `gauge`, so destroying `gauge` concerns both objects the tween is linked to.
    auto other = EnemyHpGaugeTween::Make(slider, gauge, 0.25f);
    engine.Destroy(gauge);
    engine.Step(0.1f);
    other->MoveTo(0.0f);
    engine.Step(0.1f);
    EXPECT_FALSE(other->IsActive()) << "its owner is gone";
}

}
}
