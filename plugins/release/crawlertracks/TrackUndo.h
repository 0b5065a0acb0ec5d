#pragma once

#include "crawlertracks/Track.h"

#include "sdk/CUndo.h"

#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

// The move of one wheel between a live list and a removed list of the rig. The record watches the
// rig and does nothing once it is gone.
class CrawlerTracks::WheelUndo : public CUndo {
public:
    // Moves the wheel from source to target.
    WheelUndo(CrawlerTracks* owner, std::vector<Wheel*>& target, std::vector<Wheel*>& source, Wheel* wheel);

    void undo(bool first) override;
    void redo() override;

private:
    std::weak_ptr<const bool> ownerAlive;
    bool undone = false;
    std::vector<Wheel*>* target;
    std::vector<Wheel*>* source;
    Wheel* wheel;
};

// What the two track records share: taking the track and the world down, bringing them back, and
// the held track, which exactly one owner frees. Both watch the rig and the held track and do
// nothing once either is gone.
class CrawlerTracks::TrackRecord : public CUndo {
protected:
    // The record owns its held track while its undone state equals ownedWhileUndone.
    TrackRecord(CrawlerTracks* owner, bool ownedWhileUndone);
    // Frees the held track while this record owns it and the rig does not hold it.
    ~TrackRecord() override;

    // The track's bodies saved and taken out (and, if asked, its step nodes destroyed), the track
    // held here, then the wheels, the ground and the world taken down.
    void takeDown(bool destroyStepNodes);
    // A world built from what the take-down stored, the held track given back with its bodies
    // rebuilt; false, doing nothing, while the rig holds another track.
    bool bringBack();
    bool ownerGone() const { return ownerAlive.expired(); }

    CrawlerTracks* owner;
    Track* heldTrack = nullptr;
    bool undone = false;

private:
    std::weak_ptr<const bool> ownerAlive;
    std::weak_ptr<const bool> heldTrackAlive;
    bool ownedWhileUndone;
    btVector3 storedGravity{0, 0, 0};
    int storedIterations = 0;
    bool storedWorld = false;
};

// The creation of the track and its world; the record owns the track while the creation is undone.
// Laying the track set "Gap Between Steps" to the gap that fits it: the undo gives back the gap from
// before, which the track brought back by an undone removal was laid with and its joints hold it to.
class CrawlerTracks::BulletTrackCreationUndo : public TrackRecord {
public:
    // Made once the track is laid, with the rig's gap from before.
    BulletTrackCreationUndo(CrawlerTracks* owner, double gapBefore)
        : TrackRecord(owner, true), gapBefore(gapBefore), gapAfter(owner->trackGap) {}

    void undo(bool first) override;
    void redo() override;

private:
    void setGap(double gap);

    double gapBefore;
    double gapAfter;
};

// The removal of the track and its world; the record owns the track while the removal stands.
class CrawlerTracks::BulletTrackRemovalUndo : public TrackRecord {
public:
    explicit BulletTrackRemovalUndo(CrawlerTracks* owner) : TrackRecord(owner, false) {}

    // Performs the removal, step nodes included.
    void removeTrack();
    void undo(bool first) override;
    void redo() override;
};

// A take's effect on one step: its velocities and pose at the take's start, and at the undo. The
// step is found again by its node's name each time, so a body rebuilt in between is the one set.
template <typename StepPointer> class BulletActorRecordingUndo : public CUndo {
public:
    BulletActorRecordingUndo(CrawlerTracks::Track& track, StepPointer step)
        : trackAlive(track.liveness()), stepName(step->node ? step->name : std::string()),
          stepList(&track.steps) {
        if (btRigidBody* body = findBody()) {
            capture(*body, beforeState, beforeTransform);
            hasStart = true;
        }
    }

    void undo(bool first) override {
        if (!first) {
            apply(beforeState, beforeTransform);
            return;
        }
        if (undone) {
            return;
        }
        if (btRigidBody* body = hasStart ? findBody() : nullptr) {
            capture(*body, afterState, afterTransform);
            apply(beforeState, beforeTransform);
        }
        undone = true;
    }

    void redo() override {
        if (!undone) {
            return;
        }
        if (btRigidBody* body = hasStart ? findBody() : nullptr) {
            capture(*body, beforeState, beforeTransform);
            apply(afterState, afterTransform);
        }
        undone = false;
    }

private:
    // The body of the first step whose node carries the name; none for a step without node, or
    // once the track is gone.
    btRigidBody* findBody() const {
        if (trackAlive.expired() || stepName.empty()) {
            return nullptr;
        }
        for (StepPointer step : *stepList) {
            if (step->node && step->name == stepName) {
                return step->body;
            }
        }
        return nullptr;
    }
    static void capture(const btRigidBody& body, CBulletBodyState& state, btTransform& transform) {
        state = CBulletBodyState::of(body);
        transform = body.getWorldTransform();
    }
    void apply(const CBulletBodyState& state, const btTransform& transform) const {
        if (btRigidBody* body = hasStart ? findBody() : nullptr) {
            state.applyTo(*body);
            body->setWorldTransform(transform);
        }
    }

    std::weak_ptr<const bool> trackAlive;
    std::string stepName;
    std::vector<StepPointer>* stepList;
    CBulletBodyState beforeState;
    CBulletBodyState afterState;
    btTransform beforeTransform = btTransform::getIdentity();
    btTransform afterTransform = btTransform::getIdentity();
    bool hasStart = false;
    bool undone = false;
};

} // namespace kiv::mrl::addon
