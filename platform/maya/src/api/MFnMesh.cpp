#include <maya/MFnMesh.h>

#include "NodeOf.h"
#include "StatusReport.h"

#include <standin/Evaluator.h>
#include <standin/MessageHub.h>
#include <standin/NodeFactory.h>
#include <standin/Scene.h>

#include <algorithm>
#include <vector>

using standin::MeshData;
using standin::Point3;
using standin::report;

namespace {

Point3 toPoint3(const MPoint& point) {
    return {point.x, point.y, point.z};
}

MPoint toMPoint(const Point3& point) {
    return MPoint(point[0], point[1], point[2]);
}

MStatus meshFrom(int numVertices, int numPolygons, const MPointArray& vertexArray,
                 const MIntArray& polygonCounts, const MIntArray& polygonConnects, MeshData& mesh) {
    if (numVertices != static_cast<int>(vertexArray.length()) ||
        numPolygons != static_cast<int>(polygonCounts.length()))
        return MStatus(MStatus::kInvalidParameter, "the counts do not match the arrays");
    std::vector<Point3> points;
    points.reserve(vertexArray.length());
    for (unsigned int i = 0; i < vertexArray.length(); ++i)
        points.push_back(toPoint3(vertexArray[i]));
    mesh = MeshData(std::move(points), polygonCounts.items(), polygonConnects.items());
    std::string error;
    if (!mesh.isValid(&error))
        return MStatus(MStatus::kInvalidParameter, error);
    return MStatus::kSuccess;
}

} // namespace

MFnMesh::MFnMesh(const MObject& object, MStatus* status) {
    const MStatus attached = setObject(object);
    if (status)
        *status = attached;
}

MFnMesh::MFnMesh(const MDagPath& path, MStatus* status) {
    const MStatus attached = MFnDagNode::setObject(path);
    if (status)
        *status = attached;
}

MObject MFnMesh::create(int numVertices, int numPolygons, const MPointArray& vertexArray,
                        const MIntArray& polygonCounts, const MIntArray& polygonConnects,
                        const MObject& parentOrOwner, MStatus* status) {
    MeshData mesh;
    const MStatus made =
        meshFrom(numVertices, numPolygons, vertexArray, polygonCounts, polygonConnects, mesh);
    if (!made)
        return report(status, made, MObject());
    const auto parent = standin::nodeOf(parentOrOwner);
    standin::CreatedNodes created;
    const MStatus prepared = standin::NodeFactory::prepare("mesh", std::string(), parent, created);
    if (!prepared)
        return report(status, prepared, MObject());
    created.node->mesh() = std::move(mesh);
    standin::NodeFactory::insert(created);
    setObject(MObject(created.node));
    return report(status, MStatus::kSuccess, MObject(created.result));
}

MStatus MFnMesh::createInPlace(int numVertices, int numPolygons, const MPointArray& vertexArray,
                               const MIntArray& polygonCounts, const MIntArray& polygonConnects) {
    const auto node = standinNode();
    if (!node)
        return attachedStatus();
    MeshData mesh;
    const MStatus made =
        meshFrom(numVertices, numPolygons, vertexArray, polygonCounts, polygonConnects, mesh);
    if (made) {
        node->mesh() = std::move(mesh);
        standin::MessageHub::instance().fireNodeDirty(node);
    }
    return made;
}

int MFnMesh::numVertices(MStatus* status) const {
    const auto node = standinNode();
    return node ? report(status, MStatus::kSuccess, node->mesh().numVertices())
                : report(status, attachedStatus(), 0);
}

int MFnMesh::numPolygons(MStatus* status) const {
    const auto node = standinNode();
    return node ? report(status, MStatus::kSuccess, node->mesh().numPolygons())
                : report(status, attachedStatus(), 0);
}

bool MFnMesh::worldSpaceAvailable(MSpace::Space space) const {
    return space != MSpace::kWorld || standinNode()->alive();
}

MStatus MFnMesh::getPoint(int vertexId, MPoint& point, MSpace::Space space) const {
    const auto node = standinNode();
    if (!node)
        return attachedStatus();
    if (vertexId < 0 || vertexId >= node->mesh().numVertices())
        return MStatus(MStatus::kInvalidParameter, "no vertex " + std::to_string(vertexId));
    if (!worldSpaceAvailable(space))
        return MStatus(MStatus::kInvalidParameter, "world space needs a mesh in the scene");
    point = toMPoint(node->mesh().points()[static_cast<size_t>(vertexId)]);
    if (space == MSpace::kWorld)
        point = point * standin::Evaluator::worldMatrix(*node, standin::Evaluator::currentSeconds());
    return MStatus::kSuccess;
}

MStatus MFnMesh::getPoints(MPointArray& points, MSpace::Space space) const {
    const auto node = standinNode();
    if (!node)
        return attachedStatus();
    points.clear();
    for (int i = 0; i < node->mesh().numVertices(); ++i) {
        MPoint point;
        const MStatus status = getPoint(i, point, space);
        if (!status)
            return status;
        points.append(point);
    }
    return MStatus::kSuccess;
}

MStatus MFnMesh::getPolygonVertices(int polygonId, MIntArray& vertexList) const {
    const auto node = standinNode();
    if (!node)
        return attachedStatus();
    if (polygonId < 0 || polygonId >= node->mesh().numPolygons())
        return MStatus(MStatus::kInvalidParameter, "no polygon " + std::to_string(polygonId));
    vertexList.clear();
    for (int index : node->mesh().polygonVertices(polygonId))
        vertexList.append(index);
    return MStatus::kSuccess;
}

int MFnMesh::addPolygon(const MPointArray& vertexArray, bool mergeVertices, double pointTolerance,
                        const MObject&, MStatus* status) {
    const auto node = standinNode();
    if (!node)
        return report(status, attachedStatus(), -1);
    if (vertexArray.length() < 3)
        return report(status, MStatus(MStatus::kInvalidParameter, "a polygon needs at least three corners"),
                      -1);
    std::vector<Point3> corners;
    for (unsigned int i = 0; i < vertexArray.length(); ++i)
        corners.push_back(toPoint3(vertexArray[i]));
    const int added = node->mesh().addPolygon(corners, mergeVertices, pointTolerance);
    standin::MessageHub::instance().fireNodeDirty(node);
    return report(status, MStatus::kSuccess, added);
}

MStatus MFnMesh::syncObject() {
    return attachedStatus();
}

MStatus MFnMesh::updateSurface() {
    return attachedStatus();
}

namespace {

// Each shading engine once per listing of the mesh, in the scene's order; from the mesh's own
// list of sets, without a walk over every engine.
void appendShadingEngines(const standin::Node& mesh, MObjectArray& shaders) {
    std::vector<standin::Node*> engines = mesh.liveSets();
    engines.erase(std::remove_if(engines.begin(), engines.end(),
                                 [](const standin::Node* set) { return !set->hasFn(MFn::kShadingEngine); }),
                  engines.end());
    std::sort(engines.begin(), engines.end(),
              [](const standin::Node* a, const standin::Node* b) { return a->sceneKey() < b->sceneKey(); });
    for (standin::Node* engine : engines)
        for (const standin::Node* set : mesh.sets())
            if (set == engine)
                shaders.append(MObject(engine->self()));
}

} // namespace

MStatus MFnMesh::getConnectedShaders(unsigned int, MObjectArray& shaders, MIntArray& indices) const {
    const auto node = standinNode();
    if (!node)
        return attachedStatus();
    shaders.clear();
    indices.clear();
    appendShadingEngines(*node, shaders);
    indices.setLength(static_cast<unsigned int>(node->mesh().numPolygons()));
    for (unsigned int i = 0; i < indices.length(); ++i)
        indices[i] = shaders.length() > 0 ? 0 : -1;
    return MStatus::kSuccess;
}

bool MFnMesh::closestIntersection(const MFloatPoint& raySource, const MFloatVector& rayDirection,
                                  const MIntArray*, const MIntArray*, bool, MSpace::Space space,
                                  float maxParam, bool testBothDirections, MMeshIsectAccelParams*,
                                  MFloatPoint& hitPoint, float* hitRayParam, int* hitFace, int* hitTriangle,
                                  float* hitBary1, float* hitBary2, float tolerance, MStatus* status) {
    const auto* const node = standin::nodePointerOf(object_);
    if (!node)
        return report(status, attachedStatus(), false);
    if (space == MSpace::kWorld)
        return report(status, MStatus(MStatus::kNotImplemented, "ray tests are made in object space"), false);
    standin::MeshHit hit;
    const bool found = node->mesh().closestIntersection({raySource.x, raySource.y, raySource.z},
                                                        {rayDirection.x, rayDirection.y, rayDirection.z},
                                                        maxParam, testBothDirections, tolerance, hit);
    if (found) {
        hitPoint = MFloatPoint(static_cast<float>(hit.point[0]), static_cast<float>(hit.point[1]),
                               static_cast<float>(hit.point[2]));
        if (hitRayParam)
            *hitRayParam = static_cast<float>(hit.parameter);
        if (hitFace)
            *hitFace = hit.face;
        if (hitTriangle)
            *hitTriangle = hit.triangle;
        if (hitBary1)
            *hitBary1 = static_cast<float>(hit.barycentric1);
        if (hitBary2)
            *hitBary2 = static_cast<float>(hit.barycentric2);
    }
    return report(status, MStatus::kSuccess, found);
}

MStatus MFnMesh::getClosestNormal(const MPoint& point, MVector& normal, MSpace::Space space,
                                  int* closestPolygon) {
    const auto* const node = standin::nodePointerOf(object_);
    if (!node)
        return attachedStatus();
    if (space == MSpace::kWorld)
        return MStatus(MStatus::kNotImplemented, "normals are found in object space");
    if (node->mesh().numPolygons() == 0)
        return MStatus(MStatus::kFailure, "the mesh has no faces");
    const Point3 found = node->mesh().closestNormal(toPoint3(point), closestPolygon);
    normal = MVector(found[0], found[1], found[2]);
    return MStatus::kSuccess;
}
