// Distance-to-parameter queries on the own curve's arc-length tables: the bisection the curve
// uses against a linear scan of the same tables, on a curve of 200 sample intervals and on one of
// 100,000. The table builds of both curves are timed as well.

#include "RatioReporter.h"

#include "splinespeedcontroller/CCurve.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using kiv::mrl::addon::CCurve;
using Vector = CCurve::Vector;

constexpr int queryCount = 1000;

// Equal chords give the default 200 intervals; one chord of 1 cm beside 10 m ones asks for more
// than the build allows and gets 100,000.
std::vector<Vector> cvsFor(int intervals) {
    // Any argument other than 200 gets the uneven curve, whose chords are 0.01 m, then two of
    // about 10.4 m.
    if (intervals == 200) {
        return {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    }
    return {{0, 0, 0}, {0.01, 0, 0}, {10, 3, 0}, {20, 0, 0}};
}

CCurve builtCurve(int intervals) {
    const std::vector<Vector> cvs = cvsFor(intervals);
    CCurve curve(cvs, std::vector<double>(cvs.size(), 1.0), std::vector<double>(cvs.size(), 1.0));
    // The returned point is dropped; the call is there for its effect on the curve, ahead of the
    // queries that read the sample tables.
    curve.fnGetPointOnCurve(0);
    return curve;
}

// Gives the first index from 1 up whose entry is strictly greater than value, or the last index if
// none is. In {0, 5, 10} both 5 and 10 give 2, so a distance equal to the whole length still falls
// in the last interval. The table needs at least two entries, because the caller also reads entry
// j - 1.
std::size_t scannedBracketOf(const std::vector<double>& table, double value) {
    for (std::size_t j = 1; j < table.size(); ++j) {
        if (table[j] > value) {
            return j;
        }
    }
    return table.size() - 1;
}

// Interpolates linearly inside the bracket found: with arcs {0, 5, 10}, xs {0, 0.4, 1} and
// distance 6, j is 2 and the result is 0.4 + 1/5 * 0.6 = 0.52. An interval of zero width takes its
// upper parameter instead of dividing by zero.
template <typename Bracket>
double nonLinearTAtDistance(const CCurve& curve, double distance, Bracket bracketOf) {
    const std::vector<double>& arcs = curve.getSampleArcLengths();
    const std::vector<double>& xs = curve.getSampleNonLinearT();
    const std::size_t j = bracketOf(arcs, distance);
    const double width = arcs[j] - arcs[j - 1];
    return width > 0 ? xs[j - 1] + (distance - arcs[j - 1]) / width * (xs[j] - xs[j - 1]) : xs[j];
}

std::vector<double> queryDistances(const CCurve& curve) {
    std::vector<double> distances;
    const double length = curve.fnGetTotalCurveLength();
    for (int i = 0; i < queryCount; ++i) {
        // The fractional parts run 0, 0.618, 0.236, 0.854 and so on, so successive queries jump
        // about the curve, stay below its full length and are the same in every run.
        distances.push_back(length * std::fmod(i * 0.618033988749895, 1.0));
    }
    return distances;
}

// Curve and distances are made before the loop, and both searches share the interpolation, so the
// timings differ only by the search.
template <typename Bracket> void runQueries(benchmark::State& state, Bracket bracketOf) {
    const CCurve curve = builtCurve(static_cast<int>(state.range(0)));
    const std::vector<double> distances = queryDistances(curve);
    for (auto _ : state) {
        double sum = 0;
        for (double distance : distances) {
            sum += nonLinearTAtDistance(curve, distance, bracketOf);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["intervals"] = curve.getSampleCount();
}

void BM_BisectedQueries(benchmark::State& state) {
    runQueries(state, CCurve::upperBracketOf);
}

void BM_ScannedQueries(benchmark::State& state) {
    runQueries(state, scannedBracketOf);
}

void BM_TableBuild(benchmark::State& state) {
    const std::vector<Vector> cvs = cvsFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CCurve curve(cvs, std::vector<double>(cvs.size(), 1.0), std::vector<double>(cvs.size(), 1.0));
        benchmark::DoNotOptimize(curve.fnGetTotalCurveLength());
        curve.fnGetPointOnCurve(0);
        benchmark::DoNotOptimize(curve.fnGetTotalCurveLength());
    }
}

// The arguments become part of the benchmark names, such as "BM_BisectedQueries/200", which main
// uses to pair the contenders; change both together.
BENCHMARK(BM_BisectedQueries)->Arg(200)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScannedQueries)->Arg(200)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableBuild)->Arg(200)->Arg(100000)->Unit(benchmark::kMillisecond);

// Both searches must find the same parameters before their times mean anything.
bool searchesAgree() {
    for (int intervals : {200, 100000}) {
        const CCurve curve = builtCurve(intervals);
        for (double distance : queryDistances(curve)) {
            // Exact comparison works here because equal brackets go through identical arithmetic.
            if (nonLinearTAtDistance(curve, distance, CCurve::upperBracketOf) !=
                nonLinearTAtDistance(curve, distance, scannedBracketOf)) {
                std::printf("Bisection and scan differ at %g m on the curve of %d intervals\n", distance,
                            curve.getSampleCount());
                return false;
            }
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (!searchesAgree()) {
        return 1;
    }
    return kiv::bench::runWithRatios(
        argc, argv,
        {{"scan / bisection, 200 intervals", "BM_ScannedQueries/200", "BM_BisectedQueries/200"},
         {"scan / bisection, 100,000 intervals", "BM_ScannedQueries/100000", "BM_BisectedQueries/100000"}});
}
