#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Forward.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// What the terminal driver and scenario tests see and do: find controls by
// object name among the active objects, read the texts a player would see,
// and touch the screen through the same touch routing as a finger, so a
// covered or switched-off control cannot be used.
class UiInspector {
public:
    explicit UiInspector(engine::Engine& engine, float frameSeconds = 1.0f / 30.0f)
        : m_engine(engine)
        , m_frameSeconds(frameSeconds)
    {
    }
    // Runs one frame; by default a step of `frameSeconds`. The driver puts
    // its own frame (with its pacing) here.
    void SetStepper(std::function<void()> stepper) { m_stepper = std::move(stepper); }

    enum class TapResult {
        Tapped,          // the touch reached the control
        NotFound,        // no active object of that name with a control
        NotInteractable, // reached it, but it is switched off
        Blocked,         // something above it took the touch
        OffScreen,       // its centre is not on the screen
    };
    struct TapOutcome {
        TapResult result { TapResult::NotFound };
        // The object that took the touch instead (Blocked).
        std::string blockedBy;
        // What that touch clicks (Blocked): none when nothing there acts on it.
        engine::Ref<engine::SceneObject> receiver;
    };
    struct VisibleText {
        std::string path;
        std::string text;
        Text const* component { nullptr };
    };
    struct ControlInfo {
        std::string name;
        // Unique among the objects (SceneObject::UniquePath).
        std::string path;
        bool interactable { false };
        Selectable* control { nullptr };
    };

    // The first active object named `name` with a selectable control
    // (button, toggle, slider, input field), in tree order.
    Selectable* FindSelectable(std::string_view name) const;
    Button* FindButton(std::string_view name) const;
    bool IsInteractable(std::string_view name) const;
    // The centre of the control's rectangle in screen pixels.
    std::optional<engine::Vector2> ScreenCenter(RectTransform const& rect) const;

    // What a tap on the control's centre would do now, touching nothing.
    TapOutcome Check(Selectable const& control) const;
    // Presses and releases the finger over the control's centre, stepping
    // one frame after each.
    TapOutcome Tap(std::string_view name);
    TapOutcome Tap(Selectable& control);
    // The same at a screen point, whatever is there.
    void TapAt(engine::Vector2 point);
    // A finger down at `from`, moved in `frames` equal steps to `to`, and up.
    void Swipe(engine::Vector2 from, engine::Vector2 to, int frames);
    // One leg of a gesture: the finger moves to `to` in `frames` equal steps
    // (at least one), a frame each; a leg to where the finger is holds it
    // still for that many frames.
    struct GestureLeg {
        engine::Vector2 to;
        int frames { 1 };
    };
    // A finger down at `from`, along the legs in order, and up.
    void Swipe(engine::Vector2 from, std::vector<GestureLeg> const& legs);
    // Types into the focused input field; false when none is focused.
    bool Type(std::string_view text);

    // Texts that are drawn with some opacity, in tree order, rich-text tags left out.
    std::vector<VisibleText> VisibleTexts() const;
    // Drawn buttons and other controls, in tree order: what the screen shows.
    std::vector<ControlInfo> VisibleControls() const;

private:
    void Step();

    engine::Engine& m_engine;
    float m_frameSeconds;
    std::function<void()> m_stepper;
};

}
