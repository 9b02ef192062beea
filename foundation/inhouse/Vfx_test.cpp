/*
 * Steps engines by hand and checks when effects end, seen either as the object being switched off
 * or as a Ref to it turning false after destruction. The cases cover fixed lifetimes, particle
 * systems, animation clips, paused and scaled time, alpha fades and a packaged template. Where an
 * effect must find its systems or clip when it starts, the object is put together between
 * BeginBuild and EndBuild; outside such a block the enable step runs as soon as the component is
 * added. Durations are mostly compared to within one frame, and one test demands the exact frame.
 */
#include "foundation/TemplateComponents.h"
#include "foundation/inhouse/AnimationAutodestruct.h"
#include "foundation/inhouse/ParticleAlphaController.h"
#include "foundation/inhouse/ParticleAutodestruct.h"
#include "platform/anim/Animation.h"
#include "platform/assets/LocalStore.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

using namespace Pellorin;
using namespace platform;
using platform::anim::MinMaxValue;
using platform::anim::ParticleSystem;
using platform::engine::Engine;
using platform::engine::Ref;
using platform::engine::SceneObject;

namespace {

struct VfxTest : ::testing::Test {
    VfxTest() { engine.Log().SetEcho(false); }

    // The delay and lifetime arguments are upper bounds of random ranges. The longest possible
    // play is therefore duration + delay + lifetime, whatever values are drawn.
    ParticleSystem& AddSystem(SceneObject& object, float duration, float delay, float lifetime)
    {
        auto& system = object.AddComponent<ParticleSystem>();
        system.Main().duration = duration;
        system.Main().startDelay = MinMaxValue::Between(0.0f, delay);
        system.Main().startLifetime = MinMaxValue::Between(0.1f, lifetime);
        return system;
    }

    // Seconds from now until `done` holds, stepped a frame at a time; -1 when it never does.
    template<typename Done>
    double SecondsUntil(Done&& done, int maxFrames = 300)
    {
        // Measured on the scaled clock, so time spent at time scale 0 would not count.
        double start = engine.GetTime().ScaledTime();
        // The -1 for a timeout lies more than a frame from the durations expected here, so a wait
        // that never ends fails the comparison.
        if (!engine::RunUntil(engine, maxFrames, std::forward<Done>(done)))
            return -1.0;
        return engine.GetTime().ScaledTime() - start;
    }

    Engine engine;
};

constexpr double Frame = engine::TestFrameSeconds;

TEST_F(VfxTest, AFixedLifeTimeSwitchesTheEffectOffAfterEachActivation)
{
    auto& object = engine.CreateObject("Hit");
    auto& effect = object.AddComponent<ParticleAutodestruct>();
    effect.isDefineLifeTime = true;
    effect.lifeTime = 1.5f;
    effect.OverrideFinishType(VfxFinishType::Inacitve);
    effect.OnVfxStart(); // the enable step ran before the settings were made
    EXPECT_NEAR(SecondsUntil([&] { return !object.ActiveSelf(); }), 1.5, Frame);

    // Reused: the wait starts over at each activation, also one cut short.
    object.SetActive(true);
    // Stops well short of the 1.5 s, so the effect is switched off in the middle of its wait. The
    // full 1.5 s measured afterwards shows that nothing of the first wait was carried over.
    engine::StepFrames(engine, 30);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_NEAR(SecondsUntil([&] { return !object.ActiveSelf(); }), 1.5, Frame);
    EXPECT_EQ(effect.FinishType(), VfxFinishType::Inacitve);
}

TEST_F(VfxTest, TheRemainingTimeCountsDownFromEachActivation)
{
    auto& object = engine.CreateObject("Hit");
    auto& effect = object.AddComponent<ParticleAutodestruct>();
    effect.isDefineLifeTime = true;
    effect.lifeTime = 1.0f;
    effect.OverrideFinishType(VfxFinishType::Inacitve);
    effect.OnVfxStart();
    // No step lies between the start and this check: the wait has announced its length by the time
    // OnVfxStart returns.
    ASSERT_TRUE(effect.RemainingSeconds());
    EXPECT_NEAR(*effect.RemainingSeconds(), 1.0, 1e-6);
    engine::StepFrames(engine, 15);
    EXPECT_NEAR(*effect.RemainingSeconds(), 0.5, Frame);
    ASSERT_TRUE(engine::RunUntil(engine, 60, [&] { return !object.ActiveSelf(); })) << "the effect switches itself off";
    EXPECT_FALSE(effect.RemainingSeconds()) << "a switched-off effect has no wait";
    object.SetActive(true);
    ASSERT_TRUE(effect.RemainingSeconds());
    EXPECT_NEAR(*effect.RemainingSeconds(), 1.0, 1e-6) << "reused, it starts over";
}

TEST_F(VfxTest, TheLongestSystemOnAnActiveObjectSetsTheEnd)
{
    struct Case {
        char const* name;
        bool offChild; // a long system on a child switched off for good
        double seconds;
    };
    // The system on the root lasts only 0.5 + 0.1 + 0.4 = 1 s, so 2 s proves that the child's
    // longer one decides. Counting the switched-off child would give 10 + 0 + 5 = 15 s.
    for (auto const& c : std::vector<Case> { { "1 + 0.2 + 0.8", false, 2.0 }, { "a switched-off child is left out", true, 2.0 } }) {
        SCOPED_TRACE(c.name);
        engine.Lifecycle().BeginBuild(); // as a template copy: the systems exist before the creation step
        auto& object = engine.CreateObject("Effect");
        AddSystem(object, 0.5f, 0.1f, 0.4f);
        AddSystem(engine.CreateObject("Main", &object), 1.0f, 0.2f, 0.8f);
        if (c.offChild) {
            auto& off = engine.CreateObject("Unused", &object);
            AddSystem(off, 10.0f, 0.0f, 5.0f);
            // Switched off before the build ends, so it is already inactive when the effect starts
            // its wait.
            off.SetActive(false);
        }
        object.AddComponent<ParticleAutodestruct>();
        engine.Lifecycle().EndBuild();
        // Taken while the object lives; the plain reference must not be used once the effect has
        // destroyed it.
        Ref<SceneObject> effect(&object);
        EXPECT_NEAR(SecondsUntil([&] { return !effect; }), c.seconds, Frame);
    }
}

TEST_F(VfxTest, AnEffectWhoseSystemsPlayUnscaledEndsWhileTheGameIsPaused)
{
    // The system lasts 0.5 + 0 + 0.5 = 1 s. With the game paused that second passes only on the
    // unscaled clock, so the scaled effect must still be there after the 40 frames.
    for (bool unscaled : { true, false }) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        // The previous round left the time scale at 0, and each effect is to be created in running
        // time.
        engine.GetTime().SetTimeScale(1.0f);
        engine.Lifecycle().BeginBuild();
        auto& object = engine.CreateObject("Mark");
        AddSystem(object, 0.5f, 0.0f, 0.5f);
        object.AddComponent<ParticleAutodestruct>();
        engine.Lifecycle().EndBuild();
        // As the battle does: switched to unscaled time once made, then paused.
        object.GetComponent<ParticleSystem>()->Main().useUnscaledTime = unscaled;
        engine.GetTime().SetTimeScale(0.0f);
        Ref<SceneObject> mark(&object);
        engine::StepFrames(engine, 40);
        EXPECT_EQ(!mark, unscaled) << "over after its second of real time only when it plays unscaled";
        // Only the scaled round leaves its object behind; it is removed so that it does not run on
        // into later steps.
        if (mark)
            engine.Destroy(*mark);
        engine.Step(Frame);
    }
    engine.GetTime().SetTimeScale(1.0f);
}

TEST_F(VfxTest, AnEffectEndsInTheFirstFrameItsClockReachesItsEndWhateverTheStepsDo)
{
    struct Case {
        char const* name;
        bool unscaled; // its system switched to unscaled time once made
        // From a frame on: its length and the time scale.
        std::vector<std::tuple<int, float, float>> changes;
    };
    // The step used until a change says otherwise. A change holds until the next one: in the pause
    // case the scaled clock stands still from frame 20 to 99, which puts the end 80 frames later.
    constexpr float Thirtieth = 1.0f / 30.0f;
    std::vector<Case> const cases {
        { "steady 1/30 s", false, {} },
        { "a pause in the middle", false, { { 20, Thirtieth, 0.0f }, { 100, Thirtieth, 1.0f } } },
        { "unscaled through a pause", true, { { 20, Thirtieth, 0.0f } } },
        { "double speed: the scaled clock ends first", false, { { 10, Thirtieth, 2.0f } } },
        { "unscaled at double speed", true, { { 10, Thirtieth, 2.0f } } },
        { "slow time", false, { { 5, Thirtieth, 0.3f } } },
        { "frames that change length", false, { { 3, 0.05f, 1.0f }, { 4, 0.0171f, 1.0f }, { 40, 0.1f, 1.0f } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate engine for each case, so the clocks, the time scale and the frame count do
        // not carry over.
        Engine world;
        world.Log().SetEcho(false);
        world.Step(Thirtieth);
        auto const& time = world.GetTime();
        world.Lifecycle().BeginBuild();
        auto& object = world.CreateObject("Effect");
        AddSystem(object, 1.5f, 0.2f, 0.8f);
        auto& autodestruct = object.AddComponent<ParticleAutodestruct>();
        world.Lifecycle().EndBuild();
        object.GetComponent<ParticleSystem>()->Main().useUnscaledTime = c.unscaled;
        // The rule, asked every frame: the clock it plays on past its 2.5 s.
        double const wait = autodestruct.LongestPlayTime();
        EXPECT_NEAR(wait, 2.5, 1e-6);
        // Both ends are fixed before the loop takes its first step, from the clock values at which
        // the effect was created.
        double const scaledEnd = time.ScaledTime() + wait;
        double const unscaledEnd = time.UnscaledTime() + wait;
        Ref<SceneObject> effect(&object);
        std::int64_t ended = -1;
        std::int64_t expected = -1;
        float length = Thirtieth;
        for (int frame = 1; frame <= 2000 && ended < 0; ++frame) {
            // Applied before the step, so a change already counts for the frame it names. At
            // double speed nine frames bring 0.3 s and each later one 1/15 s, so the scaled clock
            // gets to 2.5 s at about frame 42 instead of 75.
            for (auto const& [from, frameLength, scale] : c.changes) {
                if (frame == from) {
                    length = frameLength;
                    world.GetTime().SetTimeScale(scale);
                }
            }
            world.Step(length);
            bool const scaledOver = time.ScaledTime() >= scaledEnd;
            bool const unscaledOver = time.UnscaledTime() >= unscaledEnd;
            // Only the first frame past the end is recorded. Both frame numbers are read after the
            // same step and can be compared without a tolerance.
            if (expected < 0 && (c.unscaled ? unscaledOver : scaledOver))
                expected = time.FrameCount();
            if (!effect)
                ended = time.FrameCount();
        }
        // Also rules out a case where neither event happened: both values would then be -1 and the
        // next comparison would pass.
        EXPECT_GT(expected, 2);
        EXPECT_EQ(ended, expected);
    }
}

TEST_F(VfxTest, EffectsWithNothingToWaitForEndOnTheNextFrame)
{
    // Added outside a build block, so both effects start at once and find no system and no clip.
    // Their wait has no length, and a single step is enough to destroy them.
    auto& empty = engine.CreateObject("Empty");
    empty.AddComponent<ParticleAutodestruct>();
    auto& still = engine.CreateObject("Still");
    still.AddComponent<AnimationAutodestruct>();
    Ref<SceneObject> first(&empty), second(&still);
    engine.Step(Frame);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(VfxTest, AnAnimationEffectLastsItsDefaultClip)
{
    engine.Lifecycle().BeginBuild();
    auto& object = engine.CreateObject("Slash");
    auto& animation = object.AddComponent<anim::Animation>();
    // The clip is listed and named as the default before the effect component starts, and its 0.75
    // s is the duration expected below.
    animation.clips.push_back({ "Slash", 0.75f, false, {} });
    animation.clip = "Slash";
    object.AddComponent<AnimationAutodestruct>();
    engine.Lifecycle().EndBuild();
    Ref<SceneObject> effect(&object);
    EXPECT_NEAR(SecondsUntil([&] { return !effect; }), 0.75, Frame);
}

TEST_F(VfxTest, AlphaFadesScaleTheStartAlphaAndAlwaysStartFromTheConfiguredFactor)
{
    engine.Lifecycle().BeginBuild();
    auto& object = engine.CreateObject("Bullet");
    auto& first = AddSystem(object, 1.0f, 0.0f, 1.0f);
    // The colour channels all differ, so a fade that touched more than alpha would show. The alpha
    // of 0.8 tells scaling the start value apart from overwriting it.
    first.Main().startColor = { 1.0f, 0.5f, 0.25f, 0.8f };
    auto& second = AddSystem(engine.CreateObject("Trail", &object), 1.0f, 0.0f, 1.0f);
    auto& controller = object.AddComponent<ParticleAlphaController>();
    engine.Lifecycle().EndBuild();
    // Nothing here fills the list; the controller has gathered the systems of its own object and
    // of the child by the end of the build.
    ASSERT_EQ(controller.particles.size(), 2u);

    bool called = false;
    controller.OnChangeAlpha(0.0f, 0.0f, [&] { called = true; });
    EXPECT_TRUE(called) << "a fade of 0 s completes before it returns";
    EXPECT_EQ(first.Main().startColor.a, 0.0f);
    EXPECT_EQ(first.Main().startColor.r, 1.0f);
    EXPECT_EQ(second.Main().startColor.a, 0.0f);

    controller.OnChangeAlpha(0.0f, 1.0f, {});
    // Part of the way through a one-second fade towards 0, so the alpha must lie strictly between
    // 0 and the full 0.8.
    engine::StepFrames(engine, 15);
    float halfWay = first.Main().startColor.a;
    EXPECT_GT(halfWay, 0.0f);
    EXPECT_LT(halfWay, 0.8f);
    int completions = 0;
    controller.OnChangeAlpha(0.5f, 1.0f, [&] { ++completions; });
    engine.Step(Frame);
    EXPECT_GT(first.Main().startColor.a, halfWay) << "the second fade starts from particleAlpha (1), not from where the first was";
    // Together with the step above this is enough for the one-second fade to finish. The end
    // values are the start alphas times the target: 0.8 x 0.5 = 0.4 for the first system.
    engine::StepFrames(engine, 30);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(first.Main().startColor.a, 0.4f);
    EXPECT_FLOAT_EQ(second.Main().startColor.a, 0.5f);
}

TEST_F(VfxTest, APackagedEffectTemplateEndsByItself)
{
    // The component types are registered before the template is instantiated, as it has to create
    // a ParticleAutodestruct among them.
    Brenmar::TemplateComponents::Register(engine);
    auto asset = platform::engine::GameService<assets::LocalStore>(engine).Load("Vfxs/Vfx_Fire");
    ASSERT_TRUE(asset);
    auto* root = asset->As<assets::ObjectTemplate>()->Instantiate(engine);
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->GetComponent<ParticleAutodestruct>());
    Ref<SceneObject> effect(root);
    // Nothing is configured here, so the 2 s come from the settings stored in the packaged
    // template.
    EXPECT_NEAR(SecondsUntil([&] { return !effect; }), 2.0, Frame);
}

}
