#include <maya/MTransformationMatrix.h>

#include <cmath>

namespace {

// Whether the rotation part turns the handedness: the sign of its determinant. The 3x3 cofactor
// sum is cheap; where it lies too near 0 for its sign to be sure, the pivoted elimination decides.
bool mirrored(const MMatrix& rotation) {
    const double cofactors =
        rotation(0, 0) * (rotation(1, 1) * rotation(2, 2) - rotation(1, 2) * rotation(2, 1)) -
        rotation(0, 1) * (rotation(1, 0) * rotation(2, 2) - rotation(1, 2) * rotation(2, 0)) +
        rotation(0, 2) * (rotation(1, 0) * rotation(2, 1) - rotation(1, 1) * rotation(2, 0));
    if (std::fabs(cofactors) > 1.0e-6)
        return cofactors < 0.0;
    return rotation.det4x4() < 0.0;
}

} // namespace

// A matrix is scale * rotation * translation for row vectors: the first three rows are the rotation's
// rows scaled, the fourth holds the translation.
MTransformationMatrix::MTransformationMatrix(const MMatrix& matrix) {
    translation_ = MVector(matrix(3, 0), matrix(3, 1), matrix(3, 2));
    // A row of no length keeps the identity's row.
    MMatrix rotation;
    for (int row = 0; row < 3; ++row) {
        const MVector axis(matrix(row, 0), matrix(row, 1), matrix(row, 2));
        scale_[row] = axis.length();
        if (scale_[row] > 0.0)
            for (int column = 0; column < 3; ++column)
                rotation(row, column) = matrix(row, column) / scale_[row];
    }
    if (mirrored(rotation)) {
        scale_[0] = -scale_[0];
        for (int column = 0; column < 3; ++column)
            rotation(0, column) = -rotation(0, column);
    }
    rotation_ = MEulerRotation::decompose(rotation);
}

MMatrix MTransformationMatrix::asMatrix() const {
    MMatrix result = rotation_.asMatrix();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            result(row, column) *= scale_[row];
    result(3, 0) = translation_.x;
    result(3, 1) = translation_.y;
    result(3, 2) = translation_.z;
    return result;
}
