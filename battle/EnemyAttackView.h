#pragma once

#include <string>
#include <vector>

namespace Brenmar::Battle {

// The `look` lines of the enemies' attacks: who warns, which windows are
// open and in which directions a swipe answers them, the break gauges, and
// the bullets held and in flight. Nothing when no attack shows any.
struct EnemyAttackView {
    static std::vector<std::string> Describe();
};

}
