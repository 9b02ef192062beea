#include "platform/anim/AnimatorController.h"

#include <cmath>

namespace platform::anim {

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
    if (layer >= layers.size())
        return nullptr;
    for (auto const& state : layers[layer].states) {
        if (state.name == stateName)
            return &state;
    }
    return nullptr;
}

bool AnimatorController::HasTrigger(std::string_view trigger) const
{
    for (auto const& known : triggers) {
        if (known == trigger)
            return true;
    }
    return false;
}

std::string AnimatorController::Validate() const
{
    std::string const where = "controller '" + name + "': ";
    for (auto const& clip : clips) {
        if (!std::isfinite(clip.length) || clip.length < 0.0f)
            return where + "clip '" + clip.name + "' has no valid length";
        for (auto const& event : clip.events) {
            if (!std::isfinite(event.time))
                return where + "clip '" + clip.name + "' has an event without a valid time";
        }
    }
    if (layers.empty())
        return where + "no layers";
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        auto const& l = layers[layer];
        if (!FindState(layer, l.defaultState))
            return where + "layer '" + l.name + "' has no default state '" + l.defaultState + "'";
        auto checkTransitions = [&](std::vector<Transition> const& transitions, std::string const& from) -> std::string {
            for (auto const& transition : transitions) {
                if (!FindState(layer, transition.destination))
                    return where + "a transition from '" + from + "' goes to a missing state '" + transition.destination + "'";
                if (!transition.trigger.empty() && !HasTrigger(transition.trigger))
                    return where + "a transition from '" + from + "' uses a missing trigger '" + transition.trigger + "'";
                if (transition.trigger.empty() && !transition.hasExitTime)
                    return where + "a transition from '" + from + "' has neither a trigger nor an exit time";
                if (!std::isfinite(transition.exitTime))
                    return where + "a transition from '" + from + "' has no valid exit time";
            }
            return {};
        };
        if (auto problem = checkTransitions(l.anyStateTransitions, "any state"); !problem.empty())
            return problem;
        for (auto const& state : l.states) {
            if (!state.clip.empty() && !FindClip(state.clip))
                return where + "state '" + state.name + "' plays a missing clip '" + state.clip + "'";
            if (!std::isfinite(state.speed) || state.speed < 0.0f)
                return where + "state '" + state.name + "' has no valid speed";
            if (auto problem = checkTransitions(state.transitions, state.name); !problem.empty())
                return problem;
        }
    }
    return {};
}

}
