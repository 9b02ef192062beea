#pragma once

namespace Brenmar::Battle {

// What the sections ask of the field-wide conditions: the spawn interval a
// condition forces. Until the field's conditions are built this plain form
// has none (−1).
class BattleFieldFlow {
public:
    virtual ~BattleFieldFlow() = default;
    virtual float GetCreateEnemyInterval() const { return -1.0f; }
};

}
