#pragma once

#include "kiv/util/Vector3.h"

#include <LinearMath/btVector3.h>

namespace kiv::mrl::addon {

// The rig's vectors and Bullet's, component by component.

inline util::Vector3<double> fromBullet(const btVector3& v) {
    return util::Vector3<double>(v.x(), v.y(), v.z());
}

inline btVector3 toBullet(const util::Vector3<double>& v) {
    return btVector3(v.x, v.y, v.z);
}

} // namespace kiv::mrl::addon
