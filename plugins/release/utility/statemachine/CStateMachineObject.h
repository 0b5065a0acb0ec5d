#pragma once

#include "common/HelperMeshes.h"
#include "common/ToolSceneNode.h"
#include "statetools/CStateFollower.h"
#include "statetools/StateChoice.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Latest.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/QTransform.h"

#include <array>
#include <string>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// The state machine tool ("StateMachine"): ten wanted states, helpers the user places under a
// cage, and a current state that follows the one the ten inputs last asked for, through two
// low-pass stages and speed limits, in the cage's frame. A take keys which state was asked for
// and the first stage, so that re-simulating it with other settings follows the same choices.
class CStateMachineObject : public CCamera, public CInterface::Callback {
public:
    using SceneNode = ToolSceneNode<CStateMachineObject>;

    // The frame the states are compared and the current state written in: the relative cage at
    // the root, out of the recorded animation.
    class CRelativeCageNode : public SceneNode {
    public:
        explicit CRelativeCageNode(CStateMachineObject* owner) : SceneNode(owner, "RelativeCageMesh") {}
        int createNode() override;
        int updateSceneTransform(double) override { return 0; }
    };

    // The state the tool moves: a recorded marker under the cage, twice the size of the states'.
    class CCurrentStateNode : public SceneNode, public StateFollower {
    public:
        // The orientation marker: forward along -Z, up along +Y, right along +X.
        class CMesh_ActuatorMesh : public CMesh_AttachToMesh {};

        explicit CCurrentStateNode(CStateMachineObject* owner) : SceneNode(owner, "CurrentState") {}
        int createNode() override;
        // Takes the filter's start from the node's local transform at t.
        void initialize(double t) override;
        // One step toward the chosen state at t, written as the node's local transform; 1 when the
        // host lends no snapshot of the node.
        int updateSceneTransform(double t) override;
        // Keys the node where it stands at t and remembers that as the first stage; 1 when the host
        // lends no snapshot of the node.
        int setKey(double t);

        bool bSimplifiedSettings = true;
        double dMaxVel = 10.0;
        double dMaxAngVel = 90.0;
        double dVelRespFactor = 0.4;
        double dRotVelRespFactor = 0.4;
    };

    // One of the ten states: a marker under the cage, out of the recorded animation, which the
    // tool never moves. Its own settings count when the simplified settings are off.
    class CWantedStateNode : public SceneNode {
    public:
        class CMesh_ActuatorMesh : public CMesh_AttachToMesh {};

        explicit CWantedStateNode(CStateMachineObject* owner) : SceneNode(owner, "WantedState") {}
        int createNode() override { return 0; }
        // Creates state number i at its place on the circle round the cage's origin.
        virtual int createNode(int i);
        int updateSceneTransform(double) override { return 0; }
        // Numbers the state and names it: two digits, then "WantedState".
        void setStateNumber(int i);

        double dMaxVel = 0.0;
        double dMaxAngVel = 0.0;
        double dVelRespFactor = 0.2;
        double dRotVelRespFactor = 0.2;
        int iStateNumber = 0;
        std::string sDisplayName;
    };

    static constexpr int stateCount = wantedStateCount;
    // The ranges of the panel's speed limits and response factors.
    static constexpr FollowRanges followRanges{100000000.0, 0.00000001, 1.0};

    explicit CStateMachineObject(CreateParam* param);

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
    // Wireframe display of the cage and the current state; the states keep theirs.
    void setWireframeMode(bool on);
    // The state numbered w (1 to 10).
    CWantedStateNode& wantedState(int w) { return cWantedStateNode_p[static_cast<std::size_t>(w - 1)]; }
    // The numbers the current state follows the chosen state with, held to the panel's ranges.
    FollowSettings followSettings(const CWantedStateNode& chosen) const;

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
    ~CStateMachineObject() override = default;

private:
    static std::array<CWantedStateNode, stateCount> statesOf(CStateMachineObject* owner);
};

} // namespace kiv::mrl::addon
