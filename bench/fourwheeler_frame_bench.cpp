// One live frame of the four-wheeler, its rig made by the tool through the core, on the three ways a
// wheel finds the ground: the host's own mesh, the stored copy of it (the tool's octree) and the
// ray-test world (Bullet's BVH, "Use Fast Ray Cast"). Each runs on a flat plane of 2 triangles and on
// a terrain of 10,000 triangles, with "Ray Multiplier" 1 (one ray per wheel) and 10 (the rim rays
// too). The host here is the tests' scripted host, whose mesh answers a ray by trying every
// triangle, as a host without an acceleration structure would; the ratios put the tool's two own
// grounds against it.

#include "ScriptedCoreTakes.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using kiv::bench::attachedCore;
using kiv::bench::FourWheelerTake;
using kiv::bench::Ground;
using kiv::bench::HostMesh;
using kiv::bench::RayTestWorld;
using kiv::bench::StoredMesh;

void BM_LiveFrame(benchmark::State& state) {
    FourWheelerTake(*attachedCore, static_cast<Ground>(state.range(0)), state.range(1) != 0,
                    static_cast<int>(state.range(2)))
        .run(state);
}
BENCHMARK(BM_LiveFrame)
    ->ArgNames({"ground", "terrain", "rays"})
    ->ArgsProduct({{HostMesh, StoredMesh, RayTestWorld}, {0, 1}, {1, 10}})
    ->Unit(benchmark::kMicrosecond);

std::string name(Ground mode, int terrain, int rays) {
    return "BM_LiveFrame/ground:" + std::to_string(mode) + "/terrain:" + std::to_string(terrain) +
           "/rays:" + std::to_string(rays);
}

std::vector<kiv::bench::Contenders> pairs() {
    std::vector<kiv::bench::Contenders> result;
    for (const int terrain : {0, 1}) {
        for (const int rays : {1, 10}) {
            const std::string where = kiv::bench::groundName(terrain != 0, rays);
            result.push_back({"stored ground / host mesh, " + where, name(StoredMesh, terrain, rays),
                              name(HostMesh, terrain, rays)});
            result.push_back({"ray-test world / host mesh, " + where, name(RayTestWorld, terrain, rays),
                              name(HostMesh, terrain, rays)});
            result.push_back({"ray-test world / stored ground, " + where, name(RayTestWorld, terrain, rays),
                              name(StoredMesh, terrain, rays)});
        }
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    return kiv::bench::runAttached(argc, argv, pairs());
}
