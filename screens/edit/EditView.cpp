#include "screens/edit/EditView.h"

#include "data/master/EquipData.h"
#include "data/master/SkillData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "screens/edit/EditEquipMenu.h"
#include "screens/edit/EditSkillMenu.h"
#include "screens/edit/EditWardaneMenu.h"
#include "screens/edit/EquipInfoPanel.h"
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

// The skill and equipment screens: what the working slots hold and which icon a first tap chose.
std::string Selected(platform::engine::Component const* icon) { return icon ? icon->Object().Name() : "none"; }

std::string PanelName(platform::engine::Ref<EquipInfoPanel> const& panel)
{
    auto const info = panel ? panel->EquipInfo() : nullptr;
    auto const name = info && info->EquipData() ? info->EquipData()->Name() : std::string();
    if (name.empty())
        return panel && panel->TransactionId() != 0 ? "empty, keeps " + std::to_string(panel->TransactionId()) : "empty";
    return name;
}

std::vector<std::string> DescribeGear(platform::engine::Engine& engine)
{
    if (auto* skills = engine.FindFirstObjectOfType<EditSkillMenu>()) {
        auto const* icon = skills->editCardSkillIcon.Get();
        auto const name = icon && icon->Data ? icon->Data->Name() : std::string("empty");
        return { "skill slot: " + name + "; selected " + Selected(skills->selectSkillIcon.Get()) };
    }
    if (auto* equips = engine.FindFirstObjectOfType<EditEquipMenu>()) {
        return { "equipment slots: " + PanelName(equips->editEquipInfoPanel1) + ", " + PanelName(equips->editEquipInfoPanel2) + "; selected "
            + Selected(equips->selectCardIcon.Get()) };
    }
    return {};
}

}

std::vector<std::string> EditView::Describe(platform::engine::Engine& engine)
{
    if (auto gear = DescribeGear(engine); !gear.empty())
        return gear;
    auto* menu = engine.FindFirstObjectOfType<EditWardaneMenu>();
    if (!menu)
        return {};
    auto equip = [](Data::EquipInfo const& info) { return info.EquipData() ? info.EquipData()->Name() : std::string(); };
    auto skill = [](Data::SkillInfo const& info) { return info.SkillData() ? info.SkillData()->Name() : std::string(); };
    return { "hero slots: equipment " + SlotName<CardEquipIcon>(menu->goEquipSlotRoot1, equip) + ", "
        + SlotName<CardEquipIcon>(menu->goEquipSlotRoot2, equip) + "; skill " + SlotName<CardSkillIcon>(menu->goSkillSlotRoot, skill) };
}

}
