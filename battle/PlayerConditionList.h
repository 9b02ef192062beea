#pragma once

#include "data/ConditionInfo.h"
#include "data/ConditionType.h"
#include "data/SkillType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Battle {

class ConditionData;
class ConditionIconRow;

// The hero's live conditions in the order they were added, with the
// operations that add, stack, find, release and block them. The hero owns
// it (shared, so the end actions of its conditions can hold it weakly) and
// recomputes its sums in `onConditionDataUpdate`.
class PlayerConditionList : public std::enable_shared_from_this<PlayerConditionList> {
public:
    using ConditionList = std::vector<std::shared_ptr<ConditionData>>;

    // `owner` runs the timers of the conditions this list starts; `iconRow` may be null.
    static std::shared_ptr<PlayerConditionList> Create(platform::engine::Component& owner, std::shared_ptr<ConditionIconRow> iconRow);

    ConditionList const& Conditions() const { return conditionDataCollection; }

    // Appends; with an icon id an icon is made for it.
    void AddCondition(std::shared_ptr<ConditionData> condition, std::optional<std::string> const& iconId);
    // The end action of the hero's conditions: the condition leaves the list.
    std::function<void(std::shared_ptr<ConditionData> const&)> LeaveListAction();
    void RemoveCondition(std::shared_ptr<ConditionData> const& condition);

    // Any condition of that type, finishing ones included.
    bool IsHaveCondition(Data::ConditionType type) const;
    // A condition of type `type` + 8000.
    bool IsHaveImmunityCondition(Data::ConditionType type) const;
    // The last condition with that skill id and type (or that type) that is not finishing.
    std::shared_ptr<ConditionData> GetConditionData(std::int32_t skillId, Data::ConditionType type) const;
    std::shared_ptr<ConditionData> GetConditionData(Data::ConditionType type) const;
    // The largest EffectValue of that type; 0 with none.
    std::int32_t GetConditonMaxEffectValue(Data::ConditionType type) const;

    // Stacking by the info's add type, before a condition is made: true when
    // an existing condition absorbed the new one or the new one is refused.
    bool CheckConditionAddType(std::int32_t mainSkillId, Data::ConditionType type, std::int32_t effectValue, float effectTime,
        Data::ConditionInfo const& info);

    // An immunity (8100–8999): releases the conditions it blocks and lasts
    // for the rest of the battle; nothing when one of its type is live.
    void OnImmunitySkill(Data::SkillType type, bool isAbility);
    // Releases every condition of the type a release, recovery or immunity skill targets.
    void OnRecoverySkill(Data::SkillType type);
    // Releases every condition in the skill's range of types.
    void OnMultiRecoverySkill(Data::SkillType type);

    // Run after every add and removal and after a stacked condition was renewed.
    std::function<void()> onConditionDataUpdate;

private:
    PlayerConditionList() = default;
    void ReleaseTypes(std::int32_t start, std::int32_t end);
    void ConditionDataUpdate();

    platform::engine::Ref<platform::engine::Component> m_owner;
    std::shared_ptr<ConditionIconRow> m_uiCondition;
    ConditionList conditionDataCollection;
};

}
