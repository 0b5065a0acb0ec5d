#pragma once

// What the live-frame benchmarks of the vehicles share: the core attached to the tests' scripted
// host under a home of its own while they run, the two grounds, and the takes of the tools.

#include "GroundMeshes.h"
#include "RatioReporter.h"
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
#include <string>
#include <utility>
#include <vector>

namespace kiv::bench {

using mrl::core::test::ScriptedAdaptor;
using mrl::core::test::ScriptedNode;

inline util::CMesh flatPlane() {
    return mrl::addon::test::polyPlane(200, 200, 1, 1);
}

// 100 by 50 cells over 100 m by 50 m: gentle waves with a ripple.
inline util::CMesh terrain() {
    return mrl::addon::test::heightGrid(100, 50, 100, 50, [](double x, double z) {
        return 0.3 * std::sin(0.2 * x) * std::cos(0.15 * z) + 0.02 * std::sin(3.1 * x + 1.7 * z);
    });
}

// The core attached to the scripted host under a home of its own, for the whole program.
struct AttachedCore {
    AttachedCore() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("HOME", home.path().toStdString().c_str(), 1);
        mrl::core::registerResourceBundle();
        core = mrl::core::attach(adaptor);
        gui::commoncontrol::Modes::silentmode = true;
    }
    ~AttachedCore() { mrl::core::detach(); }
    AttachedCore(const AttachedCore&) = delete;
    AttachedCore& operator=(const AttachedCore&) = delete;

    // A new tool of that type, made by the core.
    template <typename Tool> Tool& create(const std::string& type) {
        mrl::core::InstanceReference* node = core->InstanceManager::createInstance(type, "", nullptr);
        return *static_cast<Tool*>(node->getInstance()->owner);
    }
    ScriptedNode& createGround(bool onTerrain) {
        return *static_cast<ScriptedNode*>(
            adaptor.createMesh(nullptr, "ground", nullptr, onTerrain ? terrain() : flatPlane()));
    }
    // Ends the tool's take, and the tool goes with every node of the scene.
    void clear(mrl::CCamera& tool, double time) {
        tool.onEnd(time);
        static_cast<mrl::core::Instance*>(tool.host)->getReference()->destroyMe();
        while (!adaptor.nodes.empty()) {
            adaptor.nodes.back()->destroyMe();
        }
    }

    QTemporaryDir home;
    ScriptedAdaptor adaptor;
    mrl::core::CoreImplementation* core = nullptr;
};

// Made by runAttached before the benchmarks run and gone before the program ends.
inline AttachedCore* attachedCore = nullptr;

// The benchmarks with the core attached, and the ratios of the pairs.
inline int runAttached(int argc, char** argv, std::vector<Contenders> pairs) {
    AttachedCore core;
    attachedCore = &core;
    const int result = runWithRatios(argc, argv, std::move(pairs));
    attachedCore = nullptr;
    return result;
}

// The ground and ray count as a ratio's line names them.
inline std::string groundName(bool onTerrain, int rays) {
    return std::string(onTerrain ? "terrain of 10,000 triangles" : "plane of 2 triangles") + ", ray multiplier " +
           std::to_string(rays);
}

enum Ground { HostMesh, StoredMesh, RayTestWorld };

// A take of a tool the core created, at 24 frames a second from time 0; the tool goes with every
// node of the scene when the take ends.
class LiveTake {
public:
    LiveTake(AttachedCore& core, mrl::CCamera& tool) : core(core), tool(tool) {}
    ~LiveTake() { core.clear(tool, time); }
    LiveTake(const LiveTake&) = delete;
    LiveTake& operator=(const LiveTake&) = delete;

    void frame() {
        time += step;
        tool.onFrame(time);
    }
    // One frame per iteration of the benchmark.
    void run(benchmark::State& state) {
        for (auto _ : state) {
            frame();
        }
    }

private:
    static constexpr double step = 1.0 / 24;
    AttachedCore& core;
    mrl::CCamera& tool;
    double time = 0;
};

// A four-wheeler standing on its ground, its take started.
class FourWheelerTake : public LiveTake {
public:
    FourWheelerTake(AttachedCore& core, Ground mode, bool onTerrain, int rayMultiplier)
        : FourWheelerTake(core, core.create<mrl::addon::CCarCamObject>("4ZezevozOzo"), mode, onTerrain,
                          rayMultiplier) {}

private:
    FourWheelerTake(AttachedCore& core, mrl::addon::CCarCamObject& car, Ground mode, bool onTerrain,
                    int rayMultiplier)
        : LiveTake(core, car) {
        static_cast<ScriptedNode*>(car.cGravityDirectionNode.node)->setParent(&core.createGround(onTerrain));
        car.iRayMultiplier = rayMultiplier;
        car.bUseStaticMesh = false;
        car.bStoreGroundMeshData = mode == StoredMesh;
        car.onEvent("Store Ground Mesh Data");
        car.bUseStaticMesh = mode == RayTestWorld;
        car.onStart(0);
    }
};

} // namespace kiv::bench
