// The account transfer's two dialogs, through the touch routing: the input
// dialog from the title's button, the output dialog as the other menu opens it.
#include "data/DB.h"
#include "foundation/SceneManagerUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/http/FakeTransport.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "screens/title/TitleMenu.h"
#include "screens/transfer/BackupCodeInputDialog.h"
#include "screens/transfer/BackupCodeOutputDialog.h"
#include "screens/transfer/TransferScreens.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using Data::DB;
using Data::Testing::PlayerWorld;
using platform::http::FakeReply;
using platform::ui::UiInspector;

// Both dialogs run in one simulated world that starts without a stored user id. The helpers build
// on each other: Opened looks once, WaitFor runs the world until Opened succeeds, and OpenInput,
// OpenOutput and MessageText rest on WaitFor. A test that goes through several cases has to close
// its dialogs between them, because the world and the title live for the whole test.
class TransferTest : public ::testing::Test {
protected:
    TransferTest()
    {
        TitleMenu::RegisterScene(world.engine);
        TransferScreens::Register(world.engine);
        world.preferences.DeleteKey(DB::UserIdKey);
        DB::ResetUser();
    }

    void Store(char const* userId)
    {
        // The preference is written before ResetUser, the same order as in the constructor. After
        // Store("12") the tests expect DB::UserId() to be 12.
        world.preferences.SetString(DB::UserIdKey, userId);
        DB::ResetUser();
    }
    // The title as the start-up opens it, with no one logged in.
    void OpenTitle()
    {
        world.db.loginInfo.reset();
        world.db.user.reset();
        // The title over itself is no change: one already open draws the stored id again.
        if (title) {
            title->UpdateUserIdShow();
            return;
        }
        TitleMenu::StartMenu(MenuTransition::None);
        // Being loaded is not enough: the tests tap right after this, so the wait also covers the
        // UI being enabled.
        ASSERT_TRUE(world.RunUntil([] { return SceneManagerUtil::IsLoaded(TitleMenu::ClassName) && MenuController::IsUIEnable(); }))
            << "the title opens";
        title = world.engine.FindFirstObjectOfType<TitleMenu>();
        ASSERT_TRUE(title);
    }
    template<typename T>
    T* Opened() const
    {
        // A dialog that is still opening or already closing counts as not open, so callers get a
        // pointer only while it can be used.
        auto* dialog = world.engine.FindFirstObjectOfType<T>();
        return dialog && dialog->IsOpened() && !dialog->IsClosing() ? dialog : nullptr;
    }
    template<typename T>
    T* WaitFor(char const* what)
    {
        // The EXPECT lets the test run on after a timeout, and the result is then null. Callers
        // have to check the pointer before using it.
        EXPECT_TRUE(world.RunUntil([this] { return Opened<T>() != nullptr; }, 300)) << what << " opens";
        return Opened<T>();
    }
    template<typename T>
    bool Gone()
    {
        // Waits until the object itself has gone and the UI is enabled again. Stopping at the
        // start of the close could let the next case find the old dialog or tap too early.
        return world.RunUntil([this] { return world.engine.FindFirstObjectOfType<T>() == nullptr && MenuController::IsUIEnable(); }, 300);
    }
    UiInspector::TapResult Tap(std::string_view name) { return world.inspector.Tap(name).result; }
    // A tap on the field, then the text typed into it.
    void Type(std::string_view field, std::string_view text)
    {
        // An ASSERT in a helper leaves only this helper, not the calling test. The test still
        // fails, but its next lines run with the field unfilled.
        ASSERT_EQ(Tap(field), UiInspector::TapResult::Tapped) << field;
        ASSERT_TRUE(world.inspector.Type(text)) << field;
    }
    int Posted(std::string_view api) const
    {
        int count = 0;
        // The slash and the question mark fence the name in, so counting "Transfer" does not also
        // count a request to "/TransferPassword?".
        for (auto const& request : world.transport.Posted())
            count += request.url.find("/" + std::string(api) + "?") != std::string::npos ? 1 : 0;
        return count;
    }
    std::string MessageText()
    {
        auto* message = WaitFor<MessageDialog>("a message");
        return message ? message->textMessage->GetText() : std::string("(no message)");
    }
    // The title's button, then both fields filled.
    BackupCodeInputDialog* OpenInput(std::string_view id, std::string_view password)
    {
        // Needs the open title, since that is where this button is; call OpenTitle first.
        EXPECT_EQ(Tap("ButtonBackupCode"), UiInspector::TapResult::Tapped);
        auto* dialog = WaitFor<BackupCodeInputDialog>("the transfer dialog");
        if (!dialog)
            return nullptr;
        // An empty argument leaves the field untouched rather than typing nothing into it.
        if (!id.empty())
            Type("InputFieldId", id);
        if (!password.empty())
            Type("InputFieldPassword", password);
        return dialog;
    }
    BackupCodeOutputDialog* OpenOutput()
    {
        BackupCodeOutputDialog::Open();
        return WaitFor<BackupCodeOutputDialog>("the transfer id dialog");
    }
    // Returns a reference, so clearing the result clears the world's own list.
    std::vector<std::string>& RoadDialogs() { return world.net.dialogs.texts; }

    // Declared before `title`, so the Ref is destroyed first, while the world still exists.
    Testing::ScreensWorld world;
    platform::engine::Ref<TitleMenu> title;
};

// The transfer button takes a tap exactly when both fields hold text; a
// tap on it while disabled sends nothing.
TEST_F(TransferTest, TheTransferButtonNeedsBothFields)
{
    struct Case {
        char const* id;
        char const* password;
        bool enabled;
    };
    // Covers both, either and neither field filled. The last row shows that a single space counts
    // as text and that no minimum length applies.
    Case const cases[] = {
        { "", "", false },
        { "K7Q2M9XW", "", false },
        { "", "kanata77", false },
        { "K7Q2M9XW", "kanata77", true },
        { " ", "x", true },
    };
    OpenTitle();
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " / " + c.password);
        auto* dialog = OpenInput(c.id, c.password);
        ASSERT_NE(dialog, nullptr);
        // Reads the dialog's members rather than the fields, which proves that the typed text was
        // passed on.
        EXPECT_EQ(dialog->backupId, c.id);
        EXPECT_EQ(dialog->password, c.password);
        EXPECT_EQ(world.inspector.IsInteractable("ButtonReferenceAccount"), c.enabled);
        if (!c.enabled) {
            // NotInteractable says that the button was found but disabled; a missing one would
            // give NotFound.
            EXPECT_EQ(Tap("ButtonReferenceAccount"), UiInspector::TapResult::NotInteractable);
            // A few frames give a wrongly started request the chance to appear before the count is
            // taken.
            world.Frames(5);
            EXPECT_EQ(world.transport.Posted().size(), 0u);
        }
        EXPECT_EQ(Tap("ButtonClose"), UiInspector::TapResult::Tapped);
        ASSERT_TRUE(Gone<BackupCodeInputDialog>()) << "the dialog closes";
    }
    // The fields keep what a transfer pair can hold; emptying one disables the button again.
    auto* dialog = OpenInput(std::string(200, 'K'), "kanata77");
    ASSERT_NE(dialog, nullptr);
    // Of the 200 characters typed only 8 arrive, so the cut happens before the text reaches
    // backupId.
    EXPECT_EQ(dialog->backupId, std::string(8, 'K'));
    // Set from code, not typed. The change still has to reach the dialog, or the button would keep
    // the enabled state it got from "kanata77".
    dialog->inputFieldPassword->SetText({});
    EXPECT_FALSE(world.inspector.IsInteractable("ButtonReferenceAccount"));
}

// The answer's user id replaces the stored one only when the login can use
// it; otherwise the device keeps its account and the dialog stays open. On
// a device with an account the question comes first.
TEST_F(TransferTest, OnlyAUsableUserIdReplacesTheStoredAccount)
{
    struct Case {
        char const* name;
        char const* stored; // null: a fresh device
        std::string answer;
        char const* message;
        char const* idLine; // null: hidden
    };
    // The unusable ids each fail in their own way: empty, zero, not numeric, absent, or too large,
    // as 99999999999 is above 4294967295, the largest unsigned 32-bit value.
    Case const cases[] = {
        { "a fresh device", nullptr, PlayerWorld::Answer(R"("uid":"7")"), BackupCodeInputDialog::CompletedText, "ID:7" },
        { "a stored account", "12", PlayerWorld::Answer(R"("uid":"7")"), BackupCodeInputDialog::CompletedText, "ID:7" },
        { "an empty id", "12", PlayerWorld::Answer(R"("uid":"")"), BackupCodeInputDialog::FailedText, "ID:12" },
        { "id 0", "12", PlayerWorld::Answer(R"("uid":"0")"), BackupCodeInputDialog::FailedText, "ID:12" },
        { "not a number", "12", PlayerWorld::Answer(R"("uid":"x7")"), BackupCodeInputDialog::FailedText, "ID:12" },
        { "past 32 bits", nullptr, PlayerWorld::Answer(R"("uid":"99999999999")"), BackupCodeInputDialog::FailedText, nullptr },
        { "no id at all", nullptr, PlayerWorld::Answer(""), BackupCodeInputDialog::FailedText, nullptr },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A completed case leaves 7 stored, so every case starts from an empty store and then sets
        // its own id.
        world.preferences.DeleteKey(DB::UserIdKey);
        DB::ResetUser();
        if (c.stored)
            Store(c.stored);
        // Emptied per case, so that the count of one below belongs to this case alone.
        world.transport.ClearPosted();
        OpenTitle();
        ASSERT_NE(OpenInput("K7Q2M9XW", "kanata77"), nullptr);
        // Cleared after the dialog is open, so the sound checked below comes from the transfer
        // button and not from an earlier tap.
        world.ClearSounds();
        ASSERT_EQ(Tap("ButtonReferenceAccount"), UiInspector::TapResult::Tapped);
        EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap"));
        if (c.stored) {
            EXPECT_EQ(MessageText(), BackupCodeInputDialog::ReplaceQuestionText);
            ASSERT_EQ(Tap("ButtonPositive"), UiInspector::TapResult::Tapped);
        }
        // The answer has to be in place before RunRequests carries the request out.
        world.ScriptAppInfoFirst(c.answer);
        world.RunRequests();
        EXPECT_EQ(Posted("Transfer"), 1);
        EXPECT_NE(world.LastBody().find(R"("tid":"K7Q2M9XW","tpw":"kanata77")"), std::string::npos) << world.LastBody();
        EXPECT_EQ(MessageText(), c.message);
        auto* message = Opened<MessageDialog>();
        ASSERT_NE(message, nullptr);
        EXPECT_FALSE(message->goTitle->ActiveInHierarchy()) << "no title";
        EXPECT_FALSE(message->goCancelButton->ActiveInHierarchy()) << "no cancel";
        // A background tap closes it, as the message's button would.
        world.inspector.TapAt({ 3.0f, 3.0f });
        ASSERT_TRUE(Gone<MessageDialog>()) << "the message closes";
        // The string_view makes this compare the text; two plain char pointers would compare
        // addresses.
        bool const completed = c.message == std::string_view(BackupCodeInputDialog::CompletedText);
        if (completed) {
            ASSERT_TRUE(Gone<BackupCodeInputDialog>()) << "the dialog closes";
        } else {
            EXPECT_NE(Opened<BackupCodeInputDialog>(), nullptr) << "the dialog stays for another try";
        }
        EXPECT_EQ(title->textUserId->Object().ActiveInHierarchy(), c.idLine != nullptr);
        if (c.idLine) {
            EXPECT_EQ(title->textUserId->GetText(), c.idLine);
        }
        // Skips the three characters of "ID:", so "ID:12" gives 12. A hidden line goes with user
        // id 0, meaning that no account is stored.
        EXPECT_EQ(DB::UserId(), c.idLine ? static_cast<std::uint32_t>(std::stoul(c.idLine + 3)) : 0u);
        // A completed transfer has closed the dialog already. After a failure it is still open and
        // must go before the next case taps the title's button.
        if (!completed) {
            EXPECT_EQ(Tap("ButtonClose"), UiInspector::TapResult::Tapped);
            ASSERT_TRUE(Gone<BackupCodeInputDialog>());
        }
    }
}

// Cancelling the question sends nothing and keeps the stored account.
TEST_F(TransferTest, CancellingTheReplaceQuestionSendsNothing)
{
    Store("12");
    OpenTitle();
    ASSERT_NE(OpenInput("K7Q2M9XW", "kanata77"), nullptr);
    ASSERT_EQ(Tap("ButtonReferenceAccount"), UiInspector::TapResult::Tapped);
    EXPECT_EQ(MessageText(), BackupCodeInputDialog::ReplaceQuestionText);
    ASSERT_EQ(Tap("ButtonCancel"), UiInspector::TapResult::Tapped);
    ASSERT_TRUE(Gone<MessageDialog>());
    // Leaves time for a request to show up, so the zero below means that none was started.
    world.Frames(30);
    EXPECT_EQ(world.transport.Posted().size(), 0u);
    EXPECT_NE(Opened<BackupCodeInputDialog>(), nullptr);
    EXPECT_EQ(DB::UserId(), 12u);
    EXPECT_EQ(title->textUserId->GetText(), "ID:12");
}

// A refusal reaches the road's standard dialog; the transfer dialog stays
// open and the stored account is kept.
TEST_F(TransferTest, ARefusedTransferShowsTheStandardDialogAndStaysOpen)
{
    // Both result codes lead to the same text, and neither may end the dialog.
    for (int code : { 25, 26 }) {
        SCOPED_TRACE(code);
        // Emptied per code, so exactly one dialog is expected each time.
        RoadDialogs().clear();
        OpenTitle();
        ASSERT_NE(OpenInput("K7Q2M9XW", "kanata78"), nullptr);
        ASSERT_EQ(Tap("ButtonReferenceAccount"), UiInspector::TapResult::Tapped);
        world.ScriptAppInfoFirst(R"({"result":)" + std::to_string(code) + "}");
        world.RunRequests();
        ASSERT_EQ(RoadDialogs().size(), 1u);
        // rfind from position 0 is a prefix test: the dialog may carry more text after this
        // sentence.
        EXPECT_EQ(RoadDialogs().front().rfind("引き継ぎID・パスワードが無効です。", 0), 0u) << RoadDialogs().front();
        EXPECT_NE(Opened<BackupCodeInputDialog>(), nullptr);
        // Nothing was stored before this test, so a false here shows that the refused transfer
        // stored nothing either.
        EXPECT_FALSE(DB::IsUserEntry());
        // And another try goes out.
        world.transport.ClearPosted();
        // Goes through only if the refusal has released the dialog for another request. The list
        // was emptied just before, so the count of one is this retry.
        ASSERT_EQ(Tap("ButtonReferenceAccount"), UiInspector::TapResult::Tapped);
        world.ScriptAppInfoFirst(R"({"result":25})");
        world.RunRequests();
        EXPECT_EQ(Posted("Transfer"), 1);
        EXPECT_EQ(Tap("ButtonClose"), UiInspector::TapResult::Tapped);
        ASSERT_TRUE(Gone<BackupCodeInputDialog>());
    }
}

// The issue button takes a tap exactly at 8 characters; a password without
// an ASCII letter or digit is refused on the device and nothing is sent.
TEST_F(TransferTest, ThePasswordIsCheckedBeforeAnythingIsSent)
{
    struct Case {
        char const* typed;
        bool enabled;
        bool sent;
    };
    // "pass567" is one character short. The next four rows reach 8 characters and enable the
    // button, but lack an ASCII digit, an ASCII letter, or, in the full-width row, both.
    Case const cases[] = {
        { "ab1", false, false },
        { "pass567", false, false },
        { "password", true, false },
        { "20241231", true, false },
        { "____5678", true, false },
        { "ｐａｓｓ５６７８", true, false },
        { "pass5678", true, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.typed);
        world.transport.ClearPosted();
        auto* dialog = OpenOutput();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(world.inspector.IsInteractable("ButtonCreateTransferId")) << "empty at the start";
        Type("InputFieldPassword", c.typed);
        EXPECT_EQ(world.inspector.IsInteractable("ButtonCreateTransferId"), c.enabled);
        // An answer is scripted just for the case that sends; the others must never get as far as
        // needing one.
        if (c.sent)
            world.ScriptAppInfoFirst(PlayerWorld::Answer(R"("tid":"AB12CD34","tpw":"pass5678","dt":"2027/01/08 09:00:00")"));
        auto const tapped = Tap("ButtonCreateTransferId");
        EXPECT_EQ(tapped, c.enabled ? UiInspector::TapResult::Tapped : UiInspector::TapResult::NotInteractable);
        if (c.enabled && !c.sent) {
            EXPECT_EQ(MessageText(), BackupCodeOutputDialog::PasswordRuleText);
            Tap("ButtonPositive");
            ASSERT_TRUE(Gone<MessageDialog>());
        }
        // The refused cases run plain frames instead, in which a stray request would still be
        // posted and counted.
        if (c.sent)
            world.RunRequests();
        else
            world.Frames(10);
        EXPECT_EQ(Posted("TransferPassword"), c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_NE(world.LastBody().find(R"("id":7001,"tpw":"pass5678")"), std::string::npos) << world.LastBody();
        }
        dialog->Close(true);
        // OpenOutput in the next case looks for a dialog of this type, so this one must be gone or
        // it would be found again.
        ASSERT_TRUE(Gone<BackupCodeOutputDialog>());
    }
}

// An answer with an id and a limit turns to the confirm view, for good;
// one without either says it failed and leaves the input view.
TEST_F(TransferTest, TheAnswerDecidesBetweenTheConfirmViewAndTheFailure)
{
    struct Case {
        char const* name;
        std::string answer;
        bool confirmed;
    };
    // The failing rows lack the id, the limit or both, and each of these is enough for the failure
    // notice.
    Case const cases[] = {
        { "no record", PlayerWorld::Answer(""), false },
        { "no id", PlayerWorld::Answer(R"("tpw":"pass5678","dt":"2027/01/08 09:00:00")"), false },
        { "no limit", PlayerWorld::Answer(R"("tid":"AB12CD34","tpw":"pass5678")"), false },
        // The answer's own copy of the password is not what is shown.
        { "a record", PlayerWorld::Answer(R"("tid":"AB12CD34","tpw":"other123","dt":"2027/01/08 09:00:00")"), true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dialog = OpenOutput();
        ASSERT_NE(dialog, nullptr);
        Type("InputFieldPassword", "pass5678");
        world.ScriptAppInfoFirst(c.answer);
        ASSERT_EQ(Tap("ButtonCreateTransferId"), UiInspector::TapResult::Tapped);
        world.RunRequests();
        EXPECT_EQ(dialog->goConfirmPanel->ActiveInHierarchy(), c.confirmed);
        EXPECT_EQ(dialog->goInputPanel->ActiveInHierarchy(), !c.confirmed);
        EXPECT_EQ(dialog->buttonCreateTransferId->Object().ActiveInHierarchy(), !c.confirmed);
        if (c.confirmed) {
            EXPECT_EQ(dialog->textTransferId->GetText(), "AB12CD34");
            // The answer said "other123", so this text can only have come from what was typed.
            EXPECT_EQ(dialog->textPassward->GetText(), "pass5678");
            EXPECT_EQ(dialog->textDateLimit->GetText(), "2027/01/08 09:00:00");
            // NotFound, not NotInteractable: the button is hidden along with the input panel, so
            // there is nothing left to tap.
            EXPECT_EQ(Tap("ButtonCreateTransferId"), UiInspector::TapResult::NotFound) << "no second issue";
            EXPECT_EQ(Tap("InputFieldPassword"), UiInspector::TapResult::NotFound);
        } else {
            EXPECT_EQ(MessageText(), BackupCodeOutputDialog::FailedText);
            Tap("ButtonPositive");
            ASSERT_TRUE(Gone<MessageDialog>());
            // The typed password survives the failure and still fills the field, so the button
            // needs no new input to be enabled.
            EXPECT_TRUE(world.inspector.IsInteractable("ButtonCreateTransferId")) << "another try";
        }
        EXPECT_EQ(Tap("ButtonClose"), UiInspector::TapResult::Tapped);
        ASSERT_TRUE(Gone<BackupCodeOutputDialog>());
    }
}

// A refusal shows the standard dialog and keeps the input view.
TEST_F(TransferTest, ARefusedIssueKeepsTheInputView)
{
    auto* dialog = OpenOutput();
    ASSERT_NE(dialog, nullptr);
    Type("InputFieldPassword", "pass5678");
    // A result other than 0 with no record, so this takes the request's failure path and not the
    // incomplete-answer check of the test above.
    world.ScriptAppInfoFirst(R"({"result":2})");
    ASSERT_EQ(Tap("ButtonCreateTransferId"), UiInspector::TapResult::Tapped);
    world.RunRequests();
    EXPECT_EQ(RoadDialogs().size(), 1u);
    EXPECT_TRUE(dialog->goInputPanel->ActiveInHierarchy());
    // The password is still in the field, so the same one can be sent again.
    EXPECT_TRUE(world.inspector.IsInteractable("ButtonCreateTransferId"));
}

}
}
