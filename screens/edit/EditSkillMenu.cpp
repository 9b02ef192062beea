/*
 * Lets the player choose the hero's skill from the owned ones by tapping two icons, and saves the
 * choice when the screen is left. OnLoaded builds the list and fills the slot from the hero's
 * record. From then on m_slotSkill is the choice being edited, and taps and rank-ups change it
 * together with the slot's icon and texts. The hero's record stays untouched until OnTryLeave
 * passes the chosen id on to it.
 */
#include "screens/edit/EditSkillMenu.h"

#include "foundation/NullExtensions.h"
#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/master/SkillData.h"
#include "data/master/SkillRankData.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "data/player/SkillInfo.h"
#include "data/player/User.h"
#include "data/player/WardaneInfo.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "screens/edit/EditGearList.h"
#include "screens/edit/EditLeaveSave.h"
#include "screens/edit/EditWardaneController.h"
#include "screens/edit/EnhanceSkillIcon.h"
#include "screens/parts/CardSkillIcon.h"
#include "screens/parts/MenuFooter.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"


namespace Brenmar::Menu {

using platform::assets::TemplateBinding;


void EditSkillMenu::StartMenu(LoadedCallback onLoaded)
{
    Audio::ReceptionistVoicePlayer::ClearLastQuestEndType();
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, std::move(onLoaded));
}

std::string EditSkillMenu::InfoUrl() const { return Data::DBTexts::UrlHelpSkillEnhance(); }

// The entries are created before OnSortPanel, which sorts and places those that exist by then.
// Without a user the list stays empty and the screen still opens.
void EditSkillMenu::OnLoaded()
{
    EditWardaneController::Setup(topObjectRoot.Get(), EditWardaneController::TabType::Skill);
    auto const& user = Data::DB::User();
    if (user) {
        for (auto const& skill : user->SkillInfoList)
            CreateEnhanceSkillIcon(skill);
    }
    OnSortPanel();
    // A skill id of 0 means that nothing is equipped, so it opens an empty slot without a warning.
    // Only an id that matches no owned skill is logged.
    auto const hero = user ? user->WardaneInfo : nullptr;
    auto skill = hero ? hero->GetSkillInfo() : nullptr;
    if (!hero)
        platform::Log::Warning("EditSkillMenu: no hero record; the slot opens empty");
    else if (!skill && hero->sklid != 0)
        platform::Log::Warning("EditSkillMenu: the hero's skill " + std::to_string(hero->sklid) + " is not an owned skill; the slot opens empty");
    // Called even without a skill, because this first call also creates the slot's icon, and an
    // empty slot must be there to tap.
    UpdateEditCardSkillInfo(std::move(skill));
    MenuFooter::UpdateFooterMenuButton(FooterMenuType::EditWardane);
}

// The id to be saved, with 0 standing for an empty slot.
std::int64_t EditSkillMenu::TransactionId() const { return m_slotSkill ? m_slotSkill->tsid : 0; }

// The null check comes first so that a null icon does not match a slot icon that was never
// created.
bool EditSkillMenu::IsSlot(CardSkillIcon const* icon) const { return icon && icon == editCardSkillIcon.Get(); }

// Looks the record up where this screen keeps it: m_slotSkill for the slot, the entry's own
// SkillInfo for a list icon. What the icon itself holds is used only when neither matches.
std::shared_ptr<Data::SkillInfo> EditSkillMenu::RecordOf(CardSkillIcon const& icon) const
{
    if (IsSlot(&icon))
        return m_slotSkill;
    for (auto const& entry : enhanceSkillIcons) {
        if (entry && entry->SkillIcon.Get() == &icon)
            return entry->SkillInfo;
    }
    return icon.OwnedInfo;
}

void EditSkillMenu::CreateEnhanceSkillIcon(std::shared_ptr<Data::SkillInfo> info)
{
    if (!info)
        return;
    auto* entry = EnhanceSkillIcon::Create(GetEngine(), goEnhanceSkillIconRoot.Get());
    if (!entry) {
        platform::Log::Error("EditSkillMenu: no list entry template; skill " + std::to_string(info->tsid) + " is not listed");
        return;
    }
    // The callbacks are kept by the entry and may run after this menu is gone, so they hold a Ref
    // and check it on each call.
    platform::engine::Ref<EditSkillMenu> self(this);
    // Read before info is moved into Setup, as the name given to the icon below still needs it.
    auto const tsid = info->tsid;
    entry->Setup(
        std::move(info),
        [self](std::shared_ptr<Data::SkillInfo> ranked) {
            if (auto* menu = self.Get())
                menu->OnEnhanced(ranked);
        },
        [self](CardSkillIcon* tapped) {
            if (auto* menu = self.Get())
                menu->OnCardSkillIconTapped(tapped);
        },
        {});
    if (auto* icon = entry->SkillIcon.Get())
        EditGearList::NameIcon(icon->Object(), std::string(EntryPrefix) + std::to_string(tsid));
    enhanceSkillIcons.emplace_back(entry);
}

void EditSkillMenu::OnSortPanel()
{
    EditGearList::SortAndPlace(enhanceSkillIcons, goEnhanceSkillIconRoot.Get(), { 1, 0.0f, EntryHeight }, [](auto const& entry) {
        // The sort key is rarity first, then skill id. A skill without a master row counts as
        // rarity 0, and an entry without a record gives the pair 0, 0.
        auto const* info = entry.SkillInfo.get();
        auto const master = info ? info->SkillData() : nullptr;
        return std::pair { master ? static_cast<std::int32_t>(master->CardRarity()) : 0, info ? info->sid : 0 };
    });
}

// The slot is matched by skill id and not by pointer, so it also takes over a new record for the
// same skill. The list is sorted again whether or not the slot was affected.
void EditSkillMenu::OnEnhanced(std::shared_ptr<Data::SkillInfo> const& skillInfo)
{
    if (skillInfo && m_slotSkill && m_slotSkill->sid == skillInfo->sid)
        UpdateEditCardSkillInfo(skillInfo);
    OnSortPanel();
}

void EditSkillMenu::UpdateEditCardSkillInfo(std::shared_ptr<Data::SkillInfo> skillInfo)
{
    // Set before the icon is touched, so the id to save is right even if no icon can be created.
    m_slotSkill = skillInfo;
    // An existing icon is updated in place. Replacing it would leave the selection and the marker
    // attached to an object no longer in use.
    if (auto* icon = editCardSkillIcon.Get()) {
        icon->UpdateCardIcon(skillInfo);
    } else {
        platform::engine::Ref<EditSkillMenu> self(this);
        // Not icon-only, the info dialog on a long press, the rank shown.
        icon = CardSkillIcon::CreateIcon(goEditSkillIconRoot.Get(), skillInfo, false,
            [self](CardSkillIcon* tapped) {
                if (auto* menu = self.Get())
                    menu->OnCardSkillIconTapped(tapped);
            },
            {}, true, true);
        editCardSkillIcon = icon;
        if (icon)
            EditGearList::NameIcon(icon->Object(), std::string(SlotName));
    }
    UpdateSlotTexts(skillInfo.get());
}

void EditSkillMenu::UpdateSlotTexts(Data::SkillInfo const* skillInfo)
{
    auto const master = skillInfo ? skillInfo->SkillData() : nullptr;
    auto const row = skillInfo ? skillInfo->GetSkillRankData() : nullptr;
    // At most one warning is logged. Without a master row all three texts are empty. With one but
    // no row for the current rank, only the charge time is.
    if (skillInfo && !master)
        platform::Log::Warning("EditSkillMenu: skill " + std::to_string(skillInfo->sid) + " has no master row; the slot's texts stay empty");
    else if (skillInfo && !row)
        platform::Log::Warning("EditSkillMenu: skill " + std::to_string(skillInfo->sid) + " has no row at rank " + std::to_string(skillInfo->rk)
            + "; its charge time stays empty");
    NullExtensions::UpdateText(textEditSkillName, master ? master->Name() : std::string());
    NullExtensions::UpdateText(textEditSkillDetail, master ? skillInfo->GetDescription() : std::string());
    NullExtensions::UpdateText(textEditSkillActiveTime, master && row ? row->ActiveTimeText() + "秒" : std::string());
    // The time text is hidden for an empty slot only. With a skill whose row is missing it stays
    // active but blank.
    if (auto* text = textEditSkillActiveTime.Get())
        text->Object().SetActive(skillInfo != nullptr);
}

// Clears the content and keeps the icon object, so the empty slot can still be selected and
// filled.
void EditSkillMenu::OnEmptyEditCardSkillIcon()
{
    m_slotSkill.reset();
    if (auto* icon = editCardSkillIcon.Get())
        icon->OnEmptyCardIcon();
    UpdateSlotTexts(nullptr);
}

void EditSkillMenu::OnSelectCardIcon(CardSkillIcon* cardIcon)
{
    MenuAudio::Tap();
    selectSkillIcon = cardIcon;
    // A null target moves the marker back to selectIconSaveRoot, where it waits while nothing is
    // selected.
    EditGearList::MoveMarker(goSelectIcon.Get(), cardIcon ? &cardIcon->Object() : nullptr, selectIconSaveRoot.Get());
}

void EditSkillMenu::OnUnselectCardIcon()
{
    MenuAudio::Tap();
    selectSkillIcon = nullptr;
    EditGearList::MoveMarker(goSelectIcon.Get(), nullptr, selectIconSaveRoot.Get());
}

void EditSkillMenu::OnCardSkillIconTapped(CardSkillIcon* cardIcon)
{
    // A leave in progress is sending the slot: it must not change under it.
    if (!cardIcon || !MenuController::IsUIEnable())
        return;
    auto* selected = selectSkillIcon.Get();
    // The first tap only selects. What the second one does depends on whether it hits the same
    // icon and whether the slot is one of the two.
    if (!selected) {
        OnSelectCardIcon(cardIcon);
        return;
    }
    if (selected == cardIcon) {
        // The slot tapped twice gives up its skill. A list entry tapped twice, or a slot already
        // empty, is just deselected.
        if (IsSlot(selected) && m_slotSkill)
            OnEmptyEditCardSkillIcon();
        OnUnselectCardIcon();
        return;
    }
    if (IsSlot(selected) || IsSlot(cardIcon)) {
        // The two icons differ at this point, so exactly one of them is the slot and the other
        // supplies the skill. Slot then entry and entry then slot therefore have the same result.
        auto* entry = IsSlot(selected) ? cardIcon : selected;
        UpdateEditCardSkillInfo(RecordOf(*entry));
        OnUnselectCardIcon();
        return;
    }
    // Two different list entries: the selection moves to the second, and the slot is left alone.
    OnSelectCardIcon(cardIcon);
}

platform::engine::Routine EditSkillMenu::OnTryLeave(bool isTopMenuChanged, Action onReturnTitleError)
{
    auto const& user = Data::DB::User();
    auto const hero = user ? user->WardaneInfo : nullptr;
    if (!hero) {
        platform::Log::Warning("EditSkillMenu: no hero record; nothing to save");
        return MenuBase::OnTryLeave(isTopMenuChanged, {});
    }
    // The id is read once, when the leave starts, and both it and the hero's record are captured
    // by value, so the record stays alive until the save has been answered. The call is made for
    // an unchanged slot too, and for an empty one with id 0.
    auto const tsid = TransactionId();
    return EditLeaveSave::Run(ClassName, SaveFailedText,
        [hero, tsid](EditLeaveSave::Action onCompleted, EditLeaveSave::Action onError) {
            hero->UadateSkillId(tsid, std::move(onCompleted), std::move(onError));
        },
        // The tab tapped to leave was selected already: the player stays here, so this screen's tab is.
        [onReturnTitleError = std::move(onReturnTitleError)] {
            if (onReturnTitleError)
                onReturnTitleError();
            // Runs after the caller's own error action. The tab bar may be gone by then, hence the
            // check.
            if (auto* bar = EditWardaneController::Instance())
                bar->UpdateSelectTab(EditWardaneController::TabType::Skill);
        });
}

void EditSkillMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<EditSkillMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        // Without the template the menu exists but its references stay unset, which is why the
        // other methods check the icons and texts they get from them.
        if (!root)
            return;
        // OnLoaded creates the slot and the list under these roots, so they have to be bound while
        // the scene is being built.
        menu.topObjectRoot = TemplateBinding::Find(root, Bind::TopObjectRoot);
        menu.goEditSkillIconRoot = TemplateBinding::Find(root, Bind::EditSkillIconRoot);
        menu.textEditSkillName = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextEditSkillName);
        menu.textEditSkillDetail = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextEditSkillDetail);
        menu.textEditSkillActiveTime = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextEditSkillActiveTime);
        menu.selectIconSaveRoot = TemplateBinding::Find(root, Bind::SelectIconSaveRoot);
        menu.goSelectIcon = TemplateBinding::Find(root, Bind::SelectIcon);
        menu.goEnhanceSkillIconRoot = TemplateBinding::Find(root, Bind::EnhanceSkillIconRoot);
    });
}

}
