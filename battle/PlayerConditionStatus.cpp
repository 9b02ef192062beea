/*
 * Turns the list of live conditions into the sums, flags and rates the hero reads. Update clears
 * the fields, passes over conditions whose HP requirement fails and adds the rest by type; stamina
 * values gather in local point totals that become rates after the loop. IsRequirmentClear also
 * marks the result as depending on HP, and that mark decides at the end whether the icon row is
 * updated. Nothing is subtracted when a condition leaves: it is just absent from the next rebuild.
 */
#include "battle/PlayerConditionStatus.h"

#include "battle/ConditionData.h"
#include "battle/ConditionIconRow.h"
#include "foundation/BRUtils.h"

#include <algorithm>

namespace Brenmar::Battle {

using Data::ConditionType;

PlayerConditionStatus::PlayerConditionStatus(std::shared_ptr<ConditionIconRow> iconRow)
    : m_uiCondition(std::move(iconRow))
{
}

void PlayerConditionStatus::Reset()
{
    // The assignment below replaces every member, the icon row too, so the pointer is moved out
    // first and handed to the fresh object; otherwise the first update would lose the row.
    auto iconRow = std::move(m_uiCondition);
    *this = PlayerConditionStatus(std::move(iconRow));
}

bool PlayerConditionStatus::IsRequirmentClear(ConditionData& condition, std::int32_t hp, std::int32_t maxHp)
{
    auto const number = static_cast<std::int32_t>(condition.Type);
    // Only types 100 to 199 can be gated; a requirement on a debuff such as 201 is ignored and the
    // debuff counts at any HP.
    bool const isPositive = number >= 100 && number <= 199;
    if (!condition.SkillRequirement || !isPositive) {
        condition.SetHide(false);
        return true;
    }
    // Set even when the requirement fails, since a later HP change can make it pass and the sums
    // must then be rebuilt.
    IsHpChangeUpdate = true;
    bool const clear = ConditionData::IsHpRequirementMet(*condition.SkillRequirement, hp, maxHp);
    condition.SetHide(!clear);
    return clear;
}

void PlayerConditionStatus::Update(ConditionList const& conditions, std::int32_t hp, std::int32_t maxHp)
{
    Reset();
    std::int32_t staminaPoints = 0;
    std::int32_t costPoints = 0;
    std::int32_t recoveryPoints = 0;
    bool isNoUseStamina = false;
    for (auto const& condition : conditions) {
        // Finishing is not tested here: a released condition keeps its effect until it leaves the
        // list.
        if (!condition || !IsRequirmentClear(*condition, hp, maxHp))
            continue;
        std::int32_t const v = condition->EffectValue;
        switch (condition->Type) {
        case ConditionType::BuffPhysicalAttack: PhysicalAttack += v; break;
        case ConditionType::BuffPhysicalDefense: PhysicalDefense += v; break;
        case ConditionType::BuffMagicalDefense: MagicalDefense += v; break;
        case ConditionType::BuffDexterity: Dexterity += v; break;
        case ConditionType::BuffStamina: staminaPoints += v; break;
        case ConditionType::BuffStaminaRecovery: recoveryPoints += v; break;
        case ConditionType::TecDebuffPhysicalAttack:
        case ConditionType::DebuffPhysicalAttack: PhysicalAttack -= v; break;
        case ConditionType::TecDebuffPhysicalDefense:
        case ConditionType::DebuffPhysicalDefense: PhysicalDefense -= v; break;
        case ConditionType::TecDebuffMagicalDefense:
        case ConditionType::DebuffMagicalDefense: MagicalDefense -= v; break;
        case ConditionType::TecDebuffDexterity:
        case ConditionType::DebuffDexterity: Dexterity -= v; break;
        // The technique debuffs share their effect with the plain ones, stamina included.
        case ConditionType::TecDebuffStamina:
        case ConditionType::DebuffStamina: staminaPoints -= v; break;
        case ConditionType::BuffPhysicalAttackPCT: PhysicalAttackPCT += v; break;
        case ConditionType::BuffPhysicalDefensePCT: PhysicalDefensePCT += v; break;
        case ConditionType::BuffMagicalDefensePCT: MagicalDefensePCT += v; break;
        case ConditionType::BuffDexterityPCT: DexterityPCT += v; break;
        case ConditionType::DebuffPhysicalAttackPCT: PhysicalAttackPCT -= v; break;
        case ConditionType::DebuffPhysicalDefensePCT: PhysicalDefensePCT -= v; break;
        case ConditionType::DebuffMagicalDefensePCT: MagicalDefensePCT -= v; break;
        case ConditionType::DebuffDexterityPCT: DexterityPCT -= v; break;
        case ConditionType::TecPhysicalAttackToOne: IsPhysicalAttackOne = true; break;
        case ConditionType::TecPhysicalDefenseToOne: IsPhysicalDefenseOne = true; break;
        case ConditionType::TecMagicalDefenseToOne: IsMagicalDefenseOne = true; break;
        case ConditionType::TecDexterityToOne: IsDexterityOne = true; break;
        case ConditionType::TecStaminaToZero: IsStaminaZero = true; break;
        // Takes the strongest, not the sum: 20 and 50 give 50 points, a cost rate of 1.5.
        case ConditionType::ConditionCold: costPoints = std::max(costPoints, v); break;
        case ConditionType::NearAttackRangeUp: IsRangeUp = true; break;
        case ConditionType::FarAttackPowerUpAndCritical: IsFarAttackPowerUpAndCritical = true; break;
        case ConditionType::FarPhysicalDamageIgnore: IsIgnoreFarPhysicalDamage = true; break;
        // The field starts at 1, so a value below 1 changes nothing.
        case ConditionType::AddSwipeAttackNum: SwipeAttackNum = std::max(SwipeAttackNum, v); break;
        case ConditionType::NoUseStamina: isNoUseStamina = true; break;
        case ConditionType::SwipeCritical: SwipeCriticalProb += v; break;
        case ConditionType::SwipeRequirementCall: SwipeRequirements.push_back(condition); break;
        // A later condition replaces an earlier one here, while the two requirement lists keep
        // each match.
        case ConditionType::SwipeAttackGrowByTime: SwipeAttackGrowByTime = condition; break;
        case ConditionType::UseUnitSkillRequirementCall: UseUnitSkillRequirements.push_back(condition); break;
        case ConditionType::PhysicalDamageCut: PhysicalDamageCut += v; break;
        case ConditionType::MagicalDamageCut: MagicalDamageCut += v; break;
        // The rest act through their ticks, the shield, the revival or the
        // immunity checks, or do nothing to the hero.
        default: break;
        }
    }
    // A bare fraction: 0 with no stamina condition, negative when debuffs outweigh buffs. The two
    // rates below are factors that start from 1.
    AttackStamina = BRUtils::ConvertIntToPercentageValue(staminaPoints);
    // Decided after the loop, so NoUseStamina gives 0 wherever it stands in the list and however
    // many cost points there are.
    CostStaminaRate = isNoUseStamina ? 0.0f : 1.0f + BRUtils::ConvertIntToPercentageValue(costPoints);
    RecoveryStaminaRate = 1.0f + BRUtils::ConvertIntToPercentageValue(recoveryPoints);
    if (IsHpChangeUpdate && m_uiCondition)
        m_uiCondition->UpdateHiddenIcons();
}

}
