#include "4zezevozozoended/CRelativeTurnBaseNode.h"

#include "common/MeshBuilder.h"

#include "kiv/util/MathConstants.h"

#include <array>
#include <cmath>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Vector3 = util::Vector3<double>;

using kiv::util::pi;
constexpr double postRadius = 0.045309;
constexpr double postBottom = -8.76e-06;
constexpr double postTop = 1.08375;
// The arrow's band lies flat between these heights, between the two radii; its sections stand
// every 20 degrees from 150 degrees on, through 0 (360), to 110 (470) degrees, where the head
// begins. Angles run from +x towards +z.
constexpr double bandBottom = 1.0097;
constexpr double bandTop = 1.0638;
constexpr double innerRadius = 0.174;
constexpr double outerRadius = 0.243396;
constexpr double firstSection = 150;
constexpr double sectionStep = 20;
constexpr int sections = 17;
// The head's barbs sweep back from where the band ends; its tip lies on the band's middle.
constexpr double innerBarbRadius = 0.135;
constexpr double outerBarbRadius = 0.282;
// How far the outer barb reaches along +z.
constexpr double headReach = 0.269939;
constexpr double tipRadius = (innerRadius + outerRadius) / 2;
constexpr double tipAngle = 136;

Vector3 onCircle(double radius, double degrees, double height) {
    const double radians = degrees * pi / 180;
    return Vector3(radius * std::cos(radians), height, radius * std::sin(radians));
}

Vector3 radial(double degrees) {
    return onCircle(1, degrees, 0);
}

// A vertex of the band's section at its four corners.
struct Section {
    std::int32_t innerBottom;
    std::int32_t outerBottom;
    std::int32_t innerTop;
    std::int32_t outerTop;
};

} // namespace

CRelativeTurnBaseNode::CMesh_TurnBaseMesh::CMesh_TurnBaseMesh() {
    MeshBuilder build(*this);
    std::vector<Vector3> hexagon;
    for (int corner = 0; corner < 6; ++corner) {
        hexagon.push_back(onCircle(postRadius, 60.0 * corner, postBottom));
    }
    build.prism(hexagon, Vector3(0, postTop - postBottom, 0));

    std::array<Section, sections> band{};
    for (int s = 0; s < sections; ++s) {
        const double angle = firstSection + sectionStep * s;
        band[s] = {build.vertex(onCircle(innerRadius, angle, bandBottom)),
                   build.vertex(onCircle(outerRadius, angle, bandBottom)),
                   build.vertex(onCircle(innerRadius, angle, bandTop)),
                   build.vertex(onCircle(outerRadius, angle, bandTop))};
    }
    const double start = firstSection * pi / 180;
    build.face({band[0].innerBottom, band[0].outerBottom, band[0].outerTop, band[0].innerTop},
               Vector3(std::sin(start), 0, -std::cos(start)));
    for (int s = 0; s + 1 < sections; ++s) {
        const Section& a = band[s];
        const Section& b = band[s + 1];
        const Vector3 out = radial(firstSection + sectionStep * (s + 0.5));
        build.face({a.innerTop, a.outerTop, b.outerTop, b.innerTop}, Vector3(0, 1, 0));
        build.face({a.innerBottom, a.outerBottom, b.outerBottom, b.innerBottom}, Vector3(0, -1, 0));
        build.face({a.outerBottom, b.outerBottom, b.outerTop, a.outerTop}, out);
        build.face({a.innerBottom, b.innerBottom, b.innerTop, a.innerTop}, -out);
    }

    // The head: the pentagon band end, inner barb, tip, outer barb, seen from above.
    const Section& end = band[sections - 1];
    const double barbAngle = 180 - std::asin(headReach / outerBarbRadius) * 180 / pi;
    const double headHeights[2] = {bandBottom, bandTop};
    std::array<std::int32_t, 2> innerBarb{};
    std::array<std::int32_t, 2> tip{};
    std::array<std::int32_t, 2> outerBarb{};
    for (int level = 0; level < 2; ++level) {
        innerBarb[level] = build.vertex(onCircle(innerBarbRadius, barbAngle, headHeights[level]));
        tip[level] = build.vertex(onCircle(tipRadius, tipAngle, headHeights[level]));
        outerBarb[level] = build.vertex(onCircle(outerBarbRadius, barbAngle, headHeights[level]));
    }
    const std::array<std::int32_t, 5> bottomOutline = {end.innerBottom, innerBarb[0], tip[0], outerBarb[0],
                                                       end.outerBottom};
    const std::array<std::int32_t, 5> topOutline = {end.innerTop, innerBarb[1], tip[1], outerBarb[1],
                                                    end.outerTop};
    // Fans from the tip (index 2), which sees the whole pentagon.
    for (const auto& edge : {std::array<std::size_t, 2>{3, 4}, std::array<std::size_t, 2>{4, 0},
                             std::array<std::size_t, 2>{0, 1}}) {
        build.face({tip[0], bottomOutline[edge[0]], bottomOutline[edge[1]]}, Vector3(0, -1, 0));
        build.face({tip[1], topOutline[edge[0]], topOutline[edge[1]]}, Vector3(0, 1, 0));
    }
    // The outline is not convex (the barbs sweep back): its sides face away from the side its
    // turning direction puts the inside on.
    double twiceArea = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        const Vector3& a = build.at(bottomOutline[i]);
        const Vector3& b = build.at(bottomOutline[(i + 1) % 5]);
        twiceArea += a.x * b.z - b.x * a.z;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector3 along = build.at(bottomOutline[i + 1]) - build.at(bottomOutline[i]);
        const Vector3 right(along.z, 0, -along.x);
        build.face({bottomOutline[i], bottomOutline[i + 1], topOutline[i + 1], topOutline[i]},
                   twiceArea > 0 ? right : -right);
    }
}

} // namespace kiv::mrl::addon
