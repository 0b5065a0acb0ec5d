// Re-simulating a 60 s take of the four-wheeler at 25 frames a second (1500 frames) in the stand-in
// host: the plug-in's adaptor, core and tools in the host's process, a new car with the "Start
// Profile" settings (ray multiplier 10) on a plane of 2 triangles, the take's recorded stick moves
// (gas 0.6 throughout, steering 0.5 from 2 s on) replayed frame by frame, and every key baked into
// the host's curves at the end. The three ways a wheel finds the ground are the contenders: the
// host's mesh, the stored copy of it ("Store Ground Mesh Data", the tool's octree) and the ray-test
// world ("Use Fast Ray Cast", the profile's own choice). The goal is 200 times real time or better:
// 0.3 s or less for the take, 200 us or less a frame.

#include "PluginInHost.h"
#include "RatioReporter.h"

#include "4zezevozozoended/CCarCamObject.h"

#include "runtime/CoreImplementation.h"
#include "runtime/CurveText.h"
#include "runtime/Instance.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/xml/Element.h"

#include <standin/UndoQueue.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kiv::mrl::addon::CCarCamObject;
using kiv::mrl::core::CoreImplementation;

enum Ground { HostMesh, StoredMesh, RayTestWorld };

constexpr double framesPerSecond = 25;
constexpr double takeLength = 60;
constexpr int frames = 1500;

using kiv::bench::PluginInHost;

// The raw stick values a take records, one key per frame.
kiv::util::xml::Element recordedStick() {
    kiv::util::AVar_Linear<double> gas(0.0);
    kiv::util::AVar_Linear<double> steering(0.0);
    for (int frame = 0; frame <= frames; ++frame) {
        const double t = frame / framesPerSecond;
        gas.add(t, 0.6);
        steering.add(t, t < 2 ? 0 : 0.5);
    }
    kiv::util::xml::Element inputs = kiv::util::xml::Tag("recordedinputvalues");
    inputs << kiv::util::xml::TagWithData("input", kiv::mrl::core::curveText(gas));
    inputs << kiv::util::xml::TagWithData("input", kiv::mrl::core::curveText(steering));
    return inputs;
}

// The host process with the plug-in's pieces attached, the car's gravity arrow on a plane (the
// arrow's parent is the ground a wheel can store) and the car holding its recorded take; for the
// whole program.
class Road {
public:
    Road() {
        PluginInHost::run("currentUnit -time pal");
        PluginInHost::run("playbackOptions -min 0 -max " + std::to_string(takeLength));
        PluginInHost::run("polyPlane -w 20000 -h 20000 -sx 1 -sy 1 -n ground");
        CoreImplementation& core = *CoreImplementation::instance();
        const std::string name = core.createTool("4ZezevozOzo");
        PluginInHost::run("parent _" + name + "_GravityDirectionMeshTransform ground");
        for (kiv::mrl::core::Instance* candidate : core.getInstanceList(false)) {
            instance = candidate;
        }
        car = dynamic_cast<CCarCamObject*>(instance->owner);
        if (!car || instance->setRecordedInputValues(recordedStick()) != 2) {
            throw std::runtime_error("no four-wheeler to drive");
        }
    }

    // The ground mode's settings, then the whole take re-simulated from its start.
    void resimulate(Ground mode) {
        car->bUseStaticMesh = false;
        car->bStoreGroundMeshData = mode == StoredMesh;
        car->onEvent("Store Ground Mesh Data");
        if (car->bStoreGroundMeshData != (mode == StoredMesh)) {
            throw std::runtime_error("the ground mesh was not stored");
        }
        car->bUseStaticMesh = mode == RayTestWorld;
        PluginInHost::resimulateFromTheStart(takeLength);
    }

private:
    PluginInHost host;
    kiv::mrl::core::Instance* instance = nullptr;
    CCarCamObject* car = nullptr;
};

Road* road = nullptr;

void BM_ResimulateTake(benchmark::State& state) {
    const auto mode = static_cast<Ground>(state.range(0));
    for (auto _ : state) {
        road->resimulate(mode);
        state.PauseTiming();
        standin::UndoQueue::instance().flush();
        state.ResumeTiming();
    }
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * frames,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["real time x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * takeLength, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ResimulateTake)
    ->ArgNames({"ground"})
    ->DenseRange(HostMesh, RayTestWorld)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

std::vector<kiv::bench::Contenders> pairs() {
    const auto name = [](Ground mode) {
        return "BM_ResimulateTake/ground:" + std::to_string(mode) + "/real_time";
    };
    return {{"stored ground / host mesh, 60 s take", name(StoredMesh), name(HostMesh)},
            {"ray-test world / host mesh, 60 s take", name(RayTestWorld), name(HostMesh)},
            {"ray-test world / stored ground, 60 s take", name(RayTestWorld), name(StoredMesh)}};
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    Road theRoad;
    road = &theRoad;
    const int result = kiv::bench::runWithRatios(argc, argv, pairs());
    road = nullptr;
    return result;
}
