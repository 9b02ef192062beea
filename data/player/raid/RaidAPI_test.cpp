// The raid requests through the real road against a scripted server: each
// goes out directly, once, with its own keys after the player's id.

#include "data/master/QuestChapterData.h"
#include "data/player/raid/RaidAPI.h"
#include "data/player/raid/RaidBossInfoResponse.h"
#include "data/player/raid/RaidEntryResponse.h"
#include "data/player/raid/RaidHelpListResponse.h"
#include "data/player/raid/RaidHelpRequestResponse.h"
#include "data/player/raid/RaidHistoryListResponse.h"
#include "data/player/raid/RaidInfoResponse.h"
#include "data/player/raid/RaidRankingListResponse.h"
#include "data/player/raid/RaidRankingRewardListResponse.h"
#include "data/player/raid/RaidResultConfirmResponse.h"
#include "data/player/raid/RaidShopListResponse.h"
#include "data/player/raid/RaidStRecoveryResponse.h"
#include "data/testing/PlayerWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace Brenmar::Data;
using Testing::PlayerWorld;

// One row of the test table: how to send a request, what the server answers and what the body must
// hold. Both tests below run for each row.
struct RaidCall {
    // The API's name as it stands in the URL; it also names the test case.
    char const* api;
    // Sends the request; the callbacks count what came back.
    std::function<void(std::function<void()> done, std::function<void()> failed)> send;
    // Keys put into the scripted answer; empty when the request needs none of its own for the
    // answer to be accepted.
    char const* answerKeys;
    // The body's keys after the player's id.
    char const* ownKeys;
};

// GoogleTest finds this by argument lookup and prints the API name in failure messages instead of
// the struct's raw bytes.
void PrintTo(RaidCall const& c, std::ostream* os) { *os << c.api; }

// Makes a completion callback that counts only when the response carries data, so an empty success
// shows up as a missing completion.
template<typename T>
PlayerAPI::Completed<T> Count(std::function<void()> done)
{
    return [done](Brenmar::Net::PLResponse<T> const& response) {
        if (response.Data())
            done();
    };
}

// Wraps a callback without arguments as the typed error callback that the request expects.
template<typename T>
PlayerAPI::ErrorFunc<T> Fail(std::function<void()> failed)
{
    return PlayerAPI::Failing<T>(std::move(failed));
}

// Built once, on first use. A new raid request needs a row here to be covered by both tests. The
// boss id 90000000001 is above the 32-bit limit of 4294967295, so that row also shows that the id
// is not cut short on its way out.
std::vector<RaidCall> const& Calls()
{
    static std::vector<RaidCall> const calls {
        { "RaidInfo", [](auto d, auto f) { RaidAPI::RequestRaidInfo(Count<RaidInfoResponse>(d), Fail<RaidInfoResponse>(f)); },
            R"("phase":2,"rdid":1)", "" },
        { "RaidBossInfo",
            [](auto d, auto f) { RaidAPI::RequestRaidBossInfo(90000000001, Count<RaidBossInfoResponse>(d), Fail<RaidBossInfoResponse>(f)); },
            R"("rbid":90000000001,"chid":501,"cg":1,"bst":3)", R"(,"rbid":90000000001)" },
        { "RaidHelpList", [](auto d, auto f) { RaidAPI::RequestRaidHelpList(1, Count<RaidHelpListResponse>(d), Fail<RaidHelpListResponse>(f)); },
            R"("ls":[])", R"(,"rdid":1)" },
        { "RaidHistoryList",
            [](auto d, auto f) { RaidAPI::RequestRaidHistoryList(1, Count<RaidHistoryListResponse>(d), Fail<RaidHistoryListResponse>(f)); }, "",
            R"(,"rdid":1)" },
        { "RaidRankingList",
            [](auto d, auto f) { RaidAPI::RequestRaidRankingList(2, Count<RaidRankingListResponse>(d), Fail<RaidRankingListResponse>(f)); },
            R"("phase":3)", R"(,"rdid":2)" },
        { "RaidRankingRewardList",
            [](auto d, auto f) {
                RaidAPI::RequestRaidRankingRewardList(1, Count<RaidRankingRewardListResponse>(d), Fail<RaidRankingRewardListResponse>(f));
            },
            R"("rdid":1,"rnkls":[{"uprk":1,"lwrk":1,"rwdls":[{"rwid":5010,"rwcnt":1}]}])", R"(,"rdid":1)" },
        { "RaidShopList", [](auto d, auto f) { RaidAPI::RequestRaidShopList(Count<RaidShopListResponse>(d), Fail<RaidShopListResponse>(f)); },
            R"("riid":17,"rcnt":3)", "" },
        { "RaidEntry", [](auto d, auto f) { RaidAPI::RequestRaidEntry(1, Count<RaidEntryResponse>(d), Fail<RaidEntryResponse>(f)); },
            R"("gp":"青組")", R"(,"rdid":1)" },
        { "RaidHelpRequest",
            [](auto d, auto f) { RaidAPI::RequestRaidHelpRequest(77, Count<RaidHelpRequestResponse>(d), Fail<RaidHelpRequestResponse>(f)); }, "",
            R"(,"rbid":77)" },
        { "RaidStRecovery",
            [](auto d, auto f) { RaidAPI::RequestRaidStRecovery(17, 2, Count<RaidStRecoveryResponse>(d), Fail<RaidStRecoveryResponse>(f)); },
            R"("rdst":5,"rdst_sec":0)", R"(,"iid":17,"cnt":2)" },
        { "RaidResultConfirm",
            [](auto d, auto f) { RaidAPI::RequestRaidResultConfirm(1, Count<RaidResultConfirmResponse>(d), Fail<RaidResultConfirmResponse>(f)); },
            "", R"(,"rdid":1)" },
    };
    return calls;
}

// Gives each case a fresh world with a logged-in player, and counts how often each callback runs.
class RaidRequests : public ::testing::TestWithParam<RaidCall> {
protected:
    RaidRequests()
    {
        // The RaidBossInfo row answers with chid 501, so the master table is given that chapter.
        world.Add(world.Tables().QuestChapterDatas, R"({"chapter_id":501})");
    }

    PlayerWorld world;
    int completions = 0;
    int errors = 0;
    std::function<void()> done = [this] { ++completions; };
    std::function<void()> failed = [this] { ++errors; };
};

TEST_P(RaidRequests, GoesOutDirectlyWithItsKeys)
{
    auto const& call = GetParam();
    // The reply has to be scripted before the requests run.
    world.transport.Script(platform::http::FakeReply::Ok(PlayerWorld::Answer(call.answerKeys)));
    call.send(done, failed);
    world.RunRequests();

    // ASSERT and not EXPECT, because the next line reads the first post and must not run when
    // there is none. Exactly one post also shows that the request was not repeated.
    ASSERT_EQ(world.transport.Posted().size(), 1u) << "no AppInfo step before a raid request";
    // The slash before and "?ts=" after the name pin it down whole, so a longer API name that
    // merely contains it would not pass.
    EXPECT_NE(world.transport.Posted()[0].url.find(std::string("/") + call.api + "?ts="), std::string::npos) << world.transport.Posted()[0].url;
    // The closing brace makes sure nothing follows the request's own keys. For RaidStRecovery the
    // tail is ,"id":7001,"iid":17,"cnt":2} and for RaidInfo, which has no own keys, it is
    // ,"id":7001} alone.
    auto const tail = std::string(R"(,"id":7001)") + call.ownKeys + "}";
    EXPECT_NE(world.LastBody().find(tail), std::string::npos) << world.LastBody();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(errors, 0);
}

TEST_P(RaidRequests, WithoutALoginNothingIsSent)
{
    // Removes the login record, so no player id can be found.
    world.db.loginInfo.reset();
    GetParam().send(done, failed);
    // Run even though nothing should be waiting; a request queued by mistake would be posted here
    // and caught by the next check.
    world.RunRequests();
    EXPECT_TRUE(world.transport.Posted().empty());
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(completions, 0);
}

// Names each case after its API. GoogleTest wants these names unique and made of letters, digits
// and underscores, so api must stay that way.
INSTANTIATE_TEST_SUITE_P(EveryRaidApi, RaidRequests, ::testing::ValuesIn(Calls()),
    [](::testing::TestParamInfo<RaidCall> const& info) { return std::string(info.param.api); });

// The reply itself arrives as OK; it is the content, with phase 0, that is refused. This shows
// that a refused answer is reported as a failure and never as a completion.
TEST(RaidRequestFailures, AnInvalidAnswerReachesTheErrorCallbackOnly)
{
    PlayerWorld world;
    int completions = 0;
    int errors = 0;
    world.transport.Script(platform::http::FakeReply::Ok(PlayerWorld::Answer(R"("phase":0)")));
    RaidAPI::RequestRaidInfo(Count<RaidInfoResponse>([&] { ++completions; }), Fail<RaidInfoResponse>([&] { ++errors; }));
    world.RunRequests();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(errors, 1);
}

}
