#pragma once

#include "kiv/util/CMesh.h"

namespace kiv::mrl::addon {

// The rig's built-in display meshes, filled from constants by their constructors: closed solids
// wound counter-clockwise seen from outside, no texture coordinates, every texture index 0. The
// nodes that show them name them as their own nested classes.

// A passenger-car body one unit long along Z, its front at -Z, its floor near y 0, mirrored about
// x = 0 (no vertex on that plane). Open along seams in the floor and the sides; two vertexes belong
// to no face.
class CMesh_CarBodyMesh : public util::CMesh {
public:
    CMesh_CarBodyMesh();
};

// Three thin fins meeting at the origin: one upright in the x-y plane, and two, in the y-z and
// x-z planes, tapering from the origin to a point at z -0.995.
class CMesh_AttachToMesh : public util::CMesh {
public:
    CMesh_AttachToMesh();
};

// Three crossed square bars along x, y and z, each 2 long and 0.1 thick.
class CMesh_TargetMesh : public util::CMesh {
public:
    CMesh_TargetMesh();
};

// An arrow pointing down -y: a square shaft, a square flange and a pyramid tip.
class CMesh_GravityDirectionMesh : public util::CMesh {
public:
    CMesh_GravityDirectionMesh();
};

// A hexagonal post about 1.08 high, with a flat arrow curling around it near the top.
class CMesh_TurnBaseMesh : public util::CMesh {
public:
    CMesh_TurnBaseMesh();
};

// A tyre with its rim around the X axis, of outer radius about 1: 24 rings of 18 vertexes.
class CMesh_WheelMesh : public util::CMesh {
public:
    CMesh_WheelMesh();
};

// A steering wheel turning about Z: an oval rim in the x-y plane, centred a little above the
// origin, three spokes to a round hub, and a square column running back along -Z. The column is
// open where it enters the hub, so the mesh is closed but for that end.
class CMesh_SteeringWheelMesh : public util::CMesh {
public:
    CMesh_SteeringWheelMesh();
};

// A thin upright plate standing on a point at the origin.
class CMesh_WheelGroundMesh : public util::CMesh {
public:
    CMesh_WheelGroundMesh();
};

} // namespace kiv::mrl::addon
