#include "screens/edit/EditView.h"

#include "data/master/EquipData.h"
#include "data/master/SkillData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "data/master/UnitData.h"
#include "data/player/User.h"
#include "data/DB.h"
#include "screens/edit/EditPartyMenu.h"
#include "screens/edit/EditWardaneMenu.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/parts/CardEquipIcon.h"
#include "screens/parts/CardSkillIcon.h"

namespace Brenmar::Menu {

namespace {

template<typename TIcon, typename TName>
std::string SlotName(platform::engine::Ref<platform::engine::SceneObject> const& root, TName name)
{
    auto* icon = root ? root->GetComponentInChildren<TIcon>() : nullptr;
    auto const text = icon && icon->OwnedInfo ? name(*icon->OwnedInfo) : std::string();
    return text.empty() ? "empty" : text;
}

// The party editor: the deck shown, its four slots by unit name, and the first tap's icon.
std::vector<std::string> PartyLines(EditPartyMenu const& party)
{
    auto const& user = Data::DB::User();
    auto const index = user ? user->CurrentDeckIndex().value_or(0) : 0;
    std::string slots;
    for (auto const& slot : party.deckCardUnitIcons) {
        auto const* icon = slot.Get();
        auto const& unit = icon ? icon->OwnedInfo : nullptr;
        auto const name = unit && unit->UnitData() ? unit->UnitData()->Name() : std::string();
        slots += (slots.empty() ? "" : ", ") + (name.empty() ? std::string("empty") : name);
    }
    auto const* selected = party.selectCardIcon.Get();
    return { "party: deck " + std::to_string(index + 1) + " of " + std::to_string(party.editDeckInfos.size()) + ", slots " + slots
        + "; selected " + (selected ? selected->Object().Name() : std::string("none")) };
}

}

std::vector<std::string> EditView::Describe(platform::engine::Engine& engine)
{
    if (auto* party = engine.FindFirstObjectOfType<EditPartyMenu>())
        return PartyLines(*party);
    auto* menu = engine.FindFirstObjectOfType<EditWardaneMenu>();
    if (!menu)
        return {};
    auto equip = [](Data::EquipInfo const& info) { return info.EquipData() ? info.EquipData()->Name() : std::string(); };
    auto skill = [](Data::SkillInfo const& info) { return info.SkillData() ? info.SkillData()->Name() : std::string(); };
    return { "hero slots: equipment " + SlotName<CardEquipIcon>(menu->goEquipSlotRoot1, equip) + ", "
        + SlotName<CardEquipIcon>(menu->goEquipSlotRoot2, equip) + "; skill " + SlotName<CardSkillIcon>(menu->goSkillSlotRoot, skill) };
}

}
