#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cstddef>
#include <utility>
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
    // Puts the selection marker under the chosen icon as its first child,
    // or, with no icon, back where it is parked.
    static void MoveMarker(platform::engine::SceneObject* marker, platform::engine::SceneObject* icon, platform::engine::SceneObject* parking);

    // Drops entries that went, sorts the rest by `key(entry)` (a card's
    // rarity and master id) descending, and places them under `content`.
    template<typename TEntry, typename Key>
    static void SortAndPlace(std::vector<platform::engine::Ref<TEntry>>& entries, platform::engine::SceneObject* content, Grid grid, Key key)
    {
        std::erase_if(entries, [](auto const& entry) { return !entry; });
        std::stable_sort(entries.begin(), entries.end(), [&](auto const& a, auto const& b) { return key(*b) < key(*a); });
        if (!content)
            return;
        std::vector<platform::engine::SceneObject*> order;
        for (auto const& entry : entries)
            order.push_back(&entry->Object());
        Place(*content, order, grid);
    }
};

}
