#pragma once

#include "kiv/util/CMesh.h"
#include "kiv/util/Intersects.h"
#include "kiv/util/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kiv::util {

// A spatial subdivision of a mesh's triangles for fast line queries. The tree copies the corner
// positions, so it may outlive the mesh. A triangle sits in every cell it overlaps; only the
// leaves' lists are tested by queries, while inner nodes keep the list they were built from.
class CMesh::OctaTree {
public:
    // Minimum corner, then maximum corner.
    std::pair<Vector3<double>, Vector3<double>> bounds;
    // At most 8 cells of this node's box that received triangles; empty for a leaf.
    std::vector<OctaTree> children;
    // Three corner positions per triangle; none in an inner node of a tree made without first hits.
    std::vector<Vector3<double>> triangles;
    // Per triangle, its number among the mesh's triangles (a third of its first face index), so that
    // a caller holding the mesh can test the triangles a query names in its own way.
    std::vector<std::uint32_t> sources;

    // An axis of a node is not split when the triangles overlapping both its halves exceed the
    // node's triangle count times this. The coarse limit keeps each triangle in few leaves, for
    // queries that stop at the first triangle found and screen a leaf's triangles by their boxes; the
    // fine one brings a terrain's leaves down to about ten triangles, filing each triangle in about
    // two and a half, for callers that test every triangle a leaf names.
    static constexpr double coarseStraddleLimit = 1.1;
    static constexpr double fineStraddleLimit = 1.2;

    // What the tree's owner asks of it. intersectRay walks a layout of the tree made when it is
    // built, and makeSubTree rebuilds a node from the list it keeps. A tree made without them
    // skips that layout, and its inner nodes drop their lists once their children are made.
    enum class Queries { all, noFirstHits };

    // The tree over the mesh's triangles. A triangle with an index outside vertexes is left out;
    // the box is that of the finite vertexes.
    explicit OctaTree(const CMesh& mesh, double straddleLimit = coarseStraddleLimit, Queries queries = Queries::all);

    // Builds the children from triangles, discarding any built before; depth is only handed on.
    // Queries walk a compact copy of this node's subtree that it also makes: after changing the
    // triangles of a node, rebuild it, and query through it or rebuild its ancestors. Triangles
    // whose count no longer matches their sources are numbered afresh in their order.
    void makeSubTree(int depth);

    // The work of a walk, for measuring it: the cells it tested and the triangles it handed on; and
    // the columns tested by a search that looks in columns.
    struct Tally {
        std::uint64_t cells = 0;
        std::uint64_t triangles = 0;
        std::uint64_t columns = 0;
    };

    // Calls visit with the source of every triangle filed in a leaf whose cell overlaps the box
    // (minimum corner, then maximum corner); one filed in several such leaves comes as often. A
    // tally given adds up the walk's work. Defined in CMeshOctaTreeSources.h; OctaTreeSegments walks
    // a tree along segments.
    template <typename Visit>
    void forEachInBox(const std::pair<Vector3<double>, Vector3<double>>& box, Visit visit,
                      Tally* tally = nullptr) const;

    // True when the line origin + t * direction meets a triangle; the first triangle found wins,
    // which need not be the nearest and may lie behind the origin. Always false in a tree made
    // without first hits. On a hit stores t and the
    // triangle's unit normal through the pointers that are not null.
    bool intersectRay(const Vector3<double>& origin, const Vector3<double>& direction, double* parameter,
                      Vector3<double>* normal) const;
    // The nearest hit at or ahead of the origin (t >= 0), for queries that must see neither what
    // lies behind the origin nor what a nearer triangle hides. Stores t and the unit normal like
    // intersectRay.
    bool intersectRayForward(const Vector3<double>& origin, const Vector3<double>& direction,
                             double* parameter, Vector3<double>* normal) const;

private:
    using Box = std::pair<Vector3<double>, Vector3<double>>;

    // The subtree laid out for queries: boxes in single precision rounded outwards, nodes and runs
    // of leaf triangles in the order a query visits them, with each leaf's triangles prepared for
    // line tests. Shared, never changed, by every node of the subtree and by copies.
    struct Walk;

    OctaTree(const Box& cell, std::vector<Vector3<double>>&& cellTriangles,
             std::vector<std::uint32_t>&& cellSources, double straddleLimit, Queries queries);

    void buildChildren(int depth);

    friend struct OctaTreeWalk;

    double straddleLimit = coarseStraddleLimit;
    Queries queries = Queries::all;
    std::shared_ptr<const Walk> walk;
    // This node's place in walk.
    std::uint32_t walkIndex = 0;
};

} // namespace kiv::util
