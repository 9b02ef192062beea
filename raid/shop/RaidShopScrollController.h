/*
 * Sits between the shop screen and the generic list source. The screen passes rows and a tap
 * handler to SetDataList and can ask for the scroll position or a redraw, which go straight to the
 * source.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "raid/parts/RaidListSource.h"
#include "raid/shop/RaidShopCellView.h"

#include <functional>
#include <memory>
#include <vector>

namespace Brenmar::Menu {

// The raid shop's list: rows from "Menu/RaidShopNormal", each row's tap
// forwarded to the screen.
class RaidShopScrollController : public platform::engine::Component {
public:
    static constexpr char const* TemplateFolder = "Menu/RaidShop";
    using Tapped = std::function<void(std::shared_ptr<Data::RaidShopInfo> const&)>;

    // Has to be set before SetDataList, which compares it with the source's view to decide whether
    // wiring is needed.
    platform::engine::Ref<RecyclingListView> scroller;
    platform::engine::Ref<platform::engine::SceneObject> view;
    platform::engine::Ref<platform::engine::SceneObject> emptyView;
    // Replaced by each SetDataList and looked up at the moment of a tap.
    Tapped onCellButtonTapped;

    void SetDataList(std::vector<RaidShopCellData> rows, float normalizedPosition, Tapped onTapped);
    float ScrollPosition() const { return m_source.ScrollPosition(); }
    float NormalizedScrollPosition() const { return m_source.NormalizedScrollPosition(); }
    // Redraws the cells in use from the rows already held, so changes inside a row's info appear
    // without new data.
    void RefreshActiveCellViews() { m_source.RefreshActiveCellViews(); }
    std::vector<RaidShopCellData> const& Rows() const { return m_source.Rows(); }
    void CellButtonClicked(std::shared_ptr<Data::RaidShopInfo> const& info);

private:
    RaidListSource<RaidShopCellData> m_source;
};

}
