#pragma once

#include "data/master/BattleEffects.h"

#include <cstdint>

namespace Brenmar::Data {

// The effects that last on a side of the battle (82 members): the skill types
// of the same numbers, without attacks, one-shot effects and recoveries.
enum class ConditionType : std::int32_t {
#define BRENMAR_EFFECT_MEMBER(name, number) name = number,
    None = -1,
    BRENMAR_CONDITION_EFFECTS(BRENMAR_EFFECT_MEMBER)
#undef BRENMAR_EFFECT_MEMBER
};

// Every member's number.
inline constexpr std::int32_t ConditionTypeNumbers[] = {
#define BRENMAR_EFFECT_NUMBER(name, number) number,
    -1,
    BRENMAR_CONDITION_EFFECTS(BRENMAR_EFFECT_NUMBER)
#undef BRENMAR_EFFECT_NUMBER
};

}
