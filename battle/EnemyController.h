#pragma once

#include "battle/EnemyConditionStatus.h"
#include "battle/EnemyDefendedType.h"
#include "data/master/EnemyAttackContent.h"
#include "data/master/EnemyAttackSpecial.h"
#include "foundation/inhouse/TouchDirectionFlags.h"
#include "battle/EnemyDefense.h"
#include "battle/EnemyTecSkillManager.h"
#include "data/master/ConditionType.h"
#include "data/master/SkillType.h"
#include "battle/EnemyState.h"
#include "data/Forward.h"
#include "data/master/EnemyMotion.h"
#include "data/master/EnemyTargetType.h"
#include "platform/audio/Forward.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"
#include "screens/picturebook/PictureBookModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::anim {
class Animator;
}
namespace platform::assets {
class ObjectTemplate;
class TemplateContext;
}
namespace boost::json {
class object;
}

namespace Brenmar::Battle {

class AttackerStats;
class ConditionData;
class EnemyDamageCollider;
class EnemyHpGaugeTween;
class SkillVfxController;
class EnemyBullet;
class BattleManager;

// One enemy on the battle field: made by the section from a rank record, it
// runs to the stay area of its kind, staggers under critical hits, dies,
// scores and leaves. Movement runs on the physics step, everything timed on
// the scaled frame loop, so a pause freezes it. Its attacks, defence windows
// and conditions come with their own parts.
class EnemyController : public platform::engine::Component
    , public platform::physics::TriggerReceiver
    , public EnemyDefense
    , public Menu::PictureBookModel {
public:
    static constexpr char const* ComponentType = "EnemyController";
    static constexpr float DefaultMoveSpeed = 0.1f;
    static constexpr float RunningFadeTime = 2.0f;
    static constexpr float MaxStayWaitSeconds = 0.5f;
    static constexpr platform::engine::Vector3 NoMoveEulerAngles { 9.0f, 180.0f, 0.0f };
    static constexpr char const* AnimationIdle = "Idle";
    static constexpr char const* AnimationRun = "Run";
    static constexpr char const* AnimationDamage = "Damage";
    static constexpr char const* AnimationDeath = "Death";
    static constexpr char const* ParameterDeathIndex = "DeathIndex";

    // An HP gauge: above a normal enemy its own, hidden until the first
    // damage; a boss's takes the boss bar.
    class UIHp {
    public:
        static constexpr float tweenDuration = 0.25f;
        static constexpr char const* FillPath = "Fill Area/Fill";

        platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;
        platform::engine::Ref<platform::ui::Slider> sliderSerial;
        platform::engine::Ref<platform::ui::Slider> sliderDiff;
        platform::tween::SequenceHandle sequenceCanvasAlpha;
        // Each bar's one tween, made at its first hit and moved by the later ones.
        std::shared_ptr<EnemyHpGaugeTween> tweenSerial;
        std::shared_ptr<EnemyHpGaugeTween> tweenDiff;
        void KillBarTweens();

        bool IsSet() const { return canvasGroup && sliderSerial && sliderDiff; }
        bool IsShown() const;
        // The front bar's fill, found once under the canvas group.
        platform::ui::Image* ImageFillHp();
        void Setup(std::int32_t nowHp, std::int32_t maxHp, bool isBoss);
        void UpdateUiShow(bool isShow);
        void PlayDamageAnimation(std::int32_t value);
        void PlayDeadAnimation();
        void ChangeHpColor(platform::engine::Color color);

    private:
        platform::engine::Ref<platform::ui::Image> m_imageFillHp;
        bool m_isFillLooked { false };
    };

    using ConditionStatus = EnemyConditionStatus;
    using EnemyTecSkillManager = Battle::EnemyTecSkillManager;
    static constexpr platform::engine::Color PoisonColor { 0.533f, 0.282f, 0.596f, 1.0f };
    static constexpr platform::engine::Vector3 AdversityAuraPosition { 0.0f, 8.0f, -1.0f };

    // --- Template values
    platform::engine::Ref<platform::anim::Animator> animator;
    UIHp uiHp;
    float moveSpeed { DefaultMoveSpeed };
    std::vector<platform::engine::Ref<EnemyDamageCollider>> damageColliders;
    std::vector<platform::engine::Ref<EnemyDamageCollider>> defenseColliders;
    std::vector<platform::engine::Ref<platform::engine::SceneObject>> goWeapons;
    std::shared_ptr<platform::audio::AudioClip const> seDeath;
    float pictureBookDisplayScale { 1.0f };
    float pictureBookDisplayX { 0.0f };
    float pictureBookDisplayY { 0.0f };

    // --- Run-time fields
    EnemyState enemyState { EnemyState::None };
    std::function<void()> onReleased;
    std::int32_t hp { 0 };
    bool isBoss { false };
    bool noScore { false };
    bool canAttack { true };
    platform::engine::RoutineHandle attackDelayHandle;
    std::string stayAreaTagName;
    bool isCallDeath { false };
    float speedRate { 1.0f };
    float originalAnimatorSpeed { 1.0f };
    bool canChangeSpeed { true };
    ConditionStatus conditionStatus;
    std::vector<std::shared_ptr<ConditionData>> conditionDataCollection;
    std::shared_ptr<EnemyTecSkillManager> enemyTecSkillManager;
    platform::engine::Ref<platform::engine::SceneObject> vfxAdversityAura;

    // Instantiates the rank's model under the enemy root and sets it up;
    // none without a rank record, an enemy record or a model (logged).
    static EnemyController* CreateEnemy(std::shared_ptr<Data::EnemyRankData const> enemyRankData, platform::engine::Vector3 pos,
        std::function<void()> onReleased, bool noScore);
    EnemyController* Setup(std::shared_ptr<Data::EnemyRankData const> enemyRankData, platform::engine::Vector3 pos,
        std::function<void()> onReleased, bool noScore);

    // --- Properties
    Data::EnemyRankData const* EnemyRankData() const { return m_enemyRankData.get(); }
    Data::EnemyData const* EnemyData() const;
    std::int32_t MaxHp() const { return m_maxHp; }
    std::int32_t Hp() const { return hp; }
    bool IsBoss() const { return isBoss; }
    bool IsDead() const { return enemyState == EnemyState::Dead; }
    float MoveSpeed() const { return moveSpeed * speedRate; }
    // Whether its hit zones take hits: only once it reached the battle areas.
    bool IsInBattleArea() const { return m_isInBattleArea; }
    // The tag of the field area it is in now, empty outside them.
    std::string const& CurrentAreaTag() const { return m_currentAreaTag; }
    float PictureBookDisplayScale() const override { return pictureBookDisplayScale; }
    float PictureBookDisplayX() const override { return pictureBookDisplayX; }
    float PictureBookDisplayY() const override { return pictureBookDisplayY; }
    bool IsTarget(EnemyTargetType target) const;
    // --- Stats: rank value + own and field flat sums + the percentages of the rank value.
    std::int32_t GetPhysicalAttack() const;
    std::int32_t GetMagicalAttack() const;
    std::int32_t GetPhysicalDefense() const;
    std::int32_t GetMagicalDefense() const;
    // The profile's defence, never below 0.
    std::int32_t GetDefense(bool isPhysical) const override;
    std::int32_t GetConditionPhysicalAttack() const { return conditionStatus.PhysicalAttack; }
    std::int32_t GetConditionMagicalAttack() const { return conditionStatus.MagicalAttack; }
    std::int32_t GetConditionPhysicalDefense() const { return conditionStatus.PhysicalDefense; }
    std::int32_t GetConditionMagicalDefense() const { return conditionStatus.MagicalDefense; }
    std::int32_t GetConditionPhysicalAttackPCT() const { return conditionStatus.PhysicalAttackPCT; }
    std::int32_t GetConditionMagicalAttackPCT() const { return conditionStatus.MagicalAttackPCT; }
    std::int32_t GetConditionPhysicalDefensePCT() const { return conditionStatus.PhysicalDefensePCT; }
    std::int32_t GetConditionMagicalDefensePCT() const { return conditionStatus.MagicalDefensePCT; }
    std::int32_t GetBFPhysicalAttack() const { return FieldSums().PhysicalAttack; }
    std::int32_t GetBFMagicalAttack() const { return FieldSums().MagicalAttack; }
    std::int32_t GetBFPhysicalDefense() const { return FieldSums().PhysicalDefense; }
    std::int32_t GetBFMagicalDefense() const { return FieldSums().MagicalDefense; }
    std::int32_t GetBFPhysicalAttackPCT() const { return FieldSums().PhysicalAttackPCT; }
    std::int32_t GetBFMagicalAttackPCT() const { return FieldSums().MagicalAttackPCT; }
    std::int32_t GetBFPhysicalDefensePCT() const { return FieldSums().PhysicalDefensePCT; }
    std::int32_t GetBFMagicalDefensePCT() const { return FieldSums().MagicalDefensePCT; }
    // Own and field slow, at most 0.99.
    float GetSlowRate() const;
    // The slow (less the rank's resistance) while speed may change; full speed after death.
    void SetSpeedRate();
    // Purple while a poison reaches it, else white: the boss bar for a boss.
    void ChangeConditionUI();
    void CreateAdversityAura();

    // --- Conditions
    bool IsHaveCondition(Data::ConditionType condition) const;
    bool IsHaveImmunityCondition(Data::ConditionType condition) const;
    void AddCondition(std::shared_ptr<ConditionData> conditionData);
    // A timed condition of this enemy, removed when it completes.
    void AddCondition(Data::ConditionType conditionType, std::int32_t effectValue, float effectTime, EnemyTargetType enemyTarget);
    // Sums, technique flags, speed and colour, in that order.
    void OnConditionCountChanged();
    // The first hit zone whose last hit was not critical (the auto battle's aim).
    EnemyDamageCollider* GetEnemyDamageColliderBody() const;
    // The first hit zone of kind Head.
    EnemyDamageCollider* GetEnemyDamageColliderHead() const;

    // True when this hit killed the enemy.
    bool TakeDamage(std::int32_t damage, EnemyDamageFlags flg, bool isDefensibleDamage);
    // Dies without combo (the section boss fell).
    void TakeSystemDeadDamage();
    // The death animation ended: the enemy leaves the field.
    void OnAnimationDeadEndEvent() { OnRelease(); }

    void OnDead(EnemyDamageFlags flg, bool isAddCombo);
    void OnRelease();
    void OnIdle();
    void OnMove();
    void OnDamage(float delayTime);
    void OnHpDamageAnimation(bool isCritical);
    void PlayAnimation(std::string const& animationName, std::function<void()> onCompleted);
    bool CanUpdateState(EnemyState state);

    // --- Skills on this enemy (the skill dispatch's receivers)
    // A hero skill's hit; true when it destroyed the enemy.
    bool OnAttackedSkill(Data::SkillData const& skillData, float effectRate);
    // A hero skill's debuff or poison, unless the field or the enemy is immune.
    void OnNegativeConditionSkill(Data::SkillData const& skillData, float effectRate, float rewriteTime, bool isAbility);
    // One poison at a time: a second is dropped. A flat amount per tick.
    void AddConditionPoison(std::int32_t effectValue, float effectTime, float effectInterval, EnemyTargetType target, bool isAbility);
    // An enemy skill's buff; only the field's immunity counts.
    void OnPositiveConditionSkill(Data::SkillData const& skillData, float effectRate, AttackerStats const* caster);
    void OnEnemyTecSkill(Data::SkillData const& skillData, float effectRate, AttackerStats const* caster);
    // The technique of that type on this enemy while it lives.
    void OnEnemyTecSkill(Data::SkillType skillType);
    void OnImmunitySkill(Data::SkillType skillType);
    void OnRecoverySkill(Data::SkillType skillType);
    void OnMultiRecoverySkill(Data::SkillType skillType);
    // The field first, then every enemy of the battle.
    static void OnRecoverySkillToAllEnemy(Data::SkillType skillType);
    static void OnMultiRecoverySkillToAllEnemy(Data::SkillType skillType);
    // The enemy's first-use skills, then its first-use types aimed at itself.
    void OnFirstSkillExecute();
    // A field condition came or went: speed and colour from the field's slow
    // and poison, which the field reads once for all its enemies.
    void OnFieldConditionChanged(float fieldSlowRate, bool isFieldPoisonReaching);

    // --- Attacks: the script, the clip events and the defence windows
    // How many animation variants each attack group has (-1: unset).
    struct EnemyMotionGroupInfo {
        bool isUseInfo { false };
        std::int32_t attackNum { -1 };
        std::int32_t defensibleAttackNum { -1 };
        std::int32_t defensible2AttackNum { -1 };
        std::int32_t defensible3AttackNum { -1 };
    };
    // What every enemy of the battle shares; reset when a battle loads.
    struct AttackStatics {
        bool IsDefensibleAttack { false };
    };
    static constexpr char const* ParameterIsNoIdle = "IsNoIdle";
    static constexpr std::int32_t DefaultBreakParryMaxHp = 1000;
    static constexpr float JumpPower = 1.8f;
    static constexpr float JumpReleaseDelay = 0.2f;
    static constexpr float JumpCameraOffsetZ = 0.5f;

    EnemyMotionGroupInfo enemyMotionGroupInfo;
    std::vector<platform::engine::Ref<SkillVfxController>> attackEffects;
    UIHp uiBreakParryHp;
    platform::engine::Ref<platform::engine::SceneObject> breakParryTarget;
    bool waitSkillExecute { false };
    bool isFirstAttack { true };
    std::int32_t attackCount { 0 };
    std::int32_t attackCountSub { 0 };
    Data::EnemyAttackContent const* nowAttackContent { nullptr };
    Data::EnemyAttackSpecial* nowAttackSpecial { nullptr };
    std::vector<Data::EnemyAttackSpecial> attackSpecials;
    bool isAttackSpecial { false };
    Pellorin::TouchDirectionFlags enemyDefendedDir { Pellorin::TouchDirectionFlags::None };
    // A write of enemyDefendedType or isOpenWarning is followed by
    // CountOpenings: the manager counts the open ones.
    EnemyDefendedType enemyDefendedType { EnemyDefendedType::None };
    bool isAttackGuarded { false };
    bool isOpenWarning { false };
    float parryDelayTime { 0.0f };
    std::int32_t breakParryHp { 0 };
    std::int32_t breakParryMaxHp { DefaultBreakParryMaxHp };
    // The pending end of a scripted special, run forced when the attack is cut short.
    std::string specialAnimationEventEnd;
    // A script piece with no motion is skipped and logged once per enemy.
    bool isUnknownMotionLogged { false };

    bool IsUseMotionGroupInfo() const { return enemyMotionGroupInfo.isUseInfo; }
    std::int32_t GetMotionGroupNum(std::string_view name) const;
    static Data::EnemyAttackType GetAttackType(std::string_view text);
    // True while any enemy of the battle has a defence window open.
    static bool IsDefensibleAttack();
    static void SetDefensibleAttack(bool value);
    static void ResetBattleStatics();

    void NormalActionExecute();
    void ChangeMotion(Data::EnemyMotion motion, std::int32_t motionIndex);
    void OnAttack(std::int32_t motionIndex);
    void OnSkillAttack(Data::EnemyMotion enemyMotion);
    void OnDefensibleAttack(Data::EnemyMotion enemyMotion, std::int32_t motionIndex);
    void AddAttackCount();
    void OnAnimationMainAttackEvent(std::string_view attackTypeStr);
    void OnAnimationAddDamageEvent(std::string_view attackTypeStr);
    void OnAnimationSkillAttackEvent();
    void OnAnimationAttackEndEvent(std::string_view randomIndexName);
    void OnOpenAttackEffectEvent(std::string_view effectInfo);
    void OnCloseAttackEffectEvent();
    void OnAnimationJumpEvent(float endRate);
    void OnSkillVfxPlay(std::shared_ptr<Data::SkillData> const& skillData, bool isAttackedCount);
    static platform::engine::Routine WaitVfxSkillExecute(EnemyController* self, platform::engine::Ref<SkillVfxController> vfx,
        std::function<void()> onExctute);
    // Defence windows
    void OnAnimationOpenWarningEvent(std::string_view defenseInfo);
    void OnAnimationCloseWarningEvent();
    void OnAnimationOpenDefenseEvent(std::string_view defenseInfo, EnemyDefendedType defendedType);
    void OnAnimationCloseDefenseEvent();
    void OpenDefenseCollider(std::string_view openNum);
    void CloseDefenseCollider();
    void TakeDefended(Pellorin::TouchDirectionFlags dir, platform::engine::Vector3 touchPos);
    void TakeDefended();
    void TakeDefended(platform::engine::Vector3 worldPos);
    // A hit against the break gauge (a DefensibleDamage zone, or a hero
    // skill while a BreakParry window is open); the window breaks at 0.
    void DamageBreakParry(std::int32_t damage);
    // The pending special end, forced.
    void RunSpecialEnd();
    // Bullets and the scripted special
    static constexpr float ThreeWaySpread = 0.75f;
    static constexpr float SpecialNearAttackRange = 5.0f;
    static constexpr char const* OgreSpStart = "OgreSpStart";
    static constexpr char const* OgreSpEnd = "OgreSpEnd";
    platform::engine::Ref<platform::engine::SceneObject> weaponRoot;
    platform::engine::Ref<platform::engine::SceneObject> bulletRoot;
    // Made and held, fired by a later event; empty when none.
    std::vector<platform::engine::Ref<EnemyBullet>> lastBullets;
    // A bullet from `source` (the enemy's own bullet template when null);
    // none without a template (logged).
    EnemyBullet* OnShotBullet(std::shared_ptr<platform::assets::ObjectTemplate const> source, std::optional<platform::engine::Vector3> offsetOutputPos, Data::SkillList skillDatas,
        Data::EnemyAttackType attackType, bool isShot);
    // Where a shot aims, around the camera: at most 0.25 sideways and 0.5 up or down.
    platform::engine::Vector3 GetOffset() const;
    std::vector<platform::engine::Ref<EnemyBullet>> OnAnimationShotEvent(std::string_view attackTypeStr, bool isShot);
    void OnAnimationCreateBulletEvent(std::string_view attackTypeStr);
    void OnAnimationShotExistedBulletEvent();
    void OnAnimationSpecialEvent(std::string_view specialInfo, bool isForce);
    // Internal steps: the decision of each physics step, the attack delay,
    // and what a stagger or death ends of an attack.
    void DecideAttack();
    void StartAttackDelay(float seconds);
    void EndAttackAtStop(bool isDeath);
    // The template's attack parts: "enemyMotionGroupInfo" (the five
    // fields), "attackEffects", "weaponRoot", "bulletRoot",
    // "breakParryTarget" (paths) and "uiBreakParryHp" (as "uiHp").
    static void ReadAttackFields(EnemyController& enemy, boost::json::object const& fields, platform::assets::TemplateContext& context);

    // The template reader ("EnemyController": "moveSpeed", "animator" (a
    // path, the model's animator), "damageColliders", "defenseColliders" and
    // "goWeapons" (paths), "uiHp" ("canvasGroup", "sliderSerial",
    // "sliderDiff": paths), "seDeath" (a clip), the picture-book values).
    static void RegisterReader(platform::engine::Engine& engine);

protected:
    void OnFixedStep() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::physics::TriggerContact const& contact) override;
    void OnTriggerExit(platform::physics::TriggerContact const& contact) override;

private:
    void Move();
    void SetDamageCollidersEnabled(bool enabled);
    EnemyConditionStatus FieldSums() const;
    static std::int32_t Effective(std::int32_t rank, std::int32_t flat, std::int32_t percent);
    std::int32_t Stat(std::int32_t (Data::EnemyRankData::*rank)() const, std::int32_t EnemyConditionStatus::*flat,
        std::int32_t EnemyConditionStatus::*percent) const;
    void RemoveCondition(std::shared_ptr<ConditionData> const& condition);
    void ClearConditions();
    void StopAttackDelay();

    std::shared_ptr<Data::EnemyRankData const> m_enemyRankData;
    std::int32_t m_maxHp { 0 };
    bool m_isInBattleArea { false };
    std::string m_currentAreaTag;
    // The yaw last set by a move step; none (outside atan2's range) before the first.
    float m_facingYaw { -1000.0f };
    bool m_isReleased { false };
    // The manager's counts of listed enemies with a window open and with a
    // warning up: where it is listed (told after it joins or leaves the
    // manager's list), and what it adds there; every change of either state
    // counts it again.
    void NoteListing(bool listed);
    void CountOpenings();
    void UncountOpenings();
    platform::engine::Ref<BattleManager> m_listedIn;
    bool m_countedWindow { false };
    bool m_countedWarning { false };
};

}
