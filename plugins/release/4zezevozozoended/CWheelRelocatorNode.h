#pragma once

#include "4zezevozozoended/PerWheelNode.h"

#include "common/HelperMeshes.h"

namespace kiv::mrl::addon {

// The handle by which the user places and sizes a wheel: its scale is the wheel's radius. It hangs
// under the chassis relocator; the frame step never moves it, the wheel and its markers read it.
class CWheelRelocatorNode final : public PerWheelNode {
public:
    using CMesh_AttachToMesh = addon::CMesh_AttachToMesh;
    using PerWheelNode::createNode;

    CWheelRelocatorNode() : PerWheelNode("WheelRelocatorMesh") {}

    // The fins under the chassis relocator, scaled by the wheel's radius at its centre; 1.
    int createNode(unsigned index) override;
    // The relocator is read where it is used.
    int updateSceneTransform(double) override { return 0; }
};

} // namespace kiv::mrl::addon
