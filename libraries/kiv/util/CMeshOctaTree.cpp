#include "kiv/util/CMeshOctaTree.h"

#include "kiv/util/Intersects.h"

#include <algorithm>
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
// An axis on which more than this share of the triangles straddles the middle is not split.
constexpr double straddleLimit = 1.1;
// Cells are tested slightly grown. Without it a triangle lying in a flat cell's plane (flat ground)
// is never found to overlap the cell, since every line test against a zero-thickness face is
// parallel or degenerate; and a line along a cell's border could be lost to rounding.
constexpr double relativeMargin = 1e-9;

double largestMagnitude(const Vector& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

double marginOf(const Box& box) {
    return relativeMargin * std::max(largestMagnitude(box.first), largestMagnitude(box.second));
}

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

// The box around both. A run without finite corners has a box of zeros, which only widens the
// union: the query still skips nothing it should test.
Box unionOf(const Box& a, const Box& b) {
    return {Vector(std::min(a.first.x, b.first.x), std::min(a.first.y, b.first.y), std::min(a.first.z, b.first.z)),
            Vector(std::max(a.second.x, b.second.x), std::max(a.second.y, b.second.y),
                   std::max(a.second.z, b.second.z))};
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

// The cell with index `index` on one axis when that axis is cut into `cells` equal parts.
Box cellOnAxis(const Box& box, int axis, int cells, int index) {
    const double low = component(box.first, axis);
    const double size = (component(box.second, axis) - low) / cells;
    const double start = low + index * size;
    return {withComponent(box.first, axis, start), withComponent(box.second, axis, start + size)};
}

std::size_t countOverlapping(const Box& box, const std::vector<Vector>& corners) {
    const Box tested = grown(box);
    std::size_t count = 0;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        count += Test::AABB_Triangle(tested, corners[i], corners[i + 1], corners[i + 2]) ? 1 : 0;
    }
    return count;
}

std::vector<Vector> overlapping(const Box& box, const std::vector<Vector>& corners) {
    const Box tested = grown(box);
    std::vector<Vector> found;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        if (Test::AABB_Triangle(tested, corners[i], corners[i + 1], corners[i + 2])) {
            found.insert(found.end(), corners.begin() + i, corners.begin() + i + 3);
        }
    }
    return found;
}

// 2 when the axis is worth splitting, else 1.
int cellsOnAxis(const Box& box, int axis, const std::vector<Vector>& corners) {
    const std::size_t triangleCount = corners.size() / 3;
    const std::size_t lower = countOverlapping(cellOnAxis(box, axis, 2, 0), corners);
    const std::size_t upper = countOverlapping(cellOnAxis(box, axis, 2, 1), corners);
    if (static_cast<double>(lower + upper) / triangleCount > straddleLimit) {
        return 1;
    }
    return lower > 2 && upper > 2 ? 2 : 1;
}

Box cellOf(const Box& box, const int (&cells)[3], const int (&index)[3]) {
    Box cell = box;
    for (int axis = 0; axis < 3; ++axis) {
        cell = cellOnAxis(cell, axis, cells[axis], index[axis]);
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
inline bool meetsGrownBox(const Line& line, const Box& box) {
    double nearest = -std::numeric_limits<double>::infinity();
    double farthest = std::numeric_limits<double>::infinity();
    const double margin = line.margin;
    const bool x = narrowToSlab(line.origin.x, line.direction.x, line.inverse.x, box.first.x - margin,
                                box.second.x + margin, nearest, farthest);
    const bool y = narrowToSlab(line.origin.y, line.direction.y, line.inverse.y, box.first.y - margin,
                                box.second.y + margin, nearest, farthest);
    const bool z = narrowToSlab(line.origin.z, line.direction.z, line.inverse.z, box.first.z - margin,
                                box.second.z + margin, nearest, farthest);
    return x && y && z && nearest <= farthest;
}

// Runs of at most this many triangles are tested one by one.
constexpr std::uint32_t runTriangleLimit = 4;

} // namespace

// The walk of a query: nodes in their order, a leaf's runs in stored order, so the first triangle
// found is the one the plain walk over the lists would find.
struct OctaTreeQuery {
    static bool intersectLeaf(const CMesh::OctaTree& leaf, const Line& line, double* parameter, Vector* normal) {
        const std::size_t runCount = leaf.runs.size();
        for (std::size_t index = 0; index < runCount;) {
            const CMesh::OctaTree::Run& run = leaf.runs[index];
            if (!meetsGrownBox(line, run.box)) {
                index = run.next;
                continue;
            }
            if (run.count > runTriangleLimit) {
                ++index;
                continue;
            }
            for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
                const Test::Face& face = leaf.faces[i];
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

    static bool intersectNode(const CMesh::OctaTree& node, const Line& line, double* parameter, Vector* normal) {
        if (!meetsGrownBox(line, node.bounds)) {
            return false;
        }
        if (node.children.empty()) {
            return intersectLeaf(node, line, parameter, normal);
        }
        for (const CMesh::OctaTree& child : node.children) {
            if (intersectNode(child, line, parameter, normal)) {
                return true;
            }
        }
        return false;
    }
};

CMesh::OctaTree::OctaTree(const CMesh& mesh)
    : bounds(boundsOf(mesh.vertexes.data(), mesh.vertexes.data() + mesh.vertexes.size())) {
    const std::vector<std::int32_t>& faces = mesh.faces;
    for (std::size_t i = 0; i + 2 < faces.size(); i += 3) {
        if (!isVertexIndex(faces[i], mesh.vertexes) || !isVertexIndex(faces[i + 1], mesh.vertexes) ||
            !isVertexIndex(faces[i + 2], mesh.vertexes)) {
            continue;
        }
        for (std::size_t corner = i; corner < i + 3; ++corner) {
            triangles.push_back(mesh.vertexes[static_cast<std::size_t>(faces[corner])]);
        }
    }
    makeSubTree(0);
}

void CMesh::OctaTree::prepareLeaf() {
    faces.clear();
    runs.clear();
    faces.reserve(triangles.size() / 3);
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        faces.emplace_back(triangles[i], triangles[i + 1], triangles[i + 2]);
    }
    if (!faces.empty()) {
        addRuns(0, static_cast<std::uint32_t>(faces.size()));
    }
}

void CMesh::OctaTree::addRuns(std::uint32_t first, std::uint32_t count) {
    const std::size_t index = runs.size();
    runs.push_back(Run{Box(), first, count, 0});
    if (count > runTriangleLimit) {
        const std::uint32_t half = (count / 2 + runTriangleLimit - 1) / runTriangleLimit * runTriangleLimit;
        addRuns(first, half);
        const std::size_t upper = runs.size();
        addRuns(first + half, count - half);
        runs[index].box = unionOf(runs[index + 1].box, runs[upper].box);
    } else {
        const Vector* corners = triangles.data() + 3 * std::size_t{first};
        runs[index].box = boundsOf(corners, corners + 3 * std::size_t{count});
    }
    runs[index].next = static_cast<std::uint32_t>(runs.size());
}

CMesh::OctaTree::OctaTree(const Box& cell, std::vector<Vector3<double>>&& cellTriangles)
    : bounds(cell), triangles(std::move(cellTriangles)) {}

void CMesh::OctaTree::makeSubTree(int depth) {
    children.clear();
    faces.clear();
    runs.clear();
    if (triangles.size() < leafCornerLimit) {
        prepareLeaf();
        return;
    }
    const int cells[3] = {cellsOnAxis(bounds, 0, triangles), cellsOnAxis(bounds, 1, triangles),
                          cellsOnAxis(bounds, 2, triangles)};
    int index[3] = {0, 0, 0};
    for (index[0] = 0; index[0] < cells[0]; ++index[0]) {
        for (index[1] = 0; index[1] < cells[1]; ++index[1]) {
            for (index[2] = 0; index[2] < cells[2]; ++index[2]) {
                const Box cell = cellOf(bounds, cells, index);
                std::vector<Vector> cellTriangles = overlapping(cell, triangles);
                if (cellTriangles.size() >= triangles.size()) {
                    // A cell that overlaps everything would recurse without end.
                    children.clear();
                    prepareLeaf();
                    return;
                }
                if (cellTriangles.empty()) {
                    continue;
                }
                children.push_back(OctaTree(cell, std::move(cellTriangles)));
                children.back().makeSubTree(depth + 1);
            }
        }
    }
    if (children.empty()) {
        prepareLeaf();
    }
}

bool CMesh::OctaTree::intersectRay(const Vector3<double>& origin, const Vector3<double>& direction,
                                   double* parameter, Vector3<double>* normal) const {
    const Line line{origin, direction,
                    Vector(inverseOf(direction.x), inverseOf(direction.y), inverseOf(direction.z)),
                    marginOf(bounds)};
    return OctaTreeQuery::intersectNode(*this, line, parameter, normal);
}

} // namespace kiv::util
