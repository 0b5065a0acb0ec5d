#include "common/bullet/RayReachFilter.h"

#include "common/bullet/CBulletPhysics.h"
#include "common/bullet/triMeshStorage.h"

#include "CaseName.h"

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::CMesh;

// A world of static triangle meshes, as the four-wheeler's ray-test world holds its ground, and the
// triangles of each body where they stand in the world.
class MeshWorld {
public:
    MeshWorld() { physics.initPhysics(9.81); }
    ~MeshWorld() { physics.exitPhysics(); }
    MeshWorld(const MeshWorld&) = delete;
    MeshWorld& operator=(const MeshWorld&) = delete;

    btRigidBody& add(const CMesh& mesh, const btTransform& placement, const btVector3& scaling) {
        auto storage = std::make_unique<triMeshStorage>();
        storage->createConcaveShape(mesh, placement, scaling, 0);
        auto* body = new btRigidBody(0, new btDefaultMotionState(placement), storage->getCollisionShape());
        physics.m_world->addRigidBody(body);
        for (std::size_t i = 0; i + 2 < mesh.faces.size(); i += 3) {
            std::array<btVector3, 3> corners;
            for (std::size_t k = 0; k < 3; ++k) {
                const auto& v = mesh.vertexes[static_cast<std::size_t>(mesh.faces[i + k])];
                corners[k] = placement * (btVector3(v.x, v.y, v.z) * scaling);
            }
            triangles.push_back(corners);
        }
        storages.push_back(std::move(storage));
        return *body;
    }

    // Whether the closest hit of the ray from origin along the unit direction, cast as far as
    // length, lies nearer than within; the four-wheeler casts through this raycaster.
    bool hitsWithin(const btVector3& origin, const btVector3& direction, double within, double length) {
        btDefaultVehicleRaycaster raycaster(physics.m_world);
        btVehicleRaycaster::btVehicleRaycasterResult result;
        return raycaster.castRay(origin, origin + direction * length, result) != nullptr &&
               length * result.m_distFraction < within;
    }

    btDiscreteDynamicsWorld& world() { return *physics.m_world; }

    std::vector<std::array<btVector3, 3>> triangles;

private:
    CBulletPhysics physics{1e7, 10};
    std::vector<std::unique_ptr<triMeshStorage>> storages;
};

CMesh meshOf(const std::vector<btVector3>& corners, std::vector<std::int32_t> faces) {
    CMesh mesh;
    for (const btVector3& v : corners) {
        mesh.vertexes.emplace_back(v.x(), v.y(), v.z());
    }
    mesh.faces = std::move(faces);
    mesh.tFaces.assign(mesh.faces.size(), 0);
    return mesh;
}

// A square of size × size in the y = 0 plane, cells × cells quads of two triangles each.
CMesh grid(double size, int cells) {
    std::vector<btVector3> corners;
    std::vector<std::int32_t> faces;
    for (int row = 0; row <= cells; ++row) {
        for (int column = 0; column <= cells; ++column) {
            corners.emplace_back(size * (column / double(cells) - 0.5), 0,
                                 size * (row / double(cells) - 0.5));
        }
    }
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            const int corner = row * (cells + 1) + column;
            const int next = corner + cells + 1;
            faces.insert(faces.end(), {corner, next, corner + 1, corner + 1, next, next + 1});
        }
    }
    return meshOf(corners, faces);
}

// Needles of length 100 and the given thinness, one per thinness, side by side.
CMesh needles(const std::vector<double>& thinness) {
    std::vector<btVector3> corners;
    std::vector<std::int32_t> faces;
    for (std::size_t i = 0; i < thinness.size(); ++i) {
        const double z = 10.0 * static_cast<double>(i);
        corners.insert(corners.end(),
                       {btVector3(0, 0, z), btVector3(100, 0, z), btVector3(50, 100 * thinness[i], z)});
        const auto first = static_cast<std::int32_t>(3 * i);
        faces.insert(faces.end(), {first, first + 1, first + 2});
    }
    return meshOf(corners, faces);
}

btTransform placed(const btVector3& axis, double angle, const btVector3& origin) {
    return btTransform(btQuaternion(axis.normalized(), angle), origin);
}

struct WorldCase {
    std::string name;
    std::function<void(MeshWorld&)> build;
    // Whether some rays must be ruled out: false where the world cannot be bounded.
    bool rulesOut;
};

const WorldCase worldCases[] = {
    // Its edges lie on the faces of its bounding box, where only the box's growth holds the hits
    // past them.
    {"OneTiltedTriangle",
     [](MeshWorld& w) {
         w.add(meshOf({btVector3(0, 0, 0), btVector3(100, 0, 0), btVector3(0, 100, 100)}, {0, 1, 2}),
               btTransform::getIdentity(), btVector3(1, 1, 1));
     },
     true},
    {"TheBenchsLargeSquare",
     [](MeshWorld& w) { w.add(grid(20000, 1), btTransform::getIdentity(), btVector3(1, 1, 1)); }, true},
    {"TiltedScaledGrid",
     [](MeshWorld& w) {
         w.add(grid(300, 6), placed(btVector3(1, 0.2, 0.4), 0.3, btVector3(40, -20, 15)),
               btVector3(1.5, 1, 0.7));
     },
     true},
    {"ThinNeedles",
     [](MeshWorld& w) {
         w.add(needles({1e-1, 1e-3, 1e-5, 1e-7, 1e-9}), placed(btVector3(0, 1, 1), 0.7, btVector3(5, 2, 1)),
               btVector3(1, 1, 1));
     },
     true},
    {"FarFromTheOrigin",
     [](MeshWorld& w) {
         w.add(grid(2, 2), placed(btVector3(1, 1, 0), 0.2, btVector3(3e5, 1e5, -2e5)), btVector3(1, 1, 1));
     },
     true},
    {"TwoOverlappingBodiesAndAFlatTriangle",
     [](MeshWorld& w) {
         w.add(grid(50, 2), btTransform::getIdentity(), btVector3(1, 1, 1));
         w.add(meshOf({btVector3(-10, 0, -10), btVector3(30, 1, 0), btVector3(0, 0, 30), btVector3(5, 5, 5)},
                      {0, 1, 2, 3, 3, 1}),
               placed(btVector3(0, 0, 1), 0.1, btVector3(0, 0.5, 0)), btVector3(1, 1, 1));
     },
     true},
    {"ASliverTooThinToBound",
     [](MeshWorld& w) {
         w.add(needles({1e-1, 1e-14}), btTransform::getIdentity(), btVector3(1, 1, 1));
     },
     false},
};

class RayReachFilterWorlds : public ::testing::TestWithParam<WorldCase> {};

// Rays aimed at points on the triangles and just past their edges, where Bullet's triangle test
// still accepts hits up to a ten-thousandth of the triangle's height; the hit lies about as far as
// the distance asked about. No ray the full cast hits within that distance may be ruled out.
TEST_P(RayReachFilterWorlds, NeverRulesOutARayThatHitsWithinTheDistance) {
    MeshWorld world;
    GetParam().build(world);
    const RayReachFilter filter(world.world());
    std::mt19937 random(20261219);
    std::uniform_real_distribution<double> unit(0, 1);
    std::normal_distribution<double> gauss;
    const double pastEdges[] = {0, 0.5e-4, 0.95e-4, 1.05e-4, 3e-4, 2e-3};
    const double hitAt[] = {0.3, 0.99, 0.999999, 1.000001, 1.01, 3};
    int hitsWithin = 0;
    int ruledOut = 0;
    for (int n = 0; n < 20000; ++n) {
        const auto& triangle = world.triangles[random() % world.triangles.size()];
        const std::size_t first = random() % 3;
        const std::array<btVector3, 3> corners = {triangle[first], triangle[(first + 1) % 3],
                                                  triangle[(first + 2) % 3]};
        // Barycentric weights, the first corner's pushed past the edge across from it by the chosen
        // share of the triangle's height over that edge.
        const double past = pastEdges[random() % std::size(pastEdges)];
        const double second = unit(random);
        const btVector3 target = corners[0] * -past + corners[1] * ((1 + past) * second) +
                                 corners[2] * ((1 + past) * (1 - second));
        const double size = (corners[1] - corners[0]).length() + (corners[2] - corners[0]).length();
        // Half the rays come from over the triangle, so that they pass through its bounding box
        // before they meet its plane past the edge; only those reach the triangle test there.
        const btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]).normalized();
        const btVector3 over =
            (corners[0] + corners[1] + corners[2]) / 3 + normal * (size * (unit(random) - 0.5));
        const btVector3 direction = n % 2
                                        ? (target - over).normalized()
                                        : btVector3(gauss(random), gauss(random), gauss(random)).normalized();
        const double within = size * std::pow(10.0, -3 * unit(random));
        const btVector3 origin = target - direction * (within * hitAt[random() % std::size(hitAt)]);
        const double length = 1000 * within;
        const bool mayHit = filter.mayHitWithin(origin, direction, within, length);
        if (world.hitsWithin(origin, direction, within, length)) {
            ++hitsWithin;
            ASSERT_TRUE(mayHit) << "ray " << n << " past the edge by " << past;
        }
        ruledOut += mayHit ? 0 : 1;
    }
    EXPECT_GT(hitsWithin, 1000);
    if (GetParam().rulesOut) {
        EXPECT_GT(ruledOut, 1000);
    } else {
        EXPECT_EQ(ruledOut, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, RayReachFilterWorlds, ::testing::ValuesIn(worldCases), CaseName());

// The bench's wheel over the large square: 35 units of radius, its rim ray 2 degrees from straight
// down. Resting on the ground the ray ends 0.02 short of it; sunk by 0.05 it reaches the ground.
TEST(RayReachFilter, RulesOutARimRayThatEndsJustShortOfTheGround) {
    MeshWorld world;
    world.add(grid(20000, 1), btTransform::getIdentity(), btVector3(1, 1, 1));
    const RayReachFilter filter(world.world());
    const double radius = 35;
    const double angle = 2 * SIMD_PI / 180;
    const btVector3 direction(std::sin(angle), -std::cos(angle), 0);
    const btVector3 resting(120, radius, -40);
    EXPECT_FALSE(filter.mayHitWithin(resting, direction, radius, 1000 * radius));
    EXPECT_FALSE(world.hitsWithin(resting, direction, radius, 1000 * radius));
    const btVector3 sunk = resting - btVector3(0, 0.05, 0);
    EXPECT_TRUE(filter.mayHitWithin(sunk, direction, radius, 1000 * radius));
    EXPECT_TRUE(world.hitsWithin(sunk, direction, radius, 1000 * radius));
}

// The filter reads each body's place at every question, so a body moved into the ray's way counts.
TEST(RayReachFilter, FollowsABodyThatMoves) {
    MeshWorld world;
    btRigidBody& body = world.add(grid(100, 2), btTransform::getIdentity(), btVector3(1, 1, 1));
    const RayReachFilter filter(world.world());
    const btVector3 origin(0, 10, 0);
    const btVector3 down(0, -1, 0);
    EXPECT_FALSE(filter.mayHitWithin(origin, down, 5, 1000));
    body.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 7, 0)));
    world.world().updateAabbs();
    EXPECT_TRUE(filter.mayHitWithin(origin, down, 5, 1000));
    EXPECT_TRUE(world.hitsWithin(origin, down, 5, 1000));
}

struct UnknownCase {
    std::string name;
    btVector3 origin;
    btVector3 direction;
    double within;
    double length;
};

const double infinity = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// Far above a small square, where every finite ray down is ruled out: what cannot be measured is a
// possible hit.
const UnknownCase unknownCases[] = {
    {"NotANumberInTheOrigin", {0, nan, 0}, {0, -1, 0}, 1, 10},
    {"InfiniteOrigin", {infinity, 1000, 0}, {0, -1, 0}, 1, 10},
    {"NoDirection", {0, 1000, 0}, {0, 0, 0}, 1, 10},
    {"NotANumberInTheDirection", {0, 1000, 0}, {0, nan, 0}, 1, 10},
    {"InfiniteDistance", {0, 1000, 0}, {0, -1, 0}, infinity, 10},
    {"InfiniteLength", {0, 1000, 0}, {0, -1, 0}, 1, infinity},
};

class RayReachFilterUnknowns : public ::testing::TestWithParam<UnknownCase> {};

TEST_P(RayReachFilterUnknowns, CountAsPossibleHits) {
    MeshWorld world;
    world.add(grid(10, 1), btTransform::getIdentity(), btVector3(1, 1, 1));
    const RayReachFilter filter(world.world());
    ASSERT_FALSE(filter.mayHitWithin({0, 1000, 0}, {0, -1, 0}, 1, 10));
    const UnknownCase& c = GetParam();
    EXPECT_TRUE(filter.mayHitWithin(c.origin, c.direction, c.within, c.length));
}

INSTANTIATE_TEST_SUITE_P(Rays, RayReachFilterUnknowns, ::testing::ValuesIn(unknownCases), CaseName());

// A world it was not built over, or a body it cannot bound, leaves every ray to the full cast.
TEST(RayReachFilter, LeavesEveryRayToTheCastWhereItCannotBoundTheWorld) {
    const btVector3 above(0, 1000, 0);
    const btVector3 down(0, -1, 0);
    EXPECT_TRUE(RayReachFilter().mayHitWithin(above, down, 1, 10));

    MeshWorld world;
    world.add(grid(10, 1), btTransform::getIdentity(), btVector3(1, 1, 1));
    const RayReachFilter builtBefore(world.world());
    world.add(grid(10, 1), btTransform(btQuaternion::getIdentity(), btVector3(0, 999.5, 0)),
              btVector3(1, 1, 1));
    EXPECT_TRUE(builtBefore.mayHitWithin(above, down, 1, 10));

    btBoxShape box(btVector3(1, 1, 1));
    btRigidBody boxBody(0, nullptr, &box);
    world.world().addRigidBody(&boxBody);
    const RayReachFilter withABox(world.world());
    EXPECT_TRUE(withABox.mayHitWithin(btVector3(0, 5000, 0), down, 1, 10));
    world.world().removeRigidBody(&boxBody);
}

} // namespace
} // namespace kiv::mrl::addon::test
