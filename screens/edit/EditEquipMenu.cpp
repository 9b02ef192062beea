/*
 * Builds the equipment screen from its template, fills it from the player's record and turns taps
 * into edits of two slot panels. The scene builder wires the references, then OnLoaded fills the
 * slots before the list and the summary. Both slot and entry icons report to OnCardIconTapped,
 * which compares the tapped icon with the one remembered in selectCardIcon and decides between
 * selecting, emptying, swapping and placing. Edits stay in the panels; the hero's record is
 * touched only through UpdateEquips when the player leaves.
 */
#include "screens/edit/EditEquipMenu.h"

#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/master/EnhanceType.h"
#include "data/player/EquipInfo.h"
#include "data/player/ReceptionistVoicePlayer.h"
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
#include "screens/edit/EnhanceEquipIcon.h"
#include "screens/edit/EquipInfoPanel.h"
#include "screens/edit/SimpleParameter.h"
#include "screens/parts/CardEquipIcon.h"
#include "screens/parts/MenuFooter.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"

#include <utility>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

namespace {

using Bind = EditEquipMenu::Bind;

// The texts that differ between the two slots. Index 0 is slot 1 and index 1 is slot 2, both in
// OnLoaded and in RegisterScene, so the order of the rows must match the order of the panels.
struct PanelPaths {
    std::string_view iconRoot, name, description, slotName;
};
constexpr PanelPaths Panels[] = {
    { Bind::IconRoot1, Bind::TextName1, Bind::TextDescription1, EditEquipMenu::SlotName1 },
    { Bind::IconRoot2, Bind::TextName2, Bind::TextDescription2, EditEquipMenu::SlotName2 },
};


// Null both when no user is loaded and when the user has no hero, so callers test one result for
// both cases.
std::shared_ptr<Data::WardaneInfo> Hero()
{
    auto const& user = Data::DB::User();
    return user ? user->WardaneInfo : nullptr;
}

}

void EditEquipMenu::StartMenu(LoadedCallback onLoaded)
{
    Audio::ReceptionistVoicePlayer::ClearLastQuestEndType();
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, std::move(onLoaded));
}

std::string EditEquipMenu::InfoUrl() const { return Data::DBTexts::UrlHelpEquip(); }

// Works with missing parts: without a hero both slots open empty, a missing panel is skipped, and
// without a user the list stays empty.
void EditEquipMenu::OnLoaded()
{
    EditWardaneController::Setup(topObjectRoot.Get(), EditWardaneController::TabType::Equipment);
    auto const hero = Hero();
    if (!hero)
        platform::Log::Warning("EditEquipMenu: no hero record; the slots open empty");
    // The callbacks hold a Ref and test it at each tap, instead of keeping a bare this that could
    // outlive the screen.
    platform::engine::Ref<EditEquipMenu> self(this);
    auto tapped = [self](CardEquipIcon* icon) {
        if (auto* menu = self.Get())
            menu->OnCardIconTapped(icon);
    };
    std::int64_t const stored[] = { hero ? hero->weaid : 0, hero ? hero->armid : 0 };
    std::shared_ptr<Data::EquipInfo> const worn[] = { hero ? hero->GetEquipInfo1() : nullptr, hero ? hero->GetEquipInfo2() : nullptr };
    auto const panels = std::array { editEquipInfoPanel1.Get(), editEquipInfoPanel2.Get() };
    for (std::size_t i = 0; i < panels.size(); ++i) {
        auto* panel = panels[i];
        if (!panel)
            continue;
        panel->Setup(worn[i], tapped);
        if (auto* icon = panel->CardIcon())
            EditGearList::NameIcon(icon->Object(), std::string(Panels[i].slotName));
        // The hero names an item but the lookup found none. The panel keeps the raw id so that
        // leaving does not turn it into 0: with 39999 stored in slot 1 and nothing edited,
        // TransactionId still gives 39999 and the record stays as it was.
        if (!worn[i] && stored[i] != 0) {
            platform::Log::Warning("EditEquipMenu: the hero's item " + std::to_string(stored[i]) + " in slot " + std::to_string(i + 1)
                + " is not owned; the slot shows empty and keeps that id");
            panel->KeepStoredId(stored[i]);
        }
    }
    if (auto const& user = Data::DB::User()) {
        for (auto const& equip : user->EquipInfoList)
            CreateEnhanceEquipIcon(equip);
    }
    // Sorting comes after the whole list is built, so the entries are placed once; the summary
    // reads its items from the panels, which must be set up by now.
    OnSortPanel();
    UpdateSimpleParameter();
    MenuFooter::UpdateFooterMenuButton(FooterMenuType::EditWardane);
}

// Adds one entry at the end of enhanceEquipIcons without placing it; the caller runs OnSortPanel
// afterwards. A null record or a missing entry template leaves the list unchanged.
void EditEquipMenu::CreateEnhanceEquipIcon(std::shared_ptr<Data::EquipInfo> info)
{
    if (!info)
        return;
    auto* entry = EnhanceEquipIcon::Create(GetEngine(), enhanceEquipIconRoot.Get());
    if (!entry) {
        platform::Log::Error("EditEquipMenu: no list entry template; item " + std::to_string(info->twid) + " is not listed");
        return;
    }
    platform::engine::Ref<EditEquipMenu> self(this);
    // Copied out now because info is moved into Setup below, and the id is still needed for the
    // button's name.
    auto const twid = info->twid;
    entry->Setup(
        std::move(info),
        [self](std::shared_ptr<Data::EquipInfo> ranked) {
            if (auto* menu = self.Get())
                menu->OnEnhanced(std::move(ranked));
        },
        [self](CardEquipIcon* tapped) {
            if (auto* menu = self.Get())
                menu->OnCardIconTapped(tapped);
        },
        {});
    if (auto* icon = entry->EquipIcon.Get())
        EditGearList::NameIcon(icon->Object(), std::string(EntryPrefix) + std::to_string(twid));
    enhanceEquipIcons.emplace_back(entry);
}

void EditEquipMenu::OnSortPanel()
{
    // The key is the pair (rarity, wid), so the master id decides only between equal rarities. An
    // item without a master row counts as rarity 0 but keeps its wid; an entry without a record
    // gives (0, 0).
    EditGearList::SortAndPlace(enhanceEquipIcons, enhanceEquipIconRoot.Get(), { EntryColumns, EntryWidth, EntryHeight }, [](auto const& entry) {
        auto const* info = entry.EquipInfo.get();
        auto const master = info ? info->EquipData() : nullptr;
        return std::pair { master ? static_cast<std::int32_t>(master->CardRarity()) : 0, info ? info->wid : 0 };
    });
}

// Compares addresses, not items: a slot icon showing the same equipment as an entry is not that
// entry's icon. A null icon matches nothing, even an entry that has no icon.
EnhanceEquipIcon* EditEquipMenu::EntryOf(CardEquipIcon const* icon) const
{
    for (auto const& entry : enhanceEquipIcons) {
        if (icon && entry && entry->EquipIcon.Get() == icon)
            return entry.Get();
    }
    return nullptr;
}

bool EditEquipMenu::IsEnhanceEquipIcon(CardEquipIcon const* icon, bool isSelectIconIgonore) const
{
    return EntryOf(icon) && !(isSelectIconIgonore && icon == selectCardIcon.Get());
}

// Entries are asked first. An entry's record is returned even when it is null; OwnedInfo is used
// only for icons outside the list, such as those of the slots.
std::shared_ptr<Data::EquipInfo> EditEquipMenu::RecordOf(CardEquipIcon const& icon) const
{
    if (auto const* entry = EntryOf(&icon))
        return entry->EquipInfo;
    return icon.OwnedInfo;
}

std::vector<EquipInfoPanel*> EditEquipMenu::GetEditEquipInfoPanels() const
{
    std::vector<EquipInfoPanel*> panels;
    for (auto* panel : { editEquipInfoPanel1.Get(), editEquipInfoPanel2.Get() }) {
        if (panel)
            panels.push_back(panel);
    }
    return panels;
}

// Matches the icon object itself, which tells whether a tap landed on a slot.
// GetSameCardEditInfoPanel answers the other question, whether the equipment is already worn.
EquipInfoPanel* EditEquipMenu::GetEditInfoPanel(CardEquipIcon const* cardIcon) const
{
    for (auto* panel : GetEditEquipInfoPanels()) {
        if (cardIcon && panel->CardIcon() == cardIcon)
            return panel;
    }
    return nullptr;
}

EquipInfoPanel* EditEquipMenu::GetSameCardEditInfoPanel(CardEquipIcon const* cardIcon) const
{
    for (auto* panel : GetEditEquipInfoPanels()) {
        auto const* icon = panel->CardIcon();
        if (icon && icon->IsSameEquipCard(cardIcon))
            return panel;
    }
    return nullptr;
}

bool EditEquipMenu::IsEditEquipIcon(CardEquipIcon const* cardIcon) const { return GetEditInfoPanel(cardIcon) != nullptr; }

// An empty or missing slot is passed on as null. The two shared pointers are held in locals so the
// records live through the call that takes them as raw pointers.
void EditEquipMenu::UpdateSimpleParameter()
{
    auto* summary = simpleParameter.Get();
    if (!summary)
        return;
    auto const first = editEquipInfoPanel1 ? editEquipInfoPanel1->EquipInfo() : nullptr;
    auto const second = editEquipInfoPanel2 ? editEquipInfoPanel2->EquipInfo() : nullptr;
    summary->UpdateUIParts(first.get(), second.get());
}

// Replaces any earlier selection without a separate unselect, so moving from one entry to another
// makes one tap sound.
void EditEquipMenu::OnSelectCardIcon(CardEquipIcon* cardIcon)
{
    MenuAudio::Tap();
    selectCardIcon = cardIcon;
    EditGearList::MoveMarker(goSelectIcon.Get(), cardIcon ? &cardIcon->Object() : nullptr, selectIconSaveRoot.Get());
}

void EditEquipMenu::OnUnselectCardIcon()
{
    MenuAudio::Tap();
    selectCardIcon = nullptr;
    EditGearList::MoveMarker(goSelectIcon.Get(), nullptr, selectIconSaveRoot.Get());
}

void EditEquipMenu::PutInto(EquipInfoPanel& panel, CardEquipIcon const& item)
{
    // Read first: emptying the other slot may be emptying the icon `item` itself.
    auto const record = RecordOf(item);
    // Clearing first keeps the item out of two slots. Putting entry 30002 into slot 1 while slot 2
    // holds it empties slot 2, giving (30002, 0). If the target itself holds the item, it is
    // emptied and then filled again.
    if (auto* holding = GetSameCardEditInfoPanel(&item))
        holding->OnEmptyCardIcon();
    panel.UpdateCardIcon(record);
}

void EditEquipMenu::OnCardIconTapped(CardEquipIcon* cardIcon)
{
    // A leave in progress is sending the slots: they must not change under it.
    if (!cardIcon || !MenuController::IsUIEnable())
        return;
    // With nothing selected this tap is the first of a pair, and no slot changes yet.
    auto* selected = selectCardIcon.Get();
    if (!selected) {
        OnSelectCardIcon(cardIcon);
        return;
    }
    auto* selectedPanel = GetEditInfoPanel(selected);
    auto* tappedPanel = GetEditInfoPanel(cardIcon);
    // Neither a slot nor an entry (an icon that went with its entry): nothing to do with it.
    if ((!selectedPanel && !IsEnhanceEquipIcon(selected, false)) || (!tappedPanel && !IsEnhanceEquipIcon(cardIcon, false)))
        return;
    // The second tap on the same icon always ends the selection, but it empties only a slot; for a
    // list entry there is nothing else to undo.
    if (selected == cardIcon) {
        if (selectedPanel) {
            selectedPanel->OnEmptyCardIcon();
            UpdateSimpleParameter();
        }
        OnUnselectCardIcon();
        return;
    }
    // The icons differ here and each belongs to a panel, so they are the icons of the two separate
    // panels. Both panels therefore exist and are used below without a test.
    if (selectedPanel && tappedPanel) {
        // Detached copies, so neither slot shares a record with the other while they trade.
        auto const first = editEquipInfoPanel1->EquipInfo();
        auto const second = editEquipInfoPanel2->EquipInfo();
        // All old values are read before either panel is written, since each slot needs what the
        // other held.
        auto const firstKept = editEquipInfoPanel1->KeptId();
        auto const secondKept = editEquipInfoPanel2->KeptId();
        editEquipInfoPanel1->UpdateCardIcon(second ? second->CloneEquipInfo() : nullptr);
        editEquipInfoPanel2->UpdateCardIcon(first ? first->CloneEquipInfo() : nullptr);
        // A kept id moves with its empty slot. If slot 1 is empty with 39999 and slot 2 holds
        // 30002, slot 1 takes the item and 0, slot 2 takes null and 39999, and the ids to send
        // become 30002 and 39999.
        editEquipInfoPanel1->KeepStoredId(second ? 0 : secondKept);
        editEquipInfoPanel2->KeepStoredId(first ? 0 : firstKept);
        OnUnselectCardIcon();
        return;
    }
    // One of the two icons is a slot and the other an entry. The slot is the target whichever was
    // tapped first, so both orders give the same result.
    if (selectedPanel || tappedPanel) {
        auto& panel = selectedPanel ? *selectedPanel : *tappedPanel;
        PutInto(panel, selectedPanel ? *cardIcon : *selected);
        UpdateSimpleParameter();
        OnUnselectCardIcon();
        return;
    }
    // Both icons are list entries, so no slot is involved and the selection moves to the newer
    // one.
    OnSelectCardIcon(cardIcon);
}

// The slot is found by wid, not by object, because a swap may have left a clone in it. The search
// stops at the first match, and the list and summary are refreshed even when no slot holds the
// item.
void EditEquipMenu::OnEnhanced(std::shared_ptr<Data::EquipInfo> equipInfo)
{
    if (!equipInfo)
        return;
    for (auto* panel : GetEditEquipInfoPanels()) {
        auto const held = panel->EquipInfo();
        if (held && held->wid == equipInfo->wid) {
            panel->UpdateCardIcon(equipInfo);
            break;
        }
    }
    OnSortPanel();
    UpdateSimpleParameter();
}

// Without a hero or with a panel missing there are no two ids to save, so the base class handles
// the leave.
platform::engine::Routine EditEquipMenu::OnTryLeave(bool isTopMenuChanged, Action onReturnTitleError)
{
    auto const hero = Hero();
    if (!hero || !editEquipInfoPanel1 || !editEquipInfoPanel2) {
        platform::Log::Warning("EditEquipMenu: no hero record or slot; nothing to save");
        return MenuBase::OnTryLeave(isTopMenuChanged, {});
    }
    // The ids are fixed before the save starts, and the callback holds them by value together with
    // a shared pointer to the hero, so it depends on neither the panels nor this menu. They are
    // handed over even when unchanged; UpdateEquips decides whether a request is needed.
    auto const first = editEquipInfoPanel1->TransactionId();
    auto const second = editEquipInfoPanel2->TransactionId();
    return EditLeaveSave::Run(ClassName, SaveFailedText,
        [hero, first, second](EditLeaveSave::Action onCompleted, EditLeaveSave::Action onError) {
            hero->UpdateEquips(first, second, std::move(onCompleted), std::move(onError));
        },
        // The tab tapped to leave was selected already: the player stays here, so this screen's tab is.
        [onReturnTitleError = std::move(onReturnTitleError)] {
            if (onReturnTitleError)
                onReturnTitleError();
            if (auto* bar = EditWardaneController::Instance())
                bar->UpdateSelectTab(EditWardaneController::TabType::Equipment);
        });
}

// Registers a builder that runs when the scene is made. If the template cannot be instantiated,
// the menu keeps its empty references, which the methods above test for.
void EditEquipMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<EditEquipMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        if (!root)
            return;
        menu.topObjectRoot = TemplateBinding::Find(root, Bind::TopObjectRoot);
        // Addresses of the two members, in the order of Panels, let one loop fill both.
        std::array<platform::engine::Ref<EquipInfoPanel>*, 2> const slots { &menu.editEquipInfoPanel1, &menu.editEquipInfoPanel2 };
        for (std::size_t i = 0; i < slots.size(); ++i) {
            auto* iconRoot = TemplateBinding::Find(root, Panels[i].iconRoot);
            // The panel component goes on the icon root's parent, so both objects are needed;
            // otherwise that slot's Ref stays empty and OnLoaded skips it.
            if (!iconRoot || !iconRoot->Parent())
                continue;
            auto& panel = iconRoot->Parent()->AddComponent<EquipInfoPanel>();
            panel.iconRoot = iconRoot;
            panel.textName = TemplateBinding::Find<platform::ui::Text>(root, Panels[i].name);
            panel.textDescritpion = TemplateBinding::Find<platform::ui::Text>(root, Panels[i].description);
            *slots[i] = &panel;
        }
        menu.simpleParameter = SimpleParameter::AttachTo(*root);
        menu.selectIconSaveRoot = TemplateBinding::Find(root, Bind::SelectIconSaveRoot);
        menu.goSelectIcon = TemplateBinding::Find(root, Bind::SelectIcon);
        menu.enhanceEquipIconRoot = TemplateBinding::Find(root, Bind::EnhanceEquipIconRoot);
    });
}

}
