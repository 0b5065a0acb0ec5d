#pragma once

#include "kiv/util/CMeshOctaTree.h"
#include "kiv/util/CMeshOctaTreeMargin.h"

#include <algorithm>
#include <array>
#include <cstdint>

// The walks that hand a caller the sources of the triangles a segment or a box meets. They are
// templates over the caller's visit, which runs once for every triangle filed in a leaf met: a call
// through a type-erased function there cost as much as the walk itself.
namespace kiv::util {

namespace octatreesources {

using Vector = Vector3<double>;
using Box = std::pair<Vector, Vector>;
using Tree = CMesh::OctaTree;

inline void count(Tree::Tally* tally, std::uint64_t cells, std::uint64_t triangles) {
    if (tally) {
        tally->cells += cells;
        tally->triangles += triangles;
    }
}

// Narrows [entry, exit] to where the line lies between low and high on one axis. A product with the
// inverse of the direction rounds once more than a quotient, far within the margin the cells are
// grown by; where the inverse of a subnormal direction is infinite the axis only widens the span.
inline bool narrowToSlab(double origin, double direction, double inverse, double low, double high,
                         double& entry, double& exit) {
    if (direction == 0) {
        return low <= origin && origin <= high;
    }
    const double first = (low - origin) * inverse;
    const double second = (high - origin) * inverse;
    entry = std::max(entry, std::min(first, second));
    exit = std::min(exit, std::max(first, second));
    return entry <= exit;
}

struct Segment {
    Segment(const Vector& origin, const Vector& direction, double from, double to, double margin,
            Tree::Tally* tally = nullptr)
        : origin(origin), direction(direction), inverse(1 / direction.x, 1 / direction.y, 1 / direction.z),
          from(from), to(to), margin(margin), tally(tally) {}

    Vector origin;
    Vector direction;
    // Unused on an axis where the direction is 0.
    Vector inverse;
    double from;
    double to;
    double margin;
    Tree::Tally* tally;

    bool meets(const Box& box) const {
        double entry = from;
        return enters(box, entry);
    }

    // Whether the segment meets the box grown by the margin; entry, from on, narrowed to where it
    // comes in.
    bool enters(const Box& box, double& entry) const {
        double exit = to;
        const double m = margin;
        const auto slab = [&](double start, double along, double inverseAlong, double low, double high) {
            return narrowToSlab(start, along, inverseAlong, low - m, high + m, entry, exit);
        };
        return slab(origin.x, direction.x, inverse.x, box.first.x, box.second.x) &&
               slab(origin.y, direction.y, inverse.y, box.first.y, box.second.y) &&
               slab(origin.z, direction.z, inverse.z, box.first.z, box.second.z);
    }
};

struct Region {
    Box box;
    double margin;
    Tree::Tally* tally;

    bool meets(const Box& cell) const {
        const double m = margin;
        return cell.first.x - m <= box.second.x && box.first.x <= cell.second.x + m &&
               cell.first.y - m <= box.second.y && box.first.y <= cell.second.y + m &&
               cell.first.z - m <= box.second.z && box.first.z <= cell.second.z + m;
    }
};

template <typename Query, typename Visit>
void visitLeaves(const Tree& node, const Query& query, Visit& visit) {
    count(query.tally, 1, 0);
    if (!query.meets(node.bounds)) {
        return;
    }
    if (node.children.empty()) {
        count(query.tally, 0, node.sources.size());
        for (const std::uint32_t source : node.sources) {
            visit(source);
        }
        return;
    }
    for (const Tree& child : node.children) {
        visitLeaves(child, query, visit);
    }
}

// Leaves in the order the segment enters them; a cell it enters beyond to, which the visits lower,
// is skipped. Equal entries stay in the walk, so equally near triangles are all seen.
template <typename Visit>
void visitLeavesNearestFirst(const Tree& node, Segment& segment, Visit& visit) {
    if (node.children.empty()) {
        count(segment.tally, 0, node.sources.size());
        for (const std::uint32_t source : node.sources) {
            segment.to = std::min(segment.to, visit(source, node));
        }
        return;
    }
    count(segment.tally, node.children.size(), 0);
    // A node has at most 8 children.
    std::array<octatreemargin::Entry<Tree>, 8> entered;
    std::size_t count = 0;
    for (const Tree& child : node.children) {
        double entry = segment.from;
        if (segment.enters(child.bounds, entry)) {
            entered[count++] = {entry, &child};
        }
    }
    octatreemargin::orderByEntry(entered, count);
    for (std::size_t i = 0; i < count && !(entered[i].first > segment.to); ++i) {
        visitLeavesNearestFirst(*entered[i].second, segment, visit);
    }
}

} // namespace octatreesources

template <typename Visit>
void CMesh::OctaTree::forEachOnSegmentNearestFirst(const Vector3<double>& origin,
                                                   const Vector3<double>& direction, double from, double to,
                                                   Visit visit, Tally* tally) const {
    octatreesources::Segment segment{origin, direction, from, to, octatreemargin::marginOf(bounds), tally};
    octatreesources::count(tally, 1, 0);
    if (segment.meets(bounds)) {
        octatreesources::visitLeavesNearestFirst(*this, segment, visit);
    }
}

template <typename Visit>
void CMesh::OctaTree::forEachInBox(const std::pair<Vector3<double>, Vector3<double>>& box, Visit visit,
                                   Tally* tally) const {
    const octatreesources::Region region{box, octatreemargin::marginOf(bounds), tally};
    octatreesources::visitLeaves(*this, region, visit);
}

} // namespace kiv::util
