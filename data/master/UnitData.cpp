/*
 * Prepares a unit row in two steps: Setup converts the row's own values, and LazySetup looks up
 * the ability in another table.
 */
#include "data/master/UnitData.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/MasterText.h"
#include "foundation/NullExtensions.h"
#include "foundation/StringExtensions.h"

namespace Brenmar::Data {

void UnitData::Setup()
{
    m_cardRarity = static_cast<Data::CardRarity>(rarity);
    detail = StringExtensions::ReplaceNewLine(detail);
}

void UnitData::LazySetup()
{
    auto const owner = "UnitMst unit_id " + std::to_string(unit_id);
    // Cleared first, so a lookup that fails leaves null and not the ability of an earlier run.
    m_abilityData.reset();
    LinkCheck::Run(owner, [&] {
        m_abilityData = LinkCheck::Require(DB::GetSpecialAbilityData(ability_id), "SpecialAbilityMst", "special_ability_id", ability_id, owner);
    });
}

void UnitData::UpdateUIParts(UIParts const& parts) const
{
    NullExtensions::UpdateText(parts.textName, name);
    NullExtensions::UpdateText(parts.textDetail, detail);
}

}
