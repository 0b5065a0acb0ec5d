/*
 * Rebuilds the expected geometry of a cylinder mesh from its side count, radius and height, and
 * compares it with the arrays the mesh holds. The vertexes run upper ring, upper centre, lower
 * ring, lower centre, and the face array indexes them in threes. Small helpers turn a face number
 * into corners, a normal and a centre, so winding can be judged by sign. Separate tests pin exact
 * indexes for a small mesh and the empty result when there are no sides.
 */
#include "kiv/util/CMesh_Cylinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kiv::util {
namespace {

using V = Vector3<double>;

V corner(const CMesh& mesh, std::size_t face, int corner) {
    return mesh.vertexes[static_cast<std::size_t>(mesh.faces[3 * face + static_cast<std::size_t>(corner)])];
}

// The cross product of two edges, not scaled to length one. The order of the corners sets its
// direction, so swapping two of them flips it; the callers look at signs alone.
V normalOf(const CMesh& mesh, std::size_t face) {
    const V first = corner(mesh, face, 0);
    return (corner(mesh, face, 1) - first).cross(corner(mesh, face, 2) - first);
}

V centreOf(const CMesh& mesh, std::size_t face) {
    return (corner(mesh, face, 0) + corner(mesh, face, 1) + corner(mesh, face, 2)) / 3.0;
}

TEST(CMesh_CylinderTest, RingsCentresAndFacesFollowTheSidesRadiusAndHeight) {
    struct Case {
        int sides;
        double radius;
        double height;
    };
    for (const Case& c : {Case{3, 1.0, 2.0}, Case{5, 1.0, 0.2}, Case{12, 0.5, 1.0}, Case{13, 2.0, 0.2}}) {
        SCOPED_TRACE(c.sides);
        const CMesh_Cylinder mesh(c.sides, c.radius, c.height);
        const auto sides = static_cast<std::size_t>(c.sides);

        ASSERT_EQ(mesh.vertexes.size(), 2 * sides + 2);
        ASSERT_EQ(mesh.faces.size(), 3 * 4 * sides);
        EXPECT_TRUE(mesh.hasValidIndices());
        EXPECT_EQ(mesh.tFaces, mesh.faces);
        const double step = 2 * 3.14159 / c.sides;
        for (std::size_t k = 0; k < sides; ++k) {
            const V upper(c.radius * std::cos(k * step), c.radius * std::sin(k * step), c.height / 2);
            EXPECT_EQ(mesh.vertexes[k], upper);
            EXPECT_EQ(mesh.vertexes[sides + 1 + k], V(upper.x, upper.y, -c.height / 2));
        }
        EXPECT_EQ(mesh.vertexes[sides], V(0, 0, c.height / 2));
        EXPECT_EQ(mesh.vertexes.back(), V(0, 0, -c.height / 2));
        ASSERT_EQ(mesh.texCoords.size(), mesh.vertexes.size());
        for (std::size_t index = 0; index < mesh.vertexes.size(); ++index) {
            const V& vertex = mesh.vertexes[index];
            EXPECT_EQ(mesh.texCoords[index],
                      V(vertex.x + std::cos(0.1 * vertex.z), vertex.y + std::sin(0.1 * vertex.z), vertex.z));
        }
        // The upper fan, the lower fan, then the two triangles of each side, all facing outwards.
        for (std::size_t face = 0; face < 4 * sides; ++face) {
            const V normal = normalOf(mesh, face);
            const V centre = centreOf(mesh, face);
            if (face < sides) {
                EXPECT_GT(normal.z, 0) << face;
            } else if (face < 2 * sides) {
                EXPECT_LT(normal.z, 0) << face;
            } else {
                // The cylinder stands on the z axis, so dropping z from the centre leaves the
                // direction straight away from the axis.
                EXPECT_GT(normal.dot(V(centre.x, centre.y, 0)), 0) << face;
            }
        }
    }
}

// With 4 sides the upper ring is 0 to 3, its centre 4, the lower ring 5 to 8 and its centre 9.
// Each group has 4 triangles, or 12 indexes, so groups start at 0, 12, 24 and 36.
TEST(CMesh_CylinderTest, TheFirstTrianglesOfEachGroupUseTheDocumentedCorners) {
    const CMesh_Cylinder mesh(4, 1.0, 1.0);
    const std::vector<std::int32_t> firsts{mesh.faces[0],  mesh.faces[1],  mesh.faces[2],  mesh.faces[12],
                                           mesh.faces[13], mesh.faces[14], mesh.faces[24], mesh.faces[25],
                                           mesh.faces[26], mesh.faces[36], mesh.faces[37], mesh.faces[38]};
    EXPECT_EQ(firsts, (std::vector<std::int32_t>{0, 1, 4, 5, 9, 6, 0, 5, 6, 0, 6, 1}));
    // The last side pair wraps round to the first vertex of each ring.
    EXPECT_EQ(std::vector<std::int32_t>(mesh.faces.end() - 3, mesh.faces.end()),
              (std::vector<std::int32_t>{3, 5, 0}));
}

TEST(CMesh_CylinderTest, AMeshWithoutSidesIsEmpty) {
    // Zero and negative side counts must give the same empty mesh as the default constructor.
    for (const CMesh_Cylinder& mesh : {CMesh_Cylinder(), CMesh_Cylinder(0, 1, 1), CMesh_Cylinder(-2, 1, 1)}) {
        EXPECT_TRUE(mesh.vertexes.empty());
        EXPECT_TRUE(mesh.faces.empty());
        EXPECT_TRUE(mesh.texCoords.empty());
    }
}

} // namespace
} // namespace kiv::util
