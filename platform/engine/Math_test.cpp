#include "platform/engine/Quaternion.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace platform::engine;

namespace {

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
    Case const cases[] {
        { { 0.0f, 90.0f, 0.0f }, Vector3::Forward(), Vector3::Right() },
        { { 90.0f, 0.0f, 0.0f }, Vector3::Forward(), -Vector3::Up() },
        { { 0.0f, 0.0f, 90.0f }, Vector3::Right(), Vector3::Up() },
        { { 30.0f, 45.0f, 60.0f }, Vector3::Zero(), Vector3::Zero() },
    };
    for (auto const& c : cases) {
        Quaternion const rotation = Quaternion::Euler(c.degrees);
        ExpectNear(rotation * c.input, c.expected);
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
    ExpectNear(child.GetTransform().Position(), { 3.0f, 0.0f, 0.0f });

    child.GetTransform().SetPosition({ 1.0f, 4.0f, 0.0f });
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
    transform.SetLocalPosition({ 1.0f, 2.0f, 3.0f });
    float const nan = std::numeric_limits<float>::quiet_NaN();
    float const inf = std::numeric_limits<float>::infinity();
    transform.SetLocalPosition({ nan, 0.0f, 0.0f });
    transform.SetPosition({ 0.0f, inf, 0.0f });
    transform.SetLocalScale({ 1.0f, 1.0f, nan });
    transform.SetLocalRotation(Quaternion(nan, 0.0f, 0.0f, 1.0f));
    ExpectNear(transform.LocalPosition(), { 1.0f, 2.0f, 3.0f });
    ExpectNear(transform.LocalScale(), { 1.0f, 1.0f, 1.0f });
    EXPECT_EQ(transform.LocalRotation().w, 1.0f);
    EXPECT_TRUE(engine.Log().Contains("local position of 'Target' is not finite"));
}
