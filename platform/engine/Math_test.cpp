/*
 * Checks rotations and the placement of scene objects against answers reached another way: vectors
 * worked out by hand, a plain recursive walk to the root for world values, and a recorded history
 * of stamps for ChangedSince. The two table-driven tests run all their rows on one live engine, so
 * each row starts from the tree the row before it left. Moving or removing a row that changes a
 * parent therefore changes what the later rows test.
 */
#include "platform/engine/Quaternion.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

using namespace platform::engine;

namespace {

// Leaves room for rounding in the sines and square roots. A NaN component fails, since no
// comparison with NaN holds.
void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}

TEST(Math, EulerRotationsTurnVectorsAndRoundTrip)
{
    struct Case {
        Vector3 degrees;
        Vector3 input;
        Vector3 expected;
    };
    // The first three rows each turn one axis by 90 degrees, which sends a unit axis onto another.
    // The last mixes all three angles; its zero vector stays zero under any rotation, so that row
    // is there for the angle round trip.
    Case const cases[] {
        { { 0.0f, 90.0f, 0.0f }, Vector3::Forward(), Vector3::Right() },
        { { 90.0f, 0.0f, 0.0f }, Vector3::Forward(), -Vector3::Up() },
        { { 0.0f, 0.0f, 90.0f }, Vector3::Right(), Vector3::Up() },
        { { 30.0f, 45.0f, 60.0f }, Vector3::Zero(), Vector3::Zero() },
    };
    for (auto const& c : cases) {
        Quaternion const rotation = Quaternion::Euler(c.degrees);
        ExpectNear(rotation * c.input, c.expected);
        // EulerAngles wraps into 0 to 360, so the table must hold no negative angles: -90 would
        // come back as 270. At x = 90 only y and z together are defined and z comes back as 0, so
        // such a row needs z = 0.
        ExpectNear(rotation.EulerAngles(), c.degrees);
        ExpectNear(rotation.Inverse() * (rotation * Vector3(1.0f, 2.0f, 3.0f)), { 1.0f, 2.0f, 3.0f });
    }
}

TEST(Math, WorldValuesGoThroughRotatedAndScaledParents)
{
    Engine engine;
    auto& parent = engine.CreateObject("Parent");
    auto& child = engine.CreateObject("Child", &parent);
    parent.GetTransform().SetLocalPosition({ 1.0f, 0.0f, 0.0f });
    parent.GetTransform().SetLocalRotation(Quaternion::Euler({ 0.0f, 90.0f, 0.0f }));
    parent.GetTransform().SetLocalScale({ 2.0f, 2.0f, 2.0f });
    child.GetTransform().SetLocalPosition({ 0.0f, 0.0f, 1.0f });
    // Scale comes first, then the turn, then the shift: (0, 0, 1) doubles to (0, 0, 2), the
    // quarter turn about y makes it (2, 0, 0), and the parent's position adds 1 to x.
    ExpectNear(child.GetTransform().Position(), { 3.0f, 0.0f, 0.0f });

    child.GetTransform().SetPosition({ 1.0f, 4.0f, 0.0f });
    // The same steps undone: taking off the parent's position leaves (0, 4, 0), turning back about
    // y does not move it, and halving gives (0, 2, 0).
    ExpectNear(child.GetTransform().LocalPosition(), { 0.0f, 2.0f, 0.0f });
    child.SetParent(nullptr, KeepWorld::No);
    // Without KeepWorld the local values stay and become the world ones.
    ExpectNear(child.GetTransform().Position(), { 0.0f, 2.0f, 0.0f });
}

TEST(Math, NonFinitePlacementsAreRefused)
{
    Engine engine;
    engine.Log().SetEcho(false);
    auto& object = engine.CreateObject("Target");
    auto& transform = object.GetTransform();
    // A good placement that differs from the default, so the check below can tell a refused write
    // from a reset.
    transform.SetLocalPosition({ 1.0f, 2.0f, 3.0f });
    float const nan = std::numeric_limits<float>::quiet_NaN();
    float const inf = std::numeric_limits<float>::infinity();
    // One bad component must refuse the whole vector; if the good ones were stored, y and z would
    // read 0 instead of 2 and 3.
    transform.SetLocalPosition({ nan, 0.0f, 0.0f });
    transform.SetPosition({ 0.0f, inf, 0.0f });
    transform.SetLocalScale({ 1.0f, 1.0f, nan });
    transform.SetLocalRotation(Quaternion(nan, 0.0f, 0.0f, 1.0f));
    ExpectNear(transform.LocalPosition(), { 1.0f, 2.0f, 3.0f });
    ExpectNear(transform.LocalScale(), { 1.0f, 1.0f, 1.0f });
    EXPECT_EQ(transform.LocalRotation().w, 1.0f);
    EXPECT_TRUE(engine.Log().Contains("local position of 'Target' is not finite"));
}

namespace {

// The world values worked out from the local ones through every parent, as
// if nothing were kept.
struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Recurses to the root and combines the values on the way back down, reading only local values and
// parents so that it cannot share a mistake with the kept ones. The results are compared exactly,
// so regrouping this arithmetic can change the last bits and fail the tests.
Placement ThroughEveryParent(SceneObject const& object)
{
    Transform const& transform = object.GetTransform();
    // With no parent the local values already are the world ones, which ends the recursion.
    if (!object.Parent())
        return { transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale() };
    Placement const above = ThroughEveryParent(*object.Parent());
    // Scales multiply component by component, without regard to the rotation between the levels.
    return { above.rotation * Vector3::Scale(above.scale, transform.LocalPosition()) + above.position,
        above.rotation * transform.LocalRotation(), Vector3::Scale(above.scale, transform.LocalScale()) };
}

void ExpectKeptValuesCurrent(SceneObject const& object, char const* what)
{
    Placement const expected = ThroughEveryParent(object);
    Transform const& transform = object.GetTransform();
    EXPECT_EQ(transform.Position(), expected.position) << what << ": position of " << object.Name();
    EXPECT_EQ(transform.Rotation(), expected.rotation) << what << ": rotation of " << object.Name();
    EXPECT_EQ(transform.LossyScale(), expected.scale) << what << ": scale of " << object.Name();
}

}

// World values are kept between reads: every change above an object (its own
// or a parent's local values, a new parent, a parent leaving) must be seen by
// the next read, bit for bit what the walk through the parents gives.
TEST(Math, KeptWorldValuesFollowEveryChangeAbove)
{
    Engine engine;
    auto& root = engine.CreateObject("Root");
    auto& middle = engine.CreateObject("Middle", &root);
    auto& leaf = engine.CreateObject("Leaf", &middle);
    auto& other = engine.CreateObject("Other");
    auto& otherChild = engine.CreateObject("OtherChild", &other);
    root.GetTransform().SetLocalPosition({ 1.0f, 2.0f, 3.0f });
    root.GetTransform().SetLocalRotation(Quaternion::Euler({ 10.0f, 20.0f, 30.0f }));
    middle.GetTransform().SetLocalPosition({ 0.5f, 0.0f, -1.0f });
    middle.GetTransform().SetLocalScale({ 2.0f, 1.0f, 3.0f });
    leaf.GetTransform().SetLocalPosition({ 0.0f, 1.0f, 0.0f });
    other.GetTransform().SetLocalRotation(Quaternion::Euler({ 0.0f, 90.0f, 0.0f }));
    other.GetTransform().SetLocalScale({ 0.5f, 0.5f, 0.5f });

    struct Change {
        char const* what;
        std::function<void()> make;
    };
    // Rows build on each other: the leaf can only move back to the middle because an earlier row
    // took it away.
    std::vector<Change> const changes {
        { "the root moved after the leaf was read", [&] { root.GetTransform().SetLocalPosition({ -4.0f, 0.0f, 2.0f }); } },
        { "the middle turned", [&] { middle.GetTransform().SetLocalRotation(Quaternion::Euler({ 0.0f, 45.0f, 0.0f })); } },
        { "the root scaled", [&] { root.GetTransform().SetLocalScale({ 1.5f, 1.5f, 1.5f }); } },
        { "the middle read, then the root moved twice", [&] {
             // The read between the moves brings the root and the middle up to date but not the
             // leaf. The second move must put the middle out of date again although the leaf below
             // it still is from the first.
             root.GetTransform().SetLocalPosition({ 7.0f, 0.0f, 0.0f });
             (void)middle.GetTransform().Position();
             root.GetTransform().SetLocalPosition({ 8.0f, 1.0f, 0.0f });
         } },
        { "the middle placed in world values", [&] {
             middle.GetTransform().SetPosition({ 3.0f, 3.0f, 3.0f });
             middle.GetTransform().SetRotation(Quaternion::Euler({ 5.0f, 0.0f, 0.0f }));
         } },
        { "the leaf's own local position", [&] { leaf.GetTransform().SetLocalPosition({ 2.0f, 0.0f, 0.0f }); } },
        { "the leaf moved to another parent keeping its world values", [&] { leaf.SetParent(&other, KeepWorld::Yes); } },
        { "its new parent moved after that", [&] { other.GetTransform().SetLocalPosition({ 0.0f, -3.0f, 0.0f }); } },
        { "the old parent moved after the leaf left it", [&] { middle.GetTransform().SetLocalPosition({ 9.0f, 9.0f, 9.0f }); } },
        { "the leaf moved back keeping its local values", [&] { leaf.SetParent(&middle, KeepWorld::No); } },
        { "the middle moved to the root of the scene", [&] { middle.SetParent(nullptr, KeepWorld::No); } },
        { "the middle moved under the other tree", [&] { middle.SetParent(&otherChild, KeepWorld::Yes); } },
        { "the top of that tree turned", [&] { other.GetTransform().SetLocalRotation(Quaternion::Euler({ 30.0f, 0.0f, 60.0f })); } },
        { "the middle's parent destroyed after the middle left it", [&] {
             middle.SetParent(&root, KeepWorld::Yes);
             engine.Destroy(otherChild);
             engine.Step(TestFrameSeconds);
             // By now the middle hangs under the root, so moving this tree must leave all three
             // checked objects where they are.
             other.GetTransform().SetLocalPosition({ 1.0f, 1.0f, 1.0f });
         } },
    };
    for (auto const& change : changes) {
        // Fills the kept values before each change. Without this read a value might be worked out
        // for the first time afterwards, and a missed update would go unnoticed.
        for (SceneObject const* object : { &root, &middle, &leaf })
            (void)object->GetTransform().Position();
        change.make();
        for (SceneObject const* object : { &root, &middle, &leaf })
            ExpectKeptValuesCurrent(*object, change.what);
        // A point placed through the kept values lands where the walk puts it.
        Placement const expected = ThroughEveryParent(leaf);
        EXPECT_EQ(leaf.GetTransform().TransformPoint({ 1.0f, 0.0f, 0.0f }),
            expected.rotation * Vector3::Scale(expected.scale, { 1.0f, 0.0f, 0.0f }) + expected.position) << change.what;
    }

    // A child made under a parent already read starts from that parent.
    auto& late = engine.CreateObject("Late", &leaf);
    // The chain is now root, middle, leaf, late, so this read depends on four levels.
    late.GetTransform().SetLocalPosition({ 0.0f, 0.0f, 4.0f });
    ExpectKeptValuesCurrent(late, "a child made after its parent was read");
}

// ChangedSince answers from kept values where it can: whatever was read or
// asked before a change, at any height, the answer for every stamp of the
// past must be what the history of changes says.
TEST(Math, ChangedSinceSeesEveryChangeAtEveryHeightForEveryStampBefore)
{
    Engine engine;
    auto& root = engine.CreateObject("Root");
    auto& upper = engine.CreateObject("Upper", &root);
    auto& middle = engine.CreateObject("Middle", &upper);
    auto& lower = engine.CreateObject("Lower", &middle);
    auto& leaf = engine.CreateObject("Leaf", &lower);
    auto& side = engine.CreateObject("Side");
    auto& sideChild = engine.CreateObject("SideChild", &side);
    // Two separate trees, one five levels deep and one of two. The index here is also the index
    // into changedAt.
    std::vector<SceneObject*> const levels { &root, &upper, &middle, &lower, &leaf, &side, &sideChild };

    enum class Before {
        Nothing, // nothing read: every kept value out of date
        ReadLeaf, // the leaf's world values read (so all above it too)
        AskedAll, // every level asked, leaf first
        ReadMiddle, // only the middle and above up to date
    };
    struct Move {
        char const* what;
        Before before;
        SceneObject* moved; // it and everything below it changed
        std::function<void()> make;
    };
    std::vector<Move> const moves {
        { "the root moved", Before::ReadLeaf, &root, [&] { root.GetTransform().SetLocalPosition({ 1.0f, 0.0f, 0.0f }); } },
        { "the upper level turned", Before::AskedAll, &upper, [&] { upper.GetTransform().SetLocalRotation(Quaternion::Euler({ 0.0f, 30.0f, 0.0f })); } },
        { "the middle scaled", Before::ReadMiddle, &middle, [&] { middle.GetTransform().SetLocalScale({ 2.0f, 2.0f, 2.0f }); } },
        { "the lower level moved", Before::Nothing, &lower, [&] { lower.GetTransform().SetLocalPosition({ 0.0f, 1.0f, 0.0f }); } },
        { "the leaf itself moved", Before::AskedAll, &leaf, [&] { leaf.GetTransform().SetLocalPosition({ 0.0f, 0.0f, 1.0f }); } },
        { "another tree moved", Before::AskedAll, &side, [&] { side.GetTransform().SetLocalPosition({ 5.0f, 0.0f, 0.0f }); } },
        { "the lower level moved to the other tree", Before::ReadLeaf, &lower, [&] { lower.SetParent(&sideChild, KeepWorld::No); } },
        { "its new parent moved", Before::AskedAll, &sideChild, [&] { sideChild.GetTransform().SetLocalPosition({ 0.0f, 2.0f, 0.0f }); } },
        { "its old parent moved", Before::AskedAll, &middle, [&] { middle.GetTransform().SetLocalPosition({ 3.0f, 0.0f, 0.0f }); } },
        { "the lower level back, keeping its world values", Before::ReadMiddle, &lower, [&] { lower.SetParent(&middle, KeepWorld::Yes); } },
        { "the upper level to the scene's root", Before::AskedAll, &upper, [&] { upper.SetParent(nullptr, KeepWorld::No); } },
        { "the old root moved after the upper level left", Before::AskedAll, &root, [&] { root.GetTransform().SetLocalPosition({ 0.0f, 0.0f, 9.0f }); } },
        { "the upper level under the old root again", Before::Nothing, &upper, [&] { upper.SetParent(&root, KeepWorld::No); } },
        { "the root moved twice with the leaf read between", Before::AskedAll, &root, [&] {
             // This row changes the root twice, but only the stamp after the second change is
             // recorded. That is enough, because the stamps asked about are all from before the
             // row began.
             root.GetTransform().SetLocalPosition({ 1.0f, 1.0f, 1.0f });
             (void)leaf.GetTransform().Position();
             root.GetTransform().SetLocalPosition({ 2.0f, 1.0f, 1.0f });
         } },
    };

    // For each level, the stamps at which it or a level above it changed.
    std::vector<std::vector<std::uint64_t>> changedAt(levels.size());
    // Taken after the objects are made, so the first move has an earlier stamp to be asked about
    // and making them does not count as a change.
    std::vector<std::uint64_t> stamps { engine.TransformStamp() };
    for (auto const& move : moves) {
        switch (move.before) {
        case Before::Nothing:
            break;
        case Before::ReadLeaf:
            (void)leaf.GetTransform().Position();
            break;
        case Before::AskedAll:
            // The answers are thrown away; the asks matter only for what they leave kept before
            // the move. Going backwards asks each child before its parent.
            for (auto level = levels.rbegin(); level != levels.rend(); ++level)
                (void)(*level)->GetTransform().ChangedSince(engine.TransformStamp());
            break;
        case Before::ReadMiddle:
            (void)middle.GetTransform().Rotation();
            break;
        }
        std::vector<SceneObject*> tree;
        // Collecting the tree before the move is as good as after it: a row may give the moved
        // object a new parent but never rearranges what is below it.
        move.moved->AppendTree(tree);
        move.make();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Counts a new parent as a change even with KeepWorld::Yes, where the world values are
            // meant to stay the same.
            if (std::find(tree.begin(), tree.end(), levels[i]) != tree.end())
                changedAt[i].push_back(engine.TransformStamp());
        }
        for (std::uint64_t const stamp : stamps) {
            // Top down here; the asks before the moves went bottom up.
            for (std::size_t i = 0; i < levels.size(); ++i) {
                // The comparison is strict: a change at the very stamp asked about is not since
                // it. Say the stamps are s0 at the start, s1 after the root moved and s2 after the
                // upper level turned. The root then changed since s0 but not since s1, while the
                // leaf, below both, changed since either.
                bool const expected = std::any_of(changedAt[i].begin(), changedAt[i].end(), [&](std::uint64_t at) { return at > stamp; });
                EXPECT_EQ(levels[i]->GetTransform().ChangedSince(stamp), expected)
                    << move.what << ": " << levels[i]->Name() << " since stamp " << stamp;
            }
        }
        // Added after the checks, so the next move is also asked about the moment just before it.
        // The list grows by one each row, and the fourteenth row asks 14 stamps at 7 levels.
        stamps.push_back(engine.TransformStamp());
    }
}
