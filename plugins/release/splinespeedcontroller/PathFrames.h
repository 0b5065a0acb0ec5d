#pragma once

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

// The carriage's orientation frames along a path, shared by snapping and by the carriage's steps.
namespace kiv::mrl::addon::pathframes {

inline util::Vector3<double> unitOrUp(const util::Vector3<double>& v) {
    return v.getLength() == 0 ? util::Vector3<double>(0, 1, 0) : v.normalized();
}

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
    const util::Vector3<double> x = unitOrUp(tangent.cross(up));
    const util::Vector3<double> z = unitOrUp(tangent) * -1.0;
    return withAxes(x, unitOrUp(z.cross(x)), z);
}

// Upright: Y stays up, the carriage only turns about it.
inline util::Matrix<double> yawFrame(const util::Vector3<double>& tangent, const util::Vector3<double>& up) {
    const util::Vector3<double> x = unitOrUp(tangent.cross(up));
    return withAxes(x, up, x.cross(up));
}

// A rotation-only copy of the inverse of the path's world transform.
inline util::Matrix<double> inverseRotationOf(util::Matrix<double> pathWorld) {
    pathWorld.setTranslation(util::Vector3<double>());
    return pathWorld.inverse();
}

} // namespace kiv::mrl::addon::pathframes
