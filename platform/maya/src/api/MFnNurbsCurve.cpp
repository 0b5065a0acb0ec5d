#include <maya/MFnNurbsCurve.h>

#include "NodeOf.h"
#include "StatusReport.h"

#include <standin/Evaluator.h>
#include <standin/NodeFactory.h>

using standin::Point3;
using standin::report;

namespace {

MPoint toMPoint(const Point3& point) {
    return MPoint(point[0], point[1], point[2]);
}

MStatus objectSpaceOnly() {
    return MStatus(MStatus::kNotImplemented, "curves are read in object space");
}

} // namespace

MFnNurbsCurve::MFnNurbsCurve(const MObject& object, MStatus* status) {
    const MStatus attached = setObject(object);
    if (status)
        *status = attached;
}

MFnNurbsCurve::MFnNurbsCurve(const MDagPath& path, MStatus* status) {
    const MStatus attached = MFnDagNode::setObject(path);
    if (status)
        *status = attached;
}

MObject MFnNurbsCurve::create(const MPointArray& controlVertices, const MDoubleArray&, unsigned int degree,
                              Form form, bool, bool, const MObject& parentOrOwner, MStatus* status) {
    if (degree != 1 || form != kOpen)
        return report(status, MStatus(MStatus::kNotImplemented, "only open curves of degree 1 are kept"),
                      MObject());
    if (controlVertices.length() < 2)
        return report(status, MStatus(MStatus::kInvalidParameter, "a curve needs two control points"),
                      MObject());
    std::vector<Point3> points;
    for (unsigned int i = 0; i < controlVertices.length(); ++i)
        points.push_back({controlVertices[i].x, controlVertices[i].y, controlVertices[i].z});
    const auto parent = standin::nodeOf(parentOrOwner);
    standin::CreatedNodes created;
    const MStatus prepared = standin::NodeFactory::prepare("nurbsCurve", std::string(), parent, created);
    if (!prepared)
        return report(status, prepared, MObject());
    created.node->polyline() = standin::PolylineData(std::move(points));
    standin::NodeFactory::insert(created);
    setObject(MObject(created.node));
    return report(status, MStatus::kSuccess, MObject(created.result));
}

int MFnNurbsCurve::numCVs(MStatus* status) const {
    const auto node = standinNode();
    if (!node)
        return report(status, attachedStatus(), 0);
    return report(status, MStatus::kSuccess, static_cast<int>(node->polyline().points().size()));
}

MStatus MFnNurbsCurve::getCVs(MPointArray& controlVertices, MSpace::Space space) const {
    const auto node = standinNode();
    if (!node)
        return attachedStatus();
    if (space == MSpace::kWorld)
        return objectSpaceOnly();
    controlVertices.clear();
    for (const auto& point : node->polyline().points())
        controlVertices.append(toMPoint(point));
    return MStatus::kSuccess;
}

double MFnNurbsCurve::length(double, MStatus* status) const {
    const auto node = standinNode();
    if (!node)
        return report(status, attachedStatus(), 0.0);
    return report(status, MStatus::kSuccess, node->polyline().length());
}

double MFnNurbsCurve::findParamFromLength(double length, MStatus* status) const {
    const auto node = standinNode();
    if (!node)
        return report(status, attachedStatus(), 0.0);
    return report(status, MStatus::kSuccess, node->polyline().parameterAtLength(length));
}

MStatus MFnNurbsCurve::getPointAtParam(double parameter, MPoint& point, MSpace::Space space) const {
    const auto node = standinNode();
    if (!node)
        return attachedStatus();
    if (space == MSpace::kWorld)
        return objectSpaceOnly();
    point = toMPoint(node->polyline().pointAtParameter(parameter));
    return MStatus::kSuccess;
}

MVector MFnNurbsCurve::tangent(double parameter, MSpace::Space space, MStatus* status) const {
    const auto node = standinNode();
    if (!node)
        return report(status, attachedStatus(), MVector());
    if (space == MSpace::kWorld)
        return report(status, objectSpaceOnly(), MVector());
    const Point3 direction = node->polyline().tangentAtParameter(parameter);
    return report(status, MStatus::kSuccess, MVector(direction[0], direction[1], direction[2]));
}
