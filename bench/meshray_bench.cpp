// A polygon ground's ray answers as the adaptor's mesh snapshot gives them, from the shape's ray
// index, against the host's own two passes over every triangle (closestIntersection, then
// getClosestNormal at its hit point), on terrains of about 1k, 10k and 100k triangles in the same
// run. The index is built before timing, as a still ground's is once per take; its build is timed
// on its own.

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

#include <cmath>
#include <map>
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

// A jittered height field of cells x cells quads, each quad one face as a user's terrain holds it.
MDagPath makeTerrain(int cells) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    MPointArray points;
    for (int i = 0; i <= cells; ++i) {
        for (int k = 0; k <= cells; ++k) {
            const double x = i + jitter(random);
            const double z = k + jitter(random);
            const double y =
                6 * std::sin(0.05 * x) * std::cos(0.04 * z) + 1.5 * std::sin(0.31 * x + 0.17 * z);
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

// Quads per side for about the given number of triangles.
int cellsFor(int triangles) {
    return static_cast<int>(std::lround(std::sqrt(triangles / 2.0)));
}

struct Terrain {
    MDagPath shape;
    std::vector<Ray> rays;
};

const Terrain& terrain(int triangles) {
    static std::map<int, Terrain> terrains;
    auto found = terrains.find(triangles);
    if (found == terrains.end()) {
        const int cells = cellsFor(triangles);
        found = terrains.emplace(triangles, Terrain{makeTerrain(cells), makeRays(cells)}).first;
    }
    return found->second;
}

MeshRayIndex::FloatPoint inSinglePrecision(const MeshRayIndex::Point& p) {
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

// The snapshot's answer: the shape's kept index, the hit, the normal nearest to the hit point.
void BM_Index(benchmark::State& state) {
    const Terrain& ground = terrain(static_cast<int>(state.range(0)));
    MeshRayIndex::of(ground.shape, tolerance);
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& ray : ground.rays) {
            const auto index = MeshRayIndex::of(ground.shape, tolerance);
            MeshRayIndex::Hit hit;
            const bool found = index->intersect(ray.origin, ray.direction, farthestHit, hit);
            const MeshRayIndex::Point normal =
                found ? index->normalNear(inSinglePrecision(hit.point), hit.triangle)
                      : index->normalAtOrigin();
            hits += found ? 1 : 0;
            benchmark::DoNotOptimize(normal);
        }
    }
    state.counters["hits/batch"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["rays"] = benchmark::Counter(static_cast<double>(state.iterations() * raysPerBatch),
                                                benchmark::Counter::kIsRate);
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

BENCHMARK(BM_Index)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostPasses)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexBuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    using kiv::bench::Contenders;
    return kiv::bench::runWithRatios(
        argc, argv,
        {Contenders{"host's two passes / index, 64 rays, 1k triangles", "BM_HostPasses/1000",
                    "BM_Index/1000"},
         Contenders{"host's two passes / index, 64 rays, 10k triangles", "BM_HostPasses/10000",
                    "BM_Index/10000"},
         Contenders{"host's two passes / index, 64 rays, 100k triangles", "BM_HostPasses/100000",
                    "BM_Index/100000"},
         Contenders{"index scaling, 10k / 1k triangles", "BM_Index/10000", "BM_Index/1000"},
         Contenders{"index scaling, 100k / 10k triangles", "BM_Index/100000", "BM_Index/10000"},
         Contenders{"host's passes scaling, 10k / 1k triangles", "BM_HostPasses/10000", "BM_HostPasses/1000"},
         Contenders{"host's passes scaling, 100k / 10k triangles", "BM_HostPasses/100000",
                    "BM_HostPasses/10000"},
         Contenders{"index build scaling, 100k / 10k triangles", "BM_IndexBuild/100000",
                    "BM_IndexBuild/10000"}});
}
