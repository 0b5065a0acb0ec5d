#include "utility/gyro/CMesh_ObjectMagnetMesh.h"

#include <array>

namespace kiv::mrl::addon {

namespace {

// The horseshoe's outer and inner edges (x, y), from the top of its left pole round to the top of
// its right pole.
constexpr std::array<std::array<double, 2>, 8> outerEdge = {{{-0.5, 0.5},
                                                             {-0.5, -0.1},
                                                             {-0.4, -0.4},
                                                             {-0.15, -0.5},
                                                             {0.15, -0.5},
                                                             {0.4, -0.4},
                                                             {0.5, -0.1},
                                                             {0.5, 0.5}}};
constexpr std::array<std::array<double, 2>, 8> innerEdge = {{{-0.3, 0.5},
                                                             {-0.3, -0.05},
                                                             {-0.24, -0.24},
                                                             {-0.1, -0.3},
                                                             {0.1, -0.3},
                                                             {0.24, -0.24},
                                                             {0.3, -0.05},
                                                             {0.3, 0.5}}};
constexpr double halfThickness = 0.05;

} // namespace

// Each side is a strip of quads between the two edges: outer vertexes at even, inner at odd
// indexes. The back strip turns the other way, so that it faces -Z.
CMesh_ObjectMagnetMesh::CMesh_ObjectMagnetMesh() {
    for (const double z : {halfThickness, -halfThickness}) {
        const auto first = static_cast<std::int32_t>(vertexes.size());
        for (std::size_t k = 0; k < outerEdge.size(); ++k) {
            vertexes.emplace_back(outerEdge[k][0], outerEdge[k][1], z);
            vertexes.emplace_back(innerEdge[k][0], innerEdge[k][1], z);
        }
        for (std::int32_t k = 0; k + 1 < static_cast<std::int32_t>(outerEdge.size()); ++k) {
            const std::int32_t outer = first + 2 * k;
            const std::int32_t inner = outer + 1;
            const std::int32_t nextOuter = outer + 2;
            const std::int32_t nextInner = outer + 3;
            if (z > 0) {
                faces.insert(faces.end(), {outer, nextOuter, nextInner, outer, nextInner, inner});
            } else {
                faces.insert(faces.end(), {outer, nextInner, nextOuter, outer, inner, nextInner});
            }
        }
    }
    tFaces.assign(faces.size(), 0);
}

} // namespace kiv::mrl::addon
