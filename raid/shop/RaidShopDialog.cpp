/*
 * Lets the player pick how many times to exchange one shop line and shows what that count would
 * give and cost. OnOpen reads the owned amounts once and derives maxCount from them; the button
 * handlers then change only ExchangeNum and call UpdateShow, which recomputes the texts and button
 * states from those stored amounts. The handlers do no range check of their own: the count stays
 * in range because UpdateShow disables a button before its next tap could leave it. RegisterScene
 * binds the template's parts to the dialog's fields.
 */
#include "raid/shop/RaidShopDialog.h"

#include "data/DB.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/player/User.h"
#include "data/player/raid/RaidShopInfo.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/NullExtensions.h"
#include "foundation/StringExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "raid/parts/RaidRewardIconController.h"
#include "raid/shop/ShopRewardIcon.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"

#include <algorithm>

namespace Brenmar::Menu {

namespace {

// Gives 0 when there is no user or no reward, so the callers can do arithmetic on the result
// without a check.
std::int32_t OwnedOf(std::shared_ptr<Data::RewardData> const& reward)
{
    auto const& user = Data::DB::User();
    return user && reward ? user->GetRewardCount(reward->RewardType(), reward->RewardTargetId()) : 0;
}

// A button missing from the template leaves its Ref empty and is skipped.
void Interactable(platform::engine::Ref<platform::ui::Button> const& button, bool interactable)
{
    if (auto* shown = button.Get())
        shown->SetInteractable(interactable);
}

}

// Takes the smallest of the cap, the stock and what `held` pays for, so the result lies between 0
// and MaxExchangeCount. With cost 30, 200 held and stock 10 it is 200 / 30 = 6; with unlimited
// stock, cost 10 and 5000 held, 500 is cut to 100.
std::int32_t RaidShopDialog::MaxCountOf(Data::RaidShopInfo const& info, std::int32_t held)
{
    auto count = MaxExchangeCount;
    // The stock counts only for limited lines, since an unlimited one may carry a stock of 0. A
    // negative stock becomes 0.
    if (!info.IsStockUnlimited())
        count = std::min(count, std::max(info.Stock(), 0));
    // A line always costs something (its check refuses less); never divide by 0.
    return info.Cost() > 0 ? std::min(count, std::max(held, 0) / info.Cost()) : 0;
}

void RaidShopDialog::OnOpen()
{
    // The conditional makes a new shared_ptr, which the reference keeps alive to the end of the
    // method.
    auto const& info = dialogData ? dialogData->ShopInfo : nullptr;
    if (!info) {
        maxCount = 0;
        Interactable(btnExchange, false);
        return;
    }
    salesData = info->Sales();
    currentNum = OwnedOf(info->RewardData());
    currentCost = OwnedOf(info->CostRewardData());
    // Needs currentCost, so it comes after the lookup above; UpdateShow in turn needs maxCount.
    maxCount = MaxCountOf(*info, currentCost);
    NullExtensions::UpdateText(textBeforePossession.Get(), IntegerExtensions::ToNumString(currentNum));
    NullExtensions::UpdateText(textBeforeCost.Get(), IntegerExtensions::ToNumString(currentCost));
    if (auto* icon = rewardIconController.Get())
        icon->Setup(info->RewardData(), true, true);
    // Set here and not in UpdateShow because it depends on maxCount alone, which doesn't change
    // with the count.
    Interactable(btnExchange, maxCount != 0);
    UpdateShow();
}

void RaidShopDialog::UpdateShow()
{
    auto const& info = dialogData ? dialogData->ShopInfo : nullptr;
    if (!info)
        return;
    NullExtensions::UpdateText(textSaleName.Get(), (salesData ? salesData->Name() : std::string()) + " x" + std::to_string(info->ReplaceCount()));
    NullExtensions::UpdateText(textExchangeNum.Get(), std::to_string(ExchangeNum));
    // One exchange gives ReplaceCount pieces: 2 owned and 4 exchanges of 3 show 2 + 3 * 4 = 14.
    NullExtensions::UpdateText(textAfterPossession.Get(), IntegerExtensions::ToNumString(currentNum + info->ReplaceCount() * ExchangeNum));
    // Goes below zero when not even one exchange can be paid, because ExchangeNum still starts at
    // 1: 29 held at cost 30 shows -1 in red.
    auto const after = currentCost - info->Cost() * ExchangeNum;
    auto afterText = IntegerExtensions::ToNumString(after);
    NullExtensions::UpdateText(textAfterCost.Get(), after < 0 ? StringExtensions::Red(afterText) : afterText);
    // Stops the count at 1, as OnBackButtonTapped decrements without a check.
    Interactable(btnBack, ExchangeNum != 1);
    // With maxCount 0 this is 1 < 0, so both buttons are off from the start.
    Interactable(btnNext, ExchangeNum < maxCount);
    Interactable(btnMax, ExchangeNum < maxCount);
}

void RaidShopDialog::OnBackButtonTapped()
{
    MenuAudio::Tap();
    --ExchangeNum;
    UpdateShow();
}

void RaidShopDialog::OnNextButtonTapped()
{
    MenuAudio::Tap();
    ++ExchangeNum;
    UpdateShow();
}

void RaidShopDialog::OnMaxButtonTapped()
{
    MenuAudio::Tap();
    // The button is enabled only while ExchangeNum is below maxCount, so this raises the count and
    // never sets it to 0.
    ExchangeNum = maxCount;
    UpdateShow();
}

void RaidShopDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        using platform::ui::Text;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<RaidShopDialog>(e, frame);
        auto* root = frame.panel;
        if (!root)
            return;
        dialog.textSaleName = TemplateBinding::Find<Text>(root, Bind::TextSaleName);
        dialog.textExchangeNum = TemplateBinding::Find<Text>(root, Bind::TextExchangeNum);
        dialog.textBeforePossession = TemplateBinding::Find<Text>(root, Bind::TextBeforePossession);
        dialog.textAfterPossession = TemplateBinding::Find<Text>(root, Bind::TextAfterPossession);
        dialog.textBeforeCost = TemplateBinding::Find<Text>(root, Bind::TextBeforeCost);
        dialog.textAfterCost = TemplateBinding::Find<Text>(root, Bind::TextAfterCost);
        dialog.rewardIconController = ShopRewardIcon::Attach(TemplateBinding::Find(root, Bind::RewardIcon), ClassName);
        auto* self = &dialog;
        dialog.btnBack = TemplateBinding::OnClick(root, Bind::BtnBack, [self] { self->OnBackButtonTapped(); });
        dialog.btnNext = TemplateBinding::OnClick(root, Bind::BtnNext, [self] { self->OnNextButtonTapped(); });
        dialog.btnMax = TemplateBinding::OnClick(root, Bind::BtnMax, [self] { self->OnMaxButtonTapped(); });
        dialog.btnExchange = TemplateBinding::OnClick(root, Bind::BtnExchange, [self] { self->OnOKButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonCancel, [self] { self->OnCancelButtonTapped(); });
    });
}

}
