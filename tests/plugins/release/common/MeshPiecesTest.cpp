#include "common/MeshPieces.h"

#include "MeshShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;

TEST(MeshPiecesTest, ABoxIsClosedOutwardAndSpansItsCorners) {
    const util::CMesh mesh = boxBetween(Vector3(-1, 2, 0.5), Vector3(3, 2.5, 1.5));

    ASSERT_EQ(mesh.vertexes.size(), 8u);
    EXPECT_EQ(mesh.faces.size(), 36u);
    EXPECT_EQ(mesh.tFaces, std::vector<std::int32_t>(36, 0));
    EXPECT_TRUE(mesh.hasValidIndices());
    EXPECT_TRUE(isClosedSurface(mesh));
    EXPECT_DOUBLE_EQ(enclosedVolume(mesh), 4 * 0.5 * 1);
    for (const Vector3& corner : {Vector3(-1, 2, 0.5), Vector3(3, 2.5, 1.5), Vector3(-1, 2.5, 1.5)}) {
        EXPECT_NE(std::find(mesh.vertexes.begin(), mesh.vertexes.end(), corner), mesh.vertexes.end());
    }
}

// Each piece indexes its own vertexes, so the pieces of a mesh stay apart.
TEST(MeshPiecesTest, AFurtherPieceIndexesItsOwnVertexesAfterThoseBefore) {
    util::CMesh mesh;
    appendPiece(mesh, boxBetween(Vector3(0, 0, 0), Vector3(1, 1, 1)));
    appendPiece(mesh, boxBetween(Vector3(0.5, 0.5, 0.5), Vector3(2, 2, 2)));

    ASSERT_EQ(mesh.vertexes.size(), 16u);
    EXPECT_TRUE(std::all_of(mesh.faces.begin() + 36, mesh.faces.end(), [](int index) { return index >= 8; }));
    EXPECT_TRUE(isClosedSurface(mesh));
    EXPECT_DOUBLE_EQ(enclosedVolume(mesh), 1 + 1.5 * 1.5 * 1.5);
}

// A bar reaches its half length along its own axis only, and its half width across it.
TEST(MeshPiecesTest, ABarLiesAlongItsAxis) {
    const struct {
        int axis;
        Vector3 high;
    } cases[] = {{0, Vector3(2, 0.1, 0.1)}, {1, Vector3(0.1, 2, 0.1)}, {2, Vector3(0.1, 0.1, 2)}};
    for (const auto& c : cases) {
        const MeshExtent extent = extentOf(barAlong(c.axis, 2, 0.1));
        EXPECT_EQ(extent.high, c.high) << c.axis;
        EXPECT_EQ(extent.low, -c.high) << c.axis;
    }
}

// The tools lay the cross's bars down in their own orders; each bar is a closed box of its own,
// 2 long and 0.1 thick, in the place its axis takes in the order.
TEST(MeshPiecesTest, ATargetCrossLaysItsBarsDownInTheOrderGiven) {
    for (const std::array<int, 3>& order : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 1}}) {
        const util::CMesh cross = targetCross(order);
        ASSERT_EQ(cross.vertexes.size(), 24u);
        EXPECT_EQ(cross.faces.size(), 108u);
        EXPECT_EQ(cross.tFaces, std::vector<std::int32_t>(108, 0));
        EXPECT_TRUE(isClosedSurface(cross));
        EXPECT_EQ(extentOf(cross).low, Vector3(-1, -1, -1));
        EXPECT_EQ(extentOf(cross).high, Vector3(1, 1, 1));
        for (std::size_t place = 0; place < 3; ++place) {
            const util::CMesh bar = barAlong(order[place], 1.0, 0.05);
            const auto first = cross.vertexes.begin() + static_cast<std::ptrdiff_t>(8 * place);
            EXPECT_TRUE(std::equal(bar.vertexes.begin(), bar.vertexes.end(), first)) << "bar " << place;
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
