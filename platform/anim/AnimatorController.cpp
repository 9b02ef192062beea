/*
 * Looks up the parts of an animator controller by name, turns its name references into slots,
 * pointers and hashes, and checks the whole for broken references. The lookups are linear scans
 * that return the first match, or null, and the resolving and checking steps are built on them.
 * ResolveSlots writes its results into mutable members of the const controller, guarded by
 * `slotsResolved`, so they hold only while the lists stay as they were. Validate changes nothing
 * and stops at the first problem, which it returns as text.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/Animator.h"

#include <algorithm>

#include <cmath>
#include <set>

namespace platform::anim {

namespace {

// Deeper nesting than this is taken as a machine inside itself.
constexpr std::size_t MaxMachineDepth = 32;

}

// The pointer returned points into `clips`, so adding or removing clips can leave it dangling.
// ResolveSlots stores such pointers in the states.
AnimationClip const* AnimatorController::FindClip(std::string_view clipName) const
{
    for (auto const& clip : clips) {
        if (clip.name == clipName)
            return &clip;
    }
    return nullptr;
}

AnimatorController::State const* AnimatorController::FindState(std::size_t layer, std::string_view stateName) const
{
    // An index past the last layer counts as nothing found, so callers need no range check of
    // their own.
    if (layer >= layers.size())
        return nullptr;
    for (auto const& state : layers[layer].states) {
        if (state.name == stateName)
            return &state;
    }
    return nullptr;
}

AnimatorController::StateMachine const* AnimatorController::FindMachine(std::size_t layer, std::string_view machineName) const
{
    // The empty name means the layer itself and never matches a machine. That is what ends the
    // walk over parents in MachinesAround.
    if (layer >= layers.size() || machineName.empty())
        return nullptr;
    for (auto const& machine : layers[layer].machines) {
        if (machine.name == machineName)
            return &machine;
    }
    return nullptr;
}

std::vector<AnimatorController::StateMachine const*> AnimatorController::MachinesAround(std::size_t layer, std::string_view machineName) const
{
    std::vector<StateMachine const*> chain;
    // Walks from the named machine out through its parents, putting each in front of the last. The
    // size limit is what ends the walk when machines contain each other: a machine that is its own
    // parent gives a chain of 32 copies.
    for (auto const* machine = FindMachine(layer, machineName); machine && chain.size() < MaxMachineDepth;
         machine = FindMachine(layer, machine->parent))
        chain.insert(chain.begin(), machine);
    return chain;
}

bool AnimatorController::HasTrigger(std::string_view trigger) const
{
    for (auto const& known : triggers) {
        if (known == trigger)
            return true;
    }
    return false;
}

// Ignores the type, unlike ParameterSlot, so Validate can tell a missing parameter from one used
// with the wrong kind of condition.
AnimatorController::Parameter const* AnimatorController::FindParameter(std::string_view parameterName) const
{
    for (auto const& parameter : parameters) {
        if (parameter.name == parameterName)
            return &parameter;
    }
    return nullptr;
}

std::int32_t AnimatorController::TriggerSlot(std::string_view trigger) const
{
    auto const found = std::find(triggers.begin(), triggers.end(), trigger);
    return found == triggers.end() ? MissingSlot : static_cast<std::int32_t>(found - triggers.begin());
}

// Parameter slots follow the trigger slots: with 2 triggers, the parameter at index 1 gets slot 3.
// A parameter of the right name but another type is passed over.
std::int32_t AnimatorController::ParameterSlot(std::string_view parameterName, ParameterType type) const
{
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        if (parameters[index].type == type && parameters[index].name == parameterName)
            return static_cast<std::int32_t>(triggers.size() + index);
    }
    return MissingSlot;
}

void AnimatorController::ResolveSlots() const
{
    if (slotsResolved)
        return;
    // Declared before the lambda, which captures it by reference: `resolve` looks names up in
    // whichever layer the loop below has reached.
    std::size_t layerIndex = 0;
    auto resolve = [&](std::vector<Transition> const& transitions) {
        for (auto const& transition : transitions) {
            // An absent trigger and an unknown one both end as MissingSlot, so the slot alone does
            // not tell whether the transition asks for a trigger.
            transition.triggerSlot = transition.trigger.empty() ? MissingSlot : TriggerSlot(transition.trigger);
            // As entering it would find it: Exit and machines go their own way.
            bool const plainState = transition.destination != Exit && !FindMachine(layerIndex, transition.destination);
            // Stays null for Exit, for a machine and for a name not found. Otherwise it points
            // into this layer's `states`, which must not be reallocated afterwards.
            transition.destinationState = plainState ? FindState(layerIndex, transition.destination) : nullptr;
            for (auto const& condition : transition.conditions) {
                condition.slot = ParameterSlot(condition.parameter, ParameterType::Int);
                if (condition.slot == MissingSlot)
                    condition.slot = ParameterSlot(condition.parameter, ParameterType::Bool);
            }
        }
    };
    for (; layerIndex < layers.size(); ++layerIndex) {
        auto const& layer = layers[layerIndex];
        resolve(layer.anyStateTransitions);
        for (auto const& state : layer.states) {
            resolve(state.transitions);
            state.clipFound = state.clip.empty() ? nullptr : FindClip(state.clip);
            std::string path = layer.name;
            // The chain comes outermost first, which gives the path its order: state "Slash" in
            // machine "Melee" inside "Combat" on layer "Base" hashes "Base.Combat.Melee.Slash".
            for (auto const* around : MachinesAround(layerIndex, state.machine))
                path += "." + around->name;
            state.shortNameHash = Animator::StringToHash(state.name);
            state.fullPathHash = Animator::StringToHash(path + "." + state.name);
        }
        for (auto const& machine : layer.machines) {
            resolve(machine.entryTransitions);
            resolve(machine.exitTransitions);
        }
    }
    // Filled in slot order, triggers and then parameters, so that slotIds[slot] is the hash of the
    // name TriggerSlot or ParameterSlot gave that slot for. Changing the order here means changing
    // it there too.
    slotIds.clear();
    for (auto const& trigger : triggers)
        slotIds.push_back(Animator::StringToHash(trigger));
    for (auto const& parameter : parameters)
        slotIds.push_back(Animator::StringToHash(parameter.name));
    // Set last, so a pass cut short by an exception is done again in full on the next call.
    slotsResolved = true;
}

std::string AnimatorController::Validate() const
{
    std::string const where = "controller '" + name + "': ";
    for (auto const& clip : clips) {
        // The finite test is needed besides the sign test, because NaN compares false with
        // everything. A length of 0 is accepted.
        if (!std::isfinite(clip.length) || clip.length < 0.0f)
            return where + "clip '" + clip.name + "' has no valid length";
        for (auto const& event : clip.events) {
            if (!std::isfinite(event.time) || !std::isfinite(event.floatParameter))
                return where + "clip '" + clip.name + "' has an event without a valid time or argument";
        }
    }
    // Triggers and parameters share one set of names, so an integer or bool named like a trigger
    // is reported. The views point at the controller's own strings, which outlive the set.
    std::set<std::string_view> parameterNames;
    for (auto const& trigger : triggers)
        parameterNames.insert(trigger);
    for (auto const& parameter : parameters) {
        if (!parameterNames.insert(parameter.name).second)
            return where + "the parameter '" + parameter.name + "' is named twice";
    }
    if (layers.empty())
        return where + "no layers";
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        auto const& l = layers[layer];
        auto exists = [&](std::string_view target) { return FindState(layer, target) || FindMachine(layer, target); };
        // States and machines share one set as well, since a destination is a bare name that may
        // mean either.
        std::set<std::string_view> names;
        for (auto const& state : l.states) {
            if (!names.insert(state.name).second)
                return where + "layer '" + l.name + "' names '" + state.name + "' twice";
        }
        for (auto const& machine : l.machines) {
            if (!names.insert(machine.name).second)
                return where + "layer '" + l.name + "' names '" + machine.name + "' twice";
        }
        // The default may be a machine as well as a state.
        if (!exists(l.defaultState))
            return where + "layer '" + l.name + "' has no default state '" + l.defaultState + "'";
        enum class Kind {
            OfState,
            OfMachine,
        };
        auto checkTransitions = [&](std::vector<Transition> const& transitions, std::string const& from, Kind kind) -> std::string {
            for (auto const& transition : transitions) {
                std::string const at = where + "a transition from '" + from + "' ";
                // Exit is accepted only from a state's own transitions: the entry and exit lists
                // of machines and the "any state" list are refused it. Another destination must
                // name a state or machine of the same layer.
                if (transition.destination == Exit ? kind == Kind::OfMachine || from == "any state" : !exists(transition.destination))
                    return at + "goes to a missing state '" + transition.destination + "'";
                if (!transition.trigger.empty() && !HasTrigger(transition.trigger))
                    return at + "uses a missing trigger '" + transition.trigger + "'";
                for (auto const& condition : transition.conditions) {
                    auto const* parameter = FindParameter(condition.parameter);
                    if (!parameter)
                        return at + "uses a missing parameter '" + condition.parameter + "'";
                    bool const boolMode = condition.mode == ConditionMode::If || condition.mode == ConditionMode::IfNot;
                    // If and IfNot need a bool, the four comparisons an integer. Greater on a bool
                    // gives false != true and is reported.
                    if (boolMode != (parameter->type == ParameterType::Bool))
                        return at + "compares '" + condition.parameter + "' in a way its type does not allow";
                }
                // A state transition that asks for nothing would hold at every judging. Entry and
                // exit transitions may do so, as they only choose where to go once a machine is
                // entered or left.
                if (kind == Kind::OfState && transition.trigger.empty() && transition.conditions.empty() && !transition.hasExitTime)
                    return at + "has neither a trigger, a condition nor an exit time";
                // Checked even when `hasExitTime` is false.
                if (!std::isfinite(transition.exitTime))
                    return at + "has no valid exit time";
            }
            return {};
        };
        if (auto problem = checkTransitions(l.anyStateTransitions, "any state", Kind::OfState); !problem.empty())
            return problem;
        for (auto const& machine : l.machines) {
            if (!machine.parent.empty() && !FindMachine(layer, machine.parent))
                return where + "machine '" + machine.name + "' is in a missing machine '" + machine.parent + "'";
            auto const chain = MachinesAround(layer, machine.name);
            // A chain that hit the limit, or whose outermost machine still names a parent, never
            // reached the layer. The deepest nesting accepted is therefore 31 machines, one below
            // the limit.
            if (chain.size() >= MaxMachineDepth || (!chain.empty() && !chain.front()->parent.empty()))
                return where + "machine '" + machine.name + "' is inside itself";
            // A default naming the machine itself would lead to no state.
            if (!exists(machine.defaultState) || machine.defaultState == machine.name)
                return where + "machine '" + machine.name + "' has no default state '" + machine.defaultState + "'";
            if (auto problem = checkTransitions(machine.entryTransitions, machine.name + " entry", Kind::OfMachine); !problem.empty())
                return problem;
            if (auto problem = checkTransitions(machine.exitTransitions, machine.name + " exit", Kind::OfMachine); !problem.empty())
                return problem;
        }
        for (auto const& state : l.states) {
            if (!state.clip.empty() && !FindClip(state.clip))
                return where + "state '" + state.name + "' plays a missing clip '" + state.clip + "'";
            // Speed 0 is allowed and holds the state's clock still; negative speeds are refused.
            if (!std::isfinite(state.speed) || state.speed < 0.0f)
                return where + "state '" + state.name + "' has no valid speed";
            if (!state.machine.empty() && !FindMachine(layer, state.machine))
                return where + "state '" + state.name + "' is in a missing machine '" + state.machine + "'";
            for (auto const& transition : state.transitions) {
                // Tested here because checkTransitions is not told which machine a state is in,
                // and Exit needs a machine to leave.
                if (transition.destination == Exit && state.machine.empty())
                    return where + "state '" + state.name + "' exits, but is in no machine";
            }
            if (auto problem = checkTransitions(state.transitions, state.name, Kind::OfState); !problem.empty())
                return problem;
        }
    }
    return {};
}

}
