#pragma once

#include "platform/physics/Collider.h"

namespace platform::physics {

// A box of `size` (full lengths along the object's own axes), turning with
// the object.
class BoxCollider : public Collider {
public:
    engine::Vector3 Size() const { return m_size; }
    void SetSize(engine::Vector3 size);
    std::string_view ShapeName() const override { return "box"; }

protected:
    WorldShape BuildShape(WorldPose const& pose) const override;

private:
    engine::Vector3 m_size { engine::Vector3::One() };
};

}
