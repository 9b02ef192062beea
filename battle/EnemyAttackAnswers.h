#pragma once

#include "battle/BattleEnemyAttackFlow.h"

namespace Brenmar::Battle {

// What the hero's swipe asks of the enemies' attacks, answered by the
// enemies and their bullets: installed on the hero by the battle scene.
class EnemyAttackAnswers : public BattleEnemyAttackFlow {
public:
    bool IsDefensibleAttack() const override;
    void TakeDefended(EnemyController& enemy, Pellorin::TouchDirectionFlags direction, platform::engine::Vector3 touchPos) override;
    bool OnWardaenAttackHit(platform::physics::Collider& collider, platform::engine::Vector3 point) override;
    void UpdateLayers() override;
};

}
