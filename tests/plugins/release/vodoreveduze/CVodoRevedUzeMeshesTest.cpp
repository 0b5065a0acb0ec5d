/*
 * Checks the meshes of the three marks as plain data: element counts, index lists, closedness,
 * positive enclosed volume and the furthest coordinate. One table drives these checks, and the two
 * targets are then compared with each other, because they have to share their vertexes and faces.
 */
#include "vodoreveduze/CVodoRevedUzeMeshes.h"

#include "MeshShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;

struct MeshCase {
    std::string name;
    util::CMesh mesh;
    std::size_t vertexes;
    std::size_t triangles;
    double reach;
};

TEST(CVodoRevedUzeMeshesTest, TheMarksHaveTheirCountsAndAreClosedOutwardAboutTheOrigin) {
    const std::vector<MeshCase> cases = {{"first target", CMesh_Target_1_Mesh(), 24, 36, 0.3},
                                         {"second target", CMesh_Target_2_Mesh(), 24, 36, 0.3},
                                         {"focal marker", CMesh_ActuatorMesh(), 22, 32, 0.4}};
    for (const MeshCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh.vertexes.size(), c.vertexes);
        // The face list is flat, three vertex indices to a triangle, so 36 triangles give 108
        // entries.
        EXPECT_EQ(c.mesh.faces.size(), 3 * c.triangles);
        EXPECT_EQ(c.mesh.tFaces, std::vector<std::int32_t>(3 * c.triangles, 0));
        EXPECT_TRUE(c.mesh.texCoords.empty());
        EXPECT_TRUE(c.mesh.hasValidIndices());
        EXPECT_TRUE(isClosedSurface(c.mesh));
        EXPECT_GT(enclosedVolume(c.mesh), 0);
        double reach = 0;
        for (const Vector3& v : c.mesh.vertexes) {
            // Reach is the largest absolute coordinate along one axis, not the distance from the
            // origin.
            reach = std::max({reach, std::abs(v.x), std::abs(v.y), std::abs(v.z)});
        }
        EXPECT_DOUBLE_EQ(reach, c.reach);
    }
    EXPECT_EQ(CMesh_Target_2_Mesh().vertexes, CMesh_Target_1_Mesh().vertexes);
    EXPECT_EQ(CMesh_Target_2_Mesh().faces, CMesh_Target_1_Mesh().faces);
}

} // namespace
} // namespace kiv::mrl::addon::test
