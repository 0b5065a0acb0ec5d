#include "4zezevozozoended/CSteeringWheelNode.h"

#include "common/MeshBuilder.h"

#include "kiv/util/MathConstants.h"

#include <array>
#include <cmath>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Vector3 = util::Vector3<double>;

using kiv::util::pi;

// The rim: a tube swept around an oval in the x-y plane, 26 sections of 7 vertexes.
constexpr int rimSections = 26;
constexpr int tubeSides = 7;
constexpr double tubeRadius = 0.12;
// The rim's outermost points reach x -1.46671 and 1.44904; the sections nearest the top and the
// bottom reach y 1.49519 and -1.07418.
constexpr double rimLeft = -1.46671;
constexpr double rimRight = 1.44904;
constexpr double rimTop = 1.49519;
constexpr double rimBottom = -1.07418;

// The hub, a twelve-sided drum around the axis whose front face is the wheel's front.
constexpr int hubSides = 12;
constexpr double hubRadius = 0.3;
constexpr double hubBack = -0.25;
constexpr double hubFront = 0.302232;

// The column, from inside the hub back to its end.
constexpr double columnHalfWidth = 0.07;
constexpr double columnFront = -0.2;
constexpr double columnBack = -1.8918;

// The spokes' cross-section and how far they reach into the hub.
constexpr double spokeHalfWidth = 0.05;
constexpr double spokeHalfDepth = 0.04;
constexpr double spokeInnerEnd = 0.28;

struct Oval {
    double centreX;
    double centreY;
    // The half-widths of the tube's middle line.
    double halfWidth;
    double halfHeight;

    Vector3 at(double angle, double out, double forward) const {
        return Vector3(centreX + (halfWidth + out) * std::cos(angle),
                       centreY + (halfHeight + out) * std::sin(angle), forward);
    }
};

// No section lies exactly at the top, so the height is set by the sections nearest it.
Oval rimOval() {
    const double highestSine = std::sin(2 * pi * 6 / rimSections);
    const double outerHalfHeight = (rimTop - rimBottom) / 2 / highestSine;
    return {(rimLeft + rimRight) / 2, (rimTop + rimBottom) / 2, (rimRight - rimLeft) / 2 - tubeRadius,
            outerHalfHeight - tubeRadius};
}

void buildRim(MeshBuilder& build, const Oval& oval) {
    std::array<std::array<std::int32_t, tubeSides>, rimSections> ring{};
    for (int j = 0; j < rimSections; ++j) {
        const double around = 2 * pi * j / rimSections;
        for (int k = 0; k < tubeSides; ++k) {
            const double about = 2 * pi * k / tubeSides;
            ring[j][k] =
                build.vertex(oval.at(around, tubeRadius * std::cos(about), tubeRadius * std::sin(about)));
        }
    }
    for (int j = 0; j < rimSections; ++j) {
        const int nextJ = (j + 1) % rimSections;
        const double around = 2 * pi * (j + 0.5) / rimSections;
        for (int k = 0; k < tubeSides; ++k) {
            const int nextK = (k + 1) % tubeSides;
            const double about = 2 * pi * (k + 0.5) / tubeSides;
            const Vector3 out(std::cos(about) * std::cos(around), std::cos(about) * std::sin(around),
                              std::sin(about));
            build.face({ring[j][k], ring[nextJ][k], ring[nextJ][nextK], ring[j][nextK]}, out);
        }
    }
}

void buildHub(MeshBuilder& build) {
    std::vector<Vector3> base;
    for (int k = 0; k < hubSides; ++k) {
        const double angle = 2 * pi * k / hubSides;
        base.push_back(Vector3(hubRadius * std::cos(angle), hubRadius * std::sin(angle), hubBack));
    }
    build.prism(base, Vector3(0, 0, hubFront - hubBack));
}

// Right, left and down from the hub into the rim's tube.
void buildSpokes(MeshBuilder& build, const Oval& oval) {
    const double right = oval.centreX + oval.halfWidth;
    const double left = oval.centreX - oval.halfWidth;
    const double down = oval.centreY - oval.halfHeight;
    build.box(Vector3(spokeInnerEnd, -spokeHalfWidth, -spokeHalfDepth),
              Vector3(right, spokeHalfWidth, spokeHalfDepth));
    build.box(Vector3(left, -spokeHalfWidth, -spokeHalfDepth),
              Vector3(-spokeInnerEnd, spokeHalfWidth, spokeHalfDepth));
    build.box(Vector3(-spokeHalfWidth, down, -spokeHalfDepth),
              Vector3(spokeHalfWidth, -spokeInnerEnd, spokeHalfDepth));
}

// Four sides and the back end; the front end lies inside the hub.
void buildColumn(MeshBuilder& build) {
    const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::array<std::int32_t, 4> front{};
    std::array<std::int32_t, 4> back{};
    for (int i = 0; i < 4; ++i) {
        const double x = corners[i][0] * columnHalfWidth;
        const double y = corners[i][1] * columnHalfWidth;
        front[i] = build.vertex(Vector3(x, y, columnFront));
        back[i] = build.vertex(Vector3(x, y, columnBack));
    }
    for (int i = 0; i < 4; ++i) {
        const int next = (i + 1) % 4;
        const Vector3 side(corners[i][0] + corners[next][0], corners[i][1] + corners[next][1], 0);
        build.face({front[i], front[next], back[next], back[i]}, side);
    }
    build.face({back[0], back[1], back[2], back[3]}, Vector3(0, 0, -1));
}

} // namespace

CSteeringWheelNode::CMesh_SteeringWheelMesh::CMesh_SteeringWheelMesh() {
    MeshBuilder build(*this);
    const Oval oval = rimOval();
    buildRim(build, oval);
    buildHub(build);
    buildSpokes(build, oval);
    buildColumn(build);
}

} // namespace kiv::mrl::addon
