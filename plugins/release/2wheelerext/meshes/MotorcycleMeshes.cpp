#include "2wheelerext/CMotorcycleCamObject.h"

#include "common/MeshBuilder.h"
#include "common/MeshPieces.h"
#include "common/TyreMesh.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Vector3 = util::Vector3<double>;

double& component(Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// A box whose every face has corners of its own, so that each face shades flat: 24 vertexes,
// 12 triangles.
void flatBox(MeshBuilder& build, const Vector3& low, const Vector3& high) {
    std::array<Vector3, 2> bounds = {low, high};
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            std::vector<std::int32_t> corners;
            for (const auto& [a, b] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                Vector3 corner;
                component(corner, axis) = component(bounds[static_cast<std::size_t>(side)], axis);
                component(corner, u) = component(bounds[static_cast<std::size_t>(a)], u);
                component(corner, v) = component(bounds[static_cast<std::size_t>(b)], v);
                corners.push_back(build.vertex(corner));
            }
            Vector3 outward;
            component(outward, axis) = side == 0 ? -1 : 1;
            build.face(corners, outward);
        }
    }
}

// A triangle with corners of its own, facing away from inside.
void flatTriangle(MeshBuilder& build, const Vector3& a, const Vector3& b, const Vector3& c,
                  const Vector3& inside) {
    build.face({build.vertex(a), build.vertex(b), build.vertex(c)}, (a + b + c) / 3.0 - inside);
}

// A blade: the triangle (y, z) corners swept across x from left to right, with its two ends and
// its two upper sides, open underneath: 14 vertexes, 6 triangles.
void blade(MeshBuilder& build, double left, double right,
           const std::array<std::array<double, 2>, 3>& section) {
    const Vector3 inside((left + right) / 2, (section[0][0] + section[1][0] + section[2][0]) / 3,
                         (section[0][1] + section[1][1] + section[2][1]) / 3);
    const auto at = [&](double x, std::size_t k) { return Vector3(x, section[k][0], section[k][1]); };
    flatTriangle(build, at(left, 0), at(left, 1), at(left, 2), inside);
    flatTriangle(build, at(right, 0), at(right, 1), at(right, 2), inside);
    for (const auto& [from, to] : {std::pair<std::size_t, std::size_t>{0, 1}, {1, 2}}) {
        const Vector3 a = at(left, from);
        const Vector3 b = at(right, from);
        const Vector3 c = at(right, to);
        const Vector3 d = at(left, to);
        build.face({build.vertex(a), build.vertex(b), build.vertex(c), build.vertex(d)},
                   (a + b + c + d) / 4.0 - inside);
    }
}

// The tyre's section (x, radius): tread, shoulder, rim side and inside, clockwise.
const TyreSection wheelSection = {{-0.514, 0.74}, {-0.46, 1.006}, {0.46, 1.006}, {0.514, 0.74}};

} // namespace

// Front at -Z: headstock, radiator and lamp ahead, engine and tank over the skid plate, seat and
// tail behind, the swing arm with its shocks and the exhaust on the right.
CMotorcycleCamObject::CMotorcycleBodyNode::CMesh_body_mesh::CMesh_body_mesh() {
    MeshBuilder build(*this);
    const std::array<std::array<Vector3, 2>, 19> boxes = {{
        {Vector3(-0.16, 0.62, -0.30), Vector3(0.16, 0.86, 0.20)},    // tank
        {Vector3(-0.14, 0.66, 0.20), Vector3(0.14, 0.76, 0.80)},     // seat
        {Vector3(-0.10, 0.70, 0.80), Vector3(0.10, 0.84, 1.20)},     // tail
        {Vector3(-0.08, 0.74, 1.20), Vector3(0.08, 0.78, 1.359)},    // rear fender
        {Vector3(-0.20, 0.20, -0.25), Vector3(0.20, 0.55, 0.25)},    // engine
        {Vector3(-0.222, 0.45, -0.35), Vector3(0.219, 0.62, -0.10)}, // cylinder heads
        {Vector3(-0.15, 0.10, -0.20), Vector3(0.15, 0.20, 0.30)},    // crankcase
        {Vector3(-0.12, 0.002, -0.30), Vector3(0.12, 0.10, 0.20)},   // skid plate
        {Vector3(-0.04, 0.80, -0.50), Vector3(0.04, 0.90, 0.10)},    // frame spine
        {Vector3(-0.06, 0.70, -0.563), Vector3(0.06, 1.001, -0.46)}, // headstock
        {Vector3(-0.12, 0.30, 0.20), Vector3(-0.08, 0.66, 0.30)},    // frame rails
        {Vector3(0.08, 0.30, 0.20), Vector3(0.12, 0.66, 0.30)},      //
        {Vector3(-0.14, 0.25, 0.30), Vector3(-0.10, 0.33, 1.00)},    // swing arm
        {Vector3(0.10, 0.25, 0.30), Vector3(0.14, 0.33, 1.00)},      //
        {Vector3(-0.11, 0.33, 0.60), Vector3(-0.08, 0.70, 0.66)},    // shocks
        {Vector3(0.08, 0.33, 0.60), Vector3(0.11, 0.70, 0.66)},      //
        {Vector3(0.14, 0.15, 0.25), Vector3(0.20, 0.22, 0.90)},      // exhaust pipe
        {Vector3(0.13, 0.22, 0.90), Vector3(0.21, 0.36, 1.15)},      // muffler
        {Vector3(-0.18, 0.35, -0.46), Vector3(0.18, 0.62, -0.36)},   // radiator
    }};
    for (const auto& [low, high] : boxes) {
        flatBox(build, low, high);
    }
    // The lamp: a pyramid on the headstock's face, its point toward the rider.
    const Vector3 left(-0.05, 0.74, -0.56);
    const Vector3 right(0.05, 0.74, -0.56);
    const Vector3 top(0, 0.88, -0.56);
    const Vector3 point(0, 0.79, -0.50);
    const Vector3 inside = (left + right + top + point) / 4.0;
    flatTriangle(build, left, right, top, inside);
    flatTriangle(build, left, right, point, inside);
    flatTriangle(build, right, top, point, inside);
    flatTriangle(build, top, left, point, inside);
}

// The steering axis is Y: the handlebar above, the fork legs down to the axle, forward at -Z.
CMotorcycleCamObject::CSteeringBarsNode::CMesh_steering_bars::CMesh_steering_bars() {
    MeshBuilder build(*this);
    const std::array<std::array<Vector3, 2>, 8> boxes = {{
        {Vector3(-0.383, 0.20, -0.02), Vector3(0.378, 0.24, 0.02)}, // handlebar
        {Vector3(-0.383, 0.19, -0.03), Vector3(-0.30, 0.25, 0.03)}, // grips
        {Vector3(0.30, 0.19, -0.03), Vector3(0.378, 0.25, 0.03)},   //
        {Vector3(-0.14, 0.10, -0.08), Vector3(0.14, 0.16, 0.06)},   // upper clamp
        {Vector3(-0.14, -0.10, -0.08), Vector3(0.14, -0.04, 0.06)}, // lower clamp
        {Vector3(-0.12, -0.926, -0.04), Vector3(-0.08, 0.16, 0.0)}, // fork legs
        {Vector3(0.08, -0.926, -0.04), Vector3(0.12, 0.16, 0.0)},   //
        {Vector3(-0.08, 0.16, 0.06), Vector3(0.08, 0.267, 0.186)},  // instrument
    }};
    for (const auto& [low, high] : boxes) {
        flatBox(build, low, high);
    }
    build.box(Vector3(-0.03, -0.10, -0.03), Vector3(0.03, 0.20, 0.03)); // stem
    // Levers reaching forward under the grips, mirrors on stalks above them.
    blade(build, -0.30, -0.16, {{{0.20, -0.02}, {0.22, -0.02}, {0.20, -0.382}}});
    blade(build, 0.16, 0.30, {{{0.20, -0.02}, {0.22, -0.02}, {0.20, -0.382}}});
    blade(build, -0.30, -0.22, {{{0.24, 0.0}, {0.26, 0.0}, {0.24, -0.20}}});
    blade(build, 0.22, 0.30, {{{0.24, 0.0}, {0.26, 0.0}, {0.24, -0.20}}});
}

CMotorcycleCamObject::CWheelNode::CMesh_WheelMesh::CMesh_WheelMesh() {
    sweepTyre(*this, wheelSection, 18, 10, 20);
}

CMotorcycleCamObject::CWheelCenterNode::CMesh_WheelGroundMesh::CMesh_WheelGroundMesh()
    : util::CMesh(standingPlate(0.0333, 0.034, 0.05, 0.59)) {}

} // namespace kiv::mrl::addon
