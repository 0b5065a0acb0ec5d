/*
 * Derives a ground plane from four wheel contact points and the body's pose. A take starts with
 * groundBasePlaneUnder, which builds the rotation directly from the wheels;
 * followTheGroundBasePlane then takes the previous plane and returns the next, so the result
 * depends on the frames before it.
 */
#include "common/GroundBasePlane.h"

#include "common/RigMath.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;

Quat turnedUpTowards(const Quat& rotation, const Vector3& normal) {
    const Vector3 up = rotation * Vector3(0, 1, 0);
    // Rounding can push the dot product of two unit vectors just past 1, where acos would give no
    // number.
    const double theta = std::acos(std::clamp(normal.dot(up), -1.0, 1.0));
    // The cross product is left unnormalised: for unit vectors its length is sin theta, which
    // shrinks the turn. At 10 degrees the vector part is 0.174 * 0.087 = 0.015, a turn of about
    // 1.7 degrees; at 90 degrees nothing is lost.
    const Vector3 axis = up.cross(normal) * std::sin(theta / 2);
    Quat turned = rotation * Quat(axis.x, axis.y, axis.z, std::cos(theta / 2));
    // The shrunken factor is not of unit length, about 0.996 at 10 degrees, so the product has to
    // be rescaled.
    if (turned.getLength() != 0) {
        turned /= turned.getLength();
    }
    return turned;
}

namespace {

Vector3 midway(const Vector3& a, const Vector3& b) {
    return b + (a - b) * 0.5;
}

} // namespace

Vector3 pointUnderTheBody(const WheelBottoms& bottoms, const util::QTransform<double>& body,
                          const Vector3& fallback) {
    return pointAlongOntoPlane(body.translation, body.rotation * Vector3(0, -1, 0),
                               midway(bottoms.backLeft, bottoms.backRight), bottoms.frontLeft,
                               bottoms.frontRight, fallback);
}

GroundBasePlane groundBasePlaneUnder(const WheelBottoms& bottoms, const util::QTransform<double>& body,
                                     const Vector3& fallback) {
    const Vector3 front = midway(bottoms.frontLeft, bottoms.frontRight);
    const Vector3 across = (bottoms.frontRight - front).normalized();
    const Vector3 along = (midway(bottoms.backLeft, bottoms.backRight) - front).normalized();
    util::Matrix<double> axes;
    axes.setAxis(0, across);
    axes.setAxis(1, along.cross(across));
    axes.setAxis(2, along);
    return {Quat(axes), pointUnderTheBody(bottoms, body, fallback)};
}

GroundBasePlane followTheGroundBasePlane(const GroundBasePlane& plane, const WheelBottoms& bottoms,
                                         const util::QTransform<double>& body) {
    const Vector3 back = midway(bottoms.backLeft, bottoms.backRight);
    const Vector3 toFrontLeft = (bottoms.frontLeft - back).normalized();
    const Vector3 toFrontRight = (bottoms.frontRight - back).normalized();
    // The order of the factors makes the normal point up: with the front toward -z, right (1, 0,
    // -1) cross left (-1, 0, -1) gives +y.
    const Vector3 normal = toFrontRight.cross(toFrontLeft);
    return {turnedUpTowards(plane.rotation, normal), pointUnderTheBody(bottoms, body, plane.point)};
}

} // namespace kiv::mrl::addon
