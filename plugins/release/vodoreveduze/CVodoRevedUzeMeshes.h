#pragma once

#include "kiv/util/CMesh.h"

namespace kiv::mrl::addon {

// The mark of a focal target: three bars of length 0.6 and thickness 0.06 crossing at the origin
// along x, y and z, each a closed block: 24 vertexes and 36 triangles, with one texture-face
// index 0 per face index and no texture coordinates.
class CMesh_Target_1_Mesh : public util::CMesh {
public:
    CMesh_Target_1_Mesh();
};

// The second target shows the same mark.
class CMesh_Target_2_Mesh : public CMesh_Target_1_Mesh {};

// The focal marker: a diamond of radius 0.25 about the origin with its tips on the axes, crossed
// by a bar along x and one along y, each of length 0.8: three closed pieces, 22 vertexes and 32
// triangles, with one texture-face index 0 per face index and no texture coordinates.
class CMesh_ActuatorMesh : public util::CMesh {
public:
    CMesh_ActuatorMesh();
};

} // namespace kiv::mrl::addon
