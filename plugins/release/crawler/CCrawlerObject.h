#pragma once

#include "crawler/CCrawler.h"
#include "crawler/CCrawlerSaveData.h"

#include "common/HelperMeshes.h"
#include "common/ToolSceneNode.h"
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
    using Matrix = util::Matrix<double>;
    using Vector3 = util::Vector3<double>;
    using Quat = util::Quat<double>;
    using SceneNode = ToolSceneNode<CCrawlerObject>;

    // A node of a wheel's triple, created for its wheel index with the index's suffix on its name.
    class PerWheelNode : public SceneNode {
    public:
        using SceneNode::SceneNode;
        // Per-wheel nodes are only created for an index: nothing, 0.
        int createNode() override { return 0; }
        virtual int createNode(unsigned index) = 0;

        // The node's name with the suffix of its wheel index.
        std::string nameFor(unsigned index) const;

        unsigned uIndex = 0;

    protected:
        ~PerWheelNode() = default;
        const CCrawler::CWheelSetup& setup() const;
    };

    // "CrawlerBody": the hull, following the model's body pose at the vehicle's length.
    class CCrawlerBodyNode final : public SceneNode {
    public:
        // The hull at unit length: 0.428 wide (x), from y -0.003 to 0.269, from z -0.5 (front) to
        // 0.5, mirror-symmetric across x = 0. A closed lofted shell, sloped at the bow and the stern,
        // with a one-sided spoiler lip rising forward from the stern's roof edge: 214 vertexes, 425
        // triangles.
        class CMesh_CrawlerBody : public util::CMesh {
        public:
            CMesh_CrawlerBody();
        };

        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double t) override;
        void initialize(double t) override;

        Vector3 vPos;
        Quat qRot;
        Matrix mPrev;
        Matrix mCurr;

    private:
        // Lifts vPos so that the body never sinks below its least clearance over the mean contact.
        void keepGroundClearance();
    };

    // "ChassisRelocator": the handle the user moves to place the chassis relative to the body.
    class CChassisRelocatorNode final : public SceneNode {
    public:
        using CMesh_AttachToMesh = addon::CMesh_AttachToMesh;

        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double t) override;

        Matrix mLocal;
        Vector3 vInitialOffset{0, 0.08, 0};
    };

    // "WheelRelocator" and the suffix: where the user places a wheel.
    class CWheelRelocatorNode final : public PerWheelNode {
    public:
        using CMesh_AttachToMesh = addon::CMesh_AttachToMesh;
        using PerWheelNode::createNode;

        using PerWheelNode::PerWheelNode;
        int createNode(unsigned index) override;
        int updateSceneTransform(double) override { return 0; }
    };

    // "Wheel" and the suffix: the tyre standing under its relocator.
    class CWheelNode final : public PerWheelNode {
    public:
        // A lugged tyre about the x axis that, scaled by 3.61, has its tread at radius 1.01, its
        // shoulders at 0.935, its rim edge at 0.789 and its side faces at x = -0.502 and 0.502. Its
        // 24 rings, 15 degrees apart, carry tread blocks standing alternately left and right of the
        // middle. The centre is open: one closed ring of 144 vertexes and 288 triangles.
        class CMesh_Wheel2 : public util::CMesh {
        public:
            CMesh_Wheel2();
        };
        using PerWheelNode::createNode;

        using PerWheelNode::PerWheelNode;
        int createNode(unsigned index) override;
        // Moves the matrix history on by one update and puts the wheel on the ground under the
        // gravity arrow; the host node is written later, once the wheel has turned.
        int updateSceneTransform(double t) override;
        void initialize(double t) override;

        Vector3 vScale;
        Vector3 vPrevDown;
        Matrix mPrev;
        Matrix mCurr;
        Matrix mPrevPrev;
        double CurrDelta = 0;

    private:
        // The found centre and ground normal handed to the model and the wheel's pose.
        void reportContact(Vector3 centre, const Vector3& normal, const Matrix& body);
    };

    // The rays along the tracks' sides: no scene node of its own; it measures how far the ground
    // lies below each side point.
    class CSideRaysNode final : public SceneNode {
    public:
        using SceneNode::SceneNode;
        int createNode() override { return 0; }
        int updateSceneTransform(double t) override;

    private:
        // How far the mesh's ground lies below the side point one step under origin.
        double depthBelow(CSnapshot_Mesh& mesh, Vector3 origin, const Vector3& up, double step) const;
    };

    // "WheelCenter" and the suffix: a marker at the wheel's centre, with the body's orientation or
    // standing on the ground under the wheel.
    class CWheelCenterNode final : public PerWheelNode {
    public:
        using CMesh_WheelGroundMesh = addon::CMesh_WheelGroundMesh;
        using PerWheelNode::createNode;

        using PerWheelNode::PerWheelNode;
        int createNode(unsigned index) override;
        int updateSceneTransform(double t) override;
        void initialize(double t) override;

        Matrix mPrev;
        Matrix mCurr;
        Vector3 vScale;
    };

    // "GravityDirection": its Y axis at time 0 is the gravity the user gives; it turns about it
    // with the vehicle's heading. Parented to a node other than the body, that node is the ground.
    class CGravityDirectionNode final : public SceneNode {
    public:
        using CMesh_GravityDirectionMesh = ::CMesh_GravityDirectionMesh;

        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double t) override;
        void initialize(double t) override;

        Quat qStartRot;
        Matrix mPrev;
        Matrix mCurr;
        bool bParentIsBody = false;
        Matrix mParentWorld;
        Matrix mParentWorldInv;

    private:
        // The parent's world matrix and its inverse at t, unless the parent is the body.
        void readParentWorld(double t);
    };

    // "Target": what the vehicle follows in autonomous mode.
    class CTargetNode final : public SceneNode {
    public:
        using CMesh_TargetMesh = addon::CMesh_TargetMesh;

        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double) override { return 1; }
    };

    // "ExternalForce": the arrow whose +Z axis and origin aim the input "External Force".
    class CExternalForceNode final : public SceneNode {
    public:
        using CMesh_GravityDirectionMesh = ::CMesh_GravityDirectionMesh;

        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double t) override;
    };

    // "FollowCam": the camera behind the body, following it through a two-stage filter.
    class CFollowCamNode final : public SceneNode {
    public:
        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double t) override;
        // The filter's start at a take's start at t: fresh from the camera, or resumed from the take.
        void initiateFollowCam(double t);

        double dFov = 90.0;
        Vector3 vPos;
        Quat qRot;
        Vector3 vTargetPos;
        Quat qTargetRot;
        Vector3 vFilterPos;
        Quat qFilterRot;
        double dRotRespFact = 0.25;
        double dPosRespFact = 0.4;
        double dDistance = 2.0;

    private:
        // Where the camera wants to be: dDistance body lengths behind the body and 0.3 of that above.
        void aimBehindTheBody();
        void alignHemispheres();
        void filterTowardsTarget(double step);
    };

    // "DriverCam": the camera on the chassis.
    class CDriverCamNode final : public SceneNode {
    public:
        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double) override { return 0; }
    };

    // "TopViewCam": the camera looking down on the body.
    class CTopViewCamNode final : public SceneNode {
    public:
        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double) override { return 0; }
    };

    explicit CCrawlerObject(CCamera::CreateParam* param);

    // A take's start at t: from the rig as the scene holds it, or resumed from the state recorded
    // at t; the recorded state after t is cut (with undo records when it is kept).
    void onStart(double t) override;
    void onFrame(double t) override;
    void onEnd(double t) override;
    void onTimeChange(double t) override;
    int init() override;
    // Creates the rig: body, chassis handle, four wheel triples, arrows, target and cameras; 0.
    int onCreate() override;
    // The save data: settings, the record and the recorded state; 0.
    int onSave() override;
    // Reads the save data and binds the scene's nodes by name; 1 refuses data that cannot be read
    // or a scene that lacks a node the crawler cannot do without.
    int onLoad() override;
    void onEvent(const std::string& label) override;

    // Wheels to n held to 3 .. 4, the wheel records the model keeps: new triples are created,
    // surplus ones destroyed in the scene; the count.
    unsigned setNumberOfWheels(unsigned n);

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

    CCrawlerBodyNode cCrawlerBodyNode{this, "CrawlerBody"};
    CChassisRelocatorNode cChassisRelocatorNode{this, "ChassisRelocator"};
    std::vector<CWheelRelocatorNode> vecWheelRelocatorNode;
    std::vector<CWheelNode> vecWheelNode;
    CSideRaysNode cSideRaysNode{this, ""};
    std::vector<CWheelCenterNode> vecWheelCenterNode;
    CGravityDirectionNode cGravityDirectionNode{this, "GravityDirection"};
    // The ground under the arrow, shared by the nodes that cast at it while it is gathered.
    GroundSurfaces frameGround;
    CTargetNode cTargetNode{this, "Target"};
    CExternalForceNode cExternalForceNode{this, "ExternalForce"};
    CFollowCamNode cFollowCamNode{this, "FollowCam"};
    CDriverCamNode cDriverCamNode{this, "DriverCam"};
    CTopViewCamNode cTopViewCamNode{this, "TopViewCam"};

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

    // The save data's record, refilled from the members at every save; its slots that no member
    // reads keep what the last load gave them.
    crawlersave::Record sDataChunkSaveStruct = crawlersave::newRecord();

    // The seed every take restarts the model's random source from, with the take's start frame.
    std::uint32_t nRandomSeed;

protected:
    ~CCrawlerObject() override = default;

private:
    void declareInputs();
    void declarePanel();

    void readInputs();
    // The gauges for the gas recorded at the frame and the gas the model holds now.
    void showVelocity(double recordedGas, double currentGas);

    // The take's start, in its order.
    void prepareTheTake(double t);
    void startFromTheScene(double t);
    // Each wheel's radius and place in the body, with the wheel where the scene holds it.
    void measureTheWheels(double t, const Vector3& bodyUp);
    void placeTheRelocatorOn(CWheelRelocatorNode& relocator, const CWheelNode& wheel, const Matrix& world,
                             double t);
    // The crawler frame on the wheels' contact points, under the body.
    void fitTheFrameTo(const Vector3 (&contacts)[CCrawler::WHEEL_COUNT]);
    // A record whose length is not above 0 cannot be resumed from: the length is then the body's own,
    // which the earlier take keyed as the body's scale.
    void resumeTheRecordedState(double t);
    // A body without length cannot move: the user is told, by the tool's name.
    void tellOfABodyWithoutLength();
    // The wheel centres' heights over the crawler frame, as the wheel nodes stand at t.
    void measureWheelHeights(double t);
    void initializeTheWheelNodes(double t);
    void placeTheSideRays();
    void restoreSkidding(double t);
    void startMoving();

    // The recorded state: undo records for all of it, the cut at t, the keys of a frame.
    void addStateUndoRecords();
    void truncateTheRecordedState(double t);
    void keyTheRecordedState(double t);

    // The frame, in its order.
    void followTheTarget(double t);
    // The wheels and then the side rays probe the ground, sharing one gathering of it.
    void probeTheGround(double t);
    void updateTheGroundNodes(double t);
    // The wheel nodes from the model, with keys inside the frame for a wheel that spins fast.
    void placeTheWheels(double t);
    void followTheGround();
};

} // namespace kiv::mrl::addon
