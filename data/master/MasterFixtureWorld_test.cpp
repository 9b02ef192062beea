/*
 * Loads the local server's master tables together and checks the result as the game sees it
 * through DB. The fixture reads each file of the folder into a map keyed by table name and passes
 * the map to Load before every test. The tests then look at load errors, reward kinds, links
 * between tables and the voices of each costume. Exact counts and ids here belong to the fixture
 * data, so a change to those files may need a change here.
 */
#include "data/master/CostumeData.h"
#include "data/DB.h"
#include "data/master/EnemyData.h"
#include "data/master/ItemData.h"
#include "data/master/MissionData.h"
#include "data/master/ProductData.h"
#include "data/master/RaidData.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/master/SituationTypes.h"
#include "data/master/UnitData.h"
#include "data/master/VoiceSituationData.h"
#include "data/testing/MasterTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

using namespace Brenmar::Data;

// The local server's whole master world, as the login downloads it.
class MasterFixtureWorld : public Testing::MasterTest {
protected:
    void SetUp() override
    {
        std::map<std::string, std::string> answers;
        // The file name without its extension is the table name, so renaming a fixture file
        // changes the table it answers for.
        for (auto const& entry : std::filesystem::directory_iterator(std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures/master"))
            answers[entry.path().stem().string()] = Testing::ReadFile(entry.path().string());
        Load(answers);
    }
};

TEST_F(MasterFixtureWorld, LoadsAndLinksWithoutALoadError)
{
    // The lambda runs only when the check fails and prints the collected log lines, which name the
    // broken rows.
    EXPECT_FALSE(Brenmar::DataLoadCheck::IsLoadDataError()) << [&] {
        std::string lines;
        for (auto const& line : sink.Lines())
            lines += line.text + "\n";
        return lines;
    }();
    EXPECT_FALSE(DB::ItemDatas().empty());
    EXPECT_FALSE(DB::TreasureBoxDatas().empty());
    EXPECT_FALSE(DB::TreasureBoxDropDatas().empty());
    EXPECT_FALSE(DB::ProductDatas().empty());
    EXPECT_FALSE(DB::SalesDatas().empty());
    EXPECT_FALSE(DB::FavoriteIconDatas().empty());
    EXPECT_EQ(DB::CostumeDatas().size(), 3u);
    EXPECT_EQ(DB::RaidDatas().size(), 1u);
    EXPECT_FALSE(DB::MissionNormalDatas().empty());
    EXPECT_FALSE(DB::MissionWeeklyDatas().empty());
    EXPECT_FALSE(DB::MissionEventDatas().empty());
    EXPECT_TRUE(DB::GetRecyclePointItemData());
    EXPECT_FALSE(DB::GetEnahnceMaterialName().empty());
    // The three stamina potion ids; the raid potion is listed apart from them.
    EXPECT_EQ(DB::GetStaminaRecoveryItemDatas().size(), 3u);
    EXPECT_EQ(DB::GetRaidStaminaRecoveryItemDatas().size(), 1u);
}

TEST_F(MasterFixtureWorld, EveryRewardTypeIsPresentAndLinked)
{
    std::set<RewardType> types;
    for (auto const& reward : DB::RewardDatas()) {
        types.insert(reward->RewardType());
        // Name() can hold nothing, so its presence is tested before its text.
        EXPECT_TRUE(reward->Name() && !reward->Name()->empty()) << reward->ToString();
    }
    // The set drops repeats, so this counts distinct reward types rather than rows.
    EXPECT_EQ(types.size(), 8u);
    auto unit = DB::GetRewardData(5001);
    ASSERT_TRUE(unit && unit->UnitData());
    // A unit reward takes its name from the unit it links to.
    EXPECT_EQ(unit->Name(), unit->UnitData()->Name());
}

TEST_F(MasterFixtureWorld, CrossTableLinksAreMade)
{
    auto raid = DB::RaidDatas().front();
    // Asserted rather than expected, because the name comparison below goes through the pointer.
    ASSERT_TRUE(raid->GroupBossEnemyData());
    ASSERT_TRUE(raid->IndividualEnemyData());
    EXPECT_EQ(raid->GroupBossEnemyData()->name, raid->GroupRaidBossName());
    EXPECT_TRUE(raid->SubjugationStartDateTime() && raid->ResultEndDateTime());
    ASSERT_TRUE(DB::GetItemData(raid->RaidPointItemId()));

    // A non-costume item has a null link by design, so the loop keeps to the costume items.
    for (auto const& item : DB::GetCostumeItemDatas())
        EXPECT_TRUE(item->CostumeData()) << item->ItemId();
    // A sale links two rewards, what is given and what is paid, and both must resolve.
    for (auto const& sale : DB::SalesDatas())
        EXPECT_TRUE(sale->RewardData() && sale->CostRewardData()) << sale->SalesId();
    for (auto const& mission : DB::MissionDatas()) {
        EXPECT_TRUE(mission->RewardData()) << mission->MissionId();
        EXPECT_FALSE(mission->Description().empty()) << mission->MissionId();
    }
    auto chapterMission = DB::GetMissionData(1);
    ASSERT_TRUE(chapterMission);
    // The description is the finished text, with the chapter's name already put into the mission's
    // template.
    EXPECT_EQ(chapterMission->Description(), "はじまりの森をクリアする");
}

TEST_F(MasterFixtureWorld, EveryCostumeHasAVoiceForEverySituation)
{
    for (auto const& costume : DB::CostumeDatas()) {
        // Situations are numbered 1 to 6 here; a new one needs this bound raised or it goes
        // unchecked.
        for (auto situation = 1; situation <= 6; ++situation) {
            bool found = false;
            // One voice must match both the situation and the costume; two voices that each meet
            // one condition do not count.
            for (auto const& voice : DB::VoiceDatas())
                found = found || (static_cast<std::int32_t>(voice->SituationType()) == situation && voice->IsAvailable(costume->CostumeId()));
            EXPECT_TRUE(found) << "costume " << costume->CostumeId() << " situation " << situation;
        }
    }
}

}
