/*
 * Ties a body's life cycle to the engine's PhysicsWorld: creation adds it, disabling makes the
 * world forget it, and destruction removes it. Enabling and disabling also report a change through
 * OnWatchedChange.
 */
#include "platform/engine/GameService.h"
#include "platform/physics/Body.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform::physics {

std::vector<Collider*> Body::Colliders() const { return platform::engine::GameService<PhysicsWorld>(GetEngine()).CollidersOf(*this); }

void Body::OnCreate() { platform::engine::GameService<PhysicsWorld>(GetEngine()).Add(*this); }

void Body::OnEnable() { OnWatchedChange(); }

void Body::OnDisable()
{
    platform::engine::GameService<PhysicsWorld>(GetEngine()).Forget(*this);
    OnWatchedChange();
}

void Body::OnWatchedChange()
{
    // Null while the world does not know the body, when there is nobody to tell.
    if (m_world)
        m_world->BodiesChanged();
}

void Body::OnDestroy() { platform::engine::GameService<PhysicsWorld>(GetEngine()).Remove(*this); }

}
