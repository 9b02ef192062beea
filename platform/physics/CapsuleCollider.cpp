/*
 * Builds a capsule in the world as a segment with a radius, from the local radius, height and
 * direction; the size setters refuse bad values and mark the kept shape stale.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace platform::physics {

void CapsuleCollider::SetRadius(float radius)
{
    if (CheckSize("radius", radius)) {
        m_radius = radius;
        ShapeChanged();
    }
}

void CapsuleCollider::SetHeight(float height)
{
    if (CheckSize("height", height)) {
        m_height = height;
        ShapeChanged();
    }
}

WorldShape CapsuleCollider::BuildShape(WorldPose const& pose) const
{
    using engine::Vector3;
    Vector3 const scale { std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z) };
    Vector3 axis;
    float along = 0.0f;
    float across = 0.0f;
    switch (m_direction) {
    case CapsuleAxis::X:
        axis = Vector3::Right();
        along = scale.x;
        across = std::max(scale.y, scale.z);
        break;
    case CapsuleAxis::Y:
        axis = Vector3::Up();
        along = scale.y;
        across = std::max(scale.x, scale.z);
        break;
    case CapsuleAxis::Z:
        axis = Vector3::Forward();
        along = scale.z;
        across = std::max(scale.x, scale.y);
        break;
    }
    float const radius = m_radius * across;
    // The round ends take one radius each from the half height: at scale 1 the defaults give 2 *
    // 0.5 - 0.5 = 0.5 each way. A short height would go negative here, so it is held at 0 and both
    // ends share one centre.
    float const halfSegment = std::max(0.0f, m_height * along * 0.5f - radius);
    Vector3 const centre = pose.TransformPoint(Center());
    Vector3 const turned = pose.turned ? pose.rotation * axis : axis;
    Vector3 const offset = turned * halfSegment;
    return WorldShape::Capsule(centre - offset, centre + offset, radius);
}

}
