#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/TweenHandle.h"

#include <cstdint>
#include <functional>

namespace Brenmar {

// Relative moves and number count-ups on the tweening library. Each returns
// the tween (empty, with a log line, for a missing transform) so callers
// chain a completion or an ease; the library's default ease applies.
class TweenerExtension {
public:
    // From where the transform is when the tween starts to there plus `endValue`.
    static platform::tween::TweenHandle DOToMove(platform::engine::Transform* self, platform::engine::Vector3 endValue, float duration);
    static platform::tween::TweenHandle DOToLocalMove(platform::engine::Transform* self, platform::engine::Vector3 endValue, float duration);
    static platform::tween::TweenHandle DOToMoveX(platform::engine::Transform* self, float endValue, float duration);
    static platform::tween::TweenHandle DOToMoveY(platform::engine::Transform* self, float endValue, float duration);
    static platform::tween::TweenHandle DOToMoveZ(platform::engine::Transform* self, float endValue, float duration);
    static platform::tween::TweenHandle DOToLocalMoveX(platform::engine::Transform* self, float endValue, float duration);
    static platform::tween::TweenHandle DOToLocalMoveY(platform::engine::Transform* self, float endValue, float duration);
    static platform::tween::TweenHandle DOToLocalMoveZ(platform::engine::Transform* self, float endValue, float duration);

    // A number from `self` to `endValue`; every step's value goes to `onUpdate`.
    static platform::tween::TweenHandle DOToNumber(
        std::int32_t self, std::int32_t endValue, float duration, std::function<void(std::int32_t)> onUpdate);
    static platform::tween::TweenHandle DOToNumber(float self, float endValue, float duration, std::function<void(float)> onUpdate);
};

}
