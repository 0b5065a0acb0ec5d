// The helper, mesh and curve views of nodes over scenes of the test's own: meshes read and replaced,
// rays cast at polygons and surfaces, helper colours and curves walked by length.

#include "AdaptorFixture.h"

#include "adaptors/maya/nodes/CMayaSnapshotMesh.h"
#include "adaptors/maya/undo/CColorRestoreObj.h"
#include "adaptors/maya/undo/UndoManagement.h"

#include "kiv/util/CMesh.h"

#include <maya/MDoubleArray.h>
#include <maya/MFnLambertShader.h>
#include <maya/MFnNurbsCurve.h>
#include <maya/MPointArray.h>
#include <standin/Node.h>
#include <standin/UndoQueue.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {
namespace {

using core::CoreNode;

// A quarter turn in radians, as a script line writes it.
const std::string quarterTurn = "1.5707963267948966";

// A node of no tool over a scene object, ended with the test.
struct NodeEnd {
    // The node goes through its own destroyMe, not delete. The tests release the snapshots a node
    // lent before its View ends.
    void operator()(CMayaNode* node) const { node->destroyMe(); }
};
using View = std::unique_ptr<CMayaNode, NodeEnd>;

// Builds a node with a null tool directly on the path, so the named object must already be in the
// scene.
View viewOf(const std::string& name) {
    return View(new CMayaNode(static_cast<CoreNode*>(nullptr), pathNamed(name)));
}

// A box of 8 shared corners and 12 triangles.
util::CMesh box() {
    std::vector<util::Vector3<double>> corners;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner's number is one coordinate: bit 0 is x, bit 1 is y, bit 2 is z.
        // Corner 5, binary 101, lies at (1, 0, 1), and corners 0 to 3 make up the side z = 0.
        corners.emplace_back(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1);
    }
    // Six indices for each side, in the order z = 0, z = 1, y = 0, y = 1, x = 0, x = 1. Each
    // triple is wound so that its normal points out of the box.
    return meshOf(corners, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                            2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
}

// The shape's vertices and faces, without the stand-in's own edge flags.
struct Geometry {
    std::vector<standin::Point3> points;
    std::vector<int> counts;
    std::vector<int> connects;

    // Copies all three arrays, so that a state taken before an undo or redo stays as it was while
    // the shape changes.
    explicit Geometry(const standin::MeshData& mesh)
        : points(mesh.points()), counts(mesh.faceCounts()), connects(mesh.faceConnects()) {}
    // Compares without a tolerance: an undo has to bring back the very same numbers, in the same
    // order.
    bool operator==(const Geometry& other) const {
        return points == other.points && counts == other.counts && connects == other.connects;
    }
};

// Gives a reference to the node's mesh, not a copy. A state needed for a later comparison is put
// into a Geometry first.
const standin::MeshData& meshAt(const MDagPath& shape) {
    return shape.standinNode()->mesh();
}

class GeometryViewTest : public AdaptorFixture {};

// Replaced through the mesh view of a plane of four quads, in its own bracket, or through the probe's
// helper, in the test's bracket; one undo gives the shape back exactly, one redo the new triangles.
struct ReplacementCase {
    // Also becomes part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    bool throughHelper;
    util::CMesh mesh;
    int faces;
    int vertices;
};

// GoogleTest finds this by the argument's type and prints the name in place of the raw bytes of
// the case.
void PrintTo(const ReplacementCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class MeshReplacementTest : public GeometryViewTest, public testing::WithParamInterface<ReplacementCase> {};

TEST_P(MeshReplacementTest, LeavesTheTrianglesWeldedAndOneUndoGivesTheShapeBack) {
    const ReplacementCase& replacement = GetParam();
    MDagPath shape;
    // Declared outside the branches so that the node lives until the test ends; it stays empty
    // when the helper is used.
    View view;
    if (replacement.throughHelper) {
        shape = nodeOf(createProbe(), "marker")->getPath();
    } else {
        runOk("polyPlane -n floor -sx 2 -sy 2");
        shape = pathNamed("floorShape");
        view = viewOf("floorShape");
    }
    const Geometry before(meshAt(shape));
    // The scene's setup may already have filed entries, so only the growth from here on is
    // compared.
    const std::size_t entries = hostEntries.size();
    if (replacement.throughHelper) {
        CMayaNode* marker = adaptor().getNode(shape);
        CoreNode::Snapshot_Helper* helper = marker->acquireHelper();
        ASSERT_NE(helper, nullptr);
        // The helper's setMesh runs inside a bracket that the test opens and accepts, and the
        // change is filed as one host entry when the bracket is accepted.
        adaptor().beginUndo("replace");
        helper->setMesh(replacement.mesh);
        adaptor().acceptUndo();
        marker->release(helper);
    } else {
        CoreNode::Snapshot_Mesh* mesh = view->acquireMesh(0);
        ASSERT_NE(mesh, nullptr);
        mesh->setMesh(replacement.mesh);
        view->release(mesh);
        // The test opened no bracket on this path, so a last unit labelled "setMesh" shows that
        // the call made its own.
        EXPECT_EQ(UndoManagement::instance()->getUnits().back()->bracketLabel, "setMesh");
    }
    EXPECT_EQ(hostEntries.size(), entries + 1);
    const standin::MeshData& after = meshAt(shape);
    EXPECT_EQ(after.numPolygons(), replacement.faces);
    EXPECT_EQ(after.numVertices(), replacement.vertices);
    // Every face must have three corners: for the box this compares twelve counts, each of them 3.
    EXPECT_EQ(after.faceCounts(), std::vector<int>(static_cast<std::size_t>(replacement.faces), 3));
    // Taken before the undo, since after it the shape no longer holds the new triangles that the
    // redo is measured against.
    const Geometry replaced(after);
    runOk("undo");
    EXPECT_TRUE(Geometry(meshAt(shape)) == before);
    runOk("redo");
    EXPECT_TRUE(Geometry(meshAt(shape)) == replaced);
}

// Corners in the XZ plane, numbered so that 0, 2, 1 and 1, 2, 3 are its two triangles, both facing
// +y.
const std::vector<util::Vector3<double>> square = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};

// Seven indices hold 7 / 3 = 2 whole triangles and the last index is dropped. Index 9 among four
// vertices is handled otherwise: the valid first triangle is not kept, and the whole mesh becomes
// one triangle with three vertices, just as for an empty mesh.
INSTANTIATE_TEST_SUITE_P(
    Meshes, MeshReplacementTest,
    testing::Values(ReplacementCase{"BoxThroughTheMeshView", false, box(), 12, 8},
                    ReplacementCase{"BoxThroughTheHelper", true, box(), 12, 8},
                    ReplacementCase{"SevenIndicesGiveTwoTriangles", false,
                                    meshOf(square, {0, 2, 1, 1, 2, 3, 0}), 2, 4},
                    ReplacementCase{"AnEmptyMeshGivesOneDegenerateTriangle", false, util::CMesh(), 1, 3},
                    ReplacementCase{"AnIndexOutsideTheVerticesGivesOneDegenerateTriangle", true,
                                    meshOf(square, {0, 2, 1, 1, 2, 9}), 1, 3}),
    [](const testing::TestParamInfo<ReplacementCase>& info) { return info.param.name; });

TEST_F(GeometryViewTest, ADegenerateTriangleLiesAtTheOrigin) {
    runOk("polyPlane -n floor -sx 2 -sy 2");
    View view = viewOf("floorShape");
    CoreNode::Snapshot_Mesh* mesh = view->acquireMesh(0);
    mesh->setMesh(util::CMesh());
    view->release(mesh);
    // The table's empty-mesh case counts the three vertices; this loop checks where they lie.
    for (const standin::Point3& point : meshAt(pathNamed("floorShape")).points()) {
        EXPECT_EQ(point, (standin::Point3{0, 0, 0}));
    }
}

TEST_F(GeometryViewTest, AQuadPlaneReadsAsTwoTrianglesAndKeepsItsQuad) {
    runOk("polyPlane -n floor -w 4 -h 2 -sx 1 -sy 1");
    View view = viewOf("floorShape");
    CoreNode::Snapshot_Mesh* snapshot = view->acquireMesh(0);
    // Reading must leave no step in the host's undo queue, so its size is noted before getMesh and
    // compared at the end.
    const std::size_t hostSteps = standin::UndoQueue::instance().size();
    const util::CMesh mesh = snapshot->getMesh();
    view->release(snapshot);
    ASSERT_EQ(mesh.vertexes.size(), 4u);
    const standin::MeshData& plane = meshAt(pathNamed("floorShape"));
    for (std::size_t vertex = 0; vertex < 4; ++vertex) {
        const standin::Point3& point = plane.points()[vertex];
        EXPECT_EQ(mesh.vertexes[vertex], util::Vector3<double>(point[0], point[1], point[2]));
    }
    // The quad split along its diagonal from its first corner.
    const std::vector<int> quad = plane.polygonVertices(0);
    // The corners pair up as 0, 1, 2 and 0, 2, 3, taken through the polygon's own vertex list, not
    // assumed to be vertices 0 to 3 in turn.
    EXPECT_EQ(mesh.faces, (std::vector<std::int32_t>{quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]}));
    // There is one texture index for each of the six face indices, all zero, even though no
    // texture coordinates come with them.
    EXPECT_EQ(mesh.tFaces, std::vector<std::int32_t>(6, 0));
    EXPECT_TRUE(mesh.texCoords.empty());
    // The split exists only in the mesh that was read: the shape still has its single face of four
    // corners.
    EXPECT_EQ(plane.numPolygons(), 1);
    EXPECT_EQ(plane.faceCounts(), std::vector<int>{4});
    EXPECT_EQ(standin::UndoQueue::instance().size(), hostSteps);
}

// A plane of polygons and a surface plane, each 4 wide and 2 long in its shape's XZ plane, their
// transforms turned a quarter about X.
struct RayCase {
    std::string name;
    std::string shape;
    // Origin and direction are in the shape's own frame, so the turned transform has no part in
    // them.
    util::Vector3<double> origin;
    util::Vector3<double> direction;
    bool hits;
    // Counted in lengths of the direction, not in distance: from y = 3 along (0, -2, 0) the plane
    // y = 0 is reached at 3 / 2 = 1.5. On a miss neither this nor the normal is compared.
    double parameter;
    util::Vector3<double> normal;
};

void PrintTo(const RayCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class RayTest : public GeometryViewTest, public testing::WithParamInterface<RayCase> {
protected:
    void SetUp() override {
        GeometryViewTest::SetUp();
        // The surface's length is given as a ratio of its width: 4 * 0.5 = 2, the same as the
        // polygon plane's.
        runOk("polyPlane -n floor -w 4 -h 2 -sx 1 -sy 1; nurbsPlane -n ground -w 4 -lr 0.5");
        // The turn tells the frames apart: the object normal (0, 1, 0) would be (0, 0, 1) in the
        // world.
        runOk("setAttr floor.rx " + quarterTurn + "; setAttr ground.rx " + quarterTurn);
    }
};

TEST_P(RayTest, GivesTheHitAndWritesBothOutputsEvenOnAMiss) {
    const RayCase& ray = GetParam();
    View view = viewOf(ray.shape);
    CoreNode::Snapshot_Mesh* mesh = view->acquireMesh(0);
    ASSERT_NE(mesh, nullptr);
    // No valid answer is NaN, so an output that is still NaN after the call was not written. NaN
    // equals nothing, itself included, hence the isnan checks.
    const double unset = std::numeric_limits<double>::quiet_NaN();
    double parameter = unset;
    util::Vector3<double> normal(unset, unset, unset);
    EXPECT_EQ(mesh->intersectRay(ray.origin, ray.direction, &parameter, &normal), ray.hits ? 1 : 0);
    EXPECT_FALSE(std::isnan(parameter));
    EXPECT_FALSE(std::isnan(normal.x) || std::isnan(normal.y) || std::isnan(normal.z));
    if (ray.hits) {
        EXPECT_NEAR(parameter, ray.parameter, 1e-6);
        EXPECT_NEAR(normal.x, ray.normal.x, 1e-6);
        EXPECT_NEAR(normal.y, ray.normal.y, 1e-6);
        EXPECT_NEAR(normal.z, ray.normal.z, 1e-6);
    }
    // Either output may be left out: with null pointers the ray must give the same hit or miss.
    EXPECT_EQ(mesh->intersectRay(ray.origin, ray.direction, nullptr, nullptr), ray.hits ? 1 : 0);
    view->release(mesh);
}

// The limit of 1000 applies to the ray parameter, not the distance: from 1800 up the parameter is
// 1800 / 2 = 900 and hits, from 2500 it is 1250 and misses. The other misses start at x = 3,
// beyond the half width of 2.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayTest,
    testing::Values(
        RayCase{"APolygonHitGivesTheRayParameterAndAnObjectNormal",
                "floorShape",
                {1, 3, 0.5},
                {0, -2, 0},
                true,
                1.5,
                {0, 1, 0}},
        RayCase{"APolygonHitWithin1000Counts", "floorShape", {0, 1800, 0}, {0, -2, 0}, true, 900, {0, 1, 0}},
        RayCase{"APolygonHitBeyond1000Misses", "floorShape", {0, 2500, 0}, {0, -2, 0}, false, 0, {}},
        RayCase{"APolygonMiss", "floorShape", {3, 3, 0}, {0, -1, 0}, false, 0, {}},
        // The surface answers as the polygon test does: the ray parameter and a normal in its frame.
        RayCase{"ASurfaceHitGivesTheRayParameterAndAnObjectNormal",
                "groundShape",
                {1, 3, 0.5},
                {0, -2, 0},
                true,
                1.5,
                {0, 1, 0}},
        RayCase{"ASurfaceMiss", "groundShape", {3, 3, 0}, {0, -1, 0}, false, 0, {}}),
    [](const testing::TestParamInfo<RayCase>& info) { return info.param.name; });

TEST_F(GeometryViewTest, EachObjectGivesOnlyTheViewsOfItsKind) {
    CMayaNode* body = nodeOf(createProbe(), "body");
    runOk("polyPlane -n floor; nurbsPlane -n ground");
    View floor = viewOf("floorShape");
    View ground = viewOf("groundShape");
    EXPECT_EQ(body->acquireHelper(), nullptr);
    EXPECT_EQ(body->acquireMesh(0), nullptr);
    EXPECT_EQ(ground->acquireHelper(), nullptr);
    CoreNode::Snapshot_Helper* helper = floor->acquireHelper();
    EXPECT_NE(helper, nullptr);
    floor->release(helper);
    // A released helper view is lent again: the second call gives the same pointer, and needs a
    // release of its own.
    EXPECT_EQ(floor->acquireHelper(), helper);
    floor->release(helper);
    CoreNode::Snapshot_Mesh* polygons = floor->acquireMesh(0);
    CoreNode::Snapshot_Mesh* surface = ground->acquireMesh(0);
    EXPECT_NE(dynamic_cast<CMayaNode::CMayaSnapshot_MeshPoly*>(polygons), nullptr);
    EXPECT_NE(dynamic_cast<CMayaNode::CMayaSnapshot_MeshNurbs*>(surface), nullptr);
    floor->release(polygons);
    ground->release(surface);
}

// Looks the shader up anew on each call, so the colour is that of the lambert the shape has at
// that moment.
MColor lambertColor(const MDagPath& shape) {
    return MFnLambertShader(CColorRestoreObj::findLambert(shape)).color();
}

TEST_F(GeometryViewTest, EachColourChangeIsUndoneInItsOwnBracket) {
    CMayaNode* marker = nodeOf(createProbe(), "marker");
    const MColor first = lambertColor(marker->getPath());
    CoreNode::Snapshot_Helper* helper = marker->acquireHelper();
    // Two brackets make two steps: the first undo goes back to red, the second to the starting
    // colour, and one redo to red again. 0.25 is exact in a float, so the colours can be compared
    // for equality.
    for (const MColor& colour : {MColor(1, 0, 0), MColor(0, 0.25f, 1)}) {
        adaptor().beginUndo("colour");
        helper->setColor(colour.r, colour.g, colour.b);
        adaptor().acceptUndo();
        EXPECT_EQ(lambertColor(marker->getPath()), colour);
    }
    marker->release(helper);
    runOk("undo");
    EXPECT_EQ(lambertColor(marker->getPath()), MColor(1, 0, 0));
    runOk("undo");
    EXPECT_EQ(lambertColor(marker->getPath()), first);
    runOk("redo");
    EXPECT_EQ(lambertColor(marker->getPath()), MColor(1, 0, 0));
}

TEST_F(GeometryViewTest, AShapeWithoutALambertKeepsItsLookAndRecordsNothing) {
    runOk("polyCube -n crate");
    View crate = viewOf("crateShape");
    CoreNode::Snapshot_Helper* helper = crate->acquireHelper();
    const std::size_t units = UndoManagement::instance()->unitCount();
    adaptor().beginUndo("colour");
    helper->setColor(1, 0, 0);
    helper->setWireframeMode(true);
    helper->setBackCull(true);
    adaptor().acceptUndo();
    crate->release(helper);
    // A bracket in which nothing was recorded leaves neither a unit nor a host entry once
    // accepted.
    EXPECT_EQ(UndoManagement::instance()->unitCount(), units);
    EXPECT_TRUE(hostEntries.empty());
}

// A curve of length 10 whose first segment is 2 long: its middle by length lies on the second segment.
TEST_F(GeometryViewTest, ACurveIsWalkedByFractionsOfItsLength) {
    MPointArray points;
    for (const MPoint& point : {MPoint(0, 0, 0), MPoint(2, 0, 0), MPoint(2, 8, 0)}) {
        points.append(point);
    }
    MFnNurbsCurve made;
    made.create(points, MDoubleArray(3, 0.0), 1, MFnNurbsCurve::kOpen, false, false);
    View curve(new CMayaNode(static_cast<CoreNode*>(nullptr), made.dagPath()));
    CoreNode::Snapshot_Shape* shape = curve->acquireShape(0);
    ASSERT_NE(shape, nullptr);
    // The segments are 2 and 8 long, 10 together.
    EXPECT_DOUBLE_EQ(shape->getLength(), 10);
    // Half the length is 5: 2 along the first segment and 3 up the second, so (2, 3, 0). A tenth
    // is 1, still on the first segment.
    EXPECT_EQ(shape->getPosition(0.5), util::Vector3<double>(2, 3, 0));
    EXPECT_EQ(shape->getPosition(0.1), util::Vector3<double>(1, 0, 0));
    EXPECT_EQ(shape->getPosition(1), util::Vector3<double>(2, 8, 0));
    EXPECT_EQ(shape->getTangent(0.1), util::Vector3<double>(1, 0, 0));
    // Tangents have length 1 on both segments, although one is four times as long as the other.
    EXPECT_EQ(shape->getTangent(0.5), util::Vector3<double>(0, 1, 0));
    EXPECT_EQ(shape->getSegments(), 1);
    // The curve counts as one segment despite its corner, and choosing segment 3 leaves the
    // current one at 0.
    shape->setSegment(3);
    EXPECT_EQ(shape->getSegment(), 0);
    curve->release(shape);
    runOk("polyCube -n crate");
    View crate = viewOf("crateShape");
    // An object that is no curve still gives a shape view, of length 0, where acquireMesh gives
    // null for the wrong kind. It has to be released like any other.
    CoreNode::Snapshot_Shape* none = crate->acquireShape(0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getLength(), 0);
    crate->release(none);
}

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
