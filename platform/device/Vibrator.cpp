/*
 * Keeps each vibration request twice, as recorder text and as a typed duration, and clears both
 * together.
 */
#include "platform/device/Vibrator.h"

#include <string>

namespace platform::device {

void Vibrator::Vibrate(std::chrono::milliseconds duration)
{
    m_recorder.Record("Vibrate", { std::to_string(duration.count()) });
    KeepNewest(m_vibrations);
    m_vibrations.push_back(duration);
}

void Vibrator::Clear()
{
    m_recorder.Clear();
    m_vibrations.clear();
}

}
