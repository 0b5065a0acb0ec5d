// The start and end of a take. A start either measures the car from the rig as the user placed it
// (a re-initialising start) or takes back the state the earlier take recorded at the start time,
// so that a take can go on from any recorded frame; either way the recorded keys from the start on
// are cut away.
#include "4wheelerfree/CCarCamFreeObject.h"

#include "common/InnerSteps.h"
#include "common/RigMath.h"
#include "common/RigWarnings.h"

#include "sdk/CVariableModUndo.h"

#include "kiv/unidevice/Property.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <type_traits>

namespace kiv::mrl::addon {

namespace {

using Object = CCarCamFreeObject;
using Matrix = Object::Matrix;
using Vector3 = Object::Vector3;
using QTransform = Object::QTransform;
using Quat = util::Quat<double>;

double componentDistance(const Quat& a, const Quat& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w);
}

// The same rotation on the other hemisphere where b lies across from a.
Quat onTheHemisphereOf(const Quat& a, const Quat& b) {
    return componentDistance(a, b) >= 2.0 ? -b : b;
}

bool isFinite(const Matrix& m) {
    return std::all_of(std::begin(m.m), std::end(m.m), [](double e) { return std::isfinite(e); });
}

// Every recorded value in the order the undo records take them; the per-wheel ones for wheels.
template <typename Visit> void visitRecordedState(Object& car, std::size_t wheels, Visit&& visit) {
    visit(car.ancCarCamcCarBodyfRelYPos);
    visit(car.ancCarCamcCarBodyfRelXAng);
    visit(car.ancCarCamcCarBodyfRelZAng);
    visit(car.ancCarCamcCarBodyfRelYVel);
    visit(car.ancCarCamcCarBodyfRelXAngVel);
    visit(car.ancCarCamcCarBodyfRelZAngVel);
    visit(car.anFollowCamFilterMem);
    visit(car.ancCarCampcInput_STEERING_WHEEL);
    visit(car.ancCarCampcInput_GAS_PEDAL);
    visit(car.ancCarCampcInput_BOOSTER);
    for (std::size_t k = 0; k < std::min<std::size_t>(wheels, CCarCamFree::WHEEL_COUNT); ++k) {
        visit(car.ancCarCampcWheelfSuspZeroDiff[k]);
        visit(car.ancCarCampcWheelfSuspZeroDiff_prev[k]);
        visit(car.ancCarCampcWheelpfTotalPitch[k]);
        visit(car.ancWheelNodeCurrDelta[k]);
    }
    visit(car.ancCarCamqTransCarAbsIncr);
    visit(car.ancCarCampcInput_SKID_BREAK);
    visit(car.ancCarCambSkidBreakingOn);
    visit(car.ancCarCampcInput_SKIDDING);
    visit(car.ancCarCampcInput_BURNOUT);
    visit(car.ancCarCambSkiddingOn);
    visit(car.ancCarCamfSkidWantedGasPedalValue);
    visit(car.cCarCamdWantedSkiddingValue);
    visit(car.cCarCamdInputFilterMem);
    visit(car.cCarCamdGasPedalInputFilterMem);
    visit(car.andFollowAccMem);
    visit(car.andAutoSteeringValueMem);
    visit(car.anvAcceleration);
    visit(car.ancCarCamfCarLocalYawIncr);
}

} // namespace

void Object::readInputs() {
    for (std::size_t i = 0; i < pcProperty.size(); ++i) {
        CCarCamFree::CInput& input = cCarCam.pcInput[i];
        unidevice::Property* property = pcProperty[i];
        const bool pedal = i == CCarCamFree::GAS_PEDAL || i == CCarCamFree::REVERSE;
        if (!property) {
            input.dValue = 0;
        } else if (!pedal) {
            input.dValue = property->get();
        } else {
            input.dValue = property->get() < 0 ? 0 : std::abs(property->get());
        }
    }
    const double reverse = cCarCam.pcInput[CCarCamFree::REVERSE].dValue;
    if (reverse != 0) {
        cCarCam.pcInput[CCarCamFree::GAS_PEDAL].dValue = -reverse;
    }
}

// A take that starts at or before the start of the take that last measured the rig measures it
// again, so that repeating it from there gives the same take: its state depends on the rig, the
// inputs and the seed only.
void Object::onStart(double t) {
    bRecording = true;
    updateDefaultValues();
    if (t <= dStartTime) {
        bReInitialize = true;
    }
    if (bReInitialize) {
        dStartTime = t;
    }
    const double step = host->getStepLength();
    cCarCam.cRandomSource.restart(uRandomSeed, std::llround(t / step));
    const Matrix body = cCarBodyNode.getWorldTransform(t);
    if (refuseUnusableBody(body)) {
        return;
    }
    // The cut below loses the earlier take's keys; the undo records are what brings them back.
    addRecordedStateUndo();
    // The car's pose is the one piece of motion state a start measures or reads back anew.
    const QTransform carBefore = cCarCam.qTransCar;
    cCarCam.fnResetMotionState();
    cCarCam.qTransCar = carBefore;
    const Vector3 scale = body.getScaleVector();
    cCarCam.dBodyScaleX = scale.x;
    cCarCam.dBodyScaleY = scale.y;
    cCarCam.dVehicleLength = scale.z;
    cCarCam.qTransBody = QTransform(body);
    for (SceneNode* node : std::initializer_list<SceneNode*>{&cCarBodyNode, &cGravityDirectionNode, &cBaseMeshNode}) {
        node->initialize(t);
    }
    const bool continuing = !bReInitialize;
    if (continuing) {
        continueTheRecordedTake(t);
    } else {
        measureTheRig(t, body);
    }
    prepareTheWheels(t, continuing);
    if (continuing) {
        restoreTheDrivingEffects(t);
    }
    cCarCam.fnInitialize(step);
    if (!continuing) {
        giveTheStartSpeed();
    }
    if (bHideHelpersWhileRecording || bHideHelpers) {
        hideAllHelpers();
    }
    truncateRecordedState(t);
}

void Object::onEnd(double) {
    CCarCamFree& car = cCarCam;
    if (car.bBoosterOn || car.bAutonomousMode) {
        car.bBoosterOn = false;
        car.bBoostStiffnessApplied = false;
        car.fStiffnessFront = car.dSavedStiffnessFront;
        car.fStiffnessBack = car.dSavedStiffnessBack;
        car.fDampingFront = car.dSavedDampingFront;
        car.fDampingBack = car.dSavedDampingBack;
        myUpdateConfigDlg();
    }
    // A burnout lowers the steering's response factor and a handbrake released in a skid swaps its
    // own; a take that ends during either would keep (and save) the working value as the setting.
    if (!car.bBurnoutOff) {
        car.pcInput[CCarCamFree::STEERING_WHEEL].dResponseFactor = car.dSavedTurnRespFact;
        car.bBurnoutOff = true;
    }
    if (!car.bSkidBrakeReady) {
        car.pcInput[CCarCamFree::SKID_BREAK].dResponseFactor = car.dSkidBrakeSavedRespFact;
        car.bSkidBrakeReady = true;
    }
    bRecording = false;
    if (bHideHelpersWhileRecording && !bHideHelpers) {
        showAllHelpers();
    }
}

void Object::onTimeChange(double) {
    myUpdateConfigDlg();
}

void Object::addRecordedStateUndo() {
    visitRecordedState(*this, CCarCamFree::WHEEL_COUNT, [this](auto& value) {
        host->addUndo(new CVariableModUndo<std::remove_reference_t<decltype(value)>>(value));
    });
}

// The values at t stay: a continuing start has just read them and this take's frames come after
// t, so a start repeated at t reads them again. Frame times reached by different sums of steps
// differ in their last bits, so the cut lies half a step after t.
void Object::truncateRecordedState(double t) {
    const double cut = t + host->getStepLength() / 2;
    visitRecordedState(*this, cWheelNodes.size(), [cut](auto& value) { value.truncate(cut); });
}

// Every length of the car is measured in body lengths, so a body without one cannot be driven.
bool Object::refuseUnusableBody(const Matrix& body) {
    const double length = body.getScaleVector().z;
    bTakeRefused = !isFinite(body) || !std::isfinite(length) || length == 0;
    if (bTakeRefused) {
        host->messageBox(bodyWithoutLength, "", 0);
    }
    return bTakeRefused;
}

void Object::continueTheRecordedTake(double t) {
    CCarCamFree& car = cCarCam;
    car.qTransCar.rotation = Quat(cCarBodyNode.getWorldTransform(t));
    car.qTransCar.translation = cBaseMeshNode.getWorldTransform(t).getTranslation();
    CCarFreeBody& body = car.cCarBody;
    body.fRelYPos = ancCarCamcCarBodyfRelYPos(t);
    body.fRelXAng = ancCarCamcCarBodyfRelXAng(t);
    body.fRelZAng = ancCarCamcCarBodyfRelZAng(t);
    body.fRelYVel = ancCarCamcCarBodyfRelYVel(t);
    const int nearest = anvAcceleration.finnClosest(t);
    car.vAcceleration = nearest < 0 ? Vector3() : anvAcceleration.getKeys()[static_cast<std::size_t>(nearest)].value;
    body.fRelXAngVel = ancCarCamcCarBodyfRelXAngVel(t);
    body.fRelZAngVel = ancCarCamcCarBodyfRelZAngVel(t);
    seatTheFollowCamera(t, true);
    const double step = host->getStepLength();
    car.dSteeringInputPrev = ancCarCampcInput_STEERING_WHEEL((t + step) - 2 * step);
    car.pcInput[CCarCamFree::STEERING_WHEEL].dFilteredValue = ancCarCampcInput_STEERING_WHEEL(t);
    car.pcInput[CCarCamFree::GAS_PEDAL].dFilteredValue = ancCarCampcInput_GAS_PEDAL(t);
    car.pcInput[CCarCamFree::BOOSTER].dFilteredValue = ancCarCampcInput_BOOSTER(t);
    for (std::size_t k = 0; k < CCarCamFree::WHEEL_COUNT; ++k) {
        CCarFreeWheel& wheel = car.pcWheel[k];
        wheel.fSuspZeroDiff = ancCarCampcWheelfSuspZeroDiff[k](t);
        wheel.fSuspZeroDiff_prev = ancCarCampcWheelfSuspZeroDiff_prev[k](t);
        wheel.bInAir = false;
    }
    car.qTransCarAbsIncrPrev = ancCarCamqTransCarAbsIncr(t - CCarCamFree::innerStep);
    car.qTransCarAbsIncr = ancCarCamqTransCarAbsIncr(t);
    car.fCarLocalYawIncr = ancCarCamfCarLocalYawIncr(t);
}

void Object::seatTheFollowCamera(double t, bool continuing) {
    CFollowCamNode& camera = cFollowCamNode;
    camera.qTransCam = QTransform(camera.getWorldTransform(t));
    camera.qTransFilterMem = continuing ? anFollowCamFilterMem(t) : camera.qTransCam;
    camera.qTransCam.rotation = onTheHemisphereOf(cCarCam.qTransCar.rotation, camera.qTransCam.rotation);
    camera.qTransFilterMem.rotation = onTheHemisphereOf(camera.qTransCam.rotation, camera.qTransFilterMem.rotation);
}

void Object::measureTheRig(double t, const Matrix& body) {
    CCarCamFree& car = cCarCam;
    const Vector3 up = body.getAxis(1).normalized();
    readInputs();
    seatTheFollowCamera(t, false);
    std::array<Vector3, CCarCamFree::WHEEL_COUNT> bottoms{};
    for (std::size_t k = 0; k < std::min<std::size_t>(cWheelNodes.size(), CCarCamFree::WHEEL_COUNT); ++k) {
        bottoms[k] = measureTheWheel(k, t, up);
    }
    const Vector3 front = (bottoms[0] + bottoms[1]) / 2;
    const Vector3 rear = (bottoms[2] + bottoms[3]) / 2;
    const Vector3 a = (bottoms[1] - front).normalized();
    const Vector3 c = (rear - front).normalized();
    Matrix axes;
    axes.setAxis(0, a);
    axes.setAxis(1, c.cross(a));
    axes.setAxis(2, c);
    car.qTransCar.rotation = Quat(axes);
    const QTransform& bodyPose = car.qTransBody;
    car.qTransCar.translation =
        pointAlongOntoPlane(bodyPose.translation, bodyPose.rotation * Vector3(0, -1, 0), rear, bottoms[0],
                            bottoms[1], car.qTransCar.translation);
    car.dBodyHeight = (body.getTranslation() - car.qTransCar.translation).getLength();
    car.qTransCarAbsIncr = QTransform();
    car.qTransCarAbsIncrPrev = QTransform();
    CCarCamFree::CInput& gas = car.pcInput[CCarCamFree::GAS_PEDAL];
    const CCarCamFree::CInput& booster = car.pcInput[CCarCamFree::BOOSTER];
    gas.dFilteredValue = gas.dMaximum * (booster.dValue != 0 ? booster.dMaximum : gas.dValue);
    for (std::size_t k = 0; k < std::min<std::size_t>(cWheelNodes.size(), CCarCamFree::WHEEL_COUNT); ++k) {
        CCarFreeWheel& wheel = car.pcWheel[k];
        wheel.fWheelGroundNormalDiff =
            (car.qTransCar.rotation.conjugate() * (wheel.vCenter - car.qTransCar.translation)).y;
    }
    car.dTurnPivotOffset = 0;
}

// The helper's pose one step back becomes its pose at t, so a take starts from a wheel at rest.
util::Vector3<double> Object::measureTheWheel(std::size_t k, double t, const Vector3& up) {
    CWheelNode& node = cWheelNodes[k];
    CCarCamFree& car = cCarCam;
    node.initialize(t);
    Matrix wheel = node.mPrev;
    const QTransform& body = car.qTransBody;
    const auto onTheBody = [&body, &wheel] {
        return body.rotation.conjugate() * (wheel.getTranslation() - body.translation);
    };
    Vector3 place = onTheBody();
    // A wheel on the body's middle line is nudged off it along its axle. Only there: a wheel left of
    // the line would be pushed further out at every start, and no take could be repeated.
    if (std::abs(place.x) < 1e-5 * node.vScale.y) {
        wheel.setTranslation(wheel.getTranslation() - wheel.getAxis(0) * 0.001);
        place = onTheBody();
    }
    car.pvWheelAttach[k].y = place.z;
    car.pvWheelAttach[k].z = place.x;
    CCarFreeWheel& record = car.pcWheel[k];
    record.vCenter = wheel.getTranslation();
    record.qRotation = Quat(wheel);
    record.vCenterPrev = wheel.getTranslation();
    // A helper already there is left alone: rewriting the pose read back would move it by rounding
    // at every start.
    if (!samePose(node.getWorldTransform(t), wheel)) {
        host->setWorldTransform(node.pcNode, t, wheel);
    }
    node.initialize(t);
    return record.vCenter - up * car.pvWheelAttach[k].x;
}

void Object::prepareTheWheels(double t, bool continuing) {
    const double step = host->getStepLength();
    for (std::size_t k = 0; k < std::min<std::size_t>(cWheelNodes.size(), CCarCamFree::WHEEL_COUNT); ++k) {
        CWheelNode& node = cWheelNodes[k];
        CCarFreeWheel& wheel = cCarCam.pcWheel[k];
        node.dCurrDelta = continuing ? ancWheelNodeCurrDelta[k](t) : 0;
        if (continuing) {
            node.initialize(t);
            wheel.pfTotalPitch = ancCarCampcWheelpfTotalPitch[k](t);
        } else {
            wheel.pfTotalPitch = 0;
        }
        wheel.vCenterPrev = node.getWorldTransform((t + step) - 2 * step).getTranslation();
    }
}

// A skid or burnout recorded at t runs on; a re-initialising start begins without them, as the
// motion reset left it.
void Object::restoreTheDrivingEffects(double t) {
    CCarCamFree& car = cCarCam;
    car.pcInput[CCarCamFree::SKID_BREAK].dFilteredValue = ancCarCampcInput_SKID_BREAK(t);
    car.bSkidBreakingOn = ancCarCambSkidBreakingOn(t);
    car.bSkidBrakeReady = !car.bSkidBreakingOn;
    // A skid running at t gives the handbrake back its own response factor when it ends, not the 0
    // the reset left here.
    car.dSkidBrakeSavedRespFact = car.pcInput[CCarCamFree::SKID_BREAK].dResponseFactor;
    car.pcInput[CCarCamFree::SKIDDING].dFilteredValue = ancCarCampcInput_SKIDDING(t);
    car.pcInput[CCarCamFree::BURNOUT].dFilteredValue = ancCarCampcInput_BURNOUT(t);
    car.bSkiddingOn = ancCarCambSkiddingOn(t);
    car.bSkiddingInputOff = !car.bSkiddingOn;
    car.fSkidWantedGasPedalValue = ancCarCamfSkidWantedGasPedalValue(t);
    car.dWantedSkiddingValue = cCarCamdWantedSkiddingValue(t);
    car.dInputFilterMem = cCarCamdInputFilterMem(t);
    car.dGasPedalInputFilterMem = cCarCamdGasPedalInputFilterMem(t);
}

// The gas held at the start sets the speed; otherwise the body's own forward motion over the last
// step does, and a still body takes the stored initial velocity.
void Object::giveTheStartSpeed() {
    readInputs();
    CCarCamFree& car = cCarCam;
    CCarCamFree::CInput& gas = car.pcInput[CCarCamFree::GAS_PEDAL];
    const double step = host->getStepLength();
    const Vector3 forward = cCarBodyNode.mCurr.getAxis(2).normalizedOr(Vector3(0, 0, 1));
    const Vector3 moved = cCarBodyNode.mCurr.getTranslation() - cCarBodyNode.mPrev.getTranslation();
    double speed = gas.dValue * gas.dMaximum;
    if (std::abs(gas.dValue) <= 0.01) {
        speed = -moved.dot(forward) / step / car.dVehicleLength;
        if (std::abs(speed) <= 0.01) {
            speed = dInitialVelocity / 100 * gas.dMaximum;
        }
    }
    gas.dFilteredValue = speed;
    // A top speed of 0 gives no percentage of it: the stored one stays for when the top speed returns.
    if (gas.dMaximum != 0) {
        dInitialVelocity = speed * 100 / gas.dMaximum;
    }
    // The speed is in car lengths a second; the sub-steps move the car in metres.
    const InnerSteps inner = innerStepsOf(step, CCarCamFree::innerStep);
    const Vector3 increment = -forward * speed * car.dVehicleLength * inner.length;
    car.qTransCarAbsIncr.translation = increment;
    car.qTransCarAbsIncrPrev.translation = increment;
}

} // namespace kiv::mrl::addon
