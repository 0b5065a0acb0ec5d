#pragma once

#include <standin/Point3.h>

#include <cmath>

namespace standin {

// Vector arithmetic on points, for the geometry payloads of the scene.

inline Point3 subtract(const Point3& a, const Point3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

inline Point3 add(const Point3& a, const Point3& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

inline Point3 scaled(const Point3& a, double factor) {
    return {a[0] * factor, a[1] * factor, a[2] * factor};
}

inline double dot(const Point3& a, const Point3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline Point3 cross(const Point3& a, const Point3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

inline double lengthOf(const Point3& a) {
    return std::sqrt(dot(a, a));
}

inline Point3 normalized(const Point3& a) {
    const double size = lengthOf(a);
    return size > 0.0 ? scaled(a, 1.0 / size) : a;
}

} // namespace standin
