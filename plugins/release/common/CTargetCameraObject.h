#pragma once

#include "common/HelperDressing.h"
#include "common/ToolSceneNode.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/CMesh.h"
#include "kiv/util/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

// What the camera aids that work a camera against a target helper share: the target "TargetMesh"
// (a cross the user places on the subject, never recorded), a camera made 10 units along +Z from
// it, the check boxes "Hide Helpers", "Hide Helpers During Recording" and "Hide Camera" with their
// undoable events, and the measuring of the camera-target distance that becomes the lens's target
// distance. Each tool adds its camera node and what it does with it in a take.
class CTargetCameraObject : public CCamera, public CInterface::Callback {
public:
    // One of the tool's two objects in the scene, reached through its owner's host.
    using SceneNode = ToolSceneNode<CTargetCameraObject>;

    // The target cross at the scene's root, left out of the recorded animation.
    class CTargetNode : public SceneNode {
    public:
        // The cross: three square bars through the origin, each from -1 to 1 along its axis and 0.1
        // thick, along X, then Z, then Y. 24 vertexes and 36 triangles wound counter-clockwise seen
        // from outside, texture-face indices 0, no texture coordinates.
        class CMesh_TargetMesh : public util::CMesh {
        public:
            CMesh_TargetMesh();
        };

        explicit CTargetNode(CTargetCameraObject* owner) : SceneNode(owner, "TargetMesh") {}

        // The cross at the identity at the host's current time, dressed in the tool's colour.
        int createNode() override;
        // The user places the target; nothing is written. 0.
        int updateSceneTransform(double t) override;
    };

    // The tool's camera at the scene's root.
    class CCameraNode : public SceneNode {
    public:
        using SceneNode::SceneNode;

        // The camera 10 units along +Z at the host's current time, unturned, so that it looks at
        // the new target at the origin and is focused on it. The field of view stays the host's.
        int createNode() override;
    };

    // Shows the target again after a take that hid it for the take only.
    void onEnd(double t) override;
    void onTimeChange(double t) override;
    // Creates the target and the camera and selects the camera; 0.
    int onCreate() override;
    // The visibility boxes and the replays of their undo records.
    void onEvent(const std::string& label) override;

    // Hide or show the target; the camera stays as it is.
    void hideAllHelpers();
    void showAllHelpers();

    // The world position of the node at t: the origin when the host lends no snapshot.
    util::Vector3<double> positionAt(CNode* node, double t);
    // The distance between the camera and the target at t.
    double targetDistanceAt(double t);
    // Sets the lens's target distance at t; nothing when the camera has no lens.
    void setTargetDistance(double t, double distance);

    CTargetNode cTargetNode{this};
    bool bHideHelpersDuringRecording = false;
    bool bHideHelpers = false;
    bool bHideCamera = false;

protected:
    // The save records begin with the three boxes, one byte each.
    static constexpr std::size_t VISIBILITY_BYTES = 3;

    CTargetCameraObject(CreateParam* param, std::optional<HelperColour> targetColour)
        : CCamera(param), targetColour(targetColour) {}
    ~CTargetCameraObject() override = default;

    virtual CCameraNode& cameraNode() = 0;

    // The group "General Modes" with the three boxes.
    void declareVisibilityBoxes();
    // At a take's start: the target is hidden when either box asks for it.
    void hideHelpersForTake();
    // Binds the camera under the first of its names that the scene knows, and the target, which
    // is again left out of the animation; 1 when either is missing.
    int bindNodes(const std::vector<std::string>& cameraNames);
    void writeVisibility(std::uint8_t* record) const;
    void readVisibility(const std::uint8_t* record);

private:
    std::optional<HelperColour> targetColour;
};

} // namespace kiv::mrl::addon
