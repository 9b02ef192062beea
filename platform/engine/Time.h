#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform::engine {

// The frame clock. Only Engine::Step moves it: tests step it by hand, the app
// at the target frame rate. Nothing here reads a real clock.
//
// - Scaled time advances by delta × time scale; a time scale of 0 stops scaled
//   time, scaled waits, scaled delayed actions and the fixed step.
// - Unscaled time advances by the step's delta whatever the scale.
// - Real time since start-up is the sum of the unscaled deltas (as float, like
//   the game reads it).
// - The device clock is a wall-clock source: by default it starts at a fixed
//   moment and advances with the unscaled deltas, so tests are repeatable;
//   the app (or a test) injects another source with SetDeviceClock.
class Time {
public:
    using DeviceClock = std::function<std::chrono::system_clock::time_point()>;

    // Seconds of scaled time per fixed step (physics and OnFixedStep).
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    // The default device clock's start: 2026-01-01 00:00:00 UTC.
    static constexpr std::int64_t DefaultDeviceEpochSeconds = 1767225600;

    float DeltaTime() const { return m_deltaTime; }
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float TimeScale() const { return m_timeScale; }
    // Negative scales are taken as 0.
    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    // The fixed step's length, a setting of the game; a value that is not a
    // positive finite number is refused with a log line.
    float FixedDeltaTime() const { return m_fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);

    // Scaled seconds since start-up.
    double ScaledTime() const { return m_scaledTime; }
    // Unscaled seconds since start-up.
    double UnscaledTime() const { return m_unscaledTime; }
    float RealtimeSinceStartup() const { return static_cast<float>(m_unscaledTime); }
    // Frames stepped so far; the first Step makes it 1.
    std::int64_t FrameCount() const { return m_frameCount; }

    // The frame rate the app's loop aims at; -1 means "as fast as the platform allows" (the app uses 60 then).
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond; }

    std::chrono::system_clock::time_point DeviceNow() const;
    void SetDeviceClock(DeviceClock clock) { m_deviceClock = std::move(clock); }

    // Called by Engine::Step only.
    void Advance(float unscaledDelta);

private:
    float m_deltaTime { 0.0f };
    float m_unscaledDeltaTime { 0.0f };
    float m_timeScale { 1.0f };
    float m_fixedDeltaTime { DefaultFixedDeltaTime };
    double m_scaledTime { 0.0 };
    double m_unscaledTime { 0.0 };
    std::int64_t m_frameCount { 0 };
    int m_targetFrameRate { -1 };
    DeviceClock m_deviceClock;
};

}
