#pragma once

// The console output of Google Benchmark, then a summary line or two computed
// from the times of this same run (a ratio to a baseline, a goal met or not).
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Time per iteration of each benchmark of the run, by name, in its own unit.
using RunTimes = std::map<std::string, double>;

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    explicit SummaryReporter(std::function<void(RunTimes const&)> summary)
        : m_summary(std::move(summary))
    {
    }
    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (auto const& run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        m_summary(m_times);
    }

private:
    std::function<void(RunTimes const&)> m_summary;
    RunTimes m_times;
};

// The body of a benchmark program's main that ends with a summary.
inline int RunWithSummary(int argc, char** argv, std::function<void(RunTimes const&)> summary)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter(std::move(summary));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}
