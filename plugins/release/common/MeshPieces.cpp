/*
 * Makes closed pieces by stretching a unit box or by building quads, and joins them by appending
 * one mesh to another. Bars are boxes with one long axis, and the cross is three bars appended in
 * turn; the plate instead goes through MeshBuilder, because its bent bottom is no box.
 */
#include "common/MeshPieces.h"

#include "common/MeshBuilder.h"

#include "kiv/util/CMesh_Box.h"

#include <cstdint>

namespace kiv::mrl::addon {

// The foundation's box spans ±0.25 on every axis; each of its corners becomes the corner it stands
// for, so the corners given come out exactly.
util::CMesh boxBetween(const util::Vector3<double>& low, const util::Vector3<double>& high) {
    // Only the sign of each coordinate counts. Low must not exceed high: swapped on a single axis,
    // they mirror the box and turn its winding inward.
    util::CMesh box = util::CMesh_Box();
    for (util::Vector3<double>& corner : box.vertexes) {
        corner = util::Vector3<double>(corner.x > 0 ? high.x : low.x, corner.y > 0 ? high.y : low.y,
                                       corner.z > 0 ? high.z : low.z);
    }
    return box;
}

util::CMesh barAlong(int axis, double halfLength, double halfWidth) {
    double low[3] = {-halfWidth, -halfWidth, -halfWidth};
    double high[3] = {halfWidth, halfWidth, halfWidth};
    // Axis 1 with lengths 1 and 0.05 gives the corners (-0.05, -1, -0.05) and (0.05, 1, 0.05). The
    // axis indexes both arrays, so it must be 0, 1 or 2.
    low[axis] = -halfLength;
    high[axis] = halfLength;
    return boxBetween({low[0], low[1], low[2]}, {high[0], high[1], high[2]});
}

void appendPiece(util::CMesh& mesh, const util::CMesh& piece) {
    // Taken before the insertion, which changes the size: with 8 vertexes present, the piece's
    // index 3 becomes 11. The piece must be a different object from the mesh, since a vector
    // cannot insert its own range.
    const auto first = static_cast<std::int32_t>(mesh.vertexes.size());
    mesh.vertexes.insert(mesh.vertexes.end(), piece.vertexes.begin(), piece.vertexes.end());
    for (const std::int32_t index : piece.faces) {
        mesh.faces.push_back(first + index);
    }
    mesh.tFaces.insert(mesh.tFaces.end(), piece.tFaces.begin(), piece.tFaces.end());
}

util::CMesh targetCross(const std::array<int, 3>& barOrder) {
    util::CMesh cross;
    for (const int axis : barOrder) {
        appendPiece(cross, barAlong(axis, 1.0, 0.05));
    }
    return cross;
}

util::CMesh standingPlate(double halfWidth, double halfDepth, double bottom, double top) {
    using Vector3 = util::Vector3<double>;
    const std::array<double, 3> across = {-halfWidth, 0, halfWidth};
    const std::array<double, 3> along = {halfDepth, 0, -halfDepth};
    util::CMesh mesh;
    MeshBuilder build(mesh);
    std::array<std::array<std::int32_t, 3>, 3> lower{};
    std::array<std::array<std::int32_t, 3>, 3> upper{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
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
    const auto quad = [&](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        // The direction from the inside point to the middle of the quad decides the winding, so
        // the corners need only go round in order, either way.
        const Vector3 centre = (build.at(a) + build.at(b) + build.at(c) + build.at(d)) / 4.0;
        build.face({a, b, c, d}, centre - inside);
    };
    // Four quads below and four above, 16 triangles; the side walls below add the other 16.
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t k = 0; k < 2; ++k) {
            quad(lower[i][k], lower[i + 1][k], lower[i + 1][k + 1], lower[i][k + 1]);
            quad(upper[i][k], upper[i + 1][k], upper[i + 1][k + 1], upper[i][k + 1]);
        }
    }
    for (std::size_t n = 0; n < 2; ++n) {
        // Rows 0 and 2 are the rim; a wall on row 1 would cut through the plate.
        for (const std::size_t edge : {std::size_t{0}, std::size_t{2}}) {
            quad(lower[edge][n], lower[edge][n + 1], upper[edge][n + 1], upper[edge][n]);
            quad(lower[n][edge], lower[n + 1][edge], upper[n + 1][edge], upper[n][edge]);
        }
    }
    return mesh;
}

} // namespace kiv::mrl::addon
