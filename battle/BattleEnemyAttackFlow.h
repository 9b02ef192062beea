#pragma once

#include "foundation/inhouse/TouchDirectionFlags.h"
#include "platform/engine/Vector3.h"

namespace platform::physics {
class Collider;
}

namespace Brenmar::Battle {

class EnemyController;

// What the hero's swipe asks of the enemies' attacks: whether some enemy is
// in a defensible attack, the parry of a swipe over a defence zone, the
// projectiles a swipe strikes, and their layers after a change of the
// hero's conditions. Until the attacks exist this plain form has no
// defence windows and no projectiles.
class BattleEnemyAttackFlow {
public:
    virtual ~BattleEnemyAttackFlow() = default;
    virtual bool IsDefensibleAttack() const { return false; }
    virtual void TakeDefended(EnemyController&, Pellorin::TouchDirectionFlags, platform::engine::Vector3) { }
    // True when `collider` is a projectile's (it was struck at `point`).
    virtual bool OnWardaenAttackHit(platform::physics::Collider&, platform::engine::Vector3) { return false; }
    virtual void UpdateLayers() { }
};

}
