// One live frame of the track rig, its rig made by the tool through the core: the drive wheel and a
// bogie with a track of 14 and of 200 steps laid round them, "Accuracy" 8 and 50, 10 sub-frames a
// frame. The host is the tests' scripted host. The contender in the same run is the same world
// stepped as often by Bullet's bare stepSimulation, without reading the scene, engaging steps or
// keying them: the ratio is what the rig's own work costs over the physics alone.

#include "ScriptedCoreTakes.h"

#include "crawlertracks/CrawlerTracks.h"
#include "crawlertracks/Track.h"

#include "common/RigMath.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kiv::bench::attachedCore;
using kiv::bench::LiveTake;
using kiv::mrl::addon::CrawlerTracks;
using kiv::mrl::addon::movedBy;

constexpr int subFrames = 10;
constexpr double frameLength = 1.0 / 24;

// The bogie's distance below the drive wheel: 3, or for a longer track the distance at which its
// steps lie without gap, two straights and a wheel's circumference of radius 0.9 at the step's
// pitch of 0.378.
double bogieDistance(int steps) {
    return std::max(3.0, (steps * 0.378 - 2 * 3.14159265358979 * 0.9) / 2);
}

CrawlerTracks& rigWithTrack(int steps, int accuracy) {
    CrawlerTracks& rig = attachedCore->create<CrawlerTracks>("CrawlerTracks");
    rig.wheels.push_back(new CrawlerTracks::Wheel(&rig, "bogie1", 0.9, false, true, true, 0));
    rig.wheels[1]->setNodeWorldTransform(
        0, movedBy(CrawlerTracks::Vector3(0.9, 0.99 - bogieDistance(steps), 0)));
    rig.nrSteps = steps;
    rig.trackAccuracy = accuracy;
    rig.subFrames = subFrames;
    rig.bringNodesToLife(0);
    rig.onStart(0);
    return rig;
}

// The rig's take started on a track of that many steps.
class TrackTake : public LiveTake {
public:
    TrackTake(int steps, int accuracy) : TrackTake(rigWithTrack(steps, accuracy)) {}

    // The rig's world stepped as a frame steps it, and nothing else.
    void stepWorldAlone() {
        const double dt = frameLength / (subFrames + 1);
        for (int subFrame = 0; subFrame <= subFrames; ++subFrame) {
            rig.physics.m_world->stepSimulation(dt, 1, dt);
        }
    }

private:
    explicit TrackTake(CrawlerTracks& rig) : LiveTake(*attachedCore, rig), rig(rig) {}
    CrawlerTracks& rig;
};

void BM_TrackFrame(benchmark::State& state) {
    TrackTake(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))).run(state);
}
BENCHMARK(BM_TrackFrame)
    ->ArgNames({"steps", "accuracy"})
    ->ArgsProduct({{14, 200}, {8, 50}})
    ->Unit(benchmark::kMicrosecond);

void BM_BareWorldFrame(benchmark::State& state) {
    TrackTake take(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        take.stepWorldAlone();
    }
}
BENCHMARK(BM_BareWorldFrame)
    ->ArgNames({"steps", "accuracy"})
    ->ArgsProduct({{14, 200}, {8, 50}})
    ->Unit(benchmark::kMicrosecond);

std::vector<kiv::bench::Contenders> pairs() {
    std::vector<kiv::bench::Contenders> result;
    for (const int steps : {14, 200}) {
        for (const int accuracy : {8, 50}) {
            const std::string args =
                "/steps:" + std::to_string(steps) + "/accuracy:" + std::to_string(accuracy);
            result.push_back({"rig's frame / bare world, " + std::to_string(steps) + " steps, accuracy " +
                                  std::to_string(accuracy),
                              "BM_TrackFrame" + args, "BM_BareWorldFrame" + args});
        }
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    return kiv::bench::runAttached(argc, argv, pairs());
}
