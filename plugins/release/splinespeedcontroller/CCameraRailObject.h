#pragma once

#include "common/ToolSceneNode.h"
#include "splinespeedcontroller/SplineInformation.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// One "Spline Speed-Controller" in the scene: a carriage moved along the host spline it is
// parented to, or along the own curve, under the reference frame with its down arrow. Destroying
// the object makes no host call: the core removes the tool's scene nodes itself.
class CCameraRailObject : public CCamera, public CInterface::Callback {
public:
    using SceneNode = ToolSceneNode<CCameraRailObject>;

    // The node the tool moves: a helper under "ReferenceFrame" that the user may parent under a
    // host spline.
    class CCarriageNode : public SceneNode {
    public:
        // A twelve-sided body with a flat top, a keel strip below, a flat back cap and a nose that
        // narrows to a point toward -Z, the direction of travel: 36 vertexes, 68 triangles.
        class CMesh_CarriageNode : public util::CMesh {
        public:
            CMesh_CarriageNode();
        };

        explicit CCarriageNode(CCameraRailObject* owner);

        // The helper under the reference frame at the identity, coloured, with its rotation and speed
        // memories seeded at time 0 and at the current time; 0 without a helper view.
        int createNode() override;
        // The carriage is not moved yet; 1.
        int updateSceneTransform(double t) override;

        util::AVar_Linear<double> currentSpeed;
        util::AVar_Nearest<util::QTransform<double>> qTransMem;
        util::AVar_Linear<double> speedMem;
        util::AVar_Linear<double> dCurrentCarriageSpeed_Avar;
        util::AVar_Linear<double> onSplinePosition;
        util::AVar_Nearest<double> framesAtWaypoint;
        double maxSpeed = 10;
        double inputResponseFactor = 0.1;
        double gravityStrength = 0;
        double bankingFactor = 0;
        double speedMult = 1;
        bool initialized = false;
        double stopTime = 0;
        double delay = 0;
        bool loop = false;
        bool directionForward = true;
        util::AVar_Nearest<bool> stopped;
    };

    // The host spline the carriage is parented to, read through the host's shape snapshots.
    class NodeSpline : public SplineInformation {
    public:
        explicit NodeSpline(CCameraRailObject* owner) : owner(owner) {}
        ~NodeSpline() override = default;

        // Takes the carriage's parent as the spline (none when it is the reference frame) and
        // caches its world transform at the time.
        void update(double time);

        Vector getWorldTangent(double fraction, double time) override;
        Vector getTangent(double fraction, double time) override;
        Vector getWorldPosition(double fraction, double time) override;
        Vector getPosition(double fraction, double time) override;
        double getLength(double time) override;
        double getWorldLength(double time) override;
        bool isSpline(double time) override;

        CCameraRailObject* owner;
        util::Matrix<double> cachedWorldTransform;

    private:
        enum class Read { Position, Tangent, Length };
        // One read of the shape snapshot at the time; false without a node, support or snapshot.
        bool readShape(double fraction, double time, Read read, Vector& vector, double& length);
        bool shapesSupported() const;
        // The message box of the position and tangent reads on a host without shape snapshots.
        void tellNotSupported() const;
        bool isReferenceFrame(CNode* parent) const;
    };

    explicit CCameraRailObject(CreateParam* param);
    CCameraRailObject(const CCameraRailObject&) = delete;
    CCameraRailObject& operator=(const CCameraRailObject&) = delete;

    std::vector<int> getExtensions() override;
    void onStart(double t) override;
    void onEnd(double t) override;
    void onFrame(double t) override;
    void onTimeChange(double t) override;
    // The panel of eight groups and the four inputs; 0.
    int init() override;
    // The reference frame, its down arrow and the carriage; 1 when a helper's transform cannot be
    // set.
    int onCreate() override;
    void onNodeCreate(CNode* created) override;
    void onNodeDelete(CNode* deleted) override;

    // Converts a speed in the selected unit to metres per second, in place.
    void convertUserSpeedToMps(double& value) const;
    void hideAllHelpers();
    void showAllHelpers();

    util::xml::Element customData;
    unidevice::Property* forwardBackwardProperty = nullptr;
    unidevice::Property* startProperty = nullptr;
    unidevice::Property* lookAtTargetProperty = nullptr;
    unidevice::Property* forcedStopProperty = nullptr;
    CNode* referenceFrameNode = nullptr;
    CNode* downDirectionNode = nullptr;
    CInterface::ComboUpdater* waypointComboUpdater = nullptr;
    CInterface::ComboUpdater* speedUnitComboUpdater = nullptr;
    CCarriageNode carriage{this};
    std::vector<std::string> waypointNames;
    std::vector<std::string> speedUnitNames = {"m/s", "cm/s", "km/h", "mph", "inch/s"};
    std::string comboWaypointName;
    std::string currentlySelectedSpeedUnit = "m/s";
    std::string selectedWaypointName = "No Waypoint selected.";
    double waypointTimeDelayD = 0.0;
    double waypointSpeed = 10.0;
    double waypointFrameDelay = 0.0;
    double waypointAccelSoftner = 0.1;
    double waypointBrakeSoftner = 0.9;
    double waypointPercentage = 10.0;
    double waypointTensionOut = 1.0;
    double waypointTensionIn = 1.0;
    double waypointPositionPercentage = 0.0;
    double waypointStartPercentage = 10.0;
    bool waypointGyroMode = false;
    bool waypointYawMode = true;
    double waypointMaxAccel = 100.0;
    double waypointMaxRateOfChange = 2.0;
    double waypointRotRespFactor = 0.1;
    int nrWaypoints = 0;
    bool waypointStopModeOn = false;
    bool waypointLookAtTarget = false;
    bool waypointLookWhenBraking = false;
    bool useSimpleParameters = false;
    bool bInputMode = false;
    bool legacySave = false;
    bool speedUnitMissing = false;
    bool bIsRecording = false;
    bool hideHelpersDuringRecording = false;
    bool helpersHidden = false;
    bool eventsBlocked = true;
    bool loadedFromSave = false;
    NodeSpline spline{this};
    CCurveInformation curveInformation;
    bool useCCurve = true;

protected:
    ~CCameraRailObject() override = default;

private:
    void declarePanel();
    void declareWaypointGroup();
    void declareSelectedWaypointGroup();
    void declareCarriageGroups();
    void registerInputs();
    // The helper at the identity at time 0; false without a snapshot.
    bool placeAtIdentity(CNode* helper);
    void selectReferenceFrame();
    // The carriage, the frame and the arrow, those that exist.
    void showHelpers(bool shown);
    bool hasHostSpline(double t);
};

} // namespace kiv::mrl::addon
