#pragma once

#include "kiv/util/CMeshOctaTree.h"
#include "kiv/util/CMeshOctaTreeMargin.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kiv::util {

// A tree's cells and its leaves' triangles laid out for walks along a segment: the children of a
// node side by side, every box grown by the walk's margin once, each leaf's triangles in one run with
// the box of their corners. It points at the tree's leaves, so the tree must outlive it unchanged.
class OctaTreeSegments {
public:
    using Tree = CMesh::OctaTree;
    using Box = std::pair<Vector3<double>, Vector3<double>>;

    // A node of the layout. Walks hand on the leaves they visit; tree() is the tree's leaf.
    class Node {
    public:
        const Tree& tree() const { return *leaf; }

    private:
        friend class OctaTreeSegments;
        // An inner node's children are nodes [first, first + count), their boxes pairs of children
        // from boxes on; a leaf, whose tree node is leaf, has count filed triangles in the pairs from
        // boxes on, and its room at first.
        std::uint32_t first;
        std::uint32_t boxes;
        std::uint32_t count;
        const Tree* leaf;
    };

    explicit OctaTreeSegments(const Tree& root);

    // Calls visit(source, leaf) for every triangle filed in a leaf whose cell the segment
    // origin + t * direction, from <= t <= to, meets, and whose own box it meets before the least
    // value visit returned so far, leaf by leaf in the order the segment enters their cells, in each
    // leaf in the order the triangles were filed; one filed in several such leaves comes as often.
    // Cells and boxes are tested grown by the margin of the root's box, as triangles were filed, so
    // no triangle the segment meets is left out. visit returns the parameter the walk still has to
    // reach: a cell or box the segment enters beyond it is left out, one entered exactly there is
    // not. A tally given adds up the cells tested and the triangles of the leaves entered.
    template <typename Visit>
    void forEachNearestFirst(const Vector3<double>& origin, const Vector3<double>& direction, double from,
                             double to, Visit visit, Tree::Tally* tally = nullptr) const;

    // Whether every triangle with a point near this one is filed in the leaf: the point lies, by more
    // than the margin, within the leaf's room, a box about the leaf's cell that no triangle filed
    // only elsewhere meets. A leaf's room reaches up and down (y) from its cell as far as no such
    // triangle lies there, as over and under a ground. The rounding of a point worked out on a
    // segment stays well within the margin. A room is worked out when it is first asked for: most
    // leaves are never asked.
    bool roomHolds(const Node& leaf, const Vector3<double>& point) const {
        const auto& [low, high] = roomOf(leaf);
        return low.x <= point.x && low.y <= point.y && low.z <= point.z && point.x <= high.x &&
               point.y <= high.y && point.z <= high.z;
    }

    // Calls visit(source, leaf) for the triangles filed in the leaf as forEachNearestFirst does once
    // it enters the leaf: those whose box the segment meets before the least value visit returned so
    // far, in the order they were filed. A tally given counts the leaf's cell and triangles.
    template <typename Visit>
    void forEachInLeaf(const Node& leaf, const Vector3<double>& origin, const Vector3<double>& direction,
                       double from, double to, Visit visit, Tree::Tally* tally = nullptr) const;

private:
    // Two doubles worked on at once: two boxes are tested in the time of one.
    using Pair = double __attribute__((vector_size(16)));
    // The boxes of two children or two filed triangles: per face coordinate (minimum corner, then
    // maximum corner) the two boxes' values, grown by the margin. A pair that is not full holds
    // zeros where its second box would be, which no walk looks at.
    struct Boxes {
        Pair faces[6];
    };
    struct FiledPair {
        Boxes boxes;
        std::uint32_t sources[2];
    };

    // The line prepared for box tests, each value twice. Where the direction is 0, or so small that
    // its inverse is not finite, the inverse is positive infinity: a box the origin lies outside of
    // on that axis then gives an infinite entry or exit, and one whose face it lies on gives a NaN,
    // which narrows nothing.
    struct Line {
        Pair origin[3];
        Pair inverse[3];
    };
    static Line lineOf(const Vector3<double>& origin, const Vector3<double>& direction);

    // Where the line, within [from, to], enters each of the two boxes; per box a bit, set when it
    // meets the box there. On each axis the line enters at the smaller parameter of the two faces
    // and leaves at the larger. Of these, a NaN is passed over: a minimum or maximum of two takes the
    // second when either is a NaN.
    static int enters(const Line& line, const Boxes& boxes, double from, double to, Pair& entry) {
        Pair exit = {to, to};
        entry = Pair{from, from};
        for (int axis = 0; axis < 3; ++axis) {
            const Pair low = (boxes.faces[axis] - line.origin[axis]) * line.inverse[axis];
            const Pair high = (boxes.faces[axis + 3] - line.origin[axis]) * line.inverse[axis];
            entry = larger(smaller(high, low), entry);
            exit = smaller(larger(low, high), exit);
        }
        return metOf(entry <= exit);
    }

    // The smaller of each lane of a and b, or b's where either is a NaN; and the larger likewise.
    static Pair smaller(Pair a, Pair b) {
#if defined(__SSE2__)
        return _mm_min_pd(a, b);
#else
        return a < b ? a : b;
#endif
    }
    static Pair larger(Pair a, Pair b) {
#if defined(__SSE2__)
        return _mm_max_pd(a, b);
#else
        return a > b ? a : b;
#endif
    }

    // Bit 0 for the first box, bit 1 for the second, from the lanes of a comparison.
    template <typename Lanes> static int metOf(const Lanes& met) {
#if defined(__SSE2__)
        return _mm_movemask_pd(reinterpret_cast<__m128d>(met));
#else
        return (met[0] ? 1 : 0) | (met[1] ? 2 : 0);
#endif
    }

    using Pending = octatreemargin::Entry<Node>;
    // The children of a node the line enters, ordered by entry, equal entries in their order.
    struct Entered {
        double entries[8];
        const Node* children[8];
        std::size_t count = 0;
    };
    void enterChildren(const Node& node, const Line& line, double from, double to, Entered& entered) const;
    // Visits the leaf's filed triangles whose boxes the line meets; the lowered to.
    template <typename Visit>
    double visitFiled(const Node& leaf, const Line& line, double from, double to, Visit& visit) const;
    // Nodes waiting for the walk, nearest on top; beyond this many the walk spills to the heap.
    static constexpr std::size_t pendingOnStack = 128;

    // Sets one of the pair to the box grown by the margin, each face moved out by it as triangles
    // were filed.
    static void setBox(Boxes& boxes, int which, const Vector3<double>& low, const Vector3<double>& high,
                       double margin);
    void addChildren(const Tree& tree, Node& node, std::vector<const Tree*>& trees, double margin);
    void addFiled(const Tree& leaf, Node& node, double margin);
    const Box& roomOf(const Node& leaf) const;
    // The leaf's room, each face moved in by the margin; mine marks the leaf's sources.
    static Box roomOf(const Tree& root, const Tree& leaf, double margin, const std::vector<bool>& mine);

    std::vector<Node> nodes;
    // The root's box, alone in its pair.
    Boxes rootBox;
    std::vector<Boxes> childBoxes;
    std::vector<FiledPair> filed;
    const Tree* rootTree;
    double filingMargin;
    // Per leaf, its room once asked for; and a mark per source, all false between two rooms.
    mutable std::vector<std::optional<Box>> rooms;
    mutable std::vector<bool> filedInLeaf;
    // The most nodes that can wait at once.
    std::size_t pendingLimit = 1;
};

template <typename Visit>
void OctaTreeSegments::forEachNearestFirst(const Vector3<double>& origin, const Vector3<double>& direction,
                                           double from, double to, Visit visit, Tree::Tally* tally) const {
    const Line line = lineOf(origin, direction);
    std::array<Pending, pendingOnStack> onStack;
    std::vector<Pending> spilled;
    Pending* pending = onStack.data();
    if (pendingLimit > onStack.size()) {
        spilled.resize(pendingLimit);
        pending = spilled.data();
    }
    std::uint64_t cells = 1;
    std::uint64_t triangles = 0;
    std::size_t waiting = 0;
    Pair entry;
    // The nearest child entered is taken at once, the others wait.
    const Node* node = (enters(line, rootBox, from, to, entry) & 1) ? &nodes[0] : nullptr;
    while (node) {
        if (node->leaf) {
            triangles += node->count;
            to = visitFiled(*node, line, from, to, visit);
        } else {
            cells += node->count;
            Entered entered;
            enterChildren(*node, line, from, to, entered);
            // Farthest first, so that the nearer wait on top; entries and nodes are moved apart, as
            // they were written, so that no read waits for a wider write.
            for (std::size_t i = entered.count; i-- > 1;) {
                pending[waiting].first = entered.entries[i];
                pending[waiting].second = entered.children[i];
                ++waiting;
            }
            if (entered.count > 0) {
                node = entered.children[0];
                continue;
            }
        }
        node = nullptr;
        while (!node && waiting > 0) {
            --waiting;
            if (!(pending[waiting].first > to)) {
                node = pending[waiting].second;
            }
        }
    }
    if (tally) {
        tally->cells += cells;
        tally->triangles += triangles;
    }
}

template <typename Visit>
void OctaTreeSegments::forEachInLeaf(const Node& leaf, const Vector3<double>& origin,
                                     const Vector3<double>& direction, double from, double to, Visit visit,
                                     Tree::Tally* tally) const {
    visitFiled(leaf, lineOf(origin, direction), from, to, visit);
    if (tally) {
        tally->cells += 1;
        tally->triangles += leaf.count;
    }
}

template <typename Visit>
double OctaTreeSegments::visitFiled(const Node& leaf, const Line& line, double from, double to,
                                    Visit& visit) const {
    const FiledPair* pair = &filed[leaf.boxes];
    Pair entry;
    for (std::uint32_t i = 0; i < leaf.count; i += 2, ++pair) {
        const int met = enters(line, pair->boxes, from, to, entry);
        if (met & 1) {
            to = std::min(to, visit(pair->sources[0], leaf));
        }
        // The second box was met before the first visit lowered to; it is met still when it is
        // entered before the new to.
        if ((met & 2) && i + 1 < leaf.count && entry[1] <= to) {
            to = std::min(to, visit(pair->sources[1], leaf));
        }
    }
    return to;
}

} // namespace kiv::util
