#pragma once

#include "battle/AttackerStats.h"
#include "data/master/EnemyAttackContent.h"
#include "data/master/EnemyMotion.h"
#include "foundation/inhouse/Forward.h"
#include "platform/assets/Forward.h"
#include "platform/audio/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/tween/TweenHandle.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Brenmar::Battle {

enum class EnemyBulletType : std::int32_t {
    Physical = 0,
    Magical = 1,
};

// A ranged enemy's projectile: held at the weapon, then fired at a point by
// the camera, where it enters the hero's zone and hurts the hero; the
// hero's swipe cuts it when it can be cut. It carries the attacker's
// profile as it was when it was made.
class EnemyBullet : public platform::engine::Component
    , public platform::physics::TriggerReceiver {
public:
    static constexpr char const* ComponentType = "EnemyBullet";
    static constexpr char const* HitObjectTagName = "BattleWardaneArea";
    static constexpr float FadeReleaseDelay = 1.0f;

    // --- Template values
    std::int32_t enduranceValue { 1 };
    float moveSpeed { 0.1f };
    EnemyBulletType bulletType { EnemyBulletType::Physical };
    std::vector<platform::engine::Ref<Pellorin::ParticleAlphaController>> alphaController;
    // The enemy skill effect shown where it hits the hero (an asset id);
    // the battle's hit effect when empty.
    std::string vfxHit;
    std::shared_ptr<platform::audio::AudioClip const> audioSeCreateLoop;
    std::shared_ptr<platform::audio::AudioClip const> audioSeShot;

    // --- Run-time fields
    bool isMoving { false };
    bool isRelease { false };
    std::shared_ptr<AttackerStats const> enemyBuffManager;
    platform::engine::Vector3 targetPos {};
    Data::SkillList skillDatas;
    Data::EnemyAttackType attackType { Data::EnemyAttackType::None };
    platform::tween::SequenceHandle sequence;

    std::vector<platform::engine::Ref<Pellorin::ParticleAlphaController>> const& AlphaController() const { return alphaController; }

    void SetBullet(platform::engine::Vector3 target, std::shared_ptr<AttackerStats const> enemy, Data::SkillList skills, Data::EnemyAttackType type);
    void OnShot();
    void OnRelease();
    // Default layer (the swipe's cast finds it) when it can be cut, else the one casts ignore.
    void UpdateLayer();
    // Cut by the hero's swipe at `hitPos`.
    void OnWardaenAttackHit(platform::engine::Vector3 hitPos);
    void ChangeBulletSize(float endScale, platform::engine::Vector3 endLocalPos, float duration, std::function<void()> onCompleted);
    void OnFadeOut(float time);

    static void RegisterReader(platform::engine::Engine& engine);

protected:
    void OnFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::physics::TriggerContact const& contact) override;

private:
    friend class EnemyBulletPool;
    // Every run-time field back to what a new bullet has.
    void ClearRunState();
    void SetColliderEnabled(bool enabled);
    void StopHoldLoop();
    void MoveUnderEnemyRoot();
    bool m_isHoldLoopPlaying { false };
    // The battle timer's pause flag, asked every frame: held once, since the
    // engine keeps the timer's flags for as long as it runs.
    bool const* m_isPause { nullptr };
    // The last yaw turned to, and its rotation (a NaN yaw: none yet).
    float m_facingYaw { std::numeric_limits<float>::quiet_NaN() };
    platform::engine::Quaternion m_facing {};
    // What the last turn was made under (the parent's world turn, or none)
    // and the local turn it left.
    bool m_turnKept { false };
    bool m_turnUnderParent { false };
    platform::engine::Quaternion m_turnAbove {};
    platform::engine::Quaternion m_turnLocal {};
    // The template it was taken from, when the pool keeps it (EnemyBulletPool).
    platform::assets::ObjectTemplate const* m_shape { nullptr };
};

}
