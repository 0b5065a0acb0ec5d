#include "common/CMesh_TargetMesh.h"

#include "common/MeshPieces.h"

namespace kiv::mrl::addon {

namespace {

constexpr double halfLength = 1.0;
constexpr double halfWidth = 0.05;

// The bar along the axis of that index.
util::CMesh barAlong(int axis) {
    double low[3] = {-halfWidth, -halfWidth, -halfWidth};
    double high[3] = {halfWidth, halfWidth, halfWidth};
    low[axis] = -halfLength;
    high[axis] = halfLength;
    return boxBetween({low[0], low[1], low[2]}, {high[0], high[1], high[2]});
}

} // namespace

CMesh_TargetMesh::CMesh_TargetMesh() {
    for (const int axis : {0, 2, 1}) {
        appendPiece(*this, barAlong(axis));
    }
}

} // namespace kiv::mrl::addon
