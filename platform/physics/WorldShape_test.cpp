/*
 * Checks WorldShape's overlap, closest point and finiteness answers against worked values. The
 * overlap cases form a table: a row holds two shapes and the expected answer, and one test body
 * puts the question from both sides. The finiteness tests work in two ways: one writes a bad
 * number into a finished box, the other passes it to the factories and holds IsFinite and
 * IsFiniteAsMade to the same answer.
 */
#include "platform/physics/WorldShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace platform::physics {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Angles in degrees, one per axis.
Quaternion Turn(float x, float y, float z) { return Quaternion::Euler({ x, y, z }); }

struct OverlapCase {
    char const* name;
    WorldShape first;
    WorldShape second;
    bool overlaps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OverlapCase; a failing row then prints its name.
void PrintTo(OverlapCase const& c, std::ostream* os) { *os << c.name; }

class OverlapTable : public ::testing::TestWithParam<OverlapCase> { };

TEST_P(OverlapTable, EitherWayRound)
{
    auto const& row = GetParam();
    EXPECT_EQ(row.first.Overlaps(row.second), row.overlaps);
    // An answer that depends on which shape is asked, say ball against capsule but not capsule
    // against ball, fails here.
    EXPECT_EQ(row.second.Overlaps(row.first), row.overlaps);
}

// Most rows sit close to the limit. BallsTouching has centres 1.5 apart and radii adding to 1.5,
// so exact contact counts as overlap. BallAtBoxCorner is 0.3 off the corner on each axis, about
// 0.52 along the diagonal, between the radii 0.51 and 0.53. A box turned by 45 degrees reaches
// 0.707, which leaves 0.393 to the ball at 1.1 and 0.193 to the capsules at 0.9. The names become
// test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Pairs, OverlapTable,
    ::testing::Values(
        OverlapCase { "BallsTouching", WorldShape::Sphere({}, 1.0f), WorldShape::Sphere({ 1.5f, 0.0f, 0.0f }, 0.5f), true },
        OverlapCase { "BallsApart", WorldShape::Sphere({}, 1.0f), WorldShape::Sphere({ 1.51f, 0.0f, 0.0f }, 0.5f), false },
        OverlapCase { "BallBesideCapsule", WorldShape::Capsule({ 0.0f, -2.0f, 0.0f }, { 0.0f, 2.0f, 0.0f }, 0.5f), WorldShape::Sphere({ 0.9f, 1.5f, 0.0f }, 0.5f), true },
        OverlapCase { "BallPastCapsuleEnd", WorldShape::Capsule({ 0.0f, -2.0f, 0.0f }, { 0.0f, 2.0f, 0.0f }, 0.5f), WorldShape::Sphere({ 0.8f, 2.8f, 0.0f }, 0.5f), false },
        OverlapCase { "CapsulesCrossingClose", WorldShape::Capsule({ -2.0f, 0.0f, 0.0f }, { 2.0f, 0.0f, 0.0f }, 0.3f),
            WorldShape::Capsule({ 0.0f, -2.0f, 0.55f }, { 0.0f, 2.0f, 0.55f }, 0.3f), true },
        OverlapCase { "CapsulesCrossingApart", WorldShape::Capsule({ -2.0f, 0.0f, 0.0f }, { 2.0f, 0.0f, 0.0f }, 0.3f),
            WorldShape::Capsule({ 0.0f, -2.0f, 0.65f }, { 0.0f, 2.0f, 0.65f }, 0.3f), false },
        // Off the box's corner the ball must reach along the diagonal.
        OverlapCase { "BallAtBoxCorner", WorldShape::Box({}, {}, { 0.5f, 0.5f, 0.5f }), WorldShape::Sphere({ 0.8f, 0.8f, 0.8f }, 0.53f), true },
        OverlapCase { "BallOffBoxCorner", WorldShape::Box({}, {}, { 0.5f, 0.5f, 0.5f }), WorldShape::Sphere({ 0.8f, 0.8f, 0.8f }, 0.51f), false },
        // A turned box shows a corner where the plain one showed a face.
        OverlapCase { "BallAtTurnedBoxCorner", WorldShape::Box({}, Turn(0.0f, 0.0f, 45.0f), { 0.5f, 0.5f, 0.5f }), WorldShape::Sphere({ 0.0f, 1.1f, 0.0f }, 0.4f), true },
        OverlapCase { "CapsuleAlongBoxEdge", WorldShape::Box({}, Turn(0.0f, 45.0f, 0.0f), { 0.5f, 0.5f, 0.5f }),
            WorldShape::Capsule({ 0.0f, -3.0f, 0.9f }, { 0.0f, 3.0f, 0.9f }, 0.25f), true },
        OverlapCase { "CapsulePastBoxEdge", WorldShape::Box({}, Turn(0.0f, 45.0f, 0.0f), { 0.5f, 0.5f, 0.5f }),
            WorldShape::Capsule({ 0.0f, -3.0f, 0.9f }, { 0.0f, 3.0f, 0.9f }, 0.15f), false },
        // Their bounds meet, but turned 45 degrees the second box's edge stays clear of the first.
        OverlapCase { "TurnedBoxesClear", WorldShape::Box({}, {}, { 0.5f, 0.5f, 0.5f }),
            WorldShape::Box({ 1.2f, 1.2f, 0.0f }, Turn(0.0f, 0.0f, 45.0f), { 0.5f, 0.5f, 0.5f }), false },
        OverlapCase { "TurnedBoxesMeet", WorldShape::Box({}, {}, { 0.5f, 0.5f, 0.5f }),
            WorldShape::Box({ 1.2f, 0.0f, 0.0f }, Turn(0.0f, 0.0f, 45.0f), { 0.5f, 0.5f, 0.5f }), true },
        OverlapCase { "BoxesCornerToCorner", WorldShape::Box({}, {}, { 0.5f, 0.5f, 0.5f }), WorldShape::Box({ 0.99f, 0.99f, 0.99f }, {}, { 0.5f, 0.5f, 0.5f }), true }),
    [](auto const& info) { return std::string(info.param.name); });

TEST(WorldShapeTest, ClosestPointIsOnTheSurfaceOrThePointInside)
{
    auto const ball = WorldShape::Sphere({ 1.0f, 0.0f, 0.0f }, 0.5f);
    EXPECT_EQ(ball.ClosestPoint({ 3.0f, 0.0f, 0.0f }), Vector3(1.5f, 0.0f, 0.0f));
    // 0.2 from the centre is within the radius 0.5, so the point must come back unchanged, not
    // pushed out to the surface.
    EXPECT_EQ(ball.ClosestPoint({ 1.2f, 0.0f, 0.0f }), Vector3(1.2f, 0.0f, 0.0f));
    auto const box = WorldShape::Box({}, {}, { 0.5f, 1.0f, 0.5f });
    // Each axis is limited on its own: 2 becomes 0.5, 3 becomes 1, and 0 stays.
    EXPECT_EQ(box.ClosestPoint({ 2.0f, 3.0f, 0.0f }), Vector3(0.5f, 1.0f, 0.0f));
}


// Any one number that is not finite, wherever it sits, makes the shape not finite;
// large finite numbers do not.
TEST(WorldShapeTest, IsFiniteLooksAtEveryNumber)
{
    float const nan = std::nanf("");
    float const inf = INFINITY;
    auto const box = WorldShape::Box({ 1.0f, 2.0f, 3.0f }, Turn(0.0f, 30.0f, 0.0f), { 1e30f, 0.5f, 0.5f });
    EXPECT_TRUE(box.IsFinite());
    // 1e30 fits a float but its square does not, so a check that multiplied the numbers would fail
    // here. Carry looks only at the exponent: 226 for 1e30, where one more still leaves the sign
    // bit clear.
    EXPECT_TRUE(WorldShape::Capsule({ -1e30f, 0.0f, 0.0f }, { 1e30f, 0.0f, 0.0f }, 1e30f).IsFinite());
    std::vector<Vector3 WorldShape::*> const vectors { &WorldShape::a, &WorldShape::b, &WorldShape::halfSize };
    // Minus infinity is listed because its sign bit is already set; Carry masks that off first,
    // and only the full exponent of 255 carries back into it.
    for (float bad : { nan, inf, -inf }) {
        for (int axis = 0; axis < 3; ++axis) {
            for (auto member : vectors) {
                // A fresh copy each time, so the one bad number alone decides the answer.
                WorldShape shape = box;
                (axis == 0 ? (shape.*member).x : axis == 1 ? (shape.*member).y : (shape.*member).z) = bad;
                EXPECT_FALSE(shape.IsFinite()) << bad << " on axis " << axis;
            }
            // Only the extents are spoiled: IsFinite reads those from the bounds, not the centre.
            WorldShape shape = box;
            (axis == 0 ? shape.bounds.extents.x : axis == 1 ? shape.bounds.extents.y : shape.bounds.extents.z) = bad;
            EXPECT_FALSE(shape.IsFinite()) << bad << " in the bounds on axis " << axis;
        }
        for (float Quaternion::*part : { &Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w }) {
            WorldShape shape = box;
            shape.rotation.*part = bad;
            EXPECT_FALSE(shape.IsFinite()) << bad << " in the rotation";
        }
        WorldShape shape = box;
        // A box has no use for its radius, but IsFinite reads every kind's fields; IsFiniteAsMade
        // would skip this one.
        shape.radius = bad;
        EXPECT_FALSE(shape.IsFinite()) << bad << " as the radius";
    }
}


// The shortened check of made shapes: a number that is not finite in any input
// of a factory shows in the numbers that kind uses, as in the full check.
TEST(WorldShapeTest, IsFiniteAsMadeAgreesForEveryFactoryInput)
{
    float const nan = std::nanf("");
    float const inf = INFINITY;
    // Takes the vector by value and returns it with one axis replaced, so the caller's numbers
    // stay as they were.
    auto at = [](Vector3 v, int axis, float bad) {
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = bad;
        return v;
    };
    // The two finite values guard against a check that rejects too much.
    for (float bad : { 0.5f, 1e30f, nan, inf, -inf }) {
        bool const finite = std::isfinite(bad);
        std::vector<std::pair<std::string, WorldShape>> shapes { { "sphere radius", WorldShape::Sphere({ 1.0f, 2.0f, 3.0f }, bad) },
            { "capsule radius", WorldShape::Capsule({}, { 0.0f, 1.0f, 0.0f }, bad) } };
        for (int axis = 0; axis < 3; ++axis) {
            std::string const on = " on axis " + std::to_string(axis);
            shapes.emplace_back("sphere centre" + on, WorldShape::Sphere(at({ 1.0f, 2.0f, 3.0f }, axis, bad), 0.5f));
            shapes.emplace_back("capsule first end" + on, WorldShape::Capsule(at({}, axis, bad), { 0.0f, 1.0f, 0.0f }, 0.5f));
            // A NaN here can be missing from the bounds: std::min and std::max keep their first
            // argument when a comparison with NaN is false, which leaves -0.5 and 0.5 from the
            // first end. The check must therefore read b itself.
            shapes.emplace_back("capsule second end" + on, WorldShape::Capsule({}, at({ 0.0f, 1.0f, 0.0f }, axis, bad), 0.5f));
            shapes.emplace_back("box centre" + on, WorldShape::Box(at({}, axis, bad), Turn(0.0f, 30.0f, 0.0f), { 0.5f, 0.5f, 0.5f }));
            shapes.emplace_back("box size" + on, WorldShape::Box({}, Turn(0.0f, 30.0f, 0.0f), at({ 0.5f, 0.5f, 0.5f }, axis, bad)));
        }
        for (float Quaternion::*part : { &Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w }) {
            Quaternion rotation = Turn(0.0f, 30.0f, 0.0f);
            // The finite values are not put in: 1e30 would not leave a unit quaternion, and its
            // square overflows a float, so a finite result could not be expected.
            rotation.*part = finite ? rotation.*part : bad;
            shapes.emplace_back("box rotation", WorldShape::Box({}, rotation, { 0.5f, 0.5f, 0.5f }));
        }
        for (auto const& [what, shape] : shapes) {
            EXPECT_EQ(shape.IsFinite(), finite) << what << " " << bad;
            EXPECT_EQ(shape.IsFiniteAsMade(), finite) << what << " " << bad;
        }
    }
}

}
}
