// The ground vehicles on a user's terrain in the stand-in host, the plug-in's pieces in its process,
// every ground ray answered by the adaptor's mesh snapshot. The grounds: a plane of 2 triangles and
// hilly terrains of about 1k, 10k and 100k triangles over the same 100 m square. The tools, each
// with 10 rays a wheel (20 for the crawler): the four-wheeler (host-mesh mode), the free
// four-wheeler, the motorcycle, the crawler, the trailer towed by the free four-wheeler (both run)
// and the extra wheel under a still carrier. No stick is plugged in, so the vehicles stand on their
// ground; every frame still casts all of their rays. And the gun "Vivodivud" 30 m over the middle,
// its "Fire" held throughout, five rounds a discharge sprayed down at the ground: with their 5 s
// lifetime about 100 rounds fly and bounce at once, each casting its nose ray every frame.
// - Live frame: one frame of a running take (the take's start and end are not timed; the gun has
//   fired for a lifetime first); the terrain's frame against the plane's, and the scaling over the
//   three terrains, as ratios.
// - Re-simulation: a 60 s take at 25 fps recorded live, then re-simulated and baked, shown as a
//   multiple of real time.
// - Take start: the first frame of a four-wheeler's take on the 100k terrain, its ray index built
//   afresh as after the ground changed; and 40 four-wheelers' take start and end on it.

#include "PluginInHost.h"
#include "RatioReporter.h"

#include "2wheelerext/CMotorcycleCamObject.h"
#include "4wheelerfree/CCarCamFreeObject.h"
#include "4zezevozozoended/CCarCamObject.h"
#include "crawler/CCrawlerObject.h"
#include "trailer/CTrailerObject.h"
#include "utility/extrawheel/CExtraWheelObject.h"
#include "vivodivud/CVivodivudObject.h"

#include "adaptors/maya/nodes/MeshRayIndex.h"

#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

#include <maya/MAnimControl.h>
#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>
#include <standin/UndoQueue.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kiv::bench::PluginInHost;
using kiv::mrl::core::CoreImplementation;
using kiv::mrl::core::Instance;
using kiv::mrl::core::InstanceReference;

constexpr double framePeriod = 1 / 25.0;
constexpr double takeLength = 60;
constexpr int takeFrames = 1500;
constexpr int liveFrames = 250;
constexpr int fleetSize = 40;

enum Tool { FourWheeler, FreeCar, Motorcycle, Crawler, Trailer, ExtraWheel, Gun, toolCount };
const char* const toolNames[] = {"four-wheeler", "free four-wheeler", "motorcycle",
                                 "crawler",      "trailer behind the free four-wheeler", "extra wheel",
                                 "gun, 100 rounds in flight"};

// The gun's spray: five rounds a discharge at 5 discharges a second, each living 5 s, at 20 m/s
// within 30 degrees of its aim, bouncing off the ground with half their speed.
constexpr int roundsPerDischarge = 5;
constexpr double muzzleSpeed = 20;
constexpr double sprayAngle = 30;
constexpr double bounce = 50;
constexpr double roundLifeTime = 5;

// Triangles of each ground; the terrains are n by n quads.
enum Ground { Plane, Terrain1k, Terrain10k, Terrain100k };
const char* const groundNodes[] = {"plane", "terrain1k", "terrain10k", "terrain100k"};
const int groundQuads[] = {1, 22, 71, 224};

void run(const std::string& line) {
    PluginInHost::run(line);
}

MDagPath shapeOf(const std::string& name) {
    MSelectionList list;
    list.add(MString(name.c_str()));
    MDagPath path;
    if (!list.getDagPath(0, path)) {
        throw std::runtime_error("no shape " + name);
    }
    return path;
}

// A plane of n by n quads over 100 m, raised into gentle hills with a ripple.
void makeGround(Ground ground) {
    const int quads = groundQuads[ground];
    const std::string name = groundNodes[ground];
    run("polyPlane -w 10000 -h 10000 -sx " + std::to_string(quads) + " -sy " + std::to_string(quads) +
        " -n " + name);
    if (ground == Plane) {
        return;
    }
    MFnMesh mesh(shapeOf(name + "Shape"));
    MPointArray points;
    mesh.getPoints(points);
    for (unsigned int i = 0; i < points.length(); ++i) {
        MPoint& p = points[i];
        p.y = 20 * std::sin(p.x / 900) * std::cos(p.z / 700) + 3 * std::sin(p.x / 97 + p.z / 61);
    }
    MIntArray counts;
    MIntArray connects;
    for (int face = 0; face < mesh.numPolygons(); ++face) {
        MIntArray corners;
        mesh.getPolygonVertices(face, corners);
        counts.append(static_cast<int>(corners.length()));
        for (unsigned int corner = 0; corner < corners.length(); ++corner) {
            connects.append(corners[corner]);
        }
    }
    if (!mesh.createInPlace(static_cast<int>(points.length()), mesh.numPolygons(), points, counts, connects)) {
        throw std::runtime_error("the terrain was not made");
    }
}

Instance& newest(CoreImplementation& core) {
    Instance* last = nullptr;
    for (Instance* candidate : core.getInstanceList(false)) {
        last = candidate;
    }
    if (!last) {
        throw std::runtime_error("no tool made");
    }
    return *last;
}

template <typename Object> Object& ownerOf(Instance& instance) {
    auto* object = dynamic_cast<Object*>(instance.owner);
    if (!object) {
        throw std::runtime_error("not the tool asked for");
    }
    return *object;
}

// A helper node of the tool: the host's names begin with a letter or an underscore.
std::string node(Instance& instance, const std::string& helper) {
    const std::string name = instance.getName();
    return (std::isdigit(static_cast<unsigned char>(name.front())) ? "_" : "") + name + helper;
}

void tick(Instance& instance, bool ticked) {
    instance.getReference()->setFlag(InstanceReference::recordColumn,
                                     ticked ? InstanceReference::ticked : InstanceReference::unticked, false);
}

// The host process with the plug-in's pieces attached, the grounds, one of each tool and a fleet of
// four-wheelers; a case ticks only the tools it runs and lays their gravity arrows under its ground.
class Field {
public:
    Field() {
        run("currentUnit -time pal");
        run("playbackOptions -min 0 -max 100000");
        for (const Ground ground : {Plane, Terrain1k, Terrain10k, Terrain100k}) {
            makeGround(ground);
        }
        run("createNode transform -n carrier");
        run("setAttr carrier.translateY 60");
        CoreImplementation& core = *CoreImplementation::instance();
        const char* const types[] = {"4ZezevozOzo", "4WheelerFree", "2WheelerExt", "CrawlerExt",
                                     "Trailer",     "ExtraWheel",   "Vivodivud"};
        for (int tool = 0; tool < toolCount; ++tool) {
            core.createTool(types[tool]);
            tools[tool] = &newest(core);
        }
        for (int car = 0; car < fleetSize; ++car) {
            core.createTool("4ZezevozOzo");
            fleet.push_back(&newest(core));
        }
        run("parent " + node(*tools[Trailer], "_TowingHookMeshTransform") + " " +
            node(*tools[FreeCar], "_CarBodyMeshTransform"));
        run("parent " + node(*tools[ExtraWheel], "_ChassisSuspensionMeshTransform") + " carrier");
        run("setAttr " + node(*tools[ExtraWheel], "_ChassisSuspensionMeshTransform") + ".translate 0 0 0");
        for (Instance* car : fleet) {
            useHostMesh(*car);
        }
        useHostMesh(*tools[FourWheeler]);
        aimTheGun();
    }

    // Ticks the tool (and the free four-wheeler that tows the trailer) alone, on the ground.
    void prepare(Tool tool, Ground ground) {
        for (Instance* each : tools) {
            tick(*each, false);
        }
        for (Instance* car : fleet) {
            tick(*car, false);
        }
        tick(*tools[tool], true);
        layOn(tool, ground);
        if (tool == Trailer) {
            tick(*tools[FreeCar], true);
            layOn(FreeCar, ground);
        }
    }
    void prepareFleet(Ground ground) {
        for (Instance* each : tools) {
            tick(*each, false);
        }
        for (Instance* car : fleet) {
            tick(*car, true);
            run("parent " + node(*car, "_GravityDirectionMeshTransform") + " " + groundNodes[ground]);
        }
    }

    void start() {
        time = 0;
        MAnimControl::setCurrentTime(MTime(0.0, MTime::kSeconds));
        if (CoreImplementation::instance()->start() != 0) {
            throw std::runtime_error("the take did not start");
        }
    }
    void frame() {
        time += framePeriod;
        CoreImplementation::instance()->tick(time);
    }
    static void stop() {
        CoreImplementation::instance()->stop();
        standin::UndoQueue::instance().flush();
    }
    static void resimulate() {
        PluginInHost::resimulateFromTheStart(takeLength);
    }

    // The rounds the gun steps in a frame at t: those within their lifetime.
    int roundsInFlight(double t) const {
        const auto& gun = ownerOf<kiv::mrl::addon::Vivodivud>(*tools[Gun]);
        return static_cast<int>(std::count_if(gun.bullets.begin(), gun.bullets.end(), [&](const auto* round) {
            return gun.lifeTime >= t - round->flight.creationTime;
        }));
    }
    double now() const { return time; }

private:
    // A trigger held down, as a stick's button would be; the take records it and a re-simulation
    // plays it back.
    class HeldTrigger : public kiv::unidevice::Control {
    public:
        HeldTrigger() : Control(nullptr, TYPE_BINARY, 0.5) { current = 1; }
    };

    void aimTheGun() {
        Instance& instance = *tools[Gun];
        const std::string gun = node(instance, "_gunTransform");
        run("setAttr " + gun + ".translate 0 3000 0");
        run("setAttr " + gun + ".rotateX -45");
        auto& object = ownerOf<kiv::mrl::addon::Vivodivud>(instance);
        object.bunchOfBullets = roundsPerDischarge;
        object.initSpeed = muzzleSpeed;
        object.spreadAngle = sprayAngle;
        object.elasticity = bounce;
        object.lifeTime = roundLifeTime;
        kiv::unidevice::Property* fire = instance.getProperty("Fire");
        if (!fire || fire->bindControl(&trigger) == 0) {
            throw std::runtime_error("the gun's trigger was not bound");
        }
    }

    static void useHostMesh(Instance& car) {
        auto& object = ownerOf<kiv::mrl::addon::CCarCamObject>(car);
        object.bStoreGroundMeshData = false;
        object.bUseStaticMesh = false;
    }

    void layOn(Tool tool, Ground ground) {
        Instance& instance = *tools[tool];
        const std::string arrow = tool == Crawler ? "_GravityDirectionTransform"
                                  : tool == Gun   ? "_gravityDirectionTransform"
                                                  : "_GravityDirectionMeshTransform";
        run("parent " + node(instance, arrow) + " " + groundNodes[ground]);
        constexpr int rays = 10;
        switch (tool) {
        case FourWheeler:
            ownerOf<kiv::mrl::addon::CCarCamObject>(instance).iRayMultiplier = rays;
            break;
        case FreeCar:
            ownerOf<kiv::mrl::addon::CCarCamFreeObject>(instance).iRayMultiplier = rays;
            break;
        case Motorcycle:
            ownerOf<kiv::mrl::addon::CMotorcycleCamObject>(instance).nRayMultiplier = rays;
            break;
        case Crawler:
            ownerOf<kiv::mrl::addon::CCrawlerObject>(instance).iRayMultiplier = 2 * rays;
            break;
        case Trailer:
            ownerOf<kiv::mrl::addon::CTrailerObject>(instance).iRayMultiplier = rays;
            break;
        case ExtraWheel:
            ownerOf<kiv::mrl::addon::CExtraWheelObject>(instance).cWheelNode.iRayMultiplier = rays;
            break;
        default:
            break;
        }
    }

    PluginInHost host;
    HeldTrigger trigger;
    Instance* tools[toolCount] = {};
    std::vector<Instance*> fleet;
    double time = 0;
};

Field* field = nullptr;

void countRounds(benchmark::State& state, Tool tool, double t) {
    if (tool == Gun) {
        state.counters["rounds in flight"] = field->roundsInFlight(t);
    }
}

void BM_LiveFrame(benchmark::State& state) {
    const auto tool = static_cast<Tool>(state.range(0));
    field->prepare(tool, static_cast<Ground>(state.range(1)));
    field->start();
    field->frame();
    // The gun's first rounds fall dead after a lifetime: from then on as many fly as it fires.
    while (tool == Gun && field->now() < roundLifeTime) {
        field->frame();
    }
    for (auto _ : state) {
        field->frame();
    }
    countRounds(state, tool, field->now());
    field->stop();
}
BENCHMARK(BM_LiveFrame)
    ->ArgNames({"tool", "ground"})
    ->ArgsProduct({{FourWheeler, FreeCar, Motorcycle, Crawler, Trailer, ExtraWheel, Gun},
                   {Plane, Terrain1k, Terrain10k, Terrain100k}})
    ->Iterations(liveFrames)
    ->Unit(benchmark::kMicrosecond);

void BM_Resimulation(benchmark::State& state) {
    const auto tool = static_cast<Tool>(state.range(0));
    field->prepare(tool, static_cast<Ground>(state.range(1)));
    field->start();
    for (int frame = 0; frame < takeFrames; ++frame) {
        field->frame();
    }
    field->stop();
    for (auto _ : state) {
        Field::resimulate();
        state.PauseTiming();
        standin::UndoQueue::instance().flush();
        state.ResumeTiming();
    }
    state.counters["x real time"] = benchmark::Counter(static_cast<double>(state.iterations()) * takeLength,
                                                       benchmark::Counter::kIsRate);
    countRounds(state, tool, takeLength);
}
BENCHMARK(BM_Resimulation)
    ->ArgNames({"tool", "ground"})
    ->ArgsProduct({{FourWheeler, FreeCar, Motorcycle, Crawler, Trailer, ExtraWheel, Gun}, {Plane, Terrain10k}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The take's start and its first frame, whose first ray builds the ground's index.
void BM_TakeStart(benchmark::State& state) {
    field->prepare(FourWheeler, Terrain100k);
    for (auto _ : state) {
        state.PauseTiming();
        kiv::mrl::adaptor::maya::MeshRayIndex::forgetAll();
        state.ResumeTiming();
        field->start();
        field->frame();
        state.PauseTiming();
        Field::stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TakeStart)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FleetStart(benchmark::State& state) {
    field->prepareFleet(Terrain100k);
    for (auto _ : state) {
        field->start();
        field->frame();
        state.PauseTiming();
        field->frame();
        Field::stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FleetStart)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_FleetEnd(benchmark::State& state) {
    field->prepareFleet(Terrain100k);
    for (auto _ : state) {
        state.PauseTiming();
        field->start();
        field->frame();
        field->frame();
        state.ResumeTiming();
        Field::stop();
    }
}
BENCHMARK(BM_FleetEnd)->Iterations(2)->Unit(benchmark::kMillisecond);

std::string caseName(const char* benchmark, int tool, int ground) {
    return std::string(benchmark) + "/tool:" + std::to_string(tool) + "/ground:" + std::to_string(ground) +
           (std::string(benchmark) == "BM_LiveFrame" ? "/iterations:" + std::to_string(liveFrames)
                                                      : "/iterations:1");
}

std::vector<kiv::bench::Contenders> pairs() {
    std::vector<kiv::bench::Contenders> result;
    for (int tool = 0; tool < toolCount; ++tool) {
        const std::string name = toolNames[tool];
        result.push_back({name + ", live frame, 10k terrain / plane", caseName("BM_LiveFrame", tool, Terrain10k),
                          caseName("BM_LiveFrame", tool, Plane)});
        result.push_back({name + ", live frame scaling, 10k / 1k triangles",
                          caseName("BM_LiveFrame", tool, Terrain10k), caseName("BM_LiveFrame", tool, Terrain1k)});
        result.push_back({name + ", live frame scaling, 100k / 10k triangles",
                          caseName("BM_LiveFrame", tool, Terrain100k),
                          caseName("BM_LiveFrame", tool, Terrain10k)});
        result.push_back({name + ", re-simulation, 10k terrain / plane", caseName("BM_Resimulation", tool, Terrain10k),
                          caseName("BM_Resimulation", tool, Plane)});
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    Field theField;
    field = &theField;
    const int result = kiv::bench::runWithRatios(argc, argv, pairs());
    field = nullptr;
    return result;
}
