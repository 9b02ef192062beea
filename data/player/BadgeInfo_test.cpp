// The home screen's badge record: the phase mapping and the device-clock countdowns.

#include "data/DataElementUtil.h"
#include "data/master/RaidData.h"
#include "data/player/BadgeInfo.h"
#include "data/testing/MasterWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Data;

// Takes the inside of a JSON object and adds the braces here. AllSetup has to run before a test
// reads the phase or a countdown, since both are derived at set-up and not read from the keys.
std::shared_ptr<BadgeInfo> Badge(std::string const& keys)
{
    auto badge = DataElementUtil::GetDataElement<BadgeInfo>("{" + keys + "}", false);
    badge->AllSetup();
    return badge;
}

TEST(BadgeInfo, PhaseMapping)
{
    Testing::MasterWorld world;
    // The rows cover each value from 0 to 4 and one number on either side of that range. Undefined
    // and None are different types, yet both hide the button.
    struct Case {
        std::int32_t phase;
        RaidPhaseTypes type;
        bool button, live, others;
    } const cases[] = {
        { 0, RaidPhaseTypes::Undefined, false, false, false },
        { 1, RaidPhaseTypes::None, false, false, false },
        { 2, RaidPhaseTypes::Live, true, true, false },
        { 3, RaidPhaseTypes::Stored, true, false, true },
        { 4, RaidPhaseTypes::Result, true, false, true },
        { 7, RaidPhaseTypes::None, false, false, false },
        { -1, RaidPhaseTypes::None, false, false, false },
    };
    for (auto const& c : cases) {
        auto badge = Badge("\"raid_phase\":" + std::to_string(c.phase));
        EXPECT_EQ(badge->RaidPhaseType(), c.type) << c.phase;
        EXPECT_EQ(badge->ShowRaidButton(), c.button) << c.phase;
        EXPECT_EQ(badge->IsLivePhase(), c.live) << c.phase;
        EXPECT_EQ(badge->IsOthersPhase(), c.others) << c.phase;
    }
}

TEST(BadgeInfo, CountdownsRunOnTheDeviceClockAndStopAtZero)
{
    Testing::MasterWorld world;
    auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));
    // The clock reads now by reference, so adding to now moves the time. It is installed before
    // the badge is built because set-up fixes the deadlines from it.
    world.engine.GetTime().SetDeviceClock([&now] { return now; });
    auto badge = Badge(R"("bns_sec":90,"spw_sec":0,"e_sec":5,"grbid":0,"irbid":12)");

    EXPECT_EQ(badge->BonusLimitRemainSeconds(), 90);
    EXPECT_EQ(badge->GroupRaidBossSpawnRemainSeconds(), 0) << "0 at once";
    // This looks at the raw grbid and spw_sec, both 0 here, and not at the countdown.
    EXPECT_TRUE(badge->IsPreparationGroupRaid());
    EXPECT_TRUE(badge->IsSpawnIndividualRaid());
    now += std::chrono::milliseconds(1500);
    EXPECT_EQ(badge->BonusLimitRemainSeconds(), 88) << "88.5 left, the fraction dropped";
    // 5 - 1.5 leaves 3.5 seconds, which reads as 3.
    EXPECT_EQ(badge->RaidBossEscapeRemainSeconds(), 3);
    now += std::chrono::seconds(10);
    // 11.5 seconds have now passed, well beyond the 5 asked for.
    EXPECT_EQ(badge->RaidBossEscapeRemainSeconds(), 0) << "never below 0";
    // The deadline is still the start plus 5 seconds: it does not move with the clock.
    EXPECT_EQ(badge->RaidBossEscapeDateTime(), std::chrono::system_clock::time_point(std::chrono::seconds(1767225605)));
}

TEST(BadgeInfo, BannerAndRaidLinks)
{
    Testing::MasterWorld world;
    // The badge holds just the id, so the raid row must be in the table for RaidData to find it.
    world.Add(world.Tables().RaidDatas, R"({"rdid":3})");
    auto badge = Badge(R"("mb_assetid":"","rdid":3,"raid_entry":1,"grbid":5,"pcnt":2,"mcnt":4)");
    EXPECT_FALSE(badge->ShowSalesMiniBanner());
    EXPECT_TRUE(Badge(R"("mb_assetid":"sale_01")")->ShowSalesMiniBanner());
    ASSERT_TRUE(badge->RaidData());
    EXPECT_EQ(badge->RaidData()->RaidId(), 3);
    EXPECT_FALSE(Badge(R"("rdid":0)")->RaidData());
    EXPECT_TRUE(badge->IsRaidEntry());
    EXPECT_TRUE(badge->IsSpawnGroupRaid());
    EXPECT_EQ(badge->MailCount(), 2);
    EXPECT_EQ(badge->MissionCount(), 4);
}

}
