/*
 * Keeps the list of conditions that act on the enemies as a whole, and the sums drawn from it for
 * normal enemies and bosses apart. The skill receivers check immunity, work out value and time and
 * start a condition; adding or removing one rebuilds the sums and then pushes slow and poison to
 * each enemy. Recovery only asks a condition to end: it leaves the list later, through the
 * callback given when it was started. The sums exist only once OnStart has run with a logged-in
 * user; before that, conditions can be listed but the sums read as zero.
 */
#include "battle/BattleFieldController.h"

#include "battle/BattleManager.h"
#include "battle/BattleMath.h"
#include "battle/ConditionData.h"
#include "battle/EnemyController.h"
#include "battle/SkillCalculate.h"
#include "data/DB.h"
#include "data/master/SkillData.h"
#include "platform/engine/Ref.h"

#include <algorithm>

namespace Brenmar::Battle {

using Data::ConditionType;

namespace {

// Folds one condition into the sums of one side. Slow is gathered apart, in percent points,
// because its cap applies to the total and not to each condition. Types without a case, such as
// poison, change no sum.
void Add(EnemyConditionStatus& sums, ConditionType type, std::int32_t v, float& slowTotal, float& interval, float conditionInterval)
{
    switch (type) {
    case ConditionType::BuffPhysicalAttack: sums.PhysicalAttack += v; break;
    case ConditionType::DebuffPhysicalAttack: sums.PhysicalAttack -= v; break;
    case ConditionType::BuffMagicalAttack: sums.MagicalAttack += v; break;
    case ConditionType::DebuffMagicalAttack: sums.MagicalAttack -= v; break;
    case ConditionType::BuffPhysicalDefense: sums.PhysicalDefense += v; break;
    case ConditionType::DebuffPhysicalDefense: sums.PhysicalDefense -= v; break;
    case ConditionType::BuffMagicalDefense: sums.MagicalDefense += v; break;
    case ConditionType::DebuffMagicalDefense: sums.MagicalDefense -= v; break;
    case ConditionType::BuffPhysicalAttackPCT: sums.PhysicalAttackPCT += v; break;
    case ConditionType::DebuffPhysicalAttackPCT: sums.PhysicalAttackPCT -= v; break;
    case ConditionType::BuffMagicalAttackPCT: sums.MagicalAttackPCT += v; break;
    case ConditionType::DebuffMagicalAttackPCT: sums.MagicalAttackPCT -= v; break;
    case ConditionType::BuffPhysicalDefensePCT: sums.PhysicalDefensePCT += v; break;
    case ConditionType::DebuffPhysicalDefensePCT: sums.PhysicalDefensePCT -= v; break;
    case ConditionType::BuffMagicalDefensePCT: sums.MagicalDefensePCT += v; break;
    case ConditionType::DebuffMagicalDefensePCT: sums.MagicalDefensePCT -= v; break;
    case ConditionType::ConditionSlow: slowTotal += static_cast<float>(v); break;
    // −1 stands for "no interval yet" and has to be replaced outright: std::min would keep it
    // below every real interval. Intervals 5 and then 3 give 3.
    case ConditionType::CreateEnemyInterval:
        interval = interval == -1.0f ? conditionInterval : std::min(interval, conditionInterval);
        break;
    default: break;
    }
}

}

void BattleFieldController::BattleFieldConditionStatus::Update(std::vector<std::shared_ptr<ConditionData>> const& conditions)
{
    // The sums are rebuilt from zero on each change, so an ended condition needs no subtraction
    // and leaves nothing behind.
    Reset();
    float normalSlow = 0.0f;
    float bossSlow = 0.0f;
    // The interval is one value for both sides; counted once per condition.
    float ignored = -1.0f;
    for (auto const& condition : conditions) {
        if (!condition)
            continue;
        bool const normal = IsNormalEnemyTarget(condition->EnemyTarget);
        bool const boss = IsBossEnemyTarget(condition->EnemyTarget);
        if (normal)
            Add(Normal, condition->Type, condition->EffectValue, normalSlow, CreateEnemyInterval, condition->EffectInterval);
        if (boss)
            Add(Boss, condition->Type, condition->EffectValue, bossSlow, normal ? ignored : CreateEnemyInterval, condition->EffectInterval);
    }
    // Percent points become a rate, then the cap applies: slows of 60 and 50 make 1.1, which is
    // held at MaxSlowRate so that an enemy never stops or runs backwards.
    Normal.SlowRate = std::min(normalSlow * 0.01f, EnemyConditionStatus::MaxSlowRate);
    Boss.SlowRate = std::min(bossSlow * 0.01f, EnemyConditionStatus::MaxSlowRate);
}

float BattleFieldController::SceneFlow::GetCreateEnemyInterval() const { return m_field ? m_field->CreateEnemyIntervalOf() : -1.0f; }

EnemyConditionStatus BattleFieldController::SceneFlow::EnemySums(bool isBoss) const { return m_field ? m_field->SumsOf(isBoss) : EnemyConditionStatus {}; }

bool BattleFieldController::SceneFlow::IsPoisonReaching(bool isBoss) const { return m_field && m_field->IsPoisonReachingOf(isBoss); }

// Searches the list itself, since the sums hold nothing about poison. The answer therefore doesn't
// depend on conditionStatus being set.
bool BattleFieldController::IsPoisonReachingOf(bool isBoss) const
{
    return std::any_of(conditionDataCollection.begin(), conditionDataCollection.end(), [isBoss](auto const& condition) {
        return condition && condition->Type == ConditionType::ConditionPoison
            && (isBoss ? BattleFieldConditionStatus::IsBossEnemyTarget(condition->EnemyTarget)
                       : BattleFieldConditionStatus::IsNormalEnemyTarget(condition->EnemyTarget));
    });
}

EnemyConditionStatus BattleFieldController::SumsOf(bool isBoss) const
{
    if (!conditionStatus)
        return {};
    return isBoss ? conditionStatus->Boss : conditionStatus->Normal;
}

// The way for the statics to reach the scene's controller. Null means there is none, and each
// caller has to handle that.
BattleFieldController* BattleFieldController::Field() { return IsValid() ? Instance() : nullptr; }

EnemyConditionStatus BattleFieldController::Sums(bool isBoss)
{
    auto* field = Field();
    return field ? field->SumsOf(isBoss) : EnemyConditionStatus {};
}

float BattleFieldController::GetCreateEnemyInterval()
{
    auto* field = Field();
    return field ? field->CreateEnemyIntervalOf() : -1.0f;
}

// The enemy itself decides whether the condition's target covers it, so this can be narrower than
// the normal and boss split used for the sums.
bool BattleFieldController::IsHaveConditionWithTarget(ConditionType condition, EnemyController const& enemy)
{
    auto* field = Field();
    if (!field)
        return false;
    return std::any_of(field->conditionDataCollection.begin(), field->conditionDataCollection.end(), [&](auto const& data) {
        return data && data->Type == condition && enemy.IsTarget(data->EnemyTarget);
    });
}

bool BattleFieldController::IsHaveImmunityCondition(ConditionType condition)
{
    auto* field = Field();
    if (!field)
        return false;
    // An immunity sits in the same list as the other conditions, under the number of the condition
    // it blocks plus a fixed offset. Looking for that number is the whole test.
    auto const immunity = static_cast<ConditionType>(static_cast<std::int32_t>(condition) + Data::SkillData::ImmunitySkillBaseNum);
    return std::any_of(field->conditionDataCollection.begin(), field->conditionDataCollection.end(),
        [immunity](auto const& data) { return data && data->Type == immunity; });
}

void BattleFieldController::OnStart()
{
    Base::OnStart();
    if (!Data::DB::IsLoggedIn())
        return;
    // The list may already hold conditions by now, so the new status is filled at once. Without a
    // login it stays empty and the sums stay neutral.
    conditionStatus = BattleFieldConditionStatus {};
    conditionStatus->Update(conditionDataCollection);
}

void BattleFieldController::OnPositiveConditionSkill(Data::SkillData const& skill, float effectRate, AttackerStats const* caster)
{
    auto* field = Field();
    auto const type = skill.ConditionType();
    if (!field || type == ConditionType::None || IsHaveImmunityCondition(type))
        return;
    // The value is worked out from the given caster's stats, while the negative skills below use
    // the hero's. The skill's interval is passed on because CreateEnemyInterval conditions take
    // their spawn interval from it.
    auto const valueAndTime = SkillCalculate::GetSkillEffectValueAndTime(skill, effectRate, caster);
    field->AddCondition(type, valueAndTime.effectValue, valueAndTime.effectTime, skill.EffectInterval(), skill.EnemyTarget(), false);
}

void BattleFieldController::OnNegativeConditionSkill(Data::SkillData const& skill, float effectRate, float rewriteTime, bool isAbility)
{
    auto* field = Field();
    auto const type = skill.ConditionType();
    if (!field || type == ConditionType::None || IsHaveImmunityCondition(type))
        return;
    auto valueAndTime = SkillCalculate::GetHeroSkillEffectValueAndTime(skill, effectRate, BattleManager::HeroStats());
    // Zero means "keep the computed time"; another value replaces it whole.
    if (rewriteTime != 0.0f)
        valueAndTime.effectTime = rewriteTime;
    // Poison is kept apart because it needs a tick that deals damage and allows one instance at a
    // time. The other negative conditions act only through the sums, so they get no interval.
    if (type == ConditionType::ConditionPoison)
        field->AddConditionPoison(valueAndTime.effectValue, valueAndTime.effectTime, skill.EffectInterval(), skill.EnemyTarget(), isAbility);
    else
        field->AddCondition(type, valueAndTime.effectValue, valueAndTime.effectTime, 0.0f, skill.EnemyTarget(), isAbility);
}

void BattleFieldController::OnImmunitySkill(Data::SkillType type, bool isAbility)
{
    auto* field = Field();
    auto const immunity = Data::SkillData::ChangeToConditionType(type);
    auto const number = static_cast<std::int32_t>(type);
    // Only skill types from 8100 to 8999 count as immunities; others end here, before the
    // converted type is used.
    if (!field || number < 8100 || number > 8999)
        return;
    // An immunity already in the list is not added twice, and the enemies' recovery below is then
    // skipped too.
    bool const held = std::any_of(field->conditionDataCollection.begin(), field->conditionDataCollection.end(),
        [immunity](auto const& data) { return data && data->Type == immunity; });
    if (held)
        return;
    EnemyController::OnRecoverySkillToAllEnemy(type);
    // Value and interval are 0 because the entry's presence is what counts: the condition
    // receivers look for it before they add anything.
    field->AddCondition(immunity, 0, 0.0f, 0.0f, EnemyTargetType::EnemyAll, isAbility);
}

void BattleFieldController::OnRecoverySkill(Data::SkillType type)
{
    if (auto* field = Field()) {
        auto const number = static_cast<std::int32_t>(type);
        // The range excludes its end, so number to number + 1 selects exactly the conditions whose
        // type has the skill type's number.
        field->ReleaseTypes(number, number + 1);
    }
}

void BattleFieldController::OnMultiRecoverySkill(Data::SkillType type)
{
    auto* field = Field();
    if (!field)
        return;
    // Equal bounds make an empty range, so if the lookup leaves both at 0 nothing is released.
    std::int32_t start = 0;
    std::int32_t end = 0;
    Data::SkillData::GetMultiRecoveryTarget(type, start, end);
    field->ReleaseTypes(start, end);
}

void BattleFieldController::ReleaseTypes(std::int32_t start, std::int32_t end)
{
    // Released conditions count until their timers end them.
    for (auto const& condition : conditionDataCollection) {
        // A null entry gets −1, which lies below a range starting at 0 or higher, so OnRecovery is
        // not called on it. The loop also relies on OnRecovery not erasing from the list while it
        // is being walked.
        auto const number = condition ? static_cast<std::int32_t>(condition->Type) : -1;
        if (number >= start && number < end)
            condition->OnRecovery();
    }
}

void BattleFieldController::AddCondition(std::shared_ptr<ConditionData> conditionData)
{
    if (!conditionData)
        return;
    // The list has to change before the refresh, which reads it for the sums and for poison.
    conditionDataCollection.push_back(std::move(conditionData));
    OnConditionCountChanged();
}

void BattleFieldController::AddCondition(ConditionType type, std::int32_t effectValue, float effectTime, float effectInterval,
    EnemyTargetType target, bool isAbility)
{
    // The callback holds a handle and not a bare this, because a condition may end after the
    // controller is gone; the handle then tests false and nothing is removed.
    platform::engine::Ref<BattleFieldController> self(this);
    AddCondition(ConditionData::StartCondition(*this, type, effectValue, effectTime, effectInterval, target, 0, Data::ConditionAddType::Default,
        nullptr, 1.0f, {}, isAbility, {}, [self](std::shared_ptr<ConditionData> const& ended) {
            if (self)
                self->RemoveCondition(ended);
        }));
}

void BattleFieldController::AddConditionPoison(std::int32_t effectValue, float effectTime, float effectInterval, EnemyTargetType target,
    bool isAbility)
{
    // Any field poison blocks another, whatever its target or strength: a 50 % poison is refused
    // while a 5 % one runs, and the first keeps its value and time.
    bool const poisoned = std::any_of(conditionDataCollection.begin(), conditionDataCollection.end(),
        [](auto const& data) { return data && data->Type == ConditionType::ConditionPoison; });
    if (poisoned)
        return;
    platform::engine::Ref<BattleFieldController> self(this);
    // The tick carries copies of value and target, so it needs no controller. It walks the enemies
    // present at that moment, so later arrivals are hit too, and checks each handle because an
    // enemy may be gone before its turn.
    auto tick = [effectValue, target] {
        for (auto const& handle : BattleManager::EnemySnapshot()) {
            auto* enemy = handle.Get();
            if (!enemy || enemy->IsDead() || !enemy->IsTarget(target))
                continue;
            // Multiplied first, in float: a share of the rank's HP, not of the HP left.
            std::int32_t const damage = BattleMath::Floor(static_cast<float>(enemy->MaxHp()) * static_cast<float>(effectValue) * 0.01f);
            // At a value of 5, max HP 300 gives 15 a tick and 3,000 gives 150. Fractions are
            // dropped, so max HP 10 would give 0.
            enemy->TakeDamage(damage, EnemyDamageFlags::Condition, false);
        }
    };
    AddCondition(ConditionData::StartCondition(*this, ConditionType::ConditionPoison, effectValue, effectTime, effectInterval, target, 0,
        Data::ConditionAddType::Default, nullptr, 1.0f, {}, isAbility, std::move(tick), [self](std::shared_ptr<ConditionData> const& ended) {
            if (self)
                self->RemoveCondition(ended);
        }));
}

void BattleFieldController::RemoveCondition(std::shared_ptr<ConditionData> const& condition)
{
    // Matches the very object and not its type, so of two equal slows only the ended one goes. If
    // it isn't listed, nothing changes and no refresh runs.
    auto const found = std::find(conditionDataCollection.begin(), conditionDataCollection.end(), condition);
    if (found == conditionDataCollection.end())
        return;
    conditionDataCollection.erase(found);
    OnConditionCountChanged();
}

void BattleFieldController::OnConditionCountChanged()
{
    // The sums come first: the slow rates read below are taken from them, and the other order
    // would hand the enemies the old slow.
    if (conditionStatus)
        conditionStatus->Update(conditionDataCollection);
    // What every enemy reads of the field (through the manager's seam), read once.
    auto* manager = BattleManager::IsValid() ? BattleManager::Instance() : nullptr;
    BattleFieldFlow const* flow = manager ? manager->field.get() : nullptr;
    // Index 0 is the normal side and 1 the boss side. Without a manager or flow both read as no
    // slow and no poison.
    float const slowRate[2] = { flow ? flow->EnemySums(false).SlowRate : 0.0f, flow ? flow->EnemySums(true).SlowRate : 0.0f };
    bool const poisonReaching[2] = { flow && flow->IsPoisonReaching(false), flow && flow->IsPoisonReaching(true) };
    // Every enemy is told on each change, even when slow and poison stayed the same, so
    // OnFieldConditionChanged must bear being repeated with equal values.
    for (auto const& handle : BattleManager::EnemySnapshot()) {
        if (auto* enemy = handle.Get())
            enemy->OnFieldConditionChanged(slowRate[enemy->isBoss ? 1 : 0], poisonReaching[enemy->isBoss ? 1 : 0]);
    }
}

}
