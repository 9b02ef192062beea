#pragma once

#include <cstdint>

// The tweening library's types, for headers that only name them.
namespace platform::tween {

class EaseCurve;
class Sequence;
class SequenceHandle;
class Tween;
class TweenHandle;
class TweenRunner;
class Tweens;
class TransformTweens;
template<typename T>
class ValueTween;

// Easing curves. The numbering is stable: configured data stores it.
// Unset stands for the library default, EaseCurve::Default (OutQuad).
enum class Ease : std::int32_t {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Whether killing a tween first jumps it to its end and calls its completion.
enum class KillMode {
    Stop,
    Complete,
};

}
