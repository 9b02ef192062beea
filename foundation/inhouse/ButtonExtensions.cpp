#include "foundation/inhouse/ButtonExtensions.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"

namespace Pellorin {

using platform::ui::ListenerState;
using platform::ui::PointerEventData;
using platform::ui::SelectionState;

void ButtonExtensions::OnPointerDown(PointerEventData& data)
{
    Button::OnPointerDown(data);
    onButtonDown.Invoke();
    timer = PressTime;
    longPressed = false;
    Pressed = true;
    OnCancelClikcEvent(false);
}

void ButtonExtensions::OnFrame()
{
    timer -= GetEngine().GetTime().DeltaTime();
    if (timer < 0.0f && Pressed) {
        Pressed = false;
        onLongPresse.Invoke();
        longPressed = true;
    }
}

void ButtonExtensions::OnPointerUp(PointerEventData& data)
{
    if (cancelLongPresseOnScroll)
        Pressed = false;
    Button::OnPointerUp(data);
    onButtonUp.Invoke();
}

void ButtonExtensions::OnPointerClick(PointerEventData& data)
{
    if (longPressed)
        OnCancelClikcEvent(true);
    Pressed = false;
    Button::OnPointerClick(data);
}

void ButtonExtensions::OnCancelClikcEvent(bool set)
{
    for (int i = 0; i < onClick.GetPersistentEventCount(); ++i)
        onClick.SetPersistentListenerState(i, set ? ListenerState::Off : ListenerState::RuntimeOnly);
}

platform::engine::Color ButtonExtensions::GetStateColor(SelectionState state) const
{
    switch (state) {
    case SelectionState::Normal:
        return Colors().normalColor;
    case SelectionState::Highlighted:
        return Colors().highlightedColor;
    case SelectionState::Pressed:
        return Colors().pressedColor;
    case SelectionState::Disabled:
        return Colors().disabledColor;
    default:
        return platform::engine::Color::White();
    }
}

void ButtonExtensions::DoStateTransition(SelectionState state, bool instant)
{
    Button::DoStateTransition(state, instant);
    if (!isSyncChildrenColor || !Object().ActiveInHierarchy() || GetTransition() != platform::ui::Transition::ColorTint)
        return;
    platform::engine::Color const color = GetStateColor(state);
    float const m = Colors().colorMultiplier;
    platform::engine::Color const tinted { color.r * m, color.g * m, color.b * m, color.a * m };
    float const duration = instant ? 0.0f : Colors().fadeDuration;
    for (platform::ui::Graphic* graphic : GetComponentsInChildren<platform::ui::Graphic>()) {
        if (graphic->Object().Tag() != IgnoreSyncColorTag)
            graphic->CrossFadeColor(tinted, duration, true, true);
    }
}

}
