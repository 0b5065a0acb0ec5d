#pragma once

#include "4zezevozozoended/SceneNode.h"

#include "kiv/util/Matrix.h"

#include <cstdint>

namespace kiv::mrl::addon {

// The kinds of the rig's scene nodes, each with the host name it is created under. A kind whose
// helper and frame update are not made here yet creates nothing (0) and moves nothing (1, a
// skipped write).

class CCarBodyNode : public SceneNode {
public:
    CCarBodyNode() : SceneNode("CarBodyMesh") {}
    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 1; }
};

class CBaseMeshNode : public SceneNode {
public:
    CBaseMeshNode() : SceneNode("CarBodyBaseMesh") {}
    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 1; }
};

class CChassisRelocatorNode : public SceneNode {
public:
    CChassisRelocatorNode() : SceneNode("ChassisRelocatorMesh") {}
    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 1; }
};

class CTargetNode : public SceneNode {
public:
    CTargetNode() : SceneNode("TargetMesh") {}
    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 1; }
};

class CExternalForceNode : public SceneNode {
public:
    CExternalForceNode() : SceneNode("ExternalForceMesh") {}
    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 1; }
};

// The pivot the car turns about: a post on the car's long axis at the back-left wheel, moved
// forward by "Turn Base (Back Wheel Relative)" half body lengths, standing on the ground base pose.
class CRelativeTurnBaseNode : public SceneNode {
public:
    CRelativeTurnBaseNode() : SceneNode("TurnBaseMesh") {}
    int createNode() override { return 0; }
    // Places the helper on the ground base pose at the uniform scale its y axis had; 1 when the
    // host has no snapshot of it at t.
    int updateSceneTransform(double t) override;
    // Takes the helper's y scale as the uniform scale.
    void postInitialize(double t) override;

    double dUniformScale = 0;
};

class CGravityDirectionNode : public SceneNode {
public:
    CGravityDirectionNode() : SceneNode("GravityDirectionMesh") {}
    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 1; }
};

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

// The per-wheel kinds keep their base name and are created for one wheel only, never through
// createNode(), which makes nothing.

class CWheelRelocatorNode : public SceneNode {
public:
    CWheelRelocatorNode() : SceneNode("WheelRelocatorMesh") {}
    int createNode() override { return 0; }
    // The relocator is read where it is used.
    int updateSceneTransform(double) override { return 0; }

    // 0 front left, 1 front right, 2 back left, 3 back right.
    std::uint32_t iWheel = 0;
};

class CWheelNode : public SceneNode {
public:
    CWheelNode() : SceneNode("WheelMesh") {}
    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 1; }

    std::uint32_t iWheel = 0;
};

class CWheelCenterSuspensionNode : public SceneNode {
public:
    CWheelCenterSuspensionNode() : SceneNode("WheelCenterSuspensionMesh") {}
    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 1; }

    std::uint32_t iWheel = 0;
};

class CWheelCenterNode : public SceneNode {
public:
    CWheelCenterNode() : SceneNode("WheelCenterMesh") {}
    int createNode() override { return 0; }
    int updateSceneTransform(double) override { return 1; }

    std::uint32_t iWheel = 0;
};

} // namespace kiv::mrl::addon
