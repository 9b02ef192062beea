#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScratchList.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::engine {

// Destroy requests, flushed at the end of the frame. It holds handles, so a
// target destroyed twice, or already gone with its parent, is skipped.
class DestroyQueue {
public:
    // Takes a retired tree (see Engine::Retire).
    using Keeper = std::function<void(std::unique_ptr<SceneObject>)>;

    DestroyQueue(ComponentLifecycle& lifecycle, Time const& time);

    void Add(SceneObject& object, float delaySeconds, Keeper keep = {});
    void Add(Component& component, float delaySeconds);
    // Destroys everything that is due; requests made during the flush (by a
    // destruction step) are flushed too.
    void Flush();
    // Destroys an object tree now (engine shutdown and scene unloads in the flush).
    void DestroyNow(SceneObject& object, Keeper keep = {});

private:
    struct Request {
        Ref<SceneObject> object;
        Ref<Component> component;
        double dueScaledTime;
        Keeper keep;
    };

    void DestroyComponentNow(Component& component);

    ComponentLifecycle& m_lifecycle;
    Time const& m_time;
    std::vector<Request> m_requests;
    // The storage of the last flush's list and of the trees walked.
    ScratchList<Request> m_spare;
    ScratchList<SceneObject*> m_trees;
};

}
