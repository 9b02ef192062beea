#pragma once

#include "data/master/ConditionType.h"

namespace Brenmar::Battle {

// One condition kind held as a record; no battle step makes or reads one yet.
struct BattleStatus {
    Data::ConditionType StatusType {};
};

}
