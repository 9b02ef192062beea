#pragma once

#include "platform/engine/Forward.h"

#include <memory>
#include <vector>

namespace platform::anim {

struct AnimationEvent;

// Hands passed clip events, in order, to the receivers on an animated
// object. A handler that destroys the object (an enemy dying on its death
// event) or the source ends the pass: no receiver is called again and the
// later events of the pass are dropped.
class AnimationEventDispatch {
public:
    // False when the pass was ended that way. The events are copied first:
    // a handler may change or drop the clip they live in.
    static bool Send(engine::Component& source, std::vector<AnimationEvent const*> const& events);
    // The same for events whose owner `keeper` holds for the pass (what a
    // handler may replace on the source, but cannot change): they are read
    // in place.
    static bool Send(engine::Component& source, std::vector<AnimationEvent const*> const& events, std::shared_ptr<void const> keeper);
};

}
