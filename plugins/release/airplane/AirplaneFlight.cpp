/*
 * Holds the flight model shared by the airplanes: input filtering, forces, steering, shaking and
 * the history of camera states. beginStep loads the current state and clears the velocities, the
 * calculations then add to vLinVel and vAngVel, and finishStep turns these into a new state and
 * advances the ring. The input maxima and filters supply body-frame commands, which are turned
 * into world space with the matrix taken at the start of the step. vAccelerationMem, the
 * amplitudes and the filter memories carry over between steps, so fnInitializeCameraDynamics has
 * to set them up before a run.
 */
#include "airplane/AirplaneFlight.h"

#include "common/InputMaxima.h"

#include "kiv/util/CFilter.h"
#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

using util::CFilter;
using util::QTransform;
using util::Quat;
using util::Vector3;

const char* const AirplaneFlight::speedHelp = "Maximum times the scale will be the maximum speed.";
const char* const AirplaneFlight::rotationHelp =
    "Maximum times the scale will be the maximum rotation speed.";

namespace {

// The mass setting is a weight: divided by gravity's acceleration it is the pull.
constexpr double gravity = 9.81;
// The share of the pull that one sub-step adds to the velocity.
constexpr double pullPerSubStep = 0.02;
// At full speed the propulsion outweighs the pull by this factor.
constexpr double propulsionFactor = 1.1;
// The share of the acceleration along the body's side and forward axes lost per second; along its
// up axis all of it is.
constexpr double sideAndForwardDamping = 0.3;
// The response with which a speed above the forward command falls back to it.
constexpr double slowDownResponse = 0.6;
// The least length of the rotation's part about y that levelling divides by, which a rotation with
// no such part would make zero.
constexpr double leastLevelLength = 1e-12;

// Both airplanes' parameters but the mass, which each names itself.
std::array<AirplaneParam, AirplaneFlight::paramCount> defaultParams(const std::string& massName) {
    return {{{"Relative Scale", 1.0, 1e-8, 1e16},
             // The weight sets how fast the airplane falls, so it is held as a speed maximum is.
             {massName, 15, 0, largestSpeedMaximum},
             {"Shaker Fade Out Factor", 0.1, 1e-8, 1e16},
             {"Turbulence Fade Out Factor", 0.1, 1e-8, 1e16},
             {"Turbulence Frequency", 40, 1e-8, 1e16}}};
}

QTransform<double> normalizedRotation(QTransform<double> transform) {
    transform.rotation.normalize();
    return transform;
}

} // namespace

// Fade-out parameters may be set far above 1, and a low-pass factor outside 0 to 1 would make the
// filter overshoot instead of settling.
double heldResponseFactor(double factor) {
    return std::clamp(factor, 0.0, 1.0);
}

// Two low-pass stages in a row: the first follows the scaled raw value, the second follows the
// first. dFilterMem and dValue are both state and have to be restored together.
void AirplaneInput::filter(double dt) {
    const double k = responseFactor();
    CFilter::fnApplyLPFilter(dFilterMem, dRawValue * dMaximum, k, 0, dt);
    CFilter::fnApplyLPFilter(dValue, dFilterMem, k, 0, dt);
}

double AirplaneParam::clamped() const {
    // fmax ignores a NaN operand, so a NaN value ends up as dMin instead of spreading into the
    // motion.
    return std::fmin(std::fmax(dValue, dMin), dMax);
}

// The role table gives the slot of each function in pcInput, so airplanes can order their inputs
// differently while this code addresses them by role. Four inputs are supplied by the caller, and
// the others are set alike for whichever airplane is built.
AirplaneFlight::AirplaneFlight(const AirplaneRoles& roleTable, const AirplaneOwnInputs& own,
                               const std::string& massName)
    : pcParam(defaultParams(massName)), roles(roleTable) {
    input(roles.forward) = own.forward;
    input(roles.pitch) = own.pitch;
    input(roles.roll) = own.roll;
    input(roles.brake) = own.brake;
    input(roles.sideways) = {false, "Right/Left Speed", "", 0, 0, 0, 0.03, 4};
    input(roles.vertical) = {false, "Up/Down Speed", speedHelp, 0, 0, 0, 0.03, 4};
    input(roles.yaw) = {false, "Rudder (Yaw Right/Left)", rotationHelp, 0, 0, 0, 0.1, 1};
    input(roles.regulator) = {true,
                              "Horizontal Regulator",
                              "The horizontal regulator returns the vexlo into a horizontal orientation when "
                              "activated without rotational inputs.",
                              0,
                              0,
                              0,
                              0.06,
                              1};
    input(roles.turbulence) = {
        true,
        "Turbulence Amplitude",
        "Turbulence is an up-and-down shaking used mainly when a vexlo is subjected to very "
        "high speeds and starts to tremble, eg during a dive.",
        0,
        0,
        0,
        0.05,
        3};
    input(roles.shaker) = {
        true,
        "Shaker Amplitude",
        "Shakes the vexlo randomly to give a more realistic look. May also be used for explosions.",
        0,
        0,
        0,
        1.0,
        15};
    input(roles.afterBurner) = {
        true,
        "AfterBurner",
        "Maximum and response factor decides how much and how fast, respectively, the "
        "velocity will be multiplied.",
        0,
        0,
        0,
        0.02,
        3};
    // Links the entries into a closed ring. Adding the size before subtracting 1 keeps the
    // unsigned index from wrapping below zero at i = 0.
    for (std::size_t i = 0; i < stateRing.size(); ++i) {
        stateRing[i].next = &stateRing[(i + 1) % stateRing.size()];
        stateRing[i].prev = &stateRing[(i + stateRing.size() - 1) % stateRing.size()];
    }
    pcCurrentState = &stateRing[0];
    pcNextState = &stateRing[2];
}

// Clears only the second filter stage; dFilterMem keeps its value.
void AirplaneFlight::fnResetFilteredInputValues() {
    for (AirplaneInput& in : pcInput) {
        in.dValue = 0;
    }
}

// Returns null for a role without autonomous memory, which a caller has to check. The roles are
// run-time values, so they cannot be cases of a switch.
double* AirplaneFlight::autonomousMemory(int index) {
    if (index == roles.forward) {
        return &dForwBackwInputFilterMem;
    }
    if (index == roles.yaw) {
        return &dYawInputFilterMem;
    }
    if (index == roles.pitch) {
        return &dPitchInputFilterMem;
    }
    if (index == roles.roll) {
        return &dRollInputFilterMem;
    }
    return nullptr;
}

void AirplaneFlight::autonomousStep(AirplaneInput& steering, double& memory, double dt) {
    if (!bAutonomousMode) {
        // Clearing the memory while the mode is off means that switching it on starts without a
        // leftover from an earlier use.
        memory = 0;
        return;
    }
    CFilter::fnApplyLPFilter(memory, steering.dRawValue * steering.dMaximum, steering.responseFactor(), 0,
                             dt);
    // The filtered command is added on top of the value, and the raw value is then recomputed to
    // match: a value of 2 with a maximum of 4 gives 0.5.
    steering.dValue += memory;
    // An input without a full deflection has no raw value to derive.
    if (steering.dMaximum != 0) {
        steering.dRawValue = steering.dValue / steering.dMaximum;
    }
}

// Has to run before the force and rotation code, which adds to the velocities cleared here.
// mTransCam stays at the orientation from the start of the step, so the order of later additions
// does not change the axes they use.
void AirplaneFlight::beginStep() {
    qTransCam = pcCurrentState->state;
    mTransCam = qTransCam.getTransform();
    vLinVel = Vector3<double>();
    vAngVel = Vector3<double>();
    // Forward is the negative z axis of the body, so a forward value of 10 becomes z = -10. Yaw
    // and roll are negated in the same way for their axes.
    vLinVelInput = Vector3<double>(input(roles.sideways).dValue, input(roles.vertical).dValue,
                                   -input(roles.forward).dValue);
    vAngVelInput =
        Vector3<double>(input(roles.pitch).dValue, -input(roles.yaw).dValue, -input(roles.roll).dValue);
}

void AirplaneFlight::finishStep(double dt) {
    const Vector3<double> turn = vAngVel * dt;
    const double angle = turn.getLength();
    // A zero turn has no axis, and dividing by its length would fill the rotation with NaN.
    if (angle != 0) {
        const Quat<double> increment = Quat<double>::fromAxisAngle(turn / angle, angle);
        // This library's product applies the left factor first: the increment acts in the world.
        qTransCam.rotation = qTransCam.rotation * increment;
        // Rounding would slowly change the quaternion's length over many steps, so it is brought
        // back to 1 after each turn.
        qTransCam.rotation.normalize();
    }
    // The relative scale affects only the distance covered: a speed of 10 over 0.04 seconds at
    // scale 2 moves by 0.8. Turning is not scaled.
    qTransCam.translation += vLinVel * (dt * pcParam[RelativeScale].clamped());
    // The new state goes into the next ring entry, overwriting what was there. The entry that was
    // current stays untouched as the previous state.
    pcCurrentState = pcNextState;
    pcCurrentState->state = qTransCam;
    pcNextState = pcCurrentState->next;
    bFirstStep = false;
}

void AirplaneFlight::fnInitializeCameraDynamics(const QTransform<double>& now, const QTransform<double>& prev,
                                                const QTransform<double>& prev2,
                                                const std::array<double, filterMemCount>& filterMems,
                                                const Vector3<double>& accelerationMem,
                                                double initialVelocity, const Quat<double>& regulatorMem,
                                                std::uint32_t turbulenceStep) {
    // Holds the regulator off until finishStep has completed one step.
    bFirstStep = true;
    vAccelerationMem = accelerationMem;
    // Fills three consecutive ring entries from the oldest state to the newest, so that following
    // prev from the current entry leads back through the given history.
    AirplaneStateEntry* oldest = pcNextState;
    oldest->state = normalizedRotation(prev2);
    oldest->next->state = normalizedRotation(prev);
    oldest->next->next->state = normalizedRotation(now);
    pcCurrentState = oldest->next->next;
    pcNextState = pcCurrentState->next;
    for (std::size_t i = 0; i < pcInput.size(); ++i) {
        // filterMems holds all second-stage values first and then all first-stage values, both in
        // input order.
        pcInput[i].dValue = filterMems[i];
        pcInput[i].dFilterMem = filterMems[inputCount + i];
    }
    // Zero means that the restored values stand. Otherwise both stages get the same speed, because
    // a different first stage would pull the value away again at the next filter step.
    if (initialVelocity != 0) {
        input(roles.forward).dValue = initialVelocity;
        input(roles.forward).dFilterMem = initialVelocity;
    }
    qRegulatorFilterMem = regulatorMem;
    // The step count is restored so that the turbulence wave continues at its phase, while both
    // amplitudes start from 0.
    iTurbulenceStep = turbulenceStep;
    dTurbulenceAmp = 0;
    dShakerAmp = 0;
}

Vector3<double> AirplaneFlight::bodyAxis(int axis) const {
    return mTransCam.getAxis(axis);
}

Vector3<double> AirplaneFlight::toWorld(const Vector3<double>& body) const {
    return mTransCam.vectorMult(body, 0);
}

// A speed of 50 with a maximum of 100 gives 0.5. The result is not capped, so it exceeds 1 when
// the speed passes the maximum.
double AirplaneFlight::speedFraction(double speed) const {
    const double maximum = input(roles.forward).dMaximum;
    return maximum == 0 ? 0 : speed / maximum;
}

Vector3<double> AirplaneFlight::propulsion(double g, double fraction) const {
    if (!bRelativeVelocityMode) {
        // The body's z axis points backward, so the negative factor pushes forward. The push grows
        // with the speed fraction.
        return bodyAxis(2) * (-propulsionFactor * g * fraction);
    }
    // Never along the reference forward axis.
    Vector3<double> local =
        mReferenceOrientation.inverseOrientation().vectorMult(bodyAxis(2) * (-propulsionFactor * g), 0);
    // In this mode the push ignores the speed fraction. It is taken into the reference frame,
    // stripped of its z part and turned back, so only tilting away from the reference heading
    // moves the airplane.
    local.z = 0;
    return mReferenceOrientation.vectorMult(local, 0);
}

Vector3<double> AirplaneFlight::lift(double g, double fraction) const {
    const Vector3<double> up = bodyAxis(1) * (bRelativeVelocityMode ? g : fraction * g);
    const double length = up.getLength();
    // Lift is capped at the pull, so it can carry the weight but not exceed it: a speed fraction
    // of 1.5 still gives a length of g.
    return length > g ? up * (g / length) : up;
}

void AirplaneFlight::dampInBodyFrame(double dt) {
    const Vector3<double> x = bodyAxis(0);
    const Vector3<double> y = bodyAxis(1);
    const Vector3<double> z = bodyAxis(2);
    // This is a reference to the member, so all three projections have to be finished before the
    // member is assigned below.
    const Vector3<double>& a = vAccelerationMem;
    const double bodyX = (x.x * a.x + x.y * a.y + x.z * a.z) * (1 - sideAndForwardDamping * dt);
    // Motion along the up axis fades faster than the rest. With dt = 0.04 the up part keeps 0.96
    // of its size, the side and forward parts 0.988.
    const double bodyY = (y.x * a.x + y.y * a.y + y.z * a.z) * (1 - dt);
    const double bodyZ = (z.x * a.x + z.y * a.y + z.z * a.z) * (1 - sideAndForwardDamping * dt);
    vAccelerationMem = toWorld(Vector3<double>(bodyX, bodyY, bodyZ));
}

void AirplaneFlight::holdMinimumForwardSpeed(double dt) {
    const double command = vLinVelInput.z;
    // The speed takes the command's sign, and forward is negative. With a command of -10, a speed
    // of 8 gives -8, which is greater, so the length is pulled toward 10; a speed of 12 gives -12
    // and is left alone. With a backward command of 3, a speed of 5 is pulled down toward 3.
    const double signedSpeed = (command < 0 ? -1 : 1) * vLinVel.getLength();
    if (signedSpeed > command) {
        double held = signedSpeed;
        CFilter::fnApplyLPFilter(held, command, slowDownResponse, 0, dt);
        // A zero velocity has no direction to scale, and the division would fail.
        if (signedSpeed != 0) {
            vLinVel *= held / signedSpeed;
        }
    }
}

// The commanded velocity is added first because the speed fraction for propulsion and lift is
// measured from it. Damping then acts on the accumulated acceleration before it joins the
// velocity, and the speed hold comes last so that it sees the total.
void AirplaneFlight::fnCalcNewTransRotVelocities(double dt) {
    vLinVel += toWorld(vLinVelInput);
    // A velocity change per sub-step, not per second.
    const double g = pcParam[Mass].clamped() / gravity * pullPerSubStep;
    // Pressing the brake suspends the pull. With the default mass of 15, g is about 0.031 per
    // sub-step.
    if (input(roles.brake).dRawValue == 0) {
        vAccelerationMem.y -= g;
    }
    const double fraction = speedFraction(vLinVel.getLength());
    vAccelerationMem += propulsion(g, fraction);
    vAccelerationMem += lift(g, fraction);
    dampInBodyFrame(dt);
    vLinVel += vAccelerationMem;
    holdMinimumForwardSpeed(dt);
    vAngVel += toWorld(vAngVelInput);
}

// The button's meaning flips with the mode: under realistic control levelling runs while it is
// pressed, otherwise it runs until it is pressed.
bool AirplaneFlight::regulatorActs() const {
    const bool pressed = input(roles.regulator).dRawValue != 0;
    return !bFirstStep && (bRealisticControl ? pressed : !pressed);
}

// Keeps only the rotation's y and w parts and rescales them to unit length, which drops pitch and
// roll but keeps a heading. For (0.5, 0.5, 0.5, 0.5) the divisor is about 0.707, leaving y = w =
// 0.707, a quarter turn about y.
Quat<double> AirplaneFlight::levelOrientation() const {
    const Quat<double>& q = qTransCam.rotation;
    const double m = std::max(leastLevelLength, std::sqrt(q.y * q.y + q.w * q.w));
    return Quat<double>(0, q.y / m, 0, q.w / m);
}

// The counter advances even while turbulence is idle. The phase is the count times dt, so dt has
// to stay the same between calls, or the wave would jump.
void AirplaneFlight::applyTurbulence(double dt) {
    ++iTurbulenceStep;
    AirplaneInput& turbulence = input(roles.turbulence);
    if (turbulence.dRawValue != 0) {
        dTurbulenceAmp = turbulence.dValue;
    } else {
        // After release the amplitude fades from its last level by its own factor, not by the
        // input's response.
        turbulence.dValue = 0;
        CFilter::fnApplyLPFilter(dTurbulenceAmp, 0, heldResponseFactor(pcParam[TurbulenceFadeOut].clamped()),
                                 0, dt);
    }
    const double phase = 2 * util::pi * pcParam[TurbulenceFrequency].clamped() * iTurbulenceStep * dt;
    vAngVel += bodyAxis(0) * (std::sin(phase) * dTurbulenceAmp);
}

// Works like the turbulence amplitude: it follows the input while pressed and fades after release.
// It only returns the strength and leaves the shaking to the caller.
double AirplaneFlight::shakerAmplitude(double dt) {
    AirplaneInput& shaker = input(roles.shaker);
    if (shaker.dRawValue != 0) {
        dShakerAmp = shaker.dValue;
    } else {
        shaker.dValue = 0;
        CFilter::fnApplyLPFilter(dShakerAmp, 0, heldResponseFactor(pcParam[ShakerFadeOut].clamped()), 0, dt);
    }
    return dShakerAmp;
}

void AirplaneFlight::fnApplyBreaks(double) {
    AirplaneInput& brake = input(roles.brake);
    // Releasing the brake clears its filtered value at once, so braking ends without a fade.
    if (brake.dRawValue == 0) {
        brake.dValue = 0;
        return;
    }
    // A brake pulled backward brakes as much as one pulled forward: 1 − |value| would multiply the
    // speeds each step instead, and divide them by zero at −1.
    const double divisor = 1 + std::abs(brake.dValue);
    // A brake value of 1 halves the three speeds in this step. Their first filter stages are
    // untouched, so a held command keeps pushing against the brake.
    for (const int speed : {roles.forward, roles.sideways, roles.vertical}) {
        input(speed).dValue /= divisor;
    }
}

void AirplaneFlight::fnApplyBooster(double dt) {
    const AirplaneInput& afterBurner = input(roles.afterBurner);
    // The raw value only switches the booster on; how far it is pressed has no influence.
    if (afterBurner.dRawValue == 0) {
        return;
    }
    AirplaneInput& forward = input(roles.forward);
    // The target is the product of both maxima: a factor of 3 with a forward maximum of 100 draws
    // the speed toward 300. The afterburner's response factor sets how quickly.
    CFilter::fnApplyLPFilter(forward.dValue, afterBurner.dMaximum * forward.dMaximum,
                             afterBurner.responseFactor(), 0, dt);
}

} // namespace kiv::mrl::addon
