// The sums of the hero's conditions (`ConditionStatus.Update`) over 60 live
// conditions, as the hero recomputes them after every HP change while a
// gated buff lives; beside it, a bare walk over the same 60 conditions that
// adds their values, measured in the same run.
#include "bench/RatioReporter.h"
#include "battle/ConditionData.h"
#include "battle/PlayerConditionStatus.h"
#include "data/ConditionType.h"
#include "data/SkillRequirements.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Brenmar::Battle::ConditionData;
using Brenmar::Battle::PlayerConditionStatus;
using Brenmar::Data::ConditionType;

constexpr int ConditionCount = 60;
constexpr double GoalNanoseconds = 2000;

// A mix of the types the sums read, every fifth one gated by HP.
std::vector<std::shared_ptr<ConditionData>> LiveConditions()
{
    ConditionType const types[] = { ConditionType::BuffPhysicalAttack, ConditionType::BuffPhysicalDefensePCT, ConditionType::DebuffDexterity,
        ConditionType::BuffStamina, ConditionType::ConditionCold, ConditionType::AddSwipeAttackNum, ConditionType::SwipeRequirementCall,
        ConditionType::PhysicalDamageCut, ConditionType::ConditionPoison, ConditionType::SwipeCritical };
    auto const gate = std::make_shared<Brenmar::Data::SkillRequirements>(1, Brenmar::Data::SkillType::BuffPhysicalAttack, "1:50");
    std::vector<std::shared_ptr<ConditionData>> conditions;
    for (int i = 0; i < ConditionCount; ++i) {
        auto condition = std::make_shared<ConditionData>();
        condition->Type = types[i % std::size(types)];
        condition->EffectValue = condition->EffectValueChanged = 1 + i % 7;
        if (i % 5 == 0)
            condition->SkillRequirement = gate;
        conditions.push_back(condition);
    }
    return conditions;
}

void BM_ConditionStatusUpdate(benchmark::State& state)
{
    auto const conditions = LiveConditions();
    PlayerConditionStatus sums;
    std::int32_t hp = 400;
    for (auto _ : state) {
        hp = hp == 400 ? 600 : 400; // crosses the gates' threshold every time
        sums.Update(conditions, hp, 1000);
        benchmark::DoNotOptimize(sums.PhysicalAttack);
    }
    state.SetLabel("ns per update, 60 conditions");
}

void BM_BareWalk(benchmark::State& state)
{
    auto const conditions = LiveConditions();
    for (auto _ : state) {
        std::int32_t total = 0;
        for (auto const& condition : conditions)
            total += condition->EffectValue;
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel("ns per walk adding 60 values");
}

}

BENCHMARK(BM_ConditionStatusUpdate);
BENCHMARK(BM_BareWalk);

int main(int argc, char** argv)
{
    bench::RatioReporter reporter("BM_ConditionStatusUpdate", "BM_BareWalk", [](double update, double walk) {
        std::printf("ConditionStatus.Update, 60 conditions: %.0f ns (goal < %.0f ns); ratio to the bare walk: %.1f\n", update,
            GoalNanoseconds, update / walk);
    });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
