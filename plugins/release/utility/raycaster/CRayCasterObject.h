#pragma once

#include "common/HelperFlagRecord.h"
#include "common/ToolSceneNode.h"
#include "common/sharedmeshes/SharedHelperMeshes.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

#include <string>

namespace kiv::mrl::addon {

// The ray caster ("RayCaster"): a ray leaves the marker "RayOrigin" along its -z axis, and the
// marker "RayHit" is placed where it meets the surface of the object under which the user parented
// "HitSurfaceChild", or the plane y = 0 while that marker has no parent; optionally turned so that
// its z axis follows the surface normal. The helpers are made at the scene root; destroying the
// object leaves them in the scene.
class CRayCasterObject : public CCamera, public CInterface::Callback {
public:
    class SceneNode : public ToolSceneNode<CRayCasterObject> {
    public:
        using ToolSceneNode::ToolSceneNode;

    protected:
        ~SceneNode() = default;

        CInterface& host() const { return *owner->host; }
        // The helper at the scene root showing the mesh; false when the host makes none.
        bool createHelper(const util::CMesh& mesh);
        // The new helper's world transform at the host's current time, back faces culled, the colour
        // and the tool's wireframe display.
        void placeAndDress(const util::Matrix<double>& world, int red, int green, int blue);
    };

    // The marker the ray leaves from, along its -z axis; kept out of the recorded animation.
    class CRayOriginNode final : public SceneNode {
    public:
        // A pin pointing down at its origin, laid along +z.
        class CMesh_WheelGroundMesh : public util::CMesh {
        public:
            CMesh_WheelGroundMesh();
        };

        explicit CRayOriginNode(CRayCasterObject* owner) : SceneNode(owner, "RayOrigin") {}
        // Two units above the world origin, its +z axis up; 1, or 0 when the host makes none.
        int createNode() override;
        // The user places the origin; 0.
        int updateSceneTransform(double) override { return 0; }
    };

    // The marker placed where the ray meets the surface.
    class CRayHitNode final : public SceneNode {
    public:
        // The origin's pin at half its length.
        class CMesh_WheelGroundMesh : public util::CMesh {
        public:
            CMesh_WheelGroundMesh();
        };

        explicit CRayHitNode(CRayCasterObject* owner) : SceneNode(owner, "RayHit") {}
        // At the world origin, oriented as the origin; 1, or 0 when the host makes none.
        int createNode() override;
        // The ray test at t: writes the marker's world transform; 0, or 1 when the host lends no
        // snapshot to write to.
        int updateSceneTransform(double t) override;
        // Takes the marker's world scale at t, which every placement gives back.
        void initialize(double t) override;

        // The longest ray; 0 for no limit.
        double dMaxRayDistance = 0.0;
        util::Vector3<double> vScale;
        // The surface normal of the latest hit, in world space.
        util::Vector3<double> vNormal{0, 1, 0};
        // The world transform last placed.
        util::Matrix<double> mTransform;

    private:
        struct Hit {
            util::Vector3<double> point;
            bool found;
        };
        // Where the ray from origin along the unit direction meets the surface marked by
        // "HitSurfaceChild" at t; vNormal takes the normal there when the surface gives one.
        Hit castRay(double t, const util::Vector3<double>& origin, const util::Vector3<double>& direction);
        Hit castOntoMesh(double t, CNode* surface, const util::Vector3<double>& origin,
                         const util::Vector3<double>& direction);
        // The turn that takes the z axis of the orientation onto the normal.
        util::Matrix<double> turnedToNormal(const util::Matrix<double>& orientation) const;
    };

    // The marker whose parent is the surface to hit.
    class CHitSurfaceChildNode final : public SceneNode {
    public:
        using CMesh_GravityDirectionMesh = ::CMesh_GravityDirectionMesh;

        explicit CHitSurfaceChildNode(CRayCasterObject* owner) : SceneNode(owner, "HitSurfaceChild") {}
        // At (0, 0, 1.2); 1, or 0 when the host makes none.
        int createNode() override;
        // The user places the marker; 0.
        int updateSceneTransform(double) override { return 0; }
        // The parent's world transform at t and its inverse, when there is a parent, and the
        // marker's own world transform at time 0.
        void initialize(double t) override;

        util::Matrix<double> mRestTransform;
        util::Matrix<double> mGround;
        util::Matrix<double> mGroundInverse;
    };

    explicit CRayCasterObject(CreateParam* param) : CCamera(param) {}
    CRayCasterObject(const CRayCasterObject&) = delete;
    CRayCasterObject& operator=(const CRayCasterObject&) = delete;

    // Captures the surface and the marker's scale at t and hides the helpers when asked to.
    void onStart(double t) override;
    // Shows the helpers again when only the take hid them.
    void onEnd(double t) override;
    // The ray test at t.
    void onFrame(double t) override;
    void onTimeChange(double t) override;
    // Declares the panel; 0.
    int init() override;
    // Creates the three helpers, selects the origin and refreshes the panel; 0.
    int onCreate() override;
    // Binds the helpers by name and reads the save data; 1 when a helper is missing or the data is
    // damaged, before any flag changes.
    int onLoad() override;
    int onSave() override;
    // "Hide Helpers" with its undo and redo, and "Initialize RayCaster".
    void onEvent(const std::string& label) override;

    void myUpdateConfigDlg();
    // RayHit, RayOrigin and HitSurfaceChild, in this order.
    void hideAllHelpers();
    void showAllHelpers();

    CRayOriginNode cRayOriginNode{this};
    CRayHitNode cRayHitNode{this};
    CHitSurfaceChildNode cHitSurfaceChildNode{this};
    bool bAlingRayHitNodeToNormal = true;
    bool bHideHelpersDuringRecording = false;
    bool bHideHelpers = false;
    bool bWireframeMode = false;
    // Set when made and by "Initialize RayCaster", cleared when a take starts; only saved.
    bool bFirstTime = true;
    // The flags as last saved: first time, hide during recording, hide, wireframe.
    HelperFlagRecord sDataChunkSaveStruct = {};

protected:
    ~CRayCasterObject() override = default;

private:
    // Captures the surface, then the marker's scale, at t.
    void initializeNodes(double t);
    bool bindHelpers();
};

} // namespace kiv::mrl::addon
