/*
 * Drives the paged scroll view inside a real engine and checks which page it reports, where its
 * content rests and where its pages lie. Build makes the scene and returns an initialised view;
 * the tests then turn pages by call, by drag or by timer and step frames where movement or waiting
 * matters. A listener added in Build collects the reported indices in `events`, which Build
 * empties before it returns, so a test compares only what it caused itself.
 */
#include "ui/SelectableScrollRect.h"

#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using platform::engine::Engine;

// A rectangle of `size` centred in its parent.
platform::ui::RectTransform& Rect(Engine& engine, std::string name, platform::engine::SceneObject* parent, platform::engine::Vector2 size)
{
    auto& rect = static_cast<platform::ui::RectTransform&>(engine.CreateObject<platform::ui::RectTransform>(std::move(name), parent).GetTransform());
    rect.SetSizeDelta(size);
    return rect;
}

class SelectableScrollRectTest : public ::testing::Test {
protected:
    // The page objects are put under the content before the view is initialised, because the view
    // takes its pages from the content's children. A test may call this again: the new view gets a
    // canvas of its own but shares the engine and `events` with the earlier one.
    SelectableScrollRect& Build(int pageCount, bool loop, SelectableScrollRect::Direction direction = SelectableScrollRect::Direction::Horizontal,
        float pageSize = 100.0f)
    {
        engine.Log().SetEcho(false);
        auto& canvasRect = Rect(engine, "Canvas", nullptr, { 0.0f, 0.0f });
        canvasRect.SetAnchorMin({ 0.0f, 0.0f });
        canvasRect.SetAnchorMax({ 1.0f, 1.0f });
        auto& canvas = canvasRect.Object();
        canvas.AddComponent<platform::ui::Canvas>();
        auto& view = Rect(engine, "View", &canvas, { 600.0f, 400.0f }).Object();
        auto& scroll = view.AddComponent<platform::ui::ScrollRect>();
        auto& content = Rect(engine, "Content", &view, { 100.0f, 100.0f });
        scroll.SetContent(&content);
        for (int i = 0; i < pageCount; ++i)
            Rect(engine, "Page" + std::to_string(i), &content.Object(), { 100.0f, 100.0f });
        auto& paged = view.AddComponent<SelectableScrollRect>();
        paged.scrollRect = &scroll;
        paged.direction = direction;
        paged.pageSize = pageSize;
        paged.OnPageChanged.AddListener([this](std::int32_t page) { events.push_back(page); });
        paged.Loop().SetValue(loop); // the watch re-initialises the view
        // The flag starts as false, so without looping it has not changed here, and the view is
        // initialised by a direct call instead.
        if (!loop)
            paged.Initialize();
        events.clear();
        return paged;
    }
    // Long enough for a snap of one page to finish, including the fold back to page 0.
    void Rest() { platform::engine::StepFrames(engine, 90); }

    Engine engine;
    std::vector<std::int32_t> events;
};

TEST_F(SelectableScrollRectTest, WrapAndPageIndex)
{
    struct Case {
        std::int32_t n;
        std::int32_t length;
        std::int32_t wrapped;
    };
    // A negative n needs the second addition: -4 mod 3 is -1 in C++, plus 3 is 2, and 2 mod 3
    // stays 2. A length of 0 must give 0 before any division.
    Case const cases[] = { { 0, 0, 0 }, { 5, 0, 0 }, { -1, 3, 2 }, { -4, 3, 2 }, { 5, 3, 2 }, { 3, 3, 0 }, { -2, 2, 0 }, { -3, 2, 1 } };
    for (auto const& c : cases)
        EXPECT_EQ(SelectableScrollRect::Wrap(c.n, c.length), c.wrapped) << c.n << " in " << c.length;

    auto& paged = Build(4, true);
    paged.isLoopTwo = true;
    struct Index {
        std::int32_t pageIndex;
        std::int32_t shown;
    };
    // The four list pages are two pages given twice, so the shown index wraps at 2 and not at 4: 3
    // shows as 1, and -1 shows as 1 too. The index is written directly, so no page turn is
    // involved.
    Index const indices[] = { { 0, 0 }, { 1, 1 }, { 2, 0 }, { 3, 1 }, { -1, 1 }, { -2, 0 } };
    for (auto const& i : indices) {
        paged.pageIndex = i.pageIndex;
        EXPECT_EQ(paged.PageIndex(), i.shown) << i.pageIndex;
    }
    EXPECT_EQ(paged.PageCount(), 2);
}

TEST_F(SelectableScrollRectTest, LoopingOverThreePagesComesBackToTheFirst)
{
    auto& paged = Build(3, true);
    for (int i = 0; i < 3; ++i) {
        paged.NextPage();
        Rest();
    }
    // The third turn takes pageIndex to 3, reported as 3 mod 3 = 0 while the content still moves
    // towards -300. The second 0 comes from the fold, which puts pageIndex and the content back to
    // 0.
    EXPECT_EQ(events, (std::vector<std::int32_t> { 1, 2, 0, 0 })) << "at rest on the first again it reports 0 a second time";
    EXPECT_EQ(paged.pageIndex, 0);
    EXPECT_EQ(paged.ContentPosition(), 0.0f);
    EXPECT_EQ(paged.Pages()[0]->AnchoredPosition().x, 0.0f);
}

TEST_F(SelectableScrollRectTest, TheFoldBackToTheFirstPageKeepsItsNeighboursInTheSameFrame)
{
    auto& paged = Build(3, true);
    paged.JumpTo(2);
    events.clear();
    paged.NextPage();
    // Step until the frame in which the view folds back to page 0.
    for (int frame = 0; frame < 90 && events.size() < 2; ++frame)
        platform::engine::StepFrames(engine, 1);
    ASSERT_EQ(events, (std::vector<std::int32_t> { 0, 0 }));
    EXPECT_EQ(paged.ContentPosition(), 0.0f);
    EXPECT_EQ(paged.Pages()[0]->AnchoredPosition().x, 0.0f);
    EXPECT_EQ(paged.Pages()[2]->AnchoredPosition().x, -100.0f) << "C stays before A, with no frame in between";
    EXPECT_EQ(paged.Pages()[1]->AnchoredPosition().x, 100.0f);
}

TEST_F(SelectableScrollRectTest, ALoopingViewOfOnePageKeepsItWhereTheViewRests)
{
    auto& paged = Build(1, true);
    platform::engine::StepFrames(engine, 1);
    EXPECT_EQ(paged.Pages()[0]->AnchoredPosition().x, 0.0f) << "its own neighbour, but never moved off the view";
    paged.NextPage();
    // The content travels from 0 towards -100, and beyond -50 the nearest page is index 1. Waiting
    // for -60 is therefore clearly past the switch, when the single page has moved to 1 * 100 =
    // 100.
    for (int frame = 0; frame < 90 && paged.ContentPosition() > -60.0f; ++frame)
        platform::engine::StepFrames(engine, 1);
    EXPECT_EQ(paged.Pages()[0]->AnchoredPosition().x, 100.0f) << "past half way it waits as the next page";
    Rest();
    EXPECT_EQ(paged.ContentPosition(), 0.0f);
    EXPECT_EQ(paged.Pages()[0]->AnchoredPosition().x, 0.0f);

    // With page 1 current, page 0 is both the previous page (position 0) and the next one
    // (position 200). It can only be in one place, and the next one wins.
    auto& two = Build(2, true);
    two.JumpTo(1);
    EXPECT_EQ(two.Pages()[1]->AnchoredPosition().x, 100.0f);
    EXPECT_EQ(two.Pages()[0]->AnchoredPosition().x, 200.0f) << "with two pages the one neighbour waits after the current page";
}

TEST_F(SelectableScrollRectTest, TheFirstPageMovesAfterTheLastWhileLooping)
{
    auto& paged = Build(3, true);
    paged.JumpTo(2);
    // The content moves against the pages: page 2 lies at 200, so the content rests at -200.
    EXPECT_EQ(paged.ContentPosition(), -200.0f);
    paged.NextPage();
    platform::engine::StepFrames(engine, 1);
    // The index is now 3, which is page 0 again, so that page is laid at 3 * 100 instead of its
    // own 0.
    EXPECT_EQ(paged.Pages()[0]->AnchoredPosition().x, 300.0f) << "page A waits after C";
}

TEST_F(SelectableScrollRectTest, WithoutLoopingTheEndsHold)
{
    auto& paged = Build(3, false);
    paged.JumpTo(2);
    events.clear();
    EXPECT_FALSE(paged.IsNextPage());
    paged.NextPage();
    // 7 is clamped to 2, the current page, so nothing changes. The later -3 is clamped to 0, which
    // is a change from 2 and is reported once.
    paged.SetPageIndex(7);
    EXPECT_EQ(paged.pageIndex, 2);
    EXPECT_TRUE(events.empty()) << "a clamp to the current page reports nothing";
    paged.SetPageIndex(-3);
    EXPECT_EQ(paged.pageIndex, 0);
    EXPECT_EQ(events, std::vector<std::int32_t> { 0 });
    EXPECT_FALSE(paged.IsPreviousPage());
}

TEST_F(SelectableScrollRectTest, TwoPagesGivenTwiceCountAsTwo)
{
    auto& paged = Build(4, true);
    paged.isLoopTwo = true;
    for (int i = 0; i < 3; ++i)
        paged.NextPage();
    EXPECT_EQ(events, (std::vector<std::int32_t> { 1, 2, 3 })) << "the event counts the four list pages";
    EXPECT_EQ(paged.PageCount(), 2);
    // pageIndex is 3 after three turns; with two real pages that is 3 mod 2 = 1, although the last
    // event said 3.
    EXPECT_EQ(paged.PageIndex(), 1);
}

TEST_F(SelectableScrollRectTest, PagesGivenAgainStayAndTheRestAreDestroyed)
{
    auto& paged = Build(3, false);
    auto const old = paged.Pages();
    ASSERT_EQ(old.size(), 3u);
    auto* content = paged.ScrollContent();
    auto* made = &Rect(engine, "Made", &content->Object(), { 100.0f, 100.0f });
    // This reference turns false once its object is destroyed, so it can be tested after the raw
    // pointer in `old` has become unusable.
    platform::engine::Ref<platform::ui::RectTransform> dropped(old[1]);
    // A rebuild on old pages, in another order, with one made anew.
    paged.SetPages(std::vector<platform::ui::RectTransform*> { old[2], made, old[0] });
    // A destroyed page may leave the scene only with the next frame, so one is stepped before
    // looking.
    platform::engine::StepFrames(engine, 1);
    EXPECT_FALSE(dropped) << "the page not given again is destroyed";
    ASSERT_EQ(paged.Pages(), (std::vector<platform::ui::RectTransform*> { old[2], made, old[0] }));
    std::vector<float> positions;
    for (auto* page : paged.Pages())
        positions.push_back(page->AnchoredPosition().x);
    EXPECT_EQ(positions, (std::vector<float> { 0.0f, 100.0f, 200.0f }));
    EXPECT_EQ(content->Object().Children().size(), 3u);
    // Nothing given: every page goes.
    paged.ClearPages();
    platform::engine::StepFrames(engine, 1);
    EXPECT_TRUE(content->Object().Children().empty());
    EXPECT_EQ(paged.PageCount(), 0);
}

TEST_F(SelectableScrollRectTest, AFlickChangesAPageOnlyPastTheThreshold)
{
    struct Case {
        float dragX;
        std::int32_t page;
    };
    // The drag must be longer than 100, not equal to it: -100 stays on page 1 while -101 goes on
    // to page 2. Dragging left goes forward and dragging right goes back.
    Case const cases[] = { { -100.0f, 1 }, { -101.0f, 2 }, { 100.0f, 1 }, { 101.0f, 0 } };
    auto& paged = Build(3, false);
    paged.isFlickInteraction = true;
    paged.JumpTo(1);
    for (auto const& c : cases) {
        // Each case starts from the middle page again, so there is room to move in both
        // directions.
        paged.JumpTo(1);
        platform::ui::PointerEventData data;
        data.pressPosition = { 500.0f, 900.0f };
        data.position = { 500.0f + c.dragX, 900.0f };
        paged.OnBeginDrag(data);
        EXPECT_FALSE(paged.IsDragSetPageIndex()) << "in flick mode the finger is not followed";
        paged.OnEndDrag(data);
        EXPECT_EQ(paged.pageIndex, c.page) << "drag of " << c.dragX;
    }
}

TEST_F(SelectableScrollRectTest, AVerticalFlickReadsTheDistanceDownwards)
{
    auto& paged = Build(3, false, SelectableScrollRect::Direction::Vertical);
    paged.isFlickInteraction = true;
    platform::ui::PointerEventData data;
    data.pressPosition = { 500.0f, 900.0f };
    // 1001 - 900 = 101, just past the threshold. Vertical pages are laid downwards, which is why
    // page 1 sits at y = -100.
    data.position = { 500.0f, 1001.0f };
    paged.OnEndDrag(data);
    EXPECT_EQ(paged.pageIndex, 1) << "an upward drag goes on to the next page";
    EXPECT_EQ(paged.Pages()[1]->AnchoredPosition().y, -100.0f);
}

TEST_F(SelectableScrollRectTest, APageSizeOfZeroNeverDividesByZero)
{
    // With no distance between pages, the nearest page cannot be found by dividing the content
    // position by the page size. Turning a page must still work and leave finite positions.
    auto& paged = Build(3, true, SelectableScrollRect::Direction::Horizontal, 0.0f);
    paged.NextPage();
    Rest();
    EXPECT_EQ(paged.ContentPosition(), 0.0f);
    EXPECT_EQ(paged.GetScrollRatio(), 0.0f);
    for (auto* page : paged.Pages())
        EXPECT_EQ(page->AnchoredPosition().x, 0.0f);
}

TEST_F(SelectableScrollRectTest, AutomaticPagingNeedsLoopingAndTwoPages)
{
    auto& single = Build(1, true);
    single.StartAutoNextPage(1.0f);
    EXPECT_FALSE(single.isAutoNextPage);

    platform::engine::GameEngine()->Step(0.0f);
    auto& paged = Build(3, true);
    paged.isFlickInteraction = true; // a drag that moves nothing, so only the timer turns pages
    // SetLoop puts a new flag in place of the one Build changed, so this checks that automatic
    // paging reads the current flag and not the one watched since creation.
    paged.SetLoop(false);
    paged.StartAutoNextPage(1.0f);
    EXPECT_FALSE(paged.isAutoNextPage) << "the new flag counts at once";
    paged.SetLoop(true);
    paged.StartAutoNextPage(1.0f);
    EXPECT_TRUE(paged.isAutoNextPage);
    // Just over the one second interval, so exactly one page is turned.
    platform::engine::StepFrames(engine, 31);
    EXPECT_EQ(paged.pageIndex, 1);
    platform::ui::PointerEventData data;
    paged.OnBeginDrag(data);
    // Longer than a whole interval, so a timer still running would have turned the page by now.
    platform::engine::StepFrames(engine, 40);
    EXPECT_EQ(paged.pageIndex, 1) << "a drag pauses the paging";
    EXPECT_TRUE(paged.isAutoNextPage);
    paged.OnEndDrag(data);
    platform::engine::StepFrames(engine, 31);
    EXPECT_EQ(paged.pageIndex, 2) << "the end of the drag starts the interval again";

    std::vector<platform::ui::RectTransform*> none;
    // An empty list leaves nothing to page through, so automatic paging is switched off and its
    // interval cleared as well. PageIndex then wraps by a count of 0 and gives 0.
    paged.SetPages(none);
    EXPECT_FALSE(paged.isAutoNextPage);
    EXPECT_EQ(paged.autoNextPageTime, 0.0f);
    EXPECT_EQ(paged.PageCount(), 0);
    EXPECT_EQ(paged.PageIndex(), 0);
}

}
}
