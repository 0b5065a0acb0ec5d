/*
 * Checks the fixed humanoid mesh, which its default constructor fills completely, by its counts,
 * its extents and its surface.
 */
#include "common/CMesh_HumanoidMesh.h"

#include "MeshShape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;

TEST(CMesh_HumanoidMeshTest, HoldsItsCountsWithATextureFaceOfZeroPerFaceIndex) {
    const CMesh_HumanoidMesh mesh;
    // Fifteen blocks of 8 vertexes and 36 face indices give 120 and 540.
    EXPECT_EQ(mesh.vertexes.size(), 120u);
    EXPECT_EQ(mesh.faces.size(), 540u);
    EXPECT_EQ(mesh.tFaces, std::vector<std::int32_t>(540, 0));
    EXPECT_TRUE(mesh.texCoords.empty());
    EXPECT_TRUE(mesh.hasValidIndices());
}

TEST(CMesh_HumanoidMeshTest, SpansTheFiguresExtentsWithItsArmsAtTheOrigin) {
    const CMesh_HumanoidMesh mesh;
    for (const Vector3& v : mesh.vertexes) {
        // The arms are everything beyond the shoulders.
        if (std::abs(v.x) > 0.25) {
            EXPECT_GE(v.y, -0.01) << v;
            EXPECT_LE(v.y, 0.12) << v;
        }
    }
    const MeshExtent extent = extentOf(mesh);
    // Compared exactly, since these are stored coordinates and not computed ones; the figure isn't
    // symmetric, so each side has its own number.
    EXPECT_EQ(extent.low.x, -1.03994);
    EXPECT_EQ(extent.high.x, 1.05431);
    EXPECT_EQ(extent.low.y, -1.5611);
    EXPECT_EQ(extent.high.y, 0.450173);
    EXPECT_EQ(extent.low.z, -0.210615);
    EXPECT_EQ(extent.high.z, 0.124476);
}

// The fifteen blocks are each closed, so the whole surface is, and the faces turn outward.
TEST(CMesh_HumanoidMeshTest, IsClosedAndFacesOutward) {
    const CMesh_HumanoidMesh mesh;
    EXPECT_TRUE(isClosedSurface(mesh));
    // Only a lower bound: it rules out a flattened figure without fixing the exact volume.
    EXPECT_GT(enclosedVolume(mesh), 0.1);
}

} // namespace
} // namespace kiv::mrl::addon::test
