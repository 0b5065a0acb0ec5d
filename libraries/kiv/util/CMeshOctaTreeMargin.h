#pragma once

#include "kiv/util/Vector3.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kiv::util::octatreemargin {

// Cells are tested slightly grown. Without it a triangle lying in a flat cell's plane (flat ground)
// is never found to overlap the cell, since every line test against a zero-thickness face is
// parallel or degenerate; and a line along a cell's border could be lost to rounding. Filing and
// every walk use this one margin, so no walk passes by a cell a triangle was filed in.
constexpr double relativeMargin = 1e-9;

inline double largestMagnitude(const Vector3<double>& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

inline double marginOf(const std::pair<Vector3<double>, Vector3<double>>& box) {
    return relativeMargin * std::max(largestMagnitude(box.first), largestMagnitude(box.second));
}

} // namespace kiv::util::octatreemargin
