/*
 * Converts between unit quaternions and rotation vectors by way of axis and angle.
 */
#include "kiv/util/RotationVector.h"

#include <cmath>

namespace kiv::util {

Vector3<double> toRotationVector(const Quat<double>& q) {
    const Quat<double> d = q.w < 0 ? -q : q;
    Vector3<double> axis(d.x, d.y, d.z);
    double angle = 0;
    if (std::fabs(d.w) <= 1) {
        angle = 2 * std::acos(d.w);
        if (angle != 0) {
            // For a unit quaternion the vector part has length sin(angle / 2), so this leaves a
            // unit axis; angle 0 would divide by zero.
            axis /= std::sin(angle / 2);
        }
    }
    return axis * angle;
}

Quat<double> fromRotationVector(const Vector3<double>& v) {
    const double length = v.getLength();
    if (length == 0) {
        return Quat<double>();
    }
    return Quat<double>::fromAxisAngle(v / length, length);
}

} // namespace kiv::util
