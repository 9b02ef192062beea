/*
 * Exercises the animator, its controller loader and the older clip player by stepping a real
 * engine in fixed frames and comparing states, logs and received events. Two fixtures prepare an
 * engine with a controller, one from an asset file and one from JSON text held here; other tests
 * build their own engine for each case. Components and behaviours defined here write into vectors,
 * so the order of calls can be compared as a list. The frame counts rest on one rule seen
 * throughout: an update judges transitions first and then moves the clip time, also in the frame
 * that enters a state.
 */
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/anim/StateMachineBehaviourRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace platform::anim {
namespace {

using engine::Engine;
using engine::StepFrames;

// Sixteen frames make one second and eight make 0.5 s.
constexpr float Frame = 0.0625f; // exact in binary, so clip moments are hit exactly

std::string SourceDir() { return BRENMAR_SOURCE_DIR; }

// Handles one event name and refuses the others, so a refused event counts as unhandled by this
// component.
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

// The log pointer must be set before the behaviour is attached, as the steps use it unchecked. A
// state other than "Play" is logged as "?", which breaks the expected list.
struct Trace : StateMachineBehaviour {
    std::vector<std::string>* log { nullptr };
    void OnStateEnter(Animator&, AnimatorStateInfo const& info, std::int32_t) override { log->push_back(info.IsName("Play") ? "enter" : "?"); }
    void OnStateUpdate(Animator&, AnimatorStateInfo const&, std::int32_t) override
    {
        // Updates in a row are logged once, so the expected lists don't depend on how many frames
        // a state plays.
        if (log->empty() || log->back() != "update")
            log->push_back("update");
    }
    void OnStateExit(Animator&, AnimatorStateInfo const&, std::int32_t) override { log->push_back("exit"); }
};

// Gives each test one object with a recorder and an animator running the asset's controller.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest()
    {
        // The messages are still kept for the tests that search them with Contains.
        engine.Log().SetEcho(false);
        auto loaded = AnimatorControllerLoader::LoadFile(SourceDir() + "/assets/animators/OneShotEffect.json");
        // EXPECT is used because the fatal ASSERT forms return from the function and can't be used
        // in a constructor.
        EXPECT_EQ(loaded.error, "");
        auto& object = engine.CreateObject("Effect");
        recorder = &object.AddComponent<Recorder>();
        animator = &object.AddComponent<Animator>();
        animator->SetController(loaded.controller);
    }

    // Declared first and so destroyed last; the two pointers below refer to components on an
    // object this engine created.
    Engine engine;
    Recorder* recorder { nullptr };
    Animator* animator { nullptr };
};

// Follows one full visit frame by frame: the trigger is taken, the event falls at 0.25 s, the clip
// ends at 0.5 s, and the state is left one update later.
TEST_F(AnimatorTest, TriggerPlaysTheStateItsEventFiresOnceAndTheExitTimeReturns)
{
    auto const idle = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(idle.IsName("Idle"));
    EXPECT_EQ(idle.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    animator->SetTrigger("Play");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")); // taken at the next update
    // This one step takes the trigger, enters the state and already moves it by 0.0625 s.
    engine.Step(Frame);
    auto const play = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(play.IsName("Base Layer.Play"));
    // The transition that used the trigger has cleared it.
    EXPECT_FALSE(animator->IsTriggerSet("Play"));
    auto clips = animator->GetCurrentAnimatorClipInfo(0);
    // Fatal on failure, because the next line reads the first element.
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip->length, 0.5f);

    StepFrames(engine, 2, Frame); // 0.1875 s into the clip
    EXPECT_TRUE(recorder->calls.empty());
    engine.Step(Frame); // reaches 0.25
    EXPECT_EQ(recorder->calls, std::vector<std::string>({ "OnEffectHit(hit)" }));
    StepFrames(engine, 4, Frame); // reaches 0.5: normalised time 1
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    // The end was reached after this visit's eighth frame, but exit times are judged before time
    // moves, so the ninth frame leaves.
    engine.Step(Frame);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Another 1.25 s, more than twice the clip's length, would show an event that fires again.
    StepFrames(engine, 20, Frame);
    EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(AnimatorTest, ReactivatingStartsAgainInTheDefaultState)
{
    animator->Play("Play");
    // Set without a step afterwards, so the trigger is still waiting when the object is switched
    // off. Reactivation has to drop it along with the state and its time.
    animator->SetTrigger("Stop");
    animator->Object().SetActive(false);
    animator->Object().SetActive(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FALSE(animator->IsTriggerSet("Stop"));
}

// Checks the order of the three steps for a behaviour attached from code before its state is
// entered.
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
    // Three frames in the state give a single "update" because Trace joins repeats. The frame that
    // takes "Stop" logs the exit and no further update.
    EXPECT_EQ(log, std::vector<std::string>({ "enter", "update", "exit" }));
    EXPECT_NE(animator->GetBehaviour<Trace>(), nullptr);
}

// Reactivated, the animator starts its layers afresh: the state it played
// is not left again, its behaviours are not told.
TEST_F(AnimatorTest, ABindingStartsTheLayersAfresh)
{
    std::vector<std::string> log;
    auto trace = std::make_unique<Trace>();
    trace->log = &log;
    animator->AddStateBehaviour(0, "Play", std::move(trace));
    animator->SetTrigger("Play");
    // A single step logs both "enter" and "update", since a state is updated in the frame it is
    // entered.
    engine.Step(Frame);
    animator->Object().SetActive(false);
    animator->Object().SetActive(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(log, std::vector<std::string>({ "enter", "update" }));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndChangeNothing)
{
    animator->SetTrigger("Explode");
    animator->Play("Missing");
    // The state name is known and only the layer index is wrong, so this tests the layer check
    // apart from the name check.
    animator->Play("Play", 3);
    // A layer that doesn't exist gives a default info, whose hashes are 0.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(7).fullPathHash, 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(2).empty());
    // If one of the refused calls had left something waiting, this step would carry it out and
    // leave Idle.
    engine.Step(Frame);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(engine.Log().Contains("no trigger 'Explode'"));
    EXPECT_TRUE(engine.Log().Contains("no state 'Missing'"));
}

// Uses a second object without a receiver, beside the fixture's object that has one.
TEST_F(AnimatorTest, AnEventNobodyHandlesIsLogged)
{
    auto& bare = engine.CreateObject("Bare");
    auto& other = bare.AddComponent<Animator>();
    other.SetController(AnimatorControllerLoader::LoadFile(SourceDir() + "/assets/animators/OneShotEffect.json").controller);
    other.Play("Play");
    // Six frames are 0.375 s, enough to pass the event at 0.25 s.
    StepFrames(engine, 6, Frame);
    EXPECT_TRUE(engine.Log().Contains("no receiver on 'Bare' handles the event 'OnEffectHit'"));
    // The recorder sits on another object, so it must not hear this animator's event.
    EXPECT_TRUE(recorder->calls.empty());
}

// An enemy-like controller: an attack sub-machine whose entry picks a
// variant by a random integer, clips with events of each argument kind.
constexpr char const* EnemyController = R"({
  "name": "Enemy",
  "triggers": ["Attack", "Death"],
  "parameters": [ { "name": "Random", "type": "int", "default": -1 } ],
  "clips": [
    { "name": "idle", "length": 1.0, "loop": true },
    { "name": "attack0", "length": 0.5 },
    { "name": "attack1", "length": 0.5 },
    { "name": "death", "length": 1.0, "events": [
        { "time": 0.3, "function": "OnDeath" },
        { "time": 0.3, "function": "OnJump", "argument": 0.5 },
        { "time": 0.5, "function": "OnHit", "argument": "late" } ] }
  ],
  "layers": [ { "name": "Base Layer", "defaultState": "Idle",
    "anyState": [ { "to": "Death", "trigger": "Death" } ],
    "states": [
      { "name": "Idle", "clip": "idle", "transitions": [ { "to": "Attack", "trigger": "Attack" } ] },
      { "machine": "Attack", "defaultState": "Attack0", "behaviours": ["RandomEnter"],
        "entry": [ { "to": "Attack1", "conditions": [ { "parameter": "Random", "mode": "Equals", "value": 1 } ] } ],
        "exit": [ { "to": "Idle" } ],
        "states": [
          { "name": "Attack0", "clip": "attack0", "behaviours": ["Exit"], "transitions": [ { "to": "Exit", "exitTime": 1.0 } ] },
          { "name": "Attack1", "clip": "attack1", "behaviours": ["Exit"], "transitions": [ { "to": "Exit", "exitTime": 1.0 } ] } ] },
      { "name": "Death", "clip": "death" }
    ] } ]
})";

// Marks the object as an enemy; behaviours look for it on the animator's object.
struct EnemyMark : engine::Component {
    // Behaviours write here because the animator creates them from the registry and the tests hold
    // no pointer to them.
    std::vector<std::string> log;
    // The upper bound of the draw, itself excluded: 2 allows 0 and 1.
    std::int32_t variants { 2 };
};

// Draws the variant when the attack machine is entered. This comes before the machine's entry
// transitions are judged, so a 1 leads to Attack1, while a 0 matches no entry and leaves the
// default, Attack0.
struct RandomEnter : StateMachineBehaviour {
    void OnStateMachineEnter(Animator& animator, std::int32_t pathHash) override
    {
        auto* mark = animator.GetComponent<EnemyMark>();
        // On an object without the mark the parameter stays as it is.
        if (!mark)
            return;
        animator.SetInteger("Random", animator.GetEngine().GetRandom().Range(0, mark->variants));
        // A path hash other than the machine's adds a "?" to the entry, so a wrong hash fails the
        // comparison of the log.
        mark->log.push_back("machine-enter:" + std::to_string(animator.GetInteger("Random"))
            + (pathHash == Animator::StringToHash("Base Layer.Attack") ? "" : "?"));
    }
    void OnStateMachineExit(Animator& animator, std::int32_t) override
    {
        // Back to the default of -1, which meets no entry condition, so a later attack depends on
        // its own draw alone.
        animator.SetInteger("Random", -1);
        animator.GetComponent<EnemyMark>()->log.push_back("machine-exit");
    }
};

// Registered as "Exit" and named by both attack states, so the entry has to tell which of them it
// was.
struct ExitTrace : StateMachineBehaviour {
    void OnStateEnter(Animator& animator, AnimatorStateInfo const& info, std::int32_t) override
    {
        // The full path of a state inside a machine includes the machine's name. Whatever isn't
        // Attack1 is logged as Attack0.
        animator.GetComponent<EnemyMark>()->log.push_back(info.IsName("Base Layer.Attack.Attack1") ? "enter:Attack1" : "enter:Attack0");
    }
    void OnStateExit(Animator& animator, AnimatorStateInfo const&, std::int32_t) override { animator.GetComponent<EnemyMark>()->log.push_back("exit"); }
};

// Handles the death clip's events; may destroy its own object on the first.
struct DeathReceiver : engine::Component, AnimationEventReceiver {
    // Outlives the receiver, which may destroy itself.
    std::vector<std::string>* calls { nullptr };
    // Off by default; a test sets it before the events are due.
    bool destroyOnDeath { false };
    std::function<void()> onDeath;
    bool OnAnimationEvent(std::string_view function, std::string_view argument) override
    {
        // Recorded before any reaction, so whatever the handlers below cause is logged after the
        // event that caused it.
        calls->push_back(std::string(function) + "(" + std::string(argument) + ")");
        if (function == "OnDeath" && destroyOnDeath)
            GetEngine().Destroy(Object());
        // The callback is taken out of the member before it runs. It therefore runs once, even
        // when it leads to another OnDeath, and later visits to the state don't repeat it.
        if (function == "OnDeath" && onDeath)
            std::exchange(onDeath, {})();
        return true;
    }
    // OnAnimationEvent gets only the text argument, so the event with a number is caught here,
    // where the whole event is visible. The others go on to the base class, which passes them to
    // OnAnimationEvent.
    bool HandleAnimationEvent(AnimationEvent const& event) override
    {
        if (event.functionName == "OnJump") {
            // to_string gives "0.500000" for 0.5, and the first three characters leave "0.5".
            calls->push_back("OnJump(" + std::to_string(event.floatParameter).substr(0, 3) + ")");
            return true;
        }
        return AnimationEventReceiver::HandleAnimationEvent(event);
    }
};

class EnemyAnimatorTest : public ::testing::Test {
protected:
    EnemyAnimatorTest()
    {
        engine.Log().SetEcho(false);
        // The names must match the "behaviours" lists in the JSON and be registered before
        // MakeEnemy sets the controller. Parsing alone doesn't use the registry.
        auto& registry = engine.Services().GetOrCreate<StateMachineBehaviourRegistry>();
        registry.Register("RandomEnter", [] { return std::make_unique<RandomEnter>(); });
        registry.Register("Exit", [] { return std::make_unique<ExitTrace>(); });
        auto loaded = AnimatorControllerLoader::Parse(EnemyController, "enemy.json");
        EXPECT_EQ(loaded.error, "");
        controller = loaded.controller;
    }

    // Builds one enemy and points the fixture's mark and receiver at it, so after a second call
    // they refer to the newer enemy only. The mark and the receiver are added before the animator
    // gets its controller.
    Animator& MakeEnemy(bool active = true)
    {
        auto& object = engine.CreateObject("Enemy");
        object.SetActive(active);
        mark = &object.AddComponent<EnemyMark>();
        receiver = &object.AddComponent<DeathReceiver>();
        // Must be set before the first event, because the receiver writes through the pointer
        // unchecked.
        receiver->calls = &calls;
        auto& animator = object.AddComponent<Animator>();
        animator.SetController(controller);
        return animator;
    }

    Engine engine;
    // Shared by the enemies of a test; the test that drops it relies on the animator holding its
    // own reference.
    std::shared_ptr<AnimatorController const> controller;
    EnemyMark* mark { nullptr };
    DeathReceiver* receiver { nullptr };
    std::vector<std::string> calls;
};

// Runs the whole attack for eight fixed seeds, so the result is the same on every run while both
// variants still have to occur.
TEST_F(EnemyAnimatorTest, AnAttackEntersItsMachineThroughTheRandomVariantAndReturnsByExitTime)
{
    std::set<std::int32_t> seen;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        engine.GetRandom().Seed(seed);
        // A fresh enemy each round starts with an empty log, which the exact counts below rely on.
        Animator& animator = MakeEnemy();
        animator.SetTrigger("Attack");
        engine.Step(Frame);
        // Entering takes one frame and logs exactly the machine's entry and the state's.
        ASSERT_EQ(mark->log.size(), 2u);
        std::int32_t const variant = animator.GetInteger("Random");
        ASSERT_TRUE(variant == 0 || variant == 1);
        seen.insert(variant);
        // The drawn number names the state: 0 gives Attack0 and 1 gives Attack1.
        std::string const state = "Attack" + std::to_string(variant);
        EXPECT_EQ(mark->log, std::vector<std::string>({ "machine-enter:" + std::to_string(variant), "enter:" + state }));
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Attack." + state));
        StepFrames(engine, 8, Frame); // the clip's 0.5 s end, then the exit
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        // The inner state is left before the machine around it.
        EXPECT_EQ(mark->log, std::vector<std::string>({ "machine-enter:" + std::to_string(variant), "enter:" + state, "exit", "machine-exit" }));
        EXPECT_EQ(animator.GetInteger("Random"), -1);
        StepFrames(engine, 20, Frame);
        EXPECT_EQ(mark->log.size(), 4u); // the exit ran once
        engine.Destroy(animator.Object());
        engine.Step(Frame);
    }
    // A draw that always gave the same number, or an entry condition that was ignored, would fail
    // here or in the loop.
    EXPECT_EQ(seen.size(), 2u);
}

// The id form (a name's hash) reaches the same parameter as the name, of
// the same kind only, and drives transitions the same way.
TEST_F(EnemyAnimatorTest, AnIdFindsTheParameterItsNameFinds)
{
    Animator& animator = MakeEnemy();
    std::int32_t const random = Animator::StringToHash("Random");
    std::int32_t const attack = Animator::StringToHash("Attack");
    // Writes by id and reads by name, then the other way round, to show that both reach the same
    // value.
    animator.SetInteger(random, 1);
    EXPECT_EQ(animator.GetInteger("Random"), 1);
    animator.SetInteger("Random", 0);
    EXPECT_EQ(animator.GetInteger(random), 0);
    animator.SetTrigger(attack);
    EXPECT_TRUE(animator.IsTriggerSet("Attack"));
    animator.ResetTrigger(attack);
    EXPECT_FALSE(animator.IsTriggerSet("Attack"));

    // Hits an existing parameter of the wrong kind: the write is refused, and the read gives 0
    // instead of the 5.
    animator.SetInteger(attack, 5);
    EXPECT_EQ(animator.GetInteger(attack), 0) << "a trigger's id is no integer";
    // The warnings name the parameter an id stands for, where the controller has one.
    EXPECT_TRUE(engine.Log().Contains("has no integer parameter 'Attack' (it is a trigger)"));
    animator.SetTrigger(random);
    EXPECT_TRUE(engine.Log().Contains("has no trigger 'Random' (it is an integer parameter)"));
    // Where the controller knows the name, the message must not fall back to the bare number.
    EXPECT_FALSE(engine.Log().Contains("of id " + std::to_string(attack)));
    // No parameter has this hash, so the message can only give the id itself.
    std::int32_t const missing = Animator::StringToHash("Missing");
    animator.SetTrigger(missing);
    EXPECT_TRUE(engine.Log().Contains("has no trigger of id " + std::to_string(missing) + ": no parameter of controller"));

    // Puts the parameter back to -1, so the number read after the step comes from the draw and not
    // from the writes above.
    animator.SetInteger(random, -1);
    animator.SetTrigger(attack);
    engine.Step(Frame);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Attack.Attack" + std::to_string(animator.GetInteger(random))));
    EXPECT_FALSE(animator.IsTriggerSet("Attack")) << "used up by the transition";
}

TEST_F(EnemyAnimatorTest, EventsFireOnceAtTheirTimeDividedByTheSpeed)
{
    Animator& animator = MakeEnemy();
    // At half speed a step of 0.125 s moves the clip by 0.0625 s.
    animator.speed = 0.5f;
    animator.Play("Death");
    StepFrames(engine, 4, 0.125f); // 0.25 s of clip
    EXPECT_TRUE(calls.empty());
    engine.Step(0.125f); // 0.3125 s of clip, 0.625 s after entering
    EXPECT_EQ(calls, std::vector<std::string>({ "OnDeath()", "OnJump(0.5)" }));
    // Three more steps bring the clip to exactly 0.5 s, and an event at exactly the reached time
    // counts as passed.
    StepFrames(engine, 3, 0.125f);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls.back(), "OnHit(late)");
    // Clip time is now 1.75 s, past the 1 s length. The clip doesn't loop and the state has no
    // transition out, so nothing may fire again.
    StepFrames(engine, 20, 0.125f);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(EnemyAnimatorTest, AHandlerThatDestroysItsObjectEndsThePass)
{
    Animator& animator = MakeEnemy();
    receiver->destroyOnDeath = true;
    // Starts at 0.25 s, just before the first two events at 0.3 s.
    animator.PlayInFixedTime("Death", 0, 0.25f);
    engine.Step(0.5f); // passes all three events in one step
    // The events at 0.3 and 0.5 that were still due are dropped with the object, although the same
    // step had passed them.
    EXPECT_EQ(calls, std::vector<std::string>({ "OnDeath()" }));
    EXPECT_EQ(engine.FindObjectByName("Enemy"), nullptr);
}

// A handler that updates its animator again: the inner update hands out
// the events it passes at once, the outer pass then goes on with its own,
// each event once; and the next passes still hand out theirs.
TEST_F(EnemyAnimatorTest, AHandlerThatUpdatesItsAnimatorAgainGetsItsOwnEvents)
{
    Animator& animator = MakeEnemy();
    // The outer step brings the clip to 0.3125 s and this inner one to 0.5625 s, which is why
    // OnHit comes between the two events at 0.3 s.
    receiver->onDeath = [&animator] { animator.Update(0.25f); };
    animator.PlayInFixedTime("Death", 0, 0.25f);
    engine.Step(0.0625f); // passes the two at 0.3; the inner step passes 0.5
    EXPECT_EQ(calls, std::vector<std::string>({ "OnDeath()", "OnHit(late)", "OnJump(0.5)" }));
    // Starts the state again from time 0. The callback has been used up, so ten frames, 0.625 s,
    // hand out the three events in plain time order.
    animator.Play("Death");
    StepFrames(engine, 10, 0.0625f);
    EXPECT_EQ(calls, std::vector<std::string>({ "OnDeath()", "OnHit(late)", "OnJump(0.5)", "OnDeath()", "OnJump(0.5)", "OnHit(late)" }));
}

// Another controller, with an "any state" transition of its own.
constexpr char const* JumperController = R"({
  "name": "Jumper",
  "triggers": ["Jump"],
  "clips": [ { "name": "air", "length": 1.0 } ],
  "layers": [ { "name": "Base Layer", "defaultState": "Ground",
    "anyState": [ { "to": "Air", "trigger": "Jump" } ],
    "states": [ { "name": "Ground" }, { "name": "Air", "clip": "air" } ] } ]
})";

// Swaps controllers in both directions, so any-state transitions kept from the previous one would
// show up.
TEST_F(EnemyAnimatorTest, AReplacedControllerJudgesItsOwnTransitions)
{
    Animator& animator = MakeEnemy();
    engine.Step(Frame);
    auto jumper = AnimatorControllerLoader::Parse(JumperController, "jumper.json");
    ASSERT_EQ(jumper.error, "");
    animator.SetController(jumper.controller);
    // The new default state is current as soon as the controller is set, without a step.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Ground"));
    // The new controller has no such trigger: the call is logged, and only "Jump" can move the
    // animator.
    animator.SetTrigger("Death");
    animator.SetTrigger("Jump");
    engine.Step(Frame);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Air"));
    EXPECT_TRUE(engine.Log().Contains("no trigger 'Death'"));
    animator.SetController(controller);
    // The same name works again once the first controller is back.
    animator.SetTrigger("Death");
    engine.Step(Frame);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Death"));
}

// The events of a pass are read where the clip keeps them: a handler that
// drops the controller they live in leaves the rest of the pass whole.
TEST_F(EnemyAnimatorTest, AHandlerThatReplacesTheControllerLeavesThePassWhole)
{
    Animator& animator = MakeEnemy();
    animator.PlayInFixedTime("Death", 0, 0.25f);
    controller.reset(); // the animator holds the last reference
    // The controller parsed here is held by the animator alone after the call, and the old one has
    // lost its last holder in the middle of the pass.
    receiver->onDeath = [&] { animator.SetController(AnimatorControllerLoader::Parse(JumperController, "jumper.json").controller); };
    engine.Step(0.5f);
    EXPECT_EQ(calls, std::vector<std::string>({ "OnDeath()", "OnJump(0.5)", "OnHit(late)" }));
    // The new controller is in place even though the events came from the old one.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Ground"));
}

// Every receiver on the object is asked, however many; one that a handler
// adds is asked from the next event of the pass on.
TEST_F(EnemyAnimatorTest, EveryReceiverGetsTheEventsFromTheOneAfterItJoined)
{
    Animator& animator = MakeEnemy();
    // Nine logs go to receivers added up front and the tenth to the one that joins during the
    // pass. With the fixture's own receiver that makes eleven on the object.
    std::vector<std::vector<std::string>> heard(10);
    for (std::size_t i = 0; i + 1 < heard.size(); ++i)
        animator.Object().AddComponent<DeathReceiver>().calls = &heard[i];
    // Runs while OnDeath is being handed out, so the new receiver joins in the middle of that
    // event.
    receiver->onDeath = [&] { animator.Object().AddComponent<DeathReceiver>().calls = &heard.back(); };
    animator.PlayInFixedTime("Death", 0, 0.25f);
    engine.Step(0.5f);
    std::vector<std::string> const all { "OnDeath()", "OnJump(0.5)", "OnHit(late)" };
    EXPECT_EQ(calls, all);
    for (std::size_t i = 0; i + 1 < heard.size(); ++i)
        EXPECT_EQ(heard[i], all) << "receiver " << i;
    // The late receiver misses OnDeath and hears the two events after it.
    EXPECT_EQ(heard.back(), std::vector<std::string>(all.begin() + 1, all.end()));
}

// The enemy is built inactive and then switched on. No step follows, so state, clip and parameters
// must be readable from activation alone.
TEST_F(EnemyAnimatorTest, StateAndClipAreReadableWhenTheObjectIsActivated)
{
    Animator& animator = MakeEnemy(false);
    animator.Object().SetActive(true);
    auto const clips = animator.GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip->length, 1.0f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(animator.GetInteger("Random"), -1);
}

TEST_F(EnemyAnimatorTest, UnscaledAnimatorRunsWhileTimeStands)
{
    Animator& scaled = MakeEnemy();
    Animator& unscaled = MakeEnemy();
    unscaled.SetUpdateMode(engine::TimeKind::Unscaled);
    // With a scale of 0 the scaled time doesn't advance, while the steps still carry real time.
    engine.GetTime().SetTimeScale(0.0f);
    StepFrames(engine, 4, Frame);
    EXPECT_EQ(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // Four frames are 0.25 s of the 1 s idle clip.
    EXPECT_EQ(unscaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(EnemyAnimatorTest, PlayInFixedTimeMovesTheCurrentStateWithoutLeavingIt)
{
    Animator& animator = MakeEnemy();
    animator.SetTrigger("Attack");
    // Enters one of the two attack states; both clips last 0.5 s, so the numbers below hold for
    // either.
    engine.Step(Frame);
    std::size_t const logged = mark->log.size();
    // An empty name means the state that plays now. Only its time moves, so no enter or exit step
    // may be logged.
    animator.PlayInFixedTime({}, 0, 1.0f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f); // 1 s of a 0.5 s clip
    EXPECT_EQ(mark->log.size(), logged);
    // Naming another state does leave the current one, and its machine with it, which logs the
    // machine's exit last.
    animator.PlayInFixedTime("Death", 0, 0.75f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    EXPECT_EQ(mark->log.back(), "machine-exit");
}

// Each case has an integer condition and a bool condition on one transition, and builds its
// controller in code instead of JSON.
TEST(AnimatorConditionTest, TransitionsTakeEffectOnlyWhenAllTheirConditionsHold)
{
    using Mode = AnimatorController::ConditionMode;
    struct Case {
        Mode mode;
        std::int32_t threshold;
        std::int32_t value;
        bool flag;
        bool moves;
    };
    // The rows cover the borders: Greater and Less are strict, so 2 is not greater than 2 and 0 is
    // not less than 0. In the last row the integer matches but the bool doesn't, and the state
    // stays.
    Case const cases[] = {
        { Mode::Equals, 2, 2, true, true },
        { Mode::Equals, 2, 3, true, false },
        { Mode::NotEqual, 2, 3, true, true },
        { Mode::Greater, 2, 2, true, false },
        { Mode::Greater, 2, 3, true, true },
        { Mode::Less, 0, -1, true, true },
        { Mode::Less, 0, 0, true, false },
        { Mode::Equals, 2, 2, false, false }, // the bool condition fails
    };
    for (auto const& c : cases) {
        // The distance from the start of the table is the case's index, so the loop variable must
        // be a reference into the table and not a copy.
        SCOPED_TRACE(static_cast<int>(&c - cases));
        Engine engine;
        engine.Log().SetEcho(false);
        auto controller = std::make_shared<AnimatorController>();
        controller->name = "Conditions";
        controller->parameters = { { "Index", AnimatorController::ParameterType::Int, 0 }, { "Ready", AnimatorController::ParameterType::Bool, 0 } };
        // The empty second value means no trigger and the false means no exit time, so the
        // conditions alone decide.
        AnimatorController::Transition transition { "B", {}, { { "Index", c.mode, c.threshold }, { "Ready", Mode::If, 0 } }, false, 1.0f };
        controller->layers = { { "Base Layer", "A", { { "A", {}, 1.0f, { transition }, {}, {} }, { "B", {}, 1.0f, {}, {}, {} } }, {}, {} } };
        // Parse would run this check itself; a controller built by hand has to be checked here.
        ASSERT_EQ(controller->Validate(), "");
        auto& animator = engine.CreateObject("Thing").AddComponent<Animator>();
        animator.SetController(controller);
        animator.SetInteger("Index", c.value);
        animator.SetBool("Ready", c.flag);
        animator.SetBool("Index", true); // wrong type: logged, no effect
        animator.SetInteger("Missing", 1);
        engine.Step(Frame);
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).IsName("B"), c.moves);
        // The bool written to "Index" above must not have replaced its integer.
        EXPECT_EQ(animator.GetInteger("Index"), c.value);
        EXPECT_TRUE(engine.Log().Contains("has no bool parameter 'Index'"));
        EXPECT_TRUE(engine.Log().Contains("has no integer parameter 'Missing'"));
    }
}

// A layer whose transitions were judged and held back is judged again as
// soon as a parameter changes or its time reaches an exit time: the frames in
// between, which are not judged, change nothing a full judgement would.
TEST(AnimatorHeldTransitionTest, AParameterOrTheTimeThatLetsATransitionPassIsSeenAtTheNextUpdate)
{
    using Mode = AnimatorController::ConditionMode;
    using Change = std::function<void(Animator&)>;
    // A row runs the given number of frames, with its changes made between them, and names the
    // state expected at the end.
    struct Case {
        char const* name;
        // Applied before the frame of that index (0: before the first).
        std::vector<std::pair<int, Change>> changes;
        int frames;
        char const* state;
    };
    // Makes a change that sets "Index"; the value is captured by copy, since the change runs long
    // after this call.
    auto const index = [](std::int32_t value) { return [value](Animator& animator) { animator.SetInteger("Index", value); }; };
    // Time moves count from where they land. In the last row the state is played again before
    // frame 6, and the eight frames left only just reach 0.5, so the exit isn't judged yet. A time
    // set to 0.75 before frame 3 is past the exit time and lets that frame leave.
    Case const cases[] = {
        // The exit time 0.5 is reached after 8 frames of 1/16 s; the 9th judges it.
        { "held by the exit time only", { { 0, index(1) } }, 8, "A" },
        { "the exit time reached", { { 0, index(1) } }, 9, "B" },
        { "a condition met long after the exit time", { { 12, index(1) } }, 13, "B" },
        { "a condition met then unmet before the next update", { { 12, index(1) }, { 12, index(0) } }, 14, "A" },
        { "a bool met after the exit time", { { 14, [](Animator& animator) { animator.SetBool("Ready", true); } } }, 15, "C" },
        { "a trigger after held frames", { { 0, index(1) }, { 4, [](Animator& animator) { animator.SetTrigger("Go"); } } }, 5, "D" },
        { "the time moved past the exit time", { { 0, index(1) }, { 3, [](Animator& animator) { animator.PlayInFixedTime("", 0, 0.75f); } } }, 4, "B" },
        { "the time moved back before it", { { 0, index(1) }, { 8, [](Animator& animator) { animator.PlayInFixedTime("", 0, 0.0f); } } }, 9, "A" },
        { "the state played again", { { 0, index(1) }, { 6, [](Animator& animator) { animator.Play("A"); } } }, 14, "A" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.Log().SetEcho(false);
        auto controller = std::make_shared<AnimatorController>();
        controller->name = "Held";
        // A clip of 1 s makes the normalised time equal to the seconds played.
        controller->clips = { { "a", 1.0f, true, {} } };
        controller->triggers = { "Go" };
        controller->parameters = { { "Index", AnimatorController::ParameterType::Int, 0 }, { "Ready", AnimatorController::ParameterType::Bool, 0 } };
        // B and C wait for different parameters and different times, 0.5 and 0.75, so one being
        // held must not hide the other. D needs neither and hangs on a trigger in the any-state
        // list.
        AnimatorController::Transition toB { "B", {}, { { "Index", Mode::Equals, 1 } }, true, 0.5f };
        AnimatorController::Transition toC { "C", {}, { { "Ready", Mode::If, 0 } }, true, 0.75f };
        AnimatorController::Transition toD { "D", "Go", {}, false, 1.0f };
        controller->layers = { { "Base Layer", "A",
            { { "A", "a", 1.0f, { toB, toC }, {}, {} }, { "B", {}, 1.0f, {}, {}, {} }, { "C", {}, 1.0f, {}, {}, {} }, { "D", {}, 1.0f, {}, {}, {} } }, {},
            { toD } } };
        ASSERT_EQ(controller->Validate(), "");
        auto& animator = engine.CreateObject("Thing").AddComponent<Animator>();
        animator.SetController(controller);
        for (int frame = 0; frame < c.frames; ++frame) {
            // Changes for the same frame run in the order listed, before the step, so a value set
            // to 1 and then to 0 is seen only as 0.
            for (auto const& [at, change] : c.changes) {
                if (at == frame)
                    change(animator);
            }
            engine.Step(Frame);
        }
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(c.state)) << "not in " << c.state;
    }
}

// A behaviour attached to the state that plays takes its update steps from the next update on.
TEST_F(AnimatorTest, ABehaviourAttachedWhileItsStatePlaysIsUpdated)
{
    std::vector<std::string> log;
    animator->SetTrigger("Play");
    // The state is already in its second frame when the behaviour is attached.
    StepFrames(engine, 2, Frame);
    auto trace = std::make_unique<Trace>();
    trace->log = &log;
    animator->AddStateBehaviour(0, "Play", std::move(trace));
    engine.Step(Frame);
    // There is no "enter" because the state isn't entered again for a behaviour that comes late.
    EXPECT_EQ(log, std::vector<std::string>({ "update" }));
}

// Behaviours without an update step are no longer called for it; the ones
// beside them that have one are called every update, in every later visit.
TEST_F(AnimatorTest, BehavioursWithAnUpdateAreUpdatedEveryFrameBesideOnesWithout)
{
    // Overrides the update alone, so each call can be counted.
    struct Counting : StateMachineBehaviour {
        int* updates { nullptr };
        void OnStateUpdate(Animator&, AnimatorStateInfo const&, std::int32_t) override { ++*updates; }
    };
    // Leaves the update to the base class, which makes it the kind that has none.
    struct EnterOnly : StateMachineBehaviour {
        int* enters { nullptr };
        void OnStateEnter(Animator&, AnimatorStateInfo const&, std::int32_t) override { ++*enters; }
    };
    int updates = 0;
    int enters = 0;
    auto silent = std::make_unique<EnterOnly>();
    silent->enters = &enters;
    // The animator takes ownership below, so this plain pointer is kept for looking at the
    // behaviour later.
    auto* silentSeen = silent.get();
    animator->AddStateBehaviour(0, "Play", std::move(silent));
    auto counting = std::make_unique<Counting>();
    counting->updates = &updates;
    animator->AddStateBehaviour(0, "Play", std::move(counting));
    // The second visit shows that what was learnt about the silent behaviour in the first doesn't
    // stop the counting one.
    for (int visit = 1; visit <= 2; ++visit) {
        animator->SetTrigger("Play");
        StepFrames(engine, 3, Frame);
        // Three frames in the state give three updates, the entering frame included. The frame
        // that takes "Stop" adds none, so the second visit ends at 6.
        EXPECT_EQ(updates, 3 * visit) << "visit " << visit;
        EXPECT_EQ(enters, visit);
        animator->SetTrigger("Stop");
        engine.Step(Frame);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    }
    EXPECT_TRUE(silentSeen->HasNoUpdate());
    // One with an update joins a state whose behaviours had none.
    auto idleOnly = std::make_unique<EnterOnly>();
    idleOnly->enters = &enters;
    // Idle is playing now, with only a behaviour that has no update, and gets two frames to settle
    // in that condition.
    animator->AddStateBehaviour(0, "Idle", std::move(idleOnly));
    StepFrames(engine, 2, Frame);
    auto late = std::make_unique<Counting>();
    int lateUpdates = 0;
    late->updates = &lateUpdates;
    animator->AddStateBehaviour(0, "Idle", std::move(late));
    StepFrames(engine, 2, Frame);
    // Both frames after attaching must count, so the state has to be looked at again when a
    // behaviour joins.
    EXPECT_EQ(lateUpdates, 2);
}

// A behaviour whose update plays another state: the rest of the first
// state's behaviours still take that update, the new state's only their own steps.
TEST_F(AnimatorTest, AStepThatPlaysAnotherStateFinishesTheFirstStatesBehaviours)
{
    // Logs its own name with each step, so the list shows how the steps of several behaviours
    // interleave.
    struct Named : StateMachineBehaviour {
        std::string name;
        std::vector<std::string>* log { nullptr };
        std::function<void(Animator&)> onUpdate;
        void OnStateEnter(Animator&, AnimatorStateInfo const&, std::int32_t) override { log->push_back(name + " enter"); }
        void OnStateUpdate(Animator& animator, AnimatorStateInfo const&, std::int32_t) override
        {
            log->push_back(name + " update");
            // Taken out before it is called, so the change of state is made once and not again on
            // later updates.
            if (auto once = std::exchange(onUpdate, {}))
                once(animator);
        }
        void OnStateExit(Animator&, AnimatorStateInfo const&, std::int32_t) override { log->push_back(name + " exit"); }
    };
    std::vector<std::string> log;
    // Behaviours on the same state take their steps in the order they are attached: "first" before
    // "second".
    auto attach = [&](char const* state, char const* name, std::function<void(Animator&)> onUpdate = {}) {
        auto behaviour = std::make_unique<Named>();
        behaviour->name = name;
        behaviour->log = &log;
        behaviour->onUpdate = std::move(onUpdate);
        animator->AddStateBehaviour(0, state, std::move(behaviour));
    };
    attach("Play", "first", [](Animator& playing) { playing.Play("Idle"); });
    attach("Idle", "idle");
    attach("Play", "second");
    animator->SetTrigger("Play");
    engine.Step(Frame);
    // Idle logs no enter at the start, as its behaviour joined while it played. The first update
    // plays Idle at once, so both exits and the new enter come inside that update; the outer pass
    // then still reaches "second". Idle takes no update in this frame.
    EXPECT_EQ(log, (std::vector<std::string> { "idle exit", "first enter", "second enter", "first update", "first exit", "second exit", "idle enter",
                       "second update" }));
    log.clear();
    // By the next frame only the new state is left to update.
    engine.Step(Frame);
    EXPECT_EQ(log, (std::vector<std::string> { "idle update" }));
}

TEST(AnimatorControllerLoaderTest, BrokenFilesGiveAClearError)
{
    // The error is only a part of the expected message, so the wording around it can change.
    struct Case {
        char const* json;
        char const* error;
    };
    // Some texts are broken in more than one way. A reader error wins over the final check: the
    // clip with a bad length has no layers either, and the unknown condition mode sits beside an
    // undeclared trigger.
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
            "neither a trigger" },
        { R"({"name":"A","layers":[{"name":"L","defaultState":"S","states":[{"name":"S","transitions":[{"to":"S","conditions":[{"parameter":"P","mode":"If"}]}]}]}]})",
            "missing parameter 'P'" },
        { R"({"name":"A","parameters":[{"name":"P","type":"int"}],"layers":[{"name":"L","defaultState":"S","states":[{"name":"S","transitions":[{"to":"S","conditions":[{"parameter":"P","mode":"If"}]}]}]}]})",
            "in a way its type does not allow" },
        { R"({"name":"A","parameters":[{"name":"P","type":"float"}],"layers":[]})", "must be \"int\" or \"bool\"" },
        { R"({"name":"A","parameters":[{"name":"P","type":"int","default":0.5}],"layers":[]})", "must be a whole number" },
        { R"({"name":"A","layers":[{"name":"L","defaultState":"S","states":[{"name":"S","transitions":[{"to":"Exit","exitTime":1}]}]}]})",
            "is in no machine" },
        { R"({"name":"A","layers":[{"name":"L","defaultState":"S","states":[{"name":"S","transitions":[{"to":"S","trigger":"T","conditions":[{"parameter":"T","mode":"Sometimes"}]}]}]}]})",
            "unknown condition mode 'Sometimes'" },
        { R"({"name":"A","layers":[{"name":"L","defaultState":"M","states":[{"machine":"M","defaultState":"M"}]}]})", "machine 'M' has no default state" },
        { R"({"name":"A","layers":[{"name":"L","defaultState":"S","states":[{"name":"S"},{"machine":"S","defaultState":"S"}]}]})", "names 'S' twice" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.json);
        auto const result = AnimatorControllerLoader::Parse(c.json, "case.json");
        EXPECT_FALSE(result.controller);
        // The name given to Parse has to appear in the message, whichever stage failed.
        EXPECT_NE(result.error.find("AnimatorControllerLoader: case.json: "), std::string::npos);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
    EXPECT_NE(AnimatorControllerLoader::LoadFile("/no/such/file.json").error.find("cannot be opened"), std::string::npos);
}

// Covers the component that plays clips by name without a controller.
TEST(AnimationTest, DefaultClipPlaysWhenEnabledAndStopsAtItsEnd)
{
    Engine engine;
    engine.Log().SetEcho(false);
    auto& object = engine.CreateObject("Legacy");
    // The clips and the default clip are filled in between BeginBuild and EndBuild, so they are in
    // place when the component is enabled and it can start without a call to Play.
    engine.Lifecycle().BeginBuild();
    auto& recorder = object.AddComponent<Recorder>();
    auto& animation = object.AddComponent<Animation>();
    // The event lies at time 0, the very start of the clip, and must still be handed out.
    animation.clips = { AnimationClip { "flash", 0.3f, false, { AnimationEvent { 0.0f, "OnEffectHit", "start" } } } };
    animation.clip = "flash";
    engine.Lifecycle().EndBuild();
    EXPECT_TRUE(animation.IsPlaying("flash"));
    // Seven frames are 0.4375 s, past the clip's 0.3 s.
    StepFrames(engine, 7, Frame);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(recorder.calls, std::vector<std::string>({ "OnEffectHit(start)" }));
    // An unknown clip name is refused with false.
    EXPECT_FALSE(animation.Play("none"));
}

}
}

namespace platform::anim {
namespace {

// Idle and transitions held by a trigger, a bool and an exit time; no clip
// carries events, so every frame between changes is one the animator keeps
// quiet.
constexpr char const* QuietController = R"({
  "name": "Quiet",
  "triggers": ["Go"],
  "parameters": [ { "name": "Ready", "type": "bool", "default": false } ],
  "clips": [ { "name": "rest", "length": 1.0, "loop": true }, { "name": "hop", "length": 0.5 } ],
  "layers": [ { "name": "Base Layer", "defaultState": "Rest",
    "anyState": [ { "to": "Hop", "trigger": "Go" } ],
    "states": [
      { "name": "Rest", "clip": "rest", "transitions": [ { "to": "Hop", "conditions": [ { "parameter": "Ready", "mode": "If" } ] } ] },
      { "name": "Hop", "clip": "hop", "transitions": [ { "to": "Rest", "exitTime": 1.0 } ] }
    ] } ]
})";

// An animator that stood still for frames sees each kind of change at its
// next update, and its exit time where it falls, whatever brought it there.
TEST(AnimatorQuietTest, EveryChangeToAStillAnimatorIsSeenAtItsNextUpdate)
{
    // Each case makes one change to an animator that has been idle and lists the state expected
    // after each frame.
    struct QuietCase {
        char const* what;
        std::function<void(Engine&, Animator&)> change;
        // The state after each frame that follows the change.
        std::vector<char const*> states;
    };
    // Eight frames of 0.0625 s play the 0.5 s clip to its end, and the ninth takes the exit.
    auto const hopThenRest = std::vector<char const*> { "Hop", "Hop", "Hop", "Hop", "Hop", "Hop", "Hop", "Hop", "Rest" };
    // "Ready" stays true, so that case hops again in its tenth frame. Starting at 0.25 s leaves
    // four frames of Hop before Rest.
    std::vector<QuietCase> const cases {
        { "a trigger of an any-state transition", [](Engine&, Animator& a) { a.SetTrigger("Go"); }, hopThenRest },
        { "a bool that lets the state's transition pass", [](Engine&, Animator& a) { a.SetBool("Ready", true); },
            { "Hop", "Hop", "Hop", "Hop", "Hop", "Hop", "Hop", "Hop", "Rest", "Hop" } },
        { "a state played at once leaves by its exit time", [](Engine&, Animator& a) { a.Play("Hop"); },
            { "Hop", "Hop", "Hop", "Hop", "Hop", "Hop", "Hop", "Hop", "Rest" } },
        { "a state played from a fixed time leaves by its exit time", [](Engine&, Animator& a) { a.PlayInFixedTime("Hop", 0, 0.25f); },
            { "Hop", "Hop", "Hop", "Hop", "Rest" } },
        { "the state's time moved to its exit time in place",
            [](Engine& e, Animator& a) {
                // Two frames bring Hop to 0.125 s. Moving it to 0.5 s in place reaches the exit
                // time without a frame of play, so the very next update must leave.
                a.Play("Hop");
                StepFrames(e, 2, Frame);
                a.PlayInFixedTime({}, 0, 0.5f);
            },
            { "Rest", "Rest" } },
        { "nothing: it stays", [](Engine&, Animator&) {}, { "Rest", "Rest", "Rest" } },
    };
    for (auto const& test : cases) {
        Engine engine;
        engine.Log().SetEcho(false);
        auto loaded = AnimatorControllerLoader::Parse(QuietController, "quiet.json");
        ASSERT_EQ(loaded.error, "");
        auto& animator = engine.CreateObject("Still").AddComponent<Animator>();
        animator.SetController(loaded.controller);
        // Lets the animator run undisturbed for a while first, so the change meets one that has
        // nothing to do.
        StepFrames(engine, 4, Frame);
        test.change(engine, animator);
        for (std::size_t frame = 0; frame < test.states.size(); ++frame) {
            engine.Step(Frame);
            EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(test.states[frame])) << test.what << ", frame " << frame + 1;
        }
    }
}

}
}
