#pragma once

#include "platform/engine/Forward.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiInspector.h"

#include <optional>
#include <ostream>
#include <string>

namespace app {

// The driver's `look`: what a player sees, top-most first. The screen size,
// then each open dialog (latest first) and then the current screen with its
// name; for each, its drawn texts and its controls with their label, their
// rectangle in screen pixels (x,y of the bottom-left corner, then width x
// height; the coordinates of `tap X Y` and `swipe`) and whether a tap on
// them would be taken now, or why not.
class PlayerView {
public:
    explicit PlayerView(platform::ui::UiInspector const& inspector)
        : m_inspector(inspector)
    {
    }

    void Print(platform::engine::Engine& engine, std::ostream& out) const;

    // Why a tap with that outcome on the control does nothing (covered by
    // what, disabled, its dialog still opening), or empty when it is taken.
    static std::string Refusal(platform::ui::UiInspector::TapOutcome const& outcome, platform::ui::Selectable const& control);

    // "x,y wxh" in screen pixels, or empty for a control on no canvas.
    static std::string ScreenRectangle(platform::ui::Selectable const& control);
    // The rectangle's bounds in screen pixels, or none on no canvas.
    static std::optional<platform::ui::Rect> ScreenBounds(platform::ui::RectTransform const& rect);

private:
    platform::ui::UiInspector const& m_inspector;
};

}
