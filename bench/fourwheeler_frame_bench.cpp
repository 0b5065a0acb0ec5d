// One live frame of the four-wheeler, its rig made by the tool through the core, on the three ways a
// wheel finds the ground: the host's own mesh, the stored copy of it (the tool's octree) and the
// ray-test world (Bullet's BVH, "Use Fast Ray Cast"). Each runs on a flat plane of 2 triangles and on
// a terrain of 10,000 triangles, with "Ray Multiplier" 1 (one ray per wheel) and 10 (the rim rays
// too). The host here is the tests' scripted host, whose mesh answers a ray by trying every
// triangle, as a host without an acceleration structure would; the ratios put the tool's two own
// grounds against it.

#include "RatioReporter.h"

#include "GroundMeshes.h"
#include "ScriptedAdaptor.h"

#include "4zezevozozoended/CCarCamObject.h"

#include "runtime/Core.h"
#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/ResourceBundle.h"

#include "kiv/gui/commoncontrol/Modes.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using kiv::mrl::addon::CCarCamObject;
using kiv::mrl::core::test::ScriptedAdaptor;
using kiv::mrl::core::test::ScriptedNode;
using kiv::util::CMesh;
using V = kiv::util::Vector3<double>;

enum Ground { HostMesh, StoredMesh, RayTestWorld };

CMesh flatPlane() {
    return kiv::mrl::addon::test::polyPlane(200, 200, 1, 1);
}

// 100 by 50 cells over 100 m by 50 m: gentle waves with a ripple.
CMesh terrain() {
    return kiv::mrl::addon::test::heightGrid(100, 50, 100, 50, [](double x, double z) {
        return 0.3 * std::sin(0.2 * x) * std::cos(0.15 * z) + 0.02 * std::sin(3.1 * x + 1.7 * z);
    });
}

// The core attached to the scripted host under a home of its own, for the whole program.
struct AttachedCore {
    AttachedCore() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("HOME", home.path().toStdString().c_str(), 1);
        kiv::mrl::core::registerResourceBundle();
        core = kiv::mrl::core::attach(adaptor);
        kiv::gui::commoncontrol::Modes::silentmode = true;
    }
    ~AttachedCore() { kiv::mrl::core::detach(); }

    QTemporaryDir home;
    ScriptedAdaptor adaptor;
    kiv::mrl::core::CoreImplementation* core = nullptr;
};

// Made by main before the benchmarks run and gone before the program ends.
AttachedCore* attachedCore = nullptr;

AttachedCore& attached() {
    return *attachedCore;
}

// A car the core created standing on its ground, its take started at time 0; it goes with its
// ground when the benchmark ends.
class Take {
public:
    Take(Ground mode, bool onTerrain, int rayMultiplier) {
        AttachedCore& core = attached();
        kiv::mrl::core::InstanceReference* node =
            core.core->InstanceManager::createInstance("4ZezevozOzo", "", nullptr);
        car = static_cast<CCarCamObject*>(node->getInstance()->owner);
        ground = static_cast<ScriptedNode*>(
            core.adaptor.createMesh(nullptr, "ground", nullptr, onTerrain ? terrain() : flatPlane()));
        static_cast<ScriptedNode*>(car->cGravityDirectionNode.node)->setParent(ground);
        car->iRayMultiplier = rayMultiplier;
        car->bUseStaticMesh = false;
        car->bStoreGroundMeshData = mode == StoredMesh;
        car->onEvent("Store Ground Mesh Data");
        car->bUseStaticMesh = mode == RayTestWorld;
        car->onStart(0);
    }
    ~Take() {
        car->onEnd(time);
        static_cast<kiv::mrl::core::Instance*>(car->host)->getReference()->destroyMe();
        ScriptedAdaptor& adaptor = attached().adaptor;
        while (!adaptor.nodes.empty()) {
            adaptor.nodes.back()->destroyMe();
        }
    }
    Take(const Take&) = delete;
    Take& operator=(const Take&) = delete;

    void frame() {
        time += step;
        car->onFrame(time);
    }

private:
    static constexpr double step = 1.0 / 24;
    CCarCamObject* car = nullptr;
    ScriptedNode* ground = nullptr;
    double time = 0;
};

void BM_LiveFrame(benchmark::State& state) {
    Take take(static_cast<Ground>(state.range(0)), state.range(1) != 0, static_cast<int>(state.range(2)));
    for (auto _ : state) {
        take.frame();
    }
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
            const std::string where =
                std::string(terrain ? "terrain of 10,000 triangles" : "plane of 2 triangles") +
                ", ray multiplier " + std::to_string(rays);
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
    AttachedCore core;
    attachedCore = &core;
    const int result = kiv::bench::runWithRatios(argc, argv, pairs());
    attachedCore = nullptr;
    return result;
}
