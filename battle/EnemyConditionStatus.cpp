/*
 * Folds a list of conditions into flat sums, percentage sums and one slow rate, which the enemy
 * code then adds to its rank values. Nothing is carried over between calls: the whole list is read
 * again each time, so a condition that ended vanishes from the sums by no longer being in the
 * list.
 */
#include "battle/EnemyConditionStatus.h"

#include "battle/ConditionData.h"
#include "data/master/ConditionType.h"

#include <algorithm>

namespace Brenmar::Battle {

void EnemyConditionStatus::Update(std::vector<std::shared_ptr<ConditionData>> const& conditions)
{
    using Data::ConditionType;
    // Without this the += and -= below would pile onto the previous result, and each call would
    // count the same conditions again.
    Reset();
    std::int32_t slow = 0;
    for (auto const& condition : conditions) {
        if (!condition)
            continue;
        std::int32_t const value = condition->EffectValue;
        switch (condition->Type) {
        case ConditionType::BuffPhysicalAttack: PhysicalAttack += value; break;
        case ConditionType::BuffMagicalAttack: MagicalAttack += value; break;
        case ConditionType::BuffPhysicalDefense: PhysicalDefense += value; break;
        case ConditionType::BuffMagicalDefense: MagicalDefense += value; break;
        // TecDebuff and plain debuff types fall through to the same subtraction, so the two kinds
        // stack: a buff of 50 with one debuff of each kind at 20 leaves 10.
        case ConditionType::TecDebuffPhysicalAttack:
        case ConditionType::DebuffPhysicalAttack: PhysicalAttack -= value; break;
        case ConditionType::TecDebuffMagicalAttack:
        case ConditionType::DebuffMagicalAttack: MagicalAttack -= value; break;
        case ConditionType::TecDebuffPhysicalDefense:
        case ConditionType::DebuffPhysicalDefense: PhysicalDefense -= value; break;
        case ConditionType::TecDebuffMagicalDefense:
        case ConditionType::DebuffMagicalDefense: MagicalDefense -= value; break;
        case ConditionType::BuffPhysicalAttackPCT: PhysicalAttackPCT += value; break;
        case ConditionType::BuffMagicalAttackPCT: MagicalAttackPCT += value; break;
        case ConditionType::BuffPhysicalDefensePCT: PhysicalDefensePCT += value; break;
        case ConditionType::BuffMagicalDefensePCT: MagicalDefensePCT += value; break;
        case ConditionType::DebuffPhysicalAttackPCT: PhysicalAttackPCT -= value; break;
        case ConditionType::DebuffMagicalAttackPCT: MagicalAttackPCT -= value; break;
        case ConditionType::DebuffPhysicalDefensePCT: PhysicalDefensePCT -= value; break;
        case ConditionType::DebuffMagicalDefensePCT: MagicalDefensePCT -= value; break;
        case ConditionType::ConditionSlow: slow += value; break;
        default: break;
        }
    }
    // Slow is summed in whole percent first: 30 and 40 give 0.7, while 60 and 60 give 1.2 and are
    // capped at 0.99.
    SlowRate = std::min(static_cast<float>(slow) * 0.01f, MaxSlowRate);
}

}
