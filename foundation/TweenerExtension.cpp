/*
 * Wraps the tweening library in two ways. The move functions check the transform, start the
 * library's move and mark it relative, so the given value is an offset instead of a destination.
 * The number functions share one template that supplies the getter and setter the library needs
 * for a value with no owner of its own.
 */
#include "foundation/TweenerExtension.h"

#include "platform/core/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

#include <memory>

namespace Brenmar {

using namespace platform;
using tween::TransformTweens;
using tween::TweenHandle;

namespace {

// Logs and returns false on null, which makes each move function return an empty handle without
// calling the library.
bool Exists(engine::Transform* self)
{
    if (!self)
        platform::Log::Warning("TweenerExtension: no transform to move");
    return self != nullptr;
}

// The count-up's source value lives with the tween, so it outlasts the call.
template<typename T>
TweenHandle Number(T self, T endValue, float duration, std::function<void(T)> onUpdate)
{
    // Both lambdas hold this pointer, so the getter reads back what the setter last stored. A
    // captured plain copy would leave them with separate values.
    auto source = std::make_shared<T>(self);
    return tween::Tweens::To<T>([source] { return *source; },
        [source, onUpdate = std::move(onUpdate)](T value) {
            *source = value;
            // An empty callback is allowed: the count still runs and calling an empty
            // std::function, which would throw, is avoided.
            if (onUpdate)
                onUpdate(value);
        },
        endValue, duration);
}

}

TweenHandle TweenerExtension::DOToMove(engine::Transform* self, engine::Vector3 endValue, float duration)
{
    // SetRelative is what turns `endValue` into an offset: an x of 5 with a value of -5 ends at 0,
    // not at -5. The other moves rely on it too.
    return Exists(self) ? TransformTweens::DOMove(*self, endValue, duration).SetRelative() : TweenHandle();
}

TweenHandle TweenerExtension::DOToLocalMove(engine::Transform* self, engine::Vector3 endValue, float duration)
{
    return Exists(self) ? TransformTweens::DOLocalMove(*self, endValue, duration).SetRelative() : TweenHandle();
}

TweenHandle TweenerExtension::DOToMoveX(engine::Transform* self, float endValue, float duration)
{
    return Exists(self) ? TransformTweens::DOMoveX(*self, endValue, duration).SetRelative() : TweenHandle();
}

TweenHandle TweenerExtension::DOToMoveY(engine::Transform* self, float endValue, float duration)
{
    return Exists(self) ? TransformTweens::DOMoveY(*self, endValue, duration).SetRelative() : TweenHandle();
}

TweenHandle TweenerExtension::DOToMoveZ(engine::Transform* self, float endValue, float duration)
{
    return Exists(self) ? TransformTweens::DOMoveZ(*self, endValue, duration).SetRelative() : TweenHandle();
}

TweenHandle TweenerExtension::DOToLocalMoveX(engine::Transform* self, float endValue, float duration)
{
    return Exists(self) ? TransformTweens::DOLocalMoveX(*self, endValue, duration).SetRelative() : TweenHandle();
}

TweenHandle TweenerExtension::DOToLocalMoveY(engine::Transform* self, float endValue, float duration)
{
    return Exists(self) ? TransformTweens::DOLocalMoveY(*self, endValue, duration).SetRelative() : TweenHandle();
}

TweenHandle TweenerExtension::DOToLocalMoveZ(engine::Transform* self, float endValue, float duration)
{
    return Exists(self) ? TransformTweens::DOLocalMoveZ(*self, endValue, duration).SetRelative() : TweenHandle();
}

TweenHandle TweenerExtension::DOToNumber(std::int32_t self, std::int32_t endValue, float duration, std::function<void(std::int32_t)> onUpdate)
{
    // The explicit type keeps the stored value and the callback in whole numbers. The callback is
    // moved along, so it must not be used here afterwards.
    return Number<std::int32_t>(self, endValue, duration, std::move(onUpdate));
}

TweenHandle TweenerExtension::DOToNumber(float self, float endValue, float duration, std::function<void(float)> onUpdate)
{
    return Number<float>(self, endValue, duration, std::move(onUpdate));
}

}
