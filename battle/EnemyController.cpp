/*
 * Runs one enemy from spawn to removal: building it from a model template, walking it to its stop
 * area, taking hits, holding conditions, showing its HP bar and paying out score and drops at
 * death. The enemy state steers it: the fixed step either moves or decides an attack, trigger
 * contacts end the walk, and a dead enemy refuses further damage, states and conditions.
 * Conditions of the enemy and of the field are combined when a stat is asked for, while the speed
 * rate is stored and recomputed at each change. Setup must run before the enemy can act, and a
 * boss borrows the shared bar of BossController.
 */
#include "battle/EnemyController.h"

#include "battle/BattleManager.h"
#include "battle/BattleResource.h"
#include "battle/BattleScoreFlow.h"
#include "battle/BattleTemplateComponents.h"
#include "battle/BattleMath.h"
#include "battle/BattleVfx.h"
#include "battle/BossController.h"
#include "battle/ConditionData.h"
#include "data/master/ConditionInfo.h"
#include "battle/EnemyDamageCollider.h"
#include "battle/EnemyHpGaugeTween.h"
#include "data/master/EnemyData.h"
#include "data/master/EnemyRankData.h"
#include "data/master/SkillData.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/SceneBehaviourExtensions.h"
#include "foundation/audio/AudioManager.h"
#include "net/QuestEndRequest.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/ComponentReaders.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/assets/TemplateContext.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Body.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brenmar::Battle {

using platform::engine::Vector3;

namespace {

// Reaching one of these three areas is what turns an enemy's damage zones on, see OnTriggerEnter.
bool IsBattleArea(std::string const& tag)
{
    return tag == BattleManager::BattleFrontArea || tag == BattleManager::BattleCenterArea || tag == BattleManager::BattleBackArea;
}

// At most `maxDistance` from `current` towards `target`, never past it.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance)
{
    Vector3 const delta = target - current;
    float const distance = delta.Magnitude();
    // A target within reach is returned exactly, so no rounding is left over. The zero test guards
    // the division below when maxDistance is negative.
    if (distance <= maxDistance || distance == 0.0f)
        return target;
    // With a distance of 5 and a limit of 2 the whole delta is scaled by 0.4, which gives a step 2
    // long.
    return current + delta * (maxDistance / distance);
}


}

// --- The HP gauge

namespace {

// A bar keeps its tween while its slider stays; a boss that takes the boss bar gets a new one.
void MoveBar(std::shared_ptr<EnemyHpGaugeTween>& bar, platform::ui::Slider& slider, platform::engine::SceneObject const& owner, float seconds,
    float value)
{
    if (!bar || !bar->Moves(slider))
        bar = EnemyHpGaugeTween::Make(slider, owner, seconds);
    bar->MoveTo(value);
}

}

bool EnemyController::UIHp::IsShown() const
{
    auto const* group = canvasGroup.Get();
    return group && group->Object().ActiveSelf();
}

// The lookup is tried once and its outcome kept, even a failed one, because the flag is set before
// the search. Setup clears the flag when the boss bar takes the place of the enemy's own, since
// the old image belongs to the other bar.
platform::ui::Image* EnemyController::UIHp::ImageFillHp()
{
    if (!m_isFillLooked) {
        m_isFillLooked = true;
        auto* group = canvasGroup.Get();
        auto* fill = group ? platform::assets::TemplateBinding::Find(&group->Object(), FillPath) : nullptr;
        m_imageFillHp = fill ? fill->GetComponent<platform::ui::Image>() : nullptr;
    }
    return m_imageFillHp.Get();
}

void EnemyController::UIHp::Setup(std::int32_t nowHp, std::int32_t maxHp, bool isBoss)
{
    // The enemy's own gauge is hidden first, because for a boss the references below are then
    // pointed at the shared boss bar and no longer reach it.
    if (auto* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->Object().SetActive(false);
    }
    if (isBoss) {
        for (auto* own : { sliderSerial.Get(), sliderDiff.Get() }) {
            if (own)
                own->Object().SetActive(false);
        }
        canvasGroup = BossController::CanvasGroup();
        sliderSerial = BossController::SliderSerial();
        sliderDiff = BossController::SliderDiff();
        m_isFillLooked = false;
    }
    // Both bars start at the current HP and not at the maximum: a raid boss that enters with 300
    // of 1000 shows a bar filled to 30 percent.
    for (auto* slider : { sliderSerial.Get(), sliderDiff.Get() }) {
        if (!slider)
            continue;
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(static_cast<float>(maxHp));
        slider->SetValue(static_cast<float>(nowHp));
    }
}

void EnemyController::UIHp::UpdateUiShow(bool isShow)
{
    // A request to hide is ignored while the death sequence runs, as that sequence fades the gauge
    // and switches it off itself. A request to show goes through.
    auto* group = canvasGroup.Get();
    if (!group || (!isShow && sequenceCanvasAlpha.IsActive()))
        return;
    group->SetAlpha(isShow ? 1.0f : 0.0f);
    group->Object().SetActive(isShow);
}

// Takes the HP that is left, not the damage dealt. The gauge fades in at the first hit and stays
// up for later ones, which then move just the bars.
void EnemyController::UIHp::PlayDamageAnimation(std::int32_t value)
{
    if (!IsSet())
        return;
    auto* group = canvasGroup.Get();
    if (!IsShown()) {
        group->Object().SetActive(true);
        platform::tween::UiTweens::DOFade(*group, 1.0f, tweenDuration).SetLink(group->Object());
    }
    MoveBar(tweenSerial, *sliderSerial, group->Object(), tweenDuration, static_cast<float>(value));
    // The second bar gets twice the time for the same goal, so it trails the first and leaves the
    // lost HP visible for a moment.
    MoveBar(tweenDiff, *sliderDiff, group->Object(), tweenDuration * 2.0f, static_cast<float>(value));
}

void EnemyController::UIHp::KillBarTweens()
{
    // Dropping the pointers as well makes MoveBar build new tweens if the gauge is hit again,
    // instead of reusing stopped ones.
    for (auto* bar : { &tweenSerial, &tweenDiff }) {
        if (*bar)
            (*bar)->Kill(platform::tween::KillMode::Stop);
        bar->reset();
    }
}

// Empties both bars and fades the gauge out. A gauge that was never shown, as when the first hit
// kills, is faded in first so that the loss can be seen.
void EnemyController::UIHp::PlayDeadAnimation()
{
    if (!IsSet())
        return;
    auto* group = canvasGroup.Get();
    sequenceCanvasAlpha.Kill(platform::tween::KillMode::Stop);
    auto sequence = platform::tween::Tweens::Sequence();
    if (IsShown()) {
        sequence.Append(platform::tween::UiTweens::DOFade(*group, 0.0f, tweenDuration));
        sequence.Join(platform::tween::UiTweens::DOValue(*sliderSerial, 0.0f, tweenDuration));
        sequence.Join(platform::tween::UiTweens::DOValue(*sliderDiff, 0.0f, tweenDuration));
    } else {
        group->Object().SetActive(true);
        // With a tweenDuration of 1 second the gauge appears within 0.5 while the first bar drains
        // for the full second. The appended fade-out starts after the longest joined tween, so it
        // runs from 1 to 2 seconds.
        sequence.Append(platform::tween::UiTweens::DOFade(*group, 1.0f, tweenDuration / 2.0f));
        sequence.Join(platform::tween::UiTweens::DOValue(*sliderSerial, 0.0f, tweenDuration));
        sequence.Join(platform::tween::UiTweens::DOValue(*sliderDiff, 0.0f, tweenDuration / 2.0f));
        sequence.Append(platform::tween::UiTweens::DOFade(*group, 0.0f, tweenDuration));
    }
    platform::engine::Ref<platform::ui::CanvasGroup> target(group);
    // The boss bar outlives its boss: the end touches only the gauge's group.
    sequence.SetLink(group->Object()).OnComplete([target] {
        if (auto* ended = target.Get())
            ended->Object().SetActive(false);
    });
    sequenceCanvasAlpha = sequence;
}

void EnemyController::UIHp::ChangeHpColor(platform::engine::Color color)
{
    if (auto* fill = ImageFillHp())
        fill->SetColor(color);
}

// --- The enemy

EnemyController* EnemyController::CreateEnemy(std::shared_ptr<Data::EnemyRankData const> enemyRankData, Vector3 pos,
    std::function<void()> onReleased, bool noScore)
{
    // Null is returned for a missing rank, enemy or model, so callers must expect a spawn to yield
    // nothing.
    if (!enemyRankData)
        return nullptr;
    auto const& enemy = enemyRankData->EnemyData();
    if (!enemy) {
        platform::Log::Error("EnemyController: rank " + std::to_string(enemyRankData->EnemyRankId()) + " names no enemy "
            + std::to_string(enemyRankData->EnemyId()));
        return nullptr;
    }
    auto const model = BattleResource::GetEnemyController(enemy->ModelAssetId());
    auto* engine = platform::engine::GameEngine();
    auto* object = model && engine ? model->Instantiate(*engine, BattleManager::EnemyRoot()) : nullptr;
    auto* self = object ? object->GetComponent<EnemyController>() : nullptr;
    if (!self) {
        // A model that did not load was named as an error by the battle's load; each spawn only says it is left out.
        std::string const line = "EnemyController: no enemy model '" + enemy->ModelAssetId() + "' for rank "
            + std::to_string(enemyRankData->EnemyRankId()) + "; the enemy is left out";
        if (model)
            platform::Log::Error(line);
        else
            platform::Log::Warning(line);
        // An instance without the enemy component is of no use to the battle and would otherwise
        // stay in the scene under the enemy root.
        if (object)
            engine->Destroy(*object);
        return nullptr;
    }
    // Setup comes before the listing, so code that walks the battle's enemy list does not meet one
    // without rank data or HP.
    self->Setup(std::move(enemyRankData), pos, std::move(onReleased), noScore);
    BattleManager::AddEnemyController(self);
    self->NoteListing(true);
    // The first skill can run arbitrary effects, possibly ending this enemy. The reference then
    // yields null instead of a dangling pointer.
    platform::engine::Ref<EnemyController> made(self);
    self->OnFirstSkillExecute();
    return made.Get();
}

EnemyController* EnemyController::Setup(std::shared_ptr<Data::EnemyRankData const> enemyRankData, Vector3 pos,
    std::function<void()> released, bool isNoScore)
{
    m_enemyRankData = std::move(enemyRankData);
    onReleased = std::move(released);
    m_maxHp = m_enemyRankData->Hp();
    isBoss = m_enemyRankData->IsBoss();
    noScore = isNoScore;
    auto const pattern = EnemyData() ? EnemyData()->AttackPattern() : Data::EnemyAttackPattern::None;
    // The attack pattern decides which area the enemy walks to. OnTriggerEnter and OnTriggerExit
    // compare area tags with this name.
    stayAreaTagName = BattleManager::GetEnemyStayAreaTagName(pattern);
    for (auto const& zone : damageColliders) {
        if (auto* hit = zone.Get()) {
            hit->Setup(*this);
            // Damage zones start switched off, so an enemy still on its way in is not hit through
            // them. The first battle area it enters turns them on.
            hit->SetZoneEnabled(false);
        }
    }
    for (auto const& zone : defenseColliders) {
        if (auto* defence = zone.Get())
            defence->Setup(*this);
    }
    // A raid boss resumes with the HP left to it, while m_maxHp keeps the rank's full value. A
    // remainder of 0 counts as none given and starts the boss at full HP.
    std::int32_t const remain = BattleManager::BossRemainHp();
    hp = BattleManager::IsRaidBattle() && isBoss && remain > 0 ? remain : m_maxHp;
    enemyTecSkillManager = std::make_shared<EnemyTecSkillManager>(*this, false);
    conditionStatus.Reset();
    // Its own copies: each enemy fires each special once.
    attackSpecials = EnemyData() && EnemyData()->AttackSpecials() ? *EnemyData()->AttackSpecials() : std::vector<Data::EnemyAttackSpecial> {};

    // All weapon objects are switched off and one of those that still resolve is picked at random,
    // so the enemy shows a single weapon. With no weapons the random pick is skipped, as there
    // would be no valid index.
    std::vector<platform::engine::SceneObject*> weapons;
    for (auto const& weapon : goWeapons) {
        if (auto* object = weapon.Get()) {
            object->SetActive(false);
            weapons.push_back(object);
        }
    }
    if (!weapons.empty())
        weapons[static_cast<std::size_t>(platform::engine::GameRandomRange(0, static_cast<std::int32_t>(weapons.size())))]->SetActive(true);

    auto& transform = Object().GetTransform();
    float fadeTime = 0.0f;
    // A stationary enemy is placed at a fixed z of -1 with a fixed rotation and idles at once. The
    // others keep the z they were given and start running, which also gives a boss its fade time.
    if (pattern == Data::EnemyAttackPattern::NoMove) {
        transform.SetPosition({ pos.x, pos.y, -1.0f });
        transform.SetRotation(platform::engine::Quaternion::Euler(NoMoveEulerAngles));
        OnIdle();
    } else {
        transform.SetPosition(pos);
        OnMove();
        fadeTime = RunningFadeTime;
    }
    if (isBoss)
        BossController::BossAppeared(this, fadeTime);
    // The gauge must have its final bar before ChangeConditionUI colours it. Speed and colour are
    // set here even though the enemy has no conditions of its own yet, because those of the field
    // may already apply.
    uiHp.Setup(hp, m_maxHp, isBoss);
    SetSpeedRate();
    ChangeConditionUI();
    return this;
}

Data::EnemyData const* EnemyController::EnemyData() const { return m_enemyRankData ? m_enemyRankData->EnemyData().get() : nullptr; }

// MySelf matches no enemy here, so a condition meant for its owner alone has to be applied without
// asking this. The last return covers values outside the enum.
bool EnemyController::IsTarget(EnemyTargetType target) const
{
    switch (target) {
    case EnemyTargetType::EnemyAll: return true;
    case EnemyTargetType::BossEnemyOnly: return isBoss;
    case EnemyTargetType::NormalEnemyOnly: return !isBoss;
    case EnemyTargetType::MySelf: return false;
    }
    return false;
}

// Outside a battle or without a field the sums are all zero, so the callers can add them without a
// check.
EnemyConditionStatus EnemyController::FieldSums() const
{
    auto* manager = BattleManager::IsValid() ? BattleManager::Instance() : nullptr;
    return manager && manager->field ? manager->field->EnemySums(isBoss) : EnemyConditionStatus {};
}

std::int32_t EnemyController::Effective(std::int32_t rank, std::int32_t flat, std::int32_t percent)
{
    // Only the rank value is scaled, in float and multiplying first.
    return rank + flat + BattleMath::Floor(static_cast<float>(percent) * static_cast<float>(rank) / 100.0f);
}

// The member pointers let the four stat getters share one rule. Own and field percentages are
// added before scaling, so 10 and 20 count as one 30 percent and do not compound. The result may
// drop below zero: a rank value of 100 at -150 percent gives -50.
std::int32_t EnemyController::Stat(std::int32_t (Data::EnemyRankData::*rank)() const, std::int32_t EnemyConditionStatus::*flat,
    std::int32_t EnemyConditionStatus::*percent) const
{
    if (!m_enemyRankData)
        return 0;
    auto const field = FieldSums();
    return Effective((*m_enemyRankData.*rank)(), conditionStatus.*flat + field.*flat, conditionStatus.*percent + field.*percent);
}

std::int32_t EnemyController::GetPhysicalAttack() const
{
    return Stat(&Data::EnemyRankData::PhysicalAttack, &EnemyConditionStatus::PhysicalAttack, &EnemyConditionStatus::PhysicalAttackPCT);
}

std::int32_t EnemyController::GetMagicalAttack() const
{
    return Stat(&Data::EnemyRankData::MagicalAttack, &EnemyConditionStatus::MagicalAttack, &EnemyConditionStatus::MagicalAttackPCT);
}

std::int32_t EnemyController::GetPhysicalDefense() const
{
    return Stat(&Data::EnemyRankData::PhysicalDefense, &EnemyConditionStatus::PhysicalDefense, &EnemyConditionStatus::PhysicalDefensePCT);
}

std::int32_t EnemyController::GetMagicalDefense() const
{
    return Stat(&Data::EnemyRankData::MagicalDefense, &EnemyConditionStatus::MagicalDefense, &EnemyConditionStatus::MagicalDefensePCT);
}

std::int32_t EnemyController::GetDefense(bool isPhysical) const
{
    if (!enemyTecSkillManager)
        return 0;
    // The defence used here comes from the skill manager, not from the getters above. It is held
    // at zero, so strong debuffs do not turn into a negative defence.
    return std::max(0, isPhysical ? enemyTecSkillManager->PhysicalDefense() : enemyTecSkillManager->MagicalDefense());
}

float EnemyController::GetSlowRate() const
{
    // The cap is applied again to the total, since two slows of 0.6 would otherwise add up to 1.2.
    return std::min(conditionStatus.SlowRate + FieldSums().SlowRate, EnemyConditionStatus::MaxSlowRate);
}

namespace {

// Own and field slow, less the rank's resistance, while speed may change.
float SpeedRateOf(EnemyController const& enemy, float slowRate)
{
    float slow = 0.0f;
    // A slow of 0.5 against a resistance of 20 counts as 0.5 * 0.8 = 0.4, which leaves a rate of
    // 0.6. A resistance of 100 cancels the slow. Above 100 the slow turns negative, and the clamp
    // keeps that from speeding the enemy up.
    if (enemy.canChangeSpeed && enemy.EnemyRankData())
        slow = slowRate * (1.0f - static_cast<float>(enemy.EnemyRankData()->ResistanceValue()) / 100.0f);
    return std::clamp(1.0f - slow, 0.0f, 1.0f);
}

void ShowConditionColor(EnemyController& enemy, bool isFieldPoisonReaching)
{
    // Poison on the field colours the bar just like the enemy's own, so when one of the two ends
    // the colour stays for as long as the other lasts.
    bool const poisoned = isFieldPoisonReaching || enemy.IsHaveCondition(Data::ConditionType::ConditionPoison);
    platform::engine::Color const color = poisoned ? EnemyController::PoisonColor : platform::engine::Color { 1.0f, 1.0f, 1.0f, 1.0f };
    if (enemy.isBoss)
        BossController::ChangeHpColor(color);
    else
        enemy.uiHp.ChangeHpColor(color);
}

}

void EnemyController::SetSpeedRate()
{
    // The field is asked only when the slow counts.
    speedRate = SpeedRateOf(*this, canChangeSpeed && m_enemyRankData ? GetSlowRate() : 0.0f);
}

void EnemyController::ChangeConditionUI()
{
    auto* manager = BattleManager::IsValid() ? BattleManager::Instance() : nullptr;
    ShowConditionColor(*this, manager && manager->field && manager->field->IsPoisonReaching(isBoss));
}

// The field passes in its new slow and poison state, so they need not be looked up again for this
// enemy. The sum and the cap must match GetSlowRate, or the speed would jump at the next change of
// the enemy's own conditions.
void EnemyController::OnFieldConditionChanged(float fieldSlowRate, bool isFieldPoisonReaching)
{
    speedRate = SpeedRateOf(*this, std::min(conditionStatus.SlowRate + fieldSlowRate, EnemyConditionStatus::MaxSlowRate));
    ShowConditionColor(*this, isFieldPoisonReaching);
}

// TakeDamage calls this after each surviving hit while adversity holds, so an existing aura ends
// it early. If the aura could not be made, the next such hit tries again.
void EnemyController::CreateAdversityAura()
{
    if (vfxAdversityAura)
        return;
    auto* model = animator.Get();
    auto* parent = model ? model->Object().Parent() : nullptr;
    auto* aura = parent ? BattleVfx::CreateAdversityAura(parent) : nullptr;
    if (!aura)
        return;
    aura->GetTransform().SetLocalPosition(AdversityAuraPosition);
    vfxAdversityAura = aura;
}

bool EnemyController::IsHaveCondition(Data::ConditionType condition) const
{
    return std::any_of(conditionDataCollection.begin(), conditionDataCollection.end(),
        [condition](auto const& data) { return data && data->Type == condition; });
}

bool EnemyController::IsHaveImmunityCondition(Data::ConditionType condition) const
{
    // Immunities are conditions of their own, numbered at a fixed offset: immunity to condition n
    // is looked up as n + ImmunitySkillBaseNum.
    auto const immunity = static_cast<Data::ConditionType>(static_cast<std::int32_t>(condition) + Data::SkillData::ImmunitySkillBaseNum);
    return IsHaveCondition(immunity);
}

void EnemyController::AddCondition(std::shared_ptr<ConditionData> conditionData)
{
    if (!conditionData || IsDead())
        return;
    // Conditions of the same type are not merged. Two of them sit side by side, both count in the
    // sums, and each ends on its own.
    conditionDataCollection.push_back(std::move(conditionData));
    OnConditionCountChanged();
}

void EnemyController::AddCondition(Data::ConditionType conditionType, std::int32_t effectValue, float effectTime, EnemyTargetType enemyTarget)
{
    if (IsDead())
        return;
    // The end callback may come after the enemy is gone, so it holds a checked reference and not
    // the bare pointer.
    platform::engine::Ref<EnemyController> self(this);
    AddCondition(ConditionData::StartCondition(*this, conditionType, effectValue, effectTime, 0.0f, enemyTarget, 0, Data::ConditionAddType::Default,
        nullptr, 1.0f, {}, false, {}, [self](std::shared_ptr<ConditionData> const& ended) {
            if (self)
                self->RemoveCondition(ended);
        }));
}

void EnemyController::RemoveCondition(std::shared_ptr<ConditionData> const& condition)
{
    // The match is by identity, not by type or value, so of two equal conditions the one that
    // ended is removed. One that is no longer listed is ignored, which also covers callbacks that
    // arrive during ClearConditions.
    auto const found = std::find(conditionDataCollection.begin(), conditionDataCollection.end(), condition);
    if (found == conditionDataCollection.end())
        return;
    conditionDataCollection.erase(found);
    OnConditionCountChanged();
}

void EnemyController::ClearConditions()
{
    if (conditionDataCollection.empty())
        return;
    // Released first, so their timers end without calling back into a list being emptied.
    auto const ended = std::exchange(conditionDataCollection, {});
    for (auto const& condition : ended) {
        if (condition)
            condition->OnRecovery();
    }
    // The sums are rebuilt once for the whole batch, not once per condition.
    OnConditionCountChanged();
}

void EnemyController::OnConditionCountChanged()
{
    // This has to come first, because SetSpeedRate below reads the slow rate it computes.
    conditionStatus.Update(conditionDataCollection);
    if (enemyTecSkillManager)
        enemyTecSkillManager->SetTecSkillParameter(conditionDataCollection);
    SetSpeedRate();
    ChangeConditionUI();
}

// Picks the first zone that is not critical, whatever its collider type, whereas the head is
// looked up by type. Both return null when nothing fits.
EnemyDamageCollider* EnemyController::GetEnemyDamageColliderBody() const
{
    for (auto const& zone : damageColliders) {
        if (auto* hit = zone.Get(); hit && !hit->IsCritical())
            return hit;
    }
    return nullptr;
}

EnemyDamageCollider* EnemyController::GetEnemyDamageColliderHead() const
{
    for (auto const& zone : damageColliders) {
        if (auto* hit = zone.Get(); hit && hit->ColliderType() == EnemyColliderType::Head)
            return hit;
    }
    return nullptr;
}

void EnemyController::SetDamageCollidersEnabled(bool enabled)
{
    for (auto const& zone : damageColliders) {
        if (auto* hit = zone.Get())
            hit->SetZoneEnabled(enabled);
    }
}

void EnemyController::OnFixedStep()
{
    if (!m_enemyRankData || IsDead())
        return;
    if (enemyState == EnemyState::Move)
        Move();
    else
        DecideAttack();
}

void EnemyController::Move()
{
    auto* target = BattleManager::EnemyMoveTarget();
    if (!target)
        return;
    auto& transform = Object().GetTransform();
    Vector3 const goal = target->GetTransform().Position();
    // A fixed distance per physics step, whatever the step's length.
    Vector3 position = MoveTowards(transform.Position(), goal, MoveSpeed());
    // Only a boss has a stop line, the z of the enemy root. If that is 3 and the step would end at
    // 2.9, the boss is put at exactly 3 and goes idle below.
    auto* root = isBoss ? BattleManager::EnemyRoot() : nullptr;
    float const rootZ = root ? root->GetTransform().Position().z : 0.0f;
    bool const stops = root && position.z <= rootZ;
    if (stops)
        position.z = rootZ;
    transform.SetPosition(position);
    // Facing the target: turned again only when the direction changed, as
    // the world rotation is the costly part of a step.
    Vector3 const delta = goal - position;
    // On top of the target there is no direction to face, so the last rotation is kept.
    if (delta.x != 0.0f || delta.z != 0.0f) {
        // The yaw is measured from the z axis: a target straight along +x gives 90 degrees, one
        // along -z gives 180.
        float const yaw = std::atan2(delta.x, delta.z) * 180.0f / std::numbers::pi_v<float>;
        if (yaw != m_facingYaw) {
            m_facingYaw = yaw;
            transform.SetRotation(platform::engine::Quaternion::Euler({ 0.0f, yaw, 0.0f }));
        }
    }
    if (stops)
        OnIdle();
}

void EnemyController::OnTriggerEnter(platform::physics::TriggerContact const& contact)
{
    // Contacts of another body are ignored, so the tags below describe where this enemy itself
    // stands.
    if (&contact.body.Object() != &Object() || IsDead())
        return;
    std::string const& tag = contact.trigger.Object().Tag();
    if (IsBattleArea(tag)) {
        // The zones are switched on at the first battle area alone. Walking on into the next one
        // just updates the tag.
        if (!m_isInBattleArea)
            SetDamageCollidersEnabled(true);
        m_isInBattleArea = true;
        m_currentAreaTag = tag;
    }
    if (tag != stayAreaTagName)
        return;
    // The enemy keeps walking for a random time after entering its stop area, so enemies that
    // arrive together come to rest at different depths.
    float const wait = platform::engine::GameRandom(Object().GetEngine().GetRandom()).Range(0.0f, MaxStayWaitSeconds);
    platform::engine::Ref<EnemyController> self(this);
    SceneBehaviourExtensions::DelayAction(this, wait, [self] {
        // During the wait the enemy may have died, been hit or stopped, and its newer state must
        // not be overwritten.
        if (!self || self->enemyState != EnemyState::Move)
            return;
        self->OnIdle();
        self->canAttack = true;
    });
}

void EnemyController::OnTriggerExit(platform::physics::TriggerContact const& contact)
{
    if (&contact.body.Object() != &Object())
        return;
    // Areas can overlap. If the next one was entered before this one is left, the tag already
    // names the new area and must stay.
    if (contact.trigger.Object().Tag() == m_currentAreaTag)
        m_currentAreaTag.clear();
    // An enemy still walking at the far edge of its stop area halts there, even if its random wait
    // has not run out.
    if (contact.trigger.Object().Tag() == stayAreaTagName && enemyState == EnemyState::Move)
        OnIdle();
}

void EnemyController::OnIdle()
{
    // Asking for the current state again does nothing, so the animation is not restarted.
    if (enemyState == EnemyState::Idle || IsDead())
        return;
    enemyState = EnemyState::Idle;
    PlayAnimation(AnimationIdle, {});
}

void EnemyController::OnMove()
{
    if (enemyState == EnemyState::Move || IsDead())
        return;
    enemyState = EnemyState::Move;
    PlayAnimation(AnimationRun, {});
}

// Makes the change as well as testing for it: after true the enemy is already in the new state,
// and the caller has to start what belongs to it.
bool EnemyController::CanUpdateState(EnemyState state)
{
    if (IsDead() || enemyState == state)
        return false;
    enemyState = state;
    return true;
}

void EnemyController::PlayAnimation(std::string const& animationName, std::function<void()> onCompleted)
{
    // Once the death motion was requested no other motion is accepted, so a late callback cannot
    // pull the model out of it.
    if (isCallDeath)
        return;
    if (animationName == AnimationDeath) {
        isCallDeath = true;
        // A motion chosen earlier in this frame leaves its trigger pending; any
        // state takes it, so it would lead out of the death, which never ends.
        if (auto* model = animator.Get(); model && model->Controller()) {
            for (auto const& trigger : model->Controller()->triggers)
                model->ResetTrigger(trigger);
        }
    }
    platform::engine::Ref<EnemyController> self(this);
    AnimatorExtensions::SetTrigger(animator.Get(), this, animationName, 0, [self, onCompleted = std::move(onCompleted)] {
        // The completion is dropped if the enemy died in the meantime, so the end of a stagger or
        // attack cannot revive its state. For the same reason a callback passed with the death
        // motion would not run.
        if (self && !self->IsDead() && onCompleted)
            onCompleted();
    });
}

// Returns true only for the hit that kills. Zero or negative damage and hits on a dead enemy
// change nothing and return false.
bool EnemyController::TakeDamage(std::int32_t damage, EnemyDamageFlags flg, bool isDefensibleDamage)
{
    if (damage <= 0 || IsDead())
        return false;
    bool const critical = IsCriticalDamage(flg);
    // Asked only when something is counted: a field poison hits every enemy at once.
    auto* questLog = isBoss || critical ? BattleManager::QuestLog() : nullptr;
    if (isBoss && questLog && BattleManager::IsRaidBattle())
        questLog->AddRaidBossDamage(std::min(damage, hp));
    hp = std::max(hp - damage, 0);
    if (isBoss)
        BossController::OnBossHpChanged(*this);
    if (critical && questLog)
        questLog->AddCriticalCount(1);
    if (hp <= 0) {
        if (critical) {
            if (questLog)
                questLog->AddCriticalKillCount();
            // The index selects the death motion and must be set before OnDead triggers it.
            if (auto* model = animator.Get())
                model->SetInteger(ParameterDeathIndex, 1);
        }
        // A kill whose flag is exactly Skill earns no combo.
        OnDead(flg, flg != EnemyDamageFlags::Skill);
        return true;
    }
    OnHpDamageAnimation(critical);
    if (enemyTecSkillManager) {
        // The conditions are the same as before the hit but the HP is not, so skill values that
        // depend on it are worked out again before adversity is tested.
        enemyTecSkillManager->SetTecSkillParameter(conditionDataCollection);
        if (enemyTecSkillManager->IsAdversity())
            CreateAdversityAura();
    }
    if (isDefensibleDamage)
        DamageBreakParry(damage);
    return false;
}

void EnemyController::OnHpDamageAnimation(bool isCritical)
{
    uiHp.PlayDamageAnimation(hp);
    // Only a critical hit staggers, and not a heavy enemy nor during a skill or special attack.
    bool const isHeavy = enemyTecSkillManager && enemyTecSkillManager->IsHeavy();
    if (!isCritical || isHeavy || enemyState == EnemyState::SkillAttack || isAttackSpecial)
        return;
    // The end of a special is run while the old state still stands, since OnDamage replaces it.
    RunSpecialEnd();
    OnDamage(0.0f);
}

void EnemyController::OnDamage(float delayTime)
{
    if (enemyState == EnemyState::Damage || IsDead())
        return;
    // The interrupted state is remembered so that the end of the stagger can lead back to it.
    EnemyState const previous = enemyState;
    enemyState = EnemyState::Damage;
    EndAttackAtStop(false);
    platform::engine::Ref<EnemyController> self(this);
    PlayAnimation(AnimationDamage, [self, previous, delayTime] {
        if (!self)
            return;
        switch (previous) {
        case EnemyState::Move:
            // The state is still Damage here, so OnMove passes its own check and starts the run
            // animation again.
            self->OnMove();
            break;
        case EnemyState::Attack:
        case EnemyState::DefensibleAttack:
            // An interrupted attack is not resumed; the enemy idles instead. With a delay it must
            // also wait out its interval: an interval of 2 seconds and a delayTime of 1.5 block
            // attacks for 3.5 seconds. A critical hit passes 0 and adds no such wait.
            self->enemyState = EnemyState::Idle;
            if (delayTime > 0.0f && self->m_enemyRankData) {
                self->StopAttackDelay();
                self->canAttack = false;
                self->attackDelayHandle = SceneBehaviourExtensions::DelayAction(self.Get(), self->m_enemyRankData->AttackInterval() + delayTime, [self] {
                    if (self)
                        self->canAttack = true;
                });
            }
            break;
        default:
            self->enemyState = previous;
            break;
        }
    });
}

void EnemyController::StopAttackDelay()
{
    if (attackDelayHandle != platform::engine::RoutineHandle {})
        StopRoutine(attackDelayHandle);
    // An empty handle means no wait is pending, so a second call does not stop a routine that has
    // already ended.
    attackDelayHandle = {};
}

void EnemyController::OnDead(EnemyDamageFlags flg, bool isAddCombo)
{
    if (IsDead())
        return;
    // Set before anything else, because the calls below can lead back into this class, and the
    // dead state makes those calls return early.
    enemyState = EnemyState::Dead;
    m_isInBattleArea = false;
    SetDamageCollidersEnabled(false);
    EndAttackAtStop(true);
    ClearConditions();
    // With speed changes off the rate becomes exactly 1. Clearing the enemy's own conditions is
    // not enough for that, as a slow from the field would still count.
    canChangeSpeed = false;
    SetSpeedRate();
    PlayAnimation(AnimationDeath, {});
    uiHp.PlayDeadAnimation();
    StopAttackDelay();
    auto const pattern = EnemyData() ? EnemyData()->AttackPattern() : Data::EnemyAttackPattern::None;
    // The enemy's own death sound wins over the common one of its attack pattern.
    Audio::AudioManager::OnPlaySE(seDeath ? seDeath : BattleResource::GetAudioClipEnemyDeath(pattern));
    if (auto* score = BattleManager::Score()) {
        // noScore holds back just the score. Combo, drops and kill counts are still given.
        if (!noScore)
            score->AddStoreScore(m_enemyRankData->EarnExp(), IsCriticalDamage(flg));
        if (!BattleManager::IsAutoBattle() && isAddCombo)
            score->AddCombo(1);
    }
    if (auto* questLog = BattleManager::QuestLog()) {
        float const dropRate = BattleManager::IsValid() ? BattleManager::Instance()->hero->GetDropEnhanceRate() : 0.0f;
        // A drop rate of 0.25 with a drop count of 4 adds 5 items. The value is passed on as a
        // float, not rounded here.
        questLog->AddEnhanceItems((1.0f + dropRate) * static_cast<float>(m_enemyRankData->DropCount()));
        questLog->AddKillCount(1);
        questLog->AddKillEnemyList(m_enemyRankData->EnemyId());
        if (IsKinfeDamage(flg))
            questLog->AddKillCountByKnife();
    }
    // Called after score, drops and kills are recorded, so the boss's own rewards are in the log
    // when the section is cleared.
    if (isBoss)
        BattleManager::SectionClear();
    if (auto* aura = vfxAdversityAura.Get())
        aura->GetEngine().Destroy(*aura);
    vfxAdversityAura = nullptr;
}

// Kills without a hit. It goes through OnDead, so drops and kill counts are still recorded, but it
// gives no combo and adds no raid damage.
void EnemyController::TakeSystemDeadDamage()
{
    if (IsDead())
        return;
    hp = 0;
    if (isBoss)
        BossController::OnBossHpChanged(*this);
    OnDead(EnemyDamageFlags::None, false);
}

void EnemyController::OnRelease()
{
    if (m_isReleased)
        return;
    m_isReleased = true;
    // The enemy leaves the list before the callback runs, so the callback sees the battle without
    // it. OnDestroy repeats this removal and the listing note, so both must tolerate a second
    // call.
    BattleManager::RemoveEnemyController(this);
    NoteListing(false);
    // The callback is taken out of the member before the call, so it cannot run twice.
    if (auto released = std::exchange(onReleased, {}))
        released();
    Object().GetEngine().Destroy(Object());
}

void EnemyController::OnDestroy()
{
    // The bars' tweens sleep between hits, where no owner check reaches them.
    uiHp.KillBarTweens();
    uiBreakParryHp.KillBarTweens();
    // An enemy that goes with its scene leaves the list without a release.
    BattleManager::RemoveEnemyController(this);
    NoteListing(false);
}

void EnemyController::RegisterReader(platform::engine::Engine& engine)
{
    auto& readers = platform::engine::GameService<platform::assets::ComponentReaders>(engine);
    // A second registration for the same engine is skipped, which makes this callable more than
    // once.
    if (readers.Find(ComponentType))
        return;
    readers.Register(ComponentType, [](platform::engine::SceneObject& object, boost::json::object const& fields, platform::assets::TemplateContext& context) {
        using platform::assets::TemplateFields;
        platform::engine::Ref<EnemyController> enemy(&object.AddComponent<EnemyController>());
        enemy->moveSpeed = TemplateFields::Float(fields, "moveSpeed", DefaultMoveSpeed);
        enemy->pictureBookDisplayScale = TemplateFields::Float(fields, "pictureBookDisplayScale", 1.0f);
        enemy->pictureBookDisplayX = TemplateFields::Float(fields, "pictureBookDisplayX", 0.0f);
        enemy->pictureBookDisplayY = TemplateFields::Float(fields, "pictureBookDisplayY", 0.0f);
        if (auto se = TemplateFields::String(fields, "seDeath"); !se.empty())
            enemy->seDeath = context.Clip(se);
        // Paths are copied into strings now and resolved later, because the fields are held by
        // reference and the deferred step does not capture them.
        std::string const animatorPath = TemplateFields::String(fields, "animator");
        auto paths = [&fields](char const* key) { return BattleTemplateComponents::Paths(fields, key); };
        ReadAttackFields(*enemy, fields, context);
        auto weaponPaths = paths("goWeapons");
        auto hitPaths = paths("damageColliders");
        auto defencePaths = paths("defenseColliders");
        // The children exist once the whole template is built.
        std::string gaugePaths[3];
        if (auto const* gauge = fields.if_contains("uiHp"); gauge && gauge->is_object()) {
            gaugePaths[0] = TemplateFields::String(gauge->as_object(), "canvasGroup");
            gaugePaths[1] = TemplateFields::String(gauge->as_object(), "sliderSerial");
            gaugePaths[2] = TemplateFields::String(gauge->as_object(), "sliderDiff");
        }
        context.Later([enemy, animatorPath, weaponPaths, hitPaths, defencePaths, gaugePaths, &context] {
            if (!enemy)
                return;
            // Without a path the animator is expected on the enemy's own object.
            auto* model = animatorPath.empty() ? &enemy->Object() : context.Find(animatorPath);
            enemy->animator = model ? model->GetComponent<platform::anim::Animator>() : nullptr;
            if (!enemy->animator)
                context.Fail("no animator at '" + animatorPath + "' for the enemy");
            auto zones = [&context](std::vector<std::string> const& zonePaths, auto& into) {
                for (auto const& path : zonePaths) {
                    auto* zoneObject = context.Find(path);
                    auto* zone = zoneObject ? zoneObject->GetComponent<EnemyDamageCollider>() : nullptr;
                    if (zone)
                        into.emplace_back(zone);
                    else
                        context.Fail("no enemy zone at '" + path + "'");
                }
            };
            // An empty gauge path is allowed and leaves the reference null. A path that is given
            // but leads to no fitting component is a failure.
            auto find = [&context]<typename T>(std::string const& path, platform::engine::Ref<T>& into) {
                auto* part = path.empty() ? nullptr : context.Find(path);
                into = part ? part->GetComponent<T>() : nullptr;
                if (!path.empty() && !into)
                    context.Fail("no gauge part at '" + path + "'");
            };
            find(gaugePaths[0], enemy->uiHp.canvasGroup);
            find(gaugePaths[1], enemy->uiHp.sliderSerial);
            find(gaugePaths[2], enemy->uiHp.sliderDiff);
            zones(hitPaths, enemy->damageColliders);
            zones(defencePaths, enemy->defenseColliders);
            for (auto const& path : weaponPaths) {
                if (auto* weapon = context.Find(path))
                    enemy->goWeapons.emplace_back(weapon);
                else
                    context.Fail("no weapon object '" + path + "'");
            }
        });
    });
}

}
