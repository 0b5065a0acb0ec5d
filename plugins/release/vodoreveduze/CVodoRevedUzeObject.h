#pragma once

#include "vodoreveduze/CVodoRevedUze.h"
#include "vodoreveduze/CVodoRevedUzeMeshes.h"
#include "vodoreveduze/CVodoRevedUzeSaveData.h"

#include "common/ToolSceneNode.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/Matrix.h"

#include <array>
#include <string>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// One zoom-and-focus camera ("RizoZerIzezaDav") in the scene: a camera whose field of view the
// "Zoom" input drives and whose target distance follows a focal marker that the "Focal Position"
// input slides between two targets. The targets and the marker are helpers under the camera.
// Construction touches no host object; the core sets the host, calls init, then onCreate or
// onLoad. Destroying the object leaves the nodes in the scene.
class CVodoRevedUzeObject : public CCamera, public CInterface::Callback {
public:
    // One of the tool's four objects in the scene, reached through its owner's host.
    using SceneNode = ToolSceneNode<CVodoRevedUzeObject>;

    // A target the user places, under the camera and 2 below it; recording leaves it out of the
    // animation.
    class CTargetNode : public SceneNode {
    public:
        CTargetNode(CVodoRevedUzeObject* owner, std::string name, double distance)
            : SceneNode(owner, std::move(name)), distance(distance) {}

        // The target distance ahead of the camera, showing its mesh.
        int createNode() override;
        // Writes nothing; 0.
        int updateSceneTransform(double t) override;

    protected:
        ~CTargetNode() = default;
        virtual util::CMesh mesh() const = 0;

    private:
        double distance;
    };

    // 10 ahead of the camera.
    class CTarget_1_Node : public CTargetNode {
    public:
        using CMesh_Target_1_Mesh = addon::CMesh_Target_1_Mesh;

        explicit CTarget_1_Node(CVodoRevedUzeObject* owner) : CTargetNode(owner, "FocalTarget_1", 10) {}

    private:
        util::CMesh mesh() const override { return CMesh_Target_1_Mesh(); }
    };

    // 5 ahead of the camera.
    class CTarget_2_Node : public CTargetNode {
    public:
        using CMesh_Target_2_Mesh = addon::CMesh_Target_2_Mesh;

        explicit CTarget_2_Node(CVodoRevedUzeObject* owner) : CTargetNode(owner, "FocalTarget_2", 5) {}

    private:
        util::CMesh mesh() const override { return CMesh_Target_2_Mesh(); }
    };

    // The focal marker: it has the camera's orientation and scale and moves on the line through
    // the two targets, at the focal input's filtered value s (0 on the first, 1 on the second,
    // beyond them outside [0, 1]).
    class CCurrentFocalPoint : public SceneNode {
    public:
        using CMesh_ActuatorMesh = addon::CMesh_ActuatorMesh;

        explicit CCurrentFocalPoint(CVodoRevedUzeObject* owner) : SceneNode(owner, "CurrFocalPoint") {}

        // The marker under the camera where the first target is placed, 10 ahead of it.
        int createNode() override;
        // Computes the marker's world transform at t and writes it; 1 when the marker has no
        // snapshot there (the transform is computed all the same).
        int updateSceneTransform(double t) override;

        // World transform; the camera's without a camera, at the origin without targets.
        util::Matrix<double> transform;
    };

    // The camera with its lens settings.
    class CCameraNode : public SceneNode {
    public:
        explicit CCameraNode(CVodoRevedUzeObject* owner) : SceneNode(owner, "Camera") {}

        // The camera at the identity, its lens at the target distance and field of view below.
        int createNode() override;
        // The target distance to the marker just placed and the field of view of the zoom law,
        // written to the lens at t; 0.
        int updateSceneTransform(double t) override;

        // Scene units.
        double dTargetDistance = 5.0;
        // Degrees; shown as "Current FOV".
        double dCurrentFOV = 50.0;
        double minFOV = 0.01;
        double maxFOV = 140.0;
        // The focus lies on a sphere about the camera through the marker, else on the plane
        // through it at right angles to the viewing direction.
        bool bUseSphericalFocus = false;
        // Kept with the save data only.
        double dMaxFocusChangeVelocity = 0.0;
        // e of the zoom law.
        double dIntegrationSpeedExponent = 5.0;

    private:
        // The target distance from the camera's world transform C to the marker.
        double targetDistanceFrom(const util::Matrix<double>& camera) const;
    };

    explicit CVodoRevedUzeObject(CreateParam* param);
    CVodoRevedUzeObject(const CVodoRevedUzeObject&) = delete;
    CVodoRevedUzeObject& operator=(const CVodoRevedUzeObject&) = delete;

    void onStart(double t) override;
    void onEnd(double t) override;
    void onFrame(double t) override;
    // Refreshes the panel, so that "Current FOV" shows the field of view last written.
    void onTimeChange(double t) override;
    // Registers the two inputs and declares the panel; 0.
    int init() override;
    // Creates the camera, the two targets and the marker, and selects the camera; 0.
    int onCreate() override;
    // Binds the four nodes by name and restores the save data; 1 when a node is missing or the
    // data are refused, which leaves every setting as it was.
    int onLoad() override;
    int onSave() override;
    // Panel events, and the replays of the visibility check boxes by their undo records.
    void onEvent(const std::string& label) override;

    // The two targets and the marker, never the camera.
    void hideAllHelpers();
    void showAllHelpers();

    CVodoRevedUze cVodoRevedUze;
    // Borrowed from the host, in input order.
    std::array<unidevice::Property*, CVodoRevedUze::INPUT_COUNT> pInputProperty{};
    CTarget_1_Node cTarget_1_Node{this};
    CTarget_2_Node cTarget_2_Node{this};
    CCurrentFocalPoint cCurrentFocalPoint{this};
    CCameraNode cCameraNode{this};
    bool bHideHelpersDuringRecording = false;
    bool bHideHelpers = false;
    // Acts only when its box is changed: a new camera is not hidden.
    bool bHideCamera = true;
    // The settings record as last saved.
    CVodoRevedUzeSaveStruct sDataChunkSaveStruct;

protected:
    ~CVodoRevedUzeObject() override = default;

private:
    void registerInputs();
    void declarePanel();
    // The raw values of the bound inputs; the zoom's is negated, so that a positive input narrows
    // the view.
    void readInputs();
    // The field of view of the camera's lens at t; unchanged without a lens.
    void readFieldOfView(double t);
    std::array<SceneNode*, 3> helpers();
    CVodoRevedUzeSaveData saveData() const;
    void apply(const CVodoRevedUzeSaveData& data);
    // Calls copy(stored, kept) for every value of the save data and where the tool keeps it.
    template <typename Data, typename Tool, typename Copy>
    static void pairSaved(Data& data, Tool& tool, Copy copy);
};

} // namespace kiv::mrl::addon
