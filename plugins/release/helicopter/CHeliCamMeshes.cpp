// The helicopter's three display meshes, built from their outlines: the body lofted through elliptic
// rings with its skids and tail fin, the main rotor's two crossed blades on a hub and mast, and the
// tail rotor's disc. Scene units for relative scale 1; the nose points toward -z.
#include "helicopter/CHeliCamObject.h"

#include "common/MeshBuilder.h"

#include "kiv/util/MathConstants.h"

#include <array>
#include <cmath>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Vector3 = util::Vector3<double>;
using kiv::util::pi;

// A ring of the body's loft: where it stands along z, the height of its centre and its half-width
// and half-height.
struct BodyRing {
    double z;
    double centreY;
    double halfWidth;
    double halfHeight;
};

// The cabin from the nose to z = 1.3, then the tail boom tapering to the tail rotor at z = 4.2.
constexpr std::array<BodyRing, 21> bodyRings = {{
    {-1.70, -0.33, 0.22, 0.20}, {-1.55, -0.27, 0.45, 0.40}, {-1.30, -0.22, 0.62, 0.55},
    {-1.00, -0.18, 0.72, 0.62}, {-0.60, -0.16, 0.75, 0.63}, {-0.20, -0.16, 0.75, 0.63},
    {0.20, -0.16, 0.75, 0.63},  {0.60, -0.16, 0.74, 0.62},  {1.00, -0.14, 0.68, 0.58},
    {1.30, -0.10, 0.55, 0.48},  {1.55, -0.04, 0.38, 0.34},  {1.80, 0.02, 0.22, 0.22},
    {2.10, 0.04, 0.16, 0.17},   {2.40, 0.05, 0.14, 0.15},   {2.70, 0.05, 0.13, 0.14},
    {3.00, 0.05, 0.12, 0.13},   {3.30, 0.05, 0.11, 0.12},   {3.60, 0.06, 0.10, 0.11},
    {3.90, 0.06, 0.09, 0.10},   {4.20, 0.06, 0.09, 0.10},   {4.38, 0.06, 0.06, 0.07},
}};
constexpr int ringVertexes = 12;
const Vector3 noseTip(0, -0.35, -1.76);
const Vector3 tailTip(0, 0.06, 4.45);

// The rings' vertexes, the first of each at the top, going round toward +x.
std::vector<std::array<std::int32_t, ringVertexes>> loftRings(MeshBuilder& build) {
    std::vector<std::array<std::int32_t, ringVertexes>> rings;
    for (const BodyRing& ring : bodyRings) {
        std::array<std::int32_t, ringVertexes> indexes{};
        for (int j = 0; j < ringVertexes; ++j) {
            const double angle = 2 * pi * j / ringVertexes;
            indexes[static_cast<std::size_t>(j)] = build.vertex(Vector3(
                ring.halfWidth * std::sin(angle), ring.centreY + ring.halfHeight * std::cos(angle), ring.z));
        }
        rings.push_back(indexes);
    }
    return rings;
}

// The cone from a ring to its tip, facing away from the ring's centre.
void closeWithTip(MeshBuilder& build, const std::array<std::int32_t, ringVertexes>& ring, const Vector3& tip,
                  const Vector3& ringCentre) {
    const std::int32_t apex = build.vertex(tip);
    for (std::size_t j = 0; j < ring.size(); ++j) {
        const std::int32_t a = ring[j];
        const std::int32_t b = ring[(j + 1) % ring.size()];
        const Vector3 middle = (build.at(a) + build.at(b) + tip) / 3.0;
        build.face({a, b, apex}, middle - ringCentre);
    }
}

// The convex polygon of count corners on an ellipse around centre, spanned by the two half-axes.
std::vector<Vector3> ellipse(const Vector3& centre, const Vector3& halfAxisA, const Vector3& halfAxisB,
                             int count) {
    std::vector<Vector3> corners;
    for (int k = 0; k < count; ++k) {
        const double angle = 2 * pi * k / count;
        corners.push_back(centre + halfAxisA * std::cos(angle) + halfAxisB * std::sin(angle));
    }
    return corners;
}

} // namespace

// 273 vertexes, 529 triangles.
CHeliCamObject::CHelicopterBodyNode::CMesh_MainBodyMesh::CMesh_MainBodyMesh() {
    MeshBuilder build(*this);
    const auto rings = loftRings(build);
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const Vector3 axis(0, (bodyRings[r].centreY + bodyRings[r + 1].centreY) / 2,
                           (bodyRings[r].z + bodyRings[r + 1].z) / 2);
        for (std::size_t j = 0; j < ringVertexes; ++j) {
            const std::size_t next = (j + 1) % ringVertexes;
            const std::int32_t a = rings[r][j], b = rings[r][next], c = rings[r + 1][next],
                               d = rings[r + 1][j];
            build.face({a, b, c}, (build.at(a) + build.at(b) + build.at(c)) / 3.0 - axis);
            build.face({a, c, d}, (build.at(a) + build.at(c) + build.at(d)) / 3.0 - axis);
        }
    }
    closeWithTip(build, rings.front(), noseTip, Vector3(0, bodyRings.front().centreY, bodyRings.front().z));
    closeWithTip(build, rings.back(), tailTip, Vector3(0, bodyRings.back().centreY, bodyRings.back().z));
    for (const double side : {-1.0, 1.0}) {
        build.box(Vector3(side > 0 ? 0.95 : -1.03, -1.24, -1.2),
                  Vector3(side > 0 ? 1.03 : -0.95, -1.18, 1.5));
    }
    const std::int32_t finFoot = build.vertex(Vector3(0, 0.1, 3.95));
    const std::int32_t finTop = build.vertex(Vector3(0, 0.45, 4.4));
    const std::int32_t finBack = build.vertex(Vector3(0, 0.1, 4.4));
    build.face({finFoot, finTop, finBack}, Vector3(1, 0, 0));
}

// 127 vertexes, 232 triangles: two blades crossing on the hub, its cap and the mast, whose foot
// stands open inside the body.
CHeliCamObject::CHelicopterMainRotorNode::CMesh_MainRotorMesh::CMesh_MainRotorMesh() {
    MeshBuilder build(*this);
    constexpr int bladeSection = 16;
    build.prism(ellipse(Vector3(-2.71, 0.17, 0), Vector3(0, 0, 0.14), Vector3(0, 0.025, 0), bladeSection),
                Vector3(5.43, 0, 0));
    build.prism(ellipse(Vector3(0, 0.12, -2.72), Vector3(0.14, 0, 0), Vector3(0, 0.025, 0), bladeSection),
                Vector3(0, 0, 5.44));
    constexpr int hubSides = 18;
    build.prism(ellipse(Vector3(0, 0.05, 0), Vector3(0.22, 0, 0), Vector3(0, 0, 0.22), hubSides),
                Vector3(0, 0.16, 0));
    std::vector<std::int32_t> capRing;
    for (const Vector3& corner :
         ellipse(Vector3(0, 0.21, 0), Vector3(0.12, 0, 0), Vector3(0, 0, 0.12), hubSides)) {
        capRing.push_back(build.vertex(corner));
    }
    build.face(capRing, Vector3(0, -1, 0));
    const std::int32_t capTip = build.vertex(Vector3(0, 0.29, 0));
    for (std::size_t k = 0; k < capRing.size(); ++k) {
        const std::int32_t a = capRing[k];
        const std::int32_t b = capRing[(k + 1) % capRing.size()];
        build.face({a, b, capTip}, (build.at(a) + build.at(b)) / 2.0 - Vector3(0, 0.21, 0));
    }
    std::vector<std::int32_t> mastFoot;
    std::vector<std::int32_t> mastTop;
    const std::array<Vector3, 4> mastCorners = {Vector3(-0.05, 0, -0.05), Vector3(0.05, 0, -0.05),
                                                Vector3(0.05, 0, 0.05), Vector3(-0.05, 0, 0.05)};
    for (const Vector3& corner : mastCorners) {
        mastFoot.push_back(build.vertex(corner + Vector3(0, -0.36, 0)));
        mastTop.push_back(build.vertex(corner + Vector3(0, 0.05, 0)));
    }
    for (std::size_t k = 0; k < mastCorners.size(); ++k) {
        const std::size_t next = (k + 1) % mastCorners.size();
        build.face({mastFoot[k], mastFoot[next], mastTop[next], mastTop[k]},
                   (mastCorners[k] + mastCorners[next]) / 2.0);
    }
    build.face(mastTop, Vector3(0, 1, 0));
}

// 40 vertexes, 76 triangles: a disc of twenty sides across x.
CHeliCamObject::CHelicopterTailRotorNode::CMesh_TailRotorMesh::CMesh_TailRotorMesh() {
    MeshBuilder build(*this);
    build.prism(ellipse(Vector3(-0.04, 0.005, -0.005), Vector3(0, 0.515, 0), Vector3(0, 0, 0.515), 20),
                Vector3(0.08, 0, 0));
}

} // namespace kiv::mrl::addon
