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

// The state's name, as `look` and the tests print it.
constexpr char const* BattleStateName(BattleState state)
{
    switch (state) {
    case BattleState::Start:
        return "Start";
    case BattleState::InBattle:
        return "InBattle";
    case BattleState::InCutinSkill:
        return "InCutinSkill";
    case BattleState::OutBattle:
        return "OutBattle";
    case BattleState::DiceRoll:
        return "DiceRoll";
    case BattleState::Result:
        return "Result";
    case BattleState::BattlePause:
        return "BattlePause";
    }
    return "?";
}

}
