#pragma once

#include "platform/engine/Forward.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Brenmar::Menu {

// What the skill and equipment screens share of their card lists: entries
// in a grid under a content object anchored at its top (the content as
// tall as its rows, so its scroll view reaches the last one), and card icons
// named so the driver and tests tap them by name.
class EditGearList {
public:
    // Cells of one size, `columns` to a row, centred on the content's middle.
    struct Grid {
        std::size_t columns { 1 };
        float cellWidth { 0.0f };
        float cellHeight { 0.0f };
    };

    // Names the icon and its button.
    static void NameIcon(platform::engine::SceneObject& icon, std::string const& name);
    // Moves each entry, in this order, to the end of `content` and into its
    // cell in reading order; then sizes `content` for them.
    static void Place(platform::engine::SceneObject& content, std::vector<platform::engine::SceneObject*> const& entries, Grid grid);
};

}
