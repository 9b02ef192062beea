/*
 * Declares the raid shop's row: the data a list hands over, and the component that draws it on a
 * copy of the row template. The data carries its own height and kind beside the shop entry, and
 * the view keeps a copy of it so that a later tap can still say which entry was meant.
 */
#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Brenmar::Data {
class RaidShopInfo;
}

namespace Brenmar::Menu {

class RaidRewardIconController;

enum class RaidShopCellTypes : std::int32_t {
    Normal = 0,
};

// One row of the raid shop's list.
struct RaidShopCellData {
    static constexpr float DefaultCellSize = 240.0f;

    RaidShopCellTypes CellType { RaidShopCellTypes::Normal };
    float cellSize { DefaultCellSize };
    // May be null; the row is then drawn empty and its taps do nothing.
    std::shared_ptr<Data::RaidShopInfo> RaidShopInfo;

    float CellSize() const { return cellSize; }
    // Fixed, as Normal is the only cell type.
    std::string_view Kind() const { return "Normal"; }
};

// A raid shop row: the reward, its name and amount, the stock left, the
// cost, and the sold-out cover.
class RaidShopCellView : public platform::engine::Component {
public:
    struct Bind {
        static constexpr std::string_view RewardIcon = "RewardIcon";
        static constexpr std::string_view ProductNameText = "ProductNameText";
        static constexpr std::string_view StockPanel = "StockPanel";
        // Lies inside StockPanel, so hiding the panel for unlimited stock hides this text too.
        static constexpr std::string_view StockText = "StockPanel/StockText";
        static constexpr std::string_view CostText = "CostText";
        static constexpr std::string_view CellButton = "CellButton";
        static constexpr std::string_view DisableCell = "DisableCell";
        // A new part has to be added here by hand as well.
        static constexpr std::array All { RewardIcon, ProductNameText, StockPanel, StockText, CostText, CellButton, DisableCell };
    };
    using CellButtonClickedDelegate = std::function<void(std::shared_ptr<Data::RaidShopInfo> const&)>;

    // The row's view on a copy of its template, parts bound once.
    static RaidShopCellView& On(platform::engine::SceneObject& view);

    platform::engine::Ref<RaidRewardIconController> iconController;
    platform::engine::Ref<platform::ui::Text> productNameText;
    platform::engine::Ref<platform::engine::SceneObject> stockPanel;
    platform::engine::Ref<platform::ui::Text> stockText;
    platform::engine::Ref<platform::ui::Text> costText;
    platform::engine::Ref<platform::ui::Button> cellButton;
    platform::engine::Ref<platform::engine::SceneObject> disableCell;
    // The row drawn last, read again when the button is tapped.
    RaidShopCellData data;
    // Set from outside after On, which leaves it empty.
    CellButtonClickedDelegate onCellButtonClicked;

    // Redraws from the stored data, for when the entry's stock has changed but the row has not.
    virtual void RefreshCellView() { UpdateCell(); }
    virtual void SetData(RaidShopCellData row);
    virtual void SetEmpty();
    virtual void UpdateCell();
    void OnCellButtonClick();
};

}
