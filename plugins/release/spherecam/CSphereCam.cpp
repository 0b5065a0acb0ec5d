#include "spherecam/CSphereCam.h"

#include "kiv/util/CFilter.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Quat = util::Quat<double>;
using util::CFilter;

// p ⊗ q: the library's product called on p with q gives q ⊗ p.
Quat hamilton(const Quat& p, const Quat& q) {
    return q * p;
}

double quatDistance(const Quat& a, const Quat& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w);
}

// The turn by twice `halfAngle` about a unit axis; none for an input exactly at rest.
Quat inputTurn(double halfAngle, double x, double y, double z) {
    if (halfAngle == 0) {
        return Quat();
    }
    const double s = std::sin(halfAngle);
    return Quat(x * s, y * s, z * s, std::cos(halfAngle));
}

// A loaded record can hold any finite response setting, and a factor outside the panel's range makes
// a low-pass stage swing ever wider; the step uses each held there.
double followResponse(double setting) {
    return std::clamp(setting, CSphereCam::leastResponse, CSphereCam::mostFollowResponse);
}

double cameraResponse(double setting) {
    return std::clamp(setting, CSphereCam::leastResponse, CSphereCam::mostCameraResponse);
}

} // namespace

// Input-driven spinners move the settings past their panel ranges: they are used held there, a
// response factor below 0 as 0 (no smoothing) and one above 1, with which the stages would diverge,
// as 1.
void CSphereCam::fnFilterInputValues(double dt) {
    for (SphereCamInput& input : cInput) {
        const double factor = std::clamp(input.dResponseFactor, 0.0, 1.0);
        const double goal =
            input.dValue * std::clamp(input.dMaximum, -input.dMaximumBound, input.dMaximumBound);
        CFilter::fnApplyLPFilter(input.dFirstStage, goal, factor, 1.0, dt);
        CFilter::fnApplyLPFilter(input.dFiltered, input.dFirstStage, factor, 1.0, dt);
    }
}

void CSphereCam::fnResetFilteredInputValues() {
    for (SphereCamInput& input : cInput) {
        input.dFiltered = 0;
    }
}

void CSphereCam::fnMoveOneStep(const util::QTransform<double>& target, double zoomScale, double dt) {
    qTransTarget = target;
    fnFilterInputValues(dt);
    changeRadius(zoomScale, dt);
    followTarget(target, dt);
    turnByInputs();
    placeCameraGoal();
    removeRoll(dt);
    CFilter::fnApplyLPFilter(qTransCamW.translation, qTransCamTarget.translation,
                             cameraResponse(camPosResponse), 1.0, dt);
    CFilter::fnApplyLPFilter(qTransCamW.rotation, qTransCamTarget.rotation, cameraResponse(camOrientResponse),
                             1.0, dt);
}

// The bound applies to the radius the previous step left, and a step that restores it ignores the
// input. Held back, a zoom by a share of the distance would grow without end until the radius
// overflows: no step moves the camera faster than a full linear input may.
void CSphereCam::changeRadius(double zoomScale, double dt) {
    if (distance < minDistance) {
        distance = minDistance;
    } else {
        const double reach = largestLinearInputMaximum * dt;
        distance -= std::clamp(zoomScale * cInput[ForwardBackward].dFiltered, -reach, reach);
    }
}

void CSphereCam::followTarget(const util::QTransform<double>& target, double dt) {
    qTransSphereW.translation = target.translation;
    if (!useGyro) {
        qTransSphereW.rotation = target.rotation;
    }
    CFilter::fnApplyLPFilterNew(qTransSphere.translation, qTransSphereW.translation,
                                followResponse(followPosResponse), 1.0, dt);
    Quat& goal = qTransSphereW.rotation;
    if (goal.w < 0) {
        goal = -goal;
    }
    if (quatDistance(goal, qTransSphere.rotation) >= 2.0) {
        qTransSphere.rotation = -qTransSphere.rotation;
    }
    CFilter::fnApplyLPFilterNew(qTransSphere.rotation, goal, followResponse(followOrientResponse), 1.0, dt);
}

void CSphereCam::turnByInputs() {
    const Quat yaw = inputTurn(cInput[RightLeft].dFiltered, 0, 1, 0);
    const Quat pitch = inputTurn(cInput[UpDown].dFiltered, -1, 0, 0);
    const Quat roll = inputTurn(cInput[Roll].dFiltered, 0, 0, -1);
    Quat& relative = qTransWRel.rotation;
    relative = hamilton(hamilton(hamilton(relative, roll), pitch), yaw);
}

void CSphereCam::placeCameraGoal() {
    qTransCamTarget.rotation = hamilton(qTransSphere.rotation, qTransWRel.rotation);
    const util::Vector3<double> viewBack = qTransCamTarget.rotation * util::Vector3<double>(0, 0, 1);
    qTransCamTarget.translation = qTransSphere.translation + viewBack * distance;
}

// Pulls the relative orientation toward itself without its twist about the view axis; the
// regulator's strength times the anti-roll setting is the pull's factor, so a regulator at rest
// takes the roll out at once.
void CSphereCam::removeRoll(double dt) {
    Quat& relative = qTransWRel.rotation;
    const double headingLength =
        std::max(1e-12, std::sqrt(relative.y * relative.y + relative.w * relative.w));
    const Quat heading = Quat(0, relative.y, 0, relative.w) / headingLength;
    const Quat tilt = hamilton(heading.conjugate(), relative);
    const double tiltLength = std::max(1e-12, std::sqrt(tilt.x * tilt.x + tilt.y * tilt.y + tilt.w * tilt.w));
    Quat unrolled = hamilton(heading, Quat(tilt.x, tilt.y, 0, tilt.w) / tiltLength);
    if (relative.w < 0) {
        relative = -relative;
    }
    if (quatDistance(relative, unrolled) >= 2.0) {
        unrolled = -unrolled;
    }
    CFilter::fnApplyLPFilter(relative, unrolled,
                             cInput[AntiRoll].dFiltered * cameraResponse(antiRollResponse), 1.0, dt);
}

} // namespace kiv::mrl::addon
