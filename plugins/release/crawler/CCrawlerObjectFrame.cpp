// One frame of a take: the inputs (or the target, in autonomous mode) and the gravity arrow feed the
// model, the model steps, the nodes follow it and probe the ground, the wheels turn with keys inside
// the frame where they spin fast, the crawler frame follows the ground and the state is keyed.
#include "crawler/CCrawlerObject.h"

#include "common/GroundBasePlane.h"
#include "common/RigMath.h"
#include "common/SnapshotWrites.h"
#include "common/SpinKeys.h"
#include "common/VehicleMath.h"

#include "kiv/util/CFilter.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Object = CCrawlerObject;
using Matrix = Object::Matrix;
using Vector3 = Object::Vector3;
using Quat = Object::Quat;

} // namespace

void Object::onFrame(double t) {
    CCrawler& model = cCrawler;
    const double step = host->getStepLength();
    // In autonomous mode followTheTarget puts its own values into the gas and steering inputs, so
    // it runs after the inputs are read and before the model steps.
    readInputs();
    if (model.bAutonomousMode) {
        followTheTarget(t);
    }
    const Vector3 up = cGravityDirectionNode.mPrev.getAxis(1);
    // Gravity points down the arrow's Y axis, made unit length so that the arrow's scale does not
    // count: (0, 4, 0) gives (0, -1, 0). An arrow without length falls back to world down.
    model.vGravityDir = up.getLength() == 0 ? Vector3(0, -1, 0) : -(up / up.getLength());
    if (model.pcInput[CCrawler::EXTERNAL_FORCE].dValue != 0) {
        // Must come before the body's update, because it pairs the arrow of the previous step with
        // the body's mCurr.
        cExternalForceNode.updateSceneTransform(t);
    }
    model.fnMoveOneStep(step);
    cCrawlerBodyNode.updateSceneTransform(t);
    cChassisRelocatorNode.updateSceneTransform(t);
    probeTheGround(t);
    model.fnMoveTheWheels(step);
    placeTheWheels(t);
    followTheGround();
    if (!bDisableGroundNodesAnimation) {
        // Takes its origin from the crawler frame, so it follows followTheGround.
        cGravityDirectionNode.updateSceneTransform(t);
    }
    cFollowCamNode.updateSceneTransform(t);
    if (bSaveDynamicData) {
        keyTheRecordedState(t);
    }
    showVelocity(ancCrawlerpcInput_GAS_PEDAL(t), model.pcInput[CCrawler::GAS_PEDAL].dFilteredValue);
    bFirstFrame = false;
}

// Towards the target's horizontal offset from the body's front end; inside the ignore sphere the
// vehicle brakes to a stop.
void Object::followTheTarget(double t) {
    CCrawler& model = cCrawler;
    const double step = host->getStepLength();
    const double length = heldAwayFromZero(model.dCrawlerLength);
    CCrawler::CInput& gas = model.pcInput[CCrawler::GAS_PEDAL];
    CCrawler::CInput& steering = model.pcInput[CCrawler::STEERING_WHEEL];
    Matrix body = cCrawlerBodyNode.mCurr;
    // mCurr carries the vehicle's length as its scale, which has to go before a rotation is read
    // from the matrix.
    body.setUnitScale();
    const Quat heading(body);
    const Vector3 front = body.getTranslation() + heading * Vector3(0, 0, -0.5 * length);
    // Read one step back because the body has not moved yet in this frame and mCurr is the pose of
    // that time.
    const Vector3 target = cTargetNode.getWorldTransform(t - step).getTranslation();
    Vector3 offset = heading.conjugate() * (target - front);
    offset.y = 0;
    const double distance = offset.getLength();
    const double ignored = dIgnoreSphereRadius * length;
    // The radius is in body lengths: 0.2 at length 4 ignores targets within 0.8. The test for 0
    // protects the divisions by distance below when the radius is 0.
    if (distance < ignored || distance == 0) {
        steering.dFilteredValue = 0;
        gas.dFilteredValue = 0;
        model.pcInput[CCrawler::ABS_BRAKE].dValue = 1.0;
        return;
    }
    // At length 4, multiplier 1 and distance 4.8 this is (4.8 - 0.8) / 4 * 3.5 = 3.5, then capped
    // at the pedal's maximum. It falls to 0 at the sphere's edge, so the vehicle eases off as it
    // arrives.
    double wanted = (distance * dFollowAccelerationMult - ignored) / length * 3.5;
    // Reached with a multiplier below 1: at 0.5 a target 1 away gives 0.5 - 0.8, which would
    // otherwise drive the vehicle backwards.
    if (wanted < 0) {
        wanted = gas.dMaximum < 0 ? gas.dMaximum : 0;
    }
    wanted = std::min(wanted, gas.dMaximum);
    util::CFilter::fnApplyLPFilter(dFollowAccMem, wanted, dFollowAccRespFact, 0, step);
    gas.dFilteredValue = dFollowAccMem;
    // The share of the maximum is the sine of the bearing: an offset of (0.6, 0, -0.8) steers at
    // 0.6 of it.
    double turn = offset.x / distance * steering.dMaximum;
    // The front is at -Z, so a positive z means the target is behind. The sine would shrink again
    // there, so the steering goes to full lock on the target's side, or to the positive side when
    // it is straight behind.
    if (offset.z / distance > 0) {
        turn = turn < 0 ? -steering.dMaximum : steering.dMaximum;
    }
    util::CFilter::fnApplyLPFilter(dAutoSteeringValueMem, turn, dAutoSteeringValueRespFact, 0, step);
    steering.dFilteredValue = dAutoSteeringValueMem;
}

void Object::updateTheGroundNodes(double t) {
    for (std::size_t j = 0; j < vecWheelNode.size(); ++j) {
        vecWheelNode[j].updateSceneTransform(t);
        // With the ground nodes' animation off only the markers stay put; the wheels still probe,
        // since the model needs their contacts.
        if (!bDisableGroundNodesAnimation && j < vecWheelCenterNode.size()) {
            vecWheelCenterNode[j].updateSceneTransform(t);
        }
    }
}

void Object::placeTheWheels(double t) {
    const double step = host->getStepLength();
    for (CWheelNode& node : vecWheelNode) {
        // Wheel nodes beyond the model's records share the last one, which keeps the index in
        // range.
        const unsigned k = std::min<unsigned>(node.uIndex, CCrawler::WHEEL_COUNT - 1);
        const CCrawler::CWheel& wheel = cCrawler.pcWheel[k];
        const double r = cCrawler.cWheelSetup[k].dRadius;
        node.vScale.y = r;
        node.vScale.z = r;
        const Vector3 scale(node.vScale.x, r, r);
        node.mCurr = scaledTurnedMoved(scale, wheel.qRot, wheel.vPos);
        // A wheel that turns far within one frame would be interpolated wrongly between frame
        // keys. The fraction counts back from t: with a step of 0.04, 0.25 puts the key at t -
        // 0.01, combined with the body's rotation at that time.
        forEachSpinKey(wheel.pfTotalPitch, wheel.dPitchIncr, mostSpinKeysPerFrame,
                       [&](double angle, double fraction) {
                           const double time = t - step * fraction;
                           const Quat bodyThen(cCrawlerBodyNode.getWorldTransform(time));
                           turnInPlace(*host, node.node, time, scale, aboutX(angle) * bodyThen);
                       });
        host->setWorldTransform(node.node, t, node.mCurr);
    }
}

// The frame's up axis turns toward the normal the four contact points give, a little each frame;
// its origin stays under the body.
void Object::followTheGround() {
    CCrawler& model = cCrawler;
    const Vector3 ground[CCrawler::WHEEL_COUNT] = {model.pcWheel[0].vContactPos, model.pcWheel[1].vContactPos,
                                                   model.pcWheel[2].vContactPos,
                                                   model.pcWheel[3].vContactPos};
    const Vector3 front = (ground[0] + ground[1]) * 0.5;
    const Vector3 back = (ground[2] + ground[3]) * 0.5;
    // Four contacts need not lie in one plane, so two normals are averaged, one from each axle's
    // midpoint to the other axle's contacts. With wheels 0 and 2 on the -X side, the opposite
    // operand orders make both point up; swapping one would make them cancel on flat ground.
    const Vector3 frontNormal = (ground[2] - front).normalized().cross((ground[3] - front).normalized());
    const Vector3 backNormal = (ground[1] - back).normalized().cross((ground[0] - back).normalized());
    const Vector3 normal = (frontNormal + backNormal).normalized();
    model.qTransCrawlerAbs.rotation = turnedUpTowards(model.qTransCrawlerAbs.rotation, normal);
    model.qTransCrawlerAbs.translation = pointUnderTheBody(
        {ground[0], ground[1], ground[2], ground[3]}, model.bodyPose(), model.qTransCrawlerAbs.translation);
}

} // namespace kiv::mrl::addon
