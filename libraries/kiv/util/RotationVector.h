#pragma once

#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

namespace kiv::util {

// Rotation vectors: the rotation axis scaled by the angle in radians. The filters and the matrix blend turn
// by fractions of a rotation through them.

// The rotation vector of q, taken on the side with w >= 0 so that the angle is at most pi. A q whose |w|
// exceeds 1 carries no usable angle and gives the zero vector.
Vector3<double> toRotationVector(const Quat<double>& q);

// The rotation by |v| about v; the identity for the zero vector.
Quat<double> fromRotationVector(const Vector3<double>& v);

} // namespace kiv::util
