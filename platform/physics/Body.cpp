#include "platform/physics/Body.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform::physics {

std::vector<Collider*> Body::Colliders() const { return PhysicsWorld::Of(GetEngine()).CollidersOf(*this); }

void Body::OnCreate() { PhysicsWorld::Of(GetEngine()).Add(*this); }

void Body::OnDisable() { PhysicsWorld::Of(GetEngine()).Forget(*this); }

void Body::OnDestroy() { PhysicsWorld::Of(GetEngine()).Remove(*this); }

}
