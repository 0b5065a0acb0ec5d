// A minute of helicopter flight at 25 frames per second: the regulator's gains updated in every
// inner step, as the tool flies, against the same minute with the gains of the start kept and only
// the control law evaluated. The ratio is what the gain update costs; the time per animation
// second is what a take's recording pays.
#include "RatioReporter.h"

#include "helicopter/CHeliCam.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <memory>

namespace {

using kiv::mrl::addon::CHeliCam;

constexpr double framesPerSecond = 25;
constexpr int flightSeconds = 60;

void flyAMinute(benchmark::State& state, int gainUpdatePeriod) {
    for (auto _ : state) {
        auto heli = std::make_unique<CHeliCam>();
        heli->ppHelicopterRT.nGainUpdatePeriod = gainUpdatePeriod;
        double start[15] = {};
        start[12] = 2;
        const kiv::util::QTransform<double> pose(kiv::util::Vector3<double>(0, 2, 0),
                                                 kiv::util::Quat<double>());
        heli->fnInitializeCameraDynamics(pose, pose, pose, start, 1 / framesPerSecond, 11, 0);
        const int frames = static_cast<int>(flightSeconds * framesPerSecond);
        for (int frame = 0; frame < frames; ++frame) {
            // Forward and a right turn for the first half, a climb and gusts for the second.
            const bool firstHalf = frame < frames / 2;
            heli->pcInput[CHeliCam::forwardSpeed].dValue = firstHalf ? 1.0 : 0.0;
            heli->pcInput[CHeliCam::yawSpeed].dValue = firstHalf ? 0.5 : 0.0;
            heli->pcInput[CHeliCam::upSpeed].dValue = firstHalf ? 0.0 : 0.5;
            heli->pcInput[CHeliCam::windStrength].dValue = firstHalf ? 0.0 : 1.0;
            heli->fnRunFrame(1 / framesPerSecond);
        }
        benchmark::DoNotOptimize(heli->pcStateCurrent->vPosition);
    }
    state.counters["per animation second"] = benchmark::Counter(
        flightSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FlightWithGainUpdates(benchmark::State& state) {
    flyAMinute(state, 1);
}
BENCHMARK(BM_FlightWithGainUpdates)->Unit(benchmark::kMillisecond);

void BM_FlightWithControlLawOnly(benchmark::State& state) {
    flyAMinute(state, INT_MAX);
}
BENCHMARK(BM_FlightWithControlLawOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kiv::bench::runWithRatios(argc, argv,
                                     {{"gain update every step / control law alone, a minute of flight",
                                       "BM_FlightWithGainUpdates", "BM_FlightWithControlLawOnly"}});
}
