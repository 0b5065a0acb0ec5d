#include <maya/MEulerRotation.h>

#include <maya/MMatrix.h>

#include <algorithm>
#include <cmath>

// For row vectors the rotation about X, then Y, then Z is Rx * Ry * Rz:
//   row 0: ( cy cz,              cy sz,              -sy   )
//   row 1: ( sx sy cz - cx sz,   sx sy sz + cx cz,   sx cy )
//   row 2: ( cx sy cz + sx sz,   cx sy sz - sx cz,   cx cy )
MMatrix MEulerRotation::asMatrix() const {
    const double cx = std::cos(x), sx = std::sin(x);
    const double cy = std::cos(y), sy = std::sin(y);
    const double cz = std::cos(z), sz = std::sin(z);
    MMatrix result;
    result(0, 0) = cy * cz;
    result(0, 1) = cy * sz;
    result(0, 2) = -sy;
    result(1, 0) = sx * sy * cz - cx * sz;
    result(1, 1) = sx * sy * sz + cx * cz;
    result(1, 2) = sx * cy;
    result(2, 0) = cx * sy * cz + sx * sz;
    result(2, 1) = cx * sy * sz - sx * cz;
    result(2, 2) = cx * cy;
    return result;
}

MEulerRotation MEulerRotation::decompose(const MMatrix& rotation, RotationOrder order) {
    const double sy = std::clamp(-rotation(0, 2), -1.0, 1.0);
    const double y = std::asin(sy);
    if (std::fabs(sy) < 1.0 - 1.0e-12)
        return MEulerRotation(std::atan2(rotation(1, 2), rotation(2, 2)), y,
                              std::atan2(rotation(0, 1), rotation(0, 0)), order);
    // Gimbal lock: only x - z (or x + z) is defined; put it all on x.
    if (sy > 0.0)
        return MEulerRotation(std::atan2(rotation(1, 0), rotation(1, 1)), y, 0.0, order);
    return MEulerRotation(std::atan2(-rotation(1, 0), rotation(1, 1)), y, 0.0, order);
}
