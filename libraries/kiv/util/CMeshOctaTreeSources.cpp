#include "kiv/util/CMeshOctaTree.h"
#include "kiv/util/CMeshOctaTreeMargin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kiv::util {

namespace {

using Vector = Vector3<double>;
using Box = std::pair<Vector, Vector>;
using Tree = CMesh::OctaTree;

using octatreemargin::marginOf;

// Narrows [entry, exit] to where the line lies between low and high on one axis.
bool narrowToSlab(double origin, double direction, double low, double high, double& entry, double& exit) {
    if (direction == 0) {
        return low <= origin && origin <= high;
    }
    const double first = (low - origin) / direction;
    const double second = (high - origin) / direction;
    entry = std::max(entry, std::min(first, second));
    exit = std::min(exit, std::max(first, second));
    return entry <= exit;
}

struct Segment {
    Vector origin;
    Vector direction;
    double from;
    double to;
    double margin;

    bool meets(const Box& box) const {
        double entry = from;
        return enters(box, entry);
    }

    // Whether the segment meets the box grown by the margin; entry, from on, narrowed to where it
    // comes in.
    bool enters(const Box& box, double& entry) const {
        double exit = to;
        const double m = margin;
        return narrowToSlab(origin.x, direction.x, box.first.x - m, box.second.x + m, entry, exit) &&
               narrowToSlab(origin.y, direction.y, box.first.y - m, box.second.y + m, entry, exit) &&
               narrowToSlab(origin.z, direction.z, box.first.z - m, box.second.z + m, entry, exit);
    }
};

struct Region {
    Box box;
    double margin;

    bool meets(const Box& cell) const {
        const double m = margin;
        return cell.first.x - m <= box.second.x && box.first.x <= cell.second.x + m &&
               cell.first.y - m <= box.second.y && box.first.y <= cell.second.y + m &&
               cell.first.z - m <= box.second.z && box.first.z <= cell.second.z + m;
    }
};

template <typename Query>
void visitLeaves(const Tree& node, const Query& query, const std::function<void(std::uint32_t)>& visit) {
    if (!query.meets(node.bounds)) {
        return;
    }
    if (node.children.empty()) {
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
void visitLeavesNearestFirst(const Tree& node, Segment& segment,
                             const std::function<double(std::uint32_t)>& visit) {
    if (node.children.empty()) {
        for (const std::uint32_t source : node.sources) {
            segment.to = std::min(segment.to, visit(source));
        }
        return;
    }
    // A node has at most 8 children.
    std::array<std::pair<double, const Tree*>, 8> entered;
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

} // namespace

void CMesh::OctaTree::forEachOnSegmentNearestFirst(const Vector3<double>& origin,
                                                   const Vector3<double>& direction, double from, double to,
                                                   const std::function<double(std::uint32_t)>& visit) const {
    Segment segment{origin, direction, from, to, marginOf(bounds)};
    if (segment.meets(bounds)) {
        visitLeavesNearestFirst(*this, segment, visit);
    }
}

void CMesh::OctaTree::forEachInBox(const std::pair<Vector3<double>, Vector3<double>>& box,
                                   const std::function<void(std::uint32_t)>& visit) const {
    visitLeaves(*this, Region{box, marginOf(bounds)}, visit);
}

} // namespace kiv::util
