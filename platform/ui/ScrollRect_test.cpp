// A scroll view at rest skips its late step's bounds work, so these check
// that a change under a resting content still brings it back in bounds.
#include "platform/ui/ScrollRect.h"

#include "platform/engine/TestSupport.h"
#include "platform/ui/UiTestScene.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace platform::ui {
namespace {

// A clamped scroll view of 1080 × 800 over a 1000 high content placed 100 down.
template<typename TScroll>
struct ClampedScroll {
    // The order of these members matters: scene must exist before view is placed in it, and both
    // scroll and content are built from view. The structured bindings in the tests also take the
    // members in this order.
    UiTestScene scene;
    RectTransform& view { scene.Place("View", 0.0f, 0.0f, 1080.0f, 800.0f) };
    TScroll& scroll { view.Object().AddComponent<TScroll>() };
    RectTransform& content { scene.Place("Content", 0.0f, -100.0f, 1080.0f, 1000.0f, &view.Object()) };

    // Clamped has no spring-back time, so a test can expect the corrected position after a single
    // frame rather than wait for an elastic return.
    ClampedScroll()
    {
        scroll.SetContent(&content);
        scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    }
};

TEST(ScrollRectAtRest, AChangeUnderTheContentStillBringsItBackInBounds)
{
    struct Case {
        char const* what;
        std::function<void(RectTransform& view, RectTransform& content)> change;
        // The content's anchored y expected one frame after the change.
        float y;
    };
    // The expected values follow from a y range that runs from view height minus content height up
    // to 0. At the start that is 800 - 1000 = -200 to 0, so -100 is within it. Content of 850
    // gives 800 - 850 = -50, and a view of 950 gives 950 - 1000 = -50, so -100 is pulled up to -50
    // in both. A y of 300 is above the range and comes back to 0. The last case guards against a
    // late step that moves content already in bounds.
    Case const cases[] = {
        { "the content shrinks", [](RectTransform&, RectTransform& content) { content.SetSizeDelta({ 1080.0f, 850.0f }); }, -50.0f },
        { "code moves the content out", [](RectTransform&, RectTransform& content) { content.SetAnchoredPosition({ 0.0f, 300.0f }); }, 0.0f },
        { "the viewport grows", [](RectTransform& view, RectTransform&) { view.SetSizeDelta({ 1080.0f, 950.0f }); }, -50.0f },
        { "nothing changes", [](RectTransform&, RectTransform&) { }, -100.0f },
    };
    for (auto const& c : cases) {
        // Each case gets its own scene, so neither a moved content nor a remembered resting state
        // carries over from the case before.
        ClampedScroll<ScrollRect> placed;
        auto& [scene, view, scroll, content] = placed;
        scroll.SetHorizontal(false);
        // Without inertia no leftover velocity can move the content, so a change in y comes from
        // the bounds correction alone.
        scroll.SetInertia(false);
        // These frames let the scroll view come to rest before the change. Changing the content at
        // once would not test whether a view that skips its work notices.
        engine::StepFrames(scene.engine, 3);
        ASSERT_FLOAT_EQ(content.AnchoredPosition().y, -100.0f) << "within bounds, at rest";

        c.change(view, content);
        // One frame has to be enough: a resting state wrongly taken as still valid would leave the
        // content at its changed place.
        engine::StepFrames(scene.engine, 1);
        EXPECT_FLOAT_EQ(content.AnchoredPosition().y, c.y) << c.what;
    }
}

// The offset works out content bounds without rotations where nothing is
// rotated; it must come out as the one through the world (which a delta of
// -0 asks for) wherever the content and the view stand.
class OffsetProbe : public ScrollRect {
public:
    engine::Vector2 AtRest() const { return CalculateOffset({}); }
    // The two zeros compare equal, but the sign matters here: with plain zeros this would be the
    // same call as AtRest, and the test would compare a result with itself.
    engine::Vector2 ThroughTheWorld() const { return CalculateOffset({ -0.0f, -0.0f }); }
};

TEST(ScrollRectOffset, WithoutRotationsItIsTheOffsetThroughTheWorld)
{
    float const huge = std::numeric_limits<float>::max();
    struct Case {
        char const* what;
        std::function<void(RectTransform& view, RectTransform& content)> place;
    };
    // The cases cover both sides of the choice between the two calculations: plain moves, sizes
    // and scales, then rotations and values that are not finite, where the unrotated one has to
    // give way.
    Case const cases[] = {
        { "within bounds", [](RectTransform&, RectTransform&) { } },
        { "pulled below the top", [](RectTransform&, RectTransform& content) { content.SetAnchoredPosition({ 30.0f, -250.0f }); } },
        { "pushed past the end", [](RectTransform&, RectTransform& content) { content.SetAnchoredPosition({ -20.0f, 400.0f }); } },
        { "content smaller than the view", [](RectTransform&, RectTransform& content) { content.SetSizeDelta({ 500.0f, 300.0f }); } },
        { "content wider than the view, pushed left",
            [](RectTransform&, RectTransform& content) {
                // The content has 1500 - 1080 = 420 of sideways travel, so a shift of 600 to the
                // left takes it past its end.
                content.SetSizeDelta({ 1500.0f, 1000.0f });
                content.SetAnchoredPosition({ -600.0f, -100.0f });
            } },
        { "a corner on zero", [](RectTransform&, RectTransform& content) { content.SetAnchoredPosition({ 0.0f, 0.0f }); } },
        { "negative zeros", [](RectTransform&, RectTransform& content) { content.SetAnchoredPosition({ -0.0f, -0.0f }); } },
        { "scaled content", [](RectTransform&, RectTransform& content) { content.SetLocalScale({ 0.5f, 1.5f, 1.0f }); } },
        { "a flattened view", [](RectTransform& view, RectTransform&) { view.SetLocalScale({ 1.0f, 0.0f, 1.0f }); } },
        { "content turned a quarter",
            [](RectTransform&, RectTransform& content) { content.SetLocalRotation(engine::Quaternion::Euler({ 0.0f, 0.0f, 90.0f })); } },
        { "the view turned a little",
            [](RectTransform& view, RectTransform&) { view.SetLocalRotation(engine::Quaternion::Euler({ 0.0f, 0.0f, 10.0f })); } },
        { "tilted back", [](RectTransform&, RectTransform& content) { content.SetLocalRotation(engine::Quaternion::Euler({ 30.0f, 0.0f, 0.0f })); } },
        { "a scale past the floats",
            [huge](RectTransform&, RectTransform& content) {
                // A width of 1080 times this scale overflows a float to infinity, so the bounds
                // are no longer finite.
                content.SetLocalScale({ -huge, 1.0f, 1.0f });
                content.SetAnchoredPosition({ -30.0f, -100.0f });
            } },
        { "a turn of no length", [](RectTransform&, RectTransform& content) { content.SetLocalRotation({ 0.0f, 0.0f, 0.0f, 0.0f }); } },
    };
    // NaN is unequal even to itself, so two NaNs are matched explicitly. Everything else is
    // compared without a tolerance: the two calculations must agree exactly, though 0 and -0 count
    // as equal.
    auto same = [](float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    for (auto const& c : cases) {
        ClampedScroll<OffsetProbe> placed;
        auto& [scene, view, probe, content] = placed;
        // No frame is stepped after this, so the late step cannot bring the content back in bounds
        // before the offsets are read.
        c.place(view, content);
        auto const atRest = probe.AtRest();
        auto const expected = probe.ThroughTheWorld();
        EXPECT_TRUE(same(atRest.x, expected.x) && same(atRest.y, expected.y))
            << c.what << ": (" << atRest.x << ", " << atRest.y << ") instead of (" << expected.x << ", " << expected.y << ")";
    }
}

}
}
