#pragma once

#include "4wheelerfree/CCarCamFree.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Vector3.h"

#include <array>
#include <cstdint>
#include <string>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// One instance of the free four-wheeler: its vehicle model, the animated values a take keys the
// model's state into, its input properties and its settings and switches. Destroying it makes no
// host call: what it made in the scene stays there.
class CCarCamFreeObject : public CCamera, public CInterface::Callback {
public:
    using Linear = util::AVar_Linear<double>;
    using PerWheel = std::array<Linear, CCarCamFree::WHEEL_COUNT>;

    explicit CCarCamFreeObject(CCamera::CreateParam* param);

    // Registers the first seven inputs, in order, as the instance's properties.
    int init() override;

    CCarCamFree cCarCam;
    Linear ancCarCamcCarBodyfRelYPos;
    Linear ancCarCamcCarBodyfRelXAng;
    Linear ancCarCamcCarBodyfRelZAng;
    Linear ancCarCamcCarBodyfRelYVel;
    Linear ancCarCamcCarBodyfRelXAngVel;
    Linear ancCarCamcCarBodyfRelZAngVel;
    util::AVar_Nearest<util::QTransform<double>> anFollowCamFilterMem;
    util::AVar_Nearest<util::Vector3<double>> anvAcceleration;
    Linear ancCarCampcInput_STEERING_WHEEL;
    Linear ancCarCampcInput_GAS_PEDAL;
    Linear ancCarCampcInput_BOOSTER;
    PerWheel ancCarCampcWheelfSuspZeroDiff;
    PerWheel ancCarCampcWheelfSuspZeroDiff_prev;
    PerWheel ancCarCampcWheelpfTotalPitch;
    PerWheel ancWheelNodeCurrDelta;
    util::AVar_Nearest<util::QTransform<double>> ancCarCamqTransCarAbsIncr;
    Linear ancCarCampcInput_SKID_BREAK;
    util::AVar_Nearest<bool> ancCarCambSkidBreakingOn;
    Linear ancCarCampcInput_SKIDDING;
    Linear ancCarCampcInput_BURNOUT;
    util::AVar_Nearest<bool> ancCarCambSkiddingOn;
    Linear ancCarCamfSkidWantedGasPedalValue;
    Linear cCarCamdWantedSkiddingValue;
    Linear cCarCamdInputFilterMem;
    Linear cCarCamdGasPedalInputFilterMem;
    Linear andFollowAccMem;
    Linear andAutoSteeringValueMem;
    Linear ancCarCamfCarLocalYawIncr;
    // Indexed like the model's inputs; the first seven are registered by init, the rest stay
    // null. The core's instance owns them.
    std::array<unidevice::Property*, CCarCamFree::INPUT_COUNT> pcProperty{};

    bool bAddRaysAtWheelEdges = true;
    double dVelocityConversionMult = 3.6;
    double dInitialVelocity = 0;
    bool bAlignWheelCenterToGroundNormal = false;
    double dMaximumSpringChangeVelocityRel = 0.05;
    double fSurfaceEdgeResponseFactor = 0.5;
    std::int32_t iRayMultiplier = 1;
    double dDegsPerRay = 7.0;
    double dMinGroundDistance = 0.3;
    double dFollowAccelerationMult = 0.5;
    double dIgnoreSphereRadius = 0.3;
    double dFollowAccRespFact = 0.15;
    double dAutoSteeringValueRespFact = 0.5;
    double dFollowAccMem = 0;
    double dAutoSteeringValueMem = 0;
    std::int32_t iLoadLevel = 100;
    bool bRecording = false;
    bool bHideHelpersWhileRecording = false;
    bool bHideHelpers = false;
    bool bTopViewCamHidden = true;
    bool bDriverCamHidden = true;
    bool bFollowCamHidden = true;
    bool bSpareFlag = false;
    bool bWireframeMode = false;
    bool bReInitialize = true;
    bool bSaveDynamicData = true;
    bool bKeyframeOnlyEssential = false;
    bool bDisableGroundNodesAnimation = false;
    bool bDisableFollowCamAnimation = false;
    bool bDisableGravityNodeAnimation = false;
    bool bFixateWheelBottomNodes = false;
    double dStartTime = 0;

protected:
    ~CCarCamFreeObject() override = default;
};

} // namespace kiv::mrl::addon
