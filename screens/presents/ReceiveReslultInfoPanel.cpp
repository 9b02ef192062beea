/*
 * Draws one received reward as an icon with a caption. Create builds the cell from its template
 * and binds the text and the icon root; SetData then stores a row and UpdateCell draws it, and a
 * refresh draws the stored row again. Without a stored row, UpdateCell clears the cell through
 * SetEmpty.
 */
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
    // Cleared so the next UpdateCell makes a new icon instead of setting up the destroyed one.
    // m_data is kept, so a refresh after this draws the stored row again.
    icon = nullptr;
    if (auto* text = textDescription.Get())
        text->SetText({});
}

void ReceiveReslultInfoPanel::UpdateCell()
{
    if (!m_data)
        return SetEmpty();
    // The icon is set up again rather than made anew: every step of its set-up
    // overwrites what the previous row left, and a recycled cell costs less.
    if (auto* text = textDescription.Get())
        text->SetText({});
    auto* shown = icon.Get();
    if (!shown)
        shown = ReceiveResultIcon::CreateIcon(goIconRoot.Get());
    icon = shown;
    if (!shown)
        return;
    auto const& row = *m_data;
    bool card = true;
    // The first record set picks the icon; the amounts count only when there is no record. A row
    // of 50 gems has GemCount 50 and goes to SetupGem, while 30 material leaves GemCount 0 and
    // reaches the last branch.
    if (row.UnitInfo)
        shown->Setup(row.UnitInfo->UnitData(), row.Count, false, row.IsNew);
    else if (row.EquipInfo)
        shown->Setup(row.EquipInfo->EquipData(), row.Count, false, row.IsNew);
    else if (row.SkillInfo)
        shown->Setup(row.SkillInfo->SkillData(), row.Count, false, row.IsNew);
    else if (row.ItemInfo)
        shown->Setup(row.ItemInfo->ItemData(), row.Count, false, row.IsNew);
    else if (row.FavoriteIconInfo)
        shown->Setup(row.FavoriteIconInfo->FavoriteIconData(), row.Count, false, row.IsNew);
    else if (row.GemCount != 0) {
        card = false;
        shown->SetupGem(row.GemCount, true);
    } else {
        card = false;
        shown->SetupEnhanceMaterial(row.EnhanceMaterialCount);
    }
    // Name and Label are read after the set-up above, which gives them this row's values. With no
    // name the icon stays and the caption remains blank, as cleared earlier.
    if (shown->Name.empty()) {
        platform::Log::Warning("ReceiveReslultInfoPanel: a received reward without its master record; shown without caption");
        return;
    }
    if (auto* text = textDescription.Get())
        text->SetText(card ? shown->Label + "「" + shown->Name + "」を獲得" : shown->Name + "を獲得");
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
