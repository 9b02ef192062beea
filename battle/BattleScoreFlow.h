#pragma once

#include <cstdint>

namespace Brenmar::Battle {

// What the battle asks of its score (BattleScore): set up with the battle,
// kills fill the pending store and the combo, the bank points bank it, and
// damage or a switch of auto battle breaks the combo. Tests put a recorder
// in its place.
class BattleScoreFlow {
public:
    virtual ~BattleScoreFlow() = default;
    virtual void Setup() = 0;
    virtual void AddStoreScore(std::int32_t addScore, bool isCritical) = 0;
    virtual void CheckStoreScore() = 0;
    virtual void AddCombo(std::int32_t count) = 0;
    virtual void ResetCombo() = 0;
};

}
