// The callback forms of the per-API requests against a scripted server through the real road.

#include "data/player/CallbackAPI.h"

#include "data/master/ItemData.h"
#include "data/player/ItemInfo.h"
#include "data/player/ShopGetResponse.h"
#include "data/player/UnitMixResponse.h"
#include "data/testing/PlayerWorld.h"
#include "net/APIType.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Brenmar;
using namespace Brenmar::Data;
using Net::APIType;
using platform::http::FakeReply;

// Gives each test a logged-in player world with scripted replies, a dialog host that records what
// was shown, and a counter for callbacks.
class CallbackRequests : public ::testing::Test {
protected:
    // The shop answer and the item record below both name item 3, and linking them needs its
    // master row.
    CallbackRequests() { world.Add(world.Tables().ItemDatas, R"({"item_id":3})"); }

    // Runs one request to its end against these replies.
    void Run(std::vector<FakeReply> const& replies, std::function<void()> const& send, bool logoutInFlight = false)
    {
        // Clearing first means that Sent() lists the requests of the latest run alone.
        world.transport.ClearPosted();
        for (auto const& reply : replies)
            world.transport.Script(reply);
        send();
        if (logoutInFlight) {
            // Two frames let the request get under way, so the logout falls between sending and
            // answering.
            platform::engine::StepFrames(world.engine, 2);
            world.net.store.OnUserLogout();
        }
        // Enough frames for the exchange to finish, including a reply that arrives after the
        // logout.
        platform::engine::StepFrames(world.engine, 600, 0.5f);
    }
    // Returns a copy, so the list from one run survives the clearing at the start of the next and
    // the two can be compared.
    std::vector<platform::http::PostedRequest> Sent() const { return world.transport.Posted(); }

    // Declared before dialogs, which is a reference into it and is initialised in member order.
    Testing::PlayerWorld world;
    Net::Testing::FakeDialogHost& dialogs = world.net.dialogs;
    int calls = 0;
};

// Each form sends what its routine form sends and calls back once with the answer.
TEST_F(CallbackRequests, EachFormSendsItsRoutineFormsBytesAndCallsBackOnce)
{
    using Ok = FakeReply;
    auto const ok = Testing::PlayerWorld::Ok;
    struct Case {
        char const* name;
        // The counter comes in as a parameter, so the table's lambdas need not capture the
        // fixture.
        std::function<void(int&)> byCallback;
        std::function<void()> byRoutine;
        char const* fields; // what the record names, after the player id
        std::string answer = Testing::PlayerWorld::Ok;
    } const cases[] = {
        { "unit mix", [](int& calls) { CallbackAPI::OnRequestUnitMix(10001, [&calls](UnitMixResponse const&) { ++calls; }); },
            [] { PlayerAPI::RequestUnitMix(10001, {}, {}); }, R"("id":7001,"tuid":10001})" },
        { "shop get buys one", [](int& calls) { CallbackAPI::OnRequestShopGet(41, [&calls](ShopGetResponse const&) { ++calls; }); },
            [] { PlayerAPI::RequestShopGet(41, {}, {}); }, R"("id":7001,"swid":41,"swcnt":1})",
            Testing::PlayerWorld::Answer(R"("receive":{"swid":41,"stk":1,"emt":1,"ils":[{"iid":3,"cnt":1}]})") },
        { "delete box", [](int& calls) { CallbackAPI::OnRequestDeleteBox(900, [&calls] { ++calls; }); },
            [] { PlayerAPI::RequestDeleteBox(900, {}, {}); }, R"("id":7001,"ttid":900})" },
        { "tutorial", [](int& calls) { CallbackAPI::OnRequestTutorialUpdate(3, 2, [&calls] { ++calls; }); },
            [] { PlayerAPI::RequestTutorialUpdate(3, 2, {}, {}); }, R"("id":7001,"tutorial":3,"trigger_tutorial":2})" },
    };
    for (auto const& c : cases) {
        // The counter belongs to the fixture, so it is reset for each case to keep the expected
        // count at 1.
        calls = 0;
        Run({ Ok::Ok(ok), Ok::Ok(c.answer) }, [&] { c.byCallback(calls); });
        EXPECT_EQ(calls, 1) << c.name;
        auto const sent = Sent();
        ASSERT_EQ(sent.size(), 2u) << c.name << ": the app-info step, then the request";
        // The expected text ends with the closing brace, so an extra field after the last one
        // would fail the match too.
        EXPECT_NE(sent[1].body.find(c.fields), std::string::npos) << c.name << ": " << sent[1].body;
        Run({ Ok::Ok(ok), Ok::Ok(c.answer) }, c.byRoutine);
        // Compares the whole posted requests of both forms, the app-info step included, and not
        // just the fields named in the table.
        EXPECT_EQ(Sent(), sent) << c.name;
    }
    EXPECT_TRUE(dialogs.texts.empty());
}

TEST_F(CallbackRequests, AFailureOrALogoutInFlightNeverCallsBack)
{
    auto const ok = Testing::PlayerWorld::Ok;
    FakeReply slow = FakeReply::Ok(ok);
    // Five polls keep this reply pending beyond the two frames that Run steps before logging out.
    slow.polls = 5;
    auto const mix = [this] { CallbackAPI::OnRequestUnitMix(10001, [this](UnitMixResponse const&) { ++calls; }); };
    // The first reply serves the app-info step; the second, with result 20, is the failure of the
    // mix itself.
    Run({ FakeReply::Ok(ok), FakeReply::Ok(R"({"result":20})") }, mix);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(dialogs.texts.size(), 1u) << "the standard error dialog takes the failure";
    // rfind from position 0 is a prefix test, so the dialog may add more text after the message.
    EXPECT_EQ(dialogs.texts[0].rfind("所持アイテムが不足しています。", 0), 0u) << dialogs.texts[0];

    Run({ FakeReply::Ok(ok), slow }, mix, true);
    EXPECT_EQ(calls, 0);
    // Still the one dialog from the first run: an answer dropped because of a logout shows no
    // error.
    EXPECT_EQ(dialogs.texts.size(), 1u);
    // The connecting panel has to close even though the callback is dropped.
    EXPECT_FALSE(dialogs.panelShown);
    EXPECT_TRUE(world.sink.Contains("API 128 answered after a logout"));
}

TEST_F(CallbackRequests, OnRequestPlayerAPIReadsAndLinksOneRecord)
{
    std::vector<std::shared_ptr<ItemInfo>> got;
    auto const ask = [&] { CallbackAPI::OnRequestPlayerAPI<ItemInfo>(APIType::ItemList, [&](auto record) { got.push_back(record); }); };
    // Item 3 has a master row from the fixture, so the record links and is handed over.
    Run({ FakeReply::Ok(Testing::PlayerWorld::Answer(R"("iid":3,"cnt":2)")) }, ask);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->cnt, 2);
    ASSERT_EQ(Sent().size(), 1u) << "the test store's app-info step posts nothing";
    EXPECT_NE(Sent()[0].body.find(R"("id":7001)"), std::string::npos);

    // A record naming a missing master row is a data-parse error, not a record.
    Run({ FakeReply::Ok(Testing::PlayerWorld::Answer(R"("iid":99,"cnt":2)")) }, ask);
    // The count stays at 1 because item 99 has no master row: set-up fails and the callback is
    // skipped.
    EXPECT_EQ(got.size(), 1u);
    ASSERT_EQ(dialogs.texts.size(), 1u);
    EXPECT_EQ(dialogs.texts[0].rfind("通信結果の情報がありません。", 0), 0u) << dialogs.texts[0];
}

}
