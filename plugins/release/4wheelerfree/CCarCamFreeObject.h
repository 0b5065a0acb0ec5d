#pragma once

#include "4wheelerfree/CCarCamFree.h"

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
#include "kiv/util/Vector3.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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
    using Matrix = util::Matrix<double>;
    using Vector3 = util::Vector3<double>;
    using QTransform = util::QTransform<double>;

    // One object of the rig in the host scene: the host node it made or was bound to by name, and
    // its world matrices of the latest updates. A missing snapshot is never an error: a read gives
    // the identity, a write is skipped. Destroying a node makes no host call.
    class SceneNode {
    public:
        SceneNode(CCarCamFreeObject* owner, std::string name) : pcOwner(owner), sName(std::move(name)) {}

        virtual int createNode() = 0;
        // Asks the host to destroy the host node and forgets it.
        virtual int deleteNode();
        virtual int updateSceneTransform(double t) = 0;
        virtual void preInitialize(double t);
        virtual void postInitialize(double t);
        // Nothing without a host node; 0.
        virtual int show();
        virtual int hide();
        virtual void setWireframeMode(bool on);
        // Leaves the node out of the recorded animation; nothing without a host node.
        void skipAnimation();

        // At a take's start: the node's world matrix at t and its scale, and the world matrices at
        // the step before and at t, given that scale.
        void initialize(double t);
        Matrix getWorldTransform(double t) const;

        CCarCamFreeObject* pcOwner;
        std::string sName;
        CNode* pcNode = nullptr;
        Matrix mPrev;
        Matrix mCurr;
        // Two updates back; kept by the wheels only.
        Matrix mPrevPrev;
        Matrix mInit;
        Vector3 vScale{1, 1, 1};

    protected:
        // Nodes are members of their tool object and go with it.
        ~SceneNode() = default;

        CInterface& host() const { return *pcOwner->host; }
        // The helper under parent (the scene root for null).
        void createHelper(CNode* parent, const std::string& hostName, const util::CMesh& mesh);
        // Back faces culled, the colour and the tool's wireframe display.
        void dress(const HelperColour& colour);
        void createCamera(CNode* parent);
        void setFov(double time, double fov);
        void setWorldTransformNow(const Matrix& world);
    };

    // The car body helper: each frame the model's body pose, raised along its own up axis where
    // its underside comes closer to the wheels' bottoms than the minimum ground distance allows.
    class CCarBodyNode final : public SceneNode {
    public:
        // A car body one unit long along z, its front at -z, its floor at y 0: one closed surface of
        // 94 vertexes and 184 triangles, wound counter-clockwise seen from outside.
        class CMesh_CarBodyMesh : public util::CMesh {
        public:
            CMesh_CarBodyMesh();
        };

        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double t) override;

        // The body pose written in the latest update.
        QTransform qTransShown;
    };

    // A helper that finds its scene parent at a take's start: the ground the wheels roll on, unless
    // that parent is the car body.
    class CGroundFrameNode : public SceneNode {
    public:
        using SceneNode::SceneNode;
        void postInitialize(double t) override;

        QTransform qTransInit;
        bool bParentIsCarBody = false;
        // The parent's world matrix and its inverse.
        Matrix mGroundToWorld;
        Matrix mWorldToGround;

    protected:
        ~CGroundFrameNode() = default;

        bool isCarBody(CNode* parent) const;
        void readGroundFrame(CNode* parent, double t);
    };

    // The red arrow "GravityDirectionMesh"; the user puts it under the mesh that is the ground.
    class CGravityDirectionNode final : public CGroundFrameNode {
    public:
        using CMesh_GravityDirectionMesh = ::CMesh_GravityDirectionMesh;

        using CGroundFrameNode::CGroundFrameNode;
        int createNode() override;
        // Follows the arrow as the user moves it; writes nothing.
        int updateSceneTransform(double t) override;
    };

    // The hidden yellow box under the body: level in its start frame, following the car's position
    // and heading.
    class CBaseMeshNode final : public CGroundFrameNode {
    public:
        using CGroundFrameNode::CGroundFrameNode;
        int createNode() override;
        int updateSceneTransform(double t) override;
    };

    // The camera behind the car, following its body through two low-pass stages.
    class CFollowCamNode final : public SceneNode {
    public:
        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double t) override;

        double dFov = 90.0;
        // The second stage, written to the scene.
        QTransform qTransCam;
        QTransform qTransTarget;
        // The first stage.
        QTransform qTransFilterMem;
        double dRotResponseFactor = 0.25;
        double dPosResponseFactor = 0.4;
        double dDistance = 6.0;
    };

    // The cameras riding on the body: placed once, moved by their parent only.
    class CDriverCamNode final : public SceneNode {
    public:
        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double) override { return 0; }
    };

    class CTopViewCamNode final : public SceneNode {
    public:
        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double) override { return 0; }
    };

    // A wheel helper under the body and the wheel's ground sensor: each frame it places the centre
    // the model proposes on the ground under the gravity arrow, or on y = 0, and reports the contact
    // back to the model's wheel record.
    class CWheelNode final : public SceneNode {
    public:
        using CMesh_WheelMesh = CMesh_TyreMesh;

        explicit CWheelNode(CCarCamFreeObject* owner) : SceneNode(owner, "WheelMesh") {}
        int createNode() override { return 0; }
        // The helper of wheel index, named by its corner; 1.
        int createNode(unsigned index);
        // The ground contact; writes nothing to the scene.
        int updateSceneTransform(double t) override;
        // The radius from the helper's y scale, the body's down direction.
        void postInitialize(double t) override;

        std::uint32_t iWheelIndex = 0;
        Vector3 vDownPrev;
        // From the ray start (flat ground) or the mount (mesh ground) down to the centre.
        double dCurrDelta = 0;
    };

    explicit CCarCamFreeObject(CCamera::CreateParam* param);

    // A take's start at t: the model measured from the rig (a re-initialising start) or taken back
    // from what the earlier take recorded at t; every recorded key at or after t goes.
    void onStart(double t) override;
    // The springs a nitro boost changed go back; the helpers hidden for the take come back.
    void onEnd(double t) override;
    // One recorded frame at t: the model steps, the helpers follow it, the state is keyed at t.
    void onFrame(double t) override;
    void onTimeChange(double t) override;

    // Registers the first seven inputs, in order, as the instance's properties, and declares the
    // panel: a note and the six settings.
    int init() override;
    // The rig: body, wheels, arrow, base and cameras, the cameras hidden as their switches say.
    int onCreate() override;
    // The settings, the record and every recorded value as one tree handed to the host.
    int onSave() override;
    // The rig bound by its names and the tree's values, as far as its version holds them; 1, with
    // no member read, for a tree that is damaged, too old or not a whole tree, or a missing node.
    int onLoad() override;
    // The five undoable switches, their replays and "Re-Initialize Car Attributes".
    void onEvent(const std::string& label) override;

    // Between 3 and 4 wheels, added and removed at the back; the count settled on.
    unsigned setNumberOfWheels(unsigned count);
    // The raw values of the ten inputs from their properties; reverse overrides the gas pedal.
    void readInputs();
    // The model's parameters from the panel's six settings.
    void updateDefaultValues();
    void myUpdateConfigDlg();
    void setWireframeMode(bool on);
    void hideAllHelpers();
    void showAllHelpers();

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
    CCarBodyNode cCarBodyNode;
    std::vector<CWheelNode> cWheelNodes;
    CGravityDirectionNode cGravityDirectionNode;
    // The ground under the arrow, gathered once while the frame updates all the wheels.
    GroundSurfaces frameGround;
    CBaseMeshNode cBaseMeshNode;
    CFollowCamNode cFollowCamNode;
    CDriverCamNode cDriverCamNode;
    CTopViewCamNode cTopViewCamNode;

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
    // The instance's own random sequence; each take restarts it from its start frame.
    std::uint32_t uRandomSeed = RandomSource::freshSeed();
    // Set by a start that found the body without a usable length: the take leaves the rig alone.
    bool bTakeRefused = false;

protected:
    ~CCarCamFreeObject() override = default;

private:
    // The undo records of the forty recorded values, in their fixed order.
    void addRecordedStateUndo();
    void truncateRecordedState(double t);
    bool refuseUnusableBody(const Matrix& body);
    void continueTheRecordedTake(double t);
    void measureTheRig(double t, const Matrix& body);
    // A re-initialising start's wheel k: its place on the body from its helper; its bottom point.
    Vector3 measureTheWheel(std::size_t k, double t, const Vector3& up);
    void prepareTheWheels(double t, bool continuing);
    void restoreTheDrivingEffects(double t);
    void giveTheStartSpeed();
    // The follow camera's poses from its helper at t, on the car's hemisphere.
    void seatTheFollowCamera(double t, bool continuing);
    // The wheel helpers from the model's wheels, with the extra spin keys of a fast wheel.
    void placeTheWheels(double t);
    // The car frame turned toward the wheels' contact plane and put onto it under the body.
    void settleOnTheWheels();
    void keyTheRecordedState(double t);
    // The flag of the undoable switch of that label; null for any other label.
    const bool* switchOf(const std::string& label) const;
    // The switch's effect on the scene turned on or off.
    void applySwitch(const std::string& label, bool on);
    // The arrow, the base, the body and the wheels in index order; not the cameras.
    std::vector<SceneNode*> helperNodes();
};

} // namespace kiv::mrl::addon
