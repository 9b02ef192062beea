// The raid event's answer records read through the real reader and
// validated as the request road does, against a small raid master world
// and a device clock stepped by hand.

#include "data/master/ItemData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/RaidData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/player/raid/GroupRaidHistoryInfo.h"
#include "data/player/raid/HelpRaidBossInfo.h"
#include "data/player/raid/IndividualRaidHistoryInfo.h"
#include "data/player/raid/RaidBossInfoResponse.h"
#include "data/player/raid/RaidHelpListResponse.h"
#include "data/player/raid/RaidHistoryListResponse.h"
#include "data/player/raid/RaidInfoResponse.h"
#include "data/player/raid/RaidRankingListResponse.h"
#include "data/player/raid/RaidRankingRewardListResponse.h"
#include "data/player/raid/RaidShopListResponse.h"
#include "data/player/raid/RaidStRecoveryResponse.h"
#include "data/testing/PlayerWorld.h"
#include "net/PLResponse.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace Brenmar::Data;
using Brenmar::Net::PLRequestError;
using Brenmar::Net::PLResponse;
using Testing::PlayerWorld;

// Gives each test its own master tables and clock. GoogleTest builds a fresh fixture per test, so
// rows added or time stepped in one test do not reach another.
class RaidRecords : public ::testing::Test {
protected:
    RaidRecords()
    {
        auto& t = world.Tables();
        // The group and individual sides differ in name and position, so a mix-up of the two shows
        // in the results. No other raid is loaded: rdid 2 serves as the missing one.
        world.Add(t.RaidDatas, R"({"rdid":1,"gp_bsnm":"氷獄竜","gp_posx":1.5,"gp_posy":-2,"in_bsnm":"魔狼","in_posx":3,"in_posy":4})");
        // The only chapter, with boss level 80 and rank S; tests use 999 for a chapter that is
        // missing.
        world.Add(t.QuestChapterDatas, R"({"chapter_id":501,"bslv":80,"bsrk":"S"})");
        // Item 17 is the known item, and 18 the unknown one in the stamina test.
        world.Add(t.ItemDatas, R"({"item_id":17})");
        // The lambda reads the member on each call, so a later Advance is seen by countdowns that
        // have already started.
        world.engine.GetTime().SetDeviceClock([this] { return now; });
    }

    // The answer as the road reads and validates it.
    template<typename T>
    static PLResponse<T> Read(std::string_view keys)
    {
        // Callers pass bare JSON members and PlayerWorld::Answer makes the answer from them. Tests
        // that need an error result write the whole object themselves and call FromJsonResponse
        // directly.
        PLResponse<T> response;
        response.FromJsonResponse(PlayerWorld::Answer(keys));
        return response;
    }

    // Takes milliseconds so that a test can stop between two whole seconds; durations in seconds
    // convert without a cast.
    void Advance(std::chrono::milliseconds step) { now += step; }

    PlayerWorld world;
    // A fixed whole second, so results do not depend on the real time and fractions come only from
    // Advance.
    std::chrono::system_clock::time_point now { std::chrono::seconds(1'800'000'000) };
};

// One row of a parameterised validation test: the JSON members to read and whether the answer
// should pass.
struct ValidationCase {
    char const* name;
    std::string keys;
    bool valid;
};

// GoogleTest finds this by the argument's type and prints the case name in failures, where it
// would otherwise dump the bytes of the struct.
void PrintTo(ValidationCase const& c, std::ostream* os) { *os << c.name; }

// The result becomes part of the test's name, so case names must be unique within a suite and made
// of letters, digits or underscores.
std::string CaseName(::testing::TestParamInfo<ValidationCase> const& info) { return info.param.name; }

// --- the event's state

class RaidInfoValidation : public RaidRecords, public ::testing::WithParamInterface<ValidationCase> { };

TEST_P(RaidInfoValidation, PhaseDecidesTheAnswer)
{
    auto const response = Read<RaidInfoResponse>(GetParam().keys);
    // Looks only for a validation error, not at the data itself.
    EXPECT_EQ(response.RequestError() != PLRequestError::ValidationError, GetParam().valid);
}

// The passing cases are the two ends of the defined range, 1 and 4. An absent phase keeps the
// field's default of 0 and so fails like an explicit 0.
INSTANTIATE_TEST_SUITE_P(Phases, RaidInfoValidation,
    ::testing::Values(ValidationCase { "Undefined", R"("phase":0)", false }, ValidationCase { "Unknown", R"("phase":7)", false },
        ValidationCase { "Negative", R"("phase":-1)", false }, ValidationCase { "Absent", "", false },
        ValidationCase { "None", R"("phase":1)", true }, ValidationCase { "Result", R"("phase":4)", true }),
    CaseName);

TEST_F(RaidRecords, EveryRewardRowOfTheThreeListsMustNameAReward)
{
    // Neither reward id has a master row in this world, yet the answer is valid: the check is on
    // the id, not on the table.
    auto const info = Read<RaidInfoResponse>(R"("phase":4,"rwls":[{"rwid":5010,"rwcnt":5}],"girwls":[],"grwls":[{"rwid":5015,"rwcnt":1}])").Data();
    // ASSERT stops the test here, so the lines below do not dereference a missing answer.
    ASSERT_TRUE(info);
    ASSERT_EQ(info->PersonalRankingRewardList().size(), 1u);
    EXPECT_EQ(info->PersonalRankingRewardList()[0]->RewardCount(), 5);
    EXPECT_FALSE(info->PersonalRankingRewardList()[0]->RewardData()) << "a reward the table lacks is kept, with no master";
    EXPECT_EQ(info->GroupRankingRewardList().size(), 1u);
    // One bad row for each of the three lists: id 0, a negative id behind a good row, and a null
    // row. Dropping the check of one list from RaidValidation would make its case fail.
    for (auto const* keys : { R"("phase":2,"rwls":[{"rwid":0}])", R"("phase":2,"girwls":[{"rwid":3},{"rwid":-1}])", R"("phase":2,"grwls":[null])" })
        EXPECT_EQ(Read<RaidInfoResponse>(keys).RequestError(), PLRequestError::ValidationError) << keys;
}

TEST_F(RaidRecords, AFailedCallIsValidWithoutLookingAtThePhase)
{
    // Written as a whole object because the result code itself is under test.
    PLResponse<RaidInfoResponse> response;
    // Phase 0 would be a validation error on a successful call, so getting ResultError shows that
    // the result is looked at first.
    response.FromJsonResponse(std::string(R"({"result":5,"phase":0,"spw_sec":90})"));
    EXPECT_EQ(response.RequestError(), PLRequestError::ResultError);
}

TEST_F(RaidRecords, CountdownsRunDownOnTheDeviceClockAndStopAtZero)
{
    // Both countdowns start when this line validates the answer, at the fixture's initial time.
    auto const info = Read<RaidInfoResponse>(R"("phase":2,"rdid":1,"spw_sec":90,"e_sec":0)").Data();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GroupRaidBossSpawnRemainSeconds(), 90);
    EXPECT_EQ(info->RaidBossEscapeRemainSeconds(), 0) << "e_sec 0 has run out at once";

    struct Step {
        std::chrono::milliseconds advance;
        std::int32_t remaining;
    };
    // The steps add up. After 30 s, 60 are left; after another 0.5 s the 59.5 left are cut to 59;
    // 69.5 s more make 100 in all, 10 past the deadline, which reads 0 and stays there.
    for (auto const& step : { Step { std::chrono::seconds(30), 60 }, Step { std::chrono::milliseconds(500), 59 },
             Step { std::chrono::milliseconds(69'500), 0 }, Step { std::chrono::seconds(1000), 0 } }) {
        Advance(step.advance);
        EXPECT_EQ(info->GroupRaidBossSpawnRemainSeconds(), step.remaining);
    }
    // Now 1100 s past its deadline, the countdown still gives 0 and no negative number.
    EXPECT_EQ(info->RaidBossEscapeRemainSeconds(), 0);
}

TEST_F(RaidRecords, TheGroupBossIsSpawnedCountingDownOrInPreparation)
{
    struct Case {
        char const* keys;
        bool spawned;
        bool preparation;
    };
    // Without a boss, 0 seconds means preparation and 5 seconds means neither state, as the spawn
    // is still counting down. Id -3 behaves like 0, and id 9 counts as spawned even though its
    // countdown is 0.
    for (auto const& c : { Case { R"("phase":2,"grbid":0,"spw_sec":0)", false, true }, Case { R"("phase":2,"grbid":0,"spw_sec":5)", false, false },
             Case { R"("phase":2,"grbid":-3,"spw_sec":0)", false, true }, Case { R"("phase":2,"grbid":9,"spw_sec":0)", true, false } }) {
        auto const info = Read<RaidInfoResponse>(c.keys).Data();
        ASSERT_TRUE(info) << c.keys;
        EXPECT_EQ(info->IsSpawnGroupRaid(), c.spawned) << c.keys;
        EXPECT_EQ(info->IsPreparationGroupRaid(), c.preparation) << c.keys;
    }
}

TEST_F(RaidRecords, PhaseFlagsAndMasterLinks)
{
    // The group chapter exists and the individual one does not, so the two links cannot be
    // confused with each other.
    auto const live = Read<RaidInfoResponse>(R"("phase":2,"rdid":1,"entry":1,"gchid":501,"ichid":999,"irbid":4)").Data();
    ASSERT_TRUE(live);
    EXPECT_TRUE(live->IsLivePhase());
    EXPECT_TRUE(live->IsActiveRaid());
    EXPECT_TRUE(live->IsEntry());
    EXPECT_TRUE(live->IsSpawnIndividualRaid());
    // Asserted before the next line reads through the pointer.
    ASSERT_TRUE(live->RaidData());
    EXPECT_EQ(live->RaidData()->RaidId(), 1);
    ASSERT_TRUE(live->GroupRaidBossChapterData());
    EXPECT_FALSE(live->IndividualRaidBossChapterData()) << "chapter 999 is not in the table";

    // Phase 1 is defined, so the answer is valid, but it is the one defined phase that is not
    // active.
    auto const none = Read<RaidInfoResponse>(R"("phase":1,"rdid":0)").Data();
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->IsActiveRaid());
    EXPECT_FALSE(none->RaidData()) << "rdid 0 names no raid";
    // Stored counts as active although the event is no longer live; rdid is absent here and the
    // answer is still valid.
    auto const stored = Read<RaidInfoResponse>(R"("phase":3,"result_flg":1)").Data();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->IsStoredPhase() && stored->IsActiveRaid() && stored->IsResultConfirm());
}

TEST_F(RaidRecords, RaidStaminaAnswersCheckTheirItemsOnlyOnSuccess)
{
    // Item 17 is in the fixture's item table, which is what lets this row pass.
    EXPECT_TRUE(Read<RaidStRecoveryResponse>(R"("rdst":5,"rdst_sec":0,"ils":[{"iid":17,"cnt":2}])").Data());
    EXPECT_EQ(Read<RaidStRecoveryResponse>(R"("rdst":5,"ils":[{"iid":18,"cnt":2}])").RequestError(), PLRequestError::ValidationError)
        << "item 18 is not in the item table";
    // A null row fails the answer as an unknown item does.
    EXPECT_EQ(Read<RaidStRecoveryResponse>(R"("rdst":5,"ils":[null])").RequestError(), PLRequestError::ValidationError);

    // The same unknown item 18 under an error result: ResultError instead of ValidationError shows
    // that the items were not looked at.
    PLResponse<RaidStRecoveryResponse> full;
    full.FromJsonResponse(std::string(R"({"result":12,"ils":[{"iid":18}]})"));
    EXPECT_EQ(full.RequestError(), PLRequestError::ResultError);
    // The result code is set by hand, so the test of code 12 against 0 needs no JSON.
    RaidStRecoveryResponse answer;
    answer.result = 12;
    EXPECT_TRUE(answer.IsAlreadyRecoveryResultCode());
    answer.result = 0;
    EXPECT_FALSE(answer.IsAlreadyRecoveryResultCode());
}

// --- bosses and help

class RaidBossValidation : public RaidRecords, public ::testing::WithParamInterface<ValidationCase> { };

TEST_P(RaidBossValidation, IdsCategoryStatusAndRows)
{
    auto const response = Read<RaidBossInfoResponse>(GetParam().keys);
    // Tests for usable data, a stronger demand than the absence of a validation error.
    EXPECT_EQ(response.Data() != nullptr, GetParam().valid) << GetParam().keys;
}

// Each failing case changes or adds one thing to boss 5, chapter 501, category 1, status 1.
// NegativeHpKept shows that this base is valid, also without rdid. Category 3 and status 4 lie
// just above the highest defined values.
INSTANTIATE_TEST_SUITE_P(Bosses, RaidBossValidation,
    ::testing::Values(ValidationCase { "IndividualInCombat", R"("rbid":5,"rdid":1,"chid":501,"cg":2,"bst":3)", true },
        ValidationCase { "NoBossId", R"("rbid":0,"chid":501,"cg":1,"bst":1)", false },
        ValidationCase { "NoChapter", R"("rbid":5,"chid":0,"cg":1,"bst":1)", false },
        ValidationCase { "CategoryUndefined", R"("rbid":5,"chid":501,"cg":0,"bst":1)", false },
        ValidationCase { "CategoryUnknown", R"("rbid":5,"chid":501,"cg":3,"bst":1)", false },
        ValidationCase { "StatusUnknown", R"("rbid":5,"chid":501,"cg":1,"bst":4)", false },
        ValidationCase { "RankingRowWithoutPlace", R"("rbid":5,"chid":501,"cg":1,"bst":1,"rnkls":[{"rank":0,"pid":8}])", false },
        ValidationCase { "RankingRowWithoutPlayer", R"("rbid":5,"chid":501,"cg":1,"bst":1,"rnkls":[{"rank":1,"pid":0}])", false },
        ValidationCase { "RankingRowNull", R"("rbid":5,"chid":501,"cg":1,"bst":1,"rnkls":[null])", false },
        ValidationCase { "NegativeHpKept", R"("rbid":5,"chid":501,"cg":1,"bst":1,"bhp":-4)", true }),
    CaseName);

TEST_F(RaidRecords, ABossKeepsItsOwnerWithoutPlayerIdAndMarksHelpLocally)
{
    // The owner has player id 0 but a nickname, the ranking holds one row, and no last attacker is
    // sent.
    auto const boss = Read<RaidBossInfoResponse>(
        R"("rbid":5,"rdid":1,"chid":501,"cg":2,"bst":3,"e_sec":40,"owner":{"pid":0,"nnm":"<b>x"},"rnkls":[{"rank":1,"pid":8,"nnm":"a","dmg":700}],"mvp":{"pid":8,"sc":12})")
                          .Data();
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->Category(), RaidCategory::Individual);
    EXPECT_EQ(boss->BossStatus(), Brenmar::Data::RaidBossStatus::InCombat);
    // A boss answer keeps an owner with player id 0, while help and individual history rows drop
    // one.
    ASSERT_TRUE(boss->OwnerPlayerInfo());
    // Markup in a nickname comes through unchanged, so the escaping is left to whoever displays
    // it.
    EXPECT_EQ(boss->OwnerPlayerInfo()->NickName(), "<b>x") << "the record keeps the server's text";
    EXPECT_FALSE(boss->LastAttackPlayerInfo());
    ASSERT_EQ(boss->DamageRankingList().size(), 1u);
    EXPECT_EQ(boss->DamageRankingList()[0]->TotalDamage(), 700);
    EXPECT_EQ(boss->RaidBossEscapeRemainSeconds(), 40);
    // One second past the 40 received, so the clamp to 0 is reached.
    Advance(std::chrono::seconds(41));
    EXPECT_EQ(boss->RaidBossEscapeRemainSeconds(), 0);

    // The mark changes on this object without another answer being read.
    EXPECT_FALSE(boss->IsHelpRequest());
    boss->HelpRequestCompleted();
    EXPECT_TRUE(boss->IsHelpRequest());
}

TEST_F(RaidRecords, BossNamesTakeTheGroupOrIndividualForm)
{
    // Returns a marker text for an invalid answer, so a broken case shows up as a plain string
    // mismatch and not as a null dereference.
    auto boss = [](char const* keys) {
        auto response = Read<RaidBossInfoResponse>(keys);
        return response.Data() ? response.Data()->BossName() : std::string("(invalid)");
    };
    // Group form: the name and "Lv." with the chapter's boss level 80.
    EXPECT_EQ(boss(R"("rbid":5,"rdid":1,"chid":501,"cg":1,"bst":3)"), "氷獄竜 Lv.80");
    EXPECT_EQ(boss(R"("rbid":5,"rdid":1,"chid":999,"cg":1,"bst":3)"), "氷獄竜 Lv.") << "a missing chapter leaves the level empty";
    // Individual form of the same raid and chapter: the other name, and the rank instead of the
    // level.
    EXPECT_EQ(boss(R"("rbid":5,"rdid":1,"chid":501,"cg":2,"bst":3)"), "魔狼 S");
    EXPECT_EQ(boss(R"("rbid":5,"rdid":2,"chid":501,"cg":2,"bst":3)"), " S") << "a missing raid leaves the name empty";

    // The two answers differ only in category, so the positions below depend on nothing else.
    auto const group = Read<RaidBossInfoResponse>(R"("rbid":5,"rdid":1,"chid":501,"cg":1,"bst":3)").Data();
    auto const individual = Read<RaidBossInfoResponse>(R"("rbid":5,"rdid":1,"chid":501,"cg":2,"bst":3)").Data();
    ASSERT_TRUE(group && individual);
    EXPECT_EQ(group->RaidBossRawImagePosition(), (RaidData::Vector2 { 1.5f, -2.0f }));
    EXPECT_EQ(individual->RaidBossRawImagePosition(), (RaidData::Vector2 { 3.0f, 4.0f }));
    // Raid 2 has no master row, yet the answer is valid; only what is derived from the raid falls
    // back to zero or none.
    auto const unknownRaid = Read<RaidBossInfoResponse>(R"("rbid":5,"rdid":2,"chid":501,"cg":1,"bst":3)").Data();
    ASSERT_TRUE(unknownRaid);
    EXPECT_EQ(unknownRaid->RaidBossRawImagePosition(), (RaidData::Vector2 { 0.0f, 0.0f }));
    EXPECT_FALSE(unknownRaid->RaidBossEnemyData());

    // Filled in directly, since BossName needs only the two ids and no validation. No category is
    // set either.
    HelpRaidBossInfo help;
    help.rdid = 1;
    help.chid = 501;
    EXPECT_EQ(help.BossName(), "魔狼 S") << "help bosses are individual bosses";
}

TEST_F(RaidRecords, HelpRowsDropAnOwnerWithoutPlayerIdAndOneBadRowFailsTheList)
{
    // The first owner has id 0 and the second id 9. The second row also lacks rdid, which does not
    // make it invalid.
    auto const list = Read<RaidHelpListResponse>(
        R"("ls":[{"rbid":5,"rdid":1,"chid":501,"bst":3,"e_sec":10,"owner":{"pid":0}},{"rbid":6,"chid":501,"bst":1,"owner":{"pid":9,"nnm":"b"}}])")
                          .Data();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->HelpRaidBossList().size(), 2u);
    EXPECT_FALSE(list->HelpRaidBossList()[0]->OwnerPlayerInfo());
    ASSERT_TRUE(list->HelpRaidBossList()[1]->OwnerPlayerInfo());
    // The row starts its own countdown during validation, and the clock has not moved since.
    EXPECT_EQ(list->HelpRaidBossList()[0]->RaidBossEscapeRemainSeconds(), 10);
    EXPECT_EQ(list->HelpRaidBossList()[1]->BossStatus(), Brenmar::Data::RaidBossStatus::Defeat);

    // In the first list a good row stands before the bad one, so the check must go past the first
    // row. The others fail on status 0 and on a negative chapter id.
    for (auto const* rows : { R"("ls":[{"rbid":5,"chid":501,"bst":3},{"rbid":0,"chid":501,"bst":3}])", R"("ls":[{"rbid":5,"chid":501,"bst":0}])",
             R"("ls":[{"rbid":5,"chid":-1,"bst":2}])" })
        EXPECT_EQ(Read<RaidHelpListResponse>(rows).RequestError(), PLRequestError::ValidationError) << rows;
}

// --- rankings

TEST_F(RaidRecords, RankingListsCheckThePhaseAndEveryPlayerRow)
{
    struct Case {
        char const* keys;
        bool valid;
    };
    // Group rows pass even with place 0 and an empty name, because their Validation accepts
    // everything. Player rows need a place above 0 and a player id, in the list of the group and
    // in that of all players.
    for (auto const& c : { Case { R"("phase":0)", false }, Case { R"("phase":5)", false }, Case { R"("phase":2)", true },
             Case { R"("phase":2,"grkls":[{"rank":0,"gp":""}])", true }, Case { R"("phase":2,"girkls":[{"rank":1,"pid":0,"sc":3}])", false },
             Case { R"("phase":2,"rnkls":[{"rank":0,"pid":4,"gp":"a"}])", false },
             Case { R"("phase":2,"rnkls":[{"rank":2,"pid":4,"gp":"a"}])", true },
             Case { R"("phase":2,"girkls":[{"rank":3,"pid":5}])", true } })
        EXPECT_EQ(Read<RaidRankingListResponse>(c.keys).Data() != nullptr, c.valid) << c.keys;
}

TEST_F(RaidRecords, TheRankingFindsThePlayersGroupAndTheMembersMasters)
{
    // The unit rows are added here because only this test needs them: unit 1001, known at rank 2
    // alone.
    auto& t = world.Tables();
    world.Add(t.UnitDatas, R"({"unit_id":1001})");
    world.Add(t.UnitRankDatas, R"({"unit_id":1001,"rank":2})");
    // The four slots cover the outcomes in turn: unit and rank found, slot empty, unit found
    // without that rank, unit unknown. The player's group stands twice in the list, at places 2
    // and 3.
    auto const ranking = Read<RaidRankingListResponse>(
        R"("phase":2,"gp":"青組","grkls":[{"rank":1,"gp":"赤組"},{"rank":2,"gp":"青組","gsc":50},{"rank":3,"gp":"青組"}],"girkls":[{"rank":1,"pid":4,"m1":1001,"m1rk":2,"m2":0,"m3":1001,"m3rk":5,"m4":1002,"m4rk":1,"sc":900}])")
                             .Data();
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->GroupRanking(), 2) << "the first row of the player's group";
    ASSERT_TRUE(ranking->MyGroupRankingInfo());
    // Only the first of the two rows has a score, so 50 tells which one was taken.
    EXPECT_EQ(ranking->MyGroupRankingInfo()->GroupScore(), 50);

    // Refers into the answer, which the ranking variable keeps alive; at() throws on an empty list
    // where [] would be undefined behaviour.
    auto const& row = *ranking->GroupScoreRankingList().at(0);
    EXPECT_EQ(row.Score(), 900);
    EXPECT_TRUE(row.Member1UnitData() && row.Member1UnitRankData());
    EXPECT_FALSE(row.Member2UnitData() || row.Member2UnitRankData()) << "m2 0 is no member";
    EXPECT_TRUE(row.Member3UnitData());
    EXPECT_FALSE(row.Member3UnitRankData()) << "unit 1001 has no rank 5";
    EXPECT_FALSE(row.Member4UnitData() || row.Member4UnitRankData()) << "unit 1002 is not in the table";

    // The player's group is not among the rows, so its place falls back to 0.
    auto const elsewhere = Read<RaidRankingListResponse>(R"("phase":4,"gp":"緑組","grkls":[{"rank":1,"gp":"赤組"}])").Data();
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->GroupRanking(), 0);
    EXPECT_FALSE(elsewhere->MyGroupRankingInfo());
}

TEST_F(RaidRecords, RewardBandsReadTheirPlacesAndCheckTheirRewards)
{
    struct Case {
        std::int32_t upper;
        std::int32_t lower;
        char const* text;
        bool ranker;
    };
    // Equal ends print one place, and a lower end of 0 or less leaves the band open. Places 3 and
    // 4 mark the edge of the ranker look. The dash is written as an escape to pin the exact
    // character, since similar ones look alike.
    for (auto const& c : { Case { 1, 1, "1位", true }, Case { 2, 3, "<align=left>2位</align>\n\u301c\n<align=right>3位</align>", true },
             Case { 4, 10, "<align=left>4位</align>\n\u301c\n<align=right>10位</align>", false },
             Case { 101, 0, "<align=left>101位</align>\n\u301c\n", false }, Case { 3, -1, "<align=left>3位</align>\n\u301c\n", true } }) {
        // Built by hand: both methods under test read only the two places.
        RaidRankingRewardInfo band;
        band.uprk = c.upper;
        band.lwrk = c.lower;
        EXPECT_EQ(band.GetRankingText(), c.text) << c.upper << "-" << c.lower;
        EXPECT_EQ(band.IsRanker(), c.ranker) << c.upper;
    }

    struct ListCase {
        char const* keys;
        bool valid;
    };
    // A band without rewards passes, and so does one with a reward id that has no master row here.
    // Reward id 0 and a null band fail, each in a different list.
    for (auto const& c : { ListCase { R"("rdid":1,"grkls":[{"uprk":1,"lwrk":1,"rwdls":[]}])", true },
             ListCase { R"("rdid":1,"girkls":[{"uprk":1,"lwrk":1,"rwdls":[{"rwid":5010,"rwcnt":1}]}])", true },
             ListCase { R"("rdid":1,"rnkls":[{"uprk":1,"rwdls":[{"rwid":0}]}])", false },
             ListCase { R"("rdid":1,"grkls":[null])", false } })
        EXPECT_EQ(Read<RaidRankingRewardListResponse>(c.keys).Data() != nullptr, c.valid) << c.keys;
    // Uses the same bad reward id as the failing case above, now under an error result, so only
    // the result code can explain the different error.
    PLResponse<RaidRankingRewardListResponse> failed;
    failed.FromJsonResponse(std::string(R"({"result":43,"rnkls":[{"rwdls":[{"rwid":0}]}]})"));
    EXPECT_EQ(failed.RequestError(), PLRequestError::ResultError) << "a failed call's bands are not examined";
}

// --- history

TEST_F(RaidRecords, HistoryRowsKeepAnUnreadableEndDateUnsetAndNameTheirBoss)
{
    // Covers four end dates: readable, empty, not a date, and absent. The two individual rows also
    // have owners with ids 0 and 7.
    auto const history = Read<RaidHistoryListResponse>(
        R"("gpls":[{"rbid":1,"rdid":1,"chid":501,"bst":1,"edt":"2026/12/24 21:30:00","getbns":5},{"rbid":2,"rdid":1,"chid":501,"bst":2,"edt":""}],"ils":[{"rbid":3,"rdid":1,"chid":501,"bst":3,"edt":"昨日","owner":{"pid":0,"nnm":"x"}},{"rbid":4,"rdid":1,"chid":501,"bst":1,"owner":{"pid":7}}])")
                             .Data();
    ASSERT_TRUE(history);
    auto const& groups = history->GroupRaidHistoryList();
    auto const& individuals = history->IndividualRaidHistoryList();
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(individuals.size(), 2u);
    ASSERT_TRUE(groups[0]->RaidEndDateTime());
    // The hour shows that the time part was parsed along with the date.
    EXPECT_EQ(groups[0]->RaidEndDateTime()->Hour(), 21);
    EXPECT_FALSE(groups[1]->RaidEndDateTime()) << "an empty end date";
    EXPECT_FALSE(individuals[0]->RaidEndDateTime()) << "an end date that is no date";
    EXPECT_FALSE(individuals[0]->OwnerPlayerInfo()) << "an owner without player id is dropped";
    ASSERT_TRUE(individuals[1]->OwnerPlayerInfo());

    // Held as references to the base class, so the names below come through the virtual call and
    // each row type must supply its own.
    RaidHistoryInfo const& groupRow = *groups[0];
    RaidHistoryInfo const& individualRow = *individuals[0];
    EXPECT_EQ(groupRow.BossName(), "氷獄竜 Lv.80");
    EXPECT_EQ(individualRow.BossName(), "魔狼 S");
    // The base class has no boss name of its own and gives an empty text.
    EXPECT_EQ(RaidHistoryInfo().BossName(), "");

    // Boss id, chapter id and status are each broken once, with status 4 as the value just above
    // the defined ones. The cases are spread over both lists, so each list is known to be checked.
    for (auto const* rows : { R"("gpls":[{"rbid":0,"chid":501,"bst":1}])", R"("ils":[{"rbid":3,"chid":0,"bst":1}])",
             R"("ils":[{"rbid":3,"chid":501,"bst":0}])", R"("gpls":[{"rbid":3,"chid":501,"bst":4}])" })
        EXPECT_EQ(Read<RaidHistoryListResponse>(rows).RequestError(), PLRequestError::ValidationError) << rows;
}

// --- the raid shop

TEST_F(RaidRecords, RaidShopLines)
{
    struct Case {
        char const* line;
        bool valid;
    };
    // A price of 0 fails, as does cost category 4 without an item id, while category 1 needs no
    // item. Replace categories 0 and 9 are refused and 8 is accepted.
    for (auto const& c : { Case { R"({"swid":1,"rpcg":4,"ctcg":4,"ctiid":17,"ctv":0})", false },
             Case { R"({"swid":1,"rpcg":4,"ctcg":4,"ctiid":0,"ctv":30})", false }, Case { R"({"swid":1,"rpcg":4,"ctcg":1,"ctiid":0,"ctv":30})", true },
             Case { R"({"swid":1,"rpcg":0,"ctcg":4,"ctiid":17,"ctv":30})", false }, Case { R"({"swid":1,"rpcg":9,"ctcg":4,"ctiid":17,"ctv":30})", false },
             Case { R"({"swid":1,"rpcg":8,"ctcg":4,"ctiid":17,"ctv":1})", true } })
        EXPECT_EQ(Read<RaidShopListResponse>(std::string(R"("riid":17,"ls":[)") + c.line + "]").Data() != nullptr, c.valid) << c.line;

    // Both lines have stk 0 and differ in mstk: -1 makes the first unlimited, and 3 leaves the
    // second sold out. Only the first has an end time.
    auto const shop = Read<RaidShopListResponse>(
        R"("riid":17,"rcnt":40,"ls":[{"swid":1,"rpcg":7,"stk":0,"mstk":-1,"ctcg":4,"ctiid":17,"ctv":10,"rt":"2026/12/26 09:00:00"},{"swid":2,"rpcg":4,"stk":0,"mstk":3,"ctcg":4,"ctiid":17,"ctv":10}])")
                          .Data();
    ASSERT_TRUE(shop);
    auto const& unlimited = *shop->RaidShopList().at(0);
    auto const& soldOut = *shop->RaidShopList().at(1);
    // Category 7 on the wire is read as the TreasureBox reward type.
    EXPECT_EQ(unlimited.ReplaceCategory(), RewardType::TreasureBox);
    EXPECT_TRUE(unlimited.IsStockUnlimited() && unlimited.HasStock());
    EXPECT_FALSE(soldOut.HasStock());
    EXPECT_TRUE(unlimited.HasTimeLimit() && unlimited.IsTimeLimitOver()) << "09:00 is before the login's 10:00";
    // Without an end time a line is neither limited nor over, and it has no remaining time to
    // give.
    EXPECT_FALSE(soldOut.HasTimeLimit() || soldOut.IsTimeLimitOver() || soldOut.RemainTime());
    EXPECT_FALSE(unlimited.Sales()) << "no sales table is loaded";

    // The failure comes from reading and not from validation. A history row differs: it keeps its
    // end date as text, and an unreadable one leaves the row valid.
    EXPECT_EQ(Read<RaidShopListResponse>(R"("ls":[{"swid":1,"rpcg":4,"ctcg":1,"ctv":3,"rt":"まもなく"}])").RequestError(),
        PLRequestError::DataParseError)
        << "an end time that is no date makes the whole answer unreadable";
}

}
