// The master fixture world of the local server: every table reads through the
// real reader, links without a load error, and every id between tables resolves.

#include "data/master/EnemyData.h"
#include "data/master/EnemyRankData.h"
#include "data/master/EquipData.h"
#include "data/master/EquipRankData.h"
#include "data/master/MissionData.h"
#include "data/master/TreasureBoxData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/QuestChapterGroupData.h"
#include "data/master/QuestSectionData.h"
#include "data/master/QuestWaveData.h"
#include "data/master/SkillData.h"
#include "data/master/SkillRankData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/testing/MasterTestFixture.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

using namespace Brenmar::Data;
using Brenmar::Data::Testing::FixturePath;
using Brenmar::Data::Testing::MasterTest;
using Brenmar::Data::Testing::ReadFile;

// Loads the fixture tables for each test and keeps the raw answers beside the linked rows, so a
// test can look at either side.
class MasterWorld : public MasterTest {
protected:
    MasterWorld()
    {
        auto const folder = std::filesystem::path(BRENMAR_SOURCE_DIR) / "server/fixtures/master";
        for (auto const& entry : std::filesystem::directory_iterator(folder)) {
            // Other files in the folder are skipped, since each entry of the map is taken as a
            // table's answer.
            if (entry.path().extension() == ".json") {
                answers[entry.path().stem().string()] = ReadFile(entry.path().string());
            }
        }
        // Load comes after the loop because links cross tables: a row can be resolved only when
        // the table it points to is there.
        Load(answers);
    }
    std::map<std::string, std::string> answers;
};

TEST_F(MasterWorld, AnswersHaveTheServerShape)
{
    for (auto name : { "ChapterMst", "ChapterGroupMst", "SectionMst", "WaveMst", "EnemyMst", "EnemyRankMst", "SkillMst",
             "SkillRankMst", "SpecialAbilityMst", "UnitMst", "UnitRankMst", "EquipmentMst", "EquipmentRankMst" }) {
        // Stops the test on a missing table; going on, answers[name] would insert an empty string
        // and the parse would throw instead of naming the table.
        ASSERT_TRUE(answers.count(name)) << name;
        auto const answer = boost::json::parse(answers[name]).as_object();
        EXPECT_EQ(answer.at("result").as_int64(), 0) << name;
        EXPECT_TRUE(answer.at("server_time").is_string()) << name;
        for (auto key : { "ver", "next_ver", "mst_ver", "asset_ver" }) {
            EXPECT_TRUE(answer.at(key).is_string()) << name << " " << key;
        }
        // Accepts whole and fractional numbers alike, while result above has to be an integer.
        EXPECT_TRUE(answer.at("version").is_number()) << name;
        EXPECT_FALSE(answer.at("ls").as_array().empty()) << name;
    }
}

TEST_F(MasterWorld, LinksWithoutALoadError)
{
    EXPECT_FALSE(Brenmar::DataLoadCheck::IsLoadDataError());
    // Stricter than the check above: any logged line fails the test, even one that did not mark
    // the load as failed.
    for (auto const& line : sink.Lines()) {
        ADD_FAILURE() << line.text;
    }
}

TEST_F(MasterWorld, EveryLinkResolves)
{
    std::set<int> questTypes;
    for (auto const& chapter : DB::QuestChapterDatas()) {
        // Adds the chapter id to each failure in this pass of the loop, which is why the checks
        // below carry no message of their own.
        SCOPED_TRACE("chapter " + std::to_string(chapter->chapter_id));
        EXPECT_TRUE(chapter->ChapterGroupData());
        // The quest type is held by both the chapter and its group, and the two must agree.
        EXPECT_EQ(chapter->ChapterGroupData()->QuestType(), chapter->QuestType());
        questTypes.insert(chapter->chapter_type);
        // 0 stands for no following chapter, so it is not looked up.
        if (chapter->next_chapter_id != 0) {
            EXPECT_TRUE(DB::GetQuestChapterData(chapter->next_chapter_id));
        }
        // A chapter without skills has no list at all; when there is one, none of its entries may
        // be null.
        if (auto const& skills = chapter->ChapterSkillDatas()) {
            for (auto const& skill : *skills) {
                EXPECT_TRUE(skill);
            }
        }
        if (auto const& missions = chapter->NeedMissionDatas()) {
            for (auto const& mission : *missions) {
                EXPECT_TRUE(mission);
            }
        }
        for (auto const& box : chapter->GetDropTreasureBoxDatas()) {
            EXPECT_TRUE(box);
        }
        auto const sections = chapter->GetQuestSectionDatas();
        // Must hold before back() is called, which is undefined on an empty list.
        ASSERT_FALSE(sections.empty());
        // Only the final section is tested for the flag, so the list has to come in play order.
        EXPECT_TRUE(sections.back()->IsLast());
        // Gathered over all waves of all sections: a chapter needs at least one boss, not one in
        // each wave.
        bool bossRank = false;
        for (auto const& section : sections) {
            auto const waves = section->GetQuestWaveDatas();
            EXPECT_FALSE(waves.empty());
            for (auto const& wave : waves) {
                auto const ranks = wave->GetEnemyRankDatas();
                // Each non-zero slot must give one rank row. With e1 and e3 set and e2 at 0 the
                // sum is 2, so an id that finds no row shows up as a smaller list.
                EXPECT_EQ(ranks.size(), static_cast<std::size_t>((wave->e1 != 0) + (wave->e2 != 0) + (wave->e3 != 0)));
                for (auto const& rank : ranks) {
                    bossRank = bossRank || rank->IsBoss();
                }
            }
        }
        EXPECT_TRUE(bossRank);
        for (auto const& enemy : chapter->GetEnemyDatas()) {
            EXPECT_TRUE(enemy);
        }
    }
    // Each of the five chapter types must occur, and a sixth would fail as well.
    EXPECT_EQ(questTypes, (std::set<int> { 1, 2, 3, 4, 5 }));
    EXPECT_TRUE(DB::GetQuestChapterTutorialData());

    // Checks the opposite direction: a wave pointing to an unknown section is never reached by the
    // walk from the chapters above.
    for (auto const& wave : DB::QuestWaveDatas()) {
        auto chapter = DB::GetQuestChapterData(wave->ChapterId());
        ASSERT_TRUE(chapter);
        bool sectionFound = false;
        for (auto const& section : chapter->GetQuestSectionDatas()) {
            // Searched within the wave's own chapter, so a section of the same id in another
            // chapter does not count.
            sectionFound = sectionFound || section->section_id == wave->SectionId();
        }
        EXPECT_TRUE(sectionFound) << wave->ChapterId() << "/" << wave->SectionId();
    }
    for (auto const& rank : DB::EnemyRankDatas()) {
        EXPECT_TRUE(rank->EnemyData()) << rank->EnemyRankId();
    }
    for (auto const& enemy : DB::EnemyDatas()) {
        SCOPED_TRACE("enemy " + std::to_string(enemy->enemy_id));
        EXPECT_FALSE(enemy->AttackSequence().empty());
        for (auto const& step : enemy->AttackSequence()) {
            for (auto const& content : step) {
                if (content.skillDatas) {
                    for (auto const& entry : *content.skillDatas) {
                        // An entry may lack a skill only when the content's text contains None;
                        // the test looks at the whole text, not at the single entry.
                        EXPECT_TRUE(entry.skillData || content.SkillStr->find("None") != std::string::npos);
                    }
                }
            }
        }
        // Enemies without special attacks have no list, so absence passes and an unlinked entry
        // does not.
        if (enemy->AttackSpecials()) {
            for (auto const& special : *enemy->AttackSpecials()) {
                EXPECT_TRUE(special.SkillData);
            }
        }
        if (enemy->FirstSkillDatas()) {
            for (auto const& skill : *enemy->FirstSkillDatas()) {
                EXPECT_TRUE(skill);
            }
        }
    }
    for (auto const& skill : DB::SkillDatas()) {
        if (auto subs = skill->SubSkillInfo()->SubSkillDatas()) {
            for (auto const& sub : *subs) {
                EXPECT_TRUE(sub) << skill->skill_id;
            }
        }
        // A skill may have no requirement, and one of the kind Special is left out because no
        // linked skill is demanded of it.
        if (auto const* requirement = skill->SpecialRequirement(); requirement && requirement->Requirement != SpecialRequirements::Special) {
            EXPECT_TRUE(requirement->SkillData()) << skill->skill_id;
        }
    }
    for (auto const& rank : DB::SkillRankDatas()) {
        EXPECT_TRUE(rank->SkillData());
    }
    for (auto const& ability : DB::SpecialAbilityDatas()) {
        if (auto subs = ability->SubAbilityInfo()->SubAbilityDatas()) {
            for (auto const& sub : *subs) {
                EXPECT_TRUE(sub) << ability->special_ability_id;
            }
        }
        // 0 means the ability calls no skill.
        if (ability->call_skill_id != 0) {
            EXPECT_TRUE(ability->CallSkillData());
        }
    }
    EXPECT_EQ(DB::UnitDatas().size(), 13u);
    for (auto const& unit : DB::UnitDatas()) {
        EXPECT_TRUE(unit->AbilityData()) << unit->unit_id;
    }
    for (auto const& rank : DB::UnitRankDatas()) {
        EXPECT_TRUE(rank->UnitData());
        EXPECT_TRUE(rank->SkillData());
        // A null pointer means this rank has no combined skill; when there is one, both its
        // partner unit and its skill must be linked.
        if (auto const* combine = rank->UnitCombineSkill()) {
            EXPECT_TRUE(combine->TargetUnitData);
            EXPECT_TRUE(combine->SkillData);
        }
    }
    // The exact size guards the loop below, which would pass without checking anything on an empty
    // table.
    EXPECT_EQ(DB::EquipDatas().size(), 10u);
    for (auto const& equip : DB::EquipDatas()) {
        EXPECT_TRUE(equip->AbilityData()) << equip->equip_id;
    }
    for (auto const& rank : DB::EquipRankDatas()) {
        // An equipment rank keeps the bare id and no link, so the row is looked up here by hand.
        EXPECT_TRUE(DB::GetEquipData(rank->equip_id)) << rank->equip_rank_id;
    }
    // Raid bosses of the raid table are enemies 4019 and 4020.
    EXPECT_TRUE(DB::GetEnemyData(4019));
    EXPECT_TRUE(DB::GetEnemyData(4020));
    // A pair of opposites: the first unit rank gives no raid score bonus, while the ability of
    // unit 1012 gives one.
    EXPECT_EQ(DB::UnitRankDatas()[0]->GetRaidScoreUp(1), 0);
    EXPECT_GT(DB::GetUnitData(1012)->AbilityData()->SubAbilityInfo()->GetAbilityRaidScoreUp(1), 0);
}

}
