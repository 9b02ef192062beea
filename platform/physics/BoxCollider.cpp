/*
 * Sizes a box collider and turns its local size and centre into a world box for a given pose.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace platform::physics {

void BoxCollider::SetSize(engine::Vector3 size)
{
    if (CheckSize("size x", size.x) && CheckSize("size y", size.y) && CheckSize("size z", size.z)) {
        m_size = size;
        ShapeChanged();
    }
}

WorldShape BoxCollider::BuildShape(WorldPose const& pose) const
{
    // A mirrored (negative) scale must still give positive half lengths.
    engine::Vector3 const scale { std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z) };
    return WorldShape::Box(pose.TransformPoint(Center()), pose.rotation, engine::Vector3::Scale(scale, m_size * 0.5f));
}

}
