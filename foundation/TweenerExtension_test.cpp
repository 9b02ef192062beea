/*
 * Drives real tweens by stepping an engine by hand, with frame times that are exact in binary so
 * that positions and counts can be compared for equality.
 */
#include "foundation/TweenerExtension.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Forward.h"

#include <gtest/gtest.h>

#include <vector>

namespace Brenmar {
namespace {

using namespace platform;
using engine::StepFrames;
using engine::Vector3;

TEST(TweenerExtensionTest, RelativeMovesAddToWhereTheTransformIs)
{
    engine::Engine engine;
    engine.Log().SetEcho(false);
    auto& object = engine.CreateObject("Mover");
    auto* t = &object.GetTransform();
    t->SetLocalPosition({ 5.0f, 20.0f, 1.0f });
    int completions = 0;
    TweenerExtension::DOToLocalMoveY(t, 100.0f, 0.5f).OnComplete([&] { ++completions; });
    TweenerExtension::DOToMoveX(t, -5.0f, 0.25f);
    // Ten frames make 0.625 s, past both durations. The moves end at x = 5 - 5 = 0 and y = 20 +
    // 100 = 120.
    StepFrames(engine, 10, 0.0625f);
    EXPECT_EQ(t->LocalPosition(), Vector3(0.0f, 120.0f, 1.0f));
    EXPECT_EQ(completions, 1);
    TweenerExtension::DOToMove(t, { 1.0f, 1.0f, 1.0f }, 0.0f);
    // A tween of zero duration still needs a step before its result is checked.
    engine.Step(0.0625f);
    EXPECT_EQ(t->Position(), Vector3(1.0f, 121.0f, 2.0f));
    EXPECT_FALSE(TweenerExtension::DOToLocalMove(nullptr, {}, 1.0f));
}

TEST(TweenerExtensionTest, NumbersCountToTheirEndWithEveryStepReported)
{
    engine::Engine engine;
    std::vector<std::int32_t> counts;
    std::vector<float> alphas;
    // Linear easing makes the values predictable: 0.25 s is four frames, each taking off 25. The
    // two extra frames must report nothing.
    TweenerExtension::DOToNumber(100, 0, 0.25f, [&](std::int32_t v) { counts.push_back(v); }).SetEase(tween::Ease::Linear);
    TweenerExtension::DOToNumber(0.0f, 1.0f, 0.25f, [&](float v) { alphas.push_back(v); }).SetEase(tween::Ease::Linear);
    StepFrames(engine, 6, 0.0625f);
    EXPECT_EQ(counts, std::vector<std::int32_t>({ 75, 50, 25, 0 }));
    EXPECT_EQ(alphas, std::vector<float>({ 0.25f, 0.5f, 0.75f, 1.0f }));
}

}
}
