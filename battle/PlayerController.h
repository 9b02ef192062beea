#pragma once

#include "battle/BattleEnemyAttackFlow.h"
#include "battle/ConditionIconRow.h"
#include "battle/PlayerConditionStatus.h"
#include "battle/PlayerStats.h"
#include "data/Forward.h"
#include "data/master/ConditionInfo.h"
#include "data/master/ConditionType.h"
#include "data/master/SkillType.h"
#include "data/player/WardaneInfo.h"
#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Color.h"
#include "platform/assets/Forward.h"
#include "platform/tween/TweenHandle.h"
#include "platform/physics/CastHit.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::physics {
class Collider;
}

namespace Brenmar::Battle {

class AttackerStats;
class BattleConditionIcon;
class ConditionData;
class EnemyDamageCollider;
class PlayerHpCountTween;
class PlayerHpGaugeTween;
class PlayerConditionList;
class PlayerSkillExecutor;

// The hero of the battle scene: the camera is its eye. It turns the first
// touch into sword swipes and knife throws along a ray from the camera,
// keeps HP, the shield and stamina (seconds of swiping), takes every hit,
// revives, applies the dice results and fights alone in auto battle. The
// stat operations are pure functions of what a `PlayerStats` reports.
class PlayerController : public Pellorin::SingletonSceneBehaviour<PlayerController> {
public:
    using ConditionStatus = PlayerConditionStatus;
    // --- The battle HUD's side of the hero (PlayerHpGauge.cpp, PlayerConditionIcons.cpp)
    // The hero's HP bar: the main bar drops at once on damage and the trailing
    // bar follows; on recovery the trailing bar rises first. Unscaled, so it
    // moves while the battle is paused.
    class UIHp {
    public:
        static constexpr float TweenDuration = 0.25f;
        ~UIHp();
        platform::engine::Ref<platform::ui::Slider> sliderSerial;
        platform::engine::Ref<platform::ui::Slider> sliderDiff;
        platform::engine::Ref<platform::ui::Image> imageDamping;
        platform::engine::Ref<platform::ui::Text> textPlayerHp;
        platform::tween::SequenceHandle sequence;

        void Setup(std::int32_t hp, std::int32_t maxHp);
        // `onCompleted` runs when the animation ends (at once without a bar).
        void PlayDamageAnimation(std::int32_t value, std::function<void()> onCompleted);
        void PlayRecoveryAnimation(std::int32_t value);
        void UpdateHpText(std::int32_t startValue, std::int32_t endVelue, std::int32_t maxValue);
        void FillPlayerImageDampingColor(platform::engine::Color color);
        // The flash colour of a hit of that condition type (Protection: on the shield).
        static platform::engine::Color DampingColor(Data::ConditionType type);

    private:
        bool IsSet() const { return sliderSerial && sliderDiff && imageDamping; }
        // Shared with the flash's end, which may come after a new hit.
        struct DampingFadeOut {
            platform::tween::TweenHandle tween;
            // While a new hit ends the last animation: the fade-out its flash
            // would start is killed at once, so it is not started.
            bool held { false };
        };
        std::shared_ptr<DampingFadeOut> m_dampingFadeOut { std::make_shared<DampingFadeOut>() };
        // The hits' bar moves without a callback, and the text's counts.
        std::shared_ptr<PlayerHpGaugeTween> m_gauge;
        std::shared_ptr<PlayerHpCountTween> m_count;
    };
    // The hero's condition icons: a shown row and a row for icons whose
    // condition's requirement is not met.
    class UICondition final : public ConditionIconRow {
    public:
        std::shared_ptr<platform::assets::ObjectTemplate const> iconPrefab;
        platform::engine::Ref<platform::engine::SceneObject> iconRoot;
        platform::engine::Ref<platform::engine::SceneObject> iconHideRoot;
        std::vector<platform::engine::Ref<BattleConditionIcon>> iconList;
        static constexpr float IconSpacing = 8.0f;

        void CreateIcon(std::shared_ptr<ConditionData> const& condition, std::string const& iconId);
        void OnIconListSort();
        void UpdateIconListRoot();
        void AddConditionIcon(std::shared_ptr<ConditionData> const& condition, std::string const& iconId) override { CreateIcon(condition, iconId); }
        void UpdateHiddenIcons() override { UpdateIconListRoot(); }
    };
    static constexpr platform::engine::Color StaminaGaugeColdColor { 0.627f, 0.847f, 0.937f, 1.0f };
    static constexpr platform::engine::Color StaminaGaugeColor { 1.0f, 0.965f, 0.0f, 1.0f };
    static constexpr platform::engine::Color HpFillPoisonColor { 0.533f, 0.282f, 0.596f, 1.0f };
    // The stamina gauge's and the HP fill's colours for the live conditions.
    void UpdateGaugeColors();

    enum class AttackType { None = 0, Near = 1, Far = 2 };
    struct AttackTargetResult {
        platform::engine::Ref<EnemyDamageCollider> enemyColl;
        AttackType attackType { AttackType::None };
    };

    // Knife power factor while the far-attack power-up condition is live.
    static constexpr float DexPowerUpRate = 3.0f;
    // Stamina seconds of a knife throw and of an auto-battle strike.
    static constexpr float TapAttackStaminaCost = 0.1f;
    static constexpr float AutoBattleBaseInterval = 0.3f;
    // From rank id 30 the base formula reaches 0: strikes stay a frame apart.
    static constexpr float AutoBattleMinInterval = 1.0f / 30.0f;
    static constexpr float AttackRayRadius = 0.2f;

    // --- Scene settings
    platform::engine::Ref<platform::ui::Camera> fieldCamera;
    platform::engine::Ref<platform::ui::Camera> uiCamera;
    platform::engine::Ref<platform::ui::RectTransform> uiCanvs;
    float flickStartLength { 100.0f };
    float nearAttackRange { 5.0f };
    float limitAttackRange { 100.0f };
    platform::engine::Ref<platform::ui::Image> imageStaminaGauge;
    // Made with the hero, so the condition list holds the row the scene binds.
    std::shared_ptr<UICondition> uiCondition { std::make_shared<UICondition>() };
    std::shared_ptr<UIHp> uiHp { std::make_shared<UIHp>() };
    platform::engine::Ref<platform::ui::Image> imageFillPlayerHp;
    // What the enemy attacks answer the hero (parries, projectiles).
    std::shared_ptr<BattleEnemyAttackFlow> enemyAttacks { std::make_shared<BattleEnemyAttackFlow>() };
    // Runs the skills that swipe conditions call; none until the skills run.
    std::shared_ptr<PlayerSkillExecutor> skillExecutor;

    // --- Run-time state
    std::optional<Data::WardaneInfo::Status> status;
    ConditionStatus conditionStatus;
    float flickTime { 0.0f };
    platform::engine::Vector3 touchBeginPosition {};
    platform::engine::Vector3 touchMoveLastPosition {};
    platform::engine::Ref<platform::engine::SceneObject> flickTrailEffectTarget;
    std::optional<std::vector<platform::engine::Ref<platform::physics::Collider>>> lastRaycastHitColliders;
    std::int32_t hp { 0 };
    std::int32_t maxHp { 0 };
    std::int32_t protectionHp { 0 };
    std::shared_ptr<ConditionData> protectionCondition;
    float stamina { 0.0f };
    float skillChargeSpeedRate { 0.0f };
    float autoBattleInterval { AutoBattleBaseInterval };
    bool isSordAttacked { false };
    bool isDeaded { false };
    bool isEnableAttacked { false };
    bool isAutoBattle { false };
    float nearAttackRangePlus { 0.0f };
    std::shared_ptr<PlayerConditionList> conditionDataCollection;
    // What the finger's touches have done in this battle, counted for the
    // driver's answers and for tests; the battle itself never reads them.
    struct TouchTally {
        std::int32_t swordSwipes { 0 };
        std::int32_t knifeThrows { 0 };
        // Blows that showed the player a damage number.
        std::int32_t strikes { 0 };
        // Defence windows the swipe answered: parried (or broken, over its zone
        // or by blows that empty its gauge), or guarded against.
        std::int32_t parries { 0 };
        std::int32_t guards { 0 };
    };
    TouchTally touchTally;

    // --- Statics (on the one instance; neutral without one)
    static std::int32_t MaxHp();
    static bool IsDeaded();
    static float GetHpPercentage();
    static bool IsProtection();
    static float GetStaminaLimitTime();
    static float GetSkillChargeSpeedRate();
    static float GetDropEnhanceRate();
    static void TakeDamage(std::int32_t damage, bool isConditionDamage, Data::ConditionType condition, bool isNoDie, bool isAttackedCount);
    static void TakeDeadDamage();
    static void OnRecoveryHealSkill(std::int32_t value, bool isRevival);
    static void OnRecoveryStaminaSkill(std::int32_t value);
    static void OnExecuteDiceRoll(Data::DiceRollData const& diceRollData);
    static void ChangeNearAttackRange(float addRange);
    static void OnDead();
    static platform::engine::Vector2 GetWorldToScreenLocalPosition(platform::engine::Vector3 world);
    static platform::engine::Vector2 GetWorldToScreenPosition(platform::engine::Vector3 world);

    // --- Instance operations
    bool CanUseStamina(float value) const;
    void OnUseStamina(float value);
    void OnReveoryStamina(float value, bool isFixedValue);
    void OnResetStamina();
    bool CanNearAttackRange(platform::engine::Vector3 hitPoint) const;
    using HitCallback = std::function<void(EnemyDamageCollider&, platform::engine::Vector3, std::int32_t)>;
    std::optional<platform::physics::CastHit> OnRaycastHitTargetEnemy(HitCallback const& onHit,
        std::optional<platform::engine::Vector3> autoTouchPosition, std::int32_t getHitNum, bool getDefenseFirst);
    std::optional<std::vector<platform::physics::CastHit>> GetRaycastHit(platform::engine::Ray ray, std::int32_t getHitNum, bool getDefenseFirst) const;
    void OnAttack(EnemyDamageCollider& enemyColl, platform::engine::Vector3 hitPos, bool isFarAttack, std::int32_t hitCount,
        std::int32_t swipeCriticalProb, std::int32_t bonusSwipeAttack);
    void AutoBattle();
    void AutoBattleAdjustInterval();
    platform::engine::Vector2 GetTouchScreenPosition() const;
    void OnAttackStartIfNeeded();
    void OnTouchMoved();
    void OnAttackEndIfNeeded();
    void ConditionDataUpdate();
    // The growth bonus of the live swipe-growth condition at `flickTime`.
    std::int32_t SwipeGrowthBonus() const;
    // Whether the hero was set up (a store and a logged-in user at start).
    bool IsSetUp() const { return status.has_value(); }

    // What the formulas read of this hero (its status, HP and sums).
    PlayerStats const& Stats() const { return m_stats; }

    // --- Conditions from skills, abilities and enemies (static: on the one hero, nothing without one)
    static bool IsHaveCondition(Data::ConditionType type);
    static bool IsHaveImmunityCondition(Data::ConditionType type);
    std::shared_ptr<ConditionData> GetConditionData(std::int32_t skillId, Data::ConditionType type) const;
    std::shared_ptr<ConditionData> GetConditionData(Data::ConditionType type) const;
    std::int32_t GetConditonMaxEffectValue(Data::ConditionType type) const;
    void AddCondition(std::shared_ptr<ConditionData> condition, std::optional<std::string> const& iconId);
    bool CheckConditionAddType(std::int32_t mainSkillId, Data::ConditionType type, std::int32_t effectValue, float effectTime,
        Data::ConditionInfo const& info);
    using SkillPtr = std::shared_ptr<Data::SkillData const>;
    using RequirementPtr = std::shared_ptr<Data::SkillRequirements const>;
    static void OnConditionSkill(SkillPtr const& skill, float effectRate, std::string const& cutinImgId, std::int32_t mainSkillId,
        float rewriteTime, bool isAbility);
    static void OnConditionSkill(std::int32_t mainSkillId, Data::ConditionType type, std::int32_t effectValue, float effectTime,
        float effectInterval, std::string const& cutinImgId, Data::ConditionInfo const* info, RequirementPtr requirement,
        float effectRateSave, bool isAbility);
    static void OnConditionAllTecSkill(SkillPtr const& skill, float effectRate, std::string const& cutinImgId, std::int32_t mainSkillId,
        float rewriteTime, bool isAbility);
    static void OnConditionAllTecSkill(std::int32_t mainSkillId, Data::ConditionType type, std::int32_t effectValue, float effectTime,
        float effectInterval, std::string const& cutinImgId, Data::ConditionInfo const* info, RequirementPtr requirement,
        float effectRateSave, bool isAbility);
    // A heal of `effectValue` on every tick.
    static void AddConditionHealAuto(std::int32_t mainSkillId, std::int32_t effectValue, float effectTime, float effectInterval,
        std::string const& cutinImgId, Data::ConditionInfo const* info, bool isAbility);
    // An enemy skill's debuff or state; `caster` may be none (a chapter skill).
    static void OnNegativeConditionSkill(SkillPtr const& skill, float effectRate, AttackerStats const* caster, std::int32_t mainSkillId,
        bool isAbility);
    // The four states never stack: one of a type at a time.
    void AddConditionPoison(std::int32_t effectValue, float effectTime, float effectInterval, Data::ConditionInfo const* info, bool isAbility);
    void AddConditionCold(std::int32_t effectValue, float duration, Data::ConditionInfo const* info, bool isAbility);
    void AddConditionRestraint(float duration, Data::ConditionInfo const* info, bool isAbility);
    void AddConditionFrostbite(std::int32_t effectValue, float effectTime, float effectInterval, Data::ConditionInfo const* info, bool isAbility);
    // Shields add up; one condition carries the remaining points.
    static void OnProtectionSkill(Data::SkillData const& skill, float effectRate);
    static void OnImmunitySkill(Data::SkillType type, bool isAbility);
    static void OnRecoverySkill(Data::SkillType type);
    static void OnMultiRecoverySkill(Data::SkillType type);
    // A stamina-zeroing or cold skill first releases a live stamina buff
    // (then a live stamina-recovery buff); true when one was live: the skill does nothing.
    static bool CheckSkillCancel(Data::SkillData const& skill);
    // After a unit skill from its button: the unit-skill calls run.
    static void OnUseUnitSkill();
    static constexpr float HealAutoAbilityInterval = 10.0f;
    static constexpr char const* PoisonIcon = "UI_Icon_Conditions_Poison";
    static constexpr char const* ColdIcon = "UI_Icon_Conditions_Cold";
    static constexpr char const* RestraintIcon = "UI_Icon_Conditions_StaminaDeBuff";
    static constexpr char const* FrostbiteIcon = "UI_Icon_Conditions_Frostbite";

    // --- Stat operations: base + flat sum + floor(percentage sum % × base).
    static std::int32_t PhysicalAttack(PlayerStats const& hero);
    static std::int32_t PhysicalDefense(PlayerStats const& hero);
    static std::int32_t MagicalDefense(PlayerStats const& hero);
    static std::int32_t Dexterity(PlayerStats const& hero);
    // Sword and knife power: the base scaled by the stamina bonus rate first.
    static std::int32_t GetPhysicalAttackPower(PlayerStats const& hero);
    static std::int32_t GetDexterityPower(PlayerStats const& hero);
    static std::int32_t GetPhysicalDefensePower(PlayerStats const& hero);
    static std::int32_t GetMagicalDefensePower(PlayerStats const& hero);
    // Percent of enemy damage removed, at most 100.
    static std::int32_t PhysicalDamageCut(PlayerStats const& hero);
    static std::int32_t MagicalDamageCut(PlayerStats const& hero);
    static bool IsFarAttackPowerUpAndCritical(PlayerStats const& hero);
    static bool IsIgnoreFarPhysicalDamage(PlayerStats const& hero);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void Damage(std::int32_t damage, bool isConditionDamage, Data::ConditionType condition, bool isNoDie, bool isAttackedCount);
    void Heal(std::int32_t value, bool isRevival);
    void Revive(std::shared_ptr<ConditionData> const& revival);
    void StrikeFromSwipe(std::optional<platform::engine::Vector3> autoPoint, std::int32_t targets, bool defenseFirst,
        std::int32_t criticalProb, std::int32_t bonus);
    void UpdateStaminaGauge();
    void RecomputeSums();

    class HeroStats final : public PlayerStats {
    public:
        explicit HeroStats(PlayerController const& hero)
            : m_hero(hero)
        {
        }
        std::int32_t StatusPhysicalAttack() const override { return m_hero.status ? m_hero.status->PhysicalAttack : 0; }
        std::int32_t StatusPhysicalDefense() const override { return m_hero.status ? m_hero.status->PhysicalDefense : 0; }
        std::int32_t StatusMagicalDefense() const override { return m_hero.status ? m_hero.status->MagicalDefense : 0; }
        std::int32_t StatusDexterity() const override { return m_hero.status ? m_hero.status->Dexterity : 0; }
        std::int32_t Hp() const override { return m_hero.hp; }
        std::int32_t MaxHp() const override { return m_hero.maxHp; }
        PlayerConditionStatus const& Sums() const override { return m_hero.conditionStatus; }
        float StaminaBonusRate() const override;

    private:
        PlayerController const& m_hero;
    };

    HeroStats m_stats { *this };
    platform::engine::RoutineHandle m_autoBattle;
};

}
