// A held treasure box: its status and gem price against the clock, its name,
// and starting and opening it against a scripted server.

#include "data/master/FavoriteIconData.h"
#include "data/master/ItemData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/TreasureBoxData.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/OpenBoxResponse.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/UserInfo.h"
#include "data/testing/PlayerWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Brenmar;
using namespace Brenmar::Data;
using Testing::PlayerWorld;

// Dereferences the parse result without a check, so the text has to be a date that parses.
DateTime At(std::string_view text) { return *DateTime::Parse(text); }

// Gives each test a fresh world whose player has 35 gems, 10 enhancement material, two keys (item
// 40) and two held boxes. The login clock stands at 10:00; box 900 has no open time and box 901
// opens at 11:00, an hour later.
class TreasureBoxes : public ::testing::Test {
protected:
    TreasureBoxes()
    {
        auto& t = world.Tables();
        // A cost of 7 is low enough for a wait of just over an hour to reach the cap; box 2 costs
        // 0 for the free cases.
        world.Add(t.TreasureBoxDatas, R"({"treasure_box_id":1,"name":"銀の宝箱","cost":7,"cost_item_id":40})");
        world.Add(t.TreasureBoxDatas, R"({"treasure_box_id":2,"name":"木箱","cost":0})");
        world.Add(t.QuestChapterDatas, R"({"chapter_id":101,"name":"森"})");
        world.Add(t.ItemDatas, R"({"item_id":40,"name":"銀の鍵"})");
        world.Add(t.FavoriteIconDatas, R"({"icon_id":3})");
        auto& user = world.User();
        // 30 free and 5 paid gems make the total of 35 that the failed opening must leave alone.
        user.UserInfo = DataElementUtil::GetDataElement<UserInfo>(R"({"free_pt":30,"paid_pt":5,"staitem":10})");
        user.ItemInfoList = *DataElementUtil::GetDataElements<ItemInfo>(R"([{"iid":40,"cnt":2}])");
        user.TreasureBoxInfoList = *DataElementUtil::GetDataElements<TreasureBoxInfo>(
            R"([{"ttid":900,"tid":1,"ot":"","dcid":101},{"ttid":901,"tid":1,"ot":"2026/12/26 11:00:00","dcid":0}])");
        // Linking looks masters up by id, so it comes after both the tables and the player's lists
        // are filled. The names and prices of the held boxes depend on it.
        DataElementUtil::OnRegisteredAllDataLayzSetup();
    }

    static std::shared_ptr<TreasureBoxInfo> Box(std::int32_t tid, std::string ot)
    {
        // This box never joins the player's list, so it is linked by hand below. The text leaves
        // out dcid, which stays 0.
        auto box = DataElementUtil::GetDataElement<TreasureBoxInfo>(
            "{\"ttid\":1,\"tid\":" + std::to_string(tid) + ",\"ot\":\"" + ot + "\"}", false);
        box->LazySetup();
        return box;
    }

    // Box 900, whose unlock has not been started: its ot is empty and its status is StillOpen
    // until a test sets a time.
    TreasureBoxInfo& Unlocked() { return *world.User().TreasureBoxInfoList[0]; }
    TreasureBoxInfo& Unlocking() { return *world.User().TreasureBoxInfoList[1]; }

    PlayerWorld world;
};

TEST_F(TreasureBoxes, StatusAndGemCostFollowTheClock)
{
    struct Case {
        char const* what;
        std::int32_t tid;
        std::string ot;
        char const* now;
        TreasureBoxStatus status;
        std::int32_t gems;
    };
    // The rows sit on both sides of each boundary: the moment of opening, one full ten-minute step
    // and the second after it, and the cap. Five hours would be 30 gems but cost 7, and the free
    // box shows that the cap of 0 wins over the minimum of one gem.
    Case const cases[] = {
        { "not started: the full cost", 1, "", "2026/12/26 10:00:00", TreasureBoxStatus::StillOpen, 7 },
        { "0 minutes left", 1, "2026/12/26 11:00:00", "2026/12/26 11:00:00", TreasureBoxStatus::Complete, 0 },
        { "past its time", 1, "2026/12/26 11:00:00", "2026/12/27 09:00:00", TreasureBoxStatus::Complete, 0 },
        { "1 second left", 1, "2026/12/26 11:00:00", "2026/12/26 10:59:59", TreasureBoxStatus::Unlocking, 1 },
        { "9 minutes left", 1, "2026/12/26 11:00:00", "2026/12/26 10:51:00", TreasureBoxStatus::Unlocking, 1 },
        { "10 minutes left", 1, "2026/12/26 11:00:00", "2026/12/26 10:50:00", TreasureBoxStatus::Unlocking, 1 },
        { "10 minutes 1 second left", 1, "2026/12/26 11:00:00", "2026/12/26 10:49:59", TreasureBoxStatus::Unlocking, 2 },
        { "11 minutes left", 1, "2026/12/26 11:00:00", "2026/12/26 10:49:00", TreasureBoxStatus::Unlocking, 2 },
        { "59 minutes left", 1, "2026/12/26 11:00:00", "2026/12/26 10:01:00", TreasureBoxStatus::Unlocking, 6 },
        { "61 minutes left", 1, "2026/12/26 11:00:00", "2026/12/26 09:59:00", TreasureBoxStatus::Unlocking, 7 },
        { "longer than the cost covers", 1, "2026/12/26 11:00:00", "2026/12/26 06:00:00", TreasureBoxStatus::Unlocking, 7 },
        { "a free box while unlocking", 2, "2026/12/26 11:00:00", "2026/12/26 10:30:00", TreasureBoxStatus::Unlocking, 0 },
        { "a free box not started", 2, "", "2026/12/26 10:00:00", TreasureBoxStatus::StillOpen, 0 },
    };
    for (auto const& c : cases) {
        auto const box = Box(c.tid, c.ot);
        // The moment is passed in, so the rows are independent of the world's clock.
        auto const now = At(c.now);
        EXPECT_EQ(box->GetStatus(now), c.status) << c.what;
        EXPECT_EQ(box->GetGemCost(now), c.gems) << c.what;
        // Both questions must agree with the status; for StillOpen both answers are false.
        EXPECT_EQ(box->CanOpen(now), c.status == TreasureBoxStatus::Complete) << c.what;
        EXPECT_EQ(box->IsUnlocking(now), c.status == TreasureBoxStatus::Unlocking) << c.what;
    }

    // Without a moment given, the server-relative clock (the login's 10:00 here).
    EXPECT_EQ(Unlocking().GetStatus(), TreasureBoxStatus::Unlocking);
    // From 10:00 to 11:00 are 60 minutes, exactly 6 steps, which is still below the cap of 7.
    EXPECT_EQ(Unlocking().GetGemCost(), 6);
    // No table row has id 99. The hour left would be worth 6 gems, but the missing master makes
    // the cap 0.
    auto const noMaster = Box(99, "2026/12/26 11:00:00");
    EXPECT_EQ(noMaster->GetGemCost(At("2026/12/26 10:00:00")), 0) << "a box without its master costs nothing rather than failing";
}

TEST_F(TreasureBoxes, NamedByChapterThenBox)
{
    // Box 900 has dcid 101 and gets the chapter in front; box 901 has dcid 0, which matches no
    // chapter, and shows the box name alone.
    EXPECT_EQ(Unlocked().Name(), "森の銀の宝箱");
    EXPECT_EQ(Unlocking().Name(), "銀の宝箱");
    // The chapter that was not found for box 901 must not count as a load error.
    EXPECT_FALSE(world.LoadFailed());
}

TEST_F(TreasureBoxes, SetTimeTakesTheAnswersOpenTime)
{
    // The answer is scripted before the request is made, and the results are read only after
    // RunRequests has delivered it.
    world.ScriptAppInfoFirst(PlayerWorld::Answer(R"("bx":{"ttid":900,"tid":1,"ot":"2026/12/26 12:30:00","dcid":101})"));
    std::shared_ptr<TreasureBoxInfo> completed;
    int errors = 0;
    Unlocked().OnSetTime([&](auto const& box) { completed = box; }, [&] { ++errors; });
    world.RunRequests();

    // Compares identity, not content: the answer brings a box 900 of its own, but the completion
    // must get the object in the player's list.
    ASSERT_EQ(completed.get(), &Unlocked()) << "the held box is completed";
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Unlocked().ot, "2026/12/26 12:30:00");
    EXPECT_EQ(Unlocked().GetStatus(), TreasureBoxStatus::Unlocking);
    EXPECT_EQ(Unlocked().GetGemCost(), 7) << "150 minutes cost 15, capped at 7";
    // The closing brace in the searched text also checks that no field follows ttid.
    EXPECT_NE(world.LastBody().find(R"("id":7001,"ttid":900})"), std::string::npos) << world.LastBody();
}

TEST_F(TreasureBoxes, AFailedRequestLeavesTheBoxAsItWas)
{
    struct Case {
        char const* what;
        std::string answer;
    };
    // The failures arise at different depths: the server refuses, the box is absent, or Setup
    // throws on a text that is no date. None may reach the held box.
    Case const cases[] = {
        { "a result error", R"({"result":1,"server_time":"2026/12/26 10:00:00"})" },
        { "a success without its box", PlayerWorld::Answer("") },
        { "an open time that is no date", PlayerWorld::Answer(R"("bx":{"ttid":900,"tid":1,"ot":"soon"})") },
    };
    // The rows share one held box, so a change made by one would also show in those after it.
    for (auto const& c : cases) {
        world.ScriptAppInfoFirst(c.answer);
        int completions = 0;
        int errors = 0;
        Unlocked().OnSetTime([&](auto const&) { ++completions; }, [&] { ++errors; });
        world.RunRequests();
        EXPECT_EQ(completions, 0) << c.what;
        // Exactly one call: the error action must be neither skipped nor repeated.
        EXPECT_EQ(errors, 1) << c.what;
        EXPECT_EQ(Unlocked().ot, "") << c.what;
        EXPECT_EQ(Unlocked().GetStatus(), TreasureBoxStatus::StillOpen) << c.what;
    }

    world.ScriptAppInfoFirst(R"({"result":1,"server_time":"2026/12/26 10:00:00"})");
    int errors = 0;
    Unlocking().OnOpenBox(TreasureBoxOpenType::Gem, [](auto const&) { FAIL() << "no completion on failure"; }, [&] { ++errors; });
    world.RunRequests();
    EXPECT_EQ(errors, 1);
    // Gems and the mission flag are the first things a successful opening touches, so both
    // unchanged shows that none of it was applied.
    EXPECT_EQ(world.User().GetGemCount(), 35);
    EXPECT_FALSE(world.User().NeedRankMissionUpdate);
}

TEST_F(TreasureBoxes, OpeningAppliesEverythingBeforeTheCompletion)
{
    struct Case {
        TreasureBoxOpenType type;
        // The expected count of item 40 afterwards. It starts at 2, and only the Item row takes
        // the answer's count of 1.
        std::int32_t keys;
    };
    Case const cases[] = {
        { TreasureBoxOpenType::Time, 2 },
        { TreasureBoxOpenType::Gem, 2 },
        { TreasureBoxOpenType::Item, 1 },
    };
    for (auto const& c : cases) {
        // OnOpenBox leaves the box in the list, so every row can open the same one, but the player
        // must be put back first. Otherwise the material would grow to 14, 18 and 22, and the
        // first row's icon would already be owned in the next.
        world.User().NeedRankMissionUpdate = false;
        world.User().ItemInfoList[0]->cnt = 2;
        world.User().FavoriteIconInfoList.clear();
        world.User().UserInfo->staitem = 10;
        // The receipt's numbers differ from the outer ones, 9 keys against 1 and 50 free gems
        // against 80, so reading a value from the wrong level fails an expectation.
        world.ScriptAppInfoFirst(PlayerWorld::Answer(R"("receive":{"item":[{"iid":40,"cnt":9}],"icon":[{"tiid":77,"iid":3}],"free_pt":50,"emt":4},)"
                                                     R"("iid":40,"cnt":1,"free_pt":80,"paid_pt":0,"misls":[])"));
        auto const type = static_cast<int>(c.type);
        bool completed = false;
        // The state is checked inside the completion because only there does it prove the order;
        // after RunRequests a late update would look the same.
        Unlocking().OnOpenBox(c.type,
            [&](OpenBoxResponse const& answer) {
                completed = true;
                auto& user = world.User();
                EXPECT_TRUE(user.NeedRankMissionUpdate) << type;
                EXPECT_EQ(user.GetFreeGemCount(), 80) << type << ": the answer's total, the receipt's 50 inside it";
                EXPECT_EQ(user.GetPaidGemCount(), 0) << type;
                EXPECT_EQ(user.GetItemCount(40), c.keys) << type << ": only a key opening sets the key's count";
                // 10 held plus the receipt's emt of 4.
                EXPECT_EQ(user.GetEnahceMaterialCount(), 14) << type << ": the material received is added";
                EXPECT_EQ(user.FavoriteIconInfoList.size(), 1u) << type << ": the icon received is owned";
                EXPECT_TRUE(answer.Receive()->GetItemInfos().has_value()) << "the cards and items are the result screen's";
            },
            [] { FAIL(); });
        world.RunRequests();
        // Without this flag a completion that never ran would skip its expectations unnoticed.
        EXPECT_TRUE(completed) << type;
        // The open type travels as its number in op, the last field of the request.
        EXPECT_NE(world.LastBody().find("\"ttid\":901,\"op\":" + std::to_string(type) + "}"), std::string::npos) << world.LastBody();
    }
}

}
