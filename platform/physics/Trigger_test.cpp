#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerReceiver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace platform::physics {
namespace {

using engine::Component;
using engine::Engine;
using engine::SceneObject;
using engine::Vector3;

// Notes every contact it hears of as "<own object> enter <other object> at <body z>".
struct Listener : Component, TriggerReceiver {
    std::vector<std::string>* log { nullptr };
    std::function<void(TriggerContact const&)> onEnter;

    void OnTriggerEnter(TriggerContact const& contact) override
    {
        Note("enter", contact);
        if (onEnter)
            onEnter(contact);
    }
    void OnTriggerExit(TriggerContact const& contact) override { Note("exit", contact); }
    void Note(char const* what, TriggerContact const& contact)
    {
        SceneObject const& other = &Object() == &contact.body.Object() ? contact.trigger.Object() : contact.body.Object();
        char z[32];
        std::snprintf(z, sizeof z, "%g", static_cast<double>(contact.body.GetTransform().Position().z));
        log->push_back(Object().Name() + " " + what + " " + other.Name() + " at " + z);
    }
};

// Moves its object along z on the fixed step, as enemies walk.
struct Walker : Component {
    float speed { 0.0f };
    void OnFixedStep() override
    {
        auto& transform = GetTransform();
        transform.SetPosition(transform.Position() + Vector3(0.0f, 0.0f, speed));
    }
};

// A field area from z 9 to 11 and enemies that are bodies of two small balls,
// 0.5 ahead of and behind their centre.
struct TriggerScene {
    TriggerScene() { engine.Log().SetEcho(false); }

    Listener& Area(std::string name)
    {
        auto& object = engine.CreateObject(std::move(name));
        object.SetTag("BattleFrontArea");
        object.GetTransform().SetPosition({ 0.0f, 0.0f, 10.0f });
        auto& box = object.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({ 10.0f, 10.0f, 2.0f });
        return Listen(object);
    }
    Listener& Enemy(std::string name, float z, float speed = 0.0f)
    {
        auto& object = engine.CreateObject(std::move(name));
        object.GetTransform().SetPosition({ 0.0f, 0.0f, z });
        object.AddComponent<Body>();
        object.AddComponent<Walker>().speed = speed;
        for (auto [part, offset] : { std::pair("Front", 0.5f), std::pair("Back", -0.5f) }) {
            auto& child = engine.CreateObject(part, &object);
            child.GetTransform().SetLocalPosition({ 0.0f, 0.0f, offset });
            child.AddComponent<SphereCollider>().SetRadius(0.25f);
        }
        return Listen(object);
    }
    // An enemy that stands still: not even placed again where it stands.
    Listener& Standing(std::string name, float z)
    {
        auto& enemy = Enemy(std::move(name), z);
        enemy.Object().GetComponent<Walker>()->SetEnabled(false);
        return enemy;
    }
    Listener& Listen(SceneObject& object)
    {
        auto& listener = object.AddComponent<Listener>();
        listener.log = &log;
        return listener;
    }
    SceneObject& Find(std::string const& name) { return *engine.FindObject(name); }
    // One fixed step a frame.
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Step(0.02f);
    }
    void Note(std::string text) { log.push_back(std::move(text)); }

    std::vector<std::string> log;
    Engine engine;
};

struct TriggerCase {
    char const* name;
    std::function<void(TriggerScene&)> play;
    std::vector<std::string> expected;
};

void PrintTo(TriggerCase const& c, std::ostream* os) { *os << c.name; }

class TriggerTable : public ::testing::TestWithParam<TriggerCase> { };

TEST_P(TriggerTable, ReportsContactsInOrder)
{
    TriggerScene scene;
    GetParam().play(scene);
    EXPECT_EQ(scene.log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Contacts, TriggerTable,
    ::testing::Values(
        // The front ball touches the area at z 8.25; the back ball leaves it after 11.75.
        TriggerCase { "TwoCollidersWalkThroughOnce",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Enemy("Enemy", 0.0f, 0.25f);
                s.Steps(60);
            },
            { "Enemy enter Area at 8.25", "Area enter Enemy at 8.25", "Enemy exit Area at 12", "Area exit Enemy at 12" } },
        TriggerCase { "OverlappingAreasInTriggerOrder",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Area("Inner");
                s.Enemy("Enemy", 0.0f, 0.25f);
                s.Steps(60);
            },
            { "Enemy enter Area at 8.25", "Area enter Enemy at 8.25", "Enemy enter Inner at 8.25", "Inner enter Enemy at 8.25", "Enemy exit Area at 12",
                "Area exit Enemy at 12", "Enemy exit Inner at 12", "Inner exit Enemy at 12" } },
        // Colliders keep their body while the scene changes elsewhere, and
        // follow it when a body comes or goes above them or they move to another.
        TriggerCase { "ABodyAddedBetweenTakesTheCollidersBelowIt",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Enemy("Enemy", 10.0f);
                s.Steps(1);
                s.Find("Enemy/Front").AddComponent<Body>();
                s.Steps(2);
            },
            { "Enemy enter Area at 10", "Area enter Enemy at 10", "Area enter Front at 10.5" } },
        TriggerCase { "CollidersMovedUnderAnotherBodyBelongToIt",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Enemy("Enemy", 10.0f);
                s.Enemy("Second", 0.0f);
                s.Steps(1);
                s.engine.CreateObject("Effect").AddComponent<Walker>(); // structure changes elsewhere
                s.Find("Enemy/Front").SetParent(&s.Find("Second"));
                s.Find("Enemy/Back").SetParent(&s.Find("Second"));
                s.Steps(2);
            },
            { "Enemy enter Area at 10", "Area enter Enemy at 10", "Enemy exit Area at 10", "Area exit Enemy at 10", "Second enter Area at 0",
                "Area enter Second at 0" } },
        TriggerCase { "ABodyDestroyedLeavesItsCollidersToTheBodyAbove",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Enemy("Enemy", 10.0f);
                s.Find("Enemy/Front").AddComponent<Body>();
                s.Steps(1);
                s.engine.Destroy(*s.Find("Enemy/Front").GetComponent<Body>());
                s.Steps(2);
                s.Note("front body gone");
                s.Find("Enemy/Back").SetActive(false);
                s.Steps(1);
            },
            { "Enemy enter Area at 10", "Area enter Enemy at 10", "Area enter Front at 10.5", "front body gone" } },
        // More bodies come and go between two steps than the world keeps
        // track of: every collider looks for its body again.
        TriggerCase { "ManyBodiesMadeAndDestroyedBetweenTwoSteps",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Enemy("Enemy", 10.0f);
                s.Steps(1);
                s.Find("Enemy/Front").AddComponent<Body>();
                for (int i = 0; i < 80; ++i) {
                    auto& bullet = s.engine.CreateObject("Bullet");
                    bullet.AddComponent<Body>();
                    s.engine.Destroy(bullet);
                }
                s.Steps(2);
            },
            { "Enemy enter Area at 10", "Area enter Enemy at 10", "Area enter Front at 10.5" } },
        // A receiver added to an object that already overlaps hears the next contact.
        TriggerCase { "AReceiverAddedLaterHearsTheNextContact",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Enemy("Enemy", 10.0f);
                s.Steps(1);
                s.Listen(s.Find("Enemy"));
                s.Steps(1);
                s.Find("Enemy").GetTransform().SetPosition({ 0.0f, 0.0f, -5.0f });
                s.Steps(1);
            },
            { "Enemy enter Area at 10", "Area enter Enemy at 10", "Enemy exit Area at -5", "Enemy exit Area at -5", "Area exit Enemy at -5" } },
        TriggerCase { "SpawnedInsideEntersOnTheNextStep",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Steps(1);
                s.Enemy("Enemy", 10.0f);
                s.Note("spawned");
                s.Steps(3);
            },
            { "spawned", "Enemy enter Area at 10", "Area enter Enemy at 10" } },
        TriggerCase { "ExitOnlyWhenNoColliderOverlaps",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Enemy("Enemy", 10.0f);
                s.Steps(1);
                s.Find("Enemy/Front").GetComponent<Collider>()->SetEnabled(false);
                s.Steps(2);
                s.Note("front off");
                s.Find("Enemy/Back").SetActive(false);
                s.Steps(2);
            },
            { "Enemy enter Area at 10", "Area enter Enemy at 10", "front off", "Enemy exit Area at 10", "Area exit Enemy at 10" } },
        TriggerCase { "DisabledBodySendsNoExitAndEntersAgain",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Enemy("Enemy", 10.0f);
                s.Steps(1);
                s.Find("Enemy").GetComponent<Body>()->SetEnabled(false);
                s.Steps(2);
                s.Note("disabled");
                s.Find("Enemy").GetComponent<Body>()->SetEnabled(true);
                s.Steps(2);
                // Off and on again between two steps still counts as leaving.
                s.Find("Enemy").SetActive(false);
                s.Find("Enemy").SetActive(true);
                s.Note("deactivated");
                s.Steps(1);
            },
            { "Enemy enter Area at 10", "Area enter Enemy at 10", "disabled", "Enemy enter Area at 10", "Area enter Enemy at 10", "deactivated",
                "Enemy enter Area at 10", "Area enter Enemy at 10" } },
        TriggerCase { "DestroyedBodySendsNoExit",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Enemy("Enemy", 10.0f);
                s.Steps(1);
                s.engine.Destroy(s.Find("Enemy"));
                s.Steps(3);
                s.Note("gone");
                EXPECT_TRUE(platform::engine::GameService<PhysicsWorld>(s.engine).Overlaps().empty());
            },
            { "Enemy enter Area at 10", "Area enter Enemy at 10", "gone" } },
        // The first body's enter destroys the area: nothing more is said of it, not even to itself.
        TriggerCase { "AreaDestroyedByACallback",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Enemy("Enemy", 10.0f).onEnter = [&s](TriggerContact const& contact) { s.engine.Destroy(contact.trigger.Object()); };
                s.Enemy("Second", 10.0f);
                s.Steps(3);
            },
            { "Enemy enter Area at 10" } },
        // The first body's enter disables the second, whose enter then waits until it is enabled again.
        TriggerCase { "BodyDisabledByACallback",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Enemy("Enemy", 10.0f).onEnter = [&s](TriggerContact const&) { s.Find("Second").GetComponent<Body>()->SetEnabled(false); };
                s.Enemy("Second", 10.0f);
                s.Steps(2);
                s.Find("Second").GetComponent<Body>()->SetEnabled(true);
                s.Steps(1);
            },
            { "Enemy enter Area at 10", "Area enter Enemy at 10", "Second enter Area at 10", "Area enter Second at 10" } },
        // An area carried by a body says nothing of that body itself.
        TriggerCase { "OwnAreaDoesNotCount",
            [](TriggerScene& s) {
                s.Enemy("Enemy", 10.0f);
                auto& aura = s.engine.CreateObject("Aura", &s.Find("Enemy"));
                auto& box = aura.AddComponent<BoxCollider>();
                box.SetIsTrigger(true);
                box.SetSize({ 4.0f, 4.0f, 4.0f });
                s.Listen(aura);
                s.Enemy("Other", 11.0f);
                s.Steps(2);
            },
            { "Other enter Aura at 11", "Aura enter Other at 11" } },
        // Shapes are kept between steps: a move far above the body, or a
        // collider's own size, is still seen on the next step.
        TriggerCase { "AMovedGroupOrAGrownColliderIsSeenOnTheNextStep",
            [](TriggerScene& s) {
                s.Area("Area");
                auto& group = s.engine.CreateObject("Group");
                s.Enemy("Enemy", 5.0f).Object().SetParent(&group);
                s.Enemy("Small", 7.0f);
                s.Steps(2);
                s.Note("moved");
                group.GetTransform().SetPosition({ 0.0f, 0.0f, 4.0f });
                s.Steps(1);
                s.Note("grown");
                s.Find("Small/Front").GetComponent<SphereCollider>()->SetRadius(1.5f);
                s.Steps(1);
            },
            { "moved", "Enemy enter Area at 9", "Area enter Enemy at 9", "grown", "Small enter Area at 7", "Area enter Small at 7" } },
        // Answers are kept between steps while neither side moves. At an
        // area's corner the bounds meet while the shapes may not, so every
        // move there asks again: an area moved, the body moved, an area
        // shrunk, among more areas than a collider keeps answers for.
        TriggerCase { "MovesAtAnAreasCornerAreSeenOnTheNextStep",
            [](TriggerScene& s) {
                for (char const* name : { "A1", "A2", "A3", "A4", "A5" })
                    s.Area(name);
                auto& enemy = s.Enemy("Enemy", 10.0f).Object();
                enemy.GetTransform().SetPosition({ 5.2f, 5.2f, 10.0f });
                // Standing still: not even placed again where it stands.
                enemy.GetComponent<Walker>()->SetEnabled(false);
                s.Steps(2);
                s.Note("area moved");
                s.Find("A3").GetTransform().SetPosition({ 0.1f, 0.0f, 10.0f });
                s.Steps(2);
                s.Note("body moved");
                s.Find("Enemy").GetTransform().SetPosition({ 5.1f, 5.2f, 10.0f });
                s.Steps(2);
                s.Note("area shrunk");
                s.Find("A5").GetComponent<BoxCollider>()->SetSize({ 9.8f, 10.0f, 2.0f });
                s.Steps(2);
            },
            { "area moved", "Enemy enter A3 at 10", "A3 enter Enemy at 10", "body moved", "Enemy enter A1 at 10", "A1 enter Enemy at 10",
                "Enemy enter A2 at 10", "A2 enter Enemy at 10", "Enemy enter A4 at 10", "A4 enter Enemy at 10", "Enemy enter A5 at 10",
                "A5 enter Enemy at 10", "area shrunk", "Enemy exit A5 at 10", "A5 exit Enemy at 10" } },
        // A receiver added to the body's object in its own callback first hears
        // the next contact; one added to the area's object hears this one.
        TriggerCase { "ReceiversAddedDuringACallback",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Enemy("Enemy", 10.0f).onEnter = [&s](TriggerContact const& contact) {
                    s.Listen(contact.body.Object());
                    s.Listen(contact.trigger.Object());
                };
                s.Steps(1);
                s.Find("Enemy").GetTransform().SetPosition({ 0.0f, 0.0f, 20.0f });
                s.Steps(1);
            },
            { "Enemy enter Area at 10", "Area enter Enemy at 10", "Area enter Enemy at 10", "Enemy exit Area at 20", "Enemy exit Area at 20",
                "Area exit Enemy at 20", "Area exit Enemy at 20" } },
        // More receivers on one object than are copied on the stack: all hear it, in order.
        TriggerCase { "ManyReceiversOnTheArea",
            [](TriggerScene& s) {
                auto& area = s.Area("Area");
                for (int i = 0; i < 9; ++i)
                    s.Listen(area.Object());
                s.Enemy("Enemy", 10.0f);
                s.Steps(1);
            },
            { "Enemy enter Area at 10", "Area enter Enemy at 10", "Area enter Enemy at 10", "Area enter Enemy at 10", "Area enter Enemy at 10",
                "Area enter Enemy at 10", "Area enter Enemy at 10", "Area enter Enemy at 10", "Area enter Enemy at 10", "Area enter Enemy at 10",
                "Area enter Enemy at 10" } },
        // Colliders moved to another body (keeping their place) count for that body from the next step.
        TriggerCase { "CollidersReparentedToAnotherBody",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Enemy("Enemy", 10.0f);
                s.Enemy("Away", -5.0f);
                s.Steps(1);
                s.Note("handed over");
                s.Find("Enemy/Front").SetParent(&s.Find("Away"));
                s.Find("Enemy/Back").SetParent(&s.Find("Away"));
                s.Steps(1);
            },
            { "Enemy enter Area at 10", "Area enter Enemy at 10", "handed over", "Enemy exit Area at 10", "Area exit Enemy at 10", "Away enter Area at -5",
                "Area enter Away at -5" } },
        // A body that stands still among areas that stand still keeps its
        // contacts from step to step; each change on either side is seen.
        TriggerCase { "AStandingBodyLosesAndGainsColliders",
            [](TriggerScene& s) {
                s.Area("Area");
                auto& enemy = s.Standing("Enemy", 10.6f).Object();
                s.Steps(2);
                s.Note("back ball off");
                s.Find("Enemy/Back").GetComponent<Collider>()->SetEnabled(false);
                s.Steps(2);
                s.Note("front ball off");
                s.Find("Enemy/Front").SetActive(false);
                s.Steps(2);
                s.Note("a new ball in the area");
                auto& tail = s.engine.CreateObject("Tail", &enemy);
                tail.GetTransform().SetLocalPosition({ 0.0f, 0.0f, -1.0f });
                tail.AddComponent<SphereCollider>().SetRadius(0.25f);
                s.Steps(2);
            },
            { "Enemy enter Area at 10.6", "Area enter Enemy at 10.6", "back ball off", "front ball off", "Enemy exit Area at 10.6",
                "Area exit Enemy at 10.6", "a new ball in the area", "Enemy enter Area at 10.6", "Area enter Enemy at 10.6" } },
        // In one step its first ball moves out, the second goes off and a
        // third far off comes on: every place of its list changed.
        TriggerCase { "AStandingBodyTradesItsCollidersInOneStep",
            [](TriggerScene& s) {
                s.Area("Area");
                auto& enemy = s.Standing("Enemy", 10.0f).Object();
                auto& tail = s.engine.CreateObject("Tail", &enemy);
                tail.GetTransform().SetLocalPosition({ 0.0f, 0.0f, -3.0f });
                auto& tailBall = tail.AddComponent<SphereCollider>();
                tailBall.SetRadius(0.25f);
                tailBall.SetEnabled(false);
                s.Steps(2);
                s.Note("traded");
                s.Find("Enemy/Front").GetTransform().SetLocalPosition({ 0.0f, 0.0f, 3.0f });
                s.Find("Enemy/Back").GetComponent<Collider>()->SetEnabled(false);
                tailBall.SetEnabled(true);
                s.Steps(2);
            },
            { "Enemy enter Area at 10", "Area enter Enemy at 10", "traded", "Enemy exit Area at 10", "Area exit Enemy at 10" } },
        TriggerCase { "AStandingBodysColliderShrinksOutOfTheArea",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Standing("Enemy", 8.0f);
                s.Find("Enemy/Front").GetComponent<SphereCollider>()->SetRadius(0.6f);
                s.Steps(2);
                s.Note("shrunk");
                s.Find("Enemy/Front").GetComponent<SphereCollider>()->SetRadius(0.25f);
                s.Steps(2);
            },
            { "Enemy enter Area at 8", "Area enter Enemy at 8", "shrunk", "Enemy exit Area at 8", "Area exit Enemy at 8" } },
        TriggerCase { "AreasMadeSwitchedOffAndOnAroundAStandingBody",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Standing("Enemy", 10.0f);
                s.Steps(2);
                s.Note("second area");
                s.Area("Second");
                s.Steps(2);
                s.Note("first area off and on");
                s.Find("Area").SetActive(false);
                s.Steps(1);
                s.Find("Area").SetActive(true);
                s.Steps(2);
            },
            { "Enemy enter Area at 10", "Area enter Enemy at 10", "second area", "Enemy enter Second at 10", "Second enter Enemy at 10",
                "first area off and on", "Enemy enter Area at 10", "Area enter Enemy at 10" } },
        // The area left while the body sat a step out: what it kept from
        // before is older than the areas it is compared with.
        TriggerCase { "ABodyThatSatOutAStepWhileTheAreaLeft",
            [](TriggerScene& s) {
                s.Area("Area");
                s.Standing("Enemy", 10.0f);
                s.Steps(2);
                s.Note("sat out");
                s.Find("Enemy").GetComponent<Body>()->SetEnabled(false);
                s.Find("Area").GetTransform().SetPosition({ 0.0f, 0.0f, 30.0f });
                s.Steps(1);
                s.Find("Enemy").GetComponent<Body>()->SetEnabled(true);
                s.Steps(2);
            },
            { "Enemy enter Area at 10", "Area enter Enemy at 10", "sat out" } }),
    [](auto const& info) { return std::string(info.param.name); });

TEST(TriggerTest, ACallbackThatThrowsIsLoggedAndTheOthersStillHear)
{
    TriggerScene scene;
    scene.Area("Area");
    scene.Enemy("Enemy", 10.0f).onEnter = [](TriggerContact const&) { throw std::runtime_error("bad zone"); };
    scene.Steps(1);
    EXPECT_EQ(scene.log, (std::vector<std::string> { "Enemy enter Area at 10", "Area enter Enemy at 10" }));
    EXPECT_TRUE(scene.engine.Log().Contains("PhysicsWorld: OnTriggerEnter of 'Enemy' failed: bad zone"));
}

TEST(TriggerTest, DescribeListsBodiesTriggersAndOverlaps)
{
    TriggerScene scene;
    scene.Area("Area");
    scene.Enemy("Enemy", 10.0f);
    scene.Enemy("Away", -5.0f);
    scene.Steps(1);
    std::vector<std::string> const expected {
        "body Enemy #1 at (0.00, 0.00, 10.00): sphere#2 sphere#3",
        "body Away #2 at (0.00, 0.00, -5.00): sphere#4 sphere#5",
        "trigger Area #1 box tag BattleFrontArea from (-5.00, -5.00, 9.00) to (5.00, 5.00, 11.00)",
        "overlap Enemy in Area",
    };
    EXPECT_EQ(platform::engine::GameService<PhysicsWorld>(scene.engine).Describe(), expected);
}

}
}
