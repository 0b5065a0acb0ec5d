// The trailer's own display meshes: body, towing hook and wheel-centre marker.
#include "trailer/CTrailerObject.h"

#include "common/MeshBuilder.h"
#include "common/MeshPieces.h"

#include "kiv/util/MathConstants.h"

#include <cmath>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Object = CTrailerObject;
using Vector3 = Object::Vector3;

// A regular n-gon in the y-z plane at x, stretched so that its corners just fill the given y and z
// ranges.
std::vector<Vector3> fittedRingInYZ(int corners, double x, double yLow, double yHigh, double zLow,
                                    double zHigh) {
    std::vector<Vector3> ring;
    Vector3 low(x, 1, 1);
    Vector3 high(x, -1, -1);
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * util::pi * i / corners;
        ring.emplace_back(x, std::sin(angle), std::cos(angle));
        low = Vector3(x, std::fmin(low.y, ring.back().y), std::fmin(low.z, ring.back().z));
        high = Vector3(x, std::fmax(high.y, ring.back().y), std::fmax(high.z, ring.back().z));
    }
    for (Vector3& corner : ring) {
        corner.y = yLow + (corner.y - low.y) / (high.y - low.y) * (yHigh - yLow);
        corner.z = zLow + (corner.z - low.z) / (high.z - low.z) * (zHigh - zLow);
    }
    return ring;
}

// A beam of the drawbar's A-frame from the deck's front corner to the tongue, as thick as the deck
// frame.
std::vector<Vector3> angledBeam(double side) {
    return {Vector3(side * 0.86, -0.1, -2.2), Vector3(side * 0.74, -0.1, -2.2),
            Vector3(side * 0.02, -0.1, -3.6), Vector3(side * 0.14, -0.1, -3.6)};
}

} // namespace

// A flat deck between two fenders over the wheels, with low boards around it, an axle beam under
// it and an A-frame drawbar toward -z that ends in the coupler; a jack stands under the drawbar.
Object::cTrailerBodyNode::CMesh_TrailerBodyMesh::CMesh_TrailerBodyMesh() {
    MeshBuilder build(*this);
    build.box(Vector3(-0.9, -0.04, -2.2), Vector3(0.9, 0.04, 0.51));
    build.box(Vector3(-0.9, 0.04, -2.2), Vector3(-0.84, 0.2, 0.51));
    build.box(Vector3(0.84, 0.04, -2.2), Vector3(0.9, 0.2, 0.51));
    build.box(Vector3(-0.84, 0.04, -2.2), Vector3(0.84, 0.2, -2.14));
    build.box(Vector3(-0.84, 0.04, 0.45), Vector3(0.84, 0.2, 0.51));
    build.box(Vector3(-1.385, 0.2, -0.45), Vector3(-0.9, 0.256, 0.45));
    build.box(Vector3(0.9, 0.2, -0.45), Vector3(1.385, 0.256, 0.45));
    build.box(Vector3(-1.2, -0.12, -0.06), Vector3(1.2, -0.04, 0.06));
    build.prism(angledBeam(-1), Vector3(0, 0.06, 0));
    build.prism(angledBeam(1), Vector3(0, 0.06, 0));
    build.box(Vector3(-0.05, -0.1, -3.95), Vector3(0.05, -0.02, -3.6));
    build.prism(fittedRingInYZ(6, -0.05, -0.192, 0.0, -3.35, -3.25), Vector3(0.1, 0, 0));
    build.prism(fittedRingInYZ(5, -0.08, -0.12, 0.08, -3.99, -3.85), Vector3(0.16, 0, 0));
    // The coupler's nose, open where it meets the coupler.
    const std::int32_t tip = build.vertex(Vector3(0, -0.02, -4.108));
    const std::int32_t left = build.vertex(Vector3(-0.06, -0.07, -3.99));
    const std::int32_t right = build.vertex(Vector3(0.06, -0.07, -3.99));
    const std::int32_t top = build.vertex(Vector3(0, 0.05, -3.99));
    build.face({tip, left, right}, Vector3(0, -1, -0.3));
    build.face({tip, right, top}, Vector3(1, 0.5, -0.3));
    build.face({tip, top, left}, Vector3(-1, 0.5, -0.3));
}

// A bar along -z ending in a ring-shaped eye, with a latch plate on the bar.
Object::CTowingHookNode::CMesh_TowingHookMesh::CMesh_TowingHookMesh() {
    MeshBuilder build(*this);
    build.box(Vector3(-0.03, -0.03, -0.55), Vector3(0.03, 0.03, -0.002));
    build.prism(fittedRingInYZ(11, -0.074, -0.19, 0.13, -0.719, -0.399), Vector3(0.147, 0, 0));
    const std::int32_t a = build.vertex(Vector3(-0.02, 0.031, -0.3));
    const std::int32_t b = build.vertex(Vector3(0.02, 0.031, -0.3));
    const std::int32_t c = build.vertex(Vector3(0.02, 0.031, -0.1));
    const std::int32_t d = build.vertex(Vector3(-0.02, 0.031, -0.1));
    build.face({a, b, c, d}, Vector3(0, 1, 0));
}

// Flat underneath, unlike the vehicles' markers, which stand on a point.
Object::CWheelCenterNode::CMesh_WheelGroundMesh::CMesh_WheelGroundMesh()
    : util::CMesh(standingPlate(0.156, 0.027, 0.087, 0.742)) {
    // The plate's bottom centre, the point it would stand on.
    vertexes[4].y = 0.087;
}

} // namespace kiv::mrl::addon
