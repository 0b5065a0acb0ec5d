/*
 * A single-precision point with w defaulting to 1; converting from MPoint narrows all four
 * components, so it must be written explicitly.
 */
#pragma once

#include <maya/MPoint.h>

class MFloatPoint {
public:
    MFloatPoint() = default;
    MFloatPoint(float x, float y, float z = 0.0f, float w = 1.0f) : x(x), y(y), z(z), w(w) {}
    explicit MFloatPoint(const MPoint& point)
        : x(static_cast<float>(point.x)), y(static_cast<float>(point.y)), z(static_cast<float>(point.z)),
          w(static_cast<float>(point.w)) {}

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};
