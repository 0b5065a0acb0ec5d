#pragma once

#include "4zezevozozoended/CWheelMarkerNode.h"

#include "common/HelperMeshes.h"

namespace kiv::mrl::addon {

// Follows the wheel's centre and turns with its steering, for what users attach to a wheel. The
// panel can keep it from steering ("Fixate Wheel Center Nodes"), stand it upright on the ground
// ("Align WheelCenterMesh to ground incline") and put it where the wheel meets the ground ("Move
// WheelCenterMesh to ground hit point").
class CWheelCenterNode final : public CWheelMarkerNode {
public:
    using CMesh_WheelGroundMesh = addon::CMesh_WheelGroundMesh;

    using PerWheelNode::createNode;

    CWheelCenterNode() : CWheelMarkerNode("WheelCenterMesh") {}

    // The plate along the wheel; 1.
    int createNode(unsigned index) override;
    // 0 written, 1 when the host lends no snapshot at t.
    int updateSceneTransform(double t) override;
};

} // namespace kiv::mrl::addon
