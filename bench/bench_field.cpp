// A field poison tick over 30 enemies with five conditions each, followed by
// the refresh every enemy gets when a field condition ends, beside the
// 300-object frame of bench/StageScene.h measured in the same run. Ticks come
// about a second apart, so one tick bounds a hitch.
#include "bench/RatioReporter.h"
#include "bench/StageScene.h"
#include "battle/BattleFieldController.h"
#include "battle/BattleManager.h"
#include "battle/ConditionData.h"
#include "battle/EnemyController.h"
#include "data/master/ConditionType.h"
#include "data/master/EnemyRankData.h"
#include "foundation/RecordJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::engine;
using Brenmar::Battle::BattleFieldController;
using Brenmar::Battle::BattleManager;
using Brenmar::Battle::EnemyController;
using Brenmar::Battle::EnemyTargetType;
using Brenmar::Data::ConditionType;
using bench::BM_FrameOf300Objects;

constexpr int EnemyCount = 30;
// Printed beside the measured ratio for the reader to compare; no code here tests against it.
constexpr double GoalRatio = 3.0;

// `tick`: the poison's tick runs before each refresh.
void RunField(benchmark::State& state, bool tick)
{
    Engine engine;
    engine.Log().SetEcho(false);
    platform::engine::GameService<platform::physics::PhysicsWorld>(engine);
    auto& root = engine.CreateObject("Field");
    auto& manager = engine.CreateObject("BattleManager", &root).AddComponent<BattleManager>();
    auto& field = engine.CreateObject("BattleFieldController", &root).AddComponent<BattleFieldController>();
    // The manager reaches the field through this wrapper, so it has to be in place before the
    // enemies join and the field conditions are added.
    manager.field = std::make_shared<BattleFieldController::SceneFlow>(field);
    auto& enemyRoot = engine.CreateObject("EnemyRoot", &root);
    manager.enemyRoot = &enemyRoot;
    engine.Step(bench::FrameSeconds);
    // As after a player's login: the field keeps its sums.
    field.conditionStatus = BattleFieldController::BattleFieldConditionStatus {};

    // The large HP leaves ample room: a tick of 1 % takes 1000 of 100000, so no enemy comes near
    // death before its HP is refilled.
    auto const rank = std::make_shared<Brenmar::Data::EnemyRankData const>(
        Brenmar::Json::Read<Brenmar::Data::EnemyRankData>(Brenmar::Json::Parse(R"({"erid":1,"eid":1,"hp":100000,"exp":10})")));
    std::vector<EnemyController*> enemies;
    for (int i = 0; i < EnemyCount; ++i) {
        auto& object = engine.CreateObject("Enemy" + std::to_string(i), &enemyRoot);
        auto& enemy = object.AddComponent<EnemyController>();
        auto& gauge = engine.CreateObject("Gauge", &object);
        enemy.uiHp.canvasGroup = &gauge.AddComponent<platform::ui::CanvasGroup>();
        enemy.uiHp.sliderSerial = &engine.CreateObject("SliderSerial", &gauge).AddComponent<platform::ui::Slider>();
        enemy.uiHp.sliderDiff = &engine.CreateObject("SliderDiff", &gauge).AddComponent<platform::ui::Slider>();
        // Only x varies, from -2 to 2, so six enemies share each of the five spots. That does no
        // harm here, as the timed loop never steps the engine and nothing walks.
        enemy.Setup(rank, { static_cast<float>(i % 5) - 2.0f, 0.0f, 6.0f }, {}, false);
        // Registers the enemy in the manager's list, which the check after the loop reads back.
        BattleManager::AddEnemyController(&enemy);
        enemies.push_back(&enemy);
        for (auto const type : { ConditionType::BuffPhysicalAttack, ConditionType::DebuffPhysicalDefense, ConditionType::ConditionSlow,
                 ConditionType::Adversity, ConditionType::BuffMagicalDefensePCT })
            enemy.AddCondition(type, 10, 0.0f, EnemyTargetType::EnemyAll);
    }
    // The poison has to be the first field condition added, because it is picked out below as the
    // front of the collection.
    field.AddConditionPoison(1, 0.0f, 1.0f, EnemyTargetType::EnemyAll, false);
    field.AddCondition(ConditionType::ConditionSlow, 20, 0.0f, 0.0f, EnemyTargetType::NormalEnemyOnly, false);
    // Copied out once, so the timed loop calls the tick directly without a lookup in the
    // collection.
    auto const poison = field.conditionDataCollection.front();
    engine.Step(bench::FrameSeconds);
    for (auto _ : state) {
        // Calling the handler directly gives one tick per iteration instead of waiting about a
        // second of game time for each. Without the tick the loop still does the refresh and the
        // HP refill, so the difference between the two rows is roughly the poison's own cost.
        if (tick)
            poison->onUpdated();
        field.OnConditionCountChanged();
        // Each tick takes 1 %: back to full so every tick reaches 30 live enemies.
        for (auto* enemy : enemies)
            enemy->hp = enemy->MaxHp();
    }
    // Checked after the loop to keep it out of the timing. The list size catches enemies that have
    // left the list, and the first enemy stands in for one that is dead but still listed; either
    // turns the row into an error instead of a time that looks too good.
    if (BattleManager::EnemyList().size() != static_cast<std::size_t>(EnemyCount) || enemies.front()->IsDead())
        state.SkipWithError("an enemy died: the ticks did not reach 30 live enemies");
    state.SetLabel(tick ? "ns per field poison tick and refresh, 30 enemies with five conditions each" : "ns per refresh alone");
}

// Thin wrappers give each variant its own row name; main looks the tick row up by this one.
void BM_FieldPoisonTick(benchmark::State& state) { RunField(state, true); }
void BM_FieldRefresh(benchmark::State& state) { RunField(state, false); }

}

BENCHMARK(BM_FrameOf300Objects);
BENCHMARK(BM_FieldPoisonTick);
// Not part of the ratio in main; it shows how much of the tick row is refresh.
BENCHMARK(BM_FieldRefresh);

int main(int argc, char** argv)
{
    // The time passed in first is the whole iteration, tick, refresh and refill together. A
    // missing baseline prints a ratio of 0.00 rather than dividing by zero; 60000 ns against 30000
    // ns prints 2.00.
    bench::RatioReporter reporter("BM_FieldPoisonTick", "BM_FrameOf300Objects", [](double tick, double stage) {
        std::printf("field poison tick and refresh over 30 enemies: %.0f ns; ratio to the 300-object frame: %.2f (goal <= %.1f)\n", tick,
            stage > 0 ? tick / stage : 0.0, GoalRatio);
    });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
