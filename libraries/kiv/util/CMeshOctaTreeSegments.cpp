/*
 * Flattens an octree into arrays that segment walks can read in order, and sorts its triangles
 * into vertical columns over the x and z footprint. The constructor copies the nodes breadth
 * first, with boxes stored two to a pair, and then only sizes the column grid. A column is filled
 * from those arrays when a query first asks for it, so the const queries write to the mutable
 * columns, columnTriangles and inColumn. Nodes, boxes and filed triangles stay as the constructor
 * left them.
 */
#include "kiv/util/CMeshOctaTreeSegments.h"

#include <cmath>

namespace kiv::util {

namespace {

using Vector = Vector3<double>;

double component(const Vector& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Must agree with the breadth-first pass of the constructor, which writes nodes[index] for each
// tree node it reaches without growing the vector.
std::size_t countNodes(const CMesh::OctaTree& node) {
    std::size_t count = 1;
    for (const CMesh::OctaTree& child : node.children) {
        count += countNodes(child);
    }
    return count;
}

// Counts filings, not triangles: one filed in three leaves counts three times. Sources held by a
// node with children are not counted, as only leaves are laid out.
std::size_t countSlots(const CMesh::OctaTree& node) {
    std::size_t count = node.children.empty() ? node.sources.size() : 0;
    for (const CMesh::OctaTree& child : node.children) {
        count += countSlots(child);
    }
    return count;
}

// The most children of the subtree's nodes that wait in a walk at once, counted from when the node
// itself is taken: its children, and once the first is taken, the others with what that one's
// subtree leaves waiting.
std::size_t waitingWithin(const CMesh::OctaTree& node) {
    // The order of a walk depends on the segment, so each child is tried as the one taken first. A
    // root with 8 children that each have 8 leaves gives max(8, 7 + 8) = 15; a leaf gives 0.
    const std::size_t children = node.children.size();
    std::size_t most = children;
    for (const CMesh::OctaTree& child : node.children) {
        most = std::max(most, children - 1 + waitingWithin(child));
    }
    return most;
}

// One past the largest source number, so that a vector of this size can be indexed by source:
// sources 0, 4 and 9 give 10, a tree without triangles 0.
std::uint32_t sourceLimit(const CMesh::OctaTree& node) {
    std::uint32_t limit = 0;
    for (const std::uint32_t source : node.sources) {
        limit = std::max(limit, source + 1);
    }
    for (const CMesh::OctaTree& child : node.children) {
        limit = std::max(limit, sourceLimit(child));
    }
    return limit;
}

} // namespace

void OctaTreeSegments::setBox(Boxes& boxes, int which, const Vector3<double>& low,
                              const Vector3<double>& high, double margin) {
    // Faces 0 to 2 are the minimum x, y and z, faces 3 to 5 the maximum; the other box of the pair
    // is not touched.
    for (int axis = 0; axis < 3; ++axis) {
        boxes.faces[axis][which] = component(low, axis) - margin;
        boxes.faces[axis + 3][which] = component(high, axis) + margin;
    }
}

// A triangle with a corner that is not finite gets the box of all space, which no segment misses.
void OctaTreeSegments::addFiled(const Tree& leaf, Node& node, double margin) {
    // Each leaf begins a fresh pair, so a leaf with 5 triangles takes 3 pairs and leaves the last
    // second place zero. Walks therefore have to check count before using a second place.
    node.boxes = static_cast<std::uint32_t>(filed.size());
    node.count = static_cast<std::uint32_t>(leaf.sources.size());
    node.leaf = &leaf;
    const double infinity = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < leaf.sources.size(); ++i) {
        if (i % 2 == 0) {
            filed.push_back(FiledPair{Boxes{}, {0, 0}});
        }
        FiledPair& pair = filed.back();
        const int which = static_cast<int>(i % 2);
        pair.sources[which] = leaf.sources[i];
        // The leaf's triangles hold three corners for each source, in the same order as its
        // sources.
        const Vector* corners = &leaf.triangles[3 * i];
        if (!isFinite(corners[0]) || !isFinite(corners[1]) || !isFinite(corners[2])) {
            // The infinite faces are also how gatherColumn recognises such a triangle and refuses
            // the column.
            setBox(pair.boxes, which, Vector(-infinity, -infinity, -infinity),
                   Vector(infinity, infinity, infinity), 0);
            continue;
        }
        const Vector low(std::min({corners[0].x, corners[1].x, corners[2].x}),
                         std::min({corners[0].y, corners[1].y, corners[2].y}),
                         std::min({corners[0].z, corners[1].z, corners[2].z}));
        const Vector high(std::max({corners[0].x, corners[1].x, corners[2].x}),
                          std::max({corners[0].y, corners[1].y, corners[2].y}),
                          std::max({corners[0].z, corners[1].z, corners[2].z}));
        setBox(pair.boxes, which, low, high, margin);
    }
}

void OctaTreeSegments::addChildren(const Tree& tree, Node& node, std::vector<const Tree*>& trees,
                                   double margin) {
    // Taken before the children are appended: a tree's position in trees is its node's index, so
    // this is where the first child will land. A root with 8 children gets first 1, and the next
    // inner node's children begin at 9.
    node.first = static_cast<std::uint32_t>(trees.size());
    node.boxes = static_cast<std::uint32_t>(childBoxes.size());
    node.count = static_cast<std::uint32_t>(tree.children.size());
    // A null leaf is what marks an inner node for the walks.
    node.leaf = nullptr;
    for (std::size_t i = 0; i < tree.children.size(); ++i) {
        if (i % 2 == 0) {
            childBoxes.push_back(Boxes{});
        }
        const Tree& child = tree.children[i];
        setBox(childBoxes.back(), static_cast<int>(i % 2), child.bounds.first, child.bounds.second, margin);
        trees.push_back(&child);
    }
}

OctaTreeSegments::Line OctaTreeSegments::lineOf(const Vector3<double>& origin,
                                                const Vector3<double>& direction) {
    Line line{};
    for (int axis = 0; axis < 3; ++axis) {
        const double start = component(origin, axis);
        // With an infinite inverse, origin 5 and a box from 0 to 2 give minus infinity for both
        // faces, so exit falls below entry and the box is missed. Origin 1 gives minus and plus
        // infinity, which narrows nothing. A direction of -0.0 is turned to positive infinity as
        // well.
        const double inverse = 1 / component(direction, axis);
        const double used = std::isinf(inverse) ? std::numeric_limits<double>::infinity() : inverse;
        line.origin[axis] = Pair{start, start};
        line.inverse[axis] = Pair{used, used};
    }
    return line;
}

void OctaTreeSegments::enterChildren(const Node& node, const Line& line, double from, double to,
                                     Entered& entered) const {
    // Boxes and nodes run in parallel: child i is nodes[first + i], and its box is in pair boxes +
    // i / 2, place i % 2.
    const Boxes* boxes = &childBoxes[node.boxes];
    const Node* children = &nodes[node.first];
    Pair entry;
    for (std::uint32_t i = 0; i < node.count; i += 2, ++boxes) {
        const int met = enters(line, *boxes, from, to, entry);
        for (std::uint32_t lane = 0; lane < 2; ++lane) {
            // With an odd number of children the last second place holds a zero box, which a line
            // through the origin can meet; the count check keeps it from naming a node that is not
            // a child.
            if (!(met & (1 << lane)) || i + lane >= node.count) {
                continue;
            }
            // Insertion by entry; an equal entry goes after those already there.
            std::size_t at = entered.count++;
            for (; at > 0 && entry[lane] < entered.entries[at - 1]; --at) {
                entered.entries[at] = entered.entries[at - 1];
                entered.children[at] = entered.children[at - 1];
            }
            entered.entries[at] = entry[lane];
            entered.children[at] = children + i + lane;
        }
    }
}

// Columns about as wide as the triangles' own share of the footprint hold a few triangles each over
// a ground, and a ray down from a wheel still passes through one or two.
OctaTreeSegments::ColumnGrid OctaTreeSegments::gridOf(const Tree& root, std::size_t triangles) {
    constexpr double columnShare = 0.7;
    constexpr double mostPerSide = 1024;
    ColumnGrid grid;
    grid.least[0] = root.bounds.first.x;
    grid.least[1] = root.bounds.first.z;
    const double widths[2] = {root.bounds.second.x - grid.least[0], root.bounds.second.z - grid.least[1]};
    const double area = widths[0] * widths[1];
    // A flat, empty or unbounded footprint keeps the default grid: a single column, with perUnit 0
    // so that columnAlong finds column 0 for finite coordinates.
    if (triangles == 0 || !std::isfinite(area) || !(area > 0)) {
        return grid;
    }
    // For 5000 triangles over 100 by 50 the share is 1 square unit, so side is 0.7 and the counts
    // are 143 and 72.
    const double side = columnShare * std::sqrt(area / static_cast<double>(triangles));
    for (int axis = 0; axis < 2; ++axis) {
        // The clamp comes before the cast to int and bounds the grid at 1024 by 1024 columns,
        // however long and thin the footprint is.
        grid.count[axis] = static_cast<int>(std::clamp(std::ceil(widths[axis] / side), 1.0, mostPerSide));
        // Worked out again from the rounded count, so that the columns divide the footprint evenly
        // instead of overshooting it.
        grid.width[axis] = widths[axis] / grid.count[axis];
        grid.perUnit[axis] = grid.count[axis] / widths[axis];
    }
    return grid;
}

// A column's sides grown by the margin, those along the footprint's sides reaching out without end;
// every triangle whose box, grown by the margin as it was filed, meets them, each once, its box cut
// to them: a segment is looked for in a column only where it passes through it.
void OctaTreeSegments::fillColumn(Column& column, int i, int k) const {
    const double infinity = std::numeric_limits<double>::infinity();
    const auto side = [&](int axis, int at) {
        // Neighbouring columns overlap by twice the margin, so a triangle at the border between
        // them is found for both.
        const double least = grid.least[axis];
        return std::pair{at == 0 ? -infinity : least + at * grid.width[axis] - filingMargin,
                         at == grid.count[axis] - 1 ? infinity
                                                    : least + (at + 1) * grid.width[axis] + filingMargin};
    };
    const auto [lowX, highX] = side(0, i);
    const auto [lowZ, highZ] = side(1, k);
    // Set whatever the outcome, so a column that turns out unusable is not gathered again at each
    // query.
    column.filled = true;
    column.usable = true;
    column.first = static_cast<std::uint32_t>(columnTriangles.size());
    // Starts inside out, so that the first triangle's faces replace these values. Only the first
    // place is narrowed to the triangles, and readers test that one alone.
    ColumnPair all{Boxes{}, {0, 0}, {0, 0}};
    for (int face = 0; face < 3; ++face) {
        all.boxes.faces[face] = Pair{infinity, infinity};
        all.boxes.faces[face + 3] = Pair{-infinity, -infinity};
    }
    columnTriangles.push_back(all);
    gatherColumn(0, Box{{lowX, -infinity, lowZ}, {highX, infinity, highZ}}, column);
    // Clears just the marks this fill has set, which is cheaper than wiping the whole vector. It
    // must come before the resize below, as the pairs tell which marks to clear. A half-filled
    // last pair also clears mark 0, which does no harm since no mark should remain.
    for (std::size_t pair = column.first + 1; pair < columnTriangles.size(); ++pair) {
        for (const std::uint32_t source : columnTriangles[pair].sources) {
            inColumn[source] = false;
        }
    }
    // This column's pairs are the last ones in the vector, so cutting it back to first removes
    // them without moving those of other columns.
    if (!column.usable) {
        columnTriangles.resize(column.first);
        column.count = 0;
    }
}

// A triangle filed in several leaves the column meets comes with the first.
void OctaTreeSegments::gatherColumn(std::uint32_t index, const Box& footprint, Column& column) const {
    const Node& node = nodes[index];
    // Height is left out because a column spans all of it. Touching sides count as meeting.
    const auto meets = [&footprint](const Boxes& boxes, int which) {
        return boxes.faces[0][which] <= footprint.second.x && footprint.first.x <= boxes.faces[3][which] &&
               boxes.faces[2][which] <= footprint.second.z && footprint.first.z <= boxes.faces[5][which];
    };
    if (!node.leaf) {
        for (std::uint32_t child = 0; child < node.count && column.usable; ++child) {
            if (meets(childBoxes[node.boxes + child / 2], static_cast<int>(child % 2))) {
                gatherColumn(node.first + child, footprint, column);
            }
        }
        return;
    }
    for (std::uint32_t i = 0; i < node.count && column.usable; ++i) {
        const FiledPair& pair = filed[node.boxes + i / 2];
        const int which = static_cast<int>(i % 2);
        const std::uint32_t source = pair.sources[which];
        // Repeats are passed over before the limit is checked, so a triangle filed in many leaves
        // uses up one place only.
        if (!meets(pair.boxes, which) || inColumn[source]) {
            continue;
        }
        bool finite = true;
        for (const Pair& face : pair.boxes.faces) {
            finite = finite && std::isfinite(face[which]);
        }
        // The 32nd different triangle is still taken, the 33rd makes the column unusable. A
        // partial column must not answer, as the triangles left out would be missed silently.
        if (!finite || column.count == trianglesPerColumn) {
            column.usable = false;
            return;
        }
        inColumn[source] = true;
        if (column.count % 2 == 0) {
            columnTriangles.push_back(ColumnPair{Boxes{}, {0, 0}, {0, 0}});
        }
        // Looked up after the push_back, which may move the pairs; the column's overall box is
        // found by index for the same reason.
        ColumnPair& added = columnTriangles.back();
        Boxes& all = columnTriangles[column.first].boxes;
        const int lane = static_cast<int>(column.count % 2);
        // In the order of the faces, with y left uncut. A triangle reaching from x 0 to 10 in a
        // column from 4 to 6 is kept there as 4 to 6, while its box in filed stays whole.
        const double cut[6] = {
            footprint.first.x,  -std::numeric_limits<double>::infinity(), footprint.first.z,
            footprint.second.x, std::numeric_limits<double>::infinity(),  footprint.second.z};
        for (int face = 0; face < 3; ++face) {
            added.boxes.faces[face][lane] = std::max(pair.boxes.faces[face][which], cut[face]);
            added.boxes.faces[face + 3][lane] = std::min(pair.boxes.faces[face + 3][which], cut[face + 3]);
            all.faces[face][0] = std::min(all.faces[face][0], added.boxes.faces[face][lane]);
            all.faces[face + 3][0] = std::max(all.faces[face + 3][0], added.boxes.faces[face + 3][lane]);
        }
        added.sources[lane] = source;
        // An index into nodes, from which the queries get the leaf they hand to visit.
        added.leaves[lane] = index;
        ++column.count;
    }
}

OctaTreeSegments::OctaTreeSegments(const Tree& root)
    : rootBox(Boxes{}), filingMargin(octatreemargin::marginOf(root.bounds)) {
    const double margin = filingMargin;
    setBox(rootBox, 0, root.bounds.first, root.bounds.second, margin);
    nodes.resize(countNodes(root));
    // A leaf with n triangles needs n / 2 pairs rounded up, so one spare pair per node covers the
    // rounding.
    filed.reserve(countNodes(root) + countSlots(root) / 2);
    childBoxes.reserve(countNodes(root));
    // Breadth first, so that each node's children lie side by side.
    std::vector<const Tree*> trees{&root};
    trees.reserve(nodes.size());
    // The list grows while it is walked, hence the index instead of an iterator. It ends once
    // every node has been reached; a root without children becomes a single leaf node.
    for (std::size_t index = 0; index < trees.size(); ++index) {
        const Tree& tree = *trees[index];
        if (tree.children.empty()) {
            addFiled(tree, nodes[index], margin);
        } else {
            addChildren(tree, nodes[index], trees, margin);
        }
    }
    pendingLimit = std::max<std::size_t>(1, waitingWithin(root));
    inColumn.resize(sourceLimit(root));
    // The source limit serves as the number of triangles: one filed in several leaves counts once,
    // though unused source numbers count too. It affects only how fine the grid is, not which
    // triangles a column holds.
    grid = gridOf(root, inColumn.size());
    // Laid out as i * count[1] + k, as columnAt reads them, and all still unfilled.
    columns.resize(static_cast<std::size_t>(grid.count[0]) * static_cast<std::size_t>(grid.count[1]));
}

} // namespace kiv::util
