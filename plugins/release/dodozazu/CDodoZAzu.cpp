/*
 * Flies a free body: forces and torques given in the camera's frame become scene-frame velocities,
 * brakes divide those, and the result moves and turns the pose. fnInitializeCameraDynamics comes
 * first in a take, since it fills the history and velocities that the steps build on. fnStepFrame
 * then splits a frame into inner steps, each of which filters the inputs, starts from the current
 * history slot and stores the new pose as the current one.
 */
#include "dodozazu/CDodoZAzu.h"

#include "common/InnerSteps.h"

#include "kiv/util/Quat.h"
#include "kiv/util/RotationVector.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;

// v as seen in the frame of the orientation q.
Vector3 inFrameOf(const Quat& q, const Vector3& v) {
    return q.conjugate() * v;
}

// The turn rate from `from` to `to` over the step, in the frame of `from` (conj(from) ⊗ to).
Vector3 bodyRate(const Quat& from, const Quat& to, double step) {
    // In this quaternion type p * q stands for q ⊗ p, so the operands appear in the reverse order
    // of the formula.
    return util::toRotationVector(to * from.conjugate()) / step;
}

} // namespace

CDodoZAzu::CDodoZAzu()
    : pcInput{{{false, "Forw/Backw Force", 0, 0, 0, 0.5, 0.5, largestLinearInputMaximum},
               {false, "Right/Left Force", 0, 0, 0, 0.5, 0.5, largestLinearInputMaximum},
               {false, "Up/Down Force", 0, 0, 0, 0.5, 0.2, largestLinearInputMaximum},
               {false, "Yaw Force (Right/Left)", 0, 0, 0, 1.0, 0.2},
               {false, "Pitch Force (Up/Down)", 0, 0, 0, 1.0, 0.2},
               {false, "Roll Force (Right/Left)", 0, 0, 0, 1.0, 0.2},
               {true, "Airplane Brake", 0, 0, 0, 1.0, 0.003},
               {true, "Brake All", 0, 0, 0, 1.0, 0.002},
               {true, "Translational Brake", 0, 0, 0, 1.0, 0.002},
               {true, "Rotational Brake", 0, 0, 0, 1.0, 0.003}}} {}

void CDodoZAzu::fnFilterInputValues(double dt) {
    for (CInput& input : pcInput) {
        input.filter(dt);
    }
}

void CDodoZAzu::fnResetFilteredInputValues() {
    for (CInput& input : pcInput) {
        input.dFiltered = 0;
    }
}

void CDodoZAzu::fnClearInputValues() {
    for (CInput& input : pcInput) {
        input.dValue = 0;
        input.dFirstStage = 0;
        input.dFiltered = 0;
    }
}

void CDodoZAzu::fnStepFrame(double frameLength) {
    const InnerSteps steps = innerStepsOf(frameLength, innerStepLength);
    for (int step = 0; step < steps.count; ++step) {
        fnFilterInputValues(steps.length);
        fnMoveCamOneStep(frameLength, steps.length);
    }
}

void CDodoZAzu::fnMoveCamOneStep(double, double dt) {
    qWorking = cHistory.current();
    mOrientation = qWorking.getTransform();
    vForce = Vector3(0, 0, 0);
    vTorque = Vector3(0, 0, 0);
    vLocalForce = Vector3(pcInput[RIGHT_LEFT_FORCE].dFiltered, pcInput[UP_DOWN_FORCE].dFiltered,
                          -pcInput[FORW_BACKW_FORCE].dFiltered);
    // A positive turn about y goes left and one about z rolls left, so the yaw and roll inputs,
    // positive to the right, enter with a minus.
    vLocalTorque = Vector3(pcInput[PITCH_FORCE].dFiltered, -pcInput[YAW_FORCE].dFiltered,
                           -pcInput[ROLL_FORCE].dFiltered);
    fnCalcNewTransRotVelocities(dt);

    const Vector3 turn = vAngularVelocity * dt;
    const double angle = turn.getLength();
    // The step turns in the scene frame and is not normalised again: a step without rotation
    // leaves the orientation to the bit.
    if (angle != 0) {
        // The right operand is applied last, which makes the increment turn about a scene axis;
        // swapped, it would turn about the camera's own axes.
        qWorking.rotation = qWorking.rotation * Quat::fromAxisAngle(turn / angle, angle);
    }
    qWorking.translation += vLinearVelocity * (dt * relativeScale());
    cHistory.store(qWorking);
}

void CDodoZAzu::fnCalcNewTransRotVelocities(double dt) {
    const Vector3 x = mOrientation.getAxis(0);
    const Vector3 y = mOrientation.getAxis(1);
    const Vector3 z = mOrientation.getAxis(2);
    vForce = x * vLocalForce.x + y * vLocalForce.y + z * vLocalForce.z;
    vTorque = x * vLocalTorque.x + y * vLocalTorque.y + z * vLocalTorque.z;
    // With unit mass and inertia a force adds to the velocity directly. The pose moves only after
    // this method returns, so a step already travels at its new, braked velocity.
    vLinearVelocity += vForce * dt;
    vAngularVelocity += vTorque * dt;
    fnApplyBreaks();
}

bool CDodoZAzu::isPressed(InputIndex brake) {
    CInput& input = pcInput[brake];
    if (input.dValue == 0) {
        input.dFiltered = 0;
        return false;
    }
    return true;
}

double CDodoZAzu::divisorOf(InputIndex brake) const {
    // Taking the size keeps the divisor at 1 or more, so a negative value brakes too. A steady
    // 0.002 divides by 1.002 per step, which about halves a velocity over one second of
    // 0.003-second steps.
    return 1 + std::abs(pcInput[brake].dFiltered);
}

void CDodoZAzu::fnApplyBreaks() {
    if (isPressed(AIRPLANE_BRAKE)) {
        applyAirplaneBrake(divisorOf(AIRPLANE_BRAKE));
    }
    if (isPressed(TRANSLATIONAL_BRAKE)) {
        vLinearVelocity /= divisorOf(TRANSLATIONAL_BRAKE);
    }
    if (isPressed(ROTATIONAL_BRAKE)) {
        vAngularVelocity /= divisorOf(ROTATIONAL_BRAKE);
    }
    if (isPressed(BRAKE_ALL)) {
        const double divisor = divisorOf(BRAKE_ALL);
        vLinearVelocity /= divisor;
        vAngularVelocity /= divisor;
    }
}

// Sideways and vertical drift and all turning die away; the motion along the line of sight stays,
// so the camera keeps flying where it looks.
void CDodoZAzu::applyAirplaneBrake(double divisor) {
    vAngularVelocity /= divisor;
    const Vector3 x = mOrientation.getAxis(0);
    const Vector3 y = mOrientation.getAxis(1);
    const Vector3 z = mOrientation.getAxis(2);
    vLinearVelocity = x * (vLinearVelocity.dot(x) / divisor) + y * (vLinearVelocity.dot(y) / divisor) +
                      z * vLinearVelocity.dot(z);
}

void CDodoZAzu::fnInitializeCameraDynamics(const QTransform& a, const QTransform& b, const QTransform& c,
                                           double step) {
    cHistory.store(a);
    cHistory.store(b);
    cHistory.store(c);
    const double scale = relativeScale();
    // Dividing by the scale undoes the factor that fnMoveCamOneStep applies: 2 scene units in 0.04
    // seconds at a scale of 10 give 5. The step must not be 0, and the scale has to be set before
    // this call.
    vLinearVelocity = (a.translation - b.translation) / step / scale;
    const Vector3 vA = inFrameOf(a.rotation, vLinearVelocity);
    // The older velocity is expressed in a's frame too, not in b's, so both seeds of an input are
    // measured along the same axis.
    const Vector3 vB = inFrameOf(a.rotation, (b.translation - c.translation) / step / scale);
    pcInput[FORW_BACKW_FORCE].seed(-vA.z, -vB.z);
    pcInput[RIGHT_LEFT_FORCE].seed(vA.x, vB.x);
    pcInput[UP_DOWN_FORCE].seed(vA.y, vB.y);

    const Vector3 wA = bodyRate(b.rotation, a.rotation, step);
    const Vector3 wB = bodyRate(c.rotation, b.rotation, step);
    // wA is measured in b's frame, yet a's rotation also takes it to the scene frame, because the
    // turn from b to a leaves its own axis unchanged.
    vAngularVelocity = a.rotation * wA;
    pcInput[YAW_FORCE].seed(-wA.y, -wB.y);
    pcInput[PITCH_FORCE].seed(wA.x, wB.x);
    pcInput[ROLL_FORCE].seed(-wA.z, -wB.z);
}

} // namespace kiv::mrl::addon
