// How a step meets the drive wheel in a sub-frame: beyond a quarter turn from both of the drive
// wheel's neighbours in the track it is fixed to the wheel's rim, leaving that zone frees it again;
// a free step is only kept in the drive wheel's plane. Either way its node and velocities are keyed.
#include "crawlertracks/BulletPose.h"
#include "crawlertracks/Track.h"

#include "common/VehicleMath.h"

#include "sdk/CSnapshot.h"

namespace kiv::mrl::addon {

namespace {

// The drive-wheel zone: the cosine below which a step is beyond a quarter turn from a neighbour.
// Round wheels of one size the track leaves the drive wheel a quarter turn from each, so the zone
// is the whole wrap: a step riding free on the wrap ahead of the held ones would be pushed off it.
constexpr double zoneCosine = 0;
constexpr double freeAngularFactor = 0.3;

CrawlerTracks::Vector3 directionBetween(const CrawlerTracks::Vector3& from,
                                        const CrawlerTracks::Vector3& to) {
    return (to - from).normalized();
}

} // namespace

void CrawlerTracks::solveStepJoint(double t, int index, bool skipNode) {
    solveStepJoint(couplingScene(t), t, index, skipNode);
}

CrawlerTracks::CouplingScene CrawlerTracks::couplingScene(double t) {
    CouplingScene scene;
    scene.frame = getFrameWorldTransform(t);
    scene.frameInverse = scene.frame.inverse();
    scene.drive = driveWheel->getNodeWorldTransform(t);
    scene.driveInverse = scene.drive.inverse();
    scene.stepScale = templateStepScale(t);
    if (wheels.size() >= 2) {
        const Vector3 centre = scene.drive.getTranslation();
        scene.towardSecond = directionBetween(centre, wheels[1]->getNodeWorldTransform(t).getTranslation());
        scene.towardLast = directionBetween(centre, wheels.back()->getNodeWorldTransform(t).getTranslation());
    }
    return scene;
}

void CrawlerTracks::solveStepJoint(const CouplingScene& scene, double t, int index, bool skipNode) {
    Track::Step& step = *track->steps[index];
    const Matrix world = scene.frame * fromBullet(step.body->getWorldTransform());
    const btVector3 driveVelocity = driveWheelVelocity();
    if (wheels.size() < 2) {
        if (!step.driveWheelJoint && driveWheel->body) {
            step.driveWheelJoint = createFixedJoint(step.body, driveWheel->body);
        }
        if (!step.driveWheelJoint) {
            host->messageBox("Error when attaching step to driveWheel, please recreate Track.", "", 0);
        }
        keyStep(index, world, scene.stepScale, t, skipNode, driveVelocity, btVector3(0, 0, 0));
        return;
    }
    const Vector3 toStep = directionBetween(scene.drive.getTranslation(), world.getTranslation());
    const bool inZone =
        scene.towardSecond.dot(toStep) < zoneCosine && scene.towardLast.dot(toStep) < zoneCosine;
    if (inZone && !step.attachedToDriveWheel) {
        engageStep(scene, index, t, skipNode);
        return;
    }
    if (!inZone && step.attachedToDriveWheel) {
        freeJoint(physics.m_world, step.driveWheelJoint);
        step.attachedToDriveWheel = false;
    }
    const Matrix planar = inDriveWheelPlane(world, scene);
    step.body->setWorldTransform(bodyPose(planar, scene));
    step.body->setAngularFactor(freeAngularFactor);
    keyStep(index, planar, scene.stepScale, t, skipNode, step.body->getLinearVelocity(),
            step.body->getAngularVelocity());
}

// The step set on the drive wheel's rim, across the axle and facing out, and fixed there.
void CrawlerTracks::engageStep(const CouplingScene& scene, int index, double t, bool skipNode) {
    Track::Step& step = *track->steps[index];
    step.attachedToDriveWheel = true;
    const Matrix& frame = scene.frame;
    const Matrix& drive = scene.drive;
    const Vector3 outward = directionBetween(
        drive.getTranslation(), (frame * fromBullet(step.body->getWorldTransform())).getTranslation());
    Matrix rim;
    const Vector3 axle = drive.getAxis(0).normalized();
    rim.setAxis(0, axle);
    rim.setAxis(1, outward);
    rim.setAxis(2, axle.cross(outward));
    const double height = 0.5 * getTrackDimensions(t).y / drive.getScaleVector().y + driveWheel->radius;
    const Vector3 inWheel = (drive.inverseOrientation() * outward).normalized();
    rim.setTranslation(drive * (inWheel * height));
    rim = inDriveWheelPlane(rim, scene);
    step.body->setWorldTransform(bodyPose(rim, scene));
    const btVector3 driveVelocity = driveWheelVelocity();
    keyStep(index, rim, scene.stepScale, t, skipNode, driveVelocity, btVector3(0, 0, 0));
    step.body->clearForces();
    step.body->setLinearVelocity(driveVelocity);
    step.body->setAngularVelocity(btVector3(0, 0, 0));
    step.body->setAngularFactor(0);
    freeJoint(physics.m_world, step.driveWheelJoint);
    if (driveWheel->body) {
        step.driveWheelJoint = createFixedJoint(step.body, driveWheel->body);
    }
    const Matrix held = inDriveWheelPlane(frame * fromBullet(step.body->getWorldTransform()), scene);
    step.body->setWorldTransform(bodyPose(held, scene));
}

void CrawlerTracks::keyStep(int index, Matrix pose, const Vector3& scale, double t, bool skipNode,
                            const btVector3& linear, const btVector3& angular) {
    Track::Step& step = *track->steps[index];
    pose.setScale(scale);
    if (!skipNode) {
        step.setNodeWorldTransform(t, pose);
    }
    step.linVelocity.set(t, fromBullet(linear));
    step.angVelocity.set(t, fromBullet(angular));
}

CrawlerTracks::Vector3 CrawlerTracks::templateStepScale(double t) {
    Vector3 scale(0, 0, 0);
    if (CSnapshot* snapshot = host->acquire(templateStepNode, t)) {
        scale = snapshot->getWorldTransform().getScaleVector();
        host->release(snapshot);
    }
    // Never quite 0, so that a keyed step keeps the orientation its body is made from.
    return Vector3(heldAwayFromZero(scale.x), heldAwayFromZero(scale.y), heldAwayFromZero(scale.z));
}

btVector3 CrawlerTracks::driveWheelVelocity() const {
    return driveWheel->body ? driveWheel->body->getLinearVelocity() : btVector3(0, 0, 0);
}

CrawlerTracks::Matrix CrawlerTracks::inDriveWheelPlane(const Matrix& pose, const CouplingScene& scene) {
    Vector3 local = scene.driveInverse * pose.getTranslation();
    local.x = 0;
    Matrix planar = pose;
    planar.setTranslation(scene.drive * local);
    return planar;
}

btTransform CrawlerTracks::bodyPose(const Matrix& pose, const CouplingScene& scene) {
    return CBulletPhysics::toBulletPose(scene.frameInverse * pose);
}

} // namespace kiv::mrl::addon
