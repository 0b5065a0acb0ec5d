#pragma once

#include "kiv/util/CMesh.h"

namespace kiv::mrl::addon {

// The gyro's platform: a square plate 1 wide and 0.1 thick centred on the origin, a post hanging
// from it to 0.5 below, and on the plate a flat arrow pointing along -Z, where a camera on the
// platform looks. Three closed pieces, 22 vertexes and 32 triangles wound counter-clockwise seen
// from outside, texture-face indices 0, no texture coordinates.
class CMesh_GyroMesh : public util::CMesh {
public:
    CMesh_GyroMesh();
};

} // namespace kiv::mrl::addon
