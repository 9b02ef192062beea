#pragma once

#include "battle/BattlePartyInfo.h"
#include "data/Forward.h"

#include <memory>
#include <vector>

namespace Brenmar::Battle {

class PlayerStats;

// What the battle manager asks of the hero and of the skills that run on
// it: whether the hero is there and dead, the dice face applied, the
// hero's skill button. Until the
// hero is built this plain form has no hero, so it never dies.
class BattleHeroFlow {
public:
    virtual ~BattleHeroFlow() = default;
    virtual bool Exists() const { return false; }
    virtual bool IsDeaded() const { return false; }
    virtual void OnExecuteDiceRoll(std::shared_ptr<Data::DiceRollData> const&) { }
    virtual void SetupWardaneIcon() { }
    // The share of extra enhance items each kill drops (0 without a hero).
    virtual float GetDropEnhanceRate() const { return 0.0f; }
    // What the damage formulas read of the hero; none without a hero.
    virtual PlayerStats const* Stats() const { return nullptr; }
};

}
