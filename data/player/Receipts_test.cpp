// The records that hand out rewards: what the requests send, how answers with
// and without a spawn validate, and how a receipt's absent lists read.

#include "data/master/FavoriteIconData.h"
#include "data/master/ProductData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/master/TreasureBoxData.h"
#include "data/master/UnitData.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/OpenBoxResponse.h"
#include "data/player/PlayerAPI.h"
#include "data/player/PresentGetResponse.h"
#include "data/player/ProductInfo.h"
#include "data/player/ReceiveInfo.h"
#include "data/player/RewardInfo.h"
#include "data/player/SetTimeResponse.h"
#include "data/player/ShopGetResponse.h"
#include "data/player/ShopInfo.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/testing/PlayerWorld.h"
#include "foundation/RecordJson.h"
#include "net/OpenBoxRequest.h"
#include "net/PresentGetRequest.h"
#include "net/ShopGetRequest.h"
#include "platform/engine/GameService.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Brenmar;
using namespace Brenmar::Data;
using Testing::PlayerWorld;

// The keys after the request base's `device_type` and `ts`.
template<typename T>
std::string OwnKeys(T const& request)
{
    // Cuts at the first comma after `ts` and puts the opening brace back, so
    // `{"device_type":1,"ts":5,"id":7}` becomes `{"id":7}`. A request with no key after `ts` would
    // keep its whole text behind an extra brace.
    auto const text = Json::Write(request);
    auto const afterStamp = text.find(",", text.find("\"ts\":"));
    return "{" + text.substr(afterStamp + 1);
}

// Whole strings are compared, so an added, missing or reordered key fails, as does a changed enum
// number: here Mission goes out as 2 and Single as 2.
TEST(ReceiptRequests, KeysInOrder)
{
    EXPECT_EQ(OwnKeys(Net::PresentGetRequest{ 7, Net::ProcessType::Mission, Net::ReceiveType::Single, std::vector<std::uint32_t> { 11, 12 } }),
        R"({"id":7,"ptp":2,"rcg":2,"pridls":[11,12]})");
    // With the last two arguments left out, the receive type goes out as 1 and the id list as
    // null; neither key is dropped.
    EXPECT_EQ(OwnKeys(Net::PresentGetRequest{ 7, Net::ProcessType::Present }), R"({"id":7,"ptp":1,"rcg":1,"pridls":null})")
        << "receiving everything names no ids";
    EXPECT_EQ(OwnKeys(Net::ShopGetRequest{ 7, 501, 3 }), R"({"id":7,"swid":501,"swcnt":3})");
    // The box id is larger than 32 bits can hold, so this also fails if the id is narrowed on its
    // way to the text.
    EXPECT_EQ(OwnKeys(Net::OpenBoxRequest{ 7, 900000000001, 2 }), R"({"id":7,"ttid":900000000001,"op":2})");
}

// Each test gets a new world with this small master set. The ids 99 and 555 are used below as
// unknown ones, so no row may be added under them.
class ReceiptRecords : public ::testing::Test {
protected:
    ReceiptRecords()
    {
        // The unit and its rank row match the `uid` 1001 and `rk` 1 of the units in the receipts
        // below; the two chapters serve the box's drop chapter (101) and the raid (901).
        auto& t = world.Tables();
        world.Add(t.UnitDatas, R"({"unit_id":1001})");
        world.Add(t.UnitRankDatas, R"({"unit_id":1001,"rank":1})");
        world.Add(t.FavoriteIconDatas, R"({"icon_id":3,"name":"猫"})");
        world.Add(t.TreasureBoxDatas, R"({"treasure_box_id":1,"name":"銀の宝箱","cost":7})");
        world.Add(t.QuestChapterDatas, R"({"chapter_id":101,"name":"森"})");
        world.Add(t.QuestChapterDatas, R"({"chapter_id":901,"chapter_type":5,"name":"竜"})");
        world.Add(t.SalesDatas, R"({"sales_id":501,"name":"鍵"})");
        world.Add(t.ProductDatas, R"({"id":31,"name":"ダイヤ","price":1200})");
    }

    template<typename T>
    static std::shared_ptr<T> Answer(std::string_view keys)
    {
        // Only reads the answer from the given keys; the tests call Validation() themselves, so
        // they can also look at an answer that fails it.
        auto answer = std::make_shared<T>(Json::ReadText<T>(PlayerWorld::Answer(keys)));
        return answer;
    }

    PlayerWorld world;
};

// The same keys are read as both answer types, which must judge a receipt and a spawn alike.
TEST_F(ReceiptRecords, BoxAndExchangeAnswersValidateTheirSpawn)
{
    struct Case {
        char const* what;
        std::string keys;
        bool valid;
        bool spawn;
    };
    // An empty object is enough: the receipt only has to be present, not to hold a reward.
    std::string const receipt = R"("receive":{})";
    // The last two rows each single out one cause. Boss 5 with chapter 901 is a good spawn, so
    // only the missing receipt can fail that row; boss 5 with chapter 0 fails a success, but
    // passes where `result` is 1. An answer that fails can still report its spawn.
    Case const cases[] = {
        { "no spawn record", receipt, true, false },
        { "a spawn without a boss is dropped", receipt + R"(,"raid":{"rbid":0,"chid":0})", true, false },
        { "a boss without a chapter", receipt + R"(,"raid":{"rbid":5,"chid":0})", false, true },
        { "a boss with its chapter", receipt + R"(,"raid":{"rbid":5,"chid":901,"e_sec":90,"rdnm":"竜"})", true, true },
        { "a success without its receipt", R"("raid":{"rbid":5,"chid":901})", false, true },
        { "a failed call is not looked into", R"("result":1,"raid":{"rbid":5,"chid":0})", true, true },
    };
    for (auto const& c : cases) {
        auto const open = Answer<OpenBoxResponse>(c.keys);
        auto const shop = Answer<ShopGetResponse>(c.keys);
        // Validation runs before the spawn is asked for, so the expected spawn values are those of
        // an answer already validated.
        EXPECT_EQ(open->Validation(), c.valid) << c.what;
        EXPECT_EQ(shop->Validation(), c.valid) << c.what;
        EXPECT_EQ(open->IsSpawnRaid(), c.spawn) << c.what;
        EXPECT_EQ(shop->IsSpawnRaid(), c.spawn) << c.what;
    }

    auto const spawned = Answer<OpenBoxResponse>(receipt + R"(,"raid":{"rbid":5,"chid":901,"e_sec":90,"bshp":3000,"rdnm":"竜"})");
    ASSERT_TRUE(spawned->Validation());
    auto const& boss = *spawned->SpawnRaid();
    // The comparison is exact, so it needs the device clock to stand still between the two
    // readings; the remaining seconds below rest on the same thing and stay at the full 90.
    EXPECT_EQ(boss.RaidBossEscapeDateTime(), platform::engine::DeviceNow() + std::chrono::seconds(90)) << "the raid countdown: device now plus e_sec";
    EXPECT_EQ(boss.RaidBossEscapeRemainSeconds(), 90);
    EXPECT_EQ(boss.RaidBossEscapeRemainSec(), 90);
    ASSERT_NE(boss.RaidBossChapterData(), nullptr);
    EXPECT_EQ(boss.RaidBossChapterData()->name, "竜");

    // The same missing receipt passes with `result` 1 and fails without it.
    auto const failedCall = Answer<PresentGetResponse>(R"("result":1)");
    EXPECT_TRUE(failedCall->Validation());
    EXPECT_FALSE(Answer<PresentGetResponse>("")->Validation()) << "a success must say what was received";
}

// Two receipts treat a missing array differently: the present's gives an empty list that can be
// looped over at once, the box's gives none and has to be checked first.
TEST_F(ReceiptRecords, AbsentListsReadEmptyButAnOpenedBoxKeepsThemAbsent)
{
    auto const present = Answer<PresentGetResponse>(R"("receive":{"pridls":[4],"free_pt":20,"emt":5,"uls":[{"tuid":1,"uid":1001,"rk":1,"cnt":2}]})");
    ASSERT_TRUE(present->Validation());
    auto const& gift = *present->Receive();
    EXPECT_TRUE(gift.ItemInfos().empty());
    EXPECT_EQ(gift.FreePoint(), 20u);
    EXPECT_EQ(gift.EnhanceMaterial(), 5);
    auto const units = gift.GetUnitInfos();
    ASSERT_EQ(units.size(), 1u);
    ASSERT_NE(units[0]->UnitData(), nullptr) << "the linking accessor links";

    // One receipt covers the states of an array: `unit` holds a record and a null, `icon` is there
    // but empty, and the item and skill arrays are absent.
    auto const box = Answer<OpenBoxResponse>(R"("receive":{"unit":[{"tuid":1,"uid":1001,"rk":1,"cnt":2},null],"icon":[],"emt":3})");
    ASSERT_TRUE(box->Validation());
    auto const& contents = *box->Receive();
    EXPECT_FALSE(contents.GetItemInfos().has_value()) << "no item array: none, not an empty one";
    EXPECT_FALSE(contents.GetSkillInfos().has_value());
    ASSERT_TRUE(contents.GetFavoriteIconInfos().has_value());
    EXPECT_TRUE(contents.GetFavoriteIconInfos()->empty());
    auto const boxUnits = contents.GetUnitInfos();
    ASSERT_TRUE(boxUnits.has_value());
    // Two entries went in and one comes out, because Linked skips the null; the size is asserted
    // first so that front() has an element to return.
    ASSERT_EQ(boxUnits->size(), 1u) << "a null entry is left out";
    EXPECT_NE(boxUnits->front()->UnitData(), nullptr);
    EXPECT_EQ(contents.EnhanceMaterial(), 3);
    // Reading the lists links their records, so this also shows that no master was missing on the
    // way.
    EXPECT_FALSE(world.LoadFailed());
}

// A record whose master is unknown still parses; the fault shows only in the world's load error
// after LazySetup. Each kind is tried with an id that has a master and with 99, which has none.
TEST_F(ReceiptRecords, PlayerRecordsLinkTheirMastersUnderTheDataCheck)
{
    struct Case {
        char const* what;
        // Reading is held back in a function so that it happens inside the loop, after the load
        // error is cleared, and not while the table is being built.
        std::function<std::shared_ptr<DataElementBase>()> read;
        bool fails;
    };
    Case const cases[] = {
        { "box", [] { return DataElementUtil::GetDataElement<TreasureBoxInfo>(R"({"ttid":1,"tid":1,"dcid":101})"); }, false },
        { "box of no master", [] { return DataElementUtil::GetDataElement<TreasureBoxInfo>(R"({"ttid":1,"tid":99})"); }, true },
        { "shop line", [] { return DataElementUtil::GetDataElement<ShopInfo>(R"({"swid":501})"); }, false },
        { "shop line of no master", [] { return DataElementUtil::GetDataElement<ShopInfo>(R"({"swid":99})"); }, true },
        { "product", [] { return DataElementUtil::GetDataElement<ProductInfo>(R"({"pdid":31})"); }, false },
        { "product of no master", [] { return DataElementUtil::GetDataElement<ProductInfo>(R"({"pdid":99})"); }, true },
        { "icon", [] { return DataElementUtil::GetDataElement<FavoriteIconInfo>(R"({"tiid":8,"iid":3})"); }, false },
        { "icon of no master", [] { return DataElementUtil::GetDataElement<FavoriteIconInfo>(R"({"tiid":8,"iid":99})"); }, true },
    };
    for (auto const& c : cases) {
        // Without this, an error raised by one row would still be seen by the next, and the good
        // row after a bad one would fail.
        world.ClearLoadError();
        auto const record = c.read();
        ASSERT_NE(record, nullptr) << c.what;
        record->LazySetup();
        EXPECT_EQ(world.LoadFailed(), c.fails) << c.what;
    }
}

// Chapter 101 (森) and box 1 (銀の宝箱) join with の to give 森の銀の宝箱. Chapter 555 is unknown, so only the
// box's own name is left.
TEST_F(ReceiptRecords, BoxNameJoinsChapterAndBox)
{
    auto const dropped = DataElementUtil::GetDataElement<TreasureBoxInfo>(R"({"ttid":1,"tid":1,"dcid":101})");
    auto const unknownChapter = DataElementUtil::GetDataElement<TreasureBoxInfo>(R"({"ttid":2,"tid":1,"dcid":555})");
    // The names are read after the set-up step, which is where the records get their masters.
    dropped->LazySetup();
    unknownChapter->LazySetup();
    EXPECT_EQ(dropped->Name(), "森の銀の宝箱");
    EXPECT_EQ(unknownChapter->Name(), "銀の宝箱");
    EXPECT_EQ(unknownChapter->DropQuestChapterData(), nullptr);
    EXPECT_FALSE(world.LoadFailed()) << "a missing drop chapter only shortens the name";
    EXPECT_THROW(DataElementUtil::GetDataElement<TreasureBoxInfo>(R"({"ttid":3,"tid":1,"ot":"soon"})"), std::exception)
        << "an open time that is no date fails the answer";

    auto answer = Json::ReadText<SetTimeResponse>(PlayerWorld::Answer(R"("bx":{"ttid":1,"tid":1,"ot":"2026/12/26 11:00:00","dcid":101})"));
    ASSERT_TRUE(answer.Validation());
    ASSERT_NE(answer.TreasureBoxInfo(), nullptr);
    // The `ot` text has to lie exactly 3600 seconds after the fixed test time, so a change to
    // either needs the same change to the other.
    EXPECT_EQ(answer.TreasureBoxInfo()->OpenTime(), DateTime::FromTicks(Net::Testing::FixedTicks).AddSeconds(3600));
    EXPECT_FALSE(Json::ReadText<SetTimeResponse>(PlayerWorld::Answer("")).Validation()) << "a success without its box";
    // The bad open time that throws when a box is read alone does not throw out of ReadText here;
    // it shows as an answer that fails Validation.
    EXPECT_FALSE(Json::ReadText<SetTimeResponse>(PlayerWorld::Answer(R"("bx":{"ttid":1,"ot":"soon"})")).Validation());
}

// A new row has no reward id and is not valid. This test needs master tables only, so it makes its
// own world instead of using the fixture.
TEST(RewardRows, NeedARewardId)
{
    Data::Testing::MasterWorld world;
    world.Add(world.Tables().RewardDatas, R"({"reward_id":4,"reward_type":8})");
    RewardInfo row;
    EXPECT_FALSE(row.Validation());
    row.rwid = 4;
    EXPECT_TRUE(row.Validation());
    EXPECT_NE(row.RewardData(), nullptr);
    // Moving the id from 4 to an unknown 5 turns the result to null, so the look-up follows the
    // field and does not keep the record found before.
    row.rwid = 5;
    EXPECT_EQ(row.RewardData(), nullptr);
}

}

namespace {

TEST_F(ReceiptRecords, IconsMergeByTransactionIdAndBoxesLeaveByTheirs)
{
    auto& user = world.User();
    user.UpdateFavoriteIconInfos(*DataElementUtil::GetDataElements<FavoriteIconInfo>(R"([{"tiid":8,"iid":3}])"));
    // Transaction 8 comes again with another icon, 9 is new, and a null follows. Two icons must
    // remain: the stored 8 and the new 9.
    auto later = *DataElementUtil::GetDataElements<FavoriteIconInfo>(R"([{"tiid":8,"iid":99},{"tiid":9,"iid":3}])");
    later.push_back(nullptr);
    user.UpdateFavoriteIconInfos(later);
    ASSERT_EQ(user.FavoriteIconInfoList.size(), 2u);
    EXPECT_EQ(user.FavoriteIconInfoList[0]->IconId(), 3) << "an owned icon is kept as it was";
    EXPECT_NE(user.FavoriteIconInfoList[1]->FavoriteIconData(), nullptr) << "a new one is linked";
    // Icon 99 has no master, so linking the repeated record would have raised the load error; it
    // has to be skipped before any linking.
    EXPECT_FALSE(world.LoadFailed());

    for (std::int64_t ttid = 1; ttid <= 5; ++ttid) {
        auto box = std::make_shared<TreasureBoxInfo>();
        box->ttid = ttid;
        user.AddTreasureBoxInfoList(box);
    }
    // A null box must not be stored: were it counted, there would be six here and the check for 5
    // boxes would fail.
    user.AddTreasureBoxInfoList(nullptr);
    EXPECT_FALSE(user.IsMaxTreasureBox()) << "5 boxes";
    // The limit is reached at exactly six boxes, so this single addition turns the answer from
    // false to true.
    user.AddTreasureBoxInfoList(std::make_shared<TreasureBoxInfo>());
    EXPECT_TRUE(user.IsMaxTreasureBox()) << "6 boxes";
    user.RemoveTreasureBoxInfoList(TransactionId(3));
    // No box has id 42, so this removal changes nothing; the count goes from 6 to 5 through id 3
    // alone.
    user.RemoveTreasureBoxInfoList(TransactionId(42));
    EXPECT_EQ(user.TreasureBoxInfoList.size(), 5u);
    EXPECT_EQ(user.GetTreasureBoxInfo(TransactionId(3)), nullptr);
    EXPECT_NE(user.GetTreasureBoxInfo(TransactionId(4)), nullptr);
}

}

namespace {

// Each player call must post two requests, AppInfo and then its own, with the expected keys in the
// second body.
TEST_F(ReceiptRecords, TheRequestsGoAppInfoFirstWithTheirKeys)
{
    struct Case {
        char const* path;
        std::function<void()> send;
        char const* keys;
    };
    // A generic lambda, so one callback fits the different answer types of the calls.
    auto ignore = [](auto const&) { };
    // Each expected text runs from `id` to the closing brace, so a reordered or added last key
    // fails while the keys in front are ignored. None of the calls passes 7001; it comes from the
    // world. ShopGet without a count must send 1.
    Case const cases[] = {
        { "/PresentGet", [&] { PlayerAPI::RequestPresentGet(Net::ProcessType::Present, Net::ReceiveType::Single, { 4, 5 }, ignore, {}); },
            R"("id":7001,"ptp":1,"rcg":2,"pridls":[4,5]})" },
        { "/PresentGet", [&] { PlayerAPI::RequestPresentGetAll(Net::ProcessType::Mission, ignore, {}); },
            R"("id":7001,"ptp":2,"rcg":1,"pridls":null})" },
        { "/ShopGet", [&] { PlayerAPI::RequestShopGet(501, ignore, {}); }, R"("id":7001,"swid":501,"swcnt":1})" },
        { "/ShopGet", [&] { PlayerAPI::RequestShopGet(501, 12, ignore, {}); }, R"("id":7001,"swid":501,"swcnt":12})" },
        { "/OpenBox", [&] { PlayerAPI::RequestOpenBox(900, TreasureBoxOpenType::Gem, ignore, {}); }, R"("id":7001,"ttid":900,"op":1})" },
        { "/SetTime", [&] { PlayerAPI::RequestSetTime(900, ignore, {}); }, R"("id":7001,"ttid":900})" },
        { "/DeleteBox", [&] { PlayerAPI::RequestDeleteBox(900, ignore, {}); }, R"("id":7001,"ttid":900})" },
    };
    for (auto const& c : cases) {
        // The transport keeps the posts of earlier rows, so each row is measured from the count
        // before it.
        auto const before = world.transport.Posted().size();
        // The answers are set up before the call is sent, so they are ready when RunRequests works
        // through the queue.
        world.ScriptAppInfoFirst(PlayerWorld::Ok);
        c.send();
        world.RunRequests();
        auto const& posted = world.transport.Posted();
        // Asserted, not just expected, because the lines below index both new posts.
        ASSERT_EQ(posted.size(), before + 2) << c.path;
        EXPECT_NE(posted[before].url.find("/AppInfo?"), std::string::npos) << c.path;
        // The question mark ends the path, so a longer name that starts the same way does not
        // match.
        EXPECT_NE(posted[before + 1].url.find(std::string(c.path) + "?"), std::string::npos) << c.path;
        EXPECT_NE(posted[before + 1].body.find(c.keys), std::string::npos) << c.path << ": " << posted[before + 1].body;
    }
}

}
