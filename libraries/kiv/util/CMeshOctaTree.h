#pragma once

#include "kiv/util/CMesh.h"
#include "kiv/util/Intersects.h"
#include "kiv/util/Vector3.h"

#include <cstdint>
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
    // Three corner positions per triangle.
    std::vector<Vector3<double>> triangles;

    // The tree over the mesh's triangles. A triangle with an index outside vertexes is left out;
    // the box is that of the finite vertexes.
    explicit OctaTree(const CMesh& mesh);

    // Builds the children from triangles, discarding any built before; depth is only handed on.
    // Queries of a leaf use what its last makeSubTree prepared from its triangles.
    void makeSubTree(int depth);

    // True when the line origin + t * direction meets a triangle; the first triangle found wins,
    // which need not be the nearest and may lie behind the origin. On a hit stores t and the
    // triangle's unit normal through the pointers that are not null.
    bool intersectRay(const Vector3<double>& origin, const Vector3<double>& direction, double* parameter,
                      Vector3<double>* normal) const;

private:
    using Box = std::pair<Vector3<double>, Vector3<double>>;

    // A box over a run of a leaf's prepared triangles, in stored order. Runs form a tree laid out
    // depth first: a run of more than a few triangles is followed by its two halves, and next is the
    // index after its whole subtree, so a query can skip a run whose box the line misses.
    struct Run {
        Box box;
        std::uint32_t first;
        std::uint32_t count;
        std::uint32_t next;
    };

    OctaTree(const Box& cell, std::vector<Vector3<double>>&& cellTriangles);

    void prepareLeaf();
    void addRuns(std::uint32_t first, std::uint32_t count);

    friend struct OctaTreeQuery;

    // A leaf's triangles ready for line tests, and the runs over them; empty for inner nodes.
    std::vector<Intersects<double>::Face> faces;
    std::vector<Run> runs;
};

} // namespace kiv::util
