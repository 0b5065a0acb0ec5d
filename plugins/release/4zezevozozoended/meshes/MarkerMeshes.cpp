#include "4zezevozozoended/CTargetNode.h"
#include "4zezevozozoended/CWheelCenterNode.h"

#include "common/MeshBuilder.h"
#include "common/MeshPieces.h"

#include <array>

namespace kiv::mrl::addon {

namespace {
using Vector3 = util::Vector3<double>;
} // namespace

CTargetNode::CMesh_TargetMesh::CMesh_TargetMesh() : util::CMesh(targetCross({0, 1, 2})) {}

CWheelCenterNode::CMesh_WheelGroundMesh::CMesh_WheelGroundMesh() {
    constexpr std::array<double, 3> across = {-0.0437406, 0, 0.0437406};
    constexpr std::array<double, 3> along = {0.00271019, 0, -0.00271019};
    constexpr double bottom = 0.0220297;
    constexpr double top = 0.187677;
    MeshBuilder build(*this);
    std::array<std::array<std::int32_t, 3>, 3> lower{};
    std::array<std::array<std::int32_t, 3>, 3> upper{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            // The bottom's centre is pulled down to the origin: the plate stands on a point.
            const double height = i == 1 && k == 1 ? 0 : bottom;
            lower[i][k] = build.vertex(Vector3(across[i], height, along[k]));
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            upper[i][k] = build.vertex(Vector3(across[i], top, along[k]));
        }
    }
    // The plate is star-shaped about a point inside it, half way up.
    const Vector3 inside(0, (bottom + top) / 2, 0);
    const auto outward = [&](std::initializer_list<std::int32_t> corners) {
        Vector3 centre;
        for (const std::int32_t corner : corners) {
            centre += build.at(corner) / static_cast<double>(corners.size());
        }
        return centre - inside;
    };
    const auto quad = [&](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        build.face({a, b, c, d}, outward({a, b, c, d}));
    };
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t k = 0; k < 2; ++k) {
            quad(lower[i][k], lower[i + 1][k], lower[i + 1][k + 1], lower[i][k + 1]);
            quad(upper[i][k], upper[i + 1][k], upper[i + 1][k + 1], upper[i][k + 1]);
        }
    }
    for (std::size_t n = 0; n < 2; ++n) {
        for (const std::size_t edge : {std::size_t{0}, std::size_t{2}}) {
            quad(lower[edge][n], lower[edge][n + 1], upper[edge][n + 1], upper[edge][n]);
            quad(lower[n][edge], lower[n + 1][edge], upper[n + 1][edge], upper[n][edge]);
        }
    }
}

} // namespace kiv::mrl::addon
