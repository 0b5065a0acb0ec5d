/*
 * Measures a NURBS curve by arc length: a fraction of the total length is turned into a curve
 * parameter, and the position or tangent is evaluated there.
 */
#include "adaptors/maya/nodes/CMayaSnapshotShape.h"

namespace kiv::mrl::adaptor::maya {

namespace {

constexpr double lengthTolerance = 0.001;

} // namespace

double CMayaNode::CMayaSnapshot_Shape::getLength() {
    return curve.length(lengthTolerance);
}

// On a curve of length 8, the fraction 0.25 gives the parameter found 2 units along it.
double CMayaNode::CMayaSnapshot_Shape::parameterAt(double fraction) {
    return curve.findParamFromLength(getLength() * fraction);
}

util::Vector3<double> CMayaNode::CMayaSnapshot_Shape::getPosition(double fraction) {
    MPoint point;
    curve.getPointAtParam(parameterAt(fraction), point, MSpace::kObject);
    return {point.x, point.y, point.z};
}

util::Vector3<double> CMayaNode::CMayaSnapshot_Shape::getTangent(double fraction) {
    const MVector tangent = curve.tangent(parameterAt(fraction), MSpace::kObject);
    return {tangent.x, tangent.y, tangent.z};
}

} // namespace kiv::mrl::adaptor::maya
