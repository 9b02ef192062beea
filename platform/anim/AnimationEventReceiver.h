#pragma once

#include "platform/anim/AnimationClip.h"

#include <string_view>

namespace platform::anim {

// Implemented by components that handle the events of the clips played on
// their object (by an Animator or an Animation). A component derives from
// both engine::Component and this; every receiver on the animated object is
// asked, in component order, and returns whether it knew the function name.
// An event that no receiver knows gives a log line. Receivers whose
// functions take a number override the event form; the others get the
// string argument (HandleAnimationEvent is what the dispatch calls).
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(std::string_view functionName, std::string_view argument) = 0;
    virtual bool HandleAnimationEvent(AnimationEvent const& event) { return OnAnimationEvent(event.functionName, event.stringParameter); }
};

}
