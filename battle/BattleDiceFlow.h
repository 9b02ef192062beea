#pragma once

#include "data/Forward.h"

#include <functional>
#include <memory>

namespace Brenmar::Battle {

// What the battle asks of the dice rolled between two sections
// (DiceRollInfoPanel): set up with the battle, started after a section, it
// reports the face won and is hidden again; auto battle rolls it by itself.
// Tests put a recorder in its place.
class BattleDiceFlow {
public:
    using Won = std::function<void(std::shared_ptr<Data::DiceRollData>)>;

    virtual ~BattleDiceFlow() = default;
    virtual void Setup() = 0;
    virtual void Start(Won onWon) = 0;
    virtual void Hide() = 0;
    virtual void AutoDiceRoll() = 0;
};

}
