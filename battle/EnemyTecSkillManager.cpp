/*
 * Supplies an enemy's attack, defence and HP to the damage formulas, either live or as they were
 * at construction. The constructor copies the values in both cases and links the enemy only when
 * the profile is not a bullet's; each getter uses the link if it has one and the copy otherwise.
 * Technique flags are stored, not computed on reading, so they are as old as the last
 * SetTecSkillParameter call.
 */
#include "battle/EnemyTecSkillManager.h"

#include "battle/ConditionData.h"
#include "battle/EnemyController.h"
#include "data/master/ConditionType.h"

namespace Brenmar::Battle {

EnemyTecSkillManager::EnemyTecSkillManager(EnemyController& controller, bool isBullet)
    : maxHp(controller.MaxHp())
    , defaultHp(controller.Hp())
    , defaultAtk(controller.GetPhysicalAttack())
    , defaultMatk(controller.GetMagicalAttack())
    , defaultDef(controller.GetPhysicalDefense())
    , defaultMdef(controller.GetMagicalDefense())
{
    // Must come before SetTecSkillParameter, which reads HP through Hp() and so through this link.
    if (!isBullet)
        enemyController = &controller;
    SetTecSkillParameter(controller.conditionDataCollection);
}

std::int32_t EnemyTecSkillManager::PhysicalAttack() const { return enemyController ? enemyController->GetPhysicalAttack() : defaultAtk; }
std::int32_t EnemyTecSkillManager::MagicalAttack() const { return enemyController ? enemyController->GetMagicalAttack() : defaultMatk; }
std::int32_t EnemyTecSkillManager::PhysicalDefense() const { return enemyController ? enemyController->GetPhysicalDefense() : defaultDef; }
std::int32_t EnemyTecSkillManager::MagicalDefense() const { return enemyController ? enemyController->GetMagicalDefense() : defaultMdef; }
std::int32_t EnemyTecSkillManager::Hp() const { return enemyController ? enemyController->Hp() : defaultHp; }

// Compares the current HP with the maxHp taken at construction, which is not read again.
void EnemyTecSkillManager::SetTecSkillParameter(std::vector<std::shared_ptr<ConditionData>> const& conditions)
{
    isAdversity = isHeavy = isArmorBreak = isVenom = false;
    std::int32_t const hp = Hp();
    // In float, multiplying first: "value / 100 × MaxHp ≥ Hp" as a percentage test.
    auto meets = [this, hp](std::int32_t value) { return maxHp > 0 && ConditionData::HpPercentage(hp, maxHp) <= static_cast<float>(value); };
    for (auto const& condition : conditions) {
        if (!condition)
            continue;
        switch (condition->Type) {
        // Assigned, not or-ed: at 50 % HP, a value of 60 followed by one of 40 ends as false.
        case Data::ConditionType::Adversity: isAdversity = meets(condition->EffectValue); break;
        case Data::ConditionType::Heavy: isHeavy = meets(condition->EffectValue); break;
        case Data::ConditionType::ArmorBreak: isArmorBreak = meets(condition->EffectValue); break;
        case Data::ConditionType::Venom: isVenom = true; break;
        default: break;
        }
    }
}

}
