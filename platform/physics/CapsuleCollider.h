#pragma once

#include "platform/physics/Collider.h"

namespace platform::physics {

// Which of the object's own axes a capsule lies along.
enum class CapsuleAxis {
    X,
    Y,
    Z,
};

// A rod with round ends: `height` is its whole length, ends included (a
// height below twice the radius gives a ball). Under a scale, the length
// follows its own axis and the radius the larger of the other two.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    void SetHeight(float height);
    CapsuleAxis Direction() const { return m_direction; }
    void SetDirection(CapsuleAxis direction)
    {
        m_direction = direction;
        ShapeChanged();
    }
    std::string_view ShapeName() const override { return "capsule"; }

protected:
    WorldShape BuildShape(WorldPose const& pose) const override;

private:
    float m_radius { 0.5f };
    float m_height { 2.0f };
    CapsuleAxis m_direction { CapsuleAxis::Y };
};

}
