#include "common/GroundBasePlane.h"

#include "common/RigMath.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;

Quat turnedUpTowards(const Quat& rotation, const Vector3& normal) {
    const Vector3 up = rotation * Vector3(0, 1, 0);
    const double theta = std::acos(std::clamp(normal.dot(up), -1.0, 1.0));
    const Vector3 axis = up.cross(normal) * std::sin(theta / 2);
    Quat turned = rotation * Quat(axis.x, axis.y, axis.z, std::cos(theta / 2));
    if (turned.getLength() != 0) {
        turned /= turned.getLength();
    }
    return turned;
}

GroundBasePlane followTheGroundBasePlane(const GroundBasePlane& plane, const WheelBottoms& bottoms,
                                         const util::QTransform<double>& body) {
    const Vector3 back = bottoms.backRight + (bottoms.backLeft - bottoms.backRight) * 0.5;
    const Vector3 toFrontLeft = (bottoms.frontLeft - back).normalized();
    const Vector3 toFrontRight = (bottoms.frontRight - back).normalized();
    const Vector3 normal = toFrontRight.cross(toFrontLeft);
    const Vector3 point = pointAlongOntoPlane(body.translation, body.rotation * Vector3(0, -1, 0), back,
                                              bottoms.frontLeft, bottoms.frontRight, plane.point);
    return {turnedUpTowards(plane.rotation, normal), point};
}

} // namespace kiv::mrl::addon
