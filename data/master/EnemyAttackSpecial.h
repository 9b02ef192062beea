#pragma once

#include "data/master/EnemyMotion.h"
#include "data/Forward.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Brenmar::Data {

// A one-shot attack that fires when its condition is met ("1:50>22:210": at
// 50 percent hit points or less, motion SkillAttack2 with skill 210).
class EnemyAttackSpecial {
public:
    EnemyAttackSpecial() = default;
    // A copy for one enemy on the field starts unexecuted.
    EnemyAttackSpecial(EnemyAttackSpecial const& other);
    EnemyAttackSpecial& operator=(EnemyAttackSpecial const& other);
    // A move is the same special in a new place (a growing list): it keeps its mark.
    EnemyAttackSpecial(EnemyAttackSpecial&&) noexcept = default;
    EnemyAttackSpecial& operator=(EnemyAttackSpecial&&) noexcept = default;

    // Parses one piece of the special-attack text; a bad number or skill id
    // records a load error and leaves that part at its default.
    static EnemyAttackSpecial Parse(std::string_view text, std::int32_t enemyId);

    EnemyMotion Motion = EnemyMotion::None;
    std::shared_ptr<Data::SkillData> SkillData;
    AttackSpecialConditions Condition = AttackSpecialConditions::None;
    std::int32_t ConditionValue = 0;
    bool isExecuted = false;

    void SetExecuted(bool executed) { isExecuted = executed; }
};

}
