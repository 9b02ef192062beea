#pragma once

#include "platform/engine/Vector3.h"
#include "platform/physics/Forward.h"

namespace platform::physics {

// One collider met by a sphere cast. `distance` is how far the sphere's
// centre travelled along the cast to touch it; `point` is on the collider's
// surface and `normal` points from there towards the sphere's centre.
struct CastHit {
    Collider* collider { nullptr };
    engine::Vector3 point;
    engine::Vector3 normal;
    float distance { 0.0f };
};

}
