/*
 * Keeps a row of costume icons in step with a list of costumes. SetDataList stores the list and
 * ReloadData matches the icons to it, reusing those that exist, then places and fills each one.
 * The refresh and loading methods go through ActiveCells, so icons that are inactive in the
 * hierarchy are neither refreshed nor waited for.
 */
#include "screens/home/CostumeDialogScrollController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/home/CostumeDialog.h"
#include "screens/home/CostumeIcon.h"

#include <string>

namespace Brenmar::Menu {

void CostumeDialogScrollController::SetDataList(CostumeDialog* dialog, std::vector<std::shared_ptr<Data::CostumeData>> data,
    float normalizedPosition, std::function<void(std::shared_ptr<Data::CostumeData>)> onTapped)
{
    _dialog = dialog;
    _data = std::move(data);
    onCellButtonTapped = std::move(onTapped);
    // An empty list hides the view, and the reload below then removes the icons left from the
    // previous list.
    if (auto* shown = view.Get())
        shown->SetActive(!_data.empty());
    ReloadData(normalizedPosition);
}

void CostumeDialogScrollController::ReloadData(float normalizedPosition)
{
    auto* scroll = scrollRect.Get();
    auto* content = scroll ? scroll->Content() : nullptr;
    if (!content)
        return;
    // Icons destroyed elsewhere leave empty Refs; dropping them first makes the dereferences below
    // valid.
    std::erase_if(m_cells, [](auto const& cell) { return !cell; });
    while (m_cells.size() > _data.size()) {
        GetEngine().Destroy(m_cells.back()->Object());
        m_cells.pop_back();
    }
    while (m_cells.size() < _data.size()) {
        auto* icon = CostumeIcon::Create(GetEngine(), &content->Object());
        // If an icon can't be created the row stays short: the loop below goes by m_cells, so
        // _data[i] remains in range and the last costumes have no icon.
        if (!icon)
            break;
        m_cells.emplace_back(icon);
    }
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        auto& cell = *m_cells[i];
        cell.Object().SetName("CostumeIcon_" + std::to_string(i));
        if (auto* rect = cell.Object().GetComponent<platform::ui::RectTransform>()) {
            rect->SetAnchorMin({ 0.0f, 0.5f });
            rect->SetAnchorMax({ 0.0f, 0.5f });
            rect->SetSizeDelta({ cellSize, cellSize });
            // The anchor is the content's left middle, so x is the cell's centre for a centred
            // pivot: with cells of 240, spacing 20 and padding 30, icon 0 sits at 150 and icon 2
            // at 670.
            rect->SetAnchoredPosition({ paddingLeft + cellSize * 0.5f + (cellSize + spacing) * static_cast<float>(i), 0.0f });
        }
        cell.onCellButtonClicked = onCellButtonTapped;
        cell.SetData(_dialog.Get(), _data[i]);
    }
    // The same sum as CostumeDialog::ListWidth, so three costumes at those sizes give 820 in both
    // places.
    auto const n = static_cast<float>(_data.size());
    float const width = paddingLeft + paddingRight + cellSize * n + spacing * std::max(n - 1.0f, 0.0f);
    content->SetSizeDelta({ width, content->SizeDelta().y });
    // The content width is set first because a normalized position is relative to it.
    scroll->SetHorizontalNormalizedPosition(normalizedPosition);
}

std::vector<CostumeIcon*> CostumeDialogScrollController::ActiveCells() const
{
    std::vector<CostumeIcon*> cells;
    for (auto const& cell : m_cells) {
        if (auto* icon = cell.Get(); icon && icon->Object().ActiveInHierarchy())
            cells.push_back(icon);
    }
    return cells;
}

bool CostumeDialogScrollController::IsActiveCellNowLoading() const
{
    // Without a scroll view nothing counts as loading, so a caller waiting on this is not held up.
    if (!scrollRect)
        return false;
    for (auto* cell : ActiveCells()) {
        if (cell->IsLoading())
            return true;
    }
    return false;
}

void CostumeDialogScrollController::RefreshActiveCellDynamicViews()
{
    for (auto* cell : ActiveCells())
        cell->UpdateCellDynamicView();
}

void CostumeDialogScrollController::RefreshActiveCellViews()
{
    for (auto* cell : ActiveCells())
        cell->UpdateCell();
}

float CostumeDialogScrollController::ScrollPosition() const
{
    auto* scroll = scrollRect.Get();
    auto* content = scroll ? scroll->Content() : nullptr;
    // Content moved left has a negative x, so an offset of -100 is reported as 100.
    return content ? -content->AnchoredPosition().x : 0.0f;
}

float CostumeDialogScrollController::NormalizedScrollPosition() const
{
    auto* scroll = scrollRect.Get();
    return scroll ? scroll->HorizontalNormalizedPosition() : 0.0f;
}

}
