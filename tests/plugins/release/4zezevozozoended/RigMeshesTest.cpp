/*
 * Checks the built-in meshes of the rig's nodes against known figures. One parameterised test
 * measures each mesh's counts, extents, winding and border edges, and the tests after it look at
 * the car body's symmetry and tilt and at the wheel's angular spacing. Each mesh is a type nested
 * in its node class; the table turns it into a plain util::CMesh, so a single test body serves
 * them all. A change to a mesh's geometry has to be matched in its table row and, for the body and
 * the wheel, in the later tests.
 */
#include "4zezevozozoended/CCarBodyNode.h"
#include "4zezevozozoended/CGravityDirectionNode.h"
#include "4zezevozozoended/CRelativeTurnBaseNode.h"
#include "4zezevozozoended/CSteeringWheelNode.h"
#include "4zezevozozoended/CTargetNode.h"
#include "4zezevozozoended/CWheelCenterNode.h"
#include "4zezevozozoended/CWheelNode.h"
#include "4zezevozozoended/CWheelRelocatorNode.h"

#include "CaseName.h"
#include "MeshShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;

// Extents are given to six significant digits.
constexpr double extentTolerance = 1e-6;

// faceIndexes counts triangle corners, three to a triangle, so 96 means 32 triangles. make is a
// function, so the mesh is built when its test runs and not when the table is set up.
struct MeshCase {
    std::string name;
    std::function<util::CMesh()> make;
    std::size_t vertexes;
    std::size_t faceIndexes;
    Vector3 low;
    Vector3 high;
    // Every edge shared by exactly two triangles.
    bool closed;
    // Vertexes that no triangle refers to. They still count towards the vertex total and the
    // extents.
    std::size_t unused;
};

::testing::AssertionResult within(const Vector3& actual, const Vector3& expected) {
    // Each axis is compared on its own. A NaN coordinate fails, because every comparison with it
    // is false.
    if (std::abs(actual.x - expected.x) <= extentTolerance &&
        std::abs(actual.y - expected.y) <= extentTolerance &&
        std::abs(actual.z - expected.z) <= extentTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << actual << "), expected (" << expected << ")";
}

class RigMeshes : public testing::TestWithParam<MeshCase> {};

TEST_P(RigMeshes, HaveTheirCountsExtentsAndOutwardWinding) {
    const MeshCase& c = GetParam();
    const util::CMesh mesh = c.make();
    // These two stop the test on a mismatch, because the loop below reads the indexes in threes
    // and relies on the count being a multiple of three.
    ASSERT_EQ(mesh.vertexes.size(), c.vertexes);
    ASSERT_EQ(mesh.faces.size(), c.faceIndexes);
    EXPECT_TRUE(mesh.texCoords.empty());
    // The texture indexes run parallel to the face indexes and are all zero, even though there are
    // no texture coordinates.
    EXPECT_EQ(mesh.tFaces, std::vector<std::int32_t>(c.faceIndexes, 0));
    const MeshExtent extent = extentOf(mesh);
    EXPECT_TRUE(within(extent.low, c.low));
    EXPECT_TRUE(within(extent.high, c.high));

    // Each directed edge at most once: neighbouring triangles run their shared edge in opposite
    // directions, so all of them face the same way.
    std::map<std::pair<std::int32_t, std::int32_t>, int> edges;
    std::set<std::int32_t> used;
    for (std::size_t i = 0; i < mesh.faces.size(); i += 3) {
        const std::int32_t corners[3] = {mesh.faces[i], mesh.faces[i + 1], mesh.faces[i + 2]};
        // A triangle that repeats a corner has no area, and its edges would upset the directed
        // edge count.
        ASSERT_TRUE(corners[0] != corners[1] && corners[1] != corners[2] && corners[0] != corners[2]);
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(corners[k], 0);
            ASSERT_LT(static_cast<std::size_t>(corners[k]), mesh.vertexes.size());
            used.insert(corners[k]);
            // Triangle (0, 1, 2) enters 0->1, 1->2 and 2->0; a neighbour across the first edge
            // must enter 1->0. If it were wound the other way it would enter 0->1 again and raise
            // that count to 2.
            ++edges[{corners[k], corners[(k + 1) % 3]}];
        }
    }
    std::size_t borderEdges = 0;
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << edge.first << " -> " << edge.second;
        // An edge whose reverse was never entered has a triangle on one side only, so it lies on
        // an opening.
        borderEdges += edges.count({edge.second, edge.first}) == 0 ? 1 : 0;
    }
    EXPECT_EQ(borderEdges == 0, c.closed);
    EXPECT_EQ(mesh.vertexes.size() - used.size(), c.unused);
    // Consistent winding alone would also pass a mesh turned wholly inside out; the sign of the
    // volume tells outward from inward.
    EXPECT_GT(enclosedVolume(mesh), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, RigMeshes,
    testing::Values(
        MeshCase{"CarBody",
                 [] { return CCarBodyNode::CMesh_CarBodyMesh(); },
                 1570,
                 8070,
                 {-0.231209, -0.0426872, -0.474895},
                 {0.231209, 0.265511, 0.525287},
                 false,
                 2},
        MeshCase{"AttachTo",
                 [] { return CWheelRelocatorNode::CMesh_AttachToMesh(); },
                 22,
                 96,
                 {-0.475971, -0.0047819, -0.995216},
                 {0.45898, 0.563419, 0.00556605},
                 true,
                 0},
        MeshCase{"Target",
                 [] { return CTargetNode::CMesh_TargetMesh(); },
                 24,
                 108,
                 {-1, -1, -1},
                 {1, 1, 1},
                 true,
                 0},
        MeshCase{"GravityDirection",
                 [] { return CGravityDirectionNode::CMesh_GravityDirectionMesh(); },
                 13,
                 66,
                 {-0.360777, -0.51181, -0.360777},
                 {0.360777, 1.26441, 0.360777},
                 true,
                 0},
        MeshCase{"TurnBase",
                 [] { return CRelativeTurnBaseNode::CMesh_TurnBaseMesh(); },
                 86,
                 492,
                 {-0.239698, -8.76e-06, -0.243396},
                 {0.239698, 1.08375, 0.269939},
                 true,
                 0},
        // The tread's radius at 10 degrees from +Z.
        MeshCase{"Wheel",
                 [] { return CWheelNode::CMesh_WheelMesh(); },
                 432,
                 2592,
                 {-0.558008, -1.01351, -0.998113},
                 {0.558007, 1.01351, 0.998113},
                 true,
                 0},
        // Closed but for the column's end inside the hub.
        MeshCase{"SteeringWheel",
                 [] { return CSteeringWheelNode::CMesh_SteeringWheelMesh(); },
                 238,
                 1362,
                 {-1.46671, -1.07418, -1.8918},
                 {1.44904, 1.49519, 0.302232},
                 false,
                 0},
        MeshCase{"WheelGround",
                 [] { return CWheelCenterNode::CMesh_WheelGroundMesh(); },
                 18,
                 96,
                 {-0.0437406, 0, -0.0027102},
                 {0.0437406, 0.187677, 0.00271019},
                 true,
                 0}),
    CaseName());

// Every vertex has a partner across x = 0, and none lies on that plane.
TEST(CarBodyMesh, IsMirroredAboutTheMiddlePlane) {
    // The nested mesh type is used here as an object of its own, without the conversion to
    // util::CMesh.
    const CCarBodyNode::CMesh_CarBodyMesh body;
    std::size_t left = 0;
    std::size_t right = 0;
    for (const Vector3& v : body.vertexes) {
        left += v.x < 0 ? 1 : 0;
        right += v.x > 0 ? 1 : 0;
        // The search goes through all vertexes for each vertex, which is affordable at 1570. A
        // vertex at x = 0 would find itself as partner, so this check alone cannot rule one out.
        const bool partnered =
            std::any_of(body.vertexes.begin(), body.vertexes.end(), [&v](const Vector3& w) {
                return std::abs(w.x + v.x) <= 1e-6 && std::abs(w.y - v.y) <= 1e-6 &&
                       std::abs(w.z - v.z) <= 1e-6;
            });
        EXPECT_TRUE(partnered) << v;
    }
    // The comparisons with zero are strict, so 785 + 785 = 1570 leaves no vertex on the plane.
    EXPECT_EQ(left, 785u);
    EXPECT_EQ(right, 785u);
}

// Tilted half a degree nose down, the body keeps its lowest and highest points where the rig's
// clearance and camera heights expect them.
TEST(CarBodyMesh, TiltedNoseDownSpansItsKnownExtents) {
    // Cosine and sine of 0.5 degrees.
    const double c = 0.9999619230641713;
    const double s = 0.008726535498373935;
    util::CMesh tilted = CCarBodyNode::CMesh_CarBodyMesh();
    for (Vector3& v : tilted.vertexes) {
        // A rotation about x that lowers points at negative z: (0, 0, -0.474895) moves to y =
        // -0.00414. The new vector is built whole from the old y and z; writing y first would feed
        // the rotated value into z.
        v = Vector3(v.x, v.y * c + v.z * s, v.z * c - v.y * s);
    }
    // Measured again from the vertexes, as turning the old box's corners would give too large a
    // box. The lowest y rises from -0.0426872 to -0.0394704, so the vertex that was lowest lies at
    // positive z, the end the tilt lifts.
    const MeshExtent extent = extentOf(tilted);
    EXPECT_NEAR(extent.low.y, -0.0394704, extentTolerance);
    EXPECT_NEAR(extent.high.y, 0.266682, extentTolerance);
    EXPECT_NEAR(extent.low.z, -0.475222, extentTolerance);
    EXPECT_NEAR(extent.high.z, 0.524461, extentTolerance);
}

// 24 rings of 18 vertexes: each vertex at one of the angles 10, 30, ..., 350 degrees about the axle.
TEST(WheelMesh, IsSweptInStepsOfTwentyDegreesFromTen) {
    std::map<long, int> perAngle;
    // Naming the member directly on the temporary keeps the whole mesh alive for the length of the
    // loop.
    for (const Vector3& v : CWheelNode::CMesh_WheelMesh().vertexes) {
        const double degrees = std::atan2(v.y, v.z) * 180 / 3.14159265358979323846;
        // atan2 gives -180 to 180 degrees, measured from +Z towards +Y, so -10 becomes 350. The
        // rounded angle serves as an exact map key, and the check below shows that rounding hid no
        // real deviation.
        const long angle = std::lround(degrees < 0 ? degrees + 360 : degrees);
        EXPECT_NEAR(degrees < 0 ? degrees + 360 : degrees, static_cast<double>(angle), 1e-9);
        ++perAngle[angle];
    }
    // 18 angles with 24 vertexes each make up the 432 of the table. The map runs in ascending
    // order, which lets the loop simply count up from 10 by 20.
    ASSERT_EQ(perAngle.size(), 18u);
    long expected = 10;
    for (const auto& [angle, count] : perAngle) {
        EXPECT_EQ(angle, expected);
        EXPECT_EQ(count, 24);
        expected += 20;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
