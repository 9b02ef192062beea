#pragma once

// Prints, after the usual table, each measured subject beside the baseline
// measured in the same run, and the goal beside it: a speed ratio
// (baseline time / subject time, goal "at least") or a time per iteration
// (goal "below").

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace BenchGoals {

struct Goal {
    std::string label;
    std::string subject;
    std::string baseline;
    // A speed ratio at least this; 0 when the goal is a time.
    double minimumRatio = 0;
    // Time per iteration below this many milliseconds (CPU time); 0 when the goal is a ratio.
    double maximumMilliseconds = 0;
};

class GoalReporter : public benchmark::ConsoleReporter {
public:
    explicit GoalReporter(std::vector<Goal> goals)
        : m_goals(std::move(goals))
    {
    }

    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (auto const& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            auto& times = m_times[run.benchmark_name()];
            times.real = run.real_accumulated_time / static_cast<double>(run.iterations);
            times.cpu = run.cpu_accumulated_time / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (auto const& goal : m_goals) {
            auto const subject = m_times.find(goal.subject);
            auto const baseline = m_times.find(goal.baseline);
            if (subject == m_times.end() || baseline == m_times.end() || subject->second.real <= 0)
                continue;
            if (goal.minimumRatio > 0) {
                double const ratio = baseline->second.real / subject->second.real;
                std::printf("%s: %.2fx the speed of %s (goal >= %.1fx) %s\n", goal.label.c_str(), ratio, goal.baseline.c_str(),
                    goal.minimumRatio, ratio >= goal.minimumRatio ? "met" : "NOT MET");
            } else {
                double const ms = subject->second.cpu * 1e3;
                std::printf("%s: %.3f ms CPU per round, %.2fx the %.3f ms of %s (goal < %.1f ms) %s\n", goal.label.c_str(), ms,
                    subject->second.cpu / baseline->second.cpu, baseline->second.cpu * 1e3, goal.baseline.c_str(),
                    goal.maximumMilliseconds, ms < goal.maximumMilliseconds ? "met" : "NOT MET");
            }
        }
    }

private:
    struct Times {
        double real = 0;
        double cpu = 0;
    };
    std::vector<Goal> m_goals;
    std::map<std::string, Times> m_times;
};

inline int Run(int argc, char** argv, std::vector<Goal> goals)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    GoalReporter reporter(std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}
