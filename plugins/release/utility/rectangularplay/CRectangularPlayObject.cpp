/*
 * Sets up the box play on the shared gliding tool, which gets its shape, panel title and chunk
 * names here.
 */
#include "utility/rectangularplay/CRectangularPlayObject.h"

#include "common/MeshPieces.h"

namespace kiv::mrl::addon {

CRectangularPlayObject::CRectanglePlayNode::CMesh_CubeMesh::CMesh_CubeMesh()
    : util::CMesh(boxBetween({-1, -1, -1}, {1, 1, 1})) {}

// The base is built before both nodes, so its constructor cannot reach them through sliderNode or
// containerNode.
CRectangularPlayObject::CRectangularPlayObject(CreateParam* param)
    : GlidingPlayTool(param, {PlayShape::Box, "RectangularPlay Parameters", "Play Wall Friction",
                              "RectangularPlayDataChunk", "RectangularPlayutil::DataChunk", false}),
      rectanglePlayNode(*this, "RectanglePlay"), cInnerSliderNode(*this, "InnerSlider") {}

} // namespace kiv::mrl::addon
