// A polygon ground's ray answers as the adaptor's mesh snapshot gives them, from the shape's ray
// index, against the host's own two passes over every triangle (closestIntersection, then
// getClosestNormal at its hit point), on terrains of about 1k, 10k and 100k triangles in the same
// run. The index is built before timing, as a still ground's is once per take; its build is timed
// on its own. The index's scaling over the three terrains is measured in turns (round after round,
// each terrain's rays answered once more in an order that turns each round), so that the machine's
// changing load falls on all three alike; the medians' ratios are printed beside the ratios of the
// logarithms of the triangle counts, with the cells and triangles the tree hands on per ray, which
// do not depend on the load at all.

#include "RatioReporter.h"

#include "adaptors/maya/nodes/MeshRayIndex.h"

#include <maya/MDagPath.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnTransform.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MVector.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace {

using kiv::mrl::adaptor::maya::MeshRayIndex;

// What the snapshot hands the host: a reach of 1000 directions, a tolerance of 0.01, in single
// precision.
constexpr float farthestHit = 1000.0f;
constexpr float tolerance = 0.01f;
constexpr int raysPerBatch = 64;

struct Ray {
    MeshRayIndex::FloatPoint origin;
    MeshRayIndex::FloatPoint direction;
};

double terrainHeight(double x, double z) {
    return 6 * std::sin(0.05 * x) * std::cos(0.04 * z) + 1.5 * std::sin(0.31 * x + 0.17 * z);
}

// A jittered height field of cells x cells quads, each quad one face as a user's terrain holds it.
MDagPath makeTerrain(int cells) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    MPointArray points;
    for (int i = 0; i <= cells; ++i) {
        for (int k = 0; k <= cells; ++k) {
            const double x = i + jitter(random);
            const double z = k + jitter(random);
            const double y = terrainHeight(x, z);
            points.append(MPoint(x, y + jitter(random), z));
        }
    }
    MIntArray counts;
    MIntArray connects;
    const auto at = [cells](int i, int k) { return i * (cells + 1) + k; };
    for (int i = 0; i < cells; ++i) {
        for (int k = 0; k < cells; ++k) {
            counts.append(4);
            for (const int corner : {at(i, k), at(i, k + 1), at(i + 1, k + 1), at(i + 1, k)}) {
                connects.append(corner);
            }
        }
    }
    MFnTransform transform;
    const MObject parent = transform.create();
    MFnMesh mesh;
    const MObject shape =
        mesh.create(static_cast<int>(points.length()), cells * cells, points, counts, connects, parent);
    MDagPath path;
    MFnDagNode(shape).getPath(path);
    return path;
}

// Wheel-like rays: down from a little above the ground with a tilt of up to about 27 degrees.
std::vector<Ray> makeRays(int cells) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> position(0, cells);
    std::uniform_real_distribution<double> tilt(-0.5, 0.5);
    std::vector<Ray> rays(raysPerBatch);
    for (Ray& ray : rays) {
        ray.origin = {static_cast<float>(position(random)), 12.0f, static_cast<float>(position(random))};
        ray.direction = {static_cast<float>(tilt(random)), -1.0f, static_cast<float>(tilt(random))};
    }
    return rays;
}

// A four-wheeler's frame at the terrain's middle: at each of four wheels 10 rays of unit length,
// fanned across 90 degrees about the axle, from the wheel's centre a little above the ground. Its
// wheels cast these every frame, so the same few cells answer them.
std::vector<Ray> makeVehicleRays(int cells) {
    std::vector<Ray> rays;
    const double middle = cells / 2.0;
    for (const double side : {-0.8, 0.8}) {
        for (const double end : {-1.3, 1.3}) {
            const double x = middle + side, z = middle + end;
            const auto height = static_cast<float>(terrainHeight(x, z) + 0.35);
            for (int k = 0; k < 10; ++k) {
                const double angle = (k / 9.0 - 0.5) * 1.5707963;
                rays.push_back(
                    Ray{{static_cast<float>(x), height, static_cast<float>(z)},
                        {0.0f, static_cast<float>(-std::cos(angle)), static_cast<float>(std::sin(angle))}});
            }
        }
    }
    return rays;
}

// Quads per side for about the given number of triangles.
int cellsFor(int triangles) {
    return static_cast<int>(std::lround(std::sqrt(triangles / 2.0)));
}

struct Terrain {
    MDagPath shape;
    // Scattered over the terrain, and a vehicle's frame.
    std::vector<Ray> rays;
    std::vector<Ray> vehicleRays;
};

const Terrain& terrain(int triangles) {
    static std::map<int, Terrain> terrains;
    auto found = terrains.find(triangles);
    if (found == terrains.end()) {
        const int cells = cellsFor(triangles);
        found =
            terrains.emplace(triangles, Terrain{makeTerrain(cells), makeRays(cells), makeVehicleRays(cells)})
                .first;
    }
    return found->second;
}

enum RaySet { Scattered, Vehicle, raySetCount };
const char* const raySetNames[] = {"scattered rays", "a vehicle's rays"};

const std::vector<Ray>& raysOf(const Terrain& ground, RaySet set) {
    return set == Vehicle ? ground.vehicleRays : ground.rays;
}

MeshRayIndex::FloatPoint inSinglePrecision(const MeshRayIndex::Point& p) {
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

// The work of the tree per ray: the ray walks' and the nearest-normal searches'.
struct Work {
    MeshRayIndex::Tally rays;
    MeshRayIndex::Tally normals;
    std::size_t count = 0;

    double perRay(std::uint64_t total) const {
        return static_cast<double>(total) / static_cast<double>(count);
    }
};

// The snapshot's answer: the shape's kept index, the hit, the normal nearest to the hit point. The
// number of hits.
int answerBatch(const Terrain& ground, RaySet set, Work* work = nullptr) {
    int hits = 0;
    for (const Ray& ray : raysOf(ground, set)) {
        const auto index = MeshRayIndex::of(ground.shape, tolerance);
        MeshRayIndex::Hit hit;
        const bool found = index->intersect(ray.origin, ray.direction, farthestHit, hit, work ? &work->rays : nullptr);
        const MeshRayIndex::Point normal = found
                                               ? index->normalNear(inSinglePrecision(hit.point), hit,
                                                                   work ? &work->normals : nullptr)
                                               : index->normalAtOrigin();
        hits += found ? 1 : 0;
        benchmark::DoNotOptimize(normal);
    }
    if (work) {
        work->count += raysOf(ground, set).size();
    }
    return hits;
}

Work workOf(const Terrain& ground, RaySet set) {
    Work work;
    answerBatch(ground, set, &work);
    return work;
}

void BM_Index(benchmark::State& state) {
    const Terrain& ground = terrain(static_cast<int>(state.range(0)));
    const auto set = static_cast<RaySet>(state.range(1));
    MeshRayIndex::of(ground.shape, tolerance);
    int hits = 0;
    for (auto _ : state) {
        hits += answerBatch(ground, set);
    }
    const auto rays = static_cast<double>(raysOf(ground, set).size());
    state.counters["hit share"] = hits / rays / static_cast<double>(state.iterations());
    state.counters["rays"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * rays, benchmark::Counter::kIsRate);
    const Work work = workOf(ground, set);
    state.counters["ray cells"] = work.perRay(work.rays.cells);
    state.counters["ray tris"] = work.perRay(work.rays.triangles);
    state.counters["normal cells"] = work.perRay(work.normals.cells);
    state.counters["normal tris"] = work.perRay(work.normals.triangles);
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

constexpr std::array<int, 3> scalingSizes{1000, 10000, 100000};

struct Scaling {
    std::array<double, scalingSizes.size()> nanosecondsPerRay{};
    std::array<Work, scalingSizes.size()> work{};
};
std::array<std::optional<Scaling>, raySetCount> scaling;

// Round after round, every terrain answers its rays batchesPerTurn times, the terrains taking
// their turns in an order that moves on by one each round; the medians of the turns' CPU time.
void BM_IndexScaling(benchmark::State& state) {
    constexpr int rounds = 61;
    constexpr int batchesPerTurn = 20;
    const auto set = static_cast<RaySet>(state.range(0));
    const std::size_t sizes = scalingSizes.size();
    for (const int triangles : scalingSizes) {
        MeshRayIndex::of(terrain(triangles).shape, tolerance);
    }
    Scaling measured;
    for (auto _ : state) {
        std::vector<std::vector<double>> turns(sizes);
        for (int round = 0; round < rounds; ++round) {
            for (std::size_t turn = 0; turn < sizes; ++turn) {
                const std::size_t size = (turn + static_cast<std::size_t>(round)) % sizes;
                const Terrain& ground = terrain(scalingSizes[size]);
                const double start = threadSeconds();
                for (int batch = 0; batch < batchesPerTurn; ++batch) {
                    answerBatch(ground, set);
                }
                const auto rays = static_cast<double>(batchesPerTurn * raysOf(ground, set).size());
                turns[size].push_back((threadSeconds() - start) * 1e9 / rays);
            }
        }
        for (std::size_t size = 0; size < sizes; ++size) {
            measured.nanosecondsPerRay[size] = median(turns[size]);
        }
    }
    for (std::size_t size = 0; size < sizes; ++size) {
        measured.work[size] = workOf(terrain(scalingSizes[size]), set);
        state.counters[std::to_string(scalingSizes[size] / 1000) + "k ns/ray"] =
            measured.nanosecondsPerRay[size];
    }
    scaling[set] = measured;
}

// The host's two full passes with the snapshot's arguments.
void BM_HostPasses(benchmark::State& state) {
    const Terrain& ground = terrain(static_cast<int>(state.range(0)));
    MFnMesh mesh(ground.shape);
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& ray : ground.rays) {
            MFloatPoint hitPoint;
            float parameter = 0;
            const MFloatPoint origin(ray.origin[0], ray.origin[1], ray.origin[2]);
            const MFloatVector direction(ray.direction[0], ray.direction[1], ray.direction[2]);
            hits += mesh.closestIntersection(origin, direction, nullptr, nullptr, false, MSpace::kObject,
                                             farthestHit, false, nullptr, hitPoint, &parameter, nullptr,
                                             nullptr, nullptr, nullptr, tolerance)
                        ? 1
                        : 0;
            MVector normal;
            mesh.getClosestNormal(MPoint(hitPoint.x, hitPoint.y, hitPoint.z), normal, MSpace::kObject);
            benchmark::DoNotOptimize(normal);
        }
    }
    state.counters["hits/batch"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["rays"] = benchmark::Counter(static_cast<double>(state.iterations() * raysPerBatch),
                                                benchmark::Counter::kIsRate);
}

// A fresh index of the shape, as the first ray of a take after the ground changed builds it.
void BM_IndexBuild(benchmark::State& state) {
    const Terrain& ground = terrain(static_cast<int>(state.range(0)));
    const MFnMesh mesh(ground.shape);
    for (auto _ : state) {
        MeshRayIndex index(mesh, tolerance);
        benchmark::DoNotOptimize(index.hasFaces());
    }
}

BENCHMARK(BM_Index)
    ->ArgsProduct({{1000, 10000, 100000}, {Scattered, Vehicle}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostPasses)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexBuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexScaling)
    ->ArgName("rays")
    ->DenseRange(Scattered, Vehicle)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int trianglesOf(int size) {
    const int cells = cellsFor(size);
    return 2 * cells * cells;
}

// Each larger terrain against the smallest and the one before it: the per-ray cost's ratio, the
// ratio of the logarithms of the triangle counts it is held to, and the tree's work per ray.
void printScaling(RaySet set) {
    if (!scaling[set]) {
        return;
    }
    const Scaling& measured = *scaling[set];
    for (std::size_t size = 0; size < scalingSizes.size(); ++size) {
        const Work& work = measured.work[size];
        std::printf("index per ray, %s, %d triangles: %.0f ns CPU (median of turns); ray walk %.1f cells, "
                    "%.1f triangles; normal search %.1f cells, %.1f triangles\n",
                    raySetNames[set], trianglesOf(scalingSizes[size]), measured.nanosecondsPerRay[size],
                    work.perRay(work.rays.cells), work.perRay(work.rays.triangles),
                    work.perRay(work.normals.cells), work.perRay(work.normals.triangles));
    }
    for (std::size_t larger = 1; larger < scalingSizes.size(); ++larger) {
        for (std::size_t smaller = 0; smaller < larger; ++smaller) {
            const double cost = measured.nanosecondsPerRay[larger] / measured.nanosecondsPerRay[smaller];
            const double logarithms =
                std::log(trianglesOf(scalingSizes[larger])) / std::log(trianglesOf(scalingSizes[smaller]));
            std::printf("index scaling per ray, %s, %dk / %dk triangles: %.2f against log ratio %.2f (%s)\n",
                        raySetNames[set], scalingSizes[larger] / 1000, scalingSizes[smaller] / 1000, cost,
                        logarithms, cost <= logarithms ? "within" : "over");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    using kiv::bench::Contenders;
    const int result = kiv::bench::runWithRatios(
        argc, argv,
        {Contenders{"host's two passes / index, 64 rays, 1k triangles", "BM_HostPasses/1000",
                    "BM_Index/1000/0"},
         Contenders{"host's two passes / index, 64 rays, 10k triangles", "BM_HostPasses/10000",
                    "BM_Index/10000/0"},
         Contenders{"host's two passes / index, 64 rays, 100k triangles", "BM_HostPasses/100000",
                    "BM_Index/100000/0"},
         Contenders{"index scaling, 10k / 1k triangles", "BM_Index/10000/0", "BM_Index/1000/0"},
         Contenders{"index scaling, 100k / 10k triangles", "BM_Index/100000/0", "BM_Index/10000/0"},
         Contenders{"host's passes scaling, 10k / 1k triangles", "BM_HostPasses/10000", "BM_HostPasses/1000"},
         Contenders{"host's passes scaling, 100k / 10k triangles", "BM_HostPasses/100000",
                    "BM_HostPasses/10000"},
         Contenders{"index build scaling, 100k / 10k triangles", "BM_IndexBuild/100000",
                    "BM_IndexBuild/10000"}});
    printScaling(Scattered);
    printScaling(Vehicle);
    return result;
}
