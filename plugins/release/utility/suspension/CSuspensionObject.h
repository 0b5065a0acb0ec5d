#pragma once

#include "common/HelperFlagRecord.h"
#include "common/ToolSceneNode.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

#include <string>

namespace kiv::mrl::addon {

// The suspension ("Suspension"): two holds and a spring between them. Whatever moves the holds in
// the scene, the tool turns both so that their z axes run from the upper hold to the lower one and
// stretches the spring from the lower hold to the upper one along that axis; it never moves a hold.
// The lower hold is made at the scene root, the upper hold and the spring under it; destroying the
// object leaves them in the scene.
class CSuspensionObject : public CCamera, public CInterface::Callback {
public:
    class SceneNode : public ToolSceneNode<CSuspensionObject> {
    public:
        using ToolSceneNode::ToolSceneNode;

    protected:
        ~SceneNode() = default;

        CInterface& host() const { return *owner->host; }
        // A closed 12-sided cylinder of that radius along z, one unit long, shifted along z, under
        // parent, placed in the world at the host's time and dressed in the colour; 1, or 0 when the
        // host makes none.
        int createCylinder(CNode* parent, double radius, double shift, const util::Matrix<double>& world,
                           int red, int green, int blue);
        // Writes the world transform at t; 0, or 1 when the host lends no snapshot.
        int write(double t, const util::Matrix<double>& world);
    };

    // The lower hold "LowerHold", whose evaluation gives the frame the other two follow.
    class CLowerHoldNode final : public SceneNode {
    public:
        explicit CLowerHoldNode(CSuspensionObject* owner) : SceneNode(owner, "LowerHold") {}
        // At the scene root, its cylinder on its +z side.
        int createNode() override;
        // Turns the lower hold onto the frame its line to the upper hold gives at t, keeping its
        // taken scale.
        int updateSceneTransform(double t) override;
        // Takes the lower hold's scale at t and turns both holds onto the common frame, each
        // keeping its place and scale.
        void initialize(double t) override;

        util::Vector3<double> vInitialScale;
        // Rows: unit x, y and z of the common frame; the rest as the lower hold's world transform.
        util::Matrix<double> mAligned;
        util::Vector3<double> vUpperToLower;

    private:
        // The common frame from the lower hold's world transform and the upper hold's.
        void align(const util::Matrix<double>& lower, const util::Matrix<double>& upper);
    };

    // The spring "Spring": at the lower hold, reaching back to the upper hold.
    class CSpringNode final : public SceneNode {
    public:
        explicit CSpringNode(CSuspensionObject* owner) : SceneNode(owner, "Spring") {}
        // Under the lower hold, six long, its cylinder on its -z side.
        int createNode() override;
        // The common frame at the lower hold, its x and y scale taken, its z scale the holds'
        // distance.
        int updateSceneTransform(double t) override;
        // Takes the spring's scale at t and lays it between the holds.
        void initialize(double t) override;

        util::Vector3<double> vInitialScale;
    };

    // The upper hold "UpperHold".
    class CUpperHoldNode final : public SceneNode {
    public:
        explicit CUpperHoldNode(CSuspensionObject* owner) : SceneNode(owner, "UpperHold") {}
        // Under the lower hold, six down its z axis, its cylinder on its -z side.
        int createNode() override;
        // The common frame at the upper hold's own place, with its taken scale.
        int updateSceneTransform(double t) override;
        // Takes the upper hold's scale at t.
        void initialize(double t) override;

        util::Vector3<double> vInitialScale;
    };

    explicit CSuspensionObject(CreateParam* param) : CCamera(param) {}
    CSuspensionObject(const CSuspensionObject&) = delete;
    CSuspensionObject& operator=(const CSuspensionObject&) = delete;

    // Takes the scales and lines the rig up at t; hides the helpers when asked to.
    void onStart(double t) override;
    // Shows the helpers again when only the take hid them.
    void onEnd(double t) override;
    // The lower hold, the upper hold, then the spring at t.
    void onFrame(double t) override;
    void onTimeChange(double t) override;
    // Declares the panel; 0.
    int init() override;
    // Creates the rig, selects the lower hold and stands the rig up along +y, 0.3 tall; 0.
    int onCreate() override;
    // Binds the helpers by name and reads the flags; 1 when a helper is missing or the data is
    // damaged, before any flag changes.
    int onLoad() override;
    int onSave() override;
    // "Hide Helpers" with its undo and redo, and "Initialize".
    void onEvent(const std::string& label) override;

    void myUpdateConfigDlg();
    // The upper hold, the spring and the lower hold, in this order.
    void hideAllHelpers();
    void showAllHelpers();

    CLowerHoldNode cLowerHoldNode{this};
    CSpringNode cSpringNode{this};
    CUpperHoldNode cUpperHoldNode{this};
    bool bHideHelpersDuringRecording = false;
    bool bHideHelpers = false;
    bool bWireframeMode = false;
    // Set when made and by "Initialize", cleared when a take starts; only saved.
    bool bFirstTime = true;
    HelperFlagRecord sDataChunkSaveStruct = {};

protected:
    ~CSuspensionObject() override = default;

private:
    // The upper hold, the lower hold, then the spring at t.
    void initializeNodes(double t);
    bool bindHelpers();
};

} // namespace kiv::mrl::addon
