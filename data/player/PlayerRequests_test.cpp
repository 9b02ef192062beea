// The hero's status and the requests of the hero, the profile, the decks and
#include "data/master/CostumeData.h"
#include "data/master/EnhanceData.h"
#include "data/master/EquipData.h"
#include "data/master/ItemData.h"
#include "data/master/RankData.h"
#include "data/master/SkillData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/UnitData.h"
#include "data/master/WardaneRankData.h"
// the owned cards, against a scripted server through the real road.

#include "data/master/EnhanceData.h"
#include "data/player/DeckEditExchange.h"
#include "data/player/DeckInfo.h"
#include "data/player/EquipInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/UnitMixResponse.h"
#include "data/player/UserInfo.h"
#include "data/player/WardaneInfo.h"
#include "data/testing/PlayerWorld.h"
#include "foundation/RecordJson.h"
#include "platform/engine/GameService.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

using namespace Brenmar::Data;
using EnhanceType = WardaneInfo::EnhanceType;

// A fresh world is built for each test: master rows go in first, then the player's records that
// refer to them, then the links between the two, so a test can edit records without affecting the
// next. Tests call a request on the hero, profile, decks or a card, let `RunRequests` play out the
// scripted answers, then check the records, the last body sent and the two counters. A scripted
// answer has to be queued before the requests run.
class PlayerRequests : public ::testing::Test {
protected:
    PlayerRequests()
    {
        auto& t = world.Tables();
        // 1: +150 HP; 2: a battle ability carrying two status sub-abilities; 3: +25 stamina; 4: +10 dexterity.
        world.Add(t.SpecialAbilityDatas, R"({"special_ability_id":1,"ability_type":3001,"effect_value":150})");
        world.Add(t.SpecialAbilityDatas, R"({"special_ability_id":2,"ability_type":6001,"effect_value":90,"sub_ability_ids":"4,5"})");
        world.Add(t.SpecialAbilityDatas, R"({"special_ability_id":3,"ability_type":105,"effect_value":25})");
        world.Add(t.SpecialAbilityDatas, R"({"special_ability_id":4,"ability_type":104,"effect_value":10})");
        world.Add(t.SpecialAbilityDatas, R"({"special_ability_id":5,"ability_type":3002,"effect_value":30})");
        world.Add(t.UnitDatas, R"({"unit_id":1001,"ability_id":1})");
        world.Add(t.UnitDatas, R"({"unit_id":1002,"ability_id":2})");
        world.Add(t.SkillDatas, R"({"skill_id":2001})");
        world.Add(t.EquipDatas, R"({"equip_id":3001,"ability_id":3})");
        for (auto rank : { 1, 2, 3, 4 })
            world.Add(t.RankDatas, "{\"rank_id\":" + std::to_string(rank) + "}");
        // At rank 1 this unit passes on only 0.75 of its ability, so ability 1 yields 112.5 HP
        // before rounding down. The other unit has rate 1.0.
        world.Add(t.UnitRankDatas, R"({"unit_id":1001,"skill_id":2001,"rank":1,"ability_rate":0.75,"next_rank_exp":1})");
        world.Add(t.UnitRankDatas, R"({"unit_id":1001,"skill_id":2001,"rank":2,"ability_rate":1.0})");
        world.Add(t.UnitRankDatas, R"({"unit_id":1002,"skill_id":2001,"rank":1,"ability_rate":1.0})");
        world.Add(t.SkillRankDatas, R"({"skill_id":2001,"rank":1})");
        world.Add(t.EquipRankDatas, R"({"equip_id":3001,"rank":1,"effect_rate":1.0})");
        world.Add(t.ItemDatas, R"({"item_id":1,"name":"リサイクルポイント"})");
        world.Add(t.ItemDatas, R"({"item_id":3,"type":1})");
        // The cap of 4 lies below the last enhancement row, level 5, so a test can tell the rank's
        // cap from the end of the table.
        world.Add(t.WardaneRankDatas, R"({"rank_id":1,"hp":1000,"physical_attack":100,"enhance_cap":4})");
        // Type 0 is HP: level n adds 25 × n, and `next_rank` is the price of leaving level n.
        // Level 2 therefore adds 50 HP, and going from 3 to 4 costs 13.
        for (std::int32_t level = 0; level <= 5; ++level)
            world.Add(t.EnhancedDatas, "{\"type\":0,\"level\":" + std::to_string(level) + ",\"effect_power\":" + std::to_string(level * 25)
                    + ",\"next_rank\":" + std::to_string(10 + level) + "}");
        // The other four types get a level 0 row alone, which adds no power and leaves type 9 as
        // one without any rows.
        for (std::int32_t type = 1; type <= 4; ++type)
            world.Add(t.EnhancedDatas, "{\"type\":" + std::to_string(type) + ",\"level\":0}");

        auto& user = world.User();
        user.UserInfo = DataElementUtil::GetDataElement<UserInfo>(R"({"nnm":"ブレンマー","cmt":"よろしく","rk":1,"staitem":100,"age":2,
            "st":44,"st_sec":370,"max_st":50,"rdst":2,"rdst_sec":1801,"fv_tcid":1,"hm_cosid":1,"free_pt":30,"paid_pt":5})");
        // HP enhancement starts at level 2, so the hero's HP without deck or gear is 1000 + 50 =
        // 1050, the base figure several tests compare with.
        user.WardaneInfo = DataElementUtil::GetDataElement<WardaneInfo>(
            R"({"rank":1,"hplv":2,"mtatlv":0,"mtdflv":0,"mgdflv":0,"dexlv":0,"weaid":30001,"armid":0,"sklid":20001})");
        // The five-digit ids name owned cards, the four-digit ids their master rows. Decks and the
        // hero's slots refer to owned ids, so 10001 leads to unit 1001 and 30001 to equipment
        // 3001.
        user.UnitInfoList = *DataElementUtil::GetDataElements<UnitInfo>(
            R"([{"tuid":10001,"uid":1001,"rk":1,"cnt":3},{"tuid":10002,"uid":1002,"rk":1,"cnt":1}])");
        user.EquipInfoList = *DataElementUtil::GetDataElements<EquipInfo>(R"([{"twid":30001,"wid":3001,"rk":1,"cnt":1}])");
        user.SkillInfoList = *DataElementUtil::GetDataElements<SkillInfo>(R"([{"tsid":20001,"sid":2001,"rk":1,"cnt":1}])");
        user.ItemInfoList = *DataElementUtil::GetDataElements<ItemInfo>(R"([{"iid":3,"cnt":2}])");
        user.DeckInfos = *DataElementUtil::GetDataElements<DeckInfo>(R"([{"no":1,"m1":10001},{"no":2,"m1":10002}])");
        // Linking comes after every ability, unit, equipment and rank row has been added, as it
        // joins rows that must already be there.
        world.Link(t.SpecialAbilityDatas, t.UnitDatas, t.EquipDatas, t.UnitRankDatas);
        DataElementUtil::OnRegisteredAllDataLayzSetup();
    }

    User& user() { return world.User(); }
    // These return the live records, not copies, so a test that assigns to a field changes what
    // the next call under test reads.
    WardaneInfo& hero() { return *user().WardaneInfo; }
    UserInfo& profile() { return *user().UserInfo; }

    // Completion and error actions that count.
    std::function<void()> Done() { return [this] { ++completions; }; }
    std::function<void()> Failed() { return [this] { ++errors; }; }
    std::string Posted(std::size_t index) const { return world.transport.Posted().at(index).url; }

    Testing::PlayerWorld world;
    int completions = 0;
    int errors = 0;
};

TEST_F(PlayerRequests, StatusAddsRankEnhancementDeckAndEquipment)
{
    // `GetStatus` without arguments takes the selected deck from the preferences. Index 0 is the
    // deck numbered 1, whose first slot holds owned unit 10001.
    world.preferences.SetInt(User::DeckIndexKey, 0);
    auto const status = hero().GetStatus();
    EXPECT_EQ(status.Hp, 1162) << "1000 + 50 + floor(0.75 × 150)";
    EXPECT_EQ(status.DeckHp, 112);
    EXPECT_EQ(status.EquipHp, 0);
    EXPECT_EQ(status.PhysicalAttack, 100);
    EXPECT_FLOAT_EQ(status.AttackStamina, 2.25f) << "2 + 25 %, from the weapon";
    EXPECT_EQ(status.EquipPhysicalAttack, 0) << "stamina has no part";

    // Deck 2: a battle ability that is no status, with a dexterity and a drop-rate sub-ability.
    auto const second = hero().GetStatus(user().DeckInfos[1].get(), nullptr, nullptr);
    EXPECT_EQ(second.Dexterity, 10);
    EXPECT_EQ(second.DeckDexterity, 10);
    EXPECT_FLOAT_EQ(second.DropEnhanceRate, 0.3f);
    EXPECT_FLOAT_EQ(second.AttackStamina, 2.0f) << "no equipment";

    DeckInfo empty;
    // No owned unit has this id, so the lookup finds nothing and the HP stays at rank plus
    // enhancement.
    empty.m1 = 99999;
    auto const none = hero().GetStatus(&empty, nullptr, nullptr);
    EXPECT_EQ(none.Hp, 1050) << "an empty or unowned slot adds nothing";
}

TEST_F(PlayerRequests, AbilityRoutingByType)
{
    // Pointers to members let one loop check both places an ability is written to: the total and
    // the share shown for equipment.
    struct Case {
        std::int32_t type;
        std::int32_t WardaneInfo::Status::*total;
        std::int32_t WardaneInfo::Status::*part;
    } const cases[] = {
        { 101, &WardaneInfo::Status::PhysicalAttack, &WardaneInfo::Status::EquipPhysicalAttack },
        { 102, &WardaneInfo::Status::PhysicalDefense, &WardaneInfo::Status::EquipPhysicalDefense },
        { 103, &WardaneInfo::Status::MagicalDefense, &WardaneInfo::Status::EquipMagicalDefense },
        { 104, &WardaneInfo::Status::Dexterity, &WardaneInfo::Status::EquipDexterity },
        { 3001, &WardaneInfo::Status::Hp, &WardaneInfo::Status::EquipHp },
    };
    for (auto const& c : cases) {
        // With no deck or gear the status holds just rank and enhancement, so any difference after
        // `AddStatus` comes from that one call.
        WardaneInfo::Status status(hero(), nullptr, nullptr, nullptr);
        auto const before = status;
        // The last argument picks the share: true books the value under equipment, false under the
        // deck.
        status.AddStatus(static_cast<AbilityType>(c.type), 7, true);
        EXPECT_EQ(status.*(c.total) - before.*(c.total), 7) << c.type;
        EXPECT_EQ(status.*(c.part), 7) << c.type;
    }
    // These types have no flat share. 105 raises attack stamina and 3002 the drop rate, each by
    // value / 100, so 50 gives 2.0 + 0.5 and 0.5; 3003 and 6001 leave all the checked fields
    // alone.
    for (auto type : { 105, 3002, 3003, 6001 }) {
        WardaneInfo::Status status(hero(), nullptr, nullptr, nullptr);
        status.AddStatus(static_cast<AbilityType>(type), 50, false);
        EXPECT_EQ(status.Hp, 1050) << type;
        EXPECT_EQ(status.DeckHp + status.DeckDexterity + status.DeckPhysicalAttack, 0) << type;
        EXPECT_FLOAT_EQ(status.AttackStamina, type == 105 ? 2.5f : 2.0f) << type;
        EXPECT_FLOAT_EQ(status.DropEnhanceRate, type == 3002 ? 0.5f : 0.0f) << type;
    }
}

TEST_F(PlayerRequests, EnhancementCostLevelsAndCaps)
{
    // The cost sums `next_rank` from the current level up to, but not including, the target:
    // levels 3 and 4 are paid, level 5 is not. A target below the current level, or a type without
    // rows, costs 0.
    EXPECT_EQ(hero().GetUpToTheNextRankCost(EnhanceType::Hp, 3, 5), 13 + 14);
    EXPECT_EQ(hero().GetUpToTheNextRankCost(EnhanceType::Hp, 5, 3), 0);
    EXPECT_EQ(hero().GetUpToTheNextRankCost(static_cast<EnhanceType>(9), 0, 5), 0);
    EXPECT_FALSE(hero().IsEnhanceLevelMax(EnhanceType::Dexterity)) << "level 0 without a level-1 row";
    EXPECT_FALSE(hero().IsEnhanceLevelCap(EnhanceType::Hp));
    hero().hplv = 5;
    // Level 5 is the last HP row, so it is the maximum. The cap check compares with the rank row
    // instead and is already true at 4.
    EXPECT_TRUE(hero().IsEnhanceLevelMax(EnhanceType::Hp));
    EXPECT_TRUE(hero().IsEnhanceLevelCap(EnhanceType::Hp)) << "at or over the rank's cap of 4";
    // An unknown type yields no list at all rather than an empty one, so a caller must test the
    // result before using it.
    EXPECT_FALSE(hero().GetEnhanceDatas(static_cast<EnhanceType>(9)));
    EXPECT_EQ(hero().GetEnhanceDatas(EnhanceType::Hp)->size(), 6u);

    struct Case {
        std::int32_t now, select, level, material;
    } const cases[] = {
        { 3, 5, 5, 100 - 13 - 14 },
        { 3, 0, 4, 100 - 13 }, // 0: one level up, paid as one level
    };
    for (auto const& c : cases) {
        hero().hplv = c.now;
        // Material is refilled for each case because the previous one has spent some: 3 to 5
        // leaves 73, one level from 3 leaves 87.
        profile().staitem = 100;
        world.ScriptAppInfoFirst(Testing::PlayerWorld::Ok);
        hero().OnEnhanceStatus(EnhanceType::Hp, c.now, c.select, Done(), Failed());
        world.RunRequests();
        EXPECT_EQ(hero().hplv, c.level) << c.select;
        EXPECT_EQ(profile().staitem, c.material) << c.select;
    }
    // The body is that of the second case. The selected 0 travels as it is; turning it into one
    // level up happens when the level and the material are updated.
    EXPECT_NE(world.LastBody().find(R"("id":7001,"enhance":0,"level":0)"), std::string::npos) << world.LastBody();
    EXPECT_EQ(completions, 2);
}

TEST_F(PlayerRequests, UnchangedValuesSendNothingAndComplete)
{
    hero().UpdateEquips(30001, 0, Done(), Failed());
    hero().UadateSkillId(20001, Done(), Failed());
    profile().UpdateUser(std::string("ブレンマー"), Done(), Failed());
    profile().UpdateFavoriteIconId(40001, 1, Done(), Failed());
    profile().UpdateHomeMenuCostumeId(1, Done(), Failed());
    // No request has been run yet, so the completions were called inside the update calls
    // themselves. Callers have to cope with an action that runs before the call returns.
    EXPECT_EQ(completions, 5);
    EXPECT_TRUE(world.transport.Posted().empty());

    world.ScriptAppInfoFirst(Testing::PlayerWorld::Ok);
    // Only the weapon differs, yet the empty armour slot goes along as 0, since the request
    // describes both slots together.
    hero().UpdateEquips(30002, 0, Done(), Failed());
    world.RunRequests();
    EXPECT_NE(world.LastBody().find(R"("id":7001,"wid":30002,"aid":0)"), std::string::npos) << "both slots are sent";
    EXPECT_EQ(hero().weaid, 30002);

    world.ScriptAppInfoFirst(Testing::PlayerWorld::Answer(R"("nnm":"新しい名前","cmt":"よろしく","age":2)"));
    profile().UpdateUser(std::string("新しい名前"), Done(), Failed());
    world.RunRequests();
    EXPECT_EQ(profile().nnm, "新しい名前");
    EXPECT_NE(world.LastBody().find(R"("msg":"よろしく")"), std::string::npos) << "the comment goes back unchanged";
    EXPECT_EQ(completions, 7);
    EXPECT_EQ(errors, 0);
}

TEST_F(PlayerRequests, AFailedRequestChangesNothing)
{
    // The character at index 10 of the answer text is its result code, replaced here by 5 to make
    // the server refuse. This depends on the layout of the text `Answer` builds: anything added
    // before the code would move it.
    world.ScriptAppInfoFirst(Testing::PlayerWorld::Answer("").replace(10, 1, "5"));
    hero().UadateSkillId(20002, Done(), Failed());
    world.RunRequests();
    EXPECT_EQ(hero().sklid, 20001);
    EXPECT_EQ(errors, 1);
    // The dialog comes in addition to the error action, so a caller's error action need not show
    // one of its own.
    EXPECT_EQ(world.net.dialogs.texts.size(), 1u) << "the standard error dialog";
}

TEST_F(PlayerRequests, NoLoginRecordSendsNoPlayerRequest)
{
    world.db.loginInfo.reset();
    // The value must differ from the stored 1, or the call would complete at once as unchanged and
    // never reach the login check.
    profile().UpdateHomeMenuCostumeId(3, Done(), Failed());
    hero().OnEnhanceStatus(EnhanceType::Hp, 2, 3, Done(), Failed());
    world.RunRequests();
    EXPECT_TRUE(world.transport.Posted().empty()) << "no request may name a default player";
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(profile().hm_cosid, 1);
    EXPECT_EQ(world.net.dialogs.texts.size(), 2u);
}

// What the header runs every second and then draws (370 s to full at first).
TEST_F(PlayerRequests, StaminaShownFollowsTheDeviceClock)
{
    // `remain` is empty once the deadline has passed, while 0 means that less than a second is
    // left. At 369.5 s the half second is dropped, so the gauge already shows 50 though the timer
    // has not ended.
    struct Case {
        float seconds;
        std::int32_t stamina;
        std::optional<std::int32_t> remain;
    } const cases[] = { { 0, 47, 370 }, { 10, 48, 360 }, { 189, 48, 181 }, { 190, 49, 180 }, { 369.5f, 50, 0 }, { 370, 50, std::nullopt } };
    float elapsed = 0;
    for (auto const& c : cases) {
        // The table holds times since the start, while `Step` takes a difference: from 10 to 189
        // the clock moves 179 s. The 181 s left then still count as two points of 180 s, giving 50
        // - 2 = 48.
        world.engine.Step(c.seconds - elapsed);
        elapsed = c.seconds;
        // `RefreshStamina` writes `st` as well as returning the seconds left, so it has to run
        // before `st` is checked.
        EXPECT_EQ(profile().RefreshStamina(), c.remain) << c.seconds << " s on";
        EXPECT_EQ(profile().st, c.stamina) << c.seconds << " s on";
    }
}

TEST_F(PlayerRequests, StaminaIsCountedInSinglePrecision)
{
    // 16777261 s reads as 16777260 in float, an exact 93207 points to wait;
    // whole-number arithmetic would count a started 93208th.
    profile().max_st = 100000;
    profile().st_sec = 16777261;
    // `Setup` turns the seconds into a deadline on the device clock. Changing `st_sec` without
    // calling it again would leave the old deadline in force.
    profile().Setup();
    // The seconds returned stay exact to the last one; only the point count goes through float.
    // The wait of 93207 points gives 100000 - 93207 = 6793, and the large `max_st` keeps that
    // above zero.
    EXPECT_EQ(profile().RefreshStamina(), 16777261);
    EXPECT_EQ(profile().st, 6793);

    // Over the cap (a stamina item) stays once the deadline has passed.
    profile().max_st = 50;
    profile().st = 80;
    profile().st_sec = 0;
    profile().Setup();
    EXPECT_EQ(profile().RefreshStamina(), std::nullopt);
    EXPECT_EQ(profile().st, 80);
}

struct RaidStaminaCase {
    std::int32_t rdst;
    std::int32_t rdstSec;
    float elapsed;
    std::int32_t shown;
    bool changed;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same namespace as the struct. Without it a failing row would be printed as raw bytes.
void PrintTo(RaidStaminaCase const& row, std::ostream* out)
{
    *out << "BP " << row.rdst << " with " << row.rdstSec << " s to full, " << row.elapsed << " s on: shows " << row.shown
         << (row.changed ? " (changed)" : " (unchanged)");
}

// Deriving from the fixture gives each row its own new world, so the rows cannot influence one
// another.
class RaidStaminaTable : public PlayerRequests, public ::testing::WithParamInterface<RaidStaminaCase> { };

// What the raid panel runs every second: one point per 1800 s up to 5, the
// record refilled once the timer runs out, whatever it held.
TEST_P(RaidStaminaTable, FollowsTheDeviceClockAndRefillsWhenTheTimerRunsOut)
{
    auto const& row = GetParam();
    profile().rdst = row.rdst;
    profile().rdst_sec = row.rdstSec;
    profile().Setup();
    world.engine.Step(row.elapsed);
    // The result tells whether the shown points differ from the stored ones, not whether time has
    // passed: 4 points with 1 s left still show 4, so it is false.
    EXPECT_EQ(profile().RefreshRaidStamina(), row.changed);
    EXPECT_EQ(profile().rdst, row.shown);
    if (row.shown == 5) {
        EXPECT_EQ(profile().rdst_sec, 0);
        EXPECT_TRUE(profile().IsRaidStaminaMax());
    }
}

// The rows sit on the edges of the rounding: 1800 s is one point to wait and shows 4, 1801 s is
// two and shows 3, 9000 s is all five and shows 0. In the first two rows the timer ends exactly,
// and the gauge jumps to 5 from 4 and from 3 alike.
INSTANTIATE_TEST_SUITE_P(Remaining, RaidStaminaTable,
    ::testing::Values(RaidStaminaCase { 4, 10, 10.0f, 5, true }, RaidStaminaCase { 3, 10, 10.0f, 5, true },
        RaidStaminaCase { 5, 0, 0.0f, 5, false }, RaidStaminaCase { 4, 1, 0.0f, 4, false }, RaidStaminaCase { 3, 1800, 0.0f, 4, true },
        RaidStaminaCase { 2, 1801, 0.0f, 3, true }, RaidStaminaCase { 0, 9000, 0.0f, 0, false }));

TEST_F(PlayerRequests, RaidStaminaAndTheMaxReset)
{
    profile().RefreshRaidStamina();
    EXPECT_EQ(profile().rdst, 3) << "ceil(1801 / 1800) = 2 below 5";
    // The refresh has already set 3, so writing 3 again reports no change.
    EXPECT_FALSE(profile().UpdateRaidStamina(3));
    EXPECT_TRUE(profile().UpdateMaxRaidStamina());
    EXPECT_EQ(profile().rdst, 5);
    EXPECT_FALSE(profile().UpdateMaxRaidStamina()) << "already full";
    EXPECT_EQ(profile().rdst_sec, 0);
}

TEST_F(PlayerRequests, ProfileCopySetsThenClearsTheRankUpFlag)
{
    auto const newer = Brenmar::Json::ReadText<UserInfo>(R"({"nnm":"ブレンマー","rk":2,"st":50,"max_st":55,"st_sec":0})");
    // The rank goes from 1 to 2, which sets the flag. The second copy compares 2 with 2, finds no
    // rise and resets it.
    profile().UpdateUser(newer);
    EXPECT_TRUE(profile().CanOpenRankUpDialog());
    EXPECT_EQ(profile().max_st, 55);
    profile().UpdateUser(newer);
    EXPECT_FALSE(profile().CanOpenRankUpDialog()) << "a copy without a rise clears a rise not yet shown";

    int closed = 0;
    // The action still runs when there is no dialog, so a caller can chain its next step on it
    // without checking the flag first.
    profile().OnOpenRankUpResultDialog([&] { ++closed; });
    EXPECT_EQ(closed, 1) << "nothing to show: closed at once";
}

TEST_F(PlayerRequests, StaminaRecoveryTakesTheAnswer)
{
    // 370 s to full before; the answer's 900 s become the new deadline.
    world.ScriptAppInfoFirst(Testing::PlayerWorld::Answer(R"("free_pt":20,"paid_pt":5,"st":45,"st_sec":900,"ils":[{"iid":3,"cnt":1}])"));
    profile().OnStaminaRecovery(3, Done(), Failed());
    world.RunRequests();
    EXPECT_EQ(profile().st, 45);
    EXPECT_EQ(profile().st_sec, 900);
    // The road's frames ran on after the answer, so a little of the 900 s is gone.
    auto const left = profile().RefreshStamina();
    ASSERT_TRUE(left.has_value());
    EXPECT_GT(*left, 890) << "the header counts down from the answer";
    EXPECT_LE(*left, 900);
    EXPECT_LE(profile().RecoveryDateTime(), platform::engine::DeviceNow() + std::chrono::seconds(900));
    // The refresh recomputes the points from the new deadline: anything over 720 s and up to 900 s
    // is five points to wait, so 50 - 5 agrees with the 45 in the answer.
    EXPECT_EQ(profile().st, 45);
    EXPECT_EQ(profile().free_pt, 20);
    EXPECT_EQ(user().GetItemCount(3), 1);
    EXPECT_NE(world.LastBody().find(R"("miid":3,"mcnt":1)"), std::string::npos);
    EXPECT_EQ(completions, 1);
}

// The raid potions: the answer's BP, deadline and counts, and how many the
// server really used against how many were chosen.
TEST_F(PlayerRequests, RaidStaminaRecoveryTakesTheAnswerAndItsCounts)
{
    world.Add(world.Tables().ItemDatas, R"({"item_id":16,"type":1})");
    // The cases run one after another on the same records, so the owned count goes from 6 to 4, 3
    // and 0. In the second case subtracting the 2 chosen would give 2, where the answer says 3.
    user().ItemInfoList.push_back(std::make_shared<ItemInfo>(16, 6));
    struct Case {
        char const* answer;
        std::int32_t chosen;
        std::int32_t bp;
        std::int32_t owned;
        std::int32_t rdstSec;
    };
    Case const cases[] = {
        { R"("rdst":4,"rdst_sec":1800,"ils":[{"iid":16,"cnt":4}])", 2, 4, 4, 1800 },
        // Fewer used than chosen: the counts still follow the answer.
        { R"("rdst":5,"rdst_sec":0,"ils":[{"iid":16,"cnt":3}])", 2, 5, 3, 0 },
        // A broken answer is held to what the gauge can show.
        { R"("rdst":-3,"rdst_sec":-20,"ils":[{"iid":16,"cnt":-1}])", 1, 0, 0, 0 },
    };
    for (auto const& c : cases) {
        // The raid's requests go straight out, with no version check first.
        world.transport.Script(platform::http::FakeReply::Ok(Testing::PlayerWorld::Answer(c.answer)));
        profile().OnRaidStaminaRecovery(16, c.chosen, Done(), Failed());
        world.RunRequests();
        EXPECT_EQ(profile().rdst, c.bp) << c.answer;
        EXPECT_EQ(profile().rdst_sec, c.rdstSec) << c.answer;
        EXPECT_EQ(user().GetItemCount(16), c.owned) << c.answer;
        EXPECT_NE(world.LastBody().find("\"iid\":16,\"cnt\":" + std::to_string(c.chosen)), std::string::npos) << world.LastBody();
    }
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(errors, 0);
    // The last answer's time was held to 0 s, so the deadline is no later than the present moment.
    EXPECT_LE(profile().RaidStaminaRecoveryDateTime(), platform::engine::DeviceNow());

    // BP already full (code 12): nothing changes, the error action runs.
    world.transport.Script(platform::http::FakeReply::Ok(Testing::PlayerWorld::Answer("").replace(10, 1, "12")));
    profile().OnRaidStaminaRecovery(16, 1, Done(), Failed());
    world.RunRequests();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(profile().rdst, 0);
}

TEST_F(PlayerRequests, RaidStaminaIsClampedWhenTheDeadlineLiesFarOff)
{
    // The five points cover 5 × 1800 = 9000 s, and any longer wait would take the count below
    // zero.
    profile().rdst_sec = 12000;
    profile().Setup();
    profile().RefreshRaidStamina();
    EXPECT_EQ(profile().rdst, 0) << "5 - ceil(12000 / 1800) would be -2";
}

TEST_F(PlayerRequests, DeckEditIsAppliedOnlyOnceTheServerTookIt)
{
    // The edit screen's side is played by clones, so editing them leaves the player's decks alone.
    // `Send` compares the two to decide whether there is anything to send.
    auto copies = std::vector { user().DeckInfos[0]->Clone(), user().DeckInfos[1]->Clone() };
    DeckEditExchange::Send(copies, Done(), Failed());
    EXPECT_EQ(completions, 1) << "nothing edited: nothing sent";
    EXPECT_TRUE(world.transport.Posted().empty());

    // The slot index counts from 0, so 1 is the second slot, `m2`.
    copies[0]->UpdateDeckUnitId(1, std::int64_t { 10002 });
    world.ScriptAppInfoFirst(Testing::PlayerWorld::Answer("").replace(10, 1, "5"));
    DeckEditExchange::Send(copies, Done(), Failed());
    world.RunRequests();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(user().DeckInfos[0]->m2, 0) << "the failed edit is not kept as if saved";

    world.ScriptAppInfoFirst(Testing::PlayerWorld::Ok);
    // The same copies are sent again. They still differ from the player's decks because the
    // refusal left those untouched; had the edit been stored early, this call would find no
    // difference and send nothing.
    DeckEditExchange::Send(copies, Done(), Failed());
    world.RunRequests();
    // Each of the two attempts posted twice, the version check and the edit. The body then lists
    // both decks, although just the first was changed.
    ASSERT_EQ(world.transport.Posted().size(), 4u) << "the next leave sends the edit again";
    EXPECT_NE(world.LastBody().find(R"("id":7001,"tdls":[{"no":1,"m1":10001,"m2":10002,"m3":0,"m4":0},{"no":2,)"), std::string::npos)
        << world.LastBody();
    EXPECT_EQ(user().DeckInfos[0]->m2, 10002);
    EXPECT_EQ(completions, 2);
}

TEST_F(PlayerRequests, UnitEnhancementMergesAndAddsRecyclePoints)
{
    // This shares the list's own record, so the later checks on `owned` hold only if the answer is
    // written into that object rather than replacing it.
    auto const owned = user().UnitInfoList[0];
    // It stays empty unless the completion runs, and the assertion further down stops the test
    // before an empty value is read.
    std::optional<std::int32_t> pointsSeenAtCompletion;
    world.ScriptAppInfoFirst(Testing::PlayerWorld::Answer(R"("unt":{"tuid":10001,"uid":1001,"rk":2,"cnt":2},"rcyp":20)"));
    owned->OnEnhanceUnit(
        [&](UnitMixResponse const& answer) {
            EXPECT_EQ(answer.RecyclePoint(), 20);
            EXPECT_EQ(owned->rk, 2) << "the card is updated before the completion";
            // Reading the count inside the completion fixes the order: a completion that redraws
            // the screen must already find the new points. The player starts without any, so the
            // answer's 20 is the whole count.
            pointsSeenAtCompletion = user().GetReyclePointCount();
        },
        Failed());
    world.RunRequests();
    ASSERT_TRUE(pointsSeenAtCompletion);
    EXPECT_EQ(*pointsSeenAtCompletion, 20) << "recycle points added before the completion";
    EXPECT_EQ(owned->cnt, 2);
    EXPECT_EQ(user().UnitInfoList.size(), 2u) << "merged into the owned card, not added";
    EXPECT_NE(world.LastBody().find(R"("id":7001,"tuid":10001)"), std::string::npos);
    EXPECT_FALSE(world.LoadFailed());
}

}
