/*
 * Checks component look-ups, sibling lists and component stamps against a real engine, mostly
 * while objects are being destroyed. Destroy marks an object or component and the next Step
 * removes it, so the tests compare what is seen before, during and after that step. Small
 * component types with a log pointer record what they can reach from a destructor or destruction
 * step, and the test then compares the recorded lines. Those logs are locals of the test while the
 * engine belongs to the fixture, so a component that outlives the test body must not write to one.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace platform::engine;

namespace {

// Not a Component itself, so finding it from a component pointer takes a cast across to another
// base. The counter lets a test prove that the returned pointer reaches the real interface part.
struct Tappable {
    virtual ~Tappable() = default;
    int taps = 0;
};
struct Marker : Component { };
// Must also be found by a look-up for Marker, so its place relative to a plain Marker decides
// which one is returned.
struct Special : Marker { };
struct Button : Component, Tappable { };
// Its Component part does not start the object: a cast moves the pointer.
struct Shifted : Tappable, Component { };
// Not added to any object here, so looking it up must give null.
struct Absent : Component { };
struct Wide : Transform { };

// GoogleTest builds a new fixture for each test, so every test starts with its own engine and no
// objects left from another.
struct ComponentLookUps : ::testing::Test {
    ComponentLookUps() { engine.Log().SetEcho(false); }
    Engine engine;
};

// Each look-up is asked on a cold and then a warm cache, on two objects that
// hold the same classes in different orders: the answer must be the plain
// cast walk's (first match in order), whatever was asked before.
TEST_F(ComponentLookUps, FirstMatchInOrderForExactDerivedAndInterfaceTypes)
{
    // One holds Wide, Special, Marker, Shifted, Button in that order; Two holds a plain transform,
    // Button, Marker, Special. For Marker the first match is therefore the Special on One but the
    // Marker itself on Two.
    auto& one = engine.CreateObject<Wide>("One");
    auto& special = one.AddComponent<Special>();
    auto& marker = one.AddComponent<Marker>();
    auto& shifted = one.AddComponent<Shifted>();
    auto& button = one.AddComponent<Button>();
    auto& two = engine.CreateObject("Two");
    auto& buttonTwo = two.AddComponent<Button>();
    auto& markerTwo = two.AddComponent<Marker>();
    auto& specialTwo = two.AddComponent<Special>();

    // Answers are compared as untyped addresses, so a pointer to the wrong base part fails even
    // when it belongs to the right object. That is why the Tappable cases cast the expected
    // component to Tappable first.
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
    // The second round repeats each question after all the others have been asked, so an answer
    // remembered for one class or object must not leak into another.
    for (int round = 0; round < 2; ++round) {
        for (auto const& test : cases) {
            SCOPED_TRACE(std::string(test.name) + (round ? " (asked before)" : ""));
            EXPECT_EQ(test.ask(), test.expected);
        }
    }
    EXPECT_EQ(one.GetComponents<Marker>(), std::vector<Marker*>({ &special, &marker }));
    EXPECT_EQ(two.GetComponents<Tappable>(), std::vector<Tappable*>({ &buttonTwo }));
    // The first Tappable on One is the Shifted, since it was added before the Button.
    one.GetComponent<Tappable>()->taps = 3;
    EXPECT_EQ(shifted.taps, 3) << "the pointer reaches the interface itself";
}

TEST_F(ComponentLookUps, DestroyedInactiveAndDisabledComponents)
{
    // Hidden is made before Shown, so it comes first in the expected lists whenever inactive
    // objects are included.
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
    // The disabled Special still counts as a Marker; being disabled does not hide a component,
    // while an inactive object hides its own from this search.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(), std::vector<Marker*>({ &first, &second, &inShown }));
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(IncludeInactive::Yes), std::vector<Marker*>({ &first, &second, &inHidden, &inShown }));
    // Shown has no Special of its own, so the search climbs to the root.
    EXPECT_EQ(inShown.GetComponentInParent<Special>(), &second);

    // Destroy only marks the component here; it leaves the object's list during Step, and the
    // Special behind it then becomes the first Marker.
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
    // Null keeps the destructor silent.
    std::vector<std::string>* log = nullptr;
    ~DyingBase() override;
};
struct DyingDerived : DyingBase { };
// By now the derived part is already gone, so this object is no longer a DyingDerived. Having left
// the component list beforehand, it must not be returned as one by a look-up either.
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
    // Asking first gives any remembered answer a chance to go stale, which the look-up in the
    // destructor would then expose.
    ASSERT_EQ(object.GetComponent<DyingDerived>(), &dying) << "asked once while whole";
    engine.Destroy(object);
    engine.Step(TestFrameSeconds);
    // The list was transform, DyingDerived, Marker. The transform is freed first, then the dying
    // component has left the list, and the Marker still waits behind it.
    EXPECT_EQ(log, std::vector<std::string>({ "not itself, the marker, no transform" }));
}


// While a tree is freed its children die first to last; a dying child that
// looks at its parent's children must reach no sibling freed before it.
struct SiblingWatcher : Component {
    std::set<SceneObject const*>* freed = nullptr;
    std::vector<std::string>* log = nullptr;
    ~SiblingWatcher() override;
};
// Parent, log and freed are used without a check, so a watcher belongs on a child object and needs
// both pointers set before it dies.
SiblingWatcher::~SiblingWatcher()
{
    SceneObject const* parent = Object().Parent();
    int reached = 0;
    int gone = 0;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        SceneObject const* sibling = parent->Child(i);
        if (sibling == &Object())
            continue;
        ++reached;
        // Compares addresses only; a freed sibling is not read through.
        if (!sibling || freed->contains(sibling))
            ++gone;
    }
    log->push_back(Object().Name() + ": " + std::to_string(gone) + " of " + std::to_string(reached) + " reached are freed");
    // Entered last, so that siblings dying later recognise this address as gone.
    freed->insert(&Object());
}

TEST_F(ComponentLookUps, ADyingChildReachesNoFreedSibling)
{
    std::set<SceneObject const*> freed;
    std::vector<std::string> log;
    auto& parent = engine.CreateObject("Parent");
    for (char const* name : { "A", "B", "C" }) {
        // The parent goes in one Destroy, so the three children are freed together with it and not
        // one by one.
        auto& watcher = engine.CreateObject(name, &parent).AddComponent<SiblingWatcher>();
        watcher.freed = &freed;
        watcher.log = &log;
    }
    engine.Destroy(parent);
    engine.Step(TestFrameSeconds);
    ASSERT_EQ(log.size(), 3u);
    // Asks for no freed sibling but leaves open how many are reached, so a child that sees no
    // siblings at all passes too.
    for (auto const& line : log)
        EXPECT_NE(line.find(": 0 of"), std::string::npos) << line;
    EXPECT_EQ(log.front().substr(0, 2), "A:") << "children die first to last";
    EXPECT_EQ(log.back().substr(0, 2), "C:");
}

// Many siblings destroyed in one flush (a list's rows going together), while
// each one's destruction step reads the siblings: every reader sees exactly
// the siblings still there, in order, with their places; then the survivors
// keep their order through moves, new siblings and a second flush.
struct RowReader : Component {
    std::vector<std::string>* log = nullptr;
    void OnDestroy() override
    {
        // A row moved to the roots has no parent list to read.
        if (!log || !Object().Parent())
            return;
        SceneObject const& parent = *Object().Parent();
        std::string seen;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            // A "?" in the log marks a place whose sibling is missing or reports another index, so
            // a stale index shows up as a text difference.
            SceneObject const* sibling = parent.Child(i);
            if (!sibling || sibling->SiblingIndex() != i)
                seen += "?";
            seen += sibling ? sibling->Name() : "null";
        }
        log->push_back(Object().Name() + ":" + seen);
    }
};

TEST_F(ComponentLookUps, SiblingsDestroyedTogetherLeaveTheRestInOrder)
{
    std::vector<std::string> log;
    auto& parent = engine.CreateObject("List");
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 8; ++i) {
        rows.push_back(&engine.CreateObject(std::to_string(i), &parent));
        rows.back()->AddComponent<RowReader>().log = &log;
    }
    // Uses the same "?" mark, so one string checks both the order and each row's own idea of its
    // place.
    auto names = [&] {
        std::string all;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i)
            all += parent.Child(i)->Name() + (parent.Child(i)->SiblingIndex() == i ? "" : "?");
        return all;
    };
    for (int i : { 0, 2, 3, 7 })
        engine.Destroy(*rows[static_cast<std::size_t>(i)]);
    engine.Step(TestFrameSeconds);
    // Each row still sees itself during its own step and has left before the next one's: row 2 no
    // longer sees 0, and row 7 sees 1, 4, 5, 6 and itself.
    EXPECT_EQ(log, std::vector<std::string>({ "0:01234567", "2:1234567", "3:134567", "7:14567" }));
    EXPECT_EQ(names(), "1456");
    EXPECT_EQ(parent.Find("5"), rows[5]);
    EXPECT_EQ(parent.Find("3"), nullptr);

    // From 1456, moving row 6 to the front gives 6145, and the new row 8 goes last at index 4.
    rows[6]->SetSiblingIndex(0);
    auto& added = engine.CreateObject("8", &parent);
    EXPECT_EQ(names(), "61458");
    EXPECT_EQ(added.SiblingIndex(), 4u);
    rows[4]->SetParent(nullptr);
    EXPECT_EQ(names(), "6158");
    EXPECT_EQ(rows[4]->Parent(), nullptr);
    // Row 4 is still alive when the test ends and would otherwise keep a pointer to the dead log.
    rows[4]->GetComponent<RowReader>()->log = nullptr;

    log.clear();
    // Destroyed in an order other than the sibling order 6158; the expected log shows that the
    // steps follow the Destroy calls.
    engine.Destroy(*rows[1]);
    engine.Destroy(*rows[6]);
    engine.Destroy(*rows[5]);
    engine.Step(TestFrameSeconds);
    EXPECT_EQ(log, std::vector<std::string>({ "1:6158", "6:658", "5:58" }));
    EXPECT_EQ(names(), "8");
}


// Components come from the engine's block pool, which aligns for the heap's
// own needs; a class that asks for more still gets it, and the pool hands
// freed blocks out again without mixing up live ones.
struct alignas(64) CacheLine : Component {
    // Each one gets a different number, so a block handed out twice would show as a wrong value
    // later.
    int value = 0;
};

TEST_F(ComponentLookUps, PooledComponentsKeepTheirAlignmentAndTheirValues)
{
    auto& object = engine.CreateObject("Pooled");
    std::vector<Marker*> markers;
    for (int i = 0; i < 40; ++i) {
        auto& wide = object.AddComponent<CacheLine>();
        wide.value = i;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&wide) % 64, 0u) << i;
        // Alternates the two classes, so strictly aligned blocks and ordinary ones are requested
        // in turn.
        markers.push_back(&object.AddComponent<Marker>());
    }
    // Frees every second Marker, 20 of 40, leaving gaps between live components.
    for (std::size_t i = 0; i < markers.size(); i += 2)
        engine.Destroy(*markers[i]);
    engine.Step(TestFrameSeconds);
    auto& again = engine.CreateObject("Again");
    // As many new Markers as were freed, so the pool has the chance to reuse those blocks while
    // the others are live.
    for (int i = 0; i < 20; ++i)
        again.AddComponent<Marker>();
    auto const wide = object.GetComponents<CacheLine>();
    ASSERT_EQ(wide.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(wide[static_cast<std::size_t>(i)]->value, i);
    EXPECT_EQ(object.GetComponents<Marker>().size(), 20u);
    EXPECT_EQ(again.GetComponents<Marker>().size(), 20u);
}

}

// A list kept from an object's components holds while its stamp holds: the
// stamp moves when a component joins or leaves that object, and for nothing
// done elsewhere.
TEST_F(ComponentLookUps, AnObjectsComponentStampMovesOnlyWithItsOwnComponents)
{
    auto& object = engine.CreateObject("Object");
    auto& other = engine.CreateObject("Other");
    auto& leaving = object.AddComponent<Marker>();
    auto& otherLeaving = other.AddComponent<Marker>();
    struct Case {
        char const* change;
        std::function<void()> make;
        bool moves;
    };
    // The cases run in order on the same two objects and build on each other. Those that destroy a
    // component also step the engine, because the stamp moves when the component leaves the list
    // and not when it is marked.
    std::vector<Case> const cases {
        { "a component added to it", [&] { object.AddComponent<Button>(); }, true },
        { "one of its components destroyed", [&] { engine.Destroy(leaving); engine.Step(0.02f); }, true },
        { "a component added to another object", [&] { other.AddComponent<Button>(); }, false },
        { "another object's component destroyed", [&] { engine.Destroy(otherLeaving); engine.Step(0.02f); }, false },
        { "a child made and given a component", [&] { engine.CreateObject("Child", &object).AddComponent<Marker>(); }, false },
        { "moved under another object", [&] { object.SetParent(&other); }, false },
    };
    for (auto const& each : cases) {
        std::uint64_t const before = object.ComponentsStamp();
        each.make();
        EXPECT_EQ(object.ComponentsStamp() != before, each.moves) << each.change;
    }
    // The transform and the added Button are left: the Marker was destroyed, and the child's
    // Marker belongs to the child.
    ASSERT_EQ(object.ComponentCount(), 2u);
    EXPECT_EQ(object.ComponentAt(0), &object.GetTransform());
    EXPECT_NE(object.ComponentAt(1)->Object().GetComponent<Button>(), nullptr);
    EXPECT_EQ(object.ComponentAt(2), nullptr) << "past the end";
}
