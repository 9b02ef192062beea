/*
 * Turns uneven frame deltas into whole fixed steps, keeping the unspent remainder between calls.
 */
#include "platform/engine/FixedStepClock.h"

#include <cmath>

namespace platform::engine {

FixedStepClock::Due FixedStepClock::Advance(float scaledDelta, float stepSeconds)
{
    Due due;
    // Negated so that NaN is refused too; a step of 0 would run to the cap and drop the time.
    if (!(stepSeconds > 0.0f) || !std::isfinite(stepSeconds))
        return due;
    if (scaledDelta > 0.0f && std::isfinite(scaledDelta))
        m_accumulated += static_cast<double>(scaledDelta);
    double const step = static_cast<double>(stepSeconds);
    while (m_accumulated >= step) {
        if (due.steps == MaxStepsPerFrame) {
            due.droppedSeconds = m_accumulated;
            m_accumulated = 0.0;
            break;
        }
        m_accumulated -= step;
        ++due.steps;
    }
    return due;
}

}
