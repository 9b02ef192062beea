// A raid-shop exchange against a scripted server: what the answer changes,
// in which order, and where a box goes.

#include "data/master/ItemData.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/master/TreasureBoxData.h"
#include "data/master/UnitData.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/ShopGetReceiveInfo.h"
#include "data/player/SpawnRaidBossInfo.h"
#include "data/player/TreasureBoxResultLink.h"
#include "data/player/UnitInfo.h"
#include "data/player/UserInfo.h"
#include "data/player/raid/RaidShopListResponse.h"
#include "data/testing/PlayerWorld.h"
#include "foundation/RecordJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Brenmar::Data;
using Brenmar::Net::APIResultCode;
using Testing::PlayerWorld;

// The result screen as the exchange reaches it.
class RecordingBoxScreen : public TreasureBoxResultLink {
public:
    // Keeps what it was given instead of opening a menu. A null box, receive or spawn is recorded
    // as 0, so a test can compare plain numbers.
    void StartMenu(std::shared_ptr<TreasureBoxData> box, std::shared_ptr<ShopGetReceiveInfo> receive, std::shared_ptr<SpawnRaidBossInfo> spawn,
        bool isSpawnRaid, std::string backMenuName) override
    {
        boxId = box ? box->TreasureBoxId() : 0;
        units = receive ? receive->UnitInfos().size() : 0;
        spawnedBoss = spawn ? spawn->rbid : 0;
        spawned = isSpawnRaid;
        back = std::move(backMenuName);
    }
    std::int32_t boxId = 0;
    std::size_t units = 0;
    std::int64_t spawnedBoss = 0;
    bool spawned = false;
    // Stays empty until StartMenu runs, which is how a test tells that no box screen was opened.
    std::optional<std::string> back;
};

// Holds the master tables, the player and the scripted server that each test starts from afresh,
// together with what the callbacks reported.
class RaidShopExchange : public ::testing::Test {
protected:
    RaidShopExchange()
    {
        auto& t = world.Tables();
        world.Add(t.ItemDatas, R"({"item_id":1})");
        world.Add(t.ItemDatas, R"({"item_id":16})");
        world.Add(t.ItemDatas, R"({"item_id":17})");
        world.Add(t.UnitDatas, R"({"unit_id":1001})");
        world.Add(t.TreasureBoxDatas, R"({"treasure_box_id":2})");
        // Sales 4 sells reward 5010, which is item 16, and sales 1 sells reward 5015, which is box
        // 2. Both are paid with reward 5019, which is item 17.
        world.Add(t.RewardDatas, R"({"reward_id":5010,"reward_type":4,"reward_target_id":16})");
        world.Add(t.RewardDatas, R"({"reward_id":5015,"reward_type":7,"reward_target_id":2})");
        world.Add(t.RewardDatas, R"({"reward_id":5019,"reward_type":4,"reward_target_id":17})");
        world.Add(t.SalesDatas, R"({"sales_id":4,"cost_reward_id":5019,"reward_id":5010})");
        world.Add(t.SalesDatas, R"({"sales_id":1,"cost_reward_id":5019,"reward_id":5015})");
        // Runs once the rewards and sales are both in their tables, because the sales rows refer
        // to rewards by id.
        world.Link(t.RewardDatas, t.SalesDatas);
        auto& user = world.User();
        user.UserInfo = DataElementUtil::GetDataElement<UserInfo>(R"({"nnm":"ブレンマー","free_pt":30,"paid_pt":5})");
        // The tests count from these amounts: 40 of the cost item 17 and 1 of item 16.
        user.ItemInfoList = *DataElementUtil::GetDataElements<ItemInfo>(R"([{"iid":17,"cnt":40},{"iid":16,"cnt":1}])");
        DataElementUtil::OnRegisteredAllDataLayzSetup();
        // Puts the recorder in place of the result screen before any exchange can look the service
        // up.
        world.engine.Services().Set<TreasureBoxResultLink>(boxScreen);
    }

    // Reads one line through a whole list answer and validates it, because a line's
    // replaceCategory is set only by its Validation and the exchange passes that on.
    std::shared_ptr<RaidShopInfo> Line(char const* json)
    {
        auto shop = Brenmar::Json::Read<RaidShopListResponse>(Brenmar::Json::Parse(PlayerWorld::Answer(std::string(R"("ls":[)") + json + "]")));
        EXPECT_TRUE(shop.Validation());
        return shop.ls.at(0);
    }

    // Exchanges and records what the player and the line held when the completion ran.
    void Exchange(RaidShopInfo& line, std::int32_t count, std::string answer)
    {
        world.ScriptAppInfoFirst(std::move(answer));
        line.OnShopGet(
            count,
            [this](RaidShopInfo& done) {
                completions.push_back(done.Stock());
                // Read inside the callback rather than after RunRequests, so it shows whether the
                // cost had already been set when the completion ran.
                raidPointsAtCompletion = world.User().GetItemInfo(17)->Count();
            },
            [this](APIResultCode code) { errors.push_back(code); });
        world.RunRequests();
    }

    PlayerWorld world;
    std::shared_ptr<RecordingBoxScreen> boxScreen = std::make_shared<RecordingBoxScreen>();
    std::vector<std::int32_t> completions;
    std::vector<APIResultCode> errors;
    // No item count is negative here, so -1 means that the completion never ran.
    std::int32_t raidPointsAtCompletion = -1;
};

TEST_F(RaidShopExchange, AnItemLineSetsStockGemsAndCostThenMergesBeforeItCompletes)
{
    // Reward category 4 is an item, and cost category 4 makes HasCostItemId true, so item 17 pays
    // for the line.
    auto line = Line(R"({"swid":4,"rpcg":4,"rpcnt":1,"stk":9,"mstk":10,"ctcg":4,"ctiid":17,"ctv":10})");
    ASSERT_TRUE(line);
    // Three exchanges at 10 each take item 17 from 40 to 10 and the stock from 9 to 6; the answer
    // carries these results as final amounts.
    Exchange(*line, 3,
        PlayerWorld::Answer(
            R"("receive":{"swid":4,"stk":6,"emt":0,"ils":[{"iid":16,"cnt":4}]},"iid":17,"cnt":10,"free_pt":28,"paid_pt":5)"));

    EXPECT_NE(world.LastBody().find(R"("id":7001,"swid":4,"swcnt":3})"), std::string::npos) << world.LastBody();
    EXPECT_EQ(completions, std::vector<std::int32_t> { 6 });
    EXPECT_EQ(raidPointsAtCompletion, 10) << "the cost item is set before the completion";
    // The received cnt is the new total and not an increase: the player held 1, and adding 4 would
    // have given 5.
    EXPECT_EQ(world.User().GetItemInfo(16)->Count(), 4) << "the items received are merged";
    EXPECT_EQ(world.User().UserInfo->free_pt, 28);
    EXPECT_FALSE(boxScreen->back) << "no box, no box screen";
}

TEST_F(RaidShopExchange, ABoxLineOpensTheResultScreenWithTheSpawnedBossAndTheWayBack)
{
    // Reward category 7 with sales 1 leads to box 2. One exchange at 30 leaves 10 of the 40 held.
    auto line = Line(R"({"swid":1,"rpcg":7,"rpcnt":1,"stk":3,"mstk":3,"ctcg":4,"ctiid":17,"ctv":30})");
    ASSERT_TRUE(line);
    Exchange(*line, 1,
        PlayerWorld::Answer(R"("receive":{"swid":1,"stk":2,"emt":5,"uls":[{"tuid":10009,"uid":1001,"rk":1,"cnt":1}]},"iid":17,"cnt":10,)"
                            R"("free_pt":30,"paid_pt":5,"raid":{"rbid":90010,"chid":112,"e_sec":3600,"bshp":20000,"rdnm":"雪原の魔狼"})"));

    // Asserted first because an empty value would mean that StartMenu never ran, which makes the
    // checks on its other arguments pointless.
    ASSERT_EQ(boxScreen->back, std::optional<std::string>("RaidShopMenu"));
    EXPECT_EQ(boxScreen->boxId, 2);
    EXPECT_EQ(boxScreen->units, 1u);
    EXPECT_TRUE(boxScreen->spawned);
    EXPECT_EQ(boxScreen->spawnedBoss, 90010);
    // Card 10009 was handed to the screen, which counted one unit, but it is not yet among the
    // player's units.
    EXPECT_FALSE(world.User().GetUnitInfo(TransactionId { 10009 })) << "the screen merges the box's cards";
    // Unlike the card, the emt of 5 has to reach the player without any help from the recording
    // screen, which merges nothing.
    EXPECT_EQ(world.User().GetEnahceMaterialCount(), 5) << "the material received is applied here";
    EXPECT_EQ(completions, std::vector<std::int32_t> { 2 });
}

TEST_F(RaidShopExchange, AFailureChangesNothingAndEndsInTheErrorAction)
{
    auto line = Line(R"({"swid":4,"rpcg":4,"rpcnt":1,"stk":9,"mstk":10,"ctcg":4,"ctiid":17,"ctv":10})");
    ASSERT_TRUE(line);
    // Swaps the single character at index 10 of a normal answer for 16, which the exchange must
    // report as ShortageOfPoint. The index depends on how PlayerWorld::Answer begins its text, so
    // a change there has to be followed here.
    Exchange(*line, 5, PlayerWorld::Answer("").replace(10, 1, "16"));
    EXPECT_EQ(errors, std::vector<APIResultCode> { APIResultCode::ShortageOfPoint });
    EXPECT_TRUE(completions.empty());
    // The line keeps its stock of 9 and the player all 40 of item 17, since neither may move
    // before an answer succeeds.
    EXPECT_EQ(line->Stock(), 9);
    EXPECT_EQ(world.User().GetItemInfo(17)->Count(), 40);

    // Queues both replies by hand, a plain Ok and then a body that cannot be parsed.
    world.transport.Script(platform::http::FakeReply::Ok(PlayerWorld::Ok));
    world.transport.Script(platform::http::FakeReply::Ok("not json"));
    // An empty completion is allowed, as OnShopGet tests it before the call.
    line->OnShopGet(1, {}, [this](APIResultCode code) { errors.push_back(code); });
    world.RunRequests();
    // One error is left from the first exchange, so the second brings the count to 2.
    EXPECT_EQ(errors.size(), 2u) << "an unreadable answer still reaches the caller";
    EXPECT_EQ(errors.back(), APIResultCode::Undefined);
}

TEST_F(RaidShopExchange, AnIconLineKnowsWhetherThePlayerOwnsTheIcon)
{
    auto& t = world.Tables();
    world.Add(t.RewardDatas, R"({"reward_id":5014,"reward_type":5,"reward_target_id":5})");
    world.Add(t.SalesDatas, R"({"sales_id":3,"reward_id":5014})");
    // Links again because reward 5014 and sales 3 were added after the fixture's own link.
    world.Link(t.RewardDatas, t.SalesDatas);
    auto line = Line(R"({"swid":3,"rpcg":5,"rpcnt":1,"mstk":-1,"ctcg":4,"ctiid":17,"ctv":10})");
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->HasFavoriteIcon());
    // The row's tiid is 1 and its iid is 5, so only a match on iid finds the reward's target 5.
    world.User().FavoriteIconInfoList = *DataElementUtil::GetDataElements<FavoriteIconInfo>(R"([{"tiid":1,"iid":5}])");
    EXPECT_TRUE(line->HasFavoriteIcon());
    // Sales 4 gives reward 5010 of type 4, so the answer is false although the player now owns an
    // icon.
    EXPECT_FALSE(Line(R"({"swid":4,"rpcg":4,"ctcg":4,"ctiid":17,"ctv":10})")->HasFavoriteIcon()) << "an item line";
}

}
