/*
 * Turns skills into effects on one enemy or on the whole field: damage, timed conditions,
 * immunities, recoveries and the skills a new enemy runs on itself. Skill data becomes a value or
 * a condition type first, then goes to TakeDamage or AddCondition. The conditions gather in
 * conditionDataCollection, which the recovery methods walk later. Receivers given full skill data
 * return early for a dead enemy, so callers need not check first.
 */
#include "battle/EnemyController.h"

#include "battle/BattleFieldController.h"
#include "battle/BattleManager.h"
#include "battle/BattleMath.h"
#include "battle/BattleVfx.h"
#include "battle/ConditionData.h"
#include "battle/DamageCalculate.h"
#include "battle/EnemyDamageCollider.h"
#include "battle/PlayerController.h"
#include "battle/SkillCalculate.h"
#include "data/master/EnemyData.h"
#include "data/master/SkillData.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace Brenmar::Battle {

using Data::ConditionType;

// Returns true when this hit kills. A dead enemy gives false, so one kill cannot be told twice.
bool EnemyController::OnAttackedSkill(Data::SkillData const& skillData, float effectRate)
{
    if (IsDead())
        return false;
    std::int32_t damage = 0;
    // Without hero stats the skill's value is computed with no attacker, scaled by the stamina
    // bonus and rounded down before the defence step: a value of 121 at a rate of 1.25 gives
    // 151.25, so attack 151.
    if (auto const* hero = BattleManager::HeroStats()) {
        damage = DamageCalculate::GetSkillToEnemyDamage(skillData, effectRate, *this, *hero);
    } else {
        auto const value = SkillCalculate::GetSkillEffectValue(skillData, effectRate, static_cast<AttackerStats const*>(nullptr));
        auto const attack = BattleMath::Floor(BattleManager::StaminaBonusRate() * static_cast<float>(value));
        damage = DamageCalculate::GetPlayerToEnemyDamage(attack, *this, skillData.IsPhysicalAttack());
    }
    // The effects come before TakeDamage, while the enemy is known to be alive. The number shown
    // is the computed damage, even when less HP is left. With no head collider the damage still
    // counts, only unseen.
    if (auto* head = GetEnemyDamageColliderHead()) {
        auto const position = head->Object().GetTransform().Position();
        BattleVfx::CreateDamageVfx(EnemyDamageVfxType::Normal, BattleVfx::FinishType::Destory, position);
        BattleVfx::CreateEnemyDamageTextVfx(damage, BattleVfx::FinishType::Destory, PlayerController::GetWorldToScreenLocalPosition(position));
    }
    // A skill's hit also wears down an open break window's gauge.
    return TakeDamage(damage, EnemyDamageFlags::Skill, enemyDefendedType == EnemyDefendedType::BreakParry);
}

void EnemyController::OnNegativeConditionSkill(Data::SkillData const& skillData, float effectRate, float rewriteTime, bool isAbility)
{
    // The enemy's receiver takes the skill's type (the field's takes its condition type).
    auto const type = Data::SkillData::ChangeToConditionType(skillData.SkillType());
    // Either immunity, the field's or the enemy's own, is enough to drop the debuff.
    if (IsDead() || BattleFieldController::IsHaveImmunityCondition(type) || IsHaveImmunityCondition(type))
        return;
    auto valueAndTime = SkillCalculate::GetHeroSkillEffectValueAndTime(skillData, effectRate, BattleManager::HeroStats());
    // A rewrite time of 0 means keep the skill's own time; 12 on a 30 second skill makes it last
    // 12.
    if (rewriteTime != 0.0f)
        valueAndTime.effectTime = rewriteTime;
    // Poison needs tick and end callbacks, so it is built separately and takes isAbility directly.
    if (type == ConditionType::ConditionPoison) {
        AddConditionPoison(valueAndTime.effectValue, valueAndTime.effectTime, skillData.EffectInterval(), skillData.EnemyTarget(), isAbility);
        return;
    }
    // AddCondition has no isAbility argument, so the flag is set afterwards. The size check shows
    // that an entry was really added; without it a refused condition would flag an older entry, or
    // call back() on an empty collection.
    auto const before = conditionDataCollection.size();
    AddCondition(type, valueAndTime.effectValue, valueAndTime.effectTime, skillData.EnemyTarget());
    if (conditionDataCollection.size() > before)
        conditionDataCollection.back()->IsAbility = isAbility;
}

// A running poison blocks a new one, even a stronger one: it neither stacks nor renews its time.
void EnemyController::AddConditionPoison(std::int32_t effectValue, float effectTime, float effectInterval, EnemyTargetType target, bool isAbility)
{
    if (IsDead() || IsHaveCondition(ConditionType::ConditionPoison))
        return;
    // Both callbacks run later, perhaps after the enemy is gone, so they hold a Ref and test it
    // before use.
    platform::engine::Ref<EnemyController> self(this);
    auto tick = [self, effectValue] {
        if (self)
            self->TakeDamage(effectValue, EnemyDamageFlags::Condition, false);
    };
    AddCondition(ConditionData::StartCondition(*this, ConditionType::ConditionPoison, effectValue, effectTime, effectInterval, target, 0,
        Data::ConditionAddType::Default, nullptr, 1.0f, {}, isAbility, std::move(tick), [self](std::shared_ptr<ConditionData> const& ended) {
            if (self)
                self->RemoveCondition(ended);
        }));
}

void EnemyController::OnPositiveConditionSkill(Data::SkillData const& skillData, float effectRate, AttackerStats const* caster)
{
    auto const type = skillData.ConditionType();
    // Only the field's immunity counts against an enemy skill.
    if (IsDead() || type == ConditionType::None || BattleFieldController::IsHaveImmunityCondition(type))
        return;
    auto const valueAndTime = SkillCalculate::GetSkillEffectValueAndTime(skillData, effectRate, caster);
    AddCondition(type, valueAndTime.effectValue, valueAndTime.effectTime, skillData.EnemyTarget());
}

// Neither the field's immunity nor the enemy's is asked here, unlike for buffs and debuffs.
void EnemyController::OnEnemyTecSkill(Data::SkillData const& skillData, float effectRate, AttackerStats const* caster)
{
    auto const type = skillData.ConditionType();
    if (IsDead() || type == ConditionType::None)
        return;
    auto const valueAndTime = SkillCalculate::GetSkillEffectValueAndTime(skillData, effectRate, caster);
    AddCondition(type, valueAndTime.effectValue, valueAndTime.effectTime, skillData.EnemyTarget());
}

void EnemyController::OnEnemyTecSkill(Data::SkillType skillType)
{
    auto const type = Data::SkillData::GetConditionType(skillType);
    if (type == ConditionType::None)
        return;
    // A bare type carries no value or time, so a technique with a threshold gets 0.
    AddCondition(type, 0, 0.0f, EnemyTargetType::EnemyAll);
}

void EnemyController::OnImmunitySkill(Data::SkillType skillType)
{
    auto const immunity = Data::SkillData::GetConditionType(skillType);
    // A second immunity of the same kind stops here, so the collection holds one of it and the
    // release is not repeated.
    if (IsDead() || immunity == ConditionType::None || !Data::SkillData::IsPositiveImmunitySkill(skillType) || IsHaveCondition(immunity))
        return;
    // Release the guarded condition first: the immunity only blocks later ones and would leave a
    // running one in place.
    OnRecoverySkill(Data::SkillData::ChangeToTargetSkillType(skillType));
    AddCondition(immunity, 0, 0.0f, EnemyTargetType::EnemyAll);
}

// Matches are told to recover, not erased here. The loop walks the live collection, so OnRecovery
// must not add or remove entries while it runs.
void EnemyController::OnRecoverySkill(Data::SkillType skillType)
{
    auto const type = Data::SkillData::ChangeToConditionType(skillType);
    for (auto const& condition : conditionDataCollection) {
        if (condition && condition->Type == type)
            condition->OnRecovery();
    }
}

void EnemyController::OnMultiRecoverySkill(Data::SkillType skillType)
{
    std::int32_t start = 0;
    std::int32_t end = 0;
    Data::SkillData::GetMultiRecoveryTarget(skillType, start, end);
    for (auto const& condition : conditionDataCollection) {
        auto const number = condition ? static_cast<std::int32_t>(condition->Type) : -1;
        // The range is half open: for [200, 300) type 200 recovers and 300 does not. An empty slot
        // counts as -1, below a start of 0 or more, so it is not dereferenced.
        if (number >= start && number < end)
            condition->OnRecovery();
    }
}

void EnemyController::OnRecoverySkillToAllEnemy(Data::SkillType skillType)
{
    // Converted once here, because OnRecoverySkill expects the released type. The multi version
    // passes its type on unchanged and each receiver looks up the range.
    auto const target = Data::SkillData::ChangeToTargetSkillType(skillType);
    BattleFieldController::OnRecoverySkill(target);
    // Walking a snapshot of handles keeps the loop valid if enemies leave meanwhile; a gone one
    // yields null and is skipped.
    for (auto const& handle : BattleManager::EnemySnapshot()) {
        if (auto* enemy = handle.Get())
            enemy->OnRecoverySkill(target);
    }
}

void EnemyController::OnMultiRecoverySkillToAllEnemy(Data::SkillType skillType)
{
    BattleFieldController::OnMultiRecoverySkill(skillType);
    for (auto const& handle : BattleManager::EnemySnapshot()) {
        if (auto* enemy = handle.Get())
            enemy->OnMultiRecoverySkill(skillType);
    }
}

void EnemyController::OnFirstSkillExecute()
{
    auto const* enemy = EnemyData();
    if (!enemy)
        return;
    platform::engine::Ref<EnemyController> self(this);
    if (auto const& skills = enemy->FirstSkillDatas()) {
        for (auto const& skill : *skills) {
            // A first skill may kill or remove this enemy, so both are checked before each one.
            // The Ref must be tested first, since IsDead reads this object.
            if (!self || IsDead())
                return;
            if (skill)
                BattleManager::OnEnemySkillExecute(skill, this, true, true);
        }
    }
    // Types run after all the skills, so their conditions are added later.
    if (auto const& types = enemy->FirstSkillTypes()) {
        for (auto const type : *types) {
            if (!self || IsDead())
                return;
            BattleManager::OnEnemySkillExecuteByType(type, this, EnemyTargetType::MySelf, true);
        }
    }
}

}
