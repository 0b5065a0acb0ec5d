/*
 * A single-precision vector, zero by default; converting from MVector can lose precision, so it
 * must be written explicitly.
 */
#pragma once

#include <maya/MVector.h>

class MFloatVector {
public:
    MFloatVector() = default;
    MFloatVector(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
    explicit MFloatVector(const MVector& vector)
        : x(static_cast<float>(vector.x)), y(static_cast<float>(vector.y)), z(static_cast<float>(vector.z)) {}

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
