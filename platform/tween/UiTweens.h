#pragma once

#include "platform/engine/Forward.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"

namespace platform::tween {

// Tweens of UI elements: a canvas group's alpha, a graphic's colour alpha,
// a rectangle's anchored position, a slider's value, a camera's field of
// view. Each is linked to its target, so it dies
// (without completion) with the target's object.
class UiTweens {
public:
    static TweenHandle DOFade(ui::CanvasGroup& target, float endAlpha, float durationSeconds);
    // Only the colour's alpha moves; r, g and b stay what they are at each step.
    static TweenHandle DOFade(ui::Graphic& target, float endAlpha, float durationSeconds);
    // Keeps the anchored z.
    static TweenHandle DOAnchorPos(ui::RectTransform& target, engine::Vector2 endValue, float durationSeconds);
    // The slider's value, notifying its listeners at each step; the slider
    // keeps each value within its range.
    static TweenHandle DOValue(ui::Slider& target, float endValue, float durationSeconds);
    // A camera's vertical field of view in degrees.
    static TweenHandle DOFieldOfView(ui::Camera& target, float endDegrees, float durationSeconds);
};

}
