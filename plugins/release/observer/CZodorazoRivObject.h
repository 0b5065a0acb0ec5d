#pragma once

#include "common/CMesh_HumanoidMesh.h"
#include "common/LensSettings.h"
#include "common/ToolSceneNode.h"
#include "observer/CZodorazoRiv.h"
#include "observer/CZodorazoRivRecord.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include <array>
#include <cstdint>
#include <string>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// One observer camera ("ZodorazoRiv") in the scene: the motion model with its twelve inputs, the
// settings of its panel, the camera it flies and the human figure beside it. Construction touches
// no host object; the core sets the host, calls init, then onCreate or onLoad. Destroying the
// object leaves the camera and the figure in the scene.
class CZodorazoRivObject : public CCamera, public CInterface::Callback {
public:
    // One of the tool's two objects in the scene, reached through its owner's host.
    using SceneNode = ToolSceneNode<CZodorazoRivObject>;

    // The camera the tool flies, at the root of the scene.
    class CZodorazoRivNode : public SceneNode {
    public:
        explicit CZodorazoRivNode(CZodorazoRivObject* owner) : SceneNode(owner, "ZodorazoRiv") {}

        // The camera at the identity, at the host's current time.
        int createNode() override;
        // The model's current transform, its rotation scaled by "Relative Scale", at t.
        int updateSceneTransform(double t) override;
    };

    // The human figure that shows the observer's size, a child of the camera that follows and
    // scales with it; its transform is never written after its creation.
    class CHumanoidNode : public SceneNode {
    public:
        using CMesh_HumanoidMesh = addon::CMesh_HumanoidMesh;

        explicit CHumanoidNode(CZodorazoRivObject* owner) : SceneNode(owner, "Humanoid") {}

        // The figure under the camera, 1.5 to its right and 0.2 behind it, coloured and drawn
        // as a wireframe with back faces culled.
        int createNode() override;
        // Writes nothing; 1.
        int updateSceneTransform(double t) override;
    };

    // The frames of a take step the model in steps of about this many seconds.
    static constexpr double innerStepLength = 0.003;

    explicit CZodorazoRivObject(CreateParam* param);
    CZodorazoRivObject(const CZodorazoRivObject&) = delete;
    CZodorazoRivObject& operator=(const CZodorazoRivObject&) = delete;

    void onStart(double t) override;
    void onEnd(double t) override;
    void onFrame(double t) override;
    // Between takes, "Relative Scale" follows the camera's scale at t.
    void onTimeChange(double t) override;
    // Registers the twelve inputs and declares the panel; 0.
    int init() override;
    // Creates the camera and the figure and selects the camera; 0.
    int onCreate() override;
    // Binds the camera and the figure by name and restores the save record; 1 when a node is
    // missing or the record is refused.
    int onLoad() override;
    int onSave() override;
    // Panel events, and the replays of the visibility check boxes by their undo records.
    void onEvent(const std::string& label) override;

    void hideAllHelpers();
    void showAllHelpers();
    // "Relative Scale" becomes the length of the camera's local x axis at t (1 without a snapshot).
    void updateScaleFromScene(double t);

    CZodorazoRiv cZodorazoRiv;
    // Borrowed from the host, in input order.
    std::array<unidevice::Property*, CZodorazoRiv::INPUT_COUNT> pInputProperty{};
    CHumanoidNode cHumanoidNode{this};
    CZodorazoRivNode cZodorazoRivNode{this};
    LensSettings cLens;
    bool bHideHelpersDuringRecording = true;
    bool bHideHelpers = false;
    bool bHideCamera = false;
    // The instance's own seed of the shaker; saved with it.
    std::uint32_t uSeed;
    CZodorazoRivRecord::Bytes saveRecord{};

protected:
    // A variant's object, flying the variant's model.
    CZodorazoRivObject(CreateParam* param, const CZodorazoRiv& model);
    ~CZodorazoRivObject() override = default;

private:
    void declarePanel();
    CZodorazoRivRecord record() const;
    void apply(const CZodorazoRivRecord& record);
};

} // namespace kiv::mrl::addon
