#pragma once

#include "kiv/util/CMesh.h"

namespace kiv::mrl::addon {

// An axis-aligned box between two corners (x, y, z), the piece the tools' display meshes are built
// from.
struct MeshBlock {
    double low[3];
    double high[3];
};

// Appends the block as a closed piece of its own: 8 vertexes and 12 triangles wound
// counter-clockwise seen from outside, with a texture-face index 0 per face index.
void appendBlock(util::CMesh& mesh, const MeshBlock& block);

} // namespace kiv::mrl::addon
