// A polygon view's rays through the shape's index against the host's own two passes over every
// triangle (closestIntersection, then getClosestNormal at its hit point): the same answers, bit for
// bit, on a rough terrain of quads, also after the terrain changes.

#include "AdaptorFixture.h"

#include "adaptors/maya/nodes/CMayaSnapshotMesh.h"
#include "adaptors/maya/nodes/MeshRayIndex.h"

#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnTransform.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace kiv::mrl::adaptor::maya::test {
namespace {

using core::CoreNode;
using Vector = util::Vector3<double>;

struct NodeEnd {
    void operator()(CMayaNode* node) const { node->destroyMe(); }
};
using View = std::unique_ptr<CMayaNode, NodeEnd>;

struct Answer {
    int hit = 0;
    double parameter = 0;
    Vector normal;
};

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The host's two passes with the view's arguments.
Answer hostAnswer(const MDagPath& shape, const Vector& origin, const Vector& direction) {
    MFnMesh mesh(shape);
    MFloatPoint hitPoint;
    float parameter = 0;
    Answer answer;
    answer.hit = mesh.closestIntersection(
                     MFloatPoint(static_cast<float>(origin.x), static_cast<float>(origin.y),
                                 static_cast<float>(origin.z)),
                     MFloatVector(static_cast<float>(direction.x), static_cast<float>(direction.y),
                                  static_cast<float>(direction.z)),
                     nullptr, nullptr, false, MSpace::kObject, 1000.0f, false, nullptr, hitPoint, &parameter,
                     nullptr, nullptr, nullptr, nullptr, 0.01f)
                     ? 1
                     : 0;
    answer.parameter = parameter;
    MVector normal;
    mesh.getClosestNormal(MPoint(hitPoint.x, hitPoint.y, hitPoint.z), normal, MSpace::kObject);
    answer.normal = Vector(normal.x, normal.y, normal.z);
    return answer;
}

struct NamedRay {
    const char* what;
    Vector origin;
    Vector direction;
};

class MeshRayIndexTest : public AdaptorFixture {
protected:
    void SetUp() override {
        AdaptorFixture::SetUp();
        runOk("polyPlane -n terrain -w 40 -h 30 -sx 40 -sy 30");
        shape = pathNamed("terrainShape");
        roughen(0);
        view.reset(new CMayaNode(static_cast<CoreNode*>(nullptr), shape));
    }

    // The mesh's faces appended as a mesh's create takes them: corner counts and corner indices.
    static void appendFaces(const MFnMesh& mesh, MIntArray& counts, MIntArray& connects) {
        for (int face = 0; face < mesh.numPolygons(); ++face) {
            MIntArray corners;
            mesh.getPolygonVertices(face, corners);
            counts.append(static_cast<int>(corners.length()));
            for (unsigned int corner = 0; corner < corners.length(); ++corner) {
                connects.append(corners[corner]);
            }
        }
    }

    // Each ray checked against the host's answer; how many of them hit.
    template <std::size_t count> int hostsAnswersHit(const NamedRay (&rays)[count]) {
        int hits = 0;
        for (const NamedRay& ray : rays) {
            SCOPED_TRACE(ray.what);
            hits += expectTheHostsAnswer(ray.origin, ray.direction, hits);
        }
        return hits;
    }

    // A new mesh of these faces, under a transform of its own, becomes the shape the rays are cast at.
    void castAtNewMesh(const MPointArray& points, const MIntArray& counts, const MIntArray& connects) {
        MFnTransform transform;
        const MObject parent = transform.create();
        MFnMesh mesh;
        const MObject created = mesh.create(static_cast<int>(points.length()), static_cast<int>(counts.length()),
                                            points, counts, connects, parent);
        MFnDagNode(created).getPath(shape);
        view.reset(new CMayaNode(static_cast<CoreNode*>(nullptr), shape));
    }

    // The terrain with a wide triangle above it, filed in many of the tree's leaves, as a new mesh.
    void castAtTerrainUnderAWideTriangle() {
        MFnMesh terrain(shape);
        MPointArray points;
        terrain.getPoints(points);
        MIntArray counts;
        MIntArray connects;
        appendFaces(terrain, counts, connects);
        counts.append(3);
        for (const MPoint& corner : {MPoint(-18, 4, -13), MPoint(0, 6, 14), MPoint(18, 5, -12)}) {
            connects.append(static_cast<int>(points.length()));
            points.append(corner);
        }
        castAtNewMesh(points, counts, connects);
    }

    // Hills and a random jitter of every point, some quads folded out of their plane, the sides
    // along x kept straight; raised by lift.
    void roughen(double lift) {
        MFnMesh mesh(shape);
        MPointArray points;
        mesh.getPoints(points);
        std::mt19937 random(7);
        std::uniform_real_distribution<double> jitter(-0.15, 0.15);
        for (unsigned int i = 0; i < points.length(); ++i) {
            MPoint& p = points[i];
            p.y = 2 * std::sin(p.x / 5) * std::cos(p.z / 4) + jitter(random) + lift;
            if (std::abs(p.x) < 19.5) {
                p.x += jitter(random);
            }
        }
        MIntArray counts;
        MIntArray connects;
        appendFaces(mesh, counts, connects);
        ASSERT_TRUE(mesh.createInPlace(static_cast<int>(points.length()), mesh.numPolygons(), points, counts,
                                       connects));
    }

    // Through the held view where there is one, else through a view of this ray alone. The ray is
    // asked again without outputs, and then once more for its normal, as a tool asks a ray's normal
    // only once the ray proved near: the same answer each time.
    Answer viewAnswer(const Vector& origin, const Vector& direction) {
        CoreNode::Snapshot_Mesh* mesh = held ? held : view->acquireMesh(0);
        Answer answer;
        answer.hit = mesh->intersectRay(origin, direction, &answer.parameter, &answer.normal);
        EXPECT_EQ(mesh->intersectRay(origin, direction, nullptr, nullptr), answer.hit);
        Answer again;
        again.hit = mesh->intersectRay(origin, direction, &again.parameter, &again.normal);
        EXPECT_EQ(again.hit, answer.hit);
        EXPECT_TRUE(sameBits(again.parameter, answer.parameter));
        EXPECT_TRUE(sameBits(again.normal.x, answer.normal.x) && sameBits(again.normal.y, answer.normal.y) &&
                    sameBits(again.normal.z, answer.normal.z));
        if (!held) {
            view->release(mesh);
        }
        return answer;
    }

    // Rays down from above at random places and slants, rays along the grid's lines and through its
    // corners (where neighbours tie), rays across the hills, from below, up into the sky, and down
    // just beside the terrain's sides, within the tolerance of its border triangles.
    void expectTheHostsAnswers(int rays) {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> across(-22, 22);
        std::uniform_real_distribution<double> slant(-1, 1);
        std::uniform_int_distribution<int> grid(-20, 20);
        int hits = 0;
        for (int ray = 0; ray < rays; ++ray) {
            Vector origin(across(random), 6, across(random));
            Vector direction(slant(random) * 0.5, -1, slant(random) * 0.5);
            switch (ray % 6) {
            case 1:
                origin = Vector(grid(random), 6, grid(random) * 0.75);
                direction = Vector(0, -2, 0);
                break;
            case 2:
                direction = Vector(slant(random), slant(random) * 0.05, slant(random));
                origin.y = slant(random);
                break;
            case 3:
                origin.y = -5;
                direction = Vector(slant(random) * 0.2, 0.5, slant(random) * 0.2);
                break;
            case 4:
                direction = Vector(slant(random), 1, slant(random));
                break;
            case 5:
                origin.x = slant(random) < 0 ? -20.004 : 20.004;
                origin.z *= 0.6;
                direction = Vector(0, -1, 0);
                break;
            default:
                break;
            }
            hits += expectTheHostsAnswer(origin, direction, ray);
            if (HasFailure()) {
                return;
            }
        }
        EXPECT_GT(hits, rays / 3);
        EXPECT_LT(hits, rays);
    }

    // Whether the host's passes hit.
    int expectTheHostsAnswer(const Vector& origin, const Vector& direction, int ray) {
        const Answer host = hostAnswer(shape, origin, direction);
        const Answer index = viewAnswer(origin, direction);
        EXPECT_EQ(index.hit, host.hit) << "ray " << ray;
        EXPECT_TRUE(sameBits(index.parameter, host.parameter))
            << "ray " << ray << ": " << index.parameter << " against " << host.parameter;
        EXPECT_TRUE(sameBits(index.normal.x, host.normal.x) && sameBits(index.normal.y, host.normal.y) &&
                    sameBits(index.normal.z, host.normal.z))
            << "ray " << ray << ": " << index.normal << " against " << host.normal;
        return host.hit;
    }

    MDagPath shape;
    View view;
    CoreNode::Snapshot_Mesh* held = nullptr;
};

TEST_F(MeshRayIndexTest, AnswersAsTheHostsTwoPassesToTheBit) {
    expectTheHostsAnswers(3000);
}

// Wheels rolling over the terrain in small steps, as frames of a take cast them: at each step a fan
// of ten rays about the axle from the wheel's centre just above the ground, nearly the same rays as
// the step before, with hits falling on and beside the borders of the tree's cells.
TEST_F(MeshRayIndexTest, WheelFansRollingOverTheTerrainGetTheHostsAnswers) {
    std::mt19937 random(23);
    std::uniform_real_distribution<double> across(-18, 18);
    std::uniform_real_distribution<double> heading(0, 6.2831853);
    int ray = 0;
    for (int wheel = 0; wheel < 12; ++wheel) {
        Vector centre(across(random), 0, across(random));
        const double angle = heading(random);
        const Vector step(0.013 * std::cos(angle), 0, 0.013 * std::sin(angle));
        const Vector axle(-step.z, 0, step.x);
        for (int frame = 0; frame < 40; ++frame, centre = centre + step) {
            for (int k = 0; k < 10; ++k) {
                const double tilt = (k / 9.0 - 0.5) * 1.5707963;
                const Vector forward = step.normalized() * std::sin(tilt);
                const Vector direction(forward.x, -std::cos(tilt), forward.z);
                const Vector origin(centre.x, 2 * std::sin(centre.x / 5) * std::cos(centre.z / 4) + 0.35,
                                    centre.z);
                expectTheHostsAnswer(origin + axle * (k % 2 ? 8.0 : -8.0), direction, ray++);
                ASSERT_FALSE(HasFailure()) << "wheel " << wheel << ", frame " << frame << ", ray " << k;
            }
        }
    }
}

// A level ground whose hit lies on the plane x = 0 that the tree's root cell is split by, a ray's
// hit point there rounded up by 3e-6 to single precision, and a sliver upright 1.5e-6 to the side
// of it, so nearer to the rounded point than the ground: the nearest-normal search must look past
// the leaf on one side of the split, since the sliver is filed only in the other.
TEST_F(MeshRayIndexTest, NormalSearchAcrossACellBorderFindsTheSliverBeside) {
    const double height = 100.3;
    const double rounded = static_cast<float>(height);
    const double across = static_cast<float>(0.3);
    MPointArray points;
    MIntArray counts;
    MIntArray connects;
    const int columns = 41;
    const int rows = 30;
    for (int i = 0; i <= columns; ++i) {
        for (int k = 0; k <= rows; ++k) {
            points.append(MPoint(-20 + 40.0 * i / columns, height, -15 + k));
        }
    }
    for (int i = 0; i < columns; ++i) {
        for (int k = 0; k < rows; ++k) {
            counts.append(4);
            for (const int corner : {i * (rows + 1) + k, i * (rows + 1) + k + 1, (i + 1) * (rows + 1) + k + 1,
                                     (i + 1) * (rows + 1) + k}) {
                connects.append(corner);
            }
        }
    }
    const double side = -1.5e-6;
    counts.append(3);
    for (const MPoint& corner : {MPoint(side, rounded - 2e-5, across - 2e-5),
                                 MPoint(side, rounded + 2e-5, across - 2e-5), MPoint(side, rounded, across + 4e-5)}) {
        connects.append(static_cast<int>(points.length()));
        points.append(corner);
    }
    castAtNewMesh(points, counts, connects);
    const Vector origin(0, height + 10, across);
    const Vector direction(0, -1, 0);
    EXPECT_EQ(std::abs(hostAnswer(shape, origin, direction).normal.x), 1.0) << "the host takes the sliver's";
    EXPECT_EQ(expectTheHostsAnswer(origin, direction, 0), 1);
}

// A roof of two slopes folded along a ridge, its corners on whole numbers, so that rays hit its
// shared edges and corners exactly: where several triangles of different normals are equally near,
// the host takes the first in face order, which need not be the hit's. Rays also graze the slopes,
// run along the ridge and pass just beside the eaves.
TEST_F(MeshRayIndexTest, SharedEdgesCornersAndGrazingRaysGetTheHostsAnswers) {
    MPointArray points;
    MIntArray counts;
    MIntArray connects;
    for (int i = 0; i <= 4; ++i) {
        for (int k = 0; k <= 4; ++k) {
            points.append(MPoint(i - 2, 2 - std::abs(i - 2), k - 2));
        }
    }
    // The faces from the +x eave towards the -x one, so that face order runs against the axis.
    for (int i = 3; i >= 0; --i) {
        for (int k = 0; k < 4; ++k) {
            counts.append(4);
            for (const int corner : {i * 5 + k, i * 5 + k + 1, (i + 1) * 5 + k + 1, (i + 1) * 5 + k}) {
                connects.append(corner);
            }
        }
    }
    castAtNewMesh(points, counts, connects);
    const NamedRay rays[] = {
        {"down onto the ridge", {0, 5, 0.5}, {0, -1, 0}},
        {"down onto a ridge corner", {0, 5, 1}, {0, -1, 0}},
        {"down onto a quad's diagonal", {0.5, 5, 0.5}, {0, -1, 0}},
        {"down onto a slope's inner corner", {1, 5, 0}, {0, -1, 0}},
        {"slanted onto the ridge", {-1, 4, 0.25}, {0.25, -1, 0}},
        {"along the ridge", {0, 2, -3}, {0, 0, 1}},
        {"grazing a slope", {-3, 0, 0.3}, {1, 1, 0}},
        {"all but grazing a slope", {-2, 0.01, 0.3}, {1, 0.98, 0.001}},
        {"beside an eave, within the tolerance", {2.004, 3, 0.5}, {0, -1, 0}},
        {"beside an eave, out of the tolerance", {2.05, 3, 0.5}, {0, -1, 0}},
        {"up from below the ridge", {0, -1, 0.5}, {0, 1, 0}},
    };
    EXPECT_GE(hostsAnswersHit(rays), 8);
}

// The terrain with a wide triangle above it, filed in many of the tree's leaves, and rays the walk
// through the tree could get wrong: along the planes that halve the terrain, where the root's cell
// is split, from far outside the tree's box, without a direction and with one that is not a number.
TEST_F(MeshRayIndexTest, RaysAlongCellPlanesAndThroughAWideTriangleGetTheHostsAnswers) {
    castAtTerrainUnderAWideTriangle();
    const NamedRay rays[] = {
        {"down the plane x = 0", {0, 9, 3.3}, {0, -1, 0.2}},
        {"down where the planes x = 0 and z = 0 cross", {0, 9, 0}, {0, -1, 0}},
        {"under the wide triangle, level in the plane z = 0", {-25, 0.3, 0}, {1, 0, 0}},
        {"under the wide triangle, level in the plane x = 0", {0, 0.5, -20}, {0, 0, 1}},
        {"from far outside the tree's box", {-400, 300, -300}, {1, -0.7475, 0.75}},
        {"from outside, pointing away", {30, 0.5, 2}, {1, 0, 0}},
        {"up through the terrain and the wide triangle", {5, -5, 4}, {0.05, 1, 0.1}},
        {"down onto the wide triangle, far from its corners", {-3, 9, -2}, {0, -1, 0}},
        {"down onto the wide triangle near a corner", {17, 9, -11.9}, {0, -1, 0}},
        {"along the wide triangle, all but in its plane", {-17, 4.1, -12.5}, {1, 0.03, 0.028}},
        {"without a direction", {1, 5, 1}, {0, 0, 0}},
        {"with a direction that is not a number", {1, 5, 1},
         {0, -1, std::numeric_limits<double>::quiet_NaN()}},
    };
    EXPECT_GE(hostsAnswersHit(rays), 7);
}

// A ray asked without its normal, the terrain changed, and the same ray asked for its normal: the
// answer is the changed terrain's, not the last ray's.
TEST_F(MeshRayIndexTest, ARayAskedAgainAfterTheTerrainChangedGetsTheNewAnswer) {
    held = view->acquireMesh(0);
    const Vector origin(3.3, 10, -2.7), direction(0.1, -1, 0.05);
    double before = 0;
    ASSERT_EQ(held->intersectRay(origin, direction, &before, nullptr), 1);
    roughen(1.5);
    Answer after;
    after.hit = held->intersectRay(origin, direction, &after.parameter, &after.normal);
    const Answer host = hostAnswer(shape, origin, direction);
    EXPECT_EQ(after.hit, host.hit);
    EXPECT_TRUE(sameBits(after.parameter, host.parameter)) << after.parameter << " against " << host.parameter;
    EXPECT_NE(after.parameter, before);
    EXPECT_TRUE(sameBits(after.normal.x, host.normal.x) && sameBits(after.normal.y, host.normal.y) &&
                sameBits(after.normal.z, host.normal.z));
    view->release(held);
}

// One view held throughout, as a tool holds its ground for a frame's rays: it must not keep the
// index of the terrain it first saw.
TEST_F(MeshRayIndexTest, FollowsTheTerrainWhenItChanges) {
    held = view->acquireMesh(0);
    expectTheHostsAnswers(200);
    const auto before = MeshRayIndex::of(shape, 0.01f);
    EXPECT_EQ(MeshRayIndex::of(shape, 0.01f), before) << "kept while the mesh stays";
    roughen(1.5);
    EXPECT_NE(MeshRayIndex::of(shape, 0.01f), before);
    expectTheHostsAnswers(200);
    runOk("polyTriangulate terrainShape");
    expectTheHostsAnswers(200);
    runOk("undo");
    expectTheHostsAnswers(200);
    view->release(held);
}

// The index's whole answer to a ray by one search: the hit, the normal near it, and the work done.
struct IndexAnswer {
    bool found = false;
    MeshRayIndex::Hit hit;
    MeshRayIndex::Point normal{};
    MeshRayIndex::Tally work;
};

MeshRayIndex::FloatPoint floats(const Vector& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

IndexAnswer indexAnswer(const MeshRayIndex& index, const Vector& origin, const Vector& direction,
                        MeshRayIndex::Search search) {
    IndexAnswer answer;
    answer.found =
        index.intersect(floats(origin), floats(direction), 1000.0f, answer.hit, &answer.work, search);
    if (answer.found) {
        const MeshRayIndex::Point& p = answer.hit.point;
        answer.normal = index.normalNear(
            {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])}, answer.hit);
    }
    return answer;
}

bool sameBits(const MeshRayIndex::Point& a, const MeshRayIndex::Point& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// The ray as a caller asks it, the columns about it first, against the walk through the tree alone;
// whether the columns answered it, the walk left out. The normal is asked from each one's hit, whose
// leaf, for the columns the first the triangle was found in, need not hold the hit point.
bool expectTheWalksAnswer(const MeshRayIndex& index, const Vector& origin, const Vector& direction) {
    const IndexAnswer walked = indexAnswer(index, origin, direction, MeshRayIndex::Search::walkAlone);
    const IndexAnswer asked = indexAnswer(index, origin, direction, MeshRayIndex::Search::columnsFirst);
    EXPECT_EQ(walked.work.columns, 0u);
    EXPECT_GT(walked.work.cells, 0u);
    EXPECT_EQ(asked.found, walked.found);
    if (asked.found && walked.found) {
        EXPECT_TRUE(sameBits(asked.hit.parameter, walked.hit.parameter))
            << asked.hit.parameter << " against " << walked.hit.parameter;
        EXPECT_TRUE(sameBits(asked.hit.point, walked.hit.point));
        EXPECT_EQ(asked.hit.triangle, walked.hit.triangle);
        EXPECT_TRUE(sameBits(asked.normal, walked.normal));
    }
    return asked.work.cells == 0;
}

// The terrain with the wide triangle above it, which is filed only in leaves of its own height: the
// terrain's leaves reach up under it, not through it.
class MeshRayColumnsTest : public MeshRayIndexTest {
protected:
    void SetUp() override {
        MeshRayIndexTest::SetUp();
        castAtTerrainUnderAWideTriangle();
        index = MeshRayIndex::of(shape, 0.01f);
    }

    // The leaf of the hit of a ray straight down from the point.
    const MeshRayIndex::Leaf* leafUnder(const Vector& origin) {
        MeshRayIndex::Hit hit;
        EXPECT_TRUE(index->intersect(floats(origin), floats({0, -1, 0}), 1000.0f, hit));
        return hit.leaf;
    }

    std::shared_ptr<const MeshRayIndex> index;
};

struct ColumnsRay {
    const char* what;
    Vector origin;
    Vector direction;
    // Answered by the columns about the ray, without the walk.
    bool fromTheColumns;
};

TEST_F(MeshRayColumnsTest, RaysTheColumnsAnswerGetTheAnswerOfTheWholeWalk) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Vector above(3.3, 3, -2.7);
    const ColumnsRay rays[] = {
        {"down onto the terrain", above, {0, -1, 0}, true},
        {"slanted down beside that", {3.35, 3, -2.68}, {0.01, -1, 0.02}, true},
        {"slanted far, all but level", above, {1, -0.04, 0}, false},
        {"slanted across cells, hitting beside a leaf before a triangle of it",
         {3.702, 3.278, -0.812},
         {0.037, -0.2447, -0.1503},
         false},
        {"up into the wide triangle", above, {0.05, 1, 0}, true},
        {"down from above the wide triangle", {3.3, 9, -2.7}, {0, -1, 0}, true},
        {"slanted down from above the wide triangle", {3.3, 9, -2.7}, {0.04, -1, 0.03}, true},
        {"slanted far down from above the wide triangle", {3.3, 9, -2.7}, {0.5, -1, 0.4}, false},
        {"down from between the wide triangle and the terrain", {3.3, 3.9, -2.7}, {0, -1, 0}, true},
        {"level out of the terrain's side", {19.5, 1, 0}, {1, 0, 0}, true},
        {"level across the terrain", {-19.5, 1, 0}, {1, 0, 0}, false},
        {"from far outside the tree's box", {-400, 300, -300}, {1, -0.7475, 0.75}, false},
        {"up from below the terrain", {3.3, -5, -2.7}, {0, 1, 0}, true},
        {"down near the terrain's far corner", {15, 3, 12}, {0, -1, 0}, true},
        {"without a direction", above, {0, 0, 0}, true},
        {"with a direction that is not a number", above, {0, -1, nan}, false},
    };
    for (const ColumnsRay& ray : rays) {
        SCOPED_TRACE(ray.what);
        EXPECT_EQ(expectTheWalksAnswer(*index, ray.origin, ray.direction), ray.fromTheColumns);
    }
}

// Rays down, slanted a little either way as from a wheel, from origins on a line across the terrain
// fine against the columns, so that many pass from one column into the next before they hit: from
// under the wide triangle onto the terrain, and from above onto the wide triangle.
TEST_F(MeshRayColumnsTest, SlantedRaysFromColumnToColumnGetTheAnswerOfTheWholeWalk) {
    int fromTheColumns = 0;
    int rays = 0;
    for (double x = -19; x < 19; x += 0.0731) {
        for (const double y : {3.0, 9.0}) {
            for (const Vector& direction : {Vector(0.05, -1, 0.04), Vector(-0.05, -1, -0.04)}) {
                const Vector origin(x, y, -2.7 + 0.3 * std::sin(x));
                SCOPED_TRACE(testing::Message() << "from " << origin << " along " << direction);
                fromTheColumns += expectTheWalksAnswer(*index, origin, direction) ? 1 : 0;
                ++rays;
                ASSERT_FALSE(HasFailure());
            }
        }
    }
    EXPECT_GT(2 * fromTheColumns, rays);
}

// Rays down on both sides of a leaf's faces, from a margin's width inside to outside, and slanted
// across them; the terrain's triangles are filed in both leaves along a face, and a column hands
// each on with the first.
TEST_F(MeshRayColumnsTest, RaysAboutTheFacesOfALeafGetTheAnswerOfTheWholeWalk) {
    const Vector above(3.3, 3, -2.7);
    const MeshRayIndex::Leaf* leaf = leafUnder(above);
    ASSERT_NE(leaf, nullptr);
    const auto& [low, high] = leaf->tree().bounds;
    const double margin = 1e-9 * 40;
    bool fromTheColumns = false;
    for (const double offset :
         {-2 * margin, -margin, -margin / 2, 0.0, margin / 2, margin, 2 * margin, 0.01}) {
        for (const Vector& origin :
             {Vector(low.x - offset, 3, above.z), Vector(high.x + offset, 3, above.z),
              Vector(above.x, 3, low.z - offset), Vector(above.x, 3, high.z + offset)}) {
            for (const Vector& direction : {Vector(0, -1, 0), Vector(0.3, -1, 0.3), Vector(-0.3, -1, -0.3)}) {
                SCOPED_TRACE(testing::Message() << "from " << origin << " along " << direction);
                fromTheColumns = expectTheWalksAnswer(*index, origin, direction) || fromTheColumns;
            }
        }
    }
    EXPECT_TRUE(fromTheColumns);
}

// A level grid of whole-numbered squares, so that rays down onto its lines and corners hit two or more
// triangles at the same parameter, in one column and in its neighbours: the first in face order wins
// through the columns too.
TEST_F(MeshRayIndexTest, TiedHitsAlongSharedEdgesGoToTheFirstTriangleThroughTheColumns) {
    MPointArray points;
    MIntArray counts;
    MIntArray connects;
    const int size = 16;
    for (int i = 0; i <= size; ++i) {
        for (int k = 0; k <= size; ++k) {
            points.append(MPoint(i - size / 2, 0, k - size / 2));
        }
    }
    // From the far corner back, so that face order runs against both axes.
    for (int i = size - 1; i >= 0; --i) {
        for (int k = size - 1; k >= 0; --k) {
            counts.append(4);
            for (const int corner : {i * (size + 1) + k, i * (size + 1) + k + 1, (i + 1) * (size + 1) + k + 1,
                                     (i + 1) * (size + 1) + k}) {
                connects.append(corner);
            }
        }
    }
    castAtNewMesh(points, counts, connects);
    const auto index = MeshRayIndex::of(shape, 0.01f);
    bool fromTheColumns = false;
    for (double x = -size / 2; x <= size / 2; x += 0.5) {
        for (double z = -size / 2; z <= size / 2; z += 0.5) {
            SCOPED_TRACE(testing::Message() << "down onto " << x << ", " << z);
            fromTheColumns = expectTheWalksAnswer(*index, {x, 2, z}, {0, -1, 0}) || fromTheColumns;
            ASSERT_FALSE(HasFailure());
        }
    }
    EXPECT_TRUE(fromTheColumns);
}

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
