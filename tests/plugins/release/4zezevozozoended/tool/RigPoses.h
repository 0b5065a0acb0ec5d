#pragma once

#include "MathNear.h"

#include "kiv/util/MathConstants.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

// The placements the rig's tests put scene objects at and compare with.
namespace kiv::mrl::addon::test {

using Matrix = util::Matrix<double>;
using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;
using util::test::near;

using kiv::util::pi;

inline Quat about(const Vector3& axis, double angle) {
    return Quat::fromAxisAngle(axis, angle);
}

// Scale, then rotate, then move.
inline Matrix pose(const Vector3& scale, const Quat& rotation, const Vector3& position) {
    Matrix m = rotation.getTransform();
    m.setAxis(0, m.getAxis(0) * scale.x);
    m.setAxis(1, m.getAxis(1) * scale.y);
    m.setAxis(2, m.getAxis(2) * scale.z);
    m.setTranslation(position);
    return m;
}

inline Matrix pose(double scale, const Quat& rotation, const Vector3& position) {
    return pose(Vector3(scale, scale, scale), rotation, position);
}

inline Matrix turnedAboutY(double angle, double scale, const Vector3& position) {
    return pose(scale, about(Vector3(0, 1, 0), angle), position);
}

} // namespace kiv::mrl::addon::test
