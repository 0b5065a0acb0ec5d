/*
 * Builds the display ball of the spherical play and sets up its object. The mesh constructor lays
 * vertexes from pole to pole, keeps their indices ring by ring and then joins them into triangles.
 * The gliding itself comes from the base class, which gets the shape and the panel and save names
 * here.
 */
#include "utility/sphericalplay/CSphericalPlayObject.h"

#include "common/MeshBuilder.h"

#include "kiv/util/MathConstants.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace kiv::mrl::addon {

namespace {

constexpr int ringCount = 7;
constexpr int segments = 16;

util::Vector3<double> onBall(double latitude, double longitude) {
    return {std::cos(latitude) * std::cos(longitude), std::sin(latitude),
            std::cos(latitude) * std::sin(longitude)};
}

} // namespace

CSphericalPlayObject::CSphericPlayNode::CMesh_SphereMesh::CMesh_SphereMesh() {
    MeshBuilder ball(*this);
    // Seven rings leave eight equal gaps from pole to pole: 180 / 8 = 22.5 degrees, so ring 0 lies
    // at latitude 67.5, ring 3 on the equator and ring 6 at -67.5.
    const double step = util::pi / (ringCount + 1);
    const std::int32_t north = ball.vertex({0, 1, 0});
    std::vector<std::vector<std::int32_t>> rings(ringCount);
    for (int ring = 0; ring < ringCount; ++ring) {
        const double latitude = util::pi / 2 - (ring + 1) * step;
        for (int segment = 0; segment < segments; ++segment) {
            rings[ring].push_back(ball.vertex(onBall(latitude, 2 * util::pi * segment / segments)));
        }
    }
    const std::int32_t south = ball.vertex({0, -1, 0});
    // The ball is centred on the origin, so a triangle's centroid also points outward and can
    // serve as its outward direction.
    const auto triangle = [&ball](std::int32_t a, std::int32_t b, std::int32_t c) {
        ball.face({a, b, c}, (ball.at(a) + ball.at(b) + ball.at(c)) / 3.0);
    };
    for (int segment = 0; segment < segments; ++segment) {
        // Wraps the last segment, 15, back to 0, which closes the seam without doubled vertexes.
        const int next = (segment + 1) % segments;
        triangle(north, rings.front()[segment], rings.front()[next]);
        for (int ring = 0; ring + 1 < ringCount; ++ring) {
            triangle(rings[ring][segment], rings[ring][next], rings[ring + 1][next]);
            triangle(rings[ring][segment], rings[ring + 1][next], rings[ring + 1][segment]);
        }
        triangle(south, rings.back()[segment], rings.back()[next]);
    }
}

CSphericalPlayObject::CSphericalPlayObject(CreateParam* param)
    : GlidingPlayTool(param, {PlayShape::Ball, "SphericalPlay Parameters", "Play Friction",
                              "SphericalPlayDataChunk", "SphericalPlayutil::DataChunk", true}),
      sphericPlayNode(*this, "SphericPlay"), cInnerSliderNode(*this, "InnerSlider") {}

} // namespace kiv::mrl::addon
