/*
 * Checks the lists a battle loads, and the choice of a member's battle skill, against a small set
 * of master records. The fixture loads the tables before each test; Party and Enemies then turn
 * ids into the records Build takes, in the order the ids are given. The expected lists are
 * compared whole, so they pin the first-seen order as well as the contents. The last test works on
 * BattlePartyInfo alone, since the skill chosen there is what MemberSkills starts from.
 */
#include "battle/BattleAssetLists.h"

#include "data/master/EnemyData.h"
#include "data/master/SkillData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/testing/MasterTestFixture.h"

#include <gtest/gtest.h>

using namespace Brenmar;
using namespace Brenmar::Battle;
using Brenmar::Data::DB;
using Brenmar::Data::Testing::Answer;
using Strings = std::vector<std::string>;

namespace {

// Skills: 100 calls 101 by its requirement; 102 has no effect and a sub-skill
// 103 whose requirement calls 104 (no effect); unit 1's ability calls 105 and
// its sub-ability calls 107 (no effect), which calls 108 by its requirement;
// 106 is the hero's, sharing 100's effect.
struct BattleAssetListsTest : Data::Testing::MasterTest {
    BattleAssetListsTest()
    {
        // In a special_condition the number after the > is the skill the requirement names, so
        // "1:30>101" leads to 101. Ability 7002 serves twice: as the sub-ability of 7001 for unit
        // 1, and as the direct ability of units 2 to 4. Skill 108 is therefore reached by both
        // routes, each time through 107, which has no effect of its own.
        Load({
            { "SkillMst", Answer(R"([
                {"skill_id":100,"asset_vfx_id":"Vfx_A","asset_icon_id":"Icon_A","special_condition":"1:30>101"},
                {"skill_id":101,"asset_vfx_id":"Vfx_R","asset_icon_id":"Icon_R"},
                {"skill_id":102,"asset_vfx_id":"None","asset_icon_id":"Icon_B","sub_skill_ids":"103","sub_skill_types":"0"},
                {"skill_id":103,"asset_vfx_id":"Vfx_S","asset_icon_id":"Icon_S","special_condition":"1:30>104"},
                {"skill_id":104,"asset_vfx_id":"None","asset_icon_id":"Icon_N"},
                {"skill_id":105,"asset_vfx_id":"Vfx_C","asset_icon_id":"Icon_C"},
                {"skill_id":106,"asset_vfx_id":"Vfx_A","asset_icon_id":"Icon_H"},
                {"skill_id":107,"asset_vfx_id":"None","asset_icon_id":"Icon_D","special_condition":"1:30>108"},
                {"skill_id":108,"asset_vfx_id":"Vfx_E","asset_icon_id":"Icon_E"}])") },
            { "SpecialAbilityMst", Answer(R"([
                {"special_ability_id":7001,"ability_type":101,"call_skill_id":105,"sub_ability_ids":"7002","sub_ability_types":"101"},
                {"special_ability_id":7002,"ability_type":101,"call_skill_id":107}])") },
            { "UnitMst", Answer(R"([
                {"unit_id":1,"asset_id":"Stand_1","icon_id":"UIcon_1","ability_id":7001},
                {"unit_id":2,"asset_id":"Stand_2","icon_id":"UIcon_2","ability_id":7002},
                {"unit_id":3,"asset_id":"Stand_3","icon_id":"UIcon_3","ability_id":7002},
                {"unit_id":4,"asset_id":"Stand_4","icon_id":"UIcon_4","ability_id":7002}])") },
            { "UnitRankMst", Answer(R"([
                {"unit_rank_id":11,"unit_id":1,"rank":1,"skill_id":100,"skill_rate":1.0},
                {"unit_rank_id":21,"unit_id":2,"rank":1,"skill_id":102,"skill_rate":1.0},
                {"unit_rank_id":31,"unit_id":3,"rank":1,"skill_id":100,"skill_rate":1.0},
                {"unit_rank_id":41,"unit_id":4,"rank":1,"skill_id":102,"skill_rate":1.0}])") },
            { "EnemyMst", Answer(R"([
                {"enemy_id":1,"asset_id":"Enemy_1","attack_pattern":2},
                {"enemy_id":2,"asset_id":"Enemy_1","attack_pattern":3},
                {"enemy_id":3,"asset_id":"Enemy_3","attack_pattern":2},
                {"enemy_id":4,"asset_id":"Enemy_4","attack_pattern":1}])") },
        });
    }

    // The outer loop runs over the ids, so the party follows their order and not the table's. An
    // id with no matching rank adds no member. The empty list means no unit ids are passed for
    // combined skills.
    std::vector<BattlePartyInfo> Party(std::vector<std::int32_t> const& rankIds)
    {
        std::vector<BattlePartyInfo> party;
        for (auto id : rankIds)
            for (auto const& rank : DB::UnitRankDatas())
                if (rank->unit_rank_id == id)
                    party.push_back(BattlePartyInfo::Make(rank, {}));
        return party;
    }

    // A repeated id gives a repeated entry, which the enemy test uses to check that Build lists a
    // model once.
    std::vector<std::shared_ptr<Data::EnemyData>> Enemies(std::vector<std::int32_t> const& ids)
    {
        std::vector<std::shared_ptr<Data::EnemyData>> enemies;
        for (auto id : ids)
            enemies.push_back(DB::GetEnemyData(id));
        return enemies;
    }
};

// Vfx_S and Icon_S are absent from the expected lists because sub-skill 103 is not listed itself,
// and Icon_N because 104, which it leads to, has no effect. In the four-member case member 2 comes
// first, so "None" and Vfx_E lead the effects and member 1 then adds Vfx_A, Vfx_R and Vfx_C. The
// hero's standing art ends the list even with no party.
TEST_F(BattleAssetListsTest, PartyListsForPartiesOfEachSize)
{
    struct Case {
        char const* name;
        std::vector<std::int32_t> ranks;
        Strings icons, standings, vfx, skillIcons;
    };
    // Member 1 brings 100, 101 (its requirement), 105 (its ability's call) and
    // 108 (the requirement of its sub-ability's call 107, which has no effect);
    // member 2 brings 102 (a battle skill is kept without an effect) and 108;
    // member 3 repeats 100, 101 and 108; the hero's 106 shares 100's effect.
    std::vector<Case> const cases {
        { "no party: the hero alone", {}, {}, { "Character_Unit_0" }, { "Vfx_A" }, { "Icon_H" } },
        { "three", { 11, 21, 31 }, { "UIcon_1", "UIcon_2", "UIcon_3" }, { "Stand_1", "Stand_2", "Stand_3", "Character_Unit_0" },
            { "Vfx_A", "Vfx_R", "Vfx_C", "Vfx_E", "None" }, { "Icon_A", "Icon_R", "Icon_C", "Icon_E", "Icon_B", "Icon_H" } },
        { "four, in party order", { 21, 11, 41, 31 }, { "UIcon_2", "UIcon_1", "UIcon_4", "UIcon_3" },
            { "Stand_2", "Stand_1", "Stand_4", "Stand_3", "Character_Unit_0" }, { "None", "Vfx_E", "Vfx_A", "Vfx_R", "Vfx_C" },
            { "Icon_B", "Icon_E", "Icon_A", "Icon_R", "Icon_C", "Icon_H" } },
    };
    auto hero = DB::GetSkillData(106);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // No enemies are passed, so the party and the hero alone fill the lists.
        auto lists = BattleAssetLists::Build(Party(c.ranks), hero, {});
        EXPECT_EQ(lists.unitIconAssetIds, c.icons);
        EXPECT_EQ(lists.unitStandingAssetIds, c.standings);
        EXPECT_EQ(lists.skillVfxAssetIds, c.vfx);
        EXPECT_EQ(lists.skillIconAssetIds, c.skillIcons);
    }
}

// Enemies 1 and 2 have the same asset but different attack patterns. The five entries give three
// models, since the second Enemy_1 and the repeated enemy 1 add none, yet two bullets are listed.
// This would fail if a repeated model were skipped before its bullet was read.
TEST_F(BattleAssetListsTest, EnemiesShareModelsByAssetIdButBringEveryBullet)
{
    // The null hero skill must be dropped without being read.
    auto lists = BattleAssetLists::Build({}, nullptr, Enemies({ 1, 2, 3, 4, 1 }));
    EXPECT_EQ(lists.enemyControllerAssetIds, (Strings { "Model_Enemy_1", "Model_Enemy_3", "Model_Enemy_4" }));
    EXPECT_EQ(lists.enemyBulletAssetIds, (Strings { "Model_EnemyBullet_Arrow_1", "Model_EnemyBullet_Magic_1" }));
    EXPECT_TRUE(lists.skillVfxAssetIds.empty()) << "no hero skill, no party";
}

TEST_F(BattleAssetListsTest, ACombinedSkillReplacesTheRankSkillOnlyWithItsPartner)
{
    // A copy, so that the combined skill set below does not change the record the master tables
    // hold.
    auto rank = std::make_shared<Data::UnitRankData>(*DB::UnitRankDatas()[0]);
    // Reads as partner unit 2, skill 105 and rate 1.5. LazySetup is called after the text is set
    // so that the record takes it in.
    rank->unit_combine_skill = "2:105*1.5";
    rank->LazySetup();
    // Unit 2 is not among the ids, so the rank's own skill 100 stays and there is no combine
    // target.
    auto alone = BattlePartyInfo::Make(rank, { 1, 3 });
    EXPECT_EQ(alone.SkillData->SkillId(), 100);
    EXPECT_FALSE(alone.SkillCombineTarget);
    auto paired = BattlePartyInfo::Make(rank, { 1, 2 });
    EXPECT_EQ(paired.SkillData->SkillId(), 105);
    EXPECT_FLOAT_EQ(paired.SkillRate, 1.5f);
    ASSERT_TRUE(paired.SkillCombineTarget);
    EXPECT_EQ(paired.SkillCombineTarget->UnitId(), 2);
}

}
