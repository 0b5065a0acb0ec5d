#pragma once

#include <maya/MVector.h>

class MPoint {
public:
    MPoint() = default;
    MPoint(double x, double y, double z = 0.0, double w = 1.0) : x(x), y(y), z(z), w(w) {}
    explicit MPoint(const MVector& vector) : x(vector.x), y(vector.y), z(vector.z) {}

    MPoint operator+(const MVector& offset) const { return {x + offset.x, y + offset.y, z + offset.z, w}; }
    MPoint operator-(const MVector& offset) const { return {x - offset.x, y - offset.y, z - offset.z, w}; }
    MVector operator-(const MPoint& other) const { return {x - other.x, y - other.y, z - other.z}; }
    // The point as a row times the matrix.
    MPoint operator*(const MMatrix& matrix) const;
    bool operator==(const MPoint& other) const {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }
    double distanceTo(const MPoint& other) const;
    bool isEquivalent(const MPoint& other, double tolerance = 1.0e-10) const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;
};
