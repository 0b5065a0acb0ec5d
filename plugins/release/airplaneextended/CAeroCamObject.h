#pragma once

#include "airplane/AirplaneNodes.h"
#include "airplane/AirplaneSaveData.h"
#include "airplane/AirplaneTake.h"
#include "airplaneextended/CAeroCam.h"
#include "common/HelperMeshes.h"
#include "common/SpinKeys.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <array>
#include <string>
#include <vector>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// One extended airplane ("AirplaneExt") in the scene: the flight model with its eleven inputs, the
// animated values that keep its state over a take, named by their save keys, the settings of its
// panel and the parts whose settings the panel shows.
class CAeroCamObject : public CCamera, public CInterface::Callback {
public:
    template <typename T> using PerInput = std::array<T, AirplaneFlight::inputCount>;

    using SceneNode = ToolSceneNode<CAeroCamObject>;
    using CPlaneBodyNode = AirplaneBodyNode<CAeroCamObject>;
    using CPropellerNode2 = AirplanePropellerNode<CAeroCamObject>;
    using CRudderNode = AirplaneSurfaceNode<CAeroCamObject>;
    using CElevatorNode = AirplaneSurfaceNode<CAeroCamObject>;
    using CAileronRightNode = AirplaneSurfaceNode<CAeroCamObject>;
    using CAileronLeftNode = AirplaneSurfaceNode<CAeroCamObject>;
    using CRudderNode2 = AirplaneTwinSurfaceNode<CAeroCamObject>;
    using CElevatorNode2 = AirplaneTwinSurfaceNode<CAeroCamObject>;
    using CAileronRightNode2 = AirplaneTwinSurfaceNode<CAeroCamObject>;
    using CAileronLeftNode2 = AirplaneTwinSurfaceNode<CAeroCamObject>;
    using CCockpitCamNode = AirplaneCockpitCamNode<CAeroCamObject>;

    // "BodyRelocatorNode": the handle below the body that the parts and cameras hang from; the user
    // moves it, the take does not.
    class CBodyRelocatorNode : public SceneNode {
    public:
        using CMesh_AttachToMesh = addon::CMesh_AttachToMesh;
        using SceneNode::SceneNode;

        // Below the body at its origin, the marker enlarged 1.5 times; 1.
        int createNode() override;
        int updateSceneTransform(double) override { return 0; }
    };
    // "TargetMesh": the marker the autonomous mode steers after, at the top of the scene.
    class CTargetNode : public SceneNode {
    public:
        using CMesh_AttachToMesh = addon::CMesh_AttachToMesh;
        using SceneNode::SceneNode;

        // 2 ahead of the scene's origin, the marker stretched twice along z, always shaded; 1.
        int createNode() override;
        int updateSceneTransform(double) override { return 1; }
    };
    // "Propeller": the first propeller, which the user may turn the other way.
    class CPropellerNode : public AirplanePropellerNode<CAeroCamObject> {
    public:
        explicit CPropellerNode(CAeroCamObject* owner);

        int updateSceneTransform(double t) override;

        bool bReverseDirection = false;
    };
    // "FollowCam": starts 15 behind and 2 above the relocator, unrotated.
    class CFollowCamNode : public AirplaneFollowCamNode<CAeroCamObject> {
    public:
        explicit CFollowCamNode(CAeroCamObject* owner);

        // 0 once placed; 1 without a snapshot of the camera.
        int createNode() override;
    };

    explicit CAeroCamObject(CreateParam* param);
    CAeroCamObject(const CAeroCamObject&) = delete;
    CAeroCamObject& operator=(const CAeroCamObject&) = delete;

    // Registers the eleven inputs and declares the settings panel; 0.
    int init() override;
    // The airplane's nodes, the body selected, the cameras hidden as their boxes say; 0.
    int onCreate() override;
    // Panel events: "Initialize" makes the next start a first start, and "Roll with the Target"
    // keeps "Realistic Airplane Control" on; replays of undo records change neither. The boxes that
    // hide helpers or cameras, and the wireframe mode, act as one undo step each.
    void onEvent(const std::string& label) override;
    // A take's start: afresh from the scene (a new tool, a start at or before dStartTime, or after
    // "Initialize") or on from the states recorded at t; every channel keeps its keys before t + step.
    void onStart(double t) override;
    // Reads the inputs, steers toward the target in autonomous mode, flies one frame in sub-steps,
    // writes the nodes and keys the channels at t.
    void onFrame(double t) override;
    void onEnd(double t) override;
    // The settings, the inputs' tuning and every recorded channel as the save tree "AeroCamDataChunk"
    // + version; 0.
    int onSave() override;
    // Binds the nodes of the scene, then reads the save tree of any version from 105 on; the second
    // propeller and surfaces, the relocator and the target that older scenes lack are made then. 1,
    // with nothing made or changed, when a required node is missing or the tree is not usable.
    int onLoad() override;
    // The children of the save tree, the record first, in their stored order.
    std::vector<airplanesave::SavedChild> savedChildren();
    // Outside a take, the read-outs follow the forward speed keyed at t.
    void onTimeChange(double t) override;
    // "Relative Scale" becomes the length of the body's local X axis at t.
    void updateScaleFromScene(double t);

    // Over the thirteen helpers, the body, the relocator and the target included; not the cameras.
    void setWireframeMode(bool on);
    void hideAllHelpers();
    void showAllHelpers();
    // The helpers in the order the operations above take them.
    std::array<SceneNode*, 13> helperNodes();
    // The hinged surfaces a take's start prepares, in their order.
    std::array<SceneNode*, 8> surfaceNodes();
    // The nodes a frame writes, in their order.
    std::array<SceneNode*, 12> frameNodes();
    // Every recorded channel with the value it keys, in the order of its undo record.
    template <typename Visit> void visitChannels(Visit visit) {
        visitAirplaneChannels(*this, visit);
        visit(cAeroCam_vRandFiltered_avar, &cAeroCam.vRandFiltered, airplanechannel::always);
    }
    // The node the propellers, surfaces and cameras hang below.
    CNode* partParent() const { return cBodyRelocatorNode.node; }

    CAeroCam cAeroCam;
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
    util::AVar_Nearest<util::Vector3<double>> cAeroCam_vRandFiltered_avar;
    PerInput<unidevice::Property*> pInputProperty{};
    CPlaneBodyNode cPlaneBodyNode{this, "PlaneBody"};
    CBodyRelocatorNode cBodyRelocatorNode{this, "BodyRelocatorNode"};
    CTargetNode cTargetNode{this, "TargetMesh"};
    CPropellerNode2 cPropellerNode2{this, "Propeller2", spinKeyStep};
    CPropellerNode cPropellerNode{this};
    CRudderNode cRudderNode{this, "Rudder", SurfaceKind::Rudder, &CAeroCamObject::ancRudderNodegetAngle};
    CRudderNode2 cRudderNode2{this, "Rudder2", cRudderNode};
    CElevatorNode cElevatorNode{this, "Elevator", SurfaceKind::Elevator,
                                &CAeroCamObject::ancElevatorNodegetAngle};
    CElevatorNode2 cElevatorNode2{this, "Elevator2", cElevatorNode};
    CAileronRightNode cAileronRightNode{this, "AileronRight", SurfaceKind::AileronRight,
                                        &CAeroCamObject::ancAileronRightNodegetAngle};
    CAileronRightNode2 cAileronRightNode2{this, "AileronRight2", cAileronRightNode};
    CAileronLeftNode cAileronLeftNode{this, "AileronLeft", SurfaceKind::AileronLeft,
                                      &CAeroCamObject::ancAileronLeftNodegetAngle};
    CAileronLeftNode2 cAileronLeftNode2{this, "AileronLeft2", cAileronLeftNode};
    CCockpitCamNode cCockpitCamNode{this, "CockpitCam"};
    CFollowCamNode cFollowCamNode{this};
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

protected:
    ~CAeroCamObject() override = default;

private:
    // The four commands toward "TargetMesh" over this frame's step.
    void steerTowardTarget(double t, double step);
    void followTarget(double horizontal, double scale, double step);
    void steerYaw(double ux, double uz, double step);

    void registerInputs();
    void declarePanel();
    // The relocator, the target and the second set of parts, each bound or made beneath the relocator.
    void bindOrCreateLaterNodes();
};

} // namespace kiv::mrl::addon
