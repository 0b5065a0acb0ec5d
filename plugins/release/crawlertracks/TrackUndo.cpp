// The rig's undo records for its wheel lists and its track.
#include "crawlertracks/TrackUndo.h"

#include <algorithm>

namespace kiv::mrl::addon {

namespace {

using Wheel = CrawlerTracks::Wheel;

// Erases one entry at most and keeps the order of the rest; a wheel not in the list changes
// nothing.
void removeFirst(std::vector<Wheel*>& list, Wheel* wheel) {
    const auto found = std::find(list.begin(), list.end(), wheel);
    if (found != list.end()) {
        list.erase(found);
    }
}

void move(Wheel* wheel, std::vector<Wheel*>& from, std::vector<Wheel*>& to) {
    to.push_back(wheel);
    removeFirst(from, wheel);
}

} // namespace

// Constructing the record already performs the move. It keeps the addresses of the rig's lists, so
// undo and redo test the rig's liveness before touching them.
CrawlerTracks::WheelUndo::WheelUndo(CrawlerTracks* owner, std::vector<Wheel*>& target,
                                    std::vector<Wheel*>& source, Wheel* wheel)
    : ownerAlive(owner->liveness()), target(&target), source(&source), wheel(wheel) {
    move(wheel, source, target);
}

void CrawlerTracks::WheelUndo::undo(bool first) {
    if (!first || ownerAlive.expired()) {
        return;
    }
    removeFirst(*target, wheel);
    // The wheel returns at the end, not at its old place: with A moved out of A, B, C, the undo
    // leaves B, C, A.
    source->push_back(wheel);
    undone = true;
}

void CrawlerTracks::WheelUndo::redo() {
    if (!undone || ownerAlive.expired()) {
        return;
    }
    move(wheel, *source, *target);
    undone = false;
}

CrawlerTracks::TrackRecord::TrackRecord(CrawlerTracks* owner, bool ownedWhileUndone)
    : owner(owner), ownerAlive(owner->liveness()), ownedWhileUndone(ownedWhileUndone) {}

// A held track's steps have no bodies left, so freeing it reads nothing of a rig that may be gone.
CrawlerTracks::TrackRecord::~TrackRecord() {
    // bringBack leaves heldTrack set, so the pointer alone doesn't mean ownership. A creation
    // record (true) may free only while undone, a removal record (false) only while not undone.
    if (!heldTrack || heldTrackAlive.expired() || undone != ownedWhileUndone) {
        return;
    }
    // The order matters: owner may be read only once it is known to be alive.
    if (ownerGone() || owner->track != heldTrack) {
        heldTrack->discard();
    }
}

void CrawlerTracks::TrackRecord::takeDown(bool destroyStepNodes) {
    if (owner->track) {
        // Saving comes before the bodies are freed, since a step without a body has no state to
        // record.
        owner->saveTrack();
        owner->track->removeFromScene();
        if (destroyStepNodes) {
            owner->track->removeCNodes();
        }
    }
    heldTrack = owner->track;
    heldTrackAlive = heldTrack ? heldTrack->liveness() : std::weak_ptr<const bool>();
    owner->track = nullptr;
    btDiscreteDynamicsWorld* world = owner->physics.m_world;
    if (!world) {
        return;
    }
    // Both values are read before exitPhysics, for bringBack to build the new world from.
    storedGravity = world->getGravity();
    storedIterations = owner->trackAccuracy;
    storedWorld = true;
    owner->removeWheelsFromScene();
    owner->removeGroundFromScene();
    owner->physics.exitPhysics();
}

// Gravity was stored as the world had it, already over the squared iterations. Without a stored
// world the rig builds one as it does for a new track.
bool CrawlerTracks::TrackRecord::bringBack() {
    // A record made with no track holds null and an expired watch; that case passes, and only a
    // held track that has died is refused.
    if (owner->track || (heldTrack && heldTrackAlive.expired())) {
        return false;
    }
    if (storedWorld) {
        owner->buildWorld(storedGravity, storedIterations);
    } else {
        owner->createScene(owner->host->getTime());
    }
    owner->track = heldTrack;
    owner->loadTrack();
    return true;
}

void CrawlerTracks::BulletTrackCreationUndo::undo(bool first) {
    if (ownerGone()) {
        return;
    }
    // A call with first false takes the bodies and world down but leaves the track with the rig,
    // and undone and the gap as they were.
    if (!first) {
        owner->removeWheelsFromScene();
        if (owner->track) {
            owner->track->removeFromScene();
        }
        owner->removeGroundFromScene();
        owner->physics.exitPhysics();
        return;
    }
    if (!undone) {
        takeDown(false);
        setGap(gapBefore);
        undone = true;
    }
}

void CrawlerTracks::BulletTrackCreationUndo::redo() {
    // bringBack acts on the rig, so it is tested last; if it refuses, undone stays true and the
    // record still owns the track.
    if (undone && !ownerGone() && bringBack()) {
        setGap(gapAfter);
        undone = false;
    }
}

void CrawlerTracks::BulletTrackCreationUndo::setGap(double gap) {
    owner->trackGap = gap;
    owner->host->updateConfigDlg();
}

void CrawlerTracks::BulletTrackRemovalUndo::removeTrack() {
    if (!ownerGone()) {
        takeDown(true);
    }
}

void CrawlerTracks::BulletTrackRemovalUndo::undo(bool first) {
    if (first && !undone && !ownerGone() && bringBack()) {
        undone = true;
    }
}

void CrawlerTracks::BulletTrackRemovalUndo::redo() {
    if (undone && !ownerGone()) {
        // From here the record owns the track again, as undone matches its ownedWhileUndone of
        // false.
        undone = false;
        takeDown(true);
    }
}

} // namespace kiv::mrl::addon
