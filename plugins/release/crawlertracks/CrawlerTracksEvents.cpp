// What the track rig's panel does: wheels added and removed, the track built and taken down as
// undo steps, the steps selected, the helpers shown or hidden; and the alignment of the tracked
// wheels with the drive wheel that every track laying starts with.
#include "crawlertracks/CrawlerTracks.h"

#include "crawlertracks/Track.h"
#include "crawlertracks/TrackUndo.h"

#include "sdk/CNode.h"
#include "sdk/ExtensionCode.h"

#include <cmath>
#include <functional>
#include <map>

namespace kiv::mrl::addon {

namespace {

constexpr double newWheelRadius = 0.9;
constexpr int yesAnswer = 2;
constexpr int yesNoBox = 1;
constexpr const char* addWheelRefused = "Remove track before adding more wheels.";

} // namespace

// Every panel action and every chained one passes through here, and the handlers call back in by
// label, so the keys below must match both the panel's labels and the strings used in this file. A
// label with no entry, such as "Static Wheel", only rebinds the wheels. Rebinding comes first
// because the handlers use the wheels' nodes.
void CrawlerTracks::onEvent(const std::string& label) {
    if (recording) {
        return;
    }
    rebindWheels();
    const std::map<std::string, std::function<void()>> actions = {
        {"Create Track", [this] { createTrackEvent(); }},
        {"Add Wheel", [this] { addWheelEvent(true); }},
        {"Add Support Wheel", [this] { addWheelEvent(false); }},
        {"Remove Wheel", [this] { removeWheelEvent(true); }},
        {"Remove Support Wheel", [this] { removeWheelEvent(false); }},
        {"Calculate Number of Steps",
         [this] {
             // The wheels are moved into line before the count is taken, as bringNodesToLife does
             // before it lays a track. nrSteps is bound to a spinner by address, so the dialog is
             // refreshed to show the new value.
             const double t = host->getTime();
             alignWheels(t);
             nrSteps = calculateNrSteps(t);
             host->updateConfigDlg();
         }},
        {"Calculate Gap",
         [this] {
             const double t = host->getTime();
             alignWheels(t);
             trackGap = calculateGap(t);
             host->updateConfigDlg();
         }},
        {"Remove Track", [this] { removeTrackEvent(); }},
        {"+", [this] { changeStepCountEvent(1); }},
        {"-", [this] { changeStepCountEvent(-1); }},
        {"Select All Steps in Track", [this] { selectAllSteps(); }},
        {"Hide Helpers", [this] { hideHelpersEvent(); }},
        {"Hide Track Direction Text",
         [this] {
             // The check box is bound to hideTrackText itself, so this applies the flag as it
             // stands and does not flip it.
             setShown(trackDirectionNode, !hideTrackText);
             host->updateFrame();
         }},
    };
    const auto action = actions.find(label);
    if (action != actions.end()) {
        action->second();
    }
}

void CrawlerTracks::createTrackEvent() {
    if (!track) {
        // Read before the track is built, so the undo step holds the earlier gap whatever the
        // build does to trackGap.
        const double gapBefore = trackGap;
        bringNodesToLife(host->getTime());
        host->addUndo(new BulletTrackCreationUndo(this, gapBefore));
        return;
    }
    const int answer =
        host->messageBox("Track already created. Do you want to remove current track and create a new one?",
                         "Create new track ", yesNoBox);
    // Any other answer keeps the present track. Going back through onEvent leaves the removal and
    // the creation to their own handlers, each with its own undo step.
    if (answer == yesAnswer) {
        onEvent("Remove Track");
        onEvent("Create Track");
    }
}

// A support wheel is always inner and never tracked; both kinds need the track gone first.
void CrawlerTracks::addWheelEvent(bool tracked) {
    if (!tracked && afterCreatePending) {
        return;
    }
    if (track) {
        host->messageBox(addWheelRefused, "Add Wheel", 0);
        return;
    }
    std::vector<Wheel*>& list = tracked ? wheels : supportWheels;
    std::vector<Wheel*>& removed = tracked ? removedWheels : removedSupportWheels;
    // The number is the list's size before the new wheel joins it: with two tracked wheels present
    // the next is "bogie2".
    const std::string name = (tracked ? "bogie" : "supportBogie") + std::to_string(list.size());
    Wheel* wheel = new Wheel(this, name, newWheelRadius, staticWheel, tracked ? innerWheel : true, tracked,
                             host->getTime());
    // The wheel is put into no list here. Both lists go to the undo step, and removeWheelEvent
    // passes the same pair the other way round, so the argument order tells adding from removing.
    host->addUndo(new WheelUndo(this, list, removed, wheel));
    if (tracked) {
        // A tracked wheel changes the path of the track, so the step count is worked out again and
        // replaces the one in the panel. Support wheels carry no track and leave it alone.
        onEvent("Calculate Number of Steps");
    }
}

void CrawlerTracks::removeWheelEvent(bool tracked) {
    if (afterCreatePending) {
        return;
    }
    if (track) {
        host->messageBox(tracked ? "The track must be removed before any wheels can be removed."
                                 : "The track must be removed before any Support Wheels can be removed.",
                         "Remove Wheel", 0);
        return;
    }
    std::vector<Wheel*>& list = tracked ? wheels : supportWheels;
    // The empty test must come first, since back() needs an element. The drive wheel is the front
    // of wheels, so it is also the back only when no other tracked wheel is left.
    if (list.empty() || list.back() == driveWheel) {
        tracked ? host->messageBox("Cannot remove the driveWheel.", "Remove Wheel", 0)
                : host->messageBox("Cannot remove any more Support Wheels.", "Remove Support Wheel", 0);
        return;
    }
    Wheel* wheel = list.back();
    // Only the scene node is destroyed; the Wheel object goes on to the undo step. Its pointer is
    // cleared at once, so that later tests of node do not reach a destroyed one.
    if (wheel->node) {
        host->destroy(wheel->node, nullptr);
        wheel->node = nullptr;
        host->addUndo(new WheelUndo(this, tracked ? removedWheels : removedSupportWheels, list, wheel));
    }
    host->updateFrame();
}

void CrawlerTracks::removeTrackEvent() {
    if (afterCreatePending) {
        return;
    }
    if (!bulletInitialized || !track) {
        host->messageBox("No track attached", "Operation not possible", 0);
        return;
    }
    // The removal is carried out here by hand, and only then is the finished step handed to the
    // host.
    auto* removal = new BulletTrackRemovalUndo(this);
    removal->removeTrack();
    host->addUndo(removal);
    host->updateFrame();
}

// A laid track is not resized in place: it is taken down, the count changed and a new one built.
// The change has to fall between the two, so that 40 steps and "+" build with 41.
void CrawlerTracks::changeStepCountEvent(int change) {
    onEvent("Remove Track");
    nrSteps += change;
    host->updateConfigDlg();
    onEvent("Create Track");
}

void CrawlerTracks::selectAllSteps() {
    // The first step's node is tested here because it carries the group commands below; the nodes
    // of the later steps are tested one by one in the loop.
    if (!bulletInitialized || !track || track->steps.empty() || !track->steps.front()->node) {
        return;
    }
    CNode* first = track->steps.front()->node;
    first->select();
    first->execute(ExtensionCode::BeginGroupSelection, nullptr);
    for (Track::Step* step : track->steps) {
        if (step->node) {
            step->node->select();
        }
    }
    first->execute(ExtensionCode::EndGroupSelection, nullptr);
}

void CrawlerTracks::hideHelpersEvent() {
    const bool shown = !hideHelpers;
    for (CNode* helper : {gravityDirectionNode, templateStepNode, frameNode, trackDirectionNode}) {
        setShown(helper, shown);
    }
    if (bulletInitialized && track) {
        for (Track::Step* step : track->steps) {
            setShown(step->node, shown);
        }
    }
    for (const std::vector<Wheel*>* list : {&wheels, &supportWheels}) {
        for (Wheel* wheel : *list) {
            setShown(wheel->node, shown);
        }
    }
    host->updateFrame();
}

// A null node is accepted, so callers can pass helpers and wheels whose node is gone without
// testing them.
void CrawlerTracks::setShown(CNode* node, bool shown) {
    if (node) {
        shown ? node->show() : node->hide();
    }
}

// createTrack refuses fewer than two steps with the user told; the world stays.
void CrawlerTracks::bringNodesToLife(double t) {
    // The order matters: the new world comes first, then the wheels are aligned, and the track is
    // laid round them last. All three use the same time.
    createScene(t);
    alignWheels(t);
    track = createTrack(trackDensity, trackDamping, t);
}

// Works in the drive wheel's own space, where x is its axle. Setting x to 0 brings a wheel into
// the drive wheel's plane: one at (0.4, 0, 5) goes to (0, 0, 5). Index 0 is the drive wheel, which
// stays put.
void CrawlerTracks::alignWheels(double t) {
    if (!driveWheel) {
        return;
    }
    const Matrix drive = driveWheel->getNodeWorldTransform(t);
    const Matrix driveInverse = drive.inverse();
    for (std::size_t index = 1; index < wheels.size(); ++index) {
        Wheel& wheel = *wheels[index];
        if (!wheel.trackWheel) {
            continue;
        }
        const Matrix world = wheel.getNodeWorldTransform(t);
        Vector3 position = driveInverse * world.getTranslation();
        position.x = 0;
        // Tested after x is dropped, so a wheel that lay beside the drive wheel on its axle, at
        // (3, 0, 0), counts too. With radii 1 and 0.9 it is put at z = 1.9.
        if (position.getLength() == 0) {
            host->messageBox(host->getOwnerName() + "_" + wheel.name +
                                 " has the same position as the DriveWheel, moving it out of wheel.",
                             "", 0);
            position = Vector3(0, 0, wheel.getRadius(t) + driveWheel->radius);
        }
        // Only the second wheel, when it is an outer one, is kept this far away. With a drive
        // radius of 1 and its own of 0.9 the least distance is 2.9, so (0, 0, 1.45) is pushed out
        // to (0, 0, 2.9) in the same direction.
        if (index == 1 && !wheel.innerWheel) {
            const double least = 2 * driveWheel->radius + wheel.getRadius(t);
            const double distance = position.getLength();
            if (distance <= least) {
                // The distance can be 0 here only if the two radii added up to 0 above; the test
                // avoids a division by zero.
                position = distance == 0 ? Vector3(0, least, 0) : position / distance * least;
            }
        }
        wheel.setNodeWorldTransform(t, alignedWith(drive, world, position));
    }
}

// Takes the drive wheel's directions but keeps the wheel's own size. The position is in the drive
// wheel's space, so the full drive matrix, scale included, takes it back to the world.
CrawlerTracks::Matrix CrawlerTracks::alignedWith(const Matrix& drive, const Matrix& wheel,
                                                 const Vector3& position) const {
    const Vector3 scale = wheel.getScaleVector();
    const double scales[3] = {scale.x, scale.y, scale.z};
    Matrix aligned;
    for (int axis = 0; axis < 3; ++axis) {
        // Normalising first keeps the drive wheel's scale out: a drive axis of length 2 and a
        // wheel scale of 3 give an axis of length 3.
        aligned.setAxis(axis, drive.getAxis(axis).normalized() * scales[axis]);
    }
    aligned.setTranslation(drive * position);
    return aligned;
}

} // namespace kiv::mrl::addon
