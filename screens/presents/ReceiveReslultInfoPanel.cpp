#include "screens/presents/ReceiveReslultInfoPanel.h"

#include "data/player/EquipInfo.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "screens/parts/ReceiveResultIcon.h"
#include "ui/PartTemplate.h"

#include <string>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

void ReceiveReslultInfoPanel::SetData(ReceiveResultCellData data)
{
    m_data = std::move(data);
    UpdateCell();
}

void ReceiveReslultInfoPanel::SetEmpty()
{
    if (auto* shown = icon.Get())
        GetEngine().Destroy(shown->Object());
    icon = nullptr;
    if (auto* text = textDescription.Get())
        text->SetText({});
}

void ReceiveReslultInfoPanel::UpdateCell()
{
    SetEmpty();
    if (!m_data)
        return;
    auto const& row = *m_data;
    auto* root = goIconRoot.Get();
    ReceiveResultIcon* made = nullptr;
    bool card = true;
    if (row.UnitInfo)
        made = ReceiveResultIcon::CreateIcon(root, row.UnitInfo->UnitData(), row.Count, false, row.IsNew);
    else if (row.EquipInfo)
        made = ReceiveResultIcon::CreateIcon(root, row.EquipInfo->EquipData(), row.Count, false, row.IsNew);
    else if (row.SkillInfo)
        made = ReceiveResultIcon::CreateIcon(root, row.SkillInfo->SkillData(), row.Count, false, row.IsNew);
    else if (row.ItemInfo)
        made = ReceiveResultIcon::CreateIcon(root, row.ItemInfo->ItemData(), row.Count, false, row.IsNew);
    else if (row.FavoriteIconInfo)
        made = ReceiveResultIcon::CreateIcon(root, row.FavoriteIconInfo->FavoriteIconData(), row.Count, false, row.IsNew);
    else {
        card = false;
        made = row.GemCount != 0 ? ReceiveResultIcon::CreateGemIcon(root, row.GemCount, true)
                                 : ReceiveResultIcon::CreateEnhanceMaterialIcon(root, row.EnhanceMaterialCount);
    }
    icon = made;
    if (!made)
        return;
    if (made->Name.empty()) {
        platform::Log::Warning("ReceiveReslultInfoPanel: a received reward without its master record; shown without caption");
        return;
    }
    if (auto* text = textDescription.Get())
        text->SetText(card ? made->Label + "「" + made->Name + "」を獲得" : made->Name + "を獲得");
}

ReceiveReslultInfoPanel* ReceiveReslultInfoPanel::Create(platform::engine::Engine& engine, platform::engine::SceneObject& parent)
{
    auto* root = PartTemplate::Instantiate(engine, TemplatePath, &parent);
    if (!root)
        return nullptr;
    auto& cell = root->AddComponent<ReceiveReslultInfoPanel>();
    cell.textDescription = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextDescription);
    cell.goIconRoot = TemplateBinding::Find(root, Bind::IconRoot);
    return &cell;
}

}
