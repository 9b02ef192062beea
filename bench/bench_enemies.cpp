// 30 enemies walking through the battle field's areas, each with its HP
// gauge, one lasting condition and its body entering and leaving the three
// trigger areas, beside the 300-object frame of bench/StageScene.h measured
// in the same run.
#include "bench/RatioReporter.h"
#include "bench/StageScene.h"
#include "battle/BattleGeometry.h"
#include "battle/BattleManager.h"
#include "battle/EnemyController.h"
#include "data/master/ConditionType.h"
#include "data/master/EnemyRankData.h"
#include "foundation/RecordJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::engine;
using Brenmar::Battle::BattleGeometry;
using Brenmar::Battle::BattleManager;
using Brenmar::Battle::EnemyController;
using bench::BM_FrameOf300Objects;

// Sizes both the setup loop and the reset inside the timed loop, which index the same vector, so
// the two always cover the same enemies.
constexpr int EnemyCount = 30;
// Upper limit for the enemy frame divided by the 300-object frame. It decides the verdict text
// printed in main and changes nothing in the measurement.
constexpr double GoalRatio = 3.0;
// Slow enough that every enemy keeps walking through the areas for a few
// thousand frames before it is sent back behind the field.
constexpr float WalkSpeed = 0.004f;

// Builds one trigger volume from a geometry box. The tag doubles as the object's name, and the
// box's center goes to the transform while its size goes to the collider, so the collider itself
// needs no offset.
void MakeArea(Engine& engine, SceneObject& root, char const* tag, BattleGeometry::Box const& box)
{
    auto& area = engine.CreateObject(tag, &root);
    area.SetTag(tag);
    area.GetTransform().SetPosition(box.center);
    auto& collider = area.AddComponent<platform::physics::BoxCollider>();
    collider.SetSize(box.size);
    collider.SetIsTrigger(true);
}

void BM_FrameOf30Enemies(benchmark::State& state)
{
    Engine engine;
    engine.Log().SetEcho(false);
    // The physics world is set up before any object with a collider or body is created below.
    platform::engine::GameService<platform::physics::PhysicsWorld>(engine);
    auto& root = engine.CreateObject("Field");
    auto& manager = engine.CreateObject("BattleManager", &root).AddComponent<BattleManager>();
    auto& enemyRoot = engine.CreateObject("EnemyRoot", &root);
    enemyRoot.GetTransform().SetPosition(BattleGeometry::EnemyRootPosition);
    auto& target = engine.CreateObject("EnemyMoveTarget", &root);
    target.GetTransform().SetPosition(BattleGeometry::EnemyMoveTargetPosition);
    // The manager is handed its scene references by hand, because this scene is put together in
    // code; both must be set before the enemies are set up and start walking.
    manager.enemyRoot = &enemyRoot;
    manager.enemyMoveTarget = &target;
    MakeArea(engine, root, BattleManager::BattleFrontArea, BattleGeometry::FrontArea);
    MakeArea(engine, root, BattleManager::BattleCenterArea, BattleGeometry::CenterArea);
    MakeArea(engine, root, BattleManager::BattleBackArea, BattleGeometry::BackArea);

    // A rank with no enemy record has no stay area: its enemies walk on.
    auto const rank = std::make_shared<Brenmar::Data::EnemyRankData const>(
        Brenmar::Json::Read<Brenmar::Data::EnemyRankData>(Brenmar::Json::Parse(R"({"erid":1,"eid":1,"hp":500,"exp":10})")));
    std::vector<EnemyController*> enemies;
    // Lays the enemies out in rows of five: x runs from -2 to 2 and each further row stands 0.5
    // deeper. Enemy 7 gets x = 7 % 5 - 2 = 0 and z = 6 + 1 * 0.5 = 6.5; the last, enemy 29, gets x
    // = 2 and z = 8.5.
    auto start = [](int i) { return Vector3 { static_cast<float>(i % 5) - 2.0f, 0.0f, 6.0f + static_cast<float>(i / 5) * 0.5f }; };
    for (int i = 0; i < EnemyCount; ++i) {
        auto& object = engine.CreateObject("Enemy" + std::to_string(i), &enemyRoot);
        object.AddComponent<platform::physics::Body>();
        object.AddComponent<platform::physics::SphereCollider>().SetRadius(0.4f);
        auto& enemy = object.AddComponent<EnemyController>();
        enemy.moveSpeed = WalkSpeed;
        // The gauge is a child of its enemy, and its canvas group and two sliders are wired in
        // before Setup, so the enemy has a complete gauge from its first frame on.
        auto& gauge = engine.CreateObject("Gauge", &object);
        enemy.uiHp.canvasGroup = &gauge.AddComponent<platform::ui::CanvasGroup>();
        enemy.uiHp.sliderSerial = &engine.CreateObject("SliderSerial", &gauge).AddComponent<platform::ui::Slider>();
        enemy.uiHp.sliderDiff = &engine.CreateObject("SliderDiff", &gauge).AddComponent<platform::ui::Slider>();
        enemy.Setup(rank, start(i), {}, false);
        enemies.push_back(&enemy);
    }
    // One untimed frame runs between creating the enemies and damaging them, so the hits and
    // conditions land on enemies the engine has already stepped.
    engine.Step(bench::FrameSeconds);
    for (auto* enemy : enemies) {
        enemy->TakeDamage(1, Brenmar::Battle::EnemyDamageFlags::PlayerSword, false);
        // One lasting slow each: its timer runs every frame.
        enemy->AddCondition(Brenmar::Data::ConditionType::ConditionSlow, 10, 0.0f, Brenmar::Battle::EnemyTargetType::MySelf);
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.Step(bench::FrameSeconds);
        // Counting before the test makes the first reset fall on frame 2000, not on the first
        // frame. The reset is inside the timed loop, but 30 position writes in 2000 frames add
        // only 0.015 writes per frame to the average.
        if (++frames % 2000 == 0) {
            for (int i = 0; i < EnemyCount; ++i)
                enemies[static_cast<std::size_t>(i)]->Object().GetTransform().SetPosition(start(i));
        }
    }
    state.SetLabel("ns per frame, 30 walking enemies with gauges and a condition");
}

}

// The baseline is registered in this binary too, so both times come from one run on one machine.
BENCHMARK(BM_FrameOf300Objects);
BENCHMARK(BM_FrameOf30Enemies);

int main(int argc, char** argv)
{
    // The two strings must match the registered function names, and the callback receives the
    // times in that same order: enemies first, baseline second.
    bench::RatioReporter reporter("BM_FrameOf30Enemies", "BM_FrameOf300Objects", [](double enemies, double stage) {
        // With no baseline time the ratio falls back to 0, which would pass the goal, so the
        // verdict below tests the baseline again. For example, 90000 ns against 30000 ns gives
        // 3.00 and still counts as met.
        double const ratio = stage > 0 ? enemies / stage : 0.0;
        std::printf("30 walking enemies: %.0f ns per frame; ratio to the 300-object frame: %.2f (goal <= %.1f): %s\n", enemies, ratio, GoalRatio,
            stage > 0 && ratio <= GoalRatio ? "met" : "NOT met");
    });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
