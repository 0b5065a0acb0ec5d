#pragma once

#include "kiv/util/CMesh.h"

namespace kiv::mrl::addon {

// The cross that marks a camera aid's target: three square bars through the origin, each from -1
// to 1 along its axis and 0.1 thick, along X, then Z, then Y. 24 vertexes and 36 triangles wound
// counter-clockwise seen from outside, texture-face indices 0, no texture coordinates.
class CMesh_TargetMesh : public util::CMesh {
public:
    CMesh_TargetMesh();
};

} // namespace kiv::mrl::addon
