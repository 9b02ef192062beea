#include "platform/engine/SceneObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform::engine;

namespace {

struct Tappable {
    virtual ~Tappable() = default;
    int taps = 0;
};
struct Marker : Component { };
struct Special : Marker { };
struct Button : Component, Tappable { };
// Its Component part does not start the object: a cast moves the pointer.
struct Shifted : Tappable, Component { };
struct Absent : Component { };
struct Wide : Transform { };

struct ComponentLookUps : ::testing::Test {
    ComponentLookUps() { engine.Log().SetEcho(false); }
    Engine engine;
};

// Each look-up is asked on a cold and then a warm cache, on two objects that
// hold the same classes in different orders: the answer must be the plain
// cast walk's (first match in order), whatever was asked before.
TEST_F(ComponentLookUps, FirstMatchInOrderForExactDerivedAndInterfaceTypes)
{
    auto& one = engine.CreateObject<Wide>("One");
    auto& special = one.AddComponent<Special>();
    auto& marker = one.AddComponent<Marker>();
    auto& shifted = one.AddComponent<Shifted>();
    auto& button = one.AddComponent<Button>();
    auto& two = engine.CreateObject("Two");
    auto& buttonTwo = two.AddComponent<Button>();
    auto& markerTwo = two.AddComponent<Marker>();
    auto& specialTwo = two.AddComponent<Special>();

    struct LookUp {
        char const* name;
        std::function<void const*()> ask;
        void const* expected;
    };
    std::vector<LookUp> const cases = {
        { "a derived class comes first", [&] { return one.GetComponent<Marker>(); }, &special },
        { "the exact class", [&] { return two.GetComponent<Marker>(); }, &markerTwo },
        { "only the derived class", [&] { return one.GetComponent<Special>(); }, &special },
        { "a derived class later in order", [&] { return two.GetComponent<Special>(); }, &specialTwo },
        { "an interface on a class that starts with Component", [&] { return one.GetComponent<Button>(); }, &button },
        { "an interface first in order", [&] { return one.GetComponent<Tappable>(); }, static_cast<Tappable*>(&shifted) },
        { "an interface on the other object", [&] { return two.GetComponent<Tappable>(); }, static_cast<Tappable*>(&buttonTwo) },
        { "a class whose Component part is not first", [&] { return one.GetComponent<Shifted>(); }, &shifted },
        { "none of that class", [&] { return one.GetComponent<Absent>(); }, nullptr },
        { "not on the other object", [&] { return two.GetComponent<Shifted>(); }, nullptr },
        { "the derived transform", [&] { return one.GetComponent<Wide>(); }, &one.GetTransform() },
        { "as a transform", [&] { return one.GetComponent<Transform>(); }, &one.GetTransform() },
        { "a plain transform is no derived one", [&] { return two.GetComponent<Wide>(); }, nullptr },
        { "any component: the transform first", [&] { return two.GetComponent<Component>(); }, &two.GetTransform() },
        { "from a component", [&] { return buttonTwo.GetComponent<Special>(); }, &specialTwo },
    };
    for (int round = 0; round < 2; ++round) {
        for (auto const& test : cases) {
            SCOPED_TRACE(std::string(test.name) + (round ? " (asked before)" : ""));
            EXPECT_EQ(test.ask(), test.expected);
        }
    }
    EXPECT_EQ(one.GetComponents<Marker>(), std::vector<Marker*>({ &special, &marker }));
    EXPECT_EQ(two.GetComponents<Tappable>(), std::vector<Tappable*>({ &buttonTwo }));
    one.GetComponent<Tappable>()->taps = 3;
    EXPECT_EQ(shifted.taps, 3) << "the pointer reaches the interface itself";
}

TEST_F(ComponentLookUps, DestroyedInactiveAndDisabledComponents)
{
    auto& root = engine.CreateObject("Root");
    auto& hidden = engine.CreateObject("Hidden", &root);
    auto& shown = engine.CreateObject("Shown", &root);
    auto& first = root.AddComponent<Marker>();
    auto& second = root.AddComponent<Special>();
    auto& inHidden = hidden.AddComponent<Marker>();
    auto& inShown = shown.AddComponent<Marker>();
    hidden.SetActive(false);
    second.SetEnabled(false);

    EXPECT_EQ(hidden.GetComponent<Marker>(), &inHidden) << "an inactive object still has its components";
    EXPECT_EQ(root.GetComponent<Special>(), &second) << "a disabled component is found";
    EXPECT_EQ(hidden.GetComponentInChildren<Marker>(), nullptr) << "an inactive object is skipped below";
    EXPECT_EQ(hidden.GetComponentInChildren<Marker>(IncludeInactive::Yes), &inHidden);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(), std::vector<Marker*>({ &first, &second, &inShown }));
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(IncludeInactive::Yes), std::vector<Marker*>({ &first, &second, &inHidden, &inShown }));
    EXPECT_EQ(inShown.GetComponentInParent<Special>(), &second);

    engine.Destroy(first);
    EXPECT_EQ(root.GetComponent<Marker>(), &first) << "destroyed: there until the end of the frame";
    engine.Step(TestFrameSeconds);
    EXPECT_EQ(root.GetComponent<Marker>(), &second) << "then the next match";
    engine.Destroy(shown);
    engine.Step(TestFrameSeconds);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(IncludeInactive::Yes), std::vector<Marker*>({ &second, &inHidden }));
}

// While an object is freed its components die in order: a dying one that
// asks its object finds those still whole, never itself or a freed one.
struct DyingBase : Component {
    std::vector<std::string>* log = nullptr;
    ~DyingBase() override;
};
struct DyingDerived : DyingBase { };
DyingBase::~DyingBase()
{
    if (log)
        log->push_back(std::string(Object().GetComponent<DyingDerived>() ? "itself" : "not itself") + ", "
            + (Object().GetComponent<Marker>() ? "the marker" : "no marker") + ", "
            + (Object().GetComponent<Transform>() ? "a transform" : "no transform"));
}

TEST_F(ComponentLookUps, ALookUpWhileAnObjectIsFreedSeesWhatIsStillWhole)
{
    std::vector<std::string> log;
    auto& object = engine.CreateObject("Freed");
    auto& dying = object.AddComponent<DyingDerived>();
    object.AddComponent<Marker>();
    dying.log = &log;
    ASSERT_EQ(object.GetComponent<DyingDerived>(), &dying) << "asked once while whole";
    engine.Destroy(object);
    engine.Step(TestFrameSeconds);
    EXPECT_EQ(log, std::vector<std::string>({ "not itself, the marker, no transform" }));
}

}
