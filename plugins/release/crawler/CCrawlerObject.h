#pragma once

#include "crawler/CCrawler.h"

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

// One tracked vehicle of the scene: its motion model, the animated values that record its state
// over a take, its inputs, its scene nodes, and the settings and gauges of its panel.
class CCrawlerObject : public CCamera, public CInterface::Callback {
public:
    using SceneNode = NamedSceneNode<CCrawlerObject>;

    explicit CCrawlerObject(CCamera::CreateParam* param);

    void onStart(double t) override;
    void onEnd(double t) override;
    void onTimeChange(double t) override;
    int init() override;
    void onEvent(const std::string& label) override;

    // The helpers of the vehicle, without its cameras.
    void setWireframeMode(bool on);
    void hideAllHelpers();
    void showAllHelpers();
    void myUpdateConfigDlg();

    CCrawler cCrawler;
    // Filled by init with the host instance's properties, one per input.
    unidevice::Property* pcProperty[CCrawler::INPUT_COUNT] = {};

    util::AVar_Linear<double> ancCrawlercCrawlerBodyfRelYPos;
    util::AVar_Linear<double> ancCrawlercCrawlerBodyfRelXAng;
    util::AVar_Linear<double> ancCrawlercCrawlerBodyfRelZAng;
    util::AVar_Linear<double> ancCrawlercCrawlerBodyfRelYVel;
    util::AVar_Linear<double> ancCrawlercCrawlerBodyfRelXAngVel;
    util::AVar_Linear<double> ancCrawlercCrawlerBodyfRelZAngVel;
    util::AVar_Nearest<util::QTransform<double>> anFollowCamFilterMem;
    util::AVar_Nearest<util::Vector3<double>> anvAcceleration;
    util::AVar_Linear<double> ancCrawlerpcInput_STEERING_WHEEL;
    util::AVar_Linear<double> ancCrawlerpcInput_GAS_PEDAL;
    util::AVar_Linear<double> ancCrawlerpcInput_BOOSTER;
    util::AVar_Linear<double> ancCrawlerpcWheelfSuspZeroDiff[CCrawler::WHEEL_COUNT];
    util::AVar_Linear<double> ancCrawlerpcWheelfSuspZeroDiff_prev[CCrawler::WHEEL_COUNT];
    util::AVar_Linear<double> ancCrawlerpcWheelpfTotalPitch[CCrawler::WHEEL_COUNT];
    util::AVar_Linear<double> ancWheelNodeCurrDelta[CCrawler::WHEEL_COUNT];
    util::AVar_Linear<double> ancCrawlerpcSideRayfSuspZeroDiff_prev[CCrawler::SIDE_RAY_COUNT];
    util::AVar_Nearest<util::QTransform<double>> ancCrawlerqTransCrawlerAbsIncr;
    util::AVar_Linear<double> ancCrawlerpcInput_SKIDDING;
    util::AVar_Nearest<bool> ancCrawlerbSkiddingOn;
    util::AVar_Linear<double> ancCrawlerfSkidWantedGasPedalValue;
    util::AVar_Linear<double> cCrawlerdWantedSkiddingValue;
    util::AVar_Linear<double> cCrawlerdInputFilterMem;
    util::AVar_Linear<double> cCrawlerdGasPedalInputFilterMem;
    util::AVar_Linear<double> andFollowAccMem;
    util::AVar_Linear<double> andAutoSteeringValueMem;
    util::AVar_Linear<double> ancCrawlerfCrawlerLocalYawIncr;
    util::AVar_Nearest<util::QTransform<double>> anqTransCrawlerAbs;

    SceneNode cCrawlerBodyNode{this, "CrawlerBody"};
    SceneNode cChassisRelocatorNode{this, "ChassisRelocator"};
    std::vector<SceneNode> vecWheelRelocatorNode;
    std::vector<SceneNode> vecWheelNode;
    std::vector<SceneNode> vecWheelCenterNode;
    SceneNode cGravityDirectionNode{this, "GravityDirection"};
    SceneNode cTargetNode{this, "Target"};
    SceneNode cExternalForceNode{this, "ExternalForce"};
    SceneNode cFollowCamNode{this, "FollowCam"};
    SceneNode cDriverCamNode{this, "DriverCam"};
    SceneNode cTopViewCamNode{this, "TopViewCam"};

    bool bAddRaysAtWheelEdges = true;
    double dCurrentVelocity = 0;
    double dCurrentVelocityPercent = 0;
    double dVelocityConversionMult = 3.6;
    double dInitialVelocity = 0;
    bool bAlignWheelCenterToGroundNormal = false;
    double dMaximumSpringChangeVelocityRel = 0.1;
    double fSurfaceEdgeResponseFactor = 0.5;
    int iRayMultiplier = 1;
    double dDegsPerRay = 8.0;
    double dMinGroundDistance = 0.2;
    double dFollowAccelerationMult = 1.0;
    double dIgnoreSphereRadius = 0.2;
    double dFollowAccRespFact = 0.3;
    double dAutoSteeringValueRespFact = 0.5;
    double dFollowAccMem = 0;
    double dAutoSteeringValueMem = 0;
    double dStartTime = 0;
    bool bRunning = false;
    bool bHideHelpersDuringRecording = false;
    bool bHideHelpers = false;
    bool bHideTopViewCam = true;
    bool bHideDriverCam = true;
    bool bHideFollowCam = true;
    bool bWireframeMode = false;
    bool bFirstFrame = true;
    bool bSaveDynamicData = true;
    bool bDisableGroundNodesAnimation = false;
    bool bDisableFollowCamAnimation = false;
    bool bDisableGravityNodeAnimation = false;
    bool bFixateWheelCenterNodes = false;

    // The seed every take restarts the model's random source from, with the take's start frame.
    std::uint32_t nRandomSeed;

protected:
    ~CCrawlerObject() override = default;

private:
    void declareInputs();
    void declarePanel();
};

} // namespace kiv::mrl::addon
