#pragma once

#include "platform/anim/AnimationClip.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::anim {

// An animator's state machines as data (loaded from assets/animators/ by
// AnimatorControllerLoader, or built in code): clips, parameters and layers
// of states.
//
// - Parameters: triggers (set, then used up by the transition that takes
//   them), and integers and bools with a default value.
// - Each state plays one clip (or none) at its speed. A transition goes to
//   another state when all it asks for holds: its trigger is set, its
//   conditions on integers and bools hold, and the state's normalised time
//   has reached its exit time, each when given. A layer's "any state"
//   transitions are tried before the current state's own.
// - Sub-state machines group states. A transition to a machine enters it:
//   its first entry transition whose conditions hold chooses the state (or
//   machine) inside, else its default. A transition to `Exit` from a state
//   inside a machine leaves it: the machine's first exit transition that
//   holds chooses where to go, else the default of the machine around it.
//   State names and machine names are unique within a layer.
class AnimatorController {
public:
    static constexpr std::string_view Exit = "Exit";

    enum class ParameterType {
        Int,
        Bool,
    };
    struct Parameter {
        std::string name;
        ParameterType type { ParameterType::Int };
        // A bool's default is 0 (false) or 1 (true).
        std::int32_t defaultValue { 0 };
    };
    enum class ConditionMode {
        If, // bool true
        IfNot, // bool false
        Equals,
        NotEqual,
        Greater,
        Less,
    };
    // Where an animator keeps a parameter: its place in the triggers, then
    // the parameters (see ResolveSlots).
    static constexpr std::int32_t MissingSlot = -1;
    static constexpr std::int32_t UnresolvedSlot = -2;
    struct Condition {
        std::string parameter;
        ConditionMode mode { ConditionMode::If };
        std::int32_t threshold { 0 };
        // The integer parameter of that name, else the bool one.
        mutable std::int32_t slot { UnresolvedSlot };
    };
    struct State;
    struct Transition {
        // A state, a sub-state machine, or Exit.
        std::string destination;
        // Empty: no trigger needed.
        std::string trigger;
        std::vector<Condition> conditions;
        bool hasExitTime { false };
        float exitTime { 1.0f };
        mutable std::int32_t triggerSlot { UnresolvedSlot };
        // The state `destination` names, when it names one (see ResolveSlots).
        mutable State const* destinationState { nullptr };
    };
    struct State {
        std::string name;
        // Empty: a state without a clip.
        std::string clip;
        float speed { 1.0f };
        std::vector<Transition> transitions;
        // Behaviours made through the StateMachineBehaviourRegistry by name.
        std::vector<std::string> behaviours;
        // The sub-state machine the state is in; empty: the layer itself.
        std::string machine;
        // Found with the slots: the clip (null: none or missing), and
        // Animator::StringToHash of the name and of
        // "<layer>.<machines around it>.<name>".
        mutable AnimationClip const* clipFound { nullptr };
        mutable std::int32_t shortNameHash { 0 };
        mutable std::int32_t fullPathHash { 0 };
    };
    struct StateMachine {
        std::string name;
        // The machine it is in; empty: the layer itself.
        std::string parent;
        std::string defaultState;
        std::vector<Transition> entryTransitions;
        std::vector<Transition> exitTransitions;
        // Told when the machine is entered and left.
        std::vector<std::string> behaviours;
    };
    struct Layer {
        std::string name;
        std::string defaultState;
        std::vector<State> states;
        std::vector<StateMachine> machines;
        std::vector<Transition> anyStateTransitions;
    };

    std::string name;
    std::vector<AnimationClip> clips;
    std::vector<std::string> triggers;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    mutable bool slotsResolved { false };
    // Each slot's name hash (Animator::StringToHash), filled with the slots.
    mutable std::vector<std::int32_t> slotIds;

    AnimationClip const* FindClip(std::string_view clipName) const;
    State const* FindState(std::size_t layer, std::string_view stateName) const;
    StateMachine const* FindMachine(std::size_t layer, std::string_view machineName) const;
    // The machine named and the machines around it, outermost first (empty
    // for an empty name, the layer itself, or a missing machine).
    std::vector<StateMachine const*> MachinesAround(std::size_t layer, std::string_view machineName) const;
    bool HasTrigger(std::string_view trigger) const;
    Parameter const* FindParameter(std::string_view parameterName) const;
    // The slot of a trigger, or of an integer or bool parameter, in the
    // list an animator keeps: the triggers, then the parameters, each the
    // first of its name and kind; MissingSlot when there is none.
    std::int32_t TriggerSlot(std::string_view trigger) const;
    std::int32_t ParameterSlot(std::string_view parameterName, ParameterType type) const;
    // Fills every transition's trigger slot, destination state and every
    // condition's slot, and each state's clip and name hashes, once (the
    // animator that takes the controller asks), so that judging transitions
    // and entering states compare no names. The controller is not changed
    // after it is handed to an animator.
    void ResolveSlots() const;
    // The first broken reference (a default state, clip, destination,
    // trigger or parameter that does not exist, a duplicate name, a machine
    // inside itself, a non-finite number), or empty when sound.
    std::string Validate() const;
};

}
