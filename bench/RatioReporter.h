#pragma once

// The console output of a benchmark run, followed by one line per pair of contenders giving the
// first one's time over the second's, from the medians when the run has repetitions, else from
// the single runs. Contenders are judged by these ratios, measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kiv::bench {

struct RatioPair {
    std::string label;
    std::string measured;  // a benchmark's name with its arguments, as printed without an aggregate suffix
    std::string reference; // likewise, the contender it is compared with
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<RatioPair> ratioPairs) : pairs(std::move(ratioPairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            units[name] = benchmark::GetTimeUnitString(run.time_unit);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[name] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Iteration) {
                singles[name].push_back(run.GetAdjustedRealTime());
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const RatioPair& pair : pairs) {
            const double measured = timeOf(pair.measured);
            const double reference = timeOf(pair.reference);
            if (measured > 0 && reference > 0) {
                std::printf("%s: %.4g %s against %.4g %s, ratio %.2f\n", pair.label.c_str(), measured,
                            units[pair.measured].c_str(), reference, units[pair.reference].c_str(),
                            measured / reference);
            }
        }
        std::fflush(stdout);
    }

private:
    double timeOf(const std::string& name) {
        if (medians.count(name) != 0) {
            return medians[name];
        }
        std::vector<double>& times = singles[name];
        if (times.empty()) {
            return 0;
        }
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    }

    std::vector<RatioPair> pairs;
    std::map<std::string, std::string> units;
    std::map<std::string, double> medians;
    std::map<std::string, std::vector<double>> singles;
};

// Runs the registered benchmarks with the reporter; the body of a benchmark program's main.
inline int runWithRatios(int argc, char** argv, std::vector<RatioPair> pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace kiv::bench
