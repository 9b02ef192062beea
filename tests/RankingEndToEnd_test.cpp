// The ranking screen over loopback, as the fixtures' returning player meets
// it from home: one request for all four rankings, none for a tab; and when
// that request fails, the standard error dialog, then the screen with only
// the player's own row, and back to home.
#include "data/DB.h"
#include "data/player/User.h"
#include "foundation/SceneManagerUtil.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "screens/ranking/RankingInfoPanel.h"
#include "screens/ranking/RankingMenu.h"
#include "tests/FirstSceneOverLoopback.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Brenmar::Data::DB;
using Brenmar::Menu::MenuController;
using Brenmar::Menu::MessageDialog;
using Brenmar::Menu::RankingMenu;

// Each test begins with GoHome, moves on by typed tap commands and waits with RunUntil for a state
// that the static helpers can poll. Results are then read from three sides: the live menu objects,
// the printed screen and the server's own record of requests.
class RankingEndToEnd : public Brenmar::Testing::FirstSceneOverLoopback {
protected:
    void GoHome()
    {
        // Stored before the title is tapped, so that the tap leads user 1 home as a returning
        // player.
        engine.Services().GetOrCreate<platform::storage::PreferenceStore>().SetString(DB::UserIdKey, "1");
        ASSERT_TRUE(RunUntil(120, [] { return Brenmar::SceneManagerUtil::IsLoaded("TitleMenu") && MenuController::IsUIEnable(); })) << Screen();
        Tap("ScreenButton");
        ASSERT_TRUE(RunUntil(1800, [] { return HomeShown(); })) << Screen();
    }
    // The user's loading must be complete as well as HomeMenu being current and the UI enabled.
    // The null checks matter because this is polled while user, controller or menu may not exist
    // yet.
    static bool HomeShown()
    {
        auto* controller = MenuController::Instance();
        return DB::User() && DB::User()->InitializeLoadCompleted && controller && controller->GetCurrentMenu()
            && controller->GetCurrentMenu()->Name() == "HomeMenu" && MenuController::IsUIEnable();
    }
    // Null while another menu is current, so polling conditions test it before using it.
    static RankingMenu* Ranking()
    {
        auto* controller = MenuController::Instance();
        return controller ? dynamic_cast<RankingMenu*>(controller->GetCurrentMenu()) : nullptr;
    }
    // A dialog that is closing counts as not shown, even though its object still exists.
    MessageDialog* ShownDialog() const
    {
        auto* dialog = engine.FindFirstObjectOfType<MessageDialog>();
        return dialog && dialog->IsOpened() && !dialog->IsClosing() ? dialog : nullptr;
    }
    // The output is emptied first, so an earlier tap of the same name can't satisfy the check.
    void Tap(std::string const& name)
    {
        out.str("");
        driver.Execute("tap " + name);
        ASSERT_NE(out.str().find("tapped " + name), std::string::npos) << out.str();
    }
    // How many RankingList requests the server has received.
    std::size_t RankingRequests()
    {
        auto const records = client.Server().Requests().Records();
        return static_cast<std::size_t>(std::count_if(records.begin(), records.end(), [](auto const& record) { return record.api == "RankingList"; }));
    }
};

TEST_F(RankingEndToEnd, OneRequestBringsEveryTabAndBackReturnsHome)
{
    GoHome();
    Tap("MenuButtonRanking");
    ASSERT_TRUE(RunUntil(300, [] { return Ranking() && MenuController::IsUIEnable(); })) << Screen();
    ASSERT_TRUE(Ranking()->rankingListResponse) << Screen();
    EXPECT_EQ(Ranking()->rankingInfoPanels.size(), 4u);
    // Today comes last, so the wait below ends on a tab reached from another one.
    for (auto const* tab : { "ButtonTabYesterday", "ButtonTabWeekly", "ButtonTabLastWeekly", "ButtonTabToday" })
        Tap(tab);
    ASSERT_TRUE(RunUntil(30, [] { return Ranking() && Ranking()->ShownType() == Brenmar::Net::RankingType::Today; }));
    // Counted after four tab taps, so the single request is the one made on entering.
    EXPECT_EQ(RankingRequests(), 1u) << "no tab asks the server";
    Tap("ButtonBack");
    ASSERT_TRUE(RunUntil(120, [] { return HomeShown(); })) << Screen();
}

TEST_F(RankingEndToEnd, AFailedRequestShowsTheDialogThenOnlyTheOwnRow)
{
    GoHome();
    // Set before the ranking button is tapped, since that tap sends the request; with "times" at 1
    // just one answer is spoiled.
    auto added = client.Control("fault", R"({"api":"RankingList","kind":"result","value":12,"times":1})");
    ASSERT_TRUE(added);
    ASSERT_EQ(added->status, 200) << added->body;
    Tap("MenuButtonRanking");
    ASSERT_TRUE(RunUntil(300, [this] { return ShownDialog() != nullptr; })) << Screen();
    Tap("ButtonPositive");
    // Looks for the object itself, because ShownDialog already gives null while the dialog is
    // still closing.
    ASSERT_TRUE(RunUntil(300, [this] { return Ranking() && MenuController::IsUIEnable() && !engine.FindFirstObjectOfType<MessageDialog>(); }))
        << Screen();
    auto* menu = Ranking();
    EXPECT_FALSE(menu->rankingListResponse);
    EXPECT_TRUE(menu->rankingInfoPanels.empty());
    ASSERT_TRUE(menu->myInfoPanel);
    EXPECT_EQ(menu->myInfoPanel->textRankingNumber->GetText(), "----");
    EXPECT_EQ(menu->myInfoPanel->textUserName->GetText(), "ブレンマー");
    std::string const screen = Screen();
    // The line break in the searched text requires the own row to follow the heading directly.
    EXPECT_NE(screen.find("ranking: Today, no answer\nranking own row: ----, ブレンマー"), std::string::npos) << screen;
    // "ranking own row" doesn't contain "ranking row", so the player's own line can't trip this
    // check.
    EXPECT_EQ(screen.find("ranking row"), std::string::npos) << screen;
    EXPECT_EQ(DB::User() != nullptr, true) << "still logged in";
    Tap("ButtonBack");
    ASSERT_TRUE(RunUntil(120, [] { return HomeShown(); })) << Screen();
}

}
