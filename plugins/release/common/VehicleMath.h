#pragma once

#include "kiv/util/MathConstants.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kiv::mrl::addon {

// What the vehicles' motion models compute alike: signs, held divisors and turns about an axis.

using util::pi;

inline double signOf(double value) {
    return value < 0 ? -1.0 : 1.0;
}

// A divisor that the panel, a record or the scene may set to 0, kept at least 1e-8 in magnitude
// with its sign (0 counts as positive), so that no state, key or gauge becomes infinite or NaN.
inline double heldAwayFromZero(double divisor) {
    constexpr double least = 1e-8;
    if (std::fabs(divisor) >= least) {
        return divisor;
    }
    return divisor < 0 ? -least : least;
}

// A wheel's gravel shake held to the travel its suspension has: 0.9 of the suspension length (relative
// to the wheel's radius) either way. The shake grows with the square of its amplitude and with the
// speed, so an amplitude the panel allows would otherwise throw the wheel and the body off the ground.
inline double withinSuspensionTravel(double shake, double relativeLength, double radius) {
    const double reach = 0.9 * relativeLength * std::fabs(radius);
    return std::clamp(shake, -reach, reach);
}

// The matrix with its axes rescaled to unit length (axes of length 0 stay), translation kept.
inline util::Matrix<double> withUnitScale(util::Matrix<double> m) {
    m.setUnitScale();
    return m;
}

// The turns by angle (radians) about the x, y and z axes.
inline util::Quat<double> turnX(double angle) {
    return {std::sin(angle / 2), 0, 0, std::cos(angle / 2)};
}
inline util::Quat<double> turnY(double angle) {
    return {0, std::sin(angle / 2), 0, std::cos(angle / 2)};
}
inline util::Quat<double> turnZ(double angle) {
    return {0, 0, std::sin(angle / 2), std::cos(angle / 2)};
}

// The sum of the absolute differences of the components: 2 or more puts two rotations on opposite
// hemispheres, where a filter between them would swing the long way round.
inline double quaternionDistance(const util::Quat<double>& a, const util::Quat<double>& b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) + std::fabs(a.w - b.w);
}

// Whether two numbers are the same to the bit: unlike ==, 0 and -0 differ, as they may in what is
// worked out from them.
inline bool sameBits(double a, double b) {
    std::uint64_t aBits;
    std::uint64_t bBits;
    std::memcpy(&aBits, &a, sizeof a);
    std::memcpy(&bBits, &b, sizeof b);
    return aBits == bBits;
}

// A turn's matrix entries worked out once, for a step that turns several vectors by it. Each product
// takes the same products and sums in the same order as the quaternion's (and its matrix's), so it
// is the same to the bit, without building a 4 x 4 matrix and dividing by its w at every vector.
class TurnEntries {
public:
    explicit TurnEntries(const util::Quat<double>& q)
        : m0(q.x * q.x - q.y * q.y - q.z * q.z + q.w * q.w), m1(2 * (q.x * q.y + q.z * q.w)),
          m2(2 * (q.x * q.z - q.y * q.w)), m4(2 * (q.x * q.y - q.z * q.w)),
          m5(q.y * q.y - q.x * q.x - q.z * q.z + q.w * q.w), m6(2 * (q.y * q.z + q.x * q.w)),
          m8(2 * (q.x * q.z + q.y * q.w)), m9(2 * (q.y * q.z - q.x * q.w)),
          m10(q.z * q.z - q.x * q.x - q.y * q.y + q.w * q.w) {}

    util::Vector3<double> operator*(const util::Vector3<double>& v) const {
        constexpr double noTranslation = 0;
        return {m0 * v.x + m4 * v.y + m8 * v.z + noTranslation,
                m1 * v.x + m5 * v.y + m9 * v.z + noTranslation,
                m2 * v.x + m6 * v.y + m10 * v.z + noTranslation};
    }

    // The turned (0, y, 0), (x, 0, z) and (0, 0, z). A product by a zero component only adds a zero,
    // which the closing + 0 makes +0 whatever its sign, so for a finite turn leaving those products
    // out is the same to the bit.
    util::Vector3<double> timesUp(double y) const {
        constexpr double noTranslation = 0;
        return {m4 * y + noTranslation, m5 * y + noTranslation, m6 * y + noTranslation};
    }
    util::Vector3<double> timesLevel(double x, double z) const {
        constexpr double noTranslation = 0;
        return {m0 * x + m8 * z + noTranslation, m1 * x + m9 * z + noTranslation,
                m2 * x + m10 * z + noTranslation};
    }
    util::Vector3<double> timesForward(double z) const {
        constexpr double noTranslation = 0;
        return {m8 * z + noTranslation, m9 * z + noTranslation, m10 * z + noTranslation};
    }

    // The vector turned back: the conjugate turn's entries are these transposed, each product and sum
    // the same to the bit (a - b is a + -b), so no second set of entries is worked out for it.
    util::Vector3<double> inverseTimes(const util::Vector3<double>& v) const {
        constexpr double noTranslation = 0;
        return {m0 * v.x + m1 * v.y + m2 * v.z + noTranslation,
                m4 * v.x + m5 * v.y + m6 * v.z + noTranslation,
                m8 * v.x + m9 * v.y + m10 * v.z + noTranslation};
    }

private:
    double m0, m1, m2, m4, m5, m6, m8, m9, m10;
};

} // namespace kiv::mrl::addon
