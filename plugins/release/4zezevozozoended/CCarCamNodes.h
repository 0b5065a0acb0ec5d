#pragma once

#include "4zezevozozoended/CBaseMeshNode.h"
#include "4zezevozozoended/CCarBodyNode.h"
#include "4zezevozozoended/CChassisRelocatorNode.h"
#include "4zezevozozoended/CExternalForceNode.h"
#include "4zezevozozoended/CGravityDirectionNode.h"
#include "4zezevozozoended/CRelativeTurnBaseNode.h"
#include "4zezevozozoended/CTargetNode.h"
#include "4zezevozozoended/CWheelCenterNode.h"
#include "4zezevozozoended/CWheelCenterSuspensionNode.h"
#include "4zezevozozoended/CWheelNode.h"
#include "4zezevozozoended/CWheelRelocatorNode.h"
#include "4zezevozozoended/SceneNode.h"

#include "kiv/util/Matrix.h"

namespace kiv::mrl::addon {

// The kinds of the rig's scene nodes whose helper and frame update are not made here yet: they
// create nothing (0) and move nothing (1, a skipped write).

class CSteeringWheelNode : public SceneNode {
public:
    CSteeringWheelNode() : SceneNode("SteeringWheelMesh") {}
    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 1; }

    // "Steering Wheel Rot Mult": how much the helper turns per radian of steering.
    double dSteeringWheelRotMult = 1.0;
    // The helper's local transform at rest.
    util::Matrix<double> mInit_loc;
};

class CFollowCamNode : public SceneNode {
public:
    CFollowCamNode() : SceneNode("FollowCam") {}
    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 1; }
};

class CDriverCamNode : public SceneNode {
public:
    CDriverCamNode() : SceneNode("DriverCam") {}
    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 1; }
};

class CTopViewCamNode : public SceneNode {
public:
    CTopViewCamNode() : SceneNode("TopViewCam") {}
    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 1; }
};

} // namespace kiv::mrl::addon
