#pragma once

#include <cstdint>

namespace Brenmar::Battle {

class PlayerConditionStatus;

// What the formulas read of the hero: the base status fixed at the battle's
// start (the hero record's status totals), HP, the sums of the live
// conditions, and the battle's stamina bonus rate (the raid points spent to
// start a raid battle, else 1).
class PlayerStats {
public:
    virtual ~PlayerStats() = default;
    virtual std::int32_t StatusPhysicalAttack() const = 0;
    virtual std::int32_t StatusPhysicalDefense() const = 0;
    virtual std::int32_t StatusMagicalDefense() const = 0;
    virtual std::int32_t StatusDexterity() const = 0;
    virtual std::int32_t Hp() const = 0;
    virtual std::int32_t MaxHp() const = 0;
    virtual PlayerConditionStatus const& Sums() const = 0;
    virtual float StaminaBonusRate() const = 0;
};

}
