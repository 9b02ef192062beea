#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Camera.h"

namespace platform::ui {

// One pointer (the first touch) as the event system routes it.
struct PointerEventData {
    engine::Vector2 position;
    engine::Vector2 pressPosition;
    // Movement since the previous frame, in pixels.
    engine::Vector2 delta;
    // The camera of the canvas that was hit at the press (null: overlay).
    engine::Ref<Camera> pressEventCamera;
    // The object under the pointer now, and at the press.
    engine::Ref<engine::SceneObject> pointerCurrentRaycast;
    engine::Ref<engine::SceneObject> rawPointerPress;
    // The objects that took the press, the drag and the hover.
    engine::Ref<engine::SceneObject> pointerPress;
    engine::Ref<engine::SceneObject> pointerDrag;
    engine::Ref<engine::SceneObject> pointerEnter;
    bool dragging { false };
    bool eligibleForClick { false };
    bool useDragThreshold { true };
    int clickCount { 0 };
};

}
