// The start of a take: the flight model is loaded from the scene (a fresh start) or from the states
// recorded at the start time (a continuation), and the recorded channels are cut back to it.
#include "airplaneextended/CAeroCamObject.h"

#include "common/AirplaneTool.h"
#include "common/InnerSteps.h"

#include "sdk/CVariableModUndo.h"

#include "kiv/unidevice/Property.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <type_traits>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Quat = util::Quat<double>;
using QTransform = util::QTransform<double>;
using Vector3 = util::Vector3<double>;

// A device value at or below this counts as a stick at rest.
constexpr double stickAtRest = 0.01;
// A keyed speed at or below this counts as no motion.
constexpr double bodyAtRest = 0.01;

double quatDistance(const Quat& a, const Quat& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w);
}

// The rotation that is the same turn as reference's sign, so that the filters blend the short way.
Quat alignedWith(const Quat& rotation, const Quat& reference) {
    return quatDistance(rotation, reference) > 1.0 ? -rotation : rotation;
}

// The heading of the rotation alone, its turn about the vertical axis.
Quat headingOf(const Quat& rotation) {
    const double n = std::max(1e-12, std::sqrt(rotation.y * rotation.y + rotation.w * rotation.w));
    return Quat(0, rotation.y / n, 0, rotation.w / n);
}

// The sub-steps that frames from time 0 to t ran, so that a take's turbulence does not depend on
// how often it was flown before.
std::uint32_t innerStepsBefore(double t, double step, double innerStep) {
    const double frames = std::round(t / step);
    if (!(frames > 0)) {
        return 0;
    }
    const double steps = frames * innerStepsOf(step, innerStep).count;
    return steps < 4294967295.0 ? static_cast<std::uint32_t>(steps) : 4294967295u;
}

} // namespace

template <typename Visit> void CAeroCamObject::visitChannels(Visit visit) {
    constexpr ChannelRule always{false, false};
    constexpr ChannelRule autonomousOnly{false, true};
    // The afterburner's key at t is the one the first frame writes again.
    constexpr ChannelRule fromStart{true, false};
    CAeroCam& model = cAeroCam;
    for (std::size_t i = 0; i < model.pcInput.size(); ++i) {
        visit(ancAeroCampcInput[i], &model.pcInput[i].dValue, always);
        visit(ancAeroCampcInputFilterMem[i], &model.pcInput[i].dFilterMem, always);
    }
    visit(ancPropellerNodegetAngle, &cPropellerNode.dAngle, always);
    visit(ancRudderNodegetAngle, &cRudderNode.dAngle, always);
    visit(ancElevatorNodegetAngle, &cElevatorNode.dAngle, always);
    visit(ancAileronRightNodegetAngle, &cAileronRightNode.dAngle, always);
    visit(ancAileronLeftNodegetAngle, &cAileronLeftNode.dAngle, always);
    visit(ancAeroCamfnGetAccelerationMem, &model.vAccelerationMem, always);
    visit(ancFollowCamNodeqTransFilterMem, &cFollowCamNode.qTransFilterMem, always);
    visit(andYawInputFilterMem, &model.dYawInputFilterMem, autonomousOnly);
    visit(andPitchInputFilterMem, &model.dPitchInputFilterMem, autonomousOnly);
    visit(andRollInputFilterMem, &model.dRollInputFilterMem, autonomousOnly);
    visit(andForwBackwInputFilterMem, &model.dForwBackwInputFilterMem, autonomousOnly);
    visit(andFollowAccMem, &dFollowAccMem, autonomousOnly);
    visit(andAutoSteeringValueMem, &dAutoSteeringValueMem, autonomousOnly);
    visit(andRollDiffMem, &dRollDiffMem, autonomousOnly);
    visit(andElevatorVectMem, &dElevatorVectMem, autonomousOnly);
    visit(anqTransCamAbsFilterMems_HORIZONTAL_REGULATOR, &model.qRegulatorFilterMem, always);
    visit(ancAeroCampcInput_AFTERBURNER, &model.pcInput[CAeroCam::AfterBurner].dValue, fromStart);
    visit(cAeroCam_vRandFiltered_avar, &model.vRandFiltered, always);
}

void CAeroCamObject::addChannelUndoRecords() {
    visitChannels([this](auto& channel, auto*, ChannelRule) {
        host->addUndo(new CVariableModUndo<std::remove_reference_t<decltype(channel)>>(channel));
    });
}

// Frame times reached by different sums of steps differ in their last bits, so the cut lies half a
// step before t, or half a step after it.
void CAeroCamObject::truncateChannels(double t) {
    const double halfStep = host->getStepLength() / 2;
    visitChannels([halfStep, t](auto& channel, auto*, ChannelRule rule) {
        channel.truncate(rule.cutBeforeStart ? t - halfStep : t + halfStep);
    });
}

void CAeroCamObject::keyChannels(double t) {
    const bool autonomous = cAeroCam.bAutonomousMode;
    visitChannels([autonomous, t](auto& channel, auto* value, ChannelRule rule) {
        if (autonomous || !rule.autonomousOnly) {
            channel.set(t, *value);
        }
    });
}

void CAeroCamObject::updateScaleFromScene(double t) {
    cAeroCam.pcParam[AirplaneFlight::RelativeScale].dValue =
        cPlaneBodyNode.getTransform(t).getScaleVector().x;
}

void CAeroCamObject::readInputs() {
    for (std::size_t i = 0; i < pInputProperty.size(); ++i) {
        cAeroCam.pcInput[i].dRawValue = pInputProperty[i] ? pInputProperty[i]->get() : 0;
    }
}

void CAeroCamObject::onStart(double t) {
    bRunning = true;
    if (t <= dStartTime) {
        dStartTime = t;
        bFirstTime = true;
    }
    addChannelUndoRecords();
    cAeroCam.fnResetFilteredInputValues();
    updateScaleFromScene(t);
    loadFlightModel(t);
    startFollowCamera(t);
    startParts(t);
    if (bHideHelpersDuringRecording || bHideHelpers) {
        hideAllHelpers();
    }
    cAeroCam.iWindNoiseIndex = CAeroCam::firstWindNoiseIndex;
    cAeroCam.iShakerNoiseIndex = CAeroCam::firstShakerNoiseIndex;
    truncateChannels(t);
}

// The poses at t and two inner steps before it, the device values and the states keyed at t; a
// fresh start first keys the device values and the body's heading there.
void CAeroCamObject::loadFlightModel(double t) {
    CAeroCam& model = cAeroCam;
    const double h = model.dInnerStepLen;
    const double step = host->getStepLength();
    const double halfStep = step / 2;
    const Matrix body = cPlaneBodyNode.getTransform(t);
    const QTransform now(body);
    const QTransform prev(cPlaneBodyNode.getTransform(t - h));
    const QTransform prev2(cPlaneBodyNode.getTransform(t - 2 * h));
    readInputs();
    // The nose points along -Z: forward travel is against the body's Z axis.
    const double forwardTravel = -body.getAxis(2).normalized().dot(now.translation - prev.translation);
    const double velocity = initialVelocity(forwardTravel, h);
    if (bFirstTime) {
        for (std::size_t i = 0; i < model.pcInput.size(); ++i) {
            ancAeroCampcInput[i].set(t, model.pcInput[i].dRawValue);
            ancAeroCampcInputFilterMem[i].set(t, model.pcInput[i].dRawValue);
        }
    }
    std::array<double, AirplaneFlight::filterMemCount> recorded{};
    for (std::size_t i = 0; i < model.pcInput.size(); ++i) {
        recorded[i] = recordedAt(ancAeroCampcInput[i], t, halfStep);
        recorded[AirplaneFlight::inputCount + i] = recordedAt(ancAeroCampcInputFilterMem[i], t, halfStep);
    }
    if (model.bAutonomousMode) {
        restoreAutonomousStates(t);
    }
    if (bFirstTime) {
        model.mReferenceOrientation = now.getTransform();
        anqTransCamAbsFilterMems_HORIZONTAL_REGULATOR.set(t, headingOf(now.rotation));
    }
    const Quat regulator = recordedAt(anqTransCamAbsFilterMems_HORIZONTAL_REGULATOR, t, halfStep);
    const Vector3 acceleration = recordedAt(ancAeroCamfnGetAccelerationMem, t, halfStep);
    model.fnInitializeCameraDynamics(now, prev, prev2, recorded, acceleration, velocity, regulator,
                                     innerStepsBefore(t, step, h));
    model.vRandFiltered = recordedAt(cAeroCam_vRandFiltered_avar, t, halfStep);
}

// The stick wins over the percentage, the percentage over the keyed motion; relative velocity mode
// switches all three off. The keyed motion is the body's travel along its nose over the time it
// spans.
double CAeroCamObject::initialVelocity(double forwardTravel, double travelTime) const {
    const AirplaneInput& forward = cAeroCam.pcInput[CAeroCam::ForwardSpeed];
    if (cAeroCam.bRelativeVelocityMode) {
        return 0;
    }
    const double percentage = dInitialVelocity / 100 * forward.dMaximum;
    if (std::abs(forward.dRawValue) > stickAtRest) {
        return forward.dRawValue * forward.dMaximum;
    }
    if (dInitialVelocity > 0) {
        return percentage;
    }
    const double scale = cAeroCam.pcParam[AirplaneFlight::RelativeScale].clamped();
    const double keyed = forwardTravel / travelTime / scale;
    return std::abs(keyed) > bodyAtRest ? keyed : percentage;
}

void CAeroCamObject::restoreAutonomousStates(double t) {
    const double halfStep = host->getStepLength() / 2;
    CAeroCam& model = cAeroCam;
    model.dYawInputFilterMem = recordedAt(andYawInputFilterMem, t, halfStep);
    model.dPitchInputFilterMem = recordedAt(andPitchInputFilterMem, t, halfStep);
    model.dRollInputFilterMem = recordedAt(andRollInputFilterMem, t, halfStep);
    model.dForwBackwInputFilterMem = recordedAt(andForwBackwInputFilterMem, t, halfStep);
    dFollowAccMem = recordedAt(andFollowAccMem, t, halfStep);
    dAutoSteeringValueMem = recordedAt(andAutoSteeringValueMem, t, halfStep);
    dRollDiffMem = recordedAt(andRollDiffMem, t, halfStep);
    dElevatorVectMem = recordedAt(andElevatorVectMem, t, halfStep);
}

// The camera goes on from where it stands; a continuation's first filter stage from its key, turned
// to the same sign as the camera, which is turned to the airplane's.
void CAeroCamObject::startFollowCamera(double t) {
    CFollowCamNode& camera = cFollowCamNode;
    camera.qTransOut = QTransform(camera.getWorldTransform(t));
    if (bFirstTime) {
        camera.qTransFilterMem = camera.qTransOut;
    } else {
        camera.qTransFilterMem = recordedAt(ancFollowCamNodeqTransFilterMem, t, host->getStepLength() / 2);
        camera.qTransOut.rotation =
            alignedWith(camera.qTransOut.rotation, cAeroCam.pcCurrentState->state.rotation);
        camera.qTransFilterMem.rotation =
            alignedWith(camera.qTransFilterMem.rotation, camera.qTransOut.rotation);
    }
    camera.qTransTarget = camera.qTransOut;
}

// The surfaces stand as they stand at t with the deflection keyed there; the propellers turn on at
// the speed keyed there, the second the other way when only the first is reversed.
void CAeroCamObject::startParts(double t) {
    for (SceneNode* surface : std::initializer_list<SceneNode*>{
             &cRudderNode, &cElevatorNode, &cAileronRightNode, &cAileronLeftNode, &cRudderNode2,
             &cElevatorNode2, &cAileronRightNode2, &cAileronLeftNode2}) {
        surface->initialize(t);
    }
    cPropellerNode.dAngle = recordedAt(ancPropellerNodegetAngle, t, host->getStepLength() / 2);
    cPropellerNode2.dAngle = cPropellerNode.bReverseDirection ? -cPropellerNode.dAngle : cPropellerNode.dAngle;
}

} // namespace kiv::mrl::addon
