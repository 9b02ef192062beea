// A quest played against the local server over loopback as the battle plays
// it: the start answer's transaction id, the quest log filled kill by kill,
// the end answer read by the client's road. Applying that answer to the
// player's records is the battle manager's (battle/BattleManager_test and
// the login session); these tests hold the answer against the server's own
// records. The engine's
// clock is stepped by hand; the test waits only on the socket between frames.
#include "data/DB.h"
#include "data/DataElementUtil.h"
#include "data/player/DeckInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/QuestEndResponse.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "data/testing/PlayerWorld.h"
#include "net/QuestEndRequest.h"
#include "net/QuestStartResponse.h"
#include "platform/http/CurlTransport.h"
#include "server/ServerTestClient.h"
#include "tests/FixtureFiles.h"
#include "tests/LoopbackWait.h"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using namespace Brenmar::Data;
using Brenmar::Net::PLResponse;
using Brenmar::Net::QuestEndRequest;
using Brenmar::Net::QuestEndType;
using Brenmar::Net::QuestStartResponse;
using Brenmar::Server::PlayerState;
using Brenmar::Server::ServerTestClient;

class QuestOverLoopback : public ::testing::Test {
protected:
    QuestOverLoopback()
    {
        // The world's manager was made before this server's address was known.
        world.manager->ReleaseURL = client.Server().BaseUrl();
        world.manager->SetTransport(&*transport);
        world.db.loginInfo = std::make_shared<Testing::FakeLogin>(PlayerState::SeedPlayerId);
        // The masters the client downloads, so the won box links to its rows.
        Brenmar::Testing::ParseFixtureMasters();
        // The player as the server has it at the start.
        world.User().UserInfo = DataElementUtil::GetDataElement<UserInfo>(ServerText("UserInfo"));
        world.User().DeckInfos = DataElementUtil::GetDataElements<DeckInfo>(ServerText("DeckList"), "ls").value();
        world.User().TreasureBoxInfoList = DataElementUtil::GetDataElementList<TreasureBoxInfo>(ServerText("TreasureBoxList"), "ls").value();
        world.preferences.SetInt(User::DeckIndexKey, 0);
        DataElementUtil::OnRegisteredAllDataLayzSetup();
    }
    ~QuestOverLoopback() override
    {
        world.manager->SetTransport(nullptr);
        transport.reset();
    }

    // A player answer straight from the server, as its text.
    std::string ServerText(std::string const& api)
    {
        auto answer = client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601})");
        return answer ? boost::json::serialize(*answer) : std::string();
    }
    // Frames until `done` holds: wait briefly for the socket, then step.
    // Longer frames and a shorter wait let the road's own time-out run out
    // while the server holds an answer.
    template<typename Done>
    bool Run(Done done, int maxFrames = 600, float frameSeconds = 1.0f / 30.0f,
        std::chrono::milliseconds gate = app::TransportGate::DefaultBound)
    {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            Brenmar::Testing::WaitForAnswers(*transport, gate);
            world.engine.Step(frameSeconds);
        }
        return done();
    }

    std::optional<QuestStartResponse> Start(std::int32_t chapter)
    {
        std::optional<QuestStartResponse> started;
        PlayerAPI::RequestQuestStart(chapter, [&](PLResponse<QuestStartResponse> const& response) { started = *response.Data(); }, {});
        EXPECT_TRUE(Run([&] { return started.has_value(); })) << Dialogs();
        return started;
    }
    // Enemies 4001, 4001, 4002 and a critical kill of 4003, material 0.6 each.
    static QuestEndRequest Battle(QuestStartResponse const& start)
    {
        QuestEndRequest log(PlayerState::SeedPlayerId, start.ChapterId(), start.QuestTransactionId());
        for (std::int32_t enemy : { 4001, 4001, 4002, 4003 }) {
            log.AddEnhanceItems(0.6f);
            log.AddKillCount(1);
            log.AddKillEnemyList(enemy);
        }
        log.AddCriticalCount(1);
        log.AddCriticalKillCount();
        log.AddScore(5000);
        log.SetMaxCombo(12);
        log.SetEndType(QuestEndType::Clear);
        log.UpdateEnhanceItems();
        return log;
    }
    // Sends the log through the client's road and keeps the answer it read.
    std::shared_ptr<QuestEndResponse> End(QuestEndRequest log, float frameSeconds = 1.0f / 30.0f,
        std::chrono::milliseconds gate = app::TransportGate::DefaultBound)
    {
        std::shared_ptr<QuestEndResponse> ended;
        PlayerAPI::RequestQuestEnd(std::move(log), [&](PLResponse<QuestEndResponse> const& response) { ended = response.Data(); }, {});
        EXPECT_TRUE(Run([&] { return ended != nullptr; }, 600, frameSeconds, gate)) << Dialogs();
        return ended;
    }
    std::string Dialogs() const { return world.net.dialogs.texts.empty() ? std::string() : world.net.dialogs.texts.front(); }
    // The answer's profile is the server's profile after the quest, and the
    // server holds the boxes the player had before plus the answer's box.
    void ExpectTheServersRecords(QuestEndResponse const& ended)
    {
        auto const server = DataElementUtil::GetDataElement<UserInfo>(ServerText("UserInfo"));
        ASSERT_TRUE(server);
        ASSERT_TRUE(ended.UserInfo());
        auto const& answered = *ended.UserInfo();
        EXPECT_EQ(answered.Stamina(), server->Stamina());
        EXPECT_EQ(answered.MaxStamina(), server->MaxStamina());
        EXPECT_EQ(answered.TotalExp(), server->TotalExp());
        EXPECT_EQ(answered.Level(), server->Level());
        EXPECT_EQ(answered.EnhanceMaterialCount(), server->EnhanceMaterialCount());
        EXPECT_EQ(answered.TotalGem(), server->TotalGem());
        auto expected = world.User().TreasureBoxInfoList;
        if (auto const box = ended.GetTreasureBoxInfo())
            expected.push_back(box);
        auto const boxes = DataElementUtil::GetDataElementList<TreasureBoxInfo>(ServerText("TreasureBoxList"), "ls").value();
        ASSERT_EQ(boxes.size(), expected.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i]->Transaction(), expected[i]->Transaction());
            EXPECT_EQ(boxes[i]->TreasureBoxId(), expected[i]->TreasureBoxId());
        }
    }
    // Nothing in the running client applies a quest end yet: the player's
    // profile and boxes stay as the login left them.
    void ExpectTheClientUnchanged(std::int32_t exp, std::size_t boxes)
    {
        EXPECT_EQ(world.User().UserInfo->TotalExp(), exp) << "the client applies no quest end until the battle lands";
        EXPECT_EQ(world.User().TreasureBoxInfoList.size(), boxes) << "the client applies no quest end until the battle lands";
    }

    ServerTestClient client { Brenmar::Testing::FixtureRoot().string() };
    // Outlives the engine, whose request road still uses it while it goes.
    std::optional<platform::http::CurlTransport> transport { std::in_place };
    Testing::PlayerWorld world;
    int stamp = 100;
};

TEST_F(QuestOverLoopback, AQuestStartedAndEndedLeavesThePlayerAsTheServerHasIt)
{
    auto const before = world.User().UserInfo->TotalExp();
    auto const boxesBefore = world.User().TreasureBoxInfoList.size();
    auto const start = Start(101);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->BattleLimmitTime(), 180);
    auto const ended = End(Battle(*start));
    ASSERT_TRUE(ended);
    EXPECT_GT(ended->EarnExp(), 0);
    EXPECT_EQ(ended->EnhanceMaterial(), 3) << "2.4 material collected, 2 sent, raised by the running campaign's 1.5";
    EXPECT_TRUE(ended->IsBonusup());
    EXPECT_FLOAT_EQ(ended->BonusRate(), 1.5f);
    EXPECT_EQ(ended->NextChapterId(), 102u);
    EXPECT_FALSE(ended->HasRaidBattleResult());
    EXPECT_FALSE(ended->HasScoreRankResult());
    auto const box = ended->GetTreasureBoxInfo();
    ASSERT_TRUE(box) << "chapter 101 drops a box on this run";
    EXPECT_TRUE(box->TreasureBoxData()) << "linked to its master on first use";
    ASSERT_TRUE(ended->UserInfo());
    EXPECT_EQ(ended->UserInfo()->TotalExp(), before + ended->EarnExp());
    ExpectTheServersRecords(*ended);
    ExpectTheClientUnchanged(before, boxesBefore);

    auto const posted = client.Server().Requests().RecordsOf("QuestEnd");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(boost::json::serialize(posted[0].data.at("kill_list")), R"([{"eid":4001,"kcnt":2},{"eid":4002,"kcnt":1},{"eid":4003,"kcnt":1}])");
}

TEST_F(QuestOverLoopback, AQuestEndRetriedAfterALostAnswerIsAppliedOnce)
{
    auto const before = world.User().UserInfo->TotalExp();
    auto const boxesBefore = world.User().TreasureBoxInfoList.size();
    auto const start = Start(101);
    ASSERT_TRUE(start);
    auto added = client.Control("fault", R"({"api":"QuestEnd","kind":"drop","times":1})");
    ASSERT_TRUE(added);
    ASSERT_EQ(added->status, 200) << added->body;

    auto const ended = End(Battle(*start));
    ASSERT_TRUE(ended);
    auto const posted = client.Server().Requests().RecordsOf("QuestEnd");
    ASSERT_EQ(posted.size(), 2u) << "the road resent the log once";
    EXPECT_EQ(posted[0].data, posted[1].data) << "byte for byte the same record";
    EXPECT_TRUE(posted[1].replayed) << "the second got the first answer";
    ASSERT_TRUE(ended->UserInfo());
    EXPECT_EQ(ended->UserInfo()->TotalExp(), before + ended->EarnExp()) << "the server applied the quest once";
    ExpectTheServersRecords(*ended);
    ExpectTheClientUnchanged(before, boxesBefore);
}

// The first answer held by the server past the road's 62 s time-out: the
// road gives that attempt up, sends the same log a second later, and the
// second is answered and applied once; no dialog opens.
TEST_F(QuestOverLoopback, AQuestEndAnsweredPastTheTimeOutIsSentAgainAndAppliedOnce)
{
    auto const before = world.User().UserInfo->TotalExp();
    auto const boxesBefore = world.User().TreasureBoxInfoList.size();
    auto const start = Start(101);
    ASSERT_TRUE(start);
    auto added = client.Control("fault", R"({"api":"QuestEnd","kind":"delay","value":600000,"times":1})");
    ASSERT_TRUE(added);
    ASSERT_EQ(added->status, 200) << added->body;

    auto const sentAt = world.engine.GetTime().ScaledTime();
    auto const ended = End(Battle(*start), 1.0f, std::chrono::milliseconds(10));
    ASSERT_TRUE(ended);
    EXPECT_TRUE(world.net.dialogs.texts.empty()) << Dialogs();
    EXPECT_GE(world.engine.GetTime().ScaledTime() - sentAt, 63.0) << "the first attempt ran its whole time-out, then the pause";
    auto const posted = client.Server().Requests().RecordsOf("QuestEnd");
    ASSERT_EQ(posted.size(), 1u) << "the held attempt is still held; the resent one was answered";
    EXPECT_EQ(posted[0].fault, "");
    EXPECT_EQ(posted[0].result, 0);
    ASSERT_TRUE(ended->UserInfo());
    EXPECT_EQ(ended->UserInfo()->TotalExp(), before + ended->EarnExp()) << "the server applied the quest once";
    ExpectTheServersRecords(*ended);
    ExpectTheClientUnchanged(before, boxesBefore);
}

}
