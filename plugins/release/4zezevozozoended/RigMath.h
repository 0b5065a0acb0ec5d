#pragma once

#include "kiv/util/Matrix.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl::addon {

// The placements the rig's nodes are built from; each acts on a point in the order its name gives.

inline util::Matrix<double> scaledBy(const util::Vector3<double>& scale) {
    util::Matrix<double> m;
    m.m[0] = scale.x;
    m.m[5] = scale.y;
    m.m[10] = scale.z;
    return m;
}

inline util::Matrix<double> scaledBy(double scale) {
    return scaledBy(util::Vector3<double>(scale, scale, scale));
}

inline util::Matrix<double> movedBy(const util::Vector3<double>& offset) {
    util::Matrix<double> m;
    m.setTranslation(offset);
    return m;
}

// Scale, then rotate, then translate.
inline util::Matrix<double> scaledTurnedMoved(const util::Vector3<double>& scale,
                                              const util::Quat<double>& rotation,
                                              const util::Vector3<double>& position) {
    util::Matrix<double> m = rotation.getTransform() * scaledBy(scale);
    m.setTranslation(position);
    return m;
}

} // namespace kiv::mrl::addon
