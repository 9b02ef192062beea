#include "screens/other/IconGrid.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Brenmar::Menu {

void IconGrid::Place(platform::engine::SceneObject& icon, std::size_t index, std::string const& name)
{
    auto const named = name + "_" + std::to_string(index);
    icon.SetName(named);
    // The icon's button carries the name too, so a tap by the icon's name reaches it.
    if (auto* button = icon.GetComponentInChildren<platform::ui::Selectable>())
        button->Object().SetName(named);
    auto* rect = icon.GetComponent<platform::ui::RectTransform>();
    if (!rect)
        return;
    auto const column = static_cast<float>(index % Columns);
    auto const row = static_cast<float>(index / Columns);
    // Cells are centred in their column, rows run down from the content's top edge.
    rect->SetAnchorMin({ 0.5f, 1.0f });
    rect->SetAnchorMax({ 0.5f, 1.0f });
    auto const left = -CellSize * static_cast<float>(Columns) / 2.0f;
    rect->SetAnchoredPosition({ left + CellSize * (column + 0.5f), -CellSize * (row + 0.5f) });
}

void IconGrid::Fit(platform::engine::SceneObject& content, std::size_t count)
{
    auto* rect = content.GetComponent<platform::ui::RectTransform>();
    if (!rect)
        return;
    auto const rows = (count + Columns - 1) / Columns;
    rect->SetSizeDelta({ rect->SizeDelta().x, CellSize * static_cast<float>(rows) });
}

}
