#pragma once

#include "2wheelerext/CMotorcycleCam.h"

#include "common/HelperDressing.h"
#include "common/HelperMeshes.h"
#include "common/WheelGroundProbe.h"
#include "common/sharedmeshes/SharedHelperMeshes.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl {
class CSnapshot_Mesh;
}

namespace kiv::mrl::addon {

// One two-wheeler of the scene: its motion model, the animated values that record its state over
// a take, its inputs, its scene nodes, and the settings and gauges of its panel.
class CMotorcycleCamObject : public CCamera, public CInterface::Callback {
public:
    using Matrix = util::Matrix<double>;
    using Vector3 = util::Vector3<double>;

    // One of the rig's objects in the scene: the host object the tool created or found again by
    // name, and the world matrices the wheel nodes keep. All host calls go through the owner's
    // host; a missing snapshot is never an error: a read gives the identity, a write is skipped.
    class SceneNode {
    public:
        SceneNode(CMotorcycleCamObject* owner, std::string name);

        // Creates the host object.
        virtual int createNode() = 0;
        // Asks the host to destroy the object and forgets it; true.
        virtual bool deleteNode();
        // Moves the node for the frame at t.
        virtual int updateSceneTransform(double t) = 0;
        virtual void preInitialize(double t);
        virtual void postInitialize(double t);
        // Show or hide the host object; 0, and nothing without one.
        virtual int show();
        virtual int hide();
        // The helper's wireframe display; nothing when the host lends no helper snapshot.
        virtual void setWireframeMode(bool on);
        // The object's world matrix at t; the identity when the host has no snapshot.
        Matrix getWorldTransform(double t) const;
        // Keeps the host object out of the recorded animation.
        void skipAnimation();

        CMotorcycleCamObject* pcOwner;
        std::string sName;
        // The host object; the host owns it. Null until created or bound by name.
        CNode* pcNode = nullptr;
        Matrix mPrevWorld;
        Matrix mCurrWorld;

    protected:
        // Nodes are members or vector elements of their tool object and go as their own kinds.
        ~SceneNode() = default;

        CInterface& host() const;
        CMotorcycleCam& bike() const;
        // The helper showing the mesh, each vertex moved by preparation, under parent (the scene
        // root for null).
        void createHelper(CNode* parent, const util::CMesh& mesh, const Matrix& preparation);
        void createCamera(CNode* parent);
        // The camera's field of view in degrees, through its lens at that time.
        void setFov(double lensTime, double fov);
        // Back faces culled, the colour, and the wireframe display.
        void dress(HelperColour colour, bool wireframe);
        // False when the host lends no snapshot to write.
        bool setWorldTransformAt(double t, const Matrix& world);
        void setTransformAt(double t, const Matrix& local);
    };

    // "BodyMesh": the visible body, following the model's body pose with the vehicle scale.
    class CMotorcycleBodyNode : public SceneNode {
    public:
        // The body: tank, seat, engine, frame, swing arm, exhaust and headlamp, each face with its
        // own corners. 468 vertexes, 232 triangles.
        class CMesh_body_mesh : public util::CMesh {
        public:
            CMesh_body_mesh();
        };

        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double t) override;

        Matrix mBodyWorldPrev;
        Matrix mBodyWorld;
    };

    // "BodyRelocatorMesh": the handle whose displacement from its rest placement the follow camera
    // and the wheels take over.
    class CBodyRelocatorNode : public SceneNode {
    public:
        using CMesh_AttachToMesh = addon::CMesh_AttachToMesh;

        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double) override { return 0; }

        Vector3 vRestOffset{0, 0.053, 0};
    };

    // "SteeringBarsMesh": the handlebars, turned about their own Y axis by the front wheel's steering.
    class CSteeringBarsNode : public SceneNode {
    public:
        // Handlebar with grips, levers and mirrors, clamps, stem, fork legs and the instrument.
        // 256 vertexes, 132 triangles.
        class CMesh_steering_bars : public util::CMesh {
        public:
            CMesh_steering_bars();
        };

        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double t) override;

        Matrix mRestLocal;
    };

    // "BodyBase": an empty transform carrying the model's base pose.
    class CBodyBaseNode : public SceneNode {
    public:
        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double t) override;
    };

    // "TargetMesh": where the vehicle heads in autonomous mode; never recorded.
    class CTargetNode : public SceneNode {
    public:
        using CMesh_TargetMesh = addon::CMesh_TargetMesh;

        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double) override { return 0; }
    };

    // "ExternalForceMesh": the arrow under the body along which the External Force input pushes.
    class CExternalForceNode : public SceneNode {
    public:
        using CMesh_GravityDirectionMesh = ::CMesh_GravityDirectionMesh;

        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double t) override;
        // The force's direction and point in the body's frame, from the arrow as the scene holds it
        // at t.
        void takeTheArrow(double t);
    };

    // "DummyMesh": only bound again by name when a saved tool is loaded.
    class CDummyNode : public SceneNode {
    public:
        using CMesh_AttachToMesh = addon::CMesh_AttachToMesh;

        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double) override { return 0; }
    };

    // "DriverCam": fixed on the rig under the body relocator.
    class CDriverCamNode : public SceneNode {
    public:
        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double) override { return 0; }
    };

    // "TopViewCam": looking straight down from above the gravity arrow.
    class CTopViewCamNode : public SceneNode {
    public:
        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double) override { return 0; }
    };

    // "FollowCam": trails the base through two low-pass stages.
    class CFollowCamNode : public SceneNode {
    public:
        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double t) override;

        double dFov = 90.0;
        util::QTransform<double> qTransCam;
        util::QTransform<double> qTransTarget;
        util::QTransform<double> qTransFilterMem;
        double dRotationFilterFactor = 0.25;
        double dPositionFilterFactor = 0.4;
        double dCamDistance = 3.0;

    private:
        void alignHemispheres();
        void filterTowardsTarget(double dt);
    };

    // "GravityDirectionMesh": its parent is the motorcycle's ground mesh, unless that is the body
    // or there is none (then the ground is the plane y = 0). It rides on the base under the body,
    // keeping the up axis it had at time 0 and turning with the body's heading about it.
    class CGravityDirectionNode : public SceneNode {
    public:
        using CMesh_GravityDirectionMesh = ::CMesh_GravityDirectionMesh;

        using SceneNode::SceneNode;
        int createNode() override;
        // Decides for a take whether there is a ground mesh and notes its matrices and the arrow's
        // rest pose.
        void initialize(double t);
        // True when the host gave no snapshot of the arrow.
        int updateSceneTransform(double t) override;

        Vector3 vRestPos;
        util::Quat<double> qRestRot;
        Matrix mPrevGravity;
        Matrix mCurrGravity;
        bool bParentIsBody = false;
        Matrix mGroundWorld;
        Matrix mGroundWorldInv;

    private:
        void takeGroundMatrices(CNode* ground, double t);
    };

    // The three nodes of one wheel; the name gets the wheel's suffix when the node is created.
    class PerWheelNode : public SceneNode {
    public:
        using SceneNode::SceneNode;
        // Nothing: a wheel's nodes are created with their index; 0.
        int createNode() override { return 0; }
        virtual int createNode(unsigned index) = 0;

        std::uint32_t nWheelIndex = 0;

    protected:
        // Notes the index and appends its suffix to the name.
        void takeIndex(unsigned index);
        const CMotorcycleCam::CWheelGeom& geometry() const;
        bool isFront() const;
        // The host node of this wheel's relocator.
        CNode* relocatorNode() const;
        // The unit-scale world frame at t the wheel's new nodes are placed by.
        Matrix wheelFrame(double t) const;
        // The new helper at that world matrix, dressed in that colour.
        void place(double t, const Matrix& world, HelperColour colour);
    };

    // "WheelRelocatorMesh": the handle the user places a wheel with; the tool never moves it.
    class CWheelRelocatorNode final : public PerWheelNode {
    public:
        using CMesh_AttachToMesh = addon::CMesh_AttachToMesh;
        using PerWheelNode::createNode;

        explicit CWheelRelocatorNode(CMotorcycleCamObject* owner)
            : PerWheelNode(owner, "WheelRelocatorMesh") {}
        int createNode(unsigned index) override;
        int updateSceneTransform(double) override { return 0; }
    };

    // "WheelMesh": the tyre, and where the wheel meets the ground. Its update finds the wheel's
    // centre by ray tests against the ground mesh (or the plane y = 0) and hands the model the
    // centre, contact, normal, travel and air state; the frame step places the tyre itself.
    class CWheelNode final : public PerWheelNode {
    public:
        // A tyre round the X axis of outer radius 1.006 and width 1.028: 72 vertexes, 144 triangles.
        class CMesh_WheelMesh : public util::CMesh {
        public:
            CMesh_WheelMesh();
        };
        using PerWheelNode::createNode;

        explicit CWheelNode(CMotorcycleCamObject* owner) : PerWheelNode(owner, "WheelMesh") {}
        int createNode(unsigned index) override;
        int updateSceneTransform(double t) override;

        Vector3 vScale;
        Vector3 vPrevDown;
        double CurrDelta = 0;

    private:
        struct Frame;
        Frame frameAt(double t) const;
        void forkProjection(const Frame& frame, Vector3& point) const;
        void standOnWorldPlane(const Frame& frame, Vector3& centre);
        void castGround(const Frame& frame, CSnapshot_Mesh& ground, Vector3& centre);
        void castMainRay(const Frame& frame, CSnapshot_Mesh& ground, Vector3& centre);
        // Lets the wheel down where no ground holds it: missed by the main ray, or airborne.
        void hang(const Frame& frame, Vector3& centre, bool airborne) const;
        // The fan about the centre, then the edge rows; false when none of their rays was accepted.
        bool castFan(const Frame& frame, CSnapshot_Mesh& ground, Vector3& centre, bool skipMiddle,
                     double angleOffset);
        void castEdgeRows(const Frame& frame, CSnapshot_Mesh& ground, Vector3& centre, double step, int each,
                          bool& accepted);
        // A fan or edge ray angle radians from the ray's direction: on acceptance, the lift.
        bool acceptedRay(const Frame& frame, CSnapshot_Mesh& ground, const Vector3& origin,
                         const Vector3& direction, double angle, double& lift);
        // One world ray tested in the ground's coordinates: the world vector to the hit and the
        // hit's ray parameter there.
        bool castRay(const Frame& frame, CSnapshot_Mesh& ground, const Vector3& origin,
                     const Vector3& direction, Vector3& reach, double& distance);
        void writeResults(const Frame& frame, Vector3 centre);

        // The ground normal the last ray test reported, in the ground's coordinates.
        Vector3 vLastNormal{0, 1, 0};
    };

    // "WheelCenterMesh": the marker of the wheel's centre, upright or standing on the ground normal.
    class CWheelCenterNode final : public PerWheelNode {
    public:
        // A thin plate standing on a point at the origin: 18 vertexes, 32 triangles.
        class CMesh_WheelGroundMesh : public util::CMesh {
        public:
            CMesh_WheelGroundMesh();
        };
        using PerWheelNode::createNode;

        explicit CWheelCenterNode(CMotorcycleCamObject* owner) : PerWheelNode(owner, "WheelCenterMesh") {}
        int createNode(unsigned index) override;
        // True when the host gave no snapshot of the marker.
        int updateSceneTransform(double t) override;

        Vector3 vScale;
        Matrix mPrevCenter;
        Matrix mCurrCenter;
    };

    explicit CMotorcycleCamObject(CCamera::CreateParam* param);

    int init() override;
    // Creates the rig's helpers and cameras; 0.
    int onCreate() override;
    // The tree of settings, histories and the raw record; 0.
    int onSave() override;
    // Binds the rig's nodes by name and reads the tree back; 1 for a missing node or a tree it
    // cannot use.
    int onLoad() override;
    // A take starts at t: afresh from the rig as the user placed it, or where the recorded take
    // stands at t; the recorded values are cut back to t.
    void onStart(double t) override;
    // One frame at t: the model steps, the rig follows and the state is keyed at t.
    void onFrame(double t) override;
    // Ends the booster and shows the helpers a take hid.
    void onEnd(double t) override;
    // Outside a take, the gauges read the recorded gas at t.
    void onTimeChange(double t) override;
    void onEvent(const std::string& label) override;

    // Wheels to n (0 counts as 1): new nodes are created, surplus ones destroyed in the scene; n.
    unsigned setNumberOfWheels(unsigned n);

    // Autonomous mode: gas, steering and the ABS brake toward TargetMesh; dt is the frame's length.
    void followTheTarget(double t, double dt);
    // Each tyre from its spin and steering at t, with keys between frames where it spins fast,
    // moved with the body relocator.
    void placeWheelMeshes(double t, double dt);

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

    CBodyRelocatorNode cBodyRelocatorNode{this, "BodyRelocatorMesh"};
    CMotorcycleBodyNode cMotorcycleBodyNode{this, "BodyMesh"};
    CSteeringBarsNode cSteeringBarsNode{this, "SteeringBarsMesh"};
    std::vector<CWheelNode> vecWheelNode;
    std::vector<CWheelCenterNode> vecWheelCenterNode;
    std::vector<CWheelRelocatorNode> vecWheelRelocatorNode;
    CBodyBaseNode cBodyBaseNode{this, "BodyBase"};
    CGravityDirectionNode cGravityDirectionNode{this, "GravityDirectionMesh"};
    // The ground under the arrow, gathered once while the frame updates both wheels.
    GroundSurfaces frameGround;
    CTargetNode cTargetNode{this, "TargetMesh"};
    CExternalForceNode cExternalForceNode{this, "ExternalForceMesh"};
    CDummyNode cDummyNode{this, "DummyMesh"};
    CFollowCamNode cFollowCamNode{this, "FollowCam"};
    CDriverCamNode cDriverCamNode{this, "DriverCam"};
    CTopViewCamNode cTopViewCamNode{this, "TopViewCam"};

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

    static constexpr std::size_t recordSize = 536;
    // The raw part of the save data, as last saved or loaded.
    std::array<std::uint8_t, recordSize> sDataChunkSaveStruct{};

    // The seed every take restarts the model's random source from, with the take's start frame.
    std::uint32_t nRandomSeed;

protected:
    ~CMotorcycleCamObject() override = default;

private:
    // What the start, the frame and the undo do with one recorded value.
    enum class Resume { WhenContinued, Always, Never };
    struct ChannelRule {
        // An undo record at the start, and cut back to the start time.
        bool undoneAndCut;
        // Keyed only in autonomous mode.
        bool autonomousOnly;
        // When a start reads the value back at its start time.
        Resume resume;
    };
    // Calls visit(channel, value, rule) for every recorded value in the order of the undo records,
    // the per-wheel ones for the first `wheels` wheels; value points at what the channel records,
    // null for a wheel without its node.
    template <typename Visit> void visitChannels(std::size_t wheels, Visit visit);
    void addChannelUndoRecords();
    // Removes every key from t on.
    void truncateChannels(double t, bool keepTheStart);
    void keyChannels(double t);
    // The values a start reads back at t: those of a continued take, or those read in every start.
    void restoreChannels(double t, bool continued);
    std::size_t recordedWheels() const;

    // The rig as a first start measures it, read before anything changes.
    struct RigMeasure;
    // Null when the rig would give the model and the scene no finite transform.
    std::optional<RigMeasure> measureRig(double t, double tc) const;
    void startFromTheRig(double t, const RigMeasure& rig);
    Matrix placeAt(CNode* relocator, const Matrix& relocatorWorld, CNode* wheel, const Matrix& wheelWorld,
                   double t);
    void continueTheTake(double t, double tc);
    void prepareWheelNodes(double tc, bool first);
    void takeSkiddingState(double tc, bool first);
    void giveTheStartVelocity();
    void seedTheFollowMemories(double t);

    void readInputs();
    void takeTheGravityDirection();
    // The wheels on the ground and their centre markers.
    void updateTheWheels(double t);
    // The base stands on the two contact points, upright along the gravity arrow.
    void standTheBaseOnTheWheels(double t);

    // Set by a start that refused the rig; the take's frames then do nothing.
    bool bTakeRefused = false;

    // The speed gauge from the gas keyed at the time, the percentage from the filtered gas.
    void updateGauges(double keyedGas, double filteredGas);
    void declareInputs();
    void declarePanel();
    void declareInputSpinners();
};

} // namespace kiv::mrl::addon
