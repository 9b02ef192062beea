#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

#include <cstdint>

namespace platform::tween {

// Moves a transform's world position to a target in `jumpCount` hops of
// `jumpPower` height above the straight line from start to target. The
// progress along the line follows the tween's ease; each hop is a parabola
// over its share of that progress, so the transform lands exactly on the
// target at the end.
class JumpTween final : public Tween {
public:
    JumpTween(engine::Transform& target, engine::Vector3 endValue, float jumpPower, std::int32_t jumpCount, float durationSeconds);

protected:
    void Startup() override;
    void Apply(float position) override;

private:
    engine::Transform* m_target;
    engine::Vector3 m_end;
    float m_power;
    std::int32_t m_count;
    engine::Vector3 m_start;
    bool m_writes { true };
};

}
