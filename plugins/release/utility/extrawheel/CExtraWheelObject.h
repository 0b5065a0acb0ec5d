#pragma once

#include "common/HelperDressing.h"
#include "common/HelperMeshes.h"
#include "common/RandomSource.h"
#include "common/ToolSceneNode.h"
#include "common/sharedmeshes/SharedHelperMeshes.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/Quat.h"

#include <array>
#include <cstdint>
#include <string>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// The extra wheel ("ExtraWheel"): one wheel hanging below a suspension point that the user parents
// to a vehicle animated by other means. The helpers form a chain when the tool is made: the wheel
// at the scene root, the suspension point under it, the gravity arrow under that; the user binds
// the wheel to a vehicle and to the ground by parenting them. Destroying the object leaves the
// helpers in the scene.
class CExtraWheelObject : public CCamera, public CInterface::Callback {
public:
    // The mesh the wheel stands on, as its rays reach it.
    struct GroundMesh;

    // One tool input.
    struct InputRecord {
        // Buttons may be bound too, not only axes.
        bool bAcceptBinary;
        std::string strName;
        // The property's value, read every frame.
        double dValue;
        // What the wheel reads as the gravel shake amplitude; 0 at every start.
        double dFilteredValue;
        double dResponseFactor;
        double dMaximum;
    };

    class SceneNode : public ToolSceneNode<CExtraWheelObject> {
    public:
        using ToolSceneNode::ToolSceneNode;

    protected:
        // Nodes are members of their tool object and go with it.
        ~SceneNode() = default;

        CInterface& host() const { return *owner->host; }
        // The helper under parent (the scene root for null); false when the host makes none.
        bool createHelper(CNode* parent, const util::CMesh& mesh);
        // The new helper's world transform at the host's current time, back faces culled, the colour
        // and the tool's wireframe display.
        void placeAndDress(const util::Matrix<double>& world, const HelperColour& colour);
    };

    // The wheel "WheelMesh".
    class CWheelNode final : public SceneNode {
    public:
        using CMesh_WheelMesh = CMesh_TyreMesh;

        explicit CWheelNode(CExtraWheelObject* owner) : SceneNode(owner, "WheelMesh") {}
        // The helper at the origin, half a radius wide and a radius high; 1, or 0 when the host
        // makes none.
        int createNode() override;
        // Sets the wheel one radius above the ground the rays find below the suspension point, within
        // the suspension's reach, shakes it on gravel and rolls it by the distance its contact point
        // travelled, writing a turn of more than pi / 1.01 in steps inside the frame. Nothing while
        // the suspension point hangs under the wheel; 0, or 1 when the host lends no snapshot for
        // the last write.
        int updateSceneTransform(double t) override;
        // What a take's start measures: the wheel's pose a step before t with its scale at t, the
        // radius, the suspension's down axis, and from the helper chain whether the wheel follows
        // the suspension and whether the arrow's parent is the ground.
        void initialize(double t) override;

        // The wheel's world transform as last computed; the suspension point is placed at its
        // translation.
        util::Matrix<double> mTransform;
        // The wheel's scale at the latest start, its z replaced by its y.
        util::Vector3<double> vScale;
        // The main ground ray's unit direction: the suspension's down axis.
        util::Vector3<double> vRayDirection;
        // Ground detection points per half wheel.
        int iRayMultiplier = 1;
        double dGravelSmoothness = 0.45;
        // Carried by the save data only.
        double dReserved = 1.0;
        // How far the wheel centre may hang below the suspension point, in wheel radii.
        double dSuspensionLength = 1.5;
        // Distance of the main ground ray's hit less the side rays' push-ups.
        double dCurrDelta = 0;
        double dRadius = 0.28;
        // The rolling angle in radians.
        double dTotalPitch = 0;
        // The gravel shake filter's offset along the suspension's Y axis and its target.
        double dGravelOffset = 0;
        double dGravelTarget = 0;
        // The wheel centre of the latest update and of the one before, and the wheel's rotations
        // likewise; a take's start sets both to the wheel at its start.
        util::Vector3<double> vPosition;
        util::Quat<double> qRotation;
        util::Vector3<double> vPrevPosition;
        util::Quat<double> qPrevRotation;
        // The last update found no ground within reach: the wheel hangs at full extension.
        bool bHanging = false;
        // The rolling angle the last update added.
        double dPitchStep = 0;
        // The suspension point does not hang under the wheel: only then does the wheel move.
        bool bFollowSuspension = false;
        // The arrow hangs under neither the wheel nor the suspension point: its parent's mesh is
        // the ground, otherwise the plane y = 0.
        bool bUseGroundParent = false;

        // Places the wheel where the ground puts it under the suspension point at t, without
        // writing it: where an initialising take's first frame rolls from.
        void settleAt(double t);

    private:
        // Where the ground, or the suspension's full reach, puts the wheel's centre at t.
        util::Vector3<double> contactCentre(double t, const util::Matrix<double>& suspension);
        util::Vector3<double> touchGround(const GroundMesh& ground, const util::Vector3<double>& origin,
                                          const util::Vector3<double>& down,
                                          const util::Vector3<double>& axle,
                                          const util::Vector3<double>& side, util::Vector3<double> centre);
        // A ray turned about the axle by the angle from the origin; where it touches within a radius
        // it pushes the centre up against the ray.
        void pushUp(const GroundMesh& ground, const util::Vector3<double>& origin,
                    util::Vector3<double>& centre, const util::Vector3<double>& down,
                    const util::Vector3<double>& axle, double angle);
        double shakeOnGravel(double distance, const util::Vector3<double>& up);
        void roll(double t, const util::Matrix<double>& suspension);
        util::Matrix<double> wheelTransform(const util::Matrix<double>& suspension,
                                            const util::Vector3<double>& p) const;
    };

    // The suspension point "ChassisSuspensionMesh" the wheel hangs from.
    class CSuspensionNode final : public SceneNode {
    public:
        // A pin pointing down at its own origin: a thin square column on a shallow four-sided point.
        class CMesh_WheelGroundMesh : public CMesh_PointedRodMesh {
        public:
            CMesh_WheelGroundMesh();
        };

        explicit CSuspensionNode(CExtraWheelObject* owner) : SceneNode(owner, "ChassisSuspensionMesh") {}
        // The helper under the wheel, one radius above it; 1, or 0 when the host makes none.
        int createNode() override;
        // Rides at the wheel's last computed place, turned toward the way the attachment point on
        // the vehicle last moved measurably unless the wheel is fixated; 0, or 1 when the host lends
        // no snapshot to write.
        int updateSceneTransform(double t) override;

        // The suspension point's transform relative to its parent at the latest initialising start.
        util::Matrix<double> mRelative_init;

        // Where the wheel hangs from on the vehicle at t: the parent's world transform at t after
        // mRelative_init.
        util::Matrix<double> attachment(double t) const;
    };

    // The gravity arrow "GravityDirectionMesh": its parent names the ground.
    class CGravityDirectionNode final : public SceneNode {
    public:
        using CMesh_GravityDirectionMesh = ::CMesh_GravityDirectionMesh;

        explicit CGravityDirectionNode(CExtraWheelObject* owner) : SceneNode(owner, "GravityDirectionMesh") {}
        // The helper under the suspension point, kept out of the recorded animation; 1, or 0 when
        // the host makes none.
        int createNode() override;
        // The tool never moves the arrow: the user places it to name the ground; 0.
        int updateSceneTransform(double) override { return 0; }
        // The parent's world transform at t and its inverse, when there is a parent, and the
        // arrow's own world transform at time 0.
        void initialize(double t) override;

        util::Matrix<double> mRestTransform;
        util::Matrix<double> mGround;
        util::Matrix<double> mGroundInverse;
    };

    explicit CExtraWheelObject(CreateParam* param) : CCamera(param) {}
    CExtraWheelObject(const CExtraWheelObject&) = delete;
    CExtraWheelObject& operator=(const CExtraWheelObject&) = delete;

    // Prepares a take from t: from the scene when initialising, else from the keys before t.
    void onStart(double t) override;
    // Shows the helpers again when only the take hid them.
    void onEnd(double t) override;
    // Reads the inputs, moves the wheel and then the suspension point, and keys the wheel's pitch
    // and current delta at t.
    void onFrame(double t) override;
    // Refreshes the panel.
    void onTimeChange(double t) override;
    // Registers the two inputs and declares the panel; 0.
    int init() override;
    // Creates the wheel, the suspension point under it and the arrow under that, selects the wheel
    // and refreshes the panel; 0.
    int onCreate() override;
    // Binds the helpers by name and reads the save data; 1 when a helper is missing or the data is
    // damaged, before any setting changes.
    int onLoad() override;
    int onSave() override;
    // "Hide Helpers" with its undo and redo, and "Re-Initialize ExtraWheel".
    void onEvent(const std::string& label) override;

    void myUpdateConfigDlg();
    // The wheel, the suspension point and the arrow, in this order.
    void hideAllHelpers();
    void showAllHelpers();

    std::array<InputRecord, 2> aInputs = {InputRecord{true, "Gravel Shake Amplitude", 0, 0, 1.0, 0.1},
                                          InputRecord{true, "Lock Wheels", 0, 0, 1.0, 1.0}};
    // The wheel's total pitch and current delta, keyed once per recorded frame.
    util::AVar_Linear<double> ancTotalPitch;
    util::AVar_Linear<double> ancCurrDelta;
    std::array<unidevice::Property*, 2> apProperties = {};
    CSuspensionNode cBumperNode{this};
    CWheelNode cWheelNode{this};
    CGravityDirectionNode cGravityDirectionNode{this};
    bool bAddRaysAtWheelEdges = true;
    bool bFixateWheel = false;
    double dDegsPerRay = 8.0;
    bool bHideHelpersDuringRecording = false;
    bool bHideHelpers = false;
    bool bWireframeMode = false;
    // Initialise from the scene at the next start.
    bool bFirstTime = true;
    // The earliest start time seen; a start at or before it initialises again.
    double dStartTime = 0.0;
    // The gravel shake's random numbers, restarted from the seed at every start.
    std::uint32_t uRandomSeed = RandomSource::freshSeed();
    RandomSource cRandom;

protected:
    ~CExtraWheelObject() override = default;

private:
    void declarePanel();
    // The wheel as it stood at a take's start t, which its first frame at t + s rolls on from.
    void readWheelPoseAt(double t);
    // The inputs' live values and the gravel shake amplitude over one step.
    void readInputs();
    // The helpers by the names they were made under, the suspension point also by its older name;
    // false at the first one missing.
    bool bindHelpers();
    void applyHideHelpers(bool hidden);
};

} // namespace kiv::mrl::addon
