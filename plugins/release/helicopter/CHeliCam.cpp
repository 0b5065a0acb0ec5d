/*
 * Simulates the helicopter's flight from pilot inputs and random wind. A take begins with
 * fnInitializeCameraDynamics, which fills the ring of states and settles the controller; after
 * that fnRunFrame advances one frame in inner steps. Each step filters the inputs, turns them into
 * commands, asks the controller for four thrusts and integrates the body's motion. The resulting
 * pose goes into the ring, from which the next step starts, while velocities and wind carry over
 * in the object's fields.
 */
#include "helicopter/CHeliCam.h"

#include "kiv/util/CFilter.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {
namespace {

using kiv::util::CFilter;
using kiv::util::QTransform;
using kiv::util::Quat;
using kiv::util::Vector3;

constexpr int warmUpSteps = 100;
constexpr double windCentre = 1073741823.0;
constexpr double factorSmoothing = 0.04;

struct InputSetting {
    const char* name;
    bool acceptsBinary;
    double responseFactor;
    double maximum;
};

// The rows must stand in the order of InputIndex, because the constructor copies them by position.
// A raw input is multiplied by its maximum, so 0.5 on the first row aims at a speed of 10.
constexpr InputSetting inputSettings[CHeliCam::inputCount] = {
    {"Forw/Backw Speed", false, 0.1, 20}, {"Right/Left Speed", false, 0.1, 15},
    {"Up/Down Speed", false, 0.06, 5},    {"Yaw Speed (Right/Left)", false, 0.4, 0.7},
    {"Brake All", true, 0.02, 50},        {"Wind Turbulence Strength", true, 0.1, 10},
};

// A negative factor (the panel allows one) would make the filters diverge: it acts as 0.
double usableFactor(double responseFactor) {
    return std::max(responseFactor, 0.0);
}

} // namespace

CHeliCam::CHeliCam() {
    // Links the states in a circle, 0 to 1 to 2 and back to 0. Adding 2 instead of subtracting 1
    // keeps the previous index from going negative.
    for (int k = 0; k < 3; ++k) {
        acStates[k].pcNext = &acStates[(k + 1) % 3];
        acStates[k].pcPrevious = &acStates[(k + 2) % 3];
    }
    pcStateCurrent = &acStates[0];
    pcStateNext = &acStates[2];
    for (int k = 0; k < inputCount; ++k) {
        CInput& input = pcInput[k];
        input.sName = inputSettings[k].name;
        input.bAcceptsBinary = inputSettings[k].acceptsBinary;
        input.dResponseFactor = inputSettings[k].responseFactor;
        input.dMaximum = inputSettings[k].maximum;
    }
}

double CHeliCam::fnRelativeScale() const {
    // The lower bound of 1e-8 keeps the divisions by the scale away from zero.
    return std::clamp(cRelativeScale.dValue, cRelativeScale.dMin, cRelativeScale.dMax);
}

void CHeliCam::fnResetFilteredInputValues() {
    for (CInput& input : pcInput) {
        input.dFiltered = 0.0;
    }
}

void CHeliCam::fnStoreState(const QTransform<double>& pose) {
    // The slot is filled before the pointer moves on, so pcStateCurrent is the newest pose and its
    // pcPrevious the one stored before it.
    pcStateCurrent = pcStateNext;
    pcStateCurrent->vPosition = pose.translation;
    pcStateCurrent->qOrientation = pose.rotation;
    pcStateNext = pcStateCurrent->pcNext;
}

void CHeliCam::fnInitializeCameraDynamics(QTransform<double> q0, QTransform<double> q1, QTransform<double> q2,
                                          const double* v, double dt, std::uint32_t windSeed,
                                          std::int64_t startFrame) {
    // The conjugate below stands for the inverse, which holds only for unit quaternions.
    q0.rotation.normalize();
    q1.rotation.normalize();
    q2.rotation.normalize();
    // The oldest pose goes in first, so that q0 ends up as the current state. On a new object q2,
    // q1 and q0 land in slots 2, 0 and 1.
    fnStoreState(q2);
    fnStoreState(q1);
    fnStoreState(q0);
    std::fill(std::begin(adWind), std::end(adWind), 0.0);
    cWindSource.restart(windSeed, startFrame);
    for (int k = 0; k < inputCount; ++k) {
        // The saved values are laid out as v[0] to v[5] for the filtered inputs, v[6] to v[11] for
        // their first stages, then wanted height, wanted yaw and heading.
        pcInput[k].dFiltered = v[k];
        pcInput[k].dFilterMem = v[6 + k];
        // The factor starts at a hundredth of its setting, for example 0.001 for 0.1, and
        // fnFilterInputValues then brings it up gradually.
        pcInput[k].dSmoothedResponseFactor = usableFactor(pcInput[k].dResponseFactor) / 100;
    }

    const double scale = fnRelativeScale();
    ppHelicopterRT.bFirstCall = true;
    // The saved height counts only within 1 unscaled unit of the real one. At y = 10 and scale 2
    // the real height is 5: a saved 5.4 is kept, a saved 7 gives way to 5.
    fWantedY = std::abs(v[12] - q0.translation.y / scale) > 1 ? q0.translation.y / scale : v[12];
    ppHelicopterRT.dInitialHeading = v[14];
    fWantedAngY = v[13];

    // Differences of the two newest poses give the starting velocities, so dt must not be zero.
    vVel = (q0.translation - q1.translation) / dt / scale;
    Quat<double> turn = q0.rotation * q1.rotation.conjugate();
    // A quaternion and its negative are the same rotation; the one with w of at least 0 gives the
    // short way round, at most half a turn.
    if (turn.w < 0) {
        turn = -turn;
    }
    // Rounding can lift w slightly above 1, where acos would return NaN. An angle of 0 also skips
    // the division by its sine below.
    const double angle = turn.w > 1 ? 0.0 : 2 * std::acos(turn.w);
    vAngVel = Vector3<double>();
    if (angle != 0.0) {
        const Vector3<double> axis = Vector3<double>(turn.x, turn.y, turn.z) / std::sin(angle / 2);
        vAngVel = q0.rotation * (axis * angle / dt);
    }

    // The warm-up flies from the start pose with the start inputs, never from what the last take left.
    vPosition = q0.translation;
    qOrientation = q0.rotation;
    vCmdVel = Vector3<double>(pcInput[rightSpeed].dFiltered, pcInput[upSpeed].dFiltered,
                              -pcInput[forwardSpeed].dFiltered);
    vCmdAngVel = Vector3<double>(0, -pcInput[yawSpeed].dFiltered, 0);
    ppHelicopterRT.dTimeStep = std::min(dSubStep, dt);
    // Pose, velocities and commands stay fixed during these calls, so only the controller's own
    // state changes. The heading is set again after each call, so the flight starts from the saved
    // one.
    for (int step = 0; step < warmUpSteps; ++step) {
        fnCallController(0.0);
        ppHelicopterRT.fAbsZAng = v[14];
    }
}

// A filter factor beyond 1 overshoots its target and grows without end.
double CHeliCam::gustFactor() const {
    return std::clamp(dTurbulenceIrregularity, 0.0, 1.0);
}

double CHeliCam::fnGustDraw() {
    double product = 1.0;
    for (int k = 0; k < 5; ++k) {
        // A draw of 0 maps to -1 and one of 2147483646 to 1. Five factors of 0.5 give about 0.03,
        // five of 0.9 about 0.59.
        product *= (cWindSource.next() - windCentre) / windCentre;
    }
    return product;
}

double CHeliCam::fnDrawWind(double dt) {
    // This is the strength filtered in the previous step, since the inputs are filtered only after
    // the wind is drawn.
    const double strength = pcInput[windStrength].dFiltered;
    CFilter::fnApplyLPFilter(adWind[0], fnGustDraw() * strength, gustFactor(), 0, dt);
    CFilter::fnApplyLPFilter(adWind[1], fnGustDraw() * strength, gustFactor(), 0, dt);
    // The vertical gusts get 0.3 of the strength of the others. The order of the four gusts must
    // stay as it is, or the same seed would give a different flight.
    CFilter::fnApplyLPFilter(adWind[2], 0.3 * fnGustDraw() * strength, gustFactor(), 0, dt);
    return fnGustDraw() * strength;
}

void CHeliCam::fnFilterInputValues(double dt) {
    CInput& brake = pcInput[brakeAll];
    double yawWindTarget = 0.0;
    // Braking cancels the forward and sideways inputs and lets the wind die down, but leaves the
    // climb and yaw inputs alone. No gust is drawn meanwhile, so the random sequence pauses.
    if (brake.dValue != 0) {
        pcInput[forwardSpeed].dValue = 0.0;
        pcInput[rightSpeed].dValue = 0.0;
        for (int k = 0; k < 3; ++k) {
            CFilter::fnApplyLPFilter(adWind[k], 0.0, gustFactor(), 0, dt);
        }
    } else {
        // Released, the brake gets this extra pull toward zero at twice its response factor, on
        // top of the usual filtering below. The clamp keeps the factor within what the filter can
        // bear.
        const double releaseFactor = std::clamp(2 * brake.dSmoothedResponseFactor, 0.0, 1.0);
        CFilter::fnApplyLPFilter(brake.dFiltered, 0.0, releaseFactor, 1.0, dt);
        yawWindTarget = fnDrawWind(dt);
    }
    CFilter::fnApplyLPFilter(adWind[3], yawWindTarget, gustFactor(), 0, dt);
    // The wind stays in dValue and adds up over a frame's inner steps until the raw values are
    // written anew.
    for (int k = 0; k < 4; ++k) {
        pcInput[k].dValue += adWind[k];
    }
    for (int k = 0; k < inputCount; ++k) {
        CInput& input = pcInput[k];
        if (k == windStrength) {
            input.dValue += dTurbulenceOffset;
        }
        // Three filters run in sequence: the response factor eases toward its setting, the first
        // stage follows the scaled input, and the second follows the first. The order matters
        // because each uses the result of the one before.
        CFilter::fnApplyLPFilter(input.dSmoothedResponseFactor, usableFactor(input.dResponseFactor),
                                 factorSmoothing, 0, dt);
        CFilter::fnApplyLPFilter(input.dFilterMem, input.dValue * input.dMaximum,
                                 input.dSmoothedResponseFactor, input.dFilterParam, dt);
        CFilter::fnApplyLPFilter(input.dFiltered, input.dFilterMem, input.dSmoothedResponseFactor,
                                 input.dFilterParam, dt);
    }
}

void CHeliCam::fnMoveCamOneStep(double, double dt) {
    vPosition = pcStateCurrent->vPosition;
    qOrientation = pcStateCurrent->qOrientation;
    // The nose points toward -Z, so a forward speed is negative here; a yaw to the right is
    // likewise a negative turn about Y.
    vCmdVel = Vector3<double>(pcInput[rightSpeed].dFiltered, pcInput[upSpeed].dFiltered,
                              -pcInput[forwardSpeed].dFiltered);
    vCmdAngVel = Vector3<double>(0, -pcInput[yawSpeed].dFiltered, 0);
    fnUpdateVexloParameters();
    fnCalculateControlForces(dt);
    fnApplyFeatures(dt);
    fnApplyBreaks(dt);
    fnApplyExtraForcesAndMoments(dt);
    fnCalcNewState(dt);
    fnStoreState(QTransform<double>(vPosition, qOrientation));
}

void CHeliCam::fnCallController(double positionFilter) {
    const double scale = fnRelativeScale();
    // The controller's axes are forward, left and up: the scene position (2, 5, -10) at scale 1
    // becomes (10, -2, 5). This change of axes is a pure rotation, so the quaternion's vector part
    // is reordered the same way and w stays.
    ppHelicopterRT.fnCalcEngineForces(
        -vCmdVel.z, -vCmdVel.x, fWantedY, fWantedAngY,
        Vector3<double>(-vPosition.z, -vPosition.x, vPosition.y) / scale,
        Vector3<double>(-vVel.z, -vVel.x, vVel.y), Vector3<double>(-vAngVel.z, -vAngVel.x, vAngVel.y),
        Quat<double>(-qOrientation.z, -qOrientation.x, qOrientation.y, qOrientation.w), positionFilter);
}

void CHeliCam::fnCalculateControlForces(double dt) {
    ppHelicopterRT.dTimeStep = dt;
    // Climb and yaw inputs move a target instead of setting a speed, so at zero input the wanted
    // height and yaw stay put. A climb speed of 5 over 0.013 raises the target by 0.065.
    fWantedY += vCmdVel.y * dt;
    fWantedAngY += vCmdAngVel.y * dt;
    fnCallController(pcInput[brakeAll].dFiltered);
}

void CHeliCam::fnCalcNewState(double dt) {
    const PPVexloRTQuatGlobLinVelocityControlWYNewNew& controller = ppHelicopterRT;
    const double* force = controller.adEngineForce;
    const double mass = controller.dMass;
    const double L = controller.dLength, W = controller.dWidth, H = controller.dHeight;
    // Kept because both velocities are updated before position and orientation are, which must
    // advance with the old ones.
    const Vector3<double> oldVelocity = vVel;
    const Vector3<double> oldAngVel = vAngVel;

    const Vector3<double> thrust =
        qOrientation * Vector3<double>(0, (force[0] + force[1] + force[2] + force[3]) / mass, 0);
    // Air resistance slows the helicopter down to rest at most, and never pushes it.
    const double resistance = std::max(dAirResistanceForceMult, 0.0) * oldVelocity.getLength();
    // Drag grows with the square of the speed: at 20 with a factor of 0.003 it is 0.06 * 20 = 1.2.
    // The bound 1 / dt lets one step remove the whole velocity but no more.
    const Vector3<double> drag = oldVelocity * std::min(resistance, 1 / dt);
    vVel += (thrust - drag - Vector3<double>(0, controller.dGravity, 0)) * dt;

    // Moments of inertia of a solid box, each from the two sides at right angles to its axis.
    const double ix = (H * H + L * L) * mass / 12;
    const double iy = (L * L + W * W) * mass / 12;
    const double iz = (W * W + H * H) * mass / 12;
    // Four equal thrusts cancel out in all three terms and only lift; a difference between pairs
    // pitches, yaws or rolls the body.
    const Vector3<double> angularAcceleration(-(force[0] + force[1] - force[2] - force[3]) * (L / 2) / ix,
                                              (force[0] - force[1] - force[2] + force[3]) / iy,
                                              -(force[1] - force[0] - force[2] + force[3]) * (W / 2) / iz);
    vAngVel += (qOrientation * angularAcceleration) * dt;

    const Vector3<double> turn = oldAngVel * dt;
    const double angle = turn.getLength();
    // Without rotation the division by the angle would give NaN.
    if (angle != 0.0) {
        const Vector3<double> axis = turn * (std::sin(angle / 2) / angle);
        qOrientation = qOrientation * Quat<double>(axis.x, axis.y, axis.z, std::cos(angle / 2));
    }
    // Repeated products drift away from unit length through rounding.
    qOrientation.normalize();
    // Velocity is unscaled but position is in scene units: a speed of 4 over 0.013 at scale 2
    // moves the body by 0.104.
    vPosition += oldVelocity * (dt * fnRelativeScale());
}

InnerSteps CHeliCam::fnRunFrame(double frameStep) {
    const InnerSteps steps = innerStepsOf(frameStep, dSubStep);
    for (int step = 0; step < steps.count; ++step) {
        // Filtering comes first, because the move reads the filtered values.
        fnFilterInputValues(steps.length);
        fnMoveCamOneStep(frameStep, steps.length);
    }
    return steps;
}

} // namespace kiv::mrl::addon
