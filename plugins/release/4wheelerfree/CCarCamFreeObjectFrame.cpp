// One recorded frame: the inputs and the gravity arrow feed the model, the model steps, the helpers
// follow it onto the ground, and the model's state is keyed at the frame's time.
#include "4wheelerfree/CCarCamFreeObject.h"

#include "common/GroundBasePlane.h"
#include "common/RigMath.h"
#include "common/SnapshotWrites.h"
#include "common/SpinKeys.h"

#include <algorithm>

namespace kiv::mrl::addon {

namespace {

using Object = CCarCamFreeObject;
using Vector3 = Object::Vector3;
using Quat = util::Quat<double>;

} // namespace

// The order matters: inputs and gravity go in before the model steps, the body is placed before
// the wheels look for the ground, and the base box, follow camera and keys come last because they
// read what the earlier steps left. A refused take returns before any of this, leaving
// bReInitialize as it was.
void Object::onFrame(double t) {
    if (bTakeRefused) {
        return;
    }
    CCarCamFree& car = cCarCam;
    updateDefaultValues();
    readInputs();
    // The arrow is updated later in the frame, so mPrev still holds the pose from two frames back
    // once the take is under way: frame 10 uses the pose read in frame 8.
    const Matrix& gravity = cGravityDirectionNode.mPrev;
    car.qGravity = Quat(gravity);
    const Vector3 up = gravity.getAxis(1);
    // The axis carries the arrow's scale, so it is normalised: (0, 4, 0) gives a gravity direction
    // of (0, -1, 0). A zero axis falls back to straight down instead of dividing by zero.
    car.vGravityDir = up.getLength() == 0 ? Vector3(0, -1, 0) : -(up / up.getLength());
    const double step = host->getStepLength();
    car.fnMoveOneStep(step);
    cCarBodyNode.updateSceneTransform(t);
    {
        // The scope covers just this loop, so all the wheels share one gathering of the ground at
        // t.
        const FrameGroundScope ground(frameGround, *host, true, cGravityDirectionNode.pcNode,
                                      cGravityDirectionNode.bParentIsCarBody, t,
                                      GroundSurfaces::Reach::parentOnly);
        for (CWheelNode& wheel : cWheelNodes) {
            wheel.updateSceneTransform(t);
        }
    }
    // Must follow the loop above, which writes each wheel's ground contact into the model's wheel
    // record.
    car.fnMoveTheWheels(step);
    placeTheWheels(t);
    settleOnTheWheels();
    cGravityDirectionNode.updateSceneTransform(t);
    cBaseMeshNode.updateSceneTransform(t);
    if (!bKeyframeOnlyEssential) {
        cFollowCamNode.updateSceneTransform(t);
    }
    // Keying only the essentials skips the follow camera above but still records the model's
    // state, even with bSaveDynamicData off.
    if (bSaveDynamicData || bKeyframeOnlyEssential) {
        keyTheRecordedState(t);
    }
    // Once a frame has been recorded, the next start can continue from the recorded state until
    // the panel asks for a fresh measurement.
    bReInitialize = false;
}

// Between this frame's key and the last one the host takes the short way round; a wheel that spins
// further gets a key at each step of just under half a turn, placed as a steady spin reaches it.
void Object::placeTheWheels(double t) {
    const double step = host->getStepLength();
    for (CWheelNode& node : cWheelNodes) {
        const std::size_t i = std::min<std::size_t>(node.iWheelIndex, CCarCamFree::WHEEL_COUNT - 1);
        const CCarFreeWheel& wheel = cCarCam.pcWheel[i];
        // The attachment's x serves as the wheel's radius and so scales y and z; the x scale, the
        // wheel's width, stays as the node had it.
        const double r = cCarCam.pvWheelAttach[i].x;
        node.vScale.y = r;
        node.vScale.z = r;
        const Vector3 scale(node.vScale.x, r, r);
        node.mCurr = scaledTurnedMoved(scale, wheel.qRotation, wheel.vCenter);
        forEachSpinKey(wheel.pfTotalPitch, wheel.fPitchIncrement, mostSpinKeysPerFrame,
                       [&](double angle, double fraction) {
                           // The fraction counts back from t: with a step of 0.04, a fraction of
                           // 0.25 lies 0.01 before t. Steering is interpolated alike, so 6 before
                           // and 10 now give 9 there.
                           const double time = t - step * fraction;
                           const double steer =
                               wheel.fSteerAngle - (wheel.fSteerAngle - wheel.fSteerAnglePrev) * fraction;
                           // Reads the body's rotation at the extra key's own time; the body was
                           // already written at t, so this lies between its last two poses.
                           const Quat bodyThen(cCarBodyNode.getWorldTransform(time));
                           turnInPlace(*host, node.pcNode, time, scale,
                                       aboutX(angle) * aboutY(steer) * bodyThen);
                       });
        host->setWorldTransform(node.pcNode, t, node.mCurr);
    }
}

void Object::settleOnTheWheels() {
    CCarCamFree& car = cCarCam;
    const auto& wheels = car.pcWheel;
    // Uses the model's own body pose, not the raised one shown in the scene. All four wheel
    // records go in, whatever the number of wheel nodes.
    const GroundBasePlane plane = followTheGroundBasePlane(
        {car.qTransCar.rotation, car.qTransCar.translation},
        {wheels[0].vBottom, wheels[1].vBottom, wheels[2].vBottom, wheels[3].vBottom}, car.qTransBody);
    car.qTransCar.rotation = plane.rotation;
    car.qTransCar.translation = plane.point;
}

// A continuing start takes the model's state back from these values, so they are all set at the
// same t; a field the model carries from frame to frame would be lost if it were not keyed.
void Object::keyTheRecordedState(double t) {
    const CCarCamFree& car = cCarCam;
    const CCarFreeBody& body = car.cCarBody;
    const auto filtered = [&car](CCarCamFree::InputIndex input) { return car.pcInput[input].dFilteredValue; };
    ancCarCamcCarBodyfRelYPos.set(t, body.fRelYPos);
    ancCarCamcCarBodyfRelXAng.set(t, body.fRelXAng);
    ancCarCamcCarBodyfRelZAng.set(t, body.fRelZAng);
    ancCarCamcCarBodyfRelYVel.set(t, body.fRelYVel);
    anvAcceleration.set(t, car.vAcceleration);
    ancCarCamcCarBodyfRelXAngVel.set(t, body.fRelXAngVel);
    ancCarCamcCarBodyfRelZAngVel.set(t, body.fRelZAngVel);
    anFollowCamFilterMem.set(t, cFollowCamNode.qTransFilterMem);
    ancCarCampcInput_STEERING_WHEEL.set(t, filtered(CCarCamFree::STEERING_WHEEL));
    ancCarCampcInput_GAS_PEDAL.set(t, filtered(CCarCamFree::GAS_PEDAL));
    ancCarCampcInput_BOOSTER.set(t, filtered(CCarCamFree::BOOSTER));
    // Stops at the smaller of the two counts: with three wheel nodes, only indices 0 to 2 get
    // keys.
    for (std::size_t k = 0; k < std::min<std::size_t>(cWheelNodes.size(), CCarCamFree::WHEEL_COUNT); ++k) {
        const CCarFreeWheel& wheel = car.pcWheel[k];
        ancCarCampcWheelfSuspZeroDiff[k].set(t, wheel.fSuspZeroDiff);
        ancCarCampcWheelfSuspZeroDiff_prev[k].set(t, wheel.fSuspZeroDiff_prev);
        ancCarCampcWheelpfTotalPitch[k].set(t, wheel.pfTotalPitch);
        ancWheelNodeCurrDelta[k].set(t, cWheelNodes[k].dCurrDelta);
    }
    ancCarCamqTransCarAbsIncr.set(t, car.qTransCarAbsIncr);
    ancCarCampcInput_SKID_BREAK.set(t, filtered(CCarCamFree::SKID_BREAK));
    ancCarCambSkidBreakingOn.set(t, car.bSkidBreakingOn);
    ancCarCampcInput_SKIDDING.set(t, filtered(CCarCamFree::SKIDDING));
    ancCarCampcInput_BURNOUT.set(t, filtered(CCarCamFree::BURNOUT));
    ancCarCambSkiddingOn.set(t, car.bSkiddingOn);
    ancCarCamfSkidWantedGasPedalValue.set(t, car.fSkidWantedGasPedalValue);
    cCarCamdWantedSkiddingValue.set(t, car.dWantedSkiddingValue);
    // These four filter memories are keyed in autonomous mode only; otherwise their tracks get no
    // key at t.
    if (car.bAutonomousMode) {
        cCarCamdInputFilterMem.set(t, car.dInputFilterMem);
        cCarCamdGasPedalInputFilterMem.set(t, car.dGasPedalInputFilterMem);
        andFollowAccMem.set(t, dFollowAccMem);
        andAutoSteeringValueMem.set(t, dAutoSteeringValueMem);
    }
    ancCarCamfCarLocalYawIncr.set(t, car.fCarLocalYawIncr);
}

} // namespace kiv::mrl::addon
