/*
 * Shows one piece of equipment or an empty slot, and answers with the id that slot stands for.
 * Setup makes the icon once and then goes through UpdateCardIcon, which passes a null record on to
 * OnEmptyCardIcon. Both ways of drawing the slot clear the kept id, so KeepStoredId has to be
 * called after them, not before.
 */
#include "screens/edit/EquipInfoPanel.h"

#include "foundation/NullExtensions.h"
#include "data/master/EquipData.h"
#include "data/player/EquipInfo.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardEquipIcon.h"

namespace Brenmar::Menu {


CardEquipIcon* EquipInfoPanel::CardIcon() const { return m_cardIcon.Get(); }

std::shared_ptr<Data::EquipInfo> EquipInfoPanel::EquipInfo() const { return m_equipInfo; }

std::int64_t EquipInfoPanel::TransactionId() const { return m_equipInfo ? m_equipInfo->twid : m_keptId; }

void EquipInfoPanel::Setup(std::shared_ptr<Data::EquipInfo> equipInfo, IconCallback onIconTapped)
{
    // On a later Setup the icon already exists, so the first tap handler stays and the one passed
    // then is dropped.
    if (!CardIcon()) {
        // Not icon-only, the info dialog on a long press, the rank shown.
        m_cardIcon = CardEquipIcon::CreateIcon(iconRoot.Get(), std::shared_ptr<Data::EquipInfo>(), false, std::move(onIconTapped), {}, true, true);
    }
    UpdateCardIcon(std::move(equipInfo));
}

void EquipInfoPanel::UpdateCardIcon(std::shared_ptr<Data::EquipInfo> equipInfo)
{
    if (!equipInfo) {
        OnEmptyCardIcon();
        return;
    }
    m_keptId = 0;
    // Stored before the master lookup, so TransactionId answers with this record's `twid` even
    // when no master row is found.
    m_equipInfo = equipInfo;
    auto const master = equipInfo->EquipData();
    if (!master)
        platform::Log::Warning("EquipInfoPanel: equipment " + std::to_string(equipInfo->wid) + " has no master row; its name stays empty");
    if (auto* icon = CardIcon())
        icon->UpdateCardIcon(equipInfo);
    NullExtensions::UpdateText(textName, master ? master->Name() : std::string());
    NullExtensions::UpdateText(textDescritpion, equipInfo->GetDescription());
}

void EquipInfoPanel::OnEmptyCardIcon()
{
    m_keptId = 0;
    m_equipInfo.reset();
    if (auto* icon = CardIcon())
        icon->OnEmptyCardIcon();
    NullExtensions::UpdateText(textName, {});
    NullExtensions::UpdateText(textDescritpion, {});
}

}
