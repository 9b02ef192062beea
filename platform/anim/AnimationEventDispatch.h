#pragma once

#include "platform/engine/Forward.h"

#include <vector>

namespace platform::anim {

struct AnimationEvent;

// Hands passed clip events to the receivers on an animated object.
class AnimationEventDispatch {
public:
    static void Send(engine::Component& source, std::vector<AnimationEvent const*> const& events);
};

}
