#pragma once

namespace Brenmar {

// What the rooms below the battle need of `BattleManager`, the battle's scene
// singleton of the "Battle" scene: whether it is valid, i.e. whether a battle
// is running (the logout asks). The battle registers its implementation in
// the engine's services; with none registered no battle is running.
class BattleManagerState {
public:
    virtual ~BattleManagerState() = default;
    virtual bool IsValid() const = 0;

    // The registered state's answer; false when there is no engine or none is registered.
    static bool IsBattleManagerValid();
};

}
