/*
 * Turns calls on a transform into started tweens. Moves and scales go through Tweens::To with a
 * getter and a setter, rotations build a ValueTween by hand because they need an extra step before
 * starting, and shakes and jumps have tween classes of their own. The lambdas hold a plain pointer
 * to the transform and do not keep it alive, so each tween is linked to its target, either here or
 * in the tween's constructor.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/tween/JumpTween.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/Tweens.h"

#include <cmath>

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

// Space is captured by value, so the getter and the setter stay in the same space for the tween's
// whole life.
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
            // The whole position is read again for every write and only one axis is changed. This
            // lets an x tween and a y tween run on the same transform together; a position
            // remembered from the start would undo the other's movement.
            Vector3 v = Read(*t, space);
            Axis(v, axis) = value;
            Write(*t, space, v);
        },
        endValue, duration)
        .SetLink(target);
}

// The end angle moved by whole turns to within half a turn of the start.
float Nearest(float start, float end)
{
    // std::remainder rounds to the nearest whole turn, so the result lies between -180 and 180.
    // From 350 to 10 the difference -340 becomes 20, and the end becomes 370: a turn of 20 degrees
    // forward and not 340 back.
    float const delta = std::remainder(end - start, 360.0f);
    return start + delta;
}

// Interpolates the three Euler angles separately and builds a quaternion from them at each step.
// Angles outside one turn, such as 370, are fine because they give the same rotation as 10.
TweenHandle Rotate(Transform& target, Space space, Vector3 endEuler, float duration)
{
    Transform* t = &target;
    auto read = [t, space] { return (space == Space::World ? t->Rotation() : t->LocalRotation()).EulerAngles(); };
    // Built with MakeTween and not Tweens::To so that the start adjustment can be set before the
    // tween is handed to Tweens::Start.
    auto const tween = MakeTween<ValueTween<Vector3>>(
        read, [t, space](Vector3 euler) {
            auto const rotation = engine::Quaternion::Euler(euler);
            if (space == Space::World)
                t->SetRotation(rotation);
            else
                t->SetLocalRotation(rotation);
        },
        endEuler, duration);
    // The short way: the end is chosen against the start angles when the tween starts.
    tween->SetStartAdjust([](Vector3 start, Vector3 end) { return Vector3(Nearest(start.x, end.x), Nearest(start.y, end.y), Nearest(start.z, end.z)); });
    return Tweens::Start(tween).SetLink(target);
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

// Uniform scaling: the one factor becomes the end value of all three axes, so 2 ends at (2, 2, 2)
// whatever the proportions were at the start.
TweenHandle TransformTweens::DOScale(Transform& target, float endValue, float duration)
{
    return DOScale(target, Vector3(endValue, endValue, endValue), duration);
}

TweenHandle TransformTweens::DORotate(Transform& target, Vector3 endEuler, float duration) { return Rotate(target, Space::World, endEuler, duration); }

TweenHandle TransformTweens::DOLocalRotate(Transform& target, Vector3 endEuler, float duration)
{
    return Rotate(target, Space::Local, endEuler, duration);
}

// No SetLink here, because the ShakeTween constructor links itself to the target. The settings are
// filled by position, so their order must follow the fields of ShakeTween::Settings; swapping the
// two bools would still compile.
TweenHandle TransformTweens::DOShakePosition(
    Transform& target, float duration, Vector3 strength, std::int32_t vibrato, float randomness, bool snapping, bool fadeOut)
{
    return Tweens::Start(MakeTween<ShakeTween>(target, duration, ShakeTween::Settings { strength, vibrato, randomness, snapping, fadeOut }));
}

// JumpTween also links itself in its constructor, and raises a jump count below 1 to 1, so the
// count is passed on unchecked.
TweenHandle TransformTweens::DOJump(Transform& target, Vector3 endValue, float jumpPower, std::int32_t jumpCount, float duration)
{
    return Tweens::Start(MakeTween<JumpTween>(target, endValue, jumpPower, jumpCount, duration));
}

}
