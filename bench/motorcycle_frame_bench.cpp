// One live frame of the motorcycle, its rig made by the tool through the core, its two wheels
// finding the ground by ray tests against the host's mesh: a flat plane of 2 triangles and a terrain
// of 10,000 triangles, with "Ray Multiplier" 1 and 10 and the rows of rays at the wheels' edges. The
// host is the tests' scripted host, whose mesh answers a ray by trying every triangle. The
// contender in the same run is the four-wheeler's live frame on the host's mesh of the same ground
// with the same ray multiplier.

#include "ScriptedCoreTakes.h"

#include "2wheelerext/CMotorcycleCamObject.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using kiv::bench::attachedCore;
using kiv::bench::FourWheelerTake;
using kiv::bench::LiveTake;
using kiv::bench::ScriptedNode;
using kiv::mrl::addon::CMotorcycleCamObject;

// A motorcycle with its gravity arrow under the ground, its take started at a fifth of its top speed.
class MotorcycleTake : public LiveTake {
public:
    MotorcycleTake(bool onTerrain, int rayMultiplier)
        : MotorcycleTake(attachedCore->create<CMotorcycleCamObject>("2WheelerExt"), onTerrain, rayMultiplier) {}

private:
    MotorcycleTake(CMotorcycleCamObject& bike, bool onTerrain, int rayMultiplier) : LiveTake(*attachedCore, bike) {
        static_cast<ScriptedNode*>(bike.cGravityDirectionNode.pcNode)
            ->setParent(&attachedCore->createGround(onTerrain));
        bike.nRayMultiplier = rayMultiplier;
        bike.bAddRaysAtWheelEdges = true;
        bike.dInitialVelocity = 20;
        bike.onStart(0);
    }
};

void BM_MotorcycleFrame(benchmark::State& state) {
    MotorcycleTake(state.range(0) != 0, static_cast<int>(state.range(1))).run(state);
}
BENCHMARK(BM_MotorcycleFrame)
    ->ArgNames({"terrain", "rays"})
    ->ArgsProduct({{0, 1}, {1, 10}})
    ->Unit(benchmark::kMicrosecond);

void BM_FourWheelerFrame(benchmark::State& state) {
    FourWheelerTake(*attachedCore, kiv::bench::HostMesh, state.range(0) != 0, static_cast<int>(state.range(1)))
        .run(state);
}
BENCHMARK(BM_FourWheelerFrame)
    ->ArgNames({"terrain", "rays"})
    ->ArgsProduct({{0, 1}, {1, 10}})
    ->Unit(benchmark::kMicrosecond);

std::vector<kiv::bench::Contenders> pairs() {
    std::vector<kiv::bench::Contenders> result;
    for (const int terrain : {0, 1}) {
        for (const int rays : {1, 10}) {
            const std::string args = "/terrain:" + std::to_string(terrain) + "/rays:" + std::to_string(rays);
            result.push_back({"motorcycle / four-wheeler, " + kiv::bench::groundName(terrain != 0, rays),
                              "BM_MotorcycleFrame" + args, "BM_FourWheelerFrame" + args});
        }
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    return kiv::bench::runAttached(argc, argv, pairs());
}
