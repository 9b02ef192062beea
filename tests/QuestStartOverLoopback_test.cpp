// A quest start against the local server over loopback through the client's
// road: it spends the chapter's stamina on the server; a start short of
// stamina, or of a chapter past its end on the server's clock, is refused
// and spends nothing.
#include "data/DB.h"
#include "data/master/QuestChapterData.h"
#include "data/player/PlayerAPI.h"
#include "net/QuestStartResponse.h"
#include "server/ServerTime.h"
#include "tests/PlayerOverLoopback.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

using namespace Brenmar::Data;
using Brenmar::Net::APIResultCode;
using Brenmar::Net::PLResponse;
using Brenmar::Net::QuestStartResponse;

class QuestStartOverLoopback : public Brenmar::Testing::PlayerOverLoopback {
protected:
    // The start's transaction id, or the result code it was refused with.
    struct Started {
        std::string transactionId;
        std::optional<APIResultCode> refused;
    };
    Started Start(std::int32_t chapter)
    {
        NextCall();
        bool ended = false;
        Started started;
        PlayerAPI::RequestQuestStart(
            chapter,
            [&](PLResponse<QuestStartResponse> const& response) {
                ended = true;
                started.transactionId = response.Data()->QuestTransactionId();
            },
            [&](PLResponse<QuestStartResponse> const& response) {
                ended = true;
                started.refused = response.ResponseErrorCode();
                return true;
            });
        RunUntil([&] { return ended; });
        return started;
    }
    // The server's stamina now.
    std::int64_t Stamina()
    {
        auto const answer = client.Post("UserInfo", R"({"device_type":1,"ts":")" + std::to_string(++userStamp) + R"(","id":)"
                + std::to_string(Brenmar::Server::PlayerState::SeedPlayerId) + "}");
        return answer ? answer->at("st").to_number<std::int64_t>() : -1;
    }
    int userStamp = 100;
};

TEST_F(QuestStartOverLoopback, AStartSpendsTheCostAndARefusalSpendsNothing)
{
    auto const before = Stamina();
    auto const cost = DB::GetQuestChapterData(101)->cost;
    auto const started = Start(101);
    EXPECT_FALSE(started.refused);
    EXPECT_FALSE(started.transactionId.empty());
    EXPECT_EQ(Stamina(), before - cost);

    // Down to less than the cost: refused, and the stamina stays.
    while (Stamina() >= cost)
        ASSERT_FALSE(Start(101).refused);
    auto const left = Stamina();
    auto const refused = Start(101);
    ASSERT_TRUE(refused.refused);
    EXPECT_EQ(static_cast<int>(*refused.refused), 47);
    EXPECT_EQ(Stamina(), left);
}

TEST_F(QuestStartOverLoopback, AChapterPastItsEndIsRefused)
{
    auto const end = Brenmar::Server::ServerTime::Parse("2027/01/12 23:59:59");
    ASSERT_TRUE(end);
    client.AdvanceClock(std::chrono::duration_cast<std::chrono::seconds>(*end - client.Now()).count() + 1);
    auto const before = Stamina();
    auto const refused = Start(105);
    ASSERT_TRUE(refused.refused);
    EXPECT_EQ(static_cast<int>(*refused.refused), 48);
    EXPECT_EQ(Stamina(), before);
}

}
