/*
 * Funnels the many coordinate setters into a few helpers that check the transform, check the
 * numbers, and then write a whole vector or quaternion back. Single-coordinate setters read the
 * current value first so the other components survive. The child functions work on the scene
 * objects behind the transform: one looks at direct children, the other gathers active descendants
 * and then destroys them.
 */
#include "foundation/TransformExtensions.h"

#include "foundation/FiniteCheck.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

#include <cmath>

namespace Brenmar {

using namespace platform;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Gate for the public functions: `what` only labels the log line, and a false result means the
// caller must return without touching `self`.
bool Usable(Transform* self, std::string_view what)
{
    if (!self) {
        platform::Log::Warning("TransformExtensions." + std::string(what) + ": called on no transform");
        return false;
    }
    return true;
}

// Picks which vector of the transform the shared helpers read and write, so each setter needs only
// one line.
enum class Value {
    Position,
    LocalPosition,
    LocalScale,
};

Vector3 Read(Transform const& t, Value value)
{
    // Local scale is the fallback here and in Write, so a new enumerator needs its own branch in
    // both.
    return value == Value::Position ? t.Position() : value == Value::LocalPosition ? t.LocalPosition() : t.LocalScale();
}

void Write(Transform& t, Value value, Vector3 v)
{
    if (value == Value::Position)
        t.SetPosition(v);
    else if (value == Value::LocalPosition)
        t.SetLocalPosition(v);
    else
        t.SetLocalScale(v);
}

void SetAll(Transform* self, Value value, Vector3 v)
{
    // The null check comes first and short-circuits, and a refused vector leaves all three
    // coordinates unchanged.
    if (Usable(self, "Set") && FiniteCheck::Accept(v, "TransformExtensions"))
        Write(*self, value, v);
}

// axis 0 x, 1 y, 2 z.
void SetOne(Transform* self, Value value, int axis, float f)
{
    if (!Usable(self, "Set") || !FiniteCheck::Accept(f, "TransformExtensions"))
        return;
    // Reads and writes in the same space: for Position this is the world position, so the two
    // untouched coordinates keep their world values. With (1, 2, 3), axis 1 and f = 9, the result
    // is (1, 9, 3).
    Vector3 v = Read(*self, value);
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = f;
    Write(*self, value, v);
}

void SetXY(Transform* self, Value value, engine::Vector2 pos)
{
    if (!Usable(self, "SetVec2") || !FiniteCheck::Accept(pos, "TransformExtensions"))
        return;
    // Starts from the current vector because `pos` has no z to supply.
    Vector3 v = Read(*self, value);
    v.x = pos.x;
    v.y = pos.y;
    Write(*self, value, v);
}

// Last step of all the local rotation setters. It repeats the null check because the
// four-component overload calls it directly.
void SetRotation(Transform* self, Quaternion q)
{
    if (!Usable(self, "SetLocalRotation"))
        return;
    // One bad component refuses the whole quaternion, so a rotation is never partly applied.
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
        platform::Log::Warning("TransformExtensions.SetLocalRotation: a value that is not a finite number is ignored");
        return;
    }
    self->SetLocalRotation(q);
}

// Lists each active child before its own descendants. The recursion ends at objects without active
// children.
void CollectActive(engine::SceneObject& object, std::vector<engine::SceneObject*>& found)
{
    for (auto* child : object.Children()) {
        // Skipping here also skips the recursion, so nothing below an inactive child is visited.
        if (!child->ActiveInHierarchy())
            continue;
        found.push_back(child);
        CollectActive(*child, found);
    }
}

}

void TransformExtensions::SetPosition(Transform* self, float x, float y, float z) { SetAll(self, Value::Position, { x, y, z }); }
void TransformExtensions::SetLocalPosition(Transform* self, float x, float y, float z) { SetAll(self, Value::LocalPosition, { x, y, z }); }
void TransformExtensions::SetLocalScale(Transform* self, float x, float y, float z) { SetAll(self, Value::LocalScale, { x, y, z }); }
void TransformExtensions::SetPositionX(Transform* self, float x) { SetOne(self, Value::Position, 0, x); }
void TransformExtensions::SetPositionY(Transform* self, float y) { SetOne(self, Value::Position, 1, y); }
void TransformExtensions::SetPositionZ(Transform* self, float z) { SetOne(self, Value::Position, 2, z); }
void TransformExtensions::SetLocalPositionX(Transform* self, float x) { SetOne(self, Value::LocalPosition, 0, x); }
void TransformExtensions::SetLocalPositionY(Transform* self, float y) { SetOne(self, Value::LocalPosition, 1, y); }
void TransformExtensions::SetLocalPositionZ(Transform* self, float z) { SetOne(self, Value::LocalPosition, 2, z); }
void TransformExtensions::SetLocalScaleX(Transform* self, float x) { SetOne(self, Value::LocalScale, 0, x); }
void TransformExtensions::SetLocalScaleY(Transform* self, float y) { SetOne(self, Value::LocalScale, 1, y); }
void TransformExtensions::SetLocalScaleZ(Transform* self, float z) { SetOne(self, Value::LocalScale, 2, z); }
void TransformExtensions::SetPositionVec2(Transform* self, engine::Vector2 pos) { SetXY(self, Value::Position, pos); }
void TransformExtensions::SetLocalPositionVec2(Transform* self, engine::Vector2 pos) { SetXY(self, Value::LocalPosition, pos); }

void TransformExtensions::SetLocalRotation(Transform* self, float x, float y, float z, float w) { SetRotation(self, { x, y, z, w }); }

void TransformExtensions::SetLocalRotation(Transform* self, float x, float y, float z)
{
    // Must be checked before the call, since reading the current w already dereferences `self`.
    if (Usable(self, "SetLocalRotation"))
        SetRotation(self, { x, y, z, self->LocalRotation().w });
}

void TransformExtensions::SetLocalRotationX(Transform* self, float x)
{
    if (!Usable(self, "SetLocalRotationX"))
        return;
    // Changes one raw component and keeps the other three, so the result need not have unit
    // length. The Y, Z and W setters work the same way.
    Quaternion q = self->LocalRotation();
    q.x = x;
    SetRotation(self, q);
}

void TransformExtensions::SetLocalRotationY(Transform* self, float y)
{
    if (!Usable(self, "SetLocalRotationY"))
        return;
    Quaternion q = self->LocalRotation();
    q.y = y;
    SetRotation(self, q);
}

void TransformExtensions::SetLocalRotationZ(Transform* self, float z)
{
    if (!Usable(self, "SetLocalRotationZ"))
        return;
    Quaternion q = self->LocalRotation();
    q.z = z;
    SetRotation(self, q);
}

void TransformExtensions::SetLocalRotationW(Transform* self, float w)
{
    if (!Usable(self, "SetLocalRotationW"))
        return;
    Quaternion q = self->LocalRotation();
    q.w = w;
    SetRotation(self, q);
}

void TransformExtensions::Reset(Transform* self, bool isLocal)
{
    if (!Usable(self, "Reset"))
        return;
    if (isLocal) {
        self->SetLocalPosition(Vector3::Zero());
        self->SetLocalRotation(Quaternion::Identity());
        self->SetLocalScale(Vector3::One());
        return;
    }
    // The world branch cancels inherited scale: with a local scale of 2 and a world scale of 6,
    // the new local scale is 1/3, which the parents' factor of 3 brings back to 1.
    self->SetPosition(Vector3::Zero());
    self->SetRotation(Quaternion::Identity());
    // A zero world scale axis gives 0, not infinity.
    self->SetLocalScale(Vector3::InverseScale(self->LocalScale(), self->LossyScale()));
}

Transform* TransformExtensions::FindChildRecursive(Transform* self, std::string_view name)
{
    if (!Usable(self, "FindChildRecursive"))
        return nullptr;
    for (auto* child : self->Object().Children()) {
        // Among children with equal names, the first in child order wins.
        if (child->Name() == name)
            return &child->GetTransform();
    }
    return nullptr;
}

void TransformExtensions::ReleaseAllChildren(Transform* self)
{
    if (!Usable(self, "ReleaseAllChildren"))
        return;
    // The list is complete before the first Destroy, so the walk does not depend on what
    // destruction does to the child lists.
    std::vector<engine::SceneObject*> found;
    CollectActive(self->Object(), found);
    for (auto* object : found)
        self->GetEngine().Destroy(*object);
}

}
