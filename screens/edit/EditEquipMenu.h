#pragma once

#include "data/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"
#include "ui/MenuInfo.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
class EquipInfo;
}

namespace Brenmar::Menu {

class CardEquipIcon;
class EnhanceEquipIcon;
class EquipInfoPanel;
class SimpleParameter;

// The hero's equipment screen: two equipment slots (each with the item's
// name and ability), the hero's status summary with the items being edited,
// and every owned item as a list entry with its rank-up button. Two taps
// (slot and entry, either order, or the two slots) fill, swap or move an
// item; a slot tapped twice empties it; an item sits in one slot at most.
// The slots are working copies: leaving sends them when either differs from
// the hero's record, and a refused send keeps the player on the screen.
class EditEquipMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "EditEquipMenu";
    // Shown when the save on leaving raised an error (a refusal gets the road's own message).
    static constexpr char const* SaveFailedText = "装備の保存に失敗しました。";
    static constexpr char const* TemplatePath = "Menu/EditEquipMenu";
    // The slot icons' and the entries' buttons carry these names, so the
    // driver taps them by name ("Entry_" + the item's twid).
    static constexpr std::string_view SlotName1 = "EquipSlot1";
    static constexpr std::string_view SlotName2 = "EquipSlot2";
    static constexpr std::string_view EntryPrefix = "Entry_";
    // The entries' grid: four to a row.
    static constexpr std::size_t EntryColumns = 4;
    static constexpr float EntryWidth = 250.0f;
    static constexpr float EntryHeight = 330.0f;
    struct Bind {
        static constexpr std::string_view TopObjectRoot = "TopObjectRoot";
        static constexpr std::string_view IconRoot1 = "EditEquip1/IconRoot";
        static constexpr std::string_view TextName1 = "EditEquip1/TextName";
        static constexpr std::string_view TextDescription1 = "EditEquip1/TextDescription";
        static constexpr std::string_view IconRoot2 = "EditEquip2/IconRoot";
        static constexpr std::string_view TextName2 = "EditEquip2/TextName";
        static constexpr std::string_view TextDescription2 = "EditEquip2/TextDescription";
        static constexpr std::string_view SelectIconSaveRoot = "SelectIconSaveRoot";
        static constexpr std::string_view SelectIcon = "SelectIconSaveRoot/SelectIcon";
        static constexpr std::string_view ScrollEquipList = "ScrollEquipList";
        static constexpr std::string_view EnhanceEquipIconRoot = "ScrollEquipList/Viewport/Content";
        static constexpr std::array All { TopObjectRoot, IconRoot1, TextName1, TextDescription1, IconRoot2, TextName2, TextDescription2,
            SelectIconSaveRoot, SelectIcon, ScrollEquipList, EnhanceEquipIconRoot };
    };

    static Brenmar::Menu::MenuInfo<EditEquipMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<EditEquipMenu>(true); }
    // Forgets the receptionist's last quest result, then opens the screen with the fade.
    static void StartMenu(LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    platform::engine::Ref<platform::engine::SceneObject> topObjectRoot;
    platform::engine::Ref<EquipInfoPanel> editEquipInfoPanel1;
    platform::engine::Ref<EquipInfoPanel> editEquipInfoPanel2;
    platform::engine::Ref<platform::engine::SceneObject> enhanceEquipIconRoot;
    platform::engine::Ref<platform::engine::SceneObject> goSelectIcon;
    platform::engine::Ref<platform::engine::SceneObject> selectIconSaveRoot;
    platform::engine::Ref<SimpleParameter> simpleParameter;

    platform::engine::Ref<CardEquipIcon> selectCardIcon;
    // The list entries in display order.
    std::vector<platform::engine::Ref<EnhanceEquipIcon>> enhanceEquipIcons;

    void OnLoaded() override;
    platform::engine::Routine OnTryLeave(bool isTopMenuChanged, Action onReturnTitleError) override;
    std::string InfoUrl() const override;
    std::string ScreenName() const override { return "装備"; }

    void OnCardIconTapped(CardEquipIcon* cardIcon);
    // A list entry's rank-up: the slot holding that item shows the new rank.
    void OnEnhanced(std::shared_ptr<Data::EquipInfo> equipInfo);

    // The two panels, slot 1 first; a missing one is left out.
    std::vector<EquipInfoPanel*> GetEditEquipInfoPanels() const;
    // The panel whose icon is `cardIcon`; null for another icon.
    EquipInfoPanel* GetEditInfoPanel(CardEquipIcon const* cardIcon) const;
    // The first panel holding the same equipment as `cardIcon` by master id; null for none.
    EquipInfoPanel* GetSameCardEditInfoPanel(CardEquipIcon const* cardIcon) const;
    bool IsEditEquipIcon(CardEquipIcon const* cardIcon) const;
    // Whether `icon` is a list entry's; with `isSelectIconIgonore`, not while it is the selected one.
    bool IsEnhanceEquipIcon(CardEquipIcon const* icon, bool isSelectIconIgonore) const;
    void UpdateSimpleParameter();

private:
    // By the item's rarity, then its master id, both descending.
    void OnSortPanel();
    void CreateEnhanceEquipIcon(std::shared_ptr<Data::EquipInfo> info);
    // The entry whose card icon this is; null for another icon.
    EnhanceEquipIcon* EntryOf(CardEquipIcon const* icon) const;
    void OnSelectCardIcon(CardEquipIcon* cardIcon);
    void OnUnselectCardIcon();
    // Empties the panel already holding that item, then puts the item in `panel`.
    void PutInto(EquipInfoPanel& panel, CardEquipIcon const& item);
    // The record an icon stands for: its entry's (which keeps a record the icon cannot show), else the icon's.
    std::shared_ptr<Data::EquipInfo> RecordOf(CardEquipIcon const& icon) const;
};

}
