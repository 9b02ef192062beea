#pragma once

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
// family; a family describes its own screen here.
class ScreenViews {
public:
    using Describer = std::function<std::vector<std::string>(platform::engine::Engine&)>;

    // Adds a family's lines to `engine`'s game; registering a family again
    // replaces its lines in place.
    static void Register(platform::engine::Engine& engine, std::string family, Describer describe);
    static std::vector<std::string> Describe(platform::engine::Engine& engine);

    // How every view writes what a text and an image show: the text without
    // its rich tags; the sprite's name, "none" or "hidden".
    static std::string TextOf(platform::engine::Ref<platform::ui::Text> const& text);
    static std::string SpriteOf(platform::engine::Ref<platform::ui::Image> const& image);

private:
    std::vector<std::pair<std::string, Describer>> m_families;
};

}
