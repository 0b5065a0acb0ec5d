// The track rig during a take: the start builds the world afresh from the scene, so that an
// unchanged take is reproduced exactly; each frame runs in sub-frames in which the wheels follow
// the scene, the steps engage on the drive wheel and the world steps; the end removes the
// drive-wheel joints and dresses the steps like the TemplateStep.
#include "crawlertracks/BulletPose.h"
#include "crawlertracks/Track.h"
#include "crawlertracks/TrackUndo.h"

#include "common/RigMath.h"
#include "common/SpinKeys.h"
#include "common/TemplateChildren.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"
#include "sdk/CSnapshot_Mesh.h"
#include "sdk/ExtensionCode.h"

#include "kiv/util/Quat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Matrix = CrawlerTracks::Matrix;
using Vector3 = CrawlerTracks::Vector3;

constexpr double largestScaleRatio = 2;
constexpr int maxSubSteps = 100;

Matrix turnedAboutX(const Matrix& m, double angle) {
    return m * Matrix().rotate(angle * 180 / 3.14159265358979323846, 1, 0, 0);
}

} // namespace

void CrawlerTracks::onStart(double t) {
    recording = true;
    missingStepsTold = false;
    rebindWheels();
    if (hideHelpersDuringRecording) {
        hideForRecording();
    }
    if (bulletInitialized) {
        rebuildWorldForTake(t);
        warnOfFrameScale(t);
        for (std::vector<Wheel*>* list : {&wheels, &supportWheels}) {
            for (Wheel* wheel : *list) {
                wheel->localTransform = wheel->getNodeTransform(t);
                wheel->createWheelActor(t, 0);
            }
        }
        restartSteps(t);
        chooseGround(t);
        const double dt = host->getStepLength() / (subFrames + 1);
        for (int run = 0; run <= subFrames; ++run) {
            startPhysics(dt);
        }
    }
    forgetDriveTurn();
}

void CrawlerTracks::forgetDriveTurn() {
    driveTurnStart.reset();
    if (driveWheel) {
        driveWheel->held.reset();
    }
}

void CrawlerTracks::hideForRecording() {
    if (!wheels.empty() && driveWheel && driveWheel->node) {
        driveWheelWasVisible = driveWheel->node->isVisible();
    }
    for (const std::vector<Wheel*>* list : {&wheels, &supportWheels}) {
        for (Wheel* wheel : *list) {
            setShown(wheel->node, false);
        }
    }
    templateStepWasVisible = templateStepNode && templateStepNode->isVisible();
    gravityDirectionWasVisible = gravityDirectionNode && gravityDirectionNode->isVisible();
    trackDirectionWasVisible = trackDirectionNode && trackDirectionNode->isVisible();
    frameWasVisible = frameNode && frameNode->isVisible();
    if (track && !track->steps.empty()) {
        firstStepWasVisible = track->steps.front()->node && track->steps.front()->node->isVisible();
        for (Track::Step* step : track->steps) {
            setShown(step->node, false);
        }
    }
    for (CNode* helper : {templateStepNode, frameNode, gravityDirectionNode, trackDirectionNode}) {
        setShown(helper, false);
    }
}

// Contact caches and broadphase pairs of an earlier run must not reach this one: the world, the
// wheels' and the ground's bodies and every step's body are made anew.
void CrawlerTracks::rebuildWorldForTake(double t) {
    // Without the node: the zero vector normalised.
    Vector3 direction(0, 1, 0);
    if (CSnapshot* snapshot = host->acquire(gravityDirectionNode, t)) {
        direction = -snapshot->getWorldTransform().getAxis(1).normalized();
        host->release(snapshot);
    }
    if (track) {
        track->removeFromScene();
    }
    buildWorld(takeGravity(direction), std::clamp(trackAccuracy, 1, 50));
}

btVector3 CrawlerTracks::takeGravity(const Vector3& direction) const {
    const int iterations = std::max(trackIterations, 1);
    return toBullet(direction * (gravity / (iterations * iterations)));
}

void CrawlerTracks::warnOfFrameScale(double t) {
    if (wheels.empty()) {
        return;
    }
    const double frameScale = getFrameWorldTransform(t).getScaleVector().y;
    const double wheelScale = wheels.front()->getNodeWorldTransform(t).getScaleVector().y;
    if (frameScale > largestScaleRatio * wheelScale || frameScale < wheelScale / largestScaleRatio) {
        const std::string prefix = host->getOwnerName() + "_";
        host->messageBox(
            "Difference in scale between " + prefix + driveWheel->name + " and " + prefix +
                "Frame is too large. This may cause unwanted behaviour of the tracks.  the Frame "
                "and the Drivewheel should have roughly the same scale for best results.",
            host->getOwnerName(), 0);
    }
}

void CrawlerTracks::restartSteps(double t) {
    if (!track) {
        return;
    }
    const double after = t + host->getStepLength();
    for (std::size_t index = 0; index < track->steps.size(); ++index) {
        Track::Step& step = *track->steps[index];
        if (!step.node) {
            continue;
        }
        step.body = createStep(step.getNodeWorldTransform(t), track->dim, track->density);
        if (!step.body) {
            continue;
        }
        step.body->setAngularVelocity(toBullet(step.angVelocity(t)));
        step.body->setLinearVelocity(toBullet(step.linVelocity(t)));
        step.angVelocity.truncate(after);
        step.linVelocity.truncate(after);
        step.attachedToDriveWheel = false;
        solveStepJoint(t, static_cast<int>(index), true);
        step.body->clearForces();
        step.body->setFriction(trackFriction);
        host->addUndo(new BulletActorRecordingUndo<Track::Step*>(*track, &step));
    }
    track->createJoints();
}

void CrawlerTracks::chooseGround(double t) {
    CNode* gravityParent = gravityDirectionNode ? gravityDirectionNode->acquireParent() : nullptr;
    if (gravityParent && !isFrame(gravityParent)) {
        util::CMesh mesh;
        if (CSnapshot_Mesh* snapshot = host->acquireMesh(gravityParent, t)) {
            mesh = snapshot->getMesh();
            host->release(snapshot);
        }
        removeGroundFromScene();
        if (!mesh.vertexes.empty()) {
            const Matrix world = host->getWorldTransform(gravityParent, t);
            createGroundMesh(world, mesh.transform(scaledBy(world.getScaleVector())));
        }
    } else {
        CNode* driveParent = driveWheel && driveWheel->node ? driveWheel->node->acquireParent() : nullptr;
        removeGroundFromScene();
        if (driveParent && !isFrame(driveParent)) {
            createGroundPlane();
        }
        if (driveParent) {
            driveWheel->node->release(driveParent);
        }
    }
    if (gravityParent) {
        gravityDirectionNode->release(gravityParent);
    }
}

bool CrawlerTracks::isFrame(CNode* node) const {
    if (node->isSupported(ExtensionCode::SameSceneObject)) {
        return frameNode && node->execute(ExtensionCode::SameSceneObject, frameNode) != 0;
    }
    return node == frameNode;
}

void CrawlerTracks::startPhysics(double dt) {
    if (!physics.m_world) {
        return;
    }
    for (int run = 0; run < trackIterations; ++run) {
        forgetTurningWheelContacts();
        physics.m_world->stepSimulation(dt, maxSubSteps, dt);
    }
}

// A turning wheel carries the contact points the world keeps with it round its rim, while their
// normals stay where they were found: the rim's speed at such a point then has a share along the
// normal, which pushes the step across the track. At a slow turn a point lives for many steps
// before it has drifted far enough to be dropped, so these contacts are found afresh every step.
void CrawlerTracks::forgetTurningWheelContacts() {
    std::vector<const btCollisionObject*> turning;
    for (const std::vector<Wheel*>* list : {&wheels, &supportWheels}) {
        for (const Wheel* wheel : *list) {
            if (wheel->body && (wheel == driveWheel || !wheel->staticWheel)) {
                turning.push_back(wheel->body);
            }
        }
    }
    // Most contacts are between steps, which are not kinematic.
    const auto turns = [&turning](const btCollisionObject* body) {
        return body->isKinematicObject() && std::find(turning.begin(), turning.end(), body) != turning.end();
    };
    btDispatcher& dispatcher = *physics.m_world->getDispatcher();
    for (int index = 0; index < dispatcher.getNumManifolds(); ++index) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(index);
        if (turns(manifold.getBody0()) || turns(manifold.getBody1())) {
            manifold.clearManifold();
        }
    }
}

void CrawlerTracks::onFrame(double t) {
    const double step = host->getStepLength();
    const double frameTime = t == 0 ? step : t;
    const int n = std::max(subFrames, 0);
    const double dtSub = step / (n + 1);
    for (int i = 1; i <= n + 1; ++i) {
        if (bulletInitialized && track) {
            const double ti = frameTime - step * (1 - static_cast<double>(i) / (n + 1));
            runSubFrame(ti, dtSub, i == n + 1 || n == 0 || setSubFrames);
        }
    }
}

void CrawlerTracks::runSubFrame(double ti, double dtSub, bool writeKeys) {
    Vector3 direction(0, -1, 0);
    if (CSnapshot* snapshot = host->acquire(gravityDirectionNode, ti)) {
        direction = (-snapshot->getWorldTransform().getAxis(1)).normalized();
        host->release(snapshot);
    }
    const std::optional<Matrix> turnedFrom = driveFromInput(ti, dtSub, writeKeys);
    Matrix now = driveWheel->getNodeWorldTransform(ti);
    Matrix before = turnedFrom ? *turnedFrom : driveWheel->getNodeWorldTransform(ti - dtSub);
    now.setUnitScale();
    before.setUnitScale();
    const util::Quat<double> turn(before.inverseOrientation() * now);
    const double driveAngle = 2 * std::asin(std::clamp(turn.x, -1.0, 1.0));
    followDriveWheel(driveAngle, ti, dtSub, writeKeys);
    if (physics.m_world) {
        physics.m_world->setGravity(takeGravity(direction));
    }
    const CouplingScene scene = couplingScene(ti);
    for (std::size_t index = 0; index < track->steps.size(); ++index) {
        if (track->steps[index]->body) {
            solveStepJoint(scene, ti, static_cast<int>(index), !writeKeys);
        } else if (!missingStepsTold) {
            missingStepsTold = true;
            host->messageBox("Error when updating, can't find steps.", "", 0);
        }
    }
    placeGround(ti);
    startPhysics(dtSub);
}

// The frame's turn is shared evenly by its sub-frames, so that the held steps are carried round
// at the rim's speed; the wheel's pose between keys lives in the rig.
std::optional<CrawlerTracks::Matrix> CrawlerTracks::driveFromInput(double ti, double dtSub, bool writeKeys) {
    const double input = forwardBackwardInput ? forwardBackwardInput->get() : 0;
    if (input == 0) {
        forgetDriveTurn();
        return std::nullopt;
    }
    Matrix before;
    if (driveWheel->held) {
        before = driveWheel->held->world;
    } else {
        const double start = ti - dtSub;
        driveWheel->localTransform = driveWheel->getNodeTransform(start);
        before = driveWheel->getNodeWorldTransform(start);
        driveTurnStart.emplace(start, driveWheel->localTransform);
    }
    const double share = input * rotationInput * 3.14159265358979323846 / 180 / (std::max(subFrames, 0) + 1);
    driveWheel->localTransform = turnedAboutX(driveWheel->localTransform, share);
    driveWheel->held =
        Wheel::HeldPose{ti, driveWheel->getParentWorldTransform(ti) * driveWheel->localTransform};
    if (writeKeys) {
        if (driveTurnStart) {
            driveWheel->setNodeTransform(driveTurnStart->first, driveTurnStart->second);
            driveTurnStart.reset();
        }
        driveWheel->setNodeTransform(ti, driveWheel->localTransform);
    }
    return before;
}

void CrawlerTracks::followDriveWheel(double driveAngle, double ti, double dtSub, bool writeKeys) {
    WheelsScene scene;
    scene.driveScale = driveWheel->getNodeWorldTransform(ti).getScaleVector().z;
    scene.frameInverse = getFrameWorldTransform(ti).inverse();
    scene.frameNodeWorld = host->getWorldTransform(frameNode, ti);
    followDriveWheel(scene, wheels, 1, driveAngle, ti, dtSub, writeKeys);
    followDriveWheel(scene, supportWheels, 0, driveAngle, ti, dtSub, writeKeys);
}

void CrawlerTracks::followDriveWheel(const WheelsScene& scene, std::vector<Wheel*>& list, std::size_t first,
                                     double driveAngle, double ti, double dtSub, bool writeKeys) {
    for (std::size_t index = 0; index < list.size(); ++index) {
        Wheel& wheel = *list[index];
        if (!wheel.body) {
            continue;
        }
        if (index >= first && !wheel.staticWheel) {
            // From the wheel's own pose under the Frame: its node's key at ti may still hold an
            // earlier take's turn, whose rounding would make a re-simulation drift.
            const double wheelScale = (scene.frameNodeWorld * wheel.localTransform).getScaleVector().z;
            const double ratio = wheelScale == 0 ? 0 : scene.driveScale / wheelScale;
            turnWheel(wheel, (wheel.innerWheel ? 1 : -1) * driveAngle * ratio, ti, dtSub, writeKeys);
        }
        const btTransform pose =
            CBulletPhysics::toBulletPose(scene.frameInverse * wheel.getNodeWorldTransform(ti));
        wheel.body->getMotionState()->setWorldTransform(pose);
    }
}

// A turn of more than half a turn gets the wheels' spin keys in between, at fractions of the
// sub-frame, each moved that much less of the way; the sub-frame's turn is the whole angle.
void CrawlerTracks::turnWheel(Wheel& wheel, double angle, double ti, double dtSub, bool writeKeys) {
    const Matrix start = wheel.localTransform;
    const Matrix turned = turnedAboutX(start, angle);
    const Vector3 travel = turned.getTranslation() - start.getTranslation();
    forEachSpinKey(angle, angle, mostSpinKeysPerFrame, [&](double reached, double fraction) {
        Matrix between = turnedAboutX(start, reached);
        between.setTranslation(turned.getTranslation() - travel * fraction);
        if (writeKeys) {
            wheel.setNodeTransform(ti - fraction * dtSub, between);
        }
    });
    wheel.localTransform = turned;
    if (writeKeys) {
        wheel.setNodeTransform(ti, turned);
    }
}

void CrawlerTracks::placeGround(double ti) {
    if (!ground) {
        return;
    }
    const Matrix frame = getFrameWorldTransform(ti);
    Matrix place;
    if (!btBroadphaseProxy::isConcave(ground->getCollisionShape()->getShapeType())) {
        place.setTranslation(Vector3(0, -10 * frame.getScaleVector().y, 0));
    } else if (CNode* parent = gravityDirectionNode ? gravityDirectionNode->acquireParent() : nullptr) {
        place = host->getWorldTransform(parent, ti);
        gravityDirectionNode->release(parent);
    }
    ground->getMotionState()->setWorldTransform(CBulletPhysics::convertMatrix(frame, place));
}

void CrawlerTracks::onEnd(double) {
    recording = false;
    forgetDriveTurn();
    if (hideHelpersDuringRecording) {
        showAfterRecording();
    }
    if (bulletInitialized && track && !track->steps.empty()) {
        releaseStepsAndDressThem();
    }
}

void CrawlerTracks::showAfterRecording() {
    for (const std::vector<Wheel*>* list : {&wheels, &supportWheels}) {
        for (Wheel* wheel : *list) {
            setShown(wheel->node, driveWheelWasVisible);
        }
    }
    setShown(templateStepNode, templateStepWasVisible);
    setShown(gravityDirectionNode, gravityDirectionWasVisible);
    setShown(frameNode, frameWasVisible);
    setShown(trackDirectionNode, trackDirectionWasVisible);
    if (track) {
        for (Track::Step* step : track->steps) {
            setShown(step->node, firstStepWasVisible);
        }
    }
}

// No step stays held by the drive wheel after the take; whatever hangs under the TemplateStep is
// copied under every step node that has no children yet.
void CrawlerTracks::releaseStepsAndDressThem() {
    std::vector<CNode*> stepNodes;
    for (Track::Step* step : track->steps) {
        freeJoint(physics.m_world, step->driveWheelJoint);
        stepNodes.push_back(step->node);
    }
    copyTemplateChildren(templateStepNode, stepNodes);
}

} // namespace kiv::mrl::addon
