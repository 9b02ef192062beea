// The quest selection panel as a player meets it on the home screen: which
// groups and chapters it lists, where each entry leads, what it focuses, its
// countdowns, and where it comes back after the home screen was covered.

#include "platform/engine/GameService.h"
#include "screens/quest/QuestSelectInfoPanel.h"

#include "data/DBTexts.h"
#include "data/DataElementUtil.h"
#include "data/master/QuestChapterData.h"
#include "data/master/QuestChapterGroupData.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/quest/EventQuestCellView.h"
#include "screens/quest/EventQuestScrollController.h"
#include "screens/quest/MainQuestPanel.h"
#include "screens/quest/QuestChapterMarks.h"
#include "screens/quest/QuestInfoDialog.h"
#include "screens/quest/QuestInfoPanel.h"
#include "screens/quest/QuestPanelLayout.h"
#include "screens/quest/QuestPanelView.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "ui/MessageDialog.h"
#include "ui/SelectableScrollRect.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Brenmar::Menu {
namespace {

using Data::QuestType;
using Menus = QuestSelectInfoPanel::QuestMenuTypes;

// Groups: main 10, 11, 12 (11 and 12 share a sort value; 12's chapter comes
// first), event 20 (ends 90 s after login), hard 21 (no end), event 22
// (ends after 30 s), six more events 23-28 for a list taller than its view,
// a raid group 40. No group has a banner in the package; the one of 24 is
// not even named, so it answers at once, before any other. Chapters: the id's first two digits name the group;
// 401 and 402 are rank-up chapters without a group; 901 names a group
// that has no row.
class QuestPanelTest : public ::testing::Test {
protected:
    // The player's whole startable set: each chapter row except 901. The ids reach the record in
    // this order, which is also the order of their sort values, so 121 comes before 111 and group
    // 12 before group 11 although both groups have sort 1.
    static constexpr char const* Every = "121,111,101,102,201,202,211,221,231,241,251,261,271,281,401,402,501";

    // Fills the master tables, then builds the panel below the controller's menu content root. The
    // tables come first because the tests look rows up through Data::DB, and the dialog's scene is
    // registered so that a tap on a chapter page has something to open.
    QuestPanelTest()
    {
        auto& t = world.Tables();
        // One row of the group table. Types as the tests use them: 1 main, 2 event, 3 hard, 5
        // raid; rank-up, type 4, exists for chapters alone. The end times are absolute, so a
        // change to the world's login time would shift the countdown texts expected below.
        struct Group {
            int id, type, sort;
            char const* name;
            char const* end;
        } const groups[] = {
            { 10, 1, 2, "第一章", "" },
            { 11, 1, 1, "序章", "" },
            { 12, 1, 1, "外伝", "" },
            { 20, 2, 5, "冬イベント", "2026/12/26 10:01:30" },
            { 21, 3, 6, "高難度", "" },
            { 22, 2, 7, "短期イベント", "2026/12/26 10:00:30" },
            { 23, 2, 8, "E23", "" },
            { 24, 2, 9, "E24", "" },
            { 25, 2, 10, "E25", "" },
            { 26, 2, 11, "E26", "" },
            { 27, 2, 12, "E27", "" },
            { 28, 2, 13, "E28", "" },
            { 40, 5, 14, "レイド", "" },
        };
        // The JSON is pasted together without escaping, so a name with a quote or a backslash
        // would break its row.
        for (auto const& g : groups)
            world.Add(t.QuestChapterGroupDatas, "{\"chapter_group\":" + std::to_string(g.id) + ",\"chapter_type\":" + std::to_string(g.type)
                    + ",\"sort\":" + std::to_string(g.sort) + ",\"name\":\"" + g.name + "\",\"asset_id\":\"" + (g.id == 24 ? "" : "Banner_" + std::to_string(g.id))
                    + "\",\"end_datetime\":\"" + g.end + "\"}");
        // One row of the chapter table. The group field ties it to a group id; 0 stands for no
        // group, as with the rank-up chapters 401 and 402.
        struct Chapter {
            int id, group, type, sort;
        } const chapters[] = {
            { 121, 12, 1, 5 }, { 111, 11, 1, 10 }, { 101, 10, 1, 30 }, { 102, 10, 1, 31 },
            { 201, 20, 2, 40 }, { 202, 20, 2, 41 }, { 211, 21, 3, 50 }, { 221, 22, 2, 60 },
            { 231, 23, 2, 61 }, { 241, 24, 2, 62 }, { 251, 25, 2, 63 }, { 261, 26, 2, 64 }, { 271, 27, 2, 65 }, { 281, 28, 2, 66 },
            { 401, 0, 4, 70 }, { 402, 0, 4, 71 }, { 501, 40, 5, 80 },
            { 901, 99, 1, 90 }, // its group has no row
        };
        // The cost is the id's last two digits, so 101 costs 1 and 202 costs 2. The stamina texts
        // expected by the dialog and driver tests depend on this.
        for (auto const& c : chapters)
            world.Add(t.QuestChapterDatas, "{\"chapter_id\":" + std::to_string(c.id) + ",\"chapter_group\":" + std::to_string(c.group)
                    + ",\"chapter_type\":" + std::to_string(c.type) + ",\"sort\":" + std::to_string(c.sort) + ",\"name\":\"Chapter "
                    + std::to_string(c.id) + "\",\"cost\":" + std::to_string(c.id % 100) + "}");
        // Linking waits until both tables are filled, since chapters refer to groups.
        world.Link(t.QuestChapterDatas);
        world.ClearLoadError();
        panel = QuestPanelLayout::Build(world.engine, *world.controller->goMenuContentRoot);
        QuestInfoDialog::RegisterScene(world.engine);
        world.Frames(1);
    }

    // The player's chapter records for these chapter ids ("101,102"); the
    // results: 111, 101, 102, 202, 221 cleared, 201 retired, the rest untried.
    void Chapters(std::string const& ids)
    {
        // The list is cut at its commas by hand. For "101,102" the first piece ends at 3 and the
        // next starts at 4; there the search finds no comma, the end is clamped to the size 7, and
        // start becomes 8, which ends the loop. An empty string skips the loop and gives the
        // player no chapters; anything that isn't a number makes stoi throw.
        std::string records;
        std::size_t start = 0;
        while (start < ids.size()) {
            auto const end = std::min(ids.find(',', start), ids.size());
            auto const id = std::stoi(ids.substr(start, end - start));
            // Results as stored in the record: 3 retired, 1 cleared, 0 untried. The new and clear
            // marks expected further down follow from this line: group 20 holds one retired and
            // one cleared chapter and so gets neither mark, while group 10 is cleared throughout.
            int const result = id == 201 ? 3 : (id == 111 || id == 101 || id == 102 || id == 202 || id == 221) ? 1 : 0;
            // The record's type is the id's first digit: 401 gives 4 and 501 gives 5. Chapter 211
            // gives 2 while its master row has type 3, so the tests that expect QuestType::Hard
            // for group 21 can't be getting it from this field.
            int const type = id / 100;
            records += (records.empty() ? "" : ",") + ("{\"chid\":" + std::to_string(id) + ",\"ctp\":" + std::to_string(type == 3 ? 3 : type == 4 ? 4 : type) + ",\"qr\":" + std::to_string(result) + "}");
            start = end + 1;
        }
        // The user's info is replaced as a whole, so nothing from an earlier call survives and a
        // test can shrink the player's list by calling this again.
        world.User().UserInfo = Data::DataElementUtil::GetDataElement<Data::UserInfo>("{\"quest_chapter\":[" + records + "]}", false);
        world.User().UserInfo->LazySetup();
    }
    // Set up and shown as the home screen does.
    void Open(std::string const& ids, std::optional<std::int32_t> chapterId = std::nullopt)
    {
        // The records must be in place before Setup, which builds the groups from them. The
        // optional chapter id decides the initial menu: a listed chapter opens its own chapter
        // list, no id or an unlisted one opens the top menu.
        Chapters(ids);
        panel->Setup({}, chapterId);
        panel->Show();
        panel->StartInAnimation();
        world.Frames(1);
    }
    // Until a running menu change is over.
    void Settle()
    {
        // A menu change keeps isActive false until its animations are done. When no change is
        // running, this passes at once, so it can also follow a tap that leads nowhere. A timeout
        // fails the test, but the ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(world.RunUntil([this] { return panel->isActive; }));
        world.Frames(1);
    }
    // Checks that the finger reached the named button, not that the panel acted on it. A button
    // tapped during a menu change or while the panel is paused still counts as tapped here, and
    // the tests look at the menu afterwards to see that nothing moved.
    void Tap(char const* name)
    {
        EXPECT_EQ(world.inspector.Tap(name).result, platform::ui::UiInspector::TapResult::Tapped) << name;
    }
    // Reduces groups to their ids in list order, so that a comparison checks both the content and
    // the sorting.
    static std::vector<int> Ids(std::vector<QuestSelectInfoPanel::GroupPtr> const& groups)
    {
        std::vector<int> ids;
        for (auto const& group : groups)
            ids.push_back(group->ChapterGroup());
        return ids;
    }
    static std::vector<int> Ids(std::vector<QuestSelectInfoPanel::ChapterInfoPtr> const& chapters)
    {
        std::vector<int> ids;
        for (auto const& chapter : chapters)
            ids.push_back(chapter->ChapterId());
        return ids;
    }
    // The menu a player sees: exactly one root is shown.
    Menus Shown() const
    {
        // Reads the menu from the scene's roots instead of trusting currentMenuType, then compares
        // the two. Two active roots fail inside the loop; with no active root the empty optional
        // differs from any menu type, so that fails too, and Top is returned merely to have a
        // value.
        std::vector<std::pair<platform::engine::SceneObject*, Menus>> const roots { { panel->topMenu.Get(), Menus::Top },
            { panel->mainQuestMenu.Get(), Menus::Main }, { panel->eventQuestMenu.Get(), Menus::Event }, { panel->questMenu.Get(), Menus::Quest } };
        std::optional<Menus> shown;
        for (auto const& [root, type] : roots) {
            if (root->ActiveSelf()) {
                EXPECT_FALSE(shown) << "two menus shown";
                shown = type;
            }
        }
        EXPECT_EQ(shown, panel->currentMenuType);
        return shown.value_or(Menus::Top);
    }
    std::vector<EventQuestCellView*> Rows() const
    {
        // Inactive views are not asked for here, unlike in the counts that pass
        // IncludeInactive::Yes, which are meant to find hidden rows as well.
        return panel->eventQuestMenu->GetComponentsInChildren<EventQuestCellView>();
    }
    // Finds the row that shows a group now. The list has views for the rows in sight alone, so
    // null can also mean that the group is listed but scrolled away; callers scroll first and
    // assert the result.
    EventQuestCellView* RowOf(int group) const
    {
        for (auto* row : Rows()) {
            if (row->Data() && row->Data()->ChapterGroupData->ChapterGroup() == group)
                return row;
        }
        return nullptr;
    }
    // With nothing played the event list opens at its end, where the rows of groups 20, 21 and 22
    // have no views. The extra frame lets the list build the rows for the new position.
    void ToTheTop()
    {
        panel->eventQuestMenuScroll->JumpToScrollPosition(0.0f);
        world.Frames(1);
    }
    std::vector<std::string> RowNames() const
    {
        // The names come from the scroller's active views in its own order and carry the data
        // index, "Normal_0" for the first group, so they tell which part of the list is in sight.
        std::vector<std::string> names;
        for (auto const& [index, view] : panel->eventQuestMenuScroll->scroller->ActiveCellViews())
            names.push_back(view->Name());
        return names;
    }
    std::string Text(platform::engine::Ref<platform::ui::Text> const& text) const { return text->GetText(); }
    bool ShownPart(platform::engine::Ref<platform::engine::SceneObject> const& part) const { return part->ActiveSelf(); }
    std::int32_t QuestPage() const { return panel->questInfoPanelScroll->PageIndex(); }

    // Owns the engine, the tables and the user that the tests work on.
    Testing::ScreensWorld world;
    // Points into the scene held by world and is never deleted here; it is set once, in the
    // constructor.
    QuestSelectInfoPanel* panel { nullptr };
};

TEST_F(QuestPanelTest, ThePanelAndItsPagesComeFromThePackageWhole)
{
    // Opening with the full set and then building a chapter list makes all three kinds of parts at
    // once: group pages, chapter pages and event rows. A part that didn't fit its template would
    // leave one of the words below in the log.
    Open(Every);
    panel->CreateQuestMenuList(QuestType::Main, 10, std::nullopt);
    world.Frames(1);
    for (char const* broken : { "PartTemplate", "ObjectTemplate", "TemplateBinding" })
        EXPECT_FALSE(world.engine.Log().Contains(broken)) << broken;
    // Three main groups give three pages, and group 10 has the two chapters 101 and 102. There are
    // nine event groups, yet six rows exist, because the list makes views for its visible height
    // and not per group.
    EXPECT_EQ(panel->mainQuestPanels.size(), 3u);
    EXPECT_EQ(panel->questInfoPanels.size(), 2u);
    EXPECT_EQ(panel->eventQuestMenu->GetComponentsInChildren<EventQuestCellView>(platform::engine::IncludeInactive::Yes).size(), 6u)
        << "the rows in sight of the hidden event list";
}

TEST_F(QuestPanelTest, GroupsAreBuiltFromTheChaptersThatCanBeStarted)
{
    // The lists are the expected ids in display order; rank-up holds chapter ids, since those
    // chapters have no group. The name is printed with each failure.
    struct Case {
        char const* name;
        char const* chapters;
        std::vector<int> main;
        std::vector<int> event;
        std::vector<int> rankUp;
    } const cases[] = {
        { "every kind: equal sort values keep the chapters' order, hard goes with the events, raid nowhere", Every, { 12, 11, 10 },
            { 20, 21, 22, 23, 24, 25, 26, 27, 28 }, { 401, 402 } },
        { "nothing to start", "", {}, {}, {} },
        { "one main, one hard", "102,211", { 10 }, { 21 }, {} },
        { "rank-up only", "402", {}, {}, { 402 } },
        { "a chapter whose group has no row is in no group", "901,101", { 10 }, {}, {} },
    };
    // All cases run on one panel, so each Open also rebuilds over what the previous case left. The
    // second case, for example, must clear the full lists of the first.
    for (auto const& c : cases) {
        Open(c.chapters);
        EXPECT_EQ(Ids(panel->mainChapterGroupDatas), c.main) << c.name;
        EXPECT_EQ(Ids(panel->eventChapterGroupDatas), c.event) << c.name;
        EXPECT_EQ(Ids(panel->rankupQuestChapterInfos), c.rankUp) << c.name;
        // Each of the two entries has a pair of states that must agree: the button takes taps when
        // its list has something, and the "empty" part covers it when the list has nothing.
        EXPECT_EQ(world.inspector.IsInteractable("ButtonEventQuest"), !c.event.empty()) << c.name;
        EXPECT_EQ(ShownPart(panel->topMenuEventButtonEmpty), c.event.empty()) << c.name;
        EXPECT_EQ(world.inspector.IsInteractable("ButtonRankUpQuest"), !c.rankUp.empty()) << c.name;
        EXPECT_EQ(ShownPart(panel->topMenuRankUpButtonEmpty), c.rankUp.empty()) << c.name;
        EXPECT_EQ(panel->mainQuestPanels.size(), c.main.size()) << c.name;
        EXPECT_EQ(panel->eventQuestMenuScroll->Data().size(), c.event.size()) << c.name;
        // The list and its empty notice take turns: exactly one of the two is active, depending on
        // whether there are event groups.
        EXPECT_EQ(panel->eventQuestMenuScroll->view->ActiveSelf(), !c.event.empty()) << c.name;
        EXPECT_EQ(panel->eventQuestMenuScroll->emptyView->ActiveSelf(), c.event.empty()) << c.name;
    }
}

TEST_F(QuestPanelTest, EachTopEntryLeadsByHowManyGroupsItHas)
{
    // Where a tap on a top entry should end up. Group and type are the panel's state afterwards
    // and pages the chapter ids of its pages. With one group the menu in between is skipped:
    // "101,102,211" has group 10 as its single main group, so the tap lands on pages 101 and 102.
    struct Case {
        char const* name;
        char const* chapters;
        char const* button;
        Menus menu;
        std::optional<std::int32_t> group;
        std::optional<QuestType> type;
        std::vector<int> pages;
    } const cases[] = {
        { "several main groups: the group pages, on the last", Every, "ButtonMainQuest", Menus::Main, 10, std::nullopt, {} },
        { "one main group: its chapters at once", "101,102,211", "ButtonMainQuest", Menus::Quest, 10, QuestType::Main, { 101, 102 } },
        { "no main group: nothing changes", "211", "ButtonMainQuest", Menus::Top, std::nullopt, std::nullopt, {} },
        { "several event groups: the list", Every, "ButtonEventQuest", Menus::Event, std::nullopt, std::nullopt, {} },
        { "one hard group: its chapters under its own type", "101,211", "ButtonEventQuest", Menus::Quest, 21, QuestType::Hard, { 211 } },
        { "rank-up: the rank-up chapters", Every, "ButtonRankUpQuest", Menus::Quest, std::nullopt, QuestType::RankUp, { 401, 402 } },
    };
    for (auto const& c : cases) {
        Open(c.chapters);
        Tap(c.button);
        // In the case without a main group no change starts, so this returns quickly and the top
        // menu must still be there.
        Settle();
        EXPECT_EQ(Shown(), c.menu) << c.name;
        if (c.menu == Menus::Event) {
            EXPECT_EQ(panel->currentChapterGroup, std::nullopt) << c.name;
        } else {
            EXPECT_EQ(panel->currentChapterGroup, c.group) << c.name;
        }
        EXPECT_EQ(panel->currentQuestType, c.type) << c.name;
        std::vector<int> pages;
        for (auto const& page : panel->questInfoPanels)
            pages.push_back(page->ChapterInfo->ChapterId());
        // The pages count just where the chapter list is the menu on show; the other cases leave
        // them open.
        if (c.menu == Menus::Quest) {
            EXPECT_EQ(pages, c.pages) << c.name;
        }
        EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap")) << c.name;
    }
}

TEST_F(QuestPanelTest, TheBackButtonsReturnOneLevelOrToTheTop)
{
    // Several main groups: a group's chapters go back to the group pages, on that group.
    Open(Every);
    Tap("ButtonMainQuest");
    Settle();
    // The pages follow the group order 12, 11, 10, so index 2 is group 10.
    auto* page = panel->mainQuestPanels[2].Get(); // group 10
    // The page has to be the one in view, or the tap on its button wouldn't reach it.
    panel->mainQuestMenuScroll->JumpTo(2);
    EXPECT_EQ(world.inspector.Tap(*page->Object().GetComponentInChildren<platform::ui::Button>()).result, platform::ui::UiInspector::TapResult::Tapped);
    Settle();
    ASSERT_EQ(Shown(), Menus::Quest);
    EXPECT_EQ(panel->currentChapterGroup, 10);
    Tap("ButtonBackQuestMenu");
    Settle();
    EXPECT_EQ(Shown(), Menus::Main);
    // Coming back must land on the page the player left from, index 2, and not merely on the group
    // pages.
    EXPECT_EQ(panel->mainQuestMenuScroll->PageIndex(), 2);
    Tap("ButtonBackTopMenu");
    Settle();
    EXPECT_EQ(Shown(), Menus::Top);

    // One main group: its chapter list goes back to the top.
    Open("101,102");
    // With one main group the group pages were skipped on the way in, so the back button must skip
    // them on the way out as well; otherwise the player would see a menu that was never opened.
    Tap("ButtonMainQuest");
    Settle();
    ASSERT_EQ(Shown(), Menus::Quest);
    Tap("ButtonBackQuestMenu");
    Settle();
    EXPECT_EQ(Shown(), Menus::Top);

    // An event group's chapters go back to the list.
    Open(Every);
    // Selects the group directly instead of tapping its row: the panel is still on the top menu,
    // where the event list is hidden.
    panel->EventQuestMenuSelected(Data::DB::GetQuestChapterGroupData(22));
    Settle();
    ASSERT_EQ(Shown(), Menus::Quest);
    Tap("ButtonBackQuestMenu");
    Settle();
    EXPECT_EQ(Shown(), Menus::Event);
}

TEST_F(QuestPanelTest, TwoQuickTapsMakeOneChange)
{
    Open(Every);
    Tap("ButtonMainQuest");
    // The out-animation of the first change is still running.
    EXPECT_FALSE(panel->isActive);
    // Both taps reach their buttons, and the direct call after them stands for any other way to
    // start a change. All three must be refused while isActive is false, or the first change would
    // be overtaken halfway.
    Tap("ButtonEventQuest");
    Tap("ButtonRankUpQuest");
    panel->TopMenuTransition();
    Settle();
    EXPECT_EQ(Shown(), Menus::Main);
    // The sounds are counted because Shown can't tell a refused tap from one that was accepted and
    // then overridden. One tap sound means that the refused taps were dropped before they had any
    // effect.
    int taps = 0;
    for (auto const& event : platform::engine::GameService<platform::audio::AudioRecorder>(world.engine).Events())
        taps += event.clip == "Audio_Se_Tap" ? 1 : 0;
    EXPECT_EQ(taps, 1);
}

TEST_F(QuestPanelTest, TheChapterListFocusesTheGivenThenTheLastPlayedThenTheLastChapter)
{
    // The order of choice is the given chapter, the last played one, the last page, and a
    // candidate that isn't in the list is passed over. Group 10 lists 101 and 102: with 999 given
    // and 101 last played the focus is 101; with 111 last played, which belongs to group 11, it is
    // 102. Rank-up passes group 0 because the parameter can't be empty.
    struct Case {
        char const* name;
        QuestType type;
        std::int32_t group;
        std::optional<std::int32_t> given;
        std::optional<std::int32_t> lastMain;
        std::optional<std::int32_t> lastEvent;
        std::int32_t chapter;
    } const cases[] = {
        { "the given chapter", QuestType::Main, 10, 101, 102, std::nullopt, 101 },
        { "the last played main chapter of this group", QuestType::Main, 10, std::nullopt, 101, std::nullopt, 101 },
        { "a given chapter not in the list falls back to the last played", QuestType::Main, 10, 999, 101, std::nullopt, 101 },
        { "last played in another group: the last page", QuestType::Main, 10, std::nullopt, 111, std::nullopt, 102 },
        { "nothing played: the last page", QuestType::Main, 10, std::nullopt, std::nullopt, std::nullopt, 102 },
        { "the last played event chapter of this group", QuestType::Event, 20, std::nullopt, std::nullopt, 201, 201 },
        { "an event list ignores the last main chapter", QuestType::Event, 20, std::nullopt, 202, std::nullopt, 202 },
        { "rank-up: the last page", QuestType::RankUp, 0, std::nullopt, std::nullopt, std::nullopt, 402 },
    };
    for (auto const& c : cases) {
        // Both are written for each case, null included, so that a chapter played in one case
        // can't steer the next. They are set before the list is built, which is when the focus is
        // chosen.
        world.User().LastMainQuestChapterData = c.lastMain ? Data::DB::GetQuestChapterData(*c.lastMain) : nullptr;
        world.User().LastEventQuestChapterData = c.lastEvent ? Data::DB::GetQuestChapterData(*c.lastEvent) : nullptr;
        Open(Every);
        panel->CreateQuestMenuList(c.type, c.group, c.given);
        world.Frames(1);
        EXPECT_EQ(panel->currentChapterId, c.chapter) << c.name;
        // Guards the index below. A negative page would turn into a huge unsigned number and fail
        // here too, instead of reading outside the pages.
        ASSERT_LT(static_cast<std::size_t>(QuestPage()), panel->questInfoPanels.size()) << c.name;
        EXPECT_EQ(panel->questInfoPanels[static_cast<std::size_t>(QuestPage())]->ChapterInfo->ChapterId(), c.chapter) << c.name;
    }

    // A group with nothing to start has no pages and no focus.
    Open(Every);
    // No group row has id 99, and its one chapter, 901, isn't among the player's.
    panel->CreateQuestMenuList(QuestType::Event, 99, std::nullopt);
    EXPECT_TRUE(panel->questInfoPanels.empty());
    EXPECT_EQ(panel->currentChapterId, std::nullopt);
}

TEST_F(QuestPanelTest, AfterABattleThePanelOpensOnThePlayedChapter)
{
    // The state after a battle: the chapter is both the last one played and the one the panel is
    // told to open on.
    world.User().LastEventQuestChapterData = Data::DB::GetQuestChapterData(202);
    Open(Every, 202);
    EXPECT_EQ(Shown(), Menus::Quest);
    EXPECT_EQ(panel->currentChapterId, 202);
    EXPECT_EQ(panel->questInfoPanels[static_cast<std::size_t>(QuestPage())]->ChapterInfo->ChapterId(), 202);

    // An id the panel does not list opens the top menu.
    Open(Every, 999);
    EXPECT_EQ(Shown(), Menus::Top);
}

TEST_F(QuestPanelTest, TheQuestHeaderNamesTheListAndCountsDownItsGroup)
{
    // banner tells which of the two header forms is expected, and text is read from that form's
    // own field. An empty remain means that the countdown part is hidden, not that its text is
    // blank.
    struct Case {
        char const* name;
        QuestType type;
        std::int32_t group;
        bool banner;
        std::string text;
        std::optional<std::string> remain;
    } const cases[] = {
        { "an event group: its banner, its name while no picture came", QuestType::Event, 20, true, "冬イベント", "あと 1分" },
        { "a hard group without end", QuestType::Hard, 21, true, "高難度", std::nullopt },
        { "a main group: its name as the title", QuestType::Main, 10, false, "第一章", std::nullopt },
        { "rank-up chapters have no group", QuestType::RankUp, 0, false, "等級昇格", std::nullopt },
    };
    for (auto const& c : cases) {
        Open(Every);
        panel->CreateQuestMenuList(c.type, c.group, std::nullopt);
        // Enough frames for the banner request to be answered. As no picture exists, the group's
        // name must still stand afterwards. Group 20 has a little under 90 s left, which is shown
        // in whole minutes as 1; the seconds appear once less than a minute is left, as the top
        // menu's tests show.
        world.Frames(3);
        EXPECT_EQ(ShownPart(panel->questHeaderBannerPanel), c.banner) << c.name;
        EXPECT_EQ(ShownPart(panel->questHeaderTitlePanel), !c.banner) << c.name;
        EXPECT_EQ(Text(c.banner ? panel->questHeaderBannerLoadingText : panel->questHeaderTitleText), c.text) << c.name;
        EXPECT_EQ(ShownPart(panel->questHeaderRemainTimePanel), c.remain.has_value()) << c.name;
        if (c.remain) {
            EXPECT_EQ(Text(panel->questHeaderRemainTimeText), *c.remain) << c.name;
        }
    }
}

TEST_F(QuestPanelTest, TheHeaderShowsOnlyTheBannerOfTheListShownNow)
{
    Open(Every);
    // The first list's banner answers after the second list's.
    panel->CreateQuestMenuList(QuestType::Event, 23, std::nullopt);
    // Group 24 has no banner name, so its answer is there at once, while the one for 23 is still
    // on its way.
    panel->CreateQuestMenuList(QuestType::Event, 24, std::nullopt);
    // Gives the answer for 23 time to arrive. If the header took it, the text would go back to
    // "E23".
    world.Frames(3);
    EXPECT_EQ(Text(panel->questHeaderBannerLoadingText), "E24");
}

TEST_F(QuestPanelTest, TheTopMenuCountsDownToTheNearestEventEnd)
{
    // after is the time in seconds that passes once the panel is open. Chapter 201 stands for
    // group 20 with 90 s, 221 for group 22 with 30 s, and 211 for group 21 without an end.
    struct Case {
        char const* name;
        char const* chapters;
        float after;
        std::optional<std::string> remain;
        bool eventOpen;
        std::size_t groups;
    } const cases[] = {
        { "the nearer of two ends", "201,221", 0.0f, "あと 29秒", true, 2 },
        { "the nearer one ended: the other", "201,221", 31.0f, "あと 58秒", true, 2 },
        { "both ended", "201,221", 91.0f, std::nullopt, false, 2 },
        { "one ended, one without end", "201,211", 91.0f, std::nullopt, true, 2 },
        { "no end at all", "211", 0.0f, std::nullopt, true, 1 },
    };
    // Nothing in this loop turns the clock back, so the waits add up. The first case takes a
    // fraction of a second, which leaves 29 whole seconds of the 30. The second adds 31 s, which
    // leaves 58 of the 90. From the third on both ends are long past, and a case that needs a
    // running countdown can't simply be added at the end.
    for (auto const& c : cases) {
        Open(c.chapters);
        if (c.after > 0.0f)
            world.engine.Step(c.after);
        world.Frames(7); // past one 0.2 s tick
        EXPECT_EQ(ShownPart(panel->topMenuEventRemainTimePanel), c.remain.has_value()) << c.name;
        if (c.remain) {
            EXPECT_EQ(Text(panel->topMenuEventRemainTimeText), *c.remain) << c.name;
        }
        // The entry closes when all its groups have ended, even though they stay listed. A group
        // without an end keeps it open, as in the case that pairs 201 with 211.
        EXPECT_EQ(world.inspector.IsInteractable("ButtonEventQuest"), c.eventOpen) << c.name;
        EXPECT_EQ(ShownPart(panel->topMenuEventButtonEmpty), !c.eventOpen) << c.name;
        // The groups stay listed until the next set-up.
        EXPECT_EQ(panel->eventChapterGroupDatas.size(), c.groups) << c.name;
    }
}

TEST_F(QuestPanelTest, WithNoEventTheOverlaySaysSoAndThePanelStaysUsable)
{
    Open("101,102");
    Tap("ButtonEventQuestEmpty");
    // Looks the dialog up again on each call, because it appears some frames after the tap and is
    // destroyed when closed; a pointer kept from earlier could be dead.
    auto dialog = [this] { return world.controller->goOverlayDialogRoot->GetComponentInChildren<MessageDialog>(); };
    // Waits for the text as well, since the dialog object can be there before its message is
    // filled in.
    ASSERT_TRUE(world.RunUntil([&] { return dialog() && !dialog()->textMessage->GetText().empty(); }));
    EXPECT_EQ(dialog()->textMessage->GetText(), Data::DBTexts::STR_EVENT_QUEST_EMPTY);
    EXPECT_EQ(dialog()->textPositiveButton->GetText(), "閉じる");
    // A notice has nothing to choose, so it shows its closing button and no cancel button.
    EXPECT_FALSE(dialog()->goCancelButton->ActiveSelf());
    // The overlay is not a menu change: the panel below stays active and on its menu.
    EXPECT_TRUE(panel->isActive);
    EXPECT_EQ(Shown(), Menus::Top);

    // A finger on the screen's corner, outside the notice's panel, closes it.
    ASSERT_TRUE(world.RunUntil([] { return MenuController::IsUIEnable(); })) << "the notice has finished opening";
    world.inspector.TapAt({ 3.0f, 3.0f });
    // Waits for both the dialog to go and the input to be enabled again; checking the button any
    // sooner could find it still blocked.
    ASSERT_TRUE(world.RunUntil([&] { return !dialog() && MenuController::IsUIEnable(); })) << "a tap on the background closes the notice";
    EXPECT_TRUE(world.inspector.IsInteractable("ButtonEventQuestEmpty")) << "and the panel takes taps again";
}

TEST_F(QuestPanelTest, AChapterPageTapOpensItsInformation)
{
    // Opening on 101 makes it the page in view, and as the first chapter of group 10 it is page 0,
    // which the comparisons below rely on.
    Open(Every, 101);
    ASSERT_EQ(Shown(), Menus::Quest);
    Tap("ButtonQuestInfo");
    auto dialog = [this] { return world.controller->goOverlayDialogRoot->GetComponentInChildren<QuestInfoDialog>(); };
    ASSERT_TRUE(world.RunUntil([&] { return dialog() && dialog()->IsOpened(); })) << "the chapter information dialog";
    EXPECT_EQ(Text(dialog()->textName), Text(panel->questInfoPanels[0]->textName));
    // The panel remembers which chapter was picked; the dialog's name above has to belong to the
    // same one.
    EXPECT_EQ(panel->SelectChapterInfo->ChapterId(), 101);
    EXPECT_EQ(Text(panel->questInfoPanels[0]->textCost), "消費スタミナ: 1");
    world.controller->OnForceCloseDialogs();
    // The dialog must be gone before the next part, which takes a null lookup as proof that no new
    // one opened.
    ASSERT_TRUE(world.RunUntil([&] { return !dialog(); }));

    // Not while a menu change runs.
    panel->TopMenuTransition();
    // Calls the handler directly while the change is running. The frames after it give a dialog
    // that was wrongly requested the time to show up.
    panel->QuestInfoPanelSelected(panel->questInfoPanels[0].Get());
    world.Frames(3);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(QuestPanelTest, ThePausedPanelComesBackWhereItWas)
{
    // saved is what the panel finds on coming back: menu, group, chapter and scroll position.
    // openOn is the chapter given to Setup, which decides the initial menu when the saved place
    // can't be used. With "101,201,202" a single event group is left, so the saved event list is
    // given up and 101 opens group 10. For the saved top menu, group and chapter are expected to
    // be empty although the saved data names 10 and 101.
    struct Case {
        char const* name;
        char const* chapters;
        std::optional<QuestSelectInfoPanel::SaveData> saved;
        std::optional<std::int32_t> openOn;
        Menus menu;
        std::optional<std::int32_t> group;
        std::optional<std::int32_t> chapter;
    } const cases[] = {
        { "the top menu", Every, QuestSelectInfoPanel::SaveData { Menus::Top, 10, 101, 0.0f }, std::nullopt, Menus::Top, std::nullopt, std::nullopt },
        { "the group pages on the saved group", Every, QuestSelectInfoPanel::SaveData { Menus::Main, 11, std::nullopt, 0.0f }, std::nullopt,
            Menus::Main, 11, std::nullopt },
        { "group pages with one group left: the initial menu", "101,102", QuestSelectInfoPanel::SaveData { Menus::Main, 10, std::nullopt, 0.0f },
            std::nullopt, Menus::Top, std::nullopt, std::nullopt },
        { "the event list", Every, QuestSelectInfoPanel::SaveData { Menus::Event, std::nullopt, std::nullopt, 120.0f }, std::nullopt, Menus::Event,
            std::nullopt, std::nullopt },
        { "an event list with one group: the initial menu", "101,201,202", QuestSelectInfoPanel::SaveData { Menus::Event, std::nullopt, std::nullopt, 0.0f },
            101, Menus::Quest, 10, 101 },
        { "a chapter list on the saved chapter", Every, QuestSelectInfoPanel::SaveData { Menus::Quest, 20, 201, 0.0f }, std::nullopt, Menus::Quest, 20,
            201 },
        { "a saved chapter no longer listed: the initial menu", Every, QuestSelectInfoPanel::SaveData { Menus::Quest, 20, 999, 0.0f }, std::nullopt,
            Menus::Top, std::nullopt, std::nullopt },
        { "nothing saved: the initial menu", Every, std::nullopt, 211, Menus::Quest, 21, 211 },
    };
    for (auto const& c : cases) {
        Chapters(c.chapters);
        panel->Setup({}, c.openOn);
        panel->Pause();
        // Overwrites what Pause has just stored, so that each place can be tried without walking
        // there, including ones that no longer exist, such as chapter 999.
        panel->saveData = c.saved;
        panel->Resume();
        world.Frames(1);
        EXPECT_TRUE(panel->isActive) << c.name;
        EXPECT_FALSE(panel->IsPause) << c.name;
        EXPECT_EQ(panel->canvasGroup->Alpha(), 1.0f) << c.name;
        // The saved place is used up by Resume, also when it led to the initial menu, so a later
        // return can't pick up an old one.
        EXPECT_FALSE(panel->saveData) << c.name;
        EXPECT_EQ(Shown(), c.menu) << c.name;
        EXPECT_EQ(panel->currentChapterGroup, c.group) << c.name;
        EXPECT_EQ(panel->currentChapterId, c.chapter) << c.name;
        // The one case that ends here saved group 11, the second of 12, 11, 10, hence index 1.
        // Another case ending on the group pages would need its own index.
        if (c.menu == Menus::Main) {
            EXPECT_EQ(panel->mainQuestMenuScroll->PageIndex(), 1) << c.name;
        }
        if (c.menu == Menus::Event) {
            EXPECT_EQ(panel->eventQuestMenuScroll->ScrollPosition(), 120.0f) << c.name;
        }
    }
}

TEST_F(QuestPanelTest, LeavingFromTheEventListComesBackAtTheSameScrollPosition)
{
    Open(Every);
    Tap("ButtonEventQuest");
    Settle();
    // A position well inside the range: nine rows make the list scroll up to 590, so 300 is
    // neither end and can't be reached by clamping or by the default opening place.
    panel->eventQuestMenuScroll->JumpToScrollPosition(300.0f);
    panel->Pause();
    EXPECT_FALSE(panel->isActive);
    ASSERT_TRUE(panel->saveData);
    EXPECT_EQ(panel->saveData->MenuType, Menus::Event);
    EXPECT_EQ(panel->saveData->EventScrollPosition, 300.0f);
    // The button still receives the tap, but the panel must ignore it until it is resumed. Ten
    // frames would be enough to see a change begin.
    Tap("ButtonBackTopMenu");
    world.Frames(10);
    EXPECT_EQ(Shown(), Menus::Event) << "nothing moves while paused";
    panel->eventQuestMenuScroll->JumpToScrollPosition(0.0f); // the screen above scrolled nothing back, the list is rebuilt
    panel->Resume();
    EXPECT_EQ(Shown(), Menus::Event);
    EXPECT_EQ(panel->eventQuestMenuScroll->ScrollPosition(), 300.0f);
}

TEST_F(QuestPanelTest, PageChangesMakeTheirGroupOrChapterCurrent)
{
    Open(Every, 101);
    // Drops the sounds made so far, so that the page sound found below comes from the jump.
    world.ClearSounds();
    // A jump by code must have the same effect as a swipe to that page: the new page's chapter
    // becomes current, here 102 as the second of group 10.
    panel->questInfoPanelScroll->JumpTo(1);
    EXPECT_EQ(panel->currentChapterId, 102);
    EXPECT_TRUE(world.SoundPlayed(QuestSelectInfoPanel::ScrollPageSound));

    Tap("ButtonBackQuestMenu");
    Settle();
    ASSERT_EQ(Shown(), Menus::Main);
    // The first page is group 12.
    panel->mainQuestMenuScroll->JumpTo(0);
    EXPECT_EQ(panel->currentChapterGroup, 12);
}

TEST_F(QuestPanelTest, ARebuildSetsItsGroupPagesUpAgainAndDropsTheLeftOvers)
{
    // The state expected of one group page. Group 12 is new because 121 is untried; groups 11 and
    // 10 are clear because all their chapters are.
    struct Page {
        int group;
        bool isNew;
        bool isClear;
    };
    struct Case {
        char const* name;
        char const* chapters;
        std::vector<Page> pages;
    } const cases[] = {
        { "three groups", Every, { { 12, true, false }, { 11, false, true }, { 10, false, true } } },
        { "fewer: the first page now shows a cleared group", "111,102", { { 11, false, true }, { 10, false, true } } },
        { "one untried group", "121", { { 12, true, false } } },
        { "more again", Every, { { 12, true, false }, { 11, false, true }, { 10, false, true } } },
        { "none", "", {} },
        { "one after none", "101", { { 10, false, true } } },
    };
    // The page objects of the previous case, kept to compare identity and not just content. They
    // may be destroyed by now, so they are compared as addresses and never followed.
    std::vector<MainQuestPanel*> before;
    for (auto const& c : cases) {
        Open(c.chapters);
        world.Frames(1); // left-over pages go at the end of a frame
        std::vector<MainQuestPanel*> pages;
        for (auto const& page : panel->mainQuestPanels) {
            // The reference turns false when its object is destroyed. Asserting it here stops the
            // test before a dead page is used, which is what a rebuild that dropped the wrong page
            // would cause.
            ASSERT_TRUE(page) << c.name << ": a listed page was destroyed";
            pages.push_back(page.Get());
        }
        // Compares as many pages as both cases have. From three groups to two the first two
        // objects must stay the same; from one to three the first stays and two are added; after
        // "none" there is nothing to compare.
        for (std::size_t i = 0; i < std::min(pages.size(), before.size()); ++i)
            EXPECT_EQ(pages[i], before[i]) << c.name << ": page " << i << " is set up again, not made anew";
        // Looks below the menu root, hidden objects included, because a dropped page could be
        // missing from the panel's list and still be in the scene.
        EXPECT_EQ(panel->mainQuestMenu->GetComponentsInChildren<MainQuestPanel>(platform::engine::IncludeInactive::Yes).size(), c.pages.size())
            << c.name << ": no page is left over";
        EXPECT_EQ(panel->mainQuestMenuScroll->Pages().size(), c.pages.size()) << c.name;
        ASSERT_EQ(pages.size(), c.pages.size()) << c.name;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            auto const& want = c.pages[i];
            auto* page = pages[i];
            ASSERT_EQ(page->ChapterGroupData()->ChapterGroup(), want.group) << c.name << ": page " << i;
            // With no banner the group's name remains, so a page that still shows its former
            // group's name is found out here.
            EXPECT_EQ(Text(page->loadingText), page->ChapterGroupData()->GroupName()) << c.name << ": page " << i;
            EXPECT_EQ(ShownPart(page->imageQuestNew), want.isNew) << c.name << ": page " << i;
            EXPECT_EQ(ShownPart(page->imageQuestClear), want.isClear) << c.name << ": page " << i;
            // Counts the group's chapters in the panel's own list. A page that added to its
            // earlier chapters on a second set-up would hold too many.
            EXPECT_EQ(page->ChapterInfos().size(), static_cast<std::size_t>(std::ranges::count_if(panel->questChapterInfos, [&](auto const& info) {
                return info->QuestChapterData()->ChapterGroup() == want.group;
            }))) << c.name << ": page " << i << " holds only its group's chapters";
            // Pages stand side by side, 1080 apart: 0, 1080, 2160. A reused page has to be in the
            // place of its index, with no gap where a page was removed.
            EXPECT_EQ(static_cast<platform::ui::RectTransform&>(page->GetTransform()).AnchoredPosition().x, 1080.0f * static_cast<float>(i))
                << c.name << ": page " << i;
        }
        before = pages;
    }

    // A page set up again leads to its new group when tapped.
    Open(Every);
    // The second opening turns page 0 from group 12 into group 11. Its button must then lead to
    // 11; a click handler left over from the first set-up would lead to 12.
    Open("111,102");
    Tap("ButtonMainQuest");
    Settle();
    ASSERT_EQ(Shown(), Menus::Main);
    // The group pages open on the last one, so the first must be brought into view before it can
    // be tapped.
    panel->mainQuestMenuScroll->JumpTo(0);
    auto* page = panel->mainQuestPanels[0].Get();
    EXPECT_EQ(world.inspector.Tap(*page->Object().GetComponentInChildren<platform::ui::Button>()).result, platform::ui::UiInspector::TapResult::Tapped);
    Settle();
    ASSERT_EQ(Shown(), Menus::Quest);
    EXPECT_EQ(panel->currentChapterGroup, 11);
    ASSERT_EQ(panel->questInfoPanels.size(), 1u);
    EXPECT_EQ(panel->questInfoPanels[0]->ChapterInfo->ChapterId(), 111);
}

TEST_F(QuestPanelTest, RowsAndPagesCarryTheNewAndClearMarks)
{
    Open(Every);
    // Expected marks by group id, used for the main pages and the event rows alike.
    struct Case {
        int group;
        bool isNew;
        bool isClear;
    } const mains[] = { { 12, true, false }, { 11, false, true }, { 10, false, true } };
    for (auto const& c : mains) {
        // Looked up by group instead of by index, so this test doesn't depend on the order of the
        // pages.
        auto const found = std::ranges::find_if(panel->mainQuestPanels, [&](auto const& page) { return page->ChapterGroupData()->ChapterGroup() == c.group; });
        ASSERT_NE(found, panel->mainQuestPanels.end());
        EXPECT_EQ(ShownPart((*found)->imageQuestNew), c.isNew) << c.group;
        EXPECT_EQ(ShownPart((*found)->imageQuestClear), c.isClear) << c.group;
        EXPECT_EQ(Text((*found)->loadingText), (*found)->ChapterGroupData()->GroupName());
    }
    Tap("ButtonEventQuest");
    Settle();
    ToTheTop();
    // Group 20 has neither mark: 201 was retired, so it is no longer untried but isn't cleared
    // either. Group 21 has the untried 211, and group 22 has just the cleared 221.
    Case const events[] = { { 20, false, false }, { 21, true, false }, { 22, false, true } };
    for (auto const& c : events) {
        auto* row = RowOf(c.group);
        ASSERT_TRUE(row) << c.group;
        EXPECT_EQ(ShownPart(row->imageQuestNew), c.isNew) << c.group;
        EXPECT_EQ(ShownPart(row->imageQuestClear), c.isClear) << c.group;
    }
}

TEST(QuestChapterMarks, NewWhenOneIsUntriedClearWhenAllAreCleared)
{
    // A chapter info with nothing but its result set, which is all that the two rules need.
    auto chapter = [](Data::ChapterResult result) {
        auto info = std::make_shared<Data::QuestChapterInfo>();
        info->SetChapterResult(result);
        return info;
    };
    using R = Data::ChapterResult;
    // The two marks exclude each other but don't cover everything: a chapter that was tried and
    // not cleared gives neither. No chapters also give neither, so "all are cleared" must not hold
    // for an empty list.
    struct Case {
        char const* name;
        QuestChapterMarks::Chapters chapters;
        bool isNew;
        bool isClear;
    } const cases[] = {
        { "no chapters", {}, false, false },
        { "all cleared", { chapter(R::Clear), chapter(R::Clear) }, false, true },
        { "one untried", { chapter(R::Clear), chapter(R::NotChallenged) }, true, false },
        { "one retired, one lost", { chapter(R::Retire), chapter(R::Annihilation) }, false, false },
    };
    for (auto const& c : cases) {
        EXPECT_EQ(QuestChapterMarks::IsNew(c.chapters), c.isNew) << c.name;
        EXPECT_EQ(QuestChapterMarks::IsClear(c.chapters), c.isClear) << c.name;
    }
}

TEST_F(QuestPanelTest, TheEventListKeepsViewsOnlyForTheRowsInSight)
{
    Open(Every);
    Tap("ButtonEventQuest");
    Settle();
    auto& list = *panel->eventQuestMenuScroll.Get();
    // Nothing played: the list opens on its last row, as far as it scrolls.
    // 1100 high, rows of 170 with 20 between: six rows are in sight.
    EXPECT_EQ(list.ScrollPosition(), 9 * 170.0f + 8 * 20.0f - 1100.0f);
    EXPECT_EQ(RowNames(), (std::vector<std::string> { "Normal_3", "Normal_4", "Normal_5", "Normal_6", "Normal_7", "Normal_8" }));
    EXPECT_TRUE(RowOf(28));

    // Group 10 is a main group and so never in this list; the jump has to deal with a group it
    // can't find.
    EventQuestCellData unknown;
    unknown.ChapterGroupData = Data::DB::GetQuestChapterGroupData(10);
    list.JumpToData(unknown);
    world.Frames(1);
    EXPECT_EQ(list.ScrollPosition(), 0.0f) << "a group not listed: the first row";
    // At the top, row 5 starts at 950, inside the 1100, and row 6 at 1140, outside it.
    EXPECT_EQ(RowNames(), (std::vector<std::string> { "Normal_0", "Normal_1", "Normal_2", "Normal_3", "Normal_4", "Normal_5" }));
    EXPECT_EQ(Text(RowOf(20)->loadingText), "冬イベント");
    // A finger drags the list up: rows further down come into sight on the same views.
    auto const center = world.inspector.ScreenCenter(*list.Object().GetComponent<platform::ui::RectTransform>());
    ASSERT_TRUE(center);
    world.inspector.Swipe(*center, { center->x, center->y + 300.0f }, 10);
    // Lets the list come to rest after the finger is lifted, before the names are read.
    world.Frames(30);
    EXPECT_GT(list.ScrollPosition(), 0.0f);
    EXPECT_NE(RowNames().front(), "Normal_0");
    // Checks that the rows follow each other without a gap, wherever the swipe ended. The part
    // after the seven characters of "Normal_" is the index: with Normal_2 first and six rows, the
    // last must be Normal_7.
    EXPECT_EQ(RowNames().back(), "Normal_" + std::to_string(RowNames().size() - 1 + std::stoul(RowNames().front().substr(7))));
    // Rows repeat each 190, so at an uneven position a view of 1100 can touch seven of them, two
    // being cut off. Hidden views count too, so a list that made new ones while scrolling would go
    // over.
    EXPECT_LE(panel->eventQuestMenu->GetComponentsInChildren<EventQuestCellView>(platform::engine::IncludeInactive::Yes).size(), 7u)
        << "views are reused, not made per row";
    list.JumpToScrollPosition(0.0f);
    world.Frames(1);
    // The row height doesn't depend on the index, so one past the nine rows is answered too.
    EXPECT_EQ(list.GetCellViewSize(99), 170.0f);

    // A row taps through to its group's chapters.
    auto* row = RowOf(21);
    ASSERT_TRUE(row);
    EXPECT_EQ(world.inspector.Tap(*row->Object().GetComponentInChildren<platform::ui::Button>()).result, platform::ui::UiInspector::TapResult::Tapped);
    Settle();
    EXPECT_EQ(Shown(), Menus::Quest);
    EXPECT_EQ(panel->currentChapterGroup, 21);
    EXPECT_EQ(panel->currentQuestType, QuestType::Hard);
}

TEST_F(QuestPanelTest, AnEventRowCountsDownToItsEndOnceAndStops)
{
    Open(Every);
    Tap("ButtonEventQuest");
    Settle();
    ToTheTop();
    auto* row = RowOf(22);
    ASSERT_TRUE(row);
    // Opening the menu took part of the first second, so 29 whole seconds are left of the 30.
    EXPECT_EQ(Text(row->remainTimeText), "あと 29秒");
    EXPECT_TRUE(row->IsCountingDown());
    auto* endless = RowOf(21);
    EXPECT_FALSE(endless->remainTimePanel->ActiveSelf());
    EXPECT_FALSE(endless->IsCountingDown());

    // The row objects before the end, to show that an event running out neither rebuilds the list
    // nor swaps its views.
    auto const before = Rows();
    // Single seconds instead of one long step, so the countdown passes through its ticks and over
    // the end as it would in play.
    for (int second = 0; second < 30; ++second)
        world.engine.Step(1.0f);
    EXPECT_EQ(Text(row->remainTimeText), "開催期間終了");
    EXPECT_FALSE(row->IsCountingDown());
    // Ticks past the end change nothing: the same rows, the group still listed.
    for (int second = 0; second < 5; ++second)
        world.engine.Step(1.0f);
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(Text(row->remainTimeText), "開催期間終了");
    // Nine groups as at the start: the ended one goes at the next set-up, not in the middle of a
    // visit.
    EXPECT_EQ(panel->eventChapterGroupDatas.size(), 9u);
}

TEST_F(QuestPanelTest, AReusedRowShowsOnlyItsNewGroup)
{
    Open(Every);
    Tap("ButtonEventQuest");
    Settle();
    // Any row in sight will do, since its data is replaced at once.
    auto* row = Rows().front();
    EventQuestCellData first;
    first.ChapterGroupData = Data::DB::GetQuestChapterGroupData(23);
    EventQuestCellData second;
    second.ChapterGroupData = Data::DB::GetQuestChapterGroupData(24);
    // Reused before the first banner answered; the second answers at once.
    row->SetData(first);
    // The second call must cancel the interest in the first group's banner, which is still to be
    // answered.
    row->SetData(second);
    EXPECT_EQ(Text(row->loadingText), "E24");
    world.Frames(3);
    EXPECT_EQ(Text(row->loadingText), "E24") << "the first group's late answer is dropped";
    EXPECT_TRUE(row->loadingText->Object().ActiveSelf()) << "no banner came";
    EXPECT_FALSE(row->bannerPanel->ActiveSelf());
    // A row without a group is left empty; its tap does nothing.
    row->SetData(EventQuestCellData {});
    world.Frames(3);
    EXPECT_EQ(Text(row->loadingText), QuestSelectInfoPanel::LoadingText);
    // Calls the click handler directly; with no group to lead to, the event list stays.
    row->OnCellButtonClick();
    EXPECT_EQ(Shown(), Menus::Event);
}

TEST_F(QuestPanelTest, TheDriverSeesTheMenuWithItsRowsMarksAndCountdowns)
{
    using Lines = std::vector<std::string>;
    // A smaller set than in the other tests: events 20, 21 and 22, and no rank-up chapter, so the
    // rank-up entry is described as closed.
    Chapters("121,111,101,102,201,202,211,221");
    panel->Setup({}, std::nullopt);
    EXPECT_EQ(QuestPanelView::Describe(world.engine), Lines {}) << "invisible until shown";
    panel->Show();
    // Seven frames take the top menu past one 0.2 s tick of its countdown, as in the countdown
    // test.
    world.Frames(7);
    EXPECT_EQ(QuestPanelView::Describe(world.engine), Lines { "quest panel: top menu, event entry open (あと 29秒), rank-up entry closed" });

    Tap("ButtonMainQuest");
    Settle();
    // The mark ">" stands before the page in view. With nothing played that is the last of the
    // three, group 10.
    EXPECT_EQ(QuestPanelView::Describe(world.engine),
        (Lines { "quest panel: main groups, page 3/3", "  group 外伝, new", "  group 序章, clear", "> group 第一章, clear" }));

    Tap("ButtonBackTopMenu");
    Settle();
    Tap("ButtonEventQuest");
    Settle();
    // Three rows take 3 * 170 + 2 * 20 = 550 of the 1100, so all are in sight without scrolling.
    // Group 22 is down to 28 s because the menu changes took time, so a different animation length
    // or an extra step before this point can alter the expected text.
    EXPECT_EQ(QuestPanelView::Describe(world.engine),
        (Lines { "quest panel: event groups, 3 rows", "  row Normal_0 冬イベント, あと 1分", "  row Normal_1 高難度, new", "  row Normal_2 短期イベント, clear, あと 28秒" }));

    panel->EventQuestMenuSelected(Data::DB::GetQuestChapterGroupData(20));
    Settle();
    // The focus is on 202, the last page, as nothing was played. 201 was retired and so has no
    // mark, and the costs 1 and 2 come from the last digits of the ids.
    EXPECT_EQ(QuestPanelView::Describe(world.engine),
        (Lines { "quest panel: 冬イベント (event), page 2/2, あと 1分", "  chapter Chapter 201, 消費スタミナ: 1", "> chapter Chapter 202, 消費スタミナ: 2, clear" }));
}

}
}
