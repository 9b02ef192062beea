/*
 * Fills one row of the refill and turns its taps into a recovery request on the player's profile.
 * Create binds the template's parts and wires the buttons; SetupItem or SetupGem must follow, and
 * both go through Setup for the state they share. For potions, the chosen count and its limit
 * drive the display: each step changes the count and UpdateItemCostShow redraws from it, telling
 * the raid dialog when there is one. A finished request comes back through onUsed, which belongs
 * to whoever set up the row.
 */
#include "screens/quest/StaminaRecoveryItemInfoPanel.h"

#include "foundation/NullExtensions.h"
#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/master/ItemData.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/AssetType.h"
#include "foundation/IntegerExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/ImageExtensions.h"
#include "screens/quest/IRaidRecoveryStaminaDialog.h"
#include "ui/MenuAudio.h"
#include "ui/PartTemplate.h"

#include <algorithm>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

namespace {

void SetInteractable(platform::engine::Ref<platform::ui::Button> const& button, bool interactable)
{
    if (auto* control = button.Get())
        control->SetInteractable(interactable);
}

}

// The count is written with digit grouping, so 2000000 reads "2,000,000".
std::string StaminaRecoveryItemInfoPanel::OwnedText(std::int32_t count) { return "所持数: " + IntegerExtensions::ToNumString(count); }

std::string StaminaRecoveryItemInfoPanel::CostText(std::int32_t count) { return std::to_string(count) + "個使用"; }

// Takes the profile's maximum and not the amount missing, so the text stays the same whatever the
// current stamina is.
std::string StaminaRecoveryItemInfoPanel::GemDescriptionText(std::int32_t maxStamina)
{
    return "スタミナを" + std::to_string(maxStamina) + "回復します";
}

// raidDialog has to be stored before the stepper buttons are updated, because IsRaidRecovery reads
// it. An id of 0 selects the gem picture in place of the item icon.
void StaminaRecoveryItemInfoPanel::Setup(std::int32_t id, std::function<void()> used, IRaidRecoveryStaminaDialog* raid)
{
    itemId = id;
    onUsed = std::move(used);
    raidDialog = raid;
    auto const& user = Data::DB::User();
    // Shared ownership keeps the profile alive as long as the row holds it. It stays null without
    // a user, and later uses check for that.
    userInfo = user ? user->UserInfo : nullptr;
    NullExtensions::UpdateActive(imageGem, id == 0);
    NullExtensions::UpdateActive(imageIcon, id != 0);
    NullExtensions::UpdateActive(buttonBack, IsRaidRecovery());
    NullExtensions::UpdateActive(buttonNext, IsRaidRecovery());
}

// Expects a row fresh from Create: the limits below only narrow maxItemCost from its default of 5,
// and outside the raid nowItemCost keeps its default of 1.
void StaminaRecoveryItemInfoPanel::SetupItem(Data::ItemData const& item, std::function<void()> used, IRaidRecoveryStaminaDialog* raid)
{
    Setup(item.ItemId(), std::move(used), raid);
    auto const& user = Data::DB::User();
    auto const owned = user ? std::max(user->GetItemCount(itemId), 0) : 0;
    ImageExtensions::UpdateSpriteAsync(imageIcon.Get(), AssetType::ItemIcon, item.AssetId());
    NullExtensions::UpdateText(textName, item.Name());
    NullExtensions::UpdateText(textDescritpion, item.Detail());
    NullExtensions::UpdateText(textCount, OwnedText(owned));
    if (IsRaidRecovery()) {
        nowItemCost = 0;
        // BP above its maximum leaves nothing to recover, not a negative count.
        auto const missing = userInfo ? std::max(Data::UserInfo::MaxRaidStamina() - userInfo->RaidStamina(), 0) : 0;
        maxItemCost = std::min(maxItemCost, missing);
    }
    // Applied last in both modes. With BP 1 of 5 and 2 potions owned, the limit goes from 5 to 4
    // to 2. With none owned it becomes 0, which disables the use button.
    maxItemCost = std::min(maxItemCost, owned);
    UpdateItemCostShow();
}

// Bypasses UpdateItemCostShow, since the price is fixed and the button depends on the gems held,
// not on nowItemCost. Without a user the row shows zeros and cannot be used.
void StaminaRecoveryItemInfoPanel::SetupGem(std::function<void()> used)
{
    Setup(0, std::move(used), nullptr);
    auto const& user = Data::DB::User();
    NullExtensions::UpdateText(textName, std::string(Data::DBTexts::GemName));
    NullExtensions::UpdateText(textDescritpion, GemDescriptionText(userInfo ? userInfo->MaxStamina() : 0));
    NullExtensions::UpdateText(textCount, OwnedText(user ? user->GetGemCount() : 0));
    NullExtensions::UpdateText(textCost, CostText(Data::DBTexts::StaminaRecoveryGemCount));
    SetInteractable(buttonItemUse, user && user->HasGem(Data::DBTexts::StaminaRecoveryGemCount));
}

void StaminaRecoveryItemInfoPanel::UpdateItemCostShow()
{
    NullExtensions::UpdateText(textCost, CostText(nowItemCost));
    // Both halves matter: the raid stepper starts at 0, which must not be sent, while a plain row
    // stands at 1 and is blocked by a limit of 0 when no potion is owned.
    SetInteractable(buttonItemUse, nowItemCost != 0 && maxItemCost >= nowItemCost);
    if (!IsRaidRecovery())
        return;
    SetInteractable(buttonBack, nowItemCost != 0);
    SetInteractable(buttonNext, nowItemCost < maxItemCost);
    // Reached in raid mode only, so the pointer is set. The count is reported on every redraw,
    // including the first one from SetupItem.
    raidDialog->UpdateAfterBp(nowItemCost);
}

void StaminaRecoveryItemInfoPanel::OnBackButtonTapped()
{
    MenuAudio::Tap();
    nowItemCost = std::max(nowItemCost - 1, 0);
    UpdateItemCostShow();
}

void StaminaRecoveryItemInfoPanel::OnNextButtonTapped()
{
    MenuAudio::Tap();
    // The limit holds here as well as through the disabled button: at 0 with a limit of 0, min(1,
    // 0) stays 0.
    nowItemCost = std::min(nowItemCost + 1, maxItemCost);
    UpdateItemCostShow();
}

void StaminaRecoveryItemInfoPanel::OnRecoveryStaminaButtonTapped()
{
    if (!userInfo) {
        platform::Log::Error("StaminaRecoveryItemInfoPanel: no profile to recover stamina for");
        return;
    }
    // The answer may arrive after the row is gone, so the callback holds a Ref and looks the row
    // up again before touching it.
    platform::engine::Ref<StaminaRecoveryItemInfoPanel> self(this);
    auto used = [self] {
        auto* row = self.Get();
        if (!row)
            return;
        // Taken first: the action closes the dialog this row belongs to.
        if (auto action = row->onUsed)
            action();
    };
    if (IsRaidRecovery()) {
        MenuAudio::Tap();
        // The BP dialog closes after a failure as well: its opener redraws either way.
        userInfo->OnRaidStaminaRecovery(itemId, nowItemCost, used, used);
        return;
    }
    // Sends no count, as a plain use is a single one, and the gems' row passes its id 0 through
    // the same call. The empty failure callback leaves onUsed uncalled, so the row stays usable
    // for another try.
    userInfo->OnStaminaRecovery(itemId, used, {});
}

StaminaRecoveryItemInfoPanel* StaminaRecoveryItemInfoPanel::Create(platform::engine::Engine& engine, platform::engine::SceneObject& parent)
{
    auto* root = PartTemplate::Instantiate(engine, TemplatePath, &parent);
    if (!root)
        return nullptr;
    auto& row = root->AddComponent<StaminaRecoveryItemInfoPanel>();
    row.imageIcon = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageIcon);
    row.imageGem = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageGem);
    row.textName = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextName);
    row.textCount = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextCount);
    row.textDescritpion = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextDescritpion);
    row.textCost = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextCost);
    // A plain pointer is enough for the click handlers, as the buttons sit in the same object tree
    // as this component.
    auto* self = &row;
    row.buttonItemUse = TemplateBinding::OnClick(root, Bind::ButtonItemUse, [self] { self->OnRecoveryStaminaButtonTapped(); });
    row.buttonBack = TemplateBinding::OnClick(root, Bind::ButtonBack, [self] { self->OnBackButtonTapped(); });
    row.buttonNext = TemplateBinding::OnClick(root, Bind::ButtonNext, [self] { self->OnNextButtonTapped(); });
    return &row;
}

}
