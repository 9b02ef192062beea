#pragma once

#include "platform/device/CallRecorder.h"

#include <chrono>
#include <vector>

namespace platform::device {

// The phone's vibrator service. Records each vibration asked for ("Vibrate"
// with the milliseconds) and keeps the durations for quick checks.
class Vibrator {
public:
    void Vibrate(std::chrono::milliseconds duration);

    std::vector<std::chrono::milliseconds> const& Vibrations() const { return m_vibrations; }
    CallRecorder const& Recorder() const { return m_recorder; }
    void Clear();

private:
    CallRecorder m_recorder;
    std::vector<std::chrono::milliseconds> m_vibrations;
};

}
