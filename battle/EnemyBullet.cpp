/*
 * Takes one enemy projectile from being held, through flight to a fixed point, to its release.
 * SetBullet hands over the target, attacker stats and skills; OnShot then sets isMoving, without
 * which OnFrame leaves the bullet where it is. A touch on the hero's zone, the last cut and a
 * finished fade all end in OnRelease, where isRelease turns away later calls and the object goes
 * to the pool. ClearRunState resets the run-time fields so that the same object can be shot again.
 */
#include "battle/EnemyBullet.h"

#include "battle/BattleManager.h"
#include "battle/BattleResource.h"
#include "battle/BattleTemplateComponents.h"
#include "battle/BattleTimer.h"
#include "battle/BattleVfx.h"
#include "battle/EnemyBulletPool.h"
#include "battle/DamageCalculate.h"
#include "battle/EnemySkillFlow.h"
#include "battle/PlayerConditionList.h"
#include "battle/PlayerController.h"
#include "data/master/ConditionType.h"
#include "data/master/SkillData.h"
#include "foundation/SceneBehaviourExtensions.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/inhouse/ParticleAlphaController.h"
#include "platform/assets/ComponentReaders.h"
#include "platform/assets/TemplateContext.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "battle/SkillVfxController.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

#include <bit>
#include <cmath>
#include <numbers>

namespace Brenmar::Battle {

using platform::engine::Vector3;

namespace {

// Compares bit patterns, not values: 0.0 and -0.0 count as different, and a NaN equals an
// identical NaN. OnFrame needs this to know that a repeated turn would change nothing.
bool SameBits(platform::engine::Quaternion a, platform::engine::Quaternion b)
{
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) && std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y)
        && std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z) && std::bit_cast<std::uint32_t>(a.w) == std::bit_cast<std::uint32_t>(b.w);
}

// Answers false when there is no hero or no condition collection, so callers need no check of
// their own.
bool HeroHas(Data::ConditionType condition)
{
    auto* hero = PlayerController::IsValid() ? PlayerController::Instance() : nullptr;
    return hero && hero->conditionDataCollection && hero->conditionDataCollection->IsHaveCondition(condition);
}

}

void EnemyBullet::SetBullet(Vector3 target, std::shared_ptr<AttackerStats const> enemy, Data::SkillList skills, Data::EnemyAttackType type)
{
    targetPos = target;
    // Shared ownership keeps these stats alive for the damage calculation even if the enemy lets
    // go of them first.
    enemyBuffManager = std::move(enemy);
    skillDatas = std::move(skills);
    attackType = type;
    if (audioSeCreateLoop) {
        Audio::AudioManager::OnPlayLoopSE(audioSeCreateLoop);
        m_isHoldLoopPlaying = true;
    }
}

void EnemyBullet::StopHoldLoop()
{
    // The flag is set only where this bullet started a loop, so the release, shot, fade and
    // destroy paths can all call this without stopping a sound twice.
    if (!m_isHoldLoopPlaying)
        return;
    m_isHoldLoopPlaying = false;
    Audio::AudioManager::OnStopLoopSE(audioSeCreateLoop);
}

void EnemyBullet::SetColliderEnabled(bool enabled)
{
    if (auto* collider = Object().GetComponent<platform::physics::Collider>())
        collider->SetEnabled(enabled);
}

void EnemyBullet::MoveUnderEnemyRoot()
{
    auto* root = BattleManager::EnemyRoot();
    // With no enemy root the bullet is left without a parent. Either way it stops following the
    // object that held it.
    Object().GetTransform().SetParent(root ? &root->GetTransform() : nullptr);
}

void EnemyBullet::OnShot()
{
    if (isMoving || isRelease)
        return;
    StopHoldLoop();
    // A size tween still running would go on writing the local position, against OnFrame's
    // movement and under a different parent, so it ends before the bullet is moved.
    sequence.Kill();
    MoveUnderEnemyRoot();
    SetColliderEnabled(true);
    // The layer follows the hero's conditions at this moment; a condition gained in flight has no
    // effect on it until UpdateLayer is called again.
    UpdateLayer();
    isMoving = true;
    BattleManager::AddEnemyBullet(this);
    if (audioSeShot)
        Audio::AudioManager::OnPlaySE(audioSeShot);
}

void EnemyBullet::UpdateLayer()
{
    bool const cuttable = bulletType == EnemyBulletType::Physical || HeroHas(Data::ConditionType::EnableMagicBulletForAttack);
    Object().SetLayer(cuttable ? platform::engine::Layer::Default : platform::engine::Layer::IgnoreRaycast);
}

void EnemyBullet::OnFrame()
{
    if (!m_isPause)
        m_isPause = &platform::engine::GameService<BattleTimer::Flags>(GetEngine()).IsPause;
    if (!isMoving || isRelease || *m_isPause)
        return;
    auto& transform = Object().GetTransform();
    Vector3 const position = transform.Position();
    Vector3 const delta = targetPos - position;
    float const distance = delta.Magnitude();
    float const step = moveSpeed * GetEngine().GetTime().DeltaTime();
    // With 5 units left and a step of 1, delta is scaled by 0.2; with 0.5 left, the bullet lands
    // exactly on the target instead of passing it. The zero test keeps the division from having a
    // zero divisor. Arrival releases nothing by itself.
    transform.SetPosition(distance <= step || distance == 0.0f ? targetPos : position + delta * (step / distance));
    // At the target, or straight above or below it, there is no horizontal direction, so the last
    // facing stays.
    if (delta.x != 0.0f || delta.z != 0.0f) {
        // Yaw is measured from +Z towards +X: a delta of (0, 0, 1) gives 0 degrees, (1, 0, 0)
        // gives 90.
        float const yaw = std::atan2(delta.x, delta.z) * 180.0f / std::numbers::pi_v<float>;
        // A straight flight keeps its yaw to the bit on most frames: the turn is made again only when it moved.
        if (std::bit_cast<std::uint32_t>(yaw) != std::bit_cast<std::uint32_t>(m_facingYaw)) {
            m_facingYaw = yaw;
            m_facing = platform::engine::Quaternion::Euler({ 0.0f, yaw, 0.0f });
            m_turnKept = false;
        }
        // The local turn is a function of that rotation and the parent's
        // world turn: while both and the local turn itself are as the last
        // turn left them, turning again would write the same bits.
        auto const* parent = transform.Parent();
        // Identity stands in for a missing parent, so m_turnUnderParent is compared as well to
        // tell that from a parent that is not rotated.
        platform::engine::Quaternion const above = parent ? parent->Rotation() : platform::engine::Quaternion::Identity();
        if (!m_turnKept || m_turnUnderParent != (parent != nullptr) || !SameBits(above, m_turnAbove) || !SameBits(transform.LocalRotation(), m_turnLocal)) {
            transform.SetRotation(m_facing);
            m_turnKept = true;
            m_turnUnderParent = parent != nullptr;
            m_turnAbove = above;
            // Read back after the write, so a later change to the local rotation by other code
            // shows up as a difference and the turn is made again.
            m_turnLocal = transform.LocalRotation();
        }
    }
}

void EnemyBullet::OnTriggerEnter(platform::physics::TriggerContact const& contact)
{
    // Contacts reported for another object's body are dropped, as are those after release, so one
    // bullet cannot hurt the hero twice.
    if (isRelease || &contact.body.Object() != &Object() || contact.trigger.Object().Tag() != HitObjectTagName)
        return;
    auto* hero = PlayerController::IsValid() ? PlayerController::Instance() : nullptr;
    // Applies to physical bullets only. An ignored hit skips skills and damage, but the effect
    // still shows and the bullet is still released.
    bool const ignored = bulletType == EnemyBulletType::Physical && hero && PlayerController::IsIgnoreFarPhysicalDamage(hero->Stats());
    if (!ignored && hero) {
        // Protection holds back only the skills here; TakeDamage is called either way. The skills
        // run first, and the hero's stats are read for the damage afterwards.
        if (skillDatas && !PlayerController::IsProtection()) {
            auto* manager = BattleManager::IsValid() ? BattleManager::Instance() : nullptr;
            for (auto const& skill : *skillDatas) {
                if (skill && skill->IsNegativeCondition() && manager && manager->enemySkillFlow)
                    manager->enemySkillFlow->OnEnemySkillExecute(skill, nullptr, false, true);
            }
        }
        std::int32_t const damage = DamageCalculate::GetEnemyToPlayerNormalDamage(enemyBuffManager.get(), attackType, hero->Stats());
        PlayerController::TakeDamage(damage, false, Data::ConditionType::None, false, true);
    }
    Vector3 const where = Object().GetTransform().Position();
    // A named effect that cannot be created is not replaced by the common one, and its sound is
    // skipped too.
    if (vfxHit.empty())
        BattleVfx::CreateHitVfx(where);
    else if (auto* effect = BattleVfx::CreateEnemySkillVfx(vfxHit, BattleVfx::FinishType::Destory, where); effect && effect->AudioSe())
        Audio::AudioManager::OnPlaySE(effect->AudioSe());
    OnRelease();
}

void EnemyBullet::OnWardaenAttackHit(Vector3 hitPos)
{
    if (!isMoving || isRelease)
        return;
    BattleVfx::CreateHitVfx(hitPos);
    Audio::AudioManager::OnPlaySE(BattleResource::GetAudioClipEnemyBulletDeath());
    // Each cut costs one point, with effect and sound: an endurance of 3 survives two cuts and is
    // released on the third. A value of 1 or less goes on the first.
    if (--enduranceValue > 0)
        return;
    isMoving = false;
    OnRelease();
}

void EnemyBullet::OnRelease()
{
    if (isRelease)
        return;
    StopHoldLoop();
    // Set before the list, tween and pool calls, so a call that comes back here returns at once.
    isRelease = true;
    BattleManager::RemoveEnemyBullet(this);
    SetColliderEnabled(false);
    sequence.Kill();
    // Must stay last: the pool retires or destroys the object.
    platform::engine::GameService<EnemyBulletPool>(GetEngine()).Release(*this);
}

// The pool calls this when it keeps a released bullet, which drops the shared stats and skills,
// and again before reuse. Template values are not touched; the pool writes those back itself,
// including the endurance that cuts used up.
void EnemyBullet::ClearRunState()
{
    isMoving = false;
    isRelease = false;
    enemyBuffManager.reset();
    targetPos = {};
    skillDatas = {};
    attackType = Data::EnemyAttackType::None;
    sequence = {};
    // This only forgets the loop, so StopHoldLoop has to run earlier, as OnRelease does.
    m_isHoldLoopPlaying = false;
    m_isPause = nullptr;
    m_facingYaw = std::numeric_limits<float>::quiet_NaN();
    m_facing = {};
    // While this is false the saved turn values are not consulted, so they need no reset.
    m_turnKept = false;
}

void EnemyBullet::OnDestroy()
{
    // A held bullet goes with its enemy: its loop and its place in the list go too.
    // A released one left the list when it was released (and is not shot again
    // before it is made new), so the list is not searched a second time.
    StopHoldLoop();
    if (!isRelease)
        BattleManager::RemoveEnemyBullet(this);
}

void EnemyBullet::ChangeBulletSize(float endScale, Vector3 endLocalPos, float duration, std::function<void()> onCompleted)
{
    sequence.Kill();
    auto& transform = Object().GetTransform();
    // A zero duration applies the end values at once and runs the callback before this method
    // returns.
    if (duration == 0.0f) {
        transform.SetLocalScale({ endScale, endScale, endScale });
        transform.SetLocalPosition(endLocalPos);
        if (onCompleted)
            onCompleted();
        return;
    }
    auto grow = platform::tween::Tweens::Sequence();
    grow.Append(platform::tween::TransformTweens::DOScale(transform, endScale, duration));
    // Join runs the move alongside the scaling, so both finish after the same duration.
    grow.Join(platform::tween::TransformTweens::DOLocalMove(transform, endLocalPos, duration));
    grow.SetLink(Object()).OnComplete([onCompleted = std::move(onCompleted)] {
        if (onCompleted)
            onCompleted();
    });
    sequence = grow;
}

void EnemyBullet::OnFadeOut(float time)
{
    // Only a held bullet fades; one in flight ends by a hit or a cut.
    if (isRelease || isMoving)
        return;
    StopHoldLoop();
    sequence.Kill();
    MoveUnderEnemyRoot();
    std::vector<Pellorin::ParticleAlphaController*> fading;
    for (auto const& controller : alphaController) {
        // Controllers that are gone are left out, since the countdown below would wait for them
        // forever.
        if (auto* alpha = controller.Get())
            fading.push_back(alpha);
    }
    if (fading.empty()) {
        OnRelease();
        return;
    }
    SetColliderEnabled(false);
    // Shared by all the callbacks: with three controllers it goes 3, 2, 1, 0, and only the last
    // one starts the delayed release.
    auto remaining = std::make_shared<std::size_t>(fading.size());
    platform::engine::Ref<EnemyBullet> self(this);
    for (auto* alpha : fading) {
        alpha->OnChangeAlpha(0.0f, time, [self, remaining] {
            if (--*remaining != 0 || !self)
                return;
            // The release comes FadeReleaseDelay after the last fade ends. The reference is tested
            // again then, because the bullet may be destroyed during the wait.
            SceneBehaviourExtensions::DelayAction(self.Get(), FadeReleaseDelay, [self] {
                if (self)
                    self->OnRelease();
            });
        });
    }
}

void EnemyBullet::RegisterReader(platform::engine::Engine& engine)
{
    auto& readers = platform::engine::GameService<platform::assets::ComponentReaders>(engine);
    if (readers.Find(ComponentType))
        return;
    // "enduranceValue", "moveSpeed", "bulletType" (0 physical, 1 magical),
    // "alphaController" (paths of ParticleAlphaControllers), "vfxHit" (an
    // enemy skill effect's id), "audioSeCreateLoop", "audioSeShot" (clips).
    readers.Register(ComponentType, [](platform::engine::SceneObject& object, boost::json::object const& fields, platform::assets::TemplateContext& context) {
        using platform::assets::TemplateFields;
        platform::engine::Ref<EnemyBullet> bullet(&object.AddComponent<EnemyBullet>());
        bullet->enduranceValue = TemplateFields::Int(fields, "enduranceValue", 1);
        bullet->moveSpeed = TemplateFields::Float(fields, "moveSpeed", 0.1f);
        // Any number other than 1 gives a physical bullet.
        bullet->bulletType = TemplateFields::Int(fields, "bulletType", 0) == 1 ? EnemyBulletType::Magical : EnemyBulletType::Physical;
        bullet->vfxHit = TemplateFields::String(fields, "vfxHit");
        // An empty name leaves the clip null, which SetBullet takes as no loop to play.
        if (auto loop = TemplateFields::String(fields, "audioSeCreateLoop"); !loop.empty())
            bullet->audioSeCreateLoop = context.Clip(loop);
        if (auto shot = TemplateFields::String(fields, "audioSeShot"); !shot.empty())
            bullet->audioSeShot = context.Clip(shot);
        auto const paths = BattleTemplateComponents::Paths(fields, "alphaController");
        context.Later([bullet, paths, &context] {
            if (!bullet)
                return;
            // Held bullets do not touch the hero's zone until fired.
            if (auto* collider = bullet->Object().GetComponent<platform::physics::Collider>())
                collider->SetEnabled(false);
            // A path that leads to no controller is reported, and the remaining paths are still
            // added.
            for (auto const& path : paths) {
                auto* target = context.Find(path);
                auto* alpha = target ? target->GetComponent<Pellorin::ParticleAlphaController>() : nullptr;
                if (alpha)
                    bullet->alphaController.emplace_back(alpha);
                else
                    context.Fail("no alpha controller at '" + path + "' for the bullet");
            }
        });
    });
}

}
