#pragma once

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

// The carriage's orientation frames along a path, shared by snapping and by the carriage's steps.
namespace kiv::mrl::addon::pathframes {

inline util::Matrix<double> withAxes(const util::Vector3<double>& x, const util::Vector3<double>& y,
                                     const util::Vector3<double>& z) {
    util::Matrix<double> frame;
    frame.setAxis(0, x);
    frame.setAxis(1, y);
    frame.setAxis(2, z);
    return frame;
}

// Facing along the tangent (-Z forward), X across it, Y as near up as the tangent allows.
inline util::Matrix<double> pathFrame(const util::Vector3<double>& tangent, const util::Vector3<double>& up) {
    const util::Vector3<double> x = tangent.cross(up).normalized();
    const util::Vector3<double> z = tangent.normalized() * -1.0;
    return withAxes(x, z.cross(x).normalized(), z);
}

// Upright: Y stays up, the carriage only turns about it.
inline util::Matrix<double> yawFrame(const util::Vector3<double>& tangent, const util::Vector3<double>& up) {
    const util::Vector3<double> x = tangent.cross(up).normalized();
    return withAxes(x, up, x.cross(up));
}

// A rotation-only copy of the inverse of the path's world transform.
inline util::Matrix<double> inverseRotationOf(util::Matrix<double> pathWorld) {
    pathWorld.setTranslation(util::Vector3<double>());
    return pathWorld.inverse();
}

} // namespace kiv::mrl::addon::pathframes
