// The raid's list kit over a real recycling list: the empty view, the row
// heights and the fallback, the views' templates and names, one
// registration, the reload position, a pool per template, and the notice to
// a recycled view.

#include "platform/assets/Asset.h"
#include "platform/assets/LocalStore.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "raid/parts/RaidListSource.h"
#include "raid/testing/RaidWorld.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <set>

namespace Brenmar::Menu {
namespace {

using Testing::RaidWorld;

// A minimal row type for the kit: CellSize and Kind are the two calls RaidListSource makes on a
// row. Kind returns a view into the row's own string, so it holds good only while that row stays
// in the list.
struct Row {
    std::string kind;
    float height;
    float CellSize() const { return height; }
    std::string_view Kind() const { return kind; }
};




class RaidListSourceTest : public ::testing::Test {
protected:
    // Wires a source by hand as Install does for a controller, but with test templates and
    // recording callbacks. The template names match the row kinds, since the source builds its
    // path from "ListTest/" plus Kind.
    RaidListSourceTest()
    {
        auto& store = platform::engine::GameService<platform::assets::LocalStore>(world.engine);
        auto add = [&](std::string const& name, char const* root) {
            store.Add("ListTest", platform::assets::Asset::Make(name, std::make_shared<platform::assets::ObjectTemplate const>(name, boost::json::parse(root).as_object())));
        };
        add("Normal", R"({"name":"Normal","rect":{"sizeDelta":[600,100]}})");
        add("Header", R"({"name":"Header","rect":{"sizeDelta":[600,60]}})");
        // The viewport is stretched over the whole list, so 400 units of rows are in sight. The
        // tests rely on that: rows 100 high show four at a time.
        add("List", R"({"name":"List","rect":{"sizeDelta":[600,400]},"components":[{"type":"ScrollRect","content":"Viewport/Content","viewport":"Viewport","horizontal":false}],
            "children":[{"name":"Viewport","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},"children":[{"name":"Content","rect":{"sizeDelta":[600,0]}}]},
                        {"name":"Empty","rect":{"sizeDelta":[600,100]}}]})");
        auto* root = PartTemplate::Instantiate(world.engine, "ListTest/List", world.controller->goOverlayMenuRoot.Get());
        auto* scroll = root->GetComponent<platform::ui::ScrollRect>();
        auto& list = root->AddComponent<RecyclingListView>();
        list.scrollRect = scroll;
        // The empty view sits beside the list, not inside it.
        auto* empty = root->Find("Empty");
        // SetDataList switches off the list's own object when there are no rows. An empty view
        // left as its child would vanish with it.
        empty->SetParent(world.controller->goOverlayMenuRoot.Get());
        source.view = &list;
        source.emptyView = empty;
        // No row in these tests is 77 high, so a size of 77 can only have come from the fallback.
        source.fallbackCellSize = 77.0f;
        source.templateFolder = "ListTest/";
        // The source names a view before it calls setupCell, so the entry holds the new row's
        // name, such as "Normal_3@3". A name that lagged behind its index would show up here.
        source.setupCell = [this](platform::engine::SceneObject& view, Row const&, std::int32_t index) {
            drawn.push_back(view.Name() + "@" + std::to_string(index));
        };
        // A view keeps its old name until it is handed out again, so this records the row that has
        // just left sight.
        source.onCellRecycled = [this](platform::engine::SceneObject& view) { recycled.push_back(view.Name()); };
    }

    static std::vector<Row> Normals(int count, float height = 100.0f) { return std::vector<Row>(static_cast<std::size_t>(count), Row { "Normal", height }); }
    // Names of the views now in sight, in the order the list walks them. The expectations compare
    // whole vectors, so order counts as well as content.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> names;
        for (auto const& [index, view] : source.view->ActiveCellViews())
            names.push_back(view->Name());
        return names;
    }

    // Declared before the source so that it is destroyed after it: the source's destructor still
    // reaches for the list view, which lives in this world's engine.
    RaidWorld world;
    RaidListSource<Row> source;
    std::vector<std::string> drawn;
    std::vector<std::string> recycled;
};

TEST_F(RaidListSourceTest, NoRowsShowTheEmptyViewAndRowsTheList)
{
    source.SetDataList({});
    EXPECT_TRUE(source.emptyView->ActiveSelf());
    EXPECT_FALSE(source.view->Object().ActiveSelf());
    EXPECT_TRUE(Shown().empty());
    source.SetDataList(Normals(2));
    EXPECT_FALSE(source.emptyView->ActiveSelf());
    EXPECT_TRUE(source.view->Object().ActiveSelf());
    EXPECT_EQ(Shown(), (std::vector<std::string> { "Normal_0", "Normal_1" }));
}

TEST_F(RaidListSourceTest, SizesViewsAndTheOneRegistration)
{
    // The heights add up to 380, under the 400 in sight, so the four rows are drawn at once and
    // the last one drawn is row 3.
    source.SetDataList({ Row { "Header", 60.0f }, Row { "Normal", 100.0f }, Row { "Normal", 100.0f }, Row { "Normal", 120.0f } });
    EXPECT_EQ(source.GetCellViewSize(0), 60.0f);
    EXPECT_EQ(source.GetCellViewSize(3), 120.0f);
    EXPECT_EQ(source.GetCellViewSize(4), 77.0f) << "past the end: the list's fallback";
    EXPECT_EQ(source.GetCellViewSize(-1), 77.0f);
    // The fixture sets no pastEndRow, so an index past the end yields no view at all.
    EXPECT_EQ(source.GetCellView(*source.view, 9), nullptr);
    EXPECT_EQ(Shown(), (std::vector<std::string> { "Header_0", "Normal_1", "Normal_2", "Normal_3" }));
    EXPECT_EQ(drawn.back(), "Normal_3@3");

    // A second list keeps the same source: nothing is taken again.
    RecyclingListView::DataSource* before = source.view->GetDataSource();
    source.SetDataList(Normals(3));
    EXPECT_EQ(source.view->GetDataSource(), before);
    EXPECT_EQ(Shown(), (std::vector<std::string> { "Normal_0", "Normal_1", "Normal_2" }));
}

// Counts how often a row view was switched off.
struct SwitchedOff : platform::engine::Component {
    int count { 0 };
    void OnDisable() override { ++count; }
};

TEST_F(RaidListSourceTest, AViewLeavingSightServesTheRowComingInWithoutSwitchingOff)
{
    // Adds up the counters of the views in sight. The counter component stays on a view while it
    // moves from row to row, so earlier switch-offs still count.
    auto off = [this] {
        int total = 0;
        for (auto const& [index, view] : source.view->ActiveCellViews())
            total += view->GetComponent<SwitchedOff>() ? view->GetComponent<SwitchedOff>()->count : 0;
        return total;
    };
    // Replaces the fixture's setupCell, so nothing goes to `drawn` in this test. A reused view is
    // set up again for its new row, hence the check before adding a second counter.
    source.setupCell = [](platform::engine::SceneObject& view, Row const&, std::int32_t) {
        if (!view.GetComponent<SwitchedOff>())
            view.AddComponent<SwitchedOff>();
    };
    source.SetDataList(Normals(20));
    std::set<platform::engine::SceneObject*> views;
    for (auto const& [index, view] : source.view->ActiveCellViews())
        views.insert(view);
    // Each step moves by one whole row: at 100, row 0 ends exactly at the top edge and leaves
    // while row 4 comes in. The incoming row must be served by one of the first four views.
    for (int step = 1; step <= 6; ++step) {
        source.SetScrollPosition(100.0f * static_cast<float>(step));
        for (auto const& [index, view] : source.view->ActiveCellViews())
            EXPECT_TRUE(views.contains(view)) << "row " << index << " got a view the list had not used";
    }
    EXPECT_EQ(Shown(), (std::vector<std::string> { "Normal_6", "Normal_7", "Normal_8", "Normal_9" }));
    EXPECT_EQ(off(), 0) << "a scroll by whole rows switches no view off";
    // Six steps push out rows 0 to 5, one notice each.
    EXPECT_EQ(recycled.size(), 6u) << "each row that left sight was told";
}

TEST_F(RaidListSourceTest, TheRowsInSightFollowScrollsAndJumpsBothWays)
{
    // Uneven rows, one of no height, in a 400 high list.
    std::vector<Row> rows;
    // The heights add up to 1380, so 980 is the furthest position that still fills the 400 in
    // sight. The row of no height starts and ends at 160.
    for (float height : { 60.0f, 100.0f, 0.0f, 100.0f, 120.0f, 100.0f, 30.0f, 250.0f, 100.0f, 100.0f, 80.0f, 100.0f, 100.0f, 40.0f, 100.0f })
        rows.push_back(Row { "Normal", height });
    source.SetDataList(rows);
    // The positions mix short steps, long jumps, moves back and requests past the end, so views
    // are gained and lost at both edges.
    for (float position : { 50.0f, 130.0f, 160.0f, 10000.0f, 260.0f, 0.0f, 700.0f, 690.0f, 5.0f, 1000.0f, 420.0f }) {
        source.SetScrollPosition(position);
        // Read back from the list rather than taken from the request, because 10000 and 1000 lie
        // past the end. The expected rows follow the position the list really took.
        float const top = source.ScrollPosition();
        std::vector<std::string> expected;
        float start = 0.0f;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Both comparisons are strict, so a row that merely touches an edge is out. At 160,
            // row 1 ends at the top edge and row 2 has no height there, so row 3 comes first; at
            // 130, row 2 lies inside and is expected.
            if (start + rows[i].height > top && start < top + 400.0f)
                expected.push_back("Normal_" + std::to_string(i));
            start += rows[i].height;
        }
        EXPECT_EQ(Shown(), expected) << "scrolled to " << position;
    }
}

TEST_F(RaidListSourceTest, AReloadKeepsItsPositionAndNoListReadsZero)
{
    source.SetDataList(Normals(20), 0.4f);
    EXPECT_FLOAT_EQ(source.NormalizedScrollPosition(), 0.4f);
    // Twenty rows of 100 make 2000, less the 400 in sight leaves 1600 to scroll, and 0.4 of that
    // is 640.
    EXPECT_FLOAT_EQ(source.ScrollPosition(), 0.4f * (2000.0f - 400.0f));
    // A source with no list view must still accept every call here: positions read 0, and the rows
    // are stored without a reload.
    RaidListSource<Row> unbound;
    EXPECT_EQ(unbound.NormalizedScrollPosition(), 0.0f);
    EXPECT_EQ(unbound.ScrollPosition(), 0.0f);
    unbound.SetDataList(Normals(1));
    unbound.RefreshActiveCellViews();
}

TEST_F(RaidListSourceTest, EachTemplateKeepsItsPoolAndARecycledViewIsTold)
{
    // Headers and normals alternate, 100 each: four rows in sight at a time.
    std::vector<Row> rows;
    // Even indices are headers and odd ones normals, which `collect` relies on to sort views by
    // template.
    for (int i = 0; i < 12; ++i)
        rows.push_back(Row { i % 2 == 0 ? "Header" : "Normal", 100.0f });
    source.SetDataList(rows);
    std::set<platform::engine::SceneObject*> headers;
    std::set<platform::engine::SceneObject*> normals;
    auto collect = [&] {
        for (auto const& [index, view] : source.view->ActiveCellViews())
            (index % 2 == 0 ? headers : normals).insert(view);
    };
    collect();
    // A jump of 400 replaces the whole screen: rows 0 to 3 leave and 4 to 7 come in, two of each
    // kind. Two views per template are enough only if the leaving ones return to their own pool
    // first.
    source.SetScrollPosition(400.0f);
    collect();
    source.SetScrollPosition(800.0f);
    collect();
    EXPECT_EQ(Shown(), (std::vector<std::string> { "Header_8", "Normal_9", "Header_10", "Normal_11" }));
    for (auto* view : headers)
        EXPECT_EQ(normals.count(view), 0u) << view->Name() << ": a view went to the other template's rows";
    EXPECT_EQ(headers.size(), 2u) << "the header rows reused their two views";
    EXPECT_EQ(normals.size(), 2u);
    EXPECT_FALSE(recycled.empty());
    EXPECT_EQ(recycled.front(), "Header_0") << "the first row to leave sight is told";

    // Cleared so that what follows records the redraw alone. The redraw finds each view's row by
    // the index the source remembered for it.
    drawn.clear();
    source.RefreshActiveCellViews();
    EXPECT_EQ(drawn, (std::vector<std::string> { "Header_8@8", "Normal_9@9", "Header_10@10", "Normal_11@11" }));
}

}
}
