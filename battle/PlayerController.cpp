#include "battle/PlayerController.h"

#include "battle/BattleManager.h"
#include "battle/BattleMath.h"
#include "battle/BattleResource.h"
#include "battle/BattleScoreFlow.h"
#include "battle/BattleTimer.h"
#include "battle/BattleVfx.h"
#include "battle/ConditionData.h"
#include "battle/EnemyController.h"
#include "battle/EnemyDamageCollider.h"
#include "battle/PlayerConditionList.h"
#include "battle/PlayerSkillExecutor.h"
#include "battle/PlayerStats.h"
#include "battle/SkillVfxController.h"
#include "data/DB.h"
#include "data/master/DiceRollData.h"
#include "data/master/RankData.h"
#include "data/master/SkillRequirements.h"
#include "data/player/User.h"
#include "foundation/BRUtils.h"
#include "foundation/SceneBehaviourExtensions.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/inhouse/TouchUtil.h"
#include "foundation/inhouse/VfxFinishType.h"
#include "foundation/inhouse/VibrationContorller.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace Brenmar::Battle {

using platform::engine::Vector2;
using platform::engine::Vector3;
using Pellorin::TouchInfo;
using Pellorin::TouchUtil;

namespace {

std::int32_t Shown(std::int32_t base, std::int32_t flat, std::int32_t percent) { return base + flat + BattleMath::PercentOf(percent, base); }

std::int32_t Power(PlayerStats const& hero, std::int32_t base, std::int32_t flat, std::int32_t percent)
{
    return BattleMath::Floor(hero.StaminaBonusRate() * static_cast<float>(base)) + flat + BattleMath::PercentOf(percent, base);
}

PlayerController* Hero() { return PlayerController::IsValid() ? PlayerController::Instance() : nullptr; }

EnemyDamageCollider* ZoneOf(platform::physics::Collider const* collider)
{
    return collider ? collider->Object().GetComponent<EnemyDamageCollider>() : nullptr;
}

// floor(percent × 0.01 × of) in whole numbers: float's 0.01 makes 10 % of 100 come out as 9.
std::int32_t FloorPercentOf(std::int32_t percent, std::int32_t of)
{
    return static_cast<std::int32_t>(std::floor(static_cast<double>(percent) * static_cast<double>(of) / 100.0));
}

bool IsDefensible(EnemyColliderType type) { return type == EnemyColliderType::Defensible || type == EnemyColliderType::DefensibleDamage; }

}

// --- Statics

std::int32_t PlayerController::MaxHp()
{
    auto* self = Hero();
    return self ? self->maxHp : 0;
}

bool PlayerController::IsDeaded()
{
    auto* self = Hero();
    return self && self->isDeaded;
}

float PlayerController::GetHpPercentage()
{
    auto* self = Hero();
    return self && self->maxHp > 0 ? static_cast<float>(self->hp) / static_cast<float>(self->maxHp) : 0.0f;
}

bool PlayerController::IsProtection()
{
    auto* self = Hero();
    return self && self->protectionHp > 0;
}

float PlayerController::GetStaminaLimitTime()
{
    auto* self = Hero();
    if (!self || !self->status)
        return 0.0f;
    return self->status->AttackStamina + self->conditionStatus.AttackStamina;
}

float PlayerController::GetSkillChargeSpeedRate()
{
    auto* self = Hero();
    return self ? self->skillChargeSpeedRate : 0.0f;
}

float PlayerController::GetDropEnhanceRate()
{
    auto* self = Hero();
    return self && self->status ? self->status->DropEnhanceRate : 0.0f;
}

void PlayerController::TakeDamage(std::int32_t damage, bool isConditionDamage, Data::ConditionType condition, bool isNoDie, bool isAttackedCount)
{
    if (auto* self = Hero())
        self->Damage(damage, isConditionDamage, condition, isNoDie, isAttackedCount);
}

void PlayerController::TakeDeadDamage()
{
    auto* self = Hero();
    if (!self)
        return;
    std::int32_t const damage = self->protectionHp > 0 ? self->protectionHp : self->maxHp;
    self->Damage(damage, false, Data::ConditionType::None, false, true);
}

void PlayerController::OnRecoveryHealSkill(std::int32_t value, bool isRevival)
{
    if (auto* self = Hero())
        self->Heal(value, isRevival);
}

void PlayerController::OnRecoveryStaminaSkill(std::int32_t value)
{
    if (auto* self = Hero(); self && self->hp > 0)
        self->OnReveoryStamina(static_cast<float>(value) * 0.01f, true);
}

void PlayerController::OnExecuteDiceRoll(Data::DiceRollData const& dice)
{
    auto* self = Hero();
    if (!self)
        return;
    float const value = dice.effectValue;
    auto const addBuff = [self](Data::ConditionType type, std::int32_t effectValue) {
        if (!self->conditionDataCollection)
            return;
        // The dice's buffs last for the rest of the battle and show no icon.
        auto condition = ConditionData::StartCondition(*self, type, effectValue, 0.0f, 0.0f, EnemyTargetType::EnemyAll, 0,
            Data::ConditionAddType::Default, nullptr, 1.0f, {}, false, {}, self->conditionDataCollection->LeaveListAction());
        self->conditionDataCollection->AddCondition(std::move(condition), std::nullopt);
    };
    switch (dice.rollType) {
    case 0: // HpRecovery
        self->Heal(BattleMath::Floor(value * static_cast<float>(self->maxHp)), false);
        break;
    case 1: { // HpAdditional
        std::int32_t const bonus = BattleMath::Floor(value * static_cast<float>(self->maxHp));
        self->maxHp += bonus;
        self->Heal(bonus, false);
        break;
    }
    case 2:
        addBuff(Data::ConditionType::BuffPhysicalAttack, BattleMath::Floor(value * static_cast<float>(self->Stats().StatusPhysicalAttack())));
        break;
    case 3:
        addBuff(Data::ConditionType::BuffPhysicalDefense, BattleMath::Floor(value * static_cast<float>(self->Stats().StatusPhysicalDefense())));
        break;
    case 4: // SkillChargeShorten
        self->skillChargeSpeedRate += value;
        break;
    case 5: // UnitSkillRecovery
        BattleManager::OnRecoveryUnitSkillCount(BattleMath::Floor(value));
        break;
    default:
        platform::Log::Warning("PlayerController: dice roll type " + std::to_string(dice.rollType) + " has no effect on the hero");
        break;
    }
}

void PlayerController::ChangeNearAttackRange(float addRange)
{
    if (auto* self = Hero())
        self->nearAttackRangePlus = addRange;
}

void PlayerController::OnDead()
{
    if (auto* self = Hero())
        self->isDeaded = true;
}

Vector2 PlayerController::GetWorldToScreenPosition(Vector3 world)
{
    auto* self = Hero();
    auto const* camera = self ? self->fieldCamera.Get() : nullptr;
    if (!camera)
        return {};
    auto const screen = camera->WorldToScreenPoint(world);
    return { screen.x, screen.y };
}

Vector2 PlayerController::GetWorldToScreenLocalPosition(Vector3 world)
{
    auto* self = Hero();
    auto const screen = GetWorldToScreenPosition(world);
    auto const* canvas = self ? self->uiCanvs.Get() : nullptr;
    if (!canvas)
        return screen;
    return platform::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas, screen, self->uiCamera.Get()).value_or(Vector2 {});
}

// --- Life

void PlayerController::OnCreate()
{
    Base::OnCreate();
    conditionDataCollection = PlayerConditionList::Create(*this, uiCondition);
}

void PlayerController::OnStart()
{
    auto const user = Data::DB::IsLoggedIn() ? Data::DB::User() : nullptr;
    if (!user || !user->WardaneInfo) {
        platform::Log::Warning("PlayerController: no logged-in player with a hero; the hero is not set up");
        return;
    }
    AutoBattleAdjustInterval();
    status = user->WardaneInfo->GetStatus();
    conditionStatus = ConditionStatus(uiCondition);
    conditionDataCollection->onConditionDataUpdate = [this] { ConditionDataUpdate(); };
    hp = maxHp = status->Hp;
    stamina = GetStaminaLimitTime();
    if (uiHp)
        uiHp->Setup(hp, maxHp);
    if (BattleManager::IsAutoBattle())
        AutoBattle();
}

void PlayerController::OnFrame()
{
    if (!BattleManager::IsStateInBattle() || !status)
        return;
    if (conditionStatus.IsStaminaZero)
        stamina = 0.0f;
    auto const touch = TouchUtil::GetTouch();
    bool const onField = touch == TouchInfo::Began || touch == TouchInfo::Moved || touch == TouchInfo::Stationary;
    if (onField && !BattleManager::IsAutoBattle()) {
        OnAttackStartIfNeeded();
        if (touch == TouchInfo::Moved)
            OnTouchMoved();
    } else {
        OnAttackEndIfNeeded();
        OnReveoryStamina(2.0f * GetEngine().GetTime().DeltaTime(), false);
    }
    if (BattleManager::IsAutoBattle() && !isAutoBattle)
        AutoBattle();
    UpdateStaminaGauge();
}

void PlayerController::UpdateStaminaGauge()
{
    auto* gauge = imageStaminaGauge.Get();
    if (!gauge)
        return;
    float const limit = GetStaminaLimitTime();
    // No status or a stamina debuff can leave no limit: an empty gauge, never NaN.
    float const fraction = limit > 0.0f ? std::clamp(stamina / limit, 0.0f, 1.0f) : 0.0f;
    gauge->Object().GetTransform().SetLocalScale({ fraction, 1.0f, 1.0f });
}

float PlayerController::HeroStats::StaminaBonusRate() const { return BattleManager::StaminaBonusRate(); }

// --- Touch

Vector2 PlayerController::GetTouchScreenPosition() const
{
    auto const screen = TouchUtil::TouchPosition();
    auto const* camera = uiCamera.Get();
    if (!camera)
        return { screen.x, screen.y };
    auto const world = camera->ScreenToWorldPoint(screen);
    return { world.x * BattleManager::CanvasPixelPerUnit, world.y * BattleManager::CanvasPixelPerUnit };
}

void PlayerController::OnAttackStartIfNeeded()
{
    if (isEnableAttacked)
        return;
    isEnableAttacked = true;
    isSordAttacked = false;
    touchBeginPosition = touchMoveLastPosition = TouchUtil::GetTouchPosition();
}

std::int32_t PlayerController::SwipeGrowthBonus() const
{
    auto const& growth = conditionStatus.SwipeAttackGrowByTime;
    if (!growth || !growth->SkillRequirement || !growth->SkillRequirement->RateUpValues)
        return 0;
    auto const& rates = *growth->SkillRequirement->RateUpValues;
    auto const n = static_cast<std::int64_t>(rates.size());
    // An interval of 0 would divide by zero: the whole list is reached at once.
    std::int64_t const steps = growth->EffectInterval > 0.0f ? static_cast<std::int64_t>(std::floor(flickTime / growth->EffectInterval)) : n;
    if (steps <= 0 || n <= 0)
        return 0;
    return FloorPercentOf(rates[static_cast<std::size_t>(std::min(n, steps) - 1)], growth->EffectValue);
}

void PlayerController::OnTouchMoved()
{
    float const dt = GetEngine().GetTime().DeltaTime();
    auto const position = TouchUtil::GetTouchPosition();
    if (!isSordAttacked && (position - touchBeginPosition).Magnitude() < flickStartLength)
        return;
    if (!CanUseStamina(dt))
        return;
    flickTime += dt;
    std::int32_t const bonus = SwipeGrowthBonus();
    OnUseStamina(dt);
    if (!isSordAttacked) {
        ++touchTally.swordSwipes;
        flickTrailEffectTarget = BattleVfx::CreateFlickSordVfx();
        if (auto* trail = flickTrailEffectTarget.Get())
            trail->SetActive(true);
    }
    isSordAttacked = true;
    auto const result = OnRaycastHitTargetEnemy(
        [this, bonus](EnemyDamageCollider& zone, Vector3 point, std::int32_t number) {
            OnAttack(zone, point, false, number, conditionStatus.SwipeCriticalProb, bonus);
        },
        std::nullopt, std::max(1, conditionStatus.SwipeAttackNum), enemyAttacks->IsDefensibleAttack());
    if (result) {
        auto* zone = ZoneOf(result->collider);
        if (zone && zone->ColliderType() == EnemyColliderType::Defensible) {
            if (auto* enemy = zone->EnemyController()) {
                platform::engine::Ref<EnemyController> answered(enemy);
                EnemyDefendedType const window = enemy->enemyDefendedType;
                enemyAttacks->TakeDefended(*enemy, TouchUtil::GetTouchDirection(touchMoveLastPosition, position), position);
                // The window closes only when the swipe answered it.
                if (window != EnemyDefendedType::None && answered && answered->enemyDefendedType == EnemyDefendedType::None)
                    ++(window == EnemyDefendedType::Guard ? touchTally.guards : touchTally.parries);
            }
        }
    }
    if (auto* trail = flickTrailEffectTarget.Get()) {
        auto const local = GetTouchScreenPosition();
        trail->GetTransform().SetLocalPosition({ local.x, local.y, 0.0f });
    }
    touchMoveLastPosition = position;
}

void PlayerController::OnAttackEndIfNeeded()
{
    if (!isEnableAttacked)
        return;
    isEnableAttacked = false;
    if (!isSordAttacked && CanUseStamina(TapAttackStaminaCost)) {
        OnUseStamina(TapAttackStaminaCost);
        ++touchTally.knifeThrows;
        OnRaycastHitTargetEnemy([this](EnemyDamageCollider& zone, Vector3 point, std::int32_t) { OnAttack(zone, point, true, 1, 0, 0); },
            std::nullopt, 1, false);
        if (auto* knife = BattleVfx::CreateThrowKnifeVfx(Pellorin::VfxFinishType::Destory)) {
            auto const local = GetTouchScreenPosition();
            knife->GetTransform().SetLocalPosition({ local.x, local.y, 0.0f });
        }
    }
    flickTime = 0.0f;
    isSordAttacked = false;
    lastRaycastHitColliders.reset();
    if (auto* trail = flickTrailEffectTarget.Get())
        trail->SetActive(false);
    if (auto* score = BattleManager::Score())
        score->CheckStoreScore();
}

// --- The attack ray

std::optional<std::vector<platform::physics::CastHit>> PlayerController::GetRaycastHit(
    platform::engine::Ray ray, std::int32_t getHitNum, bool getDefenseFirst) const
{
    auto& physics = platform::engine::GameService<platform::physics::PhysicsWorld>(GetEngine());
    if (getHitNum <= 1 && !getDefenseFirst) {
        auto hit = physics.SphereCast(ray, AttackRayRadius, limitAttackRange);
        if (!hit)
            return std::nullopt;
        return std::vector<platform::physics::CastHit> { *hit };
    }
    auto all = physics.SphereCastAll(ray, AttackRayRadius, limitAttackRange);
    std::reverse(all.begin(), all.end());
    auto const wanted = static_cast<std::size_t>(std::max(getHitNum, 0));
    std::vector<platform::physics::CastHit> selected;
    if (getDefenseFirst) {
        for (auto const& hit : all) {
            if (selected.size() >= wanted)
                break;
            if (auto* zone = ZoneOf(hit.collider); zone && IsDefensible(zone->ColliderType()))
                selected.push_back(hit);
        }
    }
    for (std::size_t i = 0, rest = wanted - selected.size(); i < all.size() && i < rest; ++i)
        selected.push_back(all[i]);
    return selected;
}

std::optional<platform::physics::CastHit> PlayerController::OnRaycastHitTargetEnemy(
    HitCallback const& onHit, std::optional<Vector3> autoTouchPosition, std::int32_t getHitNum, bool getDefenseFirst)
{
    auto* camera = BattleManager::MainCamera();
    if (!camera) {
        platform::Log::Warning("PlayerController: no main camera to cast the attack from");
        return std::nullopt;
    }
    Vector3 const screen = autoTouchPosition ? *autoTouchPosition : TouchUtil::TouchPosition();
    auto const hits = GetRaycastHit(camera->ScreenPointToRay({ screen.x, screen.y }), getHitNum, getDefenseFirst);
    if (!hits)
        return std::nullopt;
    auto const wasMet = [this](platform::physics::Collider const* collider) {
        if (!lastRaycastHitColliders)
            return false;
        return std::any_of(lastRaycastHitColliders->begin(), lastRaycastHitColliders->end(),
            [collider](auto const& met) { return met.Get() == collider; });
    };
    // The callbacks may destroy what was met: the handles say so.
    std::vector<platform::engine::Ref<platform::physics::Collider>> met;
    for (auto const& hit : *hits)
        met.emplace_back(hit.collider);
    std::optional<platform::physics::CastHit> result;
    std::int32_t number = 1;
    for (std::size_t i = 0; i < hits->size(); ++i) {
        auto* collider = met[i].Get();
        if (!collider || wasMet(collider))
            continue;
        Vector3 const point = (*hits)[i].point;
        if (auto* zone = ZoneOf(collider)) {
            if (!result)
                result = (*hits)[i];
            if (zone->ColliderType() != EnemyColliderType::Defensible && zone->EnemyController()) {
                platform::engine::Ref<EnemyDamageCollider> keep(zone);
                onHit(*zone, point, number++);
            }
        } else if (!autoTouchPosition) {
            enemyAttacks->OnWardaenAttackHit(*collider, point);
        }
    }
    lastRaycastHitColliders = std::move(met);
    return result;
}

// --- Stamina

bool PlayerController::CanUseStamina(float value) const
{
    return stamina != 0.0f && stamina >= conditionStatus.CostStaminaRate * value;
}

void PlayerController::OnUseStamina(float value) { stamina = std::max(0.0f, stamina - conditionStatus.CostStaminaRate * value); }

void PlayerController::OnReveoryStamina(float value, bool isFixedValue)
{
    float const rate = isFixedValue ? 1.0f : conditionStatus.RecoveryStaminaRate;
    stamina = std::min(GetStaminaLimitTime(), stamina + rate * value);
}

void PlayerController::OnResetStamina() { stamina = GetStaminaLimitTime(); }

// --- Striking

bool PlayerController::CanNearAttackRange(Vector3 hitPoint) const
{
    if (BattleManager::IsAutoBattle() || conditionStatus.IsRangeUp)
        return true;
    auto const* camera = BattleManager::MainCamera();
    if (!camera)
        return false;
    return (hitPoint - camera->Object().GetTransform().Position()).Magnitude() < nearAttackRange + nearAttackRangePlus;
}

void PlayerController::OnAttack(EnemyDamageCollider& enemyColl, Vector3 hitPos, bool isFarAttack, std::int32_t hitCount,
    std::int32_t swipeCriticalProb, std::int32_t bonusSwipeAttack)
{
    platform::engine::Ref<EnemyDamageCollider> zone(&enemyColl);
    if (!isFarAttack) {
        if (!CanNearAttackRange(hitPos))
            return;
        if (hitCount == 1 && !BattleManager::IsAutoBattle() && skillExecutor) {
            auto const calls = conditionStatus.SwipeRequirements;
            for (auto const& condition : calls) {
                if (condition && !condition->IsFinishSoon())
                    condition->CallSkillFromPlayer(m_stats, *skillExecutor);
            }
        }
    }
    bool const critical = swipeCriticalProb != 0 && BRUtils::isGetProbability(swipeCriticalProb);
    if (!zone)
        return;
    // A break window whose gauge this blow empties is broken as a swipe over it breaks one.
    platform::engine::Ref<EnemyController> struck(zone->EnemyController());
    bool const breakOpen = struck && struck->enemyDefendedType == EnemyDefendedType::BreakParry && struck->breakParryHp > 0;
    std::int32_t const damage = isFarAttack ? zone->TakeThrowKnifeDamage(hitPos) : zone->TakeSwordDamage(hitPos, critical, bonusSwipeAttack);
    if (breakOpen && struck && struck->breakParryHp == 0 && struck->enemyDefendedType == EnemyDefendedType::None && !BattleManager::IsAutoBattle())
        ++touchTally.parries;
    auto const point = GetWorldToScreenLocalPosition(hitPos);
    if (zone->IsCritical() || critical)
        if (auto* text = BattleVfx::CreateCriticalTextVfx(Pellorin::VfxFinishType::Inacitve))
            text->GetTransform().SetLocalPosition({ point.x, point.y, 0.0f });
    if (!BattleManager::IsAutoBattle()) {
        ++touchTally.strikes;
        BattleVfx::CreateEnemyDamageTextVfx(damage, Pellorin::VfxFinishType::Inacitve, point);
    }
}

// --- Damage, healing, revival

void PlayerController::Damage(std::int32_t damage, bool isConditionDamage, Data::ConditionType condition, bool isNoDie, bool isAttackedCount)
{
    // Damage from data can be negative: it never heals.
    if (!BattleManager::IsStateInBattle() || damage <= 0 || isDeaded || !status)
        return;
    if (protectionHp > 0 && !isConditionDamage) {
        protectionHp = std::max(0, protectionHp - damage);
        if (protectionCondition && !protectionCondition->IsFinishSoon())
            protectionCondition->EffectValueChanged = protectionHp;
        if (protectionHp == 0) {
            if (protectionCondition)
                protectionCondition->OnRecovery();
            protectionCondition.reset();
        }
        if (uiHp) {
            uiHp->FillPlayerImageDampingColor(UIHp::DampingColor(Data::ConditionType::Protection));
            uiHp->PlayDamageAnimation(hp, {});
        }
        return;
    }
    if (uiHp)
        uiHp->FillPlayerImageDampingColor(UIHp::DampingColor(condition));
    std::int32_t const start = hp;
    hp = std::max(start - damage, isNoDie ? 1 : 0);
    std::shared_ptr<ConditionData> revival;
    if (hp <= 0 && conditionDataCollection) {
        revival = conditionDataCollection->GetConditionData(Data::ConditionType::Revival);
        if (revival) {
            revival->OnRecovery();
            BattleTimer::Pause(false);
        }
    }
    platform::engine::Ref<PlayerController> self(this);
    auto onAnimated = [self, revival] {
        if (self && revival)
            self->Revive(revival);
    };
    if (uiHp) {
        // Without a revival there is nothing to run when the bar is done.
        uiHp->PlayDamageAnimation(hp, revival ? std::function<void()>(onAnimated) : std::function<void()>());
        uiHp->UpdateHpText(start, hp, maxHp);
    }
    if (conditionStatus.IsHpChangeUpdate)
        RecomputeSums();
    BattleManager::OnShakeFieldCamera();
    if (!isConditionDamage) {
        if (auto* score = BattleManager::Score())
            score->ResetCombo();
        if (isAttackedCount) {
            if (auto* log = BattleManager::QuestLog())
                log->AddAttackedCount();
        }
    }
    Pellorin::VibrationContorller::OnPlaySingle();
    if (hp <= 0) {
        if (!revival) {
            isDeaded = true;
            Audio::AudioManager::OnPlayVoice(BattleResource::GetAuidoClipBrenmarHpNoneDamageVoice());
        } else if (!uiHp) {
            onAnimated();
        }
        return;
    }
    float const half = 0.5f * static_cast<float>(maxHp);
    if (half < static_cast<float>(start) && half >= static_cast<float>(hp))
        Audio::AudioManager::OnPlayVoice(BattleResource::GetAudioClipBrenmarHpHalfDamageVoice());
}

void PlayerController::Revive(std::shared_ptr<ConditionData> const& revival)
{
    if (conditionDataCollection) {
        auto const live = conditionDataCollection->Conditions();
        for (auto const& condition : live) {
            if (condition && !condition->IsAbility)
                condition->OnRecovery();
        }
    }
    platform::engine::Ref<PlayerController> self(this);
    std::int32_t const value = revival->EffectValue;
    BattleVfx::OnPlaySkillCutin(revival->CutinImgId, [self, value] {
        BattleTimer::Unpause();
        if (!self)
            return;
        if (auto* heal = BattleVfx::CreateSkillHealVfx())
            Audio::AudioManager::OnPlaySE(heal->AudioSe());
        self->Heal(FloorPercentOf(value, self->maxHp), true);
        self->OnResetStamina();
    });
}

void PlayerController::Heal(std::int32_t value, bool isRevival)
{
    if (hp <= 0 && !isRevival)
        return;
    std::int32_t const start = hp;
    hp = std::min(hp + std::max(value, 0), maxHp);
    if (uiHp) {
        uiHp->PlayRecoveryAnimation(hp);
        uiHp->UpdateHpText(start, hp, maxHp);
    }
    if (conditionStatus.IsHpChangeUpdate)
        RecomputeSums();
}

// --- Auto battle

void PlayerController::AutoBattleAdjustInterval()
{
    auto const user = Data::DB::User();
    auto const rank = user ? user->GetRankData() : nullptr;
    if (!rank)
        platform::Log::Warning("PlayerController: the player's rank has no row; auto battle strikes at its base pace");
    float const interval = AutoBattleBaseInterval - 0.01f * static_cast<float>(rank ? rank->rank_id : 0);
    // From rank id 30 the formula gives 0 or less; a zero delay would strike without end in one frame.
    autoBattleInterval = std::max(interval, AutoBattleMinInterval);
}

void PlayerController::AutoBattle()
{
    isAutoBattle = false;
    if (BattleManager::IsStateInResult() || !BattleManager::IsAutoBattle())
        return;
    platform::engine::Ref<PlayerController> self(this);
    m_autoBattle = Brenmar::SceneBehaviourExtensions::DelayAction(this, autoBattleInterval, [self] {
        if (self)
            self->AutoBattle();
    });
    isAutoBattle = static_cast<bool>(m_autoBattle);
    if (BattleManager::IsStateDiceRoll()) {
        if (auto* dice = BattleManager::DiceRollInfoPanel())
            dice->AutoDiceRoll();
        return;
    }
    if (!BattleManager::IsStateInBattle() || !status)
        return;
    EnemyController* target = nullptr;
    for (auto* enemy : BattleManager::EnemyList()) {
        if (enemy && !enemy->IsDead()) {
            target = enemy;
            break;
        }
    }
    if (!target)
        return;
    auto* zone = target->GetEnemyDamageColliderBody();
    // Every zone's last hit critical: aim at the first zone.
    for (auto it = target->damageColliders.begin(); !zone && it != target->damageColliders.end(); ++it)
        zone = it->Get();
    auto* camera = fieldCamera.Get();
    auto const* collider = zone ? zone->Object().GetComponent<platform::physics::Collider>() : nullptr;
    auto const bounds = collider ? collider->WorldBounds() : std::nullopt;
    if (!camera || !bounds)
        return;
    auto const position = zone->Object().GetTransform().Position();
    auto const screen = camera->WorldToScreenPoint({ position.x, bounds->Min().y, position.z });
    OnAttackStartIfNeeded();
    isSordAttacked = true;
    if (CanUseStamina(TapAttackStaminaCost)) {
        OnUseStamina(TapAttackStaminaCost);
        OnRaycastHitTargetEnemy([this](EnemyDamageCollider& hit, Vector3 point, std::int32_t number) { OnAttack(hit, point, false, number, 0, 0); },
            Vector3 { screen.x, screen.y, 0.0f }, 1, false);
    }
    OnAttackEndIfNeeded();
}

// --- Conditions

void PlayerController::RecomputeSums()
{
    if (conditionDataCollection)
        conditionStatus.Update(conditionDataCollection->Conditions(), hp, maxHp);
}

void PlayerController::ConditionDataUpdate()
{
    float const before = conditionStatus.AttackStamina;
    RecomputeSums();
    UpdateGaugeColors();
    if (conditionStatus.AttackStamina > before)
        OnResetStamina();
    enemyAttacks->UpdateLayers();
}

// --- Stat operations


std::int32_t PlayerController::PhysicalAttack(PlayerStats const& hero)
{
    auto const& sums = hero.Sums();
    return Shown(hero.StatusPhysicalAttack(), sums.PhysicalAttack, sums.PhysicalAttackPCT);
}

std::int32_t PlayerController::PhysicalDefense(PlayerStats const& hero)
{
    auto const& sums = hero.Sums();
    return Shown(hero.StatusPhysicalDefense(), sums.PhysicalDefense, sums.PhysicalDefensePCT);
}

std::int32_t PlayerController::MagicalDefense(PlayerStats const& hero)
{
    auto const& sums = hero.Sums();
    return Shown(hero.StatusMagicalDefense(), sums.MagicalDefense, sums.MagicalDefensePCT);
}

std::int32_t PlayerController::Dexterity(PlayerStats const& hero)
{
    auto const& sums = hero.Sums();
    return Shown(hero.StatusDexterity(), sums.Dexterity, sums.DexterityPCT);
}

std::int32_t PlayerController::GetPhysicalAttackPower(PlayerStats const& hero)
{
    auto const& sums = hero.Sums();
    if (sums.IsPhysicalAttackOne)
        return 1;
    return Power(hero, hero.StatusPhysicalAttack(), sums.PhysicalAttack, sums.PhysicalAttackPCT);
}

std::int32_t PlayerController::GetDexterityPower(PlayerStats const& hero)
{
    auto const& sums = hero.Sums();
    if (sums.IsDexterityOne)
        return 1;
    float const rate = sums.IsFarAttackPowerUpAndCritical ? DexPowerUpRate : 1.0f;
    return BattleMath::Floor(rate * static_cast<float>(Power(hero, hero.StatusDexterity(), sums.Dexterity, sums.DexterityPCT)));
}

std::int32_t PlayerController::GetPhysicalDefensePower(PlayerStats const& hero)
{
    if (hero.Sums().IsPhysicalDefenseOne)
        return 1;
    return PhysicalDefense(hero);
}

std::int32_t PlayerController::GetMagicalDefensePower(PlayerStats const& hero)
{
    if (hero.Sums().IsMagicalDefenseOne)
        return 1;
    return MagicalDefense(hero);
}

std::int32_t PlayerController::PhysicalDamageCut(PlayerStats const& hero) { return std::min(hero.Sums().PhysicalDamageCut, 100); }

std::int32_t PlayerController::MagicalDamageCut(PlayerStats const& hero) { return std::min(hero.Sums().MagicalDamageCut, 100); }

bool PlayerController::IsFarAttackPowerUpAndCritical(PlayerStats const& hero) { return hero.Sums().IsFarAttackPowerUpAndCritical; }

bool PlayerController::IsIgnoreFarPhysicalDamage(PlayerStats const& hero) { return hero.Sums().IsIgnoreFarPhysicalDamage; }

}
