#pragma once

#include "kiv/util/CMeshOctaTree.h"
#include "kiv/util/CMeshOctaTreeMargin.h"

#include <algorithm>
#include <array>
#include <cstdint>

// The walk that hands a caller the sources of the triangles filed in the leaves a box meets. It is a
// template over the caller's visit, which runs once for every triangle filed in a leaf met: a call
// through a type-erased function there cost as much as the walk itself.
namespace kiv::util {

namespace octatreesources {

using Vector = Vector3<double>;
using Box = std::pair<Vector, Vector>;
using Tree = CMesh::OctaTree;

inline void count(Tree::Tally* tally, std::uint64_t cells, std::uint64_t triangles) {
    if (tally) {
        tally->cells += cells;
        tally->triangles += triangles;
    }
}

struct Region {
    Box box;
    double margin;
    Tree::Tally* tally;

    bool meets(const Box& cell) const {
        const double m = margin;
        return cell.first.x - m <= box.second.x && box.first.x <= cell.second.x + m &&
               cell.first.y - m <= box.second.y && box.first.y <= cell.second.y + m &&
               cell.first.z - m <= box.second.z && box.first.z <= cell.second.z + m;
    }
};

template <typename Query, typename Visit>
void visitLeaves(const Tree& node, const Query& query, Visit& visit) {
    count(query.tally, 1, 0);
    if (!query.meets(node.bounds)) {
        return;
    }
    if (node.children.empty()) {
        count(query.tally, 0, node.sources.size());
        for (const std::uint32_t source : node.sources) {
            visit(source);
        }
        return;
    }
    for (const Tree& child : node.children) {
        visitLeaves(child, query, visit);
    }
}

} // namespace octatreesources

template <typename Visit>
void CMesh::OctaTree::forEachInBox(const std::pair<Vector3<double>, Vector3<double>>& box, Visit visit,
                                   Tally* tally) const {
    const octatreesources::Region region{box, octatreemargin::marginOf(bounds), tally};
    octatreesources::visitLeaves(*this, region, visit);
}

} // namespace kiv::util
