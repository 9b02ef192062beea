#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace Pellorin {

// Spins its object steadily: each frame by `angularyVelocity` × the frame's
// (scaled) time, in degrees, about the world axes.
class KeepToRotation : public platform::engine::Component {
public:
    platform::engine::Vector3 angularyVelocity;

protected:
    void OnFrame() override;
};

}
