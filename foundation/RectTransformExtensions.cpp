/*
 * Sets the position, size and edge offsets of a rectangle transform through static calls that
 * accept a null pointer. Each setter asks Exists first and does nothing when there is no
 * rectangle.
 */
#include "foundation/RectTransformExtensions.h"

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace Brenmar {

using platform::ui::RectTransform;

namespace {

// Logs the warning itself, so a setter needs just this one test before it touches the pointer.
bool Exists(RectTransform* self)
{
    if (!self)
        platform::Log::Warning("RectTransformExtensions: called on no rectangle transform");
    return self != nullptr;
}

}

void RectTransformExtensions::SetAnchoredPosition(RectTransform* self, float x, float y)
{
    if (Exists(self))
        self->SetAnchoredPosition({ x, y });
}

void RectTransformExtensions::SetAnchoredPositionX(RectTransform* self, float x)
{
    // The platform sets both coordinates together, so y is read back and passed again: (10, 20)
    // with x = 5 becomes (5, 20).
    if (Exists(self))
        self->SetAnchoredPosition({ x, self->AnchoredPosition().y });
}

void RectTransformExtensions::SetAnchoredPositionY(RectTransform* self, float y)
{
    if (Exists(self))
        self->SetAnchoredPosition({ self->AnchoredPosition().x, y });
}

void RectTransformExtensions::SetSizeDelta(RectTransform* self, float x, float y)
{
    if (Exists(self))
        self->SetSizeDelta({ x, y });
}

void RectTransformExtensions::SetSizeDeltaX(RectTransform* self, float x)
{
    // The height is read back in the same way, so only the width changes.
    if (Exists(self))
        self->SetSizeDelta({ x, self->SizeDelta().y });
}

void RectTransformExtensions::SetSizeDeltaY(RectTransform* self, float y)
{
    if (Exists(self))
        self->SetSizeDelta({ self->SizeDelta().x, y });
}

void RectTransformExtensions::SetOffSetMin(RectTransform* self, float left, float bottom)
{
    if (Exists(self))
        self->SetOffsetMin({ left, bottom });
}

void RectTransformExtensions::SetOffSetMax(RectTransform* self, float right, float top)
{
    if (Exists(self))
        self->SetOffsetMax({ right, top });
}

}
