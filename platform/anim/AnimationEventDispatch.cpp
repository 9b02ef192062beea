/*
 * Offers each passed event to the receivers on the source's object and stops once the source is
 * gone, inactive or on an object being destroyed. Both Send forms end in Dispatch and differ only
 * in where the events are read: from a local copy, or in place while the keeper holds their owner.
 */
#include "platform/anim/AnimationEventDispatch.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <array>
#include <string>

namespace platform::anim {

namespace {

// The receivers on the object as the event starts (one a handler adds
// joins the next event), kept on the stack for the few an object has.
class Receivers {
public:
    explicit Receivers(engine::SceneObject const& object)
    {
        std::size_t const count = object.ComponentCount();
        for (std::size_t i = 0; i < count; ++i) {
            auto* receiver = engine::ComponentAs<AnimationEventReceiver>(object.ComponentAt(i));
            if (!receiver)
                continue;
            // A ninth receiver gives up the array: the whole list is fetched into the vector,
            // which size() and operator[] then use alone, so the eight already stored are not
            // counted twice.
            if (m_count == m_few.size()) {
                m_many = object.GetComponents<AnimationEventReceiver>();
                return;
            }
            m_few[m_count++] = receiver;
        }
    }
    std::size_t size() const { return m_many.empty() ? m_count : m_many.size(); }
    AnimationEventReceiver* operator[](std::size_t i) const { return m_many.empty() ? m_few[i] : m_many[i]; }

private:
    std::array<AnimationEventReceiver*, 8> m_few {};
    std::size_t m_count { 0 };
    std::vector<AnimationEventReceiver*> m_many;
};

template<typename EventAt>
bool Dispatch(engine::Component& source, std::size_t count, EventAt const& eventAt)
{
    engine::Ref<engine::Component> const alive(&source);
    auto const usable = [&] { return alive && source.IsActiveAndEnabled() && !source.Object().IsDestroying(); };
    for (std::size_t e = 0; e < count; ++e) {
        if (!usable())
            return false;
        AnimationEvent const& event = eventAt(e);
        bool handled = false;
        Receivers const receivers(source.Object());
        for (std::size_t r = 0; r < receivers.size(); ++r) {
            // Asked before each receiver as well, since the one just called may have disabled the
            // source or destroyed its object.
            if (!usable())
                return false;
            // The call stands left of the `||`, so it is made even when an earlier receiver has
            // handled the event.
            handled = receivers[r]->HandleAnimationEvent(event) || handled;
        }
        if (!handled)
            platform::Log::Warning("Animator: no receiver on '" + source.Object().Path() + "' handles the event '" + event.functionName + "'");
    }
    return usable();
}

}

bool AnimationEventDispatch::Send(engine::Component& source, std::vector<AnimationEvent const*> const& events)
{
    std::vector<AnimationEvent> copies;
    copies.reserve(events.size());
    for (auto const* event : events)
        copies.push_back(*event);
    return Dispatch(source, copies.size(), [&](std::size_t i) -> AnimationEvent const& { return copies[i]; });
}

bool AnimationEventDispatch::Send(engine::Component& source, std::vector<AnimationEvent const*> const& events, [[maybe_unused]] std::shared_ptr<void const> keeper)
{
    return Dispatch(source, events.size(), [&](std::size_t i) -> AnimationEvent const& { return *events[i]; });
}

}
