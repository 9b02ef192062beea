/*
 * Routes a clip's events, each a function name with an argument, to the enemy.
 * HandleAnimationEvent takes the numeric jump event itself and passes other names to
 * OnAnimationEvent, which looks them up in the sorted Handlers table and calls the member found.
 * Apart from OnSwitchCriticalDeathIndex, the handlers go through Relay, which reads the reference
 * that OnStart fills. With that reference empty an event is still answered true, but nothing
 * happens.
 */
#include "battle/EnemyAnimationController.h"

#include "battle/EnemyController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

namespace Brenmar::Battle {

// Writes hashDeathIndex, so a switch to 0 made before the start would be overwritten here.
void EnemyAnimationController::OnStart()
{
    // The qualification is needed: inside this class the bare name EnemyController finds the
    // field, not the type.
    EnemyController = GetComponentInParent<Battle::EnemyController>();
    hashDeathIndex = platform::anim::Animator::StringToHash(Battle::EnemyController::ParameterDeathIndex);
}

namespace {

// Calls `step` on the enemy when it is still there.
template<typename Step>
void Relay(platform::engine::Ref<EnemyController> const& enemy, Step&& step)
{
    // The step runs before Relay returns, which is what lets the lambdas below capture their
    // arguments by reference. A step kept for later would hold dangling ones.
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
// This and the next two open events share one enemy method and differ only in the defended type
// they add; the clip's text is passed on unread.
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
// Changes only this component, so it works without an enemy. The hash from OnStart is lost and
// nothing here computes it again.
void EnemyAnimationController::OnSwitchCriticalDeathIndex() { hashDeathIndex = 0; }

namespace {

using Self = EnemyAnimationController;

// One clip event the enemy answers: a handler taking the event's text, or none.
struct Handler {
    std::string_view name;
    // Exactly one of the two pointers is set in each entry: OnAnimationEvent tests this one and
    // otherwise calls the other without a check.
    void (Self::*withText)(std::string_view);
    void (Self::*plain)();
};

// Sorted by name, in one block: each event finds its handler with a few
// comparisons and no walk over scattered map nodes.
constexpr auto Handlers = [] {
    // A new entry needs the 19 raised. Too small a size does not compile; too large a one leaves
    // an empty name at the end, which fails the sort check below. OnAttackJumpAnimationEvent has
    // no entry because neither pointer type takes its float.
    std::array<Handler, 19> handlers { {
        { "AddCountForNextMotion", nullptr, &Self::AddCountForNextMotion },
        { "OnAttackAnimationEndEvent", &Self::OnAttackAnimationEndEvent, nullptr },
        { "OnAttackAnimationEvent", &Self::OnAttackAnimationEvent, nullptr },
        { "OnAttackShotAnimationEvent", &Self::OnAttackShotAnimationEvent, nullptr },
        { "OnCloseAttackEffectEvent", nullptr, &Self::OnCloseAttackEffectEvent },
        { "OnCloseDefenseEvent", nullptr, &Self::OnCloseDefenseEvent },
        { "OnCloseWarningEvent", nullptr, &Self::OnCloseWarningEvent },
        { "OnCreateBulletAnimationEvent", &Self::OnCreateBulletAnimationEvent, nullptr },
        { Self::DeadEndEvent, nullptr, &Self::OnDeadAnimationEndEvent },
        { "OnOpenAttackEffectEvent", &Self::OnOpenAttackEffectEvent, nullptr },
        { "OnOpenBreakParryDefenseEvent", &Self::OnOpenBreakParryDefenseEvent, nullptr },
        { "OnOpenGuardDefenseEvent", &Self::OnOpenGuardDefenseEvent, nullptr },
        { "OnOpenParryDefenseEvent", &Self::OnOpenParryDefenseEvent, nullptr },
        { "OnOpenWarningEvent", &Self::OnOpenWarningEvent, nullptr },
        { "OnShotExistedBulletAnimationEvent", nullptr, &Self::OnShotExistedBulletAnimationEvent },
        { "OnSkillAttackAnimationEvent", nullptr, &Self::OnSkillAttackAnimationEvent },
        { "OnSpecialAnimationEvent", &Self::OnSpecialAnimationEvent, nullptr },
        { "OnSubAttackAnimationEvent", &Self::OnSubAttackAnimationEvent, nullptr },
        { "OnSwitchCriticalDeathIndex", nullptr, &Self::OnSwitchCriticalDeathIndex },
    } };
    return handlers;
}();
// The order is by character code, so capitals come before small letters. Equal names would pass
// this check, and the lookup would then reach only the first of them.
static_assert(std::ranges::is_sorted(Handlers, {}, &Handler::name), "the handlers are looked up by binary search");

}

bool EnemyAnimationController::OnAnimationEvent(std::string_view functionName, std::string_view argument)
{
    // Gives the first name not below the one asked for, so an unknown name lands on a neighbour or
    // on the end: "OnSomethingElse" stops at "OnSpecialAnimationEvent". Hence both tests that
    // follow.
    auto const found = std::ranges::lower_bound(Handlers, functionName, {}, &Handler::name);
    if (found == Handlers.end() || found->name != functionName)
        return false;
    // A handler without text drops the event's argument.
    if (found->withText)
        (this->*found->withText)(argument);
    else
        (this->*found->plain)();
    // True says that the name is known, not that an enemy was there to receive it.
    return true;
}

// The jump has to be caught here: sent straight to OnAnimationEvent, its name is not in the table
// and is answered false.
bool EnemyAnimationController::HandleAnimationEvent(platform::anim::AnimationEvent const& event)
{
    // The one event whose argument is a number.
    if (event.functionName == "OnAttackJumpAnimationEvent") {
        OnAttackJumpAnimationEvent(event.floatParameter);
        return true;
    }
    // Only the text goes on; a number set on one of these events is ignored.
    return OnAnimationEvent(event.functionName, event.stringParameter);
}

}
