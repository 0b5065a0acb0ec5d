#pragma once

#include "common/ToolSceneNode.h"
#include "common/NodeCallbackRelay.h"
#include "splinespeedcontroller/SplineInformation.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"
#include "sdk/CSnapshot_Shape.h"
#include "sdk/CUndo.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/CMesh.h"
#include "kiv/util/CMesh_Cylinder.h"
#include "kiv/util/DataChunk.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/xml/Element.h"

#include <cstdint>
#include <optional>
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
    using Vector3 = util::Vector3<double>;

    class CWaypointNode;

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
        // One step along the path under speed control, stops and the path's ends included, then
        // the turn and the world transform; 0. Every value of the step before is read before
        // anything is written at t.
        int updateSceneTransform(double t) override;

        // Cuts the state after t + one step, with undo records, and re-derives the waypoints ahead
        // and a stop in progress at t.
        void onCarriageStart(double t);
        // The speed in the speed unit of the stretch that ends at target; the smoothing factor, the
        // stretch's length as a path fraction and the waypoint it comes from are set only when
        // target is listed.
        double getNewSpeedAndSoftnerAndDistance(CWaypointNode* target, double& softener, double& distance,
                                                CWaypointNode*& from);
        // The waypoint ahead at t in the direction of travel; null without waypoints.
        CWaypointNode* getNextWaypoint(double t);
        void setNextWaypoint(double t);
        // Detects that this step passed the target waypoint and begins its stop.
        void updateNextWaypoint(double t);
        // Counts the frames stood at a stop and releases it.
        void updateFramesAtWaypoint(double t);
        // Begins a stop of delay frames (-1: until "Start"); nothing when already stopped at t.
        void activateFrameCountDown(double t, double delay);
        // Appends the ten settings, then the seven histories.
        void onCarriageSave(util::DataChunk& chunk);
        // Binds or creates the carriage's node and reads a chunk that passed the load's checks.
        void onCarriageLoad(const util::DataChunk& chunk);
        double getSplinePosition(double t) const { return onSplinePosition(t); }
        void setSplinePosition(double value, double t) { onSplinePosition.set(t, value); }
        void setNewSpeed(double value, double t) { currentSpeed.set(t, value); }
        // The carriage's world scale at t; (1, 1, 1) without a snapshot.
        Vector3 getScaleVector(double t) const;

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
        CWaypointNode* nextWaypoint = nullptr;
        CWaypointNode* targetWaypoint = nullptr;

        // The waypoint whose stop, driving and turning settings apply to a stretch ending at
        // target: the first one when the simple parameters are on, else target itself.
        CWaypointNode* parameterSource(CWaypointNode* target) const;
        bool simplified() const;

    private:
        // What drives the step: the stretch's smoothing factor and length as a path fraction, the
        // waypoint it comes from and the speeds of the waypoint and of the input, in m/s.
        struct Drive {
            double softener = 0;
            double distance = 0.00001;
            CWaypointNode* from = nullptr;
            double waypointSpeed = 0;
            double inputSpeed = 0;
        };
        // The brake factor on the position's advance, whether it brakes toward a stop, and
        // whether the waypoint ahead stops the carriage (by stop mode or delay).
        struct Brake {
            double factor = 1;
            bool braking = false;
            bool waypointStops = false;
        };
        // The own curve's tangent and second derivative at the carriage, in the world's orientation.
        struct Bend {
            Vector3 tangent;
            Vector3 curvature;
        };
        // What the turn of a step reads from its driving part.
        struct Turn {
            const Drive& drive;
            const Brake& brake;
            const Bend& bend;
            Vector3 up;
            double speed;
            bool onHostSpline;
        };

        bool hostSplineInUse(double t) const;
        Drive driveOf(bool wasStopped);
        // The down arrow's Y axis in the world; (0, 1, 0) without one.
        Vector3 upDirection(double t) const;
        // Zero without an own curve.
        Bend curveBendInWorld(double t);
        Brake brakeOf(double t, bool wasStopped, double distance) const;
        double worldPathLength(double t, bool onHostSpline);
        // Both speed filters toward the target; the carriage's speed.
        double filterSpeed(double t, bool wasStopped, double target, const Drive& drive);
        // Holds the position at a stop and wraps or halts it at the path's ends.
        void holdAndWrap(double t, bool waypointStops);
        // Turns the carriage toward the path, a target or upright, with banking, and writes its
        // world transform at its place on the path; nothing without a snapshot.
        void turnAndPlace(double t, const Turn& turn);
        // The wanted direction in the path's frame; tangent is set when it follows the path.
        Vector3 wantedDirection(double t, const Turn& turn, bool lookAt, const util::Matrix<double>& pathWorld,
                                bool& tangent);
        // The bank for the step's sideways curvature and speed: a roll in radians, right-handed
        // about the direction of travel.
        double bankAngleOf(const Turn& turn) const;

        // An input's value; 0 before the inputs are registered.
        static double inputOf(const unidevice::Property* input);
        void release(double t);
        double stepLength() const;
    };

    // A place on the path with the driving parameters of the stretch after it: a disc marker under
    // the reference frame and a look-at target cube under the marker. Its nodes may leave and come
    // back with the host's undo; it rebinds them by name through its callbacks.
    class CWaypointNode final : public SceneNode, public CInterface::Callback {
    public:
        // A twelve-sided disc around Z, radius 1, half a unit thick: 26 vertexes, 48 triangles.
        class CMesh_WaypointMarker : public util::CMesh_Cylinder {
        public:
            CMesh_WaypointMarker();
        };

        // Creates the nodes, coloured by stop and delay, 3.5 times the carriage's Z scale ahead of
        // the waypoint before index or of the carriage, keyed now and one step later. The waypoint
        // is added to no list.
        CWaypointNode(CCameraRailObject* owner, int index, const std::string& name, double speed,
                      bool stopModeOn, bool lookAtTarget, bool lookWhenBraking, bool gyroMode, bool yawMode,
                      double maxAccel, double maxRateOfChange, double rotRespFactor, double accelSoftner,
                      double brakeSoftner, double brakePercentage, double tension_in, double tension_out,
                      double frameDelay, double onSplinePosition);
        // A waypoint from a saved chunk that passed the load's checks, with the owner's panel values
        // where the chunk lacks a value; its nodes bound by name or made anew. It adds itself to the
        // owner's list.
        CWaypointNode(CCameraRailObject* owner, const util::DataChunk& chunk);
        CWaypointNode(const CWaypointNode&) = delete;
        // How far ahead of the carriage, or of the waypoint before it, a new waypoint is placed, in
        // units of the carriage's Z scale.
        static constexpr double spacing = 3.5;
        CWaypointNode& operator=(const CWaypointNode&) = delete;

        // The marker and its target; 0 without the marker or its helper view.
        int createNode() override;
        // The target cube under the marker; 0 without the node or its helper view.
        int createTargetNode();
        // Both nodes through the host; 1.
        int deleteNode() override;
        // A waypoint is placed by the user and the snapping operations, not per frame; 1.
        int updateSceneTransform(double t) override;
        // Frees the waypoint, which no callback reaches afterwards; no host call.
        void destroyMe();
        // The waypoint's name, and its nodes' names where the host can rename them; their labels
        // too when relabel is set.
        void renameWaypoint(const std::string& newName, bool relabel = true);
        Vector3 getTargetWorldPosition(double time) const;
        void setTargetWorldPosition(const Vector3& position, double time);
        void onNodeCreate(CNode* created) override;
        void onNodeDelete(CNode* deleted) override;
        // The marker's colour by stop mode first, or by delay first (a delay shows over a stop).
        void colourStopFirst();
        void colourDelayFirst();
        void onWaypointSave(util::DataChunk& chunk);
        std::string targetName() const;

        int currentIndex;
        CNode* target = nullptr;
        double onSplinePosition;
        double speed;
        bool stopModeOn;
        bool lookAtTarget;
        bool lookWhenBraking;
        double frameDelay;
        double accelSoftner;
        double brakeSoftner;
        double brakePercentage;
        double initTime = 0;
        double tension_in;
        double tension_out;
        double rotRespFactor;
        double maxRateOfChange;
        double maxAccel;
        bool gyroMode;
        bool yawMode;

    private:
        ~CWaypointNode() = default;
        // Components 0 to 255, solid.
        void setColor(double red, double green, double blue);
        void placeAhead(int index);
        // The marker bound by the saved name, else made anew on the path at its saved place; the
        // target likewise.
        void bindOrCreateNodes(const std::string& markerName, const std::string& savedTargetName);

        NodeCallbackRelay* relay;
    };

    // Moves a waypoint from one list to the other at once; undo moves it back. It never frees the
    // waypoint.
    class WaypointUndo : public CUndo {
    public:
        using List = std::vector<CWaypointNode*>;

        WaypointUndo(CCameraRailObject* owner, List* into, List* from, CWaypointNode* waypoint);

        void undo(bool really) override;
        void redo() override;

        CCameraRailObject* owner;
        bool undone = false;
        List* into;
        List* from;
        CWaypointNode* waypoint;

    protected:
        ~WaypointUndo() override = default;

    private:
        void moveIn();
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

    // Custom data out (44) and in (45), and the after-create step (42); every code answers 0.
    std::intptr_t execute(int code, void* argument) override;
    std::vector<int> getExtensions() override;
    void onStart(double t) override;
    void onEnd(double t) override;
    void onFrame(double t) override;
    void onTimeChange(double t) override;
    // The panel of eight groups and the four inputs; 0.
    int init() override;
    // The reference frame, its down arrow, the carriage and the waypoints of the custom data; 1 when
    // a helper's transform cannot be set.
    int onCreate() override;
    // 1, changing nothing, for save data that does not read back whole.
    int onLoad() override;
    int onSave() override;
    void onNodeCreate(CNode* created) override;
    void onNodeDelete(CNode* deleted) override;
    void onEvent(const std::string& label) override;

    // The waypoints and the own curve's options as readable elements.
    util::xml::Element getCustomData();

    // Orders the waypoints by path position on a host spline, else by index, renames them by
    // place and refreshes the combo and the panel. While the host undoes or redoes a step it puts
    // the labels back itself, so relabel is then clear.
    void sortWaypoints(bool relabel = true);
    void updateWaypointNames(bool relabel = true);
    static bool compFunction(CWaypointNode* a, CWaypointNode* b);
    static bool compFunctionPosition(CWaypointNode* a, CWaypointNode* b);
    // The waypoint the combo names; null when none.
    CWaypointNode* getSelectedWaypoint();
    // Copies the selected waypoint's parameters to the panel, or the panel's to it.
    void updateWaypointDlg(bool toPanel);

    // The own curve through the waypoints, shown as "VexloCurve"; false below two waypoints.
    bool createCCurveWithWaypoints(double time);
    // The own curve's points at time: one per waypoint, in the reference frame.
    std::vector<CCurveInformation::Point> ownCurvePoints(double time);
    // A loaded tool whose own curve was built has its curve node back but not the curve's points:
    // they come again from the waypoints, which lie on the curve, with no scene change.
    void refitLoadedCurve(double time);
    void snapWaypointsToCCurve(double time, bool orient, bool flag);
    void snapCarriageToCCurve(double time, bool flag);
    void snapWaypointsToSpline(double time, bool orient, bool findClosest);
    void snapCarriageToSpline(double time, bool toStart, bool keepRotation);
    // The path fraction closest to the node; 0 when the host lends no shape of the spline.
    double getClosestSplinePoint(CNode* target, double time);

    // A node's world transform at the time; identity without a node or snapshot.
    util::Matrix<double> worldTransformOf(CNode* node, double time) const;
    // Writes it; nothing without a snapshot.
    void setWorldTransformOf(CNode* node, double time, const util::Matrix<double>& world) const;

    // Converts a speed in the selected unit to metres per second, in place.
    void convertUserSpeedToMps(double& value) const;
    void hideAllHelpers();
    void showAllHelpers();

    // The most waypoints custom data may make; each makes two scene nodes.
    static constexpr std::size_t maxCustomWaypoints = 1000;
    static constexpr const char* curveNodeName = "VexloCurve";
    // The panel's ranges of the speeds, the speed multiplier and the gravity; the motion holds a
    // loaded or driven value to them too, so the target speed is always a number.
    static constexpr double highestSpeed = 1000;
    static constexpr double highestSpeedMultiplier = 1000;
    static constexpr double strongestGravity = 10000;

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
    std::vector<CWaypointNode*> waypoints;
    std::vector<CWaypointNode*> removedWaypoints;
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
    // Frees every waypoint once, cuts the callbacks the host may still hold and hands back the node
    // the spline adapter holds; no host call.
    ~CCameraRailObject() override;

private:
    void declarePanel();
    void declareWaypointGroup();
    void declareSelectedWaypointGroup();
    void declareCarriageGroups();
    void registerInputs();
    // The helper at the identity at time 0; false without a snapshot.
    bool placeAtIdentity(CNode* helper);
    // "ReferenceFrame" and "DownDirection", bound by name when found, else made; both left out of
    // the recorded animation. False when a new one cannot be placed.
    bool bindOrCreateHelpers();
    // The waypoints of the custom data, the first maxCustomWaypoints of them.
    void createCustomDataWaypoints();
    void afterCreate();
    void applyCustomCurveSettings();
    void selectReferenceFrame();
    // The carriage, the frame and the arrow, those that exist.
    void showHelpers(bool shown);
    bool hasHostSpline(double t);
    // Up: the down arrow's Y axis at the time carried into the path's frame.
    Vector3 upVectorIn(const util::Matrix<double>& pathWorld, double time) const;
    void buildCurveNode();
    // The closest fraction on the carriage's spline, or on the own curve without a parent; none
    // when the host lends no shape of the parent.
    std::optional<double> closestSplinePoint(CNode* target, double time);
    static double closestOnShape(CSnapshot_Shape& shape, const Vector3& goal);
    util::Matrix<double> localTransformOf(CNode* node, double time) const;
    // Writes the matrix, with the node's scale, at the waypoint's creation time and one step later.
    void keyWaypoint(CWaypointNode& waypoint, util::Matrix<double> world, const Vector3& scale);
    void createNewWaypoint();
    void removeCurrentWaypoint();
    void placeCarriage(bool toStart);
    void makeAllWaypointsEqualToFirst();
    void removeCurve();
    void editSelectedWaypoint(const std::string& label);
    std::string firstFreeWaypointName() const;
    // "Waypoint" and the number, two digits at least.
    static std::string waypointName(int number);
    // Visits each pair of a panel copy and the waypoint's field it stands for, as member pointers.
    template <typename Visit> static void forEachParameter(Visit visit);
    // Every driving parameter; not the name, the index or the path position.
    static void copyParameters(const CWaypointNode& from, CWaypointNode& to);
    double pathLengthNow(double now);

    // What the curve node's callbacks reach while the object lives.
    NodeCallbackRelay* curveRelay;
};

} // namespace kiv::mrl::addon
