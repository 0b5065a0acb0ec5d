#pragma once

#include "airplane/AirplaneNodes.h"
#include "airplane/AirplaneSaveData.h"
#include "airplane/AirplaneTake.h"
#include "airplanefree/CAeroFreeCam.h"
#include "common/SpinKeys.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/CFilter.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// One free airplane ("AirplaneFree") in the scene: the reduced flight model with four inputs from
// devices, the animated values that keep its state over a take, named by their save keys, and the
// four percentages of its panel. The settings the extended airplane's panel offers exist here too,
// with their initial values, for the take and the save data.
class CAeroFreeCamObject : public CCamera, public CInterface::Callback {
public:
    template <typename T> using PerInput = std::array<T, AirplaneFlight::inputCount>;

    using SceneNode = ToolSceneNode<CAeroFreeCamObject>;
    using CPlaneBodyNode = AirplaneBodyNode<CAeroFreeCamObject>;
    using CPropellerNode = AirplanePropellerNode<CAeroFreeCamObject>;
    using CRudderNode = AirplaneSurfaceNode<CAeroFreeCamObject>;
    using CElevatorNode = AirplaneSurfaceNode<CAeroFreeCamObject>;
    using CAileronRightNode = AirplaneSurfaceNode<CAeroFreeCamObject>;
    using CAileronLeftNode = AirplaneSurfaceNode<CAeroFreeCamObject>;
    using CCockpitCamNode = AirplaneCockpitCamNode<CAeroFreeCamObject>;
    using CFollowCamNode = AirplaneFollowCamNode<CAeroFreeCamObject>;

    explicit CAeroFreeCamObject(CreateParam* param);
    CAeroFreeCamObject(const CAeroFreeCamObject&) = delete;
    CAeroFreeCamObject& operator=(const CAeroFreeCamObject&) = delete;

    // Registers the four inputs from devices and declares the four percentages; 0.
    int init() override;
    // The airplane's nodes, the follow camera settled behind the body, the body selected, the
    // cameras hidden as their boxes say; 0.
    int onCreate() override;
    // Panel events as the extended airplane answers them.
    void onEvent(const std::string& label) override;
    // A take's start as the extended airplane's, with the maxima and weight from the percentages,
    // the poses before t a frame apart and the random numbers of the instance from the start frame.
    void onStart(double t) override;
    // Reads the four inputs from devices, the others as 0, flies one frame in sub-steps, writes the
    // nodes and keys the channels at t; loaded autonomous memories add to the inputs.
    void onFrame(double t) override;
    void onEnd(double t) override;
    // The settings, the inputs' tuning, the percentages, the seed and every recorded channel as the
    // save tree "AeroCamDataChunk" + version; 0.
    int onSave() override;
    // Binds the eight nodes of the scene, then reads the save tree of any version from 105 on; 1,
    // with nothing changed, when a node is missing or the tree is not usable.
    int onLoad() override;
    // The children of the save tree, the record first, in their stored order.
    std::vector<airplanesave::SavedChild> savedChildren();
    // Outside a take, the read-outs follow the throttle keyed at t.
    void onTimeChange(double t) override;
    // "Relative Scale" becomes the length of the body's local X axis at t.
    void updateScaleFromScene(double t);

    // Over the six helpers, the body included; not the cameras.
    void setWireframeMode(bool on);
    void hideAllHelpers();
    void showAllHelpers();
    // The helpers in the order the operations above take them.
    std::array<SceneNode*, 6> helperNodes();
    // The hinged surfaces a take's start prepares, in their order.
    std::array<SceneNode*, 4> surfaceNodes();
    // The nodes a frame writes, in their order.
    std::array<SceneNode*, 7> frameNodes();
    // Every recorded channel with the value it keys, in the order of its undo record.
    template <typename Visit> void visitChannels(Visit visit) { visitAirplaneChannels(*this, visit); }
    // The node the propeller, surfaces and cameras hang below.
    CNode* partParent() const { return cPlaneBodyNode.node; }
    // The maxima of "Throttle", "Elevate (Up/Down)" and "Turn (Right/Left)" and the "Weight" from
    // the percentages, so that changed percentages act from the next start on.
    void updateDefaultValues();

    CAeroFreeCam cAeroCam;
    PerInput<util::AVar_Linear<double>> ancAeroCampcInput;
    PerInput<util::AVar_Linear<double>> ancAeroCampcInputFilterMem;
    util::AVar_Linear<double> ancPropellerNodegetAngle;
    util::AVar_Linear<double> ancRudderNodegetAngle;
    util::AVar_Linear<double> ancElevatorNodegetAngle;
    util::AVar_Linear<double> ancAileronRightNodegetAngle;
    util::AVar_Linear<double> ancAileronLeftNodegetAngle;
    util::AVar_Nearest<util::Vector3<double>> ancAeroCamfnGetAccelerationMem;
    util::AVar_Nearest<util::QTransform<double>> ancFollowCamNodeqTransFilterMem;
    util::AVar_Linear<double> andYawInputFilterMem;
    util::AVar_Linear<double> andPitchInputFilterMem;
    util::AVar_Linear<double> andRollInputFilterMem;
    util::AVar_Linear<double> andForwBackwInputFilterMem;
    util::AVar_Linear<double> andFollowAccMem;
    util::AVar_Linear<double> andAutoSteeringValueMem;
    util::AVar_Linear<double> andRollDiffMem;
    util::AVar_Linear<double> andElevatorVectMem;
    util::AVar_Nearest<util::Quat<double>> anqTransCamAbsFilterMems_HORIZONTAL_REGULATOR;
    util::AVar_Linear<double> ancAeroCampcInput_AFTERBURNER;
    PerInput<unidevice::Property*> pInputProperty{};
    CPlaneBodyNode cPlaneBodyNode{this, "PlaneBody"};
    CPropellerNode cPropellerNode{this, "Propeller", spinKeyStep};
    CRudderNode cRudderNode{this, "Rudder", SurfaceKind::Rudder, &CAeroFreeCamObject::ancRudderNodegetAngle};
    CElevatorNode cElevatorNode{this, "Elevator", SurfaceKind::Elevator,
                                &CAeroFreeCamObject::ancElevatorNodegetAngle};
    CAileronRightNode cAileronRightNode{this, "AileronRight", SurfaceKind::AileronRight,
                                        &CAeroFreeCamObject::ancAileronRightNodegetAngle};
    CAileronLeftNode cAileronLeftNode{this, "AileronLeft", SurfaceKind::AileronLeft,
                                      &CAeroFreeCamObject::ancAileronLeftNodegetAngle};
    CCockpitCamNode cCockpitCamNode{this, "CockpitCam"};
    CFollowCamNode cFollowCamNode{this, "FollowCam", util::CFilter::fnApplyLPFilter};
    bool bRollWithTarget = false;
    double dCurrentVelocity = 0;
    double dCurrentVelocityPercent = 0;
    double dVelocityConversionMult = 3.6;
    double dInitialVelocity = 0;
    bool bRunning = false;
    double dFollowAccelerationMult = 1.0;
    double dIgnoreSphereRadius = 0.2;
    double dYawMultiplier = 2.0;
    double dPitchMultiplier = 2.0;
    double dRollMultiplier = 3.0;
    double dFollowAccMem = 0;
    double dFollowAccRespFact = 0.3;
    double dAutoSteeringValueMem = 0;
    double dRollDiffMem = 0;
    double dElevatorVectMem = 0;
    double dAutoSteeringValueRespFact = 0.5;
    bool bHideHelpersDuringRecording = false;
    bool bHideHelpers = false;
    bool bHideCockpitCamera = true;
    bool bHideFollowCamera = true;
    bool bFollowCamAllDirections = false;
    bool bWireframeMode = false;
    bool bStartWithNonzeroInitialVelocity = true;
    bool bFirstTime = true;
    double dStartTime = 1.0;
    // Where the instance's random numbers start; two airplanes fly through different winds.
    std::uint32_t uRandomSeed = RandomSource::freshSeed();

protected:
    ~CAeroFreeCamObject() override = default;

private:
    void registerInputs();
};

} // namespace kiv::mrl::addon
