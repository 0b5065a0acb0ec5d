/*
 * Fills each helper mesh with fixed geometry in its constructor. The fins, tyre and rod are
 * assembled through a MeshBuilder bound to the mesh itself, vertexes before the faces that index
 * them, while the plate and the cross are copied from ready-made pieces. Each face is given along
 * with a direction pointing out of the solid.
 */
#include "common/HelperMeshes.h"

#include "common/MeshBuilder.h"
#include "common/MeshPieces.h"

#include "kiv/util/MathConstants.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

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
    // The push of 0.01 along y runs from -0.0048 to 0.0052, so this fin straddles the x-z plane.
    build.prism({Vector3(0, -0.0047819, 0), Vector3(0.45898, -0.0047819, 0),
                 Vector3(0.012, -0.0047819, -0.995216), Vector3(0, -0.0047819, -0.995216)},
                Vector3(0, 0.01, 0));
}

CMesh_TyreMesh::CMesh_TyreMesh() {
    constexpr int segments = 18;
    constexpr double halfWidth = 0.514;
    const std::array<double, 2> radii = {1.022, 0.541};
    MeshBuilder build(*this);
    // Per segment: outer left, outer right, inner left, inner right.
    for (int segment = 0; segment < segments; ++segment) {
        const double angle = (10.0 + 20.0 * segment) * util::pi / 180;
        for (const double radius : radii) {
            for (const double x : {-halfWidth, halfWidth}) {
                build.vertex(Vector3(x, radius * std::cos(angle), radius * std::sin(angle)));
            }
        }
    }
    for (int segment = 0; segment < segments; ++segment) {
        const std::int32_t a = 4 * segment;
        // Four vertexes per segment make 4 * segment the outer left corner. For segment 17, a is
        // 68 and the modulo brings b back to 0 instead of 72, which closes the ring.
        const std::int32_t b = 4 * ((segment + 1) % segments);
        const Vector3 middle = (build.at(a) + build.at(b)) / 2.0;
        // Both corners lie on the left wall, so x is dropped to leave a purely radial direction.
        // The inner face takes its negative, because the outside of the solid there is the hole
        // round the axle.
        const Vector3 radial(0, middle.y, middle.z);
        build.face({a, a + 1, b + 1, b}, radial);
        build.face({a + 2, a + 3, b + 3, b + 2}, -radial);
        build.face({a, a + 2, b + 2, b}, Vector3(-1, 0, 0));
        build.face({a + 1, a + 3, b + 3, b + 1}, Vector3(1, 0, 0));
    }
}

// The first two numbers are half extents, 0.0437406 doubled being the 0.0875 width; the last two
// are the heights where the body begins and ends.
CMesh_WheelGroundMesh::CMesh_WheelGroundMesh()
    : util::CMesh(standingPlate(0.0437406, 0.00271019, 0.0220297, 0.187677)) {}

// A lowerRingHeight of 0 puts the lower ring level with the tip, which leaves a flat end instead
// of a point.
CMesh_PointedRodMesh::CMesh_PointedRodMesh(double lowerRingHeight) {
    constexpr double halfWidth = 0.0332405;
    constexpr double top = 0.589133;
    // The rim of a cap's grid, walked round: corners and edge midpoints in turn.
    const std::array<std::array<double, 2>, 8> rim = {
        {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};
    MeshBuilder build(*this);
    const std::int32_t lowerCentre = build.vertex(Vector3());
    const std::int32_t upperCentre = build.vertex(Vector3(0, top, 0));
    std::array<std::int32_t, 8> lower{};
    std::array<std::int32_t, 8> upper{};
    for (std::size_t i = 0; i < rim.size(); ++i) {
        lower[i] = build.vertex(Vector3(rim[i][0] * halfWidth, lowerRingHeight, rim[i][1] * halfWidth));
        upper[i] = build.vertex(Vector3(rim[i][0] * halfWidth, top, rim[i][1] * halfWidth));
    }
    for (std::size_t i = 0; i < rim.size(); ++i) {
        const std::size_t next = (i + 1) % rim.size();
        // The middle of the first pair, (-1, -1) and (0, -1), gives (-0.0166, 0, -0.0332): slanted
        // against that wall's true normal -z, yet on its outer side. Dropping y keeps the ring's
        // height from tilting it.
        const Vector3 middle = (build.at(lower[i]) + build.at(lower[next])) / 2.0;
        const Vector3 outward(middle.x, 0, middle.z);
        build.face({lower[i], lower[next], upper[next], upper[i]}, outward);
        build.face({upperCentre, upper[i], upper[next]}, Vector3(0, 1, 0));
        build.face({lowerCentre, lower[i], lower[next]}, Vector3(0, -1, 0));
    }
}

CMesh_TargetMesh::CMesh_TargetMesh() : util::CMesh(targetCross({0, 1, 2})) {}

} // namespace kiv::mrl::addon
