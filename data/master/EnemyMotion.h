/*
 * Names the numbers that enemy rows and their texts carry, plus the ways skills are linked. Row
 * values are converted by cast, so changing a number here changes how existing data is read.
 */
#pragma once

#include <cstdint>

namespace Brenmar::Data {

/* A cast from text can also produce numbers not listed here. */
enum class EnemyMotion : std::int32_t {
    None = 0,
    Attack = 1,
    SkillAttack = 2,
    DefensibleAttack = 3,
    SkillAttack2 = 22,
    SkillAttack3 = 23,
    DefensibleAttack2 = 32,
    DefensibleAttack3 = 33,
};

enum class EnemyAttackPattern : std::int32_t {
    None = 0,
    Near = 1,
    FarBow = 2,
    FarMagic = 3,
    FarThrow = 4,
    Jump = 5,
    Heavy = 6,
    FarMagicThreeWay = 7,
    NoMove = 8,
    Ogre = 9,
};

enum class EnemyAttackType : std::int32_t {
    None = 0,
    Physics = 1,
    Magic = 2,
};

enum class SkillLinkType : std::int32_t {
    Single = 0,
    All = 1,
    Random = 2,
    RandomPercentage = 3,
};

enum class AttackSpecialConditions : std::int32_t {
    None = 0,
    HpShortage = 1,
};

}
