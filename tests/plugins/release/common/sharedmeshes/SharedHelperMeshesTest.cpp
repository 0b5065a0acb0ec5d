#include "common/sharedmeshes/SharedHelperMeshes.h"

#include "MeshShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;

TEST(CMesh_RelativeCageMeshTest, HoldsFortyVertexesAndNinetySixTrianglesWithoutTextures) {
    const CMesh_RelativeCageMesh mesh;
    EXPECT_EQ(mesh.vertexes.size(), 40u);
    EXPECT_EQ(mesh.faces.size(), 288u);
    EXPECT_EQ(mesh.tFaces, std::vector<std::int32_t>(288, 0));
    EXPECT_TRUE(mesh.texCoords.empty());
    EXPECT_TRUE(mesh.hasValidIndices());
}

// Every vertex is an outer corner, an inner corner or a window corner, and each is used.
TEST(CMesh_RelativeCageMeshTest, SpansTheCubeFromMinusOneToOneWithBarsAtItsEdges) {
    const CMesh_RelativeCageMesh mesh;
    const MeshExtent extent = extentOf(mesh);
    EXPECT_EQ(extent.low, Vector3(-1, -1, -1));
    EXPECT_EQ(extent.high, Vector3(1, 1, 1));
    for (const Vector3& v : mesh.vertexes) {
        int onFace = 0;
        for (const double c : {v.x, v.y, v.z}) {
            EXPECT_TRUE(std::abs(c) == 1 || std::abs(c) == 0.937) << v;
            onFace += std::abs(c) == 1 ? 1 : 0;
        }
        EXPECT_NE(onFace, 2) << v << " lies on no corner of the frame";
    }
    const std::set<std::int32_t> used(mesh.faces.begin(), mesh.faces.end());
    EXPECT_EQ(used.size(), mesh.vertexes.size());
}

// One closed frame: Euler's characteristic 40 - 144 + 96 = -8 is that of a surface with the
// five holes a cube's twelve edges enclose, and the material lies inside the bars only.
TEST(CMesh_RelativeCageMeshTest, IsOneClosedFrameFacingOutward) {
    const CMesh_RelativeCageMesh mesh;
    EXPECT_TRUE(isClosedSurface(mesh));
    const double bars = 8 - 8 * std::pow(0.937, 3) - 6 * std::pow(2 * 0.937, 2) * (1 - 0.937);
    EXPECT_NEAR(enclosedVolume(mesh), bars, 1e-12);
}

TEST(CMesh_GravityDirectionMeshTest, HoldsThirteenVertexesAndTwentyTwoTrianglesWithoutTextures) {
    const CMesh_GravityDirectionMesh mesh;
    EXPECT_EQ(mesh.vertexes.size(), 13u);
    EXPECT_EQ(mesh.faces.size(), 66u);
    EXPECT_EQ(mesh.tFaces, std::vector<std::int32_t>(66, 0));
    EXPECT_TRUE(mesh.texCoords.empty());
    EXPECT_TRUE(mesh.hasValidIndices());
}

// The arrow points down -y with its apex on the axis; a helper scaled by 0.45 keeps the proportions.
TEST(CMesh_GravityDirectionMeshTest, IsAClosedArrowAlongTheYAxisPointingDown) {
    const CMesh_GravityDirectionMesh mesh;
    EXPECT_TRUE(isClosedSurface(mesh));
    EXPECT_GT(enclosedVolume(mesh), 0);
    const MeshExtent extent = extentOf(mesh);
    EXPECT_NEAR(extent.low.x, -0.361, 5e-4);
    EXPECT_NEAR(extent.high.x, 0.361, 5e-4);
    EXPECT_NEAR(extent.low.z, -0.361, 5e-4);
    EXPECT_NEAR(extent.high.z, 0.361, 5e-4);
    EXPECT_NEAR(extent.low.y, -0.512, 5e-4);
    EXPECT_NEAR(extent.high.y, 1.264, 5e-4);
    EXPECT_NE(std::find(mesh.vertexes.begin(), mesh.vertexes.end(), Vector3(0, extent.low.y, 0)),
              mesh.vertexes.end());

    util::Matrix<double> scale;
    scale.setScale(Vector3(0.45, 0.45, 0.45));
    const MeshExtent shown = extentOf(mesh.transform(scale));
    EXPECT_NEAR(shown.high.x, 0.162, 5e-4);
    EXPECT_NEAR(shown.low.y, -0.230, 5e-4);
    EXPECT_NEAR(shown.high.y, 0.569, 5e-4);
}

// The host gets plain triangles without texture, and a view of the sign never looks inside a piece:
// two sides of arrow, T, R, A, C, K, arrow, each a closed solid wound outward.
TEST(CMesh_TrackDirectionMeshTest, IsFourteenClosedSolidsWithoutTextures) {
    const CMesh_TrackDirectionMesh mesh;
    expectClosedDisplayMesh(mesh, 318, 1788);
    EXPECT_TRUE(mesh.hasValidIndices());
    const std::vector<util::CMesh> pieces = piecesOf(mesh);
    ASSERT_EQ(pieces.size(), 14u);
    for (const util::CMesh& piece : pieces) {
        EXPECT_TRUE(isClosedSurface(piece)) << "piece from " << extentOf(piece).low;
        EXPECT_GT(enclosedVolume(piece), 0);
    }
}

// Scaled by 5.175 on a drive wheel, the letters stand 0.57 to 0.83 from the axle and the two faces
// about 0.40 to either side of the wheel's middle.
TEST(CMesh_TrackDirectionMeshTest, LiesOnAnArcBesideTheWheel) {
    const CMesh_TrackDirectionMesh mesh;
    const MeshExtent extent = extentOf(mesh);
    EXPECT_NEAR(extent.low.x, -0.089, 5e-4);
    EXPECT_NEAR(extent.high.x, 0.089, 5e-4);
    EXPECT_NEAR(extent.low.y, -0.142, 5e-3);
    EXPECT_NEAR(extent.high.y, 0.146, 1e-2);
    EXPECT_NEAR(extent.low.z, 0.036, 5e-3);
    EXPECT_NEAR(extent.high.z, 0.156, 5e-3);
    for (const Vector3& v : mesh.vertexes) {
        const double fromAxle = std::hypot(v.y, v.z) * 5.175;
        EXPECT_GE(fromAxle, 0.565) << v;
        EXPECT_LE(fromAxle, 0.83) << v;
        EXPECT_NEAR(std::fabs(v.x) * 5.175, 0.40, 0.07) << v;
    }
}

// The +x set is the mirror image of the -x set, so both sides show the same sign.
TEST(CMesh_TrackDirectionMeshTest, SidesMirrorEachOther) {
    const CMesh_TrackDirectionMesh mesh;
    for (const Vector3& v : mesh.vertexes) {
        const Vector3 mirror(-v.x, v.y, v.z);
        EXPECT_TRUE(std::any_of(mesh.vertexes.begin(), mesh.vertexes.end(), [&](const Vector3& other) {
            return (other - mirror).getLength() < 1e-12;
        })) << v;
    }
}

// The arrows are the pieces with the thick heads; each tip, the head's point farthest from its
// arrow's middle, leads in the sense of a positive turn about +x.
TEST(CMesh_TrackDirectionMeshTest, ArrowsPointAlongAPositiveTurnAboutX) {
    int arrows = 0;
    for (const util::CMesh& piece : piecesOf(CMesh_TrackDirectionMesh())) {
        const MeshExtent extent = extentOf(piece);
        if (extent.high.x - extent.low.x < 0.02) {
            continue;
        }
        ++arrows;
        Vector3 middle;
        for (const Vector3& v : piece.vertexes) {
            middle += v / static_cast<double>(piece.vertexes.size());
        }
        const Vector3 tip = *std::max_element(piece.vertexes.begin(), piece.vertexes.end(),
                                              [&](const Vector3& a, const Vector3& b) {
                                                  return (a - middle).getLength() < (b - middle).getLength();
                                              });
        EXPECT_GT(middle.cross(tip - middle).x, 0) << "arrow at " << middle;
    }
    EXPECT_EQ(arrows, 4);
}

} // namespace
} // namespace kiv::mrl::addon::test
