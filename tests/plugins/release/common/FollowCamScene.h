#pragma once

#include "kiv/util/Matrix.h"
#include "kiv/util/Quat.h"

#include <cmath>
#include <vector>

namespace kiv::mrl::addon::test {

// Frame times and poses the follow-camera tools' tests drive their AttachedCams with.

// The frame times from frame `first` on, that many frames after it, a step apart.
inline std::vector<double> frameTimes(int frames, int first = 0, double step = 0.04) {
    std::vector<double> times;
    for (int frame = first; frame <= first + frames; ++frame) {
        times.push_back(frame * step);
    }
    return times;
}

inline util::Matrix<double> placedAtX(double x) {
    util::Matrix<double> placed;
    placed.setTranslation({x, 0, 0});
    return placed;
}

inline util::Matrix<double> turnedAboutY(double degrees) {
    util::Matrix<double> turned;
    turned.rotate(degrees, 0, 1, 0);
    return turned;
}

// Degrees between the orientations of two matrices, the shorter way round.
inline double angleBetween(const util::Matrix<double>& a, const util::Matrix<double>& b) {
    const util::Quat<double> qa(a);
    const util::Quat<double> qb(b);
    const double dot = std::fabs(qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w);
    return 2 * std::acos(std::fmin(dot, 1.0)) * 180 / M_PI;
}

} // namespace kiv::mrl::addon::test
