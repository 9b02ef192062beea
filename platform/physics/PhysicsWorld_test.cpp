#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::physics {
namespace {

using engine::Engine;
using engine::KeepWorld;
using engine::Layer;
using engine::Quaternion;
using engine::Ray;
using engine::SceneObject;
using engine::Vector3;

// The world keeps its live colliders by notices instead of asking each of
// them every step. These cases change a collider that stood still (so the
// world had stopped looking at it) in every way it can change, and compare
// what the world finds with what each collider says of itself now.
//
// Enemy (a body) > Arm > Ball (a ball at z 10, in the area), and a crate
// (a box whose centre lies off its object) below a turned stand; a second
// body stands off the field; the area spans z 9 to 11.
struct NoticeScene {
    NoticeScene()
    {
        engine.Log().SetEcho(false);
        auto& area = engine.CreateObject("Area");
        area.GetTransform().SetPosition({ 0.0f, 0.0f, 10.0f });
        auto& box = area.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({ 4.0f, 4.0f, 2.0f });
        colliders.push_back(&box);

        auto& enemy = engine.CreateObject("Enemy");
        enemy.AddComponent<Body>();
        auto& arm = engine.CreateObject("Arm", &enemy);
        auto& ball = engine.CreateObject("Ball", &arm);
        ball.GetTransform().SetLocalPosition({ 0.0f, 0.0f, 10.0f });
        colliders.push_back(&ball.AddComponent<SphereCollider>());

        auto& stand = engine.CreateObject("Stand");
        stand.GetTransform().SetPosition({ 0.0f, 0.0f, 20.0f });
        auto& crate = engine.CreateObject("Crate", &stand);
        auto& crateBox = crate.AddComponent<BoxCollider>();
        crateBox.SetCenter({ 0.0f, 0.0f, 1.0f });
        colliders.push_back(&crateBox);

        auto& other = engine.CreateObject("Other");
        other.AddComponent<Body>();
        other.GetTransform().SetPosition({ 0.0f, 0.0f, 40.0f });
        colliders.push_back(&other.AddComponent<SphereCollider>());
    }

    SceneObject& Find(std::string const& path) { return *engine.FindObject(path); }
    template<typename T>
    T& Get(std::string const& path)
    {
        return *Find(path).GetComponent<T>();
    }
    PhysicsWorld& World() { return platform::engine::GameService<PhysicsWorld>(engine); }
    void Step() { engine.Step(0.02f); }

    // Casts along +z from the origin and from x 1 (the crate turned).
    static constexpr Ray Rays[] = { { { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 1.0f } }, { { 1.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 1.0f } } };

    static std::string Line(Collider const& collider, float distance)
    {
        char text[96];
        std::snprintf(text, sizeof text, "%s at %a", collider.Object().Name().c_str(), static_cast<double>(distance));
        return text;
    }
    std::vector<std::string> Cast(QueryTriggers triggers)
    {
        std::vector<std::string> lines;
        for (Ray const ray : Rays) {
            for (CastHit const& hit : World().SphereCastAll(ray, 0.2f, 100.0f, LayerMask::DefaultCastLayers(), triggers))
                lines.push_back(Line(*hit.collider, hit.distance));
            lines.push_back("|");
        }
        return lines;
    }
    // What each collider says of itself: live, its layer, its shape now.
    std::vector<std::string> ExpectedCast(QueryTriggers triggers)
    {
        std::vector<std::string> lines;
        for (Ray const ray : Rays) {
            std::vector<std::pair<float, Collider*>> hits;
            for (Collider* collider : colliders) {
                if (!Live(collider) || !collider->IsLive() || (collider->IsTrigger() && triggers == QueryTriggers::Ignore)
                    || !LayerMask::DefaultCastLayers().Contains(collider->Object().GetLayer()))
                    continue;
                auto shape = collider->Shape();
                if (!shape)
                    continue;
                if (auto sweep = shape->SweepSphere(ray.origin, ray.direction.Normalized(), 0.2f, 100.0f))
                    hits.push_back({ sweep->distance, collider });
            }
            std::stable_sort(hits.begin(), hits.end(), [](auto const& a, auto const& b) { return a.first > b.first; });
            for (auto const& [distance, collider] : hits)
                lines.push_back(Line(*collider, distance));
            lines.push_back("|");
        }
        return lines;
    }
    std::vector<std::string> Contacts()
    {
        std::vector<std::string> lines;
        for (PhysicsWorld::Overlap const& overlap : World().Overlaps())
            lines.push_back(overlap.body->Object().Name() + " in " + overlap.trigger->Object().Name());
        return lines;
    }
    std::vector<std::string> ExpectedContacts()
    {
        std::vector<Body*> bodies;
        for (Collider* collider : colliders) {
            if (Live(collider) && collider->IsLive() && !collider->IsTrigger())
                bodies.push_back(collider->AttachedBody());
        }
        std::erase(bodies, nullptr);
        std::sort(bodies.begin(), bodies.end(), [](Body* a, Body* b) { return a->Id() < b->Id(); });
        bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
        std::vector<std::string> lines;
        for (Body* body : bodies) {
            if (!body->IsLive())
                continue;
            for (Collider* trigger : colliders) {
                if (!Live(trigger) || !trigger->IsTrigger() || !trigger->IsLive() || trigger->AttachedBody() == body)
                    continue;
                auto area = trigger->Shape();
                for (Collider* collider : body->Colliders()) {
                    auto shape = collider->Shape();
                    if (area && shape && shape->Overlaps(*area)) {
                        lines.push_back(body->Object().Name() + " in " + trigger->Object().Name());
                        break;
                    }
                }
            }
        }
        return lines;
    }
    bool Live(Collider* collider) const { return std::find(destroyed.begin(), destroyed.end(), collider) == destroyed.end(); }

    Engine engine;
    std::vector<Collider*> colliders; // area, ball, crate, other
    std::vector<Collider*> destroyed; // freed at the end of their frame
    std::unique_ptr<SceneObject> retired;
};

struct NoticeCase {
    char const* name;
    std::function<void(NoticeScene&)> change;
    std::function<void(NoticeScene&)> arrange {}; // before it stands still
};

void PrintTo(NoticeCase const& c, std::ostream* os) { *os << c.name; }

class NoticeTable : public ::testing::TestWithParam<NoticeCase> { };

// Long enough for the world to stop looking at every collider.
void StandStill(NoticeScene& scene)
{
    for (int i = 0; i < 3; ++i) {
        scene.Step();
        (void)scene.Cast(QueryTriggers::Collide);
    }
    ASSERT_EQ(scene.Contacts(), scene.ExpectedContacts());
}

TEST_P(NoticeTable, TheWorldSeesAChangeOfAStandingCollider)
{
    // Seen by a cast in the same frame. The world is asked first: a collider
    // asked for its shape builds it, which would hide a notice the world missed.
    NoticeScene cast;
    if (GetParam().arrange)
        GetParam().arrange(cast);
    StandStill(cast);
    auto const castBefore = cast.ExpectedCast(QueryTriggers::Collide);
    GetParam().change(cast);
    auto const castAfter = cast.Cast(QueryTriggers::Collide);
    EXPECT_EQ(castAfter, cast.ExpectedCast(QueryTriggers::Collide));

    // Seen by the next step, with no cast between.
    NoticeScene step;
    if (GetParam().arrange)
        GetParam().arrange(step);
    StandStill(step);
    auto const contactsBefore = step.Contacts();
    GetParam().change(step);
    step.Step();
    EXPECT_EQ(step.Contacts(), step.ExpectedContacts());
    EXPECT_EQ(step.Cast(QueryTriggers::Ignore), step.ExpectedCast(QueryTriggers::Ignore));
    EXPECT_TRUE(castAfter != castBefore || step.Contacts() != contactsBefore) << "the change shows neither in casts nor in contacts";

    // And still once the world has stopped looking again.
    for (NoticeScene* scene : { &cast, &step }) {
        scene->Step();
        scene->Step();
        EXPECT_EQ(scene->Contacts(), scene->ExpectedContacts());
        EXPECT_EQ(scene->Cast(QueryTriggers::Collide), scene->ExpectedCast(QueryTriggers::Collide));
    }
}

// A cast from another component's enable or disable step sees the colliders
// that are live at that moment, before their own steps have run.
struct Caster : engine::Component {
    std::vector<std::string>* log { nullptr };
    void OnEnable() override { Cast("enable"); }
    void OnDisable() override { Cast("disable"); }
    void Cast(char const* step)
    {
        if (!log)
            return; // added, not yet told where to write
        auto hit = platform::engine::GameService<PhysicsWorld>(GetEngine()).SphereCast(NoticeScene::Rays[0], 0.2f, 100.0f);
        log->push_back(std::string(step) + ": " + (hit ? hit->collider->Object().Name() : "none"));
    }
};

TEST(NoticeTest, ACastFromAnEnableOrDisableStepSeesTheCollidersLiveThen)
{
    std::vector<std::string> log; // outlives the scene, whose end disables the caster
    NoticeScene scene;
    StandStill(scene);
    scene.Find("Stand").SetActive(false);
    auto& caster = scene.Find("Enemy").AddComponent<Caster>();
    caster.log = &log;
    // The enemy's own steps run before those of its ball below it.
    scene.Find("Enemy").SetActive(false);
    scene.Find("Enemy").SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string> { "disable: Other", "enable: Ball" }));
}

constexpr Vector3 Aside { 3.0f, 0.0f, 0.0f };
Quaternion const QuarterTurn = Quaternion::Euler({ 0.0f, 90.0f, 0.0f });

INSTANTIATE_TEST_SUITE_P(Notices, NoticeTable,
    ::testing::Values(
        NoticeCase { "OwnLocalPosition", [](NoticeScene& s) { s.Find("Enemy/Arm/Ball").GetTransform().SetLocalPosition(Aside); } },
        // Into the first cast's path, where the bounds it had are not.
        NoticeCase { "MovedIntoThePath", [](NoticeScene& s) { s.Find("Enemy/Arm/Ball").GetTransform().SetLocalPosition({ 0.0f, 0.0f, 12.0f }); },
            [](NoticeScene& s) { s.Find("Enemy/Arm/Ball").GetTransform().SetLocalPosition(Aside); } },
        NoticeCase { "OwnWorldPosition", [](NoticeScene& s) { s.Find("Enemy/Arm/Ball").GetTransform().SetPosition({ 0.0f, 0.0f, 12.0f }); } },
        NoticeCase { "OwnRotation", [](NoticeScene& s) { s.Find("Stand/Crate").GetTransform().SetLocalRotation(QuarterTurn); } },
        NoticeCase { "OwnWorldRotation", [](NoticeScene& s) { s.Find("Stand/Crate").GetTransform().SetRotation(QuarterTurn); } },
        NoticeCase { "OwnScale", [](NoticeScene& s) { s.Find("Enemy/Arm/Ball").GetTransform().SetLocalScale({ 4.0f, 4.0f, 4.0f }); } },
        NoticeCase { "ParentMoved", [](NoticeScene& s) { s.Find("Enemy/Arm").GetTransform().SetLocalPosition(Aside); } },
        NoticeCase { "TopMoved", [](NoticeScene& s) { s.Find("Enemy").GetTransform().SetPosition({ 0.0f, 0.0f, 5.0f }); } },
        NoticeCase { "ParentTurned", [](NoticeScene& s) { s.Find("Stand").GetTransform().SetRotation(QuarterTurn); } },
        NoticeCase { "ParentScaled", [](NoticeScene& s) { s.Find("Enemy/Arm").GetTransform().SetLocalScale({ 1.0f, 1.0f, 0.5f }); } },
        NoticeCase { "NewParentKeepingItsPlace",
            [](NoticeScene& s) {
                s.Find("Other").GetTransform().SetPosition(Aside);
                s.Find("Enemy/Arm/Ball").SetParent(&s.Find("Other"));
            } },
        NoticeCase { "NewParentTakingItsLocalPlace", [](NoticeScene& s) { s.Find("Enemy/Arm/Ball").SetParent(&s.Find("Other"), KeepWorld::No); } },
        NoticeCase { "ParentGetsANewParent", [](NoticeScene& s) { s.Find("Enemy/Arm").SetParent(&s.Find("Stand"), KeepWorld::No); } },
        NoticeCase { "MovedToTheRoot", [](NoticeScene& s) { s.Find("Enemy/Arm/Ball").SetParent(nullptr, KeepWorld::No); } },
        // Read between two moves: its world values are up to date again, and
        // the second move must be told as the first was.
        NoticeCase { "ReadThenMovedAgain",
            [](NoticeScene& s) {
                auto& ball = s.Find("Enemy/Arm/Ball").GetTransform();
                ball.SetLocalPosition({ 0.0f, 0.0f, 12.0f });
                (void)ball.Position();
                (void)s.Cast(QueryTriggers::Collide);
                ball.SetLocalPosition(Aside);
            } },
        NoticeCase { "MovedThenCastThenMovedAgain",
            [](NoticeScene& s) {
                s.Find("Enemy/Arm").GetTransform().SetLocalPosition({ 0.0f, 0.0f, 2.0f });
                (void)s.Cast(QueryTriggers::Collide);
                s.Find("Enemy/Arm").GetTransform().SetLocalPosition(Aside);
            } },
        NoticeCase { "Deactivated", [](NoticeScene& s) { s.Find("Enemy/Arm/Ball").SetActive(false); } },
        NoticeCase { "ParentDeactivated", [](NoticeScene& s) { s.Find("Stand").SetActive(false); } },
        NoticeCase { "MovedWhileInactiveThenActiveAgain",
            [](NoticeScene& s) {
                s.Find("Enemy/Arm").SetActive(false);
                (void)s.Cast(QueryTriggers::Collide);
                s.Find("Enemy/Arm").GetTransform().SetLocalPosition(Aside);
                s.Find("Enemy/Arm").SetActive(true);
            } },
        NoticeCase { "Disabled", [](NoticeScene& s) { s.Get<SphereCollider>("Enemy/Arm/Ball").SetEnabled(false); } },
        NoticeCase { "MovedWhileDisabledThenEnabledAgain",
            [](NoticeScene& s) {
                s.Get<SphereCollider>("Enemy/Arm/Ball").SetEnabled(false);
                s.Step();
                s.Find("Enemy").GetTransform().SetPosition({ 0.0f, 0.0f, 1.0f });
                s.Step();
                s.Get<SphereCollider>("Enemy/Arm/Ball").SetEnabled(true);
            } },
        NoticeCase { "LayerLeftForTheOneCastsIgnore", [](NoticeScene& s) { s.Find("Stand/Crate").SetLayer(Layer::IgnoreRaycast); } },
        NoticeCase { "LayerBackWhileMoved",
            [](NoticeScene& s) {
                s.Find("Stand/Crate").SetLayer(Layer::IgnoreRaycast);
                (void)s.Cast(QueryTriggers::Collide);
                s.Find("Stand").GetTransform().SetPosition({ 0.0f, 0.0f, 25.0f });
                s.Step();
                s.Find("Stand/Crate").SetLayer(Layer::Default);
            } },
        NoticeCase { "DestroyedThisFrame",
            [](NoticeScene& s) {
                s.engine.Destroy(s.Find("Stand"));
                s.destroyed.push_back(s.colliders[2]);
            } },
        NoticeCase { "RetiredAndIssuedAgainElsewhere",
            [](NoticeScene& s) {
                s.engine.Retire(s.Find("Stand"), [&s](std::unique_ptr<SceneObject> tree) { s.retired = std::move(tree); });
                s.Step();
                s.engine.Reissue(std::move(s.retired), nullptr, [](SceneObject& stand) { stand.GetTransform().SetPosition(Aside); });
            } },
        NoticeCase { "MadeATrigger", [](NoticeScene& s) { s.Get<SphereCollider>("Enemy/Arm/Ball").SetIsTrigger(true); } },
        NoticeCase { "AreaMadeABodysCollider", [](NoticeScene& s) { s.Get<BoxCollider>("Area").SetIsTrigger(false); } },
        NoticeCase { "Resized", [](NoticeScene& s) { s.Get<SphereCollider>("Enemy/Arm/Ball").SetRadius(2.0f); } },
        NoticeCase { "CentreMoved", [](NoticeScene& s) { s.Get<BoxCollider>("Stand/Crate").SetCenter({ 0.0f, 0.0f, -3.0f }); } },
        NoticeCase { "AreaMoved", [](NoticeScene& s) { s.Find("Area").GetTransform().SetPosition({ 0.0f, 0.0f, 40.0f }); } },
        NoticeCase { "ItsBodyDisabled", [](NoticeScene& s) { s.Get<Body>("Enemy").SetEnabled(false); } },
        NoticeCase { "ItsBodyEnabledAgain", [](NoticeScene& s) { s.Get<Body>("Enemy").SetEnabled(true); },
            [](NoticeScene& s) { s.Get<Body>("Enemy").SetEnabled(false); } },
        NoticeCase { "ItsBodysObjectActiveAgain", [](NoticeScene& s) { s.Find("Enemy").SetActive(true); },
            [](NoticeScene& s) { s.Find("Enemy").SetActive(false); } },
        // Asked for its shape by the game between a move and the step: the
        // shape is then current, but its body's list named the old one.
        NoticeCase { "MovedThenAskedForItsShape",
            [](NoticeScene& s) {
                s.Find("Enemy/Arm/Ball").GetTransform().SetLocalPosition({ 0.0f, 0.0f, 12.0f });
                (void)s.Get<SphereCollider>("Enemy/Arm/Ball").WorldBounds();
            } },
        NoticeCase { "ABodyAddedOnItsArm", [](NoticeScene& s) { s.Find("Enemy/Arm").AddComponent<Body>(); } },
        NoticeCase { "ItsBodyRemovedSoTheOneAboveTakesIt",
            [](NoticeScene& s) {
                s.Find("Enemy").SetParent(&s.Find("Other"));
                s.Step();
                s.engine.Destroy(s.Get<Body>("Other/Enemy"));
                s.Step();
            } },
        // A cast between the body's destruction and its freeing still finds
        // it above the ball; the ball must not keep it once it is freed.
        NoticeCase { "ItsBodyRemovedWhileACastLooks",
            [](NoticeScene& s) {
                s.Find("Enemy").SetParent(&s.Find("Other"));
                s.Step();
                auto& body = s.Get<Body>("Other/Enemy");
                body.AddDestroyedListener([&s] { (void)s.Cast(QueryTriggers::Collide); });
                s.engine.Destroy(body);
                s.Step();
            } }),
    [](::testing::TestParamInfo<NoticeCase> const& info) { return std::string(info.param.name); });

}
}
