#pragma once

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <string_view>

namespace Brenmar::Battle {

class EnemyController;

// Next to an enemy model's animator: hands the events of its clips to the
// enemy found among its parents when it starts. The function names are the
// clips' contract; a name it does not know is answered false (the animator
// logs it).
class EnemyAnimationController : public platform::engine::Component
    , public platform::anim::AnimationEventReceiver {
public:
    static constexpr char const* ComponentType = "EnemyAnimationController";
    static constexpr char const* DeadEndEvent = "OnDeadAnimationEndEvent";

    // Named like its type in the clips' design; the type is written qualified.
    platform::engine::Ref<Battle::EnemyController> EnemyController;
    std::int32_t hashDeathIndex { 0 };

    void OnAttackAnimationEvent(std::string_view attackType);
    void OnSubAttackAnimationEvent(std::string_view attackType);
    void OnSkillAttackAnimationEvent();
    void OnAttackAnimationEndEvent(std::string_view randomIndexName);
    void OnDeadAnimationEndEvent();
    void OnCreateBulletAnimationEvent(std::string_view attackType);
    void OnShotExistedBulletAnimationEvent();
    void OnAttackShotAnimationEvent(std::string_view attackType);
    void OnOpenParryDefenseEvent(std::string_view defenseInfo);
    void OnOpenGuardDefenseEvent(std::string_view defenseInfo);
    void OnOpenBreakParryDefenseEvent(std::string_view defenseInfo);
    void OnCloseDefenseEvent();
    void OnOpenWarningEvent(std::string_view defenseInfo);
    void OnCloseWarningEvent();
    void OnOpenAttackEffectEvent(std::string_view effectInfo);
    void OnCloseAttackEffectEvent();
    void OnSpecialAnimationEvent(std::string_view specialInfo);
    void AddCountForNextMotion();
    void OnAttackJumpAnimationEvent(float endRate);
    void OnSwitchCriticalDeathIndex();

    bool OnAnimationEvent(std::string_view functionName, std::string_view argument) override;
    bool HandleAnimationEvent(platform::anim::AnimationEvent const& event) override;

protected:
    void OnStart() override;
};

}
