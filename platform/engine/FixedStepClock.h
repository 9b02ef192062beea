#pragma once

namespace platform::engine {

// The accumulator behind the fixed step: each frame adds its scaled delta
// and takes out whole steps. A frame runs at most MaxStepsPerFrame steps;
// what a long frame (a hitch) has left beyond that is dropped rather than
// carried, so a slow frame cannot make the next ones slower still.
class FixedStepClock {
public:
    static constexpr int MaxStepsPerFrame = 8;

    struct Due {
        int steps { 0 };
        // Scaled seconds dropped by the cap (0 when nothing was).
        double droppedSeconds { 0.0 };
    };

    // Adds `scaledDelta` (0 at time scale 0: no step) and says how many
    // steps of `stepSeconds` are due now.
    Due Advance(float scaledDelta, float stepSeconds);
    // Scaled seconds waiting for the next step.
    double Accumulated() const { return m_accumulated; }

private:
    double m_accumulated { 0.0 };
};

}
