#pragma once

#include "kiv/util/Vector3.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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

// A child's entry parameter and the child. Left unset until a walk fills it in: the eight pairs a
// node's walk holds, cleared by a pair's constructor at every node, took an eighth of the walk.
template <typename Node> struct Entry {
    double first;
    const Node* second;
};

// Orders the first count (child entry, child) pairs by entry, equal entries in the order the children
// are listed, which is the order the walks visit them in. A node has at most eight children: an
// insertion sort, as the library's sort does for so few, written out because that sort's path for
// longer ranges makes GCC see an overrun of the eight-entry array that never happens.
template <typename Entries> void orderByEntry(Entries& entries, std::size_t count) {
    for (std::size_t i = 1; i < count; ++i) {
        const auto entry = entries[i];
        const bool beforeAll = entry.first < entries[0].first;
        std::size_t j = i;
        while (j > 0 && (beforeAll || entry.first < entries[j - 1].first)) {
            entries[j] = entries[j - 1];
            --j;
        }
        entries[j] = entry;
    }
}

} // namespace kiv::util::octatreemargin
