#include "adaptors/maya/nodes/MeshRayIndex.h"

#include "kiv/util/CMeshOctaTreeSegments.h"
#include "kiv/util/CMeshOctaTreeSources.h"

#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MNodeMessage.h>
#include <maya/MPointArray.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace kiv::mrl::adaptor::maya {

namespace {

using Point = MeshRayIndex::Point;

// The host's vector arithmetic, operation for operation.
Point subtract(const Point& a, const Point& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Point add(const Point& a, const Point& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

Point scaled(const Point& a, double factor) {
    return {a[0] * factor, a[1] * factor, a[2] * factor};
}

double dot(const Point& a, const Point& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Point cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Point normalized(const Point& a) {
    const double size = std::sqrt(dot(a, a));
    return size > 0.0 ? scaled(a, 1.0 / size) : a;
}

// The point of triangle abc nearest to p.
Point closestOnTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    const Point ab = subtract(b, a), ac = subtract(c, a), ap = subtract(p, a);
    const double d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0.0 && d2 <= 0.0) {
        return a;
    }
    const Point bp = subtract(p, b);
    const double d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0.0 && d4 <= d3) {
        return b;
    }
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) {
        return add(a, scaled(ab, d1 / (d1 - d3)));
    }
    const Point cp = subtract(p, c);
    const double d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0.0 && d5 <= d6) {
        return c;
    }
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) {
        return add(a, scaled(ac, d2 / (d2 - d6)));
    }
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0) {
        return add(b, scaled(subtract(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6))));
    }
    const double denominator = 1.0 / (va + vb + vc);
    return add(a, add(scaled(ab, vb * denominator), scaled(ac, vc * denominator)));
}

// The tree's triangles are grown by this many tolerances and a little: rounding in a test can only
// let a hit stray far beyond the tolerance for a ray all but parallel to its triangle.
constexpr double treeTolerances = 2;
constexpr double treeGrowth = 1e-6;
// Ray parameters and gaps are widened by this share for the tree's queries, and by the share of the
// largest coordinate, against rounding.
constexpr double queryMargin = 1e-9;
constexpr double nearestTriangleParallel = 1.0e-15;

util::Vector3<double> toVector(const Point& p) {
    return {p[0], p[1], p[2]};
}

Point widened(const MeshRayIndex::FloatPoint& p) {
    return {p[0], p[1], p[2]};
}

// Minimum corner, then maximum corner.
std::pair<Point, Point> boxAround(const Point& a, const Point& b, const Point& c) {
    std::pair<Point, Point> box{a, a};
    for (const Point* p : {&b, &c}) {
        for (int axis = 0; axis < 3; ++axis) {
            box.first[axis] = std::min(box.first[axis], (*p)[axis]);
            box.second[axis] = std::max(box.second[axis], (*p)[axis]);
        }
    }
    return box;
}

double largestMagnitude(const Point& p) {
    return std::max({std::abs(p[0]), std::abs(p[1]), std::abs(p[2])});
}

// Whether the box lies within the cell less the margin on every side.
bool contains(const std::pair<util::Vector3<double>, util::Vector3<double>>& cell,
              const std::pair<util::Vector3<double>, util::Vector3<double>>& box, double margin) {
    const auto& [low, high] = cell;
    return low.x + margin <= box.first.x && low.y + margin <= box.first.y &&
           low.z + margin <= box.first.z && box.second.x <= high.x - margin &&
           box.second.y <= high.y - margin && box.second.z <= high.z - margin;
}

double largestMagnitude(const util::Vector3<double>& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

} // namespace

MeshRayIndex::MeshRayIndex(const MFnMesh& mesh, double tolerance)
    : tolerance(tolerance) {
    MPointArray meshPoints;
    mesh.getPoints(meshPoints, MSpace::kObject);
    points.reserve(meshPoints.length());
    for (unsigned int i = 0; i < meshPoints.length(); ++i) {
        points.push_back({meshPoints[i].x, meshPoints[i].y, meshPoints[i].z});
    }
    faceCount = std::max(mesh.numPolygons(), 0);
    MIntArray faceCorners;
    for (int face = 0; face < faceCount; ++face) {
        mesh.getPolygonVertices(face, faceCorners);
        for (unsigned int triangle = 0; triangle + 2 < faceCorners.length(); ++triangle) {
            corners.insert(corners.end(),
                           {faceCorners[0], faceCorners[triangle + 1], faceCorners[triangle + 2]});
        }
    }
    const double growth = treeTolerances * tolerance + treeGrowth;
    util::CMesh grown;
    const std::size_t triangles = corners.size() / 3;
    grown.vertexes.reserve(corners.size());
    grown.faces.reserve(corners.size());
    edges.reserve(triangles);
    for (std::uint32_t triangle = 0; triangle < triangles; ++triangle) {
        const Point& a = corner(triangle, 0);
        const Point edge1 = subtract(corner(triangle, 1), a);
        const Point edge2 = subtract(corner(triangle, 2), a);
        for (const auto& [u, v] : {std::pair{-growth, -growth}, std::pair{1 + 2 * growth, -growth},
                                   std::pair{-growth, 1 + 2 * growth}}) {
            grown.faces.push_back(static_cast<std::int32_t>(grown.vertexes.size()));
            grown.vertexes.push_back(toVector(add(a, add(scaled(edge1, u), scaled(edge2, v)))));
        }
        boxes.push_back(boxAround(a, corner(triangle, 1), corner(triangle, 2)));
        edges.push_back({a, edge1, edge2});
    }
    tree.emplace(grown, util::CMesh::OctaTree::fineStraddleLimit,
                 util::CMesh::OctaTree::Queries::noFirstHits);
    segments.emplace(*tree);
    boxMargin =
        queryMargin * std::max(largestMagnitude(tree->bounds.first), largestMagnitude(tree->bounds.second));
    cellMargin = util::octatreemargin::marginOf(tree->bounds);
}

// Inlined: it runs for most triangles of a leaf, and a call cost as much as its comparisons.
[[gnu::always_inline]] inline bool MeshRayIndex::fartherFromBox(std::uint32_t triangle, const Point& point,
                                                               double reach) const {
    const auto& [low, high] = boxes[triangle];
    return low[0] - point[0] > reach || point[0] - high[0] > reach || low[1] - point[1] > reach ||
           point[1] - high[1] > reach || low[2] - point[2] > reach || point[2] - high[2] > reach;
}

// One ray's nearest hit so far, as the triangles are handed on to it.
struct MeshRayIndex::RayWalk {
    RayWalk(const MeshRayIndex& index, const Point& origin, const Point& direction, double reach)
        : index(index), origin(origin), direction(direction), reach(reach), slack(queryMargin * (1 + reach)) {}

    const MeshRayIndex& index;
    Point origin;
    Point direction;
    double reach;
    // A nearer hit lies in a cell the ray enters before it, so a walk ends a little past the nearest
    // hit so far; a cell entered at that very parameter may still hold an equal one.
    double slack;
    bool found = false;
    Hit hit;

    double walkTo() const { return (found ? std::fabs(hit.parameter) : reach) + slack; }
    // The parameter a walk still has to reach.
    double visit(std::uint32_t triangle, const Leaf& leaf);
};

double MeshRayIndex::RayWalk::visit(std::uint32_t triangle, const Leaf& leaf) {
    const auto& [a, edge1, edge2] = index.edges[triangle];
    const Point p = cross(direction, edge2);
    const double determinant = dot(edge1, p);
    if (std::fabs(determinant) < nearestTriangleParallel) {
        return walkTo();
    }
    const Point s = subtract(origin, a);
    const double u = dot(s, p) / determinant;
    if (u < -index.tolerance) {
        return walkTo();
    }
    const Point q = cross(s, edge1);
    const double v = dot(direction, q) / determinant;
    if (v < -index.tolerance || u + v > 1.0 + index.tolerance) {
        return walkTo();
    }
    const double t = dot(edge2, q) / determinant;
    if (!(t >= 0.0) || std::fabs(t) > reach) {
        return walkTo();
    }
    const bool nearer = !found || std::fabs(t) < std::fabs(hit.parameter) ||
                        (std::fabs(t) == std::fabs(hit.parameter) && triangle < hit.triangle);
    if (!nearer) {
        // The hit's triangle again, filed in another leaf too: the nearest-normal search looks in
        // the leaf whose cell holds the hit point.
        if (triangle == hit.triangle) {
            const util::Vector3<double> at = toVector(hit.point);
            if (!contains(hit.leaf->tree().bounds, {at, at}, index.cellMargin)) {
                hit.leaf = &leaf;
            }
        }
        return walkTo();
    }
    found = true;
    hit.parameter = t;
    hit.point = add(origin, scaled(direction, t));
    hit.triangle = triangle;
    hit.leaf = &leaf;
    return walkTo();
}

bool MeshRayIndex::intersect(const FloatPoint& rayOrigin, const FloatPoint& rayDirection, double reach,
                             Hit& hit, Tally* tally, Search search) const {
    RayWalk walk(*this, widened(rayOrigin), widened(rayDirection), reach);
    if (search == Search::walkAlone || !answeredInColumns(walk, tally)) {
        walk.found = false;
        // The walk screens a triangle by its grown box before it comes here.
        segments->forEachNearestFirst(
            toVector(walk.origin), toVector(walk.direction), -walk.slack, reach + walk.slack,
            [&walk](std::uint32_t triangle, const Leaf& leaf) { return walk.visit(triangle, leaf); }, tally);
    }
    if (walk.found) {
        hit = walk.hit;
    }
    return walk.found;
}

// A triangle that could be the answer, one that hits at t no farther than the hit found, or
// anywhere within reach without one, meets the ray within the slack of t, so its box meets the
// segment from -slack to walkTo(); the columns hand on every such triangle, and the same tests
// choose the same one.
bool MeshRayIndex::answeredInColumns(RayWalk& walk, Tally* tally) const {
    return segments->answeredInColumns(
        toVector(walk.origin), toVector(walk.direction), -walk.slack, walk.reach + walk.slack,
        [&walk](std::uint32_t triangle, const Leaf& leaf) { return walk.visit(triangle, leaf); }, tally);
}

template <typename Visit>
std::optional<std::uint32_t> MeshRayIndex::nearest(const Point& point, Visit visitAll,
                                                   std::optional<Nearest> known) const {
    double best = known ? known->gap : std::numeric_limits<double>::max();
    std::optional<std::uint32_t> found;
    if (known) {
        found = known->triangle;
    }
    visitAll([&](std::uint32_t triangle) {
        // The known triangle's gap, worked out again, would be the same and choose nothing.
        if (known && triangle == known->triangle) {
            return;
        }
        // No point of the triangle is nearer than its box; the margin covers the rounding of the gap.
        if (found && fartherFromBox(triangle, point, best * (1 + queryMargin) + boxMargin)) {
            return;
        }
        const Point offset = subtract(
            closestOnTriangle(point, corner(triangle, 0), corner(triangle, 1), corner(triangle, 2)), point);
        const double gap = std::sqrt(dot(offset, offset));
        if (gap < best || (found && gap == best && triangle < *found)) {
            best = gap;
            found = triangle;
        }
    });
    return found;
}

MeshRayIndex::Point MeshRayIndex::normalOf(std::uint32_t triangle) const {
    const Point& a = corner(triangle, 0);
    return normalized(cross(subtract(corner(triangle, 1), a), subtract(corner(triangle, 2), a)));
}

MeshRayIndex::Point MeshRayIndex::normalNear(const FloatPoint& at, const Hit& from, Tally* tally) const {
    const Point point = widened(at);
    if (corners.empty()) {
        return {0.0, 0.0, 0.0};
    }
    const std::uint32_t start = from.triangle;
    const Point offset =
        subtract(closestOnTriangle(point, corner(start, 0), corner(start, 1), corner(start, 2)), point);
    const double gap = std::sqrt(dot(offset, offset));
    const double reach =
        gap * (1 + queryMargin) +
        queryMargin * std::max({largestMagnitude(point), largestMagnitude(tree->bounds.first),
                                largestMagnitude(tree->bounds.second)});
    const std::pair<util::Vector3<double>, util::Vector3<double>> box{
        {point[0] - reach, point[1] - reach, point[2] - reach},
        {point[0] + reach, point[1] + reach, point[2] + reach}};
    // The start lies in the box, so the tree hands it on too; knowing its gap first lets the box
    // test pass over its neighbours. A triangle nearer than the start, or as near, has a point in
    // the box. When the box lies within the cell of the start's leaf, that point lies in the cell of
    // every node down to that leaf, so the triangle was filed in each of them: the leaf alone holds
    // every triangle that can be chosen, and the descent from the root is not needed.
    // Else the columns the box lies in hold every triangle with a point in it. A tree that is a leaf
    // alone, as a plane's is, files every triangle in it.
    const util::CMesh::OctaTree* leaf = from.leaf ? &from.leaf->tree() : nullptr;
    const bool inLeaf =
        leaf && (leaf == &*tree || contains(leaf->bounds, box, cellMargin));
    const auto found = nearest(
        point,
        [&](const auto& visit) {
            if (!inLeaf) {
                if (!segments->forEachInColumns(box, visit, tally)) {
                    tree->forEachInBox(box, visit, tally);
                }
                return;
            }
            if (tally) {
                tally->triangles += leaf->sources.size();
            }
            for (const std::uint32_t triangle : leaf->sources) {
                visit(triangle);
            }
        },
        Nearest{start, gap});
    return normalOf(*found);
}

const MeshRayIndex::Point& MeshRayIndex::normalAtOrigin() const {
    if (!originNormal) {
        const auto found = nearest(Point{0.0, 0.0, 0.0}, [&](const auto& visit) {
            for (std::uint32_t triangle = 0; triangle < corners.size() / 3; ++triangle) {
                visit(triangle);
            }
        }, std::nullopt);
        originNormal = found ? normalOf(*found) : Point{0.0, 0.0, 0.0};
    }
    return *originNormal;
}

namespace {

struct Indexed {
    std::shared_ptr<const MeshRayIndex> index;
    MCallbackId watch = 0;
};

std::uint64_t dropCount = 0;

std::unordered_map<MObject, Indexed>& indexes() {
    static std::unordered_map<MObject, Indexed> byShape;
    return byShape;
}

void forget(MObject& shape, void*) {
    const auto found = indexes().find(shape);
    if (found == indexes().end()) {
        return;
    }
    MMessage::removeCallback(found->second.watch);
    indexes().erase(found);
    ++dropCount;
}

} // namespace

std::shared_ptr<const MeshRayIndex> MeshRayIndex::of(const MDagPath& shape, double tolerance) {
    MObject node = shape.node();
    const auto found = indexes().find(node);
    if (found != indexes().end() && found->second.index->tolerance == tolerance) {
        return found->second.index;
    }
    if (found != indexes().end()) {
        forget(node, nullptr);
    }
    auto index = std::make_shared<MeshRayIndex>(MFnMesh(shape), tolerance);
    MStatus watched;
    const MCallbackId watch = MNodeMessage::addNodeDirtyCallback(node, forget, nullptr, &watched);
    // A shape the host cannot watch gets a fresh index for every ray.
    if (watched) {
        index->kept = true;
        indexes()[node] = Indexed{index, watch};
    }
    return index;
}

void MeshRayIndex::forgetAll() {
    for (const auto& [shape, indexed] : indexes()) {
        MMessage::removeCallback(indexed.watch);
    }
    indexes().clear();
    ++dropCount;
}

const MeshRayIndex& MeshRayIndex::Held::of(const MDagPath& shape, double tolerance) {
    if (!index || !index->kept || drops != dropCount) {
        index = MeshRayIndex::of(shape, tolerance);
        drops = dropCount;
    }
    return *index;
}

} // namespace kiv::mrl::adaptor::maya
