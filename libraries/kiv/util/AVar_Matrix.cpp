#include "kiv/util/AVar_Matrix.h"

#include "kiv/util/Quat.h"
#include "kiv/util/RotationVector.h"

namespace kiv::util {

namespace {

// The stored transforms were blended in single precision at these two points; rounding the same way keeps
// replayed takes identical.
double toSingle(double value) {
    return static_cast<float>(value);
}

Quat<double> rotationWithPositiveW(const Matrix<double>& matrix) {
    Quat<double> rotation;
    rotation = matrix;
    return rotation.w < 0 ? -rotation : rotation;
}

Quat<double> blendRotation(const Matrix<double>& a, const Matrix<double>& b, double f) {
    const Quat<double> q1 = rotationWithPositiveW(a);
    const Quat<double> q2 = rotationWithPositiveW(b);
    Quat<double> difference = q2 * q1.conjugate();
    if (difference.w < 0) {
        difference = -difference;
    }
    const Quat<double> partial = fromRotationVector(toRotationVector(difference) * f);
    const Quat<double> blended = partial * q1;
    return blended.w < 0 ? -blended : blended;
}

} // namespace

AVar_Matrix<double>::Key AVar_Matrix<double>::interpolate(const Key& a, const Key& b, double t) const {
    const double f = toSingle((t - a.time) / toSingle(b.time - a.time));
    Matrix<double> result = blendRotation(a.value, b.value, f).getTransform();
    const Vector3<double> t1 = a.value.getTranslation();
    const Vector3<double> t2 = b.value.getTranslation();
    result.setTranslation(t1 + (t2 - t1) * f);
    result.m[3] = result.m[7] = result.m[11] = 0;
    result.m[15] = 1;
    for (int column = 0; column < 3; ++column) {
        const double scaleA = a.value.getAxis(column).getLength();
        const double scaleB = b.value.getAxis(column).getLength();
        const double scale = toSingle((scaleB - scaleA) * f + scaleA);
        result.setAxis(column, result.getAxis(column).normalized() * scale);
    }
    return Key{t, result};
}

} // namespace kiv::util
