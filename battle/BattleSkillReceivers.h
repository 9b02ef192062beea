#pragma once

#include "battle/SkillCalculate.h"
#include "data/Forward.h"
#include "data/master/ConditionInfo.h"
#include "data/master/ConditionType.h"
#include "data/master/SkillType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Battle {

class AttackerStats;
class EnemyController;

// Who takes what the skill dispatch decides: the hero, one enemy or the
// field. The battle manager only chooses the receiver and the order; the
// scene form below hands each call to the hero, the enemy or the field
// controller, and tests record the calls instead.
class BattleSkillReceivers {
public:
    using Skill = std::shared_ptr<Data::SkillData const>;
    using Requirement = std::shared_ptr<Data::SkillRequirements const>;

    // The value form of a hero condition (abilities and the kill-count buff).
    struct HeroCondition {
        std::int32_t mainSkillId { 0 };
        Data::ConditionType type { Data::ConditionType::None };
        std::int32_t effectValue { 0 };
        float effectTime { 0.0f };
        float effectInterval { 0.0f };
        std::string cutinImgId;
        Data::ConditionInfo info;
        Requirement requirement;
        float effectRateSave { 1.0f };
        bool isAbility { false };
    };

    virtual ~BattleSkillReceivers() = default;

    // --- The hero
    virtual bool HeroSkillCancel(Data::SkillData const& skill);
    virtual void HeroConditionSkill(Skill const& skill, float rate, std::string const& cutinImgId, std::int32_t mainSkillId, float rewriteTime,
        bool isAbility);
    virtual void HeroConditionValue(HeroCondition const& condition);
    virtual void HeroConditionAllTecSkill(Skill const& skill, float rate, std::string const& cutinImgId, std::int32_t mainSkillId,
        float rewriteTime, bool isAbility);
    virtual void HeroConditionAllTecValue(HeroCondition const& condition);
    virtual void HeroNegativeConditionSkill(Skill const& skill, float rate, AttackerStats const* caster, std::int32_t mainSkillId, bool isAbility);
    virtual void HeroProtectionSkill(Data::SkillData const& skill, float rate);
    // The skill's value at the rate, healed (not a revival).
    virtual void HeroHealSkill(Data::SkillData const& skill, float rate);
    virtual void HeroStaminaSkill(Data::SkillData const& skill, float rate);
    // A skill's HP cost: condition damage that never takes the last HP.
    virtual void HeroHpCost(Data::SkillData const& skill, float rate);
    // An enemy skill's hit; nothing without a caster.
    virtual void HeroSkillHit(Data::SkillData const& skill, AttackerStats const* caster, bool isAttackedCount);
    virtual void HeroRecoverySkill(Data::SkillType type);
    virtual void HeroMultiRecoverySkill(Data::SkillType type);
    virtual void HeroImmunitySkill(Data::SkillType type, bool isAbility);
    // The skill's value (and time) at the rate on the hero's side.
    static SkillCalculate::EffectValueAndTime HeroEffectValueAndTime(Data::SkillData const& skill, float rate);
    static std::int32_t HeroEffectValue(Data::SkillData const& skill, float rate);

    // --- One enemy (true: the hit destroyed it)
    virtual bool EnemyAttackedSkill(EnemyController& enemy, Data::SkillData const& skill, float rate);
    virtual void EnemyNegativeConditionSkill(EnemyController& enemy, Data::SkillData const& skill, float rate, float rewriteTime, bool isAbility);
    virtual void EnemyPositiveConditionSkill(EnemyController& enemy, Data::SkillData const& skill, float rate, AttackerStats const* caster);
    virtual void EnemyTecSkill(EnemyController& enemy, Data::SkillData const& skill, float rate, AttackerStats const* caster);
    virtual void EnemyTecType(EnemyController& enemy, Data::SkillType type);
    virtual void EnemyImmunitySkill(EnemyController& enemy, Data::SkillType type);
    // Every enemy and the field.
    virtual void RecoverySkillToAllEnemy(Data::SkillType type);
    virtual void MultiRecoverySkillToAllEnemy(Data::SkillType type);

    // --- The field
    virtual void FieldNegativeConditionSkill(Data::SkillData const& skill, float rate, float rewriteTime, bool isAbility);
    virtual void FieldPositiveConditionSkill(Data::SkillData const& skill, float rate, AttackerStats const* caster);
    virtual void FieldImmunitySkill(Data::SkillType type, bool isAbility);

    // --- The score
    virtual void AddCombo(std::int32_t count);
    virtual void BankScore();
};

}
