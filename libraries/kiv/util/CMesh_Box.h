#pragma once

#include "kiv/util/CMesh.h"

namespace kiv::util {

// A cube of edge 0.5 centred on the origin: 8 vertexes at (±0.25, ±0.25, ±0.25) and 12 triangles
// wound counter-clockwise seen from outside, texture indexes all 0, no texture coordinates.
class CMesh_Box : public CMesh {
public:
    CMesh_Box();
};

} // namespace kiv::util
