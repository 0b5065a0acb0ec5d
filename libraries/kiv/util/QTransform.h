#pragma once

#include "kiv/util/Matrix.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

namespace kiv::util {

// A rigid pose: a point is rotated first and translated afterwards.
template <typename T> class QTransform {
public:
    Vector3<T> translation;
    Quat<T> rotation;

    QTransform() = default;
    QTransform(const Vector3<T>& translationValue, const Quat<T>& rotationValue)
        : translation(translationValue), rotation(rotationValue) {}
    // The translation and the scale-free rotation of an affine matrix.
    explicit QTransform(const Matrix<T>& matrix) : translation(matrix.getTranslation()), rotation(matrix) {}

    Vector3<T> operator*(const Vector3<T>& v) const { return rotation * v + translation; }

    // The matrix of this pose: the rotation's matrix with the translation in its last column.
    Matrix<T> getTransform() const {
        Matrix<T> result = rotation.getTransform();
        result.setTranslation(translation);
        return result;
    }

    friend bool operator==(const QTransform& a, const QTransform& b) {
        return a.translation == b.translation && a.rotation == b.rotation;
    }
    friend bool operator!=(const QTransform& a, const QTransform& b) { return !(a == b); }
};

} // namespace kiv::util
