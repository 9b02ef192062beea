/*
 * Turns pointer events into press, release and long-press events and spreads the button's tint
 * over its child graphics. A press resets the shared timer and flags and starts CountLongPress,
 * which runs while Pressed holds; a click, or a release if so configured, clears it. A completed
 * long press sets longPressed, which makes the following click switch off the design-time
 * listeners until the next press.
 */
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
    // Turns back on what the click after an earlier long press switched off.
    OnCancelClikcEvent(false);
    // One countdown per press, even when a second press lands before the release.
    StopRoutine(m_longPress);
    m_longPress = IsActiveAndEnabled() ? StartRoutine(CountLongPress(this)) : platform::engine::RoutineHandle {};
}

// This frame's step runs at once, as the press lands; later ones a frame
// each, until the long press or the press's end.
platform::engine::Routine ButtonExtensions::CountLongPress(ButtonExtensions* self)
{
    while (self->Pressed) {
        // With frames of 0.25 s the timer goes from 0.4 to 0.15 and then to -0.1, so the event
        // fires on the second step.
        self->timer -= self->GetEngine().GetTime().DeltaTime();
        if (self->timer < 0.0f) {
            self->Pressed = false;
            self->onLongPresse.Invoke();
            self->longPressed = true;
            co_return;
        }
        co_await platform::engine::NextFrame();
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
    // Has to come before the base call, which would otherwise run the design-time listeners.
    if (longPressed)
        OnCancelClikcEvent(true);
    Pressed = false;
    Button::OnPointerClick(data);
}

void ButtonExtensions::OnCancelClikcEvent(bool set)
{
    // Covers persistent listeners only, so those added from code still hear the click.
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
    // The multiplier scales alpha too, so a value below 1 also makes the children more
    // transparent.
    platform::engine::Color const tinted { color.r * m, color.g * m, color.b * m, color.a * m };
    float const duration = instant ? 0.0f : Colors().fadeDuration;
    for (platform::ui::Graphic* graphic : GetComponentsInChildren<platform::ui::Graphic>()) {
        if (graphic->Object().Tag() != IgnoreSyncColorTag)
            graphic->CrossFadeColor(tinted, duration, true, true);
    }
}

}
