#include "common/HelperMeshes.h"

#include "MeshShape.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;

// Three closed fins: the upright triangle and the two tapering fins, the handle pointing to -z.
TEST(CMesh_AttachToMeshTest, IsThreeClosedFinsReachingForwardAlongMinusZ) {
    const CMesh_AttachToMesh mesh;
    EXPECT_EQ(mesh.vertexes.size(), 22u);
    EXPECT_EQ(mesh.faces.size(), 96u);
    EXPECT_EQ(mesh.tFaces, std::vector<std::int32_t>(96, 0));
    EXPECT_TRUE(mesh.texCoords.empty());
    EXPECT_TRUE(isClosedSurface(mesh));
    EXPECT_GT(enclosedVolume(mesh), 0);
    const MeshExtent extent = extentOf(mesh);
    EXPECT_EQ(extent.low, Vector3(-0.475971, -0.0047819, -0.995216));
    EXPECT_EQ(extent.high, Vector3(0.45898, 0.563419, 0.00556605));
}

} // namespace
} // namespace kiv::mrl::addon::test
