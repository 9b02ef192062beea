/*
 * Runs the shop screen: it requests the player's exchange lines and products, then draws a banner
 * carousel with its dots, a list of items or of products, and a badge for free items. OnPrepare
 * and Reload both go through SetShopList, whose success callback draws from the player's data.
 * Rows and banners call Reload after an exchange, and item rows, banners and dots are reused where
 * possible, so the player keeps their place. Callbacks hold a Ref to the menu, since answers and
 * taps can come after it has gone.
 */
#include "raid/shop/ShopMenu.h"

#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/LoginInfo.h"
#include "data/master/SalesData.h"
#include "data/player/ProductInfo.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "data/player/ShopInfo.h"
#include "data/player/User.h"
#include "foundation/NullExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "raid/shop/ShopIcon.h"
#include "screens/parts/FooterMenuType.h"
#include "screens/parts/MenuFooter.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"
#include "ui/SelectableScrollRect.h"
#include "ui/WebViewDialog.h"

#include <algorithm>
#include <memory>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::Ref;
using platform::engine::SceneObject;

namespace {

constexpr platform::engine::Color CurrentDotColor { 0.7f, 0.0f, 0.0f, 1.0f };
constexpr platform::engine::Color DotColor { 1.0f, 1.0f, 1.0f, 1.0f };

// The lines a list or the carousel offers: not over, and no favourite icon already owned.
bool IsOffered(Data::ShopInfo const& info) { return !info.IsTimeLimitOver() && !info.HasFavoriteIcon(); }

// Places rows of equal height from the top down and sizes the content to fit them. With height
// 100, spacing 10 and three rows they sit at 0, -110 and -220, and the content becomes 100 * 3 +
// 10 * 2 = 320 high. The max keeps an empty list at 0 and not at minus one gap.
void Stack(platform::ui::RectTransform* content, std::vector<SceneObject*> const& rows, float height, float spacing)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The row templates hang from the content's top centre already.
        if (auto* rect = rows[i]->GetComponent<platform::ui::RectTransform>())
            rect->SetAnchoredPosition({ 0.0f, -(height + spacing) * static_cast<float>(i) });
    }
    auto const n = static_cast<float>(rows.size());
    if (content)
        content->SetSizeDelta({ content->SizeDelta().x, height * n + spacing * std::max(n - 1.0f, 0.0f) });
}

// Gives the scene object behind either kind of reference: a scene object is its own, a component
// leads to the one it sits on. A dead reference gives null. The choice is made at compile time
// because the two cases use different members.
template<typename T>
SceneObject* ObjectOf(Ref<T> const& each)
{
    auto* live = each.Get();
    if constexpr (std::is_same_v<T, SceneObject>)
        return live;
    else
        return live ? &live->Object() : nullptr;
}

// Destroys the shown objects from `first` on and forgets them.
template<typename T>
void DestroyFrom(platform::engine::Engine& engine, std::vector<Ref<T>>& shown, std::size_t first = 0)
{
    for (std::size_t i = first; i < shown.size(); ++i) {
        if (auto* live = ObjectOf(shown[i]))
            engine.Destroy(*live);
    }
    // The min covers a `first` beyond the end, where resize would add empty references: 5 with
    // three shown leaves three.
    shown.resize(std::min(first, shown.size()));
}

// The i-th shown object when it can be used again (not gone nor going), else none.
template<typename T>
T* Reusable(std::vector<Ref<T>> const& shown, std::size_t i)
{
    auto* object = ObjectOf(shown[i]);
    // An object on its way out can still be reached through its reference, so a live pointer alone
    // is not enough. `i` must be below shown.size().
    return object && !object->IsDestroying() ? shown[i].Get() : nullptr;
}

// An empty vector passes, so the callers compare the count as well.
template<typename T>
bool AllReusable(std::vector<Ref<T>> const& shown)
{
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!Reusable(shown, i))
            return false;
    }
    return true;
}

// The carousel shows banners with these lines' pictures, in this order.
bool SameBanners(std::vector<Ref<ShopIcon>> const& bannerIcons, std::vector<std::shared_ptr<Data::ShopInfo>> const& entries, bool doubled)
{
    // Two lines shown doubled need four banners, and the modulo below matches them as entries 0,
    // 1, 0, 1.
    if (bannerIcons.size() != entries.size() * (doubled ? 2 : 1) || !AllReusable(bannerIcons))
        return false;
    for (std::size_t i = 0; i < bannerIcons.size(); ++i) {
        auto const& was = bannerIcons[i]->shopInfo ? bannerIcons[i]->shopInfo->SalesData() : nullptr;
        // Not checked for null: ShowShopBanner takes only lines with sales data into `entries`.
        auto const& is = entries[i % entries.size()]->SalesData();
        // Another picture is not reused: the old one's load could land after the new one's.
        if (!was || was->BannerAssetId() != is->BannerAssetId())
            return false;
    }
    return true;
}

}

void ShopMenu::StartMenu(LoadedCallback onLoaded, bool isShowItem)
{
    Audio::ReceptionistVoicePlayer::ClearLastQuestEndType();
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, [onLoaded = std::move(onLoaded), isShowItem](MenuBase* menu) {
        // The tab is set before the caller's onLoaded runs, so that callback already finds the
        // choice in place.
        if (auto* shop = dynamic_cast<ShopMenu*>(menu))
            shop->isShowItemList = isShowItem;
        if (onLoaded)
            onLoaded(menu);
    });
}

std::string ShopMenu::InfoUrl() const { return Data::DBTexts::UrlHelpShop(); }

void ShopMenu::OnLoaded()
{
    MenuFooter::UpdateFooterMenuButton(FooterMenuType::Shop);
    Ref<ShopMenu> self(this);
    if (auto* button = buttonItem.Get()) {
        button->onClick.AddListener([self] {
            if (auto* menu = self.Get())
                menu->OnShowItemPanelButtonTapped();
        });
    }
}

// Keeps the preparation waiting until the shop's answer has been handled. isPrepareCompleted turns
// true only on success, and OnEnterEnd reads it to hold the tutorial back after a failure.
platform::engine::Routine ShopMenu::OnPrepare()
{
    isPrepareCompleted = false;
    MenuController::ShowConnectingPanel();
    Ref<ShopMenu> self(this);
    // Made before the wait: a temporary that owns resources must not sit in the co_await.
    auto loading = SetShopList(
        isShowItemList,
        [self] {
            if (auto* menu = self.Get())
                menu->isPrepareCompleted = true;
        },
        {});
    co_await std::move(loading);
}

// Requests the exchange lines, and for the product view the products after them, then redraws; the
// routine ends once the outcome is known. onCompleted runs even when the menu has gone by then.
// onError runs when there is no player or a request fails.
platform::engine::Routine ShopMenu::SetShopList(bool isItem, std::function<void()> onCompleted, std::function<void()> onError)
{
    // Hidden again by whichever ending comes: no player, `failed` or `shown`.
    MenuController::ShowConnectingPanel();
    auto const& user = Data::DB::User();
    if (!user) {
        MenuController::HideConnectingPanel();
        platform::Log::Warning("ShopMenu: no player; the shop stays empty");
        if (onError)
            onError();
        co_return;
    }
    // Shared with the callbacks, which run even when this screen has gone:
    // the answer is applied there, so a covered screen keeps nothing half done.
    auto done = std::make_shared<bool>(false);
    Ref<ShopMenu> self(this);
    auto failed = [done, onError](Net::PLResponse<Net::APIResponse> const&) {
        *done = true;
        MenuController::HideConnectingPanel();
        if (onError)
            onError();
        return false;
    };
    auto shown = [self, done, isItem, onCompleted] {
        *done = true;
        MenuController::HideConnectingPanel();
        if (auto* menu = self.Get()) {
            menu->ShowShopBanner();
            menu->ShowShopListPanel(isItem);
            menu->StartBadge();
        }
        if (onCompleted)
            onCompleted();
    };
    // Held weakly, so a pending request does not keep the player's data alive through its own
    // callback.
    std::weak_ptr<Data::User> player = user;
    user->RequestShopList(
        [player, isItem, shown, failed] {
            auto const current = player.lock();
            // A player who has gone meanwhile also ends in shown(), which lets the waiting routine
            // finish; the drawing methods check for the player themselves.
            if (isItem || !current) {
                shown();
                return;
            }
            // The second request takes the same two callbacks, so `done` turns true only after
            // both answers or at the first failure.
            current->RequestProductList(shown, failed, false);
        },
        failed, false);
    // An answer that came before this line has already set the flag, so the wait needs no further
    // signal.
    auto answered = platform::engine::WaitUntilCondition([done] { return *done; });
    co_await answered;
}

// Requests the lines again for the tab now chosen. No callbacks are passed: SetShopList redraws by
// itself, and a failed request leaves the shown lines as they were.
void ShopMenu::Reload()
{
    if (!IsActiveAndEnabled()) {
        platform::Log::Info("ShopMenu: covered; the lines reload when it shows again");
        return;
    }
    StartRoutine(SetShopList(isShowItemList, {}, {}));
}

// Switches between the two lists and draws the chosen one from the player's current data, without
// a request. The item button takes no tap while its list is showing.
void ShopMenu::ShowShopListPanel(bool isItem)
{
    NullExtensions::UpdateActive(scrollViewItem ? &scrollViewItem->Object() : nullptr, isItem);
    NullExtensions::UpdateActive(scrollViewProduct ? &scrollViewProduct->Object() : nullptr, !isItem);
    if (auto* button = buttonItem.Get())
        button->SetInteractable(!isItem);
    isShowItemList = isItem;
    if (!isItem) {
        ShowProducts();
        return;
    }
    auto* scroll = scrollViewItem.Get();
    auto* content = scroll ? scroll->Content() : nullptr;
    auto const& user = Data::DB::User();
    // With nowhere to draw or no player to draw from, the old rows are removed, so no outdated
    // line stays to be tapped.
    if (!content || !user) {
        DestroyFrom(GetEngine(), itemIcons);
        return;
    }
    Ref<ShopMenu> self(this);
    // The rows shown are set up again for the new lines in order (a row's
    // set-up is complete); only the missing ones are made, the surplus destroyed.
    auto previous = std::move(itemIcons);
    itemIcons.clear();
    std::size_t used = 0;
    std::vector<SceneObject*> rows;
    for (auto const& info : user->GetSortShopInfos()) {
        if (!info || !IsOffered(*info))
            continue;
        ShopIcon* icon = nullptr;
        // `used` counts the slots looked at, not the rows taken, so dead rows are passed over. If
        // the second of five old rows has gone, three lines take slots 0, 2 and 3, and the
        // clean-up below starts at slot 4.
        while (!icon && used < previous.size())
            icon = Reusable(previous, used++);
        if (!icon)
            icon = ShopIcon::Create(GetEngine(), &content->Object(), false);
        // When the template gives no row the list ends here, and the rows already set up stay.
        if (!icon)
            break;
        // Named by its place in the new list, so a reused row is renamed when its place changes.
        icon->Object().SetName("ShopIcon_" + std::to_string(itemIcons.size()));
        // A row passes no closed callback, since that one exists to restart the banners' paging.
        icon->Setup(
            info,
            [self] {
                if (auto* menu = self.Get())
                    menu->Reload();
            },
            {}, false);
        itemIcons.emplace_back(icon);
        rows.push_back(&icon->Object());
    }
    DestroyFrom(GetEngine(), previous, used);
    // The content keeps its place: after an exchange the player stays at the line.
    Stack(content, rows, RowHeight, RowSpacing);
}

// The choice is stored before Reload, so it holds even when a covered screen skips the request.
void ShopMenu::ShowList(bool isItem)
{
    isShowItemList = isItem;
    Reload();
}

// Draws the product list from the player's data. Unlike the item rows, the panels are destroyed
// and made anew each time, and the scroll position is set again.
void ShopMenu::ShowProducts()
{
    // Done before the checks, so a missing player leaves an empty list and not an old one.
    DestroyFrom(GetEngine(), productPanels);
    auto* scroll = scrollViewProduct.Get();
    auto* content = scroll ? scroll->Content() : nullptr;
    auto const& user = Data::DB::User();
    if (!content || !user)
        return;
    std::vector<SceneObject*> rows;
    for (auto const& product : user->GetSortProductInfos()) {
        if (!product)
            continue;
        auto* root = PartTemplate::Instantiate(GetEngine(), ProductTemplatePath, &content->Object());
        if (!root)
            break;
        root->SetName("ShopProductPanel_" + std::to_string(productPanels.size()));
        Data::ProductInfo::UIParts parts;
        parts.TextProductName = TemplateBinding::Find<platform::ui::Text>(root, ProductBind::TextProductName);
        parts.GoStock = TemplateBinding::Find(root, ProductBind::GoStock);
        parts.TextStock = TemplateBinding::Find<platform::ui::Text>(root, ProductBind::TextStock);
        parts.TextPrice = TemplateBinding::Find<platform::ui::Text>(root, ProductBind::TextPrice);
        parts.ImageProduct = TemplateBinding::Find<platform::ui::Image>(root, ProductBind::ImageProduct);
        product->UpdateUIParts(parts, false);
        productPanels.emplace_back(root);
        rows.push_back(root);
    }
    Stack(content, rows, RowHeight, RowSpacing);
    // A normalized position is relative to the content's height, so Stack has to size the content
    // first.
    scroll->SetVerticalNormalizedPosition(1.0f);
}

// Fills the carousel with the offered lines that have a banner picture and returns to the page the
// player was on. Banners are set up in place when pictures and order still match; otherwise new
// pages are built. Without a carousel or a player everything is left as it is.
void ShopMenu::ShowShopBanner()
{
    auto* carousel = scrollViewBanner.Get();
    auto* content = carousel ? carousel->ScrollContent() : nullptr;
    auto const& user = Data::DB::User();
    if (!carousel || !content || !user)
        return;
    // Read before the pages are touched, so that JumpTo below can bring the player back.
    auto const remembered = carousel->PageIndex();
    std::vector<std::shared_ptr<Data::ShopInfo>> entries;
    for (auto const& info : user->GetSortShopInfos()) {
        auto const& sales = info ? info->SalesData() : nullptr;
        if (info && IsOffered(*info) && sales && !sales->BannerAssetId().empty())
            entries.push_back(info);
    }
    auto const n = static_cast<std::int32_t>(entries.size());
    // Exactly two lines go in twice, as pages A B A B, but still get only two dots. One line, or
    // three and more, go in once.
    bool const doubled = n == 2;
    Ref<ShopMenu> self(this);
    auto setUp = [&](ShopIcon& icon, std::shared_ptr<Data::ShopInfo> const& info) {
        icon.Setup(
            info,
            [self] {
                if (auto* menu = self.Get())
                    menu->Reload();
            },
            [self] {
                // The detail dialog paused the paging with its press.
                auto* menu = self.Get();
                // Paging that is switched off must not be started by closing a dialog, hence the
                // check of isAutoNextPage.
                if (auto* banner = menu ? menu->scrollViewBanner.Get() : nullptr; banner && banner->isAutoNextPage)
                    banner->ReStartAutoNextPage();
            },
            true);
    };
    // The frame shows first: a banner starts its countdown only once it is active.
    NullExtensions::UpdateActive(goBannerFrame.Get(), n > 0);
    // Paging stops while the pages change and starts again after JumpTo; with no banner it stays
    // off.
    carousel->ClearAutoNextPage();
    if (n == 0) {
        // Hidden with the frame; dropped so nothing lists a banner that is not offered.
        carousel->ClearPages();
        bannerIcons.clear();
        return;
    }
    // A single banner does not loop, so UpdateBannerDot hides both arrows for it.
    carousel->SetLoop(n > 1);
    if (carousel->isLoopTwo == doubled && SameBanners(bannerIcons, entries, doubled)) {
        // The same banners again (the reload after an exchange): set up in
        // place, since handing the carousel new pages destroys the old ones.
        for (std::size_t i = 0; i < bannerIcons.size(); ++i)
            setUp(*bannerIcons[i].Get(), entries[i % entries.size()]);
    } else {
        std::vector<platform::ui::RectTransform*> pages;
        std::vector<Ref<ShopIcon>> made;
        for (int set = 0; set < (doubled ? 2 : 1); ++set) {
            for (auto const& info : entries) {
                auto* icon = ShopIcon::Create(GetEngine(), &content->Object(), true);
                if (!icon)
                    continue;
                icon->Object().SetName("ShopBanner_" + std::to_string(made.size()));
                // Wired at creation only: banners set up in place above still have these listeners
                // and would otherwise react twice.
                icon->MainButtonAddListener(
                    [self] {
                        if (auto* menu = self.Get())
                            menu->OnBannerDown();
                    },
                    [self] {
                        if (auto* menu = self.Get())
                            menu->OnBannerUp();
                    });
                setUp(*icon, info);
                made.emplace_back(icon);
                pages.push_back(icon->Object().GetComponent<platform::ui::RectTransform>());
            }
        }
        carousel->SetPages(pages, doubled);
        // Only the old references are dropped here; their objects went when the carousel took the
        // new pages.
        bannerIcons = std::move(made);
    }
    // A shorter list pulls the page back: page 4 with three lines left becomes page 2, the last
    // one.
    carousel->JumpTo(remembered < n ? remembered : n - 1);
    carousel->StartAutoNextPage(BannerPagingSeconds);

    auto* layout = transBannerDotLayout.Get();
    std::int32_t const dots = doubled ? 2 : n;
    // As many dots as before are kept: the colouring below sets each of them.
    if (static_cast<std::int32_t>(imgBannerdots.size()) != dots || !AllReusable(imgBannerdots)) {
        DestroyFrom(GetEngine(), imgBannerdots);
        // Without a layout no dots are made, and UpdateBannerDot then has none to colour.
        for (std::int32_t i = 0; layout && i < dots; ++i) {
            auto* dot = PartTemplate::Instantiate(GetEngine(), BannerDotTemplatePath, layout);
            if (!dot)
                break;
            dot->SetName("ImgBannerDot_" + std::to_string(i));
            dot->SetActive(true);
            // Dots stand 40 apart around the middle: three sit at -40, 0 and 40, two at -20 and
            // 20.
            if (auto* rect = dot->GetComponent<platform::ui::RectTransform>())
                rect->SetAnchoredPosition({ 40.0f * (static_cast<float>(i) - (static_cast<float>(dots) - 1.0f) / 2.0f), 0.0f });
            imgBannerdots.emplace_back(dot->GetComponent<platform::ui::Image>());
        }
    }
    // Called directly, because dots just made do not show the current page yet and should not have
    // to wait for a page event.
    UpdateBannerDot(carousel->PageIndex());
}

// Lights the dot of the page `shown` and decides which arrows are visible. It runs at each page
// event and after the banners are drawn.
void ShopMenu::UpdateBannerDot(std::int32_t shown)
{
    auto const dots = static_cast<std::int32_t>(imgBannerdots.size());
    auto* carousel = scrollViewBanner.Get();
    bool const looping = carousel && carousel->IsLooping();
    // The page event counts a doubled pair's four pages; the dots are two.
    auto const page = carousel ? SelectableScrollRect::Wrap(shown, carousel->PageCount()) : 0;
    NullExtensions::UpdateActive(transBannerDotLayout.Get(), dots > 1);
    // Without looping an arrow disappears at its end: with three dots, page 0 hides the left one
    // and page 2 the right one. A looping carousel shows both.
    NullExtensions::UpdateActive(imgBannerArrowL ? &imgBannerArrowL->Object() : nullptr, looping || page != 0);
    NullExtensions::UpdateActive(imgBannerArrowR ? &imgBannerArrowR->Object() : nullptr, looping || page != dots - 1);
    // The layout is already hidden for fewer than two dots, so there is nothing to colour.
    if (dots < 2)
        return;
    for (std::int32_t i = 0; i < dots; ++i) {
        if (auto* dot = imgBannerdots[static_cast<std::size_t>(i)].Get())
            dot->SetColor(i == page ? CurrentDotColor : DotColor);
    }
}

std::int32_t ShopMenu::BannerCount() const
{
    auto* carousel = scrollViewBanner.Get();
    return carousel ? carousel->PageCount() : 0;
}

// A press pauses the automatic turn, so the page does not slide away under the finger. If the
// press opens the details, closing them starts the paging again.
void ShopMenu::OnBannerDown()
{
    if (auto* carousel = scrollViewBanner.Get())
        carousel->PauseAutoNextPage();
}

void ShopMenu::OnShowItemPanelButtonTapped()
{
    MenuAudio::Tap();
    ShowShopListPanel(true);
    // The product list had no lines drawn: draw them from the last answer.
}

void ShopMenu::StartBadge()
{
    // Started again at each list load: the routine ends while the screen is
    // covered (the box result screen), and must follow the lines afterwards.
    if (IsRoutineRunning(updateBadge) || !IsActiveAndEnabled())
        return;
    // The handle is kept so that the check above finds a running routine and a reload does not
    // start a second one.
    updateBadge = StartRoutine(UpdateBadge(this));
}

// Reads the player afresh at each tick, so the badge follows a new answer within BadgeSeconds and
// goes out when there is no player. It ends at the first tick that finds the screen covered.
platform::engine::Routine ShopMenu::UpdateBadge(ShopMenu* self)
{
    while (self->IsActiveAndEnabled()) {
        auto const& user = Data::DB::User();
        NullExtensions::UpdateActive(self->animHasFreeItem.Get(), user && user->HasFreeShopItem());
        co_await platform::engine::WaitSeconds(BadgeSeconds);
    }
}

// Opens the shop's help page when the preparation succeeded and its tutorial is still due.
void ShopMenu::OnEnterEnd()
{
    auto const login = Data::DB::GetLoginInfo();
    if (!isPrepareCompleted || !login || !login->IsShowTutorial(Data::TutorialTriggerId::Shop))
        return;
    // The tutorial is marked when the page closes, not when it opens. The login data is fetched
    // again at that moment, since it may have changed or gone while the page was up.
    WebViewDialog::Open(std::make_shared<WebViewDialogData>(Data::DBTexts::UrlHelpShop(), false), false, {}, {}, [](WebViewDialog*) {
        // The road's dialog reports a failure; the page shows again next time.
        if (auto const current = Data::DB::GetLoginInfo())
            current->UpdateTutorialTrigger(Data::TutorialTriggerId::Shop, {}, {});
    });
}

void ShopMenu::RegisterScene(platform::engine::Engine& engine)
{
    // The parts are found when the engine runs this builder, not at registration. If the template
    // gives no root, the menu keeps empty references, which the drawing methods test for.
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<ShopMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        if (!root)
            return;
        menu.buttonItem = TemplateBinding::Find<platform::ui::Button>(root, Bind::ButtonItem);
        menu.goBannerFrame = TemplateBinding::Find(root, Bind::BannerFrame);
        if (auto* scroll = TemplateBinding::Find<platform::ui::ScrollRect>(root, Bind::ScrollViewBanner)) {
            // The carousel is added to the template's scroll view in code, so its direction, page
            // size and flick setting are changed here and not in the template.
            auto& carousel = scroll->Object().AddComponent<SelectableScrollRect>();
            carousel.scrollRect = scroll;
            carousel.direction = SelectableScrollRect::Direction::Horizontal;
            carousel.pageSize = BannerPageSize;
            carousel.isFlickInteraction = true;
            // Set only when the scroll view exists; without it ShowShopBanner returns early and
            // BannerCount answers 0.
            menu.scrollViewBanner = &carousel;
            // Every turn, by a swipe or the automatic paging, lights its page's dot.
            carousel.OnPageChanged.AddListener([self = Ref<ShopMenu>(&menu)](std::int32_t page) {
                if (auto* shop = self.Get())
                    shop->UpdateBannerDot(page);
            });
        }
        menu.imgBannerArrowL = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImgBannerArrowL);
        menu.imgBannerArrowR = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImgBannerArrowR);
        menu.transBannerDotLayout = TemplateBinding::Find(root, Bind::BannerDotLayout);
        menu.scrollViewItem = TemplateBinding::Find<platform::ui::ScrollRect>(root, Bind::ScrollViewItem);
        menu.scrollViewProduct = TemplateBinding::Find<platform::ui::ScrollRect>(root, Bind::ScrollViewProduct);
        // Bound as a plain scene object, because UpdateBadge only switches it on and off.
        menu.animHasFreeItem = TemplateBinding::Find(root, Bind::AnimHasFreeItem);
    });
}

}
