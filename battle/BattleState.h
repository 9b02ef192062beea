#pragma once

#include <cstdint>

namespace Brenmar::Battle {

// The battle's state. Only Start, InBattle, OutBattle, DiceRoll and Result
// are ever entered: cut-ins and pauses use the battle timer's flags.
enum class BattleState : std::int32_t {
    Start = 0,
    InBattle = 1,
    InCutinSkill = 2,
    OutBattle = 3,
    DiceRoll = 4,
    Result = 5,
    BattlePause = 6,
};

}
