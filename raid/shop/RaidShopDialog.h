/*
 * Declares the count dialog and the data it is opened with. The opener wraps a shop line in
 * RaidShopDialogData, and after the dialog closes without being canceled it reads ExchangeNum back
 * as the chosen count. The amounts read at opening stay in the dialog's fields, so changing the
 * count needs no new lookup. The data class is only declared ahead of the dialog, whose base takes
 * it as a template argument, and is defined after it.
 */
#pragma once

#include "data/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Brenmar::Data {
class RaidShopInfo;
}

namespace Brenmar::Menu {

class RaidRewardIconController;
class RaidShopDialogData;

// How many times to exchange a raid shop line, at most 100 at once, the
// stock and the points held: what is owned and what is left after.
class RaidShopDialog : public DialogBase<RaidShopDialog, RaidShopDialogData> {
public:
    static constexpr char const* ClassName = "RaidShopDialog";
    static constexpr char const* TemplatePath = "Menu/RaidShopDialog";
    struct Bind {
        static constexpr std::string_view TextSaleName = "RaidShopContents/TextSaleName";
        static constexpr std::string_view TextExchangeNum = "RaidShopContents/TextExchangeNum";
        static constexpr std::string_view TextBeforePossession = "RaidShopContents/TextBeforePossession";
        static constexpr std::string_view TextAfterPossession = "RaidShopContents/TextAfterPossession";
        static constexpr std::string_view TextBeforeCost = "RaidShopContents/TextBeforeCost";
        static constexpr std::string_view TextAfterCost = "RaidShopContents/TextAfterCost";
        static constexpr std::string_view RewardIcon = "RaidShopContents/RewardIcon";
        static constexpr std::string_view BtnBack = "RaidShopContents/BtnBack";
        static constexpr std::string_view BtnNext = "RaidShopContents/BtnNext";
        static constexpr std::string_view BtnMax = "RaidShopContents/BtnMax";
        static constexpr std::string_view BtnExchange = "RaidShopContents/BtnExchange";
        static constexpr std::string_view ButtonCancel = "RaidShopContents/ButtonCancel";
        // Repeats the paths above by hand, so a new path has to be added here as well.
        static constexpr std::array All { TextSaleName, TextExchangeNum, TextBeforePossession, TextAfterPossession, TextBeforeCost, TextAfterCost,
            RewardIcon, BtnBack, BtnNext, BtnMax, BtnExchange, ButtonCancel };
    };
    // The cap on one exchange, even when stock and points would allow more.
    static constexpr std::int32_t MaxExchangeCount = 100;

    platform::engine::Ref<platform::ui::Text> textSaleName;
    platform::engine::Ref<platform::ui::Text> textExchangeNum;
    platform::engine::Ref<platform::ui::Text> textBeforePossession;
    platform::engine::Ref<platform::ui::Text> textAfterPossession;
    platform::engine::Ref<platform::ui::Text> textBeforeCost;
    platform::engine::Ref<platform::ui::Text> textAfterCost;
    platform::engine::Ref<RaidRewardIconController> rewardIconController;
    platform::engine::Ref<platform::ui::Button> btnBack;
    platform::engine::Ref<platform::ui::Button> btnNext;
    platform::engine::Ref<platform::ui::Button> btnMax;
    platform::engine::Ref<platform::ui::Button> btnExchange;
    // Holds the cap until OnOpen replaces it with the result of MaxCountOf; 0 means that no
    // exchange is possible.
    std::int32_t maxCount { MaxExchangeCount };
    // How many of the reward the user owned at opening, not the number of exchanges.
    std::int32_t currentNum { 0 };
    // How much of the cost item the user held at opening, not the price of the line.
    std::int32_t currentCost { 0 };
    std::shared_ptr<Data::SalesData> salesData;
    // The chosen count, read by the opener after the dialog closes. It starts at 1 and stays 1
    // when maxCount is 0; the exchange button is then disabled.
    std::int32_t ExchangeNum { 1 };

    // The most exchanges of `info` at once with `held` of its cost.
    static std::int32_t MaxCountOf(Data::RaidShopInfo const& info, std::int32_t held);

    void OnOpen() override;
    // Redraws from the stored fields, so it has to run after each change of ExchangeNum.
    void UpdateShow();
    void OnBackButtonTapped();
    void OnNextButtonTapped();
    void OnMaxButtonTapped();

    static void RegisterScene(platform::engine::Engine& engine);
};

class RaidShopDialogData : public DialogDataBase {
public:
    explicit RaidShopDialogData(std::shared_ptr<Data::RaidShopInfo> shopInfo)
        : ShopInfo(std::move(shopInfo))
    {
    }
    // Shared with whoever opened the dialog, so both see the same line and the same stock. OnOpen
    // and UpdateShow accept null here.
    std::shared_ptr<Data::RaidShopInfo> ShopInfo;
};

}
