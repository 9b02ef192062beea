#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Brenmar::Battle {

class ConditionData;

// The sums of an enemy's own conditions (or of the field's conditions that
// reach an enemy), recomputed from scratch when the conditions change.
struct EnemyConditionStatus {
    static constexpr float MaxSlowRate = 0.99f;

    std::int32_t PhysicalAttack { 0 };
    std::int32_t MagicalAttack { 0 };
    std::int32_t PhysicalDefense { 0 };
    std::int32_t MagicalDefense { 0 };
    std::int32_t PhysicalAttackPCT { 0 };
    std::int32_t MagicalAttackPCT { 0 };
    std::int32_t PhysicalDefensePCT { 0 };
    std::int32_t MagicalDefensePCT { 0 };
    float SlowRate { 0.0f };

    void Reset() { *this = {}; }
    void Update(std::vector<std::shared_ptr<ConditionData>> const& conditions);
};

}
