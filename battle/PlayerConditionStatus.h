#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Brenmar::Battle {

class ConditionData;
class ConditionIconRow;

// The sums of the hero's live conditions, which the hero's stats, stamina
// and attacks read. Every update rebuilds them from scratch.
class PlayerConditionStatus {
public:
    using ConditionList = std::vector<std::shared_ptr<ConditionData>>;

    // `iconRow` may be null (no icons to re-sort).
    explicit PlayerConditionStatus(std::shared_ptr<ConditionIconRow> iconRow = nullptr);

    // Every field to its default.
    void Reset();
    // Rebuilds the sums from `conditions`, in order, at the hero's HP.
    void Update(ConditionList const& conditions, std::int32_t hp, std::int32_t maxHp);
    // Whether `condition` counts in the sums at that HP; marks the sums as
    // depending on HP for a gated positive condition, and shows or hides it.
    bool IsRequirmentClear(ConditionData& condition, std::int32_t hp, std::int32_t maxHp);

    std::int32_t PhysicalAttack = 0;
    std::int32_t PhysicalDefense = 0;
    std::int32_t MagicalDefense = 0;
    std::int32_t Dexterity = 0;
    std::int32_t PhysicalAttackPCT = 0;
    std::int32_t PhysicalDefensePCT = 0;
    std::int32_t MagicalDefensePCT = 0;
    std::int32_t DexterityPCT = 0;
    float AttackStamina = 0;
    float CostStaminaRate = 1;
    float RecoveryStaminaRate = 1;
    std::int32_t SwipeAttackNum = 1;
    std::int32_t SwipeCriticalProb = 0;
    bool IsRangeUp = false;
    bool IsFarAttackPowerUpAndCritical = false;
    bool IsIgnoreFarPhysicalDamage = false;
    ConditionList SwipeRequirements;
    std::shared_ptr<ConditionData> SwipeAttackGrowByTime;
    ConditionList UseUnitSkillRequirements;
    bool IsPhysicalAttackOne = false;
    bool IsPhysicalDefenseOne = false;
    bool IsMagicalDefenseOne = false;
    bool IsDexterityOne = false;
    bool IsStaminaZero = false;
    // Read capped at 100 (PlayerController::PhysicalDamageCut).
    std::int32_t PhysicalDamageCut = 0;
    std::int32_t MagicalDamageCut = 0;
    bool IsHpChangeUpdate = false;

private:
    std::shared_ptr<ConditionIconRow> m_uiCondition;
};

}
