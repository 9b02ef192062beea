/*
 * Checks sphere casts and world bounds against positions worked out by hand. Each row of the cast
 * table starts from a fresh scene of three balls, may rearrange it, then casts once and compares
 * collider, distance, point and normal. The tests after the table cover the order of several hits,
 * refused input, shapes that are not finite and bounds that must follow transforms. Nothing here
 * steps the engine, so a change made through a setter has to show in the very next query.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace platform::physics {
namespace {

using engine::Engine;
using engine::Layer;
using engine::Quaternion;
using engine::Ray;
using engine::SceneObject;
using engine::Vector3;

// Three balls of radius 0.5 straight ahead of the origin, at 5, 10 and 15.
struct CastScene {
    CastScene() { engine.Log().SetEcho(false); }

    // Makes one object carrying one sphere collider and returns the collider; tests reach the
    // object through Object() or by its name.
    SphereCollider& Ball(std::string name, Vector3 position, float radius = 0.5f)
    {
        auto& object = engine.CreateObject(std::move(name));
        object.GetTransform().SetPosition(position);
        auto& ball = object.AddComponent<SphereCollider>();
        ball.SetRadius(radius);
        return ball;
    }
    // Dereferences at once, so `name` must be that of an object in the scene.
    SceneObject& Find(std::string const& name) { return *engine.FindObject(name); }
    PhysicsWorld& World() { return platform::engine::GameService<PhysicsWorld>(engine); }

    // Must stay above the balls: members are initialised in this order, and each Ball call creates
    // its object in the engine.
    Engine engine;
    SphereCollider& near = Ball("Near", { 0.0f, 0.0f, 5.0f });
    SphereCollider& middle = Ball("Middle", { 0.0f, 0.0f, 10.0f });
    SphereCollider& far = Ball("Far", { 0.0f, 0.0f, 15.0f });
};

// Starts at the origin with a unit direction along z, so distances read directly as z. With the
// cast radius below, a ball is touched when the centres are 0.5 + 0.2 = 0.7 apart: the one at 5 is
// met at 4.3.
constexpr Ray Ahead { { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 1.0f } };
constexpr float Radius = 0.2f;
constexpr float Range = 100.0f;

void ExpectNear(Vector3 actual, Vector3 expected, char const* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// One row of the table. A null `arrange` leaves the three balls as they are, and `distance`,
// `point` and `normal` are not read when `hit` is null.
struct CastCase {
    char const* name;
    std::function<void(CastScene&)> arrange;
    Ray ray;
    char const* hit; // null: nothing
    float distance;
    Vector3 point;
    Vector3 normal;
    QueryTriggers triggers { QueryTriggers::Ignore };
};

// GoogleTest finds this by its name and signature and uses it to print a row; without it a failure
// would show the struct's raw bytes.
void PrintTo(CastCase const& c, std::ostream* os) { *os << c.name; }

// A box of `size` at `position` turned by `degrees` about y, with the three balls out of the way.
std::function<void(CastScene&)> OnlyBox(Vector3 position, Vector3 size, float degrees)
{
    // Captures by value, because the row runs this long after OnlyBox has returned.
    return [=](CastScene& scene) {
        for (auto* ball : { &scene.near, &scene.middle, &scene.far })
            ball->SetEnabled(false);
        auto& object = scene.engine.CreateObject("Box");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(Quaternion::Euler({ 0.0f, degrees, 0.0f }));
        object.AddComponent<BoxCollider>().SetSize(size);
    };
}

std::function<void(CastScene&)> OnlyCapsule(Vector3 position)
{
    // The segment inside this capsule reaches 3 / 2 - 0.3 = 1.2 to each side of its centre. Placed
    // at x = 1.5, its near end is centred on 0.3, which the ray passes within the 0.3 + 0.2 = 0.5
    // needed; placed at 1.9 the end is at 0.7 and is missed.
    return [=](CastScene& scene) {
        for (auto* ball : { &scene.near, &scene.middle, &scene.far })
            ball->SetEnabled(false);
        auto& object = scene.engine.CreateObject("Capsule");
        object.GetTransform().SetPosition(position);
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetDirection(CapsuleAxis::X);
        capsule.SetRadius(0.3f);
        capsule.SetHeight(3.0f);
    };
}

// The normal of a surface met head-on by a cast along z: it points back at the caster.
Vector3 const Back { 0.0f, 0.0f, -1.0f };

class SphereCastTable : public ::testing::TestWithParam<CastCase> { };

TEST_P(SphereCastTable, MeetsTheExpectedCollider)
{
    CastCase const& row = GetParam();
    CastScene scene;
    if (row.arrange)
        row.arrange(scene);
    auto const hit = scene.World().SphereCast(row.ray, Radius, Range, LayerMask::DefaultCastLayers(), row.triggers);
    if (!row.hit) {
        // The message is evaluated only when the check fails, which is when `hit` holds something
        // to name.
        EXPECT_FALSE(hit) << "met " << hit->collider->Object().Name();
        return;
    }
    // An ASSERT, since it leaves the test before the lines below read an empty `hit`.
    ASSERT_TRUE(hit) << row.name;
    EXPECT_EQ(hit->collider->Object().Name(), row.hit);
    EXPECT_NEAR(hit->distance, row.distance, 1e-4f);
    ExpectNear(hit->point, row.point, "point");
    ExpectNear(hit->normal, row.normal, "normal");
}

// The lambda at the end names each test after its row, so row names must be unique and made of
// letters and digits. The two rows that start at or within 0.7 of the nearest ball expect it to be
// passed over: from 5.2 the next is met after 10 - 0.7 - 5.2 = 4.1. In the corner row the corner
// is sqrt(0.02) = 0.141 off the ray, so the sphere stops sqrt(0.04 - 0.02) = 0.141 before z = 9.5.
INSTANTIATE_TEST_SUITE_P(Casts, SphereCastTable,
    ::testing::Values(
        CastCase { "NearestOfThree", nullptr, Ahead, "Near", 4.3f, { 0.0f, 0.0f, 4.5f }, Back },
        CastCase { "NearestDisabled", [](CastScene& s) { s.near.SetEnabled(false); }, Ahead, "Middle", 9.3f, { 0.0f, 0.0f, 9.5f }, Back },
        CastCase { "NearestObjectInactive", [](CastScene& s) { s.Find("Near").SetActive(false); }, Ahead, "Middle", 9.3f, { 0.0f, 0.0f, 9.5f }, Back },
        CastCase { "NearestOnIgnoreRaycast", [](CastScene& s) { s.Find("Near").SetLayer(Layer::IgnoreRaycast); }, Ahead, "Middle", 9.3f, { 0.0f, 0.0f, 9.5f }, Back },
        CastCase { "NearestIsATrigger", [](CastScene& s) { s.near.SetIsTrigger(true); }, Ahead, "Middle", 9.3f, { 0.0f, 0.0f, 9.5f }, Back },
        CastCase { "TriggersAskedFor", [](CastScene& s) { s.near.SetIsTrigger(true); }, Ahead, "Near", 4.3f, { 0.0f, 0.0f, 4.5f }, Back, QueryTriggers::Collide },
        CastCase { "NearestBeingDestroyed", [](CastScene& s) { s.engine.Destroy(s.Find("Near")); }, Ahead, "Middle", 9.3f, { 0.0f, 0.0f, 9.5f }, Back },
        // The cast sphere (0.2) grazes a ball 0.69 to the side and misses one 0.71 away.
        CastCase { "Graze",
            [](CastScene& s) {
                // At 0.69 to the side the centres are 0.7 apart when sqrt(0.49 - 0.4761) = 0.118
                // is left along z, so the touch comes at about 4.882.
                s.Find("Near").GetTransform().SetPosition({ 0.69f, 0.0f, 5.0f });
                s.Find("Middle").GetTransform().SetPosition({ 0.71f, 0.0f, 10.0f });
            },
            Ahead, "Near", 5.0f - std::sqrt(0.7f * 0.7f - 0.69f * 0.69f), { 0.69f - 0.5f * 0.69f / 0.7f, 0.0f, 5.0f - 0.5f * std::sqrt(0.7f * 0.7f - 0.69f * 0.69f) / 0.7f },
            { -0.69f / 0.7f, 0.0f, -std::sqrt(0.7f * 0.7f - 0.69f * 0.69f) / 0.7f } },
        CastCase { "StartsInsideTheNearest", nullptr, { { 0.0f, 0.0f, 5.2f }, { 0.0f, 0.0f, 1.0f } }, "Middle", 4.1f, { 0.0f, 0.0f, 9.5f }, Back },
        CastCase { "StartsTouchingTheNearest", nullptr, { { 0.0f, 0.0f, 4.3f }, { 0.0f, 0.0f, 1.0f } }, "Middle", 5.0f, { 0.0f, 0.0f, 9.5f }, Back },
        CastCase { "LastBallJustInRange",
            [](CastScene& s) {
                s.near.SetEnabled(false);
                s.middle.SetEnabled(false);
                // Met at 100.6 - 0.7 = 99.9, just under the range of 100.
                s.Find("Far").GetTransform().SetPosition({ 0.0f, 0.0f, 100.6f });
            },
            Ahead, "Far", 99.9f, { 0.0f, 0.0f, 100.1f }, Back },
        CastCase { "LastBallJustOutOfRange",
            [](CastScene& s) {
                s.near.SetEnabled(false);
                s.middle.SetEnabled(false);
                // Would be met at 100.8 - 0.7 = 100.1, just past the range.
                s.Find("Far").GetTransform().SetPosition({ 0.0f, 0.0f, 100.8f });
            },
            Ahead, nullptr, 0.0f, {}, {} },
        CastCase { "ScaledByItsParent",
            [](CastScene& s) {
                auto& parent = s.engine.CreateObject("Big");
                parent.GetTransform().SetLocalScale({ 2.0f, 2.0f, 2.0f });
                // KeepWorld::No leaves the local values alone, so the parent's scale acts on the
                // ball. Keeping the world pose would cancel the very scale this row is about.
                s.near.Object().SetParent(&parent, engine::KeepWorld::No);
                // Doubled by the parent, the centre lands at 5 and the radius becomes 1, so the
                // cast stops at 5 - 1 - 0.2 = 3.8.
                s.near.GetTransform().SetLocalPosition({ 0.0f, 0.0f, 2.5f });
            },
            Ahead, "Near", 3.8f, { 0.0f, 0.0f, 4.0f }, Back },
        CastCase { "SideCastMissesAll", nullptr, { { 0.0f, 0.0f, 0.0f }, { 1.0f, 0.0f, 0.0f } }, nullptr, 0.0f, {}, {} },
        // A long box lying along z beside the ray misses; turned a quarter about y it lies across the ray.
        CastCase { "BoxBesideTheRay", OnlyBox({ 1.5f, 0.0f, 10.0f }, { 0.2f, 0.2f, 4.0f }, 0.0f), Ahead, nullptr, 0.0f, {}, {} },
        CastCase { "BoxTurnedAcrossTheRay", OnlyBox({ 1.5f, 0.0f, 10.0f }, { 0.2f, 0.2f, 4.0f }, 90.0f), Ahead, "Box", 9.7f, { 0.0f, 0.0f, 9.9f }, Back },
        // A unit cube turned 45 degrees shows an edge to the ray.
        CastCase { "BoxEdgeFirst", OnlyBox({ 0.0f, 0.0f, 10.0f }, { 1.0f, 1.0f, 1.0f }, 45.0f), Ahead, "Box", 10.0f - std::sqrt(0.5f) - 0.2f,
            { 0.0f, 0.0f, 10.0f - std::sqrt(0.5f) }, Back },
        // A cube off to the side by less than the cast radius shows only its corner: the sphere round it is met.
        CastCase { "BoxCornerFirst", OnlyBox({ 0.6f, 0.6f, 10.0f }, { 1.0f, 1.0f, 1.0f }, 0.0f), Ahead, "Box", 9.5f - std::sqrt(0.02f),
            { 0.1f, 0.1f, 9.5f }, { -0.5f, -0.5f, -std::sqrt(0.5f) } },
        // A capsule along x: its side across the ray, or (moved) only its round end.
        CastCase { "CapsuleSide", OnlyCapsule({ 0.5f, 0.0f, 10.0f }), Ahead, "Capsule", 9.5f, { 0.0f, 0.0f, 9.7f }, Back },
        CastCase { "CapsuleEnd", OnlyCapsule({ 1.5f, 0.0f, 10.0f }), Ahead, "Capsule", 9.6f, { 0.3f - 0.3f * 0.6f, 0.0f, 10.0f - 0.3f * 0.8f }, { -0.6f, 0.0f, -0.8f } },
        CastCase { "CapsuleOutOfReach", OnlyCapsule({ 1.9f, 0.0f, 10.0f }), Ahead, nullptr, 0.0f, {}, {} }),
    [](auto const& info) { return std::string(info.param.name); });

// The whole list runs from far to near, while equal distances keep rising ids. The tied balls are
// 0.3 to either side, so both are met at 12 - sqrt(0.49 - 0.09) = 11.37, between Far at 14.3 and
// Near at 4.3.
TEST(SphereCastAllTest, FarthestFirstAndTiesByColliderId)
{
    CastScene scene;
    // Two balls met at the same distance, made in this order.
    auto& left = scene.Ball("TieLeft", { -0.3f, 0.0f, 12.0f });
    auto& right = scene.Ball("TieRight", { 0.3f, 0.0f, 12.0f });
    // The tie check below means something only if the ids really rise in the order of creation.
    ASSERT_LT(left.Id(), right.Id());
    scene.Find("Middle").SetLayer(Layer::IgnoreRaycast);

    auto names = [](std::vector<CastHit> const& hits) {
        std::vector<std::string> found;
        for (auto const& hit : hits)
            found.push_back(hit.collider->Object().Name());
        return found;
    };
    auto const hits = scene.World().SphereCastAll(Ahead, Radius, Range);
    EXPECT_EQ(names(hits), (std::vector<std::string> { "Far", "TieLeft", "TieRight", "Near" }));
    // Stops here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_FLOAT_EQ(hits[1].distance, hits[2].distance);
    // Compared exactly, not within a tolerance: both kinds of cast must arrive at the same float.
    EXPECT_EQ(hits.back().distance, scene.World().SphereCast(Ahead, Radius, Range)->distance) << "the last of all is the nearest";

    // A layer change counts at once, without a step; a mask can ask for that layer alone.
    scene.Find("Middle").SetLayer(Layer::Default);
    // Swaps the roles of the two balls: Middle can be met again and Near no longer can by default.
    scene.Find("Near").SetLayer(Layer::IgnoreRaycast);
    EXPECT_EQ(names(scene.World().SphereCastAll(Ahead, Radius, Range)), (std::vector<std::string> { "Far", "TieLeft", "TieRight", "Middle" }));
    EXPECT_EQ(names(scene.World().SphereCastAll(Ahead, Radius, Range, LayerMask::Of({ Layer::IgnoreRaycast }))), (std::vector<std::string> { "Near" }));
    // The nearest ball still on a default cast layer is Middle at 9.3, well beyond a range of 3.
    EXPECT_TRUE(scene.World().SphereCastAll(Ahead, Radius, 3.0f).empty());
}

// The nearest cast keeps the first of equal distances (the lower id), and a
// nearer collider made after the ones met first is still found.
TEST(SphereCastTest, NearestTiesGoToTheLowerIdAndALaterNearerOneWins)
{
    CastScene scene;
    // Clears the way to z = 12, so the tied pair is the nearest thing left; Far at 15 stays behind
    // it.
    for (char const* name : { "Near", "Middle" })
        scene.Find(name).SetLayer(Layer::IgnoreRaycast);
    auto& left = scene.Ball("TieLeft", { -0.3f, 0.0f, 12.0f });
    auto& right = scene.Ball("TieRight", { 0.3f, 0.0f, 12.0f });
    ASSERT_LT(left.Id(), right.Id());
    auto hit = scene.World().SphereCast(Ahead, Radius, Range);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &left);
    // Has the highest id of all yet is met at 3 - 0.5 - 0.2 = 2.3, so a search that stopped at its
    // first hit, or went by id alone, would return the wrong ball.
    auto& nearest = scene.Ball("Nearest", { 0.0f, 0.0f, 3.0f });
    hit = scene.World().SphereCast(Ahead, Radius, Range);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &nearest);
    EXPECT_FLOAT_EQ(hit->distance, 3.0f - 0.5f - Radius);
}

TEST(SphereCastTest, BadInputMeetsNothingAndIsLogged)
{
    float const nan = std::numeric_limits<float>::quiet_NaN();
    float const inf = std::numeric_limits<float>::infinity();
    // Each row spoils one value and keeps the others good, so a failure points at the check for
    // that value.
    struct Bad {
        char const* what;
        Ray ray;
        float radius;
        float distance;
    };
    Bad const rows[] = {
        { "NaN origin", { { nan, 0.0f, 0.0f }, { 0.0f, 0.0f, 1.0f } }, Radius, Range },
        { "infinite direction", { { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, inf } }, Radius, Range },
        { "zero direction", { { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f } }, Radius, Range },
        { "zero radius", Ahead, 0.0f, Range },
        { "negative radius", Ahead, -0.2f, Range },
        { "NaN radius", Ahead, nan, Range },
        { "negative distance", Ahead, Radius, -1.0f },
        { "NaN distance", Ahead, Radius, nan },
        { "infinite distance", Ahead, Radius, inf },
    };
    CastScene scene;
    for (Bad const& row : rows) {
        // Without this the message of an earlier row would satisfy the check of a later one.
        scene.engine.Log().Clear();
        EXPECT_FALSE(scene.World().SphereCast(row.ray, row.radius, row.distance)) << row.what;
        EXPECT_TRUE(scene.World().SphereCastAll(row.ray, row.radius, row.distance).empty()) << row.what;
        EXPECT_TRUE(scene.engine.Log().Contains("meets nothing")) << row.what;
    }
}

TEST(SphereCastTest, AColliderThatIsNotFiniteInTheWorldIsSkippedNotMetAtTheOrigin)
{
    CastScene scene;
    // Each scale is finite; their product is not.
    auto& huge = scene.engine.CreateObject("Huge");
    // 1e30 * 1e30 is 1e60, far above the largest float (about 3.4e38), so the scale in the world
    // overflows to infinity.
    huge.GetTransform().SetLocalScale({ 1e30f, 1e30f, 1e30f });
    scene.near.Object().SetParent(&huge, engine::KeepWorld::No);
    scene.near.GetTransform().SetLocalScale({ 1e30f, 1e30f, 1e30f });
    // Confirms the set-up, and being the first query it also builds the shape and writes the
    // warning looked for below, which is said only once while the shape stays not finite.
    ASSERT_FALSE(scene.near.WorldBounds());

    auto const hit = scene.World().SphereCast(Ahead, Radius, Range);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &scene.middle);
    EXPECT_TRUE(scene.engine.Log().Contains("'Huge/Near' is not finite in the world"));

    // Sizes that are not finite or negative are refused where they are set.
    scene.middle.SetRadius(std::numeric_limits<float>::quiet_NaN());
    scene.middle.SetRadius(-1.0f);
    // Exact, as a refused value leaves the old one untouched.
    EXPECT_EQ(scene.middle.Radius(), 0.5f);
    scene.middle.SetCenter({ std::numeric_limits<float>::infinity(), 0.0f, 0.0f });
    EXPECT_EQ(scene.middle.Center(), Vector3::Zero());
}

TEST(ColliderTest, WorldBoundsFollowTheTransform)
{
    Engine engine;
    engine.Log().SetEcho(false);
    auto& parent = engine.CreateObject("Parent");
    parent.GetTransform().SetPosition({ 1.0f, 2.0f, 3.0f });
    parent.GetTransform().SetLocalScale({ 2.0f, 2.0f, 2.0f });

    auto& box = engine.CreateObject("Box", &parent).AddComponent<BoxCollider>();
    box.GetTransform().SetLocalRotation(Quaternion::Euler({ 0.0f, 0.0f, 45.0f }));
    // Half a unit along the box's own x becomes 1 under the parent's scale of 2, and the 45
    // degrees split that into 0.707 in x and in y: `corner` / 2.
    box.SetCenter({ 0.5f, 0.0f, 0.0f });
    auto const boxBounds = box.WorldBounds();
    ASSERT_TRUE(boxBounds);
    float const corner = std::sqrt(2.0f); // a 2-wide square turned 45 degrees reaches sqrt(2) from its centre
    ExpectNear(boxBounds->center, { 1.0f + corner / 2.0f, 2.0f + corner / 2.0f, 3.0f }, "box centre");
    ExpectNear(boxBounds->extents, { corner, corner, 1.0f }, "box extents");

    auto& capsule = engine.CreateObject("Capsule", &parent).AddComponent<CapsuleCollider>();
    // With the default radius 0.5 and height 2, the doubled capsule has radius 1 and reaches 2
    // each way along z, so from 3 it spans 1 to 5.
    capsule.SetDirection(CapsuleAxis::Z);
    auto const capsuleBounds = capsule.WorldBounds();
    ASSERT_TRUE(capsuleBounds);
    ExpectNear(capsuleBounds->Min(), { 0.0f, 1.0f, 1.0f }, "capsule min");
    ExpectNear(capsuleBounds->Max(), { 2.0f, 3.0f, 5.0f }, "capsule max");

    // The kept shapes follow a moved parent and the colliders' own values.
    parent.GetTransform().SetPosition({ 1.0f, 2.0f, 13.0f });
    // A height of 6 doubled reaches 6 each way from z = 13, giving 7 to 19; the radius of 0.25
    // becomes 0.5 around x = 1 and y = 2.
    capsule.SetHeight(6.0f);
    capsule.SetRadius(0.25f);
    ExpectNear(capsule.WorldBounds()->Min(), { 0.5f, 1.5f, 7.0f }, "moved capsule min");
    ExpectNear(capsule.WorldBounds()->Max(), { 1.5f, 2.5f, 19.0f }, "moved capsule max");
    // Doubled, the turned square is 4 wide, so its corners reach 2 * sqrt(2), and the length of 4
    // reaches 4 each way along z.
    box.SetSize({ 2.0f, 2.0f, 4.0f });
    box.SetCenter({});
    ExpectNear(box.WorldBounds()->center, { 1.0f, 2.0f, 13.0f }, "moved box centre");
    ExpectNear(box.WorldBounds()->extents, { 2.0f * corner, 2.0f * corner, 4.0f }, "moved box extents");

    // The layer stays within 0-31.
    parent.SetLayer(static_cast<Layer>(40));
    // 40 is refused and the layer stays as it was.
    EXPECT_EQ(parent.GetLayer(), Layer::Default);
    EXPECT_TRUE(engine.Log().Contains("is not a layer"));
}

// A collider deeper than the chain a pose walk keeps (32 levels) still sees
// every move above it, at any height, and its shape lands where the
// transforms put it.
TEST(ColliderTest, AShapeDeepInATreeFollowsMovesAtAnyHeight)
{
    Engine engine;
    engine.Log().SetEcho(false);
    std::vector<SceneObject*> levels { &engine.CreateObject("Level0") };
    // Turns the z offsets of the levels below into the world's x direction, so a pose that lost
    // the top's rotation would put the ball visibly elsewhere.
    levels.front()->GetTransform().SetLocalRotation(Quaternion::Euler({ 0.0f, 90.0f, 0.0f }));
    for (int i = 1; i < 40; ++i) {
        levels.push_back(&engine.CreateObject("Level" + std::to_string(i), levels.back()));
        levels.back()->GetTransform().SetLocalPosition({ 0.0f, 0.0f, 0.25f });
    }
    auto& ball = levels.back()->AddComponent<SphereCollider>();
    ball.SetRadius(0.5f);
    struct Move {
        char const* what;
        std::size_t level;
        Vector3 to;
    };
    // The ball sits on level 39, so level 5 is 34 above it and level 30 only 9. Coming back to the
    // top last checks that moves in between did not hide it.
    Move const moves[] = {
        { "the top", 0, { 3.0f, 0.0f, 0.0f } },
        { "a level beyond the walk's chain", 5, { 0.0f, 1.0f, 0.25f } },
        { "a level within it", 30, { 0.0f, -2.0f, 0.25f } },
        { "its own object", 39, { 0.5f, 0.0f, 0.25f } },
        { "the top again", 0, { -1.0f, 4.0f, 2.0f } },
    };
    for (Move const& move : moves) {
        // Asking before the move makes the collider build and keep its shape; otherwise the query
        // after the move would build a first shape and prove nothing about noticing changes.
        ASSERT_TRUE(ball.WorldBounds()) << move.what;
        levels[move.level]->GetTransform().SetLocalPosition(move.to);
        auto const bounds = ball.WorldBounds();
        ASSERT_TRUE(bounds) << move.what;
        // The ball's centre is left at zero, so its bounds must be centred on the position the
        // transform works out by itself.
        ExpectNear(bounds->center, levels.back()->GetTransform().Position(), move.what);
    }
}

}
}
