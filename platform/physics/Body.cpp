#include "platform/engine/GameService.h"
#include "platform/physics/Body.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform::physics {

std::vector<Collider*> Body::Colliders() const { return platform::engine::GameService<PhysicsWorld>(GetEngine()).CollidersOf(*this); }

void Body::OnCreate() { platform::engine::GameService<PhysicsWorld>(GetEngine()).Add(*this); }

void Body::OnDisable() { platform::engine::GameService<PhysicsWorld>(GetEngine()).Forget(*this); }

void Body::OnDestroy() { platform::engine::GameService<PhysicsWorld>(GetEngine()).Remove(*this); }

}
