/*
 * Guards layout values against NaN and infinity, and moves a number or a vector towards a target
 * frame by frame. Both SmoothDamp versions use the same spring step and differ in how they detect
 * overshoot.
 */
#include "platform/ui/UiMath.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <string>

namespace platform::ui {

bool AcceptFinite(bool finite, std::string_view who, std::string_view what)
{
    if (finite)
        return true;
    platform::Log::Warning(std::string(who) + ": " + std::string(what) + " is not a finite number; ignored");
    return false;
}

namespace {
// The polynomial stand-in for exp(-x) of the critically damped spring.
float Decay(float omega, float deltaTime)
{
    float const x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float const omega = 2.0f / smoothTime;
    float const exp = Decay(omega, deltaTime);
    float const change = current - target;
    float const temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    // From 0 at rest towards 10, with smoothTime 1 and a step of 0.1, omega is 2, the decay about
    // 0.819 and the result about 0.17.
    float result = target + (change + temp) * exp;
    // Holds when a rise ended above the target or a fall ended at or below it.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity, float smoothTime, float deltaTime)
{
    smoothTime = std::max(0.0001f, smoothTime);
    float const omega = 2.0f / smoothTime;
    float const exp = Decay(omega, deltaTime);
    engine::Vector3 const change = current - target;
    engine::Vector3 const temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    engine::Vector3 result = target + (change + temp) * exp;
    // Never past the target.
    if (engine::Vector3::Dot(target - current, result - target) > 0.0f) {
        // Clearing the velocity as well keeps the next frame from moving off the target again.
        result = target;
        velocity = {};
    }
    return result;
}

}
