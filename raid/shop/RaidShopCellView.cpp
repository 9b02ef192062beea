/*
 * Fills one row of the raid shop from its data and reports taps on it. On looks up the template's
 * parts once and wires the button, SetData stores a row and redraws it, and a tap hands the stored
 * shop entry to the list's callback. Each redraw starts from a cleared row, so nothing of an
 * earlier entry stays behind.
 */
#include "raid/shop/RaidShopCellView.h"

#include "data/master/SalesData.h"
#include "data/player/raid/RaidShopInfo.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/NullExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "raid/parts/RaidRewardIconController.h"
#include "raid/shop/ShopRewardIcon.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

// Calling this again on the same view returns the first component, so the click handler is not
// added twice.
RaidShopCellView& RaidShopCellView::On(platform::engine::SceneObject& view)
{
    if (auto* made = view.GetComponent<RaidShopCellView>())
        return *made;
    auto& cell = view.AddComponent<RaidShopCellView>();
    cell.iconController = ShopRewardIcon::Attach(TemplateBinding::Find(&view, Bind::RewardIcon), "RaidShopCellView");
    cell.productNameText = TemplateBinding::Find<platform::ui::Text>(&view, Bind::ProductNameText);
    cell.stockPanel = TemplateBinding::Find(&view, Bind::StockPanel);
    cell.stockText = TemplateBinding::Find<platform::ui::Text>(&view, Bind::StockText);
    cell.costText = TemplateBinding::Find<platform::ui::Text>(&view, Bind::CostText);
    // The handler holds a Ref and checks it at the click, instead of keeping a bare pointer to the
    // cell.
    platform::engine::Ref<RaidShopCellView> self(&cell);
    cell.cellButton = TemplateBinding::OnClick(&view, Bind::CellButton, [self] {
        if (auto* shown = self.Get())
            shown->OnCellButtonClick();
    });
    cell.disableCell = TemplateBinding::Find(&view, Bind::DisableCell);
    return cell;
}

void RaidShopCellView::SetData(RaidShopCellData row)
{
    data = std::move(row);
    UpdateCell();
}

// Clears only what is drawn; data and the callback stay as they are.
void RaidShopCellView::SetEmpty()
{
    if (auto* icon = iconController.Get())
        icon->SetEmpty();
    NullExtensions::UpdateText(productNameText.Get(), {});
    NullExtensions::UpdateText(stockText.Get(), {});
    NullExtensions::UpdateText(costText.Get(), {});
    NullExtensions::UpdateActive(stockPanel.Get(), false);
    NullExtensions::UpdateActive(disableCell.Get(), false);
}

void RaidShopCellView::UpdateCell()
{
    SetEmpty();
    auto const& info = data.RaidShopInfo;
    if (!info)
        return;
    NullExtensions::UpdateActive(stockPanel.Get(), !info->IsStockUnlimited());
    NullExtensions::UpdateText(stockText.Get(), "あと " + std::to_string(info->Stock()));
    auto const sales = info->Sales();
    // Without a sales record the amount still shows, for example " x3".
    NullExtensions::UpdateText(productNameText.Get(), (sales ? sales->Name() : std::string()) + " x" + std::to_string(info->ReplaceCount()));
    NullExtensions::UpdateText(costText.Get(), IntegerExtensions::ToNumString(info->Cost()));
    if (auto* icon = iconController.Get())
        icon->Setup(info->RewardData(), true, true);
    NullExtensions::UpdateActive(disableCell.Get(), !info->HasStock());
}

void RaidShopCellView::OnCellButtonClick()
{
    // A row without an entry, or without a listener, ignores the tap.
    if (data.RaidShopInfo && onCellButtonClicked)
        onCellButtonClicked(data.RaidShopInfo);
}

}
