/*
 * Tests that drive an engine by hand, one Step call at a time, and check what its objects, scenes,
 * services and clocks did. Small components write each step they receive into a string vector, and
 * a test compares that vector with the exact sequence it expects, so order matters as much as
 * content. Requests such as loads, unloads, destroys and retires are made first and take effect
 * inside a later Step, which is why many tests check the state both before and after stepping.
 * Services and the current engine are looked up globally, so some tests create and drop engines in
 * nested scopes.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace platform::engine;

namespace {

// Records every lifecycle step as "step:Object".
class Recorder : public Component {
public:
    // The log is held by reference, not copied, so the vector has to outlive the component:
    // destruction steps still write to it.
    explicit Recorder(std::vector<std::string>& log)
        : m_log(log)
    {
    }

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }

private:
    // The object's name is read at the moment of the step, so an entry such as "destroy:A" also
    // shows that the component can still reach its object while being destroyed.
    void Note(char const* step) { m_log.push_back(std::string(step) + ":" + Object().Name()); }
    std::vector<std::string>& m_log;
};

// GoogleTest builds a new fixture for every test, so each one starts with a fresh engine and an
// empty log.
struct EngineTest : ::testing::Test {
    // Turning the echo off does not stop recording: later tests still find their error lines
    // through Log().Contains.
    EngineTest() { engine.Log().SetEcho(false); }
    // Declared first: the engine's shutdown still writes destruction steps into it.
    std::vector<std::string> log;
    Engine engine;
};

}

// Follows two root trees through load, frames and destruction. A child comes right after its
// parent and before the next root, so the order is A, C, B although C was not the second root.
TEST_F(EngineTest, LifecycleOrderOfObjectsLoadedTogether)
{
    // The builder runs when the load completes, not at registration. Objects it creates land in
    // the scene being loaded even though the load asks for MakeActive::No, since the callback
    // below finds them through that scene.
    engine.RegisterScene("Stage", [&](Engine& e, Scene&) {
        auto& a = e.CreateObject("A");
        a.AddComponent<Recorder>(log);
        auto& child = e.CreateObject("C", &a);
        child.AddComponent<Recorder>(log);
        e.CreateObject("B").AddComponent<Recorder>(log);
    });
    Ref<SceneObject> a;
    Ref<SceneObject> child;
    // The callback comes after the builder's objects have been created and enabled but before any
    // of them starts, so "loaded" sits between "enable:B" and "start:A".
    engine.LoadScene("Stage", LoadSceneMode::Additive, MakeActive::No, [&](Scene* scene) {
        log.push_back("loaded");
        a = scene->Find("A");
        child = scene->Find("A/C");
    });
    EXPECT_TRUE(log.empty()) << "a load never completes inside the call";

    engine.Step(0.02f); // completes the load
    engine.Step(0.02f); // first frame of the new objects
    ASSERT_TRUE(a);
    // Only A is destroyed by request; C goes because it is A's child. Each object finishes both
    // its disable and destroy steps before the walk moves down to its child.
    engine.Destroy(*a);
    EXPECT_TRUE(a) << "destroy waits for the end of the frame";
    engine.Step(0.02f);

    std::vector<std::string> const expected {
        "create:A", "enable:A", "create:C", "enable:C", "create:B", "enable:B", "loaded",
        "start:A", "start:C", "start:B",
        "fixed:A", "fixed:C", "fixed:B",
        "frame:A", "frame:C", "frame:B",
        "late:A", "late:C", "late:B",
        // Once destroyed, A and its child skip the frame's steps; the flush comes last.
        "fixed:B", "frame:B", "late:B",
        "disable:A", "destroy:A", "disable:C", "destroy:C",
    };
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(a) << "a handle reads empty once its target is gone";
    EXPECT_FALSE(child) << "children go with their parent";
    // B is the one root left: A is gone and C was never a root.
    EXPECT_EQ(engine.FindLoadedScene("Stage")->RootCount(), 1u);
}

// A component under an inactive parent gets no step at all, not even creation, until the parent is
// shown. Creation and start then happen once, while disable and enable repeat with each hide and
// show.
TEST_F(EngineTest, InactiveObjectsWaitForCreationAndSkipFrames)
{
    auto& parent = engine.CreateObject("P");
    parent.SetActive(false);
    auto& child = engine.CreateObject("Q", &parent);
    child.AddComponent<Recorder>(log);
    EXPECT_FALSE(child.ActiveInHierarchy());
    engine.Step(0.01f);
    EXPECT_TRUE(log.empty());

    // The fixed step is 0.02, so neither frame of 0.01 fills one alone. Together they do, which is
    // why "fixed:Q" appears exactly once.
    parent.SetActive(true);
    engine.Step(0.01f);
    // Hiding and showing act inside the call: no Step follows, yet the log already ends with
    // "disable:Q" and "enable:Q".
    parent.SetActive(false);
    parent.SetActive(true);
    std::vector<std::string> const expected { "create:Q", "enable:Q", "start:Q", "fixed:Q", "frame:Q", "late:Q", "disable:Q", "enable:Q" };
    EXPECT_EQ(log, expected);
}

namespace {

// Shows another object from its enable step.
class Shower : public Component {
public:
    // Has to be set before the enable step runs, because OnEnable dereferences it unchecked. The
    // test below adds the component under a hidden root to gain that time.
    SceneObject* shown = nullptr;

protected:
    void OnEnable() override { shown->SetActive(true); }
};

}

// Showing a tree from within another tree's enable step nests the two walks: the inner one runs to
// its end, then the outer one resumes with the next component. Components are created and enabled
// one by one, not in two passes over the tree.
TEST_F(EngineTest, AnEnableStepThatShowsAnotherTreeWalksItAtOnceAndTheOuterWalkGoesOnInOrder)
{
    auto& root = engine.CreateObject("R");
    // Hidden before anything is added, so the whole tree can be built without steps and the later
    // SetActive starts a single walk over it.
    root.SetActive(false);
    auto& a = engine.CreateObject("A", &root);
    // Added to A ahead of the Recorder, so it is enabled first. That is why all of X, X1 and X2
    // come before "create:A" in the expected log.
    auto& shower = a.AddComponent<Shower>();
    a.AddComponent<Recorder>(log);
    engine.CreateObject("A1", &a).AddComponent<Recorder>(log);
    engine.CreateObject("Z", &root).AddComponent<Recorder>(log);
    auto& other = engine.CreateObject("X");
    other.SetActive(false);
    other.AddComponent<Recorder>(log);
    engine.CreateObject("X1", &other).AddComponent<Recorder>(log);
    engine.CreateObject("X2", &other).AddComponent<Recorder>(log);
    shower.shown = &other;

    root.SetActive(true);
    std::vector<std::string> const expected {
        "create:X", "enable:X", "create:X1", "enable:X1", "create:X2", "enable:X2",
        "create:A", "enable:A", "create:A1", "enable:A1", "create:Z", "enable:Z",
    };
    EXPECT_EQ(log, expected);
    log.clear();
    // On the second round Shower calls SetActive(true) on a tree that is already active, which
    // produces no step. X is not below R either, so hiding R leaves it alone.
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(log, std::vector<std::string>({ "disable:A", "disable:A1", "disable:Z", "enable:A", "enable:A1", "enable:Z" }))
        << "the other tree is already shown";
}

// Covers the searches down, up and across the scene, then reparenting. The tree is Root with Mid
// and Hidden below it, and Leaf below Mid; Root, Hidden and Leaf carry a Marker.
TEST_F(EngineTest, QueriesFindComponentsInChildrenParentsAndScenes)
{
    // Deliberately not a Component: it stands for an interface that a component class also
    // inherits, and the queries have to find it through the component that implements it.
    struct Tappable {
        virtual ~Tappable() = default;
    };
    struct Marker : Component { };
    struct Button : Component, Tappable { };
    auto& root = engine.CreateObject("Root");
    root.SetTag("UI_Layer");
    auto& mid = engine.CreateObject("Mid", &root);
    auto& leaf = engine.CreateObject("Leaf", &mid);
    auto& hidden = engine.CreateObject("Hidden", &root);
    // Makes the difference between the searches below: Hidden is left out unless inactive objects
    // are asked for.
    hidden.SetActive(false);
    auto& onRoot = root.AddComponent<Marker>();
    auto& onHidden = hidden.AddComponent<Marker>();
    auto& onLeaf = leaf.AddComponent<Marker>();

    EXPECT_EQ(mid.GetComponentInChildren<Marker>(), &onLeaf);
    // The search includes the object it starts from: Root and Leaf make 2, and Hidden makes 3 once
    // inactive objects count.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(IncludeInactive::Yes).size(), 3u);
    // The upward search also starts at the object itself, so Leaf finds its own Marker before
    // Root's.
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &onLeaf);
    // The text narrows the search by tag, and part of the tag is enough: "UI" matches "UI_Layer".
    // With "Battle" no ancestor qualifies and the result is null.
    EXPECT_EQ(mid.GetComponentInParent<Marker>("UI"), &onRoot);
    EXPECT_EQ(mid.GetComponentInParent<Marker>("Battle"), nullptr);
    EXPECT_EQ(engine.FindFirstObjectOfType<Marker>(), &onRoot);
    EXPECT_EQ(engine.FindObject("Root/Mid/Leaf"), &leaf);
    // A path can name its scene before a colon. Unlike the search by name on the next line, a path
    // also reaches inactive objects.
    EXPECT_EQ(engine.FindObject("Untitled:Root/Hidden"), &hidden);
    EXPECT_EQ(engine.FindObjectByName("Hidden"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(leaf.Path(), "Root/Mid/Leaf");
    (void)onHidden;
    auto& button = mid.AddComponent<Button>();
    // The Button sits on Mid, so this search from Root has to go down one level and then match by
    // interface rather than by component class.
    EXPECT_EQ(root.GetComponentInChildren<Tappable>(), &button) << "interfaces are found too";
    EXPECT_EQ(engine.FindFirstObjectOfType<Tappable>(), &button);
    EXPECT_EQ(engine.FindObjectsOfType<Tappable>().size(), 1u);

    // Reparenting refuses cycles and keeps the world position when asked.
    root.GetTransform().SetLocalPosition({ 10.0f, 0.0f, 0.0f });
    root.GetTransform().SetLocalScale({ 2.0f, 2.0f, 2.0f });
    mid.GetTransform().SetLocalPosition({ 1.0f, 0.0f, 0.0f });
    // Root's scale applies to the child's local offset before Root's position is added: 10 + 2 * 1
    // = 12.
    EXPECT_EQ(mid.GetTransform().Position(), Vector3(12.0f, 0.0f, 0.0f));
    // Leaf is below Root, so this would close a loop. The call is refused quietly and Root stays
    // without a parent.
    root.SetParent(&leaf);
    EXPECT_EQ(root.Parent(), nullptr);
    // Without a parent, local and world values are the same, so keeping the world pose rewrites
    // the local ones: position 1 becomes 12 and scale 1 becomes 2.
    mid.SetParent(nullptr, KeepWorld::Yes);
    EXPECT_EQ(mid.GetTransform().LocalPosition(), Vector3(12.0f, 0.0f, 0.0f));
    EXPECT_EQ(mid.GetTransform().LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
    // Mid has become a root next to Root; Leaf and Hidden are still children.
    EXPECT_EQ(engine.FindLoadedScene("Untitled")->RootCount(), 2u);
}

// Walks through single and additive loads, an unload, an object kept across loads and a missing
// scene. The sections build on each other, so their order matters.
TEST_F(EngineTest, SceneLoadsUnloadsAndKeptObjects)
{
    // Counts builder runs. Home is loaded twice with an unload between, and the final 2 shows that
    // a new load builds the scene again instead of bringing the old one back.
    int built = 0;
    engine.RegisterScene("Home", [&](Engine& e, Scene&) {
        ++built;
        e.CreateObject("HomeRoot");
    });
    engine.RegisterScene("Main", [&](Engine& e, Scene&) { e.CreateObject("App"); });

    Scene* loaded = nullptr;
    // A single load makes its scene active even with MakeActive::No, because the scene that was
    // active before is replaced.
    engine.LoadScene("Main", LoadSceneMode::Single, MakeActive::No, [&](Scene* scene) { loaded = scene; });
    engine.Step(0.02f);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(engine.ActiveScene(), loaded) << "a single load makes its scene active";
    EXPECT_EQ(engine.FindLoadedScene("Untitled"), nullptr) << "a single load replaces all scenes";
    // The mark belongs to App alone. Further down, the single load of Home removes the Main scene
    // while App can still be found.
    engine.KeepThroughSceneLoads(*engine.FindObject("App"));

    // An additive load goes to the end of the scene list and, with MakeActive::No, leaves Main
    // active.
    engine.LoadScene("Home", LoadSceneMode::Additive, MakeActive::No);
    engine.Step(0.02f);
    ASSERT_EQ(engine.LoadedScenes().size(), 2u);
    EXPECT_EQ(engine.LoadedScenes()[1]->Name(), "Home");
    EXPECT_EQ(engine.ActiveScene()->Name(), "Main");

    bool unloaded = false;
    Ref<SceneObject> homeRoot = engine.FindObject("HomeRoot");
    // The return value tells at once whether a loaded scene matched, while the scene, its objects
    // and the callback wait for the next Step.
    EXPECT_TRUE(engine.UnloadScene("Home", [&] { unloaded = true; }));
    EXPECT_FALSE(engine.UnloadScene("Nowhere"));
    EXPECT_TRUE(engine.FindLoadedScene("Home")) << "an unload completes on a later frame";
    engine.Step(0.02f);
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(homeRoot);
    EXPECT_EQ(engine.FindLoadedScene("Home"), nullptr);

    // A replacing load keeps the object marked to survive.
    engine.LoadScene("Home", LoadSceneMode::Single, MakeActive::No);
    engine.Step(0.02f);
    EXPECT_EQ(built, 2);
    EXPECT_NE(engine.FindObject("App"), nullptr);
    EXPECT_EQ(engine.FindLoadedScene("Main"), nullptr);

    // A name with no builder: an error line, and the callback still comes, with no scene.
    bool calledBack = false;
    // The error line is written inside the call, but the callback still comes during a later Step
    // with a null scene, so callers that wait for it are not left hanging.
    engine.LoadScene("Missing", LoadSceneMode::Additive, MakeActive::Yes, [&](Scene* scene) {
        calledBack = true;
        EXPECT_EQ(scene, nullptr);
    });
    EXPECT_TRUE(engine.Log().Contains("no scene named 'Missing'"));
    engine.Step(0.02f);
    EXPECT_TRUE(calledBack);
    engine.LoadScene("Missing", LoadSceneMode::Single, MakeActive::Yes);
    engine.Step(0.02f);
    EXPECT_NE(engine.FindLoadedScene("Home"), nullptr) << "a replacing load of a missing scene unloads nothing";
}

TEST_F(EngineTest, TemplatesDestroyDelaysAndListeners)
{
    struct Icon : Component {
        int value = 0;
    };
    // The Icon sits on the child Frame, not on the root that the builder returns. Instantiate
    // therefore has to search the new tree for the requested component, and first->Object() below
    // is Frame, not CardIcon.
    engine.RegisterTemplate("CardIcon", [](Engine& e, SceneObject* parent) {
        auto& root = e.CreateObject("CardIcon", parent);
        e.CreateObject("Frame", &root).AddComponent<Icon>().value = 7;
        return &root;
    });
    auto& list = engine.CreateObject("List");
    Icon* first = engine.Instantiate<Icon>("CardIcon", &list);
    Icon* second = engine.Instantiate<Icon>("CardIcon", &list);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second) << "each instantiation builds a fresh copy";
    EXPECT_EQ(first->value, 7);
    // The two children are the CardIcon roots; their Frame objects sit one level deeper and do not
    // count.
    EXPECT_EQ(list.ChildCount(), 2u);
    EXPECT_EQ(engine.Instantiate<Icon>("NoSuchTemplate", &list), nullptr);
    EXPECT_TRUE(engine.Log().Contains("no object template named 'NoSuchTemplate'"));

    int notified = 0;
    Ref<Icon> icon = first;
    first->AddDestroyedListener([&] { ++notified; });
    // Asked twice on purpose: the second request for the same object must not bring a second
    // notification.
    engine.Destroy(first->Object(), 0.1f);
    engine.Destroy(first->Object(), 0.1f);
    // After 0.05 of the 0.1 delay the object still lives. Two more steps bring the total to 0.15,
    // past the due time, so the check does not depend on how 0.05 + 0.05 rounds.
    engine.Step(0.05f);
    EXPECT_TRUE(icon);
    engine.Step(0.05f);
    engine.Step(0.05f);
    EXPECT_FALSE(icon);
    EXPECT_EQ(icon.Get(), nullptr);
    // With on an empty handle does not run the function. It returns false and logs a line that
    // starts with the given label.
    EXPECT_FALSE(icon.With("IconUpdate", [](Icon& target) { target.value = 1; }));
    EXPECT_TRUE(engine.Log().Contains("IconUpdate: the target was destroyed"));
    EXPECT_EQ(notified, 1) << "the destroyed notification fires once";

    // The object is fetched before the component is destroyed, since second must not be used after
    // the Step that removes it.
    SceneObject& frame = second->Object();
    engine.Destroy(*second);
    engine.Step(0.02f);
    EXPECT_EQ(frame.GetComponent<Icon>(), nullptr) << "destroying a component leaves its object";
    EXPECT_EQ(frame.Name(), "Frame");
}

// Engines nest: the newest one is current, and when it is destroyed the one before it becomes
// current again. The log sink is compared by address, so it has to be this engine's own log and
// not just an equal one.
TEST_F(EngineTest, EachEngineInstallsItsOwnLog)
{
    EXPECT_EQ(Engine::Current(), &engine);
    EXPECT_EQ(&platform::Current<platform::LogSink>::Get(), &engine.Log());
    {
        Engine inner;
        EXPECT_EQ(Engine::Current(), &inner);
    }
    EXPECT_EQ(Engine::Current(), &engine);
}

namespace {

struct Counter {
    int value = 0;
};

// A seam with a do-nothing plain form.
struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string Greet() const { return {}; }
};
struct HelloGreeter : Greeter {
    std::string Greet() const override { return "hello"; }
};

// A service that hooks itself into its engine when it is made.
struct Hooked {
    int steps = 0;
    // Static, so it outlives a single engine and a single test. The test that reads it sets it to
    // 0 first.
    static inline int made = 0;
    // GameService goes through this function to make the service, which gives the type a chance to
    // register with the engine before anyone receives it.
    static std::shared_ptr<Hooked> MakeService(Engine& engine)
    {
        ++made;
        auto hooked = std::make_shared<Hooked>();
        // The hook holds a raw pointer and does not keep the service alive, so it must not be
        // called once the service is gone.
        engine.AddFrameHook([raw = hooked.get()] { ++raw->steps; });
        return hooked;
    }
};

}

// The first look-up makes the service; later ones, with or without the engine argument, return the
// same object. With the argument the result is a reference, without it a pointer that can be null.
TEST(GameService, AServiceMadeWithItsEngineIsMadeOnceAndHooked)
{
    Hooked::made = 0;
    Engine engine;
    auto& hooked = GameService<Hooked>(engine);
    EXPECT_EQ(&GameService<Hooked>(engine), &hooked);
    EXPECT_EQ(GameService<Hooked>(), &hooked);
    EXPECT_EQ(Hooked::made, 1) << "made once, not on every look-up";
    engine.Step(0.1f);
    // Two frames give a count of exactly 2: the hook was registered once, however often the
    // service was looked up.
    engine.Step(0.1f);
    EXPECT_EQ(hooked.steps, 2);
}

TEST(GameService, EveryNowComesFromTheEngineAndNoneFromTheWallClock)
{
    auto const start = std::chrono::system_clock::time_point(std::chrono::seconds(Time::DefaultDeviceEpochSeconds));
    EXPECT_EQ(DeviceNow(), start) << "no game: where a fresh engine starts";
    EXPECT_EQ(GameRealtime(), 0.0f);
    Engine engine;
    engine.Step(1.5f);
    EXPECT_EQ(DeviceNow(), start + std::chrono::milliseconds(1500));
    EXPECT_EQ(GameRealtime(), 1.5f);
    engine.GetTime().SetTimeScale(0.0f);
    engine.Step(1.0f);
    EXPECT_EQ(GameRealtime(), 2.5f) << "real time ignores the time scale";
    // Replaces where the device time comes from. Real time is kept separately and stays at 2.5.
    engine.GetTime().SetDeviceClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(42)); });
    EXPECT_EQ(DeviceNow(), std::chrono::system_clock::time_point(std::chrono::seconds(42)));
    EXPECT_EQ(GameRealtime(), 2.5f) << "the device clock does not move real time";
}

// Compares three ways to reach a service: GameService makes one on first use, InstalledService
// returns null until one is set, and InstalledOrNone falls back to the plain form. All of them
// lose what they held when the engine goes.
TEST(GameService, AFreshEngineIsAFreshGameAndNothingOutlivesIt)
{
    EXPECT_EQ(GameService<Counter>(), nullptr) << "no game, no service";
    EXPECT_EQ(InstalledService<Greeter>(), nullptr);
    EXPECT_EQ(InstalledOrNone<Greeter>().Greet(), "") << "the plain form answers without a game";
    platform::Random standIn(5);
    // The caller's generator is returned only while there is no engine; inside the scope below the
    // same call gives the engine's own.
    EXPECT_EQ(&GameRandom(standIn), &standIn);
    {
        Engine engine;
        ASSERT_NE(GameService<Counter>(), nullptr);
        // Changes the value so that the 0 read from the next engine proves a new object and not a
        // leftover.
        GameService<Counter>()->value = 3;
        EXPECT_EQ(GameService<Counter>(), &engine.Services().GetOrCreate<Counter>()) << "one per game";
        EXPECT_EQ(&GameRandom(standIn), &engine.GetRandom());
        EXPECT_EQ(InstalledService<Greeter>(), nullptr) << "a seam is never made on use";
        engine.Services().Set<Greeter>(std::make_shared<HelloGreeter>());
        EXPECT_EQ(InstalledOrNone<Greeter>().Greet(), "hello");
    }
    // Created after the first engine's scope has closed, so both the changed Counter and the
    // installed HelloGreeter are gone.
    Engine next;
    EXPECT_EQ(GameService<Counter>()->value, 0) << "the next game starts clean";
    EXPECT_EQ(InstalledOrNone<Greeter>().Greet(), "");
}

TEST_F(EngineTest, TimeScaleAndFixedStep)
{
    struct Fixed : Component {
        int steps = 0;
        void OnFixedStep() override { ++steps; }
    };
    auto& fixed = engine.CreateObject("F").AddComponent<Fixed>();
    engine.Step(0.1f);
    // One frame of 0.1 holds five fixed steps of 0.02, all run within the same Step call.
    EXPECT_EQ(fixed.steps, 5);
    engine.GetTime().SetTimeScale(0.0f);
    engine.Step(0.1f);
    // At scale 0 the frame still counts: scaled delta is 0, while unscaled delta is 0.1, real time
    // reaches 0.2 and the frame count 2.
    EXPECT_EQ(fixed.steps, 5) << "time scale 0 stops the fixed step";
    EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine.GetTime().UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(engine.GetTime().RealtimeSinceStartup(), 0.2f);
    EXPECT_EQ(engine.GetTime().FrameCount(), 2);
    // The device clock follows unscaled time as well. The scale is still 0, yet a Step of 1.0
    // moves it by 1000 milliseconds.
    auto const start = engine.GetTime().DeviceNow();
    engine.Step(1.0f);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(engine.GetTime().DeviceNow() - start).count(), 1000);
    engine.GetTime().SetDeviceClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(42)); });
    EXPECT_EQ(engine.GetTime().DeviceNow(), std::chrono::system_clock::time_point(std::chrono::seconds(42)));
}

// An exception from one component is caught by the engine, logged with the step, the object's name
// and the message, and does not end the walk. Broken comes first, so Counter reaches 2 only if the
// walk continues past it in both frames.
TEST_F(EngineTest, AnErrorInAStepIsLoggedAndTheFrameGoesOn)
{
    struct Broken : Component {
        void OnFrame() override { throw std::runtime_error("bad row"); }
    };
    struct Counter : Component {
        int frames = 0;
        void OnFrame() override { ++frames; }
    };
    engine.CreateObject("Broken").AddComponent<Broken>();
    auto& counter = engine.CreateObject("Counter").AddComponent<Counter>();
    StepFrames(engine, 2);
    EXPECT_EQ(counter.frames, 2);
    EXPECT_TRUE(engine.Log().Contains("Engine: OnFrame of 'Broken' failed: bad row"));
}

// Pause and resume reach components that are enabled on active objects, started or not. Off and
// Hidden are left out, and repeating the current state sends nothing.
TEST_F(EngineTest, ApplicationPauseAndResumeReachLiveComponentsInOrderOnceEach)
{
    engine.CreateObject("A").AddComponent<Recorder>(log);
    engine.CreateObject("Off").AddComponent<Recorder>(log).SetEnabled(false);
    auto& hidden = engine.CreateObject("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(log);
    engine.CreateObject("B").AddComponent<Recorder>(log); // not started yet: still told
    // Drops the entries from setting up the objects, so that only pause and resume remain to
    // compare.
    log.clear();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);
    EXPECT_TRUE(engine.IsApplicationPaused());
    engine.SetApplicationPaused(false);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(log, std::vector<std::string>({ "pause:A", "pause:B", "resume:A", "resume:B" }));
}

// A destruction step that destroys another object (a dialog taking its
// background with it) finishes that one in the same frame, not a frame later
// when the other might still run a step.
TEST_F(EngineTest, ADestructionStepThatDestroysAnotherObjectIsFlushedInTheSameFrame)
{
    // Destroys another object from within its own destruction step. The handle is checked first
    // because the other may already be gone by then.
    struct TakesAlong : Component {
        Ref<SceneObject> other;
        void OnDestroy() override
        {
            if (other)
                GetEngine().Destroy(*other);
        }
    };
    auto& first = engine.CreateObject("First");
    auto& second = engine.CreateObject("Second");
    auto& third = engine.CreateObject("Third");
    // Builds the chain First, Second, Third. Only First is destroyed by the test; the others are
    // reached while the flush is already running.
    first.AddComponent<TakesAlong>().other = &second;
    second.AddComponent<TakesAlong>().other = &third;
    third.AddComponent<Recorder>(log);
    Ref<SceneObject> secondRef(&second);
    Ref<SceneObject> thirdRef(&third);
    engine.Step(0.02f);
    log.clear();

    engine.Destroy(first);
    engine.Step(0.02f);
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(thirdRef) << "a chain of destructions also ends in the frame";
    // Third was not yet marked when the frame began, so it still takes its fixed, frame and late
    // steps before the flush reaches it.
    EXPECT_EQ(log, (std::vector<std::string> { "fixed:Third", "frame:Third", "late:Third", "disable:Third", "destroy:Third" }));
}

// The flush takes what is due in the order it was asked for and leaves the
// rest waiting in theirs, frame after frame.
TEST_F(EngineTest, DueDestroysGoInTheOrderAskedAndTheLaterOnesKeepTheirs)
{
    struct NotesDestroy : Component {
        std::vector<std::string>* log = nullptr;
        void OnDestroy() override { log->push_back(Object().Name()); }
    };
    // The delays are mixed on purpose, so sorting by name or removing entries carelessly would
    // show. All are exact in binary, as is the frame length, so no rounding shifts an object to
    // another frame.
    std::pair<char const*, float> const asked[] = {
        { "Late1", 0.75f }, { "Now1", 0.0f }, { "Soon1", 0.5f }, { "Now2", 0.0f }, { "Late2", 0.75f }, { "Soon2", 0.5f }, { "Now3", 0.0f },
    };
    for (auto const& [name, delay] : asked)
        engine.CreateObject(name).AddComponent<NotesDestroy>().log = &log;
    engine.Step(0.25f);
    for (auto const& [name, delay] : asked)
        engine.Destroy(*engine.FindObject(name), delay);
    std::vector<std::vector<std::string>> frames;
    for (int frame = 0; frame < 4; ++frame) {
        log.clear();
        engine.Step(0.25f);
        frames.push_back(log);
    }
    // The requests are made at time 0.25 and the frames end at 0.5, 0.75, 1.0 and 1.25. Delay 0
    // goes in the first, 0.5 falls due at 0.75 in the second and 0.75 at 1.0 in the third, leaving
    // the fourth empty.
    EXPECT_EQ(frames, (std::vector<std::vector<std::string>> { { "Now1", "Now2", "Now3" }, { "Soon1", "Soon2" }, { "Late1", "Late2" }, {} }));
}

// What the physics world's caches rely on: which changes move which stamp.
TEST_F(EngineTest, TransformAndStructureStampsMoveWithWhatChanged)
{
    auto& root = engine.CreateObject("Root");
    auto& child = engine.CreateObject("Child", &root);
    auto& other = engine.CreateObject("Other");
    struct Change {
        char const* what;
        std::function<void()> make;
        bool childMoved;
        bool structureChanged;
    };
    // The entries run in order and build on each other. Other moves while the child is still under
    // Root, so the child must not count as moved; once the child is under Other, reparenting Other
    // moves it too. A NaN position is refused and leaves the stamp alone.
    std::vector<Change> const changes {
        { "a local position above", [&] { root.GetTransform().SetLocalPosition({ 1.0f, 0.0f, 0.0f }); }, true, false },
        { "a local rotation above", [&] { root.GetTransform().SetLocalRotation(Quaternion::Euler({ 0.0f, 30.0f, 0.0f })); }, true, false },
        { "its own local scale", [&] { child.GetTransform().SetLocalScale({ 2.0f, 2.0f, 2.0f }); }, true, false },
        { "a refused position", [&] { child.GetTransform().SetLocalPosition({ std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f }); }, false, false },
        { "another object moved", [&] { other.GetTransform().SetLocalPosition({ 0.0f, 5.0f, 0.0f }); }, false, false },
        { "reparented keeping the local values", [&] { child.SetParent(&other, KeepWorld::No); }, true, true },
        { "a parent reparented", [&] { other.SetParent(&root); }, true, true },
        { "a component added", [&] { other.AddComponent<Recorder>(log); }, false, true },
        { "the same parent again", [&] { child.SetParent(&other); }, false, false },
    };
    for (auto const& change : changes) {
        // Both stamps are read again before each change, so an earlier entry cannot make a later
        // one look changed.
        std::uint64_t const transforms = engine.TransformStamp();
        std::uint64_t const structure = engine.StructureStamp();
        change.make();
        EXPECT_EQ(child.GetTransform().ChangedSince(transforms), change.childMoved) << change.what;
        EXPECT_EQ(engine.StructureStamp() != structure, change.structureChanged) << change.what;
    }

    // A destroyed component leaves its object at the end of the frame.
    auto* recorder = other.GetComponent<Recorder>();
    ASSERT_NE(recorder, nullptr);
    std::uint64_t const structure = engine.StructureStamp();
    // The request alone leaves the structure as it was. The stamp moves when the flush takes the
    // component off, so a cache keyed on it stays valid until then.
    engine.Destroy(*recorder);
    EXPECT_EQ(engine.StructureStamp(), structure);
    engine.Step(0.02f);
    EXPECT_NE(engine.StructureStamp(), structure);
    EXPECT_EQ(other.GetComponent<Recorder>(), nullptr);
}

namespace {

// Logs the steps it takes as "step:Name".
class Stepper : public Component {
public:
    explicit Stepper(std::vector<std::string>& log)
        : m_log(log)
    {
    }

protected:
    void OnStart() override { Note("start"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }

private:
    void Note(char const* step) { m_log.push_back(std::string(step) + ":" + Object().Name()); }
    std::vector<std::string>& m_log;
};

// Overrides no per-frame step: it is in no step list.
class Quiet : public Component {
public:
    explicit Quiet(std::vector<std::string>& log)
        : m_log(log)
    {
    }

protected:
    void OnStart() override { m_log.push_back("start:" + Object().Name()); }

private:
    std::vector<std::string>& m_log;
};

// Does one thing to the target during the frame walk (it was created first, so it steps first).
class Actor : public Component {
public:
    std::function<void()> action;

protected:
    void OnFrame() override
    {
        // The action is taken out before it runs, so it happens in one frame only and later frames
        // find it empty.
        if (auto act = std::exchange(action, {}))
            act();
    }
};

// What the Actor does to the target in the middle of the frame walk.
enum class Change { Enable, Disable, DeactivateParent, ReactivateParent, Destroy, Add };

// One row of the table: what the target logs in the frame of the change and in the one after, and
// whether it is in the frame-step list at the end.
struct StepListCase {
    char const* name;
    bool hasSteps;
    Change change;
    std::vector<std::string> thisFrame;
    std::vector<std::string> nextFrame;
    bool listedAfter;
};

}

// Changes a target while the list of frame steps is being walked. The fixed steps of that frame
// are over by then and the target's own frame step is still ahead, which explains the results for
// this frame.
TEST_F(EngineTest, StepListsFollowEveryChangeAtOnce)
{
    using Steps = std::vector<std::string>;
    // A target enabled mid-walk misses "fixed" but still gets "frame" and "late"; a disabled one
    // has had "fixed" and gets no more. An added one waits for the next frame, where it starts
    // first. No other row shows a start, because those targets started before the log was cleared.
    std::vector<StepListCase> const cases {
        { "enabled during the walk, ahead of it", true, Change::Enable, Steps { "frame:T", "late:T" }, Steps { "fixed:T", "frame:T", "late:T" }, true },
        { "disabled during the walk", true, Change::Disable, Steps { "fixed:T" }, Steps {}, false },
        { "parent deactivated during the walk", true, Change::DeactivateParent, Steps { "fixed:T" }, Steps {}, false },
        { "parent reactivated during the walk", true, Change::ReactivateParent, Steps { "frame:T", "late:T" },
            Steps { "fixed:T", "frame:T", "late:T" }, true },
        { "destroyed during the walk", true, Change::Destroy, Steps { "fixed:T" }, Steps {}, false },
        { "added during the walk", true, Change::Add, Steps {}, Steps { "start:T", "fixed:T", "frame:T", "late:T" }, true },
        { "no steps, enabled", false, Change::Enable, Steps {}, Steps {}, false },
        { "no steps, disabled", false, Change::Disable, Steps {}, Steps {}, false },
        { "no steps, parent deactivated", false, Change::DeactivateParent, Steps {}, Steps {}, false },
        { "no steps, parent reactivated", false, Change::ReactivateParent, Steps {}, Steps {}, false },
        { "no steps, destroyed", false, Change::Destroy, Steps {}, Steps {}, false },
        { "no steps, added", false, Change::Add, Steps {}, Steps { "start:T" }, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> steps;
        // Each case has its own engine, so counts and objects do not carry over. It is declared
        // after steps and so destroyed before it, while the components still refer to that vector.
        Engine world;
        world.Log().SetEcho(false);
        // Created before the target so that it steps first and the change falls ahead of the
        // target's turn in the walk.
        auto& actor = world.CreateObject("Actor").AddComponent<Actor>();
        auto& parent = world.CreateObject("Parent");
        auto& object = world.CreateObject("T", &parent);
        Component* target = nullptr;
        // The cast gives both branches of the conditional a common type, since Stepper and Quiet
        // are unrelated apart from their base. For an added target the pointer stays null and is
        // not used.
        if (c.change != Change::Add)
            target = c.hasSteps ? static_cast<Component*>(&object.AddComponent<Stepper>(steps)) : &object.AddComponent<Quiet>(steps);
        // Gets the target's start over with. The disabling or hiding that some cases need comes
        // afterwards, so a target shown again does not start a second time.
        world.Step(0.02f);
        if (c.change == Change::Enable)
            target->SetEnabled(false);
        if (c.change == Change::ReactivateParent)
            parent.SetActive(false);
        // Taken after the preparation: the Actor counts, and the target counts too if it has steps
        // and is not disabled, hidden or still to be added.
        std::size_t const before = world.Lifecycle().FrameStepCount();
        actor.action = [&] {
            switch (c.change) {
            case Change::Enable:
                target->SetEnabled(true);
                break;
            case Change::Disable:
                target->SetEnabled(false);
                break;
            case Change::DeactivateParent:
                parent.SetActive(false);
                break;
            case Change::ReactivateParent:
                parent.SetActive(true);
                break;
            case Change::Destroy:
                world.Destroy(object);
                break;
            case Change::Add:
                if (c.hasSteps)
                    object.AddComponent<Stepper>(steps);
                else
                    object.AddComponent<Quiet>(steps);
                break;
            }
        };
        steps.clear();
        world.Step(0.02f);
        EXPECT_EQ(steps, c.thisFrame) << "this frame";
        steps.clear();
        world.Step(0.02f);
        EXPECT_EQ(steps, c.nextFrame) << "next frame";
        // Tells whether the target was part of the earlier count. Disabling a Stepper goes from 2
        // to 2 - 1 + 0 = 1, enabling one from 1 to 1 - 0 + 1 = 2, and with a Quiet target the
        // count stays at 1.
        bool const wasListed = c.hasSteps && c.change != Change::Enable && c.change != Change::ReactivateParent && c.change != Change::Add;
        EXPECT_EQ(world.Lifecycle().FrameStepCount(), before - (wasListed ? 1 : 0) + (c.listedAfter ? 1 : 0)) << "only the actor and a stepping target are listed";
    }
}

namespace {

// Every way a game class declares a step; each logs the steps the engine calls.
struct StepLog {
    std::vector<std::string> calls;
};
class ProtectedFrame : public Component {
public:
    StepLog* log = nullptr;

protected:
    void OnFrame() override { log->calls.push_back("ProtectedFrame.frame"); }
};
class PrivateLate : public Component {
public:
    StepLog* log = nullptr;

private:
    // Private in this class, yet still called: overriding works whatever the access, and the
    // detection of steps has to cope with that as well.
    void OnLateFrame() override { log->calls.push_back("PrivateLate.late"); }
};
class PublicFixed : public Component {
public:
    StepLog* log = nullptr;
    void OnFixedStep() override { log->calls.push_back("PublicFixed.fixed"); }
};
// Inherits its base's frame step and adds a late one.
class DerivedLate : public ProtectedFrame {
protected:
    void OnLateFrame() override { log->calls.push_back("DerivedLate.late"); }
};
class Pausing : public Component {
public:
    StepLog* log = nullptr;

protected:
    void OnApplicationPause(bool paused) override { log->calls.push_back(paused ? "Pausing.pause" : "Pausing.resume"); }
};
// A final class cannot be derived from. It is listed for all three per-frame steps, and those it
// does not override add nothing to the log.
class FinalFrame final : public Component {
public:
    StepLog* log = nullptr;

protected:
    void OnFrame() override { log->calls.push_back("FinalFrame.frame"); }
};

}

TEST_F(EngineTest, EveryStepAClassOverridesIsCalledAndNoOther)
{
    // Checked while compiling: the base class's empty steps must not count as overrides, or every
    // component would end up in the step lists.
    static_assert(StepsOf<Component>() == 0);
    static_assert(StepsOf<Transform>() == 0, "a transform takes no per-frame step");
    StepLog stepLog;
    auto& object = engine.CreateObject("Steps");
    object.AddComponent<ProtectedFrame>().log = &stepLog;
    object.AddComponent<PrivateLate>().log = &stepLog;
    object.AddComponent<PublicFixed>().log = &stepLog;
    object.AddComponent<DerivedLate>().log = &stepLog;
    object.AddComponent<Pausing>().log = &stepLog;
    object.AddComponent<FinalFrame>().log = &stepLog;
    engine.Step(0.02f);
    engine.SetApplicationPaused(true);

    // Grouped by step first, then in the order the components were added within each step. The
    // pause call comes last because it is made after the frame.
    std::vector<std::string> const expected { "PublicFixed.fixed", "ProtectedFrame.frame", "ProtectedFrame.frame", "FinalFrame.frame",
        "PrivateLate.late", "DerivedLate.late", "Pausing.pause" };
    EXPECT_EQ(stepLog.calls, expected);
    // Fixed counts PublicFixed and FinalFrame. Frame counts ProtectedFrame, DerivedLate and
    // FinalFrame; late counts PrivateLate, DerivedLate and FinalFrame.
    EXPECT_EQ(engine.Lifecycle().FixedStepCount(), 2u) << "the fixed step and the final class, which cannot be probed";
    EXPECT_EQ(engine.Lifecycle().FrameStepCount(), 3u);
    EXPECT_EQ(engine.Lifecycle().LateFrameStepCount(), 3u);
}

namespace {

// A retired tree is kept here, as a pool would keep it.
struct Retired {
    std::unique_ptr<SceneObject> tree;
    int kept { 0 };
    // The returned function captures this, so the Retired must stay in place until the flush has
    // called it. It takes ownership of the tree, and a further call would replace and free the one
    // held before.
    DestroyQueue::Keeper Keeper()
    {
        return [this](std::unique_ptr<SceneObject> object) {
            ++kept;
            tree = std::move(object);
        };
    }
};

}

// Retiring destroys as Destroy does; a reissued tree is, to every step and
// handle, an object made now.
TEST_F(EngineTest, ARetiredObjectDiesAsADestroyedOneAndComesBackAsANewOne)
{
    Retired retired;
    auto& a = engine.CreateObject("A");
    a.AddComponent<Recorder>(log);
    engine.CreateObject("C", &a).AddComponent<Recorder>(log);
    engine.Step(0.02f);
    // Made a frame after A and C, so at first it steps behind them. After the reissue it steps
    // ahead of them, which shows that a returning tree joins at the end.
    engine.CreateObject("B").AddComponent<Recorder>(log);
    engine.Step(0.02f);
    log.clear();

    // Only marks the tree; the keeper is called by the flush at the end of the next Step, after
    // the disable and destroy steps have run.
    engine.Retire(a, retired.Keeper());
    engine.Step(0.02f);
    ASSERT_EQ(retired.kept, 1);
    EXPECT_EQ(engine.FindObjectByName("A"), nullptr) << "a retired tree is in no scene";
    engine.Step(0.02f);
    log.push_back("reissue");
    // Gives the tree back to the engine, here without a parent. The restore function runs before
    // any creation step, so a component can be reset before its OnCreate sees it.
    engine.Reissue(std::move(retired.tree), nullptr, [&](SceneObject& object) { log.push_back("restore:" + object.Name()); });
    engine.Step(0.02f);

    std::vector<std::string> const expected {
        // Marked at once, as a destroyed one: the frame of the retire steps only B, then the flush runs the destruction steps.
        "fixed:B", "frame:B", "late:B", "disable:A", "destroy:A", "disable:C", "destroy:C",
        // Retired, it takes no step.
        "fixed:B", "frame:B", "late:B",
        // Back: restored first, created in the order first made, started next frame, stepped after B.
        "reissue", "restore:A", "create:A", "enable:A", "create:C", "enable:C", "start:A", "start:C", "fixed:B", "fixed:A", "fixed:C", "frame:B",
        "frame:A", "frame:C", "late:B", "late:A", "late:C"
    };
    EXPECT_EQ(log, expected);
}

// The memory is used again, so a bare pointer could not tell the two lives apart. Handles from the
// first life must stay empty, including those to components, children and transforms.
TEST_F(EngineTest, EveryHandleToARetiredTreeReadsEmptyAndStaysEmptyAfterItIsReissued)
{
    Retired retired;
    auto& a = engine.CreateObject("A");
    auto& recorder = a.AddComponent<Recorder>(log);
    auto& child = engine.CreateObject("C", &a);
    Ref<SceneObject> const oldObject(&a);
    Ref<Recorder> const oldRecorder(&recorder);
    Ref<SceneObject> const oldChild(&child);
    Ref<Transform> const oldChildTransform(&child.GetTransform());
    bool late = false;
    // Due well after the retire, so it is still pending when the first life ends. The reissued
    // tree must not inherit it.
    recorder.RunAfter(0.5f, [&] { late = true; });
    engine.Step(0.02f);

    engine.Retire(a, retired.Keeper());
    EXPECT_TRUE(oldObject && oldRecorder) << "alive until the end of the frame, as a destroyed one";
    engine.Step(0.02f);
    auto const empty = [&] { return !oldObject && !oldRecorder && !oldChild && !oldChildTransform; };
    EXPECT_TRUE(empty()) << "retired";

    auto& parent = engine.CreateObject("P");
    engine.CreateObject("Sibling", &parent);
    // Passes an empty restore function, which Reissue accepts.
    SceneObject& again = engine.Reissue(std::move(retired.tree), &parent, {});
    EXPECT_TRUE(empty()) << "reissued";
    EXPECT_EQ(&again, &a) << "the same memory";
    Ref<SceneObject> const fresh(&again);
    EXPECT_TRUE(fresh);
    // Both handles refer to the same address, yet they are not equal: the old one belongs to the
    // ended life.
    EXPECT_FALSE(fresh == oldObject);
    EXPECT_EQ(again.Parent(), &parent);
    EXPECT_EQ(again.SiblingIndex(), 1u) << "the last child, where a new one goes";
    // The child came back inside the tree at its old address and is found through the new parent's
    // path.
    EXPECT_EQ(engine.FindObject("P/A/C"), &child);
    EXPECT_FALSE(again.IsDestroying());
    // 60 frames of 0.02 make 1.2 seconds, well past the 0.5 delay, so the action would have run if
    // it were still waiting.
    for (int i = 0; i < 60; ++i)
        engine.Step(0.02f);
    EXPECT_FALSE(late) << "a delayed action of the first life ran in the second";
}

// The first request decides. After a Destroy, a Retire does not save the tree and the keeper is
// not called; after a Retire, a second one neither calls the keeper again nor repeats the
// destruction steps.
TEST_F(EngineTest, ARetireAfterADestroyFreesAndOnlyTheFirstOfTwoRetiresKeeps)
{
    struct Case {
        char const* name;
        bool destroyFirst;
        int retires;
        int kept;
    };
    for (auto const& each : { Case { "destroy, then retire", true, 1, 0 }, Case { "retire twice", false, 2, 1 } }) {
        Retired retired;
        auto& object = engine.CreateObject("A");
        object.AddComponent<Recorder>(log);
        if (each.destroyFirst)
            engine.Destroy(object);
        for (int i = 0; i < each.retires; ++i)
            engine.Retire(object, retired.Keeper());
        log.clear();
        engine.Step(0.02f);
        EXPECT_EQ(retired.kept, each.kept) << each.name;
        // The object was marked before the Step, so no fixed, frame or late entry comes ahead of
        // the two destruction steps.
        EXPECT_EQ(log, (std::vector<std::string> { "disable:A", "destroy:A" })) << each.name << ": one destruction";
        log.clear();
        // Frees the kept tree, if there is one. Its disable and destroy steps already ran in the
        // flush, so the log has to stay empty.
        retired.tree.reset();
        EXPECT_TRUE(log.empty()) << each.name << ": freeing a retired tree runs no step";
    }
}
