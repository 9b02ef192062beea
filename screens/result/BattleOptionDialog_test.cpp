// The battle's pause dialog while the game's time stands still: only
// unscaled time steps, and the dialog still opens, fades its list in,
// confirms a retire and opens the help page.

#include "data/master/DiceRollData.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/device/WebView.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "screens/result/BattleOptionDialog.h"
#include "screens/result/BattlePauseSource.h"
#include "screens/result/ResultScreens.h"
#include "ui/MessageDialog.h"
#include "ui/WebViewDialog.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using platform::ui::UiInspector;

// The battle's side: a chapter label and the effects won so far.
class FakePause : public BattlePauseSource {
public:
    std::string CurrentChapterName() const override { return chapterName; }
    std::vector<std::shared_ptr<Data::DiceRollData>> DiceRollDataList() const override { return won; }
    void SetupDiceRollResultLine(Data::DiceRollData const& dice, platform::engine::SceneObject& line) const override
    {
        // Finds the text by the same bind name that the line template promises, so a renamed part
        // shows up in these tests.
        auto* text = platform::assets::TemplateBinding::Find<platform::ui::Text>(&line, BattleOptionDialog::LineBind::TextLabel);
        if (text)
            text->SetText(dice.Label().value_or("?"));
    }

    // Set these before Open, because the dialog reads them once, in OnOpen.
    std::string chapterName;
    std::vector<std::shared_ptr<Data::DiceRollData>> won;
};

// Builds an effect without any master table. The type decides the label: 4 gives スキルチャージ時間短縮 and 5
// gives ユニットスキル1回復. Setup runs last, when type and value are in place.
std::shared_ptr<Data::DiceRollData> Dice(std::int32_t type)
{
    auto dice = std::make_shared<Data::DiceRollData>();
    dice->rollType = type;
    dice->effectValue = 1.0f;
    dice->Setup();
    return dice;
}

class PauseDialogTest : public ::testing::Test {
protected:
    PauseDialogTest()
    {
        ResultScreens::Register(world.engine);
        // Registered under the base type, which is how the dialog's code asks for it. The services
        // own the fake; the pointer only lets a test fill it.
        pause = &world.engine.Services().Emplace<BattlePauseSource, FakePause>();
        // Stopped before any dialog opens, so a step that waited on scaled time would never end
        // and the RunUntil around it would fail.
        world.engine.GetTime().SetTimeScale(0.0f);
    }

    // Gives the first object of the type or null; the tests take null as the sign that a dialog
    // has been destroyed.
    template<typename T>
    T* Find() const
    {
        auto const found = world.engine.FindObjectsOfType<T>();
        return found.empty() ? nullptr : found.front();
    }

    // Opens the dialog without data, as the battle does, and waits until it is fully open. The
    // close callback notes how it ended, so canceled means something only once closed is true.
    BattleOptionDialog& Open()
    {
        closed = false;
        BattleOptionDialog::Open(nullptr, false, {}, {}, [this](BattleOptionDialog* dialog) {
            closed = true;
            canceled = dialog->IsCanceled();
        });
        EXPECT_TRUE(world.RunUntil([&] { return Find<BattleOptionDialog>() && Find<BattleOptionDialog>()->IsOpened(); }))
            << "the pause dialog opens with the game's time stopped";
        return *Find<BattleOptionDialog>();
    }

    // Reads the lines in child order, which is the order in which OnOpen made them.
    std::vector<std::string> Lines(BattleOptionDialog& dialog) const
    {
        std::vector<std::string> lines;
        for (auto* line : dialog.scrollDiceResultInfoPanel->Content()->Object().Children())
            lines.push_back(platform::assets::TemplateBinding::Find<platform::ui::Text>(line, BattleOptionDialog::LineBind::TextLabel)->GetText());
        return lines;
    }

    void Tap(std::string_view name)
    {
        ASSERT_EQ(world.inspector.Tap(name).result, UiInspector::TapResult::Tapped) << name;
    }

    Testing::ScreensWorld world;
    FakePause* pause { nullptr };
    bool closed { false };
    bool canceled { false };
};

TEST_F(PauseDialogTest, InTheFirstSectionTheLabelCountsFromOneAndTheListIsEmpty)
{
    pause->chapterName = "チュートリアル(1/2)";
    auto& dialog = Open();
    EXPECT_EQ(dialog.textCurrentChapterName->GetText(), "チュートリアル(1/2)");
    EXPECT_TRUE(Lines(dialog).empty());
    // The list starts at alpha 0 and would stay there if the fade ran on the game's stopped time.
    ASSERT_TRUE(world.RunUntil([&] { return dialog.scrollCanvasGroup->Alpha() == 1.0f; }, 20)) << "the list fades in on unscaled time";
    // The scale is still 0, so the dialog did not start the game's time to get its fade done.
    EXPECT_EQ(world.engine.GetTime().TimeScale(), 0.0f);
    Tap("ButtonClose");
    ASSERT_TRUE(world.RunUntil([&] { return closed && !Find<BattleOptionDialog>(); })) << "the close button closes it paused";
    EXPECT_TRUE(canceled) << "closed as cancelled: the battle resumes";
}

TEST_F(PauseDialogTest, TheEffectsWonAreListedFirstWonOnTop)
{
    // The types 4, 5, 3 are neither rising nor falling, so a list sorted by type would fail here.
    pause->won = { Dice(4), Dice(5), Dice(3) };
    auto& dialog = Open();
    // The third label is taken from an effect built the same way, so only the order is tested for
    // it, not its wording.
    EXPECT_EQ(Lines(dialog), (std::vector<std::string> { "スキルチャージ時間短縮", "ユニットスキル1回復", Dice(3)->Label().value_or("?") }));
    auto const children = dialog.scrollDiceResultInfoPanel->Content()->Object().Children();
    auto const y = [](platform::engine::SceneObject* line) {
        return dynamic_cast<platform::ui::RectTransform&>(line->GetTransform()).AnchoredPosition().y;
    };
    // A larger y lies higher, so the effect won first is on top.
    EXPECT_GT(y(children[0]), y(children[1]));
    EXPECT_GT(y(children[1]), y(children[2]));
    EXPECT_EQ(dialog.scrollDiceResultInfoPanel->VerticalNormalizedPosition(), 1.0f) << "scrolled to the top";
    // A point close to the screen's corner, outside the panel, so the tap lands on the background.
    world.inspector.TapAt({ 3.0f, 3.0f });
    ASSERT_TRUE(world.RunUntil([&] { return closed && !Find<BattleOptionDialog>(); }));
    EXPECT_TRUE(canceled) << "the background closes it as cancelled";
}

TEST_F(PauseDialogTest, TheRetireAsksFirstCancelKeepsThePauseOkClosesBoth)
{
    auto& dialog = Open();
    Tap("ButtonQuestRetire");
    ASSERT_TRUE(world.RunUntil([&] { return Find<MessageDialog>() && Find<MessageDialog>()->IsOpened(); })) << "the question opens paused";
    EXPECT_EQ(Find<MessageDialog>()->textMessage->GetText(), "本当にクエストリタイアしますか？");
    Tap("ButtonCancel");
    ASSERT_TRUE(world.RunUntil([&] { return !Find<MessageDialog>(); }));
    // Gives a close set off by mistake a few frames to show before closed is checked.
    world.Frames(5);
    EXPECT_FALSE(closed) << "a cancelled question keeps the pause dialog";
    // The same address: the dialog stayed and was not opened anew.
    ASSERT_EQ(Find<BattleOptionDialog>(), &dialog);

    Tap("ButtonQuestRetire");
    ASSERT_TRUE(world.RunUntil([&] { return Find<MessageDialog>() && Find<MessageDialog>()->IsOpened(); }));
    // One tap closes both: the question ends as not cancelled, and its callback then closes the
    // pause dialog with Close(false).
    Tap("ButtonPositive");
    ASSERT_TRUE(world.RunUntil([&] { return closed && !Find<BattleOptionDialog>() && !Find<MessageDialog>(); })) << "both close";
    EXPECT_FALSE(canceled) << "closed as OK: the battle ends the quest as a retire";
}

TEST_F(PauseDialogTest, TheHelpPageOpensOnUnscaledTimeAndReturns)
{
    // The web view is a shared service, so the one fetched here is the one the help dialog loads
    // its page into.
    auto& view = world.engine.Services().GetOrCreate<platform::device::WebView>();
    auto& dialog = Open();
    Tap("ButtonHelp");
    ASSERT_TRUE(world.RunUntil([&] { return Find<WebViewDialog>() && Find<WebViewDialog>()->IsOpened(); })) << "the help opens paused";
    // Only the end of the address is compared, since the part in front is added by
    // DBTexts::WebPage.
    EXPECT_TRUE(view.LoadedUrl().ends_with("/html/help/battle.html")) << view.LoadedUrl();
    EXPECT_TRUE(Find<WebViewDialog>()->IsUnscaledTime());
    // Closed directly and not by a tap. The pause dialog beneath must not take this as its own
    // close, so closed stays false.
    Find<WebViewDialog>()->Close(false);
    ASSERT_TRUE(world.RunUntil([&] { return !Find<WebViewDialog>(); }));
    EXPECT_FALSE(closed);
    EXPECT_EQ(Find<BattleOptionDialog>(), &dialog);
    // Shows that the pause dialog takes taps again once the help is gone.
    Tap("ButtonClose");
    ASSERT_TRUE(world.RunUntil([&] { return closed; }));
}

}
}
