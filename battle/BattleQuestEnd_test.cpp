// The quest-end answer and what follows it: the answer applied to the
// player's records, the result dialogs in their order, the refusals that
// hand back through a message, and the unload.
#include "battle/BattleManager.h"

#include "battle/BattleTimer.h"
#include "battle/testing/BattleWorld.h"
#include "data/player/ItemInfo.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/User.h"
#include "foundation/SceneManagerUtil.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brenmar::Battle {
namespace {

using Menu::MessageDialog;
using Net::QuestEndType;
using Testing::BattleWorld;

// One level and one rank above the world's player, who starts at level 3, rank 1 and 120
// experience.
constexpr char const* Profile = R"("uinfo":{"lv":4,"rk":2,"total_exp":180,"tutorial":1})";
// The three bonus parts, 5, 3 and 2, are shown as one sum of 10. riid names the item that holds
// the raid points and rcnt its new count.
constexpr char const* RaidResult = R"("raid":{"rbid":9001,"bst":3,"flg":1,"bdmg":1200,"sc":300,"bnssc":30,"g_bns":5,"u_bns":3,"a_bns":2,"getsc":330,"getpt":33,"riid":17,"rcnt":120})";
// The parts add up to the total: 120 for the combo, 60 for criticals and -20 for hits taken make
// 160.
constexpr char const* ScoreRank = R"("is_rank":1,"qscore":{"maxcb":12,"maxcbsc":120,"crikill":3,"crikillsc":60,"atkedcnt":2,"atkedsc":-20,"score":160,"is_new":1,"srank":2})";

// Fixture for everything after the quest-end request. Its waits step frames until a dialog, a
// message or the unload appears, and return false when the frames run out.
struct QuestEndTest : ::testing::Test {
    BattleWorld world;

    BattleManager& Manager() { return *world.battle; }
    bool Unloaded() const { return !SceneManagerUtil::IsLoaded(BattleScene::SceneName); }
    // Fights `chapter` to its end with `type`, the answer scripted with `keys`.
    [[nodiscard]] bool EndWith(std::int32_t chapter, QuestEndType type, std::string_view keys)
    {
        // Scripted before the start, so the answer is ready when the effect has played and the
        // request goes out.
        world.ScriptQuestEnd(keys);
        if (!world.StartInBattle(chapter))
            return false;
        // Ends the quest directly; no section has to be fought for the given type.
        BattleManager::OnQuestEnd(type);
        // Done when the script is used up and nothing is in flight, meaning the answer has been
        // delivered. The frames also cover the effect that comes before the request.
        bool const answered = world.StepUntil([&] { return world.transport.ScriptedLeft() == 0 && world.transport.InFlight() == 0; }, 200);
        // What the answer's handler opens runs on the frames after it.
        world.Frames(5);
        return answered;
    }
    // The close callback exists only once the result dialog has been opened, which makes it the
    // sign to wait for.
    [[nodiscard]] bool UntilResult() { return world.StepUntil([&] { return world.dialogs->closeResult != nullptr; }); }
    // The scene gone and the menus' after-battle step run.
    [[nodiscard]] bool UntilUnloaded() { return world.StepUntil([&] { return Unloaded() && !world.opened.empty(); }, 200); }
    MessageDialog* OpenMessage()
    {
        // A message dialog can be found without being open, so both conditions are checked.
        auto* dialog = world.engine.FindFirstObjectOfType<Menu::MessageDialog>();
        return dialog && dialog->IsOpened() ? dialog : nullptr;
    }
    [[nodiscard]] bool UntilMessage() { return world.StepUntil([&] { return OpenMessage() != nullptr; }); }
};

// --- Success

TEST_F(QuestEndTest, SuccessAppliesTheProfileAndShowsBeforeAndAfter)
{
    // Experience earned fits the profile: 120 before plus qexp 60 gives the total_exp of 180 that
    // is sent.
    ASSERT_TRUE(EndWith(BattleWorld::TwoSections, QuestEndType::Clear,
        std::string(Profile) + R"(,"qexp":60,"qmt":7,"is_bns":1,"misls":[5])"));
    ASSERT_TRUE(UntilResult());
    EXPECT_TRUE(world.User().NeedRankMissionUpdate);
    EXPECT_EQ(world.User().UserInfo->Level(), 4);
    auto const& shown = *world.dialogs->result;
    EXPECT_EQ(shown.QuestEndType(), QuestEndType::Clear);
    EXPECT_EQ(shown.BeforeLevel(), 3);
    EXPECT_EQ(shown.AfterLevel(), 4);
    EXPECT_EQ(shown.BeforeRank(), 1);
    EXPECT_EQ(shown.AfterRank(), 2);
    EXPECT_EQ(shown.BeforeTotalExp(), 120);
    EXPECT_EQ(shown.EarnExp(), 60);
    EXPECT_EQ(shown.EnhanceMaterial(), 7);
    EXPECT_TRUE(shown.IsBonus());
    // Raid, score and box were not part of the answer, so the dialog must report none of them.
    EXPECT_FALSE(shown.IsRaidBattle());
    EXPECT_FALSE(shown.HasScoreRank());
    EXPECT_FALSE(shown.TreasureBoxInfo());
}

// Nothing to merge: the profile stays and the dialog shows the before values as after.
TEST_F(QuestEndTest, SuccessWithoutAProfileKeepsTheProfile)
{
    // An answer without uinfo, which must still lead to the result dialog.
    ASSERT_TRUE(EndWith(BattleWorld::TwoSections, QuestEndType::Retire, R"("qexp":0)"));
    ASSERT_TRUE(UntilResult());
    EXPECT_EQ(world.User().UserInfo->Level(), 3);
    EXPECT_EQ(world.dialogs->result->AfterLevel(), 3);
    EXPECT_EQ(world.dialogs->result->AfterRank(), 1);
    EXPECT_TRUE(world.engine.Log().Contains("has no profile"));
}

TEST_F(QuestEndTest, ARaidResultSetsTheRaidPointsAndLeadsToTheRaidDialog)
{
    ASSERT_TRUE(EndWith(BattleWorld::RaidChapter, QuestEndType::Clear, std::string(Profile) + "," + RaidResult));
    ASSERT_TRUE(UntilResult());
    // The item's count becomes rcnt as sent.
    EXPECT_EQ(world.User().GetItemCount(17), 120);
    EXPECT_TRUE(world.dialogs->result->IsRaidBattle());
    // Closes asking for the score; for a raid that request is overruled.
    world.dialogs->CloseResult(true);
    ASSERT_TRUE(world.dialogs->raid) << "the raid dialog, never the score";
    EXPECT_FALSE(world.dialogs->score);
    auto const& raid = *world.dialogs->raid;
    EXPECT_EQ(raid.Damage(), 1200);
    EXPECT_EQ(raid.DamageScore(), 300);
    EXPECT_EQ(raid.Bonus(), 10);
    EXPECT_EQ(raid.BonusScore(), 30);
    EXPECT_EQ(raid.EarnScore(), 330);
    EXPECT_EQ(raid.EarnPoint(), 33);
    EXPECT_TRUE(raid.IsEnableBattle());
    // The raid dialog is the last of the chain, so closing it starts the unload.
    world.dialogs->CloseRaid();
    ASSERT_TRUE(UntilUnloaded());
}

// Bad input: a raid part on a chapter that is no raid is left out.
TEST_F(QuestEndTest, ARaidResultOnAnotherChapterIsLeftOut)
{
    ASSERT_TRUE(EndWith(BattleWorld::TwoSections, QuestEndType::Clear, std::string(Profile) + "," + RaidResult));
    ASSERT_TRUE(UntilResult());
    // The points belong to the part left out, so the item stays at 0.
    EXPECT_EQ(world.User().GetItemCount(17), 0);
    world.dialogs->CloseResult(false);
    EXPECT_FALSE(world.dialogs->raid);
    ASSERT_TRUE(UntilUnloaded());
    EXPECT_TRUE(world.engine.Log().Contains("no raid; it is left out"));
}

// One answer about the chapter to offer next. next goes out as chid; lastPlayed is the chapter the
// player's record should point to afterwards.
struct NextCase {
    char const* name;
    std::int32_t chapter;
    QuestEndType type;
    std::uint32_t next;
    std::int32_t lastPlayed;
};

class NextChapter : public QuestEndTest, public ::testing::WithParamInterface<NextCase> { };

// The record moves on to the next chapter only when the quest was cleared, for the first time, and
// the chapter sent exists. Otherwise it stays on the one just played.
TEST_P(NextChapter, IsOfferedOnlyAfterAFirstClear)
{
    auto const& row = GetParam();
    // Builds the key from the row: a next of 101 appends "chid":101 to the profile.
    ASSERT_TRUE(EndWith(row.chapter, row.type, std::string(Profile) + R"(,"chid":)" + std::to_string(row.next)));
    ASSERT_TRUE(world.User().LastPlayChapterData) << row.name;
    EXPECT_EQ(world.User().LastPlayChapterData->chapter_id, row.lastPlayed) << row.name;
}

// Chapter 100 is not yet cleared, so its clear moves on to 101. An unknown 999 or a 0 leaves it at
// 100, and chapter 101, cleared before, stays at 101 although 102 is sent.
INSTANTIATE_TEST_SUITE_P(Cases, NextChapter,
    ::testing::Values(NextCase { "first clear", BattleWorld::TwoSections, QuestEndType::Clear, 101, 101 },
        NextCase { "first clear, next missing", BattleWorld::TwoSections, QuestEndType::Clear, 999, 100 },
        NextCase { "first clear, no next", BattleWorld::TwoSections, QuestEndType::Clear, 0, 100 },
        NextCase { "cleared before", BattleWorld::OneSection, QuestEndType::Clear, 102, 101 },
        NextCase { "not a clear", BattleWorld::TwoSections, QuestEndType::Retire, 101, 100 }),
    [](auto const& info) { return Testing::CaseName(info.param.name); });

TEST_F(QuestEndTest, WithoutAnAnswerRecordTheBattleUnloadsAtOnce)
{
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    // Calls the handler directly with no record. With nothing to show, it must skip the dialogs
    // and still leave the scene.
    Manager().OnQuestEndCompleted(QuestEndType::Retire, nullptr);
    ASSERT_TRUE(UntilUnloaded());
    EXPECT_FALSE(world.dialogs->result);
    EXPECT_EQ(world.opened, std::vector<std::string> { "HomeMenu:none" });
}

// --- The result chain

struct ChainCase {
    char const* name;
    // The answer's keys; they also decide which chapter is played.
    char const* keys;
    // What the player picks when closing the result dialog: true asks for the score breakdown.
    bool showScore;
    // Every dialog and message expected, in order of appearance.
    std::vector<std::string> dialogs;
};

class ResultChain : public QuestEndTest, public ::testing::WithParamInterface<ChainCase> { };

TEST_P(ResultChain, OpensItsDialogsInOrderThenUnloads)
{
    auto const& row = GetParam();
    // A raid part is dropped on an ordinary chapter, so rows that send one have to run on the raid
    // chapter.
    bool const raid = std::string_view(row.keys).find("\"raid\"") != std::string_view::npos;
    ASSERT_TRUE(EndWith(raid ? BattleWorld::RaidChapter : BattleWorld::TwoSections, QuestEndType::Clear, row.keys)) << row.name;
    ASSERT_TRUE(UntilResult());
    world.dialogs->CloseResult(row.showScore);
    // Four things can follow the first dialog: a message, the score, the raid result, or the
    // unload straight away.
    ASSERT_TRUE(world.StepUntil([&] { return OpenMessage() || world.dialogs->closeScore || world.dialogs->closeRaid || Unloaded(); }, 200));
    if (auto* notice = OpenMessage()) {
        // Logged into the same list as the dialogs, so its place between them is checked too.
        world.log.Add("message " + notice->textMessage->GetText());
        ASSERT_EQ(world.inspector.Tap("ButtonPositive").result, platform::ui::UiInspector::TapResult::Tapped);
        // The raid result opens only after the message has been confirmed.
        ASSERT_TRUE(world.StepUntil([&] { return world.dialogs->closeRaid != nullptr; }, 100));
    }
    // Whichever dialog is waiting is closed here; without that the battle would not go on to
    // unload.
    if (world.dialogs->closeScore)
        world.dialogs->CloseScore();
    if (world.dialogs->closeRaid)
        world.dialogs->CloseRaid();
    ASSERT_TRUE(UntilUnloaded()) << row.name;
    std::vector<std::string> shown;
    for (auto const& event : world.log.events) {
        if (event.starts_with("open ") || event.starts_with("message "))
            shown.push_back(event);
    }
    EXPECT_EQ(shown, row.dialogs) << row.name;
    EXPECT_EQ(world.opened, std::vector<std::string> { "HomeMenu:none" }) << row.name;
}

// A raid result takes the place of the score even when the score was asked for, and asking for a
// score that was not sent goes straight to the unload. The rows with flg 0 put the notice that the
// raid is over before the raid result.
INSTANTIATE_TEST_SUITE_P(Cases, ResultChain,
    ::testing::Values(ChainCase { "no score", R"("qexp":1)", false, { "open result" } },
        ChainCase { "score asked", ScoreRank, true, { "open result", "open score" } },
        ChainCase { "score asked, none sent", R"("qexp":1)", true, { "open result" } },
        ChainCase { "raid valid", RaidResult, false, { "open result", "open raid result" } },
        ChainCase { "raid valid, score asked", RaidResult, true, { "open result", "open raid result" } },
        ChainCase { "raid over",
            R"("raid":{"rbid":9001,"bst":1,"flg":0,"bdmg":1200,"sc":300,"getsc":330,"getpt":33,"riid":17,"rcnt":120})", false,
            { "open result",
                "message <size=38>このレイドボスの戦闘は既に終了しています。\nこのバトルで与えたダメージは反映されません。\nスコアとポイントは獲得されます。</size>",
                "open raid result" } },
        ChainCase { "raid over, score asked",
            R"("raid":{"rbid":9001,"bst":1,"flg":0,"bdmg":1,"riid":17,"rcnt":1})", true,
            { "open result",
                "message <size=38>このレイドボスの戦闘は既に終了しています。\nこのバトルで与えたダメージは反映されません。\nスコアとポイントは獲得されます。</size>",
                "open raid result" } }),
    [](auto const& info) { return Testing::CaseName(info.param.name); });

// Follows each number of the answer into the dialog's data, the negative score for hits taken
// included.
TEST_F(QuestEndTest, TheScoreBreakdownGetsTheAnswersScore)
{
    ASSERT_TRUE(EndWith(BattleWorld::TwoSections, QuestEndType::Clear, ScoreRank));
    ASSERT_TRUE(UntilResult());
    EXPECT_TRUE(world.dialogs->result->HasScoreRank());
    EXPECT_TRUE(world.dialogs->result->IsNewScore());
    world.dialogs->CloseResult(true);
    ASSERT_TRUE(world.dialogs->score);
    auto const& score = *world.dialogs->score;
    EXPECT_EQ(score.ComboCount(), 12);
    EXPECT_EQ(score.ComboScore(), 120);
    EXPECT_EQ(score.CriticalCount(), 3);
    EXPECT_EQ(score.CriticalScore(), 60);
    EXPECT_EQ(score.DamageCount(), 2);
    EXPECT_EQ(score.DamageScore(), -20);
    EXPECT_EQ(score.Score(), 160);
    EXPECT_EQ(score.Rank(), 2);
}

// The box won is the player's once the first dialog has closed, and only then.
TEST_F(QuestEndTest, TheBoxIsAddedWhenTheFirstDialogCloses)
{
    ASSERT_TRUE(EndWith(BattleWorld::TwoSections, QuestEndType::Clear, R"("bx":{"ttid":5001,"tid":1})"));
    ASSERT_TRUE(UntilResult());
    ASSERT_TRUE(world.dialogs->result->TreasureBoxInfo());
    // While the dialog is still up, the box is shown but not yet owned.
    EXPECT_TRUE(world.User().TreasureBoxInfoList.empty());
    world.dialogs->CloseResult(false);
    ASSERT_EQ(world.User().TreasureBoxInfoList.size(), 1u);
    EXPECT_EQ(world.User().TreasureBoxInfoList[0], world.dialogs->result->TreasureBoxInfo()) << "the record the dialog showed";
}

// --- Refusals

TEST_F(QuestEndTest, Code42TellsThePlayerAndGoesHome)
{
    // On code 42 the result chain is skipped: the battle shows its own message with a single
    // button and unloads when that is pressed.
    ASSERT_TRUE(EndWith(BattleWorld::RaidChapter, QuestEndType::Clear, R"("result":42)"));
    ASSERT_TRUE(UntilMessage());
    auto* message = OpenMessage();
    EXPECT_EQ(message->textMessage->GetText(), BattleManager::OutsideRaidPeriodMessage);
    EXPECT_EQ(world.inspector.FindButton("ButtonPositive")->Object().GetComponentInChildren<platform::ui::Text>()->GetText(), "移動");
    // Either no cancel button or a hidden one will do; the player must not be able to decline.
    EXPECT_FALSE(world.inspector.FindButton("ButtonCancel") && world.inspector.FindButton("ButtonCancel")->Object().ActiveInHierarchy());
    ASSERT_EQ(world.inspector.Tap("ButtonPositive").result, platform::ui::UiInspector::TapResult::Tapped);
    ASSERT_TRUE(UntilUnloaded());
    EXPECT_FALSE(world.dialogs->result);
}

// A refusal that does not log out (48, an unknown quest) gets the standard
// message; the battle hands back when it closes, once.
TEST_F(QuestEndTest, ARefusalThatKeepsTheLoginHandsBackWhenItsMessageCloses)
{
    ASSERT_TRUE(EndWith(BattleWorld::TwoSections, QuestEndType::Retire, R"("result":48)"));
    ASSERT_TRUE(UntilMessage());
    // The last number in the brackets is the result code that was sent.
    EXPECT_EQ(OpenMessage()->textMessage->GetText(), "無効なクエストになります。\n<size=80%>[131-48]</size>");
    // A second of waiting shows that the message alone does not start the unload.
    world.Frames(30);
    EXPECT_FALSE(Unloaded()) << "the battle waits for the player";
    ASSERT_EQ(world.inspector.Tap("ButtonPositive").result, platform::ui::UiInspector::TapResult::Tapped);
    ASSERT_TRUE(UntilUnloaded());
    // Time for a second hand-back to show up, if closing the message had triggered two.
    world.Frames(30);
    EXPECT_EQ(world.opened, std::vector<std::string> { "HomeMenu:none" }) << "one unload";
    EXPECT_FALSE(BattleTimer::IsPause());
    EXPECT_EQ(world.engine.GetTime().TimeScale(), 1.0f);
}

// A failure that returns to the title is the standard dialog's: the battle
// opens nothing of its own and does not unload by itself.
TEST_F(QuestEndTest, AFailureThatLogsOutIsLeftToTheStandardDialog)
{
    // Code 2 is a failure that sends the player back to the title, as the message's text says.
    ASSERT_TRUE(EndWith(BattleWorld::TwoSections, QuestEndType::Retire, R"("result":2)"));
    ASSERT_TRUE(UntilMessage());
    EXPECT_NE(OpenMessage()->textMessage->GetText().find("タイトルへ戻ります。"), std::string::npos);
    // The battle must stay loaded and open no result while the standard dialog is in charge.
    world.Frames(30);
    EXPECT_FALSE(Unloaded());
    EXPECT_FALSE(world.dialogs->result);
}

TEST_F(QuestEndTest, ATimeOutIsLeftToTheStandardDialog)
{
    // One reply for each attempt. Four times 62 s is 248 s, which fits in the 9000 frames, about
    // 300 s, stepped below. EndWith is not used because its 200 frames would be far too few.
    world.transport.Script(platform::http::FakeReply::NeverCompletes());
    world.transport.Script(platform::http::FakeReply::NeverCompletes());
    world.transport.Script(platform::http::FakeReply::NeverCompletes());
    world.transport.Script(platform::http::FakeReply::NeverCompletes());
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    BattleManager::OnQuestEnd(QuestEndType::Retire);
    // Four attempts of 62 s each.
    ASSERT_TRUE(world.StepUntil([&] { return OpenMessage() != nullptr; }, 30 * 300)) << "the retries ran out";
    EXPECT_NE(OpenMessage()->textMessage->GetText().find("通信結果の情報がありません。"), std::string::npos);
    EXPECT_FALSE(Unloaded());
    EXPECT_FALSE(world.dialogs->result);
}

// --- The unload

TEST_F(QuestEndTest, TheUnloadHappensOnceAndLeavesTheGameUnpaused)
{
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    // Paused beforehand, so the checks at the end show that the unload itself lifts the pause.
    BattleTimer::Pause(false);
    Manager().UnloadBattleScene(Menu::UnloadBattleParam(QuestEndType::Retire));
    // A second request, even with another end type, is only logged; the menus' after-battle step
    // must run once.
    Manager().UnloadBattleScene(Menu::UnloadBattleParam(QuestEndType::Dead));
    ASSERT_TRUE(UntilUnloaded());
    world.Frames(30);
    EXPECT_EQ(world.opened, std::vector<std::string> { "HomeMenu:none" });
    EXPECT_FALSE(BattleTimer::IsPause());
    EXPECT_EQ(world.engine.GetTime().TimeScale(), 1.0f);
    EXPECT_TRUE(world.engine.Log().Contains("already being unloaded"));
}

// The forced end of a logout unloads the scene from outside: the game runs on at time scale 1.
TEST_F(QuestEndTest, AnUnloadFromOutsideUnpauses)
{
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    // The open pause dialog leaves the game at time scale 0, which the menus would inherit if the
    // unload did not reset it.
    Manager().OpenOptionDialog();
    ASSERT_TRUE(BattleTimer::IsPause());
    Menu::BattleSceneHandOff::UnloadForceBattleScene();
    // Waits for the scene alone; whether the menus' after-battle step runs is not part of this
    // check.
    ASSERT_TRUE(world.StepUntil([&] { return Unloaded(); }, 200));
    EXPECT_FALSE(BattleTimer::IsPause());
    EXPECT_EQ(world.engine.GetTime().TimeScale(), 1.0f);
}

}
}
