#pragma once

#include <benchmark/benchmark.h>

#include <iomanip>
#include <malloc.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kiv::bench {

// Two contenders measured in the same run, by their benchmark names with any arguments, such as
// "BM_RecordTake/36000".
struct Contenders {
    // What the closing line calls the ratio, such as "octree / Bullet BVH, ray casts".
    std::string what;
    std::string first;
    std::string second;
};

// The console output plus a closing line per pair of contenders: the first one's CPU time over the
// second's, from the medians when the run has repetitions, else from the single runs. CPU time,
// since the machines these run on are shared: wall time counts the other loads' turns too.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Contenders> pairs) : pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (single || run.aggregate_name == "median") {
                times[run.run_name.str()] = {run.GetAdjustedCPUTime(),
                                             benchmark::GetTimeUnitString(run.time_unit)};
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Contenders& pair : pairs) {
            if (times.count(pair.first) == 0 || times.count(pair.second) == 0) {
                continue;
            }
            const Time& first = times[pair.first];
            const Time& second = times[pair.second];
            GetOutputStream() << pair.what << ": " << std::fixed << std::setprecision(2)
                              << first.value / second.value << " (" << first.value << " " << first.unit
                              << " against " << second.value << " " << second.unit << ")\n";
        }
    }

private:
    struct Time {
        double value = 0;
        std::string unit;
    };

    std::vector<Contenders> pairs;
    std::map<std::string, Time> times;
};

// glibc raises its mmap threshold as large blocks are freed and hands the top of the heap back to
// the kernel as it empties, so a contender's time would hang on what the benchmarks before it left
// behind: the same binary measured one contender at a third of its time from one run to the next.
// Fixed thresholds give every contender the same heap, in whatever order they run.
inline void holdHeapSteady() {
    constexpr int largestHeapBlock = 32 << 20; // glibc's ceiling for the mmap threshold
    constexpr int keptHeapTop = 512 << 20;
    mallopt(M_MMAP_THRESHOLD, largestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, keptHeapTop);
}

// Runs the registered benchmarks with the ratio lines; the body of a benchmark program's main.
inline int runWithRatios(int argc, char** argv, std::vector<Contenders> pairs) {
    holdHeapSteady();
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
