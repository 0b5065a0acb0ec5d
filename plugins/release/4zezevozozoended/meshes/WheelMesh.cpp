#include "4zezevozozoended/CWheelNode.h"

#include "common/TyreMesh.h"

#include <array>

namespace kiv::mrl::addon {

namespace {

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
    sweepTyre(*this, TyreSection(section.begin(), section.end()), steps, firstAngle, angleStep);
}

} // namespace kiv::mrl::addon
