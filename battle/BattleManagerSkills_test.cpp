// The skill dispatch: which receiver a skill reaches, first match, for the
// hero's side and the enemies' side, and the order a player skill's parts
// run in, read from the calls a recorder took in place of the receivers.
#include "battle/BattleManager.h"

#include "battle/BattleFieldController.h"
#include "battle/BattleResource.h"
#include "battle/BattleView.h"
#include "battle/BattleVfx.h"
#include "battle/EnemyController.h"
#include "battle/SkillVfxController.h"
#include "foundation/ResourceLoader.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/SceneObject.h"
#include "battle/testing/SkillWorld.h"
#include "data/DB.h"
#include "data/master/SpecialAbilityData.h"
#include "data/DataElementUtil.h"
#include "data/master/EquipRankData.h"
#include "data/master/EquipData.h"
#include "data/player/UnitInfo.h"
#include "data/player/EquipInfo.h"
#include "data/player/DeckInfo.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/player/User.h"
#include "data/player/WardaneInfo.h"
#include "data/testing/ShippedMasters.h"
#include "net/QuestEndRequest.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace Brenmar::Battle {
namespace {

using Testing::CaseName;
using Testing::SkillWorld;
using Calls = std::vector<std::string>;

// One row of the player table: type and fields make up the skill record, and calls lists what the
// receivers must see, without the closing "bank", which the test body checks and removes itself.
struct DispatchCase {
    char const* name;
    std::int32_t type;
    std::string fields;
    Calls calls;
};

// GoogleTest accepts only letters, digits and underscores in a parameter's name and needs each
// name to be unique, so the readable row names, with their spaces and commas, go through CaseName.
std::string Name(::testing::TestParamInfo<DispatchCase> const& info) { return CaseName(info.param.name); }
// GoogleTest finds this overload through the argument's namespace. Without it a failing row would
// be printed as the raw bytes of the struct.
void PrintTo(DispatchCase const& c, std::ostream* os) { *os << c.name; }

// --- The hero's skills, by record (through a whole player skill) and by type

class PlayerDispatchTest : public ::testing::TestWithParam<DispatchCase> { };

// Each row runs a whole player skill at rate 1, so one skill record passes through the dispatch
// and then the banking. The comparison is exact: an extra receiver call, or the right calls in
// another order, fails the row.
TEST_P(PlayerDispatchTest, ReachesTheFirstMatchingReceiver)
{
    auto const& c = GetParam();
    SkillWorld world;
    auto const skill = world.AddSkill(2900, c.type, c.fields);
    auto* battle = world.FightRecorded();
    ASSERT_NE(battle, nullptr);
    battle->OnPlayerSkillExecute(skill, 1.0f, "Character_Unit_3", false, false, false, false);
    auto calls = world.receivers->Take();
    // Calling back() and pop_back() on an empty vector is undefined, so the test stops here if
    // nothing was recorded.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "bank") << "the score is banked last";
    // With the bank entry gone, a row whose calls are {} means that the skill ran to its end and
    // reached no receiver.
    calls.pop_back();
    EXPECT_EQ(calls, c.calls);
}

// In these rows a record without boss_valid_flag hits both normal enemies and the boss, 1 keeps
// only the boss, 2 only the normal enemies, and 3 reaches no enemy. Attack, debuff and condition
// calls are recorded with the skill id 2900 and, where a rate is passed, 1.0 as x100%; recoveries,
// releases and immunities are recorded with the skill type, so 9100 there is the type and not an
// id.
INSTANTIATE_TEST_SUITE_P(Types, PlayerDispatchTest,
    ::testing::Values(DispatchCase { "attack every enemy", 0, "", { "hit normal0 2900 x100%", "hit normal1 2900 x100%", "hit boss2 2900 x100%" } },
        DispatchCase { "magic attack on the boss only", 1, R"("boss_valid_flag":1)", { "hit boss2 2900 x100%" } },
        DispatchCase { "debuff on the normal enemies", 201, R"("boss_valid_flag":2)", { "negative normal0 2900", "negative normal1 2900" } },
        DispatchCase { "debuff aimed at the caster reaches no enemy", 202, R"("boss_valid_flag":3)", {} },
        DispatchCase { "field debuff", 303, R"("is_battlefield":1)", { "field negative 2900" } },
        DispatchCase { "shield", 1004, "", { "hero shield 2900" } }, DispatchCase { "heal", 9000, "", { "hero heal 2900" } },
        DispatchCase { "stamina", 9002, "", { "hero stamina 2900" } }, DispatchCase { "hp cost", 6003, "", { "hero hp cost 2900" } },
        DispatchCase { "buff", 101, "", { "hero condition 2900 x100% main 0" } },
        DispatchCase { "hero technique", 1007, "", { "hero condition 2900 x100% main 0" } },
        DispatchCase { "all-round technique", 6004, "", { "hero all-tec 2900 x100% main 0" } },
        DispatchCase { "release every buff", 9100, "", { "all enemies multi recovery 9100" } },
        DispatchCase { "release a buff", 9101, "", { "all enemies recovery 9101" } },
        DispatchCase { "9135 is a recovery, not a release", 9135, "", { "hero recovery 9135" } },
        DispatchCase { "field immunity to a buff", 8101, "", { "field immunity 8101" } },
        DispatchCase { "recover every negative", 9001, "", { "hero multi recovery 9001" } },
        DispatchCase { "recover every debuff", 9200, "", { "hero multi recovery 9200" } },
        DispatchCase { "recover a state", 9301, "", { "hero recovery 9301" } },
        DispatchCase { "hero immunity", 8301, "", { "hero immunity 8301" } },
        DispatchCase { "a stat ability type does nothing here", 3001, "", {} }),
    Name);

// The return value is the number of kills. With every hit set to kill, an attack that finds no
// target returns 0 and must not report a combo either. OnPlayerSkillByData is called directly
// here, and unlike OnPlayerSkillExecute it leaves no "bank" entry.
TEST(PlayerDispatch, AnAttackOnTheBossWithNoBossHitsNobodyAndGivesNoCombo)
{
    SkillWorld world;
    world.receivers->killEveryHit = true;
    auto const skill = world.AddSkill(2901, 0, R"("boss_valid_flag":1)");
    // The argument false leaves the boss out, so the field holds just normal0 and normal1.
    auto* battle = world.FightRecorded(false);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->OnPlayerSkillByData(skill, 1.0f, {}, 0, 0.0f, false), 0);
    EXPECT_EQ(world.receivers->Take(), Calls {});

    // The same fight with an attack that has no flag: two enemies are hit, both die, and the
    // result is 2 with one "combo 2". This shows that the 0 above came from the missing target and
    // not from the recorder.
    auto const everyone = world.AddSkill(2902, 0);
    EXPECT_EQ(battle->OnPlayerSkillByData(everyone, 1.0f, {}, 0, 0.0f, false), 2);
    // The extra parentheses around Calls are needed when the list has more than one entry: the
    // preprocessor does not treat braces as grouping and would split the macro's arguments at the
    // commas.
    EXPECT_EQ(world.receivers->Take(), (Calls { "hit normal0 2902 x100%", "hit normal1 2902 x100%", "combo 2" }));
}

// The release replaces the skill's normal effect for that one call. The same skill 2910 is run
// twice, first with stamina buffs on the hero and then without, and must give "hero cancels" the
// first time and "hero condition" the second.
TEST(PlayerDispatch, AStaminaZeroOrColdSkillFirstReleasesTheStaminaBuffsAndDoesNothingElse)
{
    SkillWorld world;
    auto const zero = world.AddSkill(2910, 135, R"("boss_valid_flag":0)");
    auto const cold = world.AddSkill(2911, 304);
    auto* battle = world.FightRecorded();
    ASSERT_NE(battle, nullptr);
    auto* hero = world.hero;
    // Without a stamina buff the cold reaches the enemies as a debuff.
    battle->OnPlayerSkillByData(cold, 1.0f, {}, 0, 0.0f, false);
    // Three calls are one for each enemy: normal0, normal1 and boss2. Take also empties the
    // record, so the next check starts from nothing.
    EXPECT_EQ(world.receivers->Take().size(), 3u);

    // Both kinds of stamina buff are put on the hero directly, not by a skill through the battle,
    // so the loop below can check that one call releases the two of them.
    PlayerController::OnConditionSkill(0, Data::ConditionType::BuffStamina, 50, 0.0f, 0.0f, {}, nullptr, nullptr, 1.0f, false);
    PlayerController::OnConditionSkill(0, Data::ConditionType::BuffStaminaRecovery, 50, 0.0f, 0.0f, {}, nullptr, nullptr, 1.0f, false);
    // Only the cancel may be recorded. A "hero condition 2910" beside it would mean that the
    // technique had also been applied in the same call.
    battle->OnPlayerSkillByData(zero, 1.0f, {}, 0, 0.0f, false);
    EXPECT_EQ(world.receivers->Take(), Calls { "hero cancels 2910" });
    for (auto const& condition : hero->conditionDataCollection->Conditions())
        EXPECT_TRUE(condition->IsFinishSoon()) << static_cast<int>(condition->Type) << " released";
    // Released conditions are only marked as finishing and stay in the collection until the battle
    // has run on. The second call has to wait for the empty collection, or it might still find a
    // buff to release.
    ASSERT_TRUE(world.RunUntil([&] { return hero->conditionDataCollection->Conditions().empty(); }, 5));
    battle->OnPlayerSkillByData(zero, 1.0f, {}, 0, 0.0f, false);
    EXPECT_EQ(world.receivers->Take(), Calls { "hero condition 2910 x100% main 0" }) << "with no buff left the technique goes on";
}

// --- A player skill's order

TEST(PlayerSkillOrder, HpCostFirstThenTheSameTimeSubSkillsAtTheMainSkillsTimeThenTypesThenTheBank)
{
    SkillWorld world;
    world.AddSkill(2921, 6003, R"("effect_value":50)");
    // The times 3 and 4 of the two timed sub-skills differ from the main skill's on purpose: if
    // either showed up in the calls, the sub-skill would have kept its own time.
    world.AddSkill(2922, 101, R"("effect_value":10,"effect_time":3)");
    world.AddSkill(2923, 201, R"("effect_time":4)");
    // Time 5 that grows with the rate: at rate 2 its sub-skills last 10 s.
    auto const main = world.AddSkill(2920, 7001, R"("effect_time":5,"is_grow_time":1,"sub_skill_ids":"2922,2921,2923","sub_skill_types":"9301")");
    auto* battle = world.FightRecorded();
    ASSERT_NE(battle, nullptr);
    // Rate 2 stretches the main skill's time from 5 s to 10 s, and that time is handed to 2922 and
    // 2923. The rate itself is not passed on: 2922 is still recorded at x100%.
    battle->OnPlayerSkillExecute(main, 2.0f, {}, false, false, false, false);
    EXPECT_EQ(world.receivers->Take(), (Calls { "hero hp cost 2921", "hero condition 2922 x100% main 2920 for 10s", "negative normal0 2923 for 10s",
                                           "negative normal1 2923 for 10s", "negative boss2 2923 for 10s", "hero recovery 9301", "bank" }));
}

// The buff is the main skill's effect value times the kills of the first sub-skill: 10 x 3 = 30,
// for the main skill's 6 s, with the type taken from the first sub-type, 101. With no kill the
// attack still lands, but no buff is given at all, not even one of value 0.
TEST(PlayerSkillOrder, AKillCountSkillBuffsByTheKillsOfItsFirstSubSkillAndSkipsTheRest)
{
    struct Case {
        bool kills;
        Calls calls;
    };
    for (auto const& c : { Case { true, { "hit normal0 2931 x100%", "hit normal1 2931 x100%", "hit boss2 2931 x100%", "combo 3",
                                             "hero condition type 101 value 30 for 6s main 2930", "bank" } },
             Case { false, { "hit normal0 2931 x100%", "hit normal1 2931 x100%", "hit boss2 2931 x100%", "bank" } } }) {
        SkillWorld world;
        world.receivers->killEveryHit = c.kills;
        world.AddSkill(2931, 0);
        // The second sub-skill 2932 and the second sub-type 9200 are there to be skipped. Had
        // either run, a "hero recovery 9301" or a "hero multi recovery 9200" would stand among the
        // calls.
        world.AddSkill(2932, 9301);
        auto const main
            = world.AddSkill(2930, 1006, R"("effect_value":10,"effect_time":6,"sub_skill_ids":"2931,2932","sub_skill_types":"101,9200")");
        auto* battle = world.FightRecorded();
        ASSERT_NE(battle, nullptr);
        battle->OnPlayerSkillExecute(main, 1.0f, {}, false, false, false, false);
        EXPECT_EQ(world.receivers->Take(), c.calls) << (c.kills ? "three kills" : "no kill");
    }
}

// Skill 2940 starts 2941 as its first sub-skill and 2941 starts 2940 again, so following the links
// without a guard would recurse without end. The chain holds no attack, so there are no kills and
// no buff, and only the bank is left.
TEST(PlayerSkillOrder, AKillCountCycleInTheMastersIsCutWithALogLine)
{
    SkillWorld world;
    world.receivers->killEveryHit = true;
    // Each names the other as its first sub-skill.
    world.Add(world.Tables().SkillDatas, R"({"skill_id":2941,"skill_type":1006,"sub_skill_ids":"2940","sub_skill_types":"101"})");
    auto const main = world.AddSkill(2940, 1006, R"("sub_skill_ids":"2941","sub_skill_types":"101")");
    // Record 2941 was added while 2940 did not exist yet, so its set-up is called by hand once
    // both records are in the table.
    Data::DB::GetSkillData(2941)->LazySetup();
    auto* battle = world.FightRecorded();
    ASSERT_NE(battle, nullptr);
    battle->OnPlayerSkillExecute(main, 1.0f, {}, false, false, false, false);
    EXPECT_EQ(world.receivers->Take(), Calls { "bank" });
    EXPECT_TRUE(world.Logged("a cycle in the skill masters is cut here"));
}

// With all three flags false the call counts in gsscnt, and with isUnit alone it counts in chscnt.
// Adding isAutoCall or isAbility to isUnit stops the count, so a skill that a condition or an
// ability starts for a unit is not logged as a button press.
TEST(PlayerSkillOrder, OnlyTheButtonsCountTheirSkillInTheQuestLog)
{
    struct Case {
        char const* caller;
        bool isUnit, isAbility, isAutoCall;
        std::int32_t gsscnt, chscnt;
    };
    SkillWorld world;
    auto const skill = world.AddSkill(2950, 101);
    auto* battle = world.FightRecorded();
    ASSERT_NE(battle, nullptr);
    auto* log = BattleManager::QuestLog();
    ASSERT_NE(log, nullptr);
    for (auto const& c : { Case { "hero button", false, false, false, 1, 0 }, Case { "unit button", true, false, false, 0, 1 },
             Case { "condition call", true, false, true, 0, 0 }, Case { "ability", true, true, false, 0, 0 } }) {
        // The four calls share one battle and one log, so the counters are read before each call
        // and only the difference is compared.
        auto const gss = log->gsscnt;
        auto const chs = log->chscnt;
        battle->OnPlayerSkillExecute(skill, 1.0f, {}, c.isUnit, c.isAbility, c.isAutoCall, false);
        EXPECT_EQ(log->gsscnt - gss, c.gsscnt) << c.caller;
        EXPECT_EQ(log->chscnt - chs, c.chscnt) << c.caller;
    }
}

// Two skills with the same call flags are compared: the one without an effect records its calls
// before OnPlayerSkillExecute returns, while the one with an effect records nothing until the
// effect has played out. The bank waits along with the skill.
TEST(PlayerSkillOrder, ASkillWithAnEffectActsOnlyWhenItsEffectEnds)
{
    SkillWorld world;
    auto const withEffect = world.AddSkill(2960, 101, R"("asset_vfx_id":"Vfx_Skill_2001")");
    auto const without = world.AddSkill(2961, 102);
    auto* battle = world.FightRecorded();
    ASSERT_NE(battle, nullptr);
    // The effect loaded and pooled, as a party skill's is.
    auto* resource = BattleResource::Instance();
    ASSERT_NE(resource, nullptr);
    resource->skillVfxCaches.push_back(ResourceLoader::GetAsset<platform::assets::ObjectTemplate>(AssetType::BattleVfx, "Vfx_Skill_2001"));
    auto* pooled = BattleVfx::CreateSkillVfx("Vfx_Skill_2001", Pellorin::VfxFinishType::Inacitve);
    ASSERT_NE(pooled, nullptr);
    ASSERT_TRUE(pooled->IsExctuteEnd());
    pooled->Object().SetName("Vfx_Skill_2001");
    // The pooled effect starts switched off, so finding it active after the skill call proves that
    // the skill took this very object and started it.
    pooled->Object().SetActive(false);
    resource->reuseSkillVfxes.emplace_back(pooled);

    battle->OnPlayerSkillExecute(without, 1.0f, {}, true, false, true, true);
    EXPECT_EQ(world.receivers->Take(), (Calls { "hero condition 2961 x100% main 0", "bank" })) << "no effect: at once";

    battle->OnPlayerSkillExecute(withEffect, 1.0f, {}, true, false, true, true);
    EXPECT_EQ(world.receivers->Take(), Calls {}) << "not before its effect ends";
    // The pooled effect is switched off at its end, not destroyed: the skill still runs.
    EXPECT_TRUE(pooled->Object().ActiveSelf()) << "the pooled effect plays";
    // The condition reads the recorder's list directly, because Take would empty it on each poll
    // and leave nothing for the final comparison.
    ASSERT_TRUE(world.RunUntil([&] { return !world.receivers->calls.empty(); }, 600)) << "the effect ended and the skill ran";
    // The wait stops as soon as a call appears, so this also checks that the effect is already
    // switched off by the time the skill acts.
    EXPECT_FALSE(pooled->Object().ActiveSelf()) << "back in its pool";
    EXPECT_EQ(world.receivers->Take(), (Calls { "hero condition 2960 x100% main 0", "bank" }));
}

// --- The enemies' skills

struct EnemyCase {
    char const* name;
    std::int32_t type;
    std::string fields;
    // When true, the first enemy, normal0, is passed as the caster; otherwise the caster is null.
    // The recorder writes this as "by a caster" or "by none".
    bool withCaster;
    Calls calls;
};

std::string EnemyName(::testing::TestParamInfo<EnemyCase> const& info) { return CaseName(info.param.name); }
void PrintTo(EnemyCase const& c, std::ostream* os) { *os << c.name; }

class EnemyDispatchTest : public ::testing::TestWithParam<EnemyCase> { };

// The enemies' dispatch is static and takes the caster as an argument. The recorded calls are
// compared whole, with no bank entry to remove, since banking belongs to the player's skills.
TEST_P(EnemyDispatchTest, ReachesTheFirstMatchingReceiver)
{
    auto const& c = GetParam();
    SkillWorld world;
    auto const skill = world.AddSkill(3900, c.type, c.fields);
    auto* battle = world.FightRecorded();
    ASSERT_NE(battle, nullptr);
    BattleManager::OnEnemySkillExecute(skill, c.withCaster ? world.Enemies().front() : nullptr, false, true);
    EXPECT_EQ(world.receivers->Take(), c.calls);
}

// The sides are mirrored against the player table: attacks, debuffs and buff releases go to the
// hero, and recoveries to the enemies. Flag 3 means the caster itself, so those rows reach nobody
// when the caster is null, whereas an attack without a caster is still passed on to the hero. Type
// 9135 lies among the release numbers but counts as a recovery on both sides.
INSTANTIATE_TEST_SUITE_P(Types, EnemyDispatchTest,
    ::testing::Values(EnemyCase { "attack", 0, "", true, { "hero hit 3900 by a caster" } },
        EnemyCase { "attack without a caster", 1, "", false, { "hero hit 3900 by none" } },
        EnemyCase { "debuff on the hero", 201, "", true, { "hero negative 3900 by a caster" } },
        EnemyCase { "spawn interval", 4005, "", true, { "field positive 3900 by a caster" } },
        EnemyCase { "field buff", 101, R"("is_battlefield":1)", false, { "field positive 3900 by none" } },
        EnemyCase { "buff on itself", 101, R"("boss_valid_flag":3)", true, { "positive normal0 3900 by a caster" } },
        EnemyCase { "buff on itself without a caster", 101, R"("boss_valid_flag":3)", false, {} },
        EnemyCase { "buff on every enemy", 102, "", true,
            { "positive normal0 3900 by a caster", "positive normal1 3900 by a caster", "positive boss2 3900 by a caster" } },
        EnemyCase { "technique on itself", 4001, R"("boss_valid_flag":3)", true, { "technique normal0 3900" } },
        EnemyCase { "technique on the boss", 4002, R"("boss_valid_flag":1)", true, { "technique boss2 3900" } },
        EnemyCase { "release the hero's buffs", 9100, "", true, { "hero multi recovery 9100" } },
        EnemyCase { "release a hero buff", 9105, "", true, { "hero recovery 9105" } },
        EnemyCase { "hero blocked from a buff", 8105, "", true, { "hero immunity 8105" } },
        EnemyCase { "recover the enemies' negatives", 9001, "", true, { "all enemies multi recovery 9001" } },
        EnemyCase { "recover an enemy state", 9303, "", true, { "all enemies recovery 9303" } },
        EnemyCase { "9135 recovers the enemies", 9135, "", true, { "all enemies recovery 9135" } },
        EnemyCase { "immunity of the caster", 8301, R"("boss_valid_flag":3)", true, { "immunity normal0 8301" } },
        EnemyCase { "immunity of the caster without one", 8301, R"("boss_valid_flag":3)", false, {} },
        EnemyCase { "immunity of the field", 8303, "", true, { "field immunity 8303" } },
        EnemyCase { "a hero technique does nothing on the enemies' side", 1007, "", true, {} }),
    EnemyName);

// The main skill acts first, then its sub-skills, then its sub-types. The id 9999 has no record:
// it is logged and passed over, and the sub-types after it still run. Sub-types carry no skill
// record and are aimed at everyone, which turns immunity 8301 into a field immunity, while
// technique 4003 still lands on the caster.
TEST(EnemyDispatch, SubSkillsThenSubTypesAimedAtEveryone)
{
    SkillWorld world;
    world.AddSkill(3911, 201);
    auto const main = world.AddSkill(3910, 0, R"("sub_skill_ids":"3911,9999","sub_skill_types":"4003,8301")");
    auto* battle = world.FightRecorded();
    ASSERT_NE(battle, nullptr);
    BattleManager::OnEnemySkillExecute(main, world.Enemies().front(), false, true);
    EXPECT_EQ(world.receivers->Take(),
        (Calls { "hero hit 3910 by a caster", "hero negative 3911 by a caster", "technique normal0 type 4003", "field immunity 8301" }));
    EXPECT_TRUE(world.Logged("names a missing sub-skill"));
    // The same type 8301 called with MySelf goes to the caster instead of the field, so the target
    // argument alone decides between the two receivers.
    BattleManager::OnEnemySkillExecuteByType(Data::SkillType::ImmunityConditionPoison, world.Enemies().front(), EnemyTargetType::MySelf, true);
    EXPECT_EQ(world.receivers->Take(), Calls { "immunity normal0 8301" });
    BattleManager::OnEnemySkillExecuteByType(Data::SkillType::Heavy, nullptr, EnemyTargetType::MySelf, true);
    EXPECT_EQ(world.receivers->Take(), Calls {}) << "a technique type needs a caster";
}

}
}

namespace Brenmar::Battle {
namespace {

// The three units' abilities run in party order. 501 gives 30 x 1.5 = 45, then its sub-ability 511
// (8301), then its sub-type 8304. 502 calls skill 2971 at its rate of 2, hence x200%, and that
// skill banks at its own end, before 503 gives 7 x 1 = 7.
TEST(SkillSetUp, TheEquipmentThenThePartysAbilitiesInOrderAndOnlyTheEquippedSlots)
{
    SkillWorld world;
    world.AddSkill(2971, 101, R"("effect_value":10)");
    auto& tables = world.Tables();
    // Each record is added before the one that names it: 511 before 501, the skill 2971 before
    // 502, the abilities before the units, and the units before their ranks.
    world.AddLinked(tables.SpecialAbilityDatas, R"({"special_ability_id":511,"ability_type":8301})");
    world.AddLinked(tables.SpecialAbilityDatas, R"({"special_ability_id":501,"ability_type":6002,"effect_value":30,"sub_ability_ids":"511","sub_ability_types":"8304"})");
    world.AddLinked(tables.SpecialAbilityDatas, R"({"special_ability_id":502,"ability_type":3004,"call_skill_id":2971})");
    world.AddLinked(tables.SpecialAbilityDatas, R"({"special_ability_id":503,"ability_type":1009,"effect_value":7})");
    world.AddLinked(tables.UnitDatas, R"({"unit_id":1101,"ability_id":501,"asset_id":"Unit_Standing_1101"})");
    world.AddLinked(tables.UnitDatas, R"({"unit_id":1102,"ability_id":502,"asset_id":"Unit_Standing_1102"})");
    world.AddLinked(tables.UnitDatas, R"({"unit_id":1103,"ability_id":503,"asset_id":"Unit_Standing_1103"})");
    std::vector<BattlePartyInfo> party;
    for (auto const* rank : { R"({"unit_rank_id":11011,"unit_id":1101,"ability_rate":1.5})", R"({"unit_rank_id":11021,"unit_id":1102,"ability_rate":2})",
             R"({"unit_rank_id":11031,"unit_id":1103,"ability_rate":1})" })
        party.push_back(BattlePartyInfo { world.AddLinked(tables.UnitRankDatas, rank), nullptr, 0.0f, nullptr });
    auto* battle = world.FightRecorded(false);
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(Data::DB::User()->WardaneInfo->GetEquipInfo1(), nullptr) << "the hero has no weapon nor armour: both slots are skipped";
    // The party is set by hand after the battle has started and CheckPartyAbility is then called
    // directly, so the recorded calls come from this party alone.
    battle->battlePartyInfos = party;
    battle->CheckPartyAbility();
    EXPECT_EQ(world.receivers->Take(), (Calls { "hero all-tec type 6002 value 45 ability", "hero immunity 8301 ability", "hero immunity 8304 ability",
                                           "hero condition 2971 x200% main 0 ability", "bank", "hero condition type 1009 value 7 main 0 ability" }));
    // Skill 2971 ran through the whole player skill, as its "bank" entry shows, yet the ability
    // flag keeps it out of the unit skill count.
    EXPECT_EQ(BattleManager::QuestLog()->chscnt, 0) << "an ability's skill counts nothing";
}

// The hero's weapon and armour and a party of two, each with an ability that
// gives the hero a lasting condition when the battle is set up.
TEST(SkillSetUp, AnEquippedWeaponThenArmourThenThePartyGiveTheirConditionsAtTheStart)
{
    struct Case {
        char const* name;
        // These are the ids of the player's own items (twid 71 and 72 in the list below), not of
        // the equipment masters 61 and 62. A 0 leaves the slot empty, and its condition must then
        // be missing without disturbing the order of the rest.
        std::int64_t weapon, armour;
        std::vector<std::string> conditions;
    } const cases[] = {
        { "both slots", 71, 72,
            { "1001 value 15 Character_Unit_0", "1002 value 40 Character_Unit_0", "1004 value 45 Unit_Standing_1201", "1006 value 7 Unit_Standing_1202" } },
        { "armour only", 0, 72, { "1002 value 40 Character_Unit_0", "1004 value 45 Unit_Standing_1201", "1006 value 7 Unit_Standing_1202" } },
        { "weapon only", 71, 0, { "1001 value 15 Character_Unit_0", "1004 value 45 Unit_Standing_1201", "1006 value 7 Unit_Standing_1202" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        SkillWorld world;
        auto& t = world.Tables();
        // The values follow from each link: item 71 is equipment 61 with ability 601, 10 x 1.5 =
        // 15; item 72 is equipment 62 with 602, 20 x 2.0 = 40; unit 1201 has 603, 30 x 1.5 = 45;
        // unit 1202 has 604, 7 x 1 = 7.
        world.AddLinked(t.SpecialAbilityDatas, R"({"special_ability_id":601,"ability_type":1001,"effect_value":10})");
        world.AddLinked(t.SpecialAbilityDatas, R"({"special_ability_id":602,"ability_type":1002,"effect_value":20})");
        world.AddLinked(t.SpecialAbilityDatas, R"({"special_ability_id":603,"ability_type":1004,"effect_value":30})");
        world.AddLinked(t.SpecialAbilityDatas, R"({"special_ability_id":604,"ability_type":1006,"effect_value":7})");
        world.AddLinked(t.EquipDatas, R"({"equip_id":61,"ability_id":601})");
        world.AddLinked(t.EquipDatas, R"({"equip_id":62,"ability_id":602})");
        world.AddLinked(t.EquipRankDatas, R"({"equip_rank_id":611,"equip_id":61,"rank":1,"effect_rate":1.5})");
        world.AddLinked(t.EquipRankDatas, R"({"equip_rank_id":621,"equip_id":62,"rank":1,"effect_rate":2.0})");
        world.User().EquipInfoList = *Data::DataElementUtil::GetDataElementList<Data::EquipInfo>(
            R"({"ls":[{"twid":71,"wid":61,"rk":1,"cnt":1},{"twid":72,"wid":62,"rk":1,"cnt":1}]})", "ls");
        world.AddLinked(t.UnitDatas, R"({"unit_id":1201,"ability_id":603,"asset_id":"Unit_Standing_1201"})");
        world.AddLinked(t.UnitDatas, R"({"unit_id":1202,"ability_id":604,"asset_id":"Unit_Standing_1202"})");
        world.AddLinked(t.UnitRankDatas, R"({"unit_rank_id":12011,"unit_id":1201,"rank":1,"ability_rate":1.5})");
        world.AddLinked(t.UnitRankDatas, R"({"unit_rank_id":12021,"unit_id":1202,"rank":1,"ability_rate":1})");
        world.User().UnitInfoList = *Data::DataElementUtil::GetDataElementList<Data::UnitInfo>(
            R"({"ls":[{"tuid":81,"uid":1201,"rk":1,"cnt":1},{"tuid":82,"uid":1202,"rk":1,"cnt":1}]})", "ls");
        // The deck names the player's own units by tuid: 81 is unit 1201 and 82 is unit 1202,
        // which gives the order of the party's two conditions.
        world.User().DeckInfos = *Data::DataElementUtil::GetDataElements<Data::DeckInfo>(R"([{"no":1,"m1":81,"m2":82}])");
        world.preferences.SetInt(Data::User::DeckIndexKey, 0);
        world.heroInfo->weaid = c.weapon;
        world.heroInfo->armid = c.armour;
        // This set-up comes after the master records, the player's lists, the deck and the worn
        // items are all filled in, and before the battle starts and reads them.
        Data::DataElementUtil::OnRegisteredAllDataLayzSetup();
        auto* hero = world.FightWith({ { SkillWorld::Runner, 0, 0, 1000 } });
        ASSERT_NE(hero, nullptr);
        std::vector<std::string> conditions;
        for (auto const& condition : hero->conditionDataCollection->Conditions()) {
            // Type, value and cut-in image are joined into one string, so a single comparison
            // covers all three and the order. Equipment conditions carry the hero's image
            // Character_Unit_0, and a party member's condition carries that unit's asset id.
            conditions.push_back(std::to_string(static_cast<int>(condition->Type)) + " value " + std::to_string(condition->EffectValue) + " "
                + condition->CutinImgId);
            EXPECT_TRUE(condition->IsAbility);
        }
        EXPECT_EQ(conditions, c.conditions) << "floor(value x the rank's rate), in the order weapon, armour, then the party";
        // Ability conditions last the whole battle.
        world.Frames(300);
        // Only the number of conditions is compared after the 300 frames, which is enough to show
        // that none has run out.
        EXPECT_EQ(hero->conditionDataCollection->Conditions().size(), c.conditions.size()) << "10 s later";
    }
}

// This runs on the shipped master data instead of records made for the test, so a change to that
// data can fail it as well as a change to the code.
TEST(SkillSetUp, TheShippedFieldChapterSetsTheSpawnIntervalAndShowsItsConditionsInLook)
{
    Testing::BattleWorld world;
    Data::Testing::LoadShippedMasters();
    world.SetProfile(R"({"lv":3,"rk":1,"tutorial":1})");
    ASSERT_TRUE(world.StartInBattle(105));
    EXPECT_EQ(world.battle->field->GetCreateEnemyInterval(), 2.0f) << "the chapter's interval reaches the sections";
    // The field's buff 102 of value 20 gives the normal enemies a physical defence of 20 and
    // leaves the boss at 0.
    EXPECT_EQ(BattleFieldController::GetPhysicalDefensePowerNormal(), 20);
    EXPECT_EQ(BattleFieldController::GetPhysicalDefensePowerBoss(), 0);
    // The search is for one complete line, so the wording, the order of the two conditions and the
    // "lasting" marks all have to match exactly.
    auto const lines = BattleView::Describe(world.engine);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "field conditions: 4005 value 0, lasting, 102 value 20, lasting"), lines.end())
        << ::testing::PrintToString(lines);
}

// The attack's effect value is 500, so unchanged hp of 1000 means that no damage was done at all.
// The second call, with a caster, is the control: it proves that the same skill can hurt this
// hero.
TEST(SkillSetUp, AChapterAttackHasNoCasterAndDoesNoHarm)
{
    SkillWorld world;
    auto const attack = world.AddSkill(2981, 0, R"("effect_value":500)");
    ASSERT_NE(world.FightWith({ { SkillWorld::Runner, 0, 0, 1000 } }), nullptr);
    BattleManager::OnEnemySkillExecute(attack, nullptr, true, true);
    EXPECT_EQ(world.hero->hp, 1000);
    BattleManager::OnEnemySkillExecute(attack, world.Enemies().front(), false, true);
    EXPECT_LT(world.hero->hp, 1000) << "with a caster it hurts";
}

}
}

namespace Brenmar::Battle {
namespace {

TEST(SkillSetUp, TheSceneInstallsTheRealExecutorFieldAndReceivers)
{
    SkillWorld world;
    auto const buff = world.AddSkill(2991, 101, R"("effect_value":12)");
    auto* hero = world.FightWith({ { SkillWorld::Runner, 0, 0, 1000 } });
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->skillExecutor, nullptr);
    // The cast checks the concrete class of the installed field, which a plain null check could
    // not tell from another implementation.
    EXPECT_NE(dynamic_cast<BattleFieldController::SceneFlow const*>(world.battle->field.get()), nullptr);
    ASSERT_NE(BattleFieldController::Instance(), nullptr);
    // A call through the hero's executor reaches the hero through the manager's own receivers.
    hero->skillExecutor->OnPlayerSkillExecute(buff, 1.0f, {}, true, false, true, true);
    // The buff's 12 at rate 1.0 arrives in the hero's status. No recorder is used here, so this
    // covers the whole path from the executor through the dispatch to the hero.
    EXPECT_EQ(hero->conditionStatus.PhysicalAttack, 12);
}

}
}
