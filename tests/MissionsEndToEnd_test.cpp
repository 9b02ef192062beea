// A mission cleared by a quest skip and its reward received, against the
// local server over loopback on a copy of the fixture world where mission 4
// (ten goblins, 4002) stands at 9 of 10: chapter 101, cleared and skippable,
// has three goblins among its enemies.
#include "data/DB.h"
#include "data/DataElementUtil.h"
#include "data/player/ItemInfo.h"
#include "data/player/MissionInfo.h"
#include "data/player/MissionListInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/PresentGetResponse.h"
#include "data/player/QuestSkipResponse.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/DataLoadCheck.h"
#include "net/ProcessType.h"
#include "net/ReceiveType.h"
#include "tests/PlayerOverLoopback.h"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

using namespace Brenmar;
using namespace Brenmar::Data;

// The shipped world with mission 4 one goblin short.
struct MissionWorld {
    MissionWorld()
    {
        // The copy has to come first: it creates the player directory, and the stream below then
        // truncates the copied list, leaving the shipped fixtures untouched.
        std::filesystem::copy(Data::Testing::ServerFixtures(), root, std::filesystem::copy_options::recursive);
        std::ofstream(root / "player" / "MissionList.json", std::ios::trunc)
            << R"({"result":0,"normal":[{"mid":1,"prg":1,"flg":3,"prid":0},{"mid":4,"prg":9,"flg":2,"prid":0}],"weekly":[],"limited":[]})";
    }
    ~MissionWorld() { std::filesystem::remove_all(root); }
    // The process id keeps the copies of test programs running at the same time apart. As a
    // member, the path is set before the constructor body copies into it.
    std::filesystem::path root { std::filesystem::temp_directory_path() / ("brenmar_missions_" + std::to_string(getpid())) };
};

// The order of the bases matters. MissionWorld is built first, so the changed copy is complete
// before the server is given its path, and it is destroyed last, so the directory goes only after
// the server.
class MissionsOverLoopback : public MissionWorld, public Brenmar::Testing::PlayerOverLoopback {
protected:
    MissionsOverLoopback()
        : PlayerOverLoopback(root)
    {
        // The error state outlives a single test, so it is cleared here and again in the
        // destructor.
        DataLoadCheck::ClearLoadDataError();
        user().UserInfo = DataElementUtil::GetDataElement<UserInfo>(Text("UserInfo"));
        user().ItemInfoList = DataElementUtil::GetDataElementList<ItemInfo>(Text("ItemList"), "ls").value();
        // Runs last, once the profile and items are in the user.
        DataElementUtil::OnRegisteredAllDataLayzSetup();
    }
    ~MissionsOverLoopback() override { DataLoadCheck::ClearLoadDataError(); }

    // Posts straight to the server without touching the user, so tests can compare its records
    // with what the client holds. The stamp grows with each call, 1001 first, so no two bodies are
    // equal. Without an answer the object is empty, and reading a key from it with at() throws.
    boost::json::object Refresh(std::string const& api)
    {
        auto answer = client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++refreshStamp) + R"(","id":601})");
        return answer ? *answer : boost::json::object();
    }
    std::string Text(std::string const& api) { return boost::json::serialize(Refresh(api)); }
    bool Run(std::function<bool()> const& done)
    {
        NextCall();
        return RunUntil(done);
    }
    bool ListMissions()
    {
        bool listed = false;
        // Nothing is called on failure, so a refused list shows up as Run returning false after
        // its last frame.
        user().RequestAllMissionListInfo([&] { listed = true; }, {}, false);
        return Run([&] { return listed; });
    }

    int refreshStamp = 1000;
};

TEST_F(MissionsOverLoopback, AMissionClearedByASkipIsReceivedOnce)
{
    std::optional<QuestSkipResponse> skipped;
    PlayerAPI::RequestQuestSkip(101, [&](Net::PLResponse<QuestSkipResponse> const& response) { skipped = *response.Data(); },
        PlayerAPI::Failing<QuestSkipResponse>({}));
    ASSERT_TRUE(Run([&] { return skipped.has_value(); }));
    EXPECT_EQ(skipped->misls, (std::vector<std::uint32_t> { 4 })) << "the skip names the mission it completed";

    ASSERT_TRUE(ListMissions());
    auto mission = user().GetMissionNormalInfo(4);
    ASSERT_TRUE(mission);
    EXPECT_TRUE(mission->IsAchived());
    // Nine plus the chapter's three goblins would make 12, but progress stops at the ten the
    // mission asks for.
    EXPECT_EQ(mission->prg, 10);
    ASSERT_GT(mission->prid, 0) << "a fresh present id";
    EXPECT_EQ(Refresh("BadgeInfo").at("mcnt").as_int64(), 1);

    // Mission 4's reward, 100 of item 5 (reward 5023).
    auto const held = Refresh("ItemList");
    // Returns 0 when the item has no row, so the comparison below also works for a player who held
    // none before.
    auto const count = [](boost::json::object const& list, int64_t item) {
        for (auto const& row : list.at("ls").as_array()) {
            if (row.at("iid").as_int64() == item)
                return row.at("cnt").as_int64();
        }
        return int64_t { 0 };
    };
    auto const before = count(held, 5);
    bool received = false;
    // The reward is asked for by the present id from the refreshed list, not by mission id 4. The
    // flag turns true only if the answer has data and its Receive() succeeds.
    PlayerAPI::RequestPresentGet(Net::ProcessType::Mission, Net::ReceiveType::Single, { static_cast<std::uint32_t>(mission->prid) },
        [&](Net::PLResponse<PresentGetResponse> const& response) { received = response.Data() && response.Data()->Receive(); },
        PlayerAPI::Failing<PresentGetResponse>({}));
    ASSERT_TRUE(Run([&] { return received; }));
    EXPECT_EQ(count(Refresh("ItemList"), 5), before + 100);

    bool refused = false;
    // The success callback is left empty, so a second grant would never set the flag and the
    // assertion on Run would fail.
    PlayerAPI::RequestPresentGet(Net::ProcessType::Mission, Net::ReceiveType::Single, { static_cast<std::uint32_t>(mission->prid) }, {},
        [&](Net::PLResponse<PresentGetResponse> const&) {
            refused = true;
            return true;
        });
    ASSERT_TRUE(Run([&] { return refused; })) << "a second receipt of the same reward is refused";
    EXPECT_EQ(count(Refresh("ItemList"), 5), before + 100) << "granted once";
    ASSERT_TRUE(ListMissions());
    EXPECT_TRUE(user().GetMissionNormalInfo(4)->IsReceived()) << "as the server's next list says";
    EXPECT_EQ(Refresh("BadgeInfo").at("mcnt").as_int64(), 0);
}

}
