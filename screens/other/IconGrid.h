#pragma once

#include "platform/engine/Forward.h"

#include <cstddef>
#include <string>

namespace Brenmar::Menu {

// The icon grids of the item list and the favourite icon chooser: icons of
// one size in rows under a content object anchored at its top, the content
// as tall as its rows so its scroll view can reach the last one.
class IconGrid {
public:
    static constexpr std::size_t Columns = 4;
    static constexpr float CellSize = 240.0f;

    // Places `icon` at `index` in reading order and names it and its button
    // "`name`_`index`", so the driver and tests can tap it by that name.
    static void Place(platform::engine::SceneObject& icon, std::size_t index, std::string const& name);
    // Sizes `content` for `count` icons.
    static void Fit(platform::engine::SceneObject& content, std::size_t count);
};

}
