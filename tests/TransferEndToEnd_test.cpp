// Moving the fixture player's account to a second device over loopback:
// the title's transfer with the fixture pair, the login into that account,
// and a transfer id of the player's own issued from home. Neither password
// reaches the client's log, the server's log or its request log.
#include "data/DB.h"
#include "data/player/User.h"
#include "data/LoginInfo.h"
#include "foundation/SceneManagerUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "screens/transfer/BackupCodeInputDialog.h"
#include "screens/transfer/BackupCodeOutputDialog.h"
#include "server/ServerTime.h"
#include "tests/FirstSceneOverLoopback.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"

#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

namespace {

using Brenmar::Data::DB;
using Brenmar::Menu::BackupCodeInputDialog;
using Brenmar::Menu::BackupCodeOutputDialog;
using Brenmar::Menu::MenuController;
using Brenmar::Menu::MessageDialog;

class TransferEndToEnd : public Brenmar::Testing::FirstSceneOverLoopback {
protected:
    template<typename T>
    T* Shown() const
    {
        auto* dialog = engine.FindFirstObjectOfType<T>();
        return dialog && dialog->IsOpened() && !dialog->IsClosing() ? dialog : nullptr;
    }
    void Do(std::string const& command)
    {
        out.str("");
        driver.Execute(command);
    }
    int Received(std::string const& api) { return static_cast<int>(client.Server().Requests().RecordsOf(api).size()); }
    // Every line the client and the server logged, and the server's request log.
    std::vector<std::string> Logged()
    {
        std::vector<std::string> lines;
        for (auto const& line : engine.Log().Lines())
            lines.push_back(line.text);
        for (auto const& line : client.Server().Log().Lines())
            lines.push_back(line);
        lines.push_back(boost::json::serialize(client.Server().Requests().ToJson()));
        return lines;
    }
};

}

TEST_F(TransferEndToEnd, ASecondDeviceTakesTheAccountOverAndIssuesItsOwnTransferId)
{
    ASSERT_TRUE(RunUntil(120, [] { return Brenmar::SceneManagerUtil::IsLoaded("TitleMenu") && MenuController::IsUIEnable(); })) << Screen();
    ASSERT_FALSE(DB::IsUserEntry()) << "a fresh device";
    Do("tap ButtonBackupCode");
    ASSERT_TRUE(RunUntil(60, [this] { return Shown<BackupCodeInputDialog>() != nullptr; })) << Screen();
    for (char const* command : { "tap InputFieldId", "type K7Q2M9XW", "tap InputFieldPassword", "type kanata77", "tap ButtonReferenceAccount" })
        Do(command);
    ASSERT_TRUE(RunUntil(300, [this] { return Shown<MessageDialog>() != nullptr; })) << Screen();
    EXPECT_EQ(Shown<MessageDialog>()->textMessage->GetText(), BackupCodeInputDialog::CompletedText);
    EXPECT_EQ(Received("Transfer"), 1);
    Do("tap ButtonPositive");
    ASSERT_TRUE(RunUntil(120, [this] { return !engine.FindFirstObjectOfType<BackupCodeInputDialog>() && MenuController::IsUIEnable(); }))
        << Screen();
    EXPECT_NE(Screen().find("text TextUserId \"ID:1\""), std::string::npos) << Screen();
    EXPECT_EQ(engine.Services().GetOrCreate<platform::storage::PreferenceStore>().GetString(DB::UserIdKey), "1");

    // The next tap logs in to the account taken over.
    Do("tap ScreenButton");
    ASSERT_TRUE(RunUntil(1800, [] {
        return DB::User() && DB::User()->InitializeLoadCompleted && Brenmar::SceneManagerUtil::IsLoaded("HomeMenu") && MenuController::IsUIEnable();
    })) << Screen();
    ASSERT_TRUE(DB::GetLoginInfo());
    EXPECT_EQ(DB::GetLoginInfo()->PlayerId(), 601u) << "the fixture player";

    // A transfer id of its own, as the other menu opens the dialog.
    BackupCodeOutputDialog::Open();
    ASSERT_TRUE(RunUntil(60, [this] { return Shown<BackupCodeOutputDialog>() != nullptr; })) << Screen();
    auto const asked = client.Now();
    for (char const* command : { "tap InputFieldPassword", "type pass5678", "tap ButtonCreateTransferId" })
        Do(command);
    auto* dialog = engine.FindFirstObjectOfType<BackupCodeOutputDialog>();
    ASSERT_TRUE(RunUntil(300, [dialog] { return dialog->goConfirmPanel->ActiveInHierarchy(); })) << Screen();
    auto const shownAt = client.Now();
    EXPECT_EQ(Received("TransferPassword"), 1);
    auto const tid = dialog->textTransferId->GetText();
    EXPECT_EQ(tid.size(), 8u) << tid;
    EXPECT_EQ(dialog->textPassward->GetText(), "pass5678");
    // Seven days from the moment the server issued it: somewhere between the
    // tap and the answer shown. The server's clock runs on with the client's
    // frames, so a slow run moves it while the request is on its way.
    auto const limit = Brenmar::Server::ServerTime::Parse(dialog->textDateLimit->GetText());
    ASSERT_TRUE(limit) << dialog->textDateLimit->GetText();
    auto const issued = *limit - std::chrono::hours(7 * 24);
    EXPECT_GE(issued, asked) << dialog->textDateLimit->GetText();
    EXPECT_LE(issued, shownAt) << dialog->textDateLimit->GetText();
    auto const shown = Screen();
    EXPECT_EQ(shown.find("ButtonCreateTransferId"), std::string::npos) << shown;

    // The new pair takes the account over; the fixture's no longer does.
    EXPECT_EQ(client.Post("Transfer", R"({"device_type":1,"ts":"1","tid":")" + tid + R"(","tpw":"pass5678"})")->at("uid").as_string(), "1");
    EXPECT_EQ(client.Post("Transfer", R"({"device_type":1,"ts":"2","tid":"K7Q2M9XW","tpw":"kanata77"})")->at("result").as_int64(), 25);

    for (auto const& line : Logged()) {
        EXPECT_EQ(line.find("kanata77"), std::string::npos) << line;
        EXPECT_EQ(line.find("pass5678"), std::string::npos) << line;
    }
}
