// The battle result dialog as the player meets it: the parts one after
// another, a touch completing the running one, the gauge through the level
// boundaries, and the ways out with or without the score breakdown.

#include "data/master/TreasureBoxData.h"
#include "data/player/QuestEndResponse.h"
#include "data/player/TreasureBoxInfo.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "screens/result/BattleResultDialog.h"
#include "screens/result/BattleResultDialogParts.h"
#include "screens/result/ResultScreens.h"

#include <gtest/gtest.h>

#include <set>

namespace Brenmar::Menu {
namespace {

using Net::QuestEndType;

// What a test varies of the dialog's data; the rest as a plain clear.
struct Result {
    // The default outcome, with no raid, level-up or rank-up, gives five parts: state, experience,
    // material, kills with combo, and criticals.
    QuestEndType type { QuestEndType::Clear };
    std::int32_t beforeLevel { 1 };
    std::int32_t afterLevel { 1 };
    std::int32_t beforeRank { 1 };
    std::int32_t afterRank { 1 };
    // 10 + 20 ends at 30, well inside level 1's 100, so by default the gauge crosses no boundary.
    std::int32_t beforeTotalExp { 10 };
    std::int32_t earnExp { 20 };
    std::int32_t material { 3 };
    std::int32_t combo { 4 };
    std::int32_t kills { 5 };
    std::int32_t criticals { 6 };
    // Null by default, so a plain clear shows the no-box panel.
    std::shared_ptr<Data::TreasureBoxInfo> box;
    bool raid { false };
    bool hasScoreRank { false };
    bool newScore { false };
    bool bonus { false };

    std::shared_ptr<BattleResultDialogData> Make() const
    {
        // Follows the constructor's order, where the combo count precedes the kills.
        return std::make_shared<BattleResultDialogData>(type, beforeLevel, afterLevel, beforeRank, afterRank, beforeTotalExp, earnExp,
            material, combo, kills, criticals, box, raid, hasScoreRank, newScore, bonus);
    }
};

// Owns one world per test and the flags that the closing callback writes. Tests open a dialog, tap
// through its parts, leave it and wait for it to go before opening another.
class ResultDialogTest : public ::testing::Test {
protected:
    ResultDialogTest()
    {
        ResultScreens::Register(world.engine);
        // Gives next_exp of 100, 150, 200 and 250 for levels 1 to 4. Added up, the levels start at
        // 0, 100, 250 and 450, the numbers that the gauge tests count with.
        for (int id = 1; id <= 4; ++id)
            world.Add(world.Tables().PlayerLevelDatas, R"({"id":)" + std::to_string(id) + R"(,"next_exp":)" + std::to_string(50 + 50 * id) + "}");
        world.Link(world.Tables().PlayerLevelDatas);
        // Only ranks 1 and 2 and box 7 exist; the bad-input test relies on rank 5 and box 99
        // having no record.
        world.AddLinked(world.Tables().RankDatas, R"({"rank_id":1,"name":"銅"})");
        world.AddLinked(world.Tables().RankDatas, R"({"rank_id":2,"name":"銀"})");
        world.AddLinked(world.Tables().TreasureBoxDatas, R"({"treasure_box_id":7,"name":"木の宝箱","asset_id":"Icon_Box_7"})");
    }

    // Null when no dialog is alive, which the tests use to see that a closed one has really gone.
    BattleResultDialog* Dialog() const
    {
        auto const dialogs = world.engine.FindObjectsOfType<BattleResultDialog>();
        return dialogs.empty() ? nullptr : dialogs.front();
    }

    BattleResultDialog& Open(Result const& result)
    {
        // Cleared before each opening because tests that loop over cases reuse the fixture; a true
        // left from the last case would end the next wait too early.
        closed = false;
        // The answers are copied out inside the callback, since the tests look at them only after
        // the dialog is gone.
        BattleResultDialog::Open(result.Make(), false, {}, {}, [this](BattleResultDialog* dialog) {
            closed = true;
            showScore = dialog->IsShowScoreDialog;
            canceled = dialog->IsCanceled();
        });
        // Dialog() is tested first because there may be none on the first frames.
        EXPECT_TRUE(world.RunUntil([&] { return Dialog() && Dialog()->IsOpened(); })) << "the result dialog opens";
        return *Dialog();
    }

    // A finger on the screen's corner: the dialog's background.
    void TapBackground() { world.inspector.TapAt({ 3.0f, 3.0f }); }

    // Taps the background until every part has shown.
    void TapThrough(BattleResultDialog& dialog)
    {
        // One tap completes one part, and three frames cover the two-frame gap before the next
        // part starts. Twenty taps are ample for the seven parts at most, and the cap keeps a
        // stuck dialog from hanging the test.
        for (int taps = 0; taps < 20 && dialog.IsAnimating(); ++taps) {
            TapBackground();
            world.Frames(3);
        }
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_FALSE(dialog.IsAnimating()) << "the taps complete every part";
    }


    Testing::ScreensWorld world;
    bool closed { false };
    bool showScore { false };
    bool canceled { false };
};

std::shared_ptr<Data::TreasureBoxInfo> Box(std::int32_t id)
{
    auto box = std::make_shared<Data::TreasureBoxInfo>();
    box->ttid = 900;
    // The id of the master record: 7 has one, 99 does not. It is set before AllSetup runs.
    box->tid = id;
    box->AllSetup();
    return box;
}

// Checks the list of parts and its order for each mix of raid, level-up and rank-up, and that the
// two optional roots are active only with their part.
TEST_F(ResultDialogTest, ThePartsShownFollowTheRaidTheLevelUpAndTheRankUp)
{
    struct Case {
        bool raid;
        bool levelUp;
        bool rankUp;
        std::vector<char const*> parts;
    };
    // A raid drops the state part. Level-up and rank-up are independent of each other, as the last
    // case shows with a rank-up alone.
    std::vector<Case> const cases {
        { false, false, false, { "state", "exp", "material", "killcombo", "critical" } },
        { false, true, false, { "state", "levelup", "exp", "material", "killcombo", "critical" } },
        { false, true, true, { "state", "levelup", "rankup", "exp", "material", "killcombo", "critical" } },
        { true, false, false, { "exp", "material", "killcombo", "critical" } },
        { true, false, true, { "rankup", "exp", "material", "killcombo", "critical" } },
    };
    for (auto const& c : cases) {
        Result result;
        result.raid = c.raid;
        result.afterLevel = c.levelUp ? 2 : 1;
        result.afterRank = c.rankUp ? 2 : 1;
        auto& dialog = Open(result);
        auto& parts = dialog.GetParts();
        // Parts are recognised by address, and the addresses belong to this one dialog, so the map
        // is rebuilt for each case. An unknown part would make at() throw and fail the test.
        std::map<ResultUIParts const*, char const*> const names { { &parts.questStateUIParts, "state" },
            { &parts.levelupUIParts, "levelup" }, { &parts.rankupUIParts, "rankup" }, { &parts.expUIParts, "exp" },
            { &parts.enhanceMaterialUIParts, "material" }, { &parts.totalKillComboUIParts, "killcombo" },
            { &parts.criticalUIParts, "critical" } };
        std::vector<std::string> shown;
        for (auto const* part : dialog.AnimatedParts())
            shown.push_back(names.at(part));
        // Converted to strings so that the text is compared and not the pointers; the order counts
        // as well.
        EXPECT_EQ(shown, std::vector<std::string>(c.parts.begin(), c.parts.end())) << "raid " << c.raid << " level-up " << c.levelUp;
        EXPECT_EQ(parts.goLevelupRoot->ActiveSelf(), c.levelUp);
        EXPECT_EQ(parts.goRankupRoot->ActiveSelf(), c.rankUp);
        if (c.levelUp) {
            EXPECT_EQ(parts.levelupUIParts.textBeforeLevel->GetText(), "Lv.1");
            EXPECT_EQ(parts.levelupUIParts.textAfterLevel->GetText(), "Lv.2");
        }
        if (c.rankUp) {
            // The shown text is the record's name with 等級 added, so 銅 reads 銅等級.
            EXPECT_EQ(parts.rankupUIParts.textBeforeRank->GetText(), "銅等級");
            EXPECT_EQ(parts.rankupUIParts.textAfterRank->GetText(), "銀等級");
        }
        TapThrough(dialog);
        // The taps before this one only completed parts; this extra tap is the one that closes.
        TapBackground();
        // Waits for the object to go as well as for the callback; otherwise the next Open could
        // find the old dialog.
        ASSERT_TRUE(world.RunUntil([&] { return closed && !Dialog(); })) << "the background closes the finished dialog";
    }
}

// Checks which stamp an outcome gets, and that the box icon or the no-box panel appears only for a
// clear outside a raid.
TEST_F(ResultDialogTest, TheStampAndTheBoxPanelsFollowTheEndTheBoxAndTheRaid)
{
    struct Case {
        QuestEndType type;
        bool box;
        bool raid;
        char const* stamp;
        // "icon", "panel" or "" for neither touched.
        char const* boxShows;
    };
    // A box alone is not enough for the icon: the dead case and the raid clear both carry one and
    // show neither icon nor panel.
    std::vector<Case> const cases {
        { QuestEndType::Clear, true, false, "clear", "icon" },
        { QuestEndType::Clear, false, false, "clear", "panel" },
        { QuestEndType::Clear, true, true, "clear", "" },
        { QuestEndType::Dead, true, false, "failed", "" },
        { QuestEndType::Retire, false, false, "failed", "" },
        { QuestEndType::TimeUp, false, false, "timeup", "" },
    };
    for (auto const& c : cases) {
        Result result;
        result.type = c.type;
        result.raid = c.raid;
        result.box = c.box ? Box(7) : nullptr;
        auto& dialog = Open(result);
        auto const& state = dialog.GetParts().questStateUIParts;
        // Falls through to "timeup" when neither of the others is active, so a dialog without any
        // stamp would read as a time-up. The sum on the next check rules that out.
        std::string const stamp = state.stampClear->ActiveSelf() ? "clear" : state.stampFailed->ActiveSelf() ? "failed" : "timeup";
        EXPECT_EQ(stamp, c.stamp) << static_cast<int>(c.type);
        // Active flags add up as 0 or 1, so a sum of 1 means exactly one stamp.
        EXPECT_EQ(state.stampFailed->ActiveSelf() + state.stampTimeUp->ActiveSelf() + state.stampClear->ActiveSelf(), 1) << "one stamp";
        std::string const box = state.boxIcon->Object().ActiveSelf() ? "icon" : state.noBoxPanel->ActiveSelf() ? "panel" : "";
        EXPECT_EQ(box, c.boxShows) << static_cast<int>(c.type) << " box " << c.box << " raid " << c.raid;
        auto const imageAt = state.stampClearImage->LocalPosition();
        // Compares two truths, so it works both ways: a raid clear must sit at x 0, and each other
        // case must sit away from it.
        EXPECT_EQ(imageAt.x == 0.0f, c.raid && c.type == QuestEndType::Clear) << "a raid clear centres the clear stamp";
        TapThrough(dialog);
        TapBackground();
        ASSERT_TRUE(world.RunUntil([&] { return closed && !Dialog(); }));
    }
}

// Before the last part has shown a background tap completes the running
// part and nothing else; the next part starts two frames after.
TEST_F(ResultDialogTest, ABackgroundTapBeforeTheEndOnlyCompletesTheRunningPart)
{
    Result result;
    // Large enough that the count is still under way a few frames after its part starts.
    result.kills = 2048;
    auto& dialog = Open(result);
    auto const parts = dialog.AnimatedParts();
    // State, experience, material, kills with combo, criticals: the indices below rely on this
    // order, with the kills at 3.
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_FALSE(dialog.GetParts().goButtonRoot->ActiveSelf()) << "the buttons wait for the end";
    // Two frames in, the first part has started but its fade is not over, so there is something
    // for the tap to complete.
    world.Frames(2);
    ASSERT_TRUE(parts[0]->IsShowing());
    EXPECT_LT(parts[0]->canvasGroup->Alpha(), 1.0f);
    TapBackground();
    world.Frames(1);
    EXPECT_EQ(parts[0]->canvasGroup->Alpha(), 1.0f) << "the tap completes the stamp part";
    EXPECT_FALSE(parts[1]->IsShowing()) << "the next part waits two frames";
    EXPECT_FALSE(closed) << "closing is off while the parts show";
    // One frame more than the gap needs; together with the frame above, the second part has surely
    // started.
    world.Frames(3);
    EXPECT_TRUE(parts[1]->IsShowing());
    // The kills count up, and a tap draws their final value at once.
    for (int part = 1; part < 3; ++part) {
        // Each part is waited for before its tap, because a tap in the gap would find no running
        // part to complete. This clears experience and material out of the way of the kills.
        ASSERT_TRUE(world.RunUntil([&] { return parts[static_cast<std::size_t>(part)]->IsShowing(); }));
        TapBackground();
        world.Frames(1);
    }
    ASSERT_TRUE(world.RunUntil([&] { return parts[3]->IsShowing(); }));
    // Lets the count move without a tap; it must not have reached 2,048 yet, or the tap below
    // would prove nothing.
    world.Frames(3);
    EXPECT_NE(dialog.GetParts().totalKillComboUIParts.textKill->GetText(), "2,048 <size=24>体</size>") << "still counting";
    TapBackground();
    world.Frames(1);
    EXPECT_EQ(dialog.GetParts().totalKillComboUIParts.textKill->GetText(), "2,048 <size=24>体</size>");
    EXPECT_TRUE(dialog.IsAnimating());
    EXPECT_FALSE(closed);
    // Left alone the last part runs out by itself.
    ASSERT_TRUE(world.RunUntil([&] { return !dialog.IsAnimating(); }));
    EXPECT_TRUE(dialog.GetParts().goButtonRoot->ActiveSelf());
    // The end of the parts does not close the dialog by itself; it takes one more tap.
    EXPECT_FALSE(closed);
    TapBackground();
    ASSERT_TRUE(world.RunUntil([&] { return closed && !Dialog(); }));
    EXPECT_TRUE(canceled) << "the background closes as cancelled";
}

// Whether the breakdown follows, by the way out and the score answer.
TEST_F(ResultDialogTest, TheBreakdownFollowsOnlyANewBestWithAScoreRank)
{
    // The two buttons and the background are the ways out that are tried against each mix of new
    // best and score ranking.
    enum class Way { Close, Background, Score };
    struct Case {
        bool newScore;
        bool hasScoreRank;
        Way way;
        // Empty: that way is not on screen.
        std::optional<bool> showScore;
    };
    // The score button exists whenever there is a ranking and brings the breakdown even without a
    // new best. The close button is missing only when both hold, and then the background leads to
    // the breakdown too. A new best without a ranking changes nothing.
    std::vector<Case> const cases {
        { false, false, Way::Close, false },
        { false, false, Way::Background, false },
        { false, false, Way::Score, std::nullopt },
        { true, false, Way::Close, false },
        { true, false, Way::Background, false },
        { true, false, Way::Score, std::nullopt },
        { false, true, Way::Close, false },
        { false, true, Way::Background, false },
        { false, true, Way::Score, true },
        { true, true, Way::Close, std::nullopt },
        { true, true, Way::Background, true },
        { true, true, Way::Score, true },
    };
    for (auto const& c : cases) {
        Result result;
        result.newScore = c.newScore;
        result.hasScoreRank = c.hasScoreRank;
        auto& dialog = Open(result);
        TapThrough(dialog);
        world.Frames(2);
        auto const label = std::string("new ") + (c.newScore ? "yes" : "no") + ", rank " + (c.hasScoreRank ? "yes" : "no") + ", way "
            + std::to_string(static_cast<int>(c.way));
        // For the background this name goes unused, as that branch comes first below.
        char const* button = c.way == Way::Close ? "ButtonClose" : "ButtonScore";
        if (c.way == Way::Background) {
            TapBackground();
        } else if (!c.showScore) {
            // The button must not take the tap. The dialog is still open then, so the background
            // closes it and the loop can go on.
            EXPECT_NE(world.inspector.Tap(button).result, platform::ui::UiInspector::TapResult::Tapped) << label;
            TapBackground();
        } else {
            EXPECT_EQ(world.inspector.Tap(button).result, platform::ui::UiInspector::TapResult::Tapped) << label;
        }
        ASSERT_TRUE(world.RunUntil([&] { return closed && !Dialog(); })) << label;
        // Where the tried button was absent the dialog left by the background, so its answer says
        // nothing about this case and is not compared.
        if (c.showScore) {
            EXPECT_EQ(showScore, *c.showScore) << label;
        }
    }
}

// Leaves the dialog untouched, because a tap would jump to the final value and hide the levels in
// between.
TEST_F(ResultDialogTest, TheGaugeCountsThroughTwoLevelBoundaries)
{
    // Levels start at 0, 100, 250 and 450: 90 + 300 ends at 140 of level 3's 200.
    Result result;
    // The total ends at 390, and level 3 starts at 250, which leaves 140.
    result.beforeTotalExp = 90;
    result.earnExp = 300;
    result.afterLevel = 3;
    auto& dialog = Open(result);
    auto& exp = dialog.GetParts().expUIParts;
    // The gauge runs on total experience and not on progress within the level: level 1 spans 0 to
    // 100, and it opens at 90.
    EXPECT_EQ(exp.gauge->MinValue(), 0.0f);
    EXPECT_EQ(exp.gauge->MaxValue(), 100.0f);
    EXPECT_EQ(exp.gauge->Value(), 90.0f);
    // Gathers each lower bound the gauge takes. A jump from level 1 straight to level 3 would
    // leave 100 out of the set. The frame limit ends the loop if the parts never finish.
    std::set<float> minimums;
    for (int frame = 0; frame < 200 && dialog.IsAnimating(); ++frame) {
        world.Frames(1);
        minimums.insert(exp.gauge->MinValue());
    }
    EXPECT_EQ(minimums, (std::set<float> { 0.0f, 100.0f, 250.0f })) << "the gauge passes through level 2";
    // The text counts from the level's start, 390 - 250, while the gauge itself keeps the total of
    // 390.
    EXPECT_EQ(exp.textTotalExp->GetText(), "140/200");
    EXPECT_EQ(exp.gauge->MinValue(), 250.0f);
    EXPECT_EQ(exp.gauge->MaxValue(), 450.0f);
    EXPECT_EQ(exp.gauge->Value(), 390.0f);
    EXPECT_EQ(exp.textEarnExp->GetText(), "+300");
}

// Covers the two edges of the level table: a total exactly on a boundary, and one at or past the
// start of the last level.
TEST_F(ResultDialogTest, TheGaugeAtALevelStartIsEmptyAndTheLastLevelCountsNothing)
{
    struct Case {
        std::int32_t before;
        std::int32_t earn;
        char const* total;
        float normalized;
    };
    // 200 + 50 is 250, which already belongs to level 3 and not to a full level 2. The other
    // totals, 500 and 600, lie past 450, where only the top-level message shows; -1 skips the
    // gauge check there.
    std::vector<Case> const cases {
        // Exactly level 3's start.
        { 200, 50, "0/200", 0.0f },
        // Level 4 is the last row.
        { 400, 100, "最大レベルです。", -1.0f },
        { 600, 0, "最大レベルです。", -1.0f },
    };
    for (auto const& c : cases) {
        Result result;
        // The before and after levels stay at 1 here, so the level shown comes from the total and
        // the level table alone.
        result.beforeTotalExp = c.before;
        result.earnExp = c.earn;
        auto& dialog = Open(result);
        TapThrough(dialog);
        auto& exp = dialog.GetParts().expUIParts;
        EXPECT_EQ(exp.textTotalExp->GetText(), c.total) << c.before << " + " << c.earn;
        if (c.normalized >= 0.0f) {
            EXPECT_EQ(exp.gauge->NormalizedValue(), c.normalized) << c.before << " + " << c.earn;
        }
        TapBackground();
        ASSERT_TRUE(world.RunUntil([&] { return closed && !Dialog(); }));
    }
}

// Checks the finished texts: grouped thousands, the unit in smaller type, and colour on earned
// amounts only with a bonus.
TEST_F(ResultDialogTest, EarnedTextsAndCountsReadAsTheGameWritesThem)
{
    // Called without a dialog, which reaches the bonus with nothing earned; the dialog below
    // covers a bonus with real amounts.
    EXPECT_EQ(ExpUIParts::EarnText(2500, false), "+2,500");
    EXPECT_EQ(ExpUIParts::EarnText(2500, true), "<color=#4169E1>+2,500</color>");
    EXPECT_EQ(ExpUIParts::EarnText(0, true), "+0") << "nothing earned is not coloured";

    Result result;
    result.bonus = true;
    result.earnExp = 2500;
    result.beforeTotalExp = 0;
    result.kills = 2048;
    // A zero count is still written out, as "0" with its unit.
    result.combo = 0;
    result.material = 12;
    result.criticals = 1234;
    auto& dialog = Open(result);
    TapThrough(dialog);
    auto& parts = dialog.GetParts();
    EXPECT_EQ(parts.expUIParts.textEarnExp->GetText(), "<color=#4169E1>+2,500</color>");
    EXPECT_TRUE(parts.expUIParts.bonusUp->ActiveSelf());
    EXPECT_EQ(parts.enhanceMaterialUIParts.textMaterial->GetText(), "<color=#4169E1>×12</color>");
    EXPECT_TRUE(parts.enhanceMaterialUIParts.bonusUp->ActiveSelf());
    EXPECT_EQ(parts.totalKillComboUIParts.textKill->GetText(), "2,048 <size=24>体</size>");
    EXPECT_EQ(parts.totalKillComboUIParts.textCombo->GetText(), "0 <size=24>Combo</size>");
    EXPECT_EQ(parts.criticalUIParts.textCritical->GetText(), "1,234 <size=24>回</size>");
    EXPECT_TRUE(world.SoundPlayed(BattleResultDialog::ClearVoice) || !world.SoundPlayed(BattleResultDialog::OtherVoice));
}

// Opens a clear and a retire in one world and checks that each plays its own voice and not the
// other's.
TEST_F(ResultDialogTest, TheHeroSpeaksByTheOutcome)
{
    for (auto type : { QuestEndType::Clear, QuestEndType::Retire }) {
        // Sounds gather in the shared world; without this the clear voice of the first round would
        // fail the second round's check.
        world.ClearSounds();
        Result result;
        result.type = type;
        auto& dialog = Open(result);
        bool const clear = type == QuestEndType::Clear;
        EXPECT_TRUE(world.SoundPlayed(clear ? BattleResultDialog::ClearVoice : BattleResultDialog::OtherVoice));
        EXPECT_FALSE(world.SoundPlayed(clear ? BattleResultDialog::OtherVoice : BattleResultDialog::ClearVoice));
        TapThrough(dialog);
        TapBackground();
        ASSERT_TRUE(world.RunUntil([&] { return closed && !Dialog(); }));
    }
}

// Broken input shows what it can and always lets the player out.
TEST_F(ResultDialogTest, BadInputCountsNothingBelowZeroAndStillCloses)
{
    // The missing rank shows up as a log line as well as an empty name, so both are checked.
    auto& log = world.engine.Log();
    Result result;
    // The three negative amounts reach the dialog unchanged, as the data object does not clamp
    // them.
    result.earnExp = -50;
    result.material = -3;
    result.kills = -1;
    result.box = Box(99);
    result.beforeRank = 1;
    result.afterRank = 5;
    auto& dialog = Open(result);
    auto& parts = dialog.GetParts();
    // Checked before any tap: the earned text, the box icon and the rank names are already set
    // when the dialog has opened.
    EXPECT_EQ(parts.expUIParts.textEarnExp->GetText(), "+0");
    EXPECT_FALSE(parts.questStateUIParts.boxIcon->HasSprite()) << "a box without its master shows no icon";
    EXPECT_EQ(parts.rankupUIParts.textAfterRank->GetText(), "") << "a missing rank record leaves the name empty";
    EXPECT_FALSE(parts.rankupUIParts.imageAfterRank->HasSprite());
    EXPECT_TRUE(log.Contains("no rank record 5"));
    TapThrough(dialog);
    // The total stays at its starting 10; taking the -50 into account would have led to -40.
    EXPECT_EQ(parts.expUIParts.textTotalExp->GetText(), "10/100");
    EXPECT_EQ(parts.enhanceMaterialUIParts.textMaterial->GetText(), "×0");
    EXPECT_EQ(parts.totalKillComboUIParts.textKill->GetText(), "0 <size=24>体</size>");
    TapBackground();
    ASSERT_TRUE(world.RunUntil([&] { return closed && !Dialog(); }));
}

// Opened with no data at all (a caller's fault): nothing shows, and the
// close button still lets the player out.
TEST_F(ResultDialogTest, WithoutDataTheDialogStillCloses)
{
    // Reset by hand, since this test needs null data and cannot go through the fixture's Open.
    closed = false;
    BattleResultDialog::Open(nullptr, false, {}, {}, [this](BattleResultDialog*) { closed = true; });
    // Waits for the animation to end too, with no taps: without parts there is nothing to
    // complete.
    ASSERT_TRUE(world.RunUntil([&] { return Dialog() && Dialog()->IsOpened() && !Dialog()->IsAnimating(); }));
    EXPECT_TRUE(Dialog()->AnimatedParts().empty());
    EXPECT_TRUE(world.engine.Log().Contains("opened without its data"));
    world.Frames(2);
    // Taps the button and not the background, so it also proves that the button root is shown
    // without data.
    ASSERT_EQ(world.inspector.Tap("ButtonClose").result, platform::ui::UiInspector::TapResult::Tapped);
    ASSERT_TRUE(world.RunUntil([&] { return closed && !Dialog(); }));
}

// Above 2^24 a float count skips whole numbers; the last step is exact.
TEST_F(ResultDialogTest, AHugeTotalEndsOnItsExactValue)
{
    // Level 5 starts at 450 + 250 = 700 and is wide enough for a total above 2^24. Level 6 is
    // there so that level 5 is not the last, which would show the top-level message and no count.
    world.Add(world.Tables().PlayerLevelDatas, R"({"id":5,"next_exp":30000000})");
    world.Add(world.Tables().PlayerLevelDatas, R"({"id":6,"next_exp":100})");
    // The new rows are linked again, after both are in.
    world.Link(world.Tables().PlayerLevelDatas);
    Result result;
    // This is 2^24 + 1. From 2^24 on floats lie two apart, so neither this odd start nor the odd
    // end 16,777,221 can be held in one. Less the 700, the exact end reads 16,776,521.
    result.beforeTotalExp = 16777217;
    // 16,777,221 has no float of its own.
    result.earnExp = 4;
    auto& dialog = Open(result);
    TapThrough(dialog);
    // Level 5 starts at 700.
    EXPECT_EQ(dialog.GetParts().expUIParts.textTotalExp->GetText(), "16,776,521/30,000,000");
    TapBackground();
    ASSERT_TRUE(world.RunUntil([&] { return closed && !Dialog(); }));
}

// A missing voice must cost only the sound: the dialog still opens, runs its parts and closes.
TEST_F(ResultDialogTest, AMissingVoiceOpensSilentWithALogLine)
{
    // Empties the voice table before opening; the default result is a clear, so the log names the
    // clear voice.
    world.db.voiceAudios.clear();
    auto& dialog = Open(Result {});
    EXPECT_TRUE(world.engine.Log().Contains("no voice 'Audio_Voice_Wardane_02'"));
    TapThrough(dialog);
    TapBackground();
    ASSERT_TRUE(world.RunUntil([&] { return closed && !Dialog(); }));
}

// Runs FromQuestEnd without a dialog, first with no profile and then with one, and checks the
// score flags in both.
TEST_F(ResultDialogTest, TheDataFromAQuestEndAnswerKeepsTheBeforeValuesWithoutAProfile)
{
    // The profile is left null at first, so level 3 and rank 2 must come back as the after values.
    Data::QuestEndResponse answer;
    answer.qexp = 40;
    answer.qmt = 2;
    answer.is_bns = 1;
    answer.is_rank = 1;
    answer.qscore = Net::ScoreRankInfo {};
    answer.qscore->is_new = 1;
    // Combo, kills and criticals get 7, 8 and 9, all different, so that a swapped pair would show.
    auto const data = BattleResultDialogData::FromQuestEnd(QuestEndType::Clear, { 3, 2, 300 }, answer, 7, 8, 9, false);
    EXPECT_EQ(data->AfterLevel(), 3);
    EXPECT_EQ(data->AfterRank(), 2);
    EXPECT_FALSE(data->IsLevelUp());
    EXPECT_EQ(data->EarnExp(), 40);
    EXPECT_TRUE(data->HasScoreRank());
    EXPECT_TRUE(data->IsNewScore());
    EXPECT_TRUE(data->IsBonus());
    EXPECT_EQ(data->ComboCount(), 7);
    EXPECT_EQ(data->KillCount(), 8);
    EXPECT_EQ(data->CriticalCount(), 9);
    EXPECT_TRUE(world.engine.Log().Contains("carries no profile"));

    // Now the profile has level 4 and rank 3 against 3 and 2 before, so both rises are reported,
    // even for a quest that ended in death.
    answer.uinfo = std::make_shared<Data::UserInfo>();
    answer.uinfo->lv = 4;
    answer.uinfo->rk = 3;
    // Only the ranking flag is taken back; the new-best mark from above is still set, so
    // IsNewScore is false only because FromQuestEnd asks for the ranking first.
    answer.is_rank = 0;
    auto const after = BattleResultDialogData::FromQuestEnd(QuestEndType::Dead, { 3, 2, 300 }, answer, 0, 0, 0, true);
    EXPECT_TRUE(after->IsLevelUp());
    EXPECT_TRUE(after->IsRankUp());
    EXPECT_FALSE(after->HasScoreRank());
    EXPECT_FALSE(after->IsNewScore()) << "no new best without a score ranking";
    EXPECT_FALSE(after->IsClear());
    EXPECT_TRUE(after->IsRaidBattle());
}

}
}
