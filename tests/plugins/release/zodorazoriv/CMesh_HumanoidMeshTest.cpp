/*
 * Checks the built-in figure mesh for its counts, its extents and its closed, outward-facing
 * surface.
 */
#include "zodorazoriv/CMesh_HumanoidMesh.h"

#include "MeshShape.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;

TEST(CMesh_HumanoidMeshTest, HoldsItsCountsWithATextureFaceOfZeroPerFaceIndex) {
    const CMesh_HumanoidMesh mesh;
    EXPECT_EQ(mesh.vertexes.size(), 120u);
    EXPECT_EQ(mesh.faces.size(), 540u);
    EXPECT_EQ(mesh.tFaces, std::vector<std::int32_t>(540, 0));
    EXPECT_TRUE(mesh.texCoords.empty());
    EXPECT_TRUE(mesh.hasValidIndices());
}

TEST(CMesh_HumanoidMeshTest, SpansTheFiguresExtentsWithItsArmsAtTheOrigin) {
    const CMesh_HumanoidMesh mesh;
    // Starting from a vertex instead of zero keeps the extents right even for a mesh that does not
    // reach around the origin.
    Vector3 low = mesh.vertexes.front();
    Vector3 high = low;
    for (const Vector3& v : mesh.vertexes) {
        low = Vector3(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
        high = Vector3(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
        // The arms are everything beyond the shoulders.
        if (std::abs(v.x) > 0.25) {
            EXPECT_GE(v.y, -0.01);
            EXPECT_LE(v.y, 0.12);
        }
    }
    // Exact comparison is fine: minimum and maximum only pick stored coordinates and compute
    // nothing.
    EXPECT_EQ(low.x, -1.03994);
    EXPECT_EQ(high.x, 1.05431);
    EXPECT_EQ(low.y, -1.5611);
    EXPECT_EQ(high.y, 0.450173);
    EXPECT_EQ(low.z, -0.210615);
    EXPECT_EQ(high.z, 0.124476);
}

TEST(CMesh_HumanoidMeshTest, IsClosedAndFacesOutward) {
    const CMesh_HumanoidMesh mesh;
    // The volume means something only for a closed surface. Its sign depends on the winding of the
    // faces, so a positive one shows that they point outwards.
    EXPECT_TRUE(isClosed(mesh));
    EXPECT_GT(enclosedVolume(mesh), 0.1);
}

} // namespace
} // namespace kiv::mrl::addon::test
