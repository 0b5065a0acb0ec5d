#include "kiv/util/CMeshOctaTree.h"
#include "kiv/util/CMeshOctaTreeMargin.h"

#include "kiv/util/Intersects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace kiv::util {

namespace {

using Vector = Vector3<double>;
using Box = std::pair<Vector, Vector>;
using Test = Intersects<double>;

// Nodes under 10 triangles stay leaves.
constexpr std::size_t leafCornerLimit = 30;
using octatreemargin::marginOf;

Box grown(const Box& box) {
    const double margin = marginOf(box);
    const Vector offset(margin, margin, margin);
    return {box.first - offset, box.second + offset};
}

bool isFinite(const Vector& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The box of the finite points (a NaN would stick in every minimum and maximum); all zeros
// without any.
Box boundsOf(const Vector* first, const Vector* last) {
    bool empty = true;
    Box box;
    for (; first != last; ++first) {
        const Vector& p = *first;
        if (!isFinite(p)) {
            continue;
        }
        if (empty) {
            box = {p, p};
            empty = false;
        }
        box.first =
            Vector(std::min(box.first.x, p.x), std::min(box.first.y, p.y), std::min(box.first.z, p.z));
        box.second =
            Vector(std::max(box.second.x, p.x), std::max(box.second.y, p.y), std::max(box.second.z, p.z));
    }
    return box;
}

bool isVertexIndex(std::int32_t index, const std::vector<Vector>& vertexes) {
    return index >= 0 && static_cast<std::size_t>(index) < vertexes.size();
}

double component(const Vector& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Vector withComponent(Vector v, int axis, double value) {
    (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
    return v;
}

// The cell with index `index` on one axis when that axis is cut into `cells` equal parts. The last
// cell ends at the box's own end, which start + size can round past.
Box cellOnAxis(const Box& box, int axis, int cells, int index) {
    const double low = component(box.first, axis);
    const double high = component(box.second, axis);
    const double size = (high - low) / cells;
    const double start = low + index * size;
    const double end = index + 1 == cells ? high : start + size;
    return {withComponent(box.first, axis, start), withComponent(box.second, axis, end)};
}

double clamped(double value, double low, double high) {
    return std::min(std::max(value, low), high);
}

// The part of a cell that the box of its triangles covers, so that triangles bunched in a corner of
// the cell can still be split apart. A triangle's part within the cell lies in both boxes, and one
// that only meets the cell's margin stays within that margin of it; the walks grow every cell by
// the margin of the node they start from, which is no smaller. A cell without finite corners stays.
Box tightened(const Box& cell, const std::vector<Vector>& corners) {
    if (std::none_of(corners.begin(), corners.end(), isFinite)) {
        return cell;
    }
    const Box content = boundsOf(corners.data(), corners.data() + corners.size());
    Box box = cell;
    for (int axis = 0; axis < 3; ++axis) {
        const double low = clamped(component(content.first, axis), component(cell.first, axis),
                                   component(cell.second, axis));
        const double high = clamped(component(content.second, axis), low, component(cell.second, axis));
        box.first = withComponent(box.first, axis, low);
        box.second = withComponent(box.second, axis, high);
    }
    return box;
}

// Per triangle, which halves of a node's box it overlaps: bit 2 * axis + half. Every triangle is
// tested on the axes that are split.
using HalvesMet = std::vector<std::uint8_t>;

// A cell of a node's box with the halves it lies in on the split axes.
struct Cell {
    Box box;
    std::uint8_t halves;
};

// For each cell, the triangles that overlap it (Intersects::AABB_Triangle on the cell grown by
// its margin), in the order of corners. A cell lies within a half of each split axis and its grown
// box within that half's, so a triangle is tested only against the cells whose halves it overlaps.
// The places are gathered first, so each list is made once at its size.
// Each cell's sources follow its triangles.
std::vector<std::vector<Vector>> overlapping(const std::vector<Cell>& cells,
                                             const std::vector<Vector>& corners,
                                             const std::vector<std::uint32_t>& sources,
                                             const HalvesMet& halvesMet,
                                             std::vector<std::vector<std::uint32_t>>& cellSources) {
    std::vector<Test::PreparedBox> tested;
    tested.reserve(cells.size());
    for (const Cell& cell : cells) {
        tested.emplace_back(grown(cell.box));
    }
    // Reserved for every triangle within the cell's halves, which bounds those that overlap it.
    std::vector<std::vector<std::size_t>> firsts(cells.size());
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        const std::uint8_t halves = cells[cell].halves;
        firsts[cell].reserve(static_cast<std::size_t>(
            std::count_if(halvesMet.begin(), halvesMet.end(),
                          [halves](std::uint8_t met) { return (met & halves) == halves; })));
    }
    for (std::size_t first = 0; first + 2 < corners.size(); first += 3) {
        const std::uint8_t met = halvesMet[first / 3];
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            if ((met & cells[cell].halves) == cells[cell].halves &&
                tested[cell].triangle(corners[first], corners[first + 1], corners[first + 2])) {
                firsts[cell].push_back(first);
            }
        }
    }
    std::vector<std::vector<Vector>> found(cells.size());
    cellSources.assign(cells.size(), {});
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        found[cell].reserve(3 * firsts[cell].size());
        cellSources[cell].reserve(firsts[cell].size());
        for (const std::size_t first : firsts[cell]) {
            found[cell].insert(found[cell].end(), corners.begin() + first, corners.begin() + first + 3);
            cellSources[cell].push_back(sources[first / 3]);
        }
    }
    return found;
}

bool straddled(std::size_t overlaps, std::size_t triangleCount, double straddleLimit) {
    return static_cast<double>(overlaps) / triangleCount > straddleLimit;
}

// The fewest overlaps of both halves of an axis that make it straddled.
std::size_t straddledFrom(std::size_t triangleCount, double straddleLimit) {
    std::size_t overlaps = static_cast<std::size_t>(straddleLimit * static_cast<double>(triangleCount));
    overlaps -= std::min<std::size_t>(overlaps, 2);
    while (!straddled(overlaps, triangleCount, straddleLimit)) {
        ++overlaps;
    }
    return overlaps;
}

// Per axis, 2 when the axis is worth splitting, else 1: it is not when too many triangles straddle
// its middle, or when either half holds fewer than three. An axis found straddled is not counted
// further, since more overlaps cannot change that. Notes in halvesMet which halves each triangle
// overlaps.
std::array<int, 3> cellsPerAxis(const Box& box, const std::vector<Vector>& corners, double straddleLimit,
                                HalvesMet& halvesMet) {
    std::array<Test::PreparedBox, 6> halves{Test::PreparedBox(grown(cellOnAxis(box, 0, 2, 0))),
                                            Test::PreparedBox(grown(cellOnAxis(box, 0, 2, 1))),
                                            Test::PreparedBox(grown(cellOnAxis(box, 1, 2, 0))),
                                            Test::PreparedBox(grown(cellOnAxis(box, 1, 2, 1))),
                                            Test::PreparedBox(grown(cellOnAxis(box, 2, 2, 0))),
                                            Test::PreparedBox(grown(cellOnAxis(box, 2, 2, 1)))};
    const std::size_t triangleCount = corners.size() / 3;
    const std::size_t limit = straddledFrom(triangleCount, straddleLimit);
    std::size_t counts[6] = {};
    bool open[3] = {true, true, true};
    halvesMet.assign(triangleCount, 0);
    for (std::size_t first = 0; first + 2 < corners.size() && (open[0] || open[1] || open[2]); first += 3) {
        std::uint8_t& met = halvesMet[first / 3];
        for (int axis = 0; axis < 3; ++axis) {
            if (!open[axis]) {
                continue;
            }
            for (int half = 2 * axis; half < 2 * axis + 2; ++half) {
                if (halves[half].triangle(corners[first], corners[first + 1], corners[first + 2])) {
                    ++counts[half];
                    met |= static_cast<std::uint8_t>(1U << half);
                }
            }
            open[axis] = counts[2 * axis] + counts[2 * axis + 1] < limit;
        }
    }
    std::array<int, 3> cells{};
    for (int axis = 0; axis < 3; ++axis) {
        const std::size_t lower = counts[2 * axis];
        const std::size_t upper = counts[2 * axis + 1];
        cells[axis] = open[axis] && lower > 2 && upper > 2 ? 2 : 1;
    }
    return cells;
}

Cell cellOf(const Box& box, const std::array<int, 3>& cells, const int (&index)[3]) {
    Cell cell{box, 0};
    for (int axis = 0; axis < 3; ++axis) {
        cell.box = cellOnAxis(cell.box, axis, cells[axis], index[axis]);
        if (cells[axis] == 2) {
            cell.halves |= static_cast<std::uint8_t>(1U << (2 * axis + index[axis]));
        }
    }
    return cell;
}

// A line prepared for the walk, with the margin of the node the walk starts from: no cell below it
// was grown by more, so no cell that a triangle was filed in is passed by.
struct Line {
    Vector origin;
    Vector direction;
    Vector inverse;
    double margin;
};

// Unused where the direction is 0 on an axis.
double inverseOf(double component) {
    return component != 0 ? 1 / component : 0;
}

// Narrows [nearest, farthest] to where the line lies between low and high on one axis; false when
// a line parallel to the axis' planes lies outside them.
inline bool narrowToSlab(double origin, double direction, double inverse, double low, double high,
                         double& nearest, double& farthest) {
    if (direction == 0) {
        return low <= origin && origin <= high;
    }
    const double entry = (low - origin) * inverse;
    const double exit = (high - origin) * inverse;
    nearest = std::max(nearest, std::min(entry, exit));
    farthest = std::min(farthest, std::max(entry, exit));
    return true;
}

// Whether the line meets the grown box: for a box of non-zero size the answer of the face test of
// Intersects::AABB_Ray (up to rounding at its edges, which the margin covers), at a fraction of its
// cost; the walk needs no box parameter.
template <typename Real>
inline bool meetsGrownBox(const Line& line, const Real (&low)[3], const Real (&high)[3]) {
    double nearest = -std::numeric_limits<double>::infinity();
    double farthest = std::numeric_limits<double>::infinity();
    const double margin = line.margin;
    const bool x = narrowToSlab(line.origin.x, line.direction.x, line.inverse.x, low[0] - margin,
                                high[0] + margin, nearest, farthest);
    const bool y = narrowToSlab(line.origin.y, line.direction.y, line.inverse.y, low[1] - margin,
                                high[1] + margin, nearest, farthest);
    const bool z = narrowToSlab(line.origin.z, line.direction.z, line.inverse.z, low[2] - margin,
                                high[2] + margin, nearest, farthest);
    return x && y && z && nearest <= farthest;
}

// The nearest float at or below the value, and at or above it; beyond the float range the bound
// becomes the largest float or an infinity on the safe side.
float floatAtOrBelow(double value) {
    if (value > std::numeric_limits<float>::max()) {
        return std::numeric_limits<float>::max();
    }
    if (value < std::numeric_limits<float>::lowest()) {
        return -std::numeric_limits<float>::infinity();
    }
    const float rounded = static_cast<float>(value);
    return rounded > value ? std::nextafter(rounded, -std::numeric_limits<float>::infinity()) : rounded;
}

float floatAtOrAbove(double value) {
    return -floatAtOrBelow(-value);
}

// Runs of at most this many triangles are tested one by one.
constexpr std::uint32_t runTriangleLimit = 4;

// A box in single precision, rounded outwards.
struct FloatBox {
    explicit FloatBox(const Box& box)
        : low{floatAtOrBelow(box.first.x), floatAtOrBelow(box.first.y), floatAtOrBelow(box.first.z)},
          high{floatAtOrAbove(box.second.x), floatAtOrAbove(box.second.y), floatAtOrAbove(box.second.z)} {}

    // The box around both. A run without finite corners has a box of zeros, which only widens the
    // union: the walk still skips nothing it should test.
    static FloatBox around(const FloatBox& a, const FloatBox& b) {
        FloatBox both = a;
        for (int axis = 0; axis < 3; ++axis) {
            both.low[axis] = std::min(a.low[axis], b.low[axis]);
            both.high[axis] = std::max(a.high[axis], b.high[axis]);
        }
        return both;
    }

    float low[3];
    float high[3];
};

bool meetsGrownBox(const Line& line, const FloatBox& box) {
    return meetsGrownBox(line, box.low, box.high);
}

} // namespace

struct CMesh::OctaTree::Walk {
    // A node; next is the index after its subtree, and a leaf's runs are [firstRun, endRun).
    struct Step {
        FloatBox box;
        std::uint32_t next;
        std::uint32_t firstRun;
        std::uint32_t endRun;
    };
    // A run of a leaf's triangles in stored order: one of more than a few triangles is followed by
    // its two halves, and next is the index after the run's subtree.
    struct Run {
        FloatBox box;
        std::uint32_t firstFace;
        std::uint32_t faceCount;
        std::uint32_t next;
    };

    std::vector<Step> steps;
    std::vector<Run> runs;
    std::vector<Test::Face> faces;
};

// Lays out and walks a subtree. The walk visits nodes in their order and a leaf's runs in stored
// order, so the first triangle found is the one a walk over the nodes' lists would find.
struct OctaTreeWalk {
    using Tree = CMesh::OctaTree;
    using Walk = Tree::Walk;

    // A walk sized for the subtree, so that laying it out copies nothing.
    static std::shared_ptr<Walk> reserved(const Tree& node) {
        std::size_t steps = 0;
        std::size_t faces = 0;
        count(node, steps, faces);
        auto walk = std::make_shared<Walk>();
        walk->steps.reserve(steps);
        walk->faces.reserve(faces);
        walk->runs.reserve(faces / 2 + steps);
        return walk;
    }

    static void count(const Tree& node, std::size_t& steps, std::size_t& faces) {
        ++steps;
        if (node.children.empty()) {
            faces += node.triangles.size() / 3;
        }
        for (const Tree& child : node.children) {
            count(child, steps, faces);
        }
    }

    static void layOut(Tree& node, const std::shared_ptr<Walk>& walk) {
        const std::size_t index = walk->steps.size();
        node.walk = walk;
        node.walkIndex = static_cast<std::uint32_t>(index);
        walk->steps.push_back(Walk::Step{FloatBox(node.bounds), 0, 0, 0});
        if (node.children.empty()) {
            walk->steps[index].firstRun = static_cast<std::uint32_t>(walk->runs.size());
            addLeaf(*walk, node.triangles);
            walk->steps[index].endRun = static_cast<std::uint32_t>(walk->runs.size());
        }
        for (Tree& child : node.children) {
            layOut(child, walk);
        }
        walk->steps[index].next = static_cast<std::uint32_t>(walk->steps.size());
    }

    static void addLeaf(Walk& walk, const std::vector<Vector>& triangles) {
        const auto first = static_cast<std::uint32_t>(walk.faces.size());
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            walk.faces.emplace_back(triangles[i], triangles[i + 1], triangles[i + 2]);
        }
        const auto count = static_cast<std::uint32_t>(walk.faces.size()) - first;
        if (count > 0) {
            addRuns(walk, triangles.data(), first, first, count);
        }
    }

    // The leaf's faces start at leafFirst, and its corners at leafCorners.
    static void addRuns(Walk& walk, const Vector* leafCorners, std::uint32_t leafFirst, std::uint32_t first,
                        std::uint32_t count) {
        const std::size_t index = walk.runs.size();
        if (count <= runTriangleLimit) {
            const Vector* own = leafCorners + 3 * std::size_t{first - leafFirst};
            walk.runs.push_back(Walk::Run{FloatBox(boundsOf(own, own + 3 * std::size_t{count})), first, count,
                                          static_cast<std::uint32_t>(index + 1)});
            return;
        }
        walk.runs.push_back(Walk::Run{FloatBox(Box()), first, count, 0});
        const std::uint32_t half = (count / 2 + runTriangleLimit - 1) / runTriangleLimit * runTriangleLimit;
        addRuns(walk, leafCorners, leafFirst, first, half);
        const std::size_t upper = walk.runs.size();
        addRuns(walk, leafCorners, leafFirst, first + half, count - half);
        Walk::Run& run = walk.runs[index];
        run.box = FloatBox::around(walk.runs[index + 1].box, walk.runs[upper].box);
        run.next = static_cast<std::uint32_t>(walk.runs.size());
    }

    static bool intersect(const Tree& node, const Line& line, double* parameter, Vector* normal) {
        const Walk& walk = *node.walk;
        const std::uint32_t end = walk.steps[node.walkIndex].next;
        for (std::uint32_t index = node.walkIndex; index < end;) {
            const Walk::Step& step = walk.steps[index];
            if (!meetsGrownBox(line, step.box)) {
                index = step.next;
            } else if (step.next != index + 1) {
                ++index;
            } else if (intersectLeaf(walk, step, line, parameter, normal)) {
                return true;
            } else {
                index = step.next;
            }
        }
        return false;
    }

    static bool intersectLeaf(const Walk& walk, const Walk::Step& leaf, const Line& line, double* parameter,
                              Vector* normal) {
        for (std::uint32_t index = leaf.firstRun; index < leaf.endRun;) {
            const Walk::Run& run = walk.runs[index];
            if (!meetsGrownBox(line, run.box)) {
                index = run.next;
                continue;
            }
            if (run.faceCount > runTriangleLimit) {
                ++index;
                continue;
            }
            for (std::uint32_t i = run.firstFace; i < run.firstFace + run.faceCount; ++i) {
                const Test::Face& face = walk.faces[i];
                if (Test::Face_Ray(face, line.origin, line.direction, parameter)) {
                    if (normal) {
                        *normal = face.normal.normalized();
                    }
                    return true;
                }
            }
            index = run.next;
        }
        return false;
    }
};

CMesh::OctaTree::OctaTree(const CMesh& mesh, double straddleLimit, Queries queries)
    : bounds(boundsOf(mesh.vertexes.data(), mesh.vertexes.data() + mesh.vertexes.size())),
      straddleLimit(straddleLimit), queries(queries) {
    const std::vector<std::int32_t>& faces = mesh.faces;
    triangles.reserve(faces.size() - faces.size() % 3);
    sources.reserve(faces.size() / 3);
    for (std::size_t i = 0; i + 2 < faces.size(); i += 3) {
        if (!isVertexIndex(faces[i], mesh.vertexes) || !isVertexIndex(faces[i + 1], mesh.vertexes) ||
            !isVertexIndex(faces[i + 2], mesh.vertexes)) {
            continue;
        }
        for (std::size_t corner = i; corner < i + 3; ++corner) {
            triangles.push_back(mesh.vertexes[static_cast<std::size_t>(faces[corner])]);
        }
        sources.push_back(static_cast<std::uint32_t>(i / 3));
    }
    if (queries == Queries::all) {
        makeSubTree(0);
    } else {
        buildChildren(0);
    }
}

CMesh::OctaTree::OctaTree(const Box& cell, std::vector<Vector3<double>>&& cellTriangles,
                          std::vector<std::uint32_t>&& cellSources, double straddleLimit, Queries queries)
    : bounds(cell), triangles(std::move(cellTriangles)), sources(std::move(cellSources)),
      straddleLimit(straddleLimit), queries(queries) {}

void CMesh::OctaTree::makeSubTree(int depth) {
    if (sources.size() != triangles.size() / 3) {
        sources.resize(triangles.size() / 3);
        for (std::size_t i = 0; i < sources.size(); ++i) {
            sources[i] = static_cast<std::uint32_t>(i);
        }
    }
    buildChildren(depth);
    OctaTreeWalk::layOut(*this, OctaTreeWalk::reserved(*this));
}

void CMesh::OctaTree::buildChildren(int depth) {
    children.clear();
    if (triangles.size() < leafCornerLimit) {
        return;
    }
    HalvesMet halvesMet;
    const std::array<int, 3> cells = cellsPerAxis(bounds, triangles, straddleLimit, halvesMet);
    std::vector<Cell> nodeCells;
    int index[3] = {0, 0, 0};
    for (index[0] = 0; index[0] < cells[0]; ++index[0]) {
        for (index[1] = 0; index[1] < cells[1]; ++index[1]) {
            for (index[2] = 0; index[2] < cells[2]; ++index[2]) {
                nodeCells.push_back(cellOf(bounds, cells, index));
            }
        }
    }
    std::vector<std::vector<std::uint32_t>> cellSources;
    std::vector<std::vector<Vector>> cellTriangles =
        overlapping(nodeCells, triangles, sources, halvesMet, cellSources);
    // A cell that overlaps everything would recurse without end: the node stays a leaf.
    for (const std::vector<Vector>& cell : cellTriangles) {
        if (cell.size() >= triangles.size()) {
            return;
        }
    }
    // Freed before the children are built, so that the memory serves them.
    if (queries == Queries::noFirstHits) {
        std::vector<Vector>().swap(triangles);
        std::vector<std::uint32_t>().swap(sources);
    }
    children.reserve(nodeCells.size());
    for (std::size_t cell = 0; cell < nodeCells.size(); ++cell) {
        if (!cellTriangles[cell].empty()) {
            const Box box = tightened(nodeCells[cell].box, cellTriangles[cell]);
            children.push_back(OctaTree(box, std::move(cellTriangles[cell]), std::move(cellSources[cell]),
                                        straddleLimit, queries));
            children.back().buildChildren(depth + 1);
        }
    }
}

bool CMesh::OctaTree::intersectRay(const Vector3<double>& origin, const Vector3<double>& direction,
                                   double* parameter, Vector3<double>* normal) const {
    const Line line{origin, direction,
                    Vector(inverseOf(direction.x), inverseOf(direction.y), inverseOf(direction.z)),
                    marginOf(bounds)};
    return walk && OctaTreeWalk::intersect(*this, line, parameter, normal);
}

} // namespace kiv::util
