// Ray casts against a ground mesh of about 100k triangles: the mesh octree against Bullet's BVH
// triangle mesh (double precision build), on the same mesh and the same rays in the same run.
// The ground is a height field and the rays point down from above it, so each ray meets it once:
// the octree's first triangle found is Bullet's nearest. Before timing, the program checks that
// both give the same hits at the same distances.

#include "RatioReporter.h"

#include "kiv/util/CMeshOctaTree.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

static_assert(sizeof(btScalar) == sizeof(double), "compare against Bullet's double precision build");

namespace {

using kiv::util::CMesh;
using V = kiv::util::Vector3<double>;

constexpr int gridCells = 224; // 2 * 224 * 224 = 100352 triangles
constexpr int rayCount = 100000;
constexpr double rayLength = 4 * gridCells;

double groundHeight(double x, double z) {
    return 6 * std::sin(0.05 * x) * std::cos(0.04 * z) + 1.5 * std::sin(0.31 * x + 0.17 * z);
}

// A height field with jittered vertex positions, as a scanned or sculpted ground would be.
CMesh makeGround() {
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    CMesh mesh;
    for (int i = 0; i <= gridCells; ++i) {
        for (int k = 0; k <= gridCells; ++k) {
            const double x = i + jitter(random);
            const double z = k + jitter(random);
            mesh.vertexes.push_back(V(x, groundHeight(x, z) + jitter(random), z));
        }
    }
    const auto at = [](int i, int k) { return static_cast<std::int32_t>(i * (gridCells + 1) + k); };
    for (int i = 0; i < gridCells; ++i) {
        for (int k = 0; k < gridCells; ++k) {
            mesh.faces.insert(mesh.faces.end(), {at(i, k), at(i, k + 1), at(i + 1, k)});
            mesh.faces.insert(mesh.faces.end(), {at(i + 1, k + 1), at(i + 1, k), at(i, k + 1)});
        }
    }
    return mesh;
}

struct Ray {
    V origin;
    V direction; // unit length
};

// Rays from above the ground, pointing down with a tilt of up to about 27 degrees.
std::vector<Ray> makeRays() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> position(0, gridCells);
    std::uniform_real_distribution<double> tilt(-0.5, 0.5);
    std::vector<Ray> rays(rayCount);
    for (Ray& ray : rays) {
        ray.origin = V(position(random), 20, position(random));
        ray.direction = V(tilt(random), -1, tilt(random)).normalized();
    }
    return rays;
}

btVector3 toBullet(const V& v) {
    return btVector3(v.x, v.y, v.z);
}

class BulletGround {
public:
    explicit BulletGround(const CMesh& mesh) : vertexes(mesh.vertexes.size() * 3), faces(mesh.faces) {
        for (std::size_t i = 0; i < mesh.vertexes.size(); ++i) {
            vertexes[3 * i] = mesh.vertexes[i].x;
            vertexes[3 * i + 1] = mesh.vertexes[i].y;
            vertexes[3 * i + 2] = mesh.vertexes[i].z;
        }
        array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(faces.size() / 3), faces.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(mesh.vertexes.size()), vertexes.data(), static_cast<int>(3 * sizeof(btScalar)));
        shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
    }

    // The nearest hit along the segment of rayLength, as Bullet's ray tests report it.
    bool cast(const Ray& ray, double& distance) const {
        const btVector3 from = toBullet(ray.origin);
        const btVector3 to = toBullet(ray.origin + ray.direction * rayLength);
        NearestHit callback(from, to);
        shape->performRaycast(&callback, from, to);
        distance = callback.m_hitFraction * rayLength;
        return callback.hit;
    }

    // How often the segment of rayLength crosses the ground; hits on a shared edge count once.
    int crossings(const Ray& ray) const {
        const btVector3 from = toBullet(ray.origin);
        const btVector3 to = toBullet(ray.origin + ray.direction * rayLength);
        AllHits callback(from, to);
        shape->performRaycast(&callback, from, to);
        std::vector<double>& fractions = callback.fractions;
        std::sort(fractions.begin(), fractions.end());
        const auto sameCrossing = [](double a, double b) { return b - a < 1e-6; };
        return static_cast<int>(std::unique(fractions.begin(), fractions.end(), sameCrossing) -
                                fractions.begin());
    }

private:
    class AllHits : public btTriangleRaycastCallback {
    public:
        using btTriangleRaycastCallback::btTriangleRaycastCallback;
        std::vector<double> fractions;

        btScalar reportHit(const btVector3&, btScalar hitFraction, int, int) override {
            fractions.push_back(hitFraction);
            return m_hitFraction;
        }
    };

    class NearestHit : public btTriangleRaycastCallback {
    public:
        using btTriangleRaycastCallback::btTriangleRaycastCallback;
        bool hit = false;

        btScalar reportHit(const btVector3&, btScalar hitFraction, int, int) override {
            hit = true;
            return hitFraction;
        }
    };

    std::vector<btScalar> vertexes;
    std::vector<int> faces;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

// Where a ray crosses the ground more than once (over a steep ridge) the octree's first triangle
// found need not be the nearest, which is all Bullet reports; such rays are left out.
std::vector<Ray> crossingOnce(const std::vector<Ray>& rays, const BulletGround& bullet) {
    std::vector<Ray> kept;
    std::copy_if(rays.begin(), rays.end(), std::back_inserter(kept),
                 [&bullet](const Ray& ray) { return bullet.crossings(ray) <= 1; });
    return kept;
}

struct Scene {
    CMesh ground = makeGround();
    CMesh::OctaTree tree{ground};
    BulletGround bullet{ground};
    std::vector<Ray> rays = crossingOnce(makeRays(), bullet);
};

const Scene& scene() {
    static const Scene shared;
    return shared;
}

void reportRays(benchmark::State& state, int hits) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(scene().rays.size()));
    state.counters["hits"] = hits;
}

void BM_OctreeRays(benchmark::State& state) {
    const Scene& s = scene();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& ray : s.rays) {
            double t = 0;
            V normal;
            hits += s.tree.intersectRay(ray.origin, ray.direction, &t, &normal) ? 1 : 0;
            benchmark::DoNotOptimize(t);
            benchmark::DoNotOptimize(normal);
        }
    }
    reportRays(state, hits);
}

void BM_BulletBvhRays(benchmark::State& state) {
    const Scene& s = scene();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& ray : s.rays) {
            double distance = 0;
            hits += s.bullet.cast(ray, distance) ? 1 : 0;
            benchmark::DoNotOptimize(distance);
        }
    }
    reportRays(state, hits);
}

void BM_OctreeBuild(benchmark::State& state) {
    const CMesh& ground = scene().ground;
    for (auto _ : state) {
        CMesh::OctaTree tree(ground);
        benchmark::DoNotOptimize(tree.children.data());
    }
}

void BM_BulletBvhBuild(benchmark::State& state) {
    const CMesh& ground = scene().ground;
    for (auto _ : state) {
        BulletGround bullet(ground);
        benchmark::DoNotOptimize(&bullet);
    }
}

// Compares the answers of the two on every ray: whether it hits, and the largest difference in
// distance. Bullet accepts points a little outside a triangle's edges (its edge tolerance), so near
// an edge it may report the neighbouring triangle's plane, a few micrometres off.
struct Agreement {
    int differentHits = 0;
    double largestDistanceDifference = 0;
};

Agreement compare(const Scene& s) {
    Agreement agreement;
    for (const Ray& ray : s.rays) {
        double t = 0;
        double distance = 0;
        const bool octreeHit = s.tree.intersectRay(ray.origin, ray.direction, &t, nullptr);
        const bool bulletHit = s.bullet.cast(ray, distance);
        if (octreeHit != bulletHit) {
            ++agreement.differentHits;
        } else if (octreeHit) {
            agreement.largestDistanceDifference =
                std::max(agreement.largestDistanceDifference, std::abs(t - distance));
        }
    }
    return agreement;
}

BENCHMARK(BM_OctreeRays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletBvhRays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OctreeBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletBvhBuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    constexpr double distanceTolerance = 1e-3;
    const Agreement agreement = compare(scene());
    std::printf("Octree and Bullet BVH on %zu rays (of %d; the others cross the ground twice): %d differ in "
                "hitting, distances differ by %.3g at most\n",
                scene().rays.size(), rayCount, agreement.differentHits, agreement.largestDistanceDifference);
    if (agreement.differentHits != 0 || agreement.largestDistanceDifference > distanceTolerance) {
        return 1;
    }
    return kiv::bench::runWithRatios(
        argc, argv,
        {{"octree / Bullet BVH, ray casts", "BM_OctreeRays", "BM_BulletBvhRays"},
         {"octree / Bullet BVH, builds", "BM_OctreeBuild", "BM_BulletBvhBuild"}});
}
