/*
 * Checks ability descriptions, the raid score sum over linked sub-abilities, and the links that
 * units, equipment and their rank rows make to abilities and skills. The simple cases set up an
 * object by hand; the others load small tables, so that the links are resolved by id. The score
 * tests cover plain trees, cycles and a very deep chain, since the walk must end and give a sum
 * for each of them. The link tests put good and faulty rows side by side to show that a fault
 * stays within its own row.
 */
#include "data/master/SpecialAbilityData.h"

#include "data/master/EquipData.h"
#include "data/master/EquipRankData.h"
#include "data/master/SkillData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/testing/MasterTestFixture.h"

#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Brenmar::Data;
using Brenmar::Data::Testing::Answer;
using Brenmar::Data::Testing::MasterTest;

class AbilityTest : public MasterTest { };

TEST_F(AbilityTest, DescriptionAndRaidChecks)
{
    SpecialAbilityData ability;
    ability.name = "攻撃+{0}";
    ability.effect_value = 10;
    // 3003 is the number of RaidScoreUp, the only type that adds to a raid score.
    ability.ability_type = 3003;
    ability.raid_ids = "1, 3";
    ability.Setup();
    // 10 × 1.5 is 15, and 15 less 10 × 1 gives the +5.
    EXPECT_EQ(ability.GetDescription(1.5f, std::nullopt, 1.0f), "攻撃+15(+5)");
    EXPECT_EQ(ability.GetDescription(1.5f, std::nullopt, 0.0f), "攻撃+15");
    EXPECT_EQ(ability.GetDescription(1.0f, "#4169E1", 0.0f), "攻撃+<color=#4169E1>10</color>");
    EXPECT_TRUE(ability.IsRaidScoreUp(3));
    EXPECT_FALSE(ability.IsRaidScoreUp(2));
    EXPECT_FALSE(ability.IsPercentValeu());
    // Only {0} is supplied, so this name cannot be formatted.
    ability.name = "{1}";
    EXPECT_EQ(ability.GetDescription(1.0f, std::nullopt, 0.0f), "");

    // Each half of the raid check fails alone here: first the right type without any raid, then a
    // listed raid on another type.
    SpecialAbilityData noRaids;
    noRaids.ability_type = 3003;
    noRaids.Setup();
    EXPECT_FALSE(noRaids.IsRaidScoreUp(3));
    SpecialAbilityData otherType;
    otherType.ability_type = 101;
    otherType.raid_ids = "3";
    otherType.Setup();
    EXPECT_FALSE(otherType.IsRaidScoreUp(3));
    EXPECT_TRUE(otherType.ExistsScoreUpRaidId(3));

    // The first two types fall into the number ranges 100 to 199 or 3000 to 3999; the last lies
    // outside both.
    EXPECT_TRUE(SpecialAbilityData::IsStatusAbility(AbilityType::BuffStamina));
    EXPECT_TRUE(SpecialAbilityData::IsStatusAbility(AbilityType::CallSkill));
    EXPECT_FALSE(SpecialAbilityData::IsStatusAbility(AbilityType::SwipeCritical));
}

TEST_F(AbilityTest, RaidScoreFollowsSubAbilities)
{
    // Ability 1 reaches 2 and 3 directly and 4 through 3, so the sum needs more than one level.
    Load({ { "SpecialAbilityMst", Answer(R"([
        {"special_ability_id":1,"ability_type":101,"effect_value":99,"sub_ability_ids":"2,3"},
        {"special_ability_id":2,"ability_type":3003,"effect_value":5,"raid_ids":"3"},
        {"special_ability_id":3,"ability_type":3003,"effect_value":10,"raid_ids":"3","sub_ability_ids":"4"},
        {"special_ability_id":4,"ability_type":3003,"effect_value":2,"raid_ids":"3"}])") } });
    auto const* sub = DB::GetSpecialAbilityData(1)->SubAbilityInfo();
    // 5 + 10 + 2 is 17. The 99 of ability 1 is left out, as the walk starts below it.
    EXPECT_EQ(sub->GetAbilityRaidScoreUp(3), 17);
    EXPECT_EQ(sub->GetAbilityRaidScoreUp(4), 0);
    // Ability 4 would match raid 3 itself, but it has no sub-abilities, so nothing is added.
    EXPECT_EQ(DB::GetSpecialAbilityData(4)->SubAbilityInfo()->GetAbilityRaidScoreUp(3), 0);
    EXPECT_FALSE(Brenmar::DataLoadCheck::IsLoadDataError());
}

TEST_F(AbilityTest, ACycleOfSubAbilitiesIsSkippedAndRecorded)
{
    // Abilities 1 and 2 point at each other, and 3 points at itself.
    Load({ { "SpecialAbilityMst", Answer(R"([
        {"special_ability_id":1,"ability_type":3003,"effect_value":5,"raid_ids":"3","sub_ability_ids":"2"},
        {"special_ability_id":2,"ability_type":3003,"effect_value":7,"raid_ids":"3","sub_ability_ids":"1"},
        {"special_ability_id":3,"ability_type":3003,"effect_value":4,"raid_ids":"3","sub_ability_ids":"3"}])") } });
    // Linking a cycle is no error in itself, as all the ids exist. The error is recorded only when
    // the walk below meets an ability already on its path.
    EXPECT_FALSE(Brenmar::DataLoadCheck::IsLoadDataError());
    // The walk from 1 adds the 7 of ability 2, then finds 1 again and skips it, so its 5 is not
    // counted.
    EXPECT_EQ(DB::GetSpecialAbilityData(1)->SubAbilityInfo()->GetAbilityRaidScoreUp(3), 7);
    EXPECT_TRUE(Brenmar::DataLoadCheck::IsLoadDataError());
    EXPECT_EQ(DB::GetSpecialAbilityData(3)->SubAbilityInfo()->GetAbilityRaidScoreUp(3), 0);
    EXPECT_TRUE(sink.Contains("cycle"));
}

TEST_F(AbilityTest, ADeepChainDoesNotOverflowTheStack)
{
    // Chained by hand: linking 200,000 rows through the linear look-ups would be slow.
    constexpr int depth = 200000;
    // Owns all the abilities; the links between them are weak, so the vector must live through the
    // whole walk.
    std::vector<std::shared_ptr<SpecialAbilityData>> chain;
    for (int i = 0; i < depth; ++i) {
        auto ability = std::make_shared<SpecialAbilityData>();
        ability->special_ability_id = i + 1;
        ability->ability_type = 3003;
        ability->effect_value = 1;
        ability->raid_ids = "1";
        // This creates the SubAbilityData object that the next loop fills in.
        ability->AllSetup();
        chain.push_back(std::move(ability));
    }
    for (int i = 0; i + 1 < depth; ++i)
        const_cast<SubAbilityData*>(chain[i]->SubAbilityInfo())->SetSubAbilityDatas({ chain[i + 1] });
    // Each ability adds 1 except the first, where the walk starts, which gives 199,999.
    EXPECT_EQ(chain[0]->SubAbilityInfo()->GetAbilityRaidScoreUp(1), depth - 1);
    EXPECT_FALSE(Brenmar::DataLoadCheck::IsLoadDataError());
}

TEST_F(AbilityTest, UnitsAndEquipmentLinkTheirAbility)
{
    // Ability 9 calls a missing skill, unit rank 5 names a missing unit and skill, and equipment
    // 3002 names a missing ability. The unit_combine_skill texts go from complete to broken.
    Load({
        { "SkillMst", Answer(R"([{"skill_id":2001},{"skill_id":2005}])") },
        { "SpecialAbilityMst", Answer(R"([
            {"special_ability_id":7,"ability_type":3003,"effect_value":10,"raid_ids":"1","sub_ability_ids":"8","call_skill_id":2001,"name":"+{0}"},
            {"special_ability_id":8,"ability_type":3003,"effect_value":3,"raid_ids":"1,2"},
            {"special_ability_id":9,"call_skill_id":4040}])") },
        { "UnitMst", Answer(R"([{"unit_id":1001,"ability_id":7,"detail":"x\\ny","rarity":4},{"unit_id":1012,"ability_id":0}])") },
        { "UnitRankMst", Answer(R"([
            {"unit_rank_id":1,"unit_id":1001,"rank":1,"skill_id":2001,"skill_rate":1.2,"ability_rate":1.5,"unit_combine_skill":"1012:2005*1.8"},
            {"unit_rank_id":2,"unit_id":1001,"skill_id":2001,"skill_rate":1.2,"unit_combine_skill":" 1012 : 2005 "},
            {"unit_rank_id":3,"unit_id":1001,"skill_id":2001,"skill_rate":1.2,"unit_combine_skill":"1012"},
            {"unit_rank_id":4,"unit_id":1001,"skill_id":2001,"skill_rate":1.2,"unit_combine_skill":"4444:2005*x"},
            {"unit_rank_id":5,"unit_id":5555,"skill_id":6666}])") },
        { "EquipmentMst", Answer(R"([{"equip_id":3001,"ability_id":7},{"equip_id":3002,"ability_id":77}])") },
        { "EquipmentRankMst", Answer(R"([{"equip_rank_id":1,"equip_id":3001,"next_rank_exp":0},{"equip_rank_id":2,"equip_id":3001,"next_rank_exp":3}])") },
    });
    auto const unit = DB::GetUnitData(1001);
    EXPECT_EQ(unit->AbilityData()->special_ability_id, 7);
    EXPECT_EQ(unit->Detail(), "x\ny");
    EXPECT_EQ(unit->CardRarity(), CardRarity::UltraRare);
    // An ability_id of 0 finds no row, so the unit has no ability.
    EXPECT_EQ(DB::GetUnitData(1012)->AbilityData(), nullptr);
    EXPECT_EQ(DB::GetSpecialAbilityData(7)->CallSkillData()->skill_id, 2001);
    EXPECT_EQ(DB::GetSpecialAbilityData(9)->CallSkillData(), nullptr);

    auto const& ranks = DB::UnitRankDatas();
    // In 1012:2005*1.8 the parts are the partner unit, the skill and its rate.
    auto const* full = ranks[0]->UnitCombineSkill();
    ASSERT_TRUE(full);
    EXPECT_EQ(full->TargetUnitData->unit_id, 1012);
    EXPECT_EQ(full->SkillData->skill_id, 2005);
    EXPECT_EQ(full->SkillRate, 1.8f);
    // One matching unit id in the list is enough; an empty list never matches.
    EXPECT_TRUE(full->HaveCombineTarget({ 1003, 1012 }));
    EXPECT_FALSE(full->HaveCombineTarget({}));
    // Without a rate after the star, the row's own skill_rate of 1.2 is used. The spaces around
    // the ids do no harm.
    EXPECT_EQ(ranks[1]->UnitCombineSkill()->SkillRate, 1.2f);
    // A unit without a skill is not a valid text, so the result is present but wholly empty, and
    // even the rate stays 0 instead of falling back to 1.2.
    auto const* none = ranks[2]->UnitCombineSkill();
    EXPECT_EQ(none->TargetUnitData, nullptr);
    EXPECT_EQ(none->SkillData, nullptr);
    EXPECT_EQ(none->SkillRate, 0.0f);
    EXPECT_FALSE(none->HaveCombineTarget({ 1012 }));
    // Unit 4444 does not exist and x is not a number, so the target is null and the rate falls
    // back to the row's 1.2.
    EXPECT_EQ(ranks[3]->UnitCombineSkill()->TargetUnitData, nullptr);
    EXPECT_EQ(ranks[3]->UnitCombineSkill()->SkillRate, 1.2f);
    EXPECT_EQ(ranks[4]->UnitData(), nullptr);
    EXPECT_EQ(ranks[4]->SkillData(), nullptr);
    // With no unit there is no ability to ask, and the score is 0 instead of a crash.
    EXPECT_EQ(ranks[4]->GetRaidScoreUp(1), 0);
    EXPECT_EQ(ranks[0]->SkillData()->skill_id, 2001);
    EXPECT_EQ(ranks[0]->AbilityType(), AbilityType::RaidScoreUp);

    // 10 × 1.5 for the listed raid plus the sub-ability's 3; only the sub-ability for raid 2.
    EXPECT_EQ(ranks[0]->GetAbilityEffectValue(), 15);
    EXPECT_EQ(ranks[0]->GetRaidScoreUp(1), 18);
    EXPECT_EQ(ranks[0]->GetRaidScoreUp(2), 3);

    EXPECT_EQ(DB::GetEquipData(3001)->GetDescription(1.0f), "+10");
    EXPECT_EQ(DB::GetEquipData(3002)->AbilityData(), nullptr);
    // Without an ability the description is empty.
    EXPECT_EQ(DB::GetEquipData(3002)->GetDescription(1.0f), "");
    // A next_rank_exp of 0 marks the last rank.
    EXPECT_TRUE(DB::EquipRankDatas()[0]->IsMaxRank());
    EXPECT_FALSE(DB::EquipRankDatas()[1]->IsMaxRank());
    EXPECT_TRUE(Brenmar::DataLoadCheck::IsLoadDataError());
}

// Unlike a call_skill_id of 0, which means none and is skipped, an ability_id of 0 is looked up
// and recorded as missing. The table holds no other fault, so the error can come only from this.
TEST_F(AbilityTest, AbilityIdZeroIsALoadError)
{
    Load({ { "UnitMst", Answer(R"([{"unit_id":1001,"ability_id":0}])") } });
    EXPECT_EQ(DB::GetUnitData(1001)->AbilityData(), nullptr);
    EXPECT_TRUE(Brenmar::DataLoadCheck::IsLoadDataError());
}

TEST_F(AbilityTest, UnitTextsGoIntoTheScreensPartsSkippingMissingOnes)
{
    Load({ { "UnitMst", Answer(R"([{"unit_id":1001,"ability_id":0,"name":"剣士","detail":"a\\nb"}])") } });
    auto& object = engine.CreateObject("Card");
    auto& name = object.AddComponent<platform::ui::Text>();
    // Only the name part is set at first, so the missing detail part must be skipped.
    UnitData::UIParts parts;
    parts.textName = &name;
    DB::GetUnitData(1001)->UpdateUIParts(parts);
    EXPECT_EQ(name.GetText(), "剣士");
    // The same text object now serves as the detail part. It would still show the name if the
    // second update did not write to it.
    parts.textName = nullptr;
    parts.textDetail = &name;
    DB::GetUnitData(1001)->UpdateUIParts(parts);
    EXPECT_EQ(name.GetText(), "a\nb");
}

}
