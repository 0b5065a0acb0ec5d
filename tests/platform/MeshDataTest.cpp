/*
 * Checks the mesh container directly, with no scene: building planes and cubes, editing faces, and
 * asking for the nearest normal or the first face along a ray. The edits change points, face
 * sizes, face vertices and hard flags, which have to stay in step, so the tests compare them again
 * after each kind of change. Face ranges are inclusive at both ends, and faces are numbered in the
 * order they were added. The query tests share a small mesh whose faces have different corner
 * counts.
 */
#include <standin/MeshData.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

using standin::MeshData;
using standin::MeshHit;

TEST(MeshDataTest, PrimitivesShareTheirCorners) {
    const MeshData cube = MeshData::cube(2.0, 2.0, 2.0, 1, 1, 1);
    EXPECT_EQ(cube.numVertices(), 8);
    EXPECT_EQ(cube.numPolygons(), 6);
    EXPECT_TRUE(cube.isValid());
    // Two subdivisions each way give a 3 by 3 by 3 grid of 27 points, less the one inside the
    // cube, and 6 sides of 4 faces. Unshared corners would give more than 26.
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
    // One probe lies straight out from each side of the cube. A positive dot product with the
    // probe means that side's normal points away from the centre.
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
    // Face 0 is kept for now, so the copies are added after an existing face, and it is removed
    // once they are in.
    rebuilt.deleteFaces(1, rebuilt.numPolygons() - 1);
    for (int face = 0; face < mesh.numPolygons(); ++face) {
        std::vector<standin::Point3> corners;
        for (int index : mesh.polygonVertices(face))
            corners.push_back(mesh.points()[static_cast<size_t>(index)]);
        // Each triangle brings its own three points, so nothing is shared until the merge.
        rebuilt.addPolygon(corners, false, 0.001);
    }
    rebuilt.deleteFaces(0, 0);
    // 12 triangles of 3 corners make 36, which also shows that deleting a face drops the points no
    // face uses any more.
    EXPECT_EQ(rebuilt.numVertices(), 36);
    // The copied corners are exactly equal, so a tiny tolerance is enough to weld them back to the
    // 8 of the cube.
    rebuilt.mergeVertices(0, rebuilt.numVertices() - 1, 1e-14);
    EXPECT_EQ(rebuilt.numVertices(), 8);
    EXPECT_EQ(rebuilt.numPolygons(), 12);
    EXPECT_TRUE(rebuilt.isValid());
}

// Every face's vertices are its own stretch of the face vertex list, counted from the face sizes.
void expectFacesFromTheirCounts(const MeshData& mesh) {
    size_t start = 0;
    for (int face = 0; face < mesh.numPolygons(); ++face) {
        const size_t count = static_cast<size_t>(mesh.faceCounts()[static_cast<size_t>(face)]);
        const std::vector<int> own(mesh.faceConnects().begin() + static_cast<std::ptrdiff_t>(start),
                                   mesh.faceConnects().begin() + static_cast<std::ptrdiff_t>(start + count));
        EXPECT_EQ(mesh.polygonVertices(face), own) << "face " << face;
        start += count;
    }
    // The index just past the last face gives an empty list.
    EXPECT_TRUE(mesh.polygonVertices(mesh.numPolygons()).empty());
}

TEST(MeshDataTest, FaceVerticesFollowEveryEdit) {
    MeshData mesh = MeshData::plane(4.0, 2.0, 3, 2);
    // Six quads, a pentagon and a triangle: with mixed sizes, a face's start cannot be found by
    // multiplying its index by a fixed count.
    mesh.addPolygon({{0, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0.5, 2.5, 0}, {0, 2, 0}}, true, 0.001);
    mesh.addPolygon({{5, 0, 0}, {6, 0, 0}, {6, 1, 0}}, false, 0.001);
    expectFacesFromTheirCounts(mesh);
    MeshData copy = mesh;
    copy.deleteFaces(1, 3);
    expectFacesFromTheirCounts(copy);
    // The edit was made to the copy, so the original must still match its own counts.
    expectFacesFromTheirCounts(mesh);
    mesh.triangulate();
    expectFacesFromTheirCounts(mesh);
    mesh.mergeVertices(0, mesh.numVertices() - 1, 0.001);
    expectFacesFromTheirCounts(mesh);
    // Assignment replaces a mesh that has different faces, so anything kept about where its faces
    // start has to be replaced too.
    mesh = copy;
    expectFacesFromTheirCounts(mesh);
}

TEST(MeshDataTest, MergeNeverJoinsCornersOfOneFace) {
    // All three points coincide, well within the tolerance of 1.0. Joining them would leave the
    // face with a single distinct corner, so the merge leaves them apart.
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
    // The face claims three corners but the list holds two.
    EXPECT_FALSE(MeshData({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {3}, {0, 1}).isValid(&reason));
}

TEST(MeshDataTest, RayHitsTheNearestFaceWithinTheLimit) {
    const MeshData plane = MeshData::plane(10.0, 10.0, 1, 1);
    MeshHit hit;
    ASSERT_TRUE(plane.closestIntersection({1.0, 5.0, 2.0}, {0.0, -1.0, 0.0}, 1000.0, false, 0.01, hit));
    EXPECT_DOUBLE_EQ(hit.parameter, 5.0);
    EXPECT_DOUBLE_EQ(hit.point[0], 1.0);
    EXPECT_EQ(hit.face, 0);
    // The plane is 5 away, so a limit of 4 ends the ray before it.
    EXPECT_FALSE(plane.closestIntersection({1.0, 5.0, 2.0}, {0.0, -1.0, 0.0}, 4.0, false, 0.01, hit));
    EXPECT_FALSE(plane.closestIntersection({1.0, 5.0, 2.0}, {0.0, 1.0, 0.0}, 1000.0, false, 0.01, hit));
    // The ray points up and the plane is behind it; the flag that tests both directions is what
    // makes this a hit.
    EXPECT_TRUE(plane.closestIntersection({1.0, 5.0, 2.0}, {0.0, 1.0, 0.0}, 1000.0, true, 0.01, hit));
    EXPECT_FALSE(plane.closestIntersection({9.0, 5.0, 2.0}, {0.0, -1.0, 0.0}, 1000.0, false, 0.01, hit));
}

// Faces of three, four and five corners side by side, each facing its own way: a triangle facing
// down, a quad facing up and a pentagon on its side facing +x. The walks over the faces' triangles
// have to find each face's corners after faces of other sizes.
MeshData mixedFaces() {
    const std::vector<standin::Point3> triangle{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const std::vector<standin::Point3> quad{{3, 0, 0}, {3, 0, 1}, {4, 0, 1}, {4, 0, 0}};
    const std::vector<standin::Point3> pentagon{{6, 0, 0}, {6, 1, 0}, {6, 2, 1}, {6, 1, 2}, {6, 0, 2}};
    MeshData mesh;
    // The order sets the face numbers that the tests rely on: triangle 0, quad 1, pentagon 2.
    for (const auto* corners : {&triangle, &quad, &pentagon})
        mesh.addPolygon(*corners, false, 0.0);
    return mesh;
}

struct NearestFace {
    const char* name;
    standin::Point3 point;
    int face;
    standin::Point3 normal;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const NearestFace& nearest, std::ostream* out) {
    *out << nearest.name;
}

class NearestFaceTest : public ::testing::TestWithParam<NearestFace> {};

// The first two points lie on the back side of their faces, so a normal turned towards the point
// would fail.
const NearestFace nearestFaces[] = {
    {"AboveTheTriangle", {0.2, 1.0, 0.2}, 0, {0.0, -1.0, 0.0}},
    {"BelowTheQuad", {3.5, -1.0, 0.5}, 1, {0.0, 1.0, 0.0}},
    {"BesideThePentagon", {7.0, 1.0, 1.5}, 2, {1.0, 0.0, 0.0}},
    // As far from the triangle's corner as from the quad's edge: the first face keeps it.
    {"HalfwayKeepsTheFirst", {2.0, 0.0, 0.0}, 0, {0.0, -1.0, 0.0}},
};

TEST_P(NearestFaceTest, GivesThatFacesNormal) {
    int face = -1;
    const standin::Point3 normal = mixedFaces().closestNormal(GetParam().point, &face);
    EXPECT_EQ(face, GetParam().face);
    EXPECT_EQ(normal, GetParam().normal);
}

// The names become part of the test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Points, NearestFaceTest, ::testing::ValuesIn(nearestFaces),
                         [](const ::testing::TestParamInfo<NearestFace>& info) { return info.param.name; });

TEST(MeshDataTest, WithoutFacesNoNormalIsFound) {
    // An unusual start value shows that the face output is left untouched when there is nothing to
    // find.
    int face = -7;
    EXPECT_EQ(MeshData().closestNormal({1.0, 2.0, 3.0}, &face), (standin::Point3{0.0, 0.0, 0.0}));
    EXPECT_EQ(face, -7);
}

TEST(MeshDataTest, RayFindsTheTriangleOfALaterFace) {
    const MeshData mesh = mixedFaces();
    MeshHit hit;
    ASSERT_TRUE(mesh.closestIntersection({3.5, 5.0, 0.5}, {0.0, -1.0, 0.0}, 1000.0, false, 0.0, hit));
    EXPECT_EQ(hit.face, 1);
    EXPECT_DOUBLE_EQ(hit.parameter, 5.0);
    ASSERT_TRUE(mesh.closestIntersection({9.0, 1.0, 1.0}, {-1.0, 0.0, 0.0}, 1000.0, false, 0.0, hit));
    EXPECT_EQ(hit.face, 2);
    // Cut as a fan from its first corner, the pentagon has a middle triangle with (y, z) corners
    // (0, 0), (2, 1) and (1, 2). Its centroid is (1, 1), where this ray arrives.
    EXPECT_EQ(hit.triangle, 1);
    EXPECT_DOUBLE_EQ(hit.parameter, 3.0);
}

TEST(MeshDataTest, HardFlagsFollowTheFaces) {
    MeshData plane = MeshData::plane(2.0, 2.0, 2, 2);
    plane.setFacesHard(1, 2, true);
    EXPECT_EQ(plane.hardFaces(), (std::vector<int>{0, 1, 1, 0}));
    plane.deleteFaces(0, 1);
    // Old faces 2 and 3 move down to 0 and 1 and take their flags along. Triangulating then gives
    // both halves of a quad the flag of that quad.
    EXPECT_EQ(plane.hardFaces(), (std::vector<int>{1, 0}));
    plane.triangulate();
    EXPECT_EQ(plane.hardFaces(), (std::vector<int>{1, 1, 0, 0}));
}

} // namespace
