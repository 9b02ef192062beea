#pragma once

#include "battle/EnemyConditionStatus.h"

namespace Brenmar::Battle {

// What the sections and the enemies ask of the field-wide conditions: the
// spawn interval a condition forces, the sums reaching a boss or a normal
// enemy, and whether a field poison reaches it. Until the field's conditions
// are built this plain form has none (−1, zero sums, no poison).
class BattleFieldFlow {
public:
    virtual ~BattleFieldFlow() = default;
    virtual float GetCreateEnemyInterval() const { return -1.0f; }
    virtual EnemyConditionStatus EnemySums(bool isBoss) const
    {
        (void)isBoss;
        return {};
    }
    virtual bool IsPoisonReaching(bool isBoss) const
    {
        (void)isBoss;
        return false;
    }
};

}
