#include "battle/EnemyAnimationController.h"

#include "battle/EnemyController.h"
#include "platform/engine/SceneObject.h"

namespace Brenmar::Battle {

void EnemyAnimationController::OnStart() { enemyController = GetComponentInParent<EnemyController>(); }

void EnemyAnimationController::OnDeadAnimationEndEvent()
{
    if (auto* enemy = enemyController.Get())
        enemy->OnAnimationDeadEndEvent();
}

bool EnemyAnimationController::OnAnimationEvent(std::string_view functionName, std::string_view)
{
    if (functionName != DeadEndEvent)
        return false;
    OnDeadAnimationEndEvent();
    return true;
}

}
