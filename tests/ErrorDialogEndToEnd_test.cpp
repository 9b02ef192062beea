// The request road's failures as the player meets them: the real first
// scene (screen stack, dialogs, DB, the road with its own libcurl transport)
// against the local server on a free loopback port. The clock is stepped by
// hand; between frames the test waits only on the socket, never on a timer.
#include "app/Driver.h"
#include "app/FirstScene.h"
#include "app/TerminalText.h"
#include "app/UiDriver.h"
#include "data/DB.h"
#include "net/APIManager.h"
#include "net/PlayerPostRequest.h"
#include "platform/core/Current.h"
#include "platform/core/Settings.h"
#include "platform/device/Analytics.h"
#include "platform/http/Transport.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "foundation/ConnectingPanel.h"
#include "foundation/SceneManagerUtil.h"
#include "server/ServerTestClient.h"
#include "tests/LoopbackWait.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

namespace {

using Brenmar::Menu::MenuController;
using Brenmar::Menu::MessageDialog;
using namespace Brenmar::Net;

// The local server's seed account.
constexpr std::uint32_t SeedPlayerId = 601;

class ErrorDialogEndToEnd : public ::testing::Test {
protected:
    ErrorDialogEndToEnd()
    {
        settings.Set("server_base_url", client.Server().BaseUrl());
        settings.Set("signing_key", Brenmar::Server::ServerTestClient::Key);
        engine.Log().SetEcho(false);
        app::UiDriver::Install(driver, engine);
        app::FirstScene::Register(engine);
        engine.LoadScene(app::FirstScene::Name, platform::engine::LoadSceneMode::Single, platform::engine::MakeActive::Yes);
    }

    // Frames until `done` holds (at most `maxFrames`); before each frame the
    // road's transport may wait a little for the socket.
    bool RunUntil(int maxFrames, std::function<bool()> const& done)
    {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done())
                return true;
            if (auto* manager = APIManager::Instance())
                Brenmar::Testing::WaitForAnswers(manager->GetTransport());
            driver.RunFrames(1);
        }
        return done();
    }

    bool TitleReady()
    {
        return RunUntil(120, [] { return Brenmar::SceneManagerUtil::IsLoaded("TitleMenu") && MenuController::IsUIEnable(); });
    }

    MessageDialog* AnyDialog() const { return engine.FindFirstObjectOfType<MessageDialog>(); }
    // The message dialog once it has finished opening, or null.
    MessageDialog* ShownDialog() const
    {
        auto* dialog = AnyDialog();
        return dialog && dialog->IsOpened() && !dialog->IsClosing() ? dialog : nullptr;
    }

    static bool PanelShown()
    {
        auto* controller = MenuController::Instance();
        auto* panel = controller ? controller->conectingPanel.Get() : nullptr;
        return panel && panel->canvasTouchBlock && panel->canvasTouchBlock->IsEnabled();
    }

    std::string Screen()
    {
        out.str("");
        driver.Look();
        return out.str();
    }

    void SendUserInfo(bool validation = false)
    {
        APIManager::RequestPostAPI<PlayerPostRequest, APIResponse>(APIType::UserInfo, PlayerPostRequest(SeedPlayerId),
            [this](PLResponse<APIResponse> const&) { ++completions; }, {}, true, APIManager::TIMEOUT, true, validation);
    }

    Brenmar::Server::ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
    platform::Settings settings;
    platform::Current<platform::Settings>::Scope settingsScope { settings };
    platform::engine::Engine engine;
    std::ostringstream out;
    app::Driver driver { engine, out };
    int completions = 0;
};

struct FailureCase {
    char const* name;
    char const* fault;
    // The dialog's text as the controller builds it; the title is up, so no return line.
    char const* text;
    // What the player reads: the same without the size tags.
    char const* shown;
    bool logsOut;
};

void PrintTo(FailureCase const& c, std::ostream* os) { *os << c.name; }

class ErrorDialogCases : public ErrorDialogEndToEnd, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(ErrorDialogCases, TheStandardDialogShowsTheTextAndItsButtonClosesIt)
{
    auto const& c = GetParam();
    ASSERT_TRUE(TitleReady()) << Screen();
    auto added = client.Control("fault", c.fault);
    ASSERT_TRUE(added);
    ASSERT_EQ(added->status, 200) << added->body;

    SendUserInfo();
    EXPECT_TRUE(PanelShown()) << "the panel covers the screen while the call runs";
    ASSERT_TRUE(RunUntil(600, [this] { return ShownDialog() != nullptr; })) << Screen();

    auto* dialog = ShownDialog();
    ASSERT_TRUE(dialog->textMessage);
    EXPECT_EQ(dialog->textMessage->GetText(), c.text);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(MenuController::IsUIEnable()) << "input is unlocked";
    EXPECT_EQ(dialog->Object().Parent(), MenuController::Instance()->goOverlayDialogRoot.Get()) << "an ordinary dialog, not an alert";

    std::string const screen = Screen();
    EXPECT_NE(screen.find("dialog MessageDialog, open\n  text TextMessage \"" + app::TerminalText::Escape(c.shown) + "\"\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("button ButtonPositive \"閉じる\""), std::string::npos) << screen;
    EXPECT_EQ(screen.find("ButtonCancel"), std::string::npos) << "no cancel button";
    EXPECT_EQ(screen.find("TextTitle"), std::string::npos) << "no title";
    EXPECT_EQ(screen.find("TouchBlock"), std::string::npos) << "the connecting panel is gone\n" << screen;

    out.str("");
    driver.Execute("tap ButtonPositive");
    // The answer comes once the dialog has gone.
    EXPECT_EQ(out.str().substr(0, out.str().find("-- frame")), "> tap ButtonPositive\ntapped ButtonPositive: MessageDialog closed\n");
    EXPECT_EQ(AnyDialog(), nullptr) << out.str();
    EXPECT_EQ(engine.Log().Contains("DB: logout"), c.logsOut);
    EXPECT_TRUE(MenuController::IsUIEnable());
    EXPECT_EQ(completions, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorDialogCases,
    ::testing::Values(
        FailureCase { "stamina_full", R"({"api":"UserInfo","kind":"result","value":12,"times":1})",
            "既にスタミナは全回復してます。\n<size=80%>[105-12]</size>", "既にスタミナは全回復してます。\n[105-12]", false },
        FailureCase { "maintenance", R"({"api":"UserInfo","kind":"maintenance","times":1})",
            "ただいまメンテナンス中です。\n終了までお待ちください。\n<size=80%>[105-99]</size>",
            "ただいまメンテナンス中です。\n終了までお待ちください。\n[105-99]", true },
        FailureCase { "unknown_code", R"({"api":"UserInfo","kind":"result","value":7777,"times":1})",
            "不明なエラーです。\n<size=80%>[105--1]</size>", "不明なエラーです。\n[105--1]", true }),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(ErrorDialogEndToEnd, AnAnswerThatPassesCompletesWithNoDialog)
{
    ASSERT_TRUE(TitleReady()) << Screen();
    SendUserInfo();
    ASSERT_TRUE(RunUntil(600, [this] { return completions > 0; })) << Screen();
    EXPECT_EQ(AnyDialog(), nullptr);
    EXPECT_FALSE(PanelShown());
}

// The version checks ask DB: a master version held since login that the
// answer no longer carries shows the new-data dialog.
TEST_F(ErrorDialogEndToEnd, AChangedMasterVersionSeenByTheStoreShowsTheNewDataDialog)
{
    ASSERT_TRUE(TitleReady()) << Screen();
    Brenmar::Data::DB::Instance()->masterVersion = "0.0.0-held";
    SendUserInfo(true);
    ASSERT_TRUE(RunUntil(600, [this] { return ShownDialog() != nullptr; })) << Screen();
    EXPECT_EQ(ShownDialog()->textMessage->GetText(), APIManager::NewDataText);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(PanelShown());
}

}
