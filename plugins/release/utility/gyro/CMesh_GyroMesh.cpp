#include "utility/gyro/CMesh_GyroMesh.h"

#include "common/MeshPieces.h"

#include <array>

namespace kiv::mrl::addon {

namespace {

using Vector3 = util::Vector3<double>;

// The arrow's outline in the plate's plane (x, z), counter-clockwise seen from +Y, and its height.
constexpr std::array<std::array<double, 2>, 3> arrowOutline = {{{-0.2, 0.1}, {0.2, 0.1}, {0, -0.45}}};
constexpr double arrowLow = 0.05;
constexpr double arrowHigh = 0.15;

// The upright prism over the arrow's outline: its two caps and a quad per side.
util::CMesh arrowPrism() {
    util::CMesh prism;
    for (const double y : {arrowLow, arrowHigh}) {
        for (const auto& corner : arrowOutline) {
            prism.vertexes.emplace_back(corner[0], y, corner[1]);
        }
    }
    prism.faces = {0, 2, 1, 3, 4, 5};
    for (std::int32_t side = 0; side < 3; ++side) {
        const std::int32_t next = (side + 1) % 3;
        prism.faces.insert(prism.faces.end(), {side, next, next + 3, side, next + 3, side + 3});
    }
    prism.tFaces.assign(prism.faces.size(), 0);
    return prism;
}

} // namespace

CMesh_GyroMesh::CMesh_GyroMesh() {
    appendPiece(*this, boxBetween(Vector3(-0.5, -0.05, -0.5), Vector3(0.5, 0.05, 0.5)));
    appendPiece(*this, boxBetween(Vector3(-0.05, -0.5, -0.05), Vector3(0.05, -0.05, 0.05)));
    appendPiece(*this, arrowPrism());
}

} // namespace kiv::mrl::addon
