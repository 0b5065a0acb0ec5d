#pragma once

#include "crawlertracks/CrawlerTracks.h"
#include "crawlertracks/StepRecords.h"

#include "common/NodeCallbackRelay.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/DataChunk.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

// The closed chain of steps round the wheels. Its steps are chained by locked but soft joints that
// the take start makes; the track owns both.
class CrawlerTracks::Track {
public:
    // One link of the track: a box body in the world and a helper node under the Frame named
    // "step" and its index. The step hears through a relay when an undo takes the node or gives it back.
    class Step final : public CInterface::Callback {
    public:
        // A new step at the world matrix with its node; the body (which it owns) is not null.
        Step(CrawlerTracks* owner, int index, const Matrix& world, btRigidBody* body,
             btTypedConstraint* driveWheelJoint);
        // A step bound to its node from a saved "step" record; its body rebuilt from the saved
        // records while the rig has a world, or made fresh at the node's pose when either record is
        // missing or damaged. A name with no node leaves it without node or body.
        Step(CrawlerTracks* owner, const util::DataChunk& record, const Vector3& dim);
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

        // The "step" record of the step's name (empty without node), its two body records as the
        // last refresh left them, and its recorded velocities.
        util::DataChunk save() const;
        // Refreshes both records from the live body; nothing without one.
        void saveActorToDesc();
        // Replaces the body by one built from the records, with a box of dim in the Frame's units.
        void createActorFromDesc(const StepConstructionRecord& construction, const CBulletBodyState& state,
                                 Vector3 dim);
        // The drive-wheel joint, then the body, out of the world and freed.
        void removeFromScene();
        // The node's children first, then the node.
        void destroyNodeWithChildren(CNode* parent);
        void destroyMe();

        // Identity without node or snapshot; the setter then does nothing.
        Matrix getNodeWorldTransform(double t);
        Matrix getNodeTransform(double t);
        void setNodeWorldTransform(double t, const Matrix& world);

        void onNodeDelete(CNode* deleted) override;
        void onNodeCreate(CNode* created) override;

        CrawlerTracks* owner;
        // The node's name, by which the undo records find the step again.
        std::string name;
        CNode* node = nullptr;
        btRigidBody* body = nullptr;
        StepConstructionRecord stepDescInfo;
        CBulletBodyState stepBodyDescInfo;
        btTypedConstraint* driveWheelJoint = nullptr;
        bool attachedToDriveWheel = false;
        util::AVar_Linear<Vector3> linVelocity;
        util::AVar_Linear<Vector3> angVelocity;

    private:
        friend class Track;
        ~Step();
        void createNode(const Matrix& world);
        // From the byte images of the two saved body records.
        void restoreBody(const std::vector<std::uint8_t>& construction,
                         const std::vector<std::uint8_t>& state, const Vector3& dim);
        CInterface& host() const { return *owner->host; }
        // What the node's callback reaches; cut when the step goes, as the host may keep the node.
        NodeCallbackRelay* relay;
    };

    // Lays nrSteps steps one path length over nrSteps apart along the closed path round the tracked
    // wheels, the last where the path leaves the drive wheel. Laying stops at a step that gets no
    // body; gap is kept as the track's own.
    Track(CrawlerTracks* owner, double density, double gap, int nrSteps, double t);
    // The track of a saved "track" record, its steps bound to their nodes; no joints yet.
    Track(CrawlerTracks* owner, const util::DataChunk& record);
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    // A locked but soft joint from a to b one pitch ahead, added to the world; null without one.
    btGeneric6DofSpring2Constraint* create6DOFJoint(btRigidBody* a, btRigidBody* b);
    // The joints made anew: one from each step to the next, the last closing the loop; a pair
    // without both bodies is skipped and a track of fewer than two steps gets none.
    void createJoints();
    // The "track" record: the laying values, then a "step" record per step in track order.
    util::DataChunk save() const;
    void saveTrackActorsToDesc();
    void createTrackActorsFromDesc();
    // Every joint, then every step's body, out of the world and freed.
    void removeFromScene();
    // The joints that hold that body, out of the world and freed, before the body goes.
    void removeJointsWith(const btRigidBody* body);
    void removeCNodes();
    void destroyMe();
    // Frees the track, its joints and its steps' bodies; the step nodes stay in the scene.
    void discard();

    // The handle the undo records watch: it expires when the track is freed.
    std::weak_ptr<const bool> liveness() const { return alive; }

    CrawlerTracks* owner;
    double density = 0;
    double gap = 0;
    int nrSteps = 0;
    Vector3 dim;
    std::vector<Step*> steps;
    std::vector<btTypedConstraint*> joints;

private:
    ~Track() = default;
    void removeJoints();
    // A step at that world matrix, or false after telling the user when the world makes no body.
    bool addStep(const Matrix& world, int& counter, const char* failure);
    std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
};

} // namespace kiv::mrl::addon
