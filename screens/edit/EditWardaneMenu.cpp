/*
 * Fills the hero status screen from the player's data and routes its taps. The scene builder binds
 * the template's parts into five-element arrays that share one index, the EnhanceType value.
 * Loading then places the tab bar and writes totals, slots, enhancement buttons and labels from
 * the hero record. Each enhancement button gets a callback that rewrites the totals and the
 * material count. Slot taps change screen through the tab bar's OpenTab, and a help page opens
 * after entering while the login info still asks for it.
 */
#include "screens/edit/EditWardaneMenu.h"

#include "foundation/NullExtensions.h"
#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/LoginInfo.h"
#include "data/master/EnhanceData.h"
#include "data/player/EquipInfo.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "data/player/SkillInfo.h"
#include "data/player/User.h"
#include "data/player/WardaneInfo.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "screens/edit/EditWardaneController.h"
#include "screens/edit/EnhanceStatusIcon.h"
#include "screens/edit/StatusInfoDialog.h"
#include "screens/parts/CardEquipIcon.h"
#include "screens/parts/CardSkillIcon.h"
#include "screens/parts/MenuFooter.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"
#include "ui/WebViewDialog.h"

namespace Brenmar::Menu {

using Data::EnhanceType;
using platform::assets::TemplateBinding;

namespace {

struct StatusPaths {
    std::string_view label, total, diff;
};
using Bind = EditWardaneMenu::Bind;
// Row i belongs to the EnhanceType of value i. The order must match `parts` in UpdateStatusUIParts
// and `rows` in RegisterScene, or a total lands beside another status's label. RegisterScene reads
// one entry for each element of statusTexts, so the two sizes must agree.
constexpr StatusPaths StatusRows[] = {
    { Bind::TextLabelHP, Bind::TextHP, Bind::TextDiffHP },
    { Bind::TextLabelATK, Bind::TextATK, Bind::TextDiffATK },
    { Bind::TextLabelDEF, Bind::TextDEF, Bind::TextDiffDEF },
    { Bind::TextLabelMDEF, Bind::TextMDEF, Bind::TextDiffMDEF },
    { Bind::TextLabelDEX, Bind::TextDEX, Bind::TextDiffDEX },
};

// Null when there is no user or the user has no hero record, so callers test it. The pointer is
// borrowed from the user's record: fetch it again in each method instead of keeping it.
Data::WardaneInfo const* Hero()
{
    auto const& user = Data::DB::User();
    return user ? user->WardaneInfo.get() : nullptr;
}

}

void EditWardaneMenu::StartMenu(LoadedCallback onLoaded)
{
    Audio::ReceptionistVoicePlayer::ClearLastQuestEndType();
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, std::move(onLoaded));
}

std::string EditWardaneMenu::InfoUrl() const { return Data::DBTexts::UrlHelpWardaneEnhance(); }

std::string EditWardaneMenu::DiffText(std::int32_t deckPart, std::int32_t equipPart)
{
    // Added in 64 bits because two large 32-bit parts could overflow. 2 and 4 give "(+6)"; 3 and
    // -3 cancel to 0 and give an empty string, which the caller takes as "hide the bonus".
    auto const sum = static_cast<std::int64_t>(deckPart) + equipPart;
    return sum > 0 ? "(+" + std::to_string(sum) + ")" : std::string();
}

void EditWardaneMenu::OnLoaded()
{
    EditWardaneController::Setup(topObjectRoot.Get(), EditWardaneController::TabType::Wardane);
    UpdateStatusUIParts();
    CreateSlotIcons();
    CreateEnhanceStatusIcons();
    UpdateLabels();
    MenuFooter::UpdateFooterMenuButton(FooterMenuType::EditWardane);
}

// Also runs after an enhancement, so it must be repeatable: it overwrites texts and creates
// nothing.
void EditWardaneMenu::UpdateStatusUIParts()
{
    auto const* hero = Hero();
    // Returning here skips the material count as well as the statuses.
    if (!hero) {
        platform::Log::Warning("EditWardaneMenu: no hero record; the statuses stay empty");
        return;
    }
    auto const status = hero->GetStatus();
    struct Parts {
        std::int32_t total, deck, equip;
    };
    // Same order as StatusRows, since the loop below pairs parts[i] with statusTexts[i].
    Parts const parts[] = {
        { status.Hp, status.DeckHp, status.EquipHp },
        { status.PhysicalAttack, status.DeckPhysicalAttack, status.EquipPhysicalAttack },
        { status.PhysicalDefense, status.DeckPhysicalDefense, status.EquipPhysicalDefense },
        { status.MagicalDefense, status.DeckMagicalDefense, status.EquipMagicalDefense },
        { status.Dexterity, status.DeckDexterity, status.EquipDexterity },
    };
    for (std::size_t i = 0; i < statusTexts.size(); ++i) {
        NullExtensions::UpdateText(statusTexts[i].total, std::to_string(parts[i].total));
        auto const diff = DiffText(parts[i].deck, parts[i].equip);
        // The object is switched both ways, so a bonus hidden on one pass can appear on a later
        // one.
        if (auto* text = statusTexts[i].diff.Get()) {
            text->Object().SetActive(!diff.empty());
            text->SetText(diff);
        }
    }
    auto const& user = Data::DB::User();
    NullExtensions::UpdateText(textEnhanceItemCount, "×" + std::to_string(user ? user->GetEnahceMaterialCount() : 0));
}

void EditWardaneMenu::CreateSlotIcons()
{
    auto const* hero = Hero();
    // The callbacks hold a Ref and test it at the tap, so a tap that finds no menu does nothing.
    platform::engine::Ref<EditWardaneMenu> self(this);
    auto equipTapped = [self](CardEquipIcon*) {
        if (auto* menu = self.Get())
            menu->OnSlotEquipIconTapped();
    };
    // Icon-only, the info dialog on a long press, the rank shown; a missing card shows an empty icon.
    CardEquipIcon::CreateIcon(goEquipSlotRoot1.Get(), hero ? hero->GetEquipInfo1() : nullptr, true, equipTapped, {}, true, true);
    CardEquipIcon::CreateIcon(goEquipSlotRoot2.Get(), hero ? hero->GetEquipInfo2() : nullptr, true, equipTapped, {}, true, true);
    // Same options as the equipment icons, but its tap leads to the skill editor.
    CardSkillIcon::CreateIcon(goSkillSlotRoot.Get(), hero ? hero->GetSkillInfo() : nullptr, true,
        [self](CardSkillIcon*) {
            if (auto* menu = self.Get())
                menu->OnSlotSkillIconTapped();
        },
        {}, true, true);
}

void EditWardaneMenu::CreateEnhanceStatusIcons()
{
    platform::engine::Ref<EditWardaneMenu> self(this);
    for (std::size_t i = 0; i < enhanceStatusIcons.size(); ++i) {
        // The index doubles as the enhancement type, and the icon is created under the status row
        // of the same index. If none is created, the entry stays empty and the remaining rows
        // still get theirs.
        auto* icon = EnhanceStatusIcon::Create(GetEngine(), statusRows[i].Get(), static_cast<EnhanceType>(i));
        if (!icon)
            continue;
        // After an enhancement the totals and the material count change.
        icon->Setup([self] {
            if (auto* menu = self.Get())
                menu->UpdateStatusUIParts();
        });
        enhanceStatusIcons[i] = icon;
    }
}

void EditWardaneMenu::UpdateLabels()
{
    auto const* hero = Hero();
    for (std::size_t i = 0; i < statusTexts.size(); ++i) {
        // Without a hero each row falls through to the warning and an empty label, so one missing
        // record logs five warnings here.
        auto const row = hero ? hero->GetEnhanceData(static_cast<EnhanceType>(i)) : nullptr;
        auto const label = row ? row->GetShortLabel() : std::nullopt;
        if (!label)
            platform::Log::Warning("EditWardaneMenu: no enhancement row of type " + std::to_string(i) + "; its label stays empty");
        NullExtensions::UpdateText(statusTexts[i].label, label ? std::string(*label) : std::string());
    }
}

void EditWardaneMenu::OnEnterEnd()
{
    // No login info counts as nothing to show.
    auto const login = Data::DB::GetLoginInfo();
    if (!login || !login->IsShowTutorial(Data::TutorialTriggerId::Enhance))
        return;
    // Opens the same page that InfoUrl returns. The callback fetches the login info again instead
    // of capturing it, because the record may be gone or replaced by the time it runs.
    WebViewDialog::Open(std::make_shared<WebViewDialogData>(Data::DBTexts::UrlHelpWardaneEnhance(), false), false, {}, {}, [](WebViewDialog*) {
        // The road's dialog reports a failure; the page shows again next time.
        if (auto const current = Data::DB::GetLoginInfo())
            current->UpdateTutorialTrigger(Data::TutorialTriggerId::Enhance, {}, {});
    });
}

void EditWardaneMenu::OnInfoButtonTapped()
{
    // Checked before the sound, so a tap during a transition is silent as well as without effect.
    if (!MenuController::IsUIEnable())
        return;
    MenuAudio::Tap();
    StatusInfoDialog::Open();
}

// Shared by both equipment slots; which one was tapped is not passed on.
void EditWardaneMenu::OnSlotEquipIconTapped()
{
    MenuAudio::Tap();
    EditWardaneController::OpenTab(EditWardaneController::TabType::Equipment);
}

void EditWardaneMenu::OnSlotSkillIconTapped()
{
    MenuAudio::Tap();
    EditWardaneController::OpenTab(EditWardaneController::TabType::Skill);
}

void EditWardaneMenu::RegisterScene(platform::engine::Engine& engine)
{
    // The lambda builds the screen's objects and binds them, while the player's data is not
    // touched until OnLoaded. Parts are looked up by the name paths in Bind, so renaming one in
    // the template means changing it there too.
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<EditWardaneMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        // Without the template the menu object still exists, with its part references left empty.
        if (!root)
            return;
        menu.topObjectRoot = TemplateBinding::Find(root, Bind::TopObjectRoot);
        menu.goEquipSlotRoot1 = TemplateBinding::Find(root, Bind::EquipSlotRoot1);
        menu.goEquipSlotRoot2 = TemplateBinding::Find(root, Bind::EquipSlotRoot2);
        menu.goSkillSlotRoot = TemplateBinding::Find(root, Bind::SkillSlotRoot);
        menu.textEnhanceItemCount = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextEnhanceItemCount);
        for (std::size_t i = 0; i < menu.statusTexts.size(); ++i) {
            menu.statusTexts[i] = { TemplateBinding::Find<platform::ui::Text>(root, StatusRows[i].label),
                TemplateBinding::Find<platform::ui::Text>(root, StatusRows[i].total), TemplateBinding::Find<platform::ui::Text>(root, StatusRows[i].diff) };
        }
        // These are the parents for the enhancement buttons. CreateEnhanceStatusIcons turns the
        // index into an EnhanceType, so the order must stay that of StatusRows.
        std::string_view const rows[] = { Bind::StatusHP, Bind::StatusATK, Bind::StatusDEF, Bind::StatusMDEF, Bind::StatusDEX };
        for (std::size_t i = 0; i < menu.statusRows.size(); ++i)
            menu.statusRows[i] = TemplateBinding::Find(root, rows[i]);
        // The click handler keeps a plain pointer, so the button must not outlive the menu.
        auto* self = &menu;
        TemplateBinding::OnClick(root, Bind::ButtonStatusInfo, [self] { self->OnInfoButtonTapped(); });
    });
}

}
