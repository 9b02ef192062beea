/*
 * Checks the error dialog from raw JSON answer to final text and logout. Answer parses the JSON as
 * a real response, MessageFor and BuildAlertText are checked directly, and OnResultError must then
 * open the same text. NetTestScope supplies the recording dialog host, data store and log, so it
 * has to exist before the controller is called. Closing a recorded dialog by its index runs its
 * callback, which is how the logout is observed.
 */
#include "net/ApiResultErrorController.h"

#include "net/APIResponse.h"
#include "net/AppInfoResponse.h"
#include "net/PLResponse.h"
#include "net/testing/NetTestScope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace Brenmar::Net;
using Brenmar::ApiResultErrorController;

// An answer as the road would hand it over: read and validated.
std::shared_ptr<AppInfoResponse> Answer(std::string const& text)
{
    // The wrapper is local, but the shared pointer it returns keeps the record alive for the
    // caller.
    PLResponse<AppInfoResponse> response;
    response.FromJsonResponse(text);
    return response.Data();
}

// One failure and what the player sees. The flag returnsToTitle is expected even when titleLoaded
// removes the line that announces it.
struct TextCase {
    char const* name;
    std::optional<std::string> answer; // none: no answer record
    APIType api;
    bool titleLoaded;
    char const* text;
    bool returnsToTitle;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(TextCase const& c, std::ostream* os) { *os << c.name; }

class ErrorDialogText : public ::testing::TestWithParam<TextCase> { };

TEST_P(ErrorDialogText, BuildsTheMessageAndTheCodeLine)
{
    Brenmar::Net::Testing::NetTestScope scope;
    auto const& c = GetParam();
    // Stays null for a case without an answer, which is exactly what the controller receives when
    // no record came back.
    std::shared_ptr<AppInfoResponse> answer;
    if (c.answer) {
        answer = Answer(*c.answer);
        // Without this stop, an unreadable answer would pass as null and test the no-answer path
        // by mistake.
        ASSERT_TRUE(answer) << *c.answer;
    }
    auto shown = ApiResultErrorController::MessageFor(answer.get());
    EXPECT_EQ(shown.isReturnToTitle, c.returnsToTitle);
    EXPECT_EQ(ApiResultErrorController::BuildAlertText(shown.message, shown.resultCode, c.api, shown.isReturnToTitle, c.titleLoaded), c.text);

    // The controller opens exactly that text.
    scope.dialogs.titleLoaded = c.titleLoaded;
    ApiResultErrorController::OnResultError(answer.get(), c.api);
    ASSERT_EQ(scope.dialogs.texts.size(), 1u);
    EXPECT_EQ(scope.dialogs.texts[0], c.text);
    // One failure must hide the connecting panel exactly once.
    EXPECT_EQ(scope.dialogs.panelHides, 1);
    EXPECT_EQ(scope.store.logouts, 0) << "nothing happens before the dialog closes";
    // Runs the closing callback of the first dialog; only now may the logout count change.
    scope.dialogs.Close(0);
    EXPECT_EQ(scope.store.logouts, c.returnsToTitle ? 1 : 0);
}

// The cases cover codes with a fixed text, a known code without one (40), an unknown one (9999,
// shown as -1), no answer at all, and the three maintenance variants. In the maintenance message
// the raw literal holds an escaped backslash, so JSON yields a backslash and an n, which
// validation turns into the line break expected in the text. Success code 0 has no row either and
// gets the general message.
INSTANTIATE_TEST_SUITE_P(Cases, ErrorDialogText,
    ::testing::Values(
        TextCase { "quest_id_stays", R"({"result":48})", APIType::QuestStart, false,
            "無効なクエストになります。\n<size=80%>[130-48]</size>", false },
        TextCase { "no_answer_returns", std::nullopt, APIType::QuestEnd, false,
            "通信結果の情報がありません。\nタイトルへ戻ります。\n<size=80%>[131--1]</size>", true },
        TextCase { "no_answer_on_title", std::nullopt, APIType::QuestEnd, true,
            "通信結果の情報がありません。\n<size=80%>[131--1]</size>", true },
        TextCase { "stamina_full", R"({"result":12})", APIType::StRecovery, false,
            "既にスタミナは全回復してます。\n<size=80%>[121-12]</size>", false },
        TextCase { "hash", R"({"result":3})", APIType::UserInfo, false,
            "ハッシュ値不正エラーです。\nタイトルへ戻ります。\n<size=80%>[105-3]</size>", true },
        TextCase { "transfer_password", R"({"result":26})", APIType::Transfer, true,
            "引き継ぎID・パスワードが無効です。\n<size=80%>[126-26]</size>", false },
        TextCase { "unknown_code", R"({"result":9999})", APIType::Login, false,
            "不明なエラーです。\nタイトルへ戻ります。\n<size=80%>[104--1]</size>", true },
        TextCase { "raid_boss_subdued", R"({"result":40})", APIType::RaidBossInfo, false,
            "通信エラーです。\nタイトルへ戻ります。\n<size=80%>[146-40]</size>", true },
        TextCase { "success_code_reaching_the_dialog", R"({"result":0,"server_time":"2026/12/26 10:00:00"})", APIType::AppInfo, true,
            "通信エラーです。\n<size=80%>[101-0]</size>", true },
        TextCase { "maintenance_message", R"({"result":99,"mainte_info":{"msg":"メンテナンス中です\\n15時まで"}})", APIType::Login, false,
            "メンテナンス中です\n15時まで\nタイトルへ戻ります。\n<size=80%>[104-99]</size>", true },
        TextCase { "maintenance_without_notice", R"({"result":99})", APIType::Login, false,
            "現在メンテナンス中のため\nゲームをプレイすることができません。\nタイトルへ戻ります。\n<size=80%>[104-99]</size>", true },
        TextCase { "maintenance_empty_message", R"({"result":99,"mainte_info":{"msg":""}})", APIType::Login, true,
            "現在メンテナンス中のため\nゲームをプレイすることができません。\n<size=80%>[104-99]</size>", true }),
    [](auto const& info) { return std::string(info.param.name); });

// An empty message must not leave a blank line above the title line. With the title loaded nothing
// precedes the code line, so the text begins with its line break.
TEST(ApiResultErrorController, EmptyMessageGetsOnlyTheTitleLine)
{
    EXPECT_EQ(ApiResultErrorController::BuildAlertText("", APIResultCode::Maintenance, APIType::Login, true, false),
        "タイトルへ戻ります。\n<size=80%>[104-99]</size>");
    EXPECT_EQ(ApiResultErrorController::BuildAlertText("", APIResultCode::Maintenance, APIType::Login, true, true),
        "\n<size=80%>[104-99]</size>");
}

TEST(ApiResultErrorController, TwoFailuresOpenTwoDialogsEachWithItsOwnClosing)
{
    Brenmar::Net::Testing::NetTestScope scope;
    auto full = Answer(R"({"result":12})");
    ApiResultErrorController::OnResultError(nullptr, APIType::UserInfo);
    ApiResultErrorController::OnResultError(full.get(), APIType::StRecovery);
    ASSERT_EQ(scope.dialogs.texts.size(), 2u);
    // Closes the second dialog first: the stamina message does not log out, and its callback must
    // not pick up the flag of the first.
    scope.dialogs.Close(1);
    EXPECT_EQ(scope.store.logouts, 0);
    scope.dialogs.Close(0);
    EXPECT_EQ(scope.store.logouts, 1);
}

TEST(ApiResultErrorController, UnknownCodeKeepsTheNumberSentInTheLog)
{
    Brenmar::Net::Testing::NetTestScope scope;
    auto answer = Answer(R"({"result":4711})");
    ApiResultErrorController::OnResultError(answer.get(), APIType::QuestEnd);
    // The dialog shows -1 for this code, so the log is the one place where 4711 can still be
    // found.
    EXPECT_TRUE(scope.log.Contains("ApiResultErrorController: API 131 failed with result 4711"));
}

TEST(ApiResultErrorController, WithoutADialogHostTheMessageIsLoggedAndTheLogoutStillRuns)
{
    Brenmar::Net::Testing::NetTestScope scope;
    // Removing the host makes the lookup fall back to the base class, which logs the text and runs
    // the closing action before OnResultError returns.
    scope.engine.Services().Set<Brenmar::ErrorDialogHost>(nullptr);
    ApiResultErrorController::OnResultError(nullptr, APIType::Login);
    EXPECT_TRUE(scope.log.Contains("ErrorDialogHost: no dialog host installed"));
    EXPECT_EQ(scope.store.logouts, 1);
}

}
