#include "platform/anim/Animation.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/anim/StateMachineBehaviourRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::anim {
namespace {

using engine::Engine;
using engine::StepFrames;

constexpr float Frame = 0.0625f; // exact in binary, so clip moments are hit exactly

std::string SourceDir() { return BRENMAR_SOURCE_DIR; }

struct Recorder : engine::Component, AnimationEventReceiver {
    std::vector<std::string> calls;
    bool OnAnimationEvent(std::string_view function, std::string_view argument) override
    {
        if (function != "OnEffectHit")
            return false;
        calls.push_back(std::string(function) + "(" + std::string(argument) + ")");
        return true;
    }
};

struct Trace : StateMachineBehaviour {
    std::vector<std::string>* log { nullptr };
    void OnStateEnter(Animator&, AnimatorStateInfo const& info, std::int32_t) override { log->push_back(info.IsName("Play") ? "enter" : "?"); }
    void OnStateUpdate(Animator&, AnimatorStateInfo const&, std::int32_t) override
    {
        if (log->empty() || log->back() != "update")
            log->push_back("update");
    }
    void OnStateExit(Animator&, AnimatorStateInfo const&, std::int32_t) override { log->push_back("exit"); }
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest()
    {
        engine.Log().SetEcho(false);
        auto loaded = AnimatorControllerLoader::LoadFile(SourceDir() + "/assets/animators/OneShotEffect.json");
        EXPECT_EQ(loaded.error, "");
        auto& object = engine.CreateObject("Effect");
        recorder = &object.AddComponent<Recorder>();
        animator = &object.AddComponent<Animator>();
        animator->SetController(loaded.controller);
    }

    Engine engine;
    Recorder* recorder { nullptr };
    Animator* animator { nullptr };
};

TEST_F(AnimatorTest, TriggerPlaysTheStateItsEventFiresOnceAndTheExitTimeReturns)
{
    auto const idle = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(idle.IsName("Idle"));
    EXPECT_EQ(idle.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    animator->SetTrigger("Play");
    engine.Step(Frame);
    auto const play = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(play.IsName("Base Layer.Play"));
    EXPECT_FALSE(animator->IsTriggerSet("Play"));
    auto clips = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip->length, 0.5f);

    StepFrames(engine, 2, Frame); // 0.1875 s into the clip
    EXPECT_TRUE(recorder->calls.empty());
    engine.Step(Frame); // reaches 0.25
    EXPECT_EQ(recorder->calls, std::vector<std::string>({ "OnEffectHit(hit)" }));
    StepFrames(engine, 4, Frame); // reaches 0.5: normalised time 1
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    engine.Step(Frame);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    StepFrames(engine, 20, Frame);
    EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(AnimatorTest, ReactivatingStartsAgainInTheDefaultState)
{
    animator->Play("Play");
    animator->SetTrigger("Stop");
    animator->Object().SetActive(false);
    animator->Object().SetActive(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FALSE(animator->IsTriggerSet("Stop"));
}

TEST_F(AnimatorTest, StateBehavioursAreToldOfEnterUpdateAndExit)
{
    std::vector<std::string> log;
    engine.Services().GetOrCreate<StateMachineBehaviourRegistry>().Register("Trace", [&log] {
        auto trace = std::make_unique<Trace>();
        trace->log = &log;
        return trace;
    });
    auto behaviour = std::make_unique<Trace>();
    behaviour->log = &log;
    animator->AddStateBehaviour(0, "Play", std::move(behaviour));
    animator->SetTrigger("Play");
    StepFrames(engine, 3, Frame);
    animator->SetTrigger("Stop");
    engine.Step(Frame);
    EXPECT_EQ(log, std::vector<std::string>({ "enter", "update", "exit" }));
    EXPECT_NE(animator->GetBehaviour<Trace>(), nullptr);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndChangeNothing)
{
    animator->SetTrigger("Explode");
    animator->Play("Missing");
    animator->Play("Play", 3);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(7).fullPathHash, 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(2).empty());
    engine.Step(Frame);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(engine.Log().Contains("no trigger 'Explode'"));
    EXPECT_TRUE(engine.Log().Contains("no state 'Missing'"));
}

TEST_F(AnimatorTest, AnEventNobodyHandlesIsLogged)
{
    auto& bare = engine.CreateObject("Bare");
    auto& other = bare.AddComponent<Animator>();
    other.SetController(AnimatorControllerLoader::LoadFile(SourceDir() + "/assets/animators/OneShotEffect.json").controller);
    other.Play("Play");
    StepFrames(engine, 6, Frame);
    EXPECT_TRUE(engine.Log().Contains("no receiver on 'Bare' handles the event 'OnEffectHit'"));
    EXPECT_TRUE(recorder->calls.empty());
}

TEST(AnimatorControllerLoaderTest, BrokenFilesGiveAClearError)
{
    struct Case {
        char const* json;
        char const* error;
    };
    Case const cases[] = {
        { "{", "not JSON" },
        { "[]", "expected an object" },
        { R"({"name":"A","layers":[]})", "no layers" },
        { R"({"name":"A","layers":[{"name":"L","defaultState":"S","states":[]}]})", "no default state 'S'" },
        { R"({"name":"A","clips":[{"name":"c","length":"x"}]})", "'length' must be a number" },
        { R"({"name":"A","layers":[{"name":"L","defaultState":"S","states":[{"name":"S","clip":"none"}]}]})", "missing clip 'none'" },
        { R"({"name":"A","layers":[{"name":"L","defaultState":"S","states":[{"name":"S","transitions":[{"to":"S","trigger":"T"}]}]}]})",
            "missing trigger 'T'" },
        { R"({"name":"A","layers":[{"name":"L","defaultState":"S","states":[{"name":"S","transitions":[{"to":"S"}]}]}]})",
            "neither a trigger nor an exit time" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.json);
        auto const result = AnimatorControllerLoader::Parse(c.json, "case.json");
        EXPECT_FALSE(result.controller);
        EXPECT_NE(result.error.find("AnimatorControllerLoader: case.json: "), std::string::npos);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
    EXPECT_NE(AnimatorControllerLoader::LoadFile("/no/such/file.json").error.find("cannot be opened"), std::string::npos);
}

TEST(AnimationTest, DefaultClipPlaysWhenEnabledAndStopsAtItsEnd)
{
    Engine engine;
    engine.Log().SetEcho(false);
    auto& object = engine.CreateObject("Legacy");
    engine.Lifecycle().BeginBuild();
    auto& recorder = object.AddComponent<Recorder>();
    auto& animation = object.AddComponent<Animation>();
    animation.clips = { AnimationClip { "flash", 0.3f, false, { AnimationEvent { 0.0f, "OnEffectHit", "start" } } } };
    animation.clip = "flash";
    engine.Lifecycle().EndBuild();
    EXPECT_TRUE(animation.IsPlaying("flash"));
    StepFrames(engine, 7, Frame);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(recorder.calls, std::vector<std::string>({ "OnEffectHit(start)" }));
    EXPECT_FALSE(animation.Play("none"));
}

}
}
