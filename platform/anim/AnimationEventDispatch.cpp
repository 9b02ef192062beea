#include "platform/anim/AnimationEventDispatch.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <string>

namespace platform::anim {

bool AnimationEventDispatch::Send(engine::Component& source, std::vector<AnimationEvent const*> const& events)
{
    // Copied first: a handler may change or drop the clip the events live in.
    std::vector<AnimationEvent> copies;
    copies.reserve(events.size());
    for (auto const* event : events)
        copies.push_back(*event);
    engine::Ref<engine::Component> const alive(&source);
    auto const usable = [&] { return alive && source.IsActiveAndEnabled() && !source.Object().IsDestroying(); };
    for (auto const& copy : copies) {
        if (!usable())
            return false;
        bool handled = false;
        for (auto* receiver : source.Object().GetComponents<AnimationEventReceiver>()) {
            if (!usable())
                return false;
            handled = receiver->HandleAnimationEvent(copy) || handled;
        }
        if (!handled)
            platform::Log::Warning("Animator: no receiver on '" + source.Object().Path() + "' handles the event '" + copy.functionName + "'");
    }
    return usable();
}

}
