/*
 * Pins the airplane's built-in meshes to known numbers and checks that their surfaces are sound.
 * Each mesh is built, measured as a whole and then split into connected pieces, whose rims and
 * volumes show whether they are closed and face outward. The airframe goes further: its pieces are
 * looked up by size and extent and compared with their mirror images. The last tests account for
 * its loose vertexes and check that the moving parts lie near the axes they turn about.
 */
#include "airplane/AirplaneMeshes.h"
#include "common/HelperMeshes.h"

#include "CaseName.h"
#include "MeshShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;

struct MeshCase {
    std::string name;
    // Builds the mesh when the test runs, and as a plain CMesh, so that differently typed meshes
    // fit one table.
    std::function<util::CMesh()> build;
    std::size_t vertexes;
    // Three per triangle: the body's 3966 stand for 1322 triangles.
    std::size_t faceIndexes;
    Vector3 low;
    Vector3 high;
    // The open rims' edges over all pieces: 0 for a mesh of closed pieces only; none for the body,
    // whose pieces are checked one by one.
    std::optional<int> openEdges;
};

void PrintTo(const MeshCase& c, std::ostream* out) {
    *out << c.name;
}

// The checks are not fatal, so one failure reports every axis that is off.
void expectNear(const Vector3& actual, const Vector3& expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class AirplaneMeshes : public testing::TestWithParam<MeshCase> {};

TEST_P(AirplaneMeshes, HaveTheirCountsExtentsAndLayout) {
    const MeshCase& c = GetParam();
    const util::CMesh mesh = c.build();
    EXPECT_EQ(mesh.vertexes.size(), c.vertexes);
    EXPECT_EQ(mesh.faces.size(), c.faceIndexes);
    EXPECT_TRUE(mesh.texCoords.empty());
    // There are no texture coordinates, yet the texture index list is as long as the face list and
    // filled with zeros.
    EXPECT_EQ(mesh.tFaces, std::vector<std::int32_t>(mesh.faces.size(), 0));
    for (std::int32_t index : mesh.faces) {
        // The sign is checked before the cast, which would turn -1 into a huge unsigned number.
        // Both checks are fatal, so the test stops at the first bad index.
        ASSERT_GE(index, 0);
        ASSERT_LT(static_cast<std::size_t>(index), mesh.vertexes.size());
    }
    const MeshExtent extent = extentOf(mesh);
    expectNear(extent.low, c.low, 1e-6, "low");
    expectNear(extent.high, c.high, 1e-6, "high");
}

// Every piece faces outward: a closed one encloses a positive volume with each edge in two
// triangles, and only the pieces meant to be open have open rims.
TEST_P(AirplaneMeshes, PiecesAreClosedAndFaceOutwardButWhereMeantOpen) {
    const MeshCase& c = GetParam();
    const std::vector<util::CMesh> pieces = piecesOf(c.build());
    int openEdges = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        openEdges += openEdgesOf(pieces[i]);
        // Only a piece without a rim is asked for its volume, as a surface with a hole encloses no
        // definite one. The sign of the volume tells which way the triangles face.
        if (openEdgesOf(pieces[i]) == 0) {
            EXPECT_TRUE(isClosedSurface(pieces[i])) << "piece " << i;
            EXPECT_GT(enclosedVolume(pieces[i]), 0) << "piece " << i;
        }
    }
    // Asks whether a count is given, not whether it is nonzero: the rudder's 0 is still compared,
    // and only the body's nullopt skips the check.
    if (c.openEdges) {
        EXPECT_EQ(openEdges, *c.openEdges);
    }
}

// The ailerons are not exact mirror images, so each has its own row: the right one mirrored would
// reach x = 0.693592, but the left one ends at 0.6928, far outside the tolerance of 1e-6.
INSTANTIATE_TEST_SUITE_P(
    Meshes, AirplaneMeshes,
    testing::Values(
        MeshCase{"PlaneBody", [] { return util::CMesh(CMesh_PlaneBodyMesh()); }, 721, 3966,
                 Vector3(-3.227, -0.76991, -1.54655), Vector3(3.227, 0.914024, 2.8853), std::nullopt},
        MeshCase{"Propeller", [] { return util::CMesh(CMesh_PropellerMesh()); }, 42, 186,
                 Vector3(-0.598549, -0.381591, -0.181194), Vector3(0.630697, 0.707426, -0.00153538), 8},
        MeshCase{"Rudder", [] { return util::CMesh(CMesh_RudderMesh()); }, 16, 84,
                 Vector3(-0.032254, -0.48539, 0.0452717), Vector3(0.0322541, 0.48539, 0.390555), 0},
        MeshCase{"Elevator", [] { return util::CMesh(CMesh_ElevatorMesh()); }, 12, 48,
                 Vector3(-0.965944, -0.0244014, -0.000215459), Vector3(0.96856, 0.0241991, 0.148267), 0},
        MeshCase{"AileronRight", [] { return util::CMesh(CMesh_AileronRightMesh()); }, 6, 24,
                 Vector3(-0.693592, -0.0279868, 0.00462376), Vector3(0.611567, 0.0561281, 0.40193), 0},
        MeshCase{"AileronLeft", [] { return util::CMesh(CMesh_AileronLeftMesh()); }, 6, 24,
                 Vector3(-0.611582, -0.0279866, 0.0057756), Vector3(0.6928, 0.0561283, 0.403295), 0},
        MeshCase{"AttachTo", [] { return util::CMesh(CMesh_AttachToMesh()); }, 22, 96,
                 Vector3(-0.475971, -0.0047819, -0.995216), Vector3(0.45898, 0.563419, 0.00556605), 0}),
    CaseName());

// A piece of the airframe, given for its right-hand member where it comes in pairs.
struct BodyPiece {
    std::string name;
    std::size_t vertexes;
    std::size_t triangles;
    Vector3 low;
    Vector3 high;
    bool paired;
    bool closed;
};

void PrintTo(const BodyPiece& c, std::ostream* out) {
    *out << c.name;
}

Vector3 mirrored(const Vector3& v) {
    return Vector3(-v.x, v.y, v.z);
}

// The table gives four decimals, so a correct value can be off by 0.00005: the body's lowest z,
// -1.54655, stands as -1.5466 in the fuselage's row. The tolerance of 1e-4 leaves room for that.
bool sameExtent(const util::CMesh& piece, const Vector3& low, const Vector3& high) {
    const MeshExtent extent = extentOf(piece);
    const auto near = [](const Vector3& a, const Vector3& b) {
        return std::abs(a.x - b.x) < 1e-4 && std::abs(a.y - b.y) < 1e-4 && std::abs(a.z - b.z) < 1e-4;
    };
    return near(extent.low, low) && near(extent.high, high);
}

class AirplaneBodyPieces : public testing::TestWithParam<BodyPiece> {};

// The piece is there, with its mirror image across x = 0 where it comes in pairs.
TEST_P(AirplaneBodyPieces, ArePresentAndMirrored) {
    const BodyPiece& c = GetParam();
    const std::vector<util::CMesh> pieces = piecesOf(CMesh_PlaneBodyMesh());
    // Pieces carry no names, so counts and extent identify them. The two of a pair have the same
    // counts, and only the extent tells right from left.
    const auto find = [&](const Vector3& low, const Vector3& high) {
        return std::find_if(pieces.begin(), pieces.end(), [&](const util::CMesh& piece) {
            return piece.vertexes.size() == c.vertexes && piece.faces.size() == 3 * c.triangles &&
                   sameExtent(piece, low, high);
        });
    };
    const auto right = find(c.low, c.high);
    // Fatal, because the iterator is dereferenced next.
    ASSERT_NE(right, pieces.end());
    EXPECT_EQ(isClosedSurface(*right), c.closed);
    if (c.closed) {
        EXPECT_GT(enclosedVolume(*right), 0);
    }
    // A single piece sits across the middle and need not be symmetric: the mast reaches from x =
    // -0.0177 to 0.0203.
    if (!c.paired) {
        return;
    }
    // Mirroring swaps the ends in x: the wing's 0.3214 to 3.2270 becomes -3.2270 to -0.3214.
    // Negating without swapping would give a box whose low lies above its high.
    const Vector3 low(-c.high.x, c.low.y, c.low.z);
    const Vector3 high(-c.low.x, c.high.y, c.high.z);
    const auto left = find(low, high);
    ASSERT_NE(left, pieces.end());
    for (std::size_t i = 0; i < right->vertexes.size(); ++i) {
        // The two pieces may list their vertexes in different orders, so each image is searched
        // for in the whole left piece. Negating x loses no digits, so no tolerance is needed.
        const Vector3 image = mirrored(right->vertexes[i]);
        EXPECT_NE(std::find(left->vertexes.begin(), left->vertexes.end(), image), left->vertexes.end())
            << "vertex " << i;
    }
    EXPECT_EQ(isClosedSurface(*left), c.closed);
}

// With the pairs counted twice the rows make up the whole airframe: 16 pieces with 713 vertexes
// and 1322 triangles. The eight loose vertexes bring that to the body's 721, so a change to a
// piece has to be carried into the body's row too.
INSTANTIATE_TEST_SUITE_P(Airframe, AirplaneBodyPieces,
                         testing::Values(BodyPiece{"Fuselage", 97, 186, Vector3(-0.2393, -0.4321, -1.5466),
                                                   Vector3(0.2393, 0.9140, 2.8498), false, false},
                                         BodyPiece{"Wing", 18, 32, Vector3(0.3214, -0.2525, -0.5581),
                                                   Vector3(3.2270, 0.2827, 0.9558), true, true},
                                         BodyPiece{"MainWheel", 128, 252, Vector3(0.7437, -0.7699, -0.4891),
                                                   Vector3(0.8431, -0.5117, -0.2309), true, true},
                                         BodyPiece{"MainGearLeg", 34, 64, Vector3(0.7123, -0.7135, -0.5155),
                                                   Vector3(0.8745, -0.2321, -0.0023), true, true},
                                         BodyPiece{"TailWheel", 112, 220, Vector3(-0.0356, -0.4347, 2.7005),
                                                   Vector3(0.0356, -0.2499, 2.8853), false, true},
                                         BodyPiece{"TailWheelFork", 44, 72, Vector3(-0.0511, -0.3525, 2.5963),
                                                   Vector3(0.0511, -0.1012, 2.8167), false, false},
                                         BodyPiece{"Stabiliser", 16, 25, Vector3(0.0569, 0.2513, 2.5214),
                                                   Vector3(0.9700, 0.3122, 2.8460), true, false},
                                         BodyPiece{"EndPlate", 16, 28, Vector3(1.0253, 0.1594, 2.6452),
                                                   Vector3(1.0478, 0.3991, 2.8200), true, true},
                                         BodyPiece{"StabiliserStrut", 12, 12,
                                                   Vector3(0.1089, -0.0403, 2.1522),
                                                   Vector3(0.6172, 0.1972, 2.6453), true, false},
                                         BodyPiece{"Mast", 12, 18, Vector3(-0.0177, 0.4538, 0.4013),
                                                   Vector3(0.0203, 0.8496, 0.5284), false, false}),
                         CaseName());

// Eight vertexes of the airframe belong to no triangle.
TEST(AirplaneBodyMesh, KeepsEightVertexesNoTriangleUses) {
    const CMesh_PlaneBodyMesh mesh;
    std::vector<bool> used(mesh.vertexes.size(), false);
    for (std::int32_t index : mesh.faces) {
        used[static_cast<std::size_t>(index)] = true;
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 8);
    std::size_t inPieces = 0;
    for (const util::CMesh& piece : piecesOf(mesh)) {
        inPieces += piece.vertexes.size();
    }
    // Holds only if the pieces leave out the loose vertexes and share none: 721 - 8 = 713.
    EXPECT_EQ(inPieces, mesh.vertexes.size() - 8);
}

// The surfaces turn about their hinge and the propeller about its hub: those lines pass close to
// the node's origin.
TEST(AirplanePartMeshes, HingeTheirPartsNearTheOrigin) {
    const auto nearestTo = [](const util::CMesh& mesh,
                              const std::function<double(const Vector3&)>& distance) {
        // Larger than any real distance here, so a mesh without vertexes fails the limit instead
        // of passing it.
        double nearest = 1e9;
        for (const Vector3& v : mesh.vertexes) {
            nearest = std::min(nearest, distance(v));
        }
        return nearest;
    };
    // The elevator and ailerons turn about the x axis, so y and z give the distance; the rudder
    // turns about y and is measured in x and z.
    const auto offHingeX = [](const Vector3& v) { return std::hypot(v.y, v.z); };
    EXPECT_LT(nearestTo(CMesh_RudderMesh(), [](const Vector3& v) { return std::hypot(v.x, v.z); }), 0.06);
    EXPECT_LT(nearestTo(CMesh_ElevatorMesh(), offHingeX), 0.06);
    EXPECT_LT(nearestTo(CMesh_AileronRightMesh(), offHingeX), 0.06);
    EXPECT_LT(nearestTo(CMesh_AileronLeftMesh(), offHingeX), 0.06);
    const std::vector<util::CMesh> propeller = piecesOf(CMesh_PropellerMesh());
    // The hub is known by its open rim of 8 edges. The propeller's row allows 8 in all, so no
    // other piece can have one.
    const auto hub = std::find_if(propeller.begin(), propeller.end(),
                                  [](const util::CMesh& piece) { return openEdgesOf(piece) == 8; });
    ASSERT_NE(hub, propeller.end());
    const MeshExtent extent = extentOf(*hub);
    // Half the sum of low and high is the hub's centre. The whole propeller would not do: its
    // extent is centred near (0.016, 0.163), well beyond 0.06, because the blades reach unevenly
    // far.
    EXPECT_LT(std::hypot(extent.low.x + extent.high.x, extent.low.y + extent.high.y) / 2, 0.06);
    EXPECT_NEAR(extent.high.z, -0.002, 0.001) << "the rim at the back";
}

} // namespace
} // namespace kiv::mrl::addon::test
