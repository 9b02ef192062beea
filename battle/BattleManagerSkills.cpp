// The battle's skill and ability dispatch: which receiver takes a skill, at
// which rate and in which order its parts run.

#include "battle/BattleManager.h"

#include "battle/BattleMath.h"
#include "battle/BattleVfx.h"
#include "battle/EnemyController.h"
#include "battle/SkillVfxController.h"
#include "data/DB.h"
#include "data/master/EquipRankData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/SkillData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/SubAbilityData.h"
#include "data/master/SubSkillData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/player/EquipInfo.h"
#include "data/player/User.h"
#include "data/player/WardaneInfo.h"
#include "foundation/ResourceLoader.h"
#include "foundation/audio/AudioManager.h"
#include "platform/core/Log.h"

namespace Brenmar::Battle {

using Data::SkillData;
using Data::SkillType;

namespace {

using SkillPtr = std::shared_ptr<SkillData const>;

std::string SkillName(SkillData const& skill) { return "skill " + std::to_string(skill.SkillId()); }

// The sub-skills that exist, in order; a missing one is logged and left out.
std::vector<SkillPtr> SubSkillsOf(SkillData const& skill)
{
    // A skill without sub-skill info or without a list gives an empty vector. Since missing
    // entries are dropped, each pointer in the result is non-null and callers dereference it
    // unchecked; front() is thus the first sub-skill that exists, which may not be the first one
    // named.
    std::vector<SkillPtr> subs;
    auto const* info = skill.SubSkillInfo();
    auto const datas = info ? info->SubSkillDatas() : std::nullopt;
    if (!datas)
        return subs;
    for (auto const& sub : *datas) {
        if (sub)
            subs.push_back(sub);
        else
            platform::Log::Error("BattleManager: " + SkillName(skill) + " names a missing sub-skill (" + skill.SubSkillDatasStr() + ")");
    }
    return subs;
}

std::vector<SkillType> SubTypesOf(SkillData const& skill)
{
    auto const& types = skill.SubSkillTypes();
    return types ? *types : std::vector<SkillType> {};
}


// Walks a snapshot, not the live list, because the action may kill enemies and so change
// enemyList. The handle and the dead flag are tested again just before each call, so an enemy that
// fell to an earlier step of the same walk is skipped, and one added during the walk is not
// visited.
template<typename Action>
void ForEachTarget(EnemyTargetType target, Action const& action)
{
    for (auto const& handle : BattleManager::EnemySnapshot()) {
        auto* enemy = handle.Get();
        if (enemy && !enemy->IsDead() && enemy->IsTarget(target))
            action(*enemy);
    }
}

// An empty id and the literal "None" both mean that there is nothing to play, so such a skill runs
// at once without going through OnPlayerSkillVfx.
bool HasEffect(SkillData const& skill) { return !skill.AssetVfxId().empty() && skill.AssetVfxId() != "None"; }

// Null when the scene singleton is not valid; the static entry points go through this and must
// test the result.
BattleManager* Manager() { return BattleManager::IsValid() ? BattleManager::Instance() : nullptr; }

// Forwards to the manager of the moment, so a hero that outlives it calls nothing.
class ManagerSkillExecutor final : public PlayerSkillExecutor {
public:
    void OnPlayerSkillExecute(std::shared_ptr<Data::SkillData const> const& skill, float effectRate, std::string const& cutinImgId, bool isUnit,
        bool isAbility, bool isAutoCall, bool isPlayVfx) override
    {
        // The manager is looked up at call time and never stored, so this object holds no pointer
        // that could go stale.
        if (auto* manager = Manager())
            manager->OnPlayerSkillExecute(skill, effectRate, cutinImgId, isUnit, isAbility, isAutoCall, isPlayVfx);
    }
};

}

std::vector<platform::engine::Ref<EnemyController>> BattleManager::EnemySnapshot()
{
    std::vector<platform::engine::Ref<EnemyController>> enemies;
    // EnemyList() returns a reference to the live list, so the raw pointers are turned into
    // handles here, before any caller starts to act on them.
    for (auto* enemy : EnemyList())
        enemies.emplace_back(enemy);
    return enemies;
}

std::shared_ptr<PlayerSkillExecutor> BattleManager::SkillExecutor() { return std::make_shared<ManagerSkillExecutor>(); }

PlayerStats const* BattleManager::HeroStats()
{
    auto* manager = Manager();
    // Null for two reasons, no manager or no hero, and the caller cannot tell which.
    return manager && manager->hero ? manager->hero->Stats() : nullptr;
}

// --- The hero's side

void BattleManager::OnPlayerSkillExecute(SkillPtr const& skill, float effectRate, std::string const& cutinImgId, bool isUnit, bool isAbility,
    bool isAutoCall, bool isPlayVfx)
{
    // Runs one whole player skill in a fixed order: sub-skills marked first, the main skill, the
    // log count, the other sub-skills, the bare sub-types, then the score. A skill with subs A
    // (not first) and B (first) therefore runs B, main, A.
    if (!skill) {
        platform::Log::Error("BattleManager: a player skill call without a skill does nothing");
        return;
    }
    if (isPlayVfx && HasEffect(*skill)) {
        // The effect outlasts this call, so the lambda copies the arguments, which are references
        // here, and holds the manager through a handle. If the manager is gone when the effect
        // reaches its moment, the skill is dropped.
        platform::engine::Ref<BattleManager> self(this);
        OnPlayerSkillVfx(skill, [self, skill, effectRate, cutinImgId, isUnit, isAbility, isAutoCall] {
            if (self)
                self->OnPlayerSkillExecute(skill, effectRate, cutinImgId, isUnit, isAbility, isAutoCall, false);
        });
        // Nothing has been applied or counted yet; the callback enters again with isPlayVfx false,
        // which skips this branch and does all the work once.
        return;
    }
    auto const& receivers = *skillReceivers;
    // Zero means "no override": a part then keeps its own duration. Sub-skills marked first always
    // get zero, because the main skill has not yet had its turn.
    float rewriteTime = 0.0f;
    auto const subs = SubSkillsOf(*skill);
    for (auto const& sub : subs) {
        if (sub->IsSubSkillFirst())
            OnPlayerSkillByData(sub, 1.0f, cutinImgId, skill->SkillId(), rewriteTime, isAbility);
    }
    // A SubSkillToSameTime skill has no effect of its own here; it only lends its duration. If its
    // effectTime comes out as 12, each later sub-skill gets 12 as rewriteTime. The main skill
    // alone is scaled by effectRate, while the sub-skills run at 1.0.
    if (skill->SkillType() == SkillType::SubSkillToSameTime)
        rewriteTime = receivers.HeroEffectValueAndTime(*skill, effectRate).effectTime;
    else
        OnPlayerSkillByData(skill, effectRate, cutinImgId, 0, 0.0f, isAbility);

    // Only skills that are neither automatic nor called by an ability are counted, once per run
    // however many parts they have.
    if (auto* log = QuestLog(); log && !isAutoCall && !isAbility) {
        if (isUnit)
            log->AddUnitSkillCount();
        else
            log->AddBrenmarSkillCount();
    }

    // A kill-count skill already ran its first sub-skill for the count.
    if (!skill->IsSkipSubSkill()) {
        for (auto const& sub : subs) {
            if (!sub->IsSubSkillFirst())
                OnPlayerSkillByData(sub, 1.0f, cutinImgId, skill->SkillId(), rewriteTime, isAbility);
        }
        for (auto const type : SubTypesOf(*skill))
            OnPlayerSkillByType(type, skill->SkillId(), isAbility);
    }
    // Called once, after the last part; OnPlayerSkillByData does not do it itself.
    skillReceivers->BankScore();
}

std::int32_t BattleManager::OnPlayerSkillByData(SkillPtr const& skill, float effectRate, std::string const& cutinImgId, std::int32_t mainSkillId,
    float rewriteTime, bool isAbility)
{
    // Sends one skill, main or sub, to its receiver. The tests form a chain in which the first
    // match wins, so moving one can send a skill elsewhere. mainSkillId is 0 for a main skill and
    // the parent's id for a sub-skill.
    if (!skill)
        return 0;
    auto& receivers = *skillReceivers;
    // Asked for each part separately, so a cancelled sub-skill does not stop its siblings.
    if (receivers.HeroSkillCancel(*skill))
        return 0;
    auto const type = skill->SkillType();
    if (skill->IsAttack()) {
        std::int32_t destroyed = 0;
        // Counts the hits that report a kill. With three targets and two true answers, the combo
        // grows by 2 and 2 is returned, which the kill-count branch below multiplies by. Without a
        // kill the combo call is left out.
        ForEachTarget(skill->EnemyTarget(), [&](EnemyController& enemy) { destroyed += receivers.EnemyAttackedSkill(enemy, *skill, effectRate) ? 1 : 0; });
        if (destroyed > 0)
            receivers.AddCombo(destroyed);
        return destroyed;
    }
    if (skill->IsNegativeCondition()) {
        // A battlefield skill is handed to the field once instead of to each enemy present.
        if (skill->IsBattleField())
            receivers.FieldNegativeConditionSkill(*skill, effectRate, rewriteTime, isAbility);
        else
            ForEachTarget(skill->EnemyTarget(),
                [&](EnemyController& enemy) { receivers.EnemyNegativeConditionSkill(enemy, *skill, effectRate, rewriteTime, isAbility); });
        return 0;
    }
    // Protection, heal and stamina take no rewriteTime, so a duration lent by the main skill does
    // not reach them.
    if (skill->IsProtection()) {
        receivers.HeroProtectionSkill(*skill, effectRate);
        return 0;
    }
    if (skill->IsRecoveryHeal()) {
        receivers.HeroHealSkill(*skill, effectRate);
        return 0;
    }
    if (type == SkillType::RecoveryStamina) {
        receivers.HeroStaminaSkill(*skill, effectRate);
        return 0;
    }
    // The lists are filled only for a kill-count skill. If it lacks either a sub-skill or a
    // sub-type, or is of another kind, it falls through to the tests below.
    auto const subs = skill->IsSkipSubSkill() ? SubSkillsOf(*skill) : std::vector<SkillPtr> {};
    auto const subTypes = skill->IsSkipSubSkill() ? SubTypesOf(*skill) : std::vector<SkillType> {};
    if (!subs.empty() && !subTypes.empty()) {
        // A kill-count skill runs its first sub-skill through here: a cycle in the masters would never end.
        if (m_skillDepth >= MaxSkillDepth) {
            platform::Log::Error("BattleManager: " + SkillName(*skill) + " nests kill-count skills deeper than " + std::to_string(MaxSkillDepth)
                + "; a cycle in the skill masters is cut here");
            return 0;
        }
        ++m_skillDepth;
        // The depth is raised only around the nested call. Starting from 0, eight kill-count
        // skills in a chain may run their first sub-skill and the ninth is refused. Only an attack
        // returns kills, so a sub-skill of another kind gives 0 and no condition follows.
        std::int32_t const destroyed = OnPlayerSkillByData(subs.front(), 1.0f, cutinImgId, skill->SkillId(), 0.0f, false);
        --m_skillDepth;
        if (destroyed >= 1) {
            auto const valueAndTime = receivers.HeroEffectValueAndTime(*skill, effectRate);
            BattleSkillReceivers::HeroCondition condition;
            condition.mainSkillId = skill->SkillId();
            // The condition's kind comes from the first sub-type, not from the skill's own type.
            condition.type = SkillData::ChangeToConditionType(subTypes.front());
            // The value is per kill: a value of 5 with 3 kills gives the hero 15. The duration
            // does not grow with the kills.
            condition.effectValue = destroyed * valueAndTime.effectValue;
            condition.effectTime = rewriteTime != 0.0f ? rewriteTime : valueAndTime.effectTime;
            condition.cutinImgId = cutinImgId;
            condition.info = skill->ConditionInfo();
            receivers.HeroConditionValue(condition);
        }
        return 0;
    }
    // Reached only when none of the tests above claimed the skill; what is left of this kind is
    // paid from the hero's HP, and since such sub-skills run first, the cost comes before the main
    // effect.
    if (skill->IsSubSkillFirst()) {
        receivers.HeroHpCost(*skill, effectRate);
        return 0;
    }
    if (skill->IsPositiveCondition() || skill->IsConditionToPlayerTec()) {
        receivers.HeroConditionSkill(skill, effectRate, cutinImgId, mainSkillId, rewriteTime, isAbility);
        return 0;
    }
    if (skill->IsConditionToAllTec()) {
        receivers.HeroConditionAllTecSkill(skill, effectRate, cutinImgId, mainSkillId, rewriteTime, isAbility);
        return 0;
    }
    // The last resort works on the type alone, without value, rate or time. A type that matches
    // nothing there has no effect and is not logged.
    OnPlayerSkillByType(type, mainSkillId, isAbility);
    return 0;
}

void BattleManager::OnPlayerSkillByType(SkillType type, std::int32_t mainSkillId, bool isAbility)
{
    (void)mainSkillId;
    // Routes by type from the hero's point of view: release types go to all enemies, recovery
    // types and positive immunity to the hero, negative immunity to the field. OnEnemySkillByType
    // mirrors these sides, so a new type usually needs a place in both.
    auto& receivers = *skillReceivers;
    if (SkillData::IsMultiReleaseSkill(type))
        receivers.MultiRecoverySkillToAllEnemy(type);
    else if (SkillData::IsReleaseSkill(type))
        receivers.RecoverySkillToAllEnemy(type);
    else if (SkillData::IsNegativeImmunitySkill(type))
        receivers.FieldImmunitySkill(type, isAbility);
    else if (SkillData::IsMultiRecoverySkill(type))
        receivers.HeroMultiRecoverySkill(type);
    else if (SkillData::IsRecoverySkill(type))
        receivers.HeroRecoverySkill(type);
    else if (SkillData::IsPositiveImmunitySkill(type))
        receivers.HeroImmunitySkill(type, isAbility);
}

void BattleManager::OnPlayerSkillVfx(SkillPtr const& skill, std::function<void()> onExecute)
{
    auto* vfx = skill ? BattleVfx::CreateSkillVfx(skill->AssetVfxId(), BattleVfx::FinishType::Destory) : nullptr;
    if (!vfx) {
        // No effect to wait for: the skill acts at once.
        if (skill)
            platform::Log::Warning("BattleManager: no effect '" + skill->AssetVfxId() + "' for " + SkillName(*skill) + "; the skill acts at once");
        // Here the callback runs before this method returns, while with an effect it runs later
        // from the routine. Callers must work with either order.
        if (onExecute)
            onExecute();
        return;
    }
    StartRoutine(WaitVfxSkillExecute(vfx, std::move(onExecute)));
}

// Both parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once it suspends.
platform::engine::Routine BattleManager::WaitVfxSkillExecute(platform::engine::Ref<SkillVfxController> vfx, std::function<void()> onExecute)
{
    co_await SkillVfxController::WaitExecuteMoment(std::move(vfx));
    if (onExecute)
        onExecute();
}

// --- The enemies' side

void BattleManager::OnEnemySkillExecute(SkillPtr const& skill, EnemyController* enemy, bool isAbility, bool isAttackedCount)
{
    auto* self = Manager();
    if (!self || !skill)
        return;
    // The raw pointer is kept only to tell whether there was a caster at all, and the handle tells
    // whether it still lives. A chapter skill has a null enemy from the start, so the checks below
    // never stop it, whereas a dead caster does.
    platform::engine::Ref<EnemyController> caster(enemy);
    self->OnEnemySkillByData(skill, enemy, 0, isAbility, isAttackedCount);
    for (auto const& sub : SubSkillsOf(*skill)) {
        // A caster killed by its own skill casts nothing more.
        if (enemy && !caster)
            return;
        self->OnEnemySkillByData(sub, caster.Get(), skill->SkillId(), isAbility, isAttackedCount);
    }
    for (auto const type : SubTypesOf(*skill)) {
        if (enemy && !caster)
            return;
        // Bare sub-types carry no target of their own; EnemyAll sends a positive immunity to the
        // field rather than to the caster alone.
        self->OnEnemySkillByType(type, caster.Get(), EnemyTargetType::EnemyAll, skill->SkillId(), isAbility);
    }
}

void BattleManager::OnEnemySkillByData(SkillPtr const& skill, EnemyController* enemy, std::int32_t mainSkillId, bool isAbility, bool isAttackedCount)
{
    if (!skill)
        return;
    auto& receivers = *skillReceivers;
    // Null for a chapter skill; the receivers get it as the attacker's stats.
    AttackerStats const* caster = enemy ? enemy->enemyTecSkillManager.get() : nullptr;
    auto const target = skill->EnemyTarget();
    // Sides are turned round compared with OnPlayerSkillByData: attacks and negative conditions
    // land on the hero, positive ones on the enemies or the field. The rate is 1.0 throughout.
    if (skill->IsAttack()) {
        receivers.HeroSkillHit(*skill, caster, isAttackedCount);
        return;
    }
    if (skill->IsNegativeCondition()) {
        receivers.HeroNegativeConditionSkill(skill, 1.0f, caster, mainSkillId, isAbility);
        return;
    }
    // Tested before the positive conditions, so this type reaches the field whatever its
    // IsBattleField() says.
    if (skill->SkillType() == SkillType::CreateEnemyInterval) {
        receivers.FieldPositiveConditionSkill(*skill, 1.0f, caster);
        return;
    }
    if (skill->IsPositiveCondition()) {
        if (skill->IsBattleField())
            receivers.FieldPositiveConditionSkill(*skill, 1.0f, caster);
        else if (target == EnemyTargetType::MySelf) {
            // A self-aimed skill without a caster, as from a chapter, reaches no one.
            if (enemy)
                receivers.EnemyPositiveConditionSkill(*enemy, *skill, 1.0f, caster);
        } else
            ForEachTarget(target, [&](EnemyController& each) { receivers.EnemyPositiveConditionSkill(each, *skill, 1.0f, caster); });
        return;
    }
    if (skill->IsConditionToEnemyTec()) {
        if (target == EnemyTargetType::MySelf) {
            if (enemy)
                receivers.EnemyTecSkill(*enemy, *skill, 1.0f, caster);
        } else
            ForEachTarget(target, [&](EnemyController& each) { receivers.EnemyTecSkill(each, *skill, 1.0f, caster); });
        return;
    }
    // Caster and target are passed on because a positive immunity needs both to choose between the
    // field and one enemy.
    OnEnemySkillByType(skill->SkillType(), enemy, target, 0, isAbility);
}

void BattleManager::OnEnemySkillExecuteByType(SkillType type, EnemyController* enemy, EnemyTargetType target, bool isAbility)
{
    // Entry for callers that have only a type and no skill data; without a manager it does
    // nothing.
    if (auto* self = Manager())
        self->OnEnemySkillByType(type, enemy, target, 0, isAbility);
}

void BattleManager::OnEnemySkillByType(SkillType type, EnemyController* enemy, EnemyTargetType target, std::int32_t mainSkillId, bool isAbility)
{
    (void)mainSkillId;
    auto& receivers = *skillReceivers;
    if (SkillData::IsMultiReleaseSkill(type))
        receivers.HeroMultiRecoverySkill(type);
    else if (SkillData::IsReleaseSkill(type))
        receivers.HeroRecoverySkill(type);
    else if (SkillData::IsNegativeImmunitySkill(type))
        receivers.HeroImmunitySkill(type, isAbility);
    else if (SkillData::IsMultiRecoverySkill(type))
        receivers.MultiRecoverySkillToAllEnemy(type);
    else if (SkillData::IsRecoverySkill(type))
        receivers.RecoverySkillToAllEnemy(type);
    else if (SkillData::IsPositiveImmunitySkill(type)) {
        // Any target other than MySelf goes to the field as a whole; MySelf needs a caster and
        // otherwise does nothing.
        if (target != EnemyTargetType::MySelf)
            receivers.FieldImmunitySkill(type, false);
        else if (enemy)
            receivers.EnemyImmunitySkill(*enemy, type);
    } else if (SkillData::IsEnemyTecSkill(type) && enemy)
        receivers.EnemyTecType(*enemy, type);
}

// --- Set-up: chapter skills and the party's abilities

void BattleManager::CheckChapterSkill()
{
    // The conditional yields a temporary optional, and binding it to a const reference keeps it
    // alive until the method ends.
    auto const& skills = chapterData ? chapterData->ChapterSkillDatas() : std::nullopt;
    if (!skills)
        return;
    for (auto const& skill : *skills) {
        // Chapter skills run as enemy skills without a caster, flagged as abilities. Parts aimed
        // at a group reach only the enemies listed at this moment.
        if (skill)
            OnEnemySkillExecute(skill, nullptr, true, true);
        else
            platform::Log::Error("BattleManager: chapter " + std::to_string(chapterData->chapter_id) + " names a missing skill ("
                + chapterData->ability_ids + ")");
    }
}

void BattleManager::CheckPartyAbility()
{
    // The cut-in picture for equipment abilities, and the fallback for a party member whose unit
    // data is missing.
    std::string const heroImage(ResourceLoader::BrenmarUnitStandingAssetId());
    auto const user = Data::DB::User();
    auto const wardane = user ? user->WardaneInfo : nullptr;
    if (wardane) {
        for (auto const& equip : { wardane->GetEquipInfo1(), wardane->GetEquipInfo2() }) {
            if (!equip)
                continue;
            auto const rank = equip->GetEquipRankData();
            // Equipment without rank data is not skipped: its main ability runs at rate 0, so a
            // value of 30 becomes 0, while its sub-abilities still run at 1.0.
            OnPlayerAbilityExecute(equip->AbilityData(), rank ? rank->EffectRate() : 0.0f, heroImage);
        }
    }
    for (auto const& member : battlePartyInfos) {
        auto const& rank = member.UnitRankData;
        // A party slot without rank data has no ability to run and is passed over.
        if (!rank)
            continue;
        auto const& unit = rank->UnitData();
        OnPlayerAbilityExecute(rank->AbilityData(), rank->AbilityRate(), unit ? unit->AssetStandingId() : heroImage);
    }
}

void BattleManager::OnPlayerAbilityExecute(std::shared_ptr<Data::SpecialAbilityData const> const& ability, float effectRate,
    std::string const& cutinImgId)
{
    if (!ability)
        return;
    // The rate scales the main ability only; sub-abilities follow at 1.0, then the bare types.
    OnPlayerAbilityByData(ability, effectRate, cutinImgId);
    auto const* info = ability->SubAbilityInfo();
    if (auto const subs = info ? info->SubAbilityDatas() : std::nullopt) {
        for (auto const& sub : *subs) {
            if (sub)
                OnPlayerAbilityByData(sub, 1.0f, cutinImgId);
            else
                platform::Log::Error("BattleManager: ability " + std::to_string(ability->AbilityId()) + " names a missing sub-ability ("
                    + ability->SubAbilityDatasStr() + ")");
        }
    }
    if (auto const& types = ability->SubAbilityTypes()) {
        for (auto const type : *types)
            OnPlayerAbilityByType(type);
    }
}

void BattleManager::OnPlayerAbilityByData(std::shared_ptr<Data::SpecialAbilityData const> const& ability, float effectRate,
    std::string const& cutinImgId)
{
    if (!ability)
        return;
    auto const type = ability->AbilityType();
    if (type == Data::AbilityType::CallSkill) {
        // The called skill runs without its effect, so it acts before this returns, and the
        // ability flag keeps it out of the quest log's skill counts.
        if (auto const& called = ability->CallSkillData())
            OnPlayerSkillExecute(called, effectRate, cutinImgId, true, true, false, false);
        else
            platform::Log::Error("BattleManager: ability " + std::to_string(ability->AbilityId()) + " calls a missing skill "
                + std::to_string(ability->call_skill_id));
        return;
    }
    // The cast relies on both enums giving the same number to the same effect; renumbering one
    // without the other would misroute abilities.
    auto const asSkill = static_cast<SkillType>(type);
    BattleSkillReceivers::HeroCondition condition;
    condition.type = SkillData::ChangeToConditionType(asSkill);
    // Rounded down after scaling: a value of 25 at rate 1.5 is 37.5 and becomes 37.
    condition.effectValue = BattleMath::Floor(static_cast<float>(ability->EffectValue()) * effectRate);
    condition.cutinImgId = cutinImgId;
    condition.isAbility = true;
    // Ability conditions have no time: they last for the whole battle.
    if (SkillData::IsAllTecSkill(asSkill))
        skillReceivers->HeroConditionAllTecValue(condition);
    else if (SkillData::IsPlayerTecSkill(asSkill))
        skillReceivers->HeroConditionValue(condition);
    else
        OnPlayerAbilityByType(type);
}

void BattleManager::OnPlayerAbilityByType(Data::AbilityType type)
{
    auto const asSkill = static_cast<SkillType>(type);
    // Only positive immunity acts by type alone; other types pass through without effect or log.
    if (SkillData::IsPositiveImmunitySkill(asSkill))
        skillReceivers->HeroImmunitySkill(asSkill, true);
}

}
