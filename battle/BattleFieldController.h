#pragma once

#include "battle/BattleFieldFlow.h"
#include "battle/ConditionIconRow.h"
#include "battle/EnemyConditionStatus.h"
#include "data/Forward.h"
#include "data/master/ConditionType.h"
#include "data/master/EnemyTargetType.h"
#include "data/master/SkillType.h"
#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Brenmar::Battle {

class AttackerStats;
class ConditionData;
class EnemyController;

// The conditions that act on the whole battle field: buffs and debuffs of
// the normal enemies or the bosses, a field poison, a slow, a faster enemy
// spawn and immunities shielding every enemy. The scene singleton of the
// battle scene; every static answers neutrally without one.
class BattleFieldController : public Pellorin::SingletonSceneBehaviour<BattleFieldController> {
public:
    // The sums of the field's conditions, for normal enemies and for bosses.
    struct BattleFieldConditionStatus {
        EnemyConditionStatus Normal;
        EnemyConditionStatus Boss;
        // The enemy creation interval a condition forces; −1 when none does.
        float CreateEnemyInterval { -1.0f };

        static bool IsNormalEnemyTarget(EnemyTargetType target)
        {
            return target == EnemyTargetType::EnemyAll || target == EnemyTargetType::NormalEnemyOnly;
        }
        static bool IsBossEnemyTarget(EnemyTargetType target)
        {
            return target == EnemyTargetType::EnemyAll || target == EnemyTargetType::BossEnemyOnly;
        }
        void Reset() { *this = {}; }
        void Update(std::vector<std::shared_ptr<ConditionData>> const& conditions);
    };

    // What the manager's field seam reads: the scene's controller, through its
    // handle (every enemy asks on every refresh); neutral once it is gone.
    class SceneFlow final : public BattleFieldFlow {
    public:
        explicit SceneFlow(BattleFieldController& field)
            : m_field(&field)
        {
        }
        float GetCreateEnemyInterval() const override;
        EnemyConditionStatus EnemySums(bool isBoss) const override;
        bool IsPoisonReaching(bool isBoss) const override;

    private:
        platform::engine::Ref<BattleFieldController> m_field;
    };

    std::vector<std::shared_ptr<ConditionData>> conditionDataCollection;
    std::optional<BattleFieldConditionStatus> conditionStatus;
    // Declared by the battle's design; no battle code adds field icons.
    std::shared_ptr<ConditionIconRow> uiCondition;

    // --- Statics: the scene's sums, neutral without a controller or status
    static std::int32_t GetPhysicalAttackPowerNormal() { return Sums(false).PhysicalAttack; }
    static std::int32_t GetMagicalAttackPowerNormal() { return Sums(false).MagicalAttack; }
    static std::int32_t GetPhysicalDefensePowerNormal() { return Sums(false).PhysicalDefense; }
    static std::int32_t GetMagicalDefensePowerNormal() { return Sums(false).MagicalDefense; }
    static std::int32_t GetPhysicalAttackPowerPCTNormal() { return Sums(false).PhysicalAttackPCT; }
    static std::int32_t GetMagicalAttackPowerPCTNormal() { return Sums(false).MagicalAttackPCT; }
    static std::int32_t GetPhysicalDefensePowerPCTNormal() { return Sums(false).PhysicalDefensePCT; }
    static std::int32_t GetMagicalDefensePowerPCTNormal() { return Sums(false).MagicalDefensePCT; }
    static float GetSlowRateNormal() { return Sums(false).SlowRate; }
    static std::int32_t GetPhysicalAttackPowerBoss() { return Sums(true).PhysicalAttack; }
    static std::int32_t GetMagicalAttackPowerBoss() { return Sums(true).MagicalAttack; }
    static std::int32_t GetPhysicalDefensePowerBoss() { return Sums(true).PhysicalDefense; }
    static std::int32_t GetMagicalDefensePowerBoss() { return Sums(true).MagicalDefense; }
    static std::int32_t GetPhysicalAttackPowerPCTBoss() { return Sums(true).PhysicalAttackPCT; }
    static std::int32_t GetMagicalAttackPowerPCTBoss() { return Sums(true).MagicalAttackPCT; }
    static std::int32_t GetPhysicalDefensePowerPCTBoss() { return Sums(true).PhysicalDefensePCT; }
    static std::int32_t GetMagicalDefensePowerPCTBoss() { return Sums(true).MagicalDefensePCT; }
    static float GetSlowRateBoss() { return Sums(true).SlowRate; }
    static float GetCreateEnemyInterval();
    static bool IsHaveConditionWithTarget(Data::ConditionType condition, EnemyController const& enemy);
    static bool IsHaveImmunityCondition(Data::ConditionType condition);
    // The normal or the boss sums (zero without a controller or status).
    static EnemyConditionStatus Sums(bool isBoss);
    EnemyConditionStatus SumsOf(bool isBoss) const;
    float CreateEnemyIntervalOf() const { return conditionStatus ? conditionStatus->CreateEnemyInterval : -1.0f; }
    bool IsPoisonReachingOf(bool isBoss) const;

    // --- Static receivers of the skill dispatch
    static void OnPositiveConditionSkill(Data::SkillData const& skill, float effectRate, AttackerStats const* caster);
    static void OnNegativeConditionSkill(Data::SkillData const& skill, float effectRate, float rewriteTime, bool isAbility);
    static void OnImmunitySkill(Data::SkillType type, bool isAbility);
    static void OnRecoverySkill(Data::SkillType type);
    static void OnMultiRecoverySkill(Data::SkillType type);

    void AddCondition(std::shared_ptr<ConditionData> conditionData);
    // A timed field condition, removed when it completes.
    void AddCondition(Data::ConditionType type, std::int32_t effectValue, float effectTime, float effectInterval, EnemyTargetType target,
        bool isAbility);
    // Every tick, each enemy it reaches takes floor(max HP × v %); one field poison at a time.
    void AddConditionPoison(std::int32_t effectValue, float effectTime, float effectInterval, EnemyTargetType target, bool isAbility);
    // Sums, then every enemy's speed and colour.
    void OnConditionCountChanged();

protected:
    void OnStart() override;

private:
    static BattleFieldController* Field();
    void RemoveCondition(std::shared_ptr<ConditionData> const& condition);
    void ReleaseTypes(std::int32_t start, std::int32_t end);
};

}
