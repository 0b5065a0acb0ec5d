// The free four-wheeler's body mesh.
#include "4wheelerfree/CCarCamFreeObject.h"

#include "common/MeshBuilder.h"

#include <array>
#include <cstdint>

namespace kiv::mrl::addon {

namespace {

using Vector3 = util::Vector3<double>;

// A cross-section of the body across x: its floor at y 0, its roof at height, each a half-width
// either side of x 0.
struct Section {
    double z;
    double height;
    double floorHalfWidth;
    double roofHalfWidth;
};

// Front bumper, bonnet, windscreen, roof, rear window, boot and rear bumper, front first.
constexpr std::array<Section, 23> sections = {{
    {-0.501, 0.100, 0.170, 0.160}, {-0.490, 0.120, 0.185, 0.175}, {-0.460, 0.130, 0.194, 0.184},
    {-0.400, 0.140, 0.194, 0.184}, {-0.320, 0.145, 0.194, 0.184}, {-0.240, 0.150, 0.194, 0.184},
    {-0.200, 0.190, 0.194, 0.165}, {-0.150, 0.240, 0.194, 0.155}, {-0.100, 0.275, 0.194, 0.150},
    {-0.050, 0.283, 0.194, 0.150}, {0.000, 0.283, 0.194, 0.150},  {0.050, 0.283, 0.194, 0.150},
    {0.100, 0.280, 0.194, 0.150},  {0.150, 0.270, 0.194, 0.152},  {0.200, 0.230, 0.194, 0.160},
    {0.250, 0.180, 0.194, 0.175},  {0.300, 0.165, 0.194, 0.184},  {0.350, 0.160, 0.194, 0.184},
    {0.400, 0.158, 0.194, 0.184},  {0.440, 0.155, 0.194, 0.184},  {0.470, 0.150, 0.190, 0.180},
    {0.490, 0.140, 0.180, 0.170},  {0.501, 0.120, 0.170, 0.160},
}};

constexpr std::int32_t cornersPerSection = 4;

// The corners of a section in order round it: floor left, floor right, roof right, roof left.
void addSection(MeshBuilder& build, const Section& s) {
    build.vertex(Vector3(-s.floorHalfWidth, 0, s.z));
    build.vertex(Vector3(s.floorHalfWidth, 0, s.z));
    build.vertex(Vector3(s.roofHalfWidth, s.height, s.z));
    build.vertex(Vector3(-s.roofHalfWidth, s.height, s.z));
}

// Where the corners of each side of a section face: down, right, up, left.
const std::array<Vector3, cornersPerSection> sideOutward = {Vector3(0, -1, 0), Vector3(1, 0, 0),
                                                            Vector3(0, 1, 0), Vector3(-1, 0, 0)};

// An end of the body: a fan round a point in the middle of the section.
void addCap(MeshBuilder& build, const Section& s, std::int32_t first, double outwardZ) {
    const std::int32_t middle = build.vertex(Vector3(0, s.height / 2, s.z));
    for (std::int32_t corner = 0; corner < cornersPerSection; ++corner) {
        build.face({middle, first + corner, first + (corner + 1) % cornersPerSection},
                   Vector3(0, 0, outwardZ));
    }
}

} // namespace

CCarCamFreeObject::CCarBodyNode::CMesh_CarBodyMesh::CMesh_CarBodyMesh() {
    MeshBuilder build(*this);
    for (const Section& section : sections) {
        addSection(build, section);
    }
    for (std::int32_t s = 0; s + 1 < static_cast<std::int32_t>(sections.size()); ++s) {
        const std::int32_t here = cornersPerSection * s;
        const std::int32_t next = here + cornersPerSection;
        for (std::int32_t side = 0; side < cornersPerSection; ++side) {
            const std::int32_t along = (side + 1) % cornersPerSection;
            build.face({here + side, here + along, next + along, next + side},
                       sideOutward[static_cast<std::size_t>(side)]);
        }
    }
    addCap(build, sections.front(), 0, -1);
    addCap(build, sections.back(), cornersPerSection * static_cast<std::int32_t>(sections.size() - 1), 1);
}

} // namespace kiv::mrl::addon
