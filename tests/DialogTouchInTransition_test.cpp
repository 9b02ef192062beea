// Every dialog class of the build, opened on home of the real first scene
// over loopback: while it opens and while it closes, a finger on each of its
// controls (through the touch routing, as a player's) makes none of them act,
// and the dialog goes on opening or closing as if nothing had touched it.
// The effects that a touch anywhere closes say so in the view exactly while
// it would, and the driver's tap says what the touch did.
#include "data/DB.h"
#include "data/player/User.h"
#include "foundation/HelpImageId.h"
#include "foundation/SceneManagerUtil.h"
#include "raid/spawn/RaidSpawnResultDialog.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInspector.h"
#include "screens/connecting/AppliStorePromptDialog.h"
#include "screens/home/BonusUpDialog.h"
#include "screens/home/CostumeDialog.h"
#include "screens/parts/CardIconCommonInfoDialog.h"
#include "screens/parts/ScreenViews.h"
#include "screens/title/CreateUserDialog.h"
#include "screens/transfer/BackupCodeInputDialog.h"
#include "screens/transfer/BackupCodeOutputDialog.h"
#include "tests/FirstSceneOverLoopback.h"
#include "ui/DialogCore.h"
#include "ui/DialogTemplate.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"
#include "ui/TutorialDialog.h"
#include "ui/UserRankUpDialog.h"
#include "ui/WebViewDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Brenmar::Data::DB;
using Brenmar::Menu::DialogCore;
using Brenmar::Menu::MenuController;
using platform::engine::Ref;
using platform::ui::Selectable;

// What the dialog's controls hold now; a control that acted changes it.
struct ControlState {
    int clicks { 0 };
    std::vector<std::string> values;
};

class DialogTouchInTransition : public Brenmar::Testing::FirstSceneOverLoopback {
protected:
    // Home as the fixtures' returning player sees it.
    void GoHome()
    {
        inspector.SetStepper([this] {
            app::TransportGate::Wait(*transport);
            engine.Step(1.0f / 30.0f);
        });
        engine.Services().GetOrCreate<platform::storage::PreferenceStore>().SetString(DB::UserIdKey, "1");
        ASSERT_TRUE(RunUntil(120, [] { return Brenmar::SceneManagerUtil::IsLoaded("TitleMenu") && MenuController::IsUIEnable(); })) << Screen();
        driver.Execute("tap ScreenButton");
        ASSERT_TRUE(RunUntil(1800, [] {
            return DB::User() && DB::User()->InitializeLoadCompleted && Brenmar::SceneManagerUtil::IsLoaded("HomeMenu") && MenuController::IsUIEnable();
        })) << Screen();
    }

    DialogCore* Dialog(std::string const& name) const
    {
        for (auto* dialog : engine.FindObjectsOfType<DialogCore>()) {
            if (dialog->Object().Name() == name && !dialog->Object().IsDestroying())
                return dialog;
        }
        return nullptr;
    }
    std::size_t DialogCount() const { return engine.FindObjectsOfType<DialogCore>().size(); }
    // The dialog's controls that are drawn now.
    std::vector<Selectable*> ShownControls(DialogCore const& dialog) const
    {
        std::vector<Selectable*> controls;
        for (auto const& info : inspector.VisibleControls()) {
            if (info.control->Object().GetComponentInParent<DialogCore>() == &dialog)
                controls.push_back(info.control);
        }
        return controls;
    }
    // Counts every click from now on, whatever else the button does.
    void CountClicks(std::vector<Selectable*> const& controls)
    {
        for (auto* control : controls) {
            if (auto* button = dynamic_cast<platform::ui::Button*>(control))
                button->onClick.AddListener([this] { ++state.clicks; });
        }
    }
    static std::vector<std::string> Values(std::vector<Selectable*> const& controls)
    {
        std::vector<std::string> values;
        for (auto* control : controls) {
            if (auto* toggle = dynamic_cast<platform::ui::Toggle*>(control))
                values.push_back(control->Object().Name() + (toggle->IsOn() ? " on" : " off"));
            else if (auto* field = dynamic_cast<platform::ui::InputField*>(control))
                values.push_back(control->Object().Name() + " \"" + field->GetText() + "\"" + (field->IsFocused() ? " focused" : ""));
            else if (auto* slider = dynamic_cast<platform::ui::Slider*>(control))
                values.push_back(control->Object().Name() + " " + std::to_string(slider->Value()));
        }
        return values;
    }
    // A finger on each control's centre with the dialog's clock stopped, so
    // the dialog stays where it is in its transition; then the clock goes on.
    void TapEach(DialogCore& dialog, char const* phase)
    {
        auto const controls = ShownControls(dialog);
        ASSERT_FALSE(controls.empty()) << phase << ": nothing of the dialog is drawn\n" << Screen();
        CountClicks(controls);
        auto const before = Values(controls);
        bool const wasClosing = dialog.IsClosing();
        engine.GetTime().SetTimeScale(0.0f);
        Ref<DialogCore> alive(&dialog);
        for (auto* control : controls) {
            Ref<Selectable> still(control);
            if (still)
                inspector.Tap(*control);
        }
        engine.GetTime().SetTimeScale(1.0f);
        ASSERT_TRUE(alive) << phase << ": a tap destroyed the dialog";
        EXPECT_EQ(state.clicks, 0) << phase;
        EXPECT_EQ(Values(ShownControls(dialog)), before) << phase;
        EXPECT_EQ(dialog.IsClosing(), wasClosing) << phase;
        EXPECT_EQ(DialogCount(), 1u) << phase << ": a tap opened another dialog\n" << Screen();
    }

    ControlState state;
    platform::ui::UiInspector inspector { engine };
};

struct Case {
    char const* name;
    // Opens the dialog; `closed` counts its closing callback.
    std::function<void(int& closed)> open;
    // Whether it has a way out to watch (the store prompt refuses every close,
    // the rank-up dialog vanishes at once).
    bool closes { true };
};

template<typename TDialog>
typename TDialog::Callback Counting(int& closed)
{
    return [&closed](TDialog*) { ++closed; };
}

std::vector<Case> Cases()
{
    using namespace Brenmar::Menu;
    return {
        { "MessageDialog", [](int& closed) {
             MessageDialog::Open(std::make_shared<MessageDialogData>("本文", "題名", true), false, {}, {}, Counting<MessageDialog>(closed));
         } },
        { "WebViewDialog", [](int& closed) {
             WebViewDialog::Open(std::make_shared<WebViewDialogData>("http://127.0.0.1/html/help/rank.html"), false, {}, {}, Counting<WebViewDialog>(closed));
         } },
        { "TutorialDialog", [](int& closed) {
             TutorialDialog::Open(std::make_shared<TutorialDialogData>(Brenmar::HelpImageId::Battle), false, {}, {}, Counting<TutorialDialog>(closed));
         } },
        { "UserRankUpDialog", [](int& closed) {
             UserRankUpDialog::Open(std::make_shared<UserRankUpDialogData>(), false, {}, {}, Counting<UserRankUpDialog>(closed));
         },
            false },
        { "DialogTemplate", [](int& closed) {
             DialogTemplate::Open(std::make_shared<DialogTemplateData>("template"), false, {}, {}, Counting<DialogTemplate>(closed));
         } },
        { "AppliStorePromptDialog", [](int& closed) {
             AppliStorePromptDialog::Open(std::make_shared<AppliStorePromptDialogData>("更新してください"), false, {}, {}, Counting<AppliStorePromptDialog>(closed));
         },
            false },
        { "CreateUserDialog", [](int& closed) {
             CreateUserDialog::Open(std::make_shared<CreateUserDialogData>([] {}, [] {}), false, {}, {}, Counting<CreateUserDialog>(closed));
         } },
        { "BonusUpDialog", [](int& closed) {
             BonusUpDialog::Open(std::make_shared<BonusUpDialogData>(DB::User()->BadgeInfo), false, {}, {}, Counting<BonusUpDialog>(closed));
         } },
        { "CostumeDialog", [](int& closed) { CostumeDialog::Open(nullptr, false, {}, {}, Counting<CostumeDialog>(closed)); } },
        { "CardIconCommonInfoDialog", [](int& closed) {
             CardIconCommonInfoDialog::Open(std::make_shared<CardIconCommonInfoDialogData>(DB::User()->ItemInfoList.front()), false, {}, {},
                 Counting<CardIconCommonInfoDialog>(closed));
         } },
        { "BackupCodeInputDialog", [](int& closed) { BackupCodeInputDialog::Open(nullptr, false, {}, {}, Counting<BackupCodeInputDialog>(closed)); } },
        { "BackupCodeOutputDialog", [](int& closed) { BackupCodeOutputDialog::Open(nullptr, false, {}, {}, Counting<BackupCodeOutputDialog>(closed)); } },
    };
}

}

TEST_F(DialogTouchInTransition, NoControlOfAnyDialogActsWhileItOpensOrCloses)
{
    GoHome();
    ASSERT_FALSE(DB::User()->ItemInfoList.empty());
    for (auto const& c : Cases()) {
        SCOPED_TRACE(c.name);
        state = {};
        int closed = 0;
        c.open(closed);
        // Opening: shown on the screen, its road not finished.
        ASSERT_TRUE(RunUntil(300, [&] {
            auto* dialog = Dialog(c.name);
            return dialog && !dialog->IsOpened() && !ShownControls(*dialog).empty();
        })) << Screen();
        TapEach(*Dialog(c.name), "opening");
        ASSERT_TRUE(RunUntil(300, [&] { return Dialog(c.name) && Dialog(c.name)->IsOpened(); })) << Screen();
        ASSERT_FALSE(Dialog(c.name)->IsClosing());

        if (c.closes) {
            // Closing, as a tap on its background starts it.
            Dialog(c.name)->Close(true);
            ASSERT_TRUE(Dialog(c.name)) << "the close has an out transition to watch";
            TapEach(*Dialog(c.name), "closing");
            ASSERT_TRUE(RunUntil(300, [&] { return !Dialog(c.name); })) << Screen();
            EXPECT_EQ(closed, 1);
        } else {
            engine.Destroy(Dialog(c.name)->Object());
        }
        RunUntil(2, [] { return false; });
        EXPECT_EQ(DialogCount(), 0u) << Screen();
        EXPECT_EQ(state.clicks, 0);
    }
}

TEST_F(DialogTouchInTransition, AnEffectThatAnyTouchClosesSaysSoWhileItDoes)
{
    using namespace Brenmar::Menu;
    // A home button that both effects cover (under the rank-up dialog's panel).
    std::string const tap = "tap MenuButtonRanking";
    struct Stage {
        // Waited for in the view, then the tap, its answer, and whether the dialog is gone after it.
        std::string line;
        std::string answer;
        bool closed;
    };
    struct Effect {
        char const* name;
        std::function<void()> open;
        std::vector<Stage> stages;
    };
    std::vector<Effect> const effects {
        { "UserRankUpDialog", [] { UserRankUpDialog::Open(std::make_shared<UserRankUpDialogData>()); },
            {
                // Until the effect has played, no touch closes it.
                { "rank-up effect: playing\n", "MenuButtonRanking ignored: covered by MenuController/OverlayDialogRoot/UserRankUpDialog/Panel", false },
                { "rank-up effect: played, any touch completes the running part\n",
                    "MenuButtonRanking did not act (covered by MenuController/OverlayDialogRoot/UserRankUpDialog/Panel), but the touch on the screen "
                    "completed the running part: UserRankUpDialog closed",
                    true },
            } },
        { "RaidSpawnResultDialog", [] { RaidSpawnResultDialog::Open(nullptr); },
            {
                // Its background covers the whole screen and takes the touch, which the effect reads too.
                { "raid boss spawn effect: playing, any touch completes the running part\n",
                    "MenuButtonRanking is covered: the tap went to the dialog's background: RaidSpawnResultDialog closed", true },
            } },
    };
    GoHome();
    for (auto const& effect : effects) {
        SCOPED_TRACE(effect.name);
        effect.open();
        ASSERT_TRUE(RunUntil(300, [&] { return Dialog(effect.name) && Dialog(effect.name)->IsOpened(); })) << Screen();
        for (auto const& stage : effect.stages) {
            ASSERT_TRUE(RunUntil(300, [&] { return Screen().find(stage.line) != std::string::npos; })) << stage.line << Screen();
            out.str("");
            driver.Execute(tap);
            auto const said = out.str();
            auto const first = said.find('\n') + 1;
            EXPECT_EQ(said.substr(first, said.find('\n', first) - first), stage.answer) << said;
            EXPECT_EQ(Dialog(effect.name) == nullptr, stage.closed) << said;
        }
        ASSERT_TRUE(RunUntil(30, [&] { return DialogCount() == 0; })) << Screen();
        EXPECT_EQ(Screen().find(Brenmar::Menu::ScreenViews::AnyTouch), std::string::npos) << "the line goes with the effect";
    }
}
