/*
 * Runs real dialogs in a test world and checks the texts they show, how they close and what
 * touches they let through. The fixture opens a dialog, steps frames until its opened callback
 * fires, and records IsCanceled from each closing callback, so a test can tell a cancel (true), an
 * OK (false) and no close at all (no entry) apart. Opening and closing take frames, so the checks
 * follow a wait.
 */
#include "platform/engine/GameService.h"
#include "ui/RecyclePointSource.h"
#include "ui/MessageDialog.h"

#include "platform/engine/TestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiInspector.h"
#include "ui/testing/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using platform::engine::Ref;
using testing::MenuTestWorld;

class MessageDialogTest : public ::testing::Test {
protected:
    // Returns null when the dialog does not open in time. The EXPECT here does not end the test,
    // and an ASSERT is not possible in a function that returns a value, so callers assert the
    // pointer themselves.
    MessageDialog* OpenAndWait(std::shared_ptr<MessageDialogData> data)
    {
        // Emptied first, or a dialog left from an earlier call would satisfy the wait at once.
        opened.Reset();
        MessageDialog::Open(std::move(data), false, {}, [this](MessageDialog* dialog) { opened = dialog; },
            [this](MessageDialog* dialog) { closedCanceled.push_back(dialog->IsCanceled()); });
        EXPECT_TRUE(world.RunUntil([&] { return static_cast<bool>(opened); })) << "the dialog opens";
        return opened.Get();
    }

    // Declared first and so destroyed last, after the reference into it.
    MenuTestWorld world;
    Ref<MessageDialog> opened;
    std::vector<bool> closedCanceled;
};

TEST_F(MessageDialogTest, LabelsTitleAndCancelButtonFollowTheData)
{
    using Text = std::optional<std::string>;
    struct Case {
        char const* what;
        Text title;
        bool canCancel;
        Text strBtn;
        Text cancelStrBtn;
        bool titleShown;
        char const* positive;
        char const* cancel;
        bool cancelShown;
    };
    // The cancel label is expected even in rows where its button is hidden, because OnOpen writes
    // the label whatever CanCancel says. The positive label without strBtn changes with canCancel
    // alone: compare the first two rows.
    Case const cases[] = {
        { "a notice", std::nullopt, false, std::nullopt, std::nullopt, false, "閉じる", "いいえ", false },
        { "a question", std::string("確認"), true, std::nullopt, std::nullopt, true, "はい", "いいえ", true },
        { "own labels", std::string("題"), true, std::string("購入"), std::string("やめる"), true, "購入", "やめる", true },
        { "an empty title hides the bar like none", std::string(""), false, std::nullopt, std::nullopt, false, "閉じる", "いいえ", false },
        { "an empty label stays empty", std::nullopt, true, std::string(""), std::string(""), false, "", "", true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        auto* dialog = OpenAndWait(std::make_shared<MessageDialogData>("本文<color=red>赤</color>", c.title, c.canCancel, c.strBtn, c.cancelStrBtn));
        ASSERT_TRUE(dialog);
        // The text is compared with its colour tag still in place: GetText gives back the markup
        // as it was set.
        EXPECT_EQ(dialog->textMessage->GetText(), "本文<color=red>赤</color>");
        EXPECT_EQ(dialog->goTitle->ActiveSelf(), c.titleShown);
        EXPECT_EQ(dialog->textPositiveButton->GetText(), c.positive);
        EXPECT_EQ(dialog->textCancelButton->GetText(), c.cancel);
        EXPECT_EQ(dialog->goCancelButton->ActiveSelf(), c.cancelShown);
        EXPECT_TRUE(dialog->IsUnscaledTime());
        // Closed before the next row opens its own dialog, so that rows do not pile up.
        dialog->OnForceClose();
        world.Frames(1);
    }
}

TEST_F(MessageDialogTest, WithNoDataItIsAnEmptyNoticeClosedByItsButtonOrTheBackground)
{
    auto* dialog = OpenAndWait(nullptr);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->textMessage->GetText(), "");
    EXPECT_FALSE(dialog->goTitle->ActiveSelf());
    EXPECT_EQ(dialog->textPositiveButton->GetText(), "閉じる");
    EXPECT_FALSE(dialog->goCancelButton->ActiveSelf());
    EXPECT_TRUE(dialog->IsEnableBgClose());
    // Calls the background's handler directly, without touch routing; a background close counts as
    // a cancel, hence the single true below.
    dialog->OnBgButtonTapped();
    world.Frames(15);
    EXPECT_EQ(closedCanceled, std::vector<bool> { true });
}

TEST_F(MessageDialogTest, BackgroundCloseOffLeavesTheButtonsWorking)
{
    auto* dialog = OpenAndWait(std::make_shared<MessageDialogData>("x", std::nullopt, true, std::nullopt, std::nullopt, false));
    ASSERT_TRUE(dialog);
    dialog->OnBgButtonTapped();
    world.Frames(15);
    // The reference still holds after enough frames for a close to have finished, and the missing
    // cancel sound shows that the tap was ignored altogether.
    EXPECT_TRUE(opened);
    EXPECT_FALSE(world.log.Has("sound:cancel"));
    // Through the touch routing: the background is tapped where no button is.
    EXPECT_EQ(world.inspector.Tap("ButtonPositive").result, platform::ui::UiInspector::TapResult::Tapped);
    world.Frames(15);
    // One entry in all: the ignored background tap added none, and the positive button reports
    // false.
    EXPECT_EQ(closedCanceled, std::vector<bool> { false });
}

TEST_F(MessageDialogTest, TheRecyclePointNoticeReadsExactlyAndClosesItsSizeTag)
{
    EXPECT_EQ(MessageDialog::CardToRecyclePointMessage("リサイクルポイント", 1234, 56789),
        "強化レベルが最大に到達しました。\n\n超過所持数の変換\nリサイクルポイント(+1,234)を獲得\n<size=28>(現在の所持数: 56,789)</size>");

    struct Source : RecyclePointSource {
        std::string RecyclePointItemName() const override { return "RP"; }
        std::int64_t RecyclePointCount() const override { return 1000000; }
    };
    world.engine.Services().Set<RecyclePointSource>(std::make_shared<Source>());
    MessageDialog::OpenCardToRecyclePointMessage(1234);
    // This opener takes no callbacks, so the fixture's reference stays empty and the dialog is
    // looked for under the overlay root instead.
    ASSERT_TRUE(world.RunUntil([&] { return world.controller->goOverlayDialogRoot->GetComponentInChildren<MessageDialog>() != nullptr; }));
    auto* dialog = world.controller->goOverlayDialogRoot->GetComponentInChildren<MessageDialog>();
    // Finding the component only shows that it exists; these frames let the opening run before its
    // texts are read.
    world.Frames(15);
    EXPECT_NE(dialog->textMessage->GetText().find("RP(+1,234)を獲得"), std::string::npos);
    EXPECT_NE(dialog->textMessage->GetText().find("(現在の所持数: 1,000,000)</size>"), std::string::npos);
    EXPECT_FALSE(dialog->goTitle->ActiveSelf());
    EXPECT_FALSE(dialog->goCancelButton->ActiveSelf());
    EXPECT_EQ(dialog->textPositiveButton->GetText(), "閉じる");
    EXPECT_TRUE(dialog->IsEnableBgClose());
}

// Through the touch routing, as a finger: an open dialog covers the screen,
// so nothing under it takes a touch, and a touch outside its panel reaches
// its background.
TEST_F(MessageDialogTest, AnOpenDialogTakesEveryTouchOfTheScreen)
{
    using platform::ui::UiInspector;
    int pressed = 0;
    auto& screenButton = world.engine.CreateObject<platform::ui::RectTransform>("ScreenButton", world.controller->goMenuContentRoot.Get());
    // A spot outside the dialog's panel: the blocked tap below names DialogBg, not the panel, as
    // what covers it.
    static_cast<platform::ui::RectTransform&>(screenButton.GetTransform()).SetAnchoredPosition({ -450.0f, -850.0f });
    screenButton.AddComponent<platform::ui::Image>();
    screenButton.AddComponent<platform::ui::Button>().onClick.AddListener([&] { ++pressed; });
    UiInspector ui(world.engine);
    // Proves the button can be tapped while nothing covers it; without this, a count that stays at
    // 1 later would mean little.
    ASSERT_EQ(ui.Tap("ScreenButton").result, UiInspector::TapResult::Tapped);
    ASSERT_EQ(pressed, 1);

    struct Case {
        char const* what;
        bool enableBgClose;
    };
    for (auto const& c : { Case { "a notice the background closes", true }, Case { "one it does not close", false } }) {
        SCOPED_TRACE(c.what);
        // Forgets closes from the case before, so the comparison below sees only this dialog's.
        closedCanceled.clear();
        auto* dialog = OpenAndWait(std::make_shared<MessageDialogData>("本文", std::nullopt, false, std::nullopt, std::nullopt, c.enableBgClose));
        ASSERT_TRUE(dialog);
        if (!c.enableBgClose) {
            auto const outcome = ui.Tap("ScreenButton");
            EXPECT_EQ(outcome.result, UiInspector::TapResult::Blocked);
            EXPECT_EQ(outcome.blockedBy, "MenuController/OverlayDialogRoot/MessageDialog/DialogBg");
        }
        auto& touch = platform::engine::GameService<platform::ui::TouchInput>(world.engine);
        // A corner point, where the dialog has only its background. The same touch must close the
        // first dialog and leave the second open, and in neither case reach the screen's button.
        touch.Press({ 3.0f, 3.0f });
        touch.Release();
        world.Frames(30);
        EXPECT_EQ(pressed, 1) << "the screen under the dialog got nothing";
        EXPECT_EQ(closedCanceled, c.enableBgClose ? std::vector<bool> { true } : std::vector<bool> {}) << "a tap in the corner";
        // The dialog the background cannot close is still open here and would otherwise cover the
        // screen in whatever follows.
        if (opened)
            opened->OnForceClose();
        world.Frames(30);
    }
}

TEST_F(MessageDialogTest, TwoRequestsFailingInOneFrameShowTwoDialogs)
{
    // Both are opened with no frame in between, so the second request arrives while the first is
    // still pending. Neither may be dropped, and they must appear in the order they were asked
    // for.
    std::vector<Ref<MessageDialog>> shown;
    for (char const* text : { "一つ目", "二つ目" })
        MessageDialog::Open(std::make_shared<MessageDialogData>(text), false, {}, [&](MessageDialog* dialog) { shown.emplace_back(dialog); });
    ASSERT_TRUE(world.RunUntil([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown[0]->textMessage->GetText(), "一つ目");
    EXPECT_EQ(shown[1]->textMessage->GetText(), "二つ目");
    world.Frames(2);
    // Two overlapping openings must both have let go of the transition state and the touch
    // blocker, or the screen would stay locked.
    EXPECT_FALSE(world.controller->IsInTransition());
    EXPECT_FALSE(world.controller->goTochBlocker->ActiveSelf());
}

}
}
