#pragma once

#include "2wheelerext/CMotorcycleCam.h"

#include "common/NamedSceneNode.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// One two-wheeler of the scene: its motion model, the animated values that record its state over
// a take, its inputs, its scene nodes, and the settings and gauges of its panel.
class CMotorcycleCamObject : public CCamera, public CInterface::Callback {
public:
    using SceneNode = NamedSceneNode<CMotorcycleCamObject>;

    explicit CMotorcycleCamObject(CCamera::CreateParam* param);

    int init() override;
    void onEvent(const std::string& label) override;

    // The helpers of the rig, without its base and its cameras.
    void hideAllHelpers();
    void showAllHelpers();
    void myUpdateConfigDlg();

    CMotorcycleCam cMotorcycleCam;

    util::AVar_Linear<double> ancMotorcycleCamcMotorcycleBodyfRelYPos;
    util::AVar_Linear<double> ancMotorcycleCamcMotorcycleBodyfRelZPos;
    util::AVar_Linear<double> ancMotorcycleCamcMotorcycleBodyfRelXAng;
    util::AVar_Linear<double> ancMotorcycleCamcMotorcycleBodyfRelYVel;
    util::AVar_Linear<double> ancMotorcycleCamcMotorcycleBodyfRelZVel;
    util::AVar_Linear<double> ancMotorcycleCamcMotorcycleBodyfRelXAngVel;
    util::AVar_Nearest<util::Vector3<double>> anvAcceleration;
    util::AVar_Linear<double> cMotorcycleCamfTiltAngle;
    util::AVar_Nearest<util::QTransform<double>> anFollowCamFilterMem;
    util::AVar_Linear<double> ancMotorcycleCampcInput_STEERING_WHEEL;
    util::AVar_Linear<double> ancMotorcycleCampcInput_GAS_PEDAL;
    util::AVar_Linear<double> ancMotorcycleCampcInput_BOOSTER;
    util::AVar_Linear<double> ancMotorcycleCampcWheelfSuspZeroDiff[CMotorcycleCam::WHEEL_COUNT];
    util::AVar_Linear<double> ancMotorcycleCampcWheelpfTotalPitch[CMotorcycleCam::WHEEL_COUNT];
    util::AVar_Linear<double> ancWheelNodeCurrDelta[CMotorcycleCam::WHEEL_COUNT];
    util::AVar_Nearest<util::QTransform<double>> ancMotorcycleCamqTransMotorcycleBaseAbsIncr;
    util::AVar_Linear<double> ancMotorcycleCampcInput_SKIDDING;
    util::AVar_Linear<double> ancMotorcycleCampcInput_BURNOUT;
    util::AVar_Nearest<bool> ancMotorcycleCambSkiddingOn;
    util::AVar_Linear<double> ancMotorcycleCamfSkidWantedGasPedalValue;
    util::AVar_Linear<double> cMotorcycleCamdWantedSkiddingValue;
    util::AVar_Linear<double> cMotorcycleCamdInputFilterMem;
    util::AVar_Linear<double> cMotorcycleCamdGasPedalInputFilterMem;
    util::AVar_Linear<double> andFollowAccMem;
    util::AVar_Linear<double> andAutoSteeringValueMem;
    util::AVar_Linear<double> ancMotorcycleCamfMotorcycleLocalYawIncr;

    // Filled by init with the host instance's properties, one per input.
    unidevice::Property* apcInputProperty[CMotorcycleCam::INPUT_COUNT] = {};

    SceneNode cBodyRelocatorNode{this, "BodyRelocatorMesh"};
    SceneNode cMotorcycleBodyNode{this, "BodyMesh"};
    SceneNode cSteeringBarsNode{this, "SteeringBarsMesh"};
    std::vector<SceneNode> vecWheelNode;
    std::vector<SceneNode> vecWheelCenterNode;
    std::vector<SceneNode> vecWheelRelocatorNode;
    SceneNode cBodyBaseNode{this, "BodyBase"};
    SceneNode cGravityDirectionNode{this, "GravityDirectionMesh"};
    SceneNode cTargetNode{this, "TargetMesh"};
    SceneNode cExternalForceNode{this, "ExternalForceMesh"};
    SceneNode cDummyNode{this, "DummyMesh"};
    SceneNode cFollowCamNode{this, "FollowCam"};
    SceneNode cDriverCamNode{this, "DriverCam"};
    SceneNode cTopViewCamNode{this, "TopViewCam"};

    bool bAddRaysAtWheelEdges = true;
    double dCurrentVelocityPercent = 0;
    double dInitialVelocity = 0;
    bool bAlignWheelCenterToGroundNormal = false;
    double dCurrentVelocity = 0;
    double dVelocityConversionMult = 3.6;
    double dFollowAccelerationMult = 1.0;
    double dIgnoreSphereRadius = 0.2;
    double dFollowAccRespFact = 0.3;
    double dAutoSteeringValueRespFact = 0.5;
    double dFollowAccMem = 0;
    double dAutoSteeringValueMem = 0;
    double dMaximumSpringChangeVelocityRel = 0.1;
    double fSurfaceEdgeResponseFactor = 1.0;
    int nRayMultiplier = 1;
    double dDegsPerRay = 10.0;
    double dMinGroundDistance = 0.2;
    bool bIsRecording = false;
    bool bHideHelpersDuringRecording = false;
    bool bHideHelpers = false;
    bool bHideTopViewCam = true;
    bool bHideDriverCam = true;
    bool bHideFollowCam = true;
    bool bReservedFlag = false;
    bool bWireframeMode = false;
    bool bFirstTime = true;
    double dStartTime = 0;

    // The seed every take restarts the model's random source from, with the take's start frame.
    std::uint32_t nRandomSeed;

protected:
    ~CMotorcycleCamObject() override = default;

private:
    void declareInputs();
    void declarePanel();
    void declareInputSpinners();
};

} // namespace kiv::mrl::addon
