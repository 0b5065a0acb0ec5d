/*
 * Runs script commands such as nurbsPlane, polyPlane, curve, parent and undo in a scene, then
 * reads the outcome back through function sets attached to the named nodes. The helpers from the
 * fixture carry the flow: run gives success or failure, resultOf gives the result as text, and
 * objectNamed and pathNamed lead from a name to the node. Script state builds up within a test, so
 * the undo counts and the numbered default names depend on the commands that ran before them.
 * Several checks tell a plain miss from a refused call by looking at the status as well as the
 * returned value.
 */
#include "SceneFixture.h"
#include "SceneSnapshot.h"

#include <maya/MDGModifier.h>
#include <maya/MFnMesh.h>
#include <maya/MFnNurbsCurve.h>
#include <maya/MFnNurbsSurface.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using GeometryCommandsTest = SceneFixture;

// Compares within 1e-12 because a quarter turn given as 1.5707963267948966 leaves a cosine near
// 6e-17 instead of zero, which an exact comparison would reject. The components are printed on
// failure.
void expectVector(const MVector& actual, const MVector& expected) {
    EXPECT_TRUE(actual.isEquivalent(expected, 1e-12))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// The plane lies in the shape's XZ plane; its transform turns it a quarter about X, so that its normal
// points along +Z in the world while the ray test stays in the shape's own space.
TEST_F(GeometryCommandsTest, ARayMeetsAPlaneSurfaceInItsOwnSpaceAndTheNormalTurnsWithIt) {
    // Width 4 and length ratio 0.5 give a patch 4 by 2, so x runs from -2 to 2 and z from -1 to 1
    // in the shape's own space.
    EXPECT_EQ(resultOf("nurbsPlane -w 4 -lr 0.5"), "nurbsPlane1 nurbsPlaneShape1");
    ASSERT_TRUE(run("setAttr nurbsPlane1.rx 1.5707963267948966; setAttr nurbsPlane1.t 0 0 7"));
    EXPECT_EQ(resultOf("ls -type nurbsSurface"), "nurbsPlaneShape1");
    MFnNurbsSurface surface(objectNamed("nurbsPlaneShape1"));
    EXPECT_EQ(surface.numCVsInU(), 2);
    EXPECT_EQ(surface.numCVsInV(), 2);
    // The start values of -1 lie outside what a hit can give here, so an output that is not
    // written shows up in the checks below.
    double u = -1, v = -1, distance = -1;
    MPoint hit;
    ASSERT_TRUE(surface.intersect(MPoint(1, 3, 0.5), MVector(0, -2, 0), u, v, hit, 1.0, MSpace::kObject, true,
                                  &distance));
    // The direction has length 2, yet the distance is 3: it is measured in units of length, not in
    // multiples of the direction, which would give 1.5.
    EXPECT_DOUBLE_EQ(distance, 3);
    // u grows with x, so x = 1 gives (1 + 2) / 4 = 0.75. v grows towards -z, so z = 0.5 gives (1 -
    // 0.5) / 2 = 0.25. These two directions also make the normal +Y.
    EXPECT_DOUBLE_EQ(u, 0.75);
    EXPECT_DOUBLE_EQ(v, 0.25);
    EXPECT_TRUE(hit.isEquivalent(MPoint(1, 0, 0.5)));
    expectVector(surface.normal(u, v), MVector(0, 1, 0));
    expectVector(surface.normal(u, v, MSpace::kWorld), MVector(0, 0, 1));
    // x = 3 is beyond the half width of 2, so the ray passes beside the patch.
    EXPECT_FALSE(surface.intersect(MPoint(3, 3, 0), MVector(0, -1, 0), u, v, hit));
    MStatus status;
    // The same ray that hits in object space is refused in world space. The false result alone
    // would look like a miss; the failing status sets it apart.
    EXPECT_FALSE(surface.intersect(MPoint(1, 3, 0.5), MVector(0, -1, 0), u, v, hit, 1.0, MSpace::kWorld,
                                   false, nullptr, false, nullptr, &status));
    EXPECT_FALSE(status);
    // The three undos take back the two setAttr commands and then the creation itself.
    ASSERT_TRUE(run("undo; undo; undo"));
    EXPECT_EQ(resultOf("ls -type nurbsSurface"), "");
    EXPECT_FALSE(run("nurbsPlane -lr 0"));
}

// A mesh shape answers ray tests and nearest normals in its own space, and a function set without
// a mesh refuses both.
TEST_F(GeometryCommandsTest, ARayMeetsAPolygonPlaneInItsOwnSpace) {
    // Two subdivisions along x split the plane at x = 0: face 0 covers -5 to 0 and face 1 covers 0
    // to 5. With the transform at height 100, a ray going down from y = 5 meets the plane only if
    // the transform is left out.
    ASSERT_TRUE(run("polyPlane -w 10 -h 10 -sx 2 -sy 1 -n ground; setAttr ground.ty 100"));
    MFnMesh mesh(pathNamed("groundShape"));
    MFloatPoint hitPoint;
    float parameter = -1;
    int face = -1;
    // Each call reuses the captured hitPoint, parameter and face, so their values have to be
    // checked before the next ray is cast.
    const auto rayDown = [&](float x, MSpace::Space space, MStatus* status) {
        return mesh.closestIntersection(MFloatPoint(x, 5, 1), MFloatVector(0, -1, 0), nullptr, nullptr, false,
                                        space, 1000, false, nullptr, hitPoint, &parameter, &face, nullptr,
                                        nullptr, nullptr, 1e-6f, status);
    };
    MStatus status;
    ASSERT_TRUE(rayDown(3, MSpace::kObject, &status));
    EXPECT_TRUE(status);
    EXPECT_FLOAT_EQ(parameter, 5);
    EXPECT_EQ(face, 1);
    // x = 7 is outside the half width of 5. A miss is a successful call with a false result,
    // whereas the unsupported space below also fails the status.
    EXPECT_FALSE(rayDown(7, MSpace::kObject, &status));
    EXPECT_TRUE(status);
    EXPECT_FALSE(rayDown(3, MSpace::kWorld, &status));
    EXPECT_EQ(status, MStatus::kNotImplemented);
    MVector normal;
    int polygon = -1;
    // The point is below the plane, but the normal is still +Y: it belongs to the nearest face and
    // does not turn towards the point.
    ASSERT_TRUE(mesh.getClosestNormal(MPoint(-3, -2, 0), normal, MSpace::kObject, &polygon));
    expectVector(normal, MVector(0, 1, 0));
    EXPECT_EQ(polygon, 0);
    EXPECT_EQ(mesh.getClosestNormal(MPoint(), normal, MSpace::kWorld), MStatus::kNotImplemented);

    MFnMesh empty;
    EXPECT_FALSE(empty.closestIntersection(MFloatPoint(3, 5, 1), MFloatVector(0, -1, 0), nullptr, nullptr,
                                           false, MSpace::kObject, 1000, false, nullptr, hitPoint, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, 1e-6f, &status));
    EXPECT_EQ(status, MStatus::kInvalidParameter);
    EXPECT_EQ(empty.getClosestNormal(MPoint(), normal), MStatus::kInvalidParameter);

    // A path to the transform is no mesh: the function set lets go of the mesh it had.
    EXPECT_EQ(mesh.setObject(pathNamed("ground")), MStatus::kInvalidParameter);
    // A refused setObject leaves the function set empty, so a caller cannot go on using the
    // earlier mesh. Attaching a valid shape path afterwards makes it usable again.
    EXPECT_TRUE(mesh.object().isNull());
    EXPECT_EQ(mesh.setObject(MDagPath()), MStatus::kInvalidParameter);
    EXPECT_TRUE(mesh.setObject(pathNamed("groundShape")));
    EXPECT_EQ(mesh.object(), objectNamed("groundShape"));
}

// A shape's parent is its transform, a transform at the top has the world above it, and a function
// set without a node has no parents or children.
TEST_F(GeometryCommandsTest, ParentsLeadFromTheShapeToTheWorld) {
    // The result is the chain holder, ground, groundShape, which the checks below climb one step
    // at a time.
    ASSERT_TRUE(run("polyPlane -n ground; createNode transform -n holder; parent ground holder"));
    MStatus status;
    const MFnDagNode shape(objectNamed("groundShape"));
    EXPECT_EQ(shape.parentCount(&status), 1u);
    EXPECT_EQ(shape.parent(0, &status), objectNamed("ground"));
    EXPECT_TRUE(status);
    // The shape has one parent, at index 0, so index 1 is past the end and gives a null object
    // with a failing status.
    EXPECT_TRUE(shape.parent(1, &status).isNull());
    EXPECT_FALSE(status);
    const MFnDagNode holder(objectNamed("holder"));
    EXPECT_EQ(holder.childCount(), 1u);
    // Neither side names the world node: one climbs from the top transform, the other asks a
    // function set without a node for the root.
    EXPECT_EQ(MFnDagNode(holder.parent(0)).object(), MFnDagNode().dagRoot());
    EXPECT_EQ(pathNamed("groundShape").transform(&status), objectNamed("ground"));
    EXPECT_TRUE(status);

    const MFnDagNode empty;
    // Zero is also a proper count for a node without children, so the failing status is what tells
    // an empty function set from such a node.
    EXPECT_EQ(empty.parentCount(&status), 0u);
    EXPECT_FALSE(status);
    EXPECT_TRUE(empty.parent(0, &status).isNull());
    EXPECT_FALSE(status);
    EXPECT_EQ(empty.childCount(&status), 0u);
    EXPECT_FALSE(status);
}

// A path's transform is its node when that is a transform, else the transform above it, read afresh
// after the shape moves to another transform and after a delete and its undo; the path of a deleted
// node and the world's path have none.
TEST_F(GeometryCommandsTest, APathsTransformFollowsItsShape) {
    ASSERT_TRUE(run("polyPlane -n ground; createNode transform -n holder"));
    // This one path object is kept through every move, delete and undo below. Fetching it again by
    // name would no longer test that it follows its node.
    const MDagPath shape = pathNamed("groundShape");
    MStatus status;
    EXPECT_EQ(pathNamed("holder").transform(&status), objectNamed("holder"));
    EXPECT_TRUE(status);
    // The shape itself changes parent here, not its transform, so ground stays behind without it.
    ASSERT_TRUE(run("parent -relative groundShape holder"));
    EXPECT_EQ(shape.transform(&status), objectNamed("holder"));
    EXPECT_TRUE(status);
    ASSERT_TRUE(run("delete groundShape"));
    EXPECT_TRUE(shape.transform(&status).isNull());
    EXPECT_EQ(status, MStatus::kInvalidParameter);
    ASSERT_TRUE(run("undo"));
    EXPECT_EQ(shape.transform(&status), objectNamed("holder"));
    EXPECT_TRUE(status);
    // The first undo brought back the deleted shape under holder; this one takes back the parent
    // command and returns the shape to ground.
    ASSERT_TRUE(run("undo"));
    EXPECT_EQ(shape.transform(), objectNamed("ground"));

    MDagPath world;
    ASSERT_TRUE(MDagPath::getAPathTo(MFnDagNode().dagRoot(), world));
    EXPECT_TRUE(world.transform(&status).isNull());
    EXPECT_EQ(status, MStatus::kInvalidParameter);
}

// Four points fill a grid of 2 by 2. Three knots along V at degree one would call for three rows,
// or six points, so the first create is refused; the second is refused for its degree of 3.
TEST_F(GeometryCommandsTest, OnlyOpenDegreeOneSurfacesWithAFullGridAreMade) {
    MPointArray points;
    for (const MPoint& point : {MPoint(0, 0, 0), MPoint(0, 0, 1), MPoint(1, 0, 0), MPoint(1, 0, 1)})
        points.append(point);
    const MDoubleArray knots(2, 0.0);
    MFnNurbsSurface surface;
    MStatus status;
    surface.create(points, knots, MDoubleArray(3, 0.0), 1, 1, MFnNurbsSurface::kOpen, MFnNurbsSurface::kOpen,
                   false, MObject::kNullObj, &status);
    EXPECT_FALSE(status);
    surface.create(points, knots, knots, 3, 3, MFnNurbsSurface::kOpen, MFnNurbsSurface::kOpen, false,
                   MObject::kNullObj, &status);
    EXPECT_FALSE(status);
    // A refused create must leave no half-made node in the scene.
    EXPECT_EQ(resultOf("ls -type nurbsSurface"), "");
    const MObject made = surface.create(points, knots, knots, 1, 1, MFnNurbsSurface::kOpen,
                                        MFnNurbsSurface::kOpen, false, MObject::kNullObj, &status);
    ASSERT_TRUE(status);
    // With a null parent, the returned object is the new transform, while the function set is
    // attached to the surface and can be asked for its normal.
    EXPECT_TRUE(made.hasFn(MFn::kTransform));
    // The points run along V first: the second one differs from the first in z. U therefore points
    // along +X and V along +Z, and their cross product is -Y.
    expectVector(surface.normal(0.5, 0.5), MVector(0, -1, 0));
}

TEST_F(GeometryCommandsTest, DuplicatingAShapeCopiesItsTransform) {
    ASSERT_TRUE(run("nurbsPlane -n ground; setAttr ground.ty 2"));
    // Naming the shape duplicates the transform above it as well, and the result is the name of
    // the new transform.
    EXPECT_EQ(resultOf("duplicate groundShape"), "ground1");
    EXPECT_EQ(resultOf("ls -type nurbsSurface"), "groundShape groundShape1");
    EXPECT_EQ(resultOf("getAttr ground1.ty"), "2");
    MFnNurbsSurface copy(objectNamed("groundShape1"));
    double u = 0, v = 0;
    MPoint hit;
    // The ray starts at y = 1, below the copied height of 2, so going down it can hit only when
    // the test runs in the copy's own space.
    EXPECT_TRUE(copy.intersect(MPoint(0, 1, 0), MVector(0, -1, 0), u, v, hit));
}

TEST_F(GeometryCommandsTest, CreateInPlaceReplacesTheGeometryOfTheSameShape) {
    ASSERT_TRUE(run("polyPlane -n floor -sx 1 -sy 1"));
    MFnMesh mesh(objectNamed("floorShape"));
    MPointArray points;
    for (const MPoint& point : {MPoint(0, 0, 0), MPoint(1, 0, 0), MPoint(0, 1, 0)})
        points.append(point);
    MIntArray counts;
    counts.append(3);
    MIntArray connects;
    for (int index : {0, 1, 2})
        connects.append(index);
    ASSERT_TRUE(mesh.createInPlace(3, 1, points, counts, connects));
    EXPECT_EQ(mesh.numVertices(), 3);
    EXPECT_EQ(mesh.numPolygons(), 1);
    // Still one mesh under the old name: the geometry was replaced without making a second shape.
    EXPECT_EQ(resultOf("ls -type mesh"), "floorShape");
    // Index 7 is out of range for three points. The refused calls must leave the triangle from the
    // earlier call in place.
    connects[2] = 7;
    EXPECT_FALSE(mesh.createInPlace(3, 1, points, counts, connects));
    EXPECT_FALSE(mesh.createInPlace(4, 1, points, counts, connects));
    EXPECT_EQ(mesh.numVertices(), 3);
}

// A mesh edit is taken back only while the mesh is as the edit left it: an edit made over it since stays.
TEST_F(GeometryCommandsTest, UndoingAMeshEditKeepsTheEditsMadeOverIt) {
    // Two quads become four triangles, so the polygon count tells which edit the mesh currently
    // shows.
    ASSERT_TRUE(run("polyPlane -n floor -sx 2 -sy 1"));
    MFnMesh mesh(objectNamed("floorShape"));
    MDGModifier triangulation;
    triangulation.commandToExecute("polyTriangulate -ch 1 |floor|floorShape;");
    ASSERT_TRUE(triangulation.doIt());
    EXPECT_EQ(mesh.numPolygons(), 4);
    ASSERT_TRUE(triangulation.undoIt());
    EXPECT_EQ(mesh.numPolygons(), 2);
    ASSERT_TRUE(triangulation.doIt());
    MDGModifier faces;
    faces.commandToExecute("delete |floor|floorShape.f[1:3];");
    ASSERT_TRUE(faces.doIt());
    // The undo reports success although it changes nothing: one face is left by the delete, and
    // restoring the two quads here would throw that later edit away.
    ASSERT_TRUE(triangulation.undoIt());
    EXPECT_EQ(mesh.numPolygons(), 1);
    // The delete is the latest edit, so it can be undone, and it returns the four triangles it
    // started from, not the two quads.
    ASSERT_TRUE(faces.undoIt());
    EXPECT_EQ(mesh.numPolygons(), 4);
}

// The script line keeps the points as the curve's CVs; one undo removes the curve with its transform.
TEST_F(GeometryCommandsTest, ACurveLineMakesAnOpenPolylineUnderANewTransform) {
    EXPECT_EQ(resultOf("curve -d 1 -p 0 0 0 -p 10 0 0 -p 10 -2.5 4 -n rail"), "rail railShape");
    MFnNurbsCurve curve(objectNamed("railShape"));
    ASSERT_EQ(curve.numCVs(), 3);
    MPointArray points;
    ASSERT_TRUE(curve.getCVs(points));
    EXPECT_TRUE(points[2].isEquivalent(MPoint(10, -2.5, 4)));
    // The first segment is 10 long; the second goes from (10, 0, 0) to (10, -2.5, 4) and adds the
    // root of 6.25 + 16.
    EXPECT_DOUBLE_EQ(curve.length(), 10 + std::sqrt(2.5 * 2.5 + 16));
    EXPECT_EQ(resultOf("curve -p 1 1 1 -p 2 2 2"), "curve1 curveShape1");
    ASSERT_TRUE(run("undo; undo"));
    EXPECT_EQ(resultOf("ls -type nurbsCurve"), "");
}

TEST_F(GeometryCommandsTest, ACurveLineRefusesOtherDegreesTooFewPointsAndWords) {
    // In turn: a degree of 3, a single point, a word in place of a number, and a point with two
    // coordinates.
    for (const char* line : {"curve -d 3 -p 0 0 0 -p 1 0 0", "curve -p 0 0 0", "curve -d 1 -p 0 0 x -p 1 0 0",
                             "curve -d 1 -p 0 0"}) {
        EXPECT_FALSE(run(line)) << line;
    }
    EXPECT_EQ(resultOf("ls -type nurbsCurve"), "");
}

} // namespace

namespace {

// The extent of a mesh's points along x, y and z, in centimetres.
MVector meshExtent(const MDagPath& shape) {
    MPointArray points;
    MFnMesh(shape).getPoints(points);
    // Starting from the first point keeps the origin out of the extent when the mesh does not
    // reach it. The mesh must have at least one point.
    MVector low(points[0].x, points[0].y, points[0].z);
    MVector high = low;
    for (unsigned int index = 1; index < points.length(); ++index) {
        const MPoint& point = points[index];
        low = MVector(std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z));
        high = MVector(std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z));
    }
    return high - low;
}

// Sizes given to a new shape, and its default sizes, are in the scene's linear unit.
TEST_F(GeometryCommandsTest, ShapeSizesAreInTheScenesLinearUnit) {
    // With metres set, 2 by 3 becomes 200 by 300 cm and the cube's default edge of 1 becomes 100
    // cm. The plane's height option runs along z.
    ASSERT_TRUE(run("currentUnit -linear m; polyPlane -w 2 -h 3 -sx 1 -sy 1 -n plane; polyCube -n cube; "
                    "polyCube -w 0.5 -h 2 -d 4 -n box"));
    // In millimetres the width of 10 is 1 cm and the two default edges are 0.1 cm. Going back to
    // centimetres must not resize the shapes already made.
    ASSERT_TRUE(run("currentUnit -linear mm; polyCube -w 10 -n small; currentUnit -linear cm"));
    expectVector(meshExtent(pathNamed("planeShape")), MVector(200, 0, 300));
    expectVector(meshExtent(pathNamed("cubeShape")), MVector(100, 100, 100));
    expectVector(meshExtent(pathNamed("boxShape")), MVector(50, 200, 400));
    expectVector(meshExtent(pathNamed("smallShape")), MVector(1, 0.1, 0.1));
}

} // namespace
