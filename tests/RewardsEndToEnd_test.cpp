// Receiving a present, opening a box with gems and exchanging in the shop,
// from the client's records over loopback against the local server: each
// changes the player's state on both sides alike, and the next list answer
// shows it. The engine's clock is stepped by hand; the test waits only on
// the socket between frames.
#include "data/DB.h"
#include "data/DataElementUtil.h"
#include "data/player/ItemInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/PresentGetResponse.h"
#include "data/player/ShopInfo.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/OpenBoxResponse.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "data/testing/PlayerWorld.h"
#include "foundation/DataLoadCheck.h"
#include "net/APIManager.h"
#include "net/testing/NetTestScope.h"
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

using namespace Brenmar;
using namespace Brenmar::Data;
using Brenmar::Server::ServerTestClient;

class RewardsOverLoopback : public ::testing::Test {
protected:
    RewardsOverLoopback()
    {
        scope.settings.Set("server_base_url", client.Server().BaseUrl());
        engine.Log().SetEcho(false);
        DataLoadCheck::ClearLoadDataError();
        manager = &engine.CreateObject("APIManager").AddComponent<Net::APIManager>();
        manager->SetTransport(&*transport);
        auto& db = engine.CreateObject("DB").AddComponent<DB>();
        db.loginInfo = std::make_shared<Data::Testing::FakeLogin>(601);

        Brenmar::Testing::ParseFixtureMasters();
        // The player as the server answers the game-start lists.
        db.user = std::make_shared<User>();
        auto& user = *db.user;
        user.UserInfo = DataElementUtil::GetDataElement<UserInfo>(Text("UserInfo"));
        user.UnitInfoList = DataElementUtil::GetDataElementList<UnitInfo>(Text("UnitList"), "ls").value();
        user.ItemInfoList = DataElementUtil::GetDataElementList<ItemInfo>(Text("ItemList"), "ls").value();
        user.TreasureBoxInfoList = DataElementUtil::GetDataElementList<TreasureBoxInfo>(Text("TreasureBoxList"), "ls").value();
        user.ShopInfoList = DataElementUtil::GetDataElementList<ShopInfo>(Text("ShopList"), "ls").value();
        DataElementUtil::OnRegisteredAllDataLayzSetup();
    }
    ~RewardsOverLoopback() override { DataLoadCheck::ClearLoadDataError(); }

    // What the server answers the player now, as the next refresh reads it.
    boost::json::object Refresh(std::string const& api)
    {
        auto answer = client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601})");
        return answer ? *answer : boost::json::object();
    }
    std::string Text(std::string const& api) { return boost::json::serialize(Refresh(api)); }
    int64_t ServerCount(std::string const& api, char const* key, int64_t id, char const* field)
    {
        auto const answer = Refresh(api);
        for (auto const& row : answer.at("ls").as_array()) {
            if (row.at(key).as_int64() == id)
                return row.at(field).as_int64();
        }
        return -1;
    }
    int64_t ServerGems()
    {
        auto const profile = Refresh("UserInfo");
        return profile.at("free_pt").as_int64() + profile.at("paid_pt").as_int64();
    }

    // Frames until `done`, waiting briefly on the socket before each.
    bool Run(std::function<bool()> const& done, int maxFrames = 600)
    {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            Brenmar::Testing::WaitForAnswers(manager->GetTransport());
            engine.Step(1.0f / 30.0f);
        }
        return done();
    }

    User& Player() { return *DB::User(); }
    std::string Dialogs() const { return scope.dialogs.texts.empty() ? std::string() : scope.dialogs.texts.back(); }

    ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
    // Outlives the engine, whose request road still uses it while it goes.
    std::optional<platform::http::CurlTransport> transport { std::in_place };
    Net::Testing::NetTestScope scope;
    platform::engine::Engine& engine = scope.engine;
    Net::APIManager* manager = nullptr;
    int stamp = 1000;
};

TEST_F(RewardsOverLoopback, APresentReachesThePlayerAndLeavesTheMailbox)
{
    ASSERT_FALSE(DataLoadCheck::IsLoadDataError());
    auto const potions = Player().GetItemCount(2);
    bool done = false;
    PlayerAPI::RequestPresentGet(Net::ProcessType::Present, Net::ReceiveType::Single, { 5 },
        [&](Net::PLResponse<PresentGetResponse> const& response) {
            // As the received-rewards dialog applies a receipt.
            Player().UpdateItemInfos(response.Data()->Receive()->GetItemInfos());
            done = true;
        },
        PlayerAPI::Failing<PresentGetResponse>({}));
    ASSERT_TRUE(Run([&] { return done; })) << Dialogs();
    EXPECT_EQ(Player().GetItemCount(2), potions + 3);
    EXPECT_EQ(ServerCount("ItemList", "iid", 2, "cnt"), Player().GetItemCount(2));
    auto const mailbox = Refresh("PresentList");
    for (auto const& present : mailbox.at("prls").as_array())
        EXPECT_NE(present.at("prid").as_int64(), 5) << "received presents leave the mailbox";
}

TEST_F(RewardsOverLoopback, ABoxStartedThenOpenedWithGems)
{
    auto& box = *Player().TreasureBoxInfoList.at(0);
    bool started = false;
    box.OnSetTime([&](auto const&) { started = true; }, {});
    ASSERT_TRUE(Run([&] { return started; })) << Dialogs();
    EXPECT_TRUE(box.OpenTime().has_value());
    EXPECT_EQ(Refresh("TreasureBoxList").at("ls").as_array().at(0).at("ot").as_string(), box.ot) << "both sides hold the same open time";

    auto const material = Player().GetEnahceMaterialCount();
    std::optional<std::int64_t> opened;
    box.OnOpenBox(TreasureBoxOpenType::Gem, [&](OpenBoxResponse const& answer) { opened = box.Transaction(); Player().UpdateItemInfos(answer.Receive()->GetItemInfos()); },
        {});
    ASSERT_TRUE(Run([&] { return opened.has_value(); })) << Dialogs();
    Player().RemoveTreasureBoxInfoList(TransactionId(*opened));
    EXPECT_EQ(Player().GetGemCount(), ServerGems()) << "the gems the opening cost";
    EXPECT_EQ(Player().GetGemCount(), 350 - 1) << "ten minutes left: one gem";
    EXPECT_EQ(Player().GetEnahceMaterialCount(), material + 50) << "the box's material is applied on the client too";
    EXPECT_EQ(Refresh("UserInfo").at("staitem").as_int64(), Player().GetEnahceMaterialCount());
    EXPECT_EQ(ServerCount("ItemList", "iid", 2, "cnt"), Player().GetItemCount(2));
    EXPECT_TRUE(Refresh("TreasureBoxList").at("ls").as_array().empty());
}

TEST_F(RewardsOverLoopback, AnExchangeWhoseAnswerIsLostIsAppliedOnce)
{
    auto added = client.Control("fault", R"({"api":"ShopGet","kind":"drop","times":1})");
    ASSERT_TRUE(added);
    ShopInfo* line = nullptr;
    for (auto const& held : Player().ShopInfoList) {
        if (held->swid == 2)
            line = held.get();
    }
    ASSERT_NE(line, nullptr);
    int completions = 0;
    int errors = 0;
    line->OnShopGet([&](ShopInfo&) { ++completions; }, [&](Net::APIResultCode) { ++errors; });
    ASSERT_TRUE(Run([&] { return completions + errors > 0; })) << Dialogs();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(line->Stock(), 9) << "one exchange, though the request went twice";
    EXPECT_EQ(ServerCount("ShopList", "swid", 2, "stk"), 9);
    EXPECT_EQ(Player().GetReyclePointCount(), 200);
    EXPECT_EQ(ServerCount("ItemList", "iid", 1, "cnt"), 200);
    EXPECT_EQ(Player().GetItemCount(2), ServerCount("ItemList", "iid", 2, "cnt"));
    EXPECT_EQ(client.Server().Requests().RecordsOf("ShopGet").size(), 2u) << "the retry reached the server";
}

}
