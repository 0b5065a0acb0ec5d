#pragma once

#include "kiv/util/CMesh.h"

// The display meshes that several tools dress their helper nodes with. Each fills its lists from
// constants and adds nothing to the mesh: no texture coordinates, one texture-face index 0 per
// face index. Callers copy the result, scale it as they need and hand it to createHelper.

// The frame of the cube from -1 to 1: its twelve edges are square bars 0.063 thick, and each of
// its six faces is an open square window, so the inside stays visible. One closed surface of 40
// vertexes and 96 triangles, wound counter-clockwise seen from outside.
class CMesh_RelativeCageMesh : public kiv::util::CMesh {
public:
    CMesh_RelativeCageMesh();
};

// An arrow on the y axis pointing toward -y: a square shaft about 0.40 wide from y 0.06 to 1.26,
// capped above, joined by a ring of eight triangles to the square base (about 0.72 wide) of a
// pyramid head at y 0.05 whose apex lies at y -0.51. One closed surface of 13 vertexes and 22
// triangles.
class CMesh_GravityDirectionMesh : public kiv::util::CMesh {
public:
    CMesh_GravityDirectionMesh();
};

// The track-direction sign: the word TRACK between two arrows, in block capitals on an arc about the
// x axis at radius 0.11 to 0.16, from 75 degrees on the +y side over +z to 74 degrees on the -y side.
// It is written twice, as thin solids centred on the planes x = -0.078 and x = 0.078, the +x set the
// mirror image of the -x set; all four arrows point over +z from +y to -y, the sense of a positive
// turn about +x. Fourteen closed pieces, 318 vertexes and 596 triangles.
class CMesh_TrackDirectionMesh : public kiv::util::CMesh {
public:
    CMesh_TrackDirectionMesh();
};
