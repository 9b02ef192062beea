/*
 * Checks the device services by calling them and comparing what they recorded with what was asked.
 * Three of the tests install a muted sink of their own, so log lines can be searched without
 * reaching stderr. The web view test plays the part of the page: loading ends when it calls
 * FinishLoading.
 */
#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/device/Analytics.h"
#include "platform/device/Clipboard.h"
#include "platform/device/PlatformInfo.h"
#include "platform/device/StorePage.h"
#include "platform/device/Vibrator.h"
#include "platform/device/WebView.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::device;
using namespace std::chrono_literals;

TEST(Analytics, RecordsTheStartCallsInOrderWithoutLoggingTheKey)
{
    LogSink log;
    log.SetEcho(false);
    // Declared after log, so it is destroyed first and the earlier sink is back before log goes
    // away.
    Current<LogSink>::Scope logScope(log);
    Analytics analytics;
    auto& sdk = analytics;
    sdk.SetDeveloperKey("Kq7Tz2mVbN4xLc8RdW1pHs");
    sdk.SetAppId("com.example.game");
    EXPECT_FALSE(sdk.IsStarted());
    sdk.Start("Kq7Tz2mVbN4xLc8RdW1pHs", "AnalyticsCallbacks");

    std::vector<DeviceCall> const expected {
        { "SetDeveloperKey", { "Kq7Tz2mVbN4xLc8RdW1pHs" } },
        { "SetAppId", { "com.example.game" } },
        { "Start", { "Kq7Tz2mVbN4xLc8RdW1pHs", "AnalyticsCallbacks" } },
    };
    // Compares names, arguments and order at once; the key is expected in the record, and below it
    // must be absent from the log.
    EXPECT_EQ(analytics.Recorder().Calls(), expected);
    EXPECT_TRUE(analytics.IsStarted());
    EXPECT_TRUE(log.Contains("AnalyticsCallbacks"));
    EXPECT_FALSE(log.Contains("Kq7Tz2mVbN4xLc8RdW1pHs"));

    analytics.Clear();
    EXPECT_TRUE(analytics.Recorder().Calls().empty());
    EXPECT_FALSE(analytics.IsStarted());
}

TEST(DeviceRecorders, EachRecordsWhatItWasAskedAndClears)
{
    LogSink log;
    log.SetEcho(false);
    Current<LogSink>::Scope logScope(log);

    Vibrator vibrator;
    vibrator.Vibrate(100ms);
    vibrator.Vibrate(250ms);
    EXPECT_EQ(vibrator.Vibrations(), (std::vector<std::chrono::milliseconds> { 100ms, 250ms }));
    // Durations are recorded as a bare count of milliseconds, so 250ms becomes the text 250.
    EXPECT_EQ(vibrator.Recorder().Calls().back(), (DeviceCall { "Vibrate", { "250" } }));
    vibrator.Clear();
    EXPECT_TRUE(vibrator.Vibrations().empty());

    StorePage store;
    store.Open("market://details?id=com.example.game");
    store.Open("https://store.example/app");
    EXPECT_EQ(store.Recorder().Count("Open"), 2u);
    EXPECT_EQ(store.LastOpened(), "https://store.example/app");

    Clipboard clipboard;
    EXPECT_EQ(clipboard.GetText(), "");
    clipboard.SetText("123456789");
    EXPECT_EQ(clipboard.GetText(), "123456789");
    clipboard.Clear();
    EXPECT_EQ(clipboard.GetText(), "");
    EXPECT_TRUE(clipboard.Recorder().Calls().empty());

    EXPECT_FALSE(PlatformInfo().IsAndroid()) << "this machine is no phone";
    PlatformInfo android(OperatingSystem::Android);
    EXPECT_TRUE(android.IsAndroid());
    EXPECT_FALSE(android.IsIOS());
    android.SetOperatingSystem(OperatingSystem::IOS);
    EXPECT_TRUE(android.IsIOS());
}

TEST(DeviceRecorders, ASessionLongRecordKeepsTheNewestCallsInOrder)
{
    Vibrator vibrator;
    // 5007 calls fill and trim the list several times. The recorder drops from 2000 to 1000
    // entries before the append that would pass the limit, first at call 2001 and last at call
    // 5001, so it ends with 1007.
    std::size_t const calls = 5 * CallRecorder::Kept + 7;
    for (std::size_t i = 1; i <= calls; ++i) {
        vibrator.Vibrate(std::chrono::milliseconds(i));
        ASSERT_LE(vibrator.Vibrations().size(), 2 * CallRecorder::Kept);
        ASSERT_LE(vibrator.Recorder().Calls().size(), 2 * CallRecorder::Kept);
    }
    auto const& kept = vibrator.Vibrations();
    ASSERT_GE(kept.size(), CallRecorder::Kept);
    // The oldest kept value is calls - size + 1: with 1007 entries, 5007 - 1007 + 1 = 4001.
    for (std::size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], std::chrono::milliseconds(calls - kept.size() + 1 + i)) << i;
    auto const& recorded = vibrator.Recorder().Calls();
    ASSERT_GE(recorded.size(), CallRecorder::Kept);
    EXPECT_EQ(recorded.back(), (DeviceCall { "Vibrate", { std::to_string(calls) } }));
    EXPECT_EQ(recorded.front(), (DeviceCall { "Vibrate", { std::to_string(calls - recorded.size() + 1) } }));
}

TEST(WebView, RecordsTheDialogsRequestsAndFiresPageFinishedOnce)
{
    LogSink log;
    log.SetEcho(false);
    Current<LogSink>::Scope logScope(log);
    WebView view;
    std::vector<std::string> finished;
    view.onPageFinished = [&](std::string const& url) { finished.push_back(url); };

    view.ClearCache();
    view.Open("https://web.example/html/help/index.html", { 10.0f, 20.0f, 300.0f, 400.5f });
    EXPECT_TRUE(view.IsLoading());
    // Open loads the page but leaves the view hidden until Show.
    EXPECT_FALSE(view.IsVisible());
    view.Show(WebViewFade::Off, 400ms);
    EXPECT_TRUE(view.IsVisible());
    EXPECT_EQ(view.Frame(), (WebViewRect { 10.0f, 20.0f, 300.0f, 400.5f }));

    view.FinishLoading();
    // The second call finds nothing loading and must not fire the handler again.
    view.FinishLoading();
    EXPECT_EQ(finished, (std::vector<std::string> { "https://web.example/html/help/index.html" }));
    EXPECT_FALSE(view.IsLoading());

    view.Hide();
    view.Close();
    EXPECT_FALSE(view.IsVisible());
    EXPECT_EQ(view.LoadedUrl(), "");

    std::vector<std::string> names;
    for (auto const& call : view.Recorder().Calls())
        names.push_back(call.name);
    // Open appears as SetFrame then Load, and FinishLoading leaves no entry, which puts SetFrame
    // at index 1 and Show at index 3.
    EXPECT_EQ(names, (std::vector<std::string> { "ClearCache", "SetFrame", "Load", "Show", "Hide", "Close" }));
    EXPECT_EQ(view.Recorder().Calls()[1].arguments, (std::vector<std::string> { "10", "20", "300", "400.5" }));
    EXPECT_EQ(view.Recorder().Calls()[3].arguments, (std::vector<std::string> { "no fade", "400" }));

    // A handler that closes the view while it is being called.
    view.onPageFinished = [&](std::string const&) {
        // This resets the stored function while it runs, yet the next line still uses the captured
        // view, so FinishLoading has to keep the handler alive through the call.
        view.onPageFinished = nullptr;
        view.Close();
    };
    view.Load("https://web.example/news");
    view.FinishLoading();
    EXPECT_FALSE(view.onPageFinished);
}
