/*
 * Loads small master tables from JSON and checks what the enemy rows make of them. Describe turns
 * a parsed sequence into one line of text that the sequence cases compare. Further tests cover
 * special attacks, the executed mark, the random draws of the skill links and the rank rows. The
 * last suite feeds malformed texts into many columns at once and then reads the rows.
 */
#include "data/master/EnemyData.h"

#include "data/master/EnemyRankData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/UnitRankData.h"
#include "data/master/SkillData.h"
#include "data/testing/MasterTestFixture.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Brenmar::Data;
using Brenmar::Data::Testing::Answer;
using Brenmar::Data::Testing::MasterTest;

// 105 and 107 share effect A and 106 has the text None, so both the removal of duplicates and the
// skipping of None can be seen.
std::string const Skills = Answer(R"([
    {"skill_id":105,"asset_vfx_id":"A"},{"skill_id":106,"asset_vfx_id":"None"},
    {"skill_id":107,"asset_vfx_id":"A"},{"skill_id":210,"asset_vfx_id":"B"}])");

// One line per sequence: steps by ',', contents by '>', each "motion[=index]"
// then ":link(id%percent ...)" and '*' when the content has a sure single skill.
std::string Describe(EnemyData const& enemy)
{
    // Indexed by SkillLinkType, so the order must follow that enum's values 0 to 3.
    static char const* const links[] = { "Single", "All", "Random", "RandomPercentage" };
    std::string out;
    for (std::size_t s = 0; s < enemy.AttackSequence().size(); ++s) {
        if (s)
            out += ",";
        auto const& step = enemy.AttackSequence()[s];
        for (std::size_t c = 0; c < step.size(); ++c) {
            auto const& content = step[c];
            if (c)
                out += ">";
            out += std::to_string(static_cast<int>(content.Motion));
            if (content.MotionIndex != -1)
                out += "=" + std::to_string(content.MotionIndex);
            // No list means the motion stands alone, as for "1:2:105", whose extra ':' leaves the
            // skills unread.
            if (!content.skillDatas)
                continue;
            out += std::string(":") + links[static_cast<int>(content.skillLink)] + "(";
            for (std::size_t e = 0; e < content.skillDatas->size(); ++e) {
                auto const& entry = (*content.skillDatas)[e];
                // A null skill prints as '-' for both None and a failed look-up; the loadError
                // flag of the case tells them apart.
                out += (e ? " " : "") + (entry.skillData ? std::to_string(entry.skillData->skill_id) : std::string("-")) + "%" + std::to_string(entry.percent);
            }
            out += ")";
            if (content.singleSkill)
                out += "*";
        }
    }
    return out;
}

struct SequenceCase {
    char const* amas;
    char const* expected;
    bool loadError;
};

// GoogleTest finds this by name and prints the text in failure messages instead of the raw bytes
// of the struct.
void PrintTo(SequenceCase const& c, std::ostream* os) { *os << '"' << c.amas << '"'; }

class EnemySequence : public MasterTest, public ::testing::WithParamInterface<SequenceCase> { };

TEST_P(EnemySequence, ParsesIntoSteps)
{
    auto const& c = GetParam();
    std::string enemy = R"([{"enemy_id":4001,"amas":")" + std::string(c.amas) + R"("}])";
    Load({ { "SkillMst", Skills }, { "EnemyMst", Answer(enemy) } });
    ASSERT_EQ(DB::EnemyDatas().size(), 1u);
    auto const& data = *DB::EnemyDatas()[0];
    EXPECT_EQ(Describe(data), c.expected) << c.amas;
    EXPECT_EQ(data.AttackSequenceNum(), static_cast<std::int32_t>(data.AttackSequence().size()));
    EXPECT_EQ(Brenmar::DataLoadCheck::IsLoadDataError(), c.loadError) << c.amas;
}

// The '&' splits before the '|', so "2:105&106|107" has the entries 105 and "106|107", and the
// second fails as a number. An empty step in "1,,3" still counts as a step, with motion 0 and a
// load error. A bad chance as in "105%x" falls back to 100, which makes it a sure single, while
// "105%50%1" gives 100 without an error.
INSTANTIATE_TEST_SUITE_P(Texts, EnemySequence,
    ::testing::Values(
        SequenceCase { "", "1", false },
        SequenceCase { "2:105", "2:Single(105%100)*", false },
        SequenceCase { "2:105%50", "2:Single(105%50)", false },
        SequenceCase { "1>2=1:105&106%30,3", "1>2=1:All(105%100 106%30),3", false },
        SequenceCase { "2:None%70#105%30", "2:RandomPercentage(-%70 105%30)", false },
        SequenceCase { "2:105|106%0", "2:Random(105%100 106%0)", false },
        SequenceCase { " 22 = 2 : 105 ", "22=2:Single(105%100)*", false },
        SequenceCase { "2:105&106|107", "2:All(105%100 -%100)", true },
        SequenceCase { "1:2:105", "1", false },
        SequenceCase { "1,,3", "1,0,3", true },
        SequenceCase { "x>2", "0>2", true },
        SequenceCase { "2=a:105", "2:Single(105%100)*", true },
        SequenceCase { "2:105%x", "2:Single(105%100)*", true },
        SequenceCase { "2:999", "2:Single(-%100)", true },
        SequenceCase { "2:99999999999", "2:Single(-%100)", true },
        SequenceCase { "2:105%50%1", "2:Single(105%100)*", false }));

TEST_F(MasterTest, SpecialAttacksFirstSkillsAndEffectIds)
{
    // The row mixes good and bad pieces: the detail reaches Setup as a backslash and an n, 7 has
    // no action, x is no number and skill 404 does not exist.
    Load({ { "SkillMst", Skills },
        { "EnemyMst", Answer(R"([{"enemy_id":4001,"detail":"a\\nb","attack_pattern":3,"amas":"2:105>2:106,2:107&210","attack_special":"1:50>22:210, 7 ,1:x>2:105,1:20>2:404","fus_id":"105,404","fus_type":"101,102"}])") } });
    auto const& enemy = *DB::EnemyDatas()[0];
    EXPECT_EQ(enemy.detail, "a\nb");
    EXPECT_EQ(enemy.ModelAssetId(), "Model_");
    EXPECT_EQ(enemy.BulletAssetId(), "Model_EnemyBullet_Magic_1");
    EXPECT_TRUE(enemy.IsValidBullet());
    // Collected in order are A from 105, A from 107, B from 210, then B and A from the specials;
    // 106 adds nothing.
    EXPECT_EQ(enemy.SkillAssetIds(), (std::vector<std::string> { "A", "B" }));
    ASSERT_TRUE(enemy.FirstSkillDatas());
    ASSERT_EQ(enemy.FirstSkillDatas()->size(), 2u);
    EXPECT_EQ((*enemy.FirstSkillDatas())[0]->skill_id, 105);
    // The failed id 404 keeps its place, so positions still match the fus_id text.
    EXPECT_EQ((*enemy.FirstSkillDatas())[1], nullptr);
    EXPECT_EQ(enemy.FirstSkillTypes(), (std::vector<SkillType> { SkillType::BuffPhysicalAttack, SkillType::BuffPhysicalDefense }));

    ASSERT_TRUE(enemy.AttackSpecials());
    auto const& specials = *enemy.AttackSpecials();
    ASSERT_EQ(specials.size(), 4u);
    EXPECT_EQ(specials[0].Condition, AttackSpecialConditions::HpShortage);
    EXPECT_EQ(specials[0].ConditionValue, 50);
    EXPECT_EQ(specials[0].Motion, EnemyMotion::SkillAttack2);
    EXPECT_EQ(specials[0].SkillData->skill_id, 210);
    EXPECT_EQ(specials[1].Condition, AttackSpecialConditions::None); // no '>': inert
    EXPECT_EQ(specials[1].Motion, EnemyMotion::None);
    EXPECT_EQ(specials[2].Motion, EnemyMotion::SkillAttack); // bad condition value, the rest read
    EXPECT_EQ(specials[3].SkillData, nullptr);
    EXPECT_TRUE(Brenmar::DataLoadCheck::IsLoadDataError());

    auto copy = specials[0];
    copy.SetExecuted(true);
    // The source is already executed here, so a constructor that copied the mark would be caught.
    EnemyAttackSpecial fresh(copy);
    EXPECT_FALSE(fresh.isExecuted);
    EXPECT_FALSE(specials[0].isExecuted);
    EXPECT_TRUE(EnemyData::IsSkillAttack(EnemyMotion::SkillAttack3));
    EXPECT_FALSE(EnemyData::IsSkillAttack(EnemyMotion::DefensibleAttack));
    EXPECT_TRUE(EnemyData::IsDefensibleAttack(EnemyMotion::DefensibleAttack2));
    // 4 is no listed motion, yet the cast is valid because the enum has a fixed underlying type.
    EXPECT_FALSE(EnemyData::IsDefensibleAttack(static_cast<EnemyMotion>(4)));
}

// An enemy's own copies keep their executed mark while its list grows or
// moves; only a copy starts fresh.
TEST(EnemyAttackSpecialTest, MovesKeepTheExecutedMark)
{
    std::vector<EnemyAttackSpecial> own(1);
    own.reserve(1);
    own[0].SetExecuted(true);
    // Growing past the capacity relocates the elements. The vector moves them because the move
    // constructor is noexcept; otherwise it would copy them, and the copy would clear the mark.
    own.emplace_back();
    own.emplace_back();
    EXPECT_TRUE(own[0].isExecuted);

    EnemyAttackSpecial moved(std::move(own[0]));
    EXPECT_TRUE(moved.isExecuted);
    EnemyAttackSpecial assigned;
    assigned = std::move(moved);
    EXPECT_TRUE(assigned.isExecuted);
}

// The same seed, drawn the way each link kind draws, scripts what the content must answer.
TEST_F(MasterTest, GetSkillDatasDrawsPerLinkKind)
{
    Load({ { "SkillMst", Skills },
        { "EnemyMst", Answer(R"([{"enemy_id":1,"amas":"2:105,2:105%50,2:105&106%30&None,2:105|107%40,2:None%70#105%30,2:None%0#105%0,2:106"}])") } });
    auto const& steps = DB::EnemyDatas()[0]->AttackSequence();
    auto ids = [](SkillList const& list) {
        std::vector<int> out;
        if (list)
            for (auto const& skill : *list)
                out.push_back(skill->skill_id);
        return out;
    };
    // twin must make the same draws in the same order as the engine's generator. One draw too many
    // or too few shifts the later iterations, so the number of draws is checked along with the
    // results.
    platform::Random twin { 7 };
    engine.GetRandom().Seed(7);

    // Asked after seeding and without a matching draw on twin, so a sure single must not roll at
    // all.
    auto const sure = steps[0][0].GetSkillDatas();
    EXPECT_EQ(sure, steps[0][0].GetSkillDatas()); // the same array each time
    EXPECT_EQ(ids(sure), std::vector<int> { 105 });

    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        // Single with a chance: one roll.
        std::vector<int> expected;
        if (twin.Range(0, 100) < 50)
            expected = { 105 };
        EXPECT_EQ(ids(steps[1][0].GetSkillDatas()), expected);
        // All: one roll per entry that has a skill, in order.
        expected.clear();
        // A chance of 100 always passes but still uses up a draw, so twin has to roll too. The
        // None entry makes no draw.
        if (twin.Range(0, 100) < 100)
            expected.push_back(105);
        if (twin.Range(0, 100) < 30)
            expected.push_back(106);
        EXPECT_EQ(ids(steps[2][0].GetSkillDatas()), expected);
        // Random: the entry with the smallest fresh key, then its roll.
        auto key0 = twin.Uuid4();
        auto key1 = twin.Uuid4();
        bool const second = key1 < key0;
        expected.clear();
        // Only the chosen entry rolls, against its own chance: 40 for 107, 100 for 105.
        if (twin.Range(0, 100) < (second ? 40 : 100))
            expected = { second ? 107 : 105 };
        EXPECT_EQ(ids(steps[3][0].GetSkillDatas()), expected);
        // RandomPercentage: a draw in [0, 100); "None" takes 0..69.
        expected.clear();
        // The percents act as weights here, so 105 gets 70 to 99 and no further roll follows.
        if (twin.Range(0, 100) >= 70)
            expected = { 105 };
        EXPECT_EQ(ids(steps[4][0].GetSkillDatas()), expected);
        // Total 0: nothing is drawn and nothing used.
        EXPECT_EQ(steps[5][0].GetSkillDatas(), nullptr);
    }
    EXPECT_EQ(ids(steps[6][0].GetTotalSkills()), std::vector<int> { 106 });
    // 105 and 107 both give A, and 106 gives nothing, so a single id is left.
    EXPECT_EQ(DB::EnemyDatas()[0]->SkillAssetIds(), (std::vector<std::string> { "A" }));
}

TEST_F(MasterTest, EnemyRankLinksItsEnemyAndCapsResistance)
{
    // The value 150 tests the cap of 100. The second row points to an enemy that does not exist
    // and has a bad number in duv.
    Load({ { "EnemyMst", Answer(R"([{"enemy_id":4001}])") },
        { "EnemyRankMst", Answer(R"([{"erid":1,"eid":4001,"rv":150,"duv":"100, 200"},{"erid":2,"eid":4999,"rv":30,"duv":"1,x"}])") } });
    auto const& ranks = DB::EnemyRankDatas();
    ASSERT_EQ(ranks.size(), 2u);
    EXPECT_EQ(ranks[0]->EnemyData()->enemy_id, 4001);
    EXPECT_EQ(ranks[0]->ResistanceValue(), 100);
    EXPECT_EQ(ranks[0]->DurableValues(), (std::vector<std::int32_t> { 100, 200 }));
    EXPECT_EQ(ranks[1]->EnemyData(), nullptr);
    EXPECT_EQ(ranks[1]->ResistanceValue(), 30);
    // One bad number discards the whole list, including the 1 that could be read.
    EXPECT_FALSE(ranks[1]->DurableValues());
    EXPECT_TRUE(Brenmar::DataLoadCheck::IsLoadDataError());
}

}

namespace {

// Downloaded texts of any shape: every grammar field of the masters gets the
// same hostile texts; the load may fail, the client may not.
// Hostile texts in every parsed field: the load goes on, each row is kept,
// its readers give defaults, and the bad field marks the load failed.
class HostileTexts : public MasterTest, public ::testing::WithParamInterface<std::string> { };

TEST_P(HostileTexts, AreKeptOutOfTheRowsAndMarkTheLoadFailed)
{
    // Serializing gives a quoted and escaped JSON string, so the JSON stays valid and the text
    // reaches the columns unchanged.
    auto const quoted = boost::json::serialize(boost::json::value(GetParam()));
    // Unit 2001, ability 7 and skill 2001 link the rows together. Some texts use 2001 too, so
    // their ids can resolve and lead past the look-up.
    Load({
        { "SkillMst", Answer(R"([{"skill_id":2001,"special_condition":)" + quoted + R"(,"sub_skill_ids":)" + quoted
            + R"(,"sub_skill_types":)" + quoted + R"(,"buff_type":)" + quoted + "}]") },
        { "EnemyMst", Answer(R"([{"enemy_id":1,"amas":)" + quoted + R"(,"attack_special":)" + quoted + R"(,"fus_id":)" + quoted
            + R"(,"fus_type":)" + quoted + "}]") },
        { "EnemyRankMst", Answer(R"([{"erid":1,"eid":1,"duv":)" + quoted + "}]") },
        { "SpecialAbilityMst", Answer(R"([{"special_ability_id":7,"sub_ability_ids":)" + quoted + R"(,"sub_ability_types":)" + quoted
            + R"(,"raid_ids":)" + quoted + "}]") },
        { "UnitMst", Answer(R"([{"unit_id":2001,"ability_id":7}])") },
        { "UnitRankMst", Answer(R"([{"unit_rank_id":1,"unit_id":2001,"skill_id":2001,"unit_combine_skill":)" + quoted + "}]") },
        { "ChapterMst", Answer(R"([{"chapter_id":1,"ability_ids":)" + quoted + R"(,"conditions":)" + quoted + R"(,"start_datetime":)" + quoted + "}]") },
    });
    EXPECT_TRUE(Brenmar::DataLoadCheck::IsLoadDataError());
    ASSERT_EQ(DB::EnemyDatas().size(), 1u);
    ASSERT_EQ(DB::UnitRankDatas().size(), 1u);
    ASSERT_NE(DB::GetSkillData(2001), nullptr);
    ASSERT_NE(DB::GetQuestChapterData(1), nullptr);
    EXPECT_NE(DB::GetEnemyRankData(1), nullptr);
    EXPECT_NE(DB::GetSpecialAbilityData(7), nullptr);

    // Reading the rows later never throws.
    auto const& enemy = *DB::EnemyDatas().at(0);
    // GetSkillDatas rolls anew on each call, so repeated passes can reach different outcomes of
    // the same content.
    for (int i = 0; i < 20; ++i)
        for (auto const& step : enemy.AttackSequence())
            for (auto const& content : step)
                content.GetSkillDatas();
    DB::GetSkillData(2001)->GetDescription(1.5f, std::nullopt, 1.0f);
    DB::UnitRankDatas().at(0)->GetRaidScoreUp(1);
    DB::GetQuestChapterData(1)->IsInTimeLimit();
    // The reference enemy owns nothing, so it must not be read after the rows are released.
    db.OnReleaseAllDatas();
    EXPECT_TRUE(DB::EnemyDatas().empty());
}

// Two chances of 2147483647 add up to more than 32 bits can hold, and -5 with -7 gives a total
// below zero. The cases are named by index because GoogleTest does not accept characters such as
// '%' or '>' in test names.
INSTANTIATE_TEST_SUITE_P(Texts, HostileTexts,
    ::testing::Values("%%%", ">>>", ":::", "=,=", "2:&&", "2:||", "2:##", "2:None#None", "2:None%-5#None%-7",
        "1:2147483648>2:1", "-5", "2:2001%2147483647#2001%2147483647", ",,,,", " ", "\\n", "1:30>2001>2001", "4:x,y",
        "3:50>/x1x1//", "2001:2001*nan", "2001:2001*1e40", "9999999999:1", std::string(5000, '>')),
    [](auto const& info) { return "Text" + std::to_string(info.index); });

}
