/*
 * Reads one special attack from a text made of a condition, a '>' and an action, and defines what
 * a copy takes over. Parse starts from a default special and fills it piece by piece through
 * LinkCheck::Run, so a failing piece does not stop the next. Skills are looked up in DB, so they
 * must be loaded first.
 */
#include "data/master/EnemyAttackSpecial.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/MasterText.h"

namespace Brenmar::Data {

EnemyAttackSpecial::EnemyAttackSpecial(EnemyAttackSpecial const& other)
    : Motion(other.Motion)
    , SkillData(other.SkillData)
    , Condition(other.Condition)
    , ConditionValue(other.ConditionValue)
{
}

EnemyAttackSpecial& EnemyAttackSpecial::operator=(EnemyAttackSpecial const& other)
{
    Motion = other.Motion;
    SkillData = other.SkillData;
    Condition = other.Condition;
    ConditionValue = other.ConditionValue;
    // The target may already have fired; without this it would keep its old mark beside the new
    // data.
    isExecuted = false;
    return *this;
}

EnemyAttackSpecial EnemyAttackSpecial::Parse(std::string_view text, std::int32_t enemyId)
{
    EnemyAttackSpecial special;
    auto const parts = MasterText::Split(text, '>');
    // Without exactly one '>' the special stays inert with Condition None, and no load error is
    // recorded here.
    if (parts.size() != 2)
        return special;
    auto const owner = "EnemyMst enemy_id " + std::to_string(enemyId);
    auto const condition = MasterText::Split(MasterText::Trim(parts[0]), ':');
    LinkCheck::Run(owner, [&] {
        special.Condition = static_cast<AttackSpecialConditions>(MasterText::ParseInt32(condition[0]));
        // A failure here keeps the condition stored just before: "1:x" gives HpShortage with value
        // 0.
        if (condition.size() == 2)
            special.ConditionValue = MasterText::ParseInt32(condition[1]);
    });
    auto const action = MasterText::Split(MasterText::Trim(parts[1]), ':');
    LinkCheck::Run(owner, [&] { special.Motion = static_cast<EnemyMotion>(MasterText::ParseInt32(action[0])); });
    if (action.size() == 2) {
        LinkCheck::Run(owner, [&] {
            auto const id = MasterText::ParseInt32(action[1]);
            special.SkillData = LinkCheck::Require(DB::GetSkillData(id), "SkillMst", "skill_id", id, owner);
        });
    }
    return special;
}

}
