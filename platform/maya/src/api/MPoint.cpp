#include <maya/MPoint.h>

#include <maya/MMatrix.h>

#include <cmath>

MPoint MPoint::operator*(const MMatrix& matrix) const {
    MPoint result(0.0, 0.0, 0.0, 0.0);
    const double row[4] = {x, y, z, w};
    double* out[4] = {&result.x, &result.y, &result.z, &result.w};
    for (int column = 0; column < 4; ++column)
        for (int k = 0; k < 4; ++k)
            *out[column] += row[k] * matrix(k, column);
    return result;
}

double MPoint::distanceTo(const MPoint& other) const {
    return (*this - other).length();
}

bool MPoint::isEquivalent(const MPoint& other, double tolerance) const {
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance &&
           std::fabs(z - other.z) <= tolerance && std::fabs(w - other.w) <= tolerance;
}
