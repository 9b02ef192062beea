#pragma once

// The console report with lines more after the runs: a benchmark's time
// beside a baseline measured in the same run, through a `summary`, which gets
// both times (adjusted real time, or CPU time where asked, in the benchmark's
// unit) and prints the ratio with its goal.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    using Summary = std::function<void(double measured, double baseline)>;
    enum class Clock { Real, Cpu };

    struct Comparison {
        std::string measured;
        std::string baseline;
        Summary summary;
        Clock clock = Clock::Real;
    };

    explicit RatioReporter(std::vector<Comparison> comparisons)
        : m_comparisons(std::move(comparisons))
    {
    }

    RatioReporter(std::string measured, std::string baseline, Summary summary)
        : RatioReporter({ { std::move(measured), std::move(baseline), std::move(summary) } })
    {
    }

    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (auto const& run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()] = { run.GetAdjustedRealTime(), run.GetAdjustedCPUTime() };
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (auto const& comparison : m_comparisons) {
            auto measured = m_times.find(comparison.measured);
            auto baseline = m_times.find(comparison.baseline);
            if (measured == m_times.end() || baseline == m_times.end())
                continue;
            bool const cpu = comparison.clock == Clock::Cpu;
            double const measuredTime = cpu ? measured->second.second : measured->second.first;
            double const baselineTime = cpu ? baseline->second.second : baseline->second.first;
            if (measuredTime > 0 && baselineTime > 0)
                comparison.summary(measuredTime, baselineTime);
        }
    }

    // Runs the benchmarks with this report; the body of a benchmark's main.
    static int Main(int argc, char** argv, RatioReporter& reporter)
    {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        return 0;
    }

private:
    std::vector<Comparison> m_comparisons;
    // Real and CPU time of each run.
    std::map<std::string, std::pair<double, double>> m_times;
};

}
