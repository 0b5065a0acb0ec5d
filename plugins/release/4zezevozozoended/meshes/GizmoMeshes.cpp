/*
 * Builds the rig's gizmo meshes from constants. Each constructor adds its vertexes and faces to
 * the mesh being constructed, either as whole solids (prisms and bars) or vertex by vertex through
 * a MeshBuilder. In the second case vertexes come first, because faces refer to them by the index
 * that build.vertex returned. Each of those faces also gets a vector pointing out of the solid,
 * taken from the face's own corners where it is not a fixed axis.
 */
#include "4zezevozozoended/meshes/MeshBuilder.h"
#include "4zezevozozoended/meshes/RigMeshes.h"

#include "common/MeshPieces.h"

#include <array>

namespace kiv::mrl::addon {

namespace {
using Vector3 = util::Vector3<double>;
} // namespace

CMesh_AttachToMesh::CMesh_AttachToMesh() {
    MeshBuilder build(*this);
    // Upright fin, 0.01 thick in z.
    build.prism({Vector3(-0.475971, 0, -0.00443395), Vector3(0.45898, 0, -0.00443395),
                 Vector3(0, 0.563419, -0.00443395)},
                Vector3(0, 0, 0.01));
    // The two tapering fins end in a short edge, so each is a six-sided solid of 8 vertexes.
    build.prism({Vector3(-0.005, 0, 0), Vector3(-0.005, 0.563419, 0), Vector3(-0.005, 0.012, -0.995216),
                 Vector3(-0.005, 0, -0.995216)},
                Vector3(0.01, 0, 0));
    // The short edge here runs from x 0 to 0.012 at z -0.995216. Four base corners and their four
    // shifted copies make the 8 vertexes.
    build.prism({Vector3(0, -0.0047819, 0), Vector3(0.45898, -0.0047819, 0),
                 Vector3(0.012, -0.0047819, -0.995216), Vector3(0, -0.0047819, -0.995216)},
                Vector3(0, 0.01, 0));
}

CMesh_TargetMesh::CMesh_TargetMesh() {
    // The bars are added one after another and cross at the middle; no joint between them is
    // worked out here.
    for (const int axis : {0, 1, 2}) {
        appendPiece(*this, crossBarAlong(axis));
    }
}

CMesh_GravityDirectionMesh::CMesh_GravityDirectionMesh() {
    constexpr double shaft = 0.199027;
    constexpr double flange = 0.360777;
    constexpr double shaftTop = 1.26441;
    constexpr double shaftBottom = 0.0581392;
    constexpr double flangeHeight = 0.0464791;
    // Corners go round the square in order, so i and i + 1 always share an edge. Scaling by shaft
    // or flange gives half the side: the shaft spans x -0.199027 to 0.199027.
    const std::array<Vector3, 4> corners = {Vector3(1, 0, 1), Vector3(-1, 0, 1), Vector3(-1, 0, -1),
                                            Vector3(1, 0, -1)};
    MeshBuilder build(*this);
    std::array<std::int32_t, 4> top{};
    std::array<std::int32_t, 4> bottom{};
    std::array<std::int32_t, 4> rim{};
    for (std::size_t i = 0; i < 4; ++i) {
        top[i] = build.vertex(corners[i] * shaft + Vector3(0, shaftTop, 0));
    }
    for (std::size_t i = 0; i < 4; ++i) {
        bottom[i] = build.vertex(corners[i] * shaft + Vector3(0, shaftBottom, 0));
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // The rim is wider than the shaft's foot and slightly lower, 0.0464791 against 0.0581392,
        // so the shoulder between them slopes gently down and outwards.
        rim[i] = build.vertex(corners[i] * flange + Vector3(0, flangeHeight, 0));
    }
    const std::int32_t tip = build.vertex(Vector3(0, -0.51181, 0));
    // The arrow is star-shaped about the origin: every face looks away from it.
    const auto outward = [&build](std::initializer_list<std::int32_t> corners) {
        // The sum is left undivided: it points the same way from the origin as the average would.
        Vector3 centre;
        for (const std::int32_t corner : corners) {
            centre += build.at(corner);
        }
        return centre;
    };
    build.face({top[0], top[1], top[2], top[3]}, Vector3(0, 1, 0));
    for (std::size_t i = 0; i < 4; ++i) {
        // Wraps round, so the last side joins corner 3 to corner 0. Each side gets a shaft wall, a
        // piece of shoulder and a tip triangle; the square at the shaft's foot gets no face, as it
        // lies inside the solid.
        const std::size_t next = (i + 1) % 4;
        build.face({top[i], top[next], bottom[next], bottom[i]},
                   outward({top[i], top[next], bottom[next], bottom[i]}));
        build.face({bottom[i], bottom[next], rim[next], rim[i]},
                   outward({bottom[i], bottom[next], rim[next], rim[i]}));
        build.face({rim[i], rim[next], tip}, outward({rim[i], rim[next], tip}));
    }
}

CMesh_WheelGroundMesh::CMesh_WheelGroundMesh() {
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
            // Only the middle of the nine goes to height 0, so each bottom quad has one corner at
            // the origin and three at 0.0220297.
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
            // Here the average is needed, not the sum, because it is compared with a point other
            // than the origin. For a wall at z 0.00271019 the average height equals that of
            // inside, 0.10485335, so the result has no y part.
            centre += build.at(corner) / static_cast<double>(corners.size());
        }
        return centre - inside;
    };
    const auto quad = [&](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        build.face({a, b, c, d}, outward({a, b, c, d}));
    };
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t k = 0; k < 2; ++k) {
            // Each grid of 3 by 3 vertexes gives 2 by 2 quads, listed round their edge and not row
            // by row.
            quad(lower[i][k], lower[i + 1][k], lower[i + 1][k + 1], lower[i][k + 1]);
            quad(upper[i][k], upper[i + 1][k], upper[i + 1][k + 1], upper[i][k + 1]);
        }
    }
    for (std::size_t n = 0; n < 2; ++n) {
        // Edges 0 and 2 are the outer rows and columns; index 1 runs through the middle and needs
        // no wall. Two steps of n, two edges and two directions give 8 wall quads.
        for (const std::size_t edge : {std::size_t{0}, std::size_t{2}}) {
            quad(lower[edge][n], lower[edge][n + 1], upper[edge][n + 1], upper[edge][n]);
            quad(lower[n][edge], lower[n + 1][edge], upper[n + 1][edge], upper[n][edge]);
        }
    }
}

} // namespace kiv::mrl::addon
