#pragma once

#include "data/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"
#include "ui/MenuInfo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
class DeckInfo;
class UnitInfo;
}

namespace Brenmar::Menu {

class CardUnitIcon;
class EnhanceUnitIcon;
class SimpleParameter;

// The party editor: the three decks, one shown at a time as four slot
// icons, edited by two taps against the list of owned units, on working
// copies that are sent in one request when the screen is left and only
// when a deck differs from the player's.
class EditPartyMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "EditPartyMenu";
    // Shown when saving raised an error: the screen stays, with the edit.
    static constexpr char const* SaveFailedText = "パーティの保存に失敗しました。";
    static constexpr char const* TemplatePath = "Menu/EditPartyMenu";
    // The slot icons and their buttons are named "Slot0" to "Slot3"; a list
    // entry and its card icon's button "Entry_<unit id>".
    static constexpr char const* SlotName = "Slot";
    static constexpr char const* EntryName = "Entry_";
    // The list's grid: four entries a row, rows from the top of the list.
    static constexpr std::size_t EntryColumns = 4;
    static constexpr float EntryWidth = 240.0f;
    static constexpr float EntryHeight = 320.0f;
    static constexpr int DeckButtonCount = 3;
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view DeckIconRoot = "Deck/DeckIconRoot";
        static constexpr std::string_view SelectIconSaveRoot = "SelectIconSaveRoot";
        static constexpr std::string_view SelectPanel = "SelectIconSaveRoot/SelectPanel";
        static constexpr std::string_view ScrollUnits = "ScrollUnits";
        static constexpr std::string_view EnhanceUnitIconRoot = "ScrollUnits/IconRoot";
        static constexpr std::string_view ButtonDeck1 = "DeckButtons/ButtonDeck1";
        static constexpr std::string_view TextDeck1 = "DeckButtons/ButtonDeck1/Text";
        static constexpr std::string_view ButtonDeck2 = "DeckButtons/ButtonDeck2";
        static constexpr std::string_view TextDeck2 = "DeckButtons/ButtonDeck2/Text";
        static constexpr std::string_view ButtonDeck3 = "DeckButtons/ButtonDeck3";
        static constexpr std::string_view TextDeck3 = "DeckButtons/ButtonDeck3/Text";
        static constexpr std::array All { DeckIconRoot, SelectIconSaveRoot, SelectPanel, ScrollUnits, EnhanceUnitIconRoot, ButtonDeck1, TextDeck1,
            ButtonDeck2, TextDeck2, ButtonDeck3, TextDeck3 };
    };

    // One deck's button: its label is the deck's number, and it is
    // interactable while another deck is shown.
    class DeckSelectButton {
    public:
        platform::engine::Ref<platform::ui::Button> button;
        platform::engine::Ref<platform::ui::Text> textDeckName;

        int DeckIndex() const { return m_deckIndex; }
        void Setup(int deckIndex, std::function<void(int)> onDeckSelected);
        void UpdateInteractable(int deckIndex) const;

    private:
        int m_deckIndex { 0 };
    };

    static Brenmar::Menu::MenuInfo<EditPartyMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<EditPartyMenu>(true); }
    // Forgets the receptionist's last quest result, then opens the screen with the fade.
    static void StartMenu(LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    // The list's order: card rarity descending, then master unit id descending.
    static bool IsListedBefore(Data::UnitInfo const& a, Data::UnitInfo const& b);

    platform::engine::Ref<platform::engine::SceneObject> goEnhanceUnitIconRoot;
    platform::engine::Ref<platform::engine::SceneObject> goSelectPanel;
    platform::engine::Ref<platform::engine::SceneObject> selectIconSaveRoot;
    platform::engine::Ref<platform::engine::SceneObject> goDeckIconRoot;
    platform::engine::Ref<SimpleParameter> simpleParameter;
    std::array<DeckSelectButton, DeckButtonCount> deckSelectButtons;

    // The first tap's icon and, when it is a slot, its position (else −1).
    platform::engine::Ref<CardUnitIcon> selectCardIcon;
    int selectDeckIndex { -1 };
    // The list entries in display order; empty when the player owns no unit.
    std::vector<platform::engine::Ref<EnhanceUnitIcon>> enhanceUnitIcons;
    std::array<platform::engine::Ref<CardUnitIcon>, 4> deckCardUnitIcons;
    std::vector<std::shared_ptr<Data::DeckInfo>> editDeckInfos;

    // The working copy of the deck shown; none when the player has no deck at that index.
    Data::DeckInfo* CurrentEditDeckInfo() const;

    void OnLoaded() override;
    void OnEnterEnd() override;
    platform::engine::Routine OnTryLeave(bool isTopMenuChanged, Action onReturnTitleError) override;
    std::string InfoUrl() const override;
    std::string ScreenName() const override { return "パーティ編成"; }

    void OnIconTapped(CardUnitIcon* cardIcon, int deckIndex);
    void OnDeckSelected(int deckIndex);
    void OnEnhanced(std::shared_ptr<Data::UnitInfo> const& unitInfo);
    void UpdateDeckInfo(Action onCompleted, Action onError);
    // Orders the list entries (IsListedBefore) and lays them out in that order.
    void OnSortPanel();

    CardUnitIcon* GetEditUnitIcon(CardUnitIcon const* cardIcon) const;
    bool IsEditUnitIcon(CardUnitIcon const* cardIcon) const { return GetEditUnitIcon(cardIcon) != nullptr; }
    CardUnitIcon* GetSameEditUnitIcon(CardUnitIcon const* cardIcon) const;
    void OnEmptyEditedUnitIcon(CardUnitIcon const* cardIcon);
    void OnSelectCardIcon(CardUnitIcon* cardIcon, int deckIndex);
    void OnUnselectCardIcon();
    void UpdateSimpleParameter();

private:
    void CreateUnitList();
    void CreateDeckIcons();
    int SlotOf(CardUnitIcon const* cardIcon) const;
};

}
