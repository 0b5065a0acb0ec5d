#include "common/CMesh_HitSphereMesh.h"

#include "kiv/util/MathConstants.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

constexpr int segments = 12;
constexpr int bands = 6;
using kiv::util::pi;

} // namespace

// Vertex 0 is the north pole (+z), then the rings from north to south, then the south pole.
CMesh_HitSphereMesh::CMesh_HitSphereMesh() {
    vertexes.emplace_back(0, 0, 1);
    for (int ring = 1; ring < bands; ++ring) {
        const double polar = ring * pi / bands;
        for (int segment = 0; segment < segments; ++segment) {
            const double azimuth = segment * 2 * pi / segments;
            vertexes.emplace_back(std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth),
                                  std::cos(polar));
        }
    }
    const int southPole = static_cast<int>(vertexes.size());
    vertexes.emplace_back(0, 0, -1);

    const auto at = [](int ring, int segment) { return 1 + (ring - 1) * segments + segment % segments; };
    const auto triangle = [this](int a, int b, int c) { faces.insert(faces.end(), {a, b, c}); };
    for (int segment = 0; segment < segments; ++segment) {
        triangle(0, at(1, segment), at(1, segment + 1));
        for (int ring = 1; ring + 1 < bands; ++ring) {
            triangle(at(ring, segment), at(ring + 1, segment), at(ring + 1, segment + 1));
            triangle(at(ring, segment), at(ring + 1, segment + 1), at(ring, segment + 1));
        }
        triangle(southPole, at(bands - 1, segment + 1), at(bands - 1, segment));
    }
    tFaces.assign(faces.size(), 0);
}

} // namespace kiv::mrl::addon
