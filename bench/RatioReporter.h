#pragma once

// The console report with lines more after the runs: a benchmark's time
// beside a baseline measured in the same run, through a `summary`, which gets
// both times (adjusted real time, or CPU time where asked, in the benchmark's
// unit) and prints the ratio with its goal.
//
// With --benchmark_repetitions the i-th repetition of the measured run is
// paired with the i-th of the baseline, and the summary gets the pair whose
// ratio is the median, so one disturbed round on a shared machine moves
// nothing. A benchmark that stopped with an error (a missing fixture, a
// scene that did not come up) is reported as failed, no goal that needs it is
// printed, and Main returns non-zero.
#include "bench/SourceTree.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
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
        for (auto const& run : runs) {
            if (run.error_occurred)
                m_errors[run.benchmark_name()] = run.error_message;
            else if (run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()].push_back({ run.GetAdjustedRealTime(), run.GetAdjustedCPUTime() });
            else if (run.aggregate_name == "median")
                m_medians[run.run_name.str()] = { run.GetAdjustedRealTime(), run.GetAdjustedCPUTime() };
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (auto const& [name, message] : m_errors)
            std::printf("FAILED %s: %s\n", name.c_str(), message.c_str());
        for (auto const& comparison : m_comparisons) {
            if (m_errors.contains(comparison.measured) || m_errors.contains(comparison.baseline)) {
                std::printf("%s against %s: not compared, a run failed\n", comparison.measured.c_str(), comparison.baseline.c_str());
                continue;
            }
            auto measured = m_times.find(comparison.measured);
            auto baseline = m_times.find(comparison.baseline);
            if (measured != m_times.end() && baseline != m_times.end()) {
                if (auto pair = MedianPair(measured->second, baseline->second, comparison.clock))
                    comparison.summary(pair->first, pair->second);
                continue;
            }
            // Only the aggregates were reported (--benchmark_report_aggregates_only):
            // the two medians, since the rounds cannot be paired.
            auto measuredMedian = m_medians.find(comparison.measured);
            auto baselineMedian = m_medians.find(comparison.baseline);
            if (measuredMedian == m_medians.end() || baselineMedian == m_medians.end())
                continue; // filtered out
            auto const pick = [&](std::pair<double, double> const& time) { return comparison.clock == Clock::Cpu ? time.second : time.first; };
            std::printf("(medians of unpaired rounds)\n");
            comparison.summary(pick(measuredMedian->second), pick(baselineMedian->second));
        }
    }
    bool Failed() const { return !m_errors.empty(); }

    // Runs the benchmarks with this report; the body of a benchmark's main.
    static int Main(int argc, char** argv, RatioReporter& reporter)
    {
        SourceTree();
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        return reporter.Failed() ? 1 : 0;
    }

private:
    using Times = std::vector<std::pair<double, double>>; // real, CPU

    static std::optional<std::pair<double, double>> MedianPair(Times const& measured, Times const& baseline, Clock clock)
    {
        auto const pick = [clock](std::pair<double, double> const& time) { return clock == Clock::Cpu ? time.second : time.first; };
        std::vector<std::pair<double, double>> pairs;
        for (std::size_t i = 0; i < std::min(measured.size(), baseline.size()); ++i) {
            double const m = pick(measured[i]);
            double const b = pick(baseline[i]);
            if (m > 0 && b > 0)
                pairs.emplace_back(m, b);
        }
        if (pairs.empty())
            return std::nullopt;
        std::ranges::sort(pairs, {}, [](auto const& pair) { return pair.first / pair.second; });
        return pairs[(pairs.size() - 1) / 2];
    }

    std::vector<Comparison> m_comparisons;
    std::map<std::string, Times> m_times;
    std::map<std::string, std::pair<double, double>> m_medians; // real, CPU
    std::map<std::string, std::string> m_errors;
};

}
