#include "kiv/util/CMesh_Box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace kiv::util {
namespace {

using V = Vector3<double>;

// Every edge is run once each way by two triangles (closed, consistently wound), and the triangles
// enclose the cube's volume with a positive sign (facing outward).
TEST(CMesh_BoxTest, IsAClosedOutwardCubeOfEdgeHalf) {
    const CMesh_Box box;
    ASSERT_EQ(box.vertexes.size(), 8u);
    ASSERT_EQ(box.faces.size(), 36u);
    EXPECT_EQ(box.tFaces, std::vector<std::int32_t>(36, 0));
    EXPECT_TRUE(box.texCoords.empty());
    for (const V& corner : box.vertexes) {
        EXPECT_EQ(std::abs(corner.x), 0.25);
        EXPECT_EQ(std::abs(corner.y), 0.25);
        EXPECT_EQ(std::abs(corner.z), 0.25);
    }
    std::map<std::pair<std::int32_t, std::int32_t>, int> edges;
    double volume = 0;
    for (std::size_t i = 0; i < box.faces.size(); i += 3) {
        const V& a = box.vertexes[static_cast<std::size_t>(box.faces[i])];
        const V& b = box.vertexes[static_cast<std::size_t>(box.faces[i + 1])];
        const V& c = box.vertexes[static_cast<std::size_t>(box.faces[i + 2])];
        volume += a.dot(b.cross(c)) / 6;
        EXPECT_EQ((b - a).cross(c - a).getLength(), 0.25) << "a right triangle of legs 0.5";
        for (int k = 0; k < 3; ++k) {
            ++edges[{box.faces[i + k], box.faces[i + (k + 1) % 3]}];
        }
    }
    EXPECT_DOUBLE_EQ(volume, 0.125);
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
    }
}

} // namespace
} // namespace kiv::util
