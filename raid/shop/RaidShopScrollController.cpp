/*
 * Feeds the shop rows to a recycling list and passes a row's tap on to the current handler.
 * SetDataList wires the source to the scroller when the two differ, then hands over the rows;
 * later calls replace just the handler and the rows.
 */
#include "raid/shop/RaidShopScrollController.h"

namespace Brenmar::Menu {

void RaidShopScrollController::SetDataList(std::vector<RaidShopCellData> rows, float normalizedPosition, Tapped onTapped)
{
    onCellButtonTapped = std::move(onTapped);
    // Already wired when both are the same, so a reload skips the setup.
    if (m_source.view.Get() != scroller.Get()) {
        m_source.view = scroller;
        m_source.emptyView = emptyView;
        m_source.templateFolder = TemplateFolder;
        m_source.fallbackCellSize = RaidShopCellData::DefaultCellSize;
        platform::engine::Ref<RaidShopScrollController> self(this);
        m_source.setupCell = [self](platform::engine::SceneObject& cell, RaidShopCellData const& row, std::int32_t) {
            auto& shown = RaidShopCellView::On(cell);
            // The cell calls back through the controller rather than holding the handler, so cells
            // set up earlier also reach a handler replaced later.
            shown.onCellButtonClicked = [self](std::shared_ptr<Data::RaidShopInfo> const& info) {
                if (auto* controller = self.Get())
                    controller->CellButtonClicked(info);
            };
            shown.SetData(row);
        };
    }
    m_source.SetDataList(std::move(rows), normalizedPosition);
}

void RaidShopScrollController::CellButtonClicked(std::shared_ptr<Data::RaidShopInfo> const& info)
{
    // A tap before SetDataList, or with an empty handler, does nothing.
    if (onCellButtonTapped)
        onCellButtonTapped(info);
}

}
