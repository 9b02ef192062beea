/*
 * Puts timed buffs, debuffs, heals and the shield on the hero, and answers questions about the
 * live ones. The static calls look up the one hero and do nothing until it was set up. A skill's
 * value and time are worked out first, then the list is asked whether a new condition is wanted,
 * and only then is one started and added with its icon. Effects that act over time travel as a
 * tick callback inside the condition, and the list's leave action runs at its end. Enemy debuffs
 * pass an immunity check first. The shield also keeps its points and its condition on the hero,
 * and the two must change together.
 */
#include "battle/PlayerController.h"

#include "battle/BattleManager.h"
#include "battle/BattleMath.h"
#include "battle/BattleVfx.h"
#include "battle/ConditionData.h"
#include "battle/PlayerConditionList.h"
#include "battle/SkillCalculate.h"
#include "battle/SkillVfxController.h"
#include "data/master/SkillData.h"
#include "foundation/audio/AudioManager.h"
#include "platform/core/Log.h"

namespace Brenmar::Battle {

using Data::ConditionType;

namespace {

// Asks IsValid before Instance, so a call without a hero yields null here. ListOf passes that null
// on, which is what lets the static methods end quietly.
PlayerController* Hero() { return PlayerController::IsValid() ? PlayerController::Instance() : nullptr; }

// The hero's list, only once the hero was set up (a player and a status).
PlayerConditionList* ListOf(PlayerController* hero) { return hero && hero->IsSetUp() ? hero->conditionDataCollection.get() : nullptr; }

// The fallback counts only when there is no info at all; a given info's icon id is taken as it
// stands. With neither, the result is nullopt.
std::optional<std::string> IconOf(Data::ConditionInfo const* info, char const* fallback)
{
    if (info)
        return info->ConditionIconId;
    return fallback ? std::optional<std::string>(fallback) : std::nullopt;
}

// A skill's condition on the hero: the main skill id (its own when none), and
// its value and time at the rate, the time rewritten when given. None without a hero.
struct ConditionArgs {
    std::int32_t mainSkillId;
    std::int32_t effectValue;
    float effectTime;
};
// A zero means "not given" for both the main skill id and the rewritten time, so a caller cannot
// force a time of 0 this way. With mainSkillId 0, rewriteTime 5 and a computed time of 12, the
// result carries the skill's own id and 5 seconds.
std::optional<ConditionArgs> ArgsOf(std::shared_ptr<Data::SkillData const> const& skill, float effectRate, std::int32_t mainSkillId, float rewriteTime)
{
    auto* self = Hero();
    // A list implies a hero, so self may be dereferenced below without a test of its own.
    if (!skill || !ListOf(self))
        return std::nullopt;
    auto const valueAndTime = SkillCalculate::GetSkillEffectValueAndTime(*skill, effectRate, self->Stats());
    return ConditionArgs { mainSkillId != 0 ? mainSkillId : skill->SkillId(), valueAndTime.effectValue,
        rewriteTime != 0.0f ? rewriteTime : valueAndTime.effectTime };
}

// The empty info is static because the result is a reference: a local one would be gone before the
// caller read its add type and icon id.
Data::ConditionInfo const& OrEmpty(Data::ConditionInfo const* info)
{
    static Data::ConditionInfo const empty {};
    return info ? *info : empty;
}

}

bool PlayerController::IsHaveCondition(ConditionType type)
{
    auto* list = ListOf(Hero());
    return list && list->IsHaveCondition(type);
}

bool PlayerController::IsHaveImmunityCondition(ConditionType type)
{
    auto* list = ListOf(Hero());
    return list && list->IsHaveImmunityCondition(type);
}

// Unlike the static queries, the instance methods test only for the list and not whether the hero
// was set up. Null means that there is no list or that it returned none.
std::shared_ptr<ConditionData> PlayerController::GetConditionData(std::int32_t skillId, ConditionType type) const
{
    return conditionDataCollection ? conditionDataCollection->GetConditionData(skillId, type) : nullptr;
}

std::shared_ptr<ConditionData> PlayerController::GetConditionData(ConditionType type) const
{
    return conditionDataCollection ? conditionDataCollection->GetConditionData(type) : nullptr;
}

std::int32_t PlayerController::GetConditonMaxEffectValue(ConditionType type) const
{
    return conditionDataCollection ? conditionDataCollection->GetConditonMaxEffectValue(type) : 0;
}

// Without a list the condition is simply dropped. The four enemy states are added through here.
void PlayerController::AddCondition(std::shared_ptr<ConditionData> condition, std::optional<std::string> const& iconId)
{
    if (conditionDataCollection)
        conditionDataCollection->AddCondition(std::move(condition), iconId);
}

// True tells the caller to add nothing. Without a list the answer is false, and a following
// AddCondition then does nothing.
bool PlayerController::CheckConditionAddType(std::int32_t mainSkillId, ConditionType type, std::int32_t effectValue, float effectTime,
    Data::ConditionInfo const& info)
{
    return conditionDataCollection && conditionDataCollection->CheckConditionAddType(mainSkillId, type, effectValue, effectTime, info);
}

void PlayerController::OnConditionSkill(SkillPtr const& skill, float effectRate, std::string const& cutinImgId, std::int32_t mainSkillId,
    float rewriteTime, bool isAbility)
{
    // Args exist only for a non-null skill, so the skill is dereferenced only inside this branch.
    // The info is passed by address and belongs to the skill, which the caller's pointer keeps
    // alive for the call.
    if (auto const args = ArgsOf(skill, effectRate, mainSkillId, rewriteTime))
        OnConditionSkill(args->mainSkillId, skill->ConditionType(), args->effectValue, args->effectTime, skill->EffectInterval(), cutinImgId,
            &skill->ConditionInfo(), ConditionData::RequirementOf(skill), effectRate, isAbility);
}

void PlayerController::OnConditionSkill(std::int32_t mainSkillId, ConditionType type, std::int32_t effectValue, float effectTime,
    float effectInterval, std::string const& cutinImgId, Data::ConditionInfo const* info, RequirementPtr requirement, float effectRateSave,
    bool isAbility)
{
    auto* self = Hero();
    auto* list = ListOf(self);
    if (!list)
        return;
    // Stopped before the list is asked, so a skill without a condition type leaves the hero's
    // conditions untouched.
    if (type == ConditionType::None) {
        platform::Log::Warning("PlayerController: skill " + std::to_string(mainSkillId) + " gives no condition type; nothing happens");
        return;
    }
    auto const& addInfo = OrEmpty(info);
    // This must come before StartCondition: on true the list wants no further condition, and
    // starting one first would leave it running outside the list.
    if (list->CheckConditionAddType(mainSkillId, type, effectValue, effectTime, addInfo))
        return;
    // The tick argument is empty, as such a condition acts by its value alone. The leave action
    // goes in at the start so that the condition can take itself off the list when it ends.
    list->AddCondition(ConditionData::StartCondition(*self, type, effectValue, effectTime, effectInterval, EnemyTargetType::EnemyAll, mainSkillId,
                           addInfo.ConditionAddType, std::move(requirement), effectRateSave, cutinImgId, isAbility, {}, list->LeaveListAction()),
        addInfo.ConditionIconId);
}

void PlayerController::OnConditionAllTecSkill(SkillPtr const& skill, float effectRate, std::string const& cutinImgId, std::int32_t mainSkillId,
    float rewriteTime, bool isAbility)
{
    // The all-round techniques take the skill's own type as condition type.
    if (auto const args = ArgsOf(skill, effectRate, mainSkillId, rewriteTime))
        OnConditionAllTecSkill(args->mainSkillId, Data::SkillData::ChangeToConditionType(skill->SkillType()), args->effectValue,
            args->effectTime, skill->EffectInterval(), cutinImgId, &skill->ConditionInfo(), ConditionData::RequirementOf(skill), effectRate,
            isAbility);
}

void PlayerController::OnConditionAllTecSkill(std::int32_t mainSkillId, ConditionType type, std::int32_t effectValue, float effectTime,
    float effectInterval, std::string const& cutinImgId, Data::ConditionInfo const* info, RequirementPtr requirement, float effectRateSave,
    bool isAbility)
{
    // Only the heal over time needs a tick of its own; the other types take the general path with
    // their requirement and effect rate. The heal path passes neither on.
    if (type != ConditionType::RecoveryHealAuto) {
        OnConditionSkill(mainSkillId, type, effectValue, effectTime, effectInterval, cutinImgId, info, std::move(requirement), effectRateSave,
            isAbility);
        return;
    }
    // An ability's heal over time lasts the battle at a fixed pace.
    if (isAbility)
        AddConditionHealAuto(mainSkillId, effectValue, 0.0f, HealAutoAbilityInterval, cutinImgId, nullptr, true);
    else
        AddConditionHealAuto(mainSkillId, effectValue, effectTime, effectInterval, cutinImgId, info, false);
}

// Follows the same order as OnConditionSkill, but supplies a tick. A value of 50 with an interval
// of 10 heals 50 points on each tick; a time of 0 sets no end, which abilities use.
void PlayerController::AddConditionHealAuto(std::int32_t mainSkillId, std::int32_t effectValue, float effectTime, float effectInterval,
    std::string const& cutinImgId, Data::ConditionInfo const* info, bool isAbility)
{
    auto* self = Hero();
    auto* list = ListOf(self);
    if (!list)
        return;
    auto const& addInfo = OrEmpty(info);
    if (list->CheckConditionAddType(mainSkillId, ConditionType::RecoveryHealAuto, effectValue, effectTime, addInfo))
        return;
    platform::engine::Ref<PlayerController> hero(self);
    // The tick outlives this call, so it captures the value by copy and tests the hero each time
    // it runs. The heal comes before the effect, so the points arrive even when no effect object
    // is created, and only the sound is left out then.
    auto tick = [hero, effectValue] {
        if (!hero)
            return;
        hero->Heal(effectValue, false);
        if (auto* heal = BattleVfx::CreateSkillHealVfx())
            Audio::AudioManager::OnPlaySE(heal->AudioSe());
    };
    list->AddCondition(ConditionData::StartCondition(*self, ConditionType::RecoveryHealAuto, effectValue, effectTime, effectInterval,
                           EnemyTargetType::EnemyAll, mainSkillId, addInfo.ConditionAddType, nullptr, 1.0f, cutinImgId, isAbility, std::move(tick),
                           list->LeaveListAction()),
        addInfo.ConditionIconId);
}

// The condition type comes from the skill's own type, as for the all-round techniques. The value
// and time of the four states are computed from the caster's stats, not the hero's.
void PlayerController::OnNegativeConditionSkill(SkillPtr const& skill, float effectRate, AttackerStats const* caster, std::int32_t mainSkillId,
    bool isAbility)
{
    auto* self = Hero();
    if (!skill || !ListOf(self))
        return;
    auto const type = Data::SkillData::ChangeToConditionType(skill->SkillType());
    // Checked here for every type, and AddConditionPoison and AddConditionFrostbite depend on it,
    // since they do not test immunity themselves.
    if (self->conditionDataCollection->IsHaveImmunityCondition(type))
        return;
    auto const valueAndTime = SkillCalculate::GetSkillEffectValueAndTime(*skill, effectRate, caster);
    auto const* info = &skill->ConditionInfo();
    // The four states get methods of their own because they never stack and use fixed fallback
    // icons. They are started with main skill id 0, so they cannot be found by the id of the skill
    // that caused them.
    switch (type) {
    case ConditionType::ConditionPoison:
        self->AddConditionPoison(valueAndTime.effectValue, valueAndTime.effectTime, skill->EffectInterval(), info, isAbility);
        return;
    case ConditionType::ConditionCold:
        self->AddConditionCold(valueAndTime.effectValue, valueAndTime.effectTime, info, isAbility);
        return;
    case ConditionType::ConditionRestraint:
        self->AddConditionRestraint(valueAndTime.effectTime, info, isAbility);
        return;
    case ConditionType::ConditionFrostbite:
        self->AddConditionFrostbite(valueAndTime.effectValue, valueAndTime.effectTime, skill->EffectInterval(), info, isAbility);
        return;
    default:
        OnConditionSkill(skill, effectRate, {}, mainSkillId, 0.0f, isAbility);
        return;
    }
}

// Poison takes a percentage of the maximum HP on each tick. The condition itself is started with
// value 0, as the percentage lives only in the tick. A second poison is ignored while one is live,
// even if it is stronger or longer.
void PlayerController::AddConditionPoison(std::int32_t effectValue, float effectTime, float effectInterval, Data::ConditionInfo const* info,
    bool isAbility)
{
    if (!conditionDataCollection || conditionDataCollection->IsHaveCondition(ConditionType::ConditionPoison))
        return;
    platform::engine::Ref<PlayerController> hero(this);
    auto tick = [hero, effectValue] {
        if (!hero)
            return;
        // Rounded down, and taken from the maximum HP at the time of the tick. With maxHp 1250 and
        // a value of 3 the damage is 37: a hero with 37 HP dies, one with 36 is spared that tick.
        std::int32_t const damage = BattleMath::Floor(static_cast<float>(hero->maxHp) * static_cast<float>(effectValue) * 0.01f);
        // A tick that would take more than the HP left is skipped; one that takes exactly the rest kills.
        if (hero->hp >= damage)
            hero->Damage(damage, true, ConditionType::ConditionPoison, false, false);
    };
    AddCondition(ConditionData::StartCondition(*this, ConditionType::ConditionPoison, 0, effectTime, effectInterval, EnemyTargetType::EnemyAll, 0,
                     Data::ConditionAddType::Default, nullptr, 1.0f, {}, isAbility, std::move(tick), conditionDataCollection->LeaveListAction()),
        IconOf(info, PoisonIcon));
}

// Cold has no tick, so unlike poison its value is stored on the condition itself. Immunity is
// tested here as well, which covers calls that do not come through OnNegativeConditionSkill.
void PlayerController::AddConditionCold(std::int32_t effectValue, float duration, Data::ConditionInfo const* info, bool isAbility)
{
    if (!conditionDataCollection || conditionDataCollection->IsHaveCondition(ConditionType::ConditionCold)
        || conditionDataCollection->IsHaveImmunityCondition(ConditionType::ConditionCold))
        return;
    AddCondition(ConditionData::StartCondition(*this, ConditionType::ConditionCold, effectValue, duration, 0.0f, EnemyTargetType::EnemyAll, 0,
                     Data::ConditionAddType::Default, nullptr, 1.0f, {}, isAbility, {}, conditionDataCollection->LeaveListAction()),
        IconOf(info, ColdIcon));
}

void PlayerController::AddConditionRestraint(float duration, Data::ConditionInfo const* info, bool isAbility)
{
    if (!conditionDataCollection || conditionDataCollection->IsHaveCondition(ConditionType::ConditionRestraint)
        || conditionDataCollection->IsHaveImmunityCondition(ConditionType::ConditionRestraint))
        return;
    platform::engine::Ref<PlayerController> hero(this);
    // Each tick empties the stamina, so whatever came back since the last one is lost again. The
    // condition needs no value for this and carries 0.
    auto tick = [hero] {
        if (hero)
            hero->stamina = 0.0f;
    };
    AddCondition(ConditionData::StartCondition(*this, ConditionType::ConditionRestraint, 0, duration, 0.0f, EnemyTargetType::EnemyAll, 0,
                     Data::ConditionAddType::Default, nullptr, 1.0f, {}, isAbility, std::move(tick), conditionDataCollection->LeaveListAction()),
        IconOf(info, RestraintIcon));
}

// Frostbite takes a fixed number of points per tick, not a share of the maximum: a value of 30
// costs 30 whatever maxHp is. Unlike poison, a tick is not skipped when it exceeds the HP left.
void PlayerController::AddConditionFrostbite(std::int32_t effectValue, float effectTime, float effectInterval, Data::ConditionInfo const* info,
    bool isAbility)
{
    if (!conditionDataCollection || conditionDataCollection->IsHaveCondition(ConditionType::ConditionFrostbite))
        return;
    platform::engine::Ref<PlayerController> hero(this);
    auto tick = [hero, effectValue] {
        if (hero)
            hero->Damage(effectValue, true, ConditionType::ConditionFrostbite, false, false);
    };
    AddCondition(ConditionData::StartCondition(*this, ConditionType::ConditionFrostbite, 0, effectTime, effectInterval, EnemyTargetType::EnemyAll,
                     0, Data::ConditionAddType::Default, nullptr, 1.0f, {}, isAbility, std::move(tick), conditionDataCollection->LeaveListAction()),
        IconOf(info, FrostbiteIcon));
}

void PlayerController::OnProtectionSkill(Data::SkillData const& skill, float effectRate)
{
    auto* self = Hero();
    auto* list = ListOf(self);
    // A hero without HP gets no shield, so no points are waiting when it is revived.
    if (!list || self->hp <= 0)
        return;
    // The points are added before the branch because both paths hand over the new total. With 300
    // points left and a skill worth 200, the live condition is updated to 500 and no second one is
    // made.
    self->protectionHp += SkillCalculate::GetSkillEffectValue(skill, effectRate, self->Stats());
    if (self->protectionCondition) {
        self->protectionCondition->UpdateValue(self->protectionHp, true);
        return;
    }
    platform::engine::Ref<PlayerController> hero(self);
    auto leave = list->LeaveListAction();
    // The shield's condition goes with its last point, or a revival releases it.
    auto end = [hero, leave](std::shared_ptr<ConditionData> const& ended) {
        // Cleared only if it is still this very condition, so the end of an old shield cannot drop
        // the pointer to a newer one.
        if (hero && hero->protectionCondition == ended)
            hero->protectionCondition.reset();
        // Outside the test on purpose: the condition must leave the list even if the hero is gone
        // or already holds another shield.
        leave(ended);
    };
    // Time 0 sets no end, as the shield lasts by its points and not by the clock.
    auto condition = ConditionData::StartCondition(*self, ConditionType::Protection, self->protectionHp, 0.0f, 0.0f, EnemyTargetType::EnemyAll, 0,
        Data::ConditionAddType::Default, nullptr, 1.0f, {}, false, {}, std::move(end));
    // Copied before the move below, which leaves the local pointer empty.
    self->protectionCondition = condition;
    list->AddCondition(std::move(condition), skill.ConditionInfo().ConditionIconId);
}

void PlayerController::OnImmunitySkill(Data::SkillType type, bool isAbility)
{
    if (auto* list = ListOf(Hero()))
        list->OnImmunitySkill(type, isAbility);
}

void PlayerController::OnRecoverySkill(Data::SkillType type)
{
    if (auto* list = ListOf(Hero()))
        list->OnRecoverySkill(type);
}

void PlayerController::OnMultiRecoverySkill(Data::SkillType type)
{
    if (auto* list = ListOf(Hero()))
        list->OnMultiRecoverySkill(type);
}

bool PlayerController::CheckSkillCancel(Data::SkillData const& skill)
{
    auto const type = skill.SkillType();
    // Other skill types are never cancelled, so the caller goes on with them.
    if (type != Data::SkillType::TecStaminaToZero && type != Data::SkillType::ConditionCold)
        return false;
    auto* list = ListOf(Hero());
    if (!list)
        return false;
    bool cancelled = false;
    // The loop does not stop at the first hit: with both buffs live, one skill releases both.
    for (auto const buff : { ConditionType::BuffStamina, ConditionType::BuffStaminaRecovery }) {
        if (!list->GetConditionData(buff))
            continue;
        // The release goes through the ordinary recovery path. A recovery skill type is the
        // condition's number plus a fixed base, so the numbering of the two enums has to stay
        // aligned for this cast to name the right buff.
        list->OnRecoverySkill(static_cast<Data::SkillType>(static_cast<std::int32_t>(buff) + Data::SkillData::RecoverySkillBaseNum));
        cancelled = true;
    }
    return cancelled;
}

void PlayerController::OnUseUnitSkill()
{
    auto* self = Hero();
    // The executor is empty until the skills run, and a unit skill then triggers no calls.
    if (!ListOf(self) || !self->skillExecutor)
        return;
    // A call may change the sums (and so the list walked): walk a copy.
    auto const calls = self->conditionStatus.UseUnitSkillRequirements;
    // Entries that a call adds to the sums are not run in this pass, so a call cannot keep the
    // loop going. Null entries are skipped.
    for (auto const& condition : calls) {
        if (condition)
            condition->CallSkillFromPlayer(self->Stats(), *self->skillExecutor);
    }
}

}
