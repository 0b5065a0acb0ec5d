#pragma once

#include "4zezevozozoended/CCarCam.h"
#include "4zezevozozoended/CCarCamNodes.h"
#include "4zezevozozoended/CollisionObjects.h"
#include "4zezevozozoended/SceneNode.h"
#include "common/bullet/CBulletPhysics.h"
#include "common/bullet/RayReachFilter.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Latest.h"
#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/CMesh.h"
#include "kiv/util/CMeshOctaTree.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kiv::unidevice {
class Control;
class Property;
} // namespace kiv::unidevice

namespace kiv::mrl::addon {

// One four-wheeler ("4ZezevozOzo") in the scene: the vehicle model with its nine inputs, the
// settings of its panel, the animated values that record the model's state for seamless takes,
// the nodes of its rig and the ground ray-test world. Construction touches no host object; the
// core sets the host, calls init, then onCreate or onLoad. Destroying the object leaves the rig's
// objects in the scene.
class CCarCamObject : public CCamera, public CInterface::Callback {
public:
    using SceneNode = addon::SceneNode;
    using CollisionObjects = addon::CollisionObjects;

    template <typename T> using PerWheel = std::array<T, CCarCam::WHEEL_COUNT>;

    // The host-name suffixes of wheels 0 to 3: front left, front right, back left, back right.
    static constexpr std::array<const char*, CCarCam::WHEEL_COUNT> wheelSuffixes = {"_FL", "_FR", "_BL",
                                                                                    "_BR"};

    explicit CCarCamObject(CreateParam* param);
    CCarCamObject(const CCarCamObject&) = delete;
    CCarCamObject& operator=(const CCarCamObject&) = delete;

    // Code 40 with one of the published output controls gives it its value; always 0.
    std::intptr_t execute(int code, void* argument) override;
    std::vector<int> getExtensions() override;
    // Makes the rig in the scene, the body selected; 0.
    int onCreate() override;
    // Prepares a take from t: from the rig in the scene on a first start, else from the recorded
    // state at t. A body whose length scale is 0 or not finite is refused with a message, and the
    // take then leaves the rig and the records alone.
    void onStart(double t) override;
    // One frame at t: inputs, the model's step, every rig node at t, the recorded state, the gauges.
    void onFrame(double t) override;
    void onEnd(double t) override;
    // Between takes, the velocity gauges follow the recorded gas at t.
    void onTimeChange(double t) override;
    // Registers the nine inputs, declares the settings panel and publishes the outputs; 0.
    int init() override;
    // Hands the settings, the model's parameters, the recorded state and the stored ground to the
    // host as the tool's save data; 0. A stored ground of fewer than 3 face indices is dropped and
    // "Store Ground Mesh Data" switched off first.
    int onSave() override;
    // In place of onCreate: re-binds the rig by name and reads save data of this or any earlier
    // layout, older ones getting the defaults of their time; 1, and nothing more read, when a
    // required node is missing or the data is refused.
    int onLoad() override;
    // Panel events, and the replays of the visibility check boxes by their undo records.
    void onEvent(const std::string& label) override;

    // The ground surfaces about the gravity arrow become bodies of the ray-test world.
    void bringNodesToLife(double t);
    // One ground record per surface about parent (its children in order, then its parent), or one of
    // the stored ground, or a flat default ground; see the ground records' Part for the choice.
    // Every body carries its surface's world placement, so rays are cast in world coordinates.
    void createCollisionObjects(CNode* parent, bool kinematic);
    // Takes every ground body out of the world and frees it with its record and storage.
    void removeAllPhysics();

    // Autonomous mode: gas, steering and the ABS brake toward the target, written into the model's
    // inputs; t is the frame's time and dt its length.
    void followTheTarget(double t, double dt);
    // Each wheel's tyre from its spin, steering and relocator at t, with keys between the frames
    // where it spins nearly half a turn or more.
    void placeWheelMeshes(double t, double dt);
    // Turns the ground base plane part of the way toward the wheels' bottom points and puts its
    // point under the car.
    void followTheGroundBasePlane();

    // Gives the car max(n, 3) wheels, at most the model's four: each new wheel gets its relocator,
    // wheel, centre-suspension and centre nodes with their helpers, the front relocators tilted 7
    // degrees; the highest wheels go first. Returns the count.
    unsigned setNumberOfWheels(unsigned n);

    void myUpdateConfigDlg();
    // Hide or show every helper of the rig, wheels included; cameras keep their visibility.
    void hideAllHelpers();
    void showAllHelpers();
    void setWireframeMode(bool on);
    // "World Space Maximum Velocity Gauge" and the two acceleration gauges from the body helper's
    // length scale now; a zero divisor shows 0.
    void calculateGauges();
    // The same three gauges for a body of that length scale.
    void fillGauges(double lengthScale);
    // Writes m as the node's world transform at t through owner's host; 1 when the host lends no
    // snapshot, else 0.
    static int setWorldTransformAt(CCarCamObject* owner, CNode* node, const util::Matrix<double>& m,
                                   double t);

    CCarCam cCarCam;

    // The model's state per frame, each named by its save key.
    util::AVar_Linear<double> ancCarCamcCarBodyfRelYPos;
    util::AVar_Linear<double> ancCarCamcCarBodyfRelXAng;
    util::AVar_Linear<double> ancCarCamcCarBodyfRelZAng;
    util::AVar_Linear<double> ancCarCamcCarBodyfRelYVel;
    util::AVar_Linear<double> ancCarCamcCarBodyfRelXAngVel;
    util::AVar_Linear<double> ancCarCamcCarBodyfRelZAngVel;
    util::AVar_Nearest<util::QTransform<double>> anFollowCamFilterMem;
    util::AVar_Nearest<util::Vector3<double>> anvAcceleration;
    util::AVar_Nearest<util::Vector3<double>> ancCarCamvSkidBrakePosIncr;
    util::AVar_Linear<double> ancCarCamdSkidBrakeLocalYawIncr;
    util::AVar_Linear<double> ancCarCampcInput_STEERING_WHEEL;
    // The filtered gas, which the gauges follow between takes.
    util::AVar_Linear<double> ancCarCampcInput_GAS_PEDAL;
    util::AVar_Linear<double> ancCarCampcInput_GAS_PEDAL_inp_prev;
    util::AVar_Nearest<bool> ancCarCambIsReverseVelAbsBraking;
    util::AVar_Linear<double> ancCarCampcInput_BOOSTER;
    PerWheel<util::AVar_Linear<double>> ancCarCampcWheelfSuspZeroDiff;
    PerWheel<util::AVar_Linear<double>> ancCarCampcWheelfSuspZeroDiff_prev;
    PerWheel<util::AVar_Linear<double>> ancCarCampcWheelpfTotalPitch;
    PerWheel<util::AVar_Linear<double>> ancWheelNodeCurrDelta;
    PerWheel<util::AVar_Linear<double>> ancWheelNodeCurrDeltaW;
    util::AVar_Nearest<util::QTransform<double>> ancCarCamqTransCarAbsIncr;
    util::AVar_Linear<double> ancCarCampcInput_SKID_BRAKE;
    util::AVar_Nearest<bool> ancCarCambSkidBreakingOn;
    util::AVar_Nearest<bool> ancCarCambSkidBreakingOnDisableFeatures;
    util::AVar_Nearest<bool> ancCarCambSkidFirstTime{true};
    util::AVar_Linear<double> ancCarCampcInput_SKIDDING;
    util::AVar_Linear<double> ancCarCampcInput_BURNOUT;
    util::AVar_Nearest<bool> ancCarCambSkiddingOn;
    util::AVar_Linear<double> ancCarCamfSkidWantedGasPedalValue;
    util::AVar_Linear<double> cCarCamdWantedSkiddingValue;
    util::AVar_Linear<double> cCarCamdInputFilterMem;
    util::AVar_Linear<double> cCarCamdGasPedalInputFilterMem;
    util::AVar_Linear<double> andFollowAccMem;
    util::AVar_Linear<double> andAutoSteeringValueMem;
    util::AVar_Linear<double> ancCarCamfCarLocalYawIncr;
    util::AVar_Nearest<util::Quat<double>> anQGravityFilterMem;
    util::AVar_Nearest<bool> anbCarInTheAir;
    PerWheel<util::AVar_Linear<double>> andWheelGroundNormalDiff;
    util::AVar_Latest<int> ancCarCamrandomValue_gravelShake{1000};
    util::AVar_Latest<int> ancCarCamrandomValue_burnout{10000};
    util::AVar_Latest<int> ancCarCamrandomValue_steeringNoise{100000};

    // The registered inputs, in input order; borrowed from the host.
    std::array<unidevice::Property*, CCarCam::INPUT_COUNT> pInputProperty{};
    // The published outputs; borrowed from the host, all null when it publishes none.
    unidevice::Control* pVelocityControl = nullptr;
    unidevice::Control* pVelocityPercentControl = nullptr;
    unidevice::Control* pSteeringAngleControl = nullptr;
    PerWheel<unidevice::Control*> pWheelInAirControl{};

    // The ray-test world: ±1000 on each axis, 10 solver iterations.
    CBulletPhysics cBulletPhysics{1000, 10};
    std::int32_t iSubFrames = 0;
    // "Use Fast Ray Cast".
    bool bUseStaticMesh = false;
    // One ground record per surface while the ray-test world exists; each goes with the world.
    std::vector<std::unique_ptr<CollisionObjects>> vCollisionObjects;
    // Casts the wheels' rays into the ray-test world.
    std::unique_ptr<btDefaultVehicleRaycaster> m_vehicleRaycaster;
    // Which rim rays can reach the ray-test world's ground inside their wheel.
    RayReachFilter groundReach;

    CCarBodyNode cCarBodyNode;
    CChassisRelocatorNode cChassisRelocatorNode;
    std::vector<CWheelRelocatorNode> vWheelRelocatorNodes;
    std::vector<CWheelNode> vWheelNodes;
    std::vector<CWheelCenterSuspensionNode> vWheelCenterSuspensionNodes;
    std::vector<CWheelCenterNode> vWheelCenterNodes;
    CRelativeTurnBaseNode cTurnBaseNode;
    CGravityDirectionNode cGravityDirectionNode;
    // The ground surfaces the wheels cast at, gathered once while the frame updates them all.
    GroundSurfaces frameGround;
    CBaseMeshNode cBaseMeshNode;
    CTargetNode cTargetNode;
    CExternalForceNode cExternalForceNode;
    CSteeringWheelNode cSteeringWheelNode;
    CFollowCamNode cFollowCamNode;
    CDriverCamNode cDriverCamNode;
    CTopViewCamNode cTopViewCamNode;

    double dCurrentVelocityGauge = 0;
    double dCurrentVelocityPercentGauge = 0;
    // "Multiplier": metres per second to the gauges' unit.
    double dVelocityConversionMult = 3.6;
    double dInitialVelocity = 0;
    bool bAlignWheelCenterToGroundNormal = false;
    bool bMoveWheelCenterNodeToGroundHitPoint = false;
    double dMaximumSpringChangeVelocityRel = 3.0;
    // "Tire Pressure".
    double fSurfaceEdgeResponseFactor = 0.8;
    std::int32_t iRayMultiplier = 1;
    double dDegsPerRay = 2.0;
    double dMinGroundDistance = 0.3;
    double dFollowAccelerationMult = 0.5;
    double dIgnoreSphereRadius = 0.5;
    double dReverseMaxVelMult = 0.5;
    double dFollowAccRespFact = 0.02;
    double dAutoSteeringValueRespFact = 0.2;
    double dFollowAccMem = 0;
    double dAutoSteeringValueMem = 0;
    // How far the last loaded save data reached.
    std::int32_t iLoadedDataVersion = 100;
    // From a take's start to its end.
    bool bStarted = false;
    // The take's start found no body to drive, so its frames do nothing.
    bool bTakeRefused = false;
    bool bHideHelpersDuringRecording = false;
    bool bHideHelpers = false;
    bool bHideTopViewCam = true;
    bool bHideDriverCam = true;
    bool bHideFollowCam = true;
    bool bWireframeMode = false;
    // Saved and restored with the tool; nothing else reads it.
    bool bReservedFlag = false;
    // The next take's start re-initialises the vehicle from the rig.
    bool bFirstTime = true;
    // "Enable Seamless Transitions".
    bool bSaveDynamicData = true;
    bool bKeyframeOnlyEssential = false;
    bool bDisableGroundNodesAnimation = false;
    bool bDisableFollowCamAnimation = false;
    bool bDisableGravityNodeAnimation = false;
    // "Fixate Wheel Center Nodes".
    bool bFixateWheelBottomNodes = false;
    bool bAddRaysAtWheelEdges = true;
    // The earliest take start.
    double dStartTime = 0;
    // The first "Turn Base (Back Wheel Relative)" event after construction moves nothing.
    bool bTurnBaseFirstEvent = true;
    double dMaxVelocityGauge = 0;
    double dAcceleration100Gauge = 0;
    double dAcceleration60Gauge = 0;
    bool bStoreGroundMeshData = false;
    // The stored ground surface, its world matrix when stored, and the tree the fast ray cast
    // tests it through.
    util::Matrix<double> mBulletGroundMesh;
    util::CMesh cMesh_storedGroundMesh;
    util::CMesh::OctaTree cGroundOctaTree{util::CMesh()};
    // The gravity arrow's parent surface as the take's start read it to check it, handed to the
    // ray-test world built in the same start: a take reads its ground once.
    std::optional<util::CMesh> cMesh_arrowParentAtStart;

protected:
    // The ray-test world goes first, so no body outlives the shape it reads.
    ~CCarCamObject() override;

private:
    // How a recorded value is cut back when a take starts: from t, or after the key at t.
    enum class Cut { AtStart, AfterStart };
    // When a continuing take reads a recorded value back at its start.
    enum class Restore { Always, InAutonomousMode, Never };
    // What the recording start and the frame step do with one recorded value.
    struct ChannelRule {
        Cut cut;
        // Keyed only in autonomous mode.
        bool autonomousOnly;
        Restore restore;
    };

    // Calls visit(channel, value, rule) for every recorded value in the order of the undo records,
    // with the per-wheel ones for the first `wheels` wheels; value points at what the channel
    // records, null for a wheel that has no node.
    template <typename Visit> void visitChannels(std::size_t wheels, Visit visit);
    void addChannelUndoRecords();
    void truncateChannels(double t, bool continuing);
    void keyChannels(double t);
    // Every recorded value that a continuation takes back, at t.
    void restoreChannels(double t);

    // The recording start's pieces, in their order.
    bool refuseUnusableBody(double t);
    void startFromTheRig(double t);
    void continueFromTheChannels(double t, double innerStepBefore);
    // The body's pose and axis lengths at t, and its world matrix at its length's uniform scale;
    // with the scale check, a non-uniform body is reported.
    util::Matrix<double> takeTheBodyPose(double t, bool checkScale);
    util::Vector3<double> prepareWheelFromTheRig(std::size_t wheel, double t, const util::Vector3<double>& up,
                                                 bool& rigWarning);
    void moveUnlessThere(CNode* node, const util::Matrix<double>& world, double t);
    void placeGroundBasePlaneUnderTheWheels(const PerWheel<util::Vector3<double>>& groundPoints);
    void prepareWheelsForTheTake(double t);
    void setFirstStartSkidState();
    void initialiseTheModel(double t);
    void giveTheInitialVelocity();
    void readInputs();
    void warnAboutATargetOnTheBody();
    // One surface's ground record, named "Kinematic_" or "Dynamic_" and its place about the arrow.
    // A mesh already read for the surface serves instead of reading it again.
    void addSurface(CNode* surface, bool kinematic, const std::string& place, double t,
                    std::optional<util::CMesh> read = std::nullopt);
    // The ray-test world with one body per ground surface, and the ray caster into it.
    void buildRayTestWorld(double t);
    // The ground records, the ray caster and the world, in that order: nothing reads a freed part.
    void tearDownRayTestWorld();

    // The frame's hand-over of the base box's rotation, the gravity arrow's direction and the
    // external force to the model.
    void handTheRigToTheModel(double t);
    void updateTheWheelNodes(double t);
    // The velocity gauges from the recorded gas (the velocity) and the live filtered gas (the
    // percentage); tiny values show 0.
    void setVelocityGauges(double recordedGas, double liveGas);
    void publishGauges();

    void registerInputs();
    void declarePanel();
    void publishOutputs();

    // The helpers in the order hideAllHelpers and showAllHelpers treat them.
    std::vector<SceneNode*> helperNodes();
    // The undoable visibility box of that label; null for any other label.
    const bool* visibilityBoxOf(const std::string& label) const;
    // The box's effect on the scene turned on or off.
    void applyVisibilityEvent(const std::string& label, bool on);
    void onTurnBaseEvent();
    void onReInitialize();
    void onStoreGroundMeshData();
    void addWheel();
    void removeLastWheel();
    // Copies the surface under the gravity arrow; false, after telling the user, when there is
    // none that gives a usable mesh.
    bool storeGroundMesh();
};

} // namespace kiv::mrl::addon
