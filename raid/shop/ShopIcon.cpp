/*
 * Builds exchange lines from a row or banner template, fills them with one ShopInfo at a time and
 * runs the exchange behind their buttons. Create finds the parts once; Setup can then be called
 * repeatedly on the same object, so it stops the old countdown and replaces the click listeners.
 * Both Setup and the countdown can mask the line, and m_masked records that one of them did. A buy
 * tap passes a cost check, the confirmation dialog and an expiry check before the request goes
 * out, and the owner's completion callback then refreshes the list.
 */
#include "raid/shop/ShopIcon.h"

#include "data/DB.h"
#include "data/master/RewardData.h"
#include "data/master/TreasureBoxData.h"
#include "data/player/User.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/NullExtensions.h"
#include "foundation/inhouse/ButtonExtensions.h"
#include "foundation/inhouse/Utils.h"
#include "net/APIResultCode.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "raid/parts/RaidRewardIconController.h"
#include "raid/shop/ShopDialog.h"
#include "raid/shop/ShopInfoDialog.h"
#include "raid/shop/ShopRewardIcon.h"
#include "screens/parts/MenuHeader.h"
#include "ui/MenuAudio.h"
#include "ui/MessageDialog.h"
#include "ui/PartTemplate.h"
#include "ui/WebViewDialog.h"

#include <cmath>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::SceneObject;
using platform::ui::Image;
using platform::ui::Text;

namespace {

void OpenMessage(char const* text)
{
    auto data = std::make_shared<MessageDialog::DialogData>(text);
    MessageDialog::Open(std::move(data));
}

// The refusals after which the shop's lines are no longer current.
bool ReloadsAfter(Net::APIResultCode code)
{
    switch (code) {
    case Net::APIResultCode::ShortageOfPoint:
    case Net::APIResultCode::ShortageOfItem:
    case Net::APIResultCode::Expired:
    case Net::APIResultCode::LimitCount:
        return true;
    default:
        return false;
    }
}

}

// Returns null when the template gives no object. The two layouts bind different sets of parts;
// those a layout lacks keep empty references, which Setup tests before use, so one Setup serves
// both.
ShopIcon* ShopIcon::Create(platform::engine::Engine& engine, SceneObject* parent, bool banner)
{
    auto* root = PartTemplate::Instantiate(engine, banner ? BannerTemplatePath : RowTemplatePath, parent);
    if (!root)
        return nullptr;
    auto& icon = root->AddComponent<ShopIcon>();
    icon.isBanner = banner;
    auto& parts = icon.shopInfoUIParts;
    if (banner) {
        if (auto* main = TemplateBinding::Find(root, BannerBind::ButtonMain)) {
            // One button plays both roles: Setup wires its click to the details through
            // buttonShopInfo, while buttonMain offers the press and release events. buttonBuy
            // stays empty on a banner, so buying goes through the details dialog.
            auto& button = main->AddComponent<Pellorin::ButtonExtensions>();
            icon.buttonMain = &button;
            icon.buttonShopInfo = &button;
        }
        parts.ImageBanner = TemplateBinding::Find<Image>(root, BannerBind::ImageBanner);
        parts.GoStock = TemplateBinding::Find(root, BannerBind::GoStock);
        parts.TextStock = TemplateBinding::Find<Text>(root, BannerBind::TextStock);
        icon.goRemainTime = TemplateBinding::Find(root, BannerBind::GoRemainTime);
        icon.textRemainTime = TemplateBinding::Find<Text>(root, BannerBind::TextRemainTime);
        icon.goNotBuyMask = TemplateBinding::Find(root, BannerBind::GoNotBuyMask);
        icon.textNotBuy = TemplateBinding::Find<Text>(root, BannerBind::TextNotBuy);
    } else {
        icon.rewardIcon = ShopRewardIcon::Attach(TemplateBinding::Find(root, Bind::RewardIcon), "ShopIcon");
        parts.TextShopItemName = TemplateBinding::Find<Text>(root, Bind::TextShopItemName);
        parts.TextShopItemDescription = TemplateBinding::Find<Text>(root, Bind::TextShopItemDescription);
        parts.TextReplaceCount = TemplateBinding::Find<Text>(root, Bind::TextReplaceCount);
        parts.GoStock = TemplateBinding::Find(root, Bind::GoStock);
        parts.TextStock = TemplateBinding::Find<Text>(root, Bind::TextStock);
        parts.TextAmount = TemplateBinding::Find<Text>(root, Bind::TextAmount);
        parts.GoImageCostItem = TemplateBinding::Find(root, Bind::GoImageCostItem);
        parts.ImageCostItem = TemplateBinding::Find<Image>(root, Bind::ImageCostItem);
        parts.TextCostItemName = TemplateBinding::Find<Text>(root, Bind::TextCostItemName);
        parts.TextCost = TemplateBinding::Find<Text>(root, Bind::TextCost);
        icon.textHasCostItemCount = TemplateBinding::Find<Text>(root, Bind::TextHasCostItemCount);
        icon.buttonBuy = TemplateBinding::Find<platform::ui::Button>(root, Bind::ButtonBuy);
        // The picture sits on the button's own object, so it is taken from there and not looked up
        // by a path.
        if (auto* buy = icon.buttonBuy.Get())
            parts.ImageBuyButton = buy->Object().GetComponent<Image>();
        icon.buttonShopInfo = TemplateBinding::Find<platform::ui::Button>(root, Bind::ButtonShopInfo);
        icon.goRemainTime = TemplateBinding::Find(root, Bind::GoRemainTime);
        icon.textRemainTime = TemplateBinding::Find<Text>(root, Bind::TextRemainTime);
        icon.goTreasureBoxInfoButton = TemplateBinding::Find(root, Bind::TreasureBoxInfoButton);
        icon.goNotBuyMask = TemplateBinding::Find(root, Bind::GoNotBuyMask);
        icon.textNotBuy = TemplateBinding::Find<Text>(root, Bind::TextNotBuy);
        // The handler goes through a Ref, so a tap after the row has gone does nothing. It reads
        // treasureBoxData at the tap, which is why it is wired once here and not again for each
        // line.
        platform::engine::Ref<ShopIcon> self(&icon);
        TemplateBinding::OnClick(root, Bind::TreasureBoxInfoButton, [self] {
            if (auto* shown = self.Get())
                shown->OnTreasureBoxInfoOpenDialogButtonTapped();
        });
    }
    return &icon;
}

// Shows `info` on this object in place of the previous line and returns the object itself. With a
// null info it stops after clearing the countdown and the mask: texts and listeners stay as they
// were, and a buy tap then ends at the null check in OnBuyItemButtonTapped.
ShopIcon* ShopIcon::Setup(std::shared_ptr<Data::ShopInfo> info, std::function<void()> onCompleted, std::function<void()> onClosed, bool banner)
{
    m_onCompleted = std::move(onCompleted);
    m_onClosed = std::move(onClosed);
    shopInfo = info;
    isBanner = banner;
    ClearLine();
    if (auto* icon = rewardIcon.Get())
        icon->Object().SetActive(true);
    if (!info) {
        LiftNotBuyMask();
        return this;
    }
    auto const& user = Data::DB::User();
    if (auto* text = textHasCostItemCount.Get()) {
        // The held count is hidden for a line that names no cost item and for one that costs 0.
        bool const itemCost = info->HasCostItemId() && info->Cost() != 0;
        text->Object().SetActive(itemCost);
        // Without a player the count reads as 0.
        auto const held = user ? user->GetShopCost(*info) : 0;
        text->SetText(info->HasCostItemId() ? "(所持数:" + IntegerExtensions::ToNumString(held) + ")" : std::string());
    }
    if (!banner) {
        if (auto* icon = rewardIcon.Get())
            icon->Setup(info->RewardData(), true, false);
    }
    info->UpdateUIParts(shopInfoUIParts, banner);
    // Started after ClearLine and before the final lift: if the routine masks the line at once,
    // m_masked keeps the lift below from undoing it.
    m_countDown = StartRoutine(CountDownTime(this, info->RemainTime()));

    platform::engine::Ref<ShopIcon> self(this);
    if (auto* buy = buttonBuy.Get()) {
        // Removed first, because a reused row would otherwise gain a listener with each set-up,
        // and one tap would open several confirmations.
        buy->onClick.RemoveAllListeners();
        buy->onClick.AddListener([self] {
            if (auto* shown = self.Get())
                shown->OnBuyItemButtonTapped(shown->shopInfo);
        });
    }
    if (auto* details = buttonShopInfo.Get()) {
        // Only the click is cleared. On a banner this is the main button, and the listeners added
        // by MainButtonAddListener must survive a new set-up.
        details->onClick.RemoveAllListeners();
        details->onClick.AddListener([self] {
            if (auto* shown = self.Get())
                shown->OpenShopInfo();
        });
    }
    auto const reward = info->RewardData();
    treasureBoxData = reward && reward->HasTreasureBoxData() ? reward->TreasureBoxData() : nullptr;
    // A reward that is not a box leaves the data null, so its button is hidden and the last line's
    // box cannot be opened from this one.
    NullExtensions::UpdateActive(goTreasureBoxInfoButton.Get(), treasureBoxData != nullptr);
    if (!info->HasStock())
        ShowNotBuyMask(SoldOutText);
    // Each part is set once to where it ends: a toggle costs more than a check.
    if (!m_masked)
        LiftNotBuyMask();
    return this;
}

void ShopIcon::ClearLine()
{
    // The last line's countdown would go on masking the new one.
    if (m_countDown)
        StopRoutine(m_countDown);
    // Emptied as well, since a set-up with a null line starts no new routine and the next
    // ClearLine must not stop this one again.
    m_countDown = {};
    // Decided again by this set-up; lifted at its end unless a reason came.
    m_masked = false;
}

// Undoes ShowNotBuyMask part by part: mask, text and both buttons. It does not look at m_masked,
// so the caller has to know that no reason to mask stands.
void ShopIcon::LiftNotBuyMask()
{
    NullExtensions::UpdateActive(goNotBuyMask.Get(), false);
    NullExtensions::UpdateText(textNotBuy.Get(), {});
    for (auto const* button : { &buttonBuy, &buttonShopInfo }) {
        if (auto* shown = button->Get())
            shown->SetInteractable(true);
    }
}

void ShopIcon::OpenShopInfo()
{
    MenuAudio::Tap();
    // Held locally so the details and their buy action stay with the tapped line, even if this
    // object is set up for another one while the dialog is open.
    auto info = shopInfo;
    // A row has its own buy button, so its details get no buy action, and the dialog hides its
    // button.
    if (!isBanner) {
        ShopInfoDialog::Open(std::make_shared<ShopInfoDialogData>(info, nullptr));
        return;
    }
    platform::engine::Ref<ShopIcon> self(this);
    // m_onClosed goes into the close callback by value, so it runs even when the banner has been
    // destroyed or set up again by then.
    ShopInfoDialog::Open(
        std::make_shared<ShopInfoDialogData>(info,
            [self, info] {
                if (auto* shown = self.Get())
                    shown->OnBuyItemButtonTapped(info);
            }),
        false, {}, {},
        [onClosed = m_onClosed](ShopInfoDialog*) {
            if (onClosed)
                onClosed();
        });
}

// Checks the price of one exchange against what the player holds; without a player the answer is
// false. This runs before the request, which can still come back with a shortage code.
bool ShopIcon::CanPayCostItem(Data::ShopInfo const& info)
{
    auto const& user = Data::DB::User();
    return user && user->HasShopCost(info, info.Cost());
}

// Takes the line as an argument and does not read shopInfo, because a banner's details dialog can
// call this when the object already shows another line.
void ShopIcon::OnBuyItemButtonTapped(std::shared_ptr<Data::ShopInfo> info)
{
    MenuAudio::Tap();
    if (!info)
        return;
    if (!CanPayCostItem(*info)) {
        OpenMessage(ShortageText);
        return;
    }
    platform::engine::Ref<ShopIcon> self(this);
    ShopDialog::Open(std::make_shared<ShopDialogData>(info), false, {}, {}, [self, info](ShopDialog* dialog) {
        // The callback also runs after a cancel, so that answer is sorted out first.
        if (dialog->IsCanceled())
            return;
        // Checked here because time passes while the dialog is open: a line with ten seconds left
        // at the tap is over after twenty seconds in the dialog, and then only the message appears
        // and no request is sent.
        if (info->IsTimeLimitOver()) {
            OpenMessage(ExpiredMessageText);
            return;
        }
        // The row may be rebuilt before the answer: the completion is kept by value.
        auto* shown = self.Get();
        auto onCompleted = shown ? shown->m_onCompleted : std::function<void()> {};
        info->OnShopGet(
            [onCompleted](Data::ShopInfo&) {
                // The header is refreshed even when the row has gone and onCompleted is empty.
                MenuHeader::UpdateUIHeader();
                if (onCompleted)
                    onCompleted();
            },
            [onCompleted](Net::APIResultCode code) {
                // Success and a stale line share one callback, as both call for fresh lines. Other
                // codes leave the list as it is.
                if (ReloadsAfter(code) && onCompleted)
                    onCompleted();
            });
    });
}

void ShopIcon::OnTreasureBoxInfoOpenDialogButtonTapped()
{
    if (!treasureBoxData)
        return;
    MenuAudio::Tap();
    WebViewDialog::Open(std::make_shared<WebViewDialogData>(treasureBoxData->Url()));
}

// Adds without clearing, so it belongs to a banner's creation: calling it at each set-up would
// pile up listeners. A row has no main button and returns at once, and an empty function is not
// added.
void ShopIcon::MainButtonAddListener(std::function<void()> onDown, std::function<void()> onUp)
{
    auto* button = buttonMain.Get();
    if (!button)
        return;
    if (onDown)
        button->onButtonDown.AddListener(std::move(onDown));
    if (onUp)
        button->onButtonUp.AddListener(std::move(onUp));
}

void ShopIcon::ShowNotBuyMask(std::string const& text)
{
    if (m_masked)
        return;
    // Set even when the template has no mask, because Setup goes by this flag, not by the object's
    // state, when it decides whether to lift.
    m_masked = true;
    NullExtensions::UpdateActive(goNotBuyMask.Get(), true);
    NullExtensions::UpdateText(textNotBuy.Get(), text);
    // The mask lies over the line's buttons: they take no touch under it.
    for (auto const* button : { &buttonBuy, &buttonShopInfo }) {
        if (auto* shown = button->Get())
            shown->SetInteractable(false);
    }
}

// Asks the scene object and not m_masked, so a line whose template lacks a mask answers false even
// when a reason came.
bool ShopIcon::IsMasked() const
{
    auto* mask = goNotBuyMask.Get();
    return mask && mask->ActiveSelf();
}

// Rewrites the label about once a second until the line runs out, then masks the line and ends. A
// line with no end time hides the label and ends at once.
platform::engine::Routine ShopIcon::CountDownTime(ShopIcon* self, std::optional<DateTime> remainTime)
{
    NullExtensions::UpdateActive(self->goRemainTime.Get(), remainTime.has_value());
    if (!remainTime) {
        NullExtensions::UpdateText(self->textRemainTime.Get(), {});
        co_return;
    }
    while (true) {
        // Whole seconds left on the clock the exchange's own expiry check reads.
        auto const seconds = static_cast<std::int32_t>(std::floor((*remainTime - Data::DB::GetTimeNow()).TotalSeconds()));
        // The floor turns 61.7 seconds into 61 and -0.4 into -1; the max keeps the text at 0 for a
        // line that was already over when it was set up.
        NullExtensions::UpdateText(self->textRemainTime.Get(), "あと " + Pellorin::Utils::GetRemainTimeText(std::max(seconds, 0)));
        // At 0 the line is over for the exchange too, so the mask comes then, not a second later.
        if (seconds <= 0) {
            self->ShowNotBuyMask(ExpiredMaskText);
            co_return;
        }
        co_await platform::engine::WaitSeconds(1.0f);
    }
}

}
