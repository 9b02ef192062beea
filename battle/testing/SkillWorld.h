/*
 * Turns the receiver calls of a fight into short lines of text, so a test compares strings instead
 * of reading the state of the scene. Small static helpers build the parts of a line, and the
 * overrides append the finished line to one shared list, which Take hands over and leaves empty.
 * The battle gets the recorder only once FightRecorded has the fight up with the expected enemies,
 * so that call comes before any reading of the list. The world keeps its own pointer to the same
 * recorder, through which the test reads it.
 */
#pragma once

// For tests: the battle scene with its own sections and enemies, skills
// written per test, and a recorder in place of the skill receivers, so a
// test reads which receiver the dispatch chose, with what, in which order.

#include "battle/BattleSkillReceivers.h"
#include "battle/testing/HeroWorld.h"
#include "data/master/SkillData.h"

#include <string>
#include <vector>

namespace Brenmar::Battle::Testing {

// Apart from HeroSkillCancel, the overrides don't call the base class, so a recorded skill changes
// neither hero nor enemy here. Arguments without a parameter name are left out of the text, so a
// test can't check them through the list.
class RecordingReceivers : public BattleSkillReceivers {
public:
    // "normal0", "boss2": the kind and the place in the battle's enemy list.
    static std::string NameOf(EnemyController const& enemy)
    {
        // The enemy is found by address, and the index counts normal enemies and bosses together:
        // a boss behind two runners is "boss2", not "boss0". An enemy that isn't in the list gets
        // the list's size as its number, so with three listed it reads "normal3" or "boss3". The
        // name follows the list as it stands at the call.
        auto const& list = BattleManager::EnemyList();
        std::size_t index = 0;
        while (index < list.size() && list[index] != &enemy)
            ++index;
        return (enemy.IsBoss() ? "boss" : "normal") + std::to_string(index);
    }
    static std::string Id(Data::SkillData const& skill) { return std::to_string(skill.SkillId()); }
    // An empty skill pointer is written as "none" rather than dereferenced.
    static std::string Id(Skill const& skill) { return skill ? Id(*skill) : "none"; }
    static std::string Id(Data::SkillType type) { return std::to_string(static_cast<int>(type)); }
    // Tells only whether a caster was passed, not which one.
    static std::string Caster(AttackerStats const* caster) { return caster ? " by a caster" : " by none"; }
    // The cast cuts off the fraction, so half a unit is added first to round: 0.7 may come out
    // just under 70 as a float and still reads " x70%".
    static std::string Rate(float rate) { return " x" + std::to_string(static_cast<int>(rate * 100.0f + 0.5f)) + "%"; }
    // Zero adds nothing to the line. Other times lose their fraction, so 2.9 reads " for 2s" and
    // 0.5 reads " for 0s".
    static std::string Time(float time) { return time != 0.0f ? " for " + std::to_string(static_cast<int>(time)) + "s" : ""; }

    bool HeroSkillCancel(Data::SkillData const& skill) override
    {
        // With cancelSkills off, the base test isn't run at all and the answer is false. With it
        // on, the base decides, and its answer goes back to the caller unchanged.
        bool const cancel = cancelSkills && BattleSkillReceivers::HeroSkillCancel(skill);
        if (cancel)
            calls.push_back("hero cancels " + Id(skill));
        return cancel;
    }
    void HeroConditionSkill(Skill const& skill, float rate, std::string const&, std::int32_t mainSkillId, float rewriteTime, bool isAbility) override
    {
        calls.push_back("hero condition " + Id(skill) + Rate(rate) + " main " + std::to_string(mainSkillId) + Time(rewriteTime)
            + (isAbility ? " ability" : ""));
    }
    void HeroConditionValue(HeroCondition const& c) override
    {
        calls.push_back("hero condition type " + std::to_string(static_cast<int>(c.type)) + " value " + std::to_string(c.effectValue)
            + Time(c.effectTime) + " main " + std::to_string(c.mainSkillId) + (c.isAbility ? " ability" : ""));
    }
    void HeroConditionAllTecSkill(Skill const& skill, float rate, std::string const&, std::int32_t mainSkillId, float rewriteTime, bool) override
    {
        calls.push_back("hero all-tec " + Id(skill) + Rate(rate) + " main " + std::to_string(mainSkillId) + Time(rewriteTime));
    }
    void HeroConditionAllTecValue(HeroCondition const& c) override
    {
        calls.push_back("hero all-tec type " + std::to_string(static_cast<int>(c.type)) + " value " + std::to_string(c.effectValue)
            + (c.isAbility ? " ability" : ""));
    }
    void HeroNegativeConditionSkill(Skill const& skill, float, AttackerStats const* caster, std::int32_t, bool) override
    {
        calls.push_back("hero negative " + Id(skill) + Caster(caster));
    }
    void HeroProtectionSkill(Data::SkillData const& skill, float) override { calls.push_back("hero shield " + Id(skill)); }
    void HeroHealSkill(Data::SkillData const& skill, float) override { calls.push_back("hero heal " + Id(skill)); }
    void HeroStaminaSkill(Data::SkillData const& skill, float) override { calls.push_back("hero stamina " + Id(skill)); }
    void HeroHpCost(Data::SkillData const& skill, float) override { calls.push_back("hero hp cost " + Id(skill)); }
    void HeroSkillHit(Data::SkillData const& skill, AttackerStats const* caster, bool) override { calls.push_back("hero hit " + Id(skill) + Caster(caster)); }
    void HeroRecoverySkill(Data::SkillType type) override { calls.push_back("hero recovery " + Id(type)); }
    void HeroMultiRecoverySkill(Data::SkillType type) override { calls.push_back("hero multi recovery " + Id(type)); }
    void HeroImmunitySkill(Data::SkillType type, bool isAbility) override
    {
        calls.push_back("hero immunity " + Id(type) + (isAbility ? " ability" : ""));
    }
    bool EnemyAttackedSkill(EnemyController& enemy, Data::SkillData const& skill, float rate) override
    {
        calls.push_back("hit " + NameOf(enemy) + " " + Id(skill) + Rate(rate));
        // The same answer for each hit, whatever the enemy, skill or rate; it is false until a
        // test sets the flag.
        return killEveryHit;
    }
    void EnemyNegativeConditionSkill(EnemyController& enemy, Data::SkillData const& skill, float, float rewriteTime, bool) override
    {
        calls.push_back("negative " + NameOf(enemy) + " " + Id(skill) + Time(rewriteTime));
    }
    void EnemyPositiveConditionSkill(EnemyController& enemy, Data::SkillData const& skill, float, AttackerStats const* caster) override
    {
        calls.push_back("positive " + NameOf(enemy) + " " + Id(skill) + Caster(caster));
    }
    void EnemyTecSkill(EnemyController& enemy, Data::SkillData const& skill, float, AttackerStats const*) override
    {
        calls.push_back("technique " + NameOf(enemy) + " " + Id(skill));
    }
    // The word "type" keeps this line apart from the one EnemyTecSkill writes, where the number is
    // a skill id.
    void EnemyTecType(EnemyController& enemy, Data::SkillType type) override { calls.push_back("technique " + NameOf(enemy) + " type " + Id(type)); }
    void EnemyImmunitySkill(EnemyController& enemy, Data::SkillType type) override { calls.push_back("immunity " + NameOf(enemy) + " " + Id(type)); }
    void RecoverySkillToAllEnemy(Data::SkillType type) override { calls.push_back("all enemies recovery " + Id(type)); }
    void MultiRecoverySkillToAllEnemy(Data::SkillType type) override { calls.push_back("all enemies multi recovery " + Id(type)); }
    void FieldNegativeConditionSkill(Data::SkillData const& skill, float, float rewriteTime, bool) override
    {
        calls.push_back("field negative " + Id(skill) + Time(rewriteTime));
    }
    void FieldPositiveConditionSkill(Data::SkillData const& skill, float, AttackerStats const* caster) override
    {
        calls.push_back("field positive " + Id(skill) + Caster(caster));
    }
    void FieldImmunitySkill(Data::SkillType type, bool) override { calls.push_back("field immunity " + Id(type)); }
    void AddCombo(std::int32_t count) override { calls.push_back("combo " + std::to_string(count)); }
    void BankScore() override { calls.push_back("bank"); }

    // The calls since the last look.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    // In the order the calls came in. Lines pile up across fights until Take is called.
    std::vector<std::string> calls;
    bool killEveryHit { false };
    // The hero's real cancel test runs (and is recorded when it cancels).
    bool cancelSkills { true };
};

class SkillWorld : public HeroWorld {
public:
    // A skill row; `fields` are further keys ("\"effect_value\":10").
    std::shared_ptr<Data::SkillData> AddSkill(std::int32_t id, std::int32_t type, std::string const& fields = {})
    {
        // The row is put together as JSON text: id 7, type 3 and the field from the example above
        // give {"skill_id":7,"skill_type":3,"asset_vfx_id":"None","effect_value":10}. The comma
        // before the further keys is added here, so `fields` must not begin with one, and nothing
        // in it is escaped.
        return AddLinked(Tables().SkillDatas,
            R"({"skill_id":)" + std::to_string(id) + R"(,"skill_type":)" + std::to_string(type) + R"(,"asset_vfx_id":"None")"
                + (fields.empty() ? "" : "," + fields) + "}");
    }

    // Fights two runners and a boss (or just the two runners), the
    // recorder in place of the receivers.
    BattleManager* FightRecorded(bool withBoss = true)
    {
        // Without a boss the third place holds 0, and the count below then expects two enemies
        // instead of three.
        if (!FightWith({ { Runner, Runner, withBoss ? RunningBoss : 0, 1000 } }))
            return nullptr;
        // A wrong number of enemies ends the set-up with null, so a test doesn't go on with
        // indices in the names that mean something else.
        if (Enemies().size() != (withBoss ? 3u : 2u))
            return nullptr;
        // Set after the fight has started, so whatever was dispatched during FightWith isn't in
        // the list. On the null returns above, the battle keeps the receivers it had.
        battle->skillReceivers = receivers;
        return battle;
    }

    // Made with the world and used for each of its fights, so flags set before FightRecorded still
    // hold afterwards.
    std::shared_ptr<RecordingReceivers> receivers { std::make_shared<RecordingReceivers>() };
};

}
