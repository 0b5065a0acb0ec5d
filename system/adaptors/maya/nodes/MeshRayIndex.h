#pragma once

#include "kiv/util/CMeshOctaTree.h"
#include "kiv/util/CMeshOctaTreeSegments.h"

#include <maya/MDagPath.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class MFnMesh;

namespace kiv::mrl::adaptor::maya {

// A polygon shape's triangles, each face fanned around its first corner as the host splits it for
// ray tests, with an octree over the triangles grown by the ray tolerance. A ray or a nearest-normal
// query tests only the triangles the tree names, with the host's own arithmetic and its choice among
// equal answers (the first triangle in face order), so the answers are the host's to the bit.
class MeshRayIndex {
public:
    using Point = std::array<double, 3>;
    // The host takes rays and points in single precision. Queries take them so too, rather than
    // as doubles rounded to floats: GCC 12's vectorizer folds the round trip of neighbouring
    // coordinates (double to float to double) into a plain copy, which loses the rounding.
    using FloatPoint = std::array<float, 3>;

    using Leaf = util::OctaTreeSegments::Node;
    struct Hit {
        double parameter = 0;
        Point point{};
        std::uint32_t triangle = 0;
        // The leaf of the index's tree the triangle was found in.
        const Leaf* leaf = nullptr;
    };

    // Reads the mesh's points and faces in its object space. Barycentric coordinates down to
    // -tolerance, and their sum up to 1 + tolerance, still hit.
    MeshRayIndex(const MFnMesh& mesh, double tolerance);
    // The laid-out tree points into the index's own tree.
    MeshRayIndex(const MeshRayIndex&) = delete;
    MeshRayIndex& operator=(const MeshRayIndex&) = delete;

    bool hasFaces() const { return faceCount > 0; }
    using Tally = util::CMesh::OctaTree::Tally;

    // How a ray is answered: from the columns of the ground about it where they can, else by the
    // walk through the tree; or by the walk alone, which checks the columns.
    enum class Search { columnsFirst, walkAlone };
    // The hit with the smallest parameter t, 0 <= t <= reach, along origin + t * direction, the same
    // by either search. A tally given adds up the work: it counts no cells when the columns answered.
    bool intersect(const FloatPoint& origin, const FloatPoint& direction, double reach, Hit& hit,
                   Tally* tally = nullptr, Search search = Search::columnsFirst) const;
    // The unit normal of the triangle nearest to the point, the hit's triangle serving as a start;
    // zero without triangles. The point is the hit's, or any other place.
    Point normalNear(const FloatPoint& point, const Hit& start, Tally* tally = nullptr) const;
    // normalNear of the object space's origin, found once: where a missed ray leaves its hit point.
    const Point& normalAtOrigin() const;

    // The index of the shape, made by the first ray test after the shape's geometry last changed and
    // shared by every ray test on the shape until the host says that changed again.
    static std::shared_ptr<const MeshRayIndex> of(const MDagPath& shape, double tolerance);
    // Drops every index and the messages that watch their shapes, when the adaptor detaches.
    static void forgetAll();

    // The index of one shape for a holder that casts many rays at it: it asks of() again only once
    // some index was dropped since, or when the host does not keep the shape's index. Saves the
    // shape's lookup on every ray of a frame.
    class Held {
    public:
        const MeshRayIndex& of(const MDagPath& shape, double tolerance);

    private:
        std::shared_ptr<const MeshRayIndex> index;
        std::uint64_t drops = 0;
    };

private:
    struct RayWalk;
    // Whether the columns of the ground about the ray answer it, the walk holding the answer.
    bool answeredInColumns(RayWalk& walk, Tally* tally) const;

    const Point& corner(std::uint32_t triangle, int index) const {
        return points[static_cast<std::size_t>(corners[3 * std::size_t{triangle} + index])];
    }
    struct Nearest {
        std::uint32_t triangle;
        double gap;
    };
    // The triangle nearest to the point among those visit hands on and the one already known, the
    // first of equally near ones.
    template <typename Visit>
    std::optional<std::uint32_t> nearest(const Point& point, Visit visitAll, std::optional<Nearest> known) const;
    Point normalOf(std::uint32_t triangle) const;
    // Whether the point lies farther than reach outside the triangle's own box along some axis.
    bool fartherFromBox(std::uint32_t triangle, const Point& point, double reach) const;

    std::vector<Point> points;
    // Three point indices per triangle.
    std::vector<int> corners;
    int faceCount = 0;
    double tolerance;
    // Over the triangles grown by somewhat more than the tolerance.
    std::optional<util::CMesh::OctaTree> tree;
    // The tree laid out for rays; a ray far from a grown triangle's box cannot hit it.
    std::optional<util::OctaTreeSegments> segments;
    // Per triangle, the box of its corners: no point of the triangle is nearer than it.
    std::vector<std::pair<Point, Point>> boxes;
    // Per triangle, its first corner and the edges from it to the others, as a ray test works
    // them out.
    struct Edges {
        Point a;
        Point edge1;
        Point edge2;
    };
    std::vector<Edges> edges;
    // The rounding the boxes are widened by, a share of the tree's largest coordinate.
    double boxMargin = 0;
    // The rounding the tree's cells are widened by when a hit point is placed in one.
    double cellMargin = 0;
    mutable std::optional<Point> originNormal;
    // Whether of() keeps the index for later rays, the shape being watched for changes.
    bool kept = false;
};

} // namespace kiv::mrl::adaptor::maya
