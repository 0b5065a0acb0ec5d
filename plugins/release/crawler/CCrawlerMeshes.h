#pragma once

#include "kiv/util/CMesh.h"

// The crawler's own display meshes. Each constructor fills the mesh from constants: no texture
// coordinates, one texture-face index 0 per face index. The nodes copy them, fit them to the
// vehicle's geometry and hand them to createHelper.
namespace kiv::mrl::addon::crawler {

// The hull at unit length: 0.428 wide (x), from y -0.003 to 0.269, from z -0.5 (front) to 0.5,
// mirror-symmetric across x = 0. A closed lofted shell, sloped at the bow and the stern, with a
// one-sided spoiler lip rising forward from the stern's roof edge: 214 vertexes, 425 triangles.
class CMesh_CrawlerBody : public util::CMesh {
public:
    CMesh_CrawlerBody();
};

// A lugged tyre about the x axis that, scaled by 3.61, has its tread at radius 1.01, its shoulders
// at 0.935, its rim edge at 0.789 and its side faces at x = -0.502 and 0.502. Its 24 rings, 15
// degrees apart, carry tread blocks standing alternately left and right of the middle. The centre is
// open: one closed ring of 144 vertexes and 288 triangles.
class CMesh_Wheel2 : public util::CMesh {
public:
    CMesh_Wheel2();
};

} // namespace kiv::mrl::addon::crawler
