#pragma once

#include "kiv/util/CMesh.h"

namespace kiv::mrl::addon {

// The gyro's reference "eye": a horseshoe magnet 1 wide in the XY plane, its poles up along +Y,
// drawn as a flat plate seen from the front (+Z) and from the back (-Z) 0.1 apart. 32 vertexes and
// 28 triangles, texture-face indices 0, no texture coordinates.
class CMesh_ObjectMagnetMesh : public util::CMesh {
public:
    CMesh_ObjectMagnetMesh();
};

} // namespace kiv::mrl::addon
