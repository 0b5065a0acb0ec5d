// One live frame of the crawler, its rig made by the tool through the core, its wheels and side rays
// finding the ground by ray tests against the host's mesh: a flat plane of 2 triangles and a terrain
// of 10,000 triangles, with "Ray Multiplier" 1 (one ray per wheel, no side rays) and 20 (the rim
// rays, the edge rows and the side rays), 10 and 1000 side rays a side. The host is the tests'
// scripted host, whose mesh answers a ray by trying every triangle. The contender in the same run is
// the four-wheeler's live frame on the host's mesh of the same ground with the same ray multiplier.

#include "ScriptedCoreTakes.h"

#include "crawler/CCrawlerObject.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using kiv::bench::attachedCore;
using kiv::bench::FourWheelerTake;
using kiv::bench::LiveTake;
using kiv::bench::ScriptedNode;
using kiv::mrl::addon::CCrawlerObject;

// A crawler with its gravity arrow under the ground, its take started at a fifth of its top speed.
class CrawlerTake : public LiveTake {
public:
    CrawlerTake(bool onTerrain, int rayMultiplier, int sideRays)
        : CrawlerTake(attachedCore->create<CCrawlerObject>("CrawlerExt"), onTerrain, rayMultiplier,
                      sideRays) {}

private:
    CrawlerTake(CCrawlerObject& crawler, bool onTerrain, int rayMultiplier, int sideRays)
        : LiveTake(*attachedCore, crawler) {
        static_cast<ScriptedNode*>(crawler.cGravityDirectionNode.node)
            ->setParent(&attachedCore->createGround(onTerrain));
        crawler.iRayMultiplier = rayMultiplier;
        crawler.cCrawler.iSideRays = sideRays;
        crawler.dInitialVelocity = 20;
        crawler.onStart(0);
    }
};

void BM_CrawlerFrame(benchmark::State& state) {
    CrawlerTake(state.range(0) != 0, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)))
        .run(state);
}
BENCHMARK(BM_CrawlerFrame)
    ->ArgNames({"terrain", "rays", "side"})
    ->ArgsProduct({{0, 1}, {1, 20}, {10, 1000}})
    ->Unit(benchmark::kMicrosecond);

void BM_FourWheelerFrame(benchmark::State& state) {
    FourWheelerTake(*attachedCore, kiv::bench::HostMesh, state.range(0) != 0,
                    static_cast<int>(state.range(1)))
        .run(state);
}
BENCHMARK(BM_FourWheelerFrame)
    ->ArgNames({"terrain", "rays"})
    ->ArgsProduct({{0, 1}, {1, 20}})
    ->Unit(benchmark::kMicrosecond);

std::vector<kiv::bench::Contenders> pairs() {
    std::vector<kiv::bench::Contenders> result;
    for (const int terrain : {0, 1}) {
        for (const int rays : {1, 20}) {
            const std::string args = "/terrain:" + std::to_string(terrain) + "/rays:" + std::to_string(rays);
            for (const int side : {10, 1000}) {
                result.push_back({"crawler with " + std::to_string(side) +
                                      " side rays a side / four-wheeler, " +
                                      kiv::bench::groundName(terrain != 0, rays),
                                  "BM_CrawlerFrame" + args + "/side:" + std::to_string(side),
                                  "BM_FourWheelerFrame" + args});
            }
        }
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    return kiv::bench::runAttached(argc, argv, pairs());
}
