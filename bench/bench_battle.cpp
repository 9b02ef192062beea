// One frame of the real battle scene at 1/30 s: 30 enemies (ten of them
// attacking and opening defence windows), 20 bullets in flight, 40 live
// conditions (ten on the hero with their HUD icons, one on each enemy), a
// field condition, auto battle on; beside the 300-object frame of
// bench/StageScene.h. The two frames are measured in pairs of rounds, back
// to back in alternating order, and the median of the pairs' ratios is the
// figure: a machine busy with other work weighs on both halves of a pair.
#include "bench/RatioReporter.h"
#include "bench/StageScene.h"
#include "battle/BattleFieldController.h"
#include "battle/BattleManager.h"
#include "battle/ConditionData.h"
#include "battle/EnemyBullet.h"
#include "battle/EnemyController.h"
#include "battle/PlayerConditionList.h"
// The test worlds leave -Wshadow out, as the test programs do.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include "battle/testing/HeroWorld.h"
#pragma GCC diagnostic pop
#include "battle/BattleTimer.h"
#include "data/DB.h"
#include "data/DataElementUtil.h"
#include "data/player/DeckInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "data/master/ConditionType.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Brenmar::Battle;
using Brenmar::Data::ConditionType;
using bench::BM_FrameOf300Objects;

constexpr double GoalRatio = 5.0;
constexpr int EnemyCount = 30;
constexpr int AttackerCount = EnemyCount / 3;
constexpr int BulletCount = 20;
constexpr int HeroConditionCount = 10;
// Long enough that nothing runs out during a run.
constexpr float LastingSeconds = 100000.0f;
constexpr std::int32_t EnemyHp = 1'000'000'000;

// Enemy kinds: standing ones that attack at once with a defence window
// (motion 3), idle ones, and a bow whose shots the benchmark sends.
constexpr std::int32_t AttackerRank = 41021;
constexpr std::int32_t IdleRank = 41031;
constexpr std::int32_t ShooterRank = 41041;

// The hero's conditions, each with its HUD icon.
struct HeroConditionKind {
    ConditionType type;
    char const* icon;
};
constexpr HeroConditionKind HeroConditions[HeroConditionCount] = {
    { ConditionType::BuffPhysicalAttack, "Buff_Icon_Atk" },
    { ConditionType::BuffPhysicalAttackPCT, "Buff_Icon_AtkPct" },
    { ConditionType::BuffPhysicalDefense, "Buff_Icon_Def" },
    { ConditionType::BuffPhysicalDefensePCT, "Buff_Icon_Def" },
    { ConditionType::BuffMagicalDefense, "Buff_Icon_Def" },
    { ConditionType::BuffMagicalDefensePCT, "Buff_Icon_Def" },
    { ConditionType::BuffDexterity, "Buff_Icon_Atk" },
    { ConditionType::BuffStamina, "Buff_Icon_Regen" },
    { ConditionType::PhysicalDamageCut, "Buff_Icon_Protect" },
    { ConditionType::MagicalDamageCut, "Buff_Icon_Protect" },
};

class BattleFrame : public Testing::HeroWorld {
public:
    // The scene up and fighting; an empty text, or what did not come up.
    std::string Build()
    {
        engine.Log().SetEcho(false);
        auto& tables = Tables();
        for (auto const* enemy : {
                 R"({"enemy_id":4102,"name":"番兵","attack_pattern":8,"asset_id":"Enemy_4011","amas":"3","fawt":0.2})",
                 R"({"enemy_id":4103,"name":"石像","attack_pattern":8,"asset_id":"Enemy_4011","amas":"1","fawt":100000})",
                 R"({"enemy_id":4104,"name":"弓兵","attack_pattern":2,"asset_id":"Enemy_4007","amas":"1","fawt":100000})" })
            AddLinked(tables.EnemyDatas, enemy);
        auto const hp = std::to_string(EnemyHp);
        AddLinked(tables.EnemyRankDatas, R"({"erid":41021,"eid":4102,"hp":)" + hp + R"(,"exp":10,"dcnt":1,"ai":0.2,"patk":1})");
        AddLinked(tables.EnemyRankDatas, R"({"erid":41031,"eid":4103,"hp":)" + hp + R"(,"exp":10,"dcnt":1,"ai":1})");
        AddLinked(tables.EnemyRankDatas, R"({"erid":41041,"eid":4104,"hp":)" + hp + R"(,"exp":10,"dcnt":1,"ai":1,"patk":1})");
        // A party of three units: their icons stand on the HUD.
        AddLinked(tables.SkillDatas, R"({"skill_id":2001,"skill_type":1,"asset_vfx_id":"None"})");
        for (auto const* unit : { R"({"unit_id":1001})", R"({"unit_id":1002})", R"({"unit_id":1003})" })
            AddLinked(tables.UnitDatas, unit);
        for (auto const* rank : { R"({"unit_rank_id":10011,"unit_id":1001,"rank":1,"skill_id":2001})",
                 R"({"unit_rank_id":10021,"unit_id":1002,"rank":1,"skill_id":2001})", R"({"unit_rank_id":10031,"unit_id":1003,"rank":1,"skill_id":2001})" })
            AddLinked(tables.UnitRankDatas, rank);
        User().UnitInfoList = *Brenmar::Data::DataElementUtil::GetDataElementList<Brenmar::Data::UnitInfo>(
            R"({"ls":[{"tuid":1,"uid":1001,"rk":1,"cnt":1},{"tuid":2,"uid":1002,"rk":1,"cnt":1},{"tuid":3,"uid":1003,"rk":1,"cnt":1}]})", "ls");
        User().DeckInfos = *Brenmar::Data::DataElementUtil::GetDataElements<Brenmar::Data::DeckInfo>(R"([{"no":1,"m1":1,"m2":2,"m3":3}])");
        Brenmar::Data::DataElementUtil::OnRegisteredAllDataLayzSetup();
        if (!FightWith({ { AttackerRank, IdleRank, ShooterRank, 100000.0f } }))
            return "the battle did not start with its hero";
        if (Enemies().size() != 3)
            return "the first wave did not come";
        if (battle->unitIcons.size() != 3)
            return "the HUD did not show the party's three unit icons";
        for (auto* enemy : Enemies()) {
            if (enemy->EnemyRankData()->EnemyRankId() == ShooterRank)
                shooter = enemy;
        }
        for (int i = 3; i < EnemyCount; ++i) {
            auto const rank = i < AttackerCount + 2 ? AttackerRank : IdleRank;
            platform::engine::Vector3 const at { static_cast<float>(i % 6) * 0.8f - 2.0f, 0.0f, 3.0f + static_cast<float>(i / 6) * 0.6f };
            if (!EnemyController::CreateEnemy(Brenmar::Data::DB::GetEnemyRankData(rank), at, {}, false))
                return "an enemy was not made";
        }
        if (Enemies().size() != static_cast<std::size_t>(EnemyCount) || !shooter)
            return "not every enemy came";
        battle->OnAutoBattleToglleChanged(true);
        if (!BattleManager::IsAutoBattle())
            return "auto battle did not turn on";

        for (auto const& kind : HeroConditions) {
            auto condition = ConditionData::StartCondition(*hero, kind.type, 1, LastingSeconds, 0.0f, EnemyTargetType::MySelf, 0,
                Brenmar::Data::ConditionAddType::Default, nullptr, 1.0f, {}, false, {}, hero->conditionDataCollection->LeaveListAction());
            hero->AddCondition(condition, std::string(kind.icon));
        }
        for (auto* enemy : Enemies())
            enemy->AddCondition(ConditionType::ConditionSlow, 10, LastingSeconds, EnemyTargetType::MySelf);
        auto* field = engine.FindFirstObjectOfType<BattleFieldController>();
        if (!field)
            return "the scene has no field";
        field->AddCondition(ConditionType::ConditionSlow, 20, LastingSeconds, 0.0f, EnemyTargetType::NormalEnemyOnly, false);
        // Let the attacks start, and the shots go one a frame, so they keep
        // arriving apart rather than in one wave.
        for (int i = 0; i < 90; ++i) {
            hero->hp = hero->Stats().MaxHp();
            if (LiveBullets() < BulletCount)
                shooter->OnAnimationShotEvent("Physical", true);
            engine.Step(bench::FrameSeconds);
        }
        if (battle->BattleState != BattleState::InBattle)
            return "the battle left its fight while settling";
        return {};
    }

    // One frame, with the upkeep that keeps the load level: the hero stays
    // alive, and the bow replaces the shots that landed, up to 20 in flight
    // (their making is part of the frame, as in a fight).
    void Frame()
    {
        hero->hp = hero->Stats().MaxHp();
        while (LiveBullets() < BulletCount)
            shooter->OnAnimationShotEvent("Physical", true);
        engine.Step(bench::FrameSeconds);
    }

    static int LiveBullets()
    {
        int live = 0;
        for (auto const* bullet : BattleManager::EnemyBulletList())
            live += bullet && !bullet->isRelease ? 1 : 0;
        return live;
    }
    static int OpenWindows()
    {
        int open = 0;
        for (auto const* enemy : BattleManager::EnemyList())
            open += enemy->enemyState == EnemyState::DefensibleAttack ? 1 : 0;
        return open;
    }
    int LiveConditions() const
    {
        int live = static_cast<int>(hero->conditionDataCollection->Conditions().size());
        for (auto const* enemy : BattleManager::EnemyList())
            live += static_cast<int>(enemy->conditionDataCollection.size());
        return live;
    }
    // What the frames kept: empty, or what fell away.
    std::string StillLoaded() const
    {
        if (battle->BattleState != BattleState::InBattle || BattleTimer::IsPause())
            return "the battle left its fight or paused";
        if (BattleManager::EnemyList().size() != static_cast<std::size_t>(EnemyCount))
            return "an enemy was lost";
        if (LiveConditions() < 40)
            return "conditions ran out";
        return {};
    }

    EnemyController* shooter { nullptr };
};

void BM_BattleFrame(benchmark::State& state)
{
    BattleFrame frame;
    if (auto const error = frame.Build(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    int attacking = 0;
    std::int64_t frames = 0;
    std::int64_t windowFrames = 0;
    int fewestBullets = BulletCount;
    std::int64_t bullets = 0;
    for (auto _ : state) {
        frame.Frame();
        fewestBullets = std::min(fewestBullets, BattleFrame::LiveBullets());
        bullets += BattleFrame::LiveBullets();
        attacking = std::max(attacking, BattleFrame::OpenWindows());
        windowFrames += EnemyController::IsDefensibleAttack() ? 1 : 0;
        ++frames;
    }
    if (auto const error = frame.StillLoaded(); !error.empty())
        state.SkipWithError(error.c_str());
    state.counters["bullets_fewest"] = fewestBullets;
    state.counters["bullets_mean"] = frames > 0 ? static_cast<double>(bullets) / static_cast<double>(frames) : 0.0;
    state.counters["conditions"] = frame.LiveConditions();
    state.counters["defensible_max"] = attacking;
    state.counters["window_share"] = frames > 0 ? static_cast<double>(windowFrames) / static_cast<double>(frames) : 0.0;
    state.SetLabel("ns per battle frame");
}

// Every pair of rounds of the run (repetitions add theirs), printed after the runs.
struct PairedFigures {
    std::vector<double> ratios, battleNs, stageNs;
};
PairedFigures& Paired()
{
    static PairedFigures figures;
    return figures;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    return (values[(values.size() - 1) / 2] + values[values.size() / 2]) / 2;
}

// Rounds of the two frames taken in pairs, back to back and in alternating
// order; the median of the pairs' ratios is kept.
void BM_BattleAgainstStagePaired(benchmark::State& state)
{
    constexpr int Pairs = 15;
    constexpr int FramesPerRound = 300;
    // The stage's engine first, so the battle's is the current one.
    platform::engine::Engine stage;
    bench::BuildStage(stage);
    BattleFrame battle;
    if (auto const error = battle.Build(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto const round = [&](bool ofBattle) {
        auto const start = Clock::now();
        for (int i = 0; i < FramesPerRound; ++i) {
            if (ofBattle)
                battle.Frame();
            else
                stage.Step(bench::FrameSeconds);
        }
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / FramesPerRound;
    };
    PairedFigures run;
    for (auto _ : state) {
        for (int pair = 0; pair < Pairs; ++pair) {
            double ns[2] = { 0, 0 }; // stage, battle
            for (int turn = 0; turn < 2; ++turn) {
                int const which = (pair + turn) % 2;
                ns[which] = round(which == 1);
            }
            run.ratios.push_back(ns[1] / ns[0]);
            run.stageNs.push_back(ns[0]);
            run.battleNs.push_back(ns[1]);
        }
    }
    if (auto const error = battle.StillLoaded(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["ratio"] = Median(run.ratios);
    auto& all = Paired();
    all.ratios.insert(all.ratios.end(), run.ratios.begin(), run.ratios.end());
    all.battleNs.insert(all.battleNs.end(), run.battleNs.begin(), run.battleNs.end());
    all.stageNs.insert(all.stageNs.end(), run.stageNs.begin(), run.stageNs.end());
    state.SetLabel("pairs of 300-frame rounds");
}

void PrintPaired()
{
    auto const& f = Paired();
    if (f.ratios.empty())
        return;
    double const ratio = Median(f.ratios);
    auto const [low, high] = std::ranges::minmax(f.ratios);
    std::printf("\nbattle frame (30 enemies, 10 attacking, 20 bullets, 40 conditions, HUD, auto battle, field condition): %.0f ns per frame;"
                " 300-object frame: %.0f ns\n",
        Median(f.battleNs), Median(f.stageNs));
    std::printf("ratio to the 300-object frame: %.2f, the median of %zu paired rounds (%.2f-%.2f) (goal <= %.1f): %s\n", ratio, f.ratios.size(), low,
        high, GoalRatio, ratio <= GoalRatio ? "met" : "NOT met");
}

}

BENCHMARK(BM_FrameOf300Objects);
BENCHMARK(BM_BattleFrame);
BENCHMARK(BM_BattleAgainstStagePaired)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The plain runs are printed as they stand; the figure with the goal is the paired one.
    bench::RatioReporter reporter(std::vector<bench::RatioReporter::Comparison> {});
    int const result = bench::RatioReporter::Main(argc, argv, reporter);
    PrintPaired();
    return result;
}
