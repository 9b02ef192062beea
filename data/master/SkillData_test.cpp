/*
 * Checks how skill numbers sort into kinds, how loaded skill rows are parsed and linked, and how
 * descriptions and rank values come out as text. The range and charge time tests need no table:
 * they call the functions directly on numbers or on a row built by hand. The linking tests pass
 * JSON rows through Load and then read the finished objects back from DB, so they cover parsing,
 * setup and look-ups together. Faulty rows are mixed in on purpose, since a bad row must leave an
 * empty link and a recorded load error, not stop the load.
 */
#include "data/master/SkillData.h"

#include "data/master/SkillRankData.h"
#include "data/testing/MasterTestFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <string>

namespace {

using namespace Brenmar::Data;
using Brenmar::Data::Testing::Answer;
using Brenmar::Data::Testing::MasterTest;

// SkillTypeNumbers starts with the -1 of None, so the 118 is 117 entries from the effect lists
// plus that one. Adding or dropping an effect stops the build here until the count is changed too.
static_assert(std::size(SkillTypeNumbers) == 118);
static_assert(std::size(ConditionTypeNumbers) == 82);
// Rows carry these effects as plain numbers, so a member that moves to another number would
// silently change what existing rows mean.
static_assert(static_cast<int>(SkillType::DetroyNumStatusUp) == 1006 && static_cast<int>(SkillType::RecoveryConditionDarkness) == 9306);
static_assert(static_cast<int>(ConditionType::ImmunityDebuffPyhsicalDefense) == 8202 && static_cast<int>(ConditionType::ConditionFrostbite) == 401);

// Flags, in order: Positive, NegativeImmunity, PositiveImmunity, Release,
// MultiRelease, Recovery, MultiRecovery, PlayerTec, EnemyTec, AllTec ('.' = false).
struct RangeCase {
    std::int32_t number;
    char const* flags;
    // Expected from ChangeToTargetSkillType: the number less 8000 for an immunity and less 9000
    // for a release or recovery, so 8203 gives 203 and 9306 gives 306. Other numbers, 9001 among
    // them, come back unchanged.
    std::int32_t target;
    // Expected bounds from GetMultiRecoveryTarget. A number that is neither a multi release nor a
    // multi recovery gives 0 for both.
    std::int32_t multiStart;
    std::int32_t multiEnd;
};

TEST(SkillNumbers, RangesAndConversions)
{
    // The rows sit on both sides of the range edges, such as 99 and 100 or 8199 and 8200, where an
    // off-by-one would show. 9135 is the exception inside the release numbers: it counts as a
    // recovery, while 9100 and 9199 around it are releases.
    RangeCase const cases[] = {
        { 0, "..........", 0, 0, 0 },
        { 99, "..........", 99, 0, 0 },
        { 100, "P.........", 100, 0, 0 },
        { 199, "P.........", 199, 0, 0 },
        { 200, "..........", 200, 0, 0 },
        { 999, "..........", 999, 0, 0 },
        { 1000, ".......T..", 1000, 0, 0 },
        { 1999, ".......T..", 1999, 0, 0 },
        { 4000, "........E.", 4000, 0, 0 },
        { 4001, "........E.", 4001, 0, 0 },
        { 6999, ".........A", 6999, 0, 0 },
        { 8099, "..........", 8099, 0, 0 },
        { 8100, ".N........", 100, 0, 0 },
        { 8199, ".N........", 199, 0, 0 },
        { 8200, "..I.......", 200, 0, 0 },
        { 8203, "..I.......", 203, 0, 0 },
        { 8999, "..I.......", 999, 0, 0 },
        { 9000, "..........", 9000, 0, 0 },
        { 9001, "......M...", 9001, 200, 400 },
        { 9099, "..........", 9099, 0, 0 },
        { 9100, "...RL.....", 100, 100, 200 },
        { 9135, ".....C....", 135, 0, 0 },
        { 9199, "...R......", 199, 0, 0 },
        { 9200, ".....CM...", 200, 200, 300 },
        { 9300, ".....CM...", 300, 300, 400 },
        { 9306, ".....C....", 306, 0, 0 },
        { 9999, ".....C....", 999, 0, 0 },
        { 10000, "..........", 10000, 0, 0 },
    };
    for (auto const& c : cases) {
        auto const type = static_cast<SkillType>(c.number);
        // All ten answers go into one string, so a failure shows the whole classification of a
        // number at once. The order of these lines must match the order of the flags.
        std::string flags;
        flags += SkillData::IsPositiveSkill(type) ? 'P' : '.';
        flags += SkillData::IsNegativeImmunitySkill(type) ? 'N' : '.';
        flags += SkillData::IsPositiveImmunitySkill(type) ? 'I' : '.';
        flags += SkillData::IsReleaseSkill(type) ? 'R' : '.';
        flags += SkillData::IsMultiReleaseSkill(type) ? 'L' : '.';
        flags += SkillData::IsRecoverySkill(type) ? 'C' : '.';
        flags += SkillData::IsMultiRecoverySkill(type) ? 'M' : '.';
        flags += SkillData::IsPlayerTecSkill(type) ? 'T' : '.';
        flags += SkillData::IsEnemyTecSkill(type) ? 'E' : '.';
        flags += SkillData::IsAllTecSkill(type) ? 'A' : '.';
        EXPECT_EQ(flags, c.flags) << c.number;
        EXPECT_EQ(static_cast<std::int32_t>(SkillData::ChangeToTargetSkillType(type)), c.target) << c.number;
        // Starting at -1 proves that the call writes both values even when there is no range,
        // because the table then expects 0.
        std::int32_t start = -1, end = -1;
        SkillData::GetMultiRecoveryTarget(type, start, end);
        EXPECT_EQ(start, c.multiStart) << c.number;
        EXPECT_EQ(end, c.multiEnd) << c.number;
    }
    // Only a skill that is itself a condition has a condition type. A recovery, or a bare number
    // such as 150, gives None.
    EXPECT_EQ(SkillData::GetConditionType(SkillType::DeBuffStaminaRecovery), ConditionType::None);
    EXPECT_EQ(SkillData::GetConditionType(SkillType::ConditionFrostbite), ConditionType::ConditionFrostbite);
    EXPECT_EQ(SkillData::GetConditionType(SkillType::RecoveryHeal), ConditionType::None);
    EXPECT_EQ(SkillData::GetConditionType(static_cast<SkillType>(150)), ConditionType::None);
    // The plain conversions carry an effect over to the same-named member of the other enum, with
    // no check that it is an ailment.
    EXPECT_EQ(SkillData::ChangeToConditionType(SkillType::ImmunityDebuffPyhsicalDefense), ConditionType::ImmunityDebuffPyhsicalDefense);
    EXPECT_EQ(SkillData::ChangeToSkillType(ConditionType::Revival), SkillType::Revival);
}

class SkillTest : public MasterTest { };

TEST_F(SkillTest, SetupClassifiesAndLinksSubSkillsAndRequirements)
{
    // Inside the raw string, \\n is JSON for a backslash followed by n, so the loaded field holds
    // those two characters and a real line break appears only after setup. Skill 2 calls 1205,
    // which stands later in the table, so links can be resolved only once all rows are in.
    Load({ { "SkillMst", Answer(R"([
        {"skill_id":1,"skill_type":207,"rarity":2,"detail":"a\\nb","sub_skill_ids":"2, 9","sub_skill_types":"101,301","buff_icon_id":"","buff_type":"2:10,20"},
        {"skill_id":2,"skill_type":302,"special_condition":"1:30>1205"},
        {"skill_id":1205,"skill_type":101,"special_condition":"3:50>1205/x1","sub_skill_ids":"1205"},
        {"skill_id":4,"skill_type":1011,"special_condition":"4:10,20,30"},
        {"skill_id":5,"skill_type":1010,"special_condition":"4:10,20,30"},
        {"skill_id":6,"skill_type":0,"special_condition":"1:30>1205>7"},
        {"skill_id":7,"skill_type":6003,"special_condition":"2:x>1205"},
        {"skill_id":8,"skill_type":1006,"buff_type":"q"}])") } });
    auto const one = DB::GetSkillData(1);
    EXPECT_EQ(one->CardRarity(), CardRarity::Rare);
    EXPECT_EQ(one->ConditionType(), ConditionType::None);
    EXPECT_FALSE(one->IsCondition());
    EXPECT_EQ(one->detail, "a\nb");
    EXPECT_FALSE(one->ConditionInfo().ConditionIconId);
    // The buff_type 2:10,20 splits at the colon: 2 selects the add type and the rest becomes the
    // list of rate-up values.
    EXPECT_EQ(one->ConditionInfo().ConditionAddType, ConditionAddType::RateUpAndTimeReset);
    EXPECT_EQ(one->ConditionInfo().RateUpValue, (std::vector<std::int32_t> { 10, 20 }));
    EXPECT_EQ(one->SubSkillTypes(), (std::vector<SkillType> { SkillType::BuffPhysicalAttack, SkillType::ConditionPoison }));
    auto subs = one->SubSkillInfo()->SubSkillDatas();
    ASSERT_TRUE(subs);
    // Skill 9 is not in the table, yet it keeps its place as a null entry, so callers must check
    // each element.
    ASSERT_EQ(subs->size(), 2u);
    EXPECT_EQ((*subs)[0]->skill_id, 2);
    EXPECT_EQ((*subs)[1], nullptr);
    EXPECT_EQ(one->SubSkillInfo()->MainSkillData(), one.get());
    EXPECT_TRUE(DB::GetSkillData(2)->IsNegativeCondition());
    // Without sub_skill_ids there is no list at all, which differs from an empty list.
    EXPECT_FALSE(DB::GetSkillData(4)->SubSkillInfo()->SubSkillDatas());

    // In 1:30>1205 the 1 is the requirement, 30 its value and 1205 the skill to call. With no
    // slash, isSkillGrow keeps its default of true.
    auto const* hp = DB::GetSkillData(2)->SpecialRequirement();
    ASSERT_TRUE(hp);
    EXPECT_EQ(hp->Requirement, SpecialRequirements::HpShortage);
    EXPECT_EQ(hp->RequirementValue, 30.0f);
    EXPECT_EQ(hp->SkillData()->skill_id, 1205);
    EXPECT_TRUE(hp->isSkillGrow);
    EXPECT_FALSE(hp->isSkillCallOnce);

    // In 3:50>1205/x1 the slash turns isSkillGrow off and x1 turns isSkillCallOnce on. Both are
    // removed before 1205 is read as the id.
    auto const* chance = DB::GetSkillData(1205)->SpecialRequirement();
    EXPECT_EQ(chance->Requirement, SpecialRequirements::Probability);
    EXPECT_EQ(chance->RequirementValue, 50.0f);
    EXPECT_FALSE(chance->isSkillGrow);
    EXPECT_TRUE(chance->isSkillCallOnce);
    EXPECT_EQ(chance->SkillData()->skill_id, 1205); // calls itself: held weakly, no leak
    // Skills 4 and 5 have the same requirement text, but only the type of skill 4 reads the
    // numbers as rate-up values.
    EXPECT_EQ(DB::GetSkillData(4)->SpecialRequirement()->RateUpValues, (std::vector<std::int32_t> { 10, 20, 30 }));
    EXPECT_FALSE(DB::GetSkillData(5)->SpecialRequirement()->RateUpValues);
    EXPECT_EQ(DB::GetSkillData(5)->SpecialRequirement()->Requirement, SpecialRequirements::Special);
    // Two arrows give three parts, so the parser stops before it sets anything and the defaults
    // remain.
    auto const* twoArrows = DB::GetSkillData(6)->SpecialRequirement();
    EXPECT_EQ(twoArrows->Requirement, SpecialRequirements::None);
    EXPECT_EQ(twoArrows->SkillData(), nullptr);
    EXPECT_EQ(DB::GetSkillData(7)->SpecialRequirement(), nullptr); // bad value: load error, no requirement
    EXPECT_TRUE(DB::GetSkillData(7)->IsSubSkillFirst());
    EXPECT_TRUE(DB::GetSkillData(8)->IsSkipSubSkill());
    EXPECT_TRUE(Brenmar::DataLoadCheck::IsLoadDataError());

    // A held skill stays valid after logout; its links inside the table read as none.
    auto held = DB::GetSkillData(2);
    hp = nullptr;
    // The table is the owner of skill 1205. The requirement of the held skill has only a weak link
    // to it, which expires here.
    db.OnReleaseAllDatas();
    EXPECT_EQ(held->SpecialRequirement()->SkillData(), nullptr);
}

struct DescriptionCase {
    char const* detail;
    std::int32_t effectValue;
    float effectTime;
    // Non-zero makes the rate scale the time instead of the value, and {0} then stands for the
    // time and {1} for the value.
    std::int32_t growTime;
    float rate;
    char const* color;
    // The bracket shows the gain over the value at this rate; 0 leaves the bracket out.
    float compareRate;
    char const* expected;
};

TEST_F(SkillTest, DescriptionAtARate)
{
    // 15 × 1.5 is 22.5, cut to 22, and 22 less 15 gives +7. At a compare rate of 0.5, 7.5 is cut
    // to 7 first, so the gain is 8. A growing time keeps its fraction: 10 × 1.25 is 12.5, a gain
    // of 2.5. A text with a placeholder that has no value, or with an unclosed brace, comes back
    // as it was written.
    DescriptionCase const cases[] = {
        { "{0}ダメージ", 15, 0, 0, 1.5f, nullptr, 1.0f, "22(+7)ダメージ" },
        { "{0}ダメージ", 15, 0, 0, 1.5f, nullptr, 0.0f, "22ダメージ" },
        { "{0}ダメージ {1}秒", 15, 2.5f, 0, 1.0f, "#4169E1", 0.5f, "<color=#4169E1>15</color>(+<color=#4169E1>8</color>)ダメージ 2.5秒" },
        { "{0}秒 値{1}", 30, 10.0f, 1, 1.25f, nullptr, 1.0f, "12.5(+2.5)秒 値30" },
        { "{0}秒", 30, 3.333f, 1, 1.0f, nullptr, 0.0f, "3.33秒" },
        { "{0} {1} {2}", 15, 0, 0, 1.0f, nullptr, 0.0f, "{0} {1} {2}" },
        { "{0", 15, 0, 0, 1.0f, nullptr, 0.0f, "{0" },
        { "固定文", 15, 0, 0, 1.0f, nullptr, 0.0f, "固定文" },
    };
    for (auto const& c : cases) {
        SkillData skill;
        skill.detail = c.detail;
        skill.effect_value = c.effectValue;
        skill.effect_time = c.effectTime;
        skill.is_grow_time = c.growTime;
        skill.Setup();
        // A null color must become an empty optional, because a string_view cannot be built from a
        // null pointer.
        auto color = c.color ? std::optional<std::string_view>(c.color) : std::nullopt;
        EXPECT_EQ(skill.GetDescription(c.rate, color, c.compareRate), c.expected) << c.detail;
    }
}

TEST_F(SkillTest, SkillRankLinksAndValues)
{
    Load({ { "SkillMst", Answer(R"([{"skill_id":3,"effect_value":15}])") },
        { "SkillRankMst", Answer(R"([{"skill_rank_id":1,"skill_id":3,"active_time":1250,"effect_rate":1.5},{"skill_rank_id":2,"skill_id":4}])") } });
    auto const& ranks = DB::SkillRankDatas();
    EXPECT_EQ(ranks[0]->ActiveTime(), 12.5f);
    // 1.5 × 15 is 22.5, which is rounded down.
    EXPECT_EQ(ranks[0]->GetEffectValue(), 22);
    // Skill 4 does not exist, so the second rank has no link, an effect value of 0 and a recorded
    // error.
    EXPECT_EQ(ranks[1]->SkillData(), nullptr);
    EXPECT_EQ(ranks[1]->GetEffectValue(), 0);
    EXPECT_TRUE(Brenmar::DataLoadCheck::IsLoadDataError());
}

// The charge time is written from the table's decimal hundredths, never
// from the float (whose shortest text of 1.2 is "1.1999999").
TEST(SkillRankData, ActiveTimeTextWritesTheHundredthsInDecimal)
{
    struct Case {
        std::int32_t hundredths;
        char const* expected;
    };
    // 1005 checks the zero inside the fraction, -7 a sign in front of a whole part of 0, and the
    // lowest int a number whose negative does not fit in 32 bits.
    for (auto const& c : std::vector<Case> { { 1000, "10" }, { 120, "1.2" }, { 1005, "10.05" }, { 7, "0.07" }, { 0, "0" }, { -150, "-1.5" },
             { -7, "-0.07" }, { std::numeric_limits<std::int32_t>::min(), "-21474836.48" } }) {
        SkillRankData row;
        row.active_time = c.hundredths;
        EXPECT_EQ(row.ActiveTimeText(), c.expected) << c.hundredths;
    }
}

}
