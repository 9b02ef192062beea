#pragma once

#include <cstdint>

#include "platform/engine/Forward.h"
#include "platform/tween/TweenHandle.h"

namespace platform::tween {

// Tweens of a transform's position and scale. Each is linked to the
// transform, so it dies (without completion) with its object. Single-axis
// moves change only that axis and keep whatever the others are at each step.
// Relative moves: chain SetRelative().
class TransformTweens {
public:
    static TweenHandle DOMove(engine::Transform& target, engine::Vector3 endValue, float durationSeconds);
    static TweenHandle DOMoveX(engine::Transform& target, float endValue, float durationSeconds);
    static TweenHandle DOMoveY(engine::Transform& target, float endValue, float durationSeconds);
    static TweenHandle DOMoveZ(engine::Transform& target, float endValue, float durationSeconds);
    static TweenHandle DOLocalMove(engine::Transform& target, engine::Vector3 endValue, float durationSeconds);
    static TweenHandle DOLocalMoveX(engine::Transform& target, float endValue, float durationSeconds);
    static TweenHandle DOLocalMoveY(engine::Transform& target, float endValue, float durationSeconds);
    static TweenHandle DOLocalMoveZ(engine::Transform& target, float endValue, float durationSeconds);
    static TweenHandle DOScale(engine::Transform& target, engine::Vector3 endValue, float durationSeconds);
    // Uniform scale: every axis to `endValue`.
    static TweenHandle DOScale(engine::Transform& target, float endValue, float durationSeconds);
    // Rotation to Euler angles in degrees, each angle the short way round.
    static TweenHandle DORotate(engine::Transform& target, engine::Vector3 endEuler, float durationSeconds);
    static TweenHandle DOLocalRotate(engine::Transform& target, engine::Vector3 endEuler, float durationSeconds);
    // Local position shaken and put back (ShakeTween.h).
    static TweenHandle DOShakePosition(engine::Transform& target, float durationSeconds, engine::Vector3 strength, std::int32_t vibrato = 10,
        float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    // World position to `endValue` in hops (JumpTween.h).
    static TweenHandle DOJump(engine::Transform& target, engine::Vector3 endValue, float jumpPower, std::int32_t jumpCount, float durationSeconds);
};

}
