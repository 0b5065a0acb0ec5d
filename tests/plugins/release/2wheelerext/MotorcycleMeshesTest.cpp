/*
 * Builds the two-wheeler's meshes from their static makers, with no scene or rig, and checks their
 * geometry. One table row per mesh holds the maker with its expected counts and bounding corners,
 * and the parameterized test runs once for each row, calling the maker itself. The wheel's mesh is
 * also tested for being closed, apart from the table. A changed mesh needs its row changed with
 * it.
 */
#include "2wheelerext/CMotorcycleCamObject.h"

#include "CaseName.h"
#include "MeshShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;
using Object = CMotorcycleCamObject;

// The rig's extents are given to three decimals.
constexpr double extentTolerance = 1e-3;

struct MeshCase {
    std::string name;
    // Held as a call, so that the mesh is built inside the running test and not while the table is
    // being registered.
    std::function<util::CMesh()> make;
    std::size_t vertexes;
    std::size_t triangles;
    Vector3 low;
    Vector3 high;
};

void PrintTo(const MeshCase& c, std::ostream* out) {
    *out << c.name;
}

bool near(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) <= extentTolerance && std::fabs(a.y - b.y) <= extentTolerance &&
           std::fabs(a.z - b.z) <= extentTolerance;
}

class MotorcycleMeshes : public testing::TestWithParam<MeshCase> {};

// Every vertex is a corner of some triangle, no triangle folds onto an edge, and the pieces enclose
// their volume with faces turned outward.
TEST_P(MotorcycleMeshes, HaveTheirCountsExtentsAndOutwardFaces) {
    const MeshCase& c = GetParam();
    const util::CMesh mesh = c.make();
    ASSERT_EQ(mesh.vertexes.size(), c.vertexes);
    // A mismatch ends the case here: the loop below reads i, i + 1 and i + 2, which needs a count
    // divisible by three.
    ASSERT_EQ(mesh.faces.size(), 3 * c.triangles);
    EXPECT_EQ(mesh.tFaces, std::vector<std::int32_t>(3 * c.triangles, 0));
    EXPECT_TRUE(mesh.texCoords.empty());
    const MeshExtent extent = extentOf(mesh);
    EXPECT_TRUE(near(extent.low, c.low)) << extent.low;
    EXPECT_TRUE(near(extent.high, c.high)) << extent.high;
    std::set<std::int32_t> used(mesh.faces.begin(), mesh.faces.end());
    EXPECT_EQ(used.size(), mesh.vertexes.size());
    for (std::size_t i = 0; i < mesh.faces.size(); i += 3) {
        const Vector3& a = mesh.vertexes.at(static_cast<std::size_t>(mesh.faces[i]));
        const Vector3& b = mesh.vertexes.at(static_cast<std::size_t>(mesh.faces[i + 1]));
        const Vector3& d = mesh.vertexes.at(static_cast<std::size_t>(mesh.faces[i + 2]));
        // The cross product's length is twice the triangle's area, so the limit stands at an area
        // of 5e-10; a repeated index gives zero.
        EXPECT_GT((b - a).cross(d - a).getLength(), 1e-9) << "triangle " << i / 3;
    }
    EXPECT_GT(enclosedVolume(mesh), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rig, MotorcycleMeshes,
    testing::Values(MeshCase{"Body",
                             [] { return Object::CMotorcycleBodyNode::CMesh_body_mesh(); },
                             468,
                             232,
                             {-0.222, 0.002, -0.563},
                             {0.219, 1.001, 1.359}},
                    MeshCase{"SteeringBars",
                             [] { return Object::CSteeringBarsNode::CMesh_steering_bars(); },
                             256,
                             132,
                             {-0.383, -0.926, -0.382},
                             {0.378, 0.267, 0.186}},
                    MeshCase{"Wheel",
                             [] { return Object::CWheelNode::CMesh_WheelMesh(); },
                             72,
                             144,
                             {-0.514, -1.006, -0.991},
                             {0.514, 1.006, 0.991}},
                    MeshCase{"WheelCentreAsShown",
                             [] {
                                 util::CMesh mesh = Object::CWheelCenterNode::CMesh_WheelGroundMesh();
                                 for (Vector3& v : mesh.vertexes) {
                                     // The expected extents hold for the scaled mesh: the maker's
                                     // own height is about 0.236 / 0.4 = 0.59. All three factors
                                     // are positive, so the faces keep their outward side.
                                     v = Vector3(v.x * 1.5, v.y * 0.4, v.z * 0.5);
                                 }
                                 return mesh;
                             },
                             18,
                             32,
                             {-0.050, 0, -0.017},
                             {0.050, 0.236, 0.017}}),
    CaseName());

// The tyre is one closed surface, so that no view of it looks inside.
TEST(MotorcycleWheelMesh, IsOneClosedSurface) {
    // The table's wheel counts fit a ring: 144 triangles sharing every edge in pairs have 216
    // edges, and 72 - 216 + 144 = 0.
    EXPECT_TRUE(isClosedSurface(Object::CWheelNode::CMesh_WheelMesh()));
}

} // namespace
} // namespace kiv::mrl::addon::test
