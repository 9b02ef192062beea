/*
 * Holds no state of its own and forwards each question: to the enemy class, to the enemy given, to
 * the bullet on a collider's object, or to the bullets in the battle's list.
 */
#include "battle/EnemyAttackAnswers.h"

#include "battle/BattleManager.h"
#include "battle/EnemyBullet.h"
#include "battle/EnemyController.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace Brenmar::Battle {

bool EnemyAttackAnswers::IsDefensibleAttack() const { return EnemyController::IsDefensibleAttack(); }

void EnemyAttackAnswers::TakeDefended(EnemyController& enemy, Pellorin::TouchDirectionFlags direction, platform::engine::Vector3 touchPos)
{
    enemy.TakeDefended(direction, touchPos);
}

bool EnemyAttackAnswers::OnWardaenAttackHit(platform::physics::Collider& collider, platform::engine::Vector3 point)
{
    auto* bullet = collider.Object().GetComponent<EnemyBullet>();
    // Only the collider's own object is searched; false tells the caller that no bullet was hit.
    if (!bullet)
        return false;
    bullet->OnWardaenAttackHit(point);
    return true;
}

void EnemyAttackAnswers::UpdateLayers()
{
    // A copy: nothing here removes a bullet, but the list is the battle's.
    auto const bullets = BattleManager::EnemyBulletList();
    for (auto* bullet : bullets) {
        if (bullet)
            bullet->UpdateLayer();
    }
}

}
