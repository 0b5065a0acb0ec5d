#pragma once

#include "common/ToolSceneNode.h"
#include "statetools/CStateFollower.h"
#include "statetools/StateChoice.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Latest.h"

#include <array>
#include <string>

namespace kiv::mrl::addon {

// The multi-state camera ("MultiStateCam"): the state machine's twin with cameras. Ten wanted
// state cameras under a cage define ten camera states; a current camera follows the one the ten
// inputs last asked for, its transform as the state machine's current state does and its field of
// view and target distance each through one rate-limited low-pass stage.
class CMultiStateCamObject : public CCamera, public CInterface::Callback {
public:
    class SceneNode : public ToolSceneNode<CMultiStateCamObject> {
    public:
        using ToolSceneNode::ToolSceneNode;
        // The field of view of the node's own lens at t; 0 when it has none.
        virtual double getFOV(double t);

    protected:
        ~SceneNode() = default;
    };

    // The eight numbers that govern how the current camera follows: the four of its transform's
    // stages, then the lens's rate limits and response factors.
    struct CameraFollowMembers {
        double dMaxVel = 0.0;
        double dMaxAngVel = 0.0;
        double dVelRespFactor = 0.1;
        double dRotVelRespFactor = 0.1;
        double dMaxFov = 0.0;
        double dMaxTargetDist = 0.0;
        double dFovRespFactor = 0.1;
        double dTDistRespFactor = 0.1;
    };

    // The frame the states are compared and the current camera written in.
    class CRelativeCageNode : public SceneNode {
    public:
        explicit CRelativeCageNode(CMultiStateCamObject* owner) : SceneNode(owner, "RelativeCageMesh") {}
        int createNode() override;
        int updateSceneTransform(double) override { return 0; }
    };

    // One of the ten states: a camera under the cage, out of the recorded animation, which the tool
    // never moves. Its own settings count when the simplified settings are off.
    class CWantedStateNode : public SceneNode, public CameraFollowMembers {
    public:
        explicit CWantedStateNode(CMultiStateCamObject* owner) : SceneNode(owner, "WantedState") {}
        int createNode() override { return 0; }
        // Creates state number i's camera at its place on the circle, looking at the cage's origin.
        virtual int createNode(int i);
        int updateSceneTransform(double) override { return 0; }
        // The field of view of the camera the state hangs under, else the state's own; 0 without
        // either.
        double getFOV(double t) override;
        // Numbers the state and names it: two digits, then "WantedState".
        void setStateNumber(int i);

        int iStateNumber = 0;
        std::string sDisplayName;
    };

    // The camera the tool moves, recorded, under the cage.
    class CCurrentStateNode : public SceneNode, public CameraFollowMembers, public StateFollower {
    public:
        explicit CCurrentStateNode(CMultiStateCamObject* owner) : SceneNode(owner, "CurrentState") {}
        int createNode() override;
        // Takes the filter's start from the camera's local transform at t.
        void initialize(double t) override;
        // One step toward the chosen state at t: the transform written as the camera's local one,
        // the lens's values written whether or not the transform could be; 1 when the host lends
        // no snapshot of the camera.
        int updateSceneTransform(double t) override;
        // Keys the camera where it stands at t and remembers that as the first stage; 1 when the
        // host lends no snapshot of the camera.
        int setKey(double t);

        bool bSimplifiedSettings = true;

    private:
        void followLensOf(CWantedStateNode& chosen, double t, double dt);
    };

    static constexpr int stateCount = wantedStateCount;
    // The ranges of the panel's speed limits and response factors; a factor of 0 jumps.
    static constexpr FollowRanges followRanges{100000000.0, 0.0, 1000.0};
    static constexpr LensFollowRanges lensFollowRanges{180.0, 100000000.0, 1000.0};

    explicit CMultiStateCamObject(CreateParam* param);

    void onStart(double t) override;
    void onEnd(double t) override;
    void onFrame(double t) override;
    void onTimeChange(double t) override;
    int init() override;
    int onCreate() override;
    // Binds the nodes by name and reads the save tree; 1 when a node is missing or the tree is
    // refused, in which case no setting has changed.
    int onLoad() override;
    int onSave() override;
    void onEvent(const std::string& label) override;

    void myUpdateConfigDlg();
    void hideAllHelpers();
    void showAllHelpers();
    // Wireframe display of the cage; the cameras have none.
    void setWireframeMode(bool on);
    // The state numbered w (1 to 10).
    CWantedStateNode& wantedState(int w) { return cWantedStateNode_p[static_cast<std::size_t>(w - 1)]; }
    // The numbers the current camera follows the chosen state with, held to the panel's ranges.
    FollowSettings followSettings(const CWantedStateNode& chosen) const;
    LensFollowSettings lensFollowSettings(const CWantedStateNode& chosen) const;

    util::AVar_Latest<unsigned char> aniWantedState{1};
    FirstStageMemory anqTransStateMem;
    WantedStateInputs cWantedStateProperty_p{};
    CCurrentStateNode cCurrentStateNode{this};
    CRelativeCageNode cRelativeCageNode{this};
    std::array<CWantedStateNode, stateCount> cWantedStateNode_p = statesOf(this);
    bool bHideHelpersDuringRecording = false;
    bool bHideHelpers = false;
    bool bWireframeMode = false;
    bool bFirstTime = true;
    // The four flags as the save tree's raw record holds them, filled when saving.
    std::array<unsigned char, 4> sDataChunkSaveStruct{};

protected:
    // The core deletes a tool's nodes itself where it means to; the object only lets go of them.
    ~CMultiStateCamObject() override = default;

private:
    static std::array<CWantedStateNode, stateCount> statesOf(CMultiStateCamObject* owner);
    void declarePanel();
    // The settings of the current camera while the simplified settings are on, else the chosen
    // state's.
    const CameraFollowMembers& followMembers(const CWantedStateNode& chosen) const;
};

} // namespace kiv::mrl::addon
