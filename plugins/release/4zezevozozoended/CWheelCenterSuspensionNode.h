#pragma once

#include "4zezevozozoended/CWheelCenterNode.h"
#include "4zezevozozoended/CWheelMarkerNode.h"

namespace kiv::mrl::addon {

// Follows the wheel's centre up and down with the suspension, keeping the relocator's orientation:
// it neither steers nor spins.
class CWheelCenterSuspensionNode final : public CWheelMarkerNode {
public:
    using CMesh_WheelGroundMesh = CWheelCenterNode::CMesh_WheelGroundMesh;
    using PerWheelNode::createNode;

    CWheelCenterSuspensionNode() : CWheelMarkerNode("WheelCenterSuspensionMesh") {}

    // The plate turned across the wheel; 1.
    int createNode(unsigned index) override;
    // 0 written, 1 when the host lends no snapshot at t.
    int updateSceneTransform(double t) override;
};

} // namespace kiv::mrl::addon
