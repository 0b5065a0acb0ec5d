#pragma once

#include "dodozazu/CDodoZAzu.h"
#include "dodozazu/CDodoZAzuRecord.h"

#include "common/CMesh_HumanoidMesh.h"
#include "common/LensSettings.h"
#include "common/ToolSceneNode.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include <array>
#include <string>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// One zero-gravity camera ("DodoZAzu") in the scene: the free-body model with its ten inputs, the
// settings of its panel, the camera it flies and the human figure beside it. Construction touches
// no host object; the core sets the host, calls init, then onCreate or onLoad. Destroying the
// object leaves the camera and the figure in the scene.
class CDodoZAzuObject : public CCamera, public CInterface::Callback {
public:
    // One of the tool's two objects in the scene, reached through its owner's host.
    using SceneNode = ToolSceneNode<CDodoZAzuObject>;

    // The camera the tool flies, at the root of the scene.
    class CDodoZAzuNode : public SceneNode {
    public:
        explicit CDodoZAzuNode(CDodoZAzuObject* owner) : SceneNode(owner, "DodoZAzu") {}

        // The camera with the identity as its world transform, at the host's current time.
        int createNode() override;
        // The model's current transform, its rotation scaled by "Relative Scale", at t.
        int updateSceneTransform(double t) override;
    };

    // The human figure that shows the camera's size, a child of the camera that follows and scales
    // with it; its transform is never written after its creation.
    class CHumanoidNode : public SceneNode {
    public:
        using CMesh_HumanoidMesh = addon::CMesh_HumanoidMesh;

        explicit CHumanoidNode(CDodoZAzuObject* owner) : SceneNode(owner, "Humanoid") {}

        // The figure under the camera, 1.5 to its right, coloured and drawn as a wireframe with
        // back faces culled.
        int createNode() override;
        // Writes nothing; 0.
        int updateSceneTransform(double t) override;
    };

    explicit CDodoZAzuObject(CreateParam* param);
    CDodoZAzuObject(const CDodoZAzuObject&) = delete;
    CDodoZAzuObject& operator=(const CDodoZAzuObject&) = delete;

    void onStart(double t) override;
    void onEnd(double t) override;
    void onFrame(double t) override;
    // Between takes, "Relative Scale" follows the camera's scale at t.
    void onTimeChange(double t) override;
    // Registers the ten inputs and declares the panel; 0.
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

    CDodoZAzu cDodoZAzu;
    // Borrowed from the host, in input order.
    std::array<unidevice::Property*, CDodoZAzu::INPUT_COUNT> pInputProperty{};
    CHumanoidNode cHumanoidNode{this};
    CDodoZAzuNode cDodoZAzuNode{this};
    LensSettings cLens;
    bool bHideHelpersDuringRecording = true;
    bool bHideHelpers = false;
    bool bHideCamera = false;
    CDodoZAzuRecord::Bytes saveRecord{};

protected:
    ~CDodoZAzuObject() override = default;

private:
    void declarePanel();
    // The camera's transform at t as a pose without scale.
    util::QTransform<double> cameraPoseAt(double t);
    // The raw values of the bound inputs; an unbound one keeps its value.
    void readInputs();
    CDodoZAzuRecord record() const;
    void apply(const CDodoZAzuRecord& record);
};

} // namespace kiv::mrl::addon
