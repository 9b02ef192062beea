// The raid's ranking screen: the own lines by phase, the rank faces, the
// tabs, the rows and the reward bands, what a reward's tap opens, and what a
// return to the screen keeps.

#include "raid/ranking/RaidRankingMenu.h"

#include "data/master/FavoriteIconData.h"
#include "data/master/RewardContentScreens.h"
#include "data/master/RewardData.h"
#include "data/master/UnitData.h"
#include "data/player/raid/RaidRankingRewardInfo.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "raid/RaidView.h"
#include "raid/parts/RaidRankingRewardIconController.h"
#include "raid/ranking/RaidRankingCells.h"
#include "raid/ranking/RaidRankingPanelController.h"
#include "raid/ranking/RaidRankingRewardCells.h"
#include "raid/ranking/RaidRankingRewardPanelController.h"
#include "raid/shop/RaidShopMenu.h"
#include "raid/testing/RaidWorld.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/parts/ScreenViews.h"
#include "ui/MessageDialog.h"
#include "data/DBTexts.h"
#include "foundation/StringExtensions.h"
#include "data/player/RewardInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using platform::http::FakeReply;
using PlayerWorld = Data::Testing::PlayerWorld;

// The same id as "rdid" in the answers built below.
constexpr int RaidId = 1;

// One player record as the server sends it. Unit 1001 is in the master tables and 4242 is not, and
// the slots with 0 are empty, so each such player counts one unit. The extra text is pasted before
// the closing brace and must therefore bring its own leading comma.
std::string Player(int rank, int pid, std::string const& name, long long score, std::string const& extra = {})
{
    return "{\"rank\":" + std::to_string(rank) + ",\"pid\":" + std::to_string(pid) + ",\"nnm\":\"" + name
        + "\",\"lv\":5,\"rk\":1,\"fv_tcid\":1,\"m1\":1001,\"m1rk\":3,\"m2\":0,\"m2rk\":0,\"m3\":4242,\"m3rk\":1,\"m4\":0,\"m4rk\":0,\"sc\":"
        + std::to_string(score) + extra + "}";
}

// A whole ranking answer with fixed player lists and a variable group list, which goes in as raw
// JSON. Player 601 stands in both player lists, at rank 2 in the group and rank 8 overall, in step
// with the defaults of girk and irk. Some names carry markup, so that the tests can see it
// escaped.
std::string Ranking(int phase, std::string const& groups, long long total = 987654, int girk = 2, int irk = 8)
{
    return PlayerWorld::Answer("\"phase\":" + std::to_string(phase) + ",\"rdid\":1,\"gp\":\"蒼の旅団\",\"girk\":" + std::to_string(girk)
        + ",\"irk\":" + std::to_string(irk) + ",\"ttlsc\":" + std::to_string(total) + ",\"grkls\":[" + groups + "],\"girkls\":["
        + Player(1, 602, "<color=red>蒼の剣士", 40000) + "," + Player(2, 601, "ブレンマー", 12000) + "],\"rnkls\":["
        + Player(1, 700, "紅の王", 98000, ",\"gp\":\"紅の騎士団\"") + "," + Player(8, 601, "ブレンマー", 12000, ",\"gp\":\"<b>蒼</b>\"") + "]");
}

// The second entry bears the name that Ranking sends as the own group, so the own line finds rank
// 2, the score 2,450,000 and the bonus 12. OtherGroups is the same list without that entry.
std::string const OwnGroup = R"({"rank":1,"gp":"紅の騎士団","gsc":3900000,"gbns":30},{"rank":2,"gp":"蒼の旅団","gsc":2450000,"gbns":12})";
std::string const OtherGroups = R"({"rank":1,"gp":"紅の騎士団","gsc":3900000,"gbns":30})";

// Bands for the three rankings. Reward 99 is in no master table, band 7 has more rewards than
// there are slots, and the band from 51 has 0 as its lower end, which means that it is open. The
// tests on slots and band texts count on these.
std::string Rewards()
{
    return PlayerWorld::Answer(R"("rdid":1,)"
                               R"("rnkls":[{"uprk":1,"lwrk":1,"rwdls":[{"rwid":51,"rwcnt":1},{"rwid":52,"rwcnt":1234}]},)"
                               R"({"uprk":7,"lwrk":7,"rwdls":[{"rwid":99,"rwcnt":1},{"rwid":52,"rwcnt":3},{"rwid":52,"rwcnt":4},{"rwid":51,"rwcnt":5},{"rwid":52,"rwcnt":6}]}],)"
                               R"("girkls":[{"uprk":20,"lwrk":50,"rwdls":[{"rwid":52,"rwcnt":2}]},{"uprk":51,"lwrk":0,"rwdls":[]}],)"
                               R"("grkls":[{"uprk":2,"lwrk":3,"rwdls":[{"rwid":99,"rwcnt":1}]}])");
}

// Stands in for the screens that a reward opens and notes the calls in order, so a test can tell
// what was opened and how often.
class RecordingScreens : public Data::RewardContentScreens {
public:
    void PlayTapSound() override { }
    // A unit is noted with its id, an item just as "item".
    void OpenUnitInfo(Data::UnitData const& unit) override { opened.push_back("unit " + std::to_string(unit.UnitId())); }
    void OpenItemInfo(Data::ItemData const&) override { opened.push_back("item"); }
    std::vector<std::string> opened;
};

// Holds a world with a few master records and the ranking screen's destinations. Open brings the
// screen up from two scripted answers; after that Panel and RewardPanel reach its two halves and
// Look reads it as text.
class RaidRankingTest : public ::testing::Test {
protected:
    // The tables hold very little on purpose of the checks: favourite icon 77, unit 4242 and
    // reward 99 are absent, and tests rely on them staying unknown.
    RaidRankingTest()
    {
        auto& t = world.Tables();
        world.Add(t.UnitDatas, R"({"unit_id":1001,"name":"アレン"})");
        world.Add(t.ItemDatas, R"({"item_id":41,"name":"ポーション"})");
        world.Add(t.FavoriteIconDatas, R"({"icon_id":1,"name":"剣士","asset_id":"FavoriteIcon_01"})");
        // Reward 51 points at unit 1001 and reward 52 at item 41, both added above, which is where
        // the names in the reward lines come from.
        world.AddLinked(t.RewardDatas, R"({"reward_id":51,"reward_type":1,"reward_target_id":1001})");
        world.AddLinked(t.RewardDatas, R"({"reward_id":52,"reward_type":4,"reward_target_id":41})");
        world.InstallRaidDestinations();
    }

    void Open(std::string const& ranking, std::string const& rewards)
    {
        // Scripted in the order in which the screen asks: first the ranking, then the rewards.
        world.transport.Script(FakeReply::Ok(ranking));
        world.transport.Script(FakeReply::Ok(rewards));
        RaidDestinations::Current().OpenRaidRankingMenu(RaidId);
        // Waits for both answers to be used up as well as for the menu, since the menu alone could
        // be there before its lists are filled. ASSERT_TRUE returns from the function it stands
        // in, so this helper has to return void.
        ASSERT_TRUE(world.RunUntil([&] { return Menu() && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }))
            << "the ranking screen has opened";
        // A few more frames, so the lists have been laid out before a test looks at them.
        world.Frames(3);
    }
    // Null while another menu is on top. Panel and RewardPanel dereference the result, so they may
    // be called just while the ranking is the current menu.
    RaidRankingMenu* Menu() const { return dynamic_cast<RaidRankingMenu*>(world.controller->GetCurrentMenu()); }
    RaidRankingPanelController& Panel() const { return *Menu()->raidRankingPanelController; }
    RaidRankingRewardPanelController& RewardPanel() const { return *Menu()->raidRankingRewardPanelController; }
    std::vector<std::string> Look() const
    {
        // RaidView describes more than this screen; the headings and the indented detail lines are
        // kept.
        std::vector<std::string> lines;
        for (auto& line : RaidView::Describe(world.engine)) {
            if (line.starts_with("raid ranking") || line.starts_with("  "))
                lines.push_back(line);
        }
        return lines;
    }
    // The look line of the own line of a tab.
    std::string Own(int tab)
    {
        // Sets the tab directly and not by a tap. The tab stays selected afterwards, so a
        // following Look reads the same one.
        Panel().TabIndex = tab;
        Panel().SetTab();
        world.Frames(2);
        return Look().at(0);
    }

    // Must stay above screens, whose initializer uses it: members are built in the order of their
    // declaration.
    Testing::RaidWorld world;
    // Registers the recorder as the engine's service and keeps a reference to it, so the tests
    // read what the screen's own code has called.
    RecordingScreens& screens { world.engine.Services().Emplace<Data::RewardContentScreens, RecordingScreens>() };
};

// One phase with the own lines expected on the personal and the group tab; stored tells whether
// the list should be replaced by the tallying mark.
struct PhaseCase {
    char const* name;
    int phase;
    std::string groups;
    long long total;
    std::string personal, group;
    bool stored;
};

// The cases differ in one thing each from "live". Phase 3 hides ranks and group score, phase 4
// keeps them but drops the bonus, a group list without the own group leaves no rank or score, and
// a total of 0 leaves the score text empty, so that part vanishes from the line.
PhaseCase const PhaseCases[] = {
    { "stored", 3, OwnGroup, 987654, "raid ranking personal: own - 位, 蒼の旅団 グループ, 987,654", "raid ranking group: own - 位, 蒼の旅団 グループ, 集計中",
        true },
    { "live", 2, OwnGroup, 987654, "raid ranking personal: own 8位, 蒼の旅団 グループ, 987,654",
        "raid ranking group: own UI_Text_Ranking_2, 蒼の旅団 グループ, 2,450,000, bonus +12%", false },
    { "result", 4, OwnGroup, 987654, "raid ranking personal: own 8位, 蒼の旅団 グループ, 987,654",
        "raid ranking group: own UI_Text_Ranking_2, 蒼の旅団 グループ, 2,450,000", false },
    { "ownGroupAbsent", 2, OtherGroups, 987654, "raid ranking personal: own 8位, 蒼の旅団 グループ, 987,654", "raid ranking group: own - 位, 蒼の旅団 グループ",
        false },
    { "noScoreYet", 2, OwnGroup, 0, "raid ranking personal: own 8位, 蒼の旅団 グループ",
        "raid ranking group: own UI_Text_Ranking_2, 蒼の旅団 グループ, 2,450,000, bonus +12%", false },
};

// GoogleTest finds this by argument-dependent lookup and prints a case by its name; without it a
// failure would show the bytes of the struct.
void PrintTo(PhaseCase const& c, std::ostream* out) { *out << c.name; }

class RaidRankingPhaseTest : public RaidRankingTest, public ::testing::WithParamInterface<PhaseCase> { };

// Runs once for each entry of PhaseCases. The group tab is read last, so the Look after it gives
// the group rows.
TEST_P(RaidRankingPhaseTest, TheOwnLinesFollowThePhaseAndTheOwnGroup)
{
    auto const& c = GetParam();
    Open(Ranking(c.phase, c.groups, c.total), Rewards());
    EXPECT_EQ(Own(1), c.personal);
    // The first 26 characters are just "raid ranking in-group: own"; the rest of this line is not
    // part of the case.
    EXPECT_EQ(Own(2).substr(0, 26), "raid ranking in-group: own");
    EXPECT_EQ(Own(3), c.group);
    auto const lines = Look();
    ASSERT_GE(lines.size(), 2u);
    if (c.stored) {
        EXPECT_EQ(lines.at(1), "  tallying");
    } else {
        // The bonus of a group row above 0 shows only while the raid runs.
        EXPECT_EQ(lines.at(1), std::string("  Group_0: UI_Text_Ranking_1, 紅の騎士団 グループ, 3,900,000") + (c.phase == 2 ? ", bonus +30%" : ""));
    }
}

// The name becomes part of the test's name, so a case may use letters and digits but no spaces or
// dashes, and must be unique.
INSTANTIATE_TEST_SUITE_P(Phases, RaidRankingPhaseTest, ::testing::ValuesIn(PhaseCases), [](auto const& info) { return std::string(info.param.name); });

TEST_F(RaidRankingTest, WithoutEitherAnswerNothingIsDrawn)
{
    // One answer is scripted, since the second request is not expected to be sent.
    world.transport.Script(FakeReply::Ok(R"({"result":0,"phase":0})"));
    RaidDestinations::Current().OpenRaidRankingMenu(RaidId);
    world.RunRequests();
    // The refused phase is the standard error; the screen stays unfilled.
    for (int i = 0; i < 3 && world.Find<MessageDialog>(); ++i) {
        // At most three dialogs are closed, each checked to be open before the tap and gone after
        // it, so a dialog that keeps coming back cannot hang the test.
        ASSERT_NE(world.OpenedDialog<MessageDialog>(), nullptr);
        world.Tap("ButtonPositive");
        ASSERT_TRUE(world.Gone<MessageDialog>());
    }
    ASSERT_TRUE(world.RunUntil([&] { return Menu() && MenuController::IsUIEnable(); }));
    EXPECT_EQ(Look(), (std::vector<std::string> { "raid ranking: nothing drawn" }));
    // Once the ranking is refused, the reward list is not asked for at all.
    EXPECT_EQ(world.Posted("RaidRankingRewardList"), 0u);
}

// The lists are missing from the answers altogether, not sent as empty arrays, and must still give
// the empty views.
TEST_F(RaidRankingTest, AnswersWithoutListsShowTheEmptyViews)
{
    Open(PlayerWorld::Answer(R"("phase":2,"rdid":1)"), PlayerWorld::Answer(R"("rdid":1)"));
    for (int tab = 1; tab <= 3; ++tab) {
        // Called to switch the tab; its return value is not needed.
        Own(tab);
        EXPECT_EQ(Look().at(1), "  no rows") << tab;
    }
    // The loop has ended on tab 3. The group name is missing, so its text is the bare suffix with
    // a leading space, which gives two spaces after the comma.
    EXPECT_EQ(Look().at(0), "raid ranking group: own - 位,  グループ");
    world.Tap("RewardTabButton");
    world.Frames(2);
    EXPECT_EQ(Look(), (std::vector<std::string> { "raid ranking rewards personal:", "  no bands" }));
}

TEST_F(RaidRankingTest, ARankShowsItsBadgeWhereOneExists)
{
    // The face is built from bare objects, so no menu and no answers are needed.
    auto& root = world.engine.CreateObject("Face");
    auto& text = world.engine.CreateObject("Text", &root).AddComponent<platform::ui::Text>();
    auto& image = world.engine.CreateObject("Image", &root).AddComponent<platform::ui::Image>();
    auto& light = world.engine.CreateObject("Light", &root);
    // Ranks 1 and 3 have a badge and 8 has none; 0 and negative ranks read as no rank, and so does
    // rank 1 while the ranking is stored. The text given for a badge case is not compared, because
    // the text is hidden then.
    struct Case {
        int rank;
        bool stored;
        bool badge;
        char const* text;
    } const cases[] = { { 1, false, true, "1位" }, { 3, false, true, "3位" }, { 8, false, false, "8位" }, { 0, false, false, "- 位" },
        { -2, false, false, "- 位" }, { 1, true, false, "- 位" } };
    for (auto const& c : cases) {
        // The same three objects serve every case in turn, so Show has to switch off what the case
        // before switched on: rank 8 follows rank 3 and must hide the badge again.
        RaidRankFace::Show(&text, &image, &light, c.rank, c.stored);
        EXPECT_EQ(image.Object().ActiveSelf(), c.badge) << c.rank;
        EXPECT_EQ(light.ActiveSelf(), c.badge) << c.rank;
        EXPECT_EQ(text.Object().ActiveSelf(), !c.badge) << c.rank;
        if (!c.badge) {
            EXPECT_EQ(text.GetText(), c.text) << c.rank;
        }
    }
}

TEST_F(RaidRankingTest, TheTabsClampAndGoThroughTheTouch)
{
    Open(Ranking(2, OwnGroup), Rewards());
    // The path starts at RankingPanel because the reward panel has tab buttons with the same
    // names.
    world.Tap("RankingPanel/Tabs/GroupTabUnselect");
    EXPECT_EQ(Panel().TabIndex, 3);
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap"));
    world.Tap("RankingPanel/Tabs/GroupScoreTabUnselect");
    EXPECT_EQ(Panel().TabIndex, 2);
    world.Tap("RewardTabButton");
    EXPECT_EQ(Menu()->TabIndex, 2);
    // The menu's own tabs switch between the two panels, and just one of them is drawn at a time.
    EXPECT_FALSE(Panel().view->ActiveInHierarchy());
    EXPECT_TRUE(RewardPanel().view->ActiveInHierarchy());
    // The menu has two tabs, so 9 ends at 2, while the panels below have three and 4 ends at 3.
    // The handlers are called directly, since no button sends a number out of range.
    for (auto [asked, top] : { std::pair { -1, 1 }, std::pair { 1, 1 }, std::pair { 2, 2 }, std::pair { 9, 2 } }) {
        Menu()->OnTabButtonTapped(asked);
        EXPECT_EQ(Menu()->TabIndex, top) << asked;
    }
    for (auto [asked, tab] : { std::pair { 0, 1 }, std::pair { 2, 2 }, std::pair { 3, 3 }, std::pair { 4, 3 } }) {
        Panel().OnTabButtonTapped(asked);
        EXPECT_EQ(Panel().TabIndex, tab) << asked;
        RewardPanel().OnTabButtonTapped(asked);
        EXPECT_EQ(RewardPanel().TabIndex, tab) << asked;
        // The panel and the unselected button of the group tab must be opposites; both visible
        // would mean that the tab's parts are out of step.
        EXPECT_TRUE(Panel().groupRankingPanelView->ActiveSelf() == (tab == 3));
        EXPECT_TRUE(Panel().groupRankingTabButtonUnselect->ActiveSelf() == (tab != 3));
    }
}

TEST_F(RaidRankingTest, BothBonusMarksExplainTheBonus)
{
    // Phase 2 with the own group in the list is needed: otherwise the own line has no bonus panel
    // to tap.
    Open(Ranking(2, OwnGroup), Rewards());
    world.Tap("RankingPanel/Tabs/GroupTabUnselect");
    world.Frames(2);
    // The first mark sits in the own line and the second in a row of the list; both are to open
    // the same message.
    for (char const* mark : { "MyLine/BonusPanel", "Group_0/RankBonusPanel" }) {
        world.Tap(mark);
        auto* dialog = world.OpenedDialog<MessageDialog>();
        ASSERT_NE(dialog, nullptr) << mark;
        EXPECT_EQ(dialog->dialogData->Message, Data::DBTexts::STR_RAID_GROUPRANKBONUS_TIPS) << mark;
        // Closed before the next round, so the second dialog found is really the one that the
        // second tap opened.
        world.Tap("ButtonPositive");
        ASSERT_TRUE(world.Gone<MessageDialog>());
    }
}

TEST_F(RaidRankingTest, RowsByKindWithNamesAsWrittenAndOnlyKnownIconsAndUnits)
{
    Open(Ranking(2, OwnGroup), Rewards());
    // The group name of the second player comes with tags in it, and these must show as written
    // text and not as formatting. Both rows count one unit, because 4242 is unknown.
    EXPECT_EQ(Look(), (std::vector<std::string> {
                          "raid ranking personal: own 8位, 蒼の旅団 グループ, 987,654",
                          "  Score_0: UI_Text_Ranking_1, 紅の王, Lv.5, 98,000, 紅の騎士団 グループ, icon, 1 units",
                          "  Score_1: 8位, ブレンマー, Lv.5, 12,000, " + StringExtensions::EscapeRichText("<b>蒼</b>") + " グループ, icon, 1 units",
                      }));
    world.Tap("RankingPanel/Tabs/GroupScoreTabUnselect");
    world.Frames(2);
    EXPECT_EQ(Look().at(1), "  GroupScore_0: UI_Text_Ranking_1, " + StringExtensions::EscapeRichText("<color=red>蒼の剣士") + ", Lv.5, 40,000, icon, 1 units");
    // The unknown unit is left out of the row but named in the log together with the player, so
    // that missing master data can be found.
    EXPECT_TRUE(world.Logged("RaidRanking: no unit 4242 for player 602"));
    // A row asked past the end: the plain height and an empty group row.
    auto* list = Panel().scoreRankingScrollController.Get();
    // The list has two rows, so index 9 has no record behind it.
    EXPECT_EQ(list->source.GetCellViewSize(9), 360.0f);
    auto* past = list->source.GetCellView(*list->source.view, 9);
    ASSERT_NE(past, nullptr);
    // The name follows the kind of view that was made, not the list it was asked of, so it starts
    // with Group although this is the personal list.
    EXPECT_EQ(past->Name(), "Group_9");
    auto* empty = past->GetComponent<RaidGroupRankingCellView>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(ScreenViews::TextOf(empty->groupNameText), "");
    EXPECT_FALSE(empty->rankBonusPanel->ActiveSelf());
}

// A score row keeps its record with the group to skip a cast on each redraw;
// a row whose player was changed since, or that was made without it, still
// names the group of the player it holds.
TEST_F(RaidRankingTest, AScoreRowNamesTheGroupOfThePlayerItHolds)
{
    Open(Ranking(2, OwnGroup), Rewards());
    auto* list = Panel().scoreRankingScrollController.Get();
    auto const& rows = list->source.Rows();
    ASSERT_GE(rows.size(), 2u);
    auto const views = list->source.view->ActiveCellViews();
    ASSERT_FALSE(views.empty());
    // Each entry pairs a row index with its view, so second is the view itself.
    auto* cell = views.front().second->GetComponent<RaidScoreRankingCellView>();
    ASSERT_NE(cell, nullptr);
    std::string const groupOfFirst = "紅の騎士団 グループ";
    std::string const groupOfSecond = StringExtensions::EscapeRichText("<b>蒼</b>") + " グループ";

    // The copy still carries the record kept for row 0 while its player is now that of row 1, so a
    // view that trusted the kept record would name the wrong group.
    RaidRankingCellData moved = rows[0];
    moved.player = rows[1].player;
    cell->SetData(&moved);
    EXPECT_EQ(ScreenViews::TextOf(cell->groupNameText), groupOfSecond) << "the player changed after the row was made";

    RaidRankingCellData plain { RaidRankingCellTypes::Score, 360.0f, nullptr, Data::RaidPhaseTypes::Undefined, rows[0].player };
    cell->SetData(&plain);
    EXPECT_EQ(ScreenViews::TextOf(cell->groupNameText), groupOfFirst) << "a row made without the kept record";

    // With the player gone the kept record is still there, and the text must be empty all the
    // same.
    RaidRankingCellData none = rows[0];
    none.player = nullptr;
    cell->SetData(&none);
    EXPECT_EQ(ScreenViews::TextOf(cell->groupNameText), "") << "no player";
}

TEST_F(RaidRankingTest, FavouriteIconsOfUnknownMastersStayHidden)
{
    // Icon 77 is not in the tables. The four unit ids are 0, so this row has no unit either, and
    // rank 1 still gives a badge.
    Open(PlayerWorld::Answer(R"("phase":2,"rdid":1,"gp":"蒼","girk":1,"irk":1,"ttlsc":5,"grkls":[],"girkls":[],"rnkls":[)"
                             R"({"rank":1,"pid":9,"nnm":"x","lv":1,"rk":1,"fv_tcid":77,"m1":0,"m1rk":0,"m2":0,"m2rk":0,"m3":0,"m3rk":0,"m4":0,"m4rk":0,"sc":5,"gp":"蒼"}])"),
        Rewards());
    EXPECT_EQ(Look().at(1), "  Score_0: UI_Text_Ranking_1, x, Lv.1, 5, 蒼 グループ, no icon, 0 units");
    EXPECT_TRUE(world.Logged("RaidRanking: no favourite icon 77 for player 9"));
    // The in-group list was sent as an empty array here, which gives the same empty view as a
    // missing one.
    Own(2);
    EXPECT_EQ(Look().at(1), "  no rows");
}

// The kind follows the upper rank: 3 to 5 is still a ranker band and 4 to 4 a normal one. The
// height grows with each reward after the first, by 120 for a ranker band and by 125 for a normal
// one: four rewards give 209 + 3 * 120 = 569 and 186 + 3 * 125 = 561. No reward takes the same
// height as one.
TEST_F(RaidRankingTest, BandsAreRankerOrNormalRowsWithTheirSlots)
{
    struct Case {
        int uprk, lwrk, rewards;
        RaidRankingRewardCellTypes type;
        float height;
    } const cases[] = {
        { 2, 2, 2, RaidRankingRewardCellTypes::Ranker, 329.0f },
        { 3, 5, 4, RaidRankingRewardCellTypes::Ranker, 569.0f },
        { 7, 7, 2, RaidRankingRewardCellTypes::Normal, 311.0f },
        { 20, 50, 4, RaidRankingRewardCellTypes::Normal, 561.0f },
        { 51, 0, 1, RaidRankingRewardCellTypes::Normal, 186.0f },
        { 4, 4, 0, RaidRankingRewardCellTypes::Normal, 186.0f },
        { 1, 1, 0, RaidRankingRewardCellTypes::Ranker, 209.0f },
    };
    for (auto const& c : cases) {
        auto band = std::make_shared<Data::RaidRankingRewardInfo>();
        band->uprk = c.uprk;
        band->lwrk = c.lwrk;
        // Empty rewards will do, as the height depends on how many there are and not on what they
        // are.
        for (int i = 0; i < c.rewards; ++i)
            band->rwdls.push_back(std::make_shared<Data::RewardInfo>());
        // Both kinds are converted to the common row type, which gives the conditional one type
        // and shows that kind and height survive the conversion.
        RaidRankingRewardCellData const row = band->IsRanker() ? RaidRankingRewardCellData(RaidRankingRewardRankerCellData(band))
                                                               : RaidRankingRewardCellData(RaidRankingRewardNormalCellData(band));
        EXPECT_EQ(row.CellType, c.type) << c.uprk;
        EXPECT_EQ(row.CellSize(), c.height) << c.uprk << " with " << c.rewards;
    }

    // Band 7 is sent with five rewards: 99 is skipped, the next three fill the slots with x3, x4
    // and x5, and the last one, x6, has no slot left.
    Open(Ranking(2, OwnGroup), Rewards());
    world.Tap("RewardTabButton");
    world.Frames(2);
    // A reward missing from the masters takes no slot; past the third nothing shows.
    EXPECT_EQ(Look(), (std::vector<std::string> {
                          "raid ranking rewards personal:",
                          "  Ranker_0: UI_Text_Ranking_1, アレン x1; ポーション x1,234",
                          "  Normal_1: 7位, ポーション x3; ポーション x4; アレン x5",
                      }));
    // The log names the reward and the first place of its band, which is enough to find the entry
    // in the answer.
    EXPECT_TRUE(world.Logged("RaidRanking: no reward 99 for places from 7"));
    world.Tap("RewardPanel/Tabs/GroupScoreTabUnselect");
    world.Frames(2);
    // The lower end 0 leaves the right side of the range blank. The range text has line breaks,
    // which the description turns into spaces.
    EXPECT_EQ(Look(), (std::vector<std::string> {
                          "raid ranking rewards in-group:",
                          "  Normal_0: <align=left>20位</align> 〜 <align=right>50位</align>, ポーション x2",
                          "  Normal_1: <align=left>51位</align> 〜 , no rewards",
                      }));
    world.Tap("RewardPanel/Tabs/GroupTabUnselect");
    world.Frames(2);
    // The one reward of this band is 99, so the band keeps its row but has no slot to show.
    EXPECT_EQ(Look().at(1), "  Ranker_0: UI_Text_Ranking_2, no rewards") << "a band whose rewards all lack masters";
}

TEST_F(RaidRankingTest, ARewardsTapOrLongPressOpensWhatItIs)
{
    Open(Ranking(2, OwnGroup), Rewards());
    world.Tap("RewardTabButton");
    world.Frames(2);
    // The first slot holds reward 51, which points at unit 1001.
    world.Tap("Ranker_0/Slots/Slot1/IconButton");
    EXPECT_EQ(screens.opened, (std::vector<std::string> { "unit 1001" }));
    // Index 1 is the second slot, whose reward 52 is an item, so the long press leaves a different
    // note from the tap before.
    auto* slot = world.engine.FindObjectsOfType<RaidRankingRewardCellView>().front()->rewardIcons.at(1).Get();
    ASSERT_NE(slot, nullptr);
    // A long press needs a point on the screen, so the centre of the button is worked out first.
    auto const centre = world.inspector.ScreenCenter(*slot->Object().Find("IconButton")->GetComponent<platform::ui::RectTransform>());
    ASSERT_TRUE(centre.has_value());
    // The single waypoint is the starting point itself, held for 40, so the finger rests and does
    // not scroll the list.
    world.inspector.Swipe(*centre, { { *centre, 40 } });
    world.Frames(2);
    // Exactly one more entry: letting go after the long press must not count as a tap and open the
    // item twice.
    EXPECT_EQ(screens.opened.size(), 2u);
    EXPECT_EQ(screens.opened.back(), "item") << "a long press opens the same";
    // A band's empty slot is hidden: nothing there to tap.
    auto const controls = world.inspector.VisibleControls();
    // Slot2 is checked as visible too, so the check on Slot3 cannot pass merely because the path
    // is spelled differently.
    EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [](auto const& c) { return c.path.ends_with("Ranker_0/Slots/Slot2/IconButton"); }));
    EXPECT_FALSE(std::any_of(controls.begin(), controls.end(), [](auto const& c) { return c.path.ends_with("Ranker_0/Slots/Slot3/IconButton"); }));
}

TEST_F(RaidRankingTest, AReturnKeepsTheTabsAndTheListPositions)
{
    std::string rows;
    // Thirty rows make the list long enough to scroll well away from its start.
    for (int i = 1; i <= 30; ++i)
        rows += (i > 1 ? "," : "") + Player(i, 1000 + i, "p" + std::to_string(i), 100000 - i, ",\"gp\":\"蒼\"");
    auto const ranking = PlayerWorld::Answer(R"("phase":2,"rdid":1,"gp":"蒼","girk":1,"irk":1,"ttlsc":5,"grkls":[],"girkls":[],"rnkls":[)" + rows + "]");
    Open(ranking, Rewards());
    // Kept as a Ref, so that after the shop has opened the test can ask whether the panel still
    // exists.
    platform::engine::Ref<RaidRankingPanelController> const panel(&Panel());
    auto* list = Panel().scoreRankingScrollController.Get();
    list->source.SetScrollPosition(2000.0f);
    world.Frames(2);
    auto const position = list->NormalizedScrollPosition();
    // The position has to be clearly above 0, or a list that was simply reset to its start would
    // pass the checks below.
    ASSERT_GT(position, 0.05f);
    // Leaves the three tab numbers in a mix that differs from a fresh screen: the ranking panel
    // ends on 1 after a round trip, the menu on 2 and the reward panel on 2.
    world.Tap("RankingPanel/Tabs/GroupTabUnselect");
    world.Tap("RankingPanel/Tabs/ScoreTabUnselect");
    world.Tap("RewardTabButton");
    world.Tap("RewardPanel/Tabs/GroupScoreTabUnselect");

    // Another screen over this one, and back: both answers are asked again.
    world.transport.Script(FakeReply::Ok(PlayerWorld::Answer(R"("riid":17,"rcnt":0,"ls":[])")));
    RaidShopMenu::StartMenu(RaidId);
    ASSERT_TRUE(world.RunUntil([&] { return dynamic_cast<RaidShopMenu*>(world.controller->GetCurrentMenu()) && MenuController::IsUIEnable(); }));
    ASSERT_TRUE(panel) << "the ranking stays on the stack";
    // Read through the kept reference, because Menu gives null while the shop is on top.
    EXPECT_FLOAT_EQ(panel->ScoreRankingScrollPosition, position) << "saved when left";
    // Scripted before going back, as the return sends both requests anew.
    world.transport.Script(FakeReply::Ok(ranking));
    world.transport.Script(FakeReply::Ok(Rewards()));
    world.controller->BackMenu();
    ASSERT_TRUE(world.RunUntil([&] { return Menu() && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; })) << "back on the ranking";
    world.Frames(3);
    // Two of each: one from opening and one from the return.
    EXPECT_EQ(world.Posted("RaidRankingList"), 2u);
    EXPECT_EQ(world.Posted("RaidRankingRewardList"), 2u);
    EXPECT_EQ(Menu()->TabIndex, 2);
    EXPECT_EQ(RewardPanel().TabIndex, 2);
    EXPECT_EQ(Panel().TabIndex, 1);
    // The menu came back on its reward tab, so the ranking list has to be shown before its
    // position can be compared.
    world.Tap("RankingTabButton");
    world.Frames(2);
    // Compared with a tolerance, since the list has been rebuilt and scrolled to the saved
    // position.
    EXPECT_NEAR(list->NormalizedScrollPosition(), position, 0.01f) << "the list rebuilt where it was";
}

}
}

namespace Brenmar::Menu {
namespace {

// Rows scrolled through: a view recycled to another player shows that
// player's name, score, favourite icon and units, never the last one's,
// though neighbouring rows share most of their icons.
TEST_F(RaidRankingTest, ARecycledRowShowsExactlyItsNewRecord)
{
    // A second unit and a second icon, so that a reused view has something wrong to keep if it is
    // not fully refreshed.
    world.Add(world.Tables().UnitDatas, R"({"unit_id":1002,"name":"ベル"})");
    world.Add(world.Tables().FavoriteIconDatas, R"({"icon_id":2,"name":"弓兵","asset_id":"FavoriteIcon_02"})");
    struct Row {
        int favourite;
        std::array<int, 4> units;
        std::array<int, 4> ranks;
    };
    // The record is computed from the row number, so the answer and the checks use the same
    // source. Row 14 has icon 2 and units 1001, 1001, 4242 and 0; row 27 has the unknown icon 77
    // and units 1002, 1001, 0 and 0.
    auto rowOf = [](int i) {
        return Row { i % 3 == 0 ? 77 : i % 3, { i % 3 == 0 ? 1002 : 1001, i % 5 == 0 ? 0 : 1001, i % 7 == 0 ? 4242 : 0, 0 }, { 2, i % 4 + 1, 1, 0 } };
    };
    std::string rows;
    for (int i = 0; i < 40; ++i) {
        auto const row = rowOf(i);
        std::string fields = "{\"rank\":" + std::to_string(i + 1) + ",\"pid\":" + std::to_string(500 + i) + ",\"nnm\":\"p" + std::to_string(i)
            + "\",\"lv\":5,\"rk\":1,\"fv_tcid\":" + std::to_string(row.favourite);
        // Writes the fields m1 to m4, each followed by its rank field, from the zero-based arrays.
        for (int m = 0; m < 4; ++m)
            fields += ",\"m" + std::to_string(m + 1) + "\":" + std::to_string(row.units[m]) + ",\"m" + std::to_string(m + 1) + "rk\":" + std::to_string(row.ranks[m]);
        rows += (i ? "," : "") + fields + ",\"sc\":" + std::to_string(90000 - i) + ",\"gp\":\"g" + std::to_string(i % 4) + "\"}";
    }
    Open(PlayerWorld::Answer(R"("phase":2,"rdid":1,"gp":"g1","girk":1,"irk":1,"ttlsc":5,"grkls":[],"girkls":[],"rnkls":[)" + rows + "]"), Rewards());
    auto& source = Panel().scoreRankingScrollController->source;
    // Small steps, long jumps, steps backwards and a return to 0, so views are reused both for
    // neighbouring rows and for rows far apart.
    for (float const position : { 0.0f, 400.0f, 1100.0f, 5000.0f, 4700.0f, 9500.0f, 2000.0f, 20000.0f, 0.0f }) {
        source.SetScrollPosition(position);
        world.Frames(1);
        auto const views = source.view->ActiveCellViews();
        ASSERT_FALSE(views.empty()) << position;
        for (auto const& [index, view] : views) {
            // Adds the position and the row to each failure below, which otherwise would not tell
            // which of the many views it was.
            SCOPED_TRACE("at " + std::to_string(position) + ", row " + std::to_string(index));
            auto const row = rowOf(index);
            auto const* cell = view->GetComponent<RaidScoreRankingCellView>();
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(view->Name(), "Score_" + std::to_string(index));
            EXPECT_EQ(ScreenViews::TextOf(cell->nickNameText), "p" + std::to_string(index));
            // The first three rows show a badge, whose name counts from 1; from index 3 on the
            // rank is text, so row 3 reads "4位".
            EXPECT_EQ(RaidRankFace::Describe(cell->rankText, cell->rankImage),
                index < 3 ? "UI_Text_Ranking_" + std::to_string(index + 1) : std::to_string(index + 1) + "位");
            EXPECT_EQ(ScreenViews::TextOf(cell->groupNameText), "g" + std::to_string(index % 4) + " グループ");
            auto const* favourite = cell->cardFavoriteIcon.Get();
            ASSERT_NE(favourite, nullptr);
            // The object must be hidden for 77 even when the same view showed a known icon before.
            EXPECT_EQ(favourite->Object().ActiveSelf(), row.favourite != 77);
            if (row.favourite != 77) {
                ASSERT_NE(favourite->Data, nullptr);
                EXPECT_EQ(favourite->Data->IconId(), row.favourite);
            }
            for (std::size_t m = 0; m < 4; ++m) {
                auto const* unit = cell->cardUnitIcons[m].Get();
                ASSERT_NE(unit, nullptr);
                // Both 0 and 4242 count as unknown, and the icon must then hold no Data, not that
                // of the row shown earlier.
                bool const known = row.units[m] == 1001 || row.units[m] == 1002;
                EXPECT_EQ(unit->Data ? unit->Data->UnitId() : 0, known ? row.units[m] : 0) << "unit " << m;
                if (known) {
                    // The rank text is compared just for a known unit; for an empty slot the
                    // absence of Data is what counts.
                    EXPECT_EQ(ScreenViews::TextOf(unit->textRank), std::to_string(row.ranks[m])) << "unit " << m;
                }
            }
        }
    }
    // Player ids are 500 plus the row number, so 514 is row 14, where 14 % 7 is 0 and gives unit
    // 4242, and 527 is row 27, where 27 % 3 is 0 and gives icon 77.
    EXPECT_TRUE(world.Logged("RaidRanking: no unit 4242 for player 514")) << "each row's missing unit is named, also on a reused view";
    EXPECT_TRUE(world.Logged("RaidRanking: no favourite icon 77 for player 527"));
}

}
}
