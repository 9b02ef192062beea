// The road from the title's tap to the first battle as a new player meets
// it, and to home for a returning one: the real first scene against the
// local server over loopback, the connecting screen logging in, the opening
// story played by taps through the driver, and the tutorial quest started.
#include "app/Driver.h"
#include "app/FirstScene.h"
#include "app/TransportGate.h"
#include "app/UiDriver.h"
#include "battle/BattleManager.h"
#include "battle/BattleTimer.h"
#include "data/master/QuestChapterData.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/ConnectingPanel.h"
#include "foundation/SceneManagerUtil.h"
#include "net/APIManager.h"
#include "platform/assets/RemoteCatalogue.h"
#include "platform/core/Current.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/http/CurlTransport.h"
#include "platform/ui/Text.h"
#include "screens/connecting/ConnectingMenu.h"
#include "screens/opening/OpeningMenu.h"
#include "server/ServerTestClient.h"
#include "tests/FirstSceneOverLoopback.h"
#include "ui/MenuController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Brenmar::SceneManagerUtil;
using Brenmar::Data::DB;
using Brenmar::Menu::ConnectingMenu;
using Brenmar::Menu::MenuController;
using Brenmar::Menu::OpeningMenu;

class ConnectingEndToEnd : public Brenmar::Testing::FirstSceneOverLoopback {
protected:
    static bool Settled(char const* screen) { return SceneManagerUtil::IsLoaded(screen) && MenuController::IsUIEnable(); }
    std::vector<std::string> Asked()
    {
        std::vector<std::string> names;
        for (auto const& record : client.Server().Requests().Records())
            names.push_back(record.api);
        return names;
    }
    // Registers, then opens the connecting screen under a cover as the title does.
    void RegisterAndConnect()
    {
        ASSERT_TRUE(RunUntil(120, [] { return MenuController::Instance() && MenuController::IsUIEnable() && MenuController::Instance()->GetCurrentMenu(); }));
        bool registered = false;
        DB::OnRequestUserEntry("ひよこ", false, [&](auto const&) { registered = true; }, [] {}, [] {});
        ASSERT_TRUE(RunUntil(300, [&] { return registered; }));
        MenuController::FadeIn(std::nullopt, 0.5f, [] { ConnectingMenu::StartMenu(); });
        ASSERT_TRUE(RunUntil(60, [] { return SceneManagerUtil::IsLoaded(ConnectingMenu::ClassName); }));
    }
};

}

TEST_F(ConnectingEndToEnd, ANewPlayerIsToldTheStoryAndEntersTheTutorialBattle)
{
    RegisterAndConnect();
    // While the login runs: the slide and the download's bar.
    ASSERT_TRUE(RunUntil(60, [] { return MenuController::Instance()->conectingPanel->goProgress->ActiveInHierarchy(); }));
    std::string const connecting = Screen();
    EXPECT_NE(connecting.find("help slide Icon_Tutorial_"), std::string::npos) << connecting;
    EXPECT_NE(connecting.find("slider 0/28 Progress"), std::string::npos) << connecting;

    ASSERT_TRUE(RunUntil(1200, [] { return Settled(OpeningMenu::ClassName); })) << Screen();
    EXPECT_FALSE(SceneManagerUtil::IsLoaded(ConnectingMenu::ClassName)) << "the story replaced the connecting screen";
    ASSERT_TRUE(DB::User() && DB::User()->UserInfo);
    EXPECT_EQ(DB::User()->UserInfo->tutorial, 0);

    auto const* story = engine.FindFirstObjectOfType<OpeningMenu>();
    ASSERT_TRUE(story);
    auto const pages = story->textPage;
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        driver.Execute("wait 2");
        std::string const shown = Screen();
        ASSERT_TRUE(pages[page]);
        EXPECT_NE(shown.find(pages[page]->GetText()), std::string::npos) << shown;
        EXPECT_NE(shown.find("story page " + std::to_string(page + 1) + " of " + std::to_string(pages.size())), std::string::npos) << shown;
        driver.Execute("tap ScreenButton");
    }
    // The tutorial battle runs, paused behind its help page for a new player.
    ASSERT_TRUE(RunUntil(600, [&] {
        auto* battle = Brenmar::Battle::BattleManager::Instance();
        return battle && battle->BattleState == Brenmar::Battle::BattleState::InBattle && Brenmar::Battle::BattleTimer::IsPause();
    })) << Screen();
    EXPECT_EQ(Brenmar::Battle::BattleManager::Instance()->chapterData->chapter_id, OpeningMenu::TutorialChapterId);
    auto const& records = client.Server().Requests().Records();
    auto start = std::find_if(records.begin(), records.end(), [](auto const& record) { return record.api == "QuestStart"; });
    ASSERT_NE(start, records.end());
    EXPECT_EQ(start->data.as_object().at("qid").as_int64(), OpeningMenu::TutorialChapterId);
    EXPECT_EQ(start->result, 0);
    auto const asked = Asked();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "QuestStart"), 1);
}

TEST_F(ConnectingEndToEnd, APlayerPastTheTutorialGoesHome)
{
    RegisterAndConnect();
    // The new player fights the tutorial battle on the server's side before the login reads it.
    auto const account = client.Server().Players().FindByUser(DB::UserId());
    ASSERT_TRUE(account);
    client.Server().Players().Change(account->playerId, [](boost::json::object& sections) { sections["user"].as_object()["tutorial"] = 1; });
    ASSERT_TRUE(RunUntil(1200, [] { return DB::User() && DB::User()->InitializeLoadCompleted && MenuController::IsUIEnable(); })) << Screen();
    RunUntil(60, [] { return false; });
    EXPECT_FALSE(SceneManagerUtil::IsLoaded(OpeningMenu::ClassName));
    // Home comes with its own screen family; until it is in the build its push is refused by name.
    EXPECT_TRUE(SceneManagerUtil::IsLoaded("HomeMenu") || engine.Log().Contains("'HomeMenu': no scene of that name")) << Screen();
}
