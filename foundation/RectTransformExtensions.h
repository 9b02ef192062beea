#pragma once

#include "platform/ui/Forward.h"

namespace Brenmar {

// Layout setters of a rectangle transform; "one kept" forms change one
// coordinate. The rectangle must exist: a missing one gives a log line and
// nothing else.
class RectTransformExtensions {
public:
    static void SetAnchoredPosition(platform::ui::RectTransform* self, float x, float y);
    static void SetAnchoredPositionX(platform::ui::RectTransform* self, float x);
    static void SetAnchoredPositionY(platform::ui::RectTransform* self, float y);
    static void SetSizeDelta(platform::ui::RectTransform* self, float x, float y);
    static void SetSizeDeltaX(platform::ui::RectTransform* self, float x);
    static void SetSizeDeltaY(platform::ui::RectTransform* self, float y);
    static void SetOffSetMin(platform::ui::RectTransform* self, float left, float bottom);
    static void SetOffSetMax(platform::ui::RectTransform* self, float right, float top);
};

}
