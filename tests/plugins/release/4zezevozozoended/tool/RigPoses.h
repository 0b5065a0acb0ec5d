#pragma once

#include "MathNear.h"
#include "common/ScenePoses.h"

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

inline Matrix turnedAboutY(double angle, double scale, const Vector3& position) {
    return pose(about(Vector3(0, 1, 0), angle), scale, position);
}

} // namespace kiv::mrl::addon::test
