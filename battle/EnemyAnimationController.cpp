#include "battle/EnemyAnimationController.h"

#include "battle/EnemyController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"

#include <functional>
#include <map>

namespace Brenmar::Battle {

void EnemyAnimationController::OnStart()
{
    EnemyController = GetComponentInParent<Battle::EnemyController>();
    hashDeathIndex = platform::anim::Animator::StringToHash(Battle::EnemyController::ParameterDeathIndex);
}

namespace {

// Calls `step` on the enemy when it is still there.
template<typename Step>
void Relay(platform::engine::Ref<EnemyController> const& enemy, Step&& step)
{
    if (auto* target = enemy.Get())
        step(*target);
}

}

void EnemyAnimationController::OnAttackAnimationEvent(std::string_view attackType) { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationMainAttackEvent(attackType); }); }
void EnemyAnimationController::OnSubAttackAnimationEvent(std::string_view attackType) { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationAddDamageEvent(attackType); }); }
void EnemyAnimationController::OnSkillAttackAnimationEvent() { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationSkillAttackEvent(); }); }
void EnemyAnimationController::OnAttackAnimationEndEvent(std::string_view randomIndexName) { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationAttackEndEvent(randomIndexName); }); }
void EnemyAnimationController::OnDeadAnimationEndEvent() { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationDeadEndEvent(); }); }
void EnemyAnimationController::OnCreateBulletAnimationEvent(std::string_view attackType) { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationCreateBulletEvent(attackType); }); }
void EnemyAnimationController::OnShotExistedBulletAnimationEvent() { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationShotExistedBulletEvent(); }); }
void EnemyAnimationController::OnAttackShotAnimationEvent(std::string_view attackType) { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationShotEvent(attackType, true); }); }
void EnemyAnimationController::OnOpenParryDefenseEvent(std::string_view info) { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationOpenDefenseEvent(info, EnemyDefendedType::Parry); }); }
void EnemyAnimationController::OnOpenGuardDefenseEvent(std::string_view info) { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationOpenDefenseEvent(info, EnemyDefendedType::Guard); }); }
void EnemyAnimationController::OnOpenBreakParryDefenseEvent(std::string_view info)
{
    Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationOpenDefenseEvent(info, EnemyDefendedType::BreakParry); }); }
void EnemyAnimationController::OnCloseDefenseEvent() { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationCloseDefenseEvent(); }); }
void EnemyAnimationController::OnOpenWarningEvent(std::string_view info) { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationOpenWarningEvent(info); }); }
void EnemyAnimationController::OnCloseWarningEvent() { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationCloseWarningEvent(); }); }
void EnemyAnimationController::OnOpenAttackEffectEvent(std::string_view effectInfo) { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnOpenAttackEffectEvent(effectInfo); }); }
void EnemyAnimationController::OnCloseAttackEffectEvent() { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnCloseAttackEffectEvent(); }); }
void EnemyAnimationController::OnSpecialAnimationEvent(std::string_view specialInfo) { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationSpecialEvent(specialInfo, false); }); }
void EnemyAnimationController::AddCountForNextMotion() { Relay(EnemyController, [&](Battle::EnemyController& e) { e.AddAttackCount(); }); }
void EnemyAnimationController::OnAttackJumpAnimationEvent(float endRate) { Relay(EnemyController, [&](Battle::EnemyController& e) { e.OnAnimationJumpEvent(endRate); }); }
void EnemyAnimationController::OnSwitchCriticalDeathIndex() { hashDeathIndex = 0; }

bool EnemyAnimationController::OnAnimationEvent(std::string_view functionName, std::string_view argument)
{
    using Self = EnemyAnimationController;
    using WithText = void (Self::*)(std::string_view);
    using Plain = void (Self::*)();
    static std::map<std::string_view, WithText, std::less<>> const withText {
        { "OnAttackAnimationEvent", &Self::OnAttackAnimationEvent },
        { "OnSubAttackAnimationEvent", &Self::OnSubAttackAnimationEvent },
        { "OnAttackAnimationEndEvent", &Self::OnAttackAnimationEndEvent },
        { "OnCreateBulletAnimationEvent", &Self::OnCreateBulletAnimationEvent },
        { "OnAttackShotAnimationEvent", &Self::OnAttackShotAnimationEvent },
        { "OnOpenParryDefenseEvent", &Self::OnOpenParryDefenseEvent },
        { "OnOpenGuardDefenseEvent", &Self::OnOpenGuardDefenseEvent },
        { "OnOpenBreakParryDefenseEvent", &Self::OnOpenBreakParryDefenseEvent },
        { "OnOpenWarningEvent", &Self::OnOpenWarningEvent },
        { "OnOpenAttackEffectEvent", &Self::OnOpenAttackEffectEvent },
        { "OnSpecialAnimationEvent", &Self::OnSpecialAnimationEvent },
    };
    static std::map<std::string_view, Plain, std::less<>> const plain {
        { "OnSkillAttackAnimationEvent", &Self::OnSkillAttackAnimationEvent },
        { DeadEndEvent, &Self::OnDeadAnimationEndEvent },
        { "OnShotExistedBulletAnimationEvent", &Self::OnShotExistedBulletAnimationEvent },
        { "OnCloseDefenseEvent", &Self::OnCloseDefenseEvent },
        { "OnCloseWarningEvent", &Self::OnCloseWarningEvent },
        { "OnCloseAttackEffectEvent", &Self::OnCloseAttackEffectEvent },
        { "AddCountForNextMotion", &Self::AddCountForNextMotion },
        { "OnSwitchCriticalDeathIndex", &Self::OnSwitchCriticalDeathIndex },
    };
    if (auto const found = withText.find(functionName); found != withText.end()) {
        (this->*found->second)(argument);
        return true;
    }
    if (auto const found = plain.find(functionName); found != plain.end()) {
        (this->*found->second)();
        return true;
    }
    return false;
}

bool EnemyAnimationController::HandleAnimationEvent(platform::anim::AnimationEvent const& event)
{
    // The one event whose argument is a number.
    if (event.functionName == "OnAttackJumpAnimationEvent") {
        OnAttackJumpAnimationEvent(event.floatParameter);
        return true;
    }
    return OnAnimationEvent(event.functionName, event.stringParameter);
}

}
