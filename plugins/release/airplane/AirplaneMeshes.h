#pragma once

#include "kiv/util/CMesh.h"

namespace kiv::mrl::addon {

// The display meshes of the airplanes' body and moving parts, in metres, nose toward -z, y up, the
// right wing along +x; no texture coordinates, every texture index 0, triangles wound
// counter-clockwise seen from outside. Both airplane tools show the same ones, made by
// make_airplane_meshes.py; each part is modelled about its node's pivot.

// The airframe: fuselage with fin, low wings rising to the tips, a tail-wheel undercarriage, a
// braced tail plane with end plates and a mast on top. 721 vertexes (eight of them in no
// triangle), 1322 triangles.
class CMesh_PlaneBodyMesh : public util::CMesh {
public:
    CMesh_PlaneBodyMesh();
};

// A three-bladed propeller turning about z: a hub open at its back and three pitched blades.
class CMesh_PropellerMesh : public util::CMesh {
public:
    CMesh_PropellerMesh();
};

// A thin upright slab hinged along y at its front edge.
class CMesh_RudderMesh : public util::CMesh {
public:
    CMesh_RudderMesh();
};

// Two wedges either side of the fuselage, hinged along x at their thick front edge.
class CMesh_ElevatorMesh : public util::CMesh {
public:
    CMesh_ElevatorMesh();
};

// A flat wedge hinged along x near z = 0.
class CMesh_AileronRightMesh : public util::CMesh {
public:
    CMesh_AileronRightMesh();
};

// The right aileron's mirror image, wound the other way so that it still faces outward.
class CMesh_AileronLeftMesh : public util::CMesh {
public:
    CMesh_AileronLeftMesh();
};

} // namespace kiv::mrl::addon
