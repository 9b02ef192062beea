// A scroll view at rest skips its late step's bounds work, so these check
// that a change under a resting content still brings it back in bounds.
#include "platform/ui/ScrollRect.h"

#include "platform/engine/TestSupport.h"
#include "platform/ui/UiTestScene.h"

#include <functional>
#include <gtest/gtest.h>

namespace platform::ui {
namespace {

TEST(ScrollRectAtRest, AChangeUnderTheContentStillBringsItBackInBounds)
{
    struct Case {
        char const* what;
        std::function<void(RectTransform& view, RectTransform& content)> change;
        float y;
    };
    Case const cases[] = {
        { "the content shrinks", [](RectTransform&, RectTransform& content) { content.SetSizeDelta({ 1080.0f, 850.0f }); }, -50.0f },
        { "code moves the content out", [](RectTransform&, RectTransform& content) { content.SetAnchoredPosition({ 0.0f, 300.0f }); }, 0.0f },
        { "the viewport grows", [](RectTransform& view, RectTransform&) { view.SetSizeDelta({ 1080.0f, 950.0f }); }, -50.0f },
        { "nothing changes", [](RectTransform&, RectTransform&) { }, -100.0f },
    };
    for (auto const& c : cases) {
        UiTestScene scene;
        auto& view = scene.Place("View", 0.0f, 0.0f, 1080.0f, 800.0f);
        auto& scroll = view.Object().AddComponent<ScrollRect>();
        auto& content = scene.Place("Content", 0.0f, -100.0f, 1080.0f, 1000.0f, &view.Object());
        scroll.SetContent(&content);
        scroll.SetHorizontal(false);
        scroll.SetInertia(false);
        scroll.SetMovementType(ScrollRect::MovementType::Clamped);
        engine::StepFrames(scene.engine, 3);
        ASSERT_FLOAT_EQ(content.AnchoredPosition().y, -100.0f) << "within bounds, at rest";

        c.change(view, content);
        engine::StepFrames(scene.engine, 1);
        EXPECT_FLOAT_EQ(content.AnchoredPosition().y, c.y) << c.what;
    }
}

}
}
