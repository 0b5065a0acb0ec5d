#pragma once

#include "kiv/util/MathConstants.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

// The placements a rig's nodes are built from; each acts on a point in the order its name gives.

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

// A quarter turn in radians.
constexpr double quarterTurn = util::pi / 2;

// The cosine of the double nearest pi / 2, as the rigs' quarter turns have always been computed,
// rather than an exact 0.
constexpr double quarterTurnCosine = 6.123233995736766e-17;

// The sine of the double nearest pi, as the rigs' half turns have always been computed, rather than
// an exact 0.
constexpr double halfTurnSine = 1.2246467991473532e-16;

// The turn about x whose cosine and sine are given as the constants they are; y goes to
// (0, cosine, -sine) and z to (0, sine, cosine).
inline util::Matrix<double> turnedAboutX(double cosine, double sine) {
    util::Matrix<double> m;
    m.setAxis(1, util::Vector3<double>(0, cosine, -sine));
    m.setAxis(2, util::Vector3<double>(0, sine, cosine));
    return m;
}

// The same about y; x goes to (cosine, 0, -sine) and z to (sine, 0, cosine).
inline util::Matrix<double> turnedAboutY(double cosine, double sine) {
    util::Matrix<double> m;
    m.setAxis(0, util::Vector3<double>(cosine, 0, -sine));
    m.setAxis(2, util::Vector3<double>(sine, 0, cosine));
    return m;
}

// Half a turn about y, which faces a right-hand wheel outward: as a matrix, and as the quaternion
// (0, sin(pi / 2), 0, cos(pi / 2)) whose matrix it is.
inline util::Matrix<double> turnedHalfAboutY() {
    return turnedAboutY(-1, halfTurnSine);
}
constexpr util::Quat<double> halfTurnAboutY{0, 1, 0, quarterTurnCosine};

// The unit normal of the common tangent of two circles about x: the second's centre is d from the
// first's, and their signed radii (negative for a circle the line passes on its far side) differ by
// delta. The normal meets d at n.d = delta and lies on the side of d turned a quarter back about x.
// Circles of which neither clears the other have no such tangent, and the normal then points along
// d; centres in one place give (0, 1, 0).
inline util::Vector3<double> commonTangentNormal(const util::Vector3<double>& d, double delta) {
    const double q = d.getSquaredLength();
    if (q == 0) {
        return util::Vector3<double>(0, 1, 0);
    }
    const double across = std::sqrt(std::max(q - delta * delta, 0.0));
    return util::Vector3<double>(0, (delta * d.y + across * d.z) / q, (delta * d.z - across * d.y) / q)
        .normalized();
}

// The turns by angle (radians, right-handed) about the x, y and z axes.
inline util::Quat<double> aboutX(double angle) {
    return util::Quat<double>(std::sin(angle / 2), 0, 0, std::cos(angle / 2));
}

inline util::Quat<double> aboutY(double angle) {
    return util::Quat<double>(0, std::sin(angle / 2), 0, std::cos(angle / 2));
}

inline util::Quat<double> aboutZ(double angle) {
    return util::Quat<double>(0, 0, std::sin(angle / 2), std::cos(angle / 2));
}

// Scale, then rotate, then translate.
inline util::Matrix<double> scaledTurnedMoved(const util::Vector3<double>& scale,
                                              const util::Quat<double>& rotation,
                                              const util::Vector3<double>& position) {
    util::Matrix<double> m = rotation.getTransform() * scaledBy(scale);
    m.setTranslation(position);
    return m;
}

// Matrices this close are one pose read back through a different chain of products.
inline bool samePose(const util::Matrix<double>& a, const util::Matrix<double>& b) {
    for (int i = 0; i < 16; ++i) {
        if (std::abs(a.m[i] - b.m[i]) > 1e-12 * std::max(1.0, std::abs(b.m[i]))) {
            return false;
        }
    }
    return true;
}

// Where the line from origin along direction meets the plane through a, b and c. When the three
// points and the origin span no volume the plane's point is b; when the line runs along the plane
// (or the points give no finite answer) it is fallback.
inline util::Vector3<double>
pointAlongOntoPlane(const util::Vector3<double>& origin, const util::Vector3<double>& direction,
                    const util::Vector3<double>& a, const util::Vector3<double>& b,
                    const util::Vector3<double>& c, const util::Vector3<double>& fallback) {
    util::Matrix<double> spokes;
    spokes.setAxis(0, a - origin);
    spokes.setAxis(1, b - origin);
    spokes.setAxis(2, c - origin);
    const util::Vector3<double> weights = spokes.inverseOrientation().vectorMult(direction, 0);
    const util::Vector3<double> w = weights.getLength() == 0 ? util::Vector3<double>(0, 1, 0)
                                                             : weights / (weights.x + weights.y + weights.z);
    const util::Vector3<double> point = origin + spokes.vectorMult(w, 0);
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        return fallback;
    }
    return point;
}

} // namespace kiv::mrl::addon
