#include "platform/tween/TransformTweens.h"

#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace platform::tween {

namespace {

using engine::Transform;
using engine::Vector3;

enum class Space {
    World,
    Local,
};

Vector3 Read(Transform const& target, Space space) { return space == Space::World ? target.Position() : target.LocalPosition(); }

void Write(Transform& target, Space space, Vector3 value)
{
    if (space == Space::World)
        target.SetPosition(value);
    else
        target.SetLocalPosition(value);
}

TweenHandle Move(Transform& target, Space space, Vector3 endValue, float duration)
{
    Transform* t = &target;
    return Tweens::To<Vector3>([t, space] { return Read(*t, space); }, [t, space](Vector3 v) { Write(*t, space, v); }, endValue, duration)
        .SetLink(target);
}

// One axis: 0 x, 1 y, 2 z.
float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

TweenHandle MoveAxis(Transform& target, Space space, int axis, float endValue, float duration)
{
    Transform* t = &target;
    return Tweens::To<float>(
        [t, space, axis] {
            Vector3 v = Read(*t, space);
            return Axis(v, axis);
        },
        [t, space, axis](float value) {
            Vector3 v = Read(*t, space);
            Axis(v, axis) = value;
            Write(*t, space, v);
        },
        endValue, duration)
        .SetLink(target);
}

}

TweenHandle TransformTweens::DOMove(Transform& target, Vector3 endValue, float duration) { return Move(target, Space::World, endValue, duration); }
TweenHandle TransformTweens::DOMoveX(Transform& target, float endValue, float duration) { return MoveAxis(target, Space::World, 0, endValue, duration); }
TweenHandle TransformTweens::DOMoveY(Transform& target, float endValue, float duration) { return MoveAxis(target, Space::World, 1, endValue, duration); }
TweenHandle TransformTweens::DOMoveZ(Transform& target, float endValue, float duration) { return MoveAxis(target, Space::World, 2, endValue, duration); }
TweenHandle TransformTweens::DOLocalMove(Transform& target, Vector3 endValue, float duration) { return Move(target, Space::Local, endValue, duration); }
TweenHandle TransformTweens::DOLocalMoveX(Transform& target, float endValue, float duration) { return MoveAxis(target, Space::Local, 0, endValue, duration); }
TweenHandle TransformTweens::DOLocalMoveY(Transform& target, float endValue, float duration) { return MoveAxis(target, Space::Local, 1, endValue, duration); }
TweenHandle TransformTweens::DOLocalMoveZ(Transform& target, float endValue, float duration) { return MoveAxis(target, Space::Local, 2, endValue, duration); }

TweenHandle TransformTweens::DOScale(Transform& target, Vector3 endValue, float duration)
{
    Transform* t = &target;
    return Tweens::To<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, endValue, duration).SetLink(target);
}

TweenHandle TransformTweens::DOScale(Transform& target, float endValue, float duration)
{
    return DOScale(target, Vector3(endValue, endValue, endValue), duration);
}

}
