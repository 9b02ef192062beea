/*
 * Checks that a pose found through a shared PoseWalk matches the one a fresh walk finds. Each case
 * gives a list of object paths; the test looks them up in one small scene and passes them in that
 * order to a single PoseWalk, so each walk after the first starts with the memo its predecessor
 * left. The scene must stay unchanged meanwhile, as the memo holds only for fixed transforms.
 */
#include "platform/physics/WorldPose.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::physics {
namespace {

using engine::Engine;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// A walk starts from a pose it kept (the last one, or the one above it):
// every pose must come out bit for bit as a walk from the root finds it.
// Root (moved, turned, scaled) > Group (turned) > A, B > C, and a second root D.
struct PoseScene {
    // `group` is used again after A is created, so objects must keep their address as others are
    // added.
    PoseScene()
    {
        engine.Log().SetEcho(false);
        auto& root = engine.CreateObject("Root");
        root.GetTransform().SetLocalPosition({ 1.5f, -2.0f, 7.25f });
        root.GetTransform().SetLocalRotation(Quaternion::Euler({ 10.0f, 35.0f, -5.0f }));
        root.GetTransform().SetLocalScale({ 1.5f, 2.0f, 0.75f });
        auto& group = engine.CreateObject("Group", &root);
        group.GetTransform().SetLocalPosition({ 0.3f, 0.1f, -1.0f });
        group.GetTransform().SetLocalRotation(Quaternion::Euler({ 0.0f, -70.0f, 20.0f }));
        auto& a = engine.CreateObject("A", &group);
        a.GetTransform().SetLocalPosition({ 0.7f, 0.0f, 0.2f });
        auto& b = engine.CreateObject("B", &group);
        b.GetTransform().SetLocalPosition({ -0.4f, 1.1f, 0.9f });
        b.GetTransform().SetLocalRotation(Quaternion::Euler({ 45.0f, 0.0f, 0.0f }));
        auto& c = engine.CreateObject("C", &b);
        c.GetTransform().SetLocalPosition({ 0.0f, 0.5f, 2.0f });
        c.GetTransform().SetLocalScale({ 0.5f, 0.5f, 0.5f });
        auto& d = engine.CreateObject("D");
        d.GetTransform().SetLocalPosition({ -3.0f, 0.0f, 4.0f });
    }
    // The lookup is dereferenced unchecked: `path` must name an object of the scene.
    engine::Transform const& At(std::string const& path) { return engine.FindObject(path)->GetTransform(); }

    Engine engine;
};

// Compared as integers because float equality would let 0.0f pass for -0.0f.
std::vector<std::uint32_t> Bits(WorldPose const& pose)
{
    std::vector<std::uint32_t> bits;
    for (float value : { pose.position.x, pose.position.y, pose.position.z, pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w,
             pose.scale.x, pose.scale.y, pose.scale.z })
        bits.push_back(std::bit_cast<std::uint32_t>(value));
    bits.push_back(pose.turned ? 1u : 0u);
    return bits;
}

struct WalkCase {
    char const* name;
    std::vector<char const*> order;
};

// Found by GoogleTest through argument-dependent lookup, so it must stay in WalkCase's namespace.
void PrintTo(WalkCase const& c, std::ostream* os) { *os << c.name; }

class PoseWalkTable : public ::testing::TestWithParam<WalkCase> { };

TEST_P(PoseWalkTable, EveryPoseIsTheOneFoundFromTheRoot)
{
    PoseScene scene;
    PoseWalk walk;
    for (char const* path : GetParam().order) {
        SCOPED_TRACE(path);
        // Without a memo this climbs to the root every time.
        WorldPose const alone = WorldPose::Of(scene.At(path));
        EXPECT_EQ(Bits(walk.Of(scene.At(path))), Bits(alone));
    }
}

// In the first case B never meets A and climbs to Root, while C stops at B's kept pose. The
// repeated A in the second meets its own memo at once and composes no level.
INSTANTIATE_TEST_SUITE_P(Walks, PoseWalkTable,
    ::testing::Values(WalkCase { "SiblingsThenAChildOfTheSecond", { "Root/Group/A", "Root/Group/B", "Root/Group/B/C" } },
        WalkCase { "AChildThenItsParentThenItsUncle", { "Root/Group/B/C", "Root/Group/B", "Root/Group/A", "Root/Group/A" } },
        WalkCase { "AnotherRootBetweenSiblings", { "Root/Group/A", "D", "Root/Group/B", "Root/Group/A", "Root", "Root/Group/B/C" } },
        WalkCase { "TheParentOfTheLastThenASibling", { "Root/Group/A", "Root/Group", "Root/Group/B", "Root/Group/B/C", "Root/Group/A" } }),
    [](auto const& info) { return std::string(info.param.name); });

}
}
