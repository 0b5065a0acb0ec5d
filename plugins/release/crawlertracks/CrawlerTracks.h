#pragma once

#include "common/ClosedLoop.h"
#include "common/bullet/CBulletPhysics.h"
#include "common/bullet/triMeshStorage.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/CMesh.h"
#include "kiv/util/DataChunk.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"
#include "kiv/util/xml/Element.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon {

// The caterpillar-track rig: the "Frame" helper that carries the rig, its wheels, the template step
// that sizes the track's steps, and the helpers showing the gravity and the track's direction.
// Destroying it frees what it holds and makes no host call: its nodes stay in the scene and go with
// the core's deletion of the instance.
class CrawlerTracks : public CCamera, public CInterface::Callback {
public:
    using Matrix = util::Matrix<double>;
    using Vector3 = util::Vector3<double>;

    // A wheel the track runs round (or a support wheel pressing on it): a helper under the Frame
    // showing a small cylinder on the x axis. The wheel is its node's callback, so it learns when an
    // undo or redo takes the node away or brings it back.
    class Wheel final : public CInterface::Callback {
    public:
        // The closed twelve-sided cylinder of radius 2 and width 1.8 about the x axis: 26 vertexes,
        // 48 triangles.
        class CMesh_WheelMesh : public util::CMesh {
        public:
            CMesh_WheelMesh();
        };

        // A new wheel with its node: the drive wheel at its fixed place, any other 1.8 units along
        // the local z axis of the wheel it follows. The caller enters it into a list.
        Wheel(CrawlerTracks* owner, const std::string& name, double radius, bool staticWheel, bool innerWheel,
              bool trackWheel, double t);
        // A wheel bound to the node its saved record names, with the record's radius and kinds; a kind
        // the record lacks is tracked when trackedUnlessSaid. Without the node the user is told and
        // the wheel has no node: the caller enters it in neither list.
        Wheel(CrawlerTracks* owner, const util::DataChunk& record, bool trackedUnlessSaid);
        // Whether a wheel restored from a "wheels" record carries the track on a node the host has.
        static bool restoresTrackedWheel(CInterface& host, const util::DataChunk& record);
        Wheel(const Wheel&) = delete;
        Wheel& operator=(const Wheel&) = delete;

        // The "wheel" or "supportWheel" record, under the node's name also while the node is away.
        util::DataChunk save(const char* kind) const;
        // Bound to the node of its name, or to none while the host has no such node. A node that a
        // reopened scene brought back carries no callback, so an undo or redo that takes it away or
        // brings it back goes unheard: the rig rebinds before it reads its wheels.
        void rebind();
        // The drive wheel's node stays out of the recorded animation, so that its own animation turns
        // it in a take, until "Forward/Backward" turns it: from then on the take keys it. A reopened
        // scene has forgotten this, so the load asks again.
        void recordOnlyWhenTurned();
        void createNodeWheel(const std::string& name, const Matrix& world, double t);
        // The wheel's kinematic body in the world, replacing the one it had: a cylinder on x as wide
        // as a step and as round as the wheel, in the Frame's units. None without a world; without
        // a node the user is told.
        void createWheelActor(double t, int unused);
        // Takes the body out of the world and frees it with its motion state and shape.
        void removeFromScene();
        // The radius in world units: scaled by the node's world y scale.
        double getRadius(double t);
        // Identity without node or snapshot; the setters then do nothing. At the time of a held pose,
        // that pose.
        Matrix getNodeWorldTransform(double t);
        Matrix getNodeTransform(double t);
        void setNodeWorldTransform(double t, const Matrix& world);
        void setNodeTransform(double t, const Matrix& local);
        // The world transform of the node's parent; identity without node or parent.
        Matrix getParentWorldTransform(double t);

        void onNodeDelete(CNode* deleted) override;
        void onNodeCreate(CNode* created) override;
        // Frees the wheel; its node stays in the scene.
        void destroyMe();

        CrawlerTracks* owner;
        btRigidBody* body = nullptr;
        // The name the node was made with, which getNode and the template data know it by.
        std::string name;
        Matrix localTransform;
        // A world pose the take gave the wheel in a sub-frame it does not key: the scene shows it
        // only from the next key on, so the rig reads it from here.
        struct HeldPose {
            double time;
            Matrix world;
        };
        std::optional<HeldPose> held;
        CNode* node = nullptr;
        bool staticWheel;
        bool innerWheel;
        bool trackWheel;
        double radius;

    private:
        ~Wheel() = default;
        // What the body reads; freed after it.
        std::unique_ptr<btCylinderShapeX> bodyShape;
        // The world matrix a new wheel of that name gets.
        Matrix placement(const std::string& name, double t) const;
        CInterface& host() const { return *owner->host; }
    };

    class Track;
    class WheelUndo;
    class TrackRecord;
    class BulletTrackCreationUndo;
    class BulletTrackRemovalUndo;

    // The tangent from one wheel's track line to the next one's, in the drive wheel's space.
    struct Segment {
        Vector3 dir;
        Vector3 normal;
        Vector3 offsetA;
        Vector3 offsetB;
    };

    // The step's box, 5 × 0.1 × 0.84 about the origin: 8 corners, 12 triangles wound outward.
    class CMesh_StepMesh : public util::CMesh {
    public:
        CMesh_StepMesh();
        // The box as the template step and every step show it: 1.0125 × 0.045 × 0.378.
        static util::CMesh asShown();
    };

    // The most steps a track is laid with.
    static constexpr int mostSteps = 1000;

    explicit CrawlerTracks(CreateParam* param);

    std::intptr_t execute(int code, void* argument) override;
    std::vector<int> getExtensions() override;
    void onTimeChange(double t) override;
    // Registers "Forward/Backward" and declares the panel.
    int init() override;
    int onCreate() override;
    // The settings, wheels and track as one save tree.
    int onSave() override;
    // The helpers found by name (or an older one) or made anew, the settings of the tree's version,
    // the world rebuilt with them, then the wheels and the track bound to their nodes. Refused, with
    // nothing changed, for a tree that does not parse or whose "wheels" bring back no tracked wheel.
    int onLoad() override;
    // The action of the panel's control of that label; nothing while recording.
    void onEvent(const std::string& label) override;

    // A take: the world built afresh at the start from the scene and the steps' recorded velocities;
    // every frame cut into sub-frames in which the wheels follow the scene, the steps engage on the
    // drive wheel and the world steps; the steps keyed on the frame (or every sub-frame).
    void onStart(double t) override;
    void onFrame(double t) override;
    void onEnd(double t) override;
    // Couples step index to the drive wheel, releases it or leaves it free at sub-frame time t,
    // and keys its node unless skipNode.
    void solveStepJoint(double t, int index, bool skipNode);
    // The world stepped "Flaccidity Reduction" times by dt; nothing without a world.
    void startPhysics(double dt);

    // A fresh world with the wheels aligned and a new track of "Number of Steps" laid at t; the
    // world stays without track when the track is refused.
    void bringNodesToLife(double t);
    // Every tracked wheel after the drive wheel moved into the drive wheel's plane and turned as it
    // is, keeping its own scale; an outer second wheel too near the drive wheel is pushed out.
    void alignWheels(double t);

    // The "TemplateStep" helper under the Frame at that placement in the Frame's units; null,
    // after telling the user, when the host makes none.
    CNode* createTemplateStep(const Matrix& local, double t);
    // Builds the world anew in the Frame's space, after taking out the ground: the solver iterates
    // "Accuracy" times, and gravity pulls along the GravityDirection node's -y at t by "Gravity"
    // over the squared accuracy; no gravity without the node's snapshot.
    void createScene(double t);
    // A new world with that gravity and solver iterations, after the wheels (removed ones too) and
    // the ground left the old one, so that no owner keeps a body its teardown freed.
    void buildWorld(const btVector3& gravity, int iterations);
    // The ground as a kinematic box whose top face lies on the scene's ground plane, or as the
    // mesh (world sized, placed by world) brought into the Frame's units; either replaces the
    // ground there was and is stored in `ground`. Null, with no ground, without a world or for a
    // mesh without a whole triangle.
    btRigidBody* createGroundPlane();
    btRigidBody* createGroundMesh(const Matrix& world, const util::CMesh& mesh);
    // Every wheel's body made anew, tracked wheels first.
    void createActorWheels(double t, int n);
    // Every wheel's body, removed wheels' too, out of the world and freed.
    void removeWheelsFromScene();
    // Every wheel, removed wheels too, bound again to the node of its name.
    void rebindWheels();
    // Takes the ground out of the world and frees it with its shape; nothing without a ground.
    void removeGroundFromScene();
    // A joint that holds a and b in their present relative pose, added to the world without
    // collisions between them; the caller owns it.
    btGeneric6DofConstraint* createFixedJoint(btRigidBody* a, btRigidBody* b);
    // The space the rig's physics works in: the Frame's world matrix at t (the identity without the
    // node or its snapshot) scaled back by the unit of the scene the Frame was made in, so that it
    // is the same in a scene of any unit and stays so when the scene's unit changes.
    Matrix getFrameWorldTransform(double t);
    // The host's local lengths in one unit of the scene's length; 1 when the host answers none.
    double localLengthsPerSceneUnit();
    // A local matrix under the Frame for a placement given in the Frame's own units.
    Matrix underFrame(const Matrix& local);
    // The host's local lengths in one unit of the scene the Frame was made in.
    double frameUnit = 1;

    // A step's width, thickness and length in world units, from the template step's world scale;
    // the unscaled size without its node or snapshot.
    Vector3 getTrackDimensions(double t);
    // "Gap Between Steps" in world units.
    double getGlobalTrackGap(double t);
    // The tangent segment from a's track line to b's; false, with a zero dir, for two wheels with
    // one centre.
    bool getDirections(Wheel* a, Wheel* b, Vector3& dir, Vector3& normal, Vector3& offsetA, Vector3& offsetB,
                       double t);
    // The length of the closed track round the tracked wheels: segments and arcs.
    double calculateTrackLength(double t);
    // The track's path in the drive wheel's space from where it leaves the drive wheel: a segment
    // and the arc it reaches per tracked wheel, the drive wheel's arc last; a whole turn round a
    // lone tracked wheel from its +y; empty without a tracked wheel.
    std::vector<ClosedLoopPiece> measureTrackLoop(double t);
    // The steps that fit the track with the present gap.
    int calculateNrSteps(double t);
    // The gap that fits "Number of Steps"; unchanged, after telling the user, for a single step.
    double calculateGap(double t);
    double getInFrameTrackGap(double t);
    // A new track laid round the wheels with the gap that fits; null, after telling the user, for
    // fewer than two steps or two tracked wheels with one centre.
    Track* createTrack(double density, double damping, double t);
    // A dynamic box step at the world matrix with the given size and mass in the world; null
    // without a world.
    btRigidBody* createStep(const Matrix& world, const Vector3& dim, double mass);
    // Refresh every step's saved records from its body, or rebuild every body from them.
    void saveTrack();
    void loadTrack();
    // The handle undo records watch: it expires when the rig is freed.
    std::weak_ptr<const bool> liveness() const { return alive; }

    // The "customdata" element a template of this rig stores.
    util::xml::Element getCustomData() const;

    unidevice::Property* forwardBackwardInput = nullptr;
    CBulletPhysics physics{100000, 8};
    btRigidBody* ground = nullptr;
    Wheel* driveWheel = nullptr;
    Track* track = nullptr;
    CNode* templateStepNode = nullptr;
    CNode* gravityDirectionNode = nullptr;
    CNode* frameNode = nullptr;
    CNode* trackDirectionNode = nullptr;
    double rotationInput = 5.0;
    std::vector<Wheel*> wheels;
    std::vector<Wheel*> removedWheels;
    std::vector<Wheel*> supportWheels;
    std::vector<Wheel*> removedSupportWheels;
    bool staticWheel = true;
    bool innerWheel = true;
    bool trackWheel = true;
    bool bulletInitialized = false;
    bool afterCreatePending = true;
    bool loadedFromSave = false;
    bool setSubFrames = false;
    bool oldSaveLayout = false;
    double trackDensity = 10.0;
    double trackDamping = 2.0;
    double trackTransDamping = 1.0;
    double trackGap = 0.0;
    double gravity = 40.0;
    double trackTwistDamping = 1.0;
    int nrSteps = 14;
    int trackAccuracy = 8;
    int trackIterations = 1;
    int subFrames = 10;
    double flaccid = 0.01;
    double transFlaccid = 1.5;
    double twistFlaccid = 0.5;
    double trackFriction = 1.0;
    Vector3 templateStepDimensions{1.0125, 0.045, 0.378};
    util::xml::Element customData;
    bool hideHelpers = false;
    bool hideHelpersDuringRecording = false;
    bool hideTrackText = false;
    bool recording = false;
    bool driveWheelWasVisible = false;
    bool templateStepWasVisible = false;
    bool gravityDirectionWasVisible = false;
    bool firstStepWasVisible = false;
    bool frameWasVisible = false;
    bool trackDirectionWasVisible = false;
    // The user heard in this take that a step has no body.
    bool missingStepsTold = false;
    // Where and when an input-driven turn of the drive wheel began, keyed with the turn's first key so
    // that the curve leads from the pose the wheel had.
    std::optional<std::pair<double, Matrix>> driveTurnStart;

protected:
    ~CrawlerTracks() override;

private:
    // The shape as the ground, a kinematic body at that start in the Frame's space; it becomes
    // `ground`.
    btRigidBody* addKinematicGround(std::unique_ptr<btCollisionShape> shape, const btTransform& start);
    void declareWheelCreation();
    // A "Track Properties" spinner: what the panel shows and what a loaded value is held to.
    struct SettingRange {
        const char* label;
        double CrawlerTracks::*field;
        double least, most, step;
        const char* help;
    };
    static const std::vector<SettingRange>& trackProperties();
    void declareTrackProperties();
    void declareFlaccidity();
    void declareTrackCreation();
    // After the core made the rig: a template's rig lays its track anew, an old save's rig takes
    // the new settings.
    void afterCreate();
    void resetTrackProperties();
    util::DataChunk saveSettings() const;
    // The user is told when a saved setting is no number; it keeps its value.
    void loadSettings(const util::DataChunk& root);
    void loadFrameUnit(const util::DataChunk& root);
    void holdTrackProperties();
    // The helper of that name or its older one into helper, or one made by create; kept out of the
    // animation.
    void bindHelper(CNode*& helper, const char* name, const char* olderName, void (CrawlerTracks::*create)());
    void recreateFrame();
    void recreateTemplateStep();
    void restoreWheels(const util::DataChunk& records, bool tracked);
    void createTrackEvent();
    void addWheelEvent(bool tracked);
    void removeWheelEvent(bool tracked);
    void removeTrackEvent();
    void changeStepCountEvent(int change);
    void selectAllSteps();
    void hideHelpersEvent();
    // The node shown or hidden; nothing without one.
    static void setShown(CNode* node, bool shown);
    // The wheel's world matrix with the drive wheel's turn, its own scale and that position in
    // the drive wheel's space.
    Matrix alignedWith(const Matrix& drive, const Matrix& wheel, const Vector3& position) const;
    void hideForRecording();
    void showAfterRecording();
    // The world made anew with the take's gravity and every step's body rebuilt at its node.
    void rebuildWorldForTake(double t);
    void warnOfFrameScale(double t);
    void restartSteps(double t);
    void chooseGround(double t);
    void runSubFrame(double ti, double dtSub, bool writeKeys);
    // "Forward/Backward" turns the drive wheel by its frame's share in every sub-frame, keyed as the
    // sub-frame says; gives the wheel's world pose before the sub-frame's share, none while the
    // input is 0 and the scene turns the wheel.
    std::optional<Matrix> driveFromInput(double ti, double dtSub, bool writeKeys);
    void forgetDriveTurn();
    // Turns the wheels that follow the drive wheel by the drive wheel's turn over the sub-frame (its
    // angle about x) and places every wheel's body.
    void followDriveWheel(double driveAngle, double ti, double dtSub, bool writeKeys);
    // What the wheels of both lists read of the scene in a sub-frame, read once for them all.
    struct WheelsScene {
        double driveScale;
        Matrix frameInverse;
        Matrix frameNodeWorld;
    };
    // The wheels of the list from index first on.
    void followDriveWheel(const WheelsScene& scene, std::vector<Wheel*>& list, std::size_t first,
                          double driveAngle, double ti, double dtSub, bool writeKeys);
    void turnWheel(Wheel& wheel, double angle, double ti, double dtSub, bool writeKeys);
    // The contacts the world keeps with the drive wheel and the wheels that turn with it, dropped.
    void forgetTurningWheelContacts();
    void placeGround(double ti);
    // The take's gravity along that direction.
    btVector3 takeGravity(const Vector3& direction) const;
    // At the take's end: every drive-wheel joint freed, the TemplateStep's children copied under the
    // steps.
    void releaseStepsAndDressThem();
    // True when the node is the Frame.
    bool isFrame(CNode* node) const;
    // What the coupling of every step in a sub-frame reads of the scene, read once for them all.
    struct CouplingScene {
        Matrix frame;
        Matrix frameInverse;
        Matrix drive;
        Matrix driveInverse;
        Vector3 stepScale;
        // From the drive wheel's centre toward the second and the last wheel; unused with one wheel.
        Vector3 towardSecond;
        Vector3 towardLast;
    };
    CouplingScene couplingScene(double t);
    void solveStepJoint(const CouplingScene& scene, double t, int index, bool skipNode);
    // A step on the drive wheel: held there by a fixed joint, keyed with the wheel's velocity.
    void engageStep(const CouplingScene& scene, int index, double t, bool skipNode);
    // The step's node set to the pose with that scale unless skipNode; its velocities keyed at t.
    void keyStep(int index, Matrix pose, const Vector3& scale, double t, bool skipNode,
                 const btVector3& linear, const btVector3& angular);
    // The TemplateStep's world scale at t; zero without its snapshot.
    Vector3 templateStepScale(double t);
    btVector3 driveWheelVelocity() const;
    // The pose with its position moved into the drive wheel's plane.
    static Matrix inDriveWheelPlane(const Matrix& pose, const CouplingScene& scene);
    // The world pose in the Frame's space, where the bodies live.
    static btTransform bodyPose(const Matrix& pose, const CouplingScene& scene);
    void createFrame();
    void createTemplateWheels();
    void createGravityDirection();
    void createTrackDirection();
    // The index of the next tracked wheel after index, wrapping; index itself when there is none.
    std::size_t nextTrackedWheel(std::size_t index) const;
    Segment segment(std::size_t from, std::size_t to, double t);
    // Walks the closed path round two or more tracked wheels from the drive wheel: for each tracked
    // wheel i, the segment to the next tracked wheel j and the angle the track wraps round j, in
    // wheel order. False, visiting nothing, when only the wheel at lone carries the track.
    bool walkTrackLoop(double t, const std::function<void(std::size_t i, std::size_t j, const Segment& arriving,
                                                          double wrap)>& visit,
                       std::size_t& lone);
    // Tells the user and answers true when two tracked wheels share one centre.
    bool refusesCoincidentWheels(double t);
    std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);

    // What the ground body reads: the mesh's arrays, then its shape, which goes first.
    std::unique_ptr<triMeshStorage> groundMesh;
    std::unique_ptr<btCollisionShape> groundShape;
};

} // namespace kiv::mrl::addon
