#pragma once

namespace Pellorin {

// The first touch's phase; over a UI element the phase plus 10.
enum class TouchInfo : int {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
    UIBegan = 10,
    UIMoved = 11,
    UIStationary = 12,
    UIEnded = 13,
    UICanceled = 14,
    None = 99,
};

}
