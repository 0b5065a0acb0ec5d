/*
 * Builds meshes from one and two blocks with appendBlock and checks their counts, indices,
 * closedness and volume.
 */
#include "common/BlockMesh.h"

#include "MeshShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;

TEST(BlockMeshTest, ABlockIsAClosedOutwardBoxSpanningItsCorners) {
    util::CMesh mesh;
    appendBlock(mesh, {{-1, 2, 0.5}, {3, 2.5, 1.5}});

    ASSERT_EQ(mesh.vertexes.size(), 8u);
    // Six sides of two triangles with three indices each make 36.
    EXPECT_EQ(mesh.faces.size(), 36u);
    EXPECT_EQ(mesh.tFaces, std::vector<std::int32_t>(36, 0));
    EXPECT_TRUE(mesh.hasValidIndices());
    EXPECT_TRUE(isClosedSurface(mesh));
    EXPECT_DOUBLE_EQ(enclosedVolume(mesh), 4 * 0.5 * 1);
    // The third corner mixes the low x with the high y and z, so more than the two given corners
    // is checked.
    for (const Vector3& corner : {Vector3(-1, 2, 0.5), Vector3(3, 2.5, 1.5), Vector3(-1, 2.5, 1.5)}) {
        EXPECT_NE(std::find(mesh.vertexes.begin(), mesh.vertexes.end(), corner), mesh.vertexes.end());
    }
}

// Each block indexes its own vertexes, so the pieces of a mesh stay apart.
TEST(BlockMeshTest, AFurtherBlockIndexesItsOwnVertexesAfterThoseBefore) {
    util::CMesh mesh;
    appendBlock(mesh, {{0, 0, 0}, {1, 1, 1}});
    appendBlock(mesh, {{0.5, 0.5, 0.5}, {2, 2, 2}});

    ASSERT_EQ(mesh.vertexes.size(), 16u);
    EXPECT_TRUE(std::all_of(mesh.faces.begin() + 36, mesh.faces.end(), [](int index) { return index >= 8; }));
    EXPECT_TRUE(isClosedSurface(mesh));
    // The blocks overlap between 0.5 and 1, yet their volumes simply add up: 1 + 3.375 = 4.375.
    EXPECT_DOUBLE_EQ(enclosedVolume(mesh), 1 + 1.5 * 1.5 * 1.5);
}

} // namespace
} // namespace kiv::mrl::addon::test
