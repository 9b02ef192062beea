/*
 * Runs the story in a test world, with scripted server answers and a battle entry that only
 * records what it is asked to load. Open registers the scene with a chosen number of texts, starts
 * the menu and returns once the display is uncovered and the first text is fading in. From there
 * each test taps, lets frames pass and reads the menu's parts, the posted requests and the
 * recorded loads. An answer has to be scripted before the tap that sends its request, and
 * RunRequests then carries the request through.
 */
#include "screens/opening/OpeningMenu.h"

#include "data/master/QuestChapterData.h"
#include "foundation/inhouse/KeepToFadeInOut.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/BattleSceneEntry.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "screens/parts/testing/ScreensWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Brenmar::Menu {
namespace {

using platform::ui::UiInspector;

// Writes each load as one string, so a single comparison checks all its arguments. Chapter 100
// with transaction T100 gives "100:T100"; auto battle would add ":auto", a passed answer
// ":answer", and a null chapter would read as 0.
class RecordingBattle : public BattleSceneEntry {
public:
    explicit RecordingBattle(std::vector<std::string>& loads)
        : m_loads(loads)
    {
    }
    bool LoadScene(std::shared_ptr<Data::QuestChapterData> chapterData, std::string const& transactionId,
        std::shared_ptr<Net::QuestStartResponse const> questStartRes, bool isAutoBattle) override
    {
        m_loads.push_back(std::to_string(chapterData ? chapterData->chapter_id : 0) + ":" + transactionId + (isAutoBattle ? ":auto" : "")
            + (questStartRes ? ":answer" : ""));
        return true;
    }

private:
    std::vector<std::string>& m_loads;
};

// The qtid is the transaction id expected again in the recorded load, after the chapter's 100.
std::string const StartAnswer = Data::Testing::PlayerWorld::Answer(R"("qid":100,"qtid":"T100","rbhp":0,"lmt_sec":0)");

class OpeningMenuTest : public ::testing::Test {
protected:
    OpeningMenuTest()
    {
        // Several tests provoke warnings and errors on purpose; they are read through Contains
        // instead of being echoed.
        world.engine.Log().SetEcho(false);
        world.engine.Services().Emplace<BattleSceneEntry, RecordingBattle>(battles);
        world.engine.RegisterScene(BattleSceneHandOff::BattleSceneName, [](platform::engine::Engine& e, platform::engine::Scene&) {
            e.CreateObject("BattleManager");
        });
    }

    // The shipped story of three pages, cut to its first `pages` texts.
    void Open(std::size_t pages = 3, bool withTutorialChapter = true)
    {
        if (withTutorialChapter)
            world.AddLinked(world.Tables().QuestChapterDatas, R"({"chapter_id":100,"name":"はじまり"})");
        world.engine.RegisterScene(OpeningMenu::ClassName, [pages](platform::engine::Engine& e, platform::engine::Scene&) {
            auto& built = OpeningMenu::Build(e);
            // Cut after Build has bound the parts, so only the texts shrink and the pictures stay.
            // The min keeps resize from adding empty pages.
            built.textPage.resize(std::min(pages, built.textPage.size()));
        });
        OpeningMenu::StartMenu(MenuTransition::None, [this](MenuBase* loaded) { menu = dynamic_cast<OpeningMenu*>(loaded); });
        // Covered, pushed, then uncovered over 1.5 s: the first text starts fading in.
        ASSERT_TRUE(world.RunUntil([&] { return menu && MenuController::IsUIEnable(); }, 200));
    }
    UiInspector::TapResult Tap() { return world.inspector.Tap("ScreenButton").result; }
    // Adding 0.5 rounds to the nearest frame: 0.3 s is 9 frames even if the product falls just
    // below 9.
    void Seconds(float seconds) { world.Frames(static_cast<int>(seconds * 30.0f + 0.5f)); }
    float TextAlpha(int page) const { return menu->textPage[static_cast<std::size_t>(page)]->GetColor().a; }
    bool TextShown(int page) const { return menu->textPage[static_cast<std::size_t>(page)]->Object().ActiveSelf(); }
    float ImageAlpha(int page) const { return menu->images[static_cast<std::size_t>(page)]->GetColor().a; }
    bool NextIconShown() const { return menu->nextIcon->Object().ActiveSelf(); }
    std::size_t QuestStarts() const
    {
        std::size_t count = 0;
        // Adds 1 for each matching address, so other requests in the same run do not count.
        for (auto const& post : world.transport.Posted())
            count += post.url.find("QuestStart") != std::string::npos;
        return count;
    }

    Testing::ScreensWorld world;
    std::vector<std::string> battles;
    OpeningMenu* menu { nullptr };
};

TEST_F(OpeningMenuTest, ATapCompletesARunningFadeBeforeItMovesOn)
{
    Open();
    ASSERT_TRUE(menu->IsTextFading());
    EXPECT_TRUE(TextShown(0));
    EXPECT_LT(TextAlpha(0), 1.0f);
    EXPECT_FALSE(NextIconShown());

    // During the text fade: the whole text and the marker at once, the page stays, no tap sound.
    world.ClearSounds();
    // Well inside the text's fade, so the tap meets it still running.
    Seconds(0.3f);
    EXPECT_EQ(Tap(), UiInspector::TapResult::Tapped);
    EXPECT_FALSE(menu->IsTextFading());
    EXPECT_EQ(TextAlpha(0), 1.0f);
    EXPECT_TRUE(NextIconShown());
    EXPECT_EQ(menu->nowPage, 0);
    EXPECT_FALSE(world.SoundPlayed("Audio_Se_Tap"));

    // Next page: the text and marker go, the pictures cross-fade.
    EXPECT_EQ(Tap(), UiInspector::TapResult::Tapped);
    EXPECT_EQ(menu->nowPage, 1);
    EXPECT_FALSE(TextShown(0));
    EXPECT_FALSE(NextIconShown());
    EXPECT_TRUE(menu->IsImageFading());
    // The new text has to stay hidden until the pictures are done.
    EXPECT_FALSE(TextShown(1));

    // During the cross-fade: it ends at once and the page's text starts fading in.
    Seconds(0.2f);
    EXPECT_EQ(Tap(), UiInspector::TapResult::Tapped);
    EXPECT_FALSE(menu->IsImageFading());
    EXPECT_EQ(ImageAlpha(0), 0.0f);
    EXPECT_EQ(ImageAlpha(1), 1.0f);
    EXPECT_TRUE(menu->IsTextFading());
    EXPECT_TRUE(TextShown(1));
    EXPECT_EQ(menu->nowPage, 1);

    // Left alone, the fades run their course.
    Seconds(1.1f);
    EXPECT_TRUE(NextIconShown());
    EXPECT_EQ(TextAlpha(1), 1.0f);
    EXPECT_TRUE(QuestStarts() == 0);
}

TEST_F(OpeningMenuTest, TheLastPageStartsTheTutorialQuestWithoutAutoBattle)
{
    // Auto battle is saved for this very chapter, so the missing ":auto" in the recorded load
    // shows that the story does not use the setting.
    world.User().AddQuestChatperAutoBattleSettingList(OpeningMenu::TutorialChapterId);
    Open(1);
    Seconds(1.1f);
    ASSERT_TRUE(NextIconShown());

    world.ScriptAppInfoFirst(StartAnswer);
    EXPECT_EQ(Tap(), UiInspector::TapResult::Tapped);
    // While the cover comes down and the request runs, further taps are not taken nor kept.
    for (int i = 0; i < 3; ++i) {
        Seconds(0.2f);
        Tap();
    }
    world.RunRequests();
    EXPECT_EQ(QuestStarts(), 1u);
    EXPECT_NE(world.LastBody().find(R"("qid":100)"), std::string::npos) << world.LastBody();
    ASSERT_TRUE(world.RunUntil([&] { return !battles.empty(); }, 300));
    EXPECT_EQ(battles, (std::vector<std::string> { "100:T100" }));
    EXPECT_TRUE(world.net.dialogs.texts.empty());
}

TEST_F(OpeningMenuTest, ARefusedQuestStartLiftsTheCoverAndALaterTapTriesAgain)
{
    Open();
    for (int page = 0; page < 3; ++page) {
        // Long enough for a cross-fade and a text fade in a row. The last pass does not tap, which
        // leaves the third page with its marker up.
        Seconds(2.1f);
        if (page < 2) {
            EXPECT_EQ(Tap(), UiInspector::TapResult::Tapped);
        }
    }
    ASSERT_EQ(menu->nowPage, 2);
    ASSERT_TRUE(NextIconShown());

    std::string refused = Data::Testing::PlayerWorld::Answer("");
    // Turns the result of a good answer from 0 into 11, which is handled as a refusal. The 10 is
    // the length of the replaced piece, quotes included.
    refused.replace(refused.find(R"("result":0)"), 10, R"("result":11)");
    world.ScriptAppInfoFirst(refused);
    EXPECT_EQ(Tap(), UiInspector::TapResult::Tapped);
    world.RunRequests();
    ASSERT_TRUE(world.RunUntil([&] { return MenuController::IsUIEnable(); }, 60));
    EXPECT_EQ(QuestStarts(), 1u);
    EXPECT_TRUE(battles.empty());
    EXPECT_FALSE(world.net.dialogs.texts.empty()) << "the standard error dialog reports the refusal";
    // The refusal must not move or hide the page, as the next tap starts from it.
    EXPECT_EQ(menu->nowPage, 2);
    EXPECT_TRUE(TextShown(2));

    world.ScriptAppInfoFirst(StartAnswer);
    EXPECT_EQ(Tap(), UiInspector::TapResult::Tapped);
    world.RunRequests();
    // The count covers the whole test, so 2 means the second tap was taken: the first failure had
    // cleared the flag.
    EXPECT_EQ(QuestStarts(), 2u);
    ASSERT_TRUE(world.RunUntil([&] { return !battles.empty(); }, 300));
    EXPECT_EQ(battles, (std::vector<std::string> { "100:T100" }));
}

TEST_F(OpeningMenuTest, BadStoryDataNeverFreezesTheScreen)
{
    // A story without texts waits for one tap, then starts the quest.
    Open(0);
    // No fade runs without a text, so the marker is up as soon as the display is uncovered.
    EXPECT_TRUE(NextIconShown());
    EXPECT_TRUE(world.engine.Log().Contains("has no text"));
    world.ScriptAppInfoFirst(StartAnswer);
    EXPECT_EQ(Tap(), UiInspector::TapResult::Tapped);
    world.RunRequests();
    EXPECT_EQ(QuestStarts(), 1u);
}

TEST_F(OpeningMenuTest, WithoutTheTutorialChapterNothingIsSentAndThePageStays)
{
    Open(1, false);
    Seconds(1.1f);
    EXPECT_EQ(Tap(), UiInspector::TapResult::Tapped);
    // One second, twice the time of the cover after which a request would be sent.
    world.Frames(30);
    EXPECT_EQ(QuestStarts(), 0u);
    EXPECT_TRUE(MenuController::IsUIEnable());
    EXPECT_TRUE(world.engine.Log().Contains("tutorial chapter 100 has no master record"));
}

}
}
