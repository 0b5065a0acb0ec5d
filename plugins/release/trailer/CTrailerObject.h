#pragma once

#include "trailer/CTrailer.h"

#include "common/HelperDressing.h"
#include "common/ToolSceneNode.h"
#include "common/WheelGroundProbe.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/CMesh.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// One trailer: its motion model, the animated values a take keys the model's state into, its one
// input and its settings. Destroying it makes no host call: its helpers stay in the scene.
class CTrailerObject : public CCamera, public CInterface::Callback {
public:
    using Linear = util::AVar_Linear<double>;
    using PerWheel = std::array<Linear, CTrailer::WHEEL_COUNT>;
    using Matrix = util::Matrix<double>;
    using Vector3 = util::Vector3<double>;
    using QTransform = util::QTransform<double>;

    // One of the trailer's helpers in the scene. A missing snapshot is never an error: a read gives
    // the identity, a write is skipped.
    class SceneNode : public ToolSceneNode<CTrailerObject> {
    public:
        using ToolSceneNode::ToolSceneNode;

    protected:
        ~SceneNode() = default;

        CInterface& host() const { return *owner->host; }
        // The helper under the trailer body, or at the top of the scene for the body itself.
        void createHelper(const std::string& hostName, const util::CMesh& mesh, CNode* parent);
        CNode* bodyNode() const;
        // Back faces culled, the colour and the tool's wireframe display.
        void dress(const HelperColour& colour);
        void setWorldTransformNow(const Matrix& world);
    };

    // The trailer body, the only helper at the top of the scene: the model's body pose with its
    // drawbar turned toward the towing hook.
    class cTrailerBodyNode final : public SceneNode {
    public:
        // A flat platform with a drawbar toward -z: 114 vertexes, 171 triangles.
        class CMesh_TrailerBodyMesh : public util::CMesh {
        public:
            CMesh_TrailerBodyMesh();
        };

        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double t) override;
    };

    // Carries the model's base frame; no mesh.
    class CBaseNode final : public SceneNode {
    public:
        using SceneNode::SceneNode;
        int createNode() override;
        int updateSceneTransform(double t) override;
    };

    // The towing hook the user links to the towing vehicle: read, never written, while recording.
    class CTowingHookNode final : public SceneNode {
    public:
        // A bar with a hook along -z: 34 vertexes, 54 triangles.
        class CMesh_TowingHookMesh : public util::CMesh {
        public:
            CMesh_TowingHookMesh();
        };

        using SceneNode::SceneNode;
        int createNode() override;
        // The hook's world transform into the model; 1.
        int updateSceneTransform(double t) override;
    };

    // The arrow the user puts under the ground mesh; its pose at time 0 is the vertical. Under the
    // body or without a parent, the ground is the plane y = 0.
    class CGravityDirectionNode final : public SceneNode {
    public:
        using SceneNode::SceneNode;
        int createNode() override;
        // The ground from the arrow's parent at t; the rest pose at time 0.
        void initialize(double t) override;
        // Drawn at the trailer, pointing down the rest vertical and turned with the trailer's heading.
        int updateSceneTransform(double t) override;

        QTransform qTransRest;
        bool bParentIsBody = true;
        Matrix mGroundToWorld;
        Matrix mWorldToGround;

    private:
        bool isBody(CNode* parent) const;
    };

    // A wheel's helper under the body, named by its index with two digits at least.
    class CWheelNode final : public SceneNode {
    public:
        explicit CWheelNode(CTrailerObject* owner) : SceneNode(owner, "WheelMesh") {}
        int createNode() override { return 0; }
        // The wheel of that index at its place on the body, the second one mirrored; 1.
        int createNode(unsigned index);
        // The helper's last two keyed transforms, its scale and the body's down direction.
        void initialize(double t) override;
        // The same from the helper and the body at t: a wheel at rest where it stands.
        void initializeAtRest(double t);
        // Finds the ground under the model's wheel centre and writes the contact back into the
        // model's wheel record; 0. The recording cycle writes the helper itself.
        int updateSceneTransform(double t) override;

        unsigned uIndex = 0;
        Vector3 vDownDir;
        Vector3 vScale;
        Matrix mPrevious;
        Matrix mCurrent;
        double CurrDelta = 0;

    private:
        void seedTheHistory(const Matrix& previous, const Matrix& current, const Matrix& body);
    };

    // The marker at a wheel's centre, turned with the body.
    class CWheelCenterNode final : public SceneNode {
    public:
        // An upright plate above its origin: 18 vertexes, 32 triangles.
        class CMesh_WheelGroundMesh : public util::CMesh {
        public:
            CMesh_WheelGroundMesh();
        };

        explicit CWheelCenterNode(CTrailerObject* owner) : SceneNode(owner, "WheelCenterMesh") {}
        int createNode() override { return 0; }
        // The marker of that index at its wheel with the body's axes; 1.
        int createNode(unsigned index);
        // The marker's last keyed transform and its scale.
        void initialize(double t) override;
        // The body's axes, or the ground's normal where the marker follows it, at its wheel's
        // centre; 0 when written, 1 without a snapshot.
        int updateSceneTransform(double t) override;

        unsigned uIndex = 0;
        Matrix mCurrent;
        Vector3 vScale;
    };

    explicit CTrailerObject(CCamera::CreateParam* param);

    // Registers "Gravel Shake Amplitude" and declares the panel; 0.
    int init() override;
    // The rig: body, base, both wheels, arrow and hook, the body selected.
    int onCreate() override;
    // "Hide Helpers" with its undo and redo, and "Re-Initialize Trailer".
    void onEvent(const std::string& label) override;
    // The save tree "TrailerDataChunk" + version: the record, the settings and the histories.
    int onSave() override;
    // Binds the helpers by name and reads the save tree; 1, changing no member, for a tree that is
    // damaged or a scene without one of the fixed helpers.
    int onLoad() override;
    // A take's start: the recorded keys from t on are cut (with an undo record each), the rig is
    // measured afresh or the state recorded at t read back, and the frame before t is recorded.
    void onStart(double t) override;
    // Places the base behind the hook, steps the model, grounds the wheels, writes the helpers and
    // keys the model's state at t.
    void onFrame(double t) override;
    void onEnd(double t) override;
    void onTimeChange(double t) override;

    // Both wheel lists to count entries (0 counts as 1), made and removed at the back; the count.
    unsigned setNumberOfWheels(unsigned count);
    void myUpdateConfigDlg();
    void hideAllHelpers();
    void showAllHelpers();
    // Draws the helpers as wireframe or shaded; the switch's flag stays.
    void setWireframeMode(bool on);

    CTrailer cTrailer;
    Linear ancTrailercTrailerBodyfRelYPos;
    Linear ancTrailercTrailerBodyfRelXAng;
    Linear ancTrailercTrailerBodyfRelZAng;
    Linear ancTrailercTrailerBodyfRelYVel;
    Linear ancTrailercTrailerBodyfRelXAngVel;
    Linear ancTrailercTrailerBodyfRelZAngVel;
    PerWheel ancTrailerpcWheelfSuspZeroDiff;
    PerWheel ancTrailerpcWheelfSuspZeroDiff_prev;
    PerWheel ancTrailerpcWheelpfTotalPitch;
    PerWheel ancWheelNodeCurrDelta;
    util::AVar_Nearest<QTransform> ancTrailerqTransTrailerAbsIncr;
    util::AVar_Nearest<Vector3> anvAcceleration;
    // The core's instance owns it.
    unidevice::Property* pGravelShakeProperty = nullptr;
    cTrailerBodyNode cBodyNode;
    std::vector<CWheelNode> cWheelNodes;
    std::vector<CWheelCenterNode> cWheelCenterNodes;
    CBaseNode cBaseNode;
    CTowingHookNode cTowingHookNode;
    CGravityDirectionNode cGravityDirectionNode;
    // The ground under the arrow, gathered once while the wheels are grounded.
    GroundSurfaces frameGround;
    bool bAlignWheelCenterToGroundNormal = false;
    bool bAddRaysAtWheelEdges = true;
    double dDegsPerRay = 10.0;
    std::int32_t iRayMultiplier = 1;
    double fSurfaceEdgeResponseFactor = 1.0;
    bool bHideHelpersWhileRecording = false;
    bool bHideHelpers = false;
    bool bWireframeMode = false;
    bool bReInitialize = true;
    double dStartTime;
    std::array<std::uint8_t, 192> sDataChunkSaveStruct{};
    // The instance's own seed for the gravel's random numbers.
    std::uint32_t uRandomSeed = RandomSource::freshSeed();
    // Set by a start on a rig without two wheel pairs: the take changes nothing.
    bool bTakeRefused = false;

protected:
    ~CTrailerObject() override = default;

    // The motion state of a new trailer, as a start and a load leave it.
    void resetMotionState();

private:
    // Set while a start steps the model to the frame before it.
    bool bClosingFrame = false;
    // Set once a start has taken the arrow's rest and the centre markers' scales.
    bool bStartRestHeld = false;

    void applyHideHelpers(bool hidden);
    void addRecordedStateUndo();
    void truncateRecordedState(double t);
    // The gravity arrow, the model and the wheels as a take starting at t finds them.
    void startTheModel(double t, double before, bool repeating);
    void deriveTheGeometry(double t, bool repeating);
    void placeTheWheelsSquare(const Matrix& body, double t);
    std::optional<double> recordedFrameAt(double t) const;
    double recordedFrameTime(double t) const;
    void restoreTheRecordedState(double now, double before);
    void prepareTheWheels(double t, bool keepTheMarkerScales);
    void placeTheBaseBehindTheHook();
    void groundTheWheels(double t);
    void keyTheWheelSpin(double t);
    void keyTheRecordedState(double t);
    // Base, arrow, hook and body, then each wheel and its centre.
    std::vector<SceneNode*> helperNodes();
};

} // namespace kiv::mrl::addon
