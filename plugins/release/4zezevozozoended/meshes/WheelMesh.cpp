#include "4zezevozozoended/CWheelNode.h"

#include "common/MeshBuilder.h"

#include "kiv/util/MathConstants.h"

#include <array>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Vector3 = util::Vector3<double>;

using kiv::util::pi;

// The tyre's cross-section as (x, radius), a loop around the solid: the tread, the right sidewall
// down to the rim, the right hub part, the inside, the left hub part, the left rim and sidewall.
// The hub parts do not sit symmetrically across the width.
constexpr std::array<std::array<double, 2>, 24> section = {{
    {-0.558008, 0.9017}, {-0.53, 0.96},     {-0.48, 1.0},     {-0.3, 1.01351},    {0.0, 1.01351},
    {0.3, 1.01351},      {0.48, 1.0},       {0.53, 0.96},     {0.558007, 0.9017}, {0.54, 0.84},
    {0.5, 0.7899},       {0.4574, 0.7899},  {0.4574, 0.6343}, {0.4165, 0.6343},   {0.4165, 0.7},
    {0.2, 0.72},         {0.0, 0.72},       {-0.2, 0.72},     {-0.3208, 0.7},     {-0.3208, 0.6343},
    {-0.3933, 0.6343},   {-0.3933, 0.7899}, {-0.5, 0.7899},   {-0.54, 0.84},
}};
// The section is swept around the axle in steps of 20 degrees, from 10 degrees on, measured from
// +Z towards +Y.
constexpr int steps = 18;
constexpr double firstAngle = 10;
constexpr double angleStep = 20;

} // namespace

CWheelNode::CMesh_WheelMesh::CMesh_WheelMesh() {
    MeshBuilder build(*this);
    std::array<std::array<std::int32_t, steps>, section.size()> ring{};
    for (std::size_t i = 0; i < section.size(); ++i) {
        for (int k = 0; k < steps; ++k) {
            const double angle = (firstAngle + angleStep * k) * pi / 180;
            ring[i][k] = build.vertex(
                Vector3(section[i][0], section[i][1] * std::sin(angle), section[i][1] * std::cos(angle)));
        }
    }
    for (std::size_t i = 0; i < section.size(); ++i) {
        const std::size_t next = (i + 1) % section.size();
        // The loop runs clockwise in the (x, radius) plane, so (-dr, dx) points out of the section;
        // turned to the quad's angle.
        const double dx = section[next][0] - section[i][0];
        const double dr = section[next][1] - section[i][1];
        for (int k = 0; k < steps; ++k) {
            const int after = (k + 1) % steps;
            const double angle = (firstAngle + angleStep * (k + 0.5)) * pi / 180;
            const Vector3 out(-dr, dx * std::sin(angle), dx * std::cos(angle));
            build.face({ring[i][k], ring[next][k], ring[next][after], ring[i][after]}, out);
        }
    }
}

} // namespace kiv::mrl::addon
