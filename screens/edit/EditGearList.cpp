/*
 * Arranges card entries in a centred grid under one parent, sizes that parent to the rows used,
 * and moves a selection marker between icons and its parking place. The methods keep no state
 * between calls; each works only on the objects passed in.
 */
#include "screens/edit/EditGearList.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Brenmar::Menu {

void EditGearList::NameIcon(platform::engine::SceneObject& icon, std::string const& name)
{
    icon.SetName(name);
    if (auto* button = icon.GetComponentInChildren<platform::ui::Selectable>(platform::engine::IncludeInactive::Yes))
        button->Object().SetName(name);
}

void EditGearList::Place(platform::engine::SceneObject& content, std::vector<platform::engine::SceneObject*> const& entries, Grid grid)
{
    // Zero columns counts as one, because the code below divides by this number.
    auto const columns = grid.columns == 0 ? std::size_t { 1 } : grid.columns;
    auto const left = -grid.cellWidth * static_cast<float>(columns) / 2.0f;
    std::size_t index = 0;
    for (auto* entry : entries) {
        if (!entry)
            continue;
        entry->SetSiblingIndex(content.Children().size());
        if (auto* rect = entry->GetComponent<platform::ui::RectTransform>()) {
            auto const column = static_cast<float>(index % columns);
            auto const row = static_cast<float>(index / columns);
            rect->SetAnchorMin({ 0.5f, 1.0f });
            rect->SetAnchorMax({ 0.5f, 1.0f });
            // With 4 columns and cells of 100 by 120, left is -200, so index 5 (column 1, row 1)
            // lands at -50, -180.
            rect->SetAnchoredPosition({ left + grid.cellWidth * (column + 0.5f), -grid.cellHeight * (row + 0.5f) });
        }
        // Null entries never get here, so they leave no gap in the grid.
        ++index;
    }
    // Rounds up: 9 entries in 4 columns take 3 rows.
    auto const rows = (index + columns - 1) / columns;
    if (auto* rect = content.GetComponent<platform::ui::RectTransform>())
        rect->SetSizeDelta({ rect->SizeDelta().x, grid.cellHeight * static_cast<float>(rows) });
}

void EditGearList::MoveMarker(platform::engine::SceneObject* marker, platform::engine::SceneObject* icon, platform::engine::SceneObject* parking)
{
    if (!marker)
        return;
    marker->SetParent(icon ? icon : parking, platform::engine::KeepWorld::No);
    if (icon)
        marker->SetSiblingIndex(0);
}

}
