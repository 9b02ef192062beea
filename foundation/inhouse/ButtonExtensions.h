#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvent.h"

namespace Pellorin {

// The game's button: press and release events, a long press of 0.4 s that
// keeps the click from running its design-time actions, and a colour tint
// that also reaches the button's child graphics.
class ButtonExtensions : public platform::ui::Button {
public:
    static constexpr float PressTime = 0.4f;
    // Objects with this tag keep their own colour under the tint.
    static constexpr char const* IgnoreSyncColorTag = "IgnoreSyncColor";

    bool isSyncChildrenColor { true };
    // A release before the long press time cancels the long press.
    bool cancelLongPresseOnScroll { true };
    platform::ui::UiEvent<> onLongPresse;
    platform::ui::UiEvent<> onButtonDown;
    platform::ui::UiEvent<> onButtonUp;

    float timer { 0.0f };
    bool longPressed { false };
    bool Pressed { false };

    void OnPointerDown(platform::ui::PointerEventData& data) override;
    void OnPointerUp(platform::ui::PointerEventData& data) override;
    void OnPointerClick(platform::ui::PointerEventData& data) override;

    // Design-time click listeners off (true) or back on while the game runs (false).
    void OnCancelClikcEvent(bool set);
    platform::engine::Color GetStateColor(platform::ui::SelectionState state) const;

protected:
    void DoStateTransition(platform::ui::SelectionState state, bool instant) override;

private:
    // The long press counts down only while a press lasts: a routine the
    // press starts, which a release, a click or the button's disabling ends.
    static platform::engine::Routine CountLongPress(ButtonExtensions* self);

    platform::engine::RoutineHandle m_longPress;
};

}
