#pragma once

#include "actuator/CActuatorDynamics.h"
#include "actuator/CActuatorFamily.h"

#include "common/HelperMeshes.h"
#include "common/ToolSceneNode.h"

#include "common/sharedmeshes/SharedHelperMeshes.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Latest.h"
#include "kiv/util/AVar_Linear.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// One actuator tool in the scene: filtered input channels drive the actuator marker
// ("ActuatorMesh") inside a cage ("RelativeCageMesh") that the user places; the link also carries
// a camera ("Camera") on the actuator. Every frame of a take keys each channel's filter state, so
// that a later take resumes the filters anywhere inside it. The four tools are this class with
// their family member. Construction touches no host object; the core sets the host, calls init,
// then onCreate or onLoad. Destroying the object leaves the nodes in the scene.
class CActuatorObject : public CCamera, public CInterface::Callback {
public:
    using SceneNode = ToolSceneNode<CActuatorObject>;

    // The cage: at the scene root, left out of the recorded animation; the tool never moves it.
    class CRelativeCageNode : public SceneNode {
    public:
        class CMesh_RelativeCageMesh : public ::CMesh_RelativeCageMesh {};

        explicit CRelativeCageNode(CActuatorObject* owner) : SceneNode(owner, "RelativeCageMesh") {}
        int createNode() override;
        int updateSceneTransform(double t) override;
    };

    // The actuator under the cage, which every frame of a take places relative to it.
    class CActuatorNode : public SceneNode {
    public:
        class CMesh_ActuatorMesh : public CMesh_AttachToMesh {};

        explicit CActuatorNode(CActuatorObject* owner) : SceneNode(owner, "ActuatorMesh") {}
        int createNode() override;
        // The current pose relative to the cage at t; 1 when the actuator has no snapshot there.
        int updateSceneTransform(double t) override;
    };

    // The link's camera under the actuator, which follows it as its child.
    class CCameraNode : public SceneNode {
    public:
        explicit CCameraNode(CActuatorObject* owner) : SceneNode(owner, "Camera") {}
        int createNode() override;
        int updateSceneTransform(double t) override;
    };

    CActuatorObject(CreateParam* param, const ActuatorFamilyMember& member);
    CActuatorObject(const CActuatorObject&) = delete;
    CActuatorObject& operator=(const CActuatorObject&) = delete;

    void onStart(double t) override;
    void onEnd(double t) override;
    void onFrame(double t) override;
    void onTimeChange(double t) override;
    // Registers the channels, then declares the panel, whose spinners are inputs too; 0.
    int init() override;
    // Creates the cage, the actuator and the link's camera, selects the cage; 0.
    int onCreate() override;
    // Binds the nodes by name and restores the save data; 1 when a node is missing or the data are
    // refused, which leaves every setting and curve as it was.
    int onLoad() override;
    int onSave() override;
    // "Hide Helpers", the link's "Hide Camera", and their replays.
    void onEvent(const std::string& text) override;

    // The cage and the actuator, never the camera; a node the host did not create is skipped.
    void hideAllHelpers();
    void showAllHelpers();

    CActuatorDynamics cDIL;
    // Per channel, the recorded filter states.
    std::vector<util::AVar_Linear<double>> ancDILpcInput;
    std::vector<util::AVar_Linear<double>> ancDILpcInputPrevLimitedInpValue;
    std::vector<util::AVar_Linear<double>> ancDILpcInputFilterMem;
    std::vector<util::AVar_Linear<double>> ancDILpcInputfIntegratedInpValue;
    std::vector<util::AVar_Latest<int>> ancDILpcInputiTrinaryState;
    // Borrowed from the instance, in channel order.
    std::vector<unidevice::Property*> apProperty;
    CRelativeCageNode cRelativeCageNode{this};
    CActuatorNode cActuatorNode{this};
    CCameraNode cCameraNode{this};
    bool bHideHelpersDuringRecording = false;
    bool bHideHelpers = false;
    // The link's box; the others keep it, set, only to save it.
    bool bHideCamera;
    // The settings record as last saved.
    std::vector<std::uint8_t> sDataChunkSaveStruct;

protected:
    ~CActuatorObject() override = default;

private:
    void registerChannels();
    void declarePanel();
    void declareChannel(CInputChannel& input);
    // Each channel's state as its curves give it at t.
    void restoreChannels(double t);
    void keyChannels(double t);
    void truncateCurves(double t);
};

} // namespace kiv::mrl::addon
