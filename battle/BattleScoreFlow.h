#pragma once

namespace Brenmar::Battle {

// The score display: set up with the battle, it banks the pending score
// into the quest log at a section's end and loses the combo when auto
// battle is switched. Until the score is built this plain form does nothing.
class BattleScoreFlow {
public:
    virtual ~BattleScoreFlow() = default;
    virtual void Setup() { }
    virtual void CheckStoreScore() { }
    virtual void ResetCombo() { }
};

}
