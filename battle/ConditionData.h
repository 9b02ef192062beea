#pragma once

#include "data/master/ConditionInfo.h"
#include "data/master/ConditionType.h"
#include "data/master/EnemyTargetType.h"
#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Brenmar::Battle {

class PlayerSkillExecutor;
class PlayerStats;

// One live condition of the hero, an enemy or the field, with its own timer
// on its owner's frame loop. Shared: the owner's list, the timer, the sums,
// an icon and a shield reference each hold it, and any of them may outlive
// the others.
class ConditionData : public std::enable_shared_from_this<ConditionData> {
public:
    using TickAction = std::function<void()>;
    using EndAction = std::function<void(std::shared_ptr<ConditionData> const&)>;

    // A new condition whose timer has started: the timer's first step runs
    // now, then one step per frame on `owner`'s frame loop. No cut-in image
    // means the hero's standing image.
    static std::shared_ptr<ConditionData> StartCondition(platform::engine::Component& owner, Data::ConditionType type,
        std::int32_t effectValue, float duration, float interval, EnemyTargetType enemyTarget, std::int32_t skillId,
        Data::ConditionAddType addType, std::shared_ptr<Data::SkillRequirements const> skillRequirement, float effectRate,
        std::string cutinImgId, bool isAbility, TickAction onUpdated, EndAction onCompleted);

    // A skill's requirement, held so that it stays valid as long as the condition.
    static std::shared_ptr<Data::SkillRequirements const> RequirementOf(std::shared_ptr<Data::SkillData const> const& skill);

    // The percentage of HP left, in float; 0 when maxHp is not above 0.
    static float HpPercentage(std::int32_t hp, std::int32_t maxHp);
    // The HP kinds of a requirement: HpOverage while value ≤ the HP
    // percentage, HpShortage while value ≥ it; false for every other kind.
    static bool IsHpRequirementMet(Data::SkillRequirements const& requirement, std::int32_t hp, std::int32_t maxHp);

    // Released: the condition ends at its timer's next test.
    void OnRecovery() { isRecovery = true; }
    void SetHide(bool isHide) { IsHide = isHide; }
    // Each refused (false, or ignored) while the condition is finishing.
    bool UpdateValue(std::int32_t value, bool isMaxValue);
    bool UpdateValueMulti(std::int32_t value);
    bool ResetTime(float time);
    void AddCount(bool isCountMax);

    // Runs the requirement's skill through `battle` when the requirement
    // holds for `hero`; a call-once requirement then releases the condition.
    bool CallSkillFromPlayer(PlayerStats const& hero, PlayerSkillExecutor& battle);
    bool CheckSkillRequirmentPlayer(std::int32_t hp, std::int32_t maxHp) const;

    bool IsForever() const { return Duration <= 0; }
    bool IsFinishSoon() const { return IsFinished || isRecovery; }
    bool IsShowCount() const
    {
        return AddType == Data::ConditionAddType::RateUpAndTimeReset || AddType == Data::ConditionAddType::MultipleAndTimeReset;
    }

    // What the timer reads every frame, first and together: a frame's step
    // then touches one cache line of the condition.
    float Duration = 0;
    float DurationTimer = 0;
    float EffectInterval = 0;
    bool isRecovery = false;
    bool IsFinished = false;
    TickAction onUpdated;

    platform::engine::Ref<platform::engine::Component> owner;
    float effectRateSave = 1;
    EndAction onCompleted;
    std::int32_t SkillId = 0;
    Data::ConditionType Type = Data::ConditionType::None;
    std::int32_t EffectValue = 0;
    std::int32_t EffectValueChanged = 0;
    EnemyTargetType EnemyTarget = EnemyTargetType::EnemyAll;
    Data::ConditionAddType AddType = Data::ConditionAddType::Default;
    std::shared_ptr<Data::SkillRequirements const> SkillRequirement;
    std::string CutinImgId;
    bool IsAbility = false;
    std::int32_t Count = 1;
    bool IsCountMax = false;
    bool IsHide = false;

private:
    static platform::engine::Routine Timer(std::shared_ptr<ConditionData> condition, platform::engine::Engine& engine);
    bool IsEnded() const;
    void Finish();
};

}
