// Re-simulating a 60 s take of the free four-wheeler at 25 frames a second (1500 frames) in the
// stand-in host: the plug-in's adaptor, core and tools in the host's process, a new car whose
// gravity arrow lies under the ground, the take's recorded stick moves (gas 0.6 throughout,
// steering 0.5 from 2 s on) replayed frame by frame, and every key baked into the host's curves at
// the end. The contenders: the ground a plane of 2 triangles or a terrain of 10,000, each with one
// ray per wheel (Ray Multiplier 1) or a fan of them (10); and the four-wheeler's same take on the
// plane in its host-mesh mode, one ray per wheel, in the same run.

#include "PluginInHost.h"
#include "RatioReporter.h"

#include "4wheelerfree/CCarCamFreeObject.h"
#include "4zezevozozoended/CCarCamObject.h"

#include "runtime/CoreImplementation.h"
#include "runtime/CurveText.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/xml/Element.h"

#include <standin/UndoQueue.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kiv::bench::PluginInHost;
using kiv::mrl::core::CoreImplementation;
using kiv::mrl::core::Instance;
using kiv::mrl::core::InstanceReference;

enum Ground { Plane, Terrain };
enum Car { FreeCar, FourWheeler };

constexpr double framesPerSecond = 25;
constexpr double takeLength = 60;
constexpr int frames = 1500;

// The raw input values a take records, one key per frame, in the order of the tool's inputs; the
// free car's second input, reverse, stays 0.
kiv::util::xml::Element recordedStick(Car car) {
    kiv::util::AVar_Linear<double> gas(0.0);
    kiv::util::AVar_Linear<double> steering(0.0);
    for (int frame = 0; frame <= frames; ++frame) {
        const double t = frame / framesPerSecond;
        gas.add(t, 0.6);
        steering.add(t, t < 2 ? 0 : 0.5);
    }
    kiv::util::xml::Element inputs = kiv::util::xml::Tag("recordedinputvalues");
    inputs << kiv::util::xml::TagWithData("input", kiv::mrl::core::curveText(gas));
    if (car == FreeCar) {
        inputs << kiv::util::xml::TagWithData("input",
                                              kiv::mrl::core::curveText(kiv::util::AVar_Linear<double>(0.0)));
    }
    inputs << kiv::util::xml::TagWithData("input", kiv::mrl::core::curveText(steering));
    return inputs;
}

// The newest tool's instance, its arrow put under the plane and its take recorded.
Instance& newCar(const std::string& type, Car car) {
    CoreImplementation& core = *CoreImplementation::instance();
    const std::string name = core.createTool(type);
    PluginInHost::run("parent _" + name + "_GravityDirectionMeshTransform plane");
    Instance* newest = nullptr;
    for (Instance* candidate : core.getInstanceList(false)) {
        newest = candidate;
    }
    const int inputs = car == FreeCar ? 3 : 2;
    if (!newest || newest->setRecordedInputValues(recordedStick(car)) != inputs) {
        throw std::runtime_error("no " + type + " to drive");
    }
    return *newest;
}

// The host process with the plug-in's pieces attached, a plane and a terrain lying on each other
// at the origin, and both cars holding their recorded take; for the whole program. Only the car
// re-simulated is ticked.
class Road {
public:
    Road() {
        PluginInHost::run("currentUnit -time pal");
        PluginInHost::run("playbackOptions -min 0 -max " + std::to_string(takeLength));
        PluginInHost::run("polyPlane -w 40000 -h 40000 -sx 1 -sy 1 -n plane");
        PluginInHost::run("polyPlane -w 40000 -h 40000 -sx 50 -sy 100 -n terrain");
        freeCarInstance = &newCar("4WheelerFree", FreeCar);
        fourWheelerInstance = &newCar("4ZezevozOzo", FourWheeler);
        freeCar = dynamic_cast<kiv::mrl::addon::CCarCamFreeObject*>(freeCarInstance->owner);
        fourWheeler = dynamic_cast<kiv::mrl::addon::CCarCamObject*>(fourWheelerInstance->owner);
        if (!freeCar || !fourWheeler) {
            throw std::runtime_error("the cars are not the tools asked for");
        }
        fourWheeler->bStoreGroundMeshData = false;
        fourWheeler->bUseStaticMesh = false;
        fourWheeler->iRayMultiplier = 1;
    }

    void resimulateFreeCar(Ground ground, int rayMultiplier) {
        PluginInHost::run("parent _" + freeCarInstance->getName() + "_GravityDirectionMeshTransform " +
                          (ground == Plane ? "plane" : "terrain"));
        freeCar->iRayMultiplier = rayMultiplier;
        resimulate(*freeCarInstance, *fourWheelerInstance);
    }

    void resimulateFourWheeler() { resimulate(*fourWheelerInstance, *freeCarInstance); }

private:
    static void tick(Instance& instance, bool ticked) {
        instance.getReference()->setFlag(InstanceReference::recordColumn,
                                         ticked ? InstanceReference::ticked : InstanceReference::unticked,
                                         false);
    }
    static void resimulate(Instance& driven, Instance& parked) {
        tick(driven, true);
        tick(parked, false);
        PluginInHost::resimulateFromTheStart(takeLength);
    }

    PluginInHost host;
    Instance* freeCarInstance = nullptr;
    Instance* fourWheelerInstance = nullptr;
    kiv::mrl::addon::CCarCamFreeObject* freeCar = nullptr;
    kiv::mrl::addon::CCarCamObject* fourWheeler = nullptr;
};

Road* road = nullptr;

void countFrames(benchmark::State& state) {
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * frames,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void flushUndo(benchmark::State& state) {
    state.PauseTiming();
    standin::UndoQueue::instance().flush();
    state.ResumeTiming();
}

void BM_FreeCarTake(benchmark::State& state) {
    const auto ground = static_cast<Ground>(state.range(0));
    const auto rays = static_cast<int>(state.range(1));
    for (auto _ : state) {
        road->resimulateFreeCar(ground, rays);
        flushUndo(state);
    }
    countFrames(state);
}
BENCHMARK(BM_FreeCarTake)
    ->ArgNames({"ground", "rays"})
    ->ArgsProduct({{Plane, Terrain}, {1, 10}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FourWheelerTake(benchmark::State& state) {
    for (auto _ : state) {
        road->resimulateFourWheeler();
        flushUndo(state);
    }
    countFrames(state);
}
BENCHMARK(BM_FourWheelerTake)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<kiv::bench::Contenders> pairs() {
    const auto freeCar = [](Ground ground, int rays) {
        return "BM_FreeCarTake/ground:" + std::to_string(ground) + "/rays:" + std::to_string(rays) +
               "/real_time";
    };
    return {{"free car, terrain / plane, 1 ray", freeCar(Terrain, 1), freeCar(Plane, 1)},
            {"free car, terrain / plane, 10 rays", freeCar(Terrain, 10), freeCar(Plane, 10)},
            {"free car, 10 rays / 1 ray, plane", freeCar(Plane, 10), freeCar(Plane, 1)},
            {"free car, 10 rays / 1 ray, terrain", freeCar(Terrain, 10), freeCar(Terrain, 1)},
            {"free car / four-wheeler's host mesh, plane, 1 ray", freeCar(Plane, 1),
             "BM_FourWheelerTake/real_time"}};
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
