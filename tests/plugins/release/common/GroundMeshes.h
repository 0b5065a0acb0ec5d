#pragma once

#include "kiv/util/CMesh.h"

#include <cstdint>

namespace kiv::mrl::addon::test {

// A grid in the x-z plane facing +y, raised by height(x, z): width along x and depth along z, centred
// on the origin, cut into across x along squares of two triangles each, as the host's polyPlane
// makes a flat one.
template <typename Height>
util::CMesh heightGrid(double width, double depth, int across, int along, Height height) {
    util::CMesh mesh;
    for (int i = 0; i <= across; ++i) {
        for (int k = 0; k <= along; ++k) {
            const double x = width * (static_cast<double>(i) / across - 0.5);
            const double z = depth * (static_cast<double>(k) / along - 0.5);
            mesh.vertexes.push_back({x, height(x, z), z});
        }
    }
    const auto at = [along](int i, int k) { return static_cast<std::int32_t>(i * (along + 1) + k); };
    for (int i = 0; i < across; ++i) {
        for (int k = 0; k < along; ++k) {
            mesh.faces.insert(mesh.faces.end(), {at(i, k), at(i, k + 1), at(i + 1, k + 1)});
            mesh.faces.insert(mesh.faces.end(), {at(i, k), at(i + 1, k + 1), at(i + 1, k)});
        }
    }
    mesh.tFaces.assign(mesh.faces.size(), 0);
    return mesh;
}

inline util::CMesh polyPlane(double width, double depth, int across, int along) {
    return heightGrid(width, depth, across, along, [](double, double) { return 0.0; });
}

} // namespace kiv::mrl::addon::test
