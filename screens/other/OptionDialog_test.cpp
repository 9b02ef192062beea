/*
 * Drives the option dialog in a simulated world: tests open it, act on it through taps and field
 * edits, and check the profile, preferences, sounds and posted requests. Server answers are
 * scripted before the action that sends the request, and RunRequests then delivers them. Several
 * tests open the dialog repeatedly in one world, so counts of posted requests add up from one
 * opening to the next. A normal close goes through the button; a forced close clears the dialogs
 * between cases.
 */
#include "screens/other/OptionDialog.h"

#include "data/master/VoiceSituationData.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VoicePlayback.h"
#include "foundation/inhouse/SliderExtensions.h"
#include "platform/device/Clipboard.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/other/EditFavoriteIconDialog.h"
#include "screens/other/testing/OtherWorld.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using Audio::AudioManager;
using platform::http::FakeReply;

// Scripted in place of a normal answer, to check that a refused update leaves the profile alone.
constexpr char const* Refused = R"({"result":2,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24"})";

class OptionDialogTest : public ::testing::Test {
protected:
    // The returned dialog lasts until it closes, so a test that opens it again must take the new
    // pointer.
    OptionDialog* Open()
    {
        OptionDialog::Open();
        return world.OpenedDialog<OptionDialog>();
    }
    // The marker tells a part that was not bound from one bound to an empty text, which some tests
    // expect.
    std::string TextOf(platform::engine::Ref<platform::ui::Text> const& text) { return text ? text->GetText() : "(unbound)"; }
    // Types into the nickname field as the player does: a tap, the new text, and the return key.
    void Enter(OptionDialog& dialog, std::string const& text)
    {
        world.Tap("InputUserName");
        // SetText reaches the dialog's change listener and Submit its end-of-edit listener, so
        // both paths run as they would for typed input.
        dialog.inputUserName->SetText(text);
        dialog.inputUserName->Submit();
        world.Frames(1);
    }
    // Closes with the dialog's button and steps until it is gone.
    void Close()
    {
        world.Tap("ButtonClose");
        ASSERT_TRUE(world.Gone<OptionDialog>()) << "the dialog did not close";
    }
    // The slider must be bound and have a centre on screen, as neither result is tested before it
    // is dereferenced.
    platform::engine::Vector2 CentreOf(platform::engine::Ref<Pellorin::SliderExtensions> const& slider)
    {
        return *world.inspector.ScreenCenter(*slider->Object().GetComponent<platform::ui::RectTransform>());
    }

    // Shared by all openings within one test, so the profile and the stored preferences carry over
    // between them.
    Testing::OtherWorld world;
};

TEST_F(OptionDialogTest, OpeningShowsTheProfileAndHoldings)
{
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Transition(), DialogTransition::Fade);
    EXPECT_EQ(TextOf(dialog->textUserId), "48151623");
    EXPECT_EQ(TextOf(dialog->textRankName), "見習い等級");
    EXPECT_EQ(dialog->imgRankPlate->GetSprite()->name, "Icon_RankUPEffect_1");
    // The total comes first, 50 + 1,300 = 1,350, and thousands are separated by commas.
    EXPECT_EQ(TextOf(dialog->textGemCount), "1,350個 (有償: 50 / 無償: 1,300)");
    EXPECT_EQ(TextOf(dialog->textRecyclePointName), "所持リサイクルポイント");
    EXPECT_EQ(TextOf(dialog->textRecyclePoint), "1,250個");
    EXPECT_EQ(dialog->inputUserName->GetText(), "ブレンマー");
    ASSERT_NE(dialog->favoriteIcon.Get(), nullptr);
    EXPECT_EQ(dialog->favoriteIcon->FavoriteIconInfo->IconId(), 1);
    EXPECT_EQ(dialog->favoriteIcon->imageIcon->GetSprite()->name, "FavoriteIcon_01");
}

// Blank names are refused with the message and the dialog stays; a name
// with spaces around it may close.
TEST_F(OptionDialogTest, ABlankNicknameRefusesTheClose)
{
    struct Case {
        char const* name;
        bool closes;
    };
    // U+3000 is the full-width space of Japanese text; it must count as blank just like ASCII
    // spaces and tabs.
    for (Case const& c : { Case { "", false }, Case { "  \t ", false }, Case { "\u3000\u3000", false }, Case { " ねこ ", true } }) {
        SCOPED_TRACE(c.name);
        auto* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        Enter(*dialog, c.name);
        // Of these cases only the accepted name leads to an update, so only it needs an answer.
        if (c.closes)
            world.ScriptAppInfoFirst(Data::Testing::PlayerWorld::Answer(R"("nnm":" ねこ ","cmt":"","age":2)"));
        // Tapped directly, since Close() asserts that the dialog goes away and here it mostly must
        // stay.
        world.Tap("ButtonClose");
        world.Frames(30);
        if (c.closes) {
            EXPECT_TRUE(world.Gone<OptionDialog>());
            world.RunRequests();
        } else {
            auto* message = world.OpenedDialog<MessageDialog>();
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->dialogData->Message, OptionDialog::BlankNameText);
            EXPECT_NE(world.Find<OptionDialog>(), nullptr) << "the dialog stays";
            // Clears the message and the refused dialog together, so the next case starts with
            // none open.
            world.controller->OnForceCloseDialogs();
            ASSERT_TRUE(world.Gone<DialogCore>());
        }
    }
    // One request for four cases: the blank names sent nothing, not even when their dialogs were
    // forced shut with an edited name.
    EXPECT_EQ(world.Posted("UserUpdate"), 1u);
    // The surrounding spaces survive: trimming decides whether a name is allowed but does not
    // alter it.
    EXPECT_EQ(world.profile->NickName(), " ねこ ");
}

// The end of editing cuts at 10 UTF-16 units, never inside a character.
TEST_F(OptionDialogTest, EndingTheEditCutsTheNicknameToTenUnits)
{
    struct Case {
        char const* typed;
        char const* kept;
    };
    // Twelve letters lose two. Nine kana and an emoji of two units make 11; cutting at 10 would
    // split the emoji, so it goes whole and nine units stay. Eight kana and the emoji make exactly
    // 10 and are kept.
    for (Case const& c : { Case { "abcdefghijkl", "abcdefghij" }, Case { "あいうえおかきくけ😀", "あいうえおかきくけ" },
             Case { "あいうえおかきく😀", "あいうえおかきく😀" } }) {
        SCOPED_TRACE(c.typed);
        auto* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        Enter(*dialog, c.typed);
        EXPECT_EQ(dialog->inputUserName->GetText(), c.kept);
        // The shortened text written back to the field must also reach the name that is compared
        // on close.
        EXPECT_EQ(dialog->editUserName, c.kept);
        world.controller->OnForceCloseDialogs();
        ASSERT_TRUE(world.Gone<DialogCore>());
    }
}

// Three openings share one world, so the count of updates runs 0, 1, 2.
TEST_F(OptionDialogTest, TheNicknameIsSentOnCloseOnlyWhenChanged)
{
    // Unchanged: nothing is sent.
    ASSERT_NE(Open(), nullptr);
    Close();
    // Gives an unwanted request time to appear before the count is checked.
    world.Frames(5);
    EXPECT_EQ(world.Posted("UserUpdate"), 0u);

    // Changed: one update, and the profile takes the server's name.
    auto* dialog = Open();
    Enter(*dialog, "ねこ");
    // Scripted before the close, because closing is what sends the update.
    world.ScriptAppInfoFirst(Data::Testing::PlayerWorld::Answer(R"("nnm":"ねこ","cmt":"","age":2)"));
    Close();
    world.RunRequests();
    EXPECT_EQ(world.Posted("UserUpdate"), 1u);
    EXPECT_NE(world.LastBody().find(R"("nnm":"ねこ")"), std::string::npos) << world.LastBody();
    EXPECT_EQ(world.profile->NickName(), "ねこ");

    // Refused: the profile keeps its name.
    dialog = Open();
    Enter(*dialog, "いぬ");
    world.ScriptAppInfoFirst(Refused);
    Close();
    world.RunRequests();
    // The second update did go out; its refusal is what leaves the name unchanged.
    EXPECT_EQ(world.Posted("UserUpdate"), 2u);
    EXPECT_EQ(world.profile->NickName(), "ねこ");
}

// Music follows every change; effects and voice only the finger's lift,
// effects with the strong tap as their sample. The volumes are stored on
// close and the next opening starts at them; vibration is stored at once.
TEST_F(OptionDialogTest, VolumesApplyAsSetAndAreStoredOnCloseVibrationAtOnce)
{
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // SetValue changes a slider without a finger's lift, so of the three volumes only the music
    // follows.
    dialog->sliderBgm->SetValue(0.3f);
    dialog->sliderSe->SetValue(0.4f);
    dialog->sliderVoice->SetValue(0.6f);
    EXPECT_FLOAT_EQ(AudioManager::BgmVolume(), 0.3f);
    EXPECT_FLOAT_EQ(AudioManager::SeVolume(), 1.0f) << "not before the lift";
    EXPECT_FLOAT_EQ(AudioManager::VoiceVolume(), 1.0f) << "not before the lift";

    // Tapping a slider's middle: the value moves there and the lift applies it.
    world.ClearSounds();
    world.inspector.TapAt(CentreOf(dialog->sliderSe));
    world.inspector.TapAt(CentreOf(dialog->sliderVoice));
    // The middle of a 0 to 1 slider is 0.5; the tolerance allows for where the tap lands exactly.
    EXPECT_NEAR(AudioManager::SeVolume(), 0.5f, 0.01f);
    EXPECT_NEAR(AudioManager::VoiceVolume(), 0.5f, 0.01f);
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_TapStrong"));
    EXPECT_FALSE(world.preferences.HasKey("SE_VOLUME")) << "stored only on close";

    world.Tap("ToggleVibration");
    // The fallback of 1 differs from the expected 0, so a key that was never stored fails the
    // check.
    EXPECT_EQ(world.preferences.GetInt("VIBRATION", 1), 0) << "stored before the close";
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap"));

    Close();
    // Here too the fallback of 1.0 is unlike the expected values, so these pass only if the close
    // stored them.
    EXPECT_NEAR(world.preferences.GetFloat("SE_VOLUME", 1.0f), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(world.preferences.GetFloat("BGM_VOLUME", 1.0f), 0.3f);

    // The new dialog must take its positions from the settings, as nothing is set on its sliders.
    dialog = Open();
    EXPECT_FLOAT_EQ(dialog->sliderBgm->Value(), 0.3f);
    EXPECT_NEAR(dialog->sliderSe->Value(), 0.5f, 0.01f);
    EXPECT_NEAR(dialog->sliderVoice->Value(), 0.5f, 0.01f);
    EXPECT_FALSE(dialog->toggleVibration->IsOn());
}

// The voice sample: the receptionist's tap line, owned by the dialog, asked
// for on the lift; closing stops it.
TEST_F(OptionDialogTest, TheVoiceSliderPlaysTheReceptionistsTapLineOnTheLift)
{
    // Stands in for the voice playback and notes the calls in order, with the owner of each load.
    // It never runs the load's callback, so no clip arrives and the test looks at requests alone.
    struct Recording : Audio::VoicePlayback {
        void LoadVoiceClip(std::string_view assetId, platform::engine::Component* owner, std::function<void(Clip)>) override
        {
            calls.push_back("load " + std::string(assetId));
            owners.push_back(owner);
        }
        void StopVoice() override { calls.push_back("stop"); }
        void PlayVoice(Clip const&) override { }
        std::vector<std::string> calls;
        std::vector<platform::engine::Component*> owners;
    };
    auto playback = std::make_shared<Recording>();
    // The recorder, the player and a voice row are all in place before the dialog opens, so a tap
    // line can be chosen and its load is recorded.
    world.engine.Services().Set<Audio::VoicePlayback>(playback);
    world.engine.CreateObject("ReceptionistVoicePlayer").AddComponent<Audio::ReceptionistVoicePlayer>();
    world.Add(world.Tables().VoiceDatas, R"({"vid":1,"sitp":1,"asset_id":"Voice_Tap","priority":1})");
    Audio::ReceptionistVoicePlayer::Setup();

    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->sliderVoice->SetValue(0.2f);
    // SetValue alone is no lift, so it must not ask for a voice.
    EXPECT_TRUE(playback->calls.empty()) << "nothing before the lift";
    world.inspector.TapAt(CentreOf(dialog->sliderVoice));
    ASSERT_EQ(playback->owners.size(), 1u);
    EXPECT_EQ(playback->owners[0], dialog);
    // Searches the calls instead of comparing the whole list, so other calls around the load do
    // not matter.
    EXPECT_NE(std::find(playback->calls.begin(), playback->calls.end(), "load Voice_Tap"), playback->calls.end());
    // Emptied so that a stop found below can only come from the close.
    playback->calls.clear();
    Close();
    EXPECT_NE(std::find(playback->calls.begin(), playback->calls.end(), "stop"), playback->calls.end()) << "closing stops the line";
}

TEST_F(OptionDialogTest, StoredVolumesOutsideTheRangeAreClamped)
{
    // 5 is brought down to 1 and -1 up to 0, while text stored in place of a number ends at full
    // volume.
    world.preferences.SetFloat("BGM_VOLUME", 5.0f);
    world.preferences.SetFloat("SE_VOLUME", -1.0f);
    world.preferences.SetString("VOICE_VOLUME", "loud");
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->sliderBgm->Value(), 1.0f);
    EXPECT_FLOAT_EQ(dialog->sliderSe->Value(), 0.0f);
    EXPECT_FLOAT_EQ(dialog->sliderVoice->Value(), 1.0f);
}

// The id reaches the clipboard only on the player's tap, and no log line.
TEST_F(OptionDialogTest, CopyingTheIdPutsItOnTheClipboardWithAMessage)
{
    ASSERT_NE(Open(), nullptr);
    auto& clipboard = platform::engine::GameService<platform::device::Clipboard>(world.engine);
    // Still empty after opening, so showing the id does not copy it.
    EXPECT_EQ(clipboard.GetText(), "");
    world.Tap("ButtonCopyUserId");
    EXPECT_EQ(clipboard.GetText(), "48151623");
    auto* message = world.OpenedDialog<MessageDialog>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->dialogData->Message, OptionDialog::CopiedText);
    // Checked at the end, so it covers the opening as well as the copy.
    EXPECT_FALSE(world.Logged("48151623"));
}

TEST_F(OptionDialogTest, TheRankButtonOpensTheHeroRankDialog)
{
    ASSERT_NE(Open(), nullptr);
    world.Tap("ButtonRankDialog");
    world.Frames(3);
    // Comparing the whole list also shows that the tap opened nothing else.
    EXPECT_EQ(world.opened, std::vector<std::string> { "EnhanceLevelCapDialog:next" });
}

// The icon button opens the chooser, waited for: the shown icon follows the saved choice.
TEST_F(OptionDialogTest, TheChoosersSavedIconIsShownAfterItCloses)
{
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Scripted before the tap, because the chooser asks for its list as soon as it opens.
    world.transport.Script(FakeReply::Ok(Testing::OtherWorld::IconListAnswer()));
    world.Tap("ButtonIconChange");
    auto* chooser = world.OpenedDialog<EditFavoriteIconDialog>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->waitOnCloseCompleted);
    world.RunRequests();

    world.Tap("CardFavoriteIcon_1");
    world.ScriptAppInfoFirst(Data::Testing::PlayerWorld::Ok);
    // The path picks the chooser's button, as the option dialog underneath is still open and has a
    // ButtonClose of its own.
    world.Tap("FavoriteIconContents/ButtonClose");
    ASSERT_TRUE(world.Gone<EditFavoriteIconDialog>());
    world.RunRequests();
    // Cells count from 0, so the tapped CardFavoriteIcon_1 is the second one and holds icon 2.
    EXPECT_EQ(world.profile->FavoriteIconId(), 2);
    EXPECT_EQ(dialog->favoriteIcon->FavoriteIconInfo->IconId(), 2);
    EXPECT_EQ(dialog->favoriteIcon->imageIcon->GetSprite()->name, "FavoriteIcon_02");
}

// Bad records: a rank without its record, no owned icon matching the
// profile. The dialog opens, logs, and its empty icon still opens the chooser.
TEST_F(OptionDialogTest, MissingRecordsLeaveEmptyPartsThatStillWork)
{
    // The world has no rank record for 9 and no owned icon for 42, so both lookups come back
    // empty.
    world.profile->rk = 9;
    world.profile->fv_tcid = 42;
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog->textRankName), "");
    EXPECT_TRUE(world.Logged("rank 9 has no rank record"));
    ASSERT_NE(dialog->favoriteIcon.Get(), nullptr);
    // The icon itself exists but carries no record, which is what keeps its tap usable.
    EXPECT_EQ(dialog->favoriteIcon->FavoriteIconInfo, nullptr);
    // Runs the tap callback that the dialog handed over when it created the icon.
    dialog->favoriteIcon->OnIconTapped();
    EXPECT_NE(world.OpenedDialog<EditFavoriteIconDialog>(), nullptr);
}

}
}
