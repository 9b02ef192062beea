// The quest's wire records: the log the battle fills and sends, the start,
// skip and continue requests, and the small answers read around them.
#include "net/EnemySlayListResponse.h"
#include "net/QuestContinueRequest.h"
#include "net/QuestContinueResponse.h"
#include "net/QuestEndRequest.h"
#include "net/QuestSkipRequest.h"
#include "net/QuestStartRequest.h"
#include "net/QuestStartResponse.h"
#include "net/ScoreRankInfo.h"
#include "net/testing/NetTestScope.h"

#include "foundation/RecordJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Brenmar::Net;
using Brenmar::Json::ReadText;
using Brenmar::Json::Write;

// The opening that the expected request texts share. Its brace is left open, so what is appended
// starts with a comma and closes the object.
std::string const Stamp = R"({"device_type":1,"ts":"639338760000000000")";

// A short battle as the battle reports it: enemy 7 falls three times (once
// to the knife, once to a critical hit), enemy 3 once, material 0.4 a kill.
QuestEndRequest FixtureBattleLog()
{
    QuestEndRequest log(123, 101, "Q123-9");
    for (std::int32_t enemy : { 7, 3, 7, 7 }) {
        log.AddEnhanceItems(0.4f);
        log.AddKillCount(1);
        log.AddKillEnemyList(enemy);
    }
    // The counters are independent: this raises knkill alone, and the kill itself was already
    // counted in the loop. A caller that reports only the knife would leave the total too low.
    log.AddKillCountByKnife();
    log.AddCriticalCount(3);
    log.AddCriticalKillCount();
    log.AddScore(1200);
    log.AddScore(350);
    log.SetMaxCombo(8);
    // A lower combo after a higher one must not replace it, so 8 stays.
    log.SetMaxCombo(5);
    log.AddBrenmarSkillCount();
    log.AddUnitSkillCount();
    log.AddUnitSkillCount();
    log.AddAttackedCount();
    log.AddRaidBossDamage(40);
    log.AddRaidBossDamage(2);
    log.SetEndType(QuestEndType::Clear);
    // The material lives in a private float that is not among the described keys; without this
    // call gitem would be sent as 0.
    log.UpdateEnhanceItems();
    return log;
}

TEST(QuestEndRequest, ALogIsWrittenWithEveryKeyInOrder)
{
    // The scope comes before the log because a request is stamped when it is built, and the
    // expected text holds a fixed ts.
    Testing::NetTestScope scope;
    auto const log = FixtureBattleLog();
    EXPECT_EQ(Write(log),
        Stamp
            + R"(,"id":123,"qid":101,"qtid":"Q123-9","qrt":1,"gpoint":1550,"gitem":1,"kill":4,"knkill":1,)"
              R"("kill_list":[{"eid":7,"kcnt":3},{"eid":3,"kcnt":1}],"maxcb":8,"gsscnt":1,"chscnt":2,"cricnt":3,"bdmg":42,)"
              R"("crikill":1,"atkedcnt":1})")
        << "1.6 material gives 1 whole unit; the fraction stays off the wire";
    EXPECT_EQ(log.KillCount(), 4);
    EXPECT_EQ(log.MaxCombo(), 8);
    EXPECT_EQ(log.CriticalCount(), 3);
}

// Fractions add up first and are floored once: three times 0.4 gives 1, where flooring each
// addition would give 0. The expected values follow float rounding, not exact decimals.
TEST(QuestEndRequest, MaterialIsFlooredOnTheFloatCollected)
{
    struct Case {
        float add;
        int times;
        std::int32_t whole;
    } const cases[] = {
        { 0.4f, 3, 1 }, // 1.2000000476837158 in float
        { 0.5f, 2, 1 },
        { 0.25f, 3, 0 },
        { 0.1f, 10, 1 }, // float sums to 1.0000001
        { 0.0f, 1, 0 },
        { 3.0e9f, 1, 2147483647 }, // saturates, never wraps
    };
    for (auto const& c : cases) {
        // Each case needs a new log, since UpdateEnhanceItems does not reset the collected sum.
        QuestEndRequest log(1, 1, "t");
        for (int i = 0; i < c.times; ++i)
            log.AddEnhanceItems(c.add);
        log.UpdateEnhanceItems();
        EXPECT_EQ(log.gitem, c.whole) << c.add << " × " << c.times;
    }
}

TEST(QuestRequests, StartSkipAndContinueWriteTheirKeysInOrder)
{
    Testing::NetTestScope scope;
    // 9007199254740993 is 2 to the 53rd plus 1, which a double cannot hold, so m4 shows that the
    // number is written as an integer throughout. The two trailing fields are not given, yet their
    // default 0 is still written.
    EXPECT_EQ(Write(QuestStartRequest{ 123, 101, 10001, 0, 10003, 9007199254740993 }),
        Stamp + R"(,"id":123,"qid":101,"m1":10001,"m2":0,"m3":10003,"m4":9007199254740993,"rbid":0,"rdst":0})");
    EXPECT_EQ(Write(QuestStartRequest{ 123, 111, 1, 2, 3, 4, 88001, 3 }),
        Stamp + R"(,"id":123,"qid":111,"m1":1,"m2":2,"m3":3,"m4":4,"rbid":88001,"rdst":3})");
    EXPECT_EQ(Write(QuestSkipRequest{ 123, 102 }), Stamp + R"(,"id":123,"qid":102})");
    EXPECT_EQ(Write(QuestContinueRequest{ 123, 102, "Q1" }), Stamp + R"(,"id":123,"qid":102,"qtid":"Q1"})");
}

TEST(QuestAnswers, StartAnswerAndTheStaminaItCarries)
{
    auto start = ReadText<QuestStartResponse>(std::string(R"({"result":0,"qid":111,"qtid":"Q9","rbhp":5200,"lmt_sec":300})"));
    EXPECT_EQ(start.ChapterId(), 111);
    EXPECT_EQ(start.QuestTransactionId(), "Q9");
    EXPECT_EQ(start.RaidBossHp(), 5200);
    EXPECT_EQ(start.BattleLimmitTime(), 300);
    // The answer text has no stamina key, so this value comes from the record's default.
    EXPECT_EQ(start.UseStamina(), 1) << "one unless the raid screen says more";
    // Values below 1 are stored as 1: 0 and -2 both give 1, while 3 stays 3.
    for (auto [value, stored] : { std::pair { 0, 1 }, { -2, 1 }, { 1, 1 }, { 3, 3 } }) {
        start.SetUseStamina(value);
        EXPECT_EQ(start.UseStamina(), stored) << value;
    }
}

TEST(QuestAnswers, ScoreRankSlayCountsAndContinue)
{
    // Only exactly 1 marks a new score; 2 and -1 show that a nonzero test would be wrong.
    for (auto [isNew, expected] : { std::pair { 1, true }, { 0, false }, { 2, false }, { -1, false } }) {
        auto const rank = ReadText<ScoreRankInfo>(std::string(R"({"score":9100,"srank":2,"is_new":)") + std::to_string(isNew) + "}");
        EXPECT_EQ(rank.IsNewScore(), expected) << isNew;
        EXPECT_EQ(rank.Score(), 9100);
        EXPECT_EQ(rank.ScoreRank(), 2);
    }
    auto const slay = ReadText<EnemySlayListResponse>(std::string(R"({"result":0,"ls":[{"eid":4001,"cnt":34},{"eid":4003,"cnt":5}]})"));
    // An ASSERT, since the lines below index the second entry and must not run on a shorter list.
    ASSERT_EQ(slay.EnemySlayInfos().size(), 2u);
    EXPECT_EQ(slay.EnemySlayInfos()[1].EnemyId(), 4003);
    EXPECT_EQ(slay.EnemySlayInfos()[1].Count(), 5);
    EXPECT_TRUE(ReadText<EnemySlayListResponse>(std::string(R"({"result":0})")).EnemySlayInfos().empty()) << "a missing list reads empty";
    // 4000000000 is beyond a signed 32-bit number, so the gem counts have to stay unsigned.
    auto const gems = ReadText<QuestContinueResponse>(std::string(R"({"result":0,"free_pt":4000000000,"paid_pt":2})"));
    EXPECT_EQ(gems.FreePoint(), 4000000000u);
    EXPECT_EQ(gems.PaidPoint(), 2u);
}

}
