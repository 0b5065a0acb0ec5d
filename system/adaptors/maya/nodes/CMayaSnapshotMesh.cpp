#include "adaptors/maya/nodes/CMayaSnapshotMesh.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/nodes/MeshRayIndex.h"
#include "adaptors/maya/undo/CChangeMeshRestoreObj.h"

#include <maya/MDagModifier.h>
#include <maya/MFloatVector.h>
#include <maya/MFnMesh.h>
#include <maya/MFnNurbsSurface.h>
#include <maya/MIntArray.h>

#include <cstring>

namespace kiv::mrl::adaptor::maya {

namespace {

// The farthest a polygon hit may lie, in multiples of the direction.
constexpr double farthestHit = 1000.0f;
// Given to the host in single precision.
constexpr double polygonTolerance = 0.01f;
unsigned long rayTestCount = 0;
constexpr double surfaceTolerance = 1.0;

MayaAdaptorInterface& adaptor() {
    return *MayaAdaptorInterface::instance();
}

util::Vector3<double> toVector(const MVector& vector) {
    return {vector.x, vector.y, vector.z};
}

// The coordinates as the host's single-precision points and vectors carry them.
MeshRayIndex::FloatPoint inSinglePrecision(const util::Vector3<double>& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

MeshRayIndex::FloatPoint inSinglePrecision(const MeshRayIndex::Point& p) {
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

// A single-precision vector as the host's double one. Its own function, so that no optimizer folds
// its widening into the rounding before it (see MeshRayIndex::FloatPoint).
[[gnu::noinline]] MVector widened(const MFloatVector& v) {
    return MVector(v.x, v.y, v.z);
}

// The shape split into triangles, by a modifier whose undo gives the shape its faces back.
void triangulate(MDagModifier& modifier, const MDagPath& shape, bool history) {
    modifier.commandToExecute(MString("polyTriangulate -ch ") + (history ? 1 : 0) + " " +
                              shape.fullPathName() + ";");
    modifier.doIt();
}

} // namespace

util::CMesh CMayaNode::CMayaSnapshot_Mesh::getMesh() {
    util::CMesh mesh;
    getMesh(util::ReturnValue<util::CMesh>(mesh));
    return mesh;
}

bool CMayaNode::CMayaSnapshot_Mesh::getMesh(const util::ReturnValue<util::CMesh>& out) {
    MFnMesh fnMesh(shape);
    MDagModifier triangulation;
    triangulate(triangulation, shape, false);
    fnMesh.syncObject();
    const int vertexCount = fnMesh.numVertices();
    const int polygonCount = fnMesh.numPolygons();
    util::CMesh mesh;
    mesh.vertexes.resize(static_cast<std::size_t>(vertexCount));
    mesh.faces.resize(static_cast<std::size_t>(polygonCount) * 3);
    mesh.tFaces.assign(static_cast<std::size_t>(polygonCount) * 3, 0);
    for (int vertex = 0; vertex < vertexCount; ++vertex) {
        MPoint point;
        fnMesh.getPoint(vertex, point, MSpace::kObject);
        mesh.vertexes[static_cast<std::size_t>(vertex)] = {point.x, point.y, point.z};
    }
    for (int polygon = 0; polygon < polygonCount; ++polygon) {
        MIntArray corners;
        fnMesh.getPolygonVertices(polygon, corners);
        for (unsigned int corner = 0; corner < 3 && corner < corners.length(); ++corner) {
            mesh.faces[static_cast<std::size_t>(polygon) * 3 + corner] = corners[corner];
        }
    }
    triangulation.undoIt();
    // The triangulation went through the host's nodes, though it left the shape as it was.
    adaptor().noteSceneEdit();
    out = mesh;
    return true;
}

// The record keeps the geometry from before the triangulation, so that an undo gives back the faces
// the shape had.
void CMayaNode::CMayaSnapshot_Mesh::setMesh(const util::CMesh& mesh) {
    adaptor().beginUndo("setMesh");
    auto* change = new CChangeMeshRestoreObj(shape, mesh);
    MDagModifier triangulation;
    triangulate(triangulation, shape, true);
    MFnMesh(shape).syncObject();
    change->Do();
    adaptor().addUndo(change);
    triangulation.undoIt();
    adaptor().acceptUndo();
}

// The host's closestIntersection then its getClosestNormal at the hit point, answered from the
// shape's index: the same hit and normal from the few triangles near the ray.
int CMayaNode::CMayaSnapshot_MeshPoly::intersectRay(const util::Vector3<double>& origin,
                                                    const util::Vector3<double>& direction, double* parameter,
                                                    util::Vector3<double>* normal) {
    const MeshRayIndex& index = heldIndex.of(shape, polygonTolerance);
    const MeshRayIndex::FloatPoint from = inSinglePrecision(origin), along = inSinglePrecision(direction);
    if (!asksLastRaysNormal(index, from, along, normal != nullptr)) {
        ++rayTestCount;
        lastRay.index = &index;
        lastRay.origin = from;
        lastRay.direction = along;
        lastRay.found = index.intersect(from, along, farthestHit, lastRay.hit);
    }
    lastRay.normalAsked = normal != nullptr;
    const bool found = lastRay.found;
    const MeshRayIndex::Hit& hit = lastRay.hit;
    if (parameter) {
        *parameter = found ? static_cast<float>(hit.parameter) : 0.0f;
    }
    if (normal) {
        MeshRayIndex::Point closest{};
        if (!index.hasFaces()) {
            closest = {0.0, 0.0, 0.0};
        } else if (found) {
            closest = index.normalNear(inSinglePrecision(hit.point), hit);
        } else {
            closest = index.normalAtOrigin();
        }
        *normal = {closest[0], closest[1], closest[2]};
    }
    return found ? 1 : 0;
}

bool CMayaNode::CMayaSnapshot_MeshPoly::asksLastRaysNormal(const MeshRayIndex& index,
                                                            const MeshRayIndex::FloatPoint& origin,
                                                            const MeshRayIndex::FloatPoint& direction,
                                                            bool normalAsked) const {
    return normalAsked && !lastRay.normalAsked && lastRay.index == &index &&
           std::memcmp(lastRay.origin.data(), origin.data(), sizeof origin) == 0 &&
           std::memcmp(lastRay.direction.data(), direction.data(), sizeof direction) == 0;
}

unsigned long CMayaNode::CMayaSnapshot_MeshPoly::rayTests() {
    return rayTestCount;
}

int CMayaNode::CMayaSnapshot_MeshNurbs::intersectRay(const util::Vector3<double>& origin,
                                                     const util::Vector3<double>& direction, double* distance,
                                                     util::Vector3<double>* normal) {
    const MFnNurbsSurface surface(shape);
    double u = 0.0;
    double v = 0.0;
    double hitDistance = 0.0;
    MPoint hitPoint;
    const bool hit = surface.intersect(
        MPoint(origin.x, origin.y, origin.z),
        widened(MFloatVector(MVector(direction.x, direction.y, direction.z))),
        u, v, hitPoint, surfaceTolerance, MSpace::kObject, true, &hitDistance, false, nullptr);
    // Callers take the hit as origin + parameter × direction with the normal in the surface's own
    // frame, as the polygon test gives them; the surface answers a distance.
    if (distance) {
        const double length = direction.getLength();
        *distance = length > 0 ? hitDistance / length : hitDistance;
    }
    if (normal) {
        *normal = toVector(surface.normal(u, v, MSpace::kObject));
    }
    return hit ? 1 : 0;
}

} // namespace kiv::mrl::adaptor::maya
