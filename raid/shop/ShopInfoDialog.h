/*
 * Declares the details dialog for an exchange line, its template paths and the data it is opened
 * with. The opener decides through the data whether an exchange can start from here: a stored
 * action makes the dialog show its button. The dialog refers to its parts in the scene, while the
 * data shares ownership of the line.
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
#include <functional>
#include <memory>
#include <string_view>

namespace Brenmar::Menu {

class RaidRewardIconController;
class ShopInfoDialogData;

// An exchange line's details: its reward, name, description and price; from
// a banner also its exchange button.
class ShopInfoDialog : public DialogBase<ShopInfoDialog, ShopInfoDialogData> {
public:
    static constexpr char const* ClassName = "ShopInfoDialog";
    static constexpr char const* TemplatePath = "Menu/ShopInfoDialog";
    struct Bind {
        static constexpr std::string_view GoNormalIcon = "ShopInfoContents/NormalIcon";
        static constexpr std::string_view RewardIcon = "ShopInfoContents/RewardIcon";
        static constexpr std::string_view ImagePriceIcon = "ShopInfoContents/ImagePriceIcon";
        static constexpr std::string_view TextName = "ShopInfoContents/TextName";
        static constexpr std::string_view TextDescription = "ShopInfoContents/TextDescription";
        static constexpr std::string_view TextPriceInfo = "ShopInfoContents/TextPriceInfo";
        static constexpr std::string_view ButtonBuy = "ShopInfoContents/ButtonBuy";
        static constexpr std::string_view TextButtonBuy = "ShopInfoContents/ButtonBuy/TextButtonBuy";
        static constexpr std::string_view ButtonClose = "ShopInfoContents/ButtonClose";
        // Lists each path above once. A new part needs its constant, an entry here and a lookup in
        // the scene builder.
        static constexpr std::array All { GoNormalIcon, RewardIcon, ImagePriceIcon, TextName, TextDescription, TextPriceInfo, ButtonBuy, TextButtonBuy,
            ButtonClose };
    };
    // Takes the price's place when the line costs 0 or has no sales data.
    static constexpr char const* FreeText = "無料";
    // Written to the button's text at each opening, also when the button is hidden.
    static constexpr char const* BuyText = "交換";

    // Switched off when a line is shown, while rewardIcon is switched on and filled.
    platform::engine::Ref<platform::engine::SceneObject> goNormalIcon;
    platform::engine::Ref<RaidRewardIconController> rewardIcon;
    platform::engine::Ref<platform::ui::Image> imagePriceIcon;
    platform::engine::Ref<platform::ui::Text> textName;
    platform::engine::Ref<platform::ui::Text> textDescription;
    platform::engine::Ref<platform::ui::Text> textPriceInfo;
    platform::engine::Ref<platform::ui::Button> buttonBuy;
    platform::engine::Ref<platform::ui::Text> textButtonBuy;

    void OnOpen() override;

    static void RegisterScene(platform::engine::Engine& engine);
};

class ShopInfoDialogData : public DialogDataBase {
public:
    // Either argument may be empty: no line leaves the contents unfilled, and no action hides the
    // button.
    ShopInfoDialogData(std::shared_ptr<Data::ShopInfo> shopInfo, std::function<void()> onBuyButtonTapped)
        : ShopInfo(std::move(shopInfo))
        , OnBuyButtonTapped(std::move(onBuyButtonTapped))
    {
    }
    // OnOpen asks this before it dereferences the line.
    bool HasShopInfo() const { return ShopInfo != nullptr; }

    // Shared, so a list reload while the dialog is open does not take the line away from it.
    std::shared_ptr<Data::ShopInfo> ShopInfo;
    // None: no exchange button.
    std::function<void()> OnBuyButtonTapped;
};

}
