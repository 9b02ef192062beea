#pragma once

#include "data/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"
#include "ui/MenuInfo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

class SelectableScrollRect;
class ShopIcon;

// The footer's shop: the player's exchange lines as rows, those with a
// banner picture also in a looping carousel, a badge while a free line
// waits, and the help page on the first visit. Opened for the header's gem
// button it lists the store's products instead, to read only.
class ShopMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "ShopMenu";
    static constexpr char const* TemplatePath = "Menu/ShopMenu";
    static constexpr char const* ProductTemplatePath = "Menu/ShopProductPanel";
    // The page dot's original (one copy per page under the dot layout).
    static constexpr char const* BannerDotTemplatePath = "Menu/ShopBannerDot";
    struct Bind {
        static constexpr std::string_view ButtonItem = "ButtonItem";
        static constexpr std::string_view BannerFrame = "BannerFrame";
        static constexpr std::string_view ScrollViewBanner = "BannerFrame/ScrollViewBanner";
        static constexpr std::string_view ImgBannerArrowL = "BannerFrame/ImgBannerArrowL";
        static constexpr std::string_view ImgBannerArrowR = "BannerFrame/ImgBannerArrowR";
        static constexpr std::string_view BannerDotLayout = "BannerFrame/BannerDotLayout";
        static constexpr std::string_view ScrollViewItem = "ScrollViewItem";
        static constexpr std::string_view ScrollViewProduct = "ScrollViewProduct";
        static constexpr std::string_view AnimHasFreeItem = "AnimHasFreeItem";
        static constexpr std::array All { ButtonItem, BannerFrame, ScrollViewBanner, ImgBannerArrowL, ImgBannerArrowR, BannerDotLayout,
            ScrollViewItem, ScrollViewProduct, AnimHasFreeItem };
    };
    struct ProductBind {
        static constexpr std::string_view TextProductName = "TextProductName";
        static constexpr std::string_view GoStock = "Stock";
        static constexpr std::string_view TextStock = "Stock/TextStock";
        static constexpr std::string_view TextPrice = "TextPrice";
        static constexpr std::string_view ImageProduct = "ImageProduct";
        static constexpr std::array All { TextProductName, GoStock, TextStock, TextPrice, ImageProduct };
    };
    static constexpr float RowHeight = 300.0f;
    static constexpr float RowSpacing = 10.0f;
    static constexpr float BannerPageSize = 1000.0f;
    static constexpr float BannerPagingSeconds = 4.0f;
    static constexpr float BadgeSeconds = 0.2f;

    static Brenmar::Menu::MenuInfo<ShopMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<ShopMenu>(true); }
    // Opens the shop as a top menu; isShowItem chooses the exchange list
    // (the footer) or the products (the header's gem button).
    static void StartMenu(LoadedCallback onLoaded, bool isShowItem);
    static void RegisterScene(platform::engine::Engine& engine);

    platform::engine::Ref<platform::ui::ScrollRect> scrollViewItem;
    platform::engine::Ref<platform::ui::ScrollRect> scrollViewProduct;
    platform::engine::Ref<platform::ui::Button> buttonItem;
    platform::engine::Ref<SelectableScrollRect> scrollViewBanner;
    platform::engine::Ref<platform::engine::SceneObject> goBannerFrame;
    platform::engine::Ref<platform::ui::Image> imgBannerArrowL;
    platform::engine::Ref<platform::ui::Image> imgBannerArrowR;
    platform::engine::Ref<platform::engine::SceneObject> transBannerDotLayout;
    platform::engine::Ref<platform::engine::SceneObject> animHasFreeItem;

    std::vector<platform::engine::Ref<platform::ui::Image>> imgBannerdots;
    std::vector<platform::engine::Ref<ShopIcon>> itemIcons;
    std::vector<platform::engine::Ref<ShopIcon>> bannerIcons;
    std::vector<platform::engine::Ref<platform::engine::SceneObject>> productPanels;
    bool isShowItemList { true };
    bool isPrepareCompleted { false };
    platform::engine::RoutineHandle updateBadge;

    void OnLoaded() override;
    platform::engine::Routine OnPrepare() override;
    void OnEnterEnd() override;
    std::string ScreenName() const override { return "ショップ"; }
    std::string InfoUrl() const override;

    // Reloads the lines, then rebuilds the banners and the chosen list;
    // `onError` after a failed request (the standard dialog reports it).
    platform::engine::Routine SetShopList(bool isItem, std::function<void()> onCompleted, std::function<void()> onError);
    void ShowShopBanner();
    void ShowShopListPanel(bool isItem);
    // Lights the dot of `page` (the carousel's, as its page event or PageIndex gives it).
    void UpdateBannerDot(std::int32_t page);
    void OnShowItemPanelButtonTapped();
    void OnBannerDown();
    void OnBannerUp() { }
    std::int32_t BannerCount() const;
    // The rows' completion: the lines again, for the list shown.
    void Reload();
    // The shop shown already, asked for the other list (the header's gem button).
    void ShowList(bool isItem);

private:
    static platform::engine::Routine UpdateBadge(ShopMenu* self);
    void StartBadge();
    void ShowProducts();
};

}
