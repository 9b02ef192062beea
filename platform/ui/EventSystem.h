#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiRaycaster.h"

#include <optional>

namespace platform::ui {

// Routes the first touch to the UI, once per frame on its frame step (the
// first scene holds one, as every UI scene needs one). The touch goes to the
// topmost element under it (UiRaycaster) and from there, up the tree, to the
// first object whose components take the event:
// - Began: enter, pointer down (the object that takes it, or else the one
//   that takes clicks, is the pressed object), and a drag handler found
//   from the same element is remembered;
// - Moved or Stationary: enter and exit follow the finger; once it has moved
//   `DragThreshold` pixels from the press, the drag begins on the drag
//   handler, which then takes the moves; a drag started by another object
//   (a scroll view under a button) releases the pressed object without a
//   click;
// - Ended: pointer up on the pressed object, a click when the finger is
//   still over that same object, end of drag, exit; Canceled: the same
//   without the click.
// A press on an element under a canvas group that is not interactable
// reaches no handler at all (the element still stops the touch), so nothing
// below such a group is pressed, clicked or dragged by it.
// Everything an element does in its handlers settles before the next one
// is called; objects it destroys stay until the end of the frame.
class EventSystem : public engine::Component {
public:
    static constexpr float DragThreshold = 10.0f;

    // The first active and enabled event system of the current engine.
    static EventSystem* Current();

    // The object that a tap on `touched` (the topmost element under the
    // finger) clicks: the first one from it upwards with a component that
    // takes clicks; none under a canvas group that lets nothing act.
    static engine::SceneObject* ClickReceiver(engine::SceneObject* touched);

    // Whether the first touch of this frame is over a UI element.
    bool IsPointerOverGameObject();
    PointerEventData const& Pointer() const { return m_pointer; }

    engine::SceneObject* CurrentSelected() const { return m_selected.Get(); }
    void SetSelectedGameObject(engine::SceneObject* object);

    // Routes this frame's touch (the frame step calls it; a second call in
    // the same frame does nothing).
    void Process();

protected:
    void OnEnable() override;
    void OnFrame() override { Process(); }
    void OnDisable() override;

private:
    void ProcessPress(std::optional<RaycastHit> const& hit);
    void ProcessRelease(bool canceled, std::optional<RaycastHit> const& hit);
    void ProcessDrag();
    void HandleEnterExit(engine::SceneObject* entered);
    void DeselectUnless(engine::SceneObject* pressed);

    PointerEventData m_pointer;
    engine::Ref<engine::SceneObject> m_selected;
    std::int64_t m_processedFrame { -1 };
    std::int64_t m_overFrame { -1 };
    bool m_over { false };
};

}
