/*
 * Feeds battle code with fixed inputs and records what it sends out, so a test can set a public
 * field, run the code and read the result. The enemy, attacker and battle state answer from their
 * fields, while the icon row and the skill executor append what they are given to vectors. The
 * fake hero joins the pieces: its condition list reports a change and the hero rebuilds its sums
 * from that list. The list and the sums are handed the same icon row, so one record shows what
 * either of them asked for.
 */
#pragma once

// For tests and benchmarks: stand-ins for the hero, an enemy, an attacker
// and the battle manager, until those exist.

#include "battle/AttackerStats.h"
#include "battle/BattleStateSource.h"
#include "battle/ConditionData.h"
#include "battle/ConditionIconRow.h"
#include "battle/EnemyDefense.h"
#include "battle/PlayerConditionList.h"
#include "battle/PlayerConditionStatus.h"
#include "battle/PlayerSkillExecutor.h"
#include "battle/PlayerStats.h"
#include "data/SkillData.h"
#include "platform/engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Brenmar::Battle::Testing {

class FakeBattleState : public BattleStateSource {
public:
    bool IsStateInBattle() const override { return inBattle; }
    bool inBattle = true;
};

class FakeIconRow : public ConditionIconRow {
public:
    // Appends and never removes, so adding the same condition twice gives two entries. Each entry
    // shares ownership and keeps its condition alive after other holders let go.
    void AddConditionIcon(std::shared_ptr<ConditionData> const& condition, std::string const& iconId) override
    {
        icons.push_back({ condition, iconId });
    }
    void UpdateHiddenIcons() override { ++hiddenUpdates; }

    struct Icon {
        std::shared_ptr<ConditionData> condition;
        std::string iconId;
    };
    std::vector<Icon> icons;
    int hiddenUpdates = 0;
};

class FakeSkillExecutor : public PlayerSkillExecutor {
public:
    // The field order must match the braces in OnPlayerSkillExecute: the four flags are all bool,
    // so a swapped pair would still compile.
    struct Call {
        std::int32_t skillId;
        float effectRate;
        std::string cutinImgId;
        bool isUnit, isAbility, isAutoCall, isPlayVfx;
    };
    void OnPlayerSkillExecute(std::shared_ptr<Data::SkillData const> const& skill, float effectRate, std::string const& cutinImgId,
        bool isUnit, bool isAbility, bool isAutoCall, bool isPlayVfx) override
    {
        // Reads the id through the pointer, so the skill must not be null. Only the id is kept, so
        // later changes to the skill's other values don't show here.
        calls.push_back({ skill->skill_id, effectRate, cutinImgId, isUnit, isAbility, isAutoCall, isPlayVfx });
    }
    std::vector<Call> calls;
};

class FakeEnemy : public EnemyDefense {
public:
    FakeEnemy(std::int32_t physical, std::int32_t magical)
        : physicalDefense(physical)
        , magicalDefense(magical)
    {
    }
    // Clamps at zero when read, not when stored: FakeEnemy(-20, 5) answers 0 for physical and 5
    // for magical, while physicalDefense itself stays -20.
    std::int32_t GetDefense(bool isPhysical) const override { return std::max(0, isPhysical ? physicalDefense : magicalDefense); }
    std::int32_t physicalDefense;
    std::int32_t magicalDefense;
};

class FakeAttacker : public AttackerStats {
public:
    std::int32_t PhysicalAttack() const override { return physicalAttack; }
    std::int32_t MagicalAttack() const override { return magicalAttack; }
    std::int32_t PhysicalDefense() const override { return physicalDefense; }
    std::int32_t MagicalDefense() const override { return magicalDefense; }
    std::int32_t MaxHp() const override { return maxHp; }
    bool IsArmorBreak() const override { return isArmorBreak; }
    bool IsAdversity() const override { return isAdversity; }

    // The numbers start at zero and both flags start off, so a test sets only the values its
    // formula needs.
    std::int32_t physicalAttack = 0;
    std::int32_t magicalAttack = 0;
    std::int32_t physicalDefense = 0;
    std::int32_t magicalDefense = 0;
    std::int32_t maxHp = 0;
    bool isArmorBreak = false;
    bool isAdversity = false;
};

// The hero's numbers, set by hand.
class FakeHeroStats : public PlayerStats {
public:
    std::int32_t StatusPhysicalAttack() const override { return physicalAttack; }
    std::int32_t StatusPhysicalDefense() const override { return physicalDefense; }
    std::int32_t StatusMagicalDefense() const override { return magicalDefense; }
    std::int32_t StatusDexterity() const override { return dexterity; }
    std::int32_t Hp() const override { return hp; }
    std::int32_t MaxHp() const override { return maxHp; }
    PlayerConditionStatus const& Sums() const override { return sums; }
    float StaminaBonusRate() const override { return staminaBonusRate; }

    std::int32_t physicalAttack = 0;
    std::int32_t physicalDefense = 0;
    std::int32_t magicalDefense = 0;
    std::int32_t dexterity = 0;
    std::int32_t hp = 100;
    std::int32_t maxHp = 100;
    float staminaBonusRate = 1;
    // Must stay declared above sums: members are built in declaration order, and sums takes this
    // pointer in its initializer.
    std::shared_ptr<FakeIconRow> iconRow = std::make_shared<FakeIconRow>();
    PlayerConditionStatus sums { iconRow };
};

// The hero as the owner of conditions: its list runs the timers on this
// component and rebuilds the sums after every change, as the hero does.
class FakeHero : public platform::engine::Component, public FakeHeroStats {
public:
    void SetHp(std::int32_t value)
    {
        // Stored as given, with no clamp to 0 or maxHp. The rebuild follows only if the current
        // sums ask for it through the flag; writing hp directly skips that check.
        hp = value;
        if (sums.IsHpChangeUpdate)
            Recompute();
    }
    // Needs the condition list, which is null until OnCreate has run.
    void Recompute() { sums.Update(conditions->Conditions(), hp, maxHp); }

    std::shared_ptr<PlayerConditionList> conditions;
    // Counts changes reported by the list; a Recompute from SetHp or from a test does not add to
    // it.
    int updates = 0;

protected:
    void OnCreate() override
    {
        conditions = PlayerConditionList::Create(*this, iconRow);
        // Captures this, so the list must not report a change once the hero is gone.
        conditions->onConditionDataUpdate = [this] {
            ++updates;
            Recompute();
        };
    }
};

// A skill row as the master table gives it, set up.
inline std::shared_ptr<Data::SkillData> MakeSkill(std::int32_t skillId, std::int32_t skillType, std::int32_t effectValue,
    std::int32_t valueType = 0, float effectTime = 0, bool growsTime = false)
{
    auto skill = std::make_shared<Data::SkillData>();
    skill->skill_id = skillId;
    skill->skill_type = skillType;
    skill->effect_value = effectValue;
    skill->effect_value_type = valueType;
    skill->effect_time = effectTime;
    skill->is_grow_time = growsTime ? 1 : 0;
    // Runs last so that it sees the filled columns. After changing a column, call Setup again if
    // it is to take the new value into account.
    skill->Setup();
    return skill;
}

}
