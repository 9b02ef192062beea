// The road from the title's tap to the first battle as a new player meets
// it, and to home for a returning one: the real first scene against the
// local server over loopback, the connecting screen logging in, the opening
// story played by taps through the driver, and the tutorial quest started;
// once it has ended, the next login goes home and the quest panel offers
// what the end opened.
#include "app/Driver.h"
#include "app/FirstScene.h"
#include "app/TransportGate.h"
#include "app/UiDriver.h"
#include "battle/BattleManager.h"
#include "battle/BattleTimer.h"
#include "data/master/QuestChapterData.h"
#include "data/DB.h"
#include "data/LoginInfo.h"
#include "data/player/MissionListInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/QuestChapterInfo.h"
#include "data/player/QuestEndResponse.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/ConnectingPanel.h"
#include "foundation/SceneManagerUtil.h"
#include "net/APIManager.h"
#include "net/QuestEndRequest.h"
#include "net/QuestEndType.h"
#include "net/QuestStartResponse.h"
#include "platform/assets/RemoteCatalogue.h"
#include "platform/core/Current.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/http/CurlTransport.h"
#include "platform/ui/Text.h"
#include "screens/connecting/ConnectingMenu.h"
#include "screens/opening/OpeningMenu.h"
#include "screens/parts/ScreenViews.h"
#include "screens/quest/QuestPanelView.h"
#include "screens/result/BattleOptionDialog.h"
#include "screens/result/BattleResultDialog.h"
#include "ui/MessageDialog.h"
#include "ui/WebViewDialog.h"
#include "server/ServerTestClient.h"
#include "tests/FirstSceneOverLoopback.h"
#include "ui/MenuController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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
    // While the login runs: the slide and the download's bar, once the screen is shown (the login starts while it still loads).
    ASSERT_TRUE(RunUntil(60, [] {
        auto* connecting = SceneManagerUtil::GetRootObject<ConnectingMenu>(ConnectingMenu::ClassName);
        return MenuController::Instance()->conectingPanel->goProgress->ActiveInHierarchy() && connecting && Brenmar::Menu::ScreenViews::IsSeen(*connecting);
    })) << Screen();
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

namespace {

// The tutorial quest ended through the client's road while the story is
// shown (the battle is not fought here), its profile merged as the battle
// merges it; then a second login on the device.
struct TutorialEnd {
    char const* name;
    Brenmar::Net::QuestEndType type;
    std::vector<std::string> chapters; // the first group's page on home
};

void PrintTo(TutorialEnd const& c, std::ostream* os) { *os << c.name; }

class TutorialEndThenLogin : public ConnectingEndToEnd, public ::testing::WithParamInterface<TutorialEnd> {
protected:
    // Starts and ends the quest through the client's road and merges the
    // answer's profile and cleared missions as the battle does.
    std::shared_ptr<Brenmar::Data::QuestEndResponse const> PlayQuest(std::int32_t chapterId, Brenmar::Net::QuestEndType type)
    {
        using Brenmar::Data::PlayerAPI;
        std::optional<Brenmar::Net::QuestStartResponse> started;
        PlayerAPI::RequestQuestStart(chapterId, [&](auto const& response) { started = *response.Data(); }, {});
        EXPECT_TRUE(RunUntil(300, [&] { return started.has_value(); })) << Screen();
        if (!started)
            return nullptr;
        Brenmar::Net::QuestEndRequest log(DB::GetLoginInfo()->PlayerId(), started->ChapterId(), started->QuestTransactionId());
        log.SetEndType(type);
        log.UpdateEnhanceItems();
        std::shared_ptr<Brenmar::Data::QuestEndResponse const> ended;
        PlayerAPI::RequestQuestEnd(std::move(log), [&](auto const& response) { ended = response.Data(); }, {});
        EXPECT_TRUE(RunUntil(300, [&] { return ended != nullptr; })) << Screen();
        if (ended && ended->UserInfo())
            DB::User()->UserInfo->UpdateUser(*ended->UserInfo());
        if (ended && DB::User()->MissionListInfo)
            DB::User()->MissionListInfo->UpdateMissionClearedInfo(ended->ClearedMissionId());
        return ended;
    }
    int64_t ServerTutorial()
    {
        auto const account = client.Server().Players().FindByUser(DB::UserId());
        int64_t step = -1;
        if (account)
            client.Server().Players().Change(account->playerId, [&](boost::json::object& sections) {
                auto const* user = sections.if_contains("user");
                auto const* tutorial = user && user->is_object() ? user->as_object().if_contains("tutorial") : nullptr;
                step = tutorial && tutorial->is_int64() ? tutorial->as_int64() : -1;
            });
        return step;
    }
    // Back to the title and in again with the device's stored id.
    void LogInAgain()
    {
        DB::OnUserLogout();
        ASSERT_TRUE(RunUntil(300, [] { return Settled("TitleMenu"); })) << Screen();
        ASSERT_TRUE(Tapped("ScreenButton")) << Screen();
        ASSERT_TRUE(RunUntil(1200, [] { return Settled("HomeMenu"); })) << Screen();
    }
    bool Tapped(std::string const& name)
    {
        out.str("");
        driver.Execute("tap " + name);
        return out.str().find("tapped") != std::string::npos;
    }
    // Home's buttons take touches once its entrance has played.
    bool TappedOnceShown(std::string const& name)
    {
        return RunUntil(300, [&] { return Tapped(name); });
    }
};

TEST_P(TutorialEndThenLogin, GoesHomeOfferingWhatTheEndOpened)
{
    auto const& row = GetParam();
    RegisterAndConnect();
    ASSERT_TRUE(RunUntil(1200, [] { return Settled(OpeningMenu::ClassName); })) << Screen();
    auto const ended = PlayQuest(OpeningMenu::TutorialChapterId, row.type);
    ASSERT_TRUE(ended && ended->UserInfo());
    EXPECT_EQ(DB::User()->UserInfo->tutorial, 1) << "the client takes the step from the answer's profile";
    EXPECT_EQ(ServerTutorial(), 1);

    ASSERT_NO_FATAL_FAILURE(LogInAgain());
    EXPECT_FALSE(SceneManagerUtil::IsLoaded(OpeningMenu::ClassName)) << "past the tutorial battle, the story is not told again";

    // Home's first visit after the tutorial battle opens its help; closing it records the end.
    ASSERT_TRUE(RunUntil(300, [&] {
        auto* help = engine.FindFirstObjectOfType<Brenmar::Menu::WebViewDialog>();
        return help && help->IsOpened() && !help->IsClosing();
    })) << Screen();
    ASSERT_TRUE(Tapped("ButtonClose")) << Screen();
    ASSERT_TRUE(RunUntil(300, [&] { return ServerTutorial() == 99 && MenuController::IsUIEnable(); })) << Screen();

    // The one main group there is opens straight on its chapters.
    ASSERT_TRUE(TappedOnceShown("ButtonMainQuest")) << Screen();
    driver.Execute("wait 1");
    EXPECT_EQ(Brenmar::Menu::QuestPanelView::Describe(engine), row.chapters) << Screen();
    if (row.type != Brenmar::Net::QuestEndType::Clear)
        return;

    // A first clear of chapter 101: the merged profile and missions list the
    // chapter after it for the panel, and the next login's panel offers it.
    // 102 also needs mission 1 (clear 101), which a new player has not begun.
    auto const cleared = PlayQuest(101, Brenmar::Net::QuestEndType::Clear);
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->ClearedMissionId(), (std::vector<std::uint32_t> { 1 }));
    std::vector<std::int32_t> listed;
    for (auto const& info : DB::User()->GetQuestChapterDisplayInfos())
        listed.push_back(info->ChapterId());
    EXPECT_EQ(listed, (std::vector<std::int32_t> { 100, 101, 102 }));
    ASSERT_NO_FATAL_FAILURE(LogInAgain());
    ASSERT_TRUE(TappedOnceShown("ButtonMainQuest")) << Screen();
    driver.Execute("wait 1");
    auto const panel = Brenmar::Menu::QuestPanelView::Describe(engine);
    ASSERT_EQ(panel.size(), 4u) << Screen();
    EXPECT_EQ(panel[3], "> chapter ゴブリンの巣, 消費スタミナ: 7, new");
}

INSTANTIATE_TEST_SUITE_P(Ends, TutorialEndThenLogin,
    ::testing::Values(TutorialEnd { "clear", Brenmar::Net::QuestEndType::Clear,
                          { "quest panel: メインクエスト 第1章 (main), page 2/2", "  chapter チュートリアル, 消費スタミナ: 0, clear",
                              "> chapter はじまりの森, 消費スタミナ: 6, new" } },
        TutorialEnd { "retire", Brenmar::Net::QuestEndType::Retire,
            { "quest panel: メインクエスト 第1章 (main), page 1/1", "> chapter チュートリアル, 消費スタミナ: 0" } }),
    [](auto const& info) { return std::string(info.param.name); });

}

namespace {

// How the tutorial battle's retire ends over loopback, the quest end faulted
// through the server's control door: each way back leaves the player on a
// screen that takes taps, home or the title.
struct BattleEnd {
    char const* name;
    char const* fault; // for QuestEnd; empty for none
    char const* message; // in the dialog the player closes first; empty for the result dialog
    char const* lands; // the screen the player is on at the end
};

void PrintTo(BattleEnd const& c, std::ostream* os) { *os << c.name; }

class TutorialBattleEnds : public ConnectingEndToEnd, public ::testing::WithParamInterface<BattleEnd> {
protected:
    bool Do(std::string const& line)
    {
        out.str("");
        driver.Execute(line);
        return out.str().find("tapped") != std::string::npos || !line.starts_with("tap ");
    }
    template<typename T>
    T* Open() const
    {
        auto* dialog = engine.FindFirstObjectOfType<T>();
        return dialog && dialog->IsOpened() ? dialog : nullptr;
    }
};

TEST_P(TutorialBattleEnds, LeaveThePlayerOnAScreenThatTakesTaps)
{
    auto const& row = GetParam();
    RegisterAndConnect();
    ASSERT_TRUE(RunUntil(1200, [] { return Settled(OpeningMenu::ClassName); })) << Screen();
    for (int page = 0; page < 3; ++page) {
        driver.Execute("wait 2");
        driver.Execute("tap ScreenButton");
    }
    ASSERT_TRUE(RunUntil(600, [&] { return Open<Brenmar::Menu::WebViewDialog>() != nullptr; })) << Screen();
    ASSERT_TRUE(Do("tap ButtonClose")) << Screen();
    driver.Execute("wait 1");
    if (*row.fault) {
        auto added = client.Control("fault", row.fault);
        ASSERT_TRUE(added);
        ASSERT_EQ(added->status, 200) << added->body;
    }
    ASSERT_TRUE(Do("tap ButtonOption")) << Screen();
    ASSERT_TRUE(Do("tap ButtonQuestRetire")) << Screen();
    ASSERT_TRUE(Do("tap ButtonPositive")) << Screen();
    if (*row.message) {
        // The first message after the retire question.
        auto message = [&]() -> Brenmar::Menu::MessageDialog* {
            for (auto* dialog : engine.FindObjectsOfType<Brenmar::Menu::MessageDialog>()) {
                if (dialog->IsOpened() && dialog->textMessage->GetText() != Brenmar::Menu::BattleOptionDialog::RetireQuestion)
                    return dialog;
            }
            return nullptr;
        };
        ASSERT_TRUE(RunUntil(30 * 300, [&] { return message() != nullptr; }, 0.5f)) << Screen();
        auto const text = message()->textMessage->GetText();
        EXPECT_NE(text.find(row.message), std::string::npos) << text;
        ASSERT_TRUE(Do("tap ButtonPositive")) << Screen();
    } else {
        ASSERT_TRUE(RunUntil(600, [&] { return Open<Brenmar::Menu::BattleResultDialog>() && !Open<Brenmar::Menu::BattleResultDialog>()->IsAnimating(); }))
            << Screen();
        ASSERT_TRUE(Do("tap ButtonClose")) << Screen();
    }
    ASSERT_TRUE(RunUntil(600, [&] { return !SceneManagerUtil::IsLoaded("Battle") && Settled(row.lands); })) << Screen();
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
    auto const asked = Asked();
    EXPECT_GE(std::count(asked.begin(), asked.end(), "QuestEnd"), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, TutorialBattleEnds,
    ::testing::Values(BattleEnd { "answered", "", "", "HomeMenu" },
        BattleEnd { "unknown quest", R"({"api":"QuestEnd","kind":"result","value":48})", "無効なクエストになります。\n<size=80%>[131-48]</size>",
            "HomeMenu" },
        BattleEnd { "raid period over", R"({"api":"QuestEnd","kind":"result","value":42})", "討伐期間が終了しているため", "HomeMenu" },
        BattleEnd { "answer lost", R"({"api":"QuestEnd","kind":"drop","times":-1})", "通信結果の情報がありません。", "TitleMenu" }),
    [](auto const& info) {
        std::string name = info.param.name;
        for (auto& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}
