#include "platform/engine/DestroyQueue.h"

#include "platform/core/Log.h"
#include "platform/engine/ComponentLifecycle.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace platform::engine {

DestroyQueue::DestroyQueue(ComponentLifecycle& lifecycle, Time const& time)
    : m_lifecycle(lifecycle)
    , m_time(time)
{
}

void DestroyQueue::Add(SceneObject& object, float delaySeconds, Keeper keep)
{
    if (delaySeconds > 0.0f) {
        m_requests.push_back({ &object, {}, m_time.ScaledTime() + static_cast<double>(delaySeconds), std::move(keep) });
        return;
    }
    std::vector<SceneObject*> tree = m_trees.Take();
    object.AppendTree(tree);
    for (SceneObject* member : tree) {
        member->SetDestroying(true);
        // Out of the step lists now: objects waiting to be destroyed take no more steps.
        for (auto const& component : member->m_components)
            m_lifecycle.Relist(*component);
    }
    m_trees.Give(tree);
    m_requests.push_back({ &object, {}, -std::numeric_limits<double>::infinity(), std::move(keep) });
}

void DestroyQueue::Add(Component& component, float delaySeconds)
{
    if (dynamic_cast<Transform*>(&component)) {
        platform::Log::Warning("DestroyQueue: the transform of '" + component.Object().Path() + "' cannot be destroyed alone");
        return;
    }
    double const due = delaySeconds > 0.0f ? m_time.ScaledTime() + static_cast<double>(delaySeconds)
                                           : -std::numeric_limits<double>::infinity();
    m_requests.push_back({ {}, &component, due, {} });
}

void DestroyQueue::Flush()
{
    double const now = m_time.ScaledTime();
    auto const isDue = [now](Request const& request) { return request.dueScaledTime <= now; };
    // Destruction steps may ask for more; keep going until nothing due is left.
    for (;;) {
        // Most frames hold nothing due (or nothing at all): look before moving.
        if (std::none_of(m_requests.begin(), m_requests.end(), isDue))
            return;
        // The due ones in the order asked; the rest stay, in theirs.
        std::vector<Request> due = m_spare.Take();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_requests.size(); ++i) {
            if (isDue(m_requests[i]))
                due.push_back(std::move(m_requests[i]));
            else if (kept++ != i)
                m_requests[kept - 1] = std::move(m_requests[i]);
        }
        m_requests.erase(m_requests.begin() + static_cast<std::ptrdiff_t>(kept), m_requests.end());
        for (auto& request : due) {
            if (SceneObject* object = request.object.Get())
                DestroyNow(*object, std::move(request.keep));
            else if (Component* component = request.component.Get())
                DestroyComponentNow(*component);
        }
        m_spare.Give(due);
    }
}

void DestroyQueue::DestroyNow(SceneObject& object, Keeper keep)
{
    std::vector<SceneObject*> tree = m_trees.Take();
    object.AppendTree(tree);
    for (SceneObject* member : tree)
        member->SetDestroying(true);
    // Parents before children; each object's components in order, then its listeners.
    for (SceneObject* member : tree) {
        for (std::size_t i = 0; i < member->m_components.size(); ++i)
            m_lifecycle.Destroying(*member->m_components[i]);
        auto listeners = std::move(member->m_destroyedListeners);
        member->m_destroyedListeners.clear();
        for (auto& listener : listeners) {
            try {
                listener();
            } catch (std::exception const& error) {
                platform::Log::Error("DestroyQueue: a destroyed listener of '" + member->Path() + "' failed: " + error.what());
            }
        }
    }
    // Freeing the root frees the whole tree; every Ref to it reads empty from here.
    auto owned = object.Detach();
    if (!keep || !owned) {
        m_trees.Give(tree);
        return;
    }
    // Retired: the memory stays, but every Ref reads empty as if it had been
    // freed; the tree stays marked as destroyed until Engine::Reissue.
    for (SceneObject* member : tree) {
        member->ForgetWatchers();
        for (auto const& component : member->m_components)
            component->ForgetWatchers();
    }
    m_trees.Give(tree);
    keep(std::move(owned));
}

void DestroyQueue::DestroyComponentNow(Component& component)
{
    m_lifecycle.Destroying(component);
    auto owned = component.Object().RemoveComponent(component);
    owned.reset();
}

}
