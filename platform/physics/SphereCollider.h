#pragma once

#include "platform/physics/Collider.h"

namespace platform::physics {

// A ball; under a non-uniform scale its radius follows the largest axis.
class SphereCollider : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    std::string_view ShapeName() const override { return "sphere"; }

protected:
    WorldShape BuildShape(WorldPose const& pose) const override;

private:
    float m_radius { 0.5f };
};

}
