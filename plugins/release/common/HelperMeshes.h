#pragma once

#include "kiv/util/CMesh.h"

namespace kiv::mrl::addon {

// Display meshes that several tools' helpers show alike, filled from constants by their
// constructors: closed solids wound counter-clockwise seen from outside, no texture coordinates,
// every texture index 0. Tools name them in their node classes.

// Three thin fins meeting at the origin: one upright in the x-y plane, and two, in the y-z and
// x-z planes, tapering from the origin to a point at z -0.995. The handle of relocator helpers.
class CMesh_AttachToMesh : public util::CMesh {
public:
    CMesh_AttachToMesh();
};

// A tyre around the x axis: 18 segments of 20 degrees (corners at 10, 30, ..., 350 degrees), outer
// radius 1.022 and inner radius 0.541 in the y-z plane, its side walls at x -0.514 and 0.514. One
// closed ring of 72 vertexes and 144 triangles.
class CMesh_TyreMesh : public util::CMesh {
public:
    CMesh_TyreMesh();
};

// A thin upright plate standing on a point at the origin: 0.0875 wide (x), 0.0054 deep (z), its
// body from y 0.022 to 0.188. The marker of a wheel's centre. 18 vertexes, 32 triangles.
class CMesh_WheelGroundMesh : public util::CMesh {
public:
    CMesh_WheelGroundMesh();
};

// A square rod along +y, 0.066 across, from a lower ring at the given height to its top at y 0.589:
// both ends are capped by 3 x 3 grids of vertexes, and the lower cap's centre is pulled down to the
// origin, so the rod ends in a point there. 18 vertexes, 32 triangles. The markers of wheel
// suspension points and of ray ends.
class CMesh_PointedRodMesh : public util::CMesh {
public:
    explicit CMesh_PointedRodMesh(double lowerRingHeight);
};

// The target cross: three square bars 0.1 thick crossing at the origin, each from -1 to 1 along x,
// y and z in that order. The mark of targets and rulers' ends.
class CMesh_TargetMesh : public util::CMesh {
public:
    CMesh_TargetMesh();
};

} // namespace kiv::mrl::addon
