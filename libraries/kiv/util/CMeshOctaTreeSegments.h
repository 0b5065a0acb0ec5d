#pragma once

#include "kiv/util/CMeshOctaTree.h"
#include "kiv/util/CMeshOctaTreeMargin.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace kiv::util {

// A tree's cells and its leaves' triangles laid out for walks along a segment: the children of a
// node side by side, every box grown by the walk's margin once, each leaf's triangles in one run with
// the box of their corners. It points at the tree's leaves, so the tree must outlive it unchanged.
class OctaTreeSegments {
public:
    using Tree = CMesh::OctaTree;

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

private:
    // Minimum corner, then maximum corner, grown by the margin.
    using Box = std::array<double, 6>;
    // An inner node's children are nodes [first, first + count); a leaf, whose tree node is leaf, has
    // the filed triangles [first, first + count).
    struct Node {
        Box box;
        std::uint32_t first;
        std::uint32_t count;
        const Tree* leaf;
    };
    // A triangle filed in a leaf, with the box of its corners.
    struct Slot {
        Box box;
        std::uint32_t source;
    };

    // The line prepared for box tests: per axis, where in a box the coordinates of the faces it
    // enters and leaves through are. Where the direction is 0 the inverse is infinite and the line
    // enters through the minimum face: a box the origin lies outside of on that axis then gives an
    // infinite entry or exit, and one whose face it lies on gives a NaN, which narrows nothing.
    struct Line {
        double origin[3];
        double inverse[3];
        int entryFace[3];
        int exitFace[3];
    };
    static Line lineOf(const Vector3<double>& origin, const Vector3<double>& direction);

    // Where the line, within [from, to], enters the box; false when it does not meet it there.
    static bool enters(const Line& line, const Box& box, double from, double to, double& entry) {
        double exit = to;
        entry = from;
        for (int axis = 0; axis < 3; ++axis) {
            entry = std::max(entry, (box[line.entryFace[axis]] - line.origin[axis]) * line.inverse[axis]);
            exit = std::min(exit, (box[line.exitFace[axis]] - line.origin[axis]) * line.inverse[axis]);
        }
        return entry <= exit;
    }

    using Pending = octatreemargin::Entry<Node>;
    // Children of one node waiting for the walk, nearest on top; beyond this the walk spills to the heap.
    static constexpr std::size_t pendingOnStack = 128;

    // Each face moved out by the margin, as triangles were filed.
    static Box grown(const Vector3<double>& low, const Vector3<double>& high, double margin);
    void addSlots(const Tree& leaf, double margin);

    std::vector<Node> nodes;
    std::vector<Slot> filedTriangles;
    // The most children that can wait at once.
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
    double entry = 0;
    if (enters(line, nodes[0].box, from, to, entry)) {
        pending[waiting++] = {entry, &nodes[0]};
    }
    while (waiting > 0) {
        const Pending next = pending[--waiting];
        if (next.first > to) {
            continue;
        }
        const Node& node = *next.second;
        if (node.leaf) {
            triangles += node.count;
            for (const Slot* slot = &filedTriangles[node.first];
                 slot != &filedTriangles[node.first] + node.count; ++slot) {
                if (enters(line, slot->box, from, to, entry)) {
                    to = std::min(to, visit(slot->source, *node.leaf));
                }
            }
            continue;
        }
        cells += node.count;
        std::array<Pending, 8> entered;
        std::size_t count = 0;
        for (const Node* child = &nodes[node.first]; child != &nodes[node.first] + node.count; ++child) {
            if (enters(line, child->box, from, to, entry)) {
                entered[count++] = {entry, child};
            }
        }
        octatreemargin::orderByEntry(entered, count);
        // The nearest child is taken first, and equally near ones in their order.
        while (count > 0) {
            pending[waiting++] = entered[--count];
        }
    }
    if (tally) {
        tally->cells += cells;
        tally->triangles += triangles;
    }
}

} // namespace kiv::util
