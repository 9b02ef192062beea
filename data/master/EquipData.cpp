/*
 * Prepares an equipment row in two passes, first its own rarity and text, then its ability link,
 * which GetDescription reads.
 */
#include "data/master/EquipData.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/MasterText.h"
#include "foundation/StringExtensions.h"
#include "data/master/SpecialAbilityData.h"

namespace Brenmar::Data {

void EquipData::Setup()
{
    m_cardRarity = static_cast<Data::CardRarity>(rarity);
    detail = StringExtensions::ReplaceNewLine(detail);
}

void EquipData::LazySetup()
{
    auto const owner = "EquipmentMst equip_id " + std::to_string(equip_id);
    // Cleared before the lookup, so an id without a row leaves null and GetDescription answers an
    // empty string.
    m_abilityData.reset();
    LinkCheck::Run(owner, [&] {
        m_abilityData = LinkCheck::Require(DB::GetSpecialAbilityData(ability_id), "SpecialAbilityMst", "special_ability_id", ability_id, owner);
    });
}

std::string EquipData::GetDescription(float rate) const
{
    return m_abilityData ? m_abilityData->GetDescription(rate, std::nullopt, 0) : std::string();
}

}
