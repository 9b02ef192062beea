/*
 * Drives APIManager through a fake transport and a stepped engine, and checks what a caller, the
 * dialogs, the connecting panel, the store and the log see of a request. The fixture Road owns the
 * shared state: a test first scripts replies in the order the attempts will use them, then sends,
 * then steps the engine until the call has ended, and only then reads the recorded outcome.
 * Table-driven suites cover transport and answer failures, the version, relogin and data checks,
 * and failures of an AppInfo request sent ahead of the main one. The single tests after them cover
 * time, shared panels, settings, the callback entry points, the GET form, debug mode and the debug
 * text.
 */
#include "net/APIManager.h"

#include "net/APIMasterResponse.h"
#include "net/AppInfoResponse.h"
#include "net/LoginPostRequest.h"
#include "net/RaidPostRequest.h"
#include "net/UserEntryRequest.h"
#include "net/UserEntryResponse.h"
#include "net/PlayerPostRequest.h"
#include "net/testing/NetTestScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"
#include "platform/http/FakeTransport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Brenmar::Net;
using platform::http::FakeReply;

// Passes the checks with the fixture's defaults: ver equals the 1.0.24 that the client puts in its
// address. The server_time is needed too, since a result of 0 without it ends as a ValidationError
// in the table below.
constexpr char const* Ok = R"({"result":0,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24","mst_ver":"1","asset_ver":"1"})";
// The tail is the API number, a dash and the code, so "105--1" is API 105 with -1. The same -1 is
// shown for a result code the client doesn't know, under a different first sentence.
constexpr char const* NoAnswerText = "通信結果の情報がありません。\nタイトルへ戻ります。\n<size=80%>[105--1]</size>";

// What one call handed back to its caller.
struct Outcome {
    // Both counters are kept, not just a flag, so that a callback run twice shows up as 2.
    int completions = 0;
    int errorCalls = 0;
    // The envelope from whichever callback ran last. It stays empty when a call fails without an
    // error callback, because then nobody receives one.
    std::optional<PLResponse<AppInfoResponse>> seen;
};

// How the caller answers a failure. ReturnsTrue means the caller has dealt with it and no dialog
// may appear; ReturnsFalse and Absent both leave the dialog to the manager. The values index two
// name arrays in this file, so a new one must be added to both in the same position.
enum class Callback { Absent, ReturnsFalse, ReturnsTrue };

// Found by googletest through argument-dependent lookup, so it has to stay in the same namespace
// as the enum.
void PrintTo(Callback callback, std::ostream* os)
{
    static char const* const names[] = { "no callback", "callback false", "callback true" };
    *os << names[static_cast<int>(callback)];
}

// Sets up one manager per test. Since the engine only moves when a test steps it, a time-out of a
// minute costs no real waiting, and nothing is answered between sending and the first step.
class Road : public ::testing::Test {
protected:
    Road()
    {
        // Echo goes off before the component is added, so its start-up messages are already
        // covered.
        engine.Log().SetEcho(false);
        manager = &engine.CreateObject("APIManager").AddComponent<APIManager>();
        // Must come before the first send, so that requests reach the scripted transport.
        manager->SetTransport(&transport);
    }

    CompletedAction<AppInfoResponse> Completed()
    {
        // The lambda captures the fixture and copies the envelope, because the checks run long
        // after the callback has returned.
        return [this](PLResponse<AppInfoResponse> const& response) {
            ++outcome.completions;
            outcome.seen = response;
        };
    }
    ErrorFunc<AppInfoResponse> Error(Callback callback)
    {
        // An empty function, which is not the same as one that returns false: the manager has
        // nothing to call, and errorCalls stays 0.
        if (callback == Callback::Absent)
            return {};
        return [this, callback](PLResponse<AppInfoResponse> const& response) {
            ++outcome.errorCalls;
            outcome.seen = response;
            return callback == Callback::ReturnsTrue;
        };
    }

    // Sends the request straight away, without AppInfo ahead of it. Validation is off by default,
    // so a test of the relogin or data checks has to turn it on; the app version check is on.
    void SendDirect(Callback callback, bool checkVersion = true, bool validation = false)
    {
        // The id 601 is also the needle of the log checks, which look for "id":601, so the two
        // must change together.
        APIManager::RequestPostAPI<PlayerPostRequest, AppInfoResponse>(
            APIType::UserInfo, PlayerPostRequest(601), Completed(), Error(callback), true, APIManager::TIMEOUT, checkVersion, validation);
    }
    // Sends AppInfo first and the same UserInfo request only if that step succeeds, so a
    // successful run needs two scripted replies.
    void SendAppInfoFirst(Callback callback)
    {
        APIManager::RequestPostAppInfoWrapper<PlayerPostRequest, AppInfoResponse>(
            APIType::UserInfo, PlayerPostRequest(601), Completed(), Error(callback));
    }

    bool Ended() const
    {
        // The dialogs count as an end because a failed call without an error callback moves
        // neither counter. The condition stays true once met, so a second call in the same test
        // can't be awaited with it unless the outcome and dialogs are cleared.
        return outcome.completions > 0 || outcome.errorCalls > 0 || !scope.dialogs.texts.empty() || !scope.dialogs.storePrompts.empty();
    }
    // Steps half seconds until the call ended; long enough for four time-outs.
    bool RunToEnd() { return platform::engine::RunUntil(engine, 2000, [this] { return Ended(); }, 0.5f); }

    // Looks in both logs, so a negative check fails if the text leaked into either one.
    bool LogHolds(std::string const& fragment) { return engine.Log().Contains(fragment) || scope.log.Contains(fragment); }

    // Outlives the engine, whose request road still uses it while it goes.
    platform::http::FakeTransport transport;
    Testing::NetTestScope scope;
    // Refers into scope and so must be declared after it: members are initialised in declaration
    // order, and the constructor body already uses the engine.
    platform::engine::Engine& engine = scope.engine;
    // A plain pointer to a component held by an engine object. It dangles once that object is
    // destroyed, as one test does on purpose.
    APIManager* manager = nullptr;
    Outcome outcome;
};

// One scripted exchange and what must come of it. The expectations don't depend on the callback;
// the test works out from both together which counter moves and whether a dialog shows. Rows are
// filled by position, so the order of the fields matters.
struct OutcomeCase {
    char const* name;
    std::vector<FakeReply> replies;
    // Posts expected in total, the first one included. The replies must number exactly this many,
    // since the test also demands that none is left over.
    std::size_t attempts;
    PLRequestError error;
    // An empty string and no string are different results: a time-out carries "", an unreadable
    // answer carries nothing.
    std::optional<std::string> message;
    APIResultCode code;
    char const* dialog; // null: the call completes
    // The two marks are independent. Used-up retries set only errorProcessed, a bad or unknown
    // answer sets both, and a full stamina sets neither.
    bool errorProcessed;
    bool returnTitle;
};

// Prints just the name; without it googletest would dump the raw bytes of the struct for a failing
// case.
void PrintTo(OutcomeCase const& c, std::ostream* os) { *os << c.name; }

class RoadOutcome : public Road, public ::testing::WithParamInterface<std::tuple<OutcomeCase, Callback>> { };

// One body serves successes and failures alike. For stamina_full with ReturnsFalse it expects no
// completion, one error call and one dialog; with ReturnsTrue the dialog drops out; with Absent
// the error call does.
TEST_P(RoadOutcome, EndsInTheRightCallbackOrDialog)
{
    auto const& [c, callback] = GetParam();
    for (auto const& reply : c.replies)
        transport.Script(reply);
    SendDirect(callback);
    // Checked before the first engine step, so the panel has to go up inside the send call itself.
    EXPECT_TRUE(scope.dialogs.panelShown);
    // Unscaled time, the clock that the time-outs run on even when the game is paused.
    double const started = engine.GetTime().UnscaledTime();
    ASSERT_TRUE(RunToEnd());
    double const elapsed = engine.GetTime().UnscaledTime() - started;

    // Every retry resends the same address and bytes: same ts, same hash_key.
    auto const& posted = transport.Posted();
    // Has to stop the test on a mismatch: the lines after it call front(), which is undefined on
    // an empty list.
    ASSERT_EQ(posted.size(), c.attempts);
    for (auto const& request : posted)
        EXPECT_EQ(request, posted.front());
    EXPECT_EQ(posted.front().contentType, "application/json; charset=UTF-8");
    // rfind with position 0 is a starts-with test. The value of ts is left out, as it depends on
    // the clock.
    EXPECT_EQ(posted.front().url.rfind("http://127.0.0.1:4567/1.0.24/UserInfo?ts=", 0), 0u) << posted.front().url;
    // Shows that retrying stopped at the right reply and didn't run on or give up early.
    EXPECT_EQ(transport.ScriptedLeft(), 0u);

    // A null dialog stands for success. A failure must not call the completion callback, and a
    // success must not call the error callback.
    bool const completes = c.dialog == nullptr;
    bool const handled = callback == Callback::ReturnsTrue;
    EXPECT_EQ(outcome.completions, completes ? 1 : 0);
    EXPECT_EQ(outcome.errorCalls, !completes && callback != Callback::Absent ? 1 : 0);
    if (!completes && !handled) {
        ASSERT_EQ(scope.dialogs.texts.size(), 1u);
        EXPECT_EQ(scope.dialogs.texts[0], c.dialog);
    } else {
        EXPECT_TRUE(scope.dialogs.texts.empty());
    }
    EXPECT_FALSE(scope.dialogs.panelShown) << "the panel is gone and input is unlocked";

    // Empty only for a failure with Callback::Absent, whose envelope can't be observed; the dialog
    // text is then the evidence.
    if (outcome.seen) {
        auto const& seen = *outcome.seen;
        EXPECT_EQ(seen.RequestError(), c.error);
        EXPECT_EQ(seen.ErrorMessage(), c.message);
        EXPECT_EQ(seen.ResponseErrorCode(), c.code);
        EXPECT_EQ(seen.APINumber(), 105);
        EXPECT_EQ(seen.IsErrorProcessed(), c.errorProcessed);
        EXPECT_EQ(seen.IsReturnTitle(), c.returnTitle);
    }

    // The time-outs and pauses add up: four 62 s attempts and three 1 s pauses.
    if (c.error == PLRequestError::Timeout) {
        // That makes 251 s at the least and 254 s at the most. The margin takes up the half-second
        // steps, which can overshoot a deadline; without a margin the check would depend on how
        // steps and deadlines line up.
        EXPECT_GE(elapsed, 4 * 62.0 + 3.0);
        EXPECT_LE(elapsed, 4 * 62.0 + 3.0 + 3.0);
    }

    // Closing the dialog returns to the title for the serious failures.
    if (!scope.dialogs.texts.empty()) {
        scope.dialogs.Close(0);
        // Taken from the text and not from returnTitle, because the two differ: after four
        // time-outs IsReturnTitle is false, yet closing the dialog still logs the user out.
        // stamina_full has no such sentence and must leave logouts at 0.
        bool const returnsToTitle = std::string(c.dialog).find("タイトルへ戻ります。") != std::string::npos;
        EXPECT_EQ(scope.store.logouts, returnsToTitle ? 1 : 0);
    }

    // Neither the body sent nor the answer reached the log.
    EXPECT_FALSE(LogHolds("hash_key"));
    // The marker is planted in the body of failing status replies and in some unreadable answers,
    // so a parse error that quotes its input would be caught here.
    EXPECT_FALSE(LogHolds("secret-answer"));
    EXPECT_FALSE(LogHolds("\"id\":601"));

    // Aborted and finished requests are released.
    engine.Step(0.5f);
    EXPECT_EQ(transport.InFlight(), 0u);
}

// Googletest accepts only letters, digits and underscores in these names, which is why the
// callback names differ from the printed ones. A result looks like four_timeouts_no_callback, and
// the names must be unique.
std::string OutcomeName(::testing::TestParamInfo<std::tuple<OutcomeCase, Callback>> const& info)
{
    static char const* const callbacks[] = { "no_callback", "callback_false", "callback_true" };
    return std::string(std::get<0>(info.param).name) + "_" + callbacks[static_cast<int>(std::get<1>(info.param))];
}

FakeReply Never() { return FakeReply::NeverCompletes(); }
FakeReply Broken(char const* text) { return FakeReply::Error(text); }
// Carries a body although the status is a failure, so the log checks have something to find if
// such bodies were ever written out.
FakeReply Status(std::int32_t status) { return FakeReply::Status(status, "secret-answer"); }
FakeReply Body(char const* text) { return FakeReply::Ok(text); }

// Transport errors, time-outs and failing statuses are tried up to four times: in
// three_failures_then_ok a refusal, a 503 and a time-out are followed by a good fourth answer, and
// the call completes. Once a 200 arrives there is no retry, however bad its body. In the
// maintenance row the raw string makes the JSON message hold a backslash and an n, which the
// dialog must show as a real line break. Every row runs with each of the three callback kinds.
INSTANTIATE_TEST_SUITE_P(Cases, RoadOutcome,
    ::testing::Combine(
        ::testing::Values(
            OutcomeCase { "four_timeouts", { Never(), Never(), Never(), Never() }, 4, PLRequestError::Timeout, "",
                APIResultCode::None, NoAnswerText, true, false },
            OutcomeCase { "status_500_then_ok", { Status(500), Body(Ok) }, 2, PLRequestError::None, std::nullopt,
                APIResultCode::None, nullptr, false, false },
            OutcomeCase { "network_error_x4", { Broken("refused"), Broken("refused"), Broken("refused"), Broken("refused") }, 4,
                PLRequestError::Request, "refused", APIResultCode::None, NoAnswerText, true, false },
            OutcomeCase { "three_failures_then_ok", { Broken("refused"), Status(503), Never(), Body(Ok) }, 4, PLRequestError::None,
                std::nullopt, APIResultCode::None, nullptr, false, false },
            OutcomeCase { "status_302_x4", { Status(302), Status(302), Status(302), Status(302) }, 4, PLRequestError::Request, "302",
                APIResultCode::None, NoAnswerText, true, false },
            OutcomeCase { "status_404_x4", { Status(404), Status(404), Status(404), Status(404) }, 4, PLRequestError::Request, "404",
                APIResultCode::None, NoAnswerText, true, false },
            OutcomeCase { "ok_with_empty_body", { Body("") }, 1, PLRequestError::NullResponse, std::nullopt, APIResultCode::None,
                NoAnswerText, true, true },
            OutcomeCase { "ok_with_non_json", { Body("<html>secret-answer</html>") }, 1, PLRequestError::DataParseError, std::nullopt,
                APIResultCode::None, NoAnswerText, true, true },
            OutcomeCase { "truncated", { Body(R"({"result":0,"server_time":"20)") }, 1, PLRequestError::DataParseError, std::nullopt,
                APIResultCode::None, NoAnswerText, true, true },
            OutcomeCase { "wrong_type", { Body(R"({"result":"secret-answer"})") }, 1, PLRequestError::DataParseError, std::nullopt,
                APIResultCode::None, NoAnswerText, true, true },
            OutcomeCase { "huge_number", { Body(R"({"result":123456789012345678901234567890})") }, 1, PLRequestError::DataParseError,
                std::nullopt, APIResultCode::None, NoAnswerText, true, true },
            OutcomeCase { "not_an_object", { Body("null") }, 1, PLRequestError::DataParseError, std::nullopt, APIResultCode::None,
                NoAnswerText, true, true },
            OutcomeCase { "success_without_time", { Body(R"({"result":0})") }, 1, PLRequestError::ValidationError, std::nullopt,
                APIResultCode::None, NoAnswerText, true, true },
            OutcomeCase { "unknown_code", { Body(R"({"result":9999})") }, 1, PLRequestError::ResultError, std::nullopt,
                APIResultCode::Undefined, "不明なエラーです。\nタイトルへ戻ります。\n<size=80%>[105--1]</size>", true, true },
            OutcomeCase { "stamina_full", { Body(R"({"result":12})") }, 1, PLRequestError::ResultError, std::nullopt, APIResultCode::ApMax,
                "既にスタミナは全回復してます。\n<size=80%>[105-12]</size>", false, false },
            OutcomeCase { "maintenance", { Body(R"({"result":99,"mainte_info":{"msg":"点検中\\nです"}})") }, 1, PLRequestError::ResultError,
                std::nullopt, APIResultCode::Maintenance, "点検中\nです\nタイトルへ戻ります。\n<size=80%>[105-99]</size>", true, true }),
        ::testing::Values(Callback::Absent, Callback::ReturnsFalse, Callback::ReturnsTrue)),
    OutcomeName);

// The store prompt is recorded apart from the text dialogs, so it is counted and not compared by
// text.
enum class Dialog { None, StorePrompt, Relogin, NewData };

// Inputs and expected results for an answer that arrives intact but may fail a check. Several
// inputs can be bad at once, which is how the order of the checks is pinned down.
struct CheckCase {
    char const* name;
    // Switches only the app version check. The relogin and data checks can still run with it off,
    // as asset_changed shows.
    bool checkVersion;
    // Switches the relogin, master and asset checks together: relogin_unchecked has all three due
    // and still completes.
    bool validation;
    bool versionOk;
    bool relogin;
    bool masterChanged;
    bool assetChanged;
    Callback callback;
    bool keepPanel; // the caller turned hiding off over a sequence
    // Expected:
    bool completed;
    // Expected after the callback has had its say, so it is None wherever the callback returns
    // true.
    Dialog dialog;
    bool panelShown;
};

void PrintTo(CheckCase const& c, std::ostream* os) { *os << c.name; }

class RoadChecks : public Road, public ::testing::WithParamInterface<CheckCase> { };

// Builds an answer from the case's flags, sends once and compares what the caller and the user get
// to see.
TEST_P(RoadChecks, RunInOrderAndStopAtTheFirstFailure)
{
    auto const& c = GetParam();
    // An old app gets ver 1.0.20 and next_ver 1.0.21, neither of which is the client's 1.0.24.
    // With versionOk only ver changes, so a match on ver alone is enough to pass.
    std::string answer = std::string(R"({"result":0,"server_time":"2026/12/26 10:00:00","ver":")") + (c.versionOk ? "1.0.24" : "1.0.20")
        + R"(","next_ver":"1.0.21","mst_ver":")" + (c.masterChanged ? "2" : "1") + R"(","asset_ver":")" + (c.assetChanged ? "2" : "1")
        + R"("})";
    // The stored versions must be set before sending; the answer's "2" then counts as changed and
    // its "1" as current.
    scope.store.masterVersion = "1";
    scope.store.assetVersion = "1";
    // 04:05 lies before the answer's server_time of 10:00 on the same day, so the relogin is due.
    // The result of Parse is dereferenced unchecked, so the literal has to stay parseable.
    if (c.relogin)
        scope.store.reloginAt = *Brenmar::DateTime::Parse("2026/12/26 04:05:00");
    if (c.keepPanel)
        scope.dialogs.SetEnableHideConnectingPanel(false);
    transport.Script(FakeReply::Ok(answer));

    SendDirect(c.callback, c.checkVersion, c.validation);
    ASSERT_TRUE(RunToEnd());
    // Leaves room for a second callback or dialog to arrive, which the exact counts after it would
    // then expose.
    engine.Step(0.5f);

    EXPECT_EQ(outcome.completions, c.completed ? 1 : 0);
    bool const failed = !c.completed;
    EXPECT_EQ(outcome.errorCalls, failed && c.callback != Callback::Absent ? 1 : 0);
    // A caller can't recognise a failed check by IsError: the envelope is that of a good answer,
    // record included, and only the choice of callback tells.
    if (failed && outcome.seen) {
        EXPECT_FALSE(outcome.seen->IsError()) << "a failed check is no request error";
        EXPECT_NE(outcome.seen->Data(), nullptr);
    }

    std::vector<std::string> expectedTexts;
    if (c.dialog == Dialog::Relogin)
        expectedTexts.push_back("再ログインが必要な時間になりました。\n一度ログアウトします。");
    if (c.dialog == Dialog::NewData)
        expectedTexts.push_back("最新のデータ情報があります。\n一度ログアウトします。");
    // Comparing the whole list also proves that a second failing check didn't add a dialog of its
    // own.
    EXPECT_EQ(scope.dialogs.texts, expectedTexts);
    EXPECT_EQ(scope.dialogs.storePrompts.size(), c.dialog == Dialog::StorePrompt ? 1u : 0u);
    EXPECT_EQ(scope.dialogs.panelShown, c.panelShown);
    // With keepPanel set this shows that the manager overrides the caller's setting. When a
    // callback handles the failure no dialog comes up, and the caller's setting and panel stay as
    // they were.
    if (c.dialog != Dialog::None) {
        EXPECT_TRUE(scope.dialogs.hideEnabled) << "the failure dialogs force hiding back on";
    }

    // Showing the dialog must not log out yet; the logout belongs to closing it.
    EXPECT_EQ(scope.store.logouts, 0);
    if (!scope.dialogs.texts.empty())
        scope.dialogs.Close(0);
    EXPECT_EQ(scope.store.logouts, c.dialog == Dialog::Relogin || c.dialog == Dialog::NewData ? 1 : 0);
}

// The order is app version, then relogin, then data. old_app_before_relogin fails all three and
// must show only the store prompt; relogin_before_master fails the last two and must show only the
// relogin text. The kept_panel rows cover success, a handled failure and a dialog while hiding is
// turned off.
INSTANTIATE_TEST_SUITE_P(Cases, RoadChecks,
    ::testing::Values(
        //        name                          ver    valid  verOk  relog  mst    asset  callback               keep   done   dialog               shown
        CheckCase { "all_pass", true, true, true, false, false, false, Callback::Absent, false, true, Dialog::None, false },
        CheckCase { "old_app_prompts", true, true, false, false, false, false, Callback::Absent, false, false, Dialog::StorePrompt, false },
        CheckCase { "old_app_callback_false", true, false, false, false, false, false, Callback::ReturnsFalse, false, false,
            Dialog::StorePrompt, false },
        CheckCase { "old_app_callback_true", true, false, false, false, false, false, Callback::ReturnsTrue, false, false, Dialog::None,
            false },
        CheckCase { "old_app_unchecked", false, false, false, true, true, false, Callback::Absent, false, true, Dialog::None, false },
        CheckCase { "old_app_before_relogin", true, true, false, true, true, false, Callback::Absent, false, false, Dialog::StorePrompt,
            false },
        CheckCase { "relogin_unchecked", true, false, true, true, true, true, Callback::Absent, false, true, Dialog::None, false },
        CheckCase { "relogin_dialog", true, true, true, true, false, false, Callback::Absent, false, false, Dialog::Relogin, false },
        CheckCase { "relogin_callback_true", true, true, true, true, false, false, Callback::ReturnsTrue, false, false, Dialog::None,
            false },
        CheckCase { "relogin_before_master", true, true, true, true, true, false, Callback::ReturnsFalse, false, false, Dialog::Relogin,
            false },
        CheckCase { "master_changed", true, true, true, false, true, false, Callback::ReturnsFalse, false, false, Dialog::NewData, false },
        CheckCase { "asset_changed", false, true, true, false, false, true, Callback::Absent, false, false, Dialog::NewData, false },
        CheckCase { "kept_panel_stays_on_success", true, true, true, false, false, false, Callback::Absent, true, true, Dialog::None,
            true },
        CheckCase { "kept_panel_stays_when_handled", true, true, true, true, false, false, Callback::ReturnsTrue, true, false,
            Dialog::None, true },
        CheckCase { "kept_panel_forced_down_by_dialog", true, true, true, false, true, false, Callback::Absent, true, false,
            Dialog::NewData, false }),
    [](auto const& info) { return std::string(info.param.name); });

// The success path of the two-step send: two posts in a fixed order, but one completion and one
// panel for the caller.
TEST_F(Road, AppInfoFirstPostsAppInfoAndThenTheRequest)
{
    transport.Script(FakeReply::Ok(Ok));
    transport.Script(FakeReply::Ok(Ok));
    SendAppInfoFirst(Callback::ReturnsFalse);
    ASSERT_TRUE(RunToEnd());

    auto const& posted = transport.Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_NE(posted[0].url.find("/1.0.24/AppInfo?ts="), std::string::npos) << posted[0].url;
    EXPECT_NE(posted[1].url.find("/1.0.24/UserInfo?ts="), std::string::npos) << posted[1].url;
    // Finding the text at position 0 means that the body begins with it; the value of ts is again
    // left open.
    EXPECT_EQ(posted[1].body.find(R"({"data":{"device_type":1,"ts":")"), 0u) << "the main record is sent as built";
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_EQ(outcome.errorCalls, 0);
    EXPECT_FALSE(scope.dialogs.panelShown);
    // Counts how often the panel was shown, since panelShown alone wouldn't reveal that it went
    // down and up again between the steps.
    EXPECT_EQ(scope.dialogs.panelShows, 1) << "one panel over both steps";
}

// A failure of the AppInfo step and what the caller of the main request gets. The replies must be
// exactly those that step uses up, because the test counts on one extra reply being left.
struct AppInfoFailure {
    char const* name;
    std::vector<FakeReply> replies;
    Callback callback;
    PLRequestError error;
    APIResultCode code;
    // Expected dialog (empty: none).
    std::string dialog;
};

void PrintTo(AppInfoFailure const& c, std::ostream* os) { *os << c.name; }

class RoadAppInfoFailure : public Road, public ::testing::WithParamInterface<AppInfoFailure> { };

// The main request must not leave in any of these cases, whatever the callback returns; the return
// value decides only about the dialog.
TEST_P(RoadAppInfoFailure, NeverSendsTheRequest)
{
    auto const& c = GetParam();
    for (auto const& reply : c.replies)
        transport.Script(reply);
    transport.Script(FakeReply::Ok(Ok)); // would answer the main request, if it were sent
    SendAppInfoFirst(c.callback);
    ASSERT_TRUE(RunToEnd());
    // Runs on after the end, so that a main request sent late would still be recorded and fail the
    // checks.
    platform::engine::StepFrames(engine, 5, 0.5f);

    for (auto const& request : transport.Posted())
        EXPECT_NE(request.url.find("/AppInfo?ts="), std::string::npos) << "only AppInfo went out: " << request.url;
    // The one left is the extra reply scripted last, so the failing step took exactly its own
    // replies.
    EXPECT_EQ(transport.ScriptedLeft(), 1u);
    EXPECT_EQ(outcome.completions, 0);

    // The callback copes: it gets an envelope carrying the AppInfo step's outcome.
    if (c.callback != Callback::Absent) {
        ASSERT_EQ(outcome.errorCalls, 1);
        ASSERT_TRUE(outcome.seen);
        // The number is that of AppInfo, not the 105 of the request the caller asked for, so a
        // caller can see which step failed.
        EXPECT_EQ(outcome.seen->APINumber(), 101);
        EXPECT_EQ(outcome.seen->RequestError(), c.error);
        EXPECT_EQ(outcome.seen->ResponseErrorCode(), c.code);
        // Null even in the hash cases, where an answer was read: the caller gets the outcome of
        // the step but not its record.
        EXPECT_EQ(outcome.seen->Data(), nullptr);
    }
    if (c.dialog.empty()) {
        EXPECT_TRUE(scope.dialogs.texts.empty());
    } else {
        EXPECT_EQ(scope.dialogs.texts, std::vector<std::string> { c.dialog });
    }
    EXPECT_FALSE(scope.dialogs.panelShown);
}

// The first step has the same retry rule as a direct send: four failing statuses use up four
// attempts, while a result of 3 or a broken body ends it after one.
INSTANTIATE_TEST_SUITE_P(Cases, RoadAppInfoFailure,
    ::testing::Values(
        AppInfoFailure { "status_500_no_callback", { Status(500), Status(500), Status(500), Status(500) }, Callback::Absent,
            PLRequestError::Request, APIResultCode::None, "通信結果の情報がありません。\nタイトルへ戻ります。\n<size=80%>[101--1]</size>" },
        AppInfoFailure { "status_500_callback_false", { Status(500), Status(500), Status(500), Status(500) }, Callback::ReturnsFalse,
            PLRequestError::Request, APIResultCode::None, "通信結果の情報がありません。\nタイトルへ戻ります。\n<size=80%>[101--1]</size>" },
        AppInfoFailure { "hash_callback_true", { Body(R"({"result":3})") }, Callback::ReturnsTrue, PLRequestError::ResultError,
            APIResultCode::Hash, "" },
        AppInfoFailure { "hash_callback_false", { Body(R"({"result":3})") }, Callback::ReturnsFalse, PLRequestError::ResultError,
            APIResultCode::Hash, "ハッシュ値不正エラーです。\nタイトルへ戻ります。\n<size=80%>[101-3]</size>" },
        AppInfoFailure { "broken_callback_false", { Body("{") }, Callback::ReturnsFalse, PLRequestError::DataParseError,
            APIResultCode::None, "通信結果の情報がありません。\nタイトルへ戻ります。\n<size=80%>[101--1]</size>" }),
    [](auto const& info) { return std::string(info.param.name); });

// The AppInfo step applies the relogin check without being asked to, unlike SendDirect, where
// validation has to be switched on.
TEST_F(Road, AppInfoFirstStopsOnARelogin)
{
    scope.store.reloginAt = *Brenmar::DateTime::Parse("2026/12/26 04:05:00");
    transport.Script(FakeReply::Ok(Ok));
    transport.Script(FakeReply::Ok(Ok));
    SendAppInfoFirst(Callback::ReturnsFalse);
    ASSERT_TRUE(RunToEnd());

    // The second scripted reply stays unused, since a failed check stops the sequence just as a
    // request error does.
    EXPECT_EQ(transport.Posted().size(), 1u);
    ASSERT_EQ(outcome.errorCalls, 1);
    EXPECT_FALSE(outcome.seen->IsError()) << "a relogin is a failed check, not a request error";
    EXPECT_EQ(outcome.seen->APINumber(), 101);
    EXPECT_EQ(scope.dialogs.texts, std::vector<std::string> { "再ログインが必要な時間になりました。\n一度ログアウトします。" });
    scope.dialogs.Close(0);
    EXPECT_EQ(scope.store.logouts, 1);
}

TEST_F(Road, TimesOutAndRetriesWhileTheGameTimeIsStopped)
{
    // With a scale of 0 the scaled clock stands still, so time-outs and pauses that used it would
    // never elapse and RunToEnd would fail.
    engine.GetTime().SetTimeScale(0.0f);
    for (int i = 0; i < 4; ++i)
        transport.Script(FakeReply::NeverCompletes());
    SendDirect(Callback::Absent);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(transport.Posted().size(), 4u);
    EXPECT_EQ(scope.dialogs.texts, std::vector<std::string> { NoAnswerText });
    // Confirms that the game really stood still throughout, and thus that the waiting went by
    // unscaled time.
    EXPECT_EQ(engine.GetTime().ScaledTime(), 0.0);
}

TEST_F(Road, TwoRequestsShareOnePanel)
{
    FakeReply slow = FakeReply::Ok(Ok);
    // Holds the second answer back for more polls, so that there is a moment when one call has
    // finished and the other is still open.
    slow.polls = 20;
    transport.Script(FakeReply::Ok(Ok));
    transport.Script(slow);
    // Both go out before the first step and take the replies in order, so the quick one belongs to
    // the first call.
    SendDirect(Callback::Absent);
    SendDirect(Callback::Absent);
    ASSERT_TRUE(platform::engine::RunUntil(engine, 100, [this] { return outcome.completions == 1; }));
    // The panel isn't counted per request: it goes down here although the second call is still
    // waiting.
    EXPECT_FALSE(scope.dialogs.panelShown) << "the first to finish hides the shared panel";
    ASSERT_TRUE(platform::engine::RunUntil(engine, 100, [this] { return outcome.completions == 2; }));
}

TEST_F(Road, RequestsThatCannotBeSentFailWithoutPosting)
{
    // No row in the API table.
    APIManager::RequestPostAPI<APIPostRequest, AppInfoResponse>(APIType::None, APIPostRequest(), Completed(), Error(Callback::ReturnsTrue));
    // The failure is still delivered through the normal callback, with the error URL and without a
    // single post.
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(transport.Posted().empty());
    ASSERT_EQ(outcome.errorCalls, 1);
    EXPECT_EQ(outcome.seen->RequestError(), PLRequestError::URL);
    EXPECT_TRUE(outcome.seen->IsReturnTitle());
    EXPECT_FALSE(scope.dialogs.panelShown);

    // No manager in the loaded scenes: the dialog says so at once.
    engine.Destroy(manager->Object());
    engine.Step(0.5f);
    ASSERT_EQ(APIManager::Instance(), nullptr);
    // Sent without a callback, and checked without stepping: with no manager there is nothing to
    // run a routine on, so the dialog has to appear within the call. It is the only text because
    // the earlier failure was handled by its callback.
    SendDirect(Callback::Absent);
    EXPECT_EQ(scope.dialogs.texts, std::vector<std::string> { NoAnswerText });
    EXPECT_FALSE(scope.dialogs.panelShown);
}

TEST_F(Road, AddressesComeFromTheSettings)
{
    EXPECT_EQ(manager->URL(), "http://127.0.0.1:4567");
    EXPECT_EQ(manager->RequestURL(), "http://127.0.0.1:4567/1.0.24");
    // Counts the retries after the first attempt, hence the four posts in the cases above.
    EXPECT_EQ(manager->RetryCount, 3);
    EXPECT_EQ(APIManager::Instance(), manager);
}


// --- The callback road, the GET form, the development switches and the debug text.

std::string HashOf(std::string const& body)
{
    // The key with its quotes, colon and opening quote is 12 characters long, so at + 12 is the
    // first character of the value. A body without the key gives an empty string, which then fails
    // the callers' length checks of 64.
    auto const at = body.find("\"hash_key\":\"");
    return at == std::string::npos ? std::string() : body.substr(at + 12, 64);
}

// A few representative APIs: the callback road sends exactly what the routine road sends.
TEST_F(Road, TheCallbackRoadSendsTheRoutineRoadsBytes)
{
    // Pairs two ways of sending the same request, so that a difference in how either builds its
    // body shows up.
    struct Case {
        char const* name;
        std::function<void()> byCallback;
        std::function<void()> byRoutine;
        // The callback form posts once even for the account case, while its routine form posts
        // twice.
        std::size_t routinePosts; // the AppInfo-first road posts AppInfo first
    } const cases[] = {
        { "master", [] { APIManager::OnRequestAPI<APIPostRequest, APIMasterResponse>(APIType::ChapterMst, APIPostRequest()); },
            [this] { manager->StartRoutine(APIManager::RequestMaster(APIType::ChapterMst, {})); }, 1 },
        { "player", [] { APIManager::OnRequestAPI<PlayerPostRequest, APIResponse>(APIType::UserInfo, PlayerPostRequest(601)); },
            [] { APIManager::RequestPostAPI<PlayerPostRequest, APIResponse>(APIType::UserInfo, PlayerPostRequest(601)); }, 1 },
        { "raid", [] { APIManager::OnRequestAPI<RaidPostRequest, APIResponse>(APIType::RaidHelpList, RaidPostRequest(601, 3)); },
            [] { APIManager::RequestPostAPI<RaidPostRequest, APIResponse>(APIType::RaidHelpList, RaidPostRequest(601, 3)); }, 1 },
        { "account", [] { APIManager::OnRequestAPI<UserEntryRequest, APIResponse>(APIType::UserEntry, UserEntryRequest{ {}, "勇者", 2 }); },
            [] { APIManager::RequestPostAppInfoWrapper<UserEntryRequest, APIResponse>(APIType::UserEntry, UserEntryRequest{ {}, "勇者", 2 }); }, 2 },
    };
    for (auto const& c : cases) {
        // Starts the count afresh for each case: 1 after the callback form, then 2 or, for the
        // account case, 3.
        transport.ClearPosted();
        transport.Script(FakeReply::Ok(Ok));
        c.byCallback();
        platform::engine::StepFrames(engine, 10);
        ASSERT_EQ(transport.Posted().size(), 1u) << c.name;
        // Taken by value, so it stays intact while more requests are recorded.
        auto const sent = transport.Posted().back();
        for (std::size_t i = 0; i < c.routinePosts; ++i)
            transport.Script(FakeReply::Ok(Ok));
        c.byRoutine();
        platform::engine::StepFrames(engine, 10);
        ASSERT_EQ(transport.Posted().size(), 1 + c.routinePosts) << c.name;
        // The last post is the main request in both forms. Equality takes in the address and body,
        // ts and signature included, so it relies on the two sends having the same ts.
        EXPECT_EQ(transport.Posted().back(), sent) << c.name;
        EXPECT_EQ(HashOf(sent.body).size(), 64u) << c.name;
    }
    // The data store's own app-info step ran before each callback request.
    EXPECT_EQ(scope.store.appInfoChecks, 4);
}

// This form takes no error callback, so a failure reaches the user as a dialog and the caller
// hears nothing.
TEST_F(Road, TheCallbackRoadCallsBackOnceOnSuccessAndNeverOnAFailureOrAfterALogout)
{
    struct Case {
        char const* name;
        std::vector<FakeReply> replies;
        bool logoutInFlight;
        int completions;
        char const* dialog; // the start of the one dialog's text; null: none
    };
    // Five polls keep the request open over the one step that the test takes before logging out.
    auto const slow = [] {
        auto reply = FakeReply::Ok(Ok);
        reply.polls = 5;
        return reply;
    };
    Case const cases[] = {
        { "success", { Body(Ok) }, false, 1, nullptr },
        { "result_code", { Body(R"({"result":12})") }, false, 0, "既にスタミナは全回復してます。" },
        { "transport", { Broken("refused"), Broken("refused"), Broken("refused"), Broken("refused") }, false, 0, "通信結果の情報がありません。" },
        { "time_out", { Never(), Never(), Never(), Never() }, false, 0, "通信結果の情報がありません。" },
        { "logout_in_flight", { slow() }, true, 0, nullptr },
    };
    for (auto const& c : cases) {
        // The cases share one fixture, so counters and dialogs are cleared in between. The texts
        // and their closers go together, as they are matched by index.
        outcome = {};
        scope.dialogs.texts.clear();
        scope.dialogs.closers.clear();
        for (auto const& reply : c.replies)
            transport.Script(reply);
        APIManager::OnRequestAPI<PlayerPostRequest, AppInfoResponse>(APIType::UserInfo, PlayerPostRequest(601), Completed());
        EXPECT_TRUE(scope.dialogs.panelShown) << c.name;
        if (c.logoutInFlight) {
            // Lets the request get under way first; the logout must meet it in flight and not
            // before it is sent.
            engine.Step(0.5f);
            scope.store.OnUserLogout();
        }
        // Longer than four time-outs and their pauses.
        platform::engine::StepFrames(engine, 600, 0.5f);
        // A fixed run of 600 half seconds, 300 s against the 251 s of four time-outs. RunToEnd
        // wouldn't do, because the logout case ends with neither a callback nor a dialog.
        EXPECT_EQ(transport.ScriptedLeft(), 0u) << c.name;
        EXPECT_EQ(outcome.completions, c.completions) << c.name;
        if (c.completions) {
            EXPECT_EQ(outcome.seen->Data()->result, 0) << c.name;
        }
        if (c.dialog) {
            ASSERT_EQ(scope.dialogs.texts.size(), 1u) << c.name;
            // Only the beginning is compared, so the tail with the API number and code is left
            // open here.
            EXPECT_EQ(scope.dialogs.texts[0].rfind(c.dialog, 0), 0u) << c.name << ": " << scope.dialogs.texts[0];
        } else {
            EXPECT_TRUE(scope.dialogs.texts.empty()) << c.name;
        }
        if (c.logoutInFlight) {
            // The answer that came too late is dropped but not silently; this line is the only
            // trace of it.
            EXPECT_TRUE(LogHolds("API 105 answered after a logout")) << c.name;
        }
    }
}

TEST_F(Road, TheCallbackRoadSendsNothingWhenTheAppInfoStepStopsIt)
{
    // Makes the store's own step refuse, which must stop the request before anything is posted.
    scope.store.appInfoPasses = false;
    APIManager::OnRequestAPI<PlayerPostRequest, AppInfoResponse>(APIType::UserInfo, PlayerPostRequest(601), Completed());
    // The app-info step itself and the quest's end go without one.
    transport.Script(FakeReply::Ok(Ok));
    // Doesn't consult the store, so it goes out although appInfoPasses is still false, and the
    // single reply is meant for it.
    APIManager::OnRequestAppInfo([this](AppInfoResponse const& answer) {
        ++outcome.completions;
        EXPECT_EQ(answer.AppVersion(), "1.0.24");
    });
    platform::engine::StepFrames(engine, 10);
    // Stays at 1: only the first call asked the store. The one post and the one completion both
    // belong to the second call.
    EXPECT_EQ(scope.store.appInfoChecks, 1);
    ASSERT_EQ(transport.Posted().size(), 1u);
    EXPECT_NE(transport.Posted()[0].url.find("/AppInfo?ts="), std::string::npos);
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_FALSE(scope.dialogs.panelShown);
}

// The GET form: retried like a POST with the same address, no body; a 200 answer's text is kept unread.
TEST_F(Road, RetryRequestGetsThePathAgainAndKeepsTheAnswerUnread)
{
    // The first reply forces a retry. The second isn't JSON, which a parsed request would report
    // as a DataParseError.
    transport.Script(Status(500));
    transport.Script(Body("not json at all"));
    // The caller passes a path with its own ts; the server address and version are put in front,
    // and the number 7 is simply handed back in the envelope.
    manager->StartRoutine(manager->RetryRequest<APIResponse>("Notice?ts=5", APIManager::TIMEOUT, 7,
        [this](PLResponse<APIResponse> const& response) {
            ++outcome.completions;
            EXPECT_FALSE(response.IsError());
            EXPECT_EQ(response.JsonText(), "not json at all");
            EXPECT_EQ(response.Data(), nullptr);
            EXPECT_EQ(response.APINumber(), 7);
        }));
    platform::engine::StepFrames(engine, 20, 0.5f);
    EXPECT_EQ(outcome.completions, 1);
    ASSERT_EQ(transport.Posted().size(), 2u);
    EXPECT_EQ(transport.Posted()[0], transport.Posted()[1]);
    EXPECT_EQ(transport.Posted()[0].method, "GET");
    EXPECT_EQ(transport.Posted()[0].url, "http://127.0.0.1:4567/1.0.24/Notice?ts=5");
    EXPECT_TRUE(transport.Posted()[0].body.empty());

    // Time-outs are retried too, and then the envelope says so with the marks.
    for (int i = 0; i < 4; ++i)
        transport.Script(Never());
    manager->StartRoutine(manager->RetryRequest<APIResponse>("Notice?ts=6", APIManager::TIMEOUT, 7,
        [this](PLResponse<APIResponse> const& response) {
            ++outcome.completions;
            EXPECT_EQ(response.RequestError(), PLRequestError::Timeout);
            EXPECT_TRUE(response.IsErrorProcessed());
        }));
    platform::engine::StepFrames(engine, 600, 0.5f);
    // The count runs on from the first request: one completion each, and 2 + 4 = 6 posts.
    EXPECT_EQ(outcome.completions, 2);
    EXPECT_EQ(transport.Posted().size(), 6u);
}

// Here the caller gives only a path. The ts is added to the address, and the body is a signed
// record although there is nothing of the caller's in it.
TEST_F(Road, RequestAPIPostsAnEmptySignedRecordToThePath)
{
    transport.Script(Body(Ok));
    manager->StartRoutine(manager->RequestAPI<APIResponse>("Notice", [this](PLResponse<APIResponse> const& response) {
        ++outcome.completions;
        EXPECT_EQ(response.Data()->result, 0);
    }));
    platform::engine::StepFrames(engine, 10);
    EXPECT_EQ(outcome.completions, 1);
    ASSERT_EQ(transport.Posted().size(), 1u);
    auto const& posted = transport.Posted()[0];
    EXPECT_EQ(posted.url.rfind("http://127.0.0.1:4567/1.0.24/Notice?ts=", 0), 0u) << posted.url;
    EXPECT_EQ(posted.body.rfind("{\"data\":{\"device_type\":", 0), 0u) << posted.body;
    EXPECT_EQ(HashOf(posted.body).size(), 64u);
}

TEST_F(Road, DebugModeSendsNothingAndLogsTheAnswersTimeButNoBody)
{
    // These hold for the fixture's manager, made before the settings below are written.
    EXPECT_FALSE(manager->debugMode) << "off by default";
    EXPECT_EQ(manager->debugResponseTime, 1.0f);
    // Read when a component is added, so the settings must be in place before CreateObject;
    // managers that already exist keep their values.
    scope.settings.Set("api_debug_mode", "1");
    scope.settings.Set("api_debug_response_time", "2.5");
    auto& debugged = engine.CreateObject("Debug").AddComponent<APIManager>();
    EXPECT_TRUE(debugged.debugMode);
    EXPECT_EQ(debugged.debugResponseTime, 2.5f);
    scope.settings.Set("api_debug_response_time", "soon");
    EXPECT_EQ(engine.CreateObject("Other").AddComponent<APIManager>().debugResponseTime, 1.0f) << "an unreadable time keeps the default";

    // Set on the object itself, since it won't read the settings again. The 2.00 s in the log line
    // below shows that this manager took the call and not one of the two added after it.
    manager->debugMode = true;
    manager->debugResponseTime = 2.0f;
    SendDirect(Callback::ReturnsTrue);
    // Three half seconds make 1.5 s, short of the 2 s; the six that follow bring it to 4.5 s, well
    // past it.
    platform::engine::StepFrames(engine, 3, 0.5f);
    EXPECT_EQ(outcome.errorCalls, 0) << "the answer takes its time";
    platform::engine::StepFrames(engine, 6, 0.5f);
    EXPECT_TRUE(transport.Posted().empty());
    // No answer came: the call fails as one without an answer record.
    ASSERT_EQ(outcome.errorCalls, 1);
    EXPECT_EQ(outcome.seen->Data(), nullptr);
    // The log names the API and the delay but must not quote the request it held back, which the
    // two checks after it confirm.
    EXPECT_TRUE(LogHolds("APIManager: debug mode: API 105 not sent; empty answer after 2.00 s"));
    EXPECT_FALSE(LogHolds("hash_key"));
    EXPECT_FALSE(LogHolds("\"id\":601"));
}

// The debug text of an answer to a signed request that named a user: neither
// the signature nor the user id, in the request or in the answer, is in it.
TEST_F(Road, TheDebugTextHoldsNoSignatureKeyOrUserId)
{
    transport.Script(Body(R"({"result":0,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","user_id":"88776655"})"));
    // Filled inside the callback. Should the callback not run, it stays empty and the exact
    // comparison fails, so the test can't pass unnoticed.
    std::string debugText;
    APIManager::OnRequestDataAPI<LoginPostRequest, UserEntryResponse>(APIType::Login, LoginPostRequest{ {}, 88776655 },
        [&](UserEntryResponse const& answer) {
            // The id can still be read from the record itself; it is only the debug text that
            // leaves it out.
            EXPECT_EQ(answer.UserId(), "88776655");
            answer.DebugResponse();
            debugText = answer.ToDebugString();
        });
    platform::engine::StepFrames(engine, 10);
    ASSERT_EQ(transport.Posted().size(), 1u);
    auto const hash = HashOf(transport.Posted()[0].body);
    // Must hold before the search for the hash: an empty string is found in any text, so a missing
    // signature would give a misleading failure.
    ASSERT_EQ(hash.size(), 64u);
    ASSERT_NE(transport.Posted()[0].body.find("88776655"), std::string::npos) << "the request names the user";
    // Fields the answer lacked appear as empty strings or null, and user_id doesn't appear even as
    // a name. A field added to the record will need a decision here on whether it may be shown.
    EXPECT_EQ(debugText, R"({"result":0,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"","mst_ver":"","asset_ver":"","mainte_info":null})");
    EXPECT_EQ(debugText.find("88776655"), std::string::npos);
    EXPECT_EQ(debugText.find(hash), std::string::npos);
    EXPECT_EQ(debugText.find(Testing::SigningKey), std::string::npos);
}

}
