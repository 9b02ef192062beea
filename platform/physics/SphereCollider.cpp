/*
 * Turns a ball's local centre and radius into its world shape.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace platform::physics {

void SphereCollider::SetRadius(float radius)
{
    if (CheckSize("radius", radius)) {
        m_radius = radius;
        ShapeChanged();
    }
}

WorldShape SphereCollider::BuildShape(WorldPose const& pose) const
{
    // Absolute values let a mirrored axis count: scale (-2, 1, 1) makes radius 0.5 into 1.
    float const scale = std::max({ std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z) });
    return WorldShape::Sphere(pose.TransformPoint(Center()), m_radius * scale);
}

}
