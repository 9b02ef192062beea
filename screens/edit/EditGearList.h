#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Menu {

// What the skill and equipment screens share of their card lists: entries
// stacked in rows under a content object anchored at its top (the content as
// tall as its rows, so its scroll view reaches the last one), and card icons
// named so the driver and tests tap them by name.
class EditGearList {
public:
    static constexpr float RowHeight = 230.0f;

    // Names the icon and its button.
    static void NameIcon(platform::engine::SceneObject& icon, std::string const& name);
    // Moves each entry, in this order, to the end of `content` and into its
    // row; then sizes `content` for them.
    static void Place(platform::engine::SceneObject& content, std::vector<platform::engine::SceneObject*> const& entries);
};

}
