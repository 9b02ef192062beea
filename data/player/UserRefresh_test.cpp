// User's refreshes and targeted mission fetch against a scripted server.

#include "data/master/FavoriteIconData.h"
#include "data/master/ItemData.h"
#include "data/master/MissionData.h"
#include "data/master/ProductData.h"
#include "data/master/SalesData.h"
#include "data/master/TreasureBoxData.h"
#include "data/player/BadgeInfo.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/MailListInfo.h"
#include "data/player/MissionListInfo.h"
#include "data/player/ProductInfo.h"
#include "data/player/ShopInfo.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/raid/RaidInfoResponse.h"
#include "data/testing/PlayerWorld.h"
#include "platform/engine/Component.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar;
using namespace Brenmar::Data;
using platform::http::FakeReply;
using Testing::PlayerWorld;

// An empty component whose one use is to be destroyed between asking and answering, as a closed
// screen would be.
class Screen : public platform::engine::Component { };

// GoogleTest builds a new fixture for each test, so the world, the player and both counters start
// fresh there. A test that loops over cases has to reset them itself.
class UserRefresh : public ::testing::Test {
protected:
    // Master rows go in before the player records that name them. Icons 1 and 2 have rows so that
    // an answer with both can be linked, while icon 99 has none, which the unreadable answer
    // relies on. The player starts with two boxes, one icon and an empty mission list, a state
    // that the untouched checks recognise.
    UserRefresh()
    {
        world.Add(world.Tables().FavoriteIconDatas, R"({"icon_id":1})");
        world.Add(world.Tables().FavoriteIconDatas, R"({"icon_id":2})");
        world.Add(world.Tables().TreasureBoxDatas, R"({"treasure_box_id":1,"name":"銅の箱"})");
        world.Add(world.Tables().SalesDatas, R"({"sales_id":1})");
        world.Add(world.Tables().ProductDatas, R"({"id":1})");
        world.Add(world.Tables().ItemDatas, R"({"item_id":60})");
        // Both boxes share master box 1 but carry their own ttid, 300 and 301, so a deletion that
        // went by tid would show.
        user().TreasureBoxInfoList = *DataElementUtil::GetDataElements<TreasureBoxInfo>(R"([{"ttid":300,"tid":1},{"ttid":301,"tid":1}])", {}, false);
        user().FavoriteIconInfoList = *DataElementUtil::GetDataElements<FavoriteIconInfo>(R"([{"tiid":500,"iid":1}])", {}, false);
        user().MissionListInfo = DataElementUtil::GetDataElement<MissionListInfo>(R"({"normal":[],"weekly":[],"limited":[]})", false);
    }

    User& user() { return world.User(); }
    // The handler counts each error and returns the given flag. True means the caller has dealt
    // with it, and false lets the standard dialog appear. It captures the fixture, so it must run
    // before the test ends.
    User::RefreshErrorFunc Errors(bool handles = true)
    {
        return [this, handles](Net::PLResponse<Net::APIResponse> const&) {
            ++errors;
            return handles;
        };
    }

    PlayerWorld world;
    int completions = 0;
    int errors = 0;
};

// Each refresh: how to start it, the answer's own keys, and whether the field now holds that answer.
struct RefreshCase {
    char const* name;
    std::function<void(User&, std::function<void()>, User::RefreshErrorFunc)> start;
    char const* answer;
    // The two checks of a case must not hold together, or the test could not tell a kept field
    // from a replaced one. For icons that is a size of 1 against 2, for boxes 2 against 0.
    std::function<bool(User const&)> replaced;
    std::function<bool(User const&)> untouched;
};

// The table is built once, at the first call. Its lambdas capture nothing and take the user as an
// argument, so no case holds on to a fixture that has ended.
std::vector<RefreshCase> const& RefreshCases()
{
    static std::vector<RefreshCase> const cases {
        { "favourite icons", [](User& u, auto done, auto error) { u.RequestFavouriteIconList(done, error, true); },
            R"("ls":[{"tiid":500,"iid":1},{"tiid":501,"iid":2}])",
            [](User const& u) { return u.FavoriteIconInfoList.size() == 2 && u.FavoriteIconInfoList[1]->FavoriteIconData(); },
            [](User const& u) { return u.FavoriteIconInfoList.size() == 1; } },
        { "mailbox", [](User& u, auto done, auto error) { u.RequestMailListInfo(done, error, true); },
            R"("prls":[{"prid":7,"rwcg":6,"rwcnt":10,"dt":"2026/12/25 10:00:00"}],"archives":[])",
            [](User const& u) { return u.MailListInfo && u.MailListInfo->prls.size() == 1 && u.MailListInfo->prls[0]->DateTime(); },
            [](User const& u) { return !u.MailListInfo; } },
        { "badges", [](User& u, auto done, auto error) { u.RequestBadgeInfo(done, error, false); }, R"("pcnt":3,"mcnt":1)",
            [](User const& u) { return u.BadgeInfo && u.BadgeInfo->MailCount() == 3; }, [](User const& u) { return !u.BadgeInfo; } },
        { "treasure boxes, emptied", [](User& u, auto done, auto error) { u.RequestTreasureBoxList(done, error, true); }, R"("ls":[])",
            [](User const& u) { return u.TreasureBoxInfoList.empty(); }, [](User const& u) { return u.TreasureBoxInfoList.size() == 2; } },
        { "shop", [](User& u, auto done, auto error) { u.RequestShopList(done, error, true); }, R"("ls":[{"swid":1,"stk":3}])",
            [](User const& u) { return u.ShopInfoList.size() == 1 && u.ShopInfoList[0]->stk == 3; },
            [](User const& u) { return u.ShopInfoList.empty(); } },
        { "products", [](User& u, auto done, auto error) { u.RequestProductList(done, error, true); }, R"("ls":[{"pdid":1}])",
            [](User const& u) { return u.ProductInfoList.size() == 1; }, [](User const& u) { return u.ProductInfoList.empty(); } },
        { "missions", [](User& u, auto done, auto error) { u.RequestAllMissionListInfo(done, error, true); },
            R"("normal":[],"weekly":[],"limited":[])",
            [](User const& u) { return u.MissionListInfo && !u.NeedRankMissionUpdate; },
            [](User const& u) { return u.NeedRankMissionUpdate; } },
    };
    return cases;
}

// All cases run in turn on one user, and each looks at its own field, so what an earlier case
// stored does not disturb a later one.
TEST_F(UserRefresh, ARefreshReplacesItsFieldAndAFailureKeepsIt)
{
    for (auto const& c : RefreshCases()) {
        SCOPED_TRACE(c.name);
        // The counts below are per case, so a leftover from the case before would make them wrong.
        completions = errors = 0;
        // The mission list is empty both before and after its refresh, so this flag is what shows
        // a refresh took place. It has to be true at the start for the untouched check to mean
        // anything.
        user().NeedRankMissionUpdate = true;
        // Holding the old list keeps it alive, so a new list cannot turn up at the same address
        // and pass the comparison below.
        auto const missionsBefore = user().MissionListInfo;

        // A result error: the field stays, no completion, the caller hears of it.
        world.transport.Script(FakeReply::Ok(R"({"result":2,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24"})"));
        c.start(user(), [this] { ++completions; }, Errors());
        world.RunRequests();
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(c.untouched(user()));
        EXPECT_EQ(user().MissionListInfo, missionsBefore);

        // Asked by a screen that is gone before the answer: it still lands.
        auto& screen = world.engine.CreateObject("Screen").AddComponent<Screen>();
        world.transport.Script(FakeReply::Ok(PlayerWorld::Answer(c.answer)));
        c.start(user(), [this] { ++completions; }, Errors());
        world.engine.Destroy(screen);
        world.RunRequests();
        EXPECT_EQ(completions, 1);
        // Still the one error from the first half, as the counters are not reset between the
        // halves. A good answer adds none.
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(c.replaced(user()));
        // The error handler returned true, so the failure in the first half must not have opened a
        // panel either.
        EXPECT_FALSE(world.net.dialogs.panelShown);
    }
}

TEST_F(UserRefresh, AnUnreadableAnswerKeepsTheFieldAndShowsTheStandardDialog)
{
    // An icon the master data lacks, a mail date that does not read.
    world.transport.Script(FakeReply::Ok(PlayerWorld::Answer(R"("ls":[{"tiid":600,"iid":99}])")));
    world.transport.Script(FakeReply::Ok(PlayerWorld::Answer(R"("prls":[{"prid":7,"dt":"soon"}])")));
    user().RequestFavouriteIconList([this] { ++completions; }, Errors(false));
    // The icon request is run before the mailbox request starts, which keeps the requests in the
    // order of the scripted answers.
    world.RunRequests(1);
    user().RequestMailListInfo([this] { ++completions; }, Errors(false));
    world.RunRequests();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(errors, 2);
    // An assertion, not an expectation, because the next check reads element 0.
    ASSERT_EQ(user().FavoriteIconInfoList.size(), 1u);
    EXPECT_EQ(user().FavoriteIconInfoList[0]->tiid, 500);
    EXPECT_FALSE(user().MailListInfo);
    // One text for each failure, since the handler returned false both times.
    EXPECT_EQ(world.net.dialogs.texts.size(), 2u);
    EXPECT_FALSE(world.LoadFailed());
}

TEST_F(UserRefresh, AnAnswerAfterLogoutChangesNothing)
{
    // This second owner keeps the user alive after the store lets go of it, so its fields can
    // still be examined and a request can be made on it.
    auto held = world.db.user;
    world.transport.Script(FakeReply::Ok(PlayerWorld::Answer(R"("pcnt":3)")));
    user().RequestBadgeInfo([this] { ++completions; }, Errors());
    world.db.user.reset();
    world.RunRequests();
    EXPECT_FALSE(held->BadgeInfo);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(world.sink.Contains("came after its player logged out"));

    // A user the store does not hold sends nothing.
    world.transport.ClearPosted();
    held->RequestBadgeInfo([this] { ++completions; }, Errors());
    world.RunRequests();
    EXPECT_TRUE(world.transport.Posted().empty());
    // The total covers both halves: the late answer called no error handler, and the refused
    // request called it once.
    EXPECT_EQ(errors, 1);
}

TEST_F(UserRefresh, RaidStateCarriesTheRaidPoints)
{
    // The server's count replaces the held one: 12 held and 30 answered gives 30, not 42. Item id
    // 0 leaves the 12 alone whatever the count says, and a count of 0 empties a held record but
    // does not create a new one.
    struct Case {
        char const* name;
        std::int32_t itemId, count;
        std::optional<std::int32_t> held; // raid points held before
        std::optional<std::int32_t> after;
    } const cases[] = {
        { "no raid-point item", 0, 30, 12, 12 },
        { "held 12, server says 30", 60, 30, 12, 30 },
        { "not held", 60, 30, std::nullopt, 30 },
        { "held, server says 0", 60, 0, 12, 0 },
        { "not held, server says 0", 60, 0, std::nullopt, std::nullopt },
    };
    for (auto const& c : cases) {
        // The case before may have left item 60 behind, which would spoil the cases where it is
        // not held.
        user().ItemInfoList.clear();
        if (c.held)
            user().ItemInfoList = *DataElementUtil::GetDataElements<ItemInfo>("[{\"iid\":60,\"cnt\":" + std::to_string(*c.held) + "}]", {}, false);
        world.transport.Script(FakeReply::Ok(PlayerWorld::Answer(
            R"("phase":2,"rdid":1,"riid":)" + std::to_string(c.itemId) + R"(,"rcnt":)" + std::to_string(c.count))));
        int done = 0;
        user().RequestRaidInfo([&done] { ++done; });
        world.RunRequests();
        EXPECT_EQ(done, 1) << c.name;
        ASSERT_TRUE(user().RaidInfo) << c.name;
        EXPECT_TRUE(user().RaidInfo->IsLivePhase()) << c.name;
        auto const item = user().GetItemInfo(60);
        // An empty optional stands for no record, which keeps that apart from a record whose count
        // is 0.
        EXPECT_EQ(item ? std::optional(item->cnt) : std::nullopt, c.after) << c.name;
    }
    EXPECT_NE(world.transport.Posted().back().url.find("/RaidInfo"), std::string::npos);
}

// The failed attempt comes first, so the same box 300 is still there for the second one. The
// single completion at the end also shows that the failure did not complete.
TEST_F(UserRefresh, DeletingABoxRemovesItOnlyOnSuccess)
{
    int failures = 0;
    world.ScriptAppInfoFirst(R"({"result":2,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24"})");
    user().OnRequestDeleteBox(300, [this] { ++completions; }, [&failures] { ++failures; });
    world.RunRequests();
    EXPECT_EQ(failures, 1);
    // This failure callback returns nothing, so unlike a refresh's error handler it cannot hold
    // the dialog back.
    EXPECT_EQ(world.net.dialogs.texts.size(), 1u) << "and the standard error dialog";
    EXPECT_EQ(user().TreasureBoxInfoList.size(), 2u);

    world.ScriptAppInfoFirst(PlayerWorld::Ok);
    user().OnRequestDeleteBox(300, [this] { ++completions; }, [&failures] { ++failures; });
    world.RunRequests();
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(user().TreasureBoxInfoList.size(), 1u);
    EXPECT_EQ(user().TreasureBoxInfoList[0]->ttid, 301);
    EXPECT_NE(world.LastBody().find(R"("id":7001,"ttid":300)"), std::string::npos) << world.LastBody();
}

TEST_F(UserRefresh, TargetedMissionFetchMergesOnlyHeldMissions)
{
    // Both missions have master rows, so mission 2 can be left out of the result for one reason:
    // the player does not hold it.
    world.Add(world.Tables().MissionNormalDatas, R"({"mid":1})");
    world.Add(world.Tables().MissionNormalDatas, R"({"mid":2})");
    user().MissionListInfo = DataElementUtil::GetDataElement<MissionListInfo>(R"({"normal":[{"mid":1,"flg":0}]})", false);
    user().MissionListInfo->AllSetup();
    auto const held = user().MissionNormalInfos().at(0);
    user().NeedRankMissionUpdate = true;

    world.transport.Script(FakeReply::Ok(PlayerWorld::Answer(R"("normal":[{"mid":1,"flg":1},{"mid":2,"flg":1}])")));
    user().UpdateMissionListInfo({ 1, 2 }, [this] { ++completions; });
    world.RunRequests();
    EXPECT_EQ(completions, 1);
    EXPECT_NE(world.LastBody().find(R"("id":7001,"midls":[1,2])"), std::string::npos) << world.LastBody();
    ASSERT_EQ(user().MissionNormalInfos().size(), 1u) << "a mission not held is ignored";
    // The merge writes into the held object: its flg goes from 0 to 1 and the pointer stays the
    // same, so whoever keeps that pointer sees the new state.
    EXPECT_EQ(user().MissionNormalInfos()[0], held);
    EXPECT_TRUE(held->IsAchived());
    EXPECT_FALSE(user().NeedRankMissionUpdate);
}

}
