/*
 * Turns twelve inputs into the motion of a camera, one small step at a time. A step takes the
 * newest transform from the history, maps the speed inputs to scene-frame velocities, lets the
 * features add to those velocities or shift the working transform, integrates, and stores the
 * result as the new newest slot. A take begins by seeding the history and the speed inputs from
 * measured transforms, and the inputs are to be filtered before each step. When a regulator lets
 * go, speed inputs are seeded again from the latest motion.
 */
#include "observer/CZodorazoRiv.h"

#include "kiv/util/CFilter.h"
#include "kiv/util/MathConstants.h"
#include "kiv/util/RotationVector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kiv::mrl::addon {

namespace {

using util::CFilter;
using Quat = util::Quat<double>;
using QTransform = util::QTransform<double>;
using Vector3 = util::Vector3<double>;

using kiv::util::pi;
const Vector3 sceneUp(0, 1, 0);

// v as seen in the frame of the orientation q.
Vector3 inFrameOf(const Quat& q, const Vector3& v) {
    return q.conjugate() * v;
}

// The rotation from `from` to `to` in the frame of `from` (conj(from) ⊗ to), as a rotation vector.
Vector3 relativeRotation(const Quat& from, const Quat& to) {
    // In this quaternion product the left factor is the rotation applied first, so the code's
    // order is the reverse of the formula's.
    return util::toRotationVector(to * from.conjugate());
}

// The horizontal part of a direction, of unit length; (0, 1, 0) when it has none.
Vector3 horizontal(const Vector3& direction) {
    return Vector3(direction.x, 0, direction.z).normalized();
}

// However large the relative scale, the camera moves no faster than a full input at the panels'
// largest maximum moves it.
Vector3 withinTheFastestSpeed(const Vector3& velocity) {
    const double speed = velocity.getLength();
    // Scaling the whole vector keeps its direction: at twice the limit, each component is halved.
    return speed > largestLinearInputMaximum ? velocity * (largestLinearInputMaximum / speed) : velocity;
}

void makeWPositive(Quat& q) {
    if (q.w < 0) {
        q = -q;
    }
}

} // namespace

// The entries must stand in the order of InputIndex, because the inputs are looked up by it; the
// fourth, for example, is YAW_SPEED.
CZodorazoRiv::CZodorazoRiv()
    : pcInput{{{false, "Forw/Backw Speed", 0, 0, 0, 0.2, 5.0, largestLinearInputMaximum},
               {false, "Right/Left Speed", 0, 0, 0, 0.2, 5.0, largestLinearInputMaximum},
               {false, "Up/Down Speed", 0, 0, 0, 0.2, 5.0, largestLinearInputMaximum},
               {false, "Yaw Speed (Right/Left)", 0, 0, 0, 0.2, 1.0},
               {false, "Pitch Speed (Up/Down)", 0, 0, 0, 0.1, 1.0},
               {false, "Roll Speed (Right/Left)", 0, 0, 0, 0.2, 1.0},
               {true, "Cam Shaker Amplitude", 0, 0, 0, 0.9, 3.0},
               {true, "Walk Cycle Amplitude", 0, 0, 0, 0.9, 0.03},
               {true, "Transl MemRegulator", 0, 0, 0, 0.1, 30.0},
               {true, "Orient MemRegulator", 0, 0, 0, 0.1, 30.0},
               {true, "Save MemReg State", 0, 0, 0, 1.0, 1.0},
               {true, "Anti-Roll Regulator", 0, 0, 0, 0.2, 30.0}}} {}

void CZodorazoRiv::fnFilterInputValues(double dt) {
    for (CInput& input : pcInput) {
        input.filter(dt);
    }
}

void CZodorazoRiv::fnResetFilteredInputValues() {
    for (CInput& input : pcInput) {
        input.dFiltered = 0;
    }
}

void CZodorazoRiv::fnInitializeCameraDynamics(QTransform now, QTransform previous, QTransform beforePrevious,
                                              double h) {
    for (QTransform* sample : {&now, &previous, &beforePrevious}) {
        sample->rotation.normalize();
    }
    // Oldest first, so that current() yields now and before(1) and before(2) yield the two earlier
    // samples when the first step reads them.
    cHistory.store(beforePrevious);
    cHistory.store(previous);
    cHistory.store(now);
    reseedTranslation(now, previous, beforePrevious, now.rotation, h);
    reseedRotation(now.rotation, previous.rotation, beforePrevious.rotation, h, bSeedsRoll);
    bFirstStep = true;
    // The first step treats the regulators as off, and their off branch copies the camera's pose
    // into them. A flag left set from an earlier take would make that branch re-seed the inputs as
    // well.
    bTranslRegulatorActive = false;
    bOrientRegulatorActive = false;
    bAntiRollActive = false;
}

void CZodorazoRiv::reseedTranslation(const QTransform& latest, const QTransform& middle,
                                     const QTransform& oldest, const Quat& q, double dt) {
    // Dividing by the scale undoes the multiplication in mapCommands. For an unrotated camera at
    // scale 2 that went from z = 0 to z = -0.2 in 0.1 s, l1.z is -1 and the forward input is
    // seeded with 1, which maps back to 2 units per second along -z.
    const double scale = relativeScale();
    const Vector3 l1 = inFrameOf(q, (latest.translation - middle.translation) / dt / scale);
    const Vector3 l2 = inFrameOf(q, (middle.translation - oldest.translation) / dt / scale);
    pcInput[FORW_BACKW_SPEED].seed(-l1.z, -l2.z);
    pcInput[RIGHT_LEFT_SPEED].seed(l1.x, l2.x);
    pcInput[UP_DOWN_SPEED].seed(l1.y, l2.y);
}

void CZodorazoRiv::reseedRotation(const Quat& latest, const Quat& middle, const Quat& oldest, double dt,
                                  bool seedRoll) {
    // The signs mirror those in mapCommands: a turn of 0.1 about the camera's y axis in 0.05 s
    // gives w1.y = 2 and a yaw seed of -2.
    const Vector3 w1 = relativeRotation(middle, latest) / dt;
    const Vector3 w2 = relativeRotation(oldest, middle) / dt;
    pcInput[YAW_SPEED].seed(-w1.y, -w2.y);
    pcInput[PITCH_SPEED].seed(w1.x, w2.x);
    if (seedRoll) {
        pcInput[ROLL_SPEED].seed(-w1.z, -w2.z);
    }
}

void CZodorazoRiv::fnPrepareTake(double startTime, double innerStep) {
    for (int index = CAM_SHAKER_AMPLITUDE; index < INPUT_COUNT; ++index) {
        pcInput[static_cast<std::size_t>(index)].dFirstStage = 0;
    }
    dWalkCycleAmplitude = 0;
    dShakerAmplitude = 0;
    // A start at 2.0 with steps of 0.01 gives 200. A quotient outside the 32-bit range, or one
    // that is not a number, gives 0, because converting it would be undefined.
    const double steps = std::round(startTime / innerStep);
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    iWalkCycleCounter = steps >= lowest && steps <= highest ? static_cast<std::int32_t>(steps) : 0;
}

void CZodorazoRiv::fnMoveCamOneStep(double dt) {
    qWorking = cHistory.current();
    qPrevious = cHistory.before(1);
    qBeforePrevious = cHistory.before(2);
    vLocalLinearCommand = Vector3(pcInput[RIGHT_LEFT_SPEED].dFiltered, pcInput[UP_DOWN_SPEED].dFiltered,
                                  -pcInput[FORW_BACKW_SPEED].dFiltered);
    vLocalAngularCommand = Vector3(pcInput[PITCH_SPEED].dFiltered, -pcInput[YAW_SPEED].dFiltered,
                                   -pcInput[ROLL_SPEED].dFiltered);
    vLinearVelocity = Vector3(0, 0, 0);
    vAngularVelocity = Vector3(0, 0, 0);
    mOrientation = qWorking.getTransform();
    // The velocities are set before the features run, so inputs that a regulator re-seeds take
    // effect only from the next step.
    mapCommands();
    fnApplyFeatures(dt);

    const Vector3 turn = vAngularVelocity * dt;
    const double angle = turn.getLength();
    // A step without rotation leaves the orientation exactly as it is: normalising again would
    // move its last bits.
    if (angle != 0) {
        // The turn is in the scene frame, so it stands on the right as the later rotation. The
        // test for 0 also keeps turn / angle from dividing by zero.
        qWorking.rotation = qWorking.rotation * Quat::fromAxisAngle(turn / angle, angle);
        qWorking.rotation.normalize();
    }
    qWorking.translation += vLinearVelocity * dt;
    cHistory.store(qWorking);
    bFirstStep = false;
}

void CZodorazoRiv::mapCommands() {
    const Vector3 x = mOrientation.getAxis(0);
    const Vector3 y = mOrientation.getAxis(1);
    const Vector3 z = mOrientation.getAxis(2);
    const double s = relativeScale();
    const double forward = pcInput[FORW_BACKW_SPEED].dFiltered;
    const double right = pcInput[RIGHT_LEFT_SPEED].dFiltered;
    const double up = pcInput[UP_DOWN_SPEED].dFiltered;
    const double yaw = pcInput[YAW_SPEED].dFiltered;
    const double pitch = pcInput[PITCH_SPEED].dFiltered;
    if (cAllowRoll.value) {
        vLinearVelocity = withinTheFastestSpeed((x * right + y * up - z * forward) * s);
        vAngularVelocity = x * pitch - y * yaw - z * pcInput[ROLL_SPEED].dFiltered;
        return;
    }
    // Pitched over the vertical, the camera's horizontal view points backward; forward still
    // carries it on toward where it faced before.
    const double sigma = y.y < 0 ? -1 : 1;
    // Normalising the horizontal axes keeps the ground speed the same at any pitch short of the
    // vertical. Pitched up by 100 degrees from a view along -z, the camera has y.y < 0 and
    // horizontal(z) is (0, 0, -1); with sigma = -1, forward 2 at scale 1 still gives (0, 0, -2).
    vLinearVelocity = withinTheFastestSpeed(horizontal(x) * (s * right) -
                                            horizontal(z) * (sigma * s * forward) + sceneUp * (s * up));
    vAngularVelocity = x * pitch - sceneUp * yaw;
}

bool CZodorazoRiv::isOff(InputIndex input) const {
    // The raw value decides, so a feature ends as soon as its input returns to 0, even while the
    // filtered value is still fading.
    return pcInput[input].dValue == 0 || bFirstStep;
}

void CZodorazoRiv::fnApplyFeatures(double dt) {
    // The order matters. The walk cycle and the shaker only add angular velocity, while the
    // regulators change the working transform itself; the store therefore captures the pull of the
    // memory regulators but neither the anti-roll correction nor this step's integration.
    fnApplyWalkCycle(dt);
    fnApplyShaker(dt);
    fnApplyTranslMemRegulator(dt);
    fnApplyOrientMemRegulator(dt);
    fnApplyStore();
    fnApplyAntiRoll(dt);
}

void CZodorazoRiv::followOrFade(InputIndex input, double& amplitude, double fadeOutFactor, double dt) {
    if (isOff(input)) {
        // The amplitude fades from its last value on its own; the input's filtered value does not
        // fade with it but restarts from 0.
        pcInput[input].dFiltered = 0;
        CFilter::fnApplyLPFilter(amplitude, 0, fadeOutFactor, 0, dt);
    } else {
        amplitude = pcInput[input].dFiltered;
    }
}

void CZodorazoRiv::fnApplyWalkCycle(double dt) {
    // Counted in unsigned arithmetic: the phase runs on for as long as the tool lives.
    iWalkCycleCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(iWalkCycleCounter) + 1U);
    followOrFade(WALK_CYCLE_AMPLITUDE, dWalkCycleAmplitude, cWalkCycleFadeOutFactor.clamped(), dt);
    // With frequency 1 and dt = 0.01 a cycle takes 100 steps, and count 25 gives the full
    // amplitude as pitch speed. The whole count is multiplied by the present dt, so dt has to stay
    // constant within a take or the phase jumps. The count also advances while the feature is off,
    // which ties the phase to time.
    const double phase = static_cast<double>(iWalkCycleCounter) * 2 * pi * cWalkCycleFrequency.clamped() * dt;
    vAngularVelocity += mOrientation.getAxis(0) * (std::sin(phase) * dWalkCycleAmplitude);
}

void CZodorazoRiv::fnApplyShaker(double dt) {
    followOrFade(CAM_SHAKER_AMPLITUDE, dShakerAmplitude, cShakerFadeOutFactor.clamped(), dt);
    const double amplitude = dShakerAmplitude;
    if (cAllowRoll.value) {
        const auto draw = [this, amplitude] {
            // The factor runs from -0.5 to 0.499: a remainder of 750 gives 0.25 times the
            // amplitude.
            return (static_cast<double>(cRandom.next() % 1000) - 500) / 1000 * amplitude;
        };
        // Separate statements fix which draw goes to which axis; within one expression the order
        // of the calls would be unspecified. The draws happen even at amplitude 0, so the sequence
        // advances equally in each step.
        const double e1 = draw();
        const double e2 = draw();
        const double e3 = draw();
        vAngularVelocity +=
            mOrientation.getAxis(0) * e1 + mOrientation.getAxis(1) * e2 + mOrientation.getAxis(2) * e3;
        return;
    }
    constexpr double half = RandomSource::maximum / 2.0;
    const auto draw = [this, amplitude] { return (cRandom.next() - half) / half * amplitude; };
    // Without roll there are two draws, one for pitch about the camera's x axis and one for yaw
    // about the scene's vertical.
    vAngularVelocity += mOrientation.getAxis(0) * draw();
    vAngularVelocity.y += draw();
}

void CZodorazoRiv::fnApplyTranslMemRegulator(double dt) {
    if (!isOff(TRANSL_MEM_REGULATOR)) {
        const double k = pcInput[TRANSL_MEM_REGULATOR].responseFactor();
        bTranslRegulatorActive = true;
        // Two stages in a row ease the camera in: the regulator chases the memory and the camera
        // chases the regulator. While off, the regulator rides on the camera, so the pull starts
        // from the camera's own position without a jump.
        CFilter::fnApplyLPFilter(qTranslRegulator.translation, qMemory.translation, k, 0, dt);
        CFilter::fnApplyLPFilter(qWorking.translation, qTranslRegulator.translation, k, 0, dt);
        return;
    }
    // Leaving the regulator, the camera keeps the velocity the regulator gave it.
    if (bTranslRegulatorActive) {
        bTranslRegulatorActive = false;
        reseedTranslation(qWorking, qPrevious, qBeforePrevious, qWorking.rotation, dt);
    }
    qTranslRegulator.translation = qWorking.translation;
}

void CZodorazoRiv::fnApplyOrientMemRegulator(double dt) {
    if (!isOff(ORIENT_MEM_REGULATOR)) {
        const double k = pcInput[ORIENT_MEM_REGULATOR].responseFactor();
        bOrientRegulatorActive = true;
        // q and -q are the same orientation, so changing the sign turns nothing; it brings the
        // three quaternions to w >= 0 before the filter blends them.
        makeWPositive(qWorking.rotation);
        makeWPositive(qOrientRegulator.rotation);
        makeWPositive(qMemory.rotation);
        CFilter::fnApplyLPFilter(qOrientRegulator.rotation, qMemory.rotation, k, 0, dt);
        CFilter::fnApplyLPFilter(qWorking.rotation, qOrientRegulator.rotation, k, 0, dt);
        return;
    }
    if (bOrientRegulatorActive) {
        bOrientRegulatorActive = false;
        reseedRotation(qWorking.rotation, qPrevious.rotation, qBeforePrevious.rotation, dt);
    }
    qOrientRegulator.rotation = qWorking.rotation;
}

// Also in the first step: a held store button keeps storing.
void CZodorazoRiv::fnApplyStore() {
    if (pcInput[SAVE_MEM_REG_STATE].dValue != 0) {
        // The raw value is tested directly because isOff would also report off in the first step.
        qMemory = qWorking;
    }
}

void CZodorazoRiv::fnApplyAntiRoll(double dt) {
    if (isOff(ANTI_ROLL_REGULATOR)) {
        if (bAntiRollActive) {
            bAntiRollActive = false;
            reseedRotation(qWorking.rotation, qPrevious.rotation, qBeforePrevious.rotation, dt);
        }
        qAntiRollRegulator.rotation = qWorking.rotation;
        return;
    }
    const double k = pcInput[ANTI_ROLL_REGULATOR].responseFactor();
    bAntiRollActive = true;
    // The target keeps the heading and the pitch and drops the roll: q without its turn about the
    // vertical (yaw) is P, and P without its z component is the level orientation.
    const Quat& q = qWorking.rotation;
    // A pure roll (0, 0, 0.6, 0.8) has the yaw (0, 0, 0, 1), so p equals q; dropping z and
    // dividing by 0.8 leaves (0, 0, 0, 1), the level orientation. The lower bound of 1e-12 keeps
    // the divisors from being 0.
    const Quat yaw = Quat(0, q.y, 0, q.w) / std::max(std::sqrt(q.y * q.y + q.w * q.w), 1e-12);
    const Quat p = q * yaw.conjugate();
    const double norm = std::max(std::sqrt(p.x * p.x + p.y * p.y + p.w * p.w), 1e-12);
    const Quat level = Quat(p.x, p.y, 0, p.w) / norm;
    Quat target = level * yaw;
    CFilter::fnApplyLPFilter(qAntiRollRegulator.rotation, target, k, 0, dt);
    CFilter::fnApplyLPFilter(qWorking.rotation, qAntiRollRegulator.rotation, k, 0, dt);
}

} // namespace kiv::mrl::addon
