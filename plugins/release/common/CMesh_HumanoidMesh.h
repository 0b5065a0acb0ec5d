#pragma once

#include "kiv/util/CMesh.h"

namespace kiv::mrl::addon {

// The human figure the free-flying cameras show beside their camera for scale: about 2 units tall,
// standing upright along +y with its arms stretched out sideways at the height of its origin, its
// feet 1.56 below and the top of its head 0.45 above the origin, facing -z. It is built of fifteen
// closed blocks (head, neck, three trunk blocks, and upper and lower arms, thighs, shins and feet),
// 120 vertexes and 180 triangles, with one texture-face index 0 per face index and no texture
// coordinates.
class CMesh_HumanoidMesh : public util::CMesh {
public:
    CMesh_HumanoidMesh();
};

} // namespace kiv::mrl::addon
