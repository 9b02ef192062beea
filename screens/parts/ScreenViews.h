#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Brenmar::Menu {

// What the terminal driver's `look` prints below the controls: the shared
// parts' lines (ScreenPartsView), then each screen family's own lines, in the
// order the families registered them with their scenes. The parts know no
// family; a family describes its own screen here. Every view starts from
// what the player sees (`Seen`, `IsSeen`): a screen covered by a pushed one
// keeps its objects active on the stack, but the stack hides its canvas.
class ScreenViews {
public:
    using Describer = std::function<std::vector<std::string>(platform::engine::Engine&)>;

    // Adds a family's lines to `engine`'s game; registering a family again
    // replaces its lines in place.
    static void Register(platform::engine::Engine& engine, std::string family, Describer describe);
    static std::vector<std::string> Describe(platform::engine::Engine& engine);

    // What a view appends to its line while its dialog reads every touch of
    // the screen (the touch acts whatever control lies under it).
    static constexpr char const* AnyTouch = "any touch completes the running part";
    // Whether a line of the view says so now.
    static bool AnyTouchActs(platform::engine::Engine& engine);

    // Whether the player sees `part` now. A screen is judged by its canvas,
    // which the stack hides once another screen covers it (its own object
    // stays active while it waits on the stack). Anything else must be
    // active, not going away, and, on a canvas, on one that is drawn: a
    // dialog over a screen leaves both drawn; the battle switches the menus'
    // roots off.
    static bool IsSeen(platform::engine::Component const& part);
    // The components of type T the player sees, in the engine's search order.
    template<typename T>
    static std::vector<T*> Seen(platform::engine::Engine& engine)
    {
        auto found = engine.FindObjectsOfType<T>();
        std::erase_if(found, [](T const* each) { return !IsSeen(*each); });
        return found;
    }
    template<typename T>
    static T* FirstSeen(platform::engine::Engine& engine)
    {
        auto const seen = Seen<T>(engine);
        return seen.empty() ? nullptr : seen.front();
    }

    // How every view writes what a text and an image show: the text without
    // its rich tags; the sprite's name, "none" or "hidden".
    static std::string TextOf(platform::engine::Ref<platform::ui::Text> const& text);
    static std::string SpriteOf(platform::engine::Ref<platform::ui::Image> const& image);

private:
    std::vector<std::pair<std::string, Describer>> m_families;
};

}
