#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace platform::anim {

// A value that is either a constant or picked between two constants; the
// effect timings read its upper bound.
struct MinMaxValue {
    float constantMin { 0.0f };
    float constantMax { 0.0f };

    static MinMaxValue Constant(float value) { return { value, value }; }
    static MinMaxValue Between(float low, float high) { return { low, high }; }
};

// The main settings of a particle system.
struct ParticleMain {
    float duration { 5.0f };
    MinMaxValue startDelay {};
    MinMaxValue startLifetime { MinMaxValue::Constant(5.0f) };
    engine::Color startColor { engine::Color::White() };
    bool loop { false };
    // Plays on unscaled time, so it goes on while the time scale is 0 (effects
    // over a paused battle).
    bool useUnscaledTime { false };
};

// A particle effect as data: no particles are drawn, but the timings and the
// start colour that effects wait on and fade are real. Found on an effect's
// objects like any component (GetComponentsInChildren, with or without the
// inactive ones).
class ParticleSystem : public engine::Component {
public:
    ParticleMain& Main() { return m_main; }
    ParticleMain const& Main() const { return m_main; }

    // Seconds one cycle takes to play out: duration + upper start delay +
    // upper start lifetime.
    float LongestPlayTime() const { return m_main.duration + m_main.startDelay.constantMax + m_main.startLifetime.constantMax; }

private:
    ParticleMain m_main;
};

}
