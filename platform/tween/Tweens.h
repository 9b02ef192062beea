#pragma once

#include "platform/tween/Forward.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenStorage.h"
#include "platform/tween/ValueTween.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace platform::tween {

// Making tweens. Each starts playing on the current engine's runner (see
// Tween.h for the timing); without an engine it is returned already killed,
// with a log line. Value types: float, int32_t, Vector2, Vector3, Color.
class Tweens {
public:
    // A value from the getter's value (read at the start) to `endValue` over
    // `durationSeconds`, handed to the setter at every step.
    template<typename T>
    static TweenHandle To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
        T endValue, float durationSeconds)
    {
        if (!TweenValueTraits<T>::IsFinite(endValue))
            ReportNotFinite();
        return Start(MakeTween<ValueTween<T>>(std::move(getter), std::move(setter), endValue, durationSeconds));
    }

    // An empty sequence, playing (it starts once it has parts and a frame passes).
    static SequenceHandle Sequence();

    // Hands a made tween to the runner.
    static TweenHandle Start(std::shared_ptr<Tween> tween);

private:
    static void ReportNotFinite();
};

}
