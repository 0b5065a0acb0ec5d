#include "kiv/util/CMeshOctaTreeSegments.h"

#include <cmath>

namespace kiv::util {

namespace {

using Vector = Vector3<double>;

double component(const Vector& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

std::size_t countNodes(const CMesh::OctaTree& node) {
    std::size_t count = 1;
    for (const CMesh::OctaTree& child : node.children) {
        count += countNodes(child);
    }
    return count;
}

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
    const std::size_t children = node.children.size();
    std::size_t most = children;
    for (const CMesh::OctaTree& child : node.children) {
        most = std::max(most, children - 1 + waitingWithin(child));
    }
    return most;
}

bool meets(const OctaTreeSegments::Box& cell, const OctaTreeSegments::Box& box, double margin) {
    return cell.first.x - margin <= box.second.x && box.first.x <= cell.second.x + margin &&
           cell.first.y - margin <= box.second.y && box.first.y <= cell.second.y + margin &&
           cell.first.z - margin <= box.second.z && box.first.z <= cell.second.z + margin;
}

// Calls visit(corners, source) for every triangle filed in a leaf whose cell, grown by the margin,
// meets the box.
template <typename Visit>
void forEachFiledNear(const CMesh::OctaTree& node, const OctaTreeSegments::Box& box, double margin,
                      Visit& visit) {
    if (!meets(node.bounds, box, margin)) {
        return;
    }
    if (node.children.empty()) {
        for (std::size_t i = 0; i < node.sources.size(); ++i) {
            visit(&node.triangles[3 * i], node.sources[i]);
        }
        return;
    }
    for (const CMesh::OctaTree& child : node.children) {
        forEachFiledNear(child, box, margin, visit);
    }
}

// A triangle clipped by planes, the corners of what is left.
struct Polygon {
    Vector corners[8];
    int count = 0;
};

// The part of the polygon where the coordinate on the axis is at least bound (sign 1) or at most
// -bound (sign -1). A corner made on the plane lies on a side that is inside or out.
Polygon clipped(const Polygon& polygon, int axis, double sign, double bound) {
    Polygon kept;
    for (int i = 0; i < polygon.count; ++i) {
        const Vector& p = polygon.corners[i];
        const Vector& q = polygon.corners[(i + 1) % polygon.count];
        const double atP = sign * component(p, axis), atQ = sign * component(q, axis);
        if (atP >= bound) {
            kept.corners[kept.count++] = p;
        }
        if ((atP >= bound) != (atQ >= bound)) {
            kept.corners[kept.count++] = p + (q - p) * ((bound - atP) / (atQ - atP));
        }
    }
    return kept;
}

// The lowest and highest y of the triangle's part within the box's sides (x and z), an empty range
// when it has none: y is linear on the triangle, so both lie at corners of that part.
std::pair<double, double> heightsWithin(const Vector* corners, const OctaTreeSegments::Box& box) {
    const double infinity = std::numeric_limits<double>::infinity();
    const auto beside = [&](double (*coordinate)(const Vector&), double low, double high) {
        const double a = coordinate(corners[0]), b = coordinate(corners[1]), c = coordinate(corners[2]);
        return std::max({a, b, c}) < low || std::min({a, b, c}) > high;
    };
    // Most triangles near the column lie beside it, which their corners tell at once.
    if (beside([](const Vector& v) { return v.x; }, box.first.x, box.second.x) ||
        beside([](const Vector& v) { return v.z; }, box.first.z, box.second.z)) {
        return {infinity, -infinity};
    }
    Polygon polygon;
    polygon.corners[0] = corners[0];
    polygon.corners[1] = corners[1];
    polygon.corners[2] = corners[2];
    polygon.count = 3;
    polygon = clipped(polygon, 0, 1, box.first.x);
    polygon = clipped(polygon, 0, -1, -box.second.x);
    polygon = clipped(polygon, 2, 1, box.first.z);
    polygon = clipped(polygon, 2, -1, -box.second.z);
    std::pair<double, double> heights{infinity, -infinity};
    for (int i = 0; i < polygon.count; ++i) {
        heights.first = std::min(heights.first, polygon.corners[i].y);
        heights.second = std::max(heights.second, polygon.corners[i].y);
    }
    return heights;
}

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

// A triangle with a point in the column through the leaf's cell, within the root's box, lies in the
// cell of every node down to a leaf whose cell holds that point (a node's children's cells cover its
// own, and a child's triangles are those that meet its cell, grown by the margin), so it is among
// those filed in the leaves the column meets. Of those not filed in this leaf, the room's top stays
// below the ones whose part in the column lies above the cell's bottom, and its bottom above the
// others that stay below the cell's top; one reaching past both keeps the room to the cell, where a
// triangle filed elsewhere cannot be. Beyond the root's box lies no triangle. One with a corner that
// is not finite keeps the room to the cell too.
OctaTreeSegments::Box OctaTreeSegments::roomOf(const Tree& root, const Tree& leaf, double margin,
                                               const std::vector<bool>& mine) {
    const Vector& low = leaf.bounds.first;
    const Vector& high = leaf.bounds.second;
    const Box column{{low.x - margin, std::min(low.y, root.bounds.first.y) - margin, low.z - margin},
                     {high.x + margin, std::max(high.y, root.bounds.second.y) + margin, high.z + margin}};
    const double infinity = std::numeric_limits<double>::infinity();
    double top = infinity;
    double bottom = -infinity;
    const auto narrow = [&](const Vector* corners, std::uint32_t source) {
        if (mine[source]) {
            return;
        }
        if (!isFinite(corners[0]) || !isFinite(corners[1]) || !isFinite(corners[2])) {
            top = -infinity;
            bottom = infinity;
            return;
        }
        const double lowestCorner = std::min({corners[0].y, corners[1].y, corners[2].y});
        const double highestCorner = std::max({corners[0].y, corners[1].y, corners[2].y});
        // A part in the column wholly above the top or below the bottom so far changes neither.
        if (lowestCorner >= std::max(top, low.y) || (highestCorner <= bottom && highestCorner < low.y)) {
            return;
        }
        const auto [lowest, highest] = heightsWithin(corners, column);
        if (lowest >= low.y) {
            top = std::min(top, lowest);
        } else if (highest <= high.y) {
            bottom = std::max(bottom, highest);
        } else {
            top = -infinity;
            bottom = infinity;
        }
    };
    forEachFiledNear(root, column, margin, narrow);
    return {{low.x + margin, std::min(low.y, bottom) + margin, low.z + margin},
            {high.x - margin, std::max(high.y, top) - margin, high.z - margin}};
}

void OctaTreeSegments::setBox(Boxes& boxes, int which, const Vector3<double>& low,
                              const Vector3<double>& high, double margin) {
    for (int axis = 0; axis < 3; ++axis) {
        boxes.faces[axis][which] = component(low, axis) - margin;
        boxes.faces[axis + 3][which] = component(high, axis) + margin;
    }
}

// A triangle with a corner that is not finite gets the box of all space, which no segment misses.
void OctaTreeSegments::addFiled(const Tree& leaf, Node& node, double margin) {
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
        const Vector* corners = &leaf.triangles[3 * i];
        if (!isFinite(corners[0]) || !isFinite(corners[1]) || !isFinite(corners[2])) {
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
    node.first = static_cast<std::uint32_t>(trees.size());
    node.boxes = static_cast<std::uint32_t>(childBoxes.size());
    node.count = static_cast<std::uint32_t>(tree.children.size());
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
        const double inverse = 1 / component(direction, axis);
        const double used = std::isinf(inverse) ? std::numeric_limits<double>::infinity() : inverse;
        line.origin[axis] = Pair{start, start};
        line.inverse[axis] = Pair{used, used};
    }
    return line;
}

void OctaTreeSegments::enterChildren(const Node& node, const Line& line, double from, double to,
                                     Entered& entered) const {
    const Boxes* boxes = &childBoxes[node.boxes];
    const Node* children = &nodes[node.first];
    Pair entry;
    for (std::uint32_t i = 0; i < node.count; i += 2, ++boxes) {
        const int met = enters(line, *boxes, from, to, entry);
        for (std::uint32_t lane = 0; lane < 2; ++lane) {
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
    if (triangles == 0 || !std::isfinite(area) || !(area > 0)) {
        return grid;
    }
    const double side = columnShare * std::sqrt(area / static_cast<double>(triangles));
    for (int axis = 0; axis < 2; ++axis) {
        grid.count[axis] = static_cast<int>(std::clamp(std::ceil(widths[axis] / side), 1.0, mostPerSide));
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
        const double least = grid.least[axis];
        return std::pair{at == 0 ? -infinity : least + at * grid.width[axis] - filingMargin,
                         at == grid.count[axis] - 1 ? infinity
                                                    : least + (at + 1) * grid.width[axis] + filingMargin};
    };
    const auto [lowX, highX] = side(0, i);
    const auto [lowZ, highZ] = side(1, k);
    column.filled = true;
    column.usable = true;
    column.first = static_cast<std::uint32_t>(columnTriangles.size());
    ColumnPair all{Boxes{}, {0, 0}, {0, 0}};
    for (int face = 0; face < 3; ++face) {
        all.boxes.faces[face] = Pair{infinity, infinity};
        all.boxes.faces[face + 3] = Pair{-infinity, -infinity};
    }
    columnTriangles.push_back(all);
    gatherColumn(0, Box{{lowX, -infinity, lowZ}, {highX, infinity, highZ}}, column);
    for (std::size_t pair = column.first + 1; pair < columnTriangles.size(); ++pair) {
        for (const std::uint32_t source : columnTriangles[pair].sources) {
            filedInLeaf[source] = false;
        }
    }
    if (!column.usable) {
        columnTriangles.resize(column.first);
        column.count = 0;
    }
}

// A triangle filed in several leaves the column meets comes with the first.
void OctaTreeSegments::gatherColumn(std::uint32_t index, const Box& footprint, Column& column) const {
    const Node& node = nodes[index];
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
        if (!meets(pair.boxes, which) || filedInLeaf[source]) {
            continue;
        }
        bool finite = true;
        for (const Pair& face : pair.boxes.faces) {
            finite = finite && std::isfinite(face[which]);
        }
        if (!finite || column.count == trianglesPerColumn) {
            column.usable = false;
            return;
        }
        filedInLeaf[source] = true;
        if (column.count % 2 == 0) {
            columnTriangles.push_back(ColumnPair{Boxes{}, {0, 0}, {0, 0}});
        }
        ColumnPair& added = columnTriangles.back();
        Boxes& all = columnTriangles[column.first].boxes;
        const int lane = static_cast<int>(column.count % 2);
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
        added.leaves[lane] = index;
        ++column.count;
    }
}

OctaTreeSegments::OctaTreeSegments(const Tree& root)
    : rootBox(Boxes{}), rootTree(&root), filingMargin(octatreemargin::marginOf(root.bounds)) {
    const double margin = filingMargin;
    setBox(rootBox, 0, root.bounds.first, root.bounds.second, margin);
    nodes.resize(countNodes(root));
    filed.reserve(countNodes(root) + countSlots(root) / 2);
    childBoxes.reserve(countNodes(root));
    // Breadth first, so that each node's children lie side by side.
    std::vector<const Tree*> trees{&root};
    trees.reserve(nodes.size());
    for (std::size_t index = 0; index < trees.size(); ++index) {
        const Tree& tree = *trees[index];
        if (tree.children.empty()) {
            addFiled(tree, nodes[index], margin);
        } else {
            addChildren(tree, nodes[index], trees, margin);
        }
    }
    pendingLimit = std::max<std::size_t>(1, waitingWithin(root));
    filedInLeaf.resize(sourceLimit(root));
    grid = gridOf(root, filedInLeaf.size());
    columns.resize(static_cast<std::size_t>(grid.count[0]) * static_cast<std::size_t>(grid.count[1]));
    for (Node& node : nodes) {
        if (node.leaf) {
            node.first = static_cast<std::uint32_t>(rooms.size());
            rooms.emplace_back();
        }
    }
}

const OctaTreeSegments::Box& OctaTreeSegments::roomOf(const Node& leaf) const {
    std::optional<Box>& room = rooms[leaf.first];
    if (!room) {
        const std::vector<std::uint32_t>& sources = leaf.leaf->sources;
        for (const std::uint32_t source : sources) {
            filedInLeaf[source] = true;
        }
        room = roomOf(*rootTree, *leaf.leaf, filingMargin, filedInLeaf);
        for (const std::uint32_t source : sources) {
            filedInLeaf[source] = false;
        }
    }
    return *room;
}

} // namespace kiv::util
