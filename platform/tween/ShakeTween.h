#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::tween {

// Shakes a transform's local position around where it stands when the
// shake starts, and puts it back there exactly at the end.
//
// The shake is a zig-zag of `vibrato` × duration legs (at least two), each
// to a point picked from the engine's random source when the shake starts,
// so a fixed seed gives the same shake. Each leg turns from the direction
// of the last by a half turn, give or take up to `randomness` degrees; its
// reach on each axis is `strength` on that axis (an axis of strength 0 does
// not move), shrinking leg by leg to nothing with `fadeOut`. The last leg
// returns to the start. With `snapping` the offsets are whole numbers.
class ShakeTween final : public Tween {
public:
    struct Settings {
        engine::Vector3 strength;
        std::int32_t vibrato { 10 };
        float randomness { 90.0f };
        bool snapping { false };
        bool fadeOut { true };
    };

    ShakeTween(engine::Transform& target, float durationSeconds, Settings settings);

protected:
    void Startup() override;
    void Apply(float position) override;

private:
    // A short shake (the usual hit reaction has two legs) keeps its legs in
    // place, without an allocation of their own.
    static constexpr std::size_t FewLegs = 4;
    engine::Vector3 const* Legs() const { return m_legCount <= FewLegs ? m_fewLegs.data() : m_manyLegs.data(); }

    engine::Transform* m_target;
    Settings m_settings;
    engine::Vector3 m_start;
    // The end of each leg, as an offset from the start (the last is zero).
    std::size_t m_legCount { 0 };
    std::array<engine::Vector3, FewLegs> m_fewLegs {};
    std::vector<engine::Vector3> m_manyLegs;
};

}
