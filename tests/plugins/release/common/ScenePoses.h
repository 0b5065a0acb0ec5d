#pragma once

#include "kiv/util/Matrix.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {

// Transforms and keyed values of the scene that tests place tools' nodes with and read back.

inline util::Matrix<double> pose(const util::Quat<double>& turn, const util::Vector3<double>& scale,
                                 const util::Vector3<double>& position) {
    util::Matrix<double> m = turn.getTransform();
    m.setScale(scale);
    m.setTranslation(position);
    return m;
}

inline util::Matrix<double> pose(const util::Quat<double>& turn, double scale,
                                 const util::Vector3<double>& position) {
    return pose(turn, util::Vector3<double>(scale, scale, scale), position);
}

inline util::Matrix<double> placedAt(const util::Vector3<double>& position) {
    return pose(util::Quat<double>(), 1, position);
}

// The value keyed at t (to a frame time's rounding), if any.
inline std::optional<double> keyAt(const std::vector<std::pair<double, double>>& keys, double t) {
    for (const auto& [time, value] : keys) {
        if (std::abs(time - t) < 1e-9) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace kiv::mrl::addon::test
