#include "app/Driver.h"
#include "app/FirstScene.h"
#include "app/UiDriver.h"
#include "battle/BattleManager.h"
#include "battle/BattleScene.h"
#include "data/DB.h"
#include "data/LoginState.h"
#include "data/master/QuestChapterData.h"
#include "data/master/RewardData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/player/UnitInfo.h"
#include "foundation/RecordJson.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/picturebook/UnitInfoMenu.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/SceneManagerUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "screens/parts/MenuFooter.h"
#include "screens/parts/MenuHeader.h"
#include "ui/MenuBase.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"

#include <gtest/gtest.h>
#include <sstream>

namespace app {
namespace {

// A top screen with the header and footer, standing in for the home screen:
// like every footer screen, it marks its own button once loaded.
class HomeStandIn : public Brenmar::Menu::MenuBase {
public:
    // The scene is registered, started and recognised by this one string, so the waits below
    // depend on the menu's Name() matching it.
    static constexpr char const* ClassName = "HomeMenu";

protected:
    void OnLoaded() override { Brenmar::Menu::MenuFooter::UpdateFooterMenuButton(Brenmar::Menu::FooterMenuType::Home); }
};

// A login record with fixed answers: player 1, and no server time calls for a new login.
class NoLogin : public Brenmar::Data::LoginState {
public:
    Brenmar::DateTime LoginDateTime() const override { return {}; }
    float StartupTime() const override { return 0.0f; }
    bool IsRequiredReloginDateTime(Brenmar::DateTime) const override { return false; }
    std::uint32_t PlayerId() const override { return 1; }
};

// The real first scene with a logged-in player on a home screen.
class FirstScenePartsTest : public ::testing::Test {
protected:
    // The waits here use EXPECT because gtest's ASSERT macros return from the function and cannot
    // be used in a constructor. A failed wait is recorded and the set-up goes on.
    FirstScenePartsTest()
    {
        engine.Log().SetEcho(false);
        FirstScene::Register(engine);
        // Registered before any scene is loaded. The home layout itself is built only when
        // StartMenu below loads the scene by this name.
        engine.RegisterScene(HomeStandIn::ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
            Brenmar::Menu::MenuLayout::Parts parts;
            Brenmar::Menu::MenuLayout::Build<HomeStandIn>(e, parts);
        });
        engine.LoadScene(FirstScene::Name, platform::engine::LoadSceneMode::Single, platform::engine::MakeActive::Yes);
        platform::engine::StepFrames(engine, 3);
        // The instance is used without a null check, so the first scene must have been loaded and
        // stepped before this point.
        auto* db = Brenmar::Data::DB::Instance();
        db->user = std::make_shared<Brenmar::Data::User>();
        db->loginInfo = std::make_shared<NoLogin>();
        // These values come back in the driver's header line: free_pt 1234 as "gems 1,234", rk 2
        // as "Icon_Rank_Plate_2" and max_st 50 as the limit in "stamina 50/50".
        auto profile = std::make_shared<Brenmar::Data::UserInfo>();
        profile->st = 10;
        profile->max_st = 50;
        profile->free_pt = 1234;
        profile->rk = 2;
        db->user->UserInfo = profile;
        auto* controller = Brenmar::Menu::MenuController::Instance();
        // App opens the title first; the home screen replaces it.
        EXPECT_TRUE(platform::engine::RunUntil(engine, 60, [&] { return controller->GetCurrentMenu() && Brenmar::Menu::MenuController::IsUIEnable(); }))
            << "the title is open and the input unlocked";
        controller->StartMenu(HomeStandIn::ClassName, true, Brenmar::Menu::MenuTransition::None);
        // The name has to be checked as well: the title already meets the other two conditions, so
        // without it the wait could end before home has replaced the title.
        EXPECT_TRUE(platform::engine::RunUntil(engine, 60, [&] {
            return controller->GetCurrentMenu() && controller->GetCurrentMenu()->Name() == HomeStandIn::ClassName && Brenmar::Menu::MenuController::IsUIEnable();
        })) << "the home screen is open and the input unlocked";
        Brenmar::Menu::MenuController::FadeOut(std::nullopt, 0.0f);
        // The profile was written straight into the DB, so the header is told to refresh by hand
        // before a test reads it.
        Brenmar::Menu::MenuHeader::UpdateUIHeader();
        UiDriver::Install(driver, engine);
    }

    // Empties the shared stream first, so the returned text belongs to this command alone. It is a
    // copy, and a later Run does not change it.
    std::string Run(std::string_view line)
    {
        out.str("");
        driver.Execute(line);
        return out.str();
    }

    // The driver's initialiser takes the engine and the stream, so both must stay declared before
    // it. Members are destroyed in reverse order, which also lets the driver go first.
    platform::engine::Engine engine;
    std::ostringstream out;
    Driver driver { engine, out };
};

TEST_F(FirstScenePartsTest, TheDriverShowsTheHeaderAndFooterAndTheirButtonsWork)
{
    auto const look = Run("look");
    // No seconds left to wait: the profile's 10 is full by the header's first draw.
    EXPECT_NE(look.find("header: level 0 (必要Exp: 0), stamina 50/50 (全回復まで 00:00), gems 1,234, rank Icon_Rank_Plate_2, icon UI_Empty\n"),
        std::string::npos)
        << look;
    EXPECT_NE(look.find("footer: selected Home, badges: none\n"), std::string::npos) << "the home screen marked itself\n" << look;
    EXPECT_NE(look.find("button ButtonTreasureBox"), std::string::npos) << look;

    // Home is already open and selected, so the footer line must stay as it was while the tap is
    // still acknowledged and plays its sound.
    auto const tapped = Run("tap ButtonHome");
    EXPECT_NE(tapped.find("tapped ButtonHome"), std::string::npos) << tapped;
    EXPECT_NE(tapped.find("footer: selected Home, badges: none"), std::string::npos) << tapped;
    EXPECT_NE(tapped.find("SE: Audio_Se_TapStrong"), std::string::npos) << tapped;

    // Every footer tab opens its screen now; the box screen asks the server
    // for the boxes, which this world lacks: the raid room's own tests open it.
    auto const party = Run("tap ButtonEditParty");
    EXPECT_NE(party.find("screen EditPartyMenu"), std::string::npos) << party;
    // The searched text stops at the comma: the selected tab is checked and the badges are left
    // open.
    EXPECT_NE(party.find("footer: selected EditParty,"), std::string::npos) << party;
    // The shop opens and marks itself (its lines need the server, which this world lacks).
    auto const shop = Run("tap ButtonShop");
    EXPECT_NE(shop.find("screen ShopMenu"), std::string::npos) << shop;
    EXPECT_NE(shop.find("footer: selected Shop,"), std::string::npos) << shop;
}

// The hand-off gives the quest to the real battle: its scene loads and its
// manager holds the chapter.
TEST_F(FirstScenePartsTest, AQuestStartedFromTheMenusReachesTheBattle)
{
    // Only the id is filled in. It is expected back as the quest log's qid, and the "tx-1" given
    // to the hand-off as its qtid.
    auto chapter = std::make_shared<Brenmar::Data::QuestChapterData>();
    chapter->chapter_id = 100;
    Brenmar::Menu::BattleSceneHandOff::StartBattleScene(chapter, "tx-1");
    bool const taken = platform::engine::RunUntil(engine, 400, [&] {
        // Fetched anew on each pass, since the instance can still be null while the battle scene
        // is loading.
        auto* manager = Brenmar::Battle::BattleManager::Instance();
        // This compares pointers: the manager must hold this very record, not another one with id
        // 100.
        return manager && manager->chapterData == chapter;
    });
    ASSERT_TRUE(taken) << "the battle took the quest";
    EXPECT_TRUE(Brenmar::SceneManagerUtil::IsLoaded(Brenmar::Battle::BattleScene::SceneName));
    ASSERT_TRUE(Brenmar::Battle::BattleManager::QuestLog());
    EXPECT_EQ(Brenmar::Battle::BattleManager::QuestLog()->qtid, "tx-1");
    EXPECT_EQ(Brenmar::Battle::BattleManager::QuestLog()->qid, 100);
}

// The card icons' long presses and a reward's unit reach the real unit detail
// screen, with the player's own record of the unit.
TEST_F(FirstScenePartsTest, AUnitIconsLongPressAndARewardsUnitOpenTheUnitDetailWithThatRecord)
{
    auto* db = Brenmar::Data::DB::Instance();
    // The three records fit together: unit_id and uid are 1001 in all of them, and the owned
    // unit's rk of 2 has a rank row of its own.
    auto master = std::make_shared<Brenmar::Data::UnitData>(Brenmar::Json::ReadText<Brenmar::Data::UnitData>(R"({"unit_id":1001,"name":"アレン","rarity":1})"));
    master->Setup();
    db->tables.UnitDatas.push_back(master);
    auto row = std::make_shared<Brenmar::Data::UnitRankData>(Brenmar::Json::ReadText<Brenmar::Data::UnitRankData>(R"({"unit_rank_id":1,"unit_id":1001,"rank":2})"));
    db->tables.UnitRankDatas.push_back(row);
    auto owned = std::make_shared<Brenmar::Data::UnitInfo>(Brenmar::Json::ReadText<Brenmar::Data::UnitInfo>(R"({"tuid":55,"uid":1001,"rk":2,"cnt":1})"));
    owned->LazySetup();
    db->user->UnitInfoList.push_back(owned);
    auto* controller = Brenmar::Menu::MenuController::Instance();
    // Waits for the detail screen, notes the record it shows, and returns home so that the helper
    // can be used again. The shared pointer keeps the record alive after the screen is left. If
    // the screen does not open, the failure is recorded and the result is null, which the callers'
    // comparison with the owned record also rejects.
    auto openedWith = [&]() -> std::shared_ptr<Brenmar::Data::UnitInfo> {
        std::shared_ptr<Brenmar::Data::UnitInfo> shown;
        bool const opened = platform::engine::RunUntil(engine, 120, [&] {
            // The cast gives null for a null menu and for any other screen, so passes before the
            // detail screen is up count as not yet open.
            auto* unit = dynamic_cast<Brenmar::Menu::UnitInfoMenu*>(controller->GetCurrentMenu());
            shown = unit ? unit->unitInfo : nullptr;
            return unit && Brenmar::Menu::MenuController::IsUIEnable();
        });
        EXPECT_TRUE(opened) << "the unit detail screen opened";
        // Home must be back before the next use: a detail screen left open would satisfy the next
        // wait at once, with the old record.
        controller->BackMenu();
        EXPECT_TRUE(platform::engine::RunUntil(engine, 120, [&] {
            return controller->GetCurrentMenu()->Name() == HomeStandIn::ClassName && Brenmar::Menu::MenuController::IsUIEnable();
        })) << "back home";
        return shown;
    };

    // Only the master record is handed over, so the owned record has to be looked up on the way to
    // the screen.
    auto* icon = Brenmar::Menu::CardUnitIcon::CreateIcon(controller->GetCurrentMenu()->ContentsObject(), master, false, {}, {}, true, true);
    ASSERT_NE(icon, nullptr);
    icon->OnIconPressed();
    EXPECT_EQ(openedWith(), owned);

    // The reward names its unit by reward_target_id 1001 alone, yet must lead to the same owned
    // record as the icon did.
    auto reward = std::make_shared<Brenmar::Data::RewardData>(
        Brenmar::Json::ReadText<Brenmar::Data::RewardData>(R"({"reward_id":1,"reward_type":1,"reward_target_id":1001})"));
    reward->Setup();
    reward->LazySetup();
    reward->OpenRewardContent();
    EXPECT_EQ(openedWith(), owned);
}

}
}
