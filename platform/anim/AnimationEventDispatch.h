#pragma once

#include "platform/engine/Forward.h"

#include <vector>

namespace platform::anim {

struct AnimationEvent;

// Hands passed clip events, in order, to the receivers on an animated
// object. A handler that destroys the object (an enemy dying on its death
// event) or the source ends the pass: no receiver is called again and the
// later events of the pass are dropped.
class AnimationEventDispatch {
public:
    // False when the pass was ended that way.
    static bool Send(engine::Component& source, std::vector<AnimationEvent const*> const& events);
};

}
