#include <standin/MeshData.h>

#include <gtest/gtest.h>

namespace {

using standin::MeshData;
using standin::MeshHit;

TEST(MeshDataTest, PrimitivesShareTheirCorners) {
    const MeshData cube = MeshData::cube(2.0, 2.0, 2.0, 1, 1, 1);
    EXPECT_EQ(cube.numVertices(), 8);
    EXPECT_EQ(cube.numPolygons(), 6);
    EXPECT_TRUE(cube.isValid());
    const MeshData split = MeshData::cube(1.0, 1.0, 1.0, 2, 2, 2);
    EXPECT_EQ(split.numVertices(), 26);
    EXPECT_EQ(split.numPolygons(), 24);
    const MeshData plane = MeshData::plane(4.0, 2.0, 2, 1);
    EXPECT_EQ(plane.numVertices(), 6);
    EXPECT_EQ(plane.numPolygons(), 2);
    EXPECT_EQ(plane.closestNormal({0.0, 1.0, 0.0})[1], 1.0);
}

TEST(MeshDataTest, CubeFacesPointOutward) {
    const MeshData cube = MeshData::cube(2.0, 2.0, 2.0, 1, 1, 1);
    const standin::Point3 probes[] = {{3, 0, 0}, {-3, 0, 0}, {0, 3, 0}, {0, -3, 0}, {0, 0, 3}, {0, 0, -3}};
    for (const auto& probe : probes) {
        const auto normal = cube.closestNormal(probe);
        EXPECT_GT(normal[0] * probe[0] + normal[1] * probe[1] + normal[2] * probe[2], 0.0);
    }
}

TEST(MeshDataTest, TriangulateDeleteAndMergeRebuildAWeldedMesh) {
    MeshData mesh = MeshData::cube(2.0, 2.0, 2.0, 1, 1, 1);
    mesh.triangulate();
    EXPECT_EQ(mesh.numPolygons(), 12);
    MeshData rebuilt = mesh;
    rebuilt.deleteFaces(1, rebuilt.numPolygons() - 1);
    for (int face = 0; face < mesh.numPolygons(); ++face) {
        std::vector<standin::Point3> corners;
        for (int index : mesh.polygonVertices(face))
            corners.push_back(mesh.points()[static_cast<size_t>(index)]);
        rebuilt.addPolygon(corners, false, 0.001);
    }
    rebuilt.deleteFaces(0, 0);
    EXPECT_EQ(rebuilt.numVertices(), 36);
    rebuilt.mergeVertices(0, rebuilt.numVertices() - 1, 1e-14);
    EXPECT_EQ(rebuilt.numVertices(), 8);
    EXPECT_EQ(rebuilt.numPolygons(), 12);
    EXPECT_TRUE(rebuilt.isValid());
}

TEST(MeshDataTest, MergeNeverJoinsCornersOfOneFace) {
    MeshData degenerate({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {3}, {0, 1, 2});
    degenerate.mergeVertices(0, 2, 1.0);
    EXPECT_EQ(degenerate.numVertices(), 3);
    EXPECT_EQ(degenerate.numPolygons(), 1);
}

TEST(MeshDataTest, InvalidMeshesAreNamed) {
    std::string reason;
    EXPECT_FALSE(MeshData({{0, 0, 0}}, {3}, {0, 0, 1}).isValid(&reason));
    EXPECT_EQ(reason, "a face vertex index is out of range");
    EXPECT_FALSE(MeshData({{0, 0, 0}, {1, 0, 0}}, {2}, {0, 1}).isValid(&reason));
    EXPECT_EQ(reason, "a face has fewer than three vertices");
    EXPECT_FALSE(MeshData({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {3}, {0, 1}).isValid(&reason));
}

TEST(MeshDataTest, RayHitsTheNearestFaceWithinTheLimit) {
    const MeshData plane = MeshData::plane(10.0, 10.0, 1, 1);
    MeshHit hit;
    ASSERT_TRUE(plane.closestIntersection({1.0, 5.0, 2.0}, {0.0, -1.0, 0.0}, 1000.0, false, 0.01, hit));
    EXPECT_DOUBLE_EQ(hit.parameter, 5.0);
    EXPECT_DOUBLE_EQ(hit.point[0], 1.0);
    EXPECT_EQ(hit.face, 0);
    EXPECT_FALSE(plane.closestIntersection({1.0, 5.0, 2.0}, {0.0, -1.0, 0.0}, 4.0, false, 0.01, hit));
    EXPECT_FALSE(plane.closestIntersection({1.0, 5.0, 2.0}, {0.0, 1.0, 0.0}, 1000.0, false, 0.01, hit));
    EXPECT_TRUE(plane.closestIntersection({1.0, 5.0, 2.0}, {0.0, 1.0, 0.0}, 1000.0, true, 0.01, hit));
    EXPECT_FALSE(plane.closestIntersection({9.0, 5.0, 2.0}, {0.0, -1.0, 0.0}, 1000.0, false, 0.01, hit));
}

TEST(MeshDataTest, HardFlagsFollowTheFaces) {
    MeshData plane = MeshData::plane(2.0, 2.0, 2, 2);
    plane.setFacesHard(1, 2, true);
    EXPECT_EQ(plane.hardFaces(), (std::vector<int>{0, 1, 1, 0}));
    plane.deleteFaces(0, 1);
    EXPECT_EQ(plane.hardFaces(), (std::vector<int>{1, 0}));
    plane.triangulate();
    EXPECT_EQ(plane.hardFaces(), (std::vector<int>{1, 1, 0, 0}));
}

} // namespace
