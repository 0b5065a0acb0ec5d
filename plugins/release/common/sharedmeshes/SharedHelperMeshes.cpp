#include "common/sharedmeshes/SharedHelperMeshes.h"

#include "common/MeshBuilder.h"

#include <array>
#include <cstdint>

namespace {

using Vector3 = kiv::util::Vector3<double>;
using kiv::mrl::addon::MeshBuilder;

// The bars' inner faces.
constexpr double inner = 0.937;

// A face of the cube seen from outside: its outward axis and two in-plane axes with
// normal = first × second, so that corners listed in (first, second) order turn counter-clockwise.
struct CubeFace {
    Vector3 normal;
    Vector3 first;
    Vector3 second;
};

const std::array<CubeFace, 6> cubeFaces = {{
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
}};

// The signs of a face's four corners along (first, second), counter-clockwise.
constexpr std::array<std::array<double, 2>, 4> cornerSigns = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};

// Corners of the cube are shared by three faces, so they are numbered by position: bit 0 +x,
// bit 1 +y, bit 2 +z; outer corners come first, inner corners (at ±inner) after them.
std::int32_t cornerIndex(const Vector3& p, bool innerCorner) {
    return (p.x > 0 ? 1 : 0) + (p.y > 0 ? 2 : 0) + (p.z > 0 ? 4 : 0) + (innerCorner ? 8 : 0);
}

void addQuad(std::vector<std::int32_t>& faces, std::int32_t a, std::int32_t b, std::int32_t c,
             std::int32_t d) {
    faces.insert(faces.end(), {a, b, c, a, c, d});
}

} // namespace

// Per face: the ring between the outer square and the window (4 quads), and the window's tunnel
// from the face in to the inner corners (4 quads facing the cube's hollow).
CMesh_RelativeCageMesh::CMesh_RelativeCageMesh() {
    for (int corner = 0; corner < 16; ++corner) {
        const double size = corner < 8 ? 1.0 : inner;
        vertexes.emplace_back(corner & 1 ? size : -size, corner & 2 ? size : -size,
                              corner & 4 ? size : -size);
    }
    for (const CubeFace& face : cubeFaces) {
        std::array<std::int32_t, 4> outer{};
        std::array<std::int32_t, 4> window{};
        std::array<std::int32_t, 4> tunnelEnd{};
        for (std::size_t k = 0; k < 4; ++k) {
            const Vector3 across = face.first * cornerSigns[k][0] + face.second * cornerSigns[k][1];
            outer[k] = cornerIndex(face.normal + across, false);
            tunnelEnd[k] = cornerIndex(face.normal + across, true);
            window[k] = static_cast<std::int32_t>(vertexes.size());
            vertexes.push_back(face.normal + across * inner);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t next = (k + 1) % 4;
            addQuad(faces, outer[k], outer[next], window[next], window[k]);
            addQuad(faces, window[k], window[next], tunnelEnd[next], tunnelEnd[k]);
        }
    }
    tFaces.assign(faces.size(), 0);
}

CMesh_GravityDirectionMesh::CMesh_GravityDirectionMesh() {
    constexpr double shaft = 0.199027;
    constexpr double flange = 0.360777;
    constexpr double shaftTop = 1.26441;
    constexpr double shaftBottom = 0.0581392;
    constexpr double flangeHeight = 0.0464791;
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
        rim[i] = build.vertex(corners[i] * flange + Vector3(0, flangeHeight, 0));
    }
    const std::int32_t tip = build.vertex(Vector3(0, -0.51181, 0));
    // The arrow is star-shaped about the origin: every face looks away from it.
    const auto outward = [&build](std::initializer_list<std::int32_t> corners) {
        Vector3 centre;
        for (const std::int32_t corner : corners) {
            centre += build.at(corner);
        }
        return centre;
    };
    build.face({top[0], top[1], top[2], top[3]}, Vector3(0, 1, 0));
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t next = (i + 1) % 4;
        build.face({top[i], top[next], bottom[next], bottom[i]},
                   outward({top[i], top[next], bottom[next], bottom[i]}));
        build.face({bottom[i], bottom[next], rim[next], rim[i]},
                   outward({bottom[i], bottom[next], rim[next], rim[i]}));
        build.face({rim[i], rim[next], tip}, outward({rim[i], rim[next], tip}));
    }
}
