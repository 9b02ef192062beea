#include "screens/edit/EditView.h"

#include "data/master/EquipData.h"
#include "data/master/SkillData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "screens/edit/EditWardaneMenu.h"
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

}

std::vector<std::string> EditView::Describe(platform::engine::Engine& engine)
{
    auto* menu = engine.FindFirstObjectOfType<EditWardaneMenu>();
    if (!menu)
        return {};
    auto equip = [](Data::EquipInfo const& info) { return info.EquipData() ? info.EquipData()->Name() : std::string(); };
    auto skill = [](Data::SkillInfo const& info) { return info.SkillData() ? info.SkillData()->Name() : std::string(); };
    return { "hero slots: equipment " + SlotName<CardEquipIcon>(menu->goEquipSlotRoot1, equip) + ", "
        + SlotName<CardEquipIcon>(menu->goEquipSlotRoot2, equip) + "; skill " + SlotName<CardSkillIcon>(menu->goSkillSlotRoot, skill) };
}

}
