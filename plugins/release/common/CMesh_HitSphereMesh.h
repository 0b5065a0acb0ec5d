#pragma once

#include "kiv/util/CMesh.h"

namespace kiv::mrl::addon {

// A sphere of radius 1 about the origin with its poles on the z axis, in 30-degree steps: 12
// segments around and 6 bands from pole to pole, that is 62 vertexes and 120 triangles facing
// outward, texture-face indices 0 and no texture coordinates.
class CMesh_HitSphereMesh : public util::CMesh {
public:
    CMesh_HitSphereMesh();
};

} // namespace kiv::mrl::addon
