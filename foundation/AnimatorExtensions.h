#pragma once

#include "platform/anim/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace Brenmar {

class AnimatorExtensions {
public:
    // The length in seconds of the first clip the animator plays on layer 0
    // (`layerIndex` is not consulted: every caller passes 0); 0 without an
    // animator or a clip.
    static float CurrentAnimationEndTime(platform::anim::Animator* self, std::int32_t layerIndex);
    // Sets the trigger and calls `onCompleted` once the state it starts has
    // played to its end or given way to another (WaitCurrentStateAnimation
    // on `owner`). Nothing, and no completion, without an animator or a name.
    static void SetTrigger(platform::anim::Animator* self, platform::engine::Component* owner, std::string_view name,
        std::int32_t layerIndex, std::function<void()> onCompleted);
    // Waits a frame, notes the layer's state, then each frame checks the
    // state read one frame earlier: a different state, or a normalised time
    // of 1 or more, calls `onCompleted` and ends. An animator destroyed
    // meanwhile ends the wait without the call.
    static platform::engine::Routine WaitCurrentStateAnimation(
        platform::anim::Animator* self, std::int32_t layerIndex, std::function<void()> onCompleted);
};

}
