// After a quest over loopback: a new player clears the tutorial battle in a
// world where that chapter has a score ranking (the test fills the quest log
// and ends the quest as a clear, as the sections will once they are built); the
// result dialog shows the answer, a first clear is a new best so the
// breakdown follows, and home comes back with the server's profile.
#include "battle/BattleManager.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/SceneManagerUtil.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "screens/connecting/ConnectingMenu.h"
#include "screens/opening/OpeningMenu.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "screens/result/BattleResultDialog.h"
#include "screens/result/BattleResultDialogParts.h"
#include "screens/result/BattleScoreResultDialog.h"
#include "screens/result/BattleScoreResultDialogParts.h"
#include "tests/FirstSceneOverLoopback.h"
#include "ui/MenuBase.h"
#include "ui/MenuController.h"
#include "ui/WebViewDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Brenmar::SceneManagerUtil;
using Brenmar::Data::DB;
using Brenmar::Menu::BattleResultDialog;
using Brenmar::Menu::BattleScoreResultDialog;
using Brenmar::Menu::MenuController;

fs::path RankedFolder() { return fs::path(::testing::TempDir()) / ("brenmar_ranked_world_" + std::to_string(::getpid())); }

// The shipped world with a score ranking on the tutorial chapter (100, the
// first row of the chapter table).
std::string RankedWorld()
{
    auto const folder = RankedFolder();
    fs::remove_all(folder);
    fs::copy(fs::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures", folder, fs::copy_options::recursive);
    auto const file = folder / "master" / "ChapterMst.json";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    auto const at = text.find("\"is_rank\": 0");
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        text.replace(at, std::string_view("\"is_rank\": 0").size(), "\"is_rank\": 1");
    std::ofstream(file) << text;
    return folder.string();
}

class ResultEndToEnd : public Brenmar::Testing::FirstSceneOverLoopback {
protected:
    ResultEndToEnd()
        : FirstSceneOverLoopback(RankedWorld())
    {
    }
    ~ResultEndToEnd() override { fs::remove_all(RankedFolder()); }

    template<typename T>
    T* Open() const
    {
        auto* found = engine.FindFirstObjectOfType<T>();
        return found && found->IsOpened() ? found : nullptr;
    }

    std::string Said(std::string const& line)
    {
        out.str("");
        driver.Execute(line);
        return out.str();
    }

    // The title's registration, the connecting screen, the story's pages
    // and the tutorial quest's start, as a new player meets them.
    void IntoTheTutorialQuest()
    {
        ASSERT_TRUE(RunUntil(120, [] { return MenuController::Instance() && MenuController::IsUIEnable() && MenuController::Instance()->GetCurrentMenu(); })) << Screen();
        bool registered = false;
        DB::OnRequestUserEntry("ひよこ", false, [&](auto const&) { registered = true; }, [] {}, [] {});
        ASSERT_TRUE(RunUntil(300, [&] { return registered; }));
        MenuController::FadeIn(std::nullopt, 0.5f, [] { Brenmar::Menu::ConnectingMenu::StartMenu(); });
        ASSERT_TRUE(RunUntil(1500, [] { return SceneManagerUtil::IsLoaded(Brenmar::Menu::OpeningMenu::ClassName) && MenuController::IsUIEnable(); }))
            << Screen();
        for (int page = 0; page < 3; ++page) {
            driver.Execute("wait 2");
            driver.Execute("tap ScreenButton");
        }
        // A new player's battle opens its help page first.
        ASSERT_TRUE(RunUntil(600, [&] { return Open<Brenmar::Menu::WebViewDialog>() != nullptr; })) << Screen();
        driver.Execute("tap ButtonClose");
        driver.Execute("wait 1");
        ASSERT_TRUE(Brenmar::Battle::BattleManager::IsStateInBattle()) << Screen();
    }
};

}

TEST_F(ResultEndToEnd, AClearedRankedQuestShowsTheResultThenTheBreakdownThenHome)
{
    IntoTheTutorialQuest();
    auto* log = Brenmar::Battle::BattleManager::QuestLog();
    ASSERT_TRUE(log);
    log->AddKillCount(3);
    log->SetMaxCombo(12);
    log->AddCriticalCount(2);
    log->AddEnhanceItems(3.0f);
    Brenmar::Battle::BattleManager::OnQuestEnd(Brenmar::Net::QuestEndType::Clear);
    ASSERT_TRUE(RunUntil(300, [&] { return Open<BattleResultDialog>() != nullptr; })) << Screen();

    auto* result = Open<BattleResultDialog>();
    EXPECT_TRUE(result->IsShowScoreDialog) << "a first clear of a ranked chapter is a new best";
    auto& parts = result->GetParts();
    EXPECT_FALSE(parts.goCloseButton->ActiveSelf()) << "with a new best the player leaves through the breakdown";
    EXPECT_TRUE(parts.goScoreButton->ActiveSelf());
    // The parts play out by themselves; the dialogs' own tests touch them
    // through. A tap here could land just as the last part ends and close
    // the dialog, as a player's would.
    ASSERT_TRUE(RunUntil(900, [&] { return !result->IsAnimating(); })) << Screen();
    EXPECT_EQ(parts.totalKillComboUIParts.textCombo->GetText(), "12 <size=24>Combo</size>");
    auto const& profile = *DB::User()->UserInfo;
    EXPECT_EQ(parts.levelupUIParts.textAfterLevel->GetText(), "Lv." + std::to_string(profile.Level()));

    auto const score = Said("tap ButtonScore");
    ASSERT_NE(score.find("tapped ButtonScore"), std::string::npos) << score;
    ASSERT_TRUE(RunUntil(300, [&] { return Open<BattleScoreResultDialog>() != nullptr; })) << Screen();
    auto* breakdown = Open<BattleScoreResultDialog>();
    // The parts play out by themselves; the dialogs' own tests touch them
    // through. A tap here could land just as the last part ends and close
    // the dialog, as a player's would.
    ASSERT_TRUE(RunUntil(900, [&] { return !breakdown->IsAnimating(); })) << Screen();
    EXPECT_EQ(breakdown->GetParts().comboUIParts.textCount->GetText(), "12") << "the server's best combo, the log's";
    auto const closed = Said("tap ButtonClose");
    ASSERT_NE(closed.find("tapped ButtonClose"), std::string::npos) << closed;

    ASSERT_TRUE(RunUntil(600, [] {
        auto* menu = MenuController::Instance()->GetCurrentMenu();
        return !SceneManagerUtil::IsLoaded(Brenmar::Menu::BattleSceneHandOff::BattleSceneName) && menu && menu->Name() == "HomeMenu"
            && MenuController::IsUIEnable();
    })) << Screen();

    // The profile the client shows is the one the server now holds.
    auto const account = client.Server().Players().FindByUser(DB::UserId());
    ASSERT_TRUE(account);
    auto const server = client.Post("UserInfo", R"({"device_type":1,"ts":"987654","id":)" + std::to_string(account->playerId) + "}");
    ASSERT_TRUE(server);
    auto const& mine = *DB::User()->UserInfo;
    auto const value = [&](char const* key) { return server->at(key).as_int64(); };
    EXPECT_EQ(mine.lv, value("lv"));
    EXPECT_EQ(mine.rk, value("rk"));
    EXPECT_EQ(mine.total_exp, value("total_exp"));
    EXPECT_EQ(mine.staitem, value("staitem"));
    EXPECT_EQ(mine.tutorial, value("tutorial"));
    EXPECT_EQ(mine.tutorial, 1) << "past the tutorial battle";
    EXPECT_GT(mine.total_exp, 0);
    EXPECT_EQ(mine.nnm, server->at("nnm").as_string());
}
