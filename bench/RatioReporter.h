#pragma once

// The console report with one line more after the runs: a benchmark's time
// beside a baseline measured in the same run, through `summary`, which gets
// both times (adjusted real time, in the benchmark's unit) and prints the
// ratio with its goal.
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

    RatioReporter(std::string measured, std::string baseline, Summary summary)
        : m_measured(std::move(measured))
        , m_baseline(std::move(baseline))
        , m_summary(std::move(summary))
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
        auto measured = m_times.find(m_measured);
        auto baseline = m_times.find(m_baseline);
        if (measured != m_times.end() && baseline != m_times.end() && measured->second > 0 && baseline->second > 0)
            m_summary(measured->second, baseline->second);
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
    std::string m_measured;
    std::string m_baseline;
    Summary m_summary;
    std::map<std::string, double> m_times;
};

}
