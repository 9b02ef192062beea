/*
 * Checks the swipe sectors as plain arithmetic, then the phase and position reads against a UI
 * scene with simulated presses. The touch input is driven by Press and Release, and each change is
 * read after an engine step.
 */
#include "foundation/inhouse/TouchUtil.h"

#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace Pellorin {
namespace {

using platform::engine::Vector2;
using platform::engine::Vector3;
using D = TouchDirectionFlags;

TEST(TouchUtil, SwipeDirectionsBySector)
{
    struct Case {
        float degrees;
        D direction;
    };
    // Each boundary appears twice, on the bound and 0.1 above it, which pins down that the upper
    // bound belongs to the lower sector.
    Case const sectors[] = {
        { 0.0f, D::Right }, { 22.5f, D::Right }, { 22.6f, D::RightUp }, { 67.5f, D::RightUp }, { 67.6f, D::Up },
        { 112.5f, D::Up }, { 112.6f, D::LeftUp }, { 157.5f, D::LeftUp }, { 157.6f, D::Left }, { 202.5f, D::Left },
        { 202.6f, D::LeftDown }, { 247.5f, D::LeftDown }, { 247.6f, D::Down }, { 292.5f, D::Down },
        { 292.6f, D::RightDown }, { 337.5f, D::RightDown }, { 337.6f, D::Right }, { 360.0f, D::Right },
    };
    for (auto const& c : sectors)
        EXPECT_EQ(TouchUtil::DirectionOfAngle(c.degrees), c.direction) << c.degrees << " degrees";

    struct Swipe {
        Vector2 end;
        D direction;
    };
    // The two Left swipes lie on either side of the jump in atan2, at about 179.4 and -179.4
    // degrees, and must still agree. The last two are shorter than the minimum length.
    Swipe const swipes[] = {
        { { 10.0f, 10.0f }, D::RightUp },
        { { 0.0f, -10.0f }, D::Down },
        { { -10.0f, 0.1f }, D::Left },
        { { -10.0f, -0.1f }, D::Left },
        { { 0.0f, 0.0f }, D::None },
        { { 0.000001f, 0.0f }, D::None },
    };
    for (auto const& s : swipes)
        EXPECT_EQ(TouchUtil::GetTouchDirection(Vector2 {}, s.end), s.direction) << s.end.x << "," << s.end.y;
    // Only y differs once z is dropped, so the angle is 90 degrees.
    EXPECT_EQ(TouchUtil::GetTouchDirection(Vector3 { 1.0f, 1.0f, 5.0f }, Vector3 { 1.0f, 9.0f, -5.0f }), D::Up);
    EXPECT_TRUE(HasFlag(D::Up | D::Down, D::Down));
}

TEST(TouchUtil, PhasesSayWhetherTheTouchIsOverTheUi)
{
    platform::ui::UiTestScene scene;
    scene.PlaceImage("Button", 100.0f, 100.0f, 200.0f, 100.0f).Object().AddComponent<platform::ui::Button>();
    auto& touch = platform::engine::GameService<platform::ui::TouchInput>(scene.engine);
    auto step = [&] { scene.engine.Step(platform::engine::TestFrameSeconds); };

    EXPECT_EQ(TouchUtil::GetTouch(), TouchInfo::None);
    EXPECT_EQ(TouchUtil::GetTouchPosition(), Vector3 {});
    touch.Press({ 150.0f, 150.0f });
    step();
    EXPECT_EQ(TouchUtil::GetTouch(), TouchInfo::UIBegan);
    touch.Release();
    step();
    EXPECT_EQ(static_cast<int>(TouchUtil::GetTouch()), 13);
    EXPECT_TRUE(TouchUtil::IsTouchScreen());
    // This read happens while the ended touch is still reported, so it stores (150, 150) as the
    // remembered position.
    EXPECT_EQ(TouchUtil::GetTouchPosition(), (Vector3 { 150.0f, 150.0f, 0.0f }));

    // This point is away from the button, so the phase comes without the offset. The position of
    // this second touch is never read while it lasts.
    touch.Press({ 700.0f, 900.0f });
    step();
    EXPECT_EQ(TouchUtil::GetTouch(), TouchInfo::Began);
    EXPECT_FALSE(TouchUtil::IsTouchScreen());
    touch.Release();
    step();
    EXPECT_EQ(TouchUtil::GetTouch(), TouchInfo::Ended);
    // An ended touch is reported for one frame; after the next step there is none.
    step();
    EXPECT_EQ(TouchUtil::GetTouch(), TouchInfo::None);
    EXPECT_EQ(TouchUtil::GetTouchPosition(), Vector3 {});
    EXPECT_EQ(TouchUtil::TouchPosition(), (Vector3 { 150.0f, 150.0f, 0.0f })) << "kept from the last read with a touch";
    EXPECT_EQ(TouchUtil::GetTouchWorldPosition(nullptr), Vector3 {});
}

}
}
