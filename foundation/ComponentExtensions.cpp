/*
 * Applies small changes to a component's scene object or transform once the pointer has been
 * checked. The vector setters pass their value through FiniteCheck before writing, the single-axis
 * setters share SetAxis, and the size setters share RectOf, which limits them to rectangle
 * transforms. The parenting calls translate their flag with Keep and differ only in which side is
 * moved.
 */
#include "foundation/ComponentExtensions.h"

#include "foundation/FiniteCheck.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Brenmar {

using namespace platform;
using engine::Component;
using engine::Vector3;

namespace {

engine::KeepWorld Keep(bool worldPositionStays) { return worldPositionStays ? engine::KeepWorld::Yes : engine::KeepWorld::No; }

// Sets one axis of the world (or local) position, keeping the other two.
void SetAxis(Component* self, int axis, float value, bool local)
{
    // The value is checked before anything is read or written, so a NaN or infinity leaves the old
    // position whole.
    if (!self || !FiniteCheck::Accept(value, "ComponentExtensions"))
        return;
    // The read and the write must use the same space: a world position written back as a local one
    // would shift an object under a moved parent. Setting axis 1 of (1, 2, 3) to 5 writes (1, 5,
    // 3).
    auto& transform = self->GetTransform();
    Vector3 position = local ? transform.LocalPosition() : transform.Position();
    (axis == 0 ? position.x : axis == 1 ? position.y : position.z) = value;
    if (local)
        transform.SetLocalPosition(position);
    else
        transform.SetPosition(position);
}

// Gives null both for a missing component and for a plain transform, so the size setters need a
// single check.
ui::RectTransform* RectOf(Component* self) { return self ? dynamic_cast<ui::RectTransform*>(&self->GetTransform()) : nullptr; }

}

bool ComponentExtensions::IsActiveSelf(Component const* self) { return self && self->Object().ActiveSelf(); }

Component* ComponentExtensions::UpdateActive(Component* self, bool active, bool ifNeeded)
{
    if (!self)
        return nullptr;
    // An object that is already active is left alone whatever `active` says, so passing false
    // together with `ifNeeded` does not hide it.
    if (ifNeeded && self->Object().ActiveSelf())
        return self;
    self->Object().SetActive(active);
    return self;
}

Component* ComponentExtensions::UpdateName(Component* self, std::string name)
{
    if (self)
        self->Object().SetName(std::move(name));
    // Returned even when null, so calls can be chained without a check between them.
    return self;
}

void ComponentExtensions::Release(Component* self, float delay)
{
    // The whole scene object goes, with its other components, not just this one.
    if (self)
        self->GetEngine().Destroy(self->Object(), delay);
}

Vector3 ComponentExtensions::GetPosition(Component const* self) { return self ? self->GetTransform().Position() : Vector3::Zero(); }

Vector3 ComponentExtensions::GetLocalPosition(Component const* self) { return self ? self->GetTransform().LocalPosition() : Vector3::Zero(); }

void ComponentExtensions::UpdatePosition(Component* self, Vector3 pos)
{
    if (self && FiniteCheck::Accept(pos, "ComponentExtensions.UpdatePosition"))
        self->GetTransform().SetPosition(pos);
}

void ComponentExtensions::UpdateLocalPosition(Component* self, Vector3 pos)
{
    if (self && FiniteCheck::Accept(pos, "ComponentExtensions.UpdateLocalPosition"))
        self->GetTransform().SetLocalPosition(pos);
}

void ComponentExtensions::UpdatePositionX(Component* self, float value) { SetAxis(self, 0, value, false); }
void ComponentExtensions::UpdatePositionY(Component* self, float value) { SetAxis(self, 1, value, false); }
void ComponentExtensions::UpdatePositionZ(Component* self, float value) { SetAxis(self, 2, value, false); }
void ComponentExtensions::UpdateLocalPositionX(Component* self, float value) { SetAxis(self, 0, value, true); }
void ComponentExtensions::UpdateLocalPositionY(Component* self, float value) { SetAxis(self, 1, value, true); }
void ComponentExtensions::UpdateLocalPositionZ(Component* self, float value) { SetAxis(self, 2, value, true); }

void ComponentExtensions::UpdateLocalScale(Component* self, Vector3 scale)
{
    if (self && FiniteCheck::Accept(scale, "ComponentExtensions.UpdateLocalScale"))
        self->GetTransform().SetLocalScale(scale);
}

void ComponentExtensions::UpdateSizeDelta(Component* self, float width, float height)
{
    if (auto* rect = RectOf(self))
        rect->SetSizeDelta({ width, height });
}

void ComponentExtensions::UpdateSizeDeltaW(Component* self, float width)
{
    // The current height is read back because the size can only be written here as a pair.
    if (auto* rect = RectOf(self))
        rect->SetSizeDelta({ width, rect->SizeDelta().y });
}

void ComponentExtensions::UpdateSizeDeltaH(Component* self, float height)
{
    if (auto* rect = RectOf(self))
        rect->SetSizeDelta({ rect->SizeDelta().x, height });
}

void ComponentExtensions::SetParentObject(Component* self, Component* obj, bool worldPositionStays)
{
    if (self && obj)
        self->Object().SetParent(&obj->Object(), Keep(worldPositionStays));
}

void ComponentExtensions::SetParentObject(Component* self, engine::SceneObject* obj, bool worldPositionStays)
{
    if (self && obj)
        self->Object().SetParent(obj, Keep(worldPositionStays));
}

void ComponentExtensions::AddChildrenObject(Component* self, Component* obj, bool worldPositionStays)
{
    // The roles are swapped against SetParentObject: here `obj` is the one that moves.
    if (self && obj)
        obj->Object().SetParent(&self->Object(), Keep(worldPositionStays));
}

void ComponentExtensions::AddChildrenObject(Component* self, engine::SceneObject* obj, bool worldPositionStays)
{
    if (self && obj)
        obj->SetParent(&self->Object(), Keep(worldPositionStays));
}

}
