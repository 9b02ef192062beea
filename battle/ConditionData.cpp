#include "battle/ConditionData.h"

#include "battle/BattleStateSource.h"
#include "battle/PlayerSkillExecutor.h"
#include "battle/PlayerStats.h"
#include "data/master/SkillData.h"
#include "data/master/SkillRequirements.h"
#include "foundation/BRUtils.h"
#include "foundation/ResourceLoader.h"
#include "platform/engine/Engine.h"

namespace Brenmar::Battle {

using platform::engine::Routine;

std::shared_ptr<ConditionData> ConditionData::StartCondition(platform::engine::Component& owner, Data::ConditionType type,
    std::int32_t effectValue, float duration, float interval, EnemyTargetType enemyTarget, std::int32_t skillId,
    Data::ConditionAddType addType, std::shared_ptr<Data::SkillRequirements const> skillRequirement, float effectRate,
    std::string cutinImgId, bool isAbility, TickAction onUpdated, EndAction onCompleted)
{
    auto condition = std::make_shared<ConditionData>();
    condition->owner = &owner;
    condition->effectRateSave = effectRate;
    condition->onUpdated = std::move(onUpdated);
    condition->onCompleted = std::move(onCompleted);
    condition->SkillId = skillId;
    condition->Type = type;
    condition->EffectValue = effectValue;
    condition->EffectValueChanged = effectValue;
    condition->Duration = duration;
    condition->EffectInterval = interval;
    condition->EnemyTarget = enemyTarget;
    condition->AddType = addType;
    condition->SkillRequirement = std::move(skillRequirement);
    condition->CutinImgId = cutinImgId.empty() ? std::string(ResourceLoader::BrenmarUnitStandingAssetId()) : std::move(cutinImgId);
    condition->IsAbility = isAbility;
    owner.StartRoutine(Timer(condition, owner.GetEngine()));
    return condition;
}

std::shared_ptr<Data::SkillRequirements const> ConditionData::RequirementOf(std::shared_ptr<Data::SkillData const> const& skill)
{
    if (!skill || !skill->SpecialRequirement())
        return nullptr;
    // Shares the skill's ownership, so the requirement lives as long as it is held.
    return std::shared_ptr<Data::SkillRequirements const>(skill, skill->SpecialRequirement());
}

float ConditionData::HpPercentage(std::int32_t hp, std::int32_t maxHp)
{
    if (maxHp <= 0)
        return 0.0f;
    // Multiplied first, so HP exactly at a threshold reads exactly as it (300 of
    // 1,000 gives 30, where 0.3f × 100 gives 30.000002).
    return static_cast<float>(hp) * 100.0f / static_cast<float>(maxHp);
}

bool ConditionData::IsHpRequirementMet(Data::SkillRequirements const& requirement, std::int32_t hp, std::int32_t maxHp)
{
    switch (requirement.Requirement) {
    case Data::SpecialRequirements::HpOverage:
        return requirement.RequirementValue <= HpPercentage(hp, maxHp);
    case Data::SpecialRequirements::HpShortage:
        return requirement.RequirementValue >= HpPercentage(hp, maxHp);
    default:
        return false;
    }
}

bool ConditionData::UpdateValue(std::int32_t value, bool isMaxValue)
{
    if (IsFinishSoon())
        return false;
    EffectValueChanged = value;
    if (isMaxValue)
        EffectValue = value;
    return true;
}

bool ConditionData::UpdateValueMulti(std::int32_t value)
{
    if (IsFinishSoon())
        return false;
    EffectValue += value;
    EffectValueChanged = EffectValue;
    return true;
}

bool ConditionData::ResetTime(float time)
{
    if (IsFinishSoon())
        return false;
    DurationTimer = 0;
    Duration = time;
    return true;
}

void ConditionData::AddCount(bool isCountMax)
{
    if (IsFinishSoon())
        return;
    IsCountMax = isCountMax;
    ++Count;
}

bool ConditionData::CheckSkillRequirmentPlayer(std::int32_t hp, std::int32_t maxHp) const
{
    if (!SkillRequirement)
        return false;
    if (SkillRequirement->Requirement == Data::SpecialRequirements::Probability)
        return BRUtils::isGetProbability(SkillRequirement->RequirementValue);
    return IsHpRequirementMet(*SkillRequirement, hp, maxHp);
}

bool ConditionData::CallSkillFromPlayer(PlayerStats const& hero, PlayerSkillExecutor& battle)
{
    if (IsFinishSoon() || !SkillRequirement)
        return false;
    auto const skill = SkillRequirement->SkillData();
    if (!skill || !CheckSkillRequirmentPlayer(hero.Hp(), hero.MaxHp()))
        return false;
    // The skill may take this condition out of every list that holds it.
    auto const self = weak_from_this().lock();
    battle.OnPlayerSkillExecute(skill, SkillRequirement->isSkillGrow ? effectRateSave : 1.0f, CutinImgId, true, false, true, true);
    if (SkillRequirement->isSkillCallOnce)
        OnRecovery();
    return true;
}

bool ConditionData::IsEnded() const
{
    return isRecovery || (Duration > 0 && DurationTimer > Duration);
}

void ConditionData::Finish()
{
    IsFinished = true;
    if (auto action = std::move(onCompleted))
        action(shared_from_this());
}

Routine ConditionData::Timer(std::shared_ptr<ConditionData> condition, platform::engine::Engine& engine)
{
    // A timer cut short with its owner (destroyed or disabled) leaves its
    // condition finished, without the end action.
    struct Cancelled {
        ConditionData& condition;
        ~Cancelled() { condition.IsFinished = true; }
    } const cancelled { *condition };

    condition->IsFinished = false;
    condition->DurationTimer = 0;
    float intervalTimer = 0;
    // Out of play the timer neither advances nor tests its end (a released
    // condition keeps counting through a pause); back in play it advances first.
    bool isTested = true;
    BattleStateSource::Held battle;
    // The timer is a routine of its owner, so it only runs while the owner
    // lives: asking the owner's handle each frame would only cost a miss.
    for (;;) {
        if (!BattleStateSource::IsStateInBattle(engine, battle)) {
            isTested = false;
            co_await platform::engine::NextFrame();
            continue;
        }
        if (isTested && condition->IsEnded())
            break;
        isTested = true;
        float const dt = engine.GetTime().DeltaTime();
        intervalTimer += dt;
        if (intervalTimer >= condition->EffectInterval) {
            intervalTimer = 0;
            if (condition->onUpdated)
                condition->onUpdated();
        }
        condition->DurationTimer += dt;
        co_await platform::engine::NextFrame();
    }
    condition->Finish();
}

}
