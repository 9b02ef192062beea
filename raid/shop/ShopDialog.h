/*
 * Declares the exchange confirmation, the data it is opened with and the paths its parts are found
 * by. The opener wraps a shared exchange line in the data object, and the dialog reads it when it
 * opens. The dialog itself keeps references to scene parts, and the opener learns the answer from
 * the dialog in its close callback.
 */
#pragma once

#include "data/Forward.h"
#include "data/player/ShopInfo.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

class RaidRewardIconController;
class ShopDialogData;

// The confirmation before an exchange: the line's reward, texts and cost,
// with OK and cancel. The line itself sends the exchange.
class ShopDialog : public DialogBase<ShopDialog, ShopDialogData> {
public:
    static constexpr char const* ClassName = "ShopDialog";
    static constexpr char const* TemplatePath = "Menu/ShopDialog";
    struct Bind {
        static constexpr std::string_view RewardIcon = "ShopContents/RewardIcon";
        static constexpr std::string_view TextShopItemName = "ShopContents/TextShopItemName";
        static constexpr std::string_view TextReplaceCount = "ShopContents/TextReplaceCount";
        static constexpr std::string_view TextAmount = "ShopContents/TextAmount";
        static constexpr std::string_view TextCostItemName = "ShopContents/TextCostItemName";
        static constexpr std::string_view TextCostItemCount = "ShopContents/TextCostItemCount";
        static constexpr std::string_view GoStock = "ShopContents/Stock";
        static constexpr std::string_view TextStock = "ShopContents/Stock/TextStock";
        static constexpr std::string_view ButtonOK = "ShopContents/ButtonOK";
        static constexpr std::string_view ButtonCancel = "ShopContents/ButtonCancel";
        static constexpr std::array All { RewardIcon, TextShopItemName, TextReplaceCount, TextAmount, TextCostItemName, TextCostItemCount, GoStock,
            TextStock, ButtonOK, ButtonCancel };
    };

    // Filled in part by the scene builder: the description, banner and cost picture that a
    // ShopIcon can bind stay unset here.
    Data::ShopInfo::UIParts shopInfoUIParts;
    platform::engine::Ref<RaidRewardIconController> rewardIcon;
    // Holds the contents' rect when the template has one and stays empty otherwise.
    std::vector<platform::engine::Ref<platform::ui::RectTransform>> rebuildLayouts;

    void OnOpen() override;

    static void RegisterScene(platform::engine::Engine& engine);
};

class ShopDialogData : public DialogDataBase {
public:
    explicit ShopDialogData(std::shared_ptr<Data::ShopInfo> shopInfo)
        : ShopInfo(std::move(shopInfo))
    {
    }
    // Shared, so the line stays alive for the dialog even if the player's list is replaced
    // meanwhile. A null line is accepted: OnOpen then fills nothing in.
    std::shared_ptr<Data::ShopInfo> ShopInfo;
};

}
