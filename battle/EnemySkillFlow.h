#pragma once

#include "data/Forward.h"

#include <memory>

namespace Brenmar::Battle {

class EnemyController;

// Runs one skill an enemy uses (an attack's skill, a bullet's, a special's):
// the battle's skill dispatch. `enemy` is null for a skill a bullet carries.
// The plain form hands it to the manager's dispatch; tests record instead.
class EnemySkillFlow {
public:
    virtual ~EnemySkillFlow() = default;
    virtual void OnEnemySkillExecute(std::shared_ptr<Data::SkillData> const& skillData, EnemyController* enemy, bool isAbility, bool isAttackedCount);
};

}
