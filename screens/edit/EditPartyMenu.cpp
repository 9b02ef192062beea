/*
 * Drives the party editor from scene building to saving. RegisterScene binds the template's parts,
 * and OnLoaded then fills the unit list, clones the player's decks and shows the current one. Taps
 * go through OnIconTapped, which keeps the slot icons and the ids in the working deck in step,
 * with selectCardIcon and selectDeckIndex remembering the first tap. The deck being edited is
 * looked up through the user's current deck index, so that index has to be set before icons or the
 * summary are rebuilt. On leaving, OnTryLeave hands the working decks to the exchange and waits
 * for its answer.
 */
#include "screens/edit/EditPartyMenu.h"

#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/LoginInfo.h"
#include "data/master/UnitData.h"
#include "data/player/DeckEditExchange.h"
#include "data/player/DeckInfo.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "foundation/audio/AudioManager.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/edit/EditLeaveSave.h"
#include "screens/edit/EnhanceUnitIcon.h"
#include "screens/edit/SimpleParameter.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/parts/MenuFooter.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"
#include "ui/WebViewDialog.h"

#include <algorithm>
#include <exception>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

namespace {

using Bind = EditPartyMenu::Bind;

// The row number is the deck index. RegisterScene reads one row for each element of
// deckSelectButtons, so the table needs at least DeckButtonCount rows.
constexpr std::string_view DeckButtons[][2] = {
    { Bind::ButtonDeck1, Bind::TextDeck1 },
    { Bind::ButtonDeck2, Bind::TextDeck2 },
    { Bind::ButtonDeck3, Bind::TextDeck3 },
};

// The four slots side by side across the deck row.
constexpr float SlotSpacing = 240.0f;

}

void EditPartyMenu::DeckSelectButton::Setup(int deckIndex, std::function<void(int)> onDeckSelected)
{
    m_deckIndex = deckIndex;
    // Indexes count from 0 and labels from 1, so deck index 0 reads "1".
    if (auto* text = textDeckName.Get())
        text->SetText(std::to_string(deckIndex + 1));
    if (auto* tapTarget = button.Get()) {
        tapTarget->onClick.AddListener([deckIndex, onDeckSelected = std::move(onDeckSelected)] {
            Audio::AudioManager::OnPlayTapSE();
            if (onDeckSelected)
                onDeckSelected(deckIndex);
        });
    }
}

void EditPartyMenu::DeckSelectButton::UpdateInteractable(int deckIndex) const
{
    if (auto* tapTarget = button.Get())
        tapTarget->SetInteractable(m_deckIndex != deckIndex);
}

void EditPartyMenu::StartMenu(LoadedCallback onLoaded)
{
    Audio::ReceptionistVoicePlayer::ClearLastQuestEndType();
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, std::move(onLoaded));
}

std::string EditPartyMenu::InfoUrl() const { return Data::DBTexts::UrlHelpParty(); }

bool EditPartyMenu::IsListedBefore(Data::UnitInfo const& a, Data::UnitInfo const& b)
{
    // A unit without master data ranks as CardRarity::None, so the comparison still works for
    // entries that show empty.
    auto const rarity = [](Data::UnitInfo const& unit) {
        return unit.UnitData() ? static_cast<int>(unit.UnitData()->CardRarity()) : static_cast<int>(Data::CardRarity::None);
    };
    if (rarity(a) != rarity(b))
        return rarity(a) > rarity(b);
    // Between equal rarities the higher id goes first: unit 12 comes before unit 7.
    return a.UnitId() > b.UnitId();
}

Data::DeckInfo* EditPartyMenu::CurrentEditDeckInfo() const
{
    // With no user, or with an index that is unset, negative or past the last working copy, the
    // result is null. Callers take that as "no deck": the slots are built without units, and taps
    // change icons but write no ids.
    auto const& user = Data::DB::User();
    auto const index = user ? user->CurrentDeckIndex() : std::nullopt;
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= editDeckInfos.size())
        return nullptr;
    return editDeckInfos[static_cast<std::size_t>(*index)].get();
}

void EditPartyMenu::OnLoaded()
{
    auto const& user = Data::DB::User();
    CreateUnitList();
    OnSortPanel();
    editDeckInfos.clear();
    if (user) {
        for (auto const& deck : user->DeckInfos) {
            // Cloning keeps edits away from the player's own decks, which still hold the old ids
            // if the save is refused.
            if (deck)
                editDeckInfos.push_back(deck->Clone());
        }
    }
    if (editDeckInfos.size() < DeckButtonCount)
        platform::Log::Warning("EditPartyMenu: the player has " + std::to_string(editDeckInfos.size()) + " decks; the others cannot be edited");
    // The callbacks hold this reference instead of a raw pointer and look the menu up when they
    // run, so they do nothing if it is gone by then.
    platform::engine::Ref<EditPartyMenu> self(this);
    for (std::size_t i = 0; i < deckSelectButtons.size(); ++i) {
        deckSelectButtons[i].Setup(static_cast<int>(i), [self](int deckIndex) {
            if (auto* menu = self.Get())
                menu->OnDeckSelected(deckIndex);
        });
        // A deck the player does not have cannot be chosen.
        if (auto* button = deckSelectButtons[i].button.Get(); button && i >= editDeckInfos.size())
            button->Object().SetActive(false);
    }
    // This must come after the clones are made, since it builds the slot icons from them. A user
    // without a current deck index starts on deck 0.
    OnDeckSelected(user ? user->CurrentDeckIndex().value_or(0) : 0);
    UpdateSimpleParameter();
    MenuFooter::UpdateFooterMenuButton(FooterMenuType::EditParty);
}

void EditPartyMenu::CreateUnitList()
{
    enhanceUnitIcons.clear();
    auto const& user = Data::DB::User();
    auto* root = goEnhanceUnitIconRoot.Get();
    if (!user || !root)
        return;
    platform::engine::Ref<EditPartyMenu> self(this);
    for (auto const& unit : user->UnitInfoList) {
        if (!unit)
            continue;
        // This only logs. The entry is still created, and the sort treats its rarity as None.
        if (!unit->UnitData())
            platform::Log::Warning("EditPartyMenu: unit " + std::to_string(unit->TransactionIdRef()) + " names unit id " + std::to_string(unit->UnitId())
                + ", which the unit table lacks; its entry shows empty");
        auto* entry = EnhanceUnitIcon::Create(GetEngine(), root);
        if (!entry)
            continue;
        entry->Setup(
            unit,
            [self](std::shared_ptr<Data::UnitInfo> ranked) {
                if (auto* menu = self.Get())
                    menu->OnEnhanced(ranked);
            },
            [self](CardUnitIcon* icon) {
                // -1 marks the tap as coming from the list rather than from a deck slot.
                if (auto* menu = self.Get())
                    menu->OnIconTapped(icon, -1);
            },
            {});
        // The same name goes on the entry, its card icon and the icon's button, so a lookup by
        // name can meet any of the three.
        auto const name = std::string(EntryName) + std::to_string(unit->UnitId());
        entry->Object().SetName(name);
        if (auto* icon = entry->unitIcon.Get()) {
            icon->Object().SetName(name);
            if (auto* button = icon->Object().GetComponentInChildren<platform::ui::Selectable>())
                button->Object().SetName(name);
        }
        enhanceUnitIcons.push_back(entry);
    }
}

void EditPartyMenu::OnSortPanel()
{
    // The comparison below dereferences both the entry and its UnitInfo, so entries lacking either
    // have to be dropped before sorting.
    std::erase_if(enhanceUnitIcons, [](auto const& entry) { return !entry.Get() || !entry->UnitInfo; });
    // The stable sort keeps entries that compare equal, such as two copies of the same unit, in
    // their previous relative order, so they don't change places when the list is sorted again.
    std::stable_sort(enhanceUnitIcons.begin(), enhanceUnitIcons.end(),
        [](auto const& a, auto const& b) { return IsListedBefore(*a->UnitInfo, *b->UnitInfo); });
    auto* root = goEnhanceUnitIconRoot.Get();
    std::size_t index = 0;
    for (auto const& entry : enhanceUnitIcons) {
        auto& object = entry->Object();
        // Each entry in turn goes to the last child position, so after the loop the children stand
        // in the sorted order. The -1 is there because the entry is already one of the children
        // counted.
        object.SetSiblingIndex(root ? root->Children().size() - 1 : 0);
        if (auto* rect = object.GetComponent<platform::ui::RectTransform>()) {
            auto const column = static_cast<float>(index % EntryColumns);
            auto const row = static_cast<float>(index / EntryColumns);
            rect->SetAnchorMin({ 0.5f, 1.0f });
            rect->SetAnchorMax({ 0.5f, 1.0f });
            auto const left = -EntryWidth * static_cast<float>(EntryColumns) / 2.0f;
            // Positions are measured from the top centre of the list to the middle of a cell. For
            // index 5, column and row are both 1 and left is -480, which gives x = -480 + 240 *
            // 1.5 = -120 and y = -320 * 1.5 = -480.
            rect->SetAnchoredPosition({ left + EntryWidth * (column + 0.5f), -EntryHeight * (row + 0.5f) });
        }
        ++index;
    }
    // The list is as tall as its rows, so the scroll view reaches the last one.
    if (auto* rect = root ? root->GetComponent<platform::ui::RectTransform>() : nullptr) {
        // Adding EntryColumns - 1 rounds the division up: 9 entries give 12 / 4 = 3 rows, a height
        // of 960, and an empty list gives 0.
        auto const rows = (enhanceUnitIcons.size() + EntryColumns - 1) / EntryColumns;
        rect->SetSizeDelta({ rect->SizeDelta().x, EntryHeight * static_cast<float>(rows) });
    }
}

void EditPartyMenu::OnDeckSelected(int deckIndex)
{
    auto const& user = Data::DB::User();
    if (user)
        user->UpdateCurrentDeckIndex(deckIndex);
    // The selection has to go before CreateDeckIcons destroys the slot icons. The marker may be a
    // child of one of them, and moving it back to its parking place keeps it from being destroyed
    // along with that icon.
    OnUnselectCardIcon();
    // The index is read back from the user rather than taken from the argument, so the buttons
    // match the deck that CurrentEditDeckInfo will return.
    auto const current = user ? user->CurrentDeckIndex().value_or(0) : 0;
    for (auto const& button : deckSelectButtons)
        button.UpdateInteractable(current);
    CreateDeckIcons();
    UpdateSimpleParameter();
}

void EditPartyMenu::CreateDeckIcons()
{
    auto* root = goDeckIconRoot.Get();
    // The old icons are destroyed and their references cleared even when there is no root to build
    // new ones under, so no slot keeps pointing at an icon of the previous deck.
    for (auto& slot : deckCardUnitIcons) {
        if (auto* icon = slot.Get())
            GetEngine().Destroy(icon->Object());
        slot = {};
    }
    if (!root)
        return;
    auto const* deck = CurrentEditDeckInfo();
    std::array<std::shared_ptr<Data::UnitInfo>, Data::DeckInfo::SlotCount> units {};
    if (deck)
        units = deck->GetUnitInfos();
    // The raw ids are kept beside the resolved units because a null unit alone is ambiguous: id 0
    // means an empty slot, while another id with no unit means one the player doesn't own.
    std::array<std::int64_t, Data::DeckInfo::SlotCount> const ids { deck ? deck->m1 : 0, deck ? deck->m2 : 0, deck ? deck->m3 : 0, deck ? deck->m4 : 0 };
    platform::engine::Ref<EditPartyMenu> self(this);
    for (int slot = 0; slot < Data::DeckInfo::SlotCount; ++slot) {
        auto const position = static_cast<std::size_t>(slot);
        if (ids[position] != 0 && !units[position])
            platform::Log::Warning("EditPartyMenu: deck " + std::to_string(deck->no) + " slot " + std::to_string(slot) + " names unit "
                + std::to_string(ids[position]) + " that the player does not own; it shows empty and is kept");
        auto tapped = [self, slot](CardUnitIcon* icon) {
            if (auto* menu = self.Get())
                menu->OnIconTapped(icon, slot);
        };
        // An icon is requested for an empty slot too, with a null unit, so that the slot can still
        // be tapped as a target.
        auto* icon = CardUnitIcon::CreateIcon(root, units[position], false, tapped, {}, true, true);
        if (!icon)
            continue;
        auto const name = std::string(SlotName) + std::to_string(slot);
        icon->Object().SetName(name);
        if (auto* button = icon->Object().GetComponentInChildren<platform::ui::Selectable>())
            button->Object().SetName(name);
        // Subtracting 1.5 centres the four slots on the row, at x = -360, -120, 120 and 360.
        if (auto* rect = icon->Object().GetComponent<platform::ui::RectTransform>())
            rect->SetAnchoredPosition({ SlotSpacing * (static_cast<float>(slot) - 1.5f), 0.0f });
        deckCardUnitIcons[position] = icon;
    }
}

int EditPartyMenu::SlotOf(CardUnitIcon const* cardIcon) const
{
    for (std::size_t i = 0; i < deckCardUnitIcons.size(); ++i) {
        // The null test matters: without it a null icon would match the first slot whose reference
        // is unset. The match is by object, so a list entry showing the same unit doesn't count as
        // a slot.
        if (cardIcon && deckCardUnitIcons[i].Get() == cardIcon)
            return static_cast<int>(i);
    }
    return -1;
}

CardUnitIcon* EditPartyMenu::GetEditUnitIcon(CardUnitIcon const* cardIcon) const
{
    auto const slot = SlotOf(cardIcon);
    return slot < 0 ? nullptr : deckCardUnitIcons[static_cast<std::size_t>(slot)].Get();
}

CardUnitIcon* EditPartyMenu::GetSameEditUnitIcon(CardUnitIcon const* cardIcon) const
{
    // Unlike SlotOf, this compares the cards, so a list entry finds the slot that already holds
    // its unit. The first match wins.
    for (auto const& slot : deckCardUnitIcons) {
        auto* icon = slot.Get();
        if (icon && icon->IsSameUnitCard(cardIcon))
            return icon;
    }
    return nullptr;
}

void EditPartyMenu::OnEmptyEditedUnitIcon(CardUnitIcon const* cardIcon)
{
    auto* same = GetSameEditUnitIcon(cardIcon);
    if (!same)
        return;
    // The icon came from deckCardUnitIcons, so SlotOf finds it and the index is valid. The id and
    // the icon are cleared together; clearing just one would leave the screen and the deck to be
    // saved in disagreement.
    if (auto* deck = CurrentEditDeckInfo())
        deck->OnEmptyDeckUnitId(SlotOf(same));
    same->OnEmptyCardIcon();
}

void EditPartyMenu::OnSelectCardIcon(CardUnitIcon* cardIcon, int deckIndex)
{
    // These two fields are set and reset as a pair. The slot position is what OnIconTapped later
    // uses to write the selected icon's deck id.
    selectCardIcon = cardIcon;
    selectDeckIndex = deckIndex;
    if (auto* marker = goSelectPanel.Get(); marker && cardIcon) {
        marker->SetParent(&cardIcon->Object(), platform::engine::KeepWorld::No);
        marker->SetSiblingIndex(0);
    }
}

void EditPartyMenu::OnUnselectCardIcon()
{
    selectDeckIndex = -1;
    selectCardIcon = {};
    if (auto* marker = goSelectPanel.Get(); marker && selectIconSaveRoot)
        marker->SetParent(selectIconSaveRoot.Get(), platform::engine::KeepWorld::No);
}

void EditPartyMenu::OnIconTapped(CardUnitIcon* cardIcon, int deckIndex)
{
    Audio::AudioManager::OnPlayTapSE();
    if (!cardIcon)
        return;
    // The first tap only selects. A second tap then empties, swaps, places or reselects, depending
    // on which of the two icons are slots.
    auto* selected = selectCardIcon.Get();
    if (!selected) {
        OnSelectCardIcon(cardIcon, deckIndex);
        return;
    }
    auto* deck = CurrentEditDeckInfo();
    bool const selectedIsSlot = IsEditUnitIcon(selected);
    bool const tappedIsSlot = IsEditUnitIcon(cardIcon);
    bool refresh = false;
    if (selected == cardIcon) {
        // A second tap on a slot empties it; on an entry it only deselects.
        if (selectedIsSlot) {
            OnEmptyEditedUnitIcon(selected);
            refresh = true;
        }
    } else if (selectedIsSlot && tappedIsSlot) {
        // Both units are copied before either icon is updated; otherwise the second update would
        // read back the unit just written by the first.
        auto movedHere = selected->CloneUniInfo();
        auto movedThere = cardIcon->CloneUniInfo();
        cardIcon->UpdateCardIcon(movedHere);
        selected->UpdateCardIcon(movedThere);
        if (deck) {
            // The ids move as they are, so a slot naming a unit the player no
            // longer owns keeps its id in the other slot instead of losing it.
            std::array<std::int64_t, Data::DeckInfo::SlotCount> const ids { deck->m1, deck->m2, deck->m3, deck->m4 };
            // Both ids are read before either is written. With unit 11 in selected slot 0 and unit
            // 15 in tapped slot 2, slot 2 receives 11 and slot 0 receives 15. The deck keeps the
            // same ids, so refresh stays false.
            auto const from = ids[static_cast<std::size_t>(selectDeckIndex)];
            auto const to = ids[static_cast<std::size_t>(deckIndex)];
            deck->UpdateDeckUnitId(deckIndex, from);
            deck->UpdateDeckUnitId(selectDeckIndex, to);
        }
    } else if (selectedIsSlot) {
        // If the unit from the list is already in the deck, its old slot is emptied first, so the
        // unit moves instead of appearing twice. Doing this after the placement could clear the
        // slot just filled.
        OnEmptyEditedUnitIcon(cardIcon);
        selected->UpdateCardIcon(cardIcon->OwnedInfo);
        if (deck)
            deck->UpdateDeckUnitId(selectDeckIndex, cardIcon->OwnedInfo.get());
        refresh = true;
    } else if (tappedIsSlot) {
        // The mirror case, with the list entry tapped first and the slot second. The unit again
        // leaves its old slot before it enters the tapped one.
        OnEmptyEditedUnitIcon(selected);
        cardIcon->UpdateCardIcon(selected->OwnedInfo);
        if (deck)
            deck->UpdateDeckUnitId(deckIndex, selected->OwnedInfo.get());
        refresh = true;
    } else {
        // Two different list entries: the selection moves to the new one and the deck is
        // untouched. Returning here skips the deselection below.
        OnSelectCardIcon(cardIcon, deckIndex);
        return;
    }
    // This has to follow the edits above, because it resets selectDeckIndex to -1 and they use
    // that value as a slot number.
    OnUnselectCardIcon();
    if (refresh)
        UpdateSimpleParameter();
}

void EditPartyMenu::OnEnhanced(std::shared_ptr<Data::UnitInfo> const& unitInfo)
{
    if (!unitInfo)
        return;
    for (auto const& slot : deckCardUnitIcons) {
        auto* icon = slot.Get();
        // A slot icon holds its own reference to the unit data, so the slot showing this unit id
        // is handed the new data. Without that it would go on showing the data it was given
        // earlier.
        if (icon && icon->OwnedInfo && icon->OwnedInfo->UnitId() == unitInfo->UnitId()) {
            icon->UpdateCardIcon(unitInfo);
            break;
        }
    }
    OnSortPanel();
    UpdateSimpleParameter();
}

void EditPartyMenu::UpdateSimpleParameter()
{
    if (auto* summary = simpleParameter.Get())
        summary->UpdateUIParts(CurrentEditDeckInfo());
}

void EditPartyMenu::UpdateDeckInfo(Action onCompleted, Action onError)
{
    // The player's decks take the copies only once the server accepted them,
    // so a refused edit is still there to send on the next leave.
    Data::DeckEditExchange::Send(editDeckInfos, std::move(onCompleted), std::move(onError));
}

platform::engine::Routine EditPartyMenu::OnTryLeave(bool, Action onReturnTitleError)
{
    platform::engine::Ref<EditPartyMenu> self(this);
    return EditLeaveSave::Run(ClassName, SaveFailedText,
        [self](Action onCompleted, Action onError) {
            // If the menu is gone there is nothing to send, but completion is still reported,
            // because EditLeaveSave::Run waits until one of its callbacks is called.
            if (auto* menu = self.Get())
                menu->UpdateDeckInfo(std::move(onCompleted), std::move(onError));
            else if (onCompleted)
                onCompleted();
        },
        std::move(onReturnTitleError));
}

void EditPartyMenu::OnEnterEnd()
{
    auto const login = Data::DB::GetLoginInfo();
    if (!login || !login->IsShowTutorial(Data::TutorialTriggerId::EditUnit))
        return;
    WebViewDialog::Open(std::make_shared<WebViewDialogData>(Data::DBTexts::UrlHelpParty(), false), false, {}, {}, [](WebViewDialog*) {
        // The road's dialog reports a failure; the page shows again next time.
        if (auto const current = Data::DB::GetLoginInfo())
            current->UpdateTutorialTrigger(Data::TutorialTriggerId::EditUnit, {}, {});
    });
}

void EditPartyMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<EditPartyMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        // Without the template the menu still exists but its part references stay unset, which is
        // why the methods above test each part before using it.
        if (!root)
            return;
        menu.goDeckIconRoot = TemplateBinding::Find(root, Bind::DeckIconRoot);
        menu.selectIconSaveRoot = TemplateBinding::Find(root, Bind::SelectIconSaveRoot);
        menu.goSelectPanel = TemplateBinding::Find(root, Bind::SelectPanel);
        menu.goEnhanceUnitIconRoot = TemplateBinding::Find(root, Bind::EnhanceUnitIconRoot);
        for (std::size_t i = 0; i < menu.deckSelectButtons.size(); ++i) {
            menu.deckSelectButtons[i].button = TemplateBinding::Find<platform::ui::Button>(root, DeckButtons[i][0]);
            menu.deckSelectButtons[i].textDeckName = TemplateBinding::Find<platform::ui::Text>(root, DeckButtons[i][1]);
        }
        menu.simpleParameter = SimpleParameter::AttachTo(*root);
    });
}

}
