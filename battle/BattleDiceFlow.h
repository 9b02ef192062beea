#pragma once

#include "data/Forward.h"

#include <functional>
#include <memory>

namespace Brenmar::Battle {

// The dice rolled between two sections: set up with the battle, started
// after a section, it reports the face won (none when it could give none)
// and is hidden again. Until the dice are built this plain form gives no
// face at once.
class BattleDiceFlow {
public:
    using Won = std::function<void(std::shared_ptr<Data::DiceRollData>)>;

    virtual ~BattleDiceFlow() = default;
    virtual void Setup() { }
    virtual void Start(Won onWon)
    {
        if (onWon)
            onWon(nullptr);
    }
    virtual void Hide() { }
};

}
