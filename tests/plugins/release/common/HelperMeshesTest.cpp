#include "common/HelperMeshes.h"

#include "MeshShape.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;

// Three closed fins: the upright triangle and the two tapering fins, the handle pointing to -z.
TEST(CMesh_AttachToMeshTest, IsThreeClosedFinsReachingForwardAlongMinusZ) {
    const CMesh_AttachToMesh mesh;
    expectClosedDisplayMesh(mesh, 22, 96);
    const MeshExtent extent = extentOf(mesh);
    EXPECT_EQ(extent.low, Vector3(-0.475971, -0.0047819, -0.995216));
    EXPECT_EQ(extent.high, Vector3(0.45898, 0.563419, 0.00556605));
}

// A ring of 18 segments around x: every corner lies on the inner or outer circle at a side wall.
TEST(CMesh_TyreMeshTest, IsAClosedRingAroundTheXAxis) {
    const CMesh_TyreMesh mesh;
    expectClosedDisplayMesh(mesh, 72, 432);
    for (const Vector3& v : mesh.vertexes) {
        const double radius = std::hypot(v.y, v.z);
        EXPECT_TRUE(std::abs(radius - 1.022) < 1e-12 || std::abs(radius - 0.541) < 1e-12) << radius;
        EXPECT_EQ(std::abs(v.x), 0.514);
    }
    EXPECT_NEAR(mesh.vertexes[0].y, 1.022 * std::cos(10 * util::pi / 180), 1e-15);
    EXPECT_NEAR(mesh.vertexes[0].z, 1.022 * std::sin(10 * util::pi / 180), 1e-15);
}

class CMesh_PointedRodMeshTest : public testing::TestWithParam<double> {};

// A square column whose lower cap is a shallow point at the origin: the rim of that cap at the
// height asked for, the rest of the column up to the top.
TEST_P(CMesh_PointedRodMeshTest, IsAClosedColumnEndingInAPointAtTheOrigin) {
    const double lowerRing = GetParam();
    const CMesh_PointedRodMesh mesh(lowerRing);
    expectClosedDisplayMesh(mesh, 18, 96);
    const MeshExtent extent = extentOf(mesh);
    EXPECT_EQ(extent.low, Vector3(-0.0332405, 0, -0.0332405));
    EXPECT_EQ(extent.high, Vector3(0.0332405, 0.589133, 0.0332405));
    int atTheOrigin = 0;
    for (const Vector3& v : mesh.vertexes) {
        if (v == Vector3()) {
            ++atTheOrigin;
        } else {
            EXPECT_TRUE(v.y == lowerRing || v.y == 0.589133) << v.y;
        }
    }
    EXPECT_EQ(atTheOrigin, 1);
}

INSTANTIATE_TEST_SUITE_P(LowerRings, CMesh_PointedRodMeshTest, testing::Values(0.0456769, 0.146),
                         [](const testing::TestParamInfo<double>& info) {
                             return info.param < 0.1 ? std::string("RayMarker")
                                                     : std::string("SuspensionPin");
                         });

} // namespace
} // namespace kiv::mrl::addon::test
