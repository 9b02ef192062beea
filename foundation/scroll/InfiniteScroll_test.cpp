/*
 * Drives an InfiniteScroll, and in one test its ItemControllerLimited, inside a small engine, and
 * checks pool size, recycling and hiding. The fixture builds a scroll view, a content object and a
 * "Row" template; a test then calls SetupDrawing and moves the content with ScrollTo, which runs
 * one frame so that the list can react. Indices collect in `raised` when the list raises its event
 * and in `drawn` when a row draws, and the tests compare both with hand-counted sequences.
 */
#include "foundation/scroll/IInfiniteScrollItem.h"
#include "foundation/scroll/InfiniteScroll.h"
#include "foundation/scroll/ItemControllerLimited.h"
#include "platform/engine/TestSupport.h"
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

using namespace InfiniteScrollUI;
using namespace platform;
using platform::engine::Engine;
using platform::engine::SceneObject;
using platform::ui::RectTransform;

namespace {

// A row view that draws its entry by calling the list's callback.
struct Row : engine::Component, IInfiniteScrollItem {
    void UpdateItem(std::int32_t count, SceneObject* item) override
    {
        if (onUpdate)
            onUpdate(count, item);
    }
    void SetOnUpdateItem(std::function<void(std::int32_t, SceneObject*)> callback) override { onUpdate = std::move(callback); }
    std::function<void(std::int32_t, SceneObject*)> onUpdate;
};

struct ScrollTest : ::testing::Test {
    ScrollTest()
    {
        engine.Log().SetEcho(false);
        engine.RegisterTemplate("Row", [this](Engine& e, SceneObject* parent) {
            auto& row = e.CreateObject<RectTransform>("Row", parent);
            // rowHeight is read each time a row is made, so a test can change it any time before
            // its set-up.
            static_cast<RectTransform&>(row.GetTransform()).SetSizeDelta({ 300.0f, rowHeight });
            row.AddComponent<Row>();
            return &row;
        });
        auto& view = engine.CreateObject<RectTransform>("ScrollView");
        scrollRect = &view.AddComponent<ui::ScrollRect>();
        auto& contentObject = engine.CreateObject<RectTransform>("Content", &view);
        content = static_cast<RectTransform*>(&contentObject.GetTransform());
        scroll = &contentObject.AddComponent<InfiniteScroll>();
        scroll->itemPrototype = "Row";
        // Setup itself raises nothing here; only recycling and RedrawItems do.
        scroll->onUpdateItem.AddListener([this](std::int32_t index, SceneObject*) { raised.push_back(index); });
    }

    void SetupDrawing(std::int32_t entries)
    {
        scroll->Setup(entries, [this](std::int32_t index, SceneObject* item) {
            drawn.push_back(index);
            item->SetTag(std::to_string(index));
        });
    }
    // Scrolls the (vertical) content `distance` down the list (it moves up)
    // and lets a frame run.
    void ScrollTo(float distance)
    {
        // The list reads a vertical position as minus y, so a distance of 201 reaches it as -201.
        content->SetAnchoredPosition({ 0.0f, distance });
        engine.Step(engine::TestFrameSeconds);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (auto const& item : scroll->ItemList())
            names.push_back(item->Object().Name());
        return names;
    }

    Engine engine;
    float rowHeight = 100.0f;
    ui::ScrollRect* scrollRect = nullptr;
    RectTransform* content = nullptr;
    InfiniteScroll* scroll = nullptr;
    std::vector<std::int32_t> raised;
    // Filled only when something calls the row's UpdateItem. The list never does so itself; the
    // limiter does, so this stays empty in tests without one.
    std::vector<std::int32_t> drawn;
};

TEST_F(ScrollTest, SetupBuildsAPoolOfAtMostNineNamedViewsAtTheirSlots)
{
    struct Case {
        std::int32_t entries;
        std::size_t views;
    };
    // The order matters: the set-up for 3 entries lowers the pool field to 3, and the one for 50
    // must still arrive at 9.
    for (auto const& c : std::vector<Case> { { 3, 3 }, { 50, 9 }, { 0, 0 } }) {
        SCOPED_TRACE(c.entries);
        scroll->Clear();
        SetupDrawing(c.entries);
        ASSERT_EQ(scroll->ItemList().size(), c.views);
        std::int32_t slot = 0;
        for (auto const& item : scroll->ItemList()) {
            EXPECT_EQ(item->Object().Name(), std::to_string(slot));
            EXPECT_EQ(item->AnchoredPosition().y, -100.0f * static_cast<float>(slot));
            EXPECT_EQ(item->Object().Parent(), &scroll->Object());
            ++slot;
        }
        engine.Step(engine::TestFrameSeconds);
    }
    EXPECT_EQ(scroll->itemScale(), 100.0f);
    EXPECT_FALSE(scrollRect->Horizontal());
    EXPECT_TRUE(scrollRect->Vertical());
    EXPECT_EQ(scrollRect->Content(), content);
}

TEST_F(ScrollTest, ForwardRecyclingPastTwoPitchesGivesTheNextEntriesAndBackNeverGoesNegative)
{
    SetupDrawing(50);
    ScrollTo(200.0f);
    EXPECT_TRUE(raised.empty()) << "exactly two pitches: nothing yet";
    // -201 is below -200, so the view of entry 0 takes entry 0 + 9 = 9 and moves to y -900. It
    // keeps its name, which is how the test recognises it.
    ScrollTo(201.0f);
    EXPECT_EQ(raised, std::vector<std::int32_t> { 9 });
    EXPECT_EQ(scroll->ItemList().back()->Object().Name(), "0");
    EXPECT_EQ(scroll->ItemList().back()->AnchoredPosition().y, -900.0f);
    ScrollTo(301.0f);
    EXPECT_EQ(raised, (std::vector<std::int32_t> { 9, 10 }));
    // Two views have moved, so the reference is -200. The differences -450, -350 and -250 each
    // move one more view, giving 11, 12 and 13, and -150 stops the loop at currentItemNo 5.
    ScrollTo(650.0f); // several at once
    EXPECT_EQ(raised, (std::vector<std::int32_t> { 9, 10, 11, 12, 13 }));
    EXPECT_EQ(scroll->CurrentItemNo(), 5);

    ScrollTo(-40.0f); // straight past the start in one frame, then an elastic pull
    EXPECT_EQ(scroll->CurrentItemNo(), 0) << "a jump back to the start brings the first entries back";
    ScrollTo(0.0f);
    EXPECT_EQ(scroll->CurrentItemNo(), 0);
    EXPECT_EQ(Names(), (std::vector<std::string> { "0", "1", "2", "3", "4", "5", "6", "7", "8" }));
    for (auto index : raised)
        EXPECT_GE(index, 0);

    // The jump back also raised indices, so only the last nine, those of this redraw, are
    // compared.
    scroll->RedrawItems();
    EXPECT_EQ(std::vector<std::int32_t>(raised.end() - 9, raised.end()), (std::vector<std::int32_t> { 0, 1, 2, 3, 4, 5, 6, 7, 8 }));
}

TEST_F(ScrollTest, TheLimiterHidesViewsPastTheLastEntryAndSizesTheContent)
{
    // Added before the set-up, because Setup looks up the setups on the content object when it
    // starts.
    auto& limiter = scroll->Object().AddComponent<ItemControllerLimited>();
    SetupDrawing(12);
    EXPECT_EQ(limiter.max, 12);
    EXPECT_EQ(content->SizeDelta().y, 1200.0f);
    EXPECT_EQ(scrollRect->GetMovementType(), ui::ScrollRect::MovementType::Elastic);
    EXPECT_EQ(drawn, (std::vector<std::int32_t> { 0, 1, 2, 3, 4, 5, 6, 7, 8 }));

    drawn.clear();
    // Five views move, to 9 through 13. With max 12 only 9, 10 and 11 are drawn; the other two are
    // still placed at their slots, which is how they are found below.
    ScrollTo(601.0f); // entries 9 to 13 come into the pool
    EXPECT_EQ(drawn, (std::vector<std::int32_t> { 9, 10, 11 }));
    std::vector<float> hidden;
    for (auto const& item : scroll->ItemList()) {
        if (!item->Object().ActiveSelf())
            hidden.push_back(item->AnchoredPosition().y);
    }
    EXPECT_EQ(hidden, (std::vector<float> { -1200.0f, -1300.0f })) << "the views at entries 12 and 13 are hidden";

    // A second set-up draws each view once, not once per set-up.
    scroll->Clear();
    engine.Step(engine::TestFrameSeconds);
    SetupDrawing(12);
    drawn.clear();
    ScrollTo(201.0f);
    // A listener added again by the second set-up would make this 9, 9.
    EXPECT_EQ(drawn, std::vector<std::int32_t> { 9 });
}

TEST_F(ScrollTest, ALaterSetupUsesTheConfiguredPoolSizeAgain)
{
    SetupDrawing(3);
    scroll->Clear();
    engine.Step(engine::TestFrameSeconds);
    SetupDrawing(40);
    EXPECT_EQ(scroll->ItemList().size(), 9u);
}

TEST_F(ScrollTest, ZeroSizeItemsAreNotRecycledInsteadOfSpinning)
{
    // With no height and no offset the pitch is 0. At position -500 the forward test would stay
    // true however often a view moved, so the frame must return before the loop.
    rowHeight = 0.0f;
    SetupDrawing(20);
    ScrollTo(500.0f);
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(engine.Log().Contains("have no size"));
}

}
