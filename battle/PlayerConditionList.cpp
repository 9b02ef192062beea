/*
 * Keeps the hero's conditions in one vector and tells a listener when it changes. A caller first
 * asks CheckConditionAddType whether a listed condition takes the new cast; on false it builds a
 * condition, with LeaveListAction as its end action, and hands it to AddCondition. Releasing only
 * marks conditions through OnRecovery; they leave later, when their end action calls
 * RemoveCondition.
 */
#include "battle/PlayerConditionList.h"

#include "battle/BattleMath.h"
#include "battle/ConditionData.h"
#include "battle/ConditionIconRow.h"
#include "data/SkillData.h"
#include "foundation/BRUtils.h"

#include <algorithm>

namespace Brenmar::Battle {

using Data::ConditionAddType;
using Data::ConditionType;

std::shared_ptr<PlayerConditionList> PlayerConditionList::Create(platform::engine::Component& owner, std::shared_ptr<ConditionIconRow> iconRow)
{
    // The constructor is private, so std::make_shared cannot reach it; the shared_ptr made here is
    // also what lets weak_from_this work later.
    std::shared_ptr<PlayerConditionList> list(new PlayerConditionList());
    list->m_owner = &owner;
    list->m_uiCondition = std::move(iconRow);
    return list;
}

void PlayerConditionList::AddCondition(std::shared_ptr<ConditionData> condition, std::optional<std::string> const& iconId)
{
    if (!condition)
        return;
    conditionDataCollection.push_back(condition);
    if (iconId && !iconId->empty() && m_uiCondition)
        m_uiCondition->AddConditionIcon(condition, *iconId);
    ConditionDataUpdate();
}

std::function<void(std::shared_ptr<ConditionData> const&)> PlayerConditionList::LeaveListAction()
{
    // The list owns its conditions and they hold this action, so a shared pointer here would form
    // a cycle that frees neither. Once the list is gone, lock() fails and the action does nothing.
    return [list = weak_from_this()](std::shared_ptr<ConditionData> const& condition) {
        if (auto held = list.lock())
            held->RemoveCondition(condition);
    };
}

void PlayerConditionList::RemoveCondition(std::shared_ptr<ConditionData> const& condition)
{
    auto found = std::find(conditionDataCollection.begin(), conditionDataCollection.end(), condition);
    // Removing a condition that is no longer listed changes nothing and sends no update.
    if (found == conditionDataCollection.end())
        return;
    conditionDataCollection.erase(found);
    ConditionDataUpdate();
}

bool PlayerConditionList::IsHaveCondition(ConditionType type) const
{
    return std::any_of(conditionDataCollection.begin(), conditionDataCollection.end(),
        [type](auto const& condition) { return condition->Type == type; });
}

bool PlayerConditionList::IsHaveImmunityCondition(ConditionType type) const
{
    return IsHaveCondition(static_cast<ConditionType>(static_cast<std::int32_t>(type) + Data::SkillData::ImmunitySkillBaseNum));
}

std::shared_ptr<ConditionData> PlayerConditionList::GetConditionData(std::int32_t skillId, ConditionType type) const
{
    // Walks backwards so the newest match wins; an older one is reached only when the newer ones
    // are finishing.
    for (auto it = conditionDataCollection.rbegin(); it != conditionDataCollection.rend(); ++it)
        if ((*it)->SkillId == skillId && (*it)->Type == type && !(*it)->IsFinishSoon())
            return *it;
    return nullptr;
}

std::shared_ptr<ConditionData> PlayerConditionList::GetConditionData(ConditionType type) const
{
    for (auto it = conditionDataCollection.rbegin(); it != conditionDataCollection.rend(); ++it)
        if ((*it)->Type == type && !(*it)->IsFinishSoon())
            return *it;
    return nullptr;
}

std::int32_t PlayerConditionList::GetConditonMaxEffectValue(ConditionType type) const
{
    std::int32_t largest = 0;
    bool found = false;
    for (auto const& condition : conditionDataCollection) {
        if (condition->Type != type)
            continue;
        // The first match is taken as it is, so a single value of -5 gives -5 and not the 0 kept
        // for no match.
        largest = found ? std::max(largest, condition->EffectValue) : condition->EffectValue;
        found = true;
    }
    return largest;
}

bool PlayerConditionList::CheckConditionAddType(std::int32_t mainSkillId, ConditionType type, std::int32_t effectValue, float effectTime,
    Data::ConditionInfo const& info)
{
    switch (info.ConditionAddType) {
    case ConditionAddType::TimeReset: {
        auto const existing = GetConditionData(mainSkillId, type);
        if (!existing)
            return false;
        // Only the timer restarts; the new effectValue is dropped, so a value of 10 recast with 30
        // stays 10.
        existing->ResetTime(effectTime);
        ConditionDataUpdate();
        return true;
    }
    case ConditionAddType::RateUpAndTimeReset: {
        auto const existing = GetConditionData(mainSkillId, type);
        if (!existing)
            return false;
        // Without a rate-up list the new value is taken as it is.
        std::int32_t const n = info.RateUpValue ? static_cast<std::int32_t>(info.RateUpValue->size()) : 0;
        float factor = 1.0f;
        // Count picks the step and is held at the last one; it must be at least 1, or the index
        // would be negative. With the list 10,20,50 and a new value of 100, Count 1 gives 110,
        // Count 2 gives 120, and Count 3 or more gives 150.
        if (n > 0)
            factor = 1.0f + BRUtils::ConvertIntToPercentageValue((*info.RateUpValue)[static_cast<std::size_t>(std::min(existing->Count, n) - 1)]);
        // Read before AddCount raises Count: with three steps it first turns true on the cast made
        // at Count 3. Without a list n is 0, so it is true at once.
        bool const isCountMax = existing->Count >= n;
        existing->UpdateValue(BattleMath::Floor(factor * static_cast<float>(effectValue)), true);
        existing->AddCount(isCountMax);
        existing->ResetTime(effectTime);
        ConditionDataUpdate();
        return true;
    }
    case ConditionAddType::MultipleAndTimeReset: {
        auto const existing = GetConditionData(mainSkillId, type);
        if (!existing)
            return false;
        existing->UpdateValueMulti(effectValue);
        // This add type has no last step, so the count is not marked as at its maximum however
        // often it stacks.
        existing->AddCount(false);
        existing->ResetTime(effectTime);
        ConditionDataUpdate();
        return true;
    }
    case ConditionAddType::JustOnceByConditionType:
        // A finishing condition still refuses the new one here, while the skill id case below
        // skips finishing ones and lets a recast in.
        return IsHaveCondition(type);
    case ConditionAddType::JustOnceBySkillId:
        return GetConditionData(mainSkillId, type) != nullptr;
    case ConditionAddType::Default:
    case ConditionAddType::Special:
    default:
        return false;
    }
}

void PlayerConditionList::OnImmunitySkill(Data::SkillType type, bool isAbility)
{
    auto const number = static_cast<std::int32_t>(type);
    if (number < 8100 || number > 8999 || !m_owner)
        return;
    auto const immunity = static_cast<ConditionType>(number);
    // Checked before the release, so a repeated immunity neither releases nor adds.
    if (IsHaveCondition(immunity))
        return;
    OnRecoverySkill(type);
    AddCondition(ConditionData::StartCondition(*m_owner, immunity, 0, 0, 0, EnemyTargetType::EnemyAll, 0, ConditionAddType::Default,
                     nullptr, 1.0f, {}, isAbility, {}, LeaveListAction()),
        std::nullopt);
}

void PlayerConditionList::OnRecoverySkill(Data::SkillType type)
{
    auto const target = static_cast<std::int32_t>(Data::SkillData::ChangeToTargetSkillType(type));
    // The end is exclusive, so this range holds the one target type.
    ReleaseTypes(target, target + 1);
}

void PlayerConditionList::OnMultiRecoverySkill(Data::SkillType type)
{
    std::int32_t start = 0;
    std::int32_t end = 0;
    Data::SkillData::GetMultiRecoveryTarget(type, start, end);
    ReleaseTypes(start, end);
}

void PlayerConditionList::ReleaseTypes(std::int32_t start, std::int32_t end)
{
    // Released conditions stay listed (and counted) until their timers end them.
    for (auto const& condition : conditionDataCollection) {
        // The loop holds iterators into the vector, so OnRecovery must not take the condition out
        // at once: the erase would invalidate them.
        auto const number = static_cast<std::int32_t>(condition->Type);
        if (number >= start && number < end)
            condition->OnRecovery();
    }
}

void PlayerConditionList::ConditionDataUpdate()
{
    if (onConditionDataUpdate)
        onConditionDataUpdate();
}

}
