/*
 * Stores a polygon mesh as points, a vertex count per face, one flat list of vertex indices and a
 * hard flag per face, and edits, queries and builds such meshes. A table of offsets derived from
 * the counts tells where each face starts in the flat list, so whatever changes the counts must
 * bring the offsets up to date before faces are looked up again. Edits that remove faces or merge
 * vertices end by dropping unreferenced points, which renumbers the vertices. The ray and
 * nearest-point queries walk the faces as triangles.
 */
#include <standin/MeshData.h>

#include "PointMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace standin {

namespace {

// The point of triangle abc nearest to p.
Point3 closestOnTriangle(const Point3& p, const Point3& a, const Point3& b, const Point3& c) {
    // Sorts p into the region of a corner, an edge or the inside by the signs of dot products, and
    // returns from the first region that fits. The later tests rely on the earlier ones having
    // failed.
    const Point3 ab = subtract(b, a), ac = subtract(c, a), ap = subtract(p, a);
    const double d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0.0 && d2 <= 0.0)
        return a;
    const Point3 bp = subtract(p, b);
    const double d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0.0 && d4 <= d3)
        return b;
    // For the edge ab, d1 - d3 equals the squared length of ab, so the quotient is how far along
    // the edge p projects. With a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), d1 is 4 and d3 is
    // -12, giving 4 / 16 = 0.25 and the point (1,0,0).
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0)
        return add(a, scaled(ab, d1 / (d1 - d3)));
    const Point3 cp = subtract(p, c);
    const double d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0.0 && d5 <= d6)
        return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0)
        return add(a, scaled(ac, d2 / (d2 - d6)));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0)
        return add(b, scaled(subtract(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6))));
    // Inside the triangle, va, vb and vc are proportional to the weights of a, b and c. For the
    // triangle above and p (1,1,3) they are 128, 64 and 64, so b and c weigh 0.25 each and the
    // result is (1,1,0).
    const double denominator = 1.0 / (va + vb + vc);
    return add(a, add(scaled(ab, vb * denominator), scaled(ac, vc * denominator)));
}

using Cell = std::tuple<long long, long long, long long>;

// Rounds down rather than towards zero, so that cells are equally wide on both sides of the
// origin: with size 1, -0.5 falls in cell -1 and 0.5 in cell 0.
Cell cellOf(const Point3& p, double size) {
    return {static_cast<long long>(std::floor(p[0] / size)), static_cast<long long>(std::floor(p[1] / size)),
            static_cast<long long>(std::floor(p[2] / size))};
}

} // namespace

// Takes the lists as they come; isValid() is the separate check. hardFaces_ is sized from the
// member faceCounts_, as the parameter has been moved from, so that member must be declared before
// it.
MeshData::MeshData(std::vector<Point3> points, std::vector<int> faceCounts, std::vector<int> faceConnects)
    : points_(std::move(points)), faceCounts_(std::move(faceCounts)), faceConnects_(std::move(faceConnects)),
      hardFaces_(faceCounts_.size(), 0) {
    recountOffsets();
}

// Compares exactly, with no tolerance, and the order of points and faces matters. The offsets are
// left out because they follow from the counts.
bool MeshData::operator==(const MeshData& other) const {
    return points_ == other.points_ && faceCounts_ == other.faceCounts_ &&
           faceConnects_ == other.faceConnects_ && hardFaces_ == other.hardFaces_;
}

bool MeshData::isValid(std::string* error) const {
    const auto fail = [&](const std::string& reason) {
        if (error)
            *error = reason;
        return false;
    };
    size_t total = 0;
    for (int count : faceCounts_) {
        // Also turns away negative counts, which the cast to size_t below would make huge.
        if (count < 3)
            return fail("a face has fewer than three vertices");
        total += static_cast<size_t>(count);
    }
    if (total != faceConnects_.size())
        return fail("the face vertex counts do not match the face vertex list");
    for (int index : faceConnects_)
        if (index < 0 || index >= numVertices())
            return fail("a face vertex index is out of range");
    if (hardFaces_.size() != faceCounts_.size())
        return fail("the hard-edge flags do not match the faces");
    return true;
}

void MeshData::recountOffsets() {
    // Has one entry more than there are faces, so face i always spans offsets i to i + 1. Counts
    // of 4 and 3 give 0, 4, 7.
    faceOffsets_.assign(faceCounts_.size() + 1, 0);
    for (size_t i = 0; i < faceCounts_.size(); ++i)
        faceOffsets_[i + 1] = faceOffsets_[i] + faceCounts_[i];
}

// A face number out of range gives an empty list.
std::vector<int> MeshData::polygonVertices(int face) const {
    if (face < 0 || face >= numPolygons())
        return {};
    return std::vector<int>(faceConnects_.begin() + faceOffsets_[static_cast<size_t>(face)],
                            faceConnects_.begin() + faceOffsets_[static_cast<size_t>(face) + 1]);
}

// The number of flags is not checked here; isValid() reports a list that does not fit the faces.
void MeshData::setHardFaces(std::vector<int> flags) {
    hardFaces_ = std::move(flags);
}

// Both ends are included and the range is cut to the existing faces: -2 to 1 changes faces 0 and
// 1.
void MeshData::setFacesHard(int first, int last, bool hard) {
    for (int face = std::max(first, 0); face <= last && face < numPolygons(); ++face)
        hardFaces_[static_cast<size_t>(face)] = hard ? 1 : 0;
}

int MeshData::addPolygon(const std::vector<Point3>& corners, bool mergeVertices, double tolerance) {
    for (const Point3& corner : corners) {
        // With merging, a corner takes the lowest-numbered point within the tolerance. Points
        // added for earlier corners of this same polygon take part in the search.
        int index = -1;
        if (mergeVertices)
            for (int i = 0; i < numVertices() && index < 0; ++i)
                if (lengthOf(subtract(points_[static_cast<size_t>(i)], corner)) <= tolerance)
                    index = i;
        if (index < 0) {
            index = numVertices();
            points_.push_back(corner);
        }
        faceConnects_.push_back(index);
    }
    faceCounts_.push_back(static_cast<int>(corners.size()));
    // The last offset is where the previous face ended, so the table grows by one entry without a
    // recount.
    faceOffsets_.push_back(faceOffsets_.back() + faceCounts_.back());
    hardFaces_.push_back(0);
    return numPolygons() - 1;
}

// Cuts each face into a fan around its first corner: n corners give n - 2 triangles, and a face 5,
// 6, 7, 8 becomes 5, 6, 7 and 5, 7, 8. The triangles keep the winding and hard flag of their face.
// Points stay as they are, but face numbers shift.
void MeshData::triangulate() {
    std::vector<int> counts, connects, hard;
    const auto& offsets = faceOffsets_;
    for (size_t face = 0; face < faceCounts_.size(); ++face) {
        const int first = faceConnects_[static_cast<size_t>(offsets[face])];
        for (int corner = 1; corner + 1 < faceCounts_[face]; ++corner) {
            counts.push_back(3);
            connects.push_back(first);
            connects.push_back(faceConnects_[static_cast<size_t>(offsets[face] + corner)]);
            connects.push_back(faceConnects_[static_cast<size_t>(offsets[face] + corner + 1)]);
            hard.push_back(hardFaces_[face]);
        }
    }
    // The loop reads the old lists through the old offsets, so the new lists are swapped in only
    // now and recounted afterwards.
    faceCounts_.swap(counts);
    faceConnects_.swap(connects);
    hardFaces_.swap(hard);
    recountOffsets();
}

// Deletes the faces first to last, both included, after cutting the range to those that exist.
// Later faces move down to close the gap.
void MeshData::deleteFaces(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, numPolygons() - 1);
    if (first > last)
        return;
    const auto& offsets = faceOffsets_;
    // Must use the offsets from before the deletion, so the recount waits until the counts are
    // erased too.
    faceConnects_.erase(faceConnects_.begin() + offsets[static_cast<size_t>(first)],
                        faceConnects_.begin() + offsets[static_cast<size_t>(last) + 1]);
    faceCounts_.erase(faceCounts_.begin() + first, faceCounts_.begin() + last + 1);
    hardFaces_.erase(hardFaces_.begin() + first, hardFaces_.begin() + last + 1);
    recountOffsets();
    removeUnusedPoints();
}

void MeshData::removeUnusedPoints() {
    // Holds -1 for an unused point and 0 for a used one, until the pass below replaces each 0 with
    // the point's new index. With four points and a face 0, 2, 3, the table ends as 0, -1, 1, 2
    // and the face becomes 0, 1, 2.
    std::vector<int> newIndex(points_.size(), -1);
    for (int index : faceConnects_)
        newIndex[static_cast<size_t>(index)] = 0;
    std::vector<Point3> kept;
    for (size_t i = 0; i < points_.size(); ++i)
        if (newIndex[i] == 0) {
            newIndex[i] = static_cast<int>(kept.size());
            kept.push_back(points_[i]);
        }
    for (int& index : faceConnects_)
        index = newIndex[static_cast<size_t>(index)];
    points_.swap(kept);
}

// Joins vertices of the given range that lie within the distance of each other, unless they share
// a face, since joining those would make a face use one vertex twice. A joined vertex takes the
// position of the earlier one; nothing is averaged.
void MeshData::mergeVertices(int first, int last, double distance) {
    first = std::max(first, 0);
    last = std::min(last, numVertices() - 1);
    if (first >= last)
        return;
    std::vector<std::set<int>> groupFaces(points_.size());
    const auto& offsets = faceOffsets_;
    for (size_t face = 0; face < faceCounts_.size(); ++face)
        for (int k = offsets[face]; k < offsets[face + 1]; ++k)
            groupFaces[static_cast<size_t>(faceConnects_[static_cast<size_t>(k)])].insert(
                static_cast<int>(face));
    std::vector<int> target(points_.size());
    for (size_t i = 0; i < target.size(); ++i)
        target[i] = static_cast<int>(i);
    // With cells as wide as the distance, whatever is close enough lies in the point's own cell or
    // one of the 26 around it. The lower bound prevents a division by zero when the distance is 0.
    const double cellSize = std::max(distance, 1.0e-9);
    std::map<Cell, std::vector<int>> grid;
    for (int i = first; i <= last; ++i) {
        const Point3& point = points_[static_cast<size_t>(i)];
        const auto [cx, cy, cz] = cellOf(point, cellSize);
        int found = -1;
        for (long long dx = -1; dx <= 1 && found < 0; ++dx)
            for (long long dy = -1; dy <= 1 && found < 0; ++dy)
                for (long long dz = -1; dz <= 1 && found < 0; ++dz) {
                    const auto cell = grid.find({cx + dx, cy + dy, cz + dz});
                    if (cell == grid.end())
                        continue;
                    for (int candidate : cell->second) {
                        const auto& faces = groupFaces[static_cast<size_t>(candidate)];
                        const auto& own = groupFaces[static_cast<size_t>(i)];
                        const bool shareFace = std::any_of(own.begin(), own.end(),
                                                           [&](int face) { return faces.count(face) != 0; });
                        if (!shareFace &&
                            lengthOf(subtract(points_[static_cast<size_t>(candidate)], point)) <= distance) {
                            // Takes the first candidate that fits, which need not be the nearest.
                            found = candidate;
                            break;
                        }
                    }
                }
        if (found < 0) {
            // Only vertices that stay enter the grid, so a target is never itself merged away.
            // With distance 0.1 and points at 0, 0.08 and 0.16 on one axis, the second joins the
            // first, but the third is measured against 0 and stays.
            grid[{cx, cy, cz}].push_back(i);
            continue;
        }
        target[static_cast<size_t>(i)] = found;
        // The survivor takes over the faces of the joined vertex, so that a later vertex sharing a
        // face with either is refused.
        groupFaces[static_cast<size_t>(found)].insert(groupFaces[static_cast<size_t>(i)].begin(),
                                                      groupFaces[static_cast<size_t>(i)].end());
    }
    for (int& index : faceConnects_)
        index = target[static_cast<size_t>(index)];
    removeUnusedPoints();
}

// Solves for the ray parameter t and the coordinates u and v on each triangle (Möller-Trumbore).
// The direction is not normalized, so t and maxParameter count in lengths of it, while the
// tolerance widens the triangle in u and v. Without a hit, the hit argument is left untouched.
bool MeshData::closestIntersection(const Point3& origin, const Point3& direction, double maxParameter,
                                   bool bothDirections, double tolerance, MeshHit& hit) const {
    bool found = false;
    forEachTriangle([&](int face, int triangle, const Point3& a, const Point3& b, const Point3& c) {
        const Point3 edge1 = subtract(b, a), edge2 = subtract(c, a);
        const Point3 p = cross(direction, edge2);
        const double determinant = dot(edge1, p);
        // Near zero, the ray runs parallel to the triangle or the triangle has no area. The return
        // skips just this triangle.
        if (std::fabs(determinant) < 1.0e-15)
            return;
        const Point3 s = subtract(origin, a);
        const double u = dot(s, p) / determinant;
        // A ray that passes this side of the triangle is turned away before the second coordinate.
        if (u < -tolerance)
            return;
        const Point3 q = cross(s, edge1);
        const double v = dot(direction, q) / determinant;
        if (v < -tolerance || u + v > 1.0 + tolerance)
            return;
        const double t = dot(edge2, q) / determinant;
        // The smallest distance from the origin wins regardless of sign: looking both ways, -2
        // beats 3. On a tie the earlier triangle stays.
        const bool ahead = t >= 0.0 || bothDirections;
        if (!ahead || std::fabs(t) > maxParameter || (found && std::fabs(t) >= std::fabs(hit.parameter)))
            return;
        found = true;
        hit.parameter = t;
        hit.point = add(origin, scaled(direction, t));
        hit.face = face;
        hit.triangle = triangle;
        // These are the weights of b and c; a has the remaining 1 - u - v.
        hit.barycentric1 = u;
        hit.barycentric2 = v;
    });
    return found;
}

Point3 MeshData::closestNormal(const Point3& point, int* nearestFace) const {
    double best = std::numeric_limits<double>::max();
    // A triangle whose squared gap is no smaller than the nearest one's cannot be nearer, as the
    // square root never decreases, so only the others pay for their root; and only the nearest
    // triangle's normal is worked out.
    double bestSquared = std::numeric_limits<double>::infinity();
    // The pointers are read after the walk has ended, so forEachTriangle must pass references to
    // stored points, not to temporaries.
    std::array<const Point3*, 3> nearest{};
    forEachTriangle([&](int face, int, const Point3& a, const Point3& b, const Point3& c) {
        const Point3 offset = subtract(closestOnTriangle(point, a, b, c), point);
        const double squared = dot(offset, offset);
        if (squared >= bestSquared)
            return;
        const double gap = std::sqrt(squared);
        if (gap < best) {
            best = gap;
            bestSquared = squared;
            nearest = {&a, &b, &c};
            if (nearestFace)
                *nearestFace = face;
        }
    });
    // Without any triangle the normal is zero and nearestFace is not written.
    if (!nearest[0])
        return {0.0, 0.0, 0.0};
    return normalized(cross(subtract(*nearest[1], *nearest[0]), subtract(*nearest[2], *nearest[0])));
}

// Lays the grid in the plane y = 0, row by row from +height / 2 down to -height / 2 in z.
// Subdivisions below 1 count as 1.
MeshData MeshData::plane(double width, double height, int subdivisionsX, int subdivisionsY) {
    subdivisionsX = std::max(subdivisionsX, 1);
    subdivisionsY = std::max(subdivisionsY, 1);
    std::vector<Point3> points;
    for (int j = 0; j <= subdivisionsY; ++j)
        for (int i = 0; i <= subdivisionsX; ++i)
            points.push_back(
                {-width / 2.0 + width * i / subdivisionsX, 0.0, height / 2.0 - height * j / subdivisionsY});
    std::vector<int> counts, connects;
    const int row = subdivisionsX + 1;
    for (int j = 0; j < subdivisionsY; ++j)
        for (int i = 0; i < subdivisionsX; ++i) {
            counts.push_back(4);
            // Goes round the quad so that its normal points to +y. One subdivision each way has
            // two points to a row and gives the face 0, 1, 3, 2.
            connects.insert(connects.end(),
                            {j * row + i, j * row + i + 1, (j + 1) * row + i + 1, (j + 1) * row + i});
        }
    return MeshData(std::move(points), std::move(counts), std::move(connects));
}

MeshData MeshData::cube(double width, double height, double depth, int subdivisionsX, int subdivisionsY,
                        int subdivisionsZ) {
    const int steps[3] = {std::max(subdivisionsX, 1), std::max(subdivisionsY, 1), std::max(subdivisionsZ, 1)};
    const double sizes[3] = {width, height, depth};
    std::map<std::tuple<int, int, int>, int> lattice;
    std::vector<Point3> points;
    // Finds points by their whole-number lattice position, so sides that meet share the points
    // along their edge with no comparison of coordinates. A cube with single steps gets 8 points,
    // not 24.
    const auto pointIndex = [&](int i, int j, int k) {
        const auto key = std::make_tuple(i, j, k);
        const auto found = lattice.find(key);
        if (found != lattice.end())
            return found->second;
        const int index = static_cast<int>(points.size());
        const int at[3] = {i, j, k};
        Point3 point{};
        for (int axis = 0; axis < 3; ++axis)
            point[static_cast<size_t>(axis)] = -sizes[axis] / 2.0 + sizes[axis] * at[axis] / steps[axis];
        points.push_back(point);
        lattice.emplace(key, index);
        return index;
    };
    std::vector<int> counts, connects;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            // The two other axes span the side: for axis 1, u is 2 and v is 0.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Point3 outward{0.0, 0.0, 0.0};
            outward[static_cast<size_t>(axis)] = side == 0 ? -1.0 : 1.0;
            for (int a = 0; a < steps[u]; ++a)
                for (int b = 0; b < steps[v]; ++b) {
                    int quad[4];
                    const int corners[4][2] = {{a, b}, {a + 1, b}, {a + 1, b + 1}, {a, b + 1}};
                    for (int c = 0; c < 4; ++c) {
                        int at[3];
                        at[axis] = side == 0 ? 0 : steps[axis];
                        at[u] = corners[c][0];
                        at[v] = corners[c][1];
                        quad[c] = pointIndex(at[0], at[1], at[2]);
                    }
                    const Point3 normal = cross(
                        subtract(points[static_cast<size_t>(quad[1])], points[static_cast<size_t>(quad[0])]),
                        subtract(points[static_cast<size_t>(quad[3])], points[static_cast<size_t>(quad[0])]));
                    // Swapping the second and fourth corners reverses the winding, so the face
                    // looks outward.
                    if (dot(normal, outward) < 0.0)
                        std::swap(quad[1], quad[3]);
                    counts.push_back(4);
                    connects.insert(connects.end(), quad, quad + 4);
                }
        }
    return MeshData(std::move(points), std::move(counts), std::move(connects));
}

} // namespace standin
