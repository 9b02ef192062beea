#pragma once

#include "data/master/BattleEffects.h"

#include <cstdint>

namespace Brenmar::Data {

// One numbering of battle effects (118 members); the number ranges carry the
// meaning (see SkillData).
enum class SkillType : std::int32_t {
#define BRENMAR_EFFECT_MEMBER(name, number) name = number,
    None = -1,
    BRENMAR_CONDITION_EFFECTS(BRENMAR_EFFECT_MEMBER)
    BRENMAR_ONE_SHOT_EFFECTS(BRENMAR_EFFECT_MEMBER)
#undef BRENMAR_EFFECT_MEMBER
};

// Every member's number.
inline constexpr std::int32_t SkillTypeNumbers[] = {
#define BRENMAR_EFFECT_NUMBER(name, number) number,
    -1,
    BRENMAR_CONDITION_EFFECTS(BRENMAR_EFFECT_NUMBER)
    BRENMAR_ONE_SHOT_EFFECTS(BRENMAR_EFFECT_NUMBER)
#undef BRENMAR_EFFECT_NUMBER
};

}
