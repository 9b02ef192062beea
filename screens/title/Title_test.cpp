#include "data/DB.h"
#include "foundation/SceneManagerUtil.h"
#include "foundation/inhouse/KeepToFadeInOut.h"
#include "platform/engine/GameService.h"
#include "platform/http/FakeTransport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchInput.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "screens/title/CreateUserDialog.h"
#include "screens/title/TitleMenu.h"
#include "ui/MenuInfo.h"
#include "ui/MenuLayout.h"
#include "ui/MessageDialog.h"
#include "ui/WebViewDialog.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using Data::DB;
using platform::http::FakeReply;

// Stands for the connecting screen: the title only has to reach it.
class ConnectingStandIn : public MenuBase {
public:
    static constexpr char const* ClassName = "ConnectingMenu";
    bool HasMenuHeader() const override { return false; }
    bool HasMenuFooter() const override { return false; }
};

class TitleTest : public ::testing::Test {
protected:
    TitleTest()
    {
        TitleMenu::RegisterScene(world.engine);
        CreateUserDialog::RegisterScene(world.engine);
        world.engine.RegisterScene(ConnectingStandIn::ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
            MenuLayout::Parts parts;
            MenuLayout::Build<ConnectingStandIn>(e, parts);
        });
        world.db.loginInfo.reset();
        world.db.user.reset();
        world.preferences.DeleteKey(DB::UserIdKey);
        DB::ResetUser();
    }

    void Store(char const* userId)
    {
        world.preferences.SetString(DB::UserIdKey, userId);
        DB::ResetUser();
    }
    // A fresh title, as the start-up and the logout open it.
    void OpenTitle()
    {
        auto old = title;
        if (old) {
            // The title over itself changes nothing: leave it first.
            MenuBase::StartMenu(MenuInfo<ConnectingStandIn>(true), MenuTransition::None);
            ASSERT_TRUE(world.RunUntil([&old] { return !old && SceneManagerUtil::IsLoaded(ConnectingStandIn::ClassName); }));
        }
        // The stack takes a change once the last one has ended.
        ASSERT_TRUE(world.RunUntil([] { return !MenuController::Instance()->IsInTransition(); }));
        TitleMenu::StartMenu(MenuTransition::None);
        ASSERT_TRUE(world.RunUntil([&old] {
            return !old && SceneManagerUtil::IsLoaded(TitleMenu::ClassName) && MenuController::IsUIEnable();
        }));
        title = world.engine.FindFirstObjectOfType<TitleMenu>();
        ASSERT_TRUE(title);
    }
    template<typename T>
    T* Open() const
    {
        auto* dialog = world.engine.FindFirstObjectOfType<T>();
        return dialog && dialog->IsOpened() && !dialog->IsClosing() ? dialog : nullptr;
    }
    CreateUserDialog* WaitForDialog()
    {
        EXPECT_TRUE(world.RunUntil([this] { return Open<CreateUserDialog>() != nullptr; })) << "the registration dialog opens";
        return Open<CreateUserDialog>();
    }
    MessageDialog* WaitForMessage()
    {
        EXPECT_TRUE(world.RunUntil([this] { return Open<MessageDialog>() != nullptr; }, 300)) << "a message dialog opens";
        return Open<MessageDialog>();
    }
    bool ReachesConnecting()
    {
        return world.RunUntil(
            [] { return SceneManagerUtil::IsLoaded(ConnectingStandIn::ClassName) && !SceneManagerUtil::IsLoaded(TitleMenu::ClassName); }, 120);
    }
    bool Tap(std::string_view name) { return world.inspector.Tap(name).result == platform::ui::UiInspector::TapResult::Tapped; }
    // A name typed into the field, the edit ended by a press elsewhere.
    void TypeName(std::string const& name)
    {
        Tap("InputUserName");
        ASSERT_TRUE(world.inspector.Type(name));
        platform::engine::GameService<platform::ui::TouchInput>(world.engine).Press({ 540.0f, 1340.0f }); // the dialog's title
        world.Frames(1);
        platform::engine::GameService<platform::ui::TouchInput>(world.engine).Release();
        world.Frames(1);
    }
    bool PromptShown() const
    {
        return title->textTouchScreen->Object().ActiveInHierarchy() && title->touchScreenText->GetComponent<platform::ui::CanvasGroup>()->IsEnabled();
    }
    int Dialogs() const { return static_cast<int>(world.engine.FindObjectsOfType<CreateUserDialog>().size()); }
    std::vector<std::string>& RoadDialogs() { return world.net.dialogs.texts; }

    Testing::ScreensWorld world;
    platform::engine::Ref<TitleMenu> title;
};

// The stored "USER_ID" decides the id line and what a tap opens: only a
// non-zero 32-bit number is an account.
TEST_F(TitleTest, TheStoredUserIdDecidesTheIdLineAndWhatATapOpens)
{
    struct Case {
        char const* stored; // null: no key at all
        char const* line; // null: the line is hidden
    };
    Case const cases[] = {
        { nullptr, nullptr },
        { "", nullptr },
        { "0", nullptr },
        { "abc", nullptr },
        { "-1", nullptr },
        { "4294967296", nullptr },
        { "4294967295", "ID:4294967295" },
        { "12", "ID:12" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(no key)");
        world.preferences.DeleteKey(DB::UserIdKey);
        if (c.stored)
            Store(c.stored);
        else
            DB::ResetUser();
        OpenTitle();
        EXPECT_EQ(title->textVersion->GetText(), "ver1.0.24");
        EXPECT_EQ(title->textUserId->Object().ActiveInHierarchy(), c.line != nullptr);
        if (c.line) {
            EXPECT_EQ(title->textUserId->GetText(), c.line);
        }

        EXPECT_TRUE(Tap("ScreenButton"));
        if (c.line) {
            EXPECT_TRUE(ReachesConnecting());
            EXPECT_EQ(Dialogs(), 0);
        } else {
            EXPECT_NE(WaitForDialog(), nullptr);
            EXPECT_FALSE(SceneManagerUtil::IsLoaded(ConnectingStandIn::ClassName));
            Open<CreateUserDialog>()->Close(true);
            ASSERT_TRUE(world.RunUntil([this] { return Dialogs() == 0; })) << "the registration dialog closes";
        }
    }
}

// The title call: the music fades out, the tap sound, the voice half a
// second later; the prompt flashes white and fades away, its colour kept
// for its next show.
TEST_F(TitleTest, ATapPlaysTheTitleCallAndFlashesThePromptAway)
{
    OpenTitle();
    world.ClearSounds();
    auto const colour = title->textTouchScreen->GetColor();
    Tap("ScreenButton");
    EXPECT_TRUE(world.SoundPlayed(TitleMenu::TapSound));
    EXPECT_FALSE(title->touchScreenText->GetComponent<platform::ui::CanvasGroup>()->IsEnabled()) << "the blink stops";
    world.Frames(6); // 0.2 s
    EXPECT_FALSE(world.SoundPlayed("Wardane_01_A") || world.SoundPlayed("Wardane_01_B"));
    EXPECT_EQ(title->textTouchScreen->GetColor().r, 1.0f) << "white";
    EXPECT_TRUE(title->textTouchScreen->Object().ActiveInHierarchy());
    world.Frames(15); // 0.7 s
    EXPECT_TRUE(world.SoundPlayed("Wardane_01_A") || world.SoundPlayed("Wardane_01_B"));
    EXPECT_FALSE(title->textTouchScreen->Object().ActiveInHierarchy());
    EXPECT_EQ(title->textTouchScreen->GetColor(), colour);
    EXPECT_NE(WaitForDialog(), nullptr);
}

// Taps while the cover fades or a dialog comes or goes are dropped: one
// connecting screen, one registration dialog.
TEST_F(TitleTest, TapsDuringAFadeOrADialogsWayInAreIgnored)
{
    Store("12");
    OpenTitle();
    Tap("ScreenButton");
    world.Frames(3);
    ASSERT_FALSE(MenuController::IsUIEnable()) << "the cover is fading in";
    world.ClearSounds();
    title->OnScreenButtonTapped();
    EXPECT_FALSE(world.SoundPlayed(TitleMenu::TapSound));
    EXPECT_TRUE(ReachesConnecting());

    world.preferences.DeleteKey(DB::UserIdKey);
    DB::ResetUser();
    OpenTitle();
    Tap("ScreenButton");
    world.Frames(1);
    ASSERT_FALSE(MenuController::IsUIEnable()) << "the dialog is on its way in";
    title->OnScreenButtonTapped();
    ASSERT_NE(WaitForDialog(), nullptr);
    EXPECT_EQ(Dialogs(), 1);
}

// Cancelled, the title is idle again with its prompt blinking but no music;
// the next tap plays the call again and reopens the dialog.
TEST_F(TitleTest, ACancelledRegistrationBringsThePromptBack)
{
    OpenTitle();
    Tap("ScreenButton");
    ASSERT_NE(WaitForDialog(), nullptr);
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(Tap("ButtonCancel"));
    ASSERT_TRUE(world.RunUntil([this] { return Dialogs() == 0; })) << "the registration dialog closes";
    EXPECT_TRUE(PromptShown());
    world.Frames(30);
    EXPECT_TRUE(PromptShown()) << "and it stays";

    world.ClearSounds();
    Tap("ScreenButton");
    EXPECT_TRUE(world.SoundPlayed(TitleMenu::TapSound));
    EXPECT_NE(WaitForDialog(), nullptr);

    // A finger on the screen's corner, outside the dialog's panel, is a cancel too.
    ASSERT_TRUE(world.RunUntil([] { return MenuController::IsUIEnable(); })) << "the registration dialog has finished opening";
    world.inspector.TapAt({ 3.0f, 3.0f });
    ASSERT_TRUE(world.RunUntil([this] { return Dialogs() == 0; })) << "a tap on the background closes the registration dialog";
    EXPECT_TRUE(PromptShown());
}

// The nickname is cut when editing ends, to 10 UTF-16 units, never inside
// a character; OK needs a name (spaces count) and the terms.
TEST_F(TitleTest, TheNicknameIsCutBetweenCharactersAndOKNeedsANameAndTheTerms)
{
    struct Case {
        char const* typed;
        char const* kept;
    };
    Case const cases[] = {
        { "ブレンマールの勇者さま", "ブレンマールの勇者さ" }, // 11 kana and kanji → the first 10
        { "😀😁😂🤣😃😄", "😀😁😂🤣😃" }, // 6 emoji, 12 units → 5 emoji
        { "ブレンマールの勇者だ", "ブレンマールの勇者だ" }, // exactly 10
        { "abcdefghi😀", "abcdefghi" }, // the emoji's second unit would be the 11th
        { "   ", "   " },
    };
    OpenTitle();
    Tap("ScreenButton");
    auto* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->buttonOK->IsInteractable()) << "an empty name at the start";
    Tap("ToggleAgreementTerms");
    EXPECT_TRUE(dialog->isAgreedTerms);
    EXPECT_FALSE(dialog->buttonOK->IsInteractable()) << "the terms alone";
    for (auto const& c : cases) {
        dialog->inputUserName->SetText({});
        TypeName(c.typed);
        EXPECT_EQ(dialog->inputUserName->GetText(), c.kept) << c.typed;
        EXPECT_EQ(dialog->userName, c.kept) << c.typed;
        EXPECT_TRUE(dialog->buttonOK->IsInteractable()) << c.typed;
    }
    world.ClearSounds();
    Tap("ToggleAgreementTerms");
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap"));
    EXPECT_FALSE(dialog->buttonOK->IsInteractable()) << "terms unticked after typing";
    Tap("ToggleAgreementTerms");
    dialog->inputUserName->SetText({});
    EXPECT_FALSE(dialog->buttonOK->IsInteractable()) << "the name emptied";
    EXPECT_EQ(world.transport.Posted().size(), 0u);
}

TEST_F(TitleTest, TheTermsButtonOpensTheTermsPage)
{
    OpenTitle();
    Tap("ScreenButton");
    ASSERT_NE(WaitForDialog(), nullptr);
    Tap("ButtonTerms");
    ASSERT_TRUE(world.RunUntil([this] { return Open<WebViewDialog>() != nullptr; })) << "the terms page opens";
    auto* page = Open<WebViewDialog>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->dialogData->Url, DB::UrlTermsOfService());
    EXPECT_NE(page->dialogData->Url.find("/html/terms/index.html"), std::string::npos);
}

// The three outcomes of a registration, each sent once with the typed name.
TEST_F(TitleTest, RegistrationOutcomes)
{
    struct Case {
        char const* name;
        std::vector<FakeReply> replies; // after the AppInfo step's answer
        char const* message; // the dialog's own notice; null for none
        char const* stored; // null: nothing stored
        bool roadDialog;
        bool promptBack;
    };
    Case const cases[] = {
        { "success", { FakeReply::Ok(Data::Testing::PlayerWorld::Answer(R"("user_id":"4711")")) }, CreateUserDialog::CreatedText, "4711",
            false, false },
        // An id the login could not use is no account: nothing is kept.
        { "an unusable id", { FakeReply::Ok(Data::Testing::PlayerWorld::Answer(R"("user_id":"0")")) }, CreateUserDialog::FailedText,
            nullptr, false, false },
        { "the server refuses", { FakeReply::Ok(R"({"result":2})") }, nullptr, nullptr, true, true },
        { "no network", { FakeReply::Error("refused"), FakeReply::Error("refused"), FakeReply::Error("refused"), FakeReply::Error("refused") },
            nullptr, nullptr, true, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        world.preferences.DeleteKey(DB::UserIdKey);
        DB::ResetUser();
        RoadDialogs().clear();
        world.transport.ClearPosted();
        OpenTitle();
        Tap("ScreenButton");
        auto* dialog = WaitForDialog();
        ASSERT_NE(dialog, nullptr);
        TypeName("ブレンマー");
        Tap("ToggleAgreementTerms");
        if (std::string_view(c.name) != "no network")
            world.transport.Script(FakeReply::Ok(Data::Testing::PlayerWorld::Ok));
        for (auto const& reply : c.replies)
            world.transport.Script(reply);
        EXPECT_TRUE(Tap("ButtonOK"));
        dialog->OnCreateUserButtonTapped(); // a second tap while it closes
        world.RunRequests();
        auto const posted = world.transport.Posted();
        int entries = 0;
        for (auto const& request : posted)
            entries += request.body.find(R"("nnm":"ブレンマー")") != std::string::npos ? 1 : 0;
        EXPECT_EQ(entries, std::string_view(c.name) == "no network" ? 0 : 1) << "one registration";

        auto* message = c.message ? WaitForMessage() : nullptr;
        if (c.message) {
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->textMessage->GetText(), c.message);
        }
        EXPECT_EQ(world.preferences.HasKey(DB::UserIdKey), c.stored != nullptr);
        if (c.stored) {
            EXPECT_EQ(world.preferences.GetString(DB::UserIdKey), c.stored);
        }
        EXPECT_EQ(!RoadDialogs().empty(), c.roadDialog);
        EXPECT_EQ(PromptShown(), c.promptBack);
        EXPECT_FALSE(SceneManagerUtil::IsLoaded(ConnectingStandIn::ClassName)) << "not before the message is closed";

        if (message) {
            Tap("ButtonPositive");
            if (c.stored) {
                EXPECT_TRUE(ReachesConnecting());
                continue;
            }
            ASSERT_TRUE(world.RunUntil([this] { return !world.engine.FindFirstObjectOfType<MessageDialog>() && MenuController::IsUIEnable(); }))
                << "the message closes and the title's input unlocks";
        }
        // The title stays usable: the next tap opens the registration again.
        Tap("ScreenButton");
        EXPECT_NE(WaitForDialog(), nullptr);
        Open<CreateUserDialog>()->Close(true);
        ASSERT_TRUE(world.RunUntil([this] { return Dialogs() == 0; })) << "every dialog is closed";
    }
}

// An account transfer that completed shows the new id without reopening.
TEST_F(TitleTest, ACompletedTransferShowsTheNewIdAtOnce)
{
    struct FakeTransfer : BackupCodeInput {
        void Open(std::function<void(bool)> onClosed) override { closed = std::move(onClosed); }
        std::function<void(bool)> closed;
    };
    auto& transfer = world.engine.Services().Emplace<BackupCodeInput, FakeTransfer>();
    OpenTitle();
    title->OnBackupCodeButtonTapped();
    ASSERT_TRUE(transfer.closed);
    world.preferences.SetString(DB::UserIdKey, "99");
    DB::ResetUser();
    transfer.closed(false);
    EXPECT_FALSE(title->textUserId->Object().ActiveInHierarchy()) << "a cancelled transfer redraws nothing";
    title->OnBackupCodeButtonTapped();
    transfer.closed(true);
    EXPECT_TRUE(title->textUserId->Object().ActiveInHierarchy());
    EXPECT_EQ(title->textUserId->GetText(), "ID:99");
}

}
}
