#include <maya/MFnNurbsSurface.h>

#include "NodeOf.h"
#include "StatusReport.h"

#include <standin/Evaluator.h>
#include <standin/NodeFactory.h>

using standin::Point3;
using standin::report;

namespace {

MStatus objectSpaceOnly() {
    return MStatus(MStatus::kNotImplemented, "rays meet surfaces in object space");
}

} // namespace

MFnNurbsSurface::MFnNurbsSurface(const MObject& object, MStatus* status) {
    const MStatus attached = setObject(object);
    if (status)
        *status = attached;
}

MFnNurbsSurface::MFnNurbsSurface(const MDagPath& path, MStatus* status) {
    const MStatus attached = MFnDagNode::setObject(path);
    if (status)
        *status = attached;
}

MObject MFnNurbsSurface::create(const MPointArray& controlVertices, const MDoubleArray& uKnotSequences,
                                const MDoubleArray& vKnotSequences, unsigned int degreeInU,
                                unsigned int degreeInV, Form formU, Form formV, bool,
                                const MObject& parentOrOwner, MStatus* status) {
    if (degreeInU != 1 || degreeInV != 1 || formU != kOpen || formV != kOpen)
        return report(status, MStatus(MStatus::kNotImplemented, "only open surfaces of degree 1 are kept"),
                      MObject());
    std::vector<Point3> points;
    for (unsigned int i = 0; i < controlVertices.length(); ++i)
        points.push_back({controlVertices[i].x, controlVertices[i].y, controlVertices[i].z});
    standin::SurfaceData surface(static_cast<int>(uKnotSequences.length()),
                                 static_cast<int>(vKnotSequences.length()), std::move(points));
    std::string error;
    if (!surface.isValid(&error))
        return report(status, MStatus(MStatus::kInvalidParameter, error), MObject());
    standin::CreatedNodes created;
    const MStatus prepared =
        standin::NodeFactory::prepare("nurbsSurface", std::string(), standin::nodeOf(parentOrOwner), created);
    if (!prepared)
        return report(status, prepared, MObject());
    created.node->surface() = std::move(surface);
    standin::NodeFactory::insert(created);
    setObject(MObject(created.node));
    return report(status, MStatus::kSuccess, MObject(created.result));
}

int MFnNurbsSurface::numCVsInU(MStatus* status) const {
    const auto node = standinNode();
    return node ? report(status, MStatus::kSuccess, node->surface().countU())
                : report(status, attachedStatus(), 0);
}

int MFnNurbsSurface::numCVsInV(MStatus* status) const {
    const auto node = standinNode();
    return node ? report(status, MStatus::kSuccess, node->surface().countV())
                : report(status, attachedStatus(), 0);
}

bool MFnNurbsSurface::intersect(const MPoint& rayStart, const MVector& rayDirection, double& u, double& v,
                                MPoint& intersection, double, MSpace::Space space, bool calculateDistance,
                                double* distance, bool, bool* wasExactHit, MStatus* status) const {
    const auto node = standinNode();
    if (!node)
        return report(status, attachedStatus(), false);
    if (space == MSpace::kWorld)
        return report(status, objectSpaceOnly(), false);
    standin::SurfaceHit hit;
    if (!node->surface().intersect({rayStart.x, rayStart.y, rayStart.z},
                                   {rayDirection.x, rayDirection.y, rayDirection.z}, hit))
        return report(status, MStatus::kSuccess, false);
    u = hit.u;
    v = hit.v;
    intersection = MPoint(hit.point[0], hit.point[1], hit.point[2]);
    if (calculateDistance && distance)
        *distance = intersection.distanceTo(rayStart);
    if (wasExactHit)
        *wasExactHit = true;
    return report(status, MStatus::kSuccess, true);
}

MVector MFnNurbsSurface::normal(double u, double v, MSpace::Space space, MStatus* status) const {
    const auto node = standinNode();
    if (!node)
        return report(status, attachedStatus(), MVector());
    const Point3 found = node->surface().normalAt(u, v);
    MVector normal(found[0], found[1], found[2]);
    if (space == MSpace::kWorld) {
        // Normals go through the inverse transpose, so that they stay square to a scaled surface.
        const MMatrix toWorld = standin::Evaluator::worldMatrix(*node, standin::Evaluator::currentSeconds());
        normal = (normal * toWorld.inverse().transpose()).normal();
    }
    return report(status, MStatus::kSuccess, normal);
}
