// The local server's player answers, read as the login reads them (the real
// reader, then the link pass over the master fixtures) into the store of the
// real first scene, whose framework seams then answer from DB.User.

#include "app/FirstScene.h"
#include "data/DB.h"
#include "data/DataElementUtil.h"
#include "data/player/DeckInfo.h"
#include "data/player/EquipInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "data/player/WardaneInfo.h"
#include "foundation/DataLoadCheck.h"
#include "platform/engine/Engine.h"
#include "ui/RecyclePointSource.h"
#include "ui/UserRankSource.h"

#include "tests/FixtureFiles.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Data;

// Builds a player from fixture files, with no server involved. The engine loads the first scene
// until a DB exists, the masters are parsed, the player's lists are read into a new User, and that
// user goes into the DB before the link pass runs. The tests then only read the result, through
// DB::User() or through the engine's services. The DB and the load-error state are reached
// globally, so the error state is cleared both before and after each test.
class PlayerFixture : public ::testing::Test {
protected:
    PlayerFixture()
    {
        engine.Log().SetEcho(false);
        Brenmar::DataLoadCheck::ClearLoadDataError();
        app::FirstScene::Register(engine);
        engine.LoadScene(app::FirstScene::Name, platform::engine::LoadSceneMode::Single, platform::engine::MakeActive::Yes);
        // The scene completes on a later frame, as every load does.
        for (int frame = 0; frame < 10 && !DB::Instance(); ++frame)
            engine.Step(1.0f / 30.0f);
        // The masters must be in place before the link pass at the end, which ties the player's
        // rows to them.
        Brenmar::Testing::ParseFixtureMasters();
        auto player = [](char const* name) { return Brenmar::Testing::PlayerFixture(name); };
        auto user = std::make_shared<User>();
        user->UserInfo = DataElementUtil::GetDataElement<UserInfo>(player("UserInfo"));
        user->WardaneInfo = DataElementUtil::GetDataElement<WardaneInfo>(player("WardaneInfo"));
        user->UnitInfoList = DataElementUtil::GetDataElementList<UnitInfo>(player("UnitList"), "ls").value();
        user->ItemInfoList = DataElementUtil::GetDataElementList<ItemInfo>(player("ItemList"), "ls").value();
        user->DeckInfos = DataElementUtil::GetDataElements<DeckInfo>(player("DeckList"), "ls").value();
        user->EquipInfoList = DataElementUtil::GetDataElementList<EquipInfo>(player("EquipList"), "ls").value();
        user->SkillInfoList = DataElementUtil::GetDataElementList<SkillInfo>(player("SkillList"), "ls").value();
        // The user is stored only once all its lists are filled, and the link pass follows because
        // it takes no argument and has to find the data already registered.
        DB::Instance()->user = user;
        DataElementUtil::OnRegisteredAllDataLayzSetup();
    }
    ~PlayerFixture() override { Brenmar::DataLoadCheck::ClearLoadDataError(); }

    platform::engine::Engine engine;
};

TEST_F(PlayerFixture, OneConsistentPlayerLinksWithoutALoadError)
{
    // The state was cleared before the scene was loaded, so this covers the scene, the masters,
    // the player's lists and the link pass together.
    EXPECT_FALSE(Brenmar::DataLoadCheck::IsLoadDataError());
    auto const& user = *DB::User();
    EXPECT_GE(user.UnitInfoList.size(), 12u);
    EXPECT_EQ(user.DeckInfos.size(), 3u);
    for (auto const& deck : user.DeckInfos) {
        // An id of 0 passes without a lookup; any other must be found among the user's units.
        for (auto const& id : { deck->m1, deck->m2, deck->m3, deck->m4 })
            EXPECT_TRUE(id == 0 || user.GetUnitInfo(TransactionId { id })) << deck->ToString() << ": a deck names only owned units";
    }
    EXPECT_TRUE(user.WardaneInfo->GetEquipInfo1());
    EXPECT_TRUE(user.WardaneInfo->GetSkillInfo());
    // The three counts are added up, so holding just one of these items is enough.
    EXPECT_GT(user.GetItemCount(2) + user.GetItemCount(3) + user.GetItemCount(4), 0) << "stamina potions";
    EXPECT_GT(user.WardaneInfo->GetStatus().Hp, 0);
    EXPECT_EQ(user.GetCostumeDatasFromItemInfos().size(), 2u);
}

TEST_F(PlayerFixture, TheFirstSceneAnswersTheFrameworksQuestionsFromTheUser)
{
    auto* rank = engine.Services().Get<Brenmar::Menu::UserRankSource>();
    auto* points = engine.Services().Get<Brenmar::Menu::RecyclePointSource>();
    ASSERT_TRUE(rank);
    ASSERT_TRUE(points);
    // The rank is compared with the user's own field and so follows the fixture, while the points
    // and their name below are fixed values that a fixture change must keep.
    EXPECT_EQ(rank->UserRank(), DB::User()->UserInfo->rk);
    EXPECT_EQ(points->RecyclePointCount(), 250);
    EXPECT_EQ(points->RecyclePointItemName(), "リサイクルポイント");
}

}
