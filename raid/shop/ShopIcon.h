#pragma once

#include "data/Forward.h"
#include "data/player/ShopInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Pellorin {
class ButtonExtensions;
}

namespace Brenmar::Menu {

class RaidRewardIconController;

// One exchange line of the item shop, as a row of the list or as a banner of
// the carousel: its texts, reward picture, expiry countdown, the mask over a
// line that cannot be exchanged, and the exchange itself.
class ShopIcon : public platform::engine::Component {
public:
    static constexpr char const* RowTemplatePath = "Menu/ShopIcon";
    static constexpr char const* BannerTemplatePath = "Menu/ShopBanner";
    struct Bind {
        static constexpr std::string_view RewardIcon = "RewardIcon";
        static constexpr std::string_view TextShopItemName = "TextShopItemName";
        static constexpr std::string_view TextShopItemDescription = "TextShopItemDescription";
        static constexpr std::string_view TextReplaceCount = "TextReplaceCount";
        static constexpr std::string_view GoStock = "Stock";
        static constexpr std::string_view TextStock = "Stock/TextStock";
        static constexpr std::string_view TextAmount = "TextAmount";
        static constexpr std::string_view GoImageCostItem = "CostItem";
        static constexpr std::string_view ImageCostItem = "CostItem/ImageCostItem";
        static constexpr std::string_view TextCostItemName = "TextCostItemName";
        static constexpr std::string_view TextCost = "TextCost";
        static constexpr std::string_view TextHasCostItemCount = "TextHasCostItemCount";
        static constexpr std::string_view ButtonBuy = "ButtonBuy";
        static constexpr std::string_view ButtonShopInfo = "ButtonShopInfo";
        static constexpr std::string_view GoRemainTime = "RemainTime";
        static constexpr std::string_view TextRemainTime = "RemainTime/TextRemainTime";
        static constexpr std::string_view TreasureBoxInfoButton = "TreasureBoxInfoButton";
        static constexpr std::string_view GoNotBuyMask = "NotBuyMask";
        static constexpr std::string_view TextNotBuy = "NotBuyMask/TextNotBuy";
        static constexpr std::array All { RewardIcon, TextShopItemName, TextShopItemDescription, TextReplaceCount, GoStock, TextStock, TextAmount,
            GoImageCostItem, ImageCostItem, TextCostItemName, TextCost, TextHasCostItemCount, ButtonBuy, ButtonShopInfo, GoRemainTime,
            TextRemainTime, TreasureBoxInfoButton, GoNotBuyMask, TextNotBuy };
    };
    // A banner: its picture is its main button, which also opens the details.
    struct BannerBind {
        static constexpr std::string_view ButtonMain = "ButtonMain";
        static constexpr std::string_view ImageBanner = "ButtonMain/ImageBanner";
        static constexpr std::string_view GoStock = "Stock";
        static constexpr std::string_view TextStock = "Stock/TextStock";
        static constexpr std::string_view GoRemainTime = "RemainTime";
        static constexpr std::string_view TextRemainTime = "RemainTime/TextRemainTime";
        static constexpr std::string_view GoNotBuyMask = "NotBuyMask";
        static constexpr std::string_view TextNotBuy = "NotBuyMask/TextNotBuy";
        static constexpr std::array All { ButtonMain, ImageBanner, GoStock, TextStock, GoRemainTime, TextRemainTime, GoNotBuyMask, TextNotBuy };
    };

    static constexpr char const* ShortageText = "交換に必要なアイテムの数が不足しています";
    static constexpr char const* ExpiredMessageText = "交換期限を過ぎました";
    static constexpr char const* SoldOutText = "在庫切れ";
    static constexpr char const* ExpiredMaskText = "期限切れ";

    // A row or banner made from its template under `parent`, parts bound.
    static ShopIcon* Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent, bool isBanner);

    platform::engine::Ref<Pellorin::ButtonExtensions> buttonMain;
    platform::engine::Ref<platform::ui::Button> buttonBuy;
    platform::engine::Ref<platform::ui::Button> buttonShopInfo;
    platform::engine::Ref<platform::engine::SceneObject> goRemainTime;
    platform::engine::Ref<platform::ui::Text> textRemainTime;
    platform::engine::Ref<platform::engine::SceneObject> goNotBuyMask;
    platform::engine::Ref<platform::ui::Text> textNotBuy;
    platform::engine::Ref<platform::engine::SceneObject> goTreasureBoxInfoButton;
    platform::engine::Ref<platform::ui::Text> textHasCostItemCount;
    Data::ShopInfo::UIParts shopInfoUIParts;
    platform::engine::Ref<RaidRewardIconController> rewardIcon;
    std::shared_ptr<Data::TreasureBoxData> treasureBoxData;
    std::shared_ptr<Data::ShopInfo> shopInfo;
    bool isBanner { false };

    ShopIcon* Setup(std::shared_ptr<Data::ShopInfo> info, std::function<void()> onCompleted, std::function<void()> onClosed, bool banner);
    void OnBuyItemButtonTapped(std::shared_ptr<Data::ShopInfo> info);
    static bool CanPayCostItem(Data::ShopInfo const& info);
    void OnTreasureBoxInfoOpenDialogButtonTapped();
    void MainButtonAddListener(std::function<void()> onDown, std::function<void()> onUp);
    // Shows the mask with `text` unless it is shown already: the first reason wins.
    void ShowNotBuyMask(std::string const& text);
    bool IsMasked() const;

private:
    // Stops the last line's countdown and reopens the mask's decision, so a
    // row reused for another line ends up like one made for it.
    void ClearLine();
    void LiftNotBuyMask();
    static platform::engine::Routine CountDownTime(ShopIcon* self, std::optional<DateTime> remainTime);
    void OpenShopInfo();

    std::function<void()> m_onCompleted;
    std::function<void()> m_onClosed;
    platform::engine::RoutineHandle m_countDown;
    // A reason to mask came during this line's set-up or countdown.
    bool m_masked { false };
};

}
