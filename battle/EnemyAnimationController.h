#pragma once

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Brenmar::Battle {

class EnemyController;

// Next to an enemy model's animator: hands the events of its clips to the
// enemy found among its parents. It knows the death's end; the attack
// events come with the enemy's attacks, and until then reach the log as
// unknown.
class EnemyAnimationController : public platform::engine::Component
    , public platform::anim::AnimationEventReceiver {
public:
    static constexpr char const* ComponentType = "EnemyAnimationController";
    static constexpr char const* DeadEndEvent = "OnDeadAnimationEndEvent";

    platform::engine::Ref<EnemyController> enemyController;

    void OnDeadAnimationEndEvent();
    bool OnAnimationEvent(std::string_view functionName, std::string_view argument) override;

protected:
    void OnStart() override;
};

}
