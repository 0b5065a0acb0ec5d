#pragma once

#include "kiv/util/CMeshOctaTree.h"
#include "kiv/util/CMeshOctaTreeMargin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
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
        // boxes on.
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

    // Calls visit(source, leaf) for triangles whose box the segment meets before the least value visit
    // returned so far, drawn from columns of the root's box: its footprint (x and z) cut into a grid,
    // each column reaching over the root's whole height and holding every triangle whose box meets
    // it, as over a ground. True when the columns the segment passes through, up to where the root's
    // box or that least value ends it, were all visited: then every triangle whose box the segment
    // meets was handed on; false when the segment passes through too many columns, or one that holds
    // too many triangles or one with a corner that is not finite. A column is filled when it is first
    // asked for. A tally given counts the columns tested and the triangles of those entered.
    template <typename Visit>
    bool answeredInColumns(const Vector3<double>& origin, const Vector3<double>& direction, double from,
                           double to, Visit visit, Tree::Tally* tally = nullptr) const;

    // Calls visit(source) for every triangle whose box meets the columns the box's footprint lies
    // in, so for every triangle with a point in the box, as long as it lies in few columns; false,
    // having called none, when it lies in too many or in one that is not usable.
    template <typename Visit>
    bool forEachInColumns(const Box& box, Visit visit, Tree::Tally* tally = nullptr) const;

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
        Pair exit;
        return spans(line, boxes, from, to, entry, exit);
    }
    // Likewise, with where the line leaves each box.
    static int spans(const Line& line, const Boxes& boxes, double from, double to, Pair& entry, Pair& exit) {
        exit = Pair{to, to};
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
    // Visits the run's triangles whose boxes the line meets, each with the leaf leafOf(pair, which)
    // names; the lowered to.
    template <typename Run, typename LeafOf, typename Visit>
    static double visitRun(const Run* pair, std::uint32_t count, LeafOf leafOf, const Line& line, double from,
                           double to, Visit& visit);
    template <typename Visit>
    double visitFiled(const Node& leaf, const Line& line, double from, double to, Visit& visit) const {
        return visitRun(
            &filed[leaf.boxes], leaf.count, [&leaf](const FiledPair&, int) -> const Node& { return leaf; },
            line, from, to, visit);
    }
    // Nodes waiting for the walk, nearest on top; beyond this many the walk spills to the heap.
    static constexpr std::size_t pendingOnStack = 128;

    // Sets one of the pair to the box grown by the margin, each face moved out by it as triangles
    // were filed.
    static void setBox(Boxes& boxes, int which, const Vector3<double>& low, const Vector3<double>& high,
                       double margin);
    void addChildren(const Tree& tree, Node& node, std::vector<const Tree*>& trees, double margin);
    void addFiled(const Tree& leaf, Node& node, double margin);

    // Two triangles of a column, each with the leaf it was found in.
    struct ColumnPair {
        Boxes boxes;
        std::uint32_t sources[2];
        std::uint32_t leaves[2];
    };
    // A column's triangles: at first, the box of them all in its first lane; the pairs after it.
    // Filled once asked for, and left out of answers when it holds too many, or one that is not finite.
    struct Column {
        std::uint32_t first = 0;
        std::uint16_t count = 0;
        bool filled = false;
        bool usable = false;
    };
    // The most triangles a column answers with, and the most columns a segment passes through.
    static constexpr std::uint32_t trianglesPerColumn = 32;
    static constexpr int columnsPerSegment = 9;
    // Columns of the footprint, of equal widths from the root's least x and z; those along the
    // footprint's sides reach out without end, where no triangle lies. Per axis, 0 for x, 1 for z.
    struct ColumnGrid {
        double least[2] = {0, 0};
        double width[2] = {0, 0};
        // Columns per unit, 0 where the footprint has no width.
        double perUnit[2] = {0, 0};
        int count[2] = {1, 1};
    };
    // Columns from low to high, along x, then along z.
    struct ColumnRange {
        int low[2];
        int high[2];
        int size() const { return (high[0] - low[0] + 1) * (high[1] - low[1] + 1); }
    };
    static ColumnGrid gridOf(const Tree& root, std::size_t triangles);
    // The column of a finite coordinate along the axis; the rounding is monotonic.
    int columnAlong(int axis, double coordinate) const {
        const double at = (coordinate - grid.least[axis]) * grid.perUnit[axis];
        if (!(at >= 1)) {
            return 0;
        }
        return at >= grid.count[axis] - 1 ? grid.count[axis] - 1 : static_cast<int>(at);
    }
    ColumnRange columnsBetween(const Vector3<double>& a, const Vector3<double>& b) const {
        return {{columnAlong(0, std::min(a.x, b.x)), columnAlong(1, std::min(a.z, b.z))},
                {columnAlong(0, std::max(a.x, b.x)), columnAlong(1, std::max(a.z, b.z))}};
    }
    const Column& columnAt(int i, int k) const {
        Column& column = columns[static_cast<std::size_t>(i) * static_cast<std::size_t>(grid.count[1]) +
                                 static_cast<std::size_t>(k)];
        if (!column.filled) {
            fillColumn(column, i, k);
        }
        return column;
    }
    void fillColumn(Column& column, int i, int k) const;
    void gatherColumn(std::uint32_t node, const Box& footprint, Column& column) const;
    // Visits the columns of the range, those nearer the start first; false when one is not usable.
    template <typename Visit>
    bool visitColumns(const ColumnRange& range, const Vector3<double>& start, const Line& line, double from,
                      double to, Visit& visit, Tree::Tally* tally) const;
    static bool isFinite(const Vector3<double>& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    }

    std::vector<Node> nodes;
    // The root's box, alone in its pair.
    Boxes rootBox;
    std::vector<Boxes> childBoxes;
    std::vector<FiledPair> filed;
    double filingMargin;
    // A mark per source, set while a column is filled for the triangles already in it.
    mutable std::vector<bool> inColumn;
    ColumnGrid grid;
    mutable std::vector<Column> columns;
    mutable std::vector<ColumnPair> columnTriangles;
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

template <typename Run, typename LeafOf, typename Visit>
double OctaTreeSegments::visitRun(const Run* pair, std::uint32_t count, LeafOf leafOf, const Line& line,
                                  double from, double to, Visit& visit) {
    Pair entry;
    for (std::uint32_t i = 0; i < count; i += 2, ++pair) {
        const int met = enters(line, pair->boxes, from, to, entry);
        if (met & 1) {
            to = std::min(to, visit(pair->sources[0], leafOf(*pair, 0)));
        }
        // The second box was met before the first visit lowered to; it is met still when it is
        // entered before the new to.
        if ((met & 2) && i + 1 < count && entry[1] <= to) {
            to = std::min(to, visit(pair->sources[1], leafOf(*pair, 1)));
        }
    }
    return to;
}

// Of the triangles whose box the segment meets, only those filed in the tree's leaves were filed in
// the columns too: each meets the root's box, so the part of the segment within it is all that is
// looked at. The columns are found from its computed ends: a point of the segment lies in a column
// between theirs, the rounding of the ends and of the column found for a point far within the
// margin the columns are filled with. Visits only lower the end, which moves it towards the start,
// coordinate by coordinate as origin + direction * t rounds, so those columns cover what is left.
template <typename Visit>
bool OctaTreeSegments::answeredInColumns(const Vector3<double>& origin, const Vector3<double>& direction,
                                         double from, double to, Visit visit, Tree::Tally* tally) const {
    const Line line = lineOf(origin, direction);
    Pair entry, exit;
    if (!(spans(line, rootBox, from, to, entry, exit) & 1)) {
        return true;
    }
    const Vector3<double> start = origin + direction * entry[0];
    const Vector3<double> end = origin + direction * exit[0];
    if (!isFinite(start) || !isFinite(end)) {
        return false;
    }
    const ColumnRange range = columnsBetween(start, end);
    return range.size() <= columnsPerSegment && visitColumns(range, start, line, from, to, visit, tally);
}

// A column whose box the segment does not meet before to holds no triangle whose box it meets.
template <typename Visit>
bool OctaTreeSegments::visitColumns(const ColumnRange& range, const Vector3<double>& start, const Line& line,
                                    double from, double to, Visit& visit, Tree::Tally* tally) const {
    const bool downX = columnAlong(0, start.x) == range.high[0] && range.low[0] < range.high[0];
    const bool downZ = columnAlong(1, start.z) == range.high[1] && range.low[1] < range.high[1];
    for (int x = 0; x <= range.high[0] - range.low[0]; ++x) {
        const int i = downX ? range.high[0] - x : range.low[0] + x;
        for (int z = 0; z <= range.high[1] - range.low[1]; ++z) {
            const Column& column = columnAt(i, downZ ? range.high[1] - z : range.low[1] + z);
            if (!column.usable) {
                return false;
            }
            if (tally) {
                tally->columns += 1;
            }
            Pair entry;
            if (!(enters(line, columnTriangles[column.first].boxes, from, to, entry) & 1)) {
                continue;
            }
            if (tally) {
                tally->triangles += column.count;
            }
            to = visitRun(
                &columnTriangles[column.first + 1], column.count,
                [this](const ColumnPair& pair, int which) -> const Node& {
                    return nodes[pair.leaves[which]];
                },
                line, from, to, visit);
        }
    }
    return true;
}

template <typename Visit>
bool OctaTreeSegments::forEachInColumns(const Box& box, Visit visit, Tree::Tally* tally) const {
    if (!isFinite(box.first) || !isFinite(box.second)) {
        return false;
    }
    const ColumnRange range = columnsBetween(box.first, box.second);
    if (range.size() > columnsPerSegment) {
        return false;
    }
    for (int i = range.low[0]; i <= range.high[0]; ++i) {
        for (int k = range.low[1]; k <= range.high[1]; ++k) {
            if (!columnAt(i, k).usable) {
                return false;
            }
        }
    }
    for (int i = range.low[0]; i <= range.high[0]; ++i) {
        for (int k = range.low[1]; k <= range.high[1]; ++k) {
            const Column& column = columnAt(i, k);
            if (tally) {
                tally->columns += 1;
                tally->triangles += column.count;
            }
            const ColumnPair* pair = &columnTriangles[column.first + 1];
            for (std::uint32_t at = 0; at < column.count; ++at) {
                visit(pair[at / 2].sources[at % 2]);
            }
        }
    }
    return true;
}

} // namespace kiv::util
