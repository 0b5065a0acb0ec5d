/*
 * Flies the extended airplane one sub-step at a time on top of AirplaneFlight. A step turns the
 * inputs into velocities, lets the regulator, turbulence and shaker act on them, then applies
 * brakes and booster. A regulated step leaves bRegulatorWasActive set, so the first step without
 * regulation hands the last rotation to the steering inputs, once. Wind and shaker draw their
 * noise by separate running indices, so equal starting indices give equal sequences.
 */
#include "airplaneextended/CAeroCam.h"

#include "common/noise01.h"

#include "kiv/util/CFilter.h"

#include <cmath>

namespace kiv::mrl::addon {

using util::CFilter;
using util::Quat;
using util::Vector3;

namespace {

// Positional: each index must stand at the place of its role in AirplaneRoles.
const AirplaneRoles extendedRoles = {CAeroCam::ForwardSpeed,
                                     CAeroCam::SidewaysSpeed,
                                     CAeroCam::VerticalSpeed,
                                     CAeroCam::Rudder,
                                     CAeroCam::Elevator,
                                     CAeroCam::Aileron,
                                     CAeroCam::HorizontalRegulator,
                                     CAeroCam::TurbulenceAmplitude,
                                     CAeroCam::ShakerAmplitude,
                                     CAeroCam::BrakeAll,
                                     CAeroCam::AfterBurner};

AirplaneOwnInputs extendedInputs() {
    return {{false, "Forw/Backw Speed", AirplaneFlight::speedHelp, 0, 0, 0, 0.03, 25},
            {false, "Elevator (Pitch Up/Down)", "", 0, 0, 0, 0.1, 1.5},
            {false, "Aileron (Roll Right/Left)", AirplaneFlight::rotationHelp, 0, 0, 0, 0.1, 2},
            {true, "Brake All", "Brake the airplane in mid air.", 0, 0, 0, 0.02, 1}};
}

// Both stages at once, so the command carries on from the next frame's filtering too.
void continueSteering(AirplaneInput& steering, double value) {
    steering.dValue = value;
    steering.dFilterMem = value;
}

} // namespace

CAeroCam::CAeroCam() : AirplaneFlight(extendedRoles, extendedInputs(), "Virtual Mass") {}

double CAeroCam::noise(std::uint32_t n) {
    // The long constant is 2^-30, so with the 0.5 the hash is divided by 2^31: a hash of 0 gives
    // -0.5, and 1073741824 gives 0.5 - 0.5 = 0.
    return noiseHash(n) * 0.5 * 9.313225746154785e-10 - 0.5;
}

void CAeroCam::fnInitializeCameraDynamics(const util::QTransform<double>& now,
                                          const util::QTransform<double>& prev,
                                          const util::QTransform<double>& prev2,
                                          const std::array<double, filterMemCount>& filterMems,
                                          const Vector3<double>& accelerationMem, double initialVelocity,
                                          const Quat<double>& regulatorMem, std::uint32_t turbulenceStep) {
    AirplaneFlight::fnInitializeCameraDynamics(now, prev, prev2, filterMems, accelerationMem, initialVelocity,
                                               regulatorMem, turbulenceStep);
    // Left set, it would make the new run's first unregulated step overwrite the steering.
    bRegulatorWasActive = false;
}

void CAeroCam::fnFilterInputValues(double dt) {
    // The index rises before each draw, so a start at 10000 uses noise(10001) first.
    filterInputs(dt, [this] { return noise(++iWindNoiseIndex); });
}

void CAeroCam::fnMoveCamOneStep(double dt) {
    beginStep();
    // releaseRegulator measures the last turn from this state, so it must be set before
    // fnApplyFeatures.
    qTransCamPrev = pcCurrentState->prev->state;
    fnCalcNewTransRotVelocities(dt);
    fnApplyFeatures(dt);
    fnApplyBreaks(dt);
    fnApplyBooster(dt);
    finishStep(dt);
}

void CAeroCam::fnApplyFeatures(double dt) {
    if (regulatorActs()) {
        regulate(dt);
    } else {
        if (bRegulatorWasActive) {
            releaseRegulator(dt);
        }
        // While idle, the regulator's memory follows the camera, so regulation sets in from the
        // current attitude and not from an old one. The first step leaves the memory as it was
        // initialized.
        if (!bFirstStep) {
            qRegulatorFilterMem = qTransCam.rotation;
        }
    }
    applyTurbulence(dt);
    shake(dt);
}

void CAeroCam::regulate(double dt) {
    const CInput& regulator = pcInput[HorizontalRegulator];
    const double k = regulator.responseFactor();
    Quat<double> level = levelOrientation();
    // Two stages: the memory approaches the level attitude with its rate of change limited by
    // dMaximum, then the rotation approaches the memory.
    CFilter::fnApplyLPFilterNewMaxRateOfChange(qRegulatorFilterMem, level, k, regulator.dMaximum, dt);
    CFilter::fnApplyLPFilterNew(qTransCam.rotation, qRegulatorFilterMem, k, 0, dt);
    bRegulatorWasActive = true;
}

void CAeroCam::releaseRegulator(double dt) {
    bRegulatorWasActive = false;
    Quat<double> last = qTransCamPrev.rotation.conjugate() * qTransCam.rotation;
    // q and -q are the same rotation; a positive w picks the short way round. A w of -0.966 would
    // read as about 330 degrees, 0.966 as about 30.
    if (last.w < 0) {
        last = -last;
    }
    // Rounding can push w just past 1, where acos gives NaN; that counts as no turn.
    const double angle = std::abs(last.w) > 1 ? 0 : 2 * std::acos(last.w);
    Vector3<double> axis(last.x, last.y, last.z);
    // The vector part is the axis times sin(angle / 2); at angle 0 the division would be by zero.
    if (angle != 0) {
        axis /= std::sin(angle / 2);
    }
    // Needs a dt above 0: a turn of 0.02 in a step of 0.01 is a rate of 2.
    const Vector3<double> world = axis * (angle / dt);
    const Vector3<double> body = mTransCam.inverseOrientation().vectorMult(world, 0);
    continueSteering(pcInput[Elevator], body.x);
    // Rudder and aileron count against their axes: a rate of 0.5 about y becomes a rudder command
    // of -0.5.
    continueSteering(pcInput[Rudder], -body.y);
    continueSteering(pcInput[Aileron], -body.z);
}

void CAeroCam::shake(double dt) {
    const double amplitude = shakerAmplitude(dt);
    const std::uint32_t c = iShakerNoiseIndex;
    // From c = 100000, x, y and z take indices 100003, 100002 and 100001. They are drawn even at
    // amplitude 0, so the sequence does not depend on the amplitude.
    const Vector3<double> random(noise(c + 3), noise(c + 2), noise(c + 1));
    iShakerNoiseIndex = c + 3;
    CFilter::fnApplyLPFilterNew(vRandFiltered, random, heldResponseFactor(dShakerAmplitudeRespFact), 0, dt);
    vAngVel += toWorld(vRandFiltered * amplitude);
}

} // namespace kiv::mrl::addon
