#pragma once

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <cmath>
#include <string_view>

namespace platform::ui {

inline bool IsFinite(float value) { return std::isfinite(value); }
inline bool IsFinite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool IsFinite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Layout values come from designers' data and from arithmetic on screen
// sizes; a NaN stored once spreads to every child, so setters refuse it.
// Logs "<who>: <what> is not a finite number; ignored" and returns false.
bool AcceptFinite(bool finite, std::string_view who, std::string_view what);

template<typename T>
bool AcceptFinite(T value, std::string_view who, std::string_view what)
{
    return AcceptFinite(IsFinite(value), who, what);
}

// A spring that reaches the target in about `smoothTime` seconds without
// overshooting (critically damped): the usual follow smoothing. `velocity`
// is the caller's state between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity, float smoothTime, float deltaTime);

inline float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}
