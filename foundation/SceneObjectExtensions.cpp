/*
 * Null-tolerant helpers that forward to a scene object's parent, transform or engine. The position
 * and scale setters pass their vector through FiniteCheck first, and the rectangle helpers act
 * only when the object's transform turns out to be a RectTransform.
 */
#include "foundation/SceneObjectExtensions.h"

#include "foundation/FiniteCheck.h"
#include "foundation/RectTransformExtensions.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Brenmar {

using namespace platform;
using engine::SceneObject;
using engine::Vector3;

// Mirror image of SetParentObject: here `obj` is the one that moves, there it is `self`.
void SceneObjectExtensions::AddChildrenObject(SceneObject* self, SceneObject* obj, bool)
{
    if (self && obj)
        obj->SetParent(self, engine::KeepWorld::Yes);
}

void SceneObjectExtensions::SetParentObject(SceneObject* self, SceneObject* obj, bool)
{
    if (self && obj)
        self->SetParent(obj, engine::KeepWorld::Yes);
}

void SceneObjectExtensions::Release(SceneObject* self, float delay)
{
    if (self)
        self->GetEngine().Destroy(*self, delay);
}

void SceneObjectExtensions::UpdatePosition(SceneObject* self, Vector3 pos)
{
    // The target is tested first, so a missing one skips the finite check as well. The text tells
    // FiniteCheck which operation the value came from.
    if (self && FiniteCheck::Accept(pos, "SceneObjectExtensions.UpdatePosition"))
        self->GetTransform().SetPosition(pos);
}

void SceneObjectExtensions::UpdateLocalPosition(SceneObject* self, Vector3 pos)
{
    if (self && FiniteCheck::Accept(pos, "SceneObjectExtensions.UpdateLocalPosition"))
        self->GetTransform().SetLocalPosition(pos);
}

void SceneObjectExtensions::UpdateLocalScale(SceneObject* self, Vector3 scale)
{
    if (self && FiniteCheck::Accept(scale, "SceneObjectExtensions.UpdateLocalScale"))
        self->GetTransform().SetLocalScale(scale);
}

void SceneObjectExtensions::ResetRectTransform(SceneObject* self)
{
    // The cast gives null for a plain transform, which is how other objects stay untouched.
    auto* rect = self ? dynamic_cast<ui::RectTransform*>(&self->GetTransform()) : nullptr;
    if (!rect)
        return;
    rect->SetSizeDelta({ 0.0f, 0.0f });
    rect->SetLocalPosition(Vector3::Zero());
    rect->SetLocalScale(Vector3::One());
}

void SceneObjectExtensions::SetAnchoredPosition(SceneObject* self, float posX, float posY)
{
    // No finite check happens at this level; both values go on to RectTransformExtensions as
    // given.
    if (auto* rect = self ? dynamic_cast<ui::RectTransform*>(&self->GetTransform()) : nullptr)
        RectTransformExtensions::SetAnchoredPosition(rect, posX, posY);
}

}
