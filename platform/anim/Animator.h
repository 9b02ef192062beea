#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/ClipPlayback.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::anim {

class StateMachineBehaviour;

// Plays an AnimatorController's state machines on a scene object, headless.
//
// - Each time the component is enabled on an active object (so also when its
//   object is created or activated), every layer starts again in its default
//   state at time 0 and the parameters go back to their defaults; the state
//   and clip information is valid from then on, before any frame.
// - Setting a parameter changes nothing at once: transitions are judged at
//   the next animator update.
// - One update (the frame step; scaled time, or unscaled with
//   SetUpdateMode), per layer in order:
//   1. one transition at most, judged on the time reached so far ("any
//      state" ones first; a trigger is used up by the transition that takes
//      it, one nothing uses stays set). Taking it runs, in this order: the
//      old state's exit steps; the exit steps of each machine left, innermost
//      first (a machine's exit transitions are judged after its exit steps);
//      the enter steps of each machine entered, outermost first (its entry
//      transitions are judged after its enter steps); the new state's enter
//      steps;
//   2. the state's clock moves by the frame time × `speed` × the state's
//      speed, and the clip events it passed go to the object's receivers,
//      in time order, once each per pass (also at speeds below 1);
//   3. the state behaviours' update steps.
//   A handler that destroys or switches off the animator's object ends the
//   update there: later events of the pass are dropped.
// - Unknown triggers, parameters, states and layers are logged and ignored;
//   an animator without a controller answers with empty state information.
class Animator : public engine::Component {
public:
    Animator();
    ~Animator() override;

    // Name hash (CRC-32 of the UTF-8 text), used for state hashes.
    static std::int32_t StringToHash(std::string_view text);

    void SetController(std::shared_ptr<AnimatorController const> controller);
    AnimatorController const* Controller() const { return m_controller.get(); }

    float speed { 1.0f };
    void SetUpdateMode(engine::TimeKind time) { m_timeKind = time; }
    engine::TimeKind UpdateMode() const { return m_timeKind; }

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;
    void SetInteger(std::string_view parameter, std::int32_t value);
    // 0 for an unknown parameter.
    std::int32_t GetInteger(std::string_view parameter) const;
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    // The same by id (StringToHash of the name): callers that set a
    // parameter often keep its id, and the animator finds it without
    // comparing names.
    void SetTrigger(std::int32_t triggerId);
    void ResetTrigger(std::int32_t triggerId);
    void SetInteger(std::int32_t parameterId, std::int32_t value);
    std::int32_t GetInteger(std::int32_t parameterId) const;
    void SetBool(std::int32_t parameterId, bool value);

    // Plays the state on the layer from `normalizedTime` at once.
    void Play(std::string_view stateName, std::int32_t layerIndex = 0, float normalizedTime = 0.0f);
    // Plays the state from `fixedSeconds` of its clip at once. An empty name
    // moves the layer's current state to that time without leaving it (no
    // exit or enter steps; the events between are not raised).
    void PlayInFixedTime(std::string_view stateName, std::int32_t layerIndex, float fixedSeconds);

    std::int32_t LayerCount() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(std::int32_t layerIndex) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(std::int32_t layerIndex) const;

    // Attaches a behaviour to a state or sub-state machine in code (besides
    // those the controller names).
    void AddStateBehaviour(std::int32_t layerIndex, std::string_view stateName, std::unique_ptr<StateMachineBehaviour> behaviour);
    template<typename T>
    T* GetBehaviour() const
    {
        for (auto const& attached : m_behaviours) {
            if (auto* found = dynamic_cast<T*>(attached.behaviour.get()))
                return found;
        }
        return nullptr;
    }

    // One animator update by `deltaSeconds` (the frame step calls it).
    void Update(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    // A list of transitions judged with none passing: while no parameter
    // changed since, none passes before the layer's normalised time reaches
    // `passableAt` (the earliest exit time that alone held one back), so the
    // frames in between are not judged again.
    struct Judged {
        std::vector<AnimatorController::Transition> const* list { nullptr };
        std::uint64_t parameterChanges { 0 };
        float passableAt { 0.0f };
    };
    // What a layer's update reads is kept here, taken when the layer is
    // bound and when a state is entered: a frame that only moves the clock
    // reads nothing of the controller. What each update reads comes first.
    struct LayerRun {
        // The state's speed (taken when it is entered) and the clock first:
        // a quiet frame reads these only.
        float speed { 1.0f };
        ClipPlayback clock;
        AnimatorController::State const* state { nullptr };
        // The layer's "any state" transitions.
        std::vector<AnimatorController::Transition> const* anyStateTransitions { nullptr };
        Judged anyState;
        Judged own;
        // The places of the behaviours attached to `behavioursOf`, as of
        // when the animator had `behavioursKnown` of them (they are only
        // ever added, or dropped with the layers).
        AnimatorController::State const* behavioursOf { nullptr };
        std::size_t behavioursKnown { 0 };
        std::vector<std::size_t> behaviours;
        // Every one of `behaviours` has shown that it has no update step.
        bool quietUpdates { false };
        std::int32_t shortNameHash { 0 };
        std::int32_t fullPathHash { 0 };
    };
    // The layers' runs, the first one inside the animator: most animators
    // have one layer, and its update then reads no other block of memory.
    class LayerRuns {
    public:
        std::size_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }
        LayerRun& operator[](std::size_t layer) { return layer == 0 ? m_first : m_more[layer - 1]; }
        LayerRun const& operator[](std::size_t layer) const { return layer == 0 ? m_first : m_more[layer - 1]; }
        // Every layer as it is before a state is entered.
        void Reset(std::size_t count)
        {
            m_first = {};
            m_more.clear();
            m_more.resize(count > 1 ? count - 1 : 0);
            m_count = count;
        }

    private:
        std::size_t m_count { 0 };
        LayerRun m_first;
        std::vector<LayerRun> m_more;
    };
    struct AttachedBehaviour {
        std::size_t layer;
        // A state or a sub-state machine.
        std::string target;
        std::unique_ptr<StateMachineBehaviour> behaviour;
        // StringToHash(target): the per-frame walk compares names only where it matches.
        std::int32_t targetHash;
    };
    enum class Step {
        Enter,
        Update,
        Exit,
        MachineEnter,
        MachineExit,
    };
    enum class ParameterKind {
        Trigger,
        Int,
        Bool,
    };
    struct ParameterValue {
        std::string name;
        ParameterKind kind;
        std::int32_t value;
    };
    // Where a state starts: seconds, or a share of its clip's length.
    struct StartAt {
        float value { 0.0f };
        bool normalized { true };
    };
    using Machines = std::vector<AnimatorController::StateMachine const*>;

    void Rebind();
    // `known`: the state `target` names, when the controller found it already.
    bool GoTo(std::size_t layer, std::string_view target, StartAt start, AnimatorController::State const* known = nullptr);
    bool MoveBetweenMachines(std::size_t layer, Machines& from, Machines const& to, std::uint64_t binding);
    bool TryTransition(std::size_t layer, std::vector<AnimatorController::Transition> const& transitions, Judged LayerRun::*judged);
    // True while what `last` found for `transitions` still holds: no
    // parameter changed since, and the time has not reached an exit time
    // that held one back. Judging them again would find none.
    bool StillJudged(LayerRun const& run, Judged const& last, std::vector<AnimatorController::Transition> const& transitions) const;
    // The update of an animator with one layer whose frame can only move
    // its clock (no transition can pass, no event is reached, no behaviour
    // has an update step): moves it, as Update would. False: Update it.
    bool UpdateQuietly(float deltaSeconds);
    // After a full update: finds whether the next frames are quiet (see Quiet).
    void FindQuiet();
    // True when the state's behaviours, as last found, have no update step to run.
    bool NoUpdateSteps(LayerRun const& run) const;
    // `passableAt`, when given, gets the earliest exit time of the
    // transitions that only their exit time held back (infinity: none).
    AnimatorController::Transition const* FirstPassing(
        std::vector<AnimatorController::Transition> const& transitions, float const* normalizedTime, float* passableAt = nullptr) const;
    bool StateHasBehaviours(std::size_t layer);
    bool QuietUpdates(LayerRun const& run) const;
    bool StillBound(std::uint64_t binding) const;
    AnimatorStateInfo InfoOf(std::size_t layer) const;
    std::int32_t MachinePathHash(std::size_t layer, AnimatorController::StateMachine const& machine) const;
    void RunStateBehaviours(std::size_t layer, Step step);
    // `targetHash` is StringToHash(target).
    void RunBehaviours(std::size_t layer, std::string const& target, std::int32_t targetHash, Step step, AnimatorStateInfo const& info, std::int32_t pathHash);
    void RunBehaviour(StateMachineBehaviour& behaviour, Step step, AnimatorStateInfo const& info, std::int32_t layerIndex, std::int32_t pathHash);
    void MakeControllerBehaviours();
    bool CheckLayer(std::int32_t layerIndex, char const* what) const;
    ParameterValue* FindParameter(std::string_view name, ParameterKind kind, char const* what);
    ParameterValue const* FindParameter(std::string_view name, ParameterKind kind) const;
    ParameterValue* FindParameter(std::int32_t id, ParameterKind kind, char const* what);
    ParameterValue const* FindParameter(std::int32_t id, ParameterKind kind) const;
    // By name or by id: one way to set and read a value.
    template<typename Key>
    void SetValue(Key key, ParameterKind kind, char const* what, std::int32_t value);
    template<typename Key>
    std::int32_t ValueOf(Key key, ParameterKind kind) const;

    // What the last full update of a one-layer animator found: while no
    // parameter changed since, and the layer stays in its state, neither
    // list of transitions can pass before the normalised time reaches
    // `until`, and the state's behaviours have no update step. Entering a
    // state, a new binding and an added behaviour forget it.
    struct Quiet {
        bool holds { false };
        float until { 0.0f };
        // The clock time at which the normalised time reaches `until`
        // (ClipPlayback::FirstTimeReaching), so a quiet frame divides nothing.
        float untilTime { 0.0f };
        std::uint64_t parameterChanges { 0 };
    };

    // What a quiet frame reads lies together: these, then the first layer's clock.
    engine::TimeKind m_timeKind { engine::TimeKind::Scaled };
    Quiet m_quiet;
    // Moves with every write of a parameter (see Judged).
    std::uint64_t m_parameterChanges { 0 };
    LayerRuns m_layers;
    std::shared_ptr<AnimatorController const> m_controller;
    // Counts controller changes and rebinds, so that a walk that called out
    // can see that what it walks has been replaced.
    std::uint64_t m_binding { 0 };
    std::vector<AttachedBehaviour> m_behaviours;
    std::vector<ParameterValue> m_parameters;
    // The storage of the last pass's events, given back to the next, so an
    // attack's frames allocate nothing for them. It is taken out for a pass:
    // a handler that updates this animator again gets a list of its own.
    std::vector<AnimationEvent const*> m_passedSpare;
};

}
