/*
 * Passes the outcome of skills on to whoever takes them: the player controller, one enemy, the
 * field controller or the battle's score. Most calls are handed over unchanged; the hero's heal,
 * stamina, HP cost and hit first turn the skill and its rate into a number. The class holds no
 * state of its own and asks BattleManager for the hero's stats and the score at each call, so
 * either may be absent. The methods are virtual, so a recorder can replace them one by one.
 */
#include "battle/BattleSkillReceivers.h"

#include "battle/BattleFieldController.h"
#include "battle/BattleManager.h"
#include "battle/DamageCalculate.h"
#include "battle/EnemyController.h"
#include "battle/PlayerController.h"
#include "battle/SkillCalculate.h"
#include "data/master/SkillData.h"

namespace Brenmar::Battle {

bool BattleSkillReceivers::HeroSkillCancel(Data::SkillData const& skill) { return PlayerController::CheckSkillCancel(skill); }

void BattleSkillReceivers::HeroConditionSkill(Skill const& skill, float rate, std::string const& cutinImgId, std::int32_t mainSkillId,
    float rewriteTime, bool isAbility)
{
    // The skill goes on as a shared pointer, not a plain reference, so the receiver is able to
    // take a share in it.
    PlayerController::OnConditionSkill(skill, rate, cutinImgId, mainSkillId, rewriteTime, isAbility);
}

void BattleSkillReceivers::HeroConditionValue(HeroCondition const& c)
{
    // The info is passed as a pointer into the caller's HeroCondition, which must therefore live
    // through the call.
    PlayerController::OnConditionSkill(c.mainSkillId, c.type, c.effectValue, c.effectTime, c.effectInterval, c.cutinImgId, &c.info, c.requirement,
        c.effectRateSave, c.isAbility);
}

void BattleSkillReceivers::HeroConditionAllTecSkill(Skill const& skill, float rate, std::string const& cutinImgId, std::int32_t mainSkillId,
    float rewriteTime, bool isAbility)
{
    PlayerController::OnConditionAllTecSkill(skill, rate, cutinImgId, mainSkillId, rewriteTime, isAbility);
}

void BattleSkillReceivers::HeroConditionAllTecValue(HeroCondition const& c)
{
    // Takes the same fields in the same order as HeroConditionValue; a field added to
    // HeroCondition has to be passed in both.
    PlayerController::OnConditionAllTecSkill(c.mainSkillId, c.type, c.effectValue, c.effectTime, c.effectInterval, c.cutinImgId, &c.info,
        c.requirement, c.effectRateSave, c.isAbility);
}

void BattleSkillReceivers::HeroNegativeConditionSkill(Skill const& skill, float rate, AttackerStats const* caster, std::int32_t mainSkillId,
    bool isAbility)
{
    PlayerController::OnNegativeConditionSkill(skill, rate, caster, mainSkillId, isAbility);
}

void BattleSkillReceivers::HeroProtectionSkill(Data::SkillData const& skill, float rate) { PlayerController::OnProtectionSkill(skill, rate); }

void BattleSkillReceivers::HeroHealSkill(Data::SkillData const& skill, float rate)
{
    // The amount is worked out here from the hero's own stats, so the controller receives plain
    // points.
    PlayerController::OnRecoveryHealSkill(HeroEffectValue(skill, rate), false);
}

void BattleSkillReceivers::HeroStaminaSkill(Data::SkillData const& skill, float rate)
{
    PlayerController::OnRecoveryStaminaSkill(HeroEffectValue(skill, rate));
}

void BattleSkillReceivers::HeroHpCost(Data::SkillData const& skill, float rate)
{
    // Unlike the hit in HeroSkillHit, the cost skips the damage formula and is taken as the
    // skill's plain value. The last argument is false, so paying a cost does not count as being
    // attacked.
    PlayerController::TakeDamage(HeroEffectValue(skill, rate), true, Data::ConditionType::None, true, false);
}

void BattleSkillReceivers::HeroSkillHit(Data::SkillData const& skill, AttackerStats const* caster, bool isAttackedCount)
{
    // The damage formula needs both sides: the caster's stats and the hero's, the latter by
    // reference. If either is missing the hit is dropped and no damage is dealt.
    auto const* hero = BattleManager::HeroStats();
    if (!caster || !hero)
        return;
    PlayerController::TakeDamage(DamageCalculate::GetEnemyToPlayerSkillDamage(caster, skill, *hero), false, Data::ConditionType::None, false,
        isAttackedCount);
}

void BattleSkillReceivers::HeroRecoverySkill(Data::SkillType type) { PlayerController::OnRecoverySkill(type); }
void BattleSkillReceivers::HeroMultiRecoverySkill(Data::SkillType type) { PlayerController::OnMultiRecoverySkill(type); }
void BattleSkillReceivers::HeroImmunitySkill(Data::SkillType type, bool isAbility) { PlayerController::OnImmunitySkill(type, isAbility); }

SkillCalculate::EffectValueAndTime BattleSkillReceivers::HeroEffectValueAndTime(Data::SkillData const& skill, float rate)
{
    // The hero's stats go on as a pointer, null included, so no branch is needed here as in
    // HeroEffectValue.
    return SkillCalculate::GetHeroSkillEffectValueAndTime(skill, rate, BattleManager::HeroStats());
}

std::int32_t BattleSkillReceivers::HeroEffectValue(Data::SkillData const& skill, float rate)
{
    // With a hero the value is computed by the overload that takes the stats by reference.
    if (auto const* hero = BattleManager::HeroStats())
        return SkillCalculate::GetSkillEffectValue(skill, rate, *hero);
    // Without a hero a value is still returned, from the overload that takes a pointer to stats.
    // The cast names that pointer type for the bare null.
    return SkillCalculate::GetSkillEffectValue(skill, rate, static_cast<AttackerStats const*>(nullptr));
}

bool BattleSkillReceivers::EnemyAttackedSkill(EnemyController& enemy, Data::SkillData const& skill, float rate)
{
    // The result must be passed back, as it is how the caller learns that this hit destroyed the
    // enemy.
    return enemy.OnAttackedSkill(skill, rate);
}

void BattleSkillReceivers::EnemyNegativeConditionSkill(EnemyController& enemy, Data::SkillData const& skill, float rate, float rewriteTime,
    bool isAbility)
{
    enemy.OnNegativeConditionSkill(skill, rate, rewriteTime, isAbility);
}

void BattleSkillReceivers::EnemyPositiveConditionSkill(EnemyController& enemy, Data::SkillData const& skill, float rate, AttackerStats const* caster)
{
    enemy.OnPositiveConditionSkill(skill, rate, caster);
}

void BattleSkillReceivers::EnemyTecSkill(EnemyController& enemy, Data::SkillData const& skill, float rate, AttackerStats const* caster)
{
    enemy.OnEnemyTecSkill(skill, rate, caster);
}

// Picks the OnEnemyTecSkill overload that takes only a type, so no rate or caster is involved,
// unlike EnemyTecSkill.
void BattleSkillReceivers::EnemyTecType(EnemyController& enemy, Data::SkillType type) { enemy.OnEnemyTecSkill(type); }
void BattleSkillReceivers::EnemyImmunitySkill(EnemyController& enemy, Data::SkillType type) { enemy.OnImmunitySkill(type); }
void BattleSkillReceivers::RecoverySkillToAllEnemy(Data::SkillType type) { EnemyController::OnRecoverySkillToAllEnemy(type); }
void BattleSkillReceivers::MultiRecoverySkillToAllEnemy(Data::SkillType type) { EnemyController::OnMultiRecoverySkillToAllEnemy(type); }

void BattleSkillReceivers::FieldNegativeConditionSkill(Data::SkillData const& skill, float rate, float rewriteTime, bool isAbility)
{
    // No enemy is named: the condition belongs to the field and goes to its controller.
    BattleFieldController::OnNegativeConditionSkill(skill, rate, rewriteTime, isAbility);
}

void BattleSkillReceivers::FieldPositiveConditionSkill(Data::SkillData const& skill, float rate, AttackerStats const* caster)
{
    BattleFieldController::OnPositiveConditionSkill(skill, rate, caster);
}

void BattleSkillReceivers::FieldImmunitySkill(Data::SkillType type, bool isAbility) { BattleFieldController::OnImmunitySkill(type, isAbility); }

void BattleSkillReceivers::AddCombo(std::int32_t count)
{
    // Without a score the count is simply dropped, so skills work in a battle that keeps none.
    if (auto* score = BattleManager::Score())
        score->AddCombo(count);
}

void BattleSkillReceivers::BankScore()
{
    // Banks whatever is pending at the combo's present rate, so calling it before or after
    // AddCombo can give different points.
    if (auto* score = BattleManager::Score())
        score->CheckStoreScore();
}

}
