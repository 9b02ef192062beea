// The battle history as the player meets it: the group and the personal
// tab, each row's date, result, score and bonus or owner, and a row's tap
// into the boss's detail and back with the tab and both positions kept,
// through the touch routing.

#include "raid/history/RaidHistoryListMenu.h"

#include "data/master/EnemyData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/RaidData.h"
#include "data/player/raid/RaidHistoryListResponse.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "raid/RaidView.h"
#include "raid/help/RaidHelpListMenu.h"
#include "raid/history/RaidHistoryCellView.h"
#include "raid/history/RaidHistoryScrollController.h"
#include "raid/testing/RaidWorld.h"
#include "screens/parts/ScreenViews.h"
#include "ui/MenuController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using platform::http::FakeReply;
using PlayerWorld = Data::Testing::PlayerWorld;

constexpr int RaidId = 1;

// The detail screen's entry records what opened and pushes another screen
// in its place (the help list), so the history leaves and comes back.
class DetailRecorder : public RaidDestinations {
public:
    // Keeps a reference and not a copy, so the vector must outlive the recorder; the fixture owns
    // both.
    explicit DetailRecorder(std::vector<std::string>& opened)
        : m_opened(opened)
    {
    }
    void OpenRaidBossDetailMenu(std::int64_t raidBossUniqueId, std::optional<std::string> backMenu) override
    {
        // Writes the boss id and, if one is given, the menu to go back to, as in
        // "RaidBossDetailMenu:92011". The missing last part in that example shows that the history
        // passes no back menu.
        m_opened.push_back("RaidBossDetailMenu:" + std::to_string(raidBossUniqueId) + (backMenu ? ":" + *backMenu : ""));
        if (pushStandIn)
            RaidHelpListMenu::StartMenu(1);
    }
    // Off by default, so a test that just wants the call recorded stays on the history and needs
    // no reply for a second screen.
    bool pushStandIn { false };

private:
    std::vector<std::string>& m_opened;
};

// Builds one record as JSON. The extra fields also pick the chapter: with "getbns" it is 111,
// level 65 and rank A, otherwise 112, level 70 and rank S. HP is fixed at 1 of 3, so each row
// reads "HP 1/3".
std::string Record(long long rbid, int bst, char const* edt, long long getsc, std::string const& extra)
{
    return "{\"rbid\":" + std::to_string(rbid) + ",\"rdid\":1,\"chid\":" + (extra.find("getbns") != std::string::npos ? "111" : "112")
        + ",\"bst\":" + std::to_string(bst) + ",\"edt\":\"" + edt + "\",\"bhp\":1,\"bmhp\":3,\"ttldmg\":0,\"dmgsc\":0,\"getsc\":" + std::to_string(getsc)
        + ",\"getpt\":0," + extra + "}";
}

// Joins the rows with commas into the two arrays of one answer; an empty vector gives an empty
// array, which is how a tab without history is made.
std::string List(std::vector<std::string> const& group, std::vector<std::string> const& individual)
{
    auto join = [](std::vector<std::string> const& rows) {
        std::string text;
        for (std::size_t i = 0; i < rows.size(); ++i)
            text += (i ? "," : "") + rows[i];
        return text;
    };
    return PlayerWorld::Answer("\"gpls\":[" + join(group) + "],\"ils\":[" + join(individual) + "]");
}

// The default id stands for an existing player; passing 0 gives an owner entry that names nobody.
std::string Owner(char const* name, int pid = 602)
{
    return "\"owner\":{\"pid\":" + std::to_string(pid) + ",\"nnm\":\"" + name + "\",\"sc\":0}";
}

// Runs the real screen in a test world with scripted replies. The tables hold one raid with
// different boss names for its group and individual side, so a row that took the wrong one would
// show it in its text.
class RaidHistoryListTest : public ::testing::Test {
protected:
    RaidHistoryListTest()
    {
        // Registered under the interface type, so the menu's own lookup of destinations finds the
        // recorder and a tap ends up in the opened vector.
        recorder = &world.engine.Services().Emplace<MenuDestinations, DetailRecorder>(opened);
        world.destinations = nullptr;
        world.AddLinked(world.Tables().EnemyDatas, R"({"enemy_id":4020,"name":"魔狼","asset_id":"Enemy_4020","sort":1})");
        world.AddLinked(world.Tables().RaidDatas, R"({"rdid":1,"gp_bsnm":"氷獄竜","gp_bseid":4020,"in_bsnm":"雪原の魔狼","in_bseid":4020})");
        world.AddLinked(world.Tables().QuestChapterDatas, R"({"chapter_id":111,"name":"討伐戦","bslv":65,"bsrk":"A"})");
        world.AddLinked(world.Tables().QuestChapterDatas, R"({"chapter_id":112,"name":"討伐戦","bslv":70,"bsrk":"S"})");
    }

    void Open(std::string const& answer)
    {
        // The reply is scripted before the menu starts, because the request goes out while the
        // screen is opening.
        world.transport.Script(FakeReply::Ok(answer));
        RaidHistoryListMenu::StartMenu(RaidId);
        // Waits for three things: the history is the current menu, input is enabled, and the
        // scripted reply has been used up.
        ASSERT_TRUE(world.RunUntil([&] { return Menu() && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }))
            << "the history has opened";
        world.Frames(3);
    }
    RaidHistoryListMenu* Menu() const { return dynamic_cast<RaidHistoryListMenu*>(world.controller->GetCurrentMenu()); }
    // Keeps just the history's lines from the description of the whole screen, so other menus and
    // shared parts do not enter the comparison.
    std::vector<std::string> Look() const
    {
        std::vector<std::string> lines;
        for (auto& line : RaidView::Describe(world.engine)) {
            if (line.starts_with("raid history"))
                lines.push_back(line);
        }
        return lines;
    }
    // Compares the full text and looks at visible texts alone, so the message of a hidden empty
    // view does not count.
    bool TextShown(std::string const& text)
    {
        for (auto const& shown : world.inspector.VisibleTexts()) {
            if (shown.text == text)
                return true;
        }
        return false;
    }

    Testing::RaidWorld world;
    std::vector<std::string> opened;
    DetailRecorder* recorder { nullptr };
};

TEST_F(RaidHistoryListTest, GroupAndPersonalRowsReadTheirRecords)
{
    // The records cover the edge cases: an empty and an unreadable date, a date written with
    // dashes, zero score and bonus, markup in a nickname, and an owner with id 0.
    Open(List({ Record(90003, 1, "2022/11/30 23:59:10", 1000, "\"getbns\":15"), Record(90010, 3, "", 1234567, "\"getbns\":0") },
        { Record(90004, 2, "2021-03-04 05:06:00", 165, Owner("<color=red>蒼")), Record(90011, 3, "not a date", 0, "\"getbns\":0"),
            Record(90012, 1, "2022/01/01 00:00:00", 5, Owner("x", 0)) }));
    // A group row takes the chapter's level, "Lv.65". The score 1234567 gains separators, and the
    // second row shows neither a date nor a result for status 3.
    EXPECT_EQ(Look(), (std::vector<std::string> {
                          "raid history: group tab",
                          "raid history row Normal_0: 2022/11/30 23:59, 氷獄竜 Lv.65, HP 1/3, won, 獲得スコア : 1,000, スコア+15%",
                          "raid history row Normal_1: no date, 氷獄竜 Lv.65, HP 1/3, 獲得スコア : 1,234,567, スコア+0%",
                      }));
    world.Tap("IndividualTabButtonUnselect");
    // A personal row takes the chapter's rank instead of its level. The nickname's "<" is followed
    // by a zero-width space, which keeps the tag from working. The second row carries "getbns", so
    // it gets rank A, and yet shows an owner: the list a record comes from decides its kind.
    EXPECT_EQ(Look(), (std::vector<std::string> {
                          "raid history: personal tab",
                          "raid history row Normal_0: 2021/03/04 05:06, 雪原の魔狼 S, HP 1/3, escaped, 獲得スコア : 165, owner <\u200bcolor=red>蒼",
                          "raid history row Normal_1: no date, 雪原の魔狼 A, HP 1/3, 獲得スコア : 0, owner ",
                          "raid history row Normal_2: 2022/01/01 00:00, 雪原の魔狼 S, HP 1/3, won, 獲得スコア : 5, owner ",
                      }));
    for (auto* row : world.engine.FindObjectsOfType<RaidHistoryCellView>()) {
        // Rows of the hidden group tab exist as well, so the check is limited to those active on
        // screen.
        if (row->Object().ActiveInHierarchy()) {
            // 1 of 3 is expected as 0.33 and not 0.3333: the bar takes the ratio at two decimals,
            // and the float comparison is tight enough to tell them apart.
            EXPECT_FLOAT_EQ(row->boss.bossHpSlider->Value(), 0.33f) << row->Object().Name();
        }
    }
    world.Tap("GroupTabButtonUnselect");
    EXPECT_EQ(Look().at(0), "raid history: group tab");
}

TEST_F(RaidHistoryListTest, AnEmptyPersonalTabBesideAFilledGroupTab)
{
    Open(List({ Record(90003, 1, "2022/11/30 23:59:10", 1000, "\"getbns\":15") }, {}));
    EXPECT_FALSE(TextShown("戦闘履歴はありません")) << "the group tab has its row";
    world.Tap("IndividualTabButtonUnselect");
    // Just the tab line is left, so the group's row is not counted once its panel is hidden.
    EXPECT_EQ(Look(), (std::vector<std::string> { "raid history: personal tab" }));
    EXPECT_TRUE(TextShown("戦闘履歴はありません"));
}

TEST_F(RaidHistoryListTest, ADetailRoundTripKeepsTheTabAndBothPositions)
{
    std::vector<std::string> group;
    std::vector<std::string> individual;
    // Twelve rows make each list longer than its view, so there is something to scroll. The id
    // ranges differ, so the recorded id also tells which list was tapped.
    for (int i = 0; i < 12; ++i) {
        group.push_back(Record(91000 + i, 1, "2022/11/30 23:59:10", 10, "\"getbns\":5"));
        individual.push_back(Record(92000 + i, 2, "2022/11/30 23:59:10", 10, Owner("蒼")));
    }
    auto const answer = List(group, individual);
    Open(answer);
    // Kept to compare after the return: the same menu object has to come back, since tab and
    // positions are its members.
    auto* history = Menu();
    world.Tap("IndividualTabButtonUnselect");
    // Both lists scrolled: the group one half way, the personal one to its end.
    history->GroupRaidScrollPosition = 0.5f;
    history->IndividualRaidScrollPosition = 1.0f;
    // The fields alone do not move the lists; SetUI refills both with the new positions, the
    // hidden group list included.
    history->SetUI();
    world.Frames(2);
    // The positions the lists really took are read back, and the round trip is compared with these
    // instead of the requested numbers.
    auto const groupAt = history->groupRaidHistoryScrollController->NormalizedScrollPosition();
    auto const individualAt = history->individualRaidHistoryScrollController->NormalizedScrollPosition();
    // Makes sure the lists did scroll. If both had stayed at 0, the comparison after the return
    // would pass without proving anything.
    ASSERT_GT(individualAt, 0.9f);
    ASSERT_NEAR(groupAt, 0.5f, 0.01f);

    recorder->pushStandIn = true;
    // This reply is for the help list that the recorder opens in place of the detail, and it must
    // be scripted before the tap.
    world.transport.Script(FakeReply::Ok(PlayerWorld::Answer(R"("ls":[])")));
    // The last of the twelve rows, within reach because the personal list stands at its end. Its
    // id is 92000 + 11.
    world.Tap("Normal_11/CellButton");
    EXPECT_EQ(opened, (std::vector<std::string> { "RaidBossDetailMenu:92011" }));
    // Menu() casts the current menu, so it is null as soon as the help list has taken over.
    ASSERT_TRUE(world.RunUntil([&] { return !Menu() && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; })) << "away from the history";
    // Coming back prepares the history again and sends a second request, which needs its own
    // reply. The same answer keeps the list length equal, so the positions can be compared.
    world.transport.Script(FakeReply::Ok(answer));
    world.controller->BackMenu();
    ASSERT_TRUE(world.RunUntil([&] { return Menu() == history && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }))
        << "back on the history";
    world.Frames(3);
    EXPECT_EQ(history->TabIndex, RaidHistoryListMenu::IndividualTab);
    EXPECT_NEAR(history->groupRaidHistoryScrollController->NormalizedScrollPosition(), groupAt, 0.01f);
    EXPECT_NEAR(history->individualRaidHistoryScrollController->NormalizedScrollPosition(), individualAt, 0.01f);
    EXPECT_EQ(Look().at(0), "raid history: personal tab");
}

TEST_F(RaidHistoryListTest, EveryShownControlTakesItsOwnTouch)
{
    using platform::ui::UiInspector;
    // Collects a failure for each blocked control instead of stopping at the first, and names what
    // covers it. Controls that take no input are passed over.
    auto const unblocked = [this] {
        for (auto const& info : world.inspector.VisibleControls()) {
            if (!info.interactable)
                continue;
            auto const outcome = world.inspector.Check(*info.control);
            EXPECT_NE(outcome.result, UiInspector::TapResult::Blocked) << info.path << " under " << outcome.blockedBy;
        }
    };
    Open(List({ Record(90003, 1, "2022/11/30 23:59:10", 1000, "\"getbns\":15") }, { Record(90004, 2, "", 5, Owner("蒼")) }));
    // Checked once per tab, because changing the tab swaps both the panel and the buttons that are
    // visible.
    unblocked();
    world.Tap("IndividualTabButtonUnselect");
    unblocked();
}

}
}
