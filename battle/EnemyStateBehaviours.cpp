/*
 * Sets the animator parameter that picks an animation variant when a sub-state machine is entered,
 * and reports the end of attack and death states to the EnemyAnimationController on the animator's
 * object. Leaving the machine puts the parameter back to −1, which the next entry reads as
 * "nothing chosen" for enemies with motion groups. Register stores one factory per name, and each
 * call of a factory makes a new behaviour with that name's settings.
 */
#include "battle/EnemyStateBehaviours.h"

#include "battle/EnemyAnimationController.h"
#include "battle/EnemyController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateMachineBehaviourRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"

#include <memory>

namespace Brenmar::Battle {

namespace {

// A uniform draw in 0 .. count − 1; 0 for a count of 0 or less (an unset group).
std::int32_t DrawVariant(platform::anim::Animator& animator, std::int32_t count)
{
    if (count <= 0)
        return 0;
    return platform::engine::GameRandom(animator.GetEngine().GetRandom()).Range(0, count);
}

}

// Without a relay, an enemy or motion group info, it draws from maxRamdonIndex and overwrites
// whatever the parameter held.
void StateMachineRandomEnter::OnStateMachineEnter(platform::anim::Animator& animator, std::int32_t)
{
    auto const* relay = animator.Object().GetComponent<EnemyAnimationController>();
    auto const* enemy = relay ? relay->EnemyController.Get() : nullptr;
    if (enemy && enemy->IsUseMotionGroupInfo()) {
        // The script chose the variant.
        if (animator.GetInteger(hashName) != -1)
            return;
        // Still −1, so nothing was chosen: draw among as many variants as the enemy's group for
        // this parameter has.
        animator.SetInteger(hashName, DrawVariant(animator, enemy->GetMotionGroupNum(hashName)));
        return;
    }
    animator.SetInteger(hashName, DrawVariant(animator, maxRamdonIndex));
}

// Without this reset, a motion group enemy would take the last draw for a chosen variant and
// repeat it at each entry.
void StateMachineRandomEnter::OnStateMachineExit(platform::anim::Animator& animator, std::int32_t) { animator.SetInteger(hashName, -1); }

void StateMacnineEnemyExit::OnStateExit(platform::anim::Animator& animator, platform::anim::AnimatorStateInfo const&, std::int32_t)
{
    auto* relay = animator.Object().GetComponent<EnemyAnimationController>();
    if (!relay)
        return;
    // hashName tells the relay which parameter the attack used, and is empty for exits registered
    // without one. A label other than these three reports nothing.
    if (label == "Attack" || label == "SkillAttack")
        relay->OnAttackAnimationEndEvent(hashName);
    else if (label == "Death")
        relay->OnDeadAnimationEndEvent();
}

void EnemyStateBehaviours::Register(platform::engine::Engine& engine)
{
    auto& registry = platform::engine::GameService<platform::anim::StateMachineBehaviourRegistry>(engine);
    struct Random {
        char const* name;
        char const* hashName;
        std::int32_t max;
    };
    // The maximum is exclusive: 3 draws 0, 1 or 2. With 0 the plain draw gives 0, and only a
    // motion group's count can give more.
    for (auto const& random : { Random { "StateMachineRandomEnter", "Random", 0 }, Random { "StateMachineRandomEnter.Random.2", "Random", 2 },
             Random { "StateMachineRandomEnter.Random.3", "Random", 3 }, Random { "StateMachineRandomEnter.AttackIndex", "AttackIndex", 0 },
             Random { "StateMachineRandomEnter.DefensibleAttackIndex", "DefensibleAttackIndex", 0 } }) {
        // Captures the entry by value, since the list is gone when the factory is called later.
        // Its pointers are to string literals, which last.
        registry.Register(random.name, [random] {
            auto made = std::make_unique<StateMachineRandomEnter>();
            made->hashName = random.hashName;
            made->maxRamdonIndex = random.max;
            return made;
        });
    }
    struct Exit {
        char const* name;
        char const* label;
        char const* hashName;
    };
    for (auto const& exit : { Exit { "StateMacnineEnemyExit.Attack", "Attack", "" }, Exit { "StateMacnineEnemyExit.Attack.Random", "Attack", "Random" },
             Exit { "StateMacnineEnemyExit.Attack.AttackIndex", "Attack", "AttackIndex" },
             Exit { "StateMacnineEnemyExit.Attack.DefensibleAttackIndex", "Attack", "DefensibleAttackIndex" },
             Exit { "StateMacnineEnemyExit.SkillAttack", "SkillAttack", "" }, Exit { "StateMacnineEnemyExit.Death", "Death", "" } }) {
        registry.Register(exit.name, [exit] {
            auto made = std::make_unique<StateMacnineEnemyExit>();
            made->label = exit.label;
            made->hashName = exit.hashName;
            return made;
        });
    }
}

}
