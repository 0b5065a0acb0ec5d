/*
 * Holds three doubles and does arithmetic by value: the operators leave their operands alone and
 * return a new result. The right operand picks the meaning of the star: a number scales, a vector
 * gives the dot product, a matrix transforms.
 */
#pragma once

#include <cmath>

class MMatrix;

class MVector {
public:
    MVector() = default;
    MVector(double x, double y, double z = 0.0) : x(x), y(y), z(z) {}

    MVector operator+(const MVector& other) const { return {x + other.x, y + other.y, z + other.z}; }
    MVector operator-(const MVector& other) const { return {x - other.x, y - other.y, z - other.z}; }
    MVector operator-() const { return {-x, -y, -z}; }
    MVector operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    MVector operator/(double divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    // Dot product.
    double operator*(const MVector& other) const { return x * other.x + y * other.y + z * other.z; }
    // Cross product.
    MVector operator^(const MVector& other) const;
    // The vector as a row times the matrix; translation is ignored.
    MVector operator*(const MMatrix& matrix) const;
    // Exact comparison: a component of 0.1 + 0.2 does not equal 0.3. Use isEquivalent for computed
    // values.
    bool operator==(const MVector& other) const { return x == other.x && y == other.y && z == other.z; }
    bool isEquivalent(const MVector& other, double tolerance = 1.0e-10) const;

    double length() const { return std::sqrt(x * x + y * y + z * z); }
    MVector normal() const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
