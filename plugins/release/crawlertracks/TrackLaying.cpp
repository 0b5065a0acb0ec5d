// Laying a new track: steps spread evenly along the closed path round the tracked wheels.
#include "crawlertracks/Track.h"

#include "common/RigMath.h"
#include "common/VehicleMath.h"

namespace kiv::mrl::addon {

namespace {

using Matrix = CrawlerTracks::Matrix;
using Vector3 = CrawlerTracks::Vector3;

const Vector3 axle(1, 0, 0);

// The template step's world scale in the drive wheel's units: what a new step is scaled by. Never
// quite 0, so that the step's node keeps the orientation its body is made from.
Vector3 stepScale(const Matrix& templateStep, const Vector3& driveScale) {
    const Vector3 scale = templateStep.getScaleVector();
    return Vector3(heldAwayFromZero(scale.x / driveScale.x), heldAwayFromZero(scale.y / driveScale.y),
                   heldAwayFromZero(scale.z / driveScale.z));
}

} // namespace

// Every step one pitch along the path from the one before, the last where the track leaves the
// drive wheel, one pitch before the first: the loop closes without a seam.
CrawlerTracks::Track::Track(CrawlerTracks* owner, double density, double gap, int nrSteps, double t)
    : owner(owner), density(density), gap(gap), nrSteps(nrSteps), dim(owner->getTrackDimensions(t)) {
    const std::vector<ClosedLoopPiece> loop = owner->measureTrackLoop(t);
    if (loop.empty() || nrSteps <= 0) {
        return;
    }
    const Matrix drive = owner->driveWheel->getNodeWorldTransform(t);
    const Matrix scale =
        scaledBy(stepScale(owner->host->getWorldTransform(owner->templateStepNode, t), drive.getScaleVector()));
    int counter = 0;
    for (const ClosedLoopPlace& place : evenPlaces(loop, nrSteps, axle)) {
        const char* failure = loop[place.piece].arc ? "Could not create StepActor..." : "no StepActor";
        if (!addStep(drive * movedBy(place.position) * travelFrame(place.travel, axle) * scale, counter,
                     failure)) {
            return;
        }
    }
}

bool CrawlerTracks::Track::addStep(const Matrix& world, int& counter, const char* failure) {
    btRigidBody* body = owner->createStep(world, owner->getTrackDimensions(owner->host->getTime()), density);
    if (!body) {
        owner->host->messageBox(failure, "", 0);
        return false;
    }
    steps.push_back(new Step(owner, counter, world, body, nullptr));
    ++counter;
    return true;
}

} // namespace kiv::mrl::addon
