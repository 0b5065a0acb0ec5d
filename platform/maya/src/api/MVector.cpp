#include <maya/MVector.h>

#include <maya/MMatrix.h>

#include <cmath>

MVector MVector::operator^(const MVector& other) const {
    return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
}

MVector MVector::operator*(const MMatrix& matrix) const {
    return {x * matrix(0, 0) + y * matrix(1, 0) + z * matrix(2, 0),
            x * matrix(0, 1) + y * matrix(1, 1) + z * matrix(2, 1),
            x * matrix(0, 2) + y * matrix(1, 2) + z * matrix(2, 2)};
}

bool MVector::isEquivalent(const MVector& other, double tolerance) const {
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance &&
           std::fabs(z - other.z) <= tolerance;
}

MVector MVector::normal() const {
    const double size = length();
    return size > 0.0 ? *this / size : *this;
}
