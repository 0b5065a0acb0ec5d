#include "crawler/CCrawlerObject.h"

#include "common/MeshBuilder.h"
#include "common/TyreMesh.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Vector3 = MeshBuilder::Vector3;

// The hull's cross-section at full size, counter-clockwise seen from +z, starting right of the
// keel. Points 5 to 8 are the roof's edge that the spoiler lip joins at the stern.
const std::array<std::array<double, 2>, 14> hullSection = {{{0.05, -0.003},
                                                            {0.17, -0.003},
                                                            {0.214, 0.05},
                                                            {0.214, 0.15},
                                                            {0.18, 0.21},
                                                            {0.12, 0.248},
                                                            {0.04, 0.269},
                                                            {-0.04, 0.269},
                                                            {-0.12, 0.248},
                                                            {-0.18, 0.21},
                                                            {-0.214, 0.15},
                                                            {-0.214, 0.05},
                                                            {-0.17, -0.003},
                                                            {-0.05, -0.003}}};
constexpr double keelHeight = -0.003;

// A station along the hull: where it stands, and how much of the section's height and width it has.
struct HullStation {
    double z;
    double height;
    double width;
};

const std::array<HullStation, 15> hullStations = {{{-0.5, 0.55, 0.92},
                                                   {-0.46, 0.72, 0.97},
                                                   {-0.4, 0.86, 1},
                                                   {-0.32, 0.95, 1},
                                                   {-0.22, 1, 1},
                                                   {-0.12, 1, 1},
                                                   {-0.02, 1, 1},
                                                   {0.08, 1, 1},
                                                   {0.18, 1, 1},
                                                   {0.26, 1, 1},
                                                   {0.32, 0.97, 1},
                                                   {0.38, 0.92, 1},
                                                   {0.42, 0.86, 1},
                                                   {0.46, 0.85, 0.99},
                                                   {0.5, 0.85, 0.97}}};

// The stern cap is split between an upper and a lower centre point at these section points.
constexpr std::size_t sternSplitRight = 3;
constexpr std::size_t sternSplitLeft = 10;
constexpr std::array<std::size_t, 4> sternRoofEdge = {5, 6, 7, 8};
const Vector3 spoilerTip(0, 0.269, 0.4);

Vector3 stationPoint(const HullStation& station, const std::array<double, 2>& point) {
    return {point[0] * station.width, keelHeight + (point[1] - keelHeight) * station.height, station.z};
}

std::vector<std::vector<std::int32_t>> hullRings(MeshBuilder& build) {
    std::vector<std::vector<std::int32_t>> rings;
    for (const HullStation& station : hullStations) {
        std::vector<std::int32_t>& ring = rings.emplace_back();
        for (const std::array<double, 2>& point : hullSection) {
            ring.push_back(build.vertex(stationPoint(station, point)));
        }
    }
    return rings;
}

void hullSides(MeshBuilder& build, const std::vector<std::vector<std::int32_t>>& rings) {
    for (std::size_t s = 0; s + 1 < rings.size(); ++s) {
        for (std::size_t i = 0; i < hullSection.size(); ++i) {
            const std::size_t next = (i + 1) % hullSection.size();
            const std::vector<std::int32_t> quad = {rings[s][i], rings[s][next], rings[s + 1][next],
                                                    rings[s + 1][i]};
            const Vector3 middle =
                (build.at(quad[0]) + build.at(quad[1]) + build.at(quad[2]) + build.at(quad[3])) / 4.0;
            build.face(quad, Vector3(middle.x, middle.y - 0.13, 0));
        }
    }
}

// The bow's cap: a fan from its centre.
void bowCap(MeshBuilder& build, const std::vector<std::int32_t>& ring) {
    const Vector3 centre = stationPoint(hullStations.front(), {0, 0.12});
    const std::int32_t middle = build.vertex(centre);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        build.face({middle, ring[i], ring[(i + 1) % ring.size()]}, Vector3(0, 0, -1));
    }
}

// The stern's cap: the roof's side fans from an upper centre, the keel's side from a lower one.
void sternCap(MeshBuilder& build, const std::vector<std::int32_t>& ring) {
    const std::int32_t upper = build.vertex(stationPoint(hullStations.back(), {0, 0.17}));
    const std::int32_t lower = build.vertex(stationPoint(hullStations.back(), {0, 0.07}));
    const Vector3 back(0, 0, 1);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const bool roofSide = i >= sternSplitRight && i < sternSplitLeft;
        build.face({roofSide ? upper : lower, ring[i], ring[(i + 1) % ring.size()]}, back);
    }
    build.face({lower, ring[sternSplitRight], upper}, back);
    build.face({upper, ring[sternSplitLeft], lower}, back);
}

// A single sheet from the stern's roof edge up to a tip over the deck, seen from above.
void spoilerLip(MeshBuilder& build, const std::vector<std::int32_t>& ring) {
    const std::int32_t tip = build.vertex(spoilerTip);
    for (std::size_t i = 0; i + 1 < sternRoofEdge.size(); ++i) {
        build.face({tip, ring[sternRoofEdge[i]], ring[sternRoofEdge[i + 1]]}, Vector3(0, 1, 0.4));
    }
}

// The tyre before the nodes' scale of 3.61.
constexpr double tyreScale = 1 / 3.61;
constexpr double sideX = 0.502 * tyreScale;
constexpr double treadRadius = 1.01 * tyreScale;
constexpr double shoulderRadius = 0.935 * tyreScale;
constexpr double rimRadius = 0.789 * tyreScale;

// Two sections taking turns: the tread block stands left of the middle, then right of it.
TyreSection lugSection(double blockFrom, double blockTo) {
    return {{-sideX, rimRadius},
            {-sideX, shoulderRadius},
            {blockFrom * tyreScale, treadRadius},
            {blockTo * tyreScale, treadRadius},
            {sideX, shoulderRadius},
            {sideX, rimRadius}};
}

} // namespace

CCrawlerObject::CCrawlerBodyNode::CMesh_CrawlerBody::CMesh_CrawlerBody() {
    MeshBuilder build(*this);
    const std::vector<std::vector<std::int32_t>> rings = hullRings(build);
    hullSides(build, rings);
    bowCap(build, rings.front());
    sternCap(build, rings.back());
    spoilerLip(build, rings.back());
}

CCrawlerObject::CWheelNode::CMesh_Wheel2::CMesh_Wheel2() {
    constexpr int lugs = 24;
    sweepTyre(*this, {lugSection(-0.35, 0.05), lugSection(-0.05, 0.35)}, lugs, 0, 360.0 / lugs);
}

} // namespace kiv::mrl::addon
