#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace platform::anim {
class AnimationState;
class SkeletonAnimation;
}

// On the home receptionist: her touch animation and her tap voice.
class RigformTouchAnimation : public platform::engine::Component {
public:
    platform::engine::Ref<platform::anim::SkeletonAnimation> skeletonGraphic;
    std::string touchAnimationName;
    bool voicePlayOnTap { true };

    // The skeleton's animation state, or null.
    platform::anim::AnimationState* State() const;
    // Bound to the receptionist's touch button: the tap line (when asked
    // for), then the touch animation.
    void OnRigformButtonTapped();
    // The touch animation once on track 0, then back to the skeleton's
    // starting animation with its starting loop flag. A name the skeleton
    // lacks does nothing.
    void PlayTouchAnimation();
};
