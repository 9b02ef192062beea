#pragma once

#include "platform/anim/AnimationClip.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::anim {

// An animator's state machines as data (loaded from assets/animators/ by
// AnimatorControllerLoader, or built in code): clips, trigger parameters and
// layers of states. Each state plays one clip (or none) at its speed; its
// transitions go to another state of the layer when their trigger is set
// (the trigger is then used up), or when the state's normalised time reaches
// the exit time, or both when both are given. A layer's "any state"
// transitions are tried before the current state's own.
class AnimatorController {
public:
    struct Transition {
        std::string destination;
        // Empty: no trigger needed.
        std::string trigger;
        bool hasExitTime { false };
        float exitTime { 1.0f };
    };
    struct State {
        std::string name;
        // Empty: a state without a clip.
        std::string clip;
        float speed { 1.0f };
        std::vector<Transition> transitions;
        // Behaviours made through the StateMachineBehaviourRegistry by name.
        std::vector<std::string> behaviours;
    };
    struct Layer {
        std::string name;
        std::string defaultState;
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions;
    };

    std::string name;
    std::vector<AnimationClip> clips;
    std::vector<std::string> triggers;
    std::vector<Layer> layers;

    AnimationClip const* FindClip(std::string_view clipName) const;
    State const* FindState(std::size_t layer, std::string_view stateName) const;
    bool HasTrigger(std::string_view trigger) const;
    // The first broken reference (a default state, clip, destination or
    // trigger that does not exist, a non-finite number), or empty when sound.
    std::string Validate() const;
};

}
