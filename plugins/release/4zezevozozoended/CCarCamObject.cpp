/*
 * Hands the vehicle's gauges, steering angle and wheel contact to host controls, closes a take,
 * and switches the rig's helpers as a group. The velocity gauges are computed into members first,
 * and execute copies them out when the host asks for a control's value; steering and contact come
 * straight from the model. The flag bStarted decides whether a time change may refresh those
 * gauges, and onEnd clears it while putting back the settings a take altered.
 */
#include "4zezevozozoended/CCarCamObject.h"

#include "sdk/CSnapshot.h"
#include "sdk/ExtensionCode.h"

#include "kiv/unidevice/Control.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

// The quotient, or 0 when the divisor is 0: the gauges show 0 rather than inf or NaN for a body
// length, multiplier or acceleration of 0.
double quotientOrZero(double dividend, double divisor) {
    return divisor == 0 ? 0 : dividend / divisor;
}

} // namespace

CCarCamObject::CCarCamObject(CreateParam* param) : CCamera(param) {
    // The nodes reach the model and the host through parent, so it is set before any of them can
    // be used. The per-wheel nodes live in vectors and are not covered by this loop.
    for (SceneNode* fixed : std::initializer_list<SceneNode*>{
             &cCarBodyNode, &cChassisRelocatorNode, &cTurnBaseNode, &cGravityDirectionNode, &cBaseMeshNode,
             &cTargetNode, &cExternalForceNode, &cSteeringWheelNode, &cFollowCamNode, &cDriverCamNode,
             &cTopViewCamNode}) {
        fixed->parent = this;
    }
}

CCarCamObject::~CCarCamObject() {
    tearDownRayTestWorld();
}

std::intptr_t CCarCamObject::execute(int code, void* argument) {
    if (code != ExtensionCode::ComputeControl || !argument) {
        return 0;
    }
    auto* control = static_cast<unidevice::Control*>(argument);
    if (control == pVelocityControl) {
        control->setValue(dCurrentVelocityGauge);
    } else if (control == pVelocityPercentControl) {
        // The gauge holds 0 to 100 style percentages while the control gets a fraction: 50 becomes
        // 0.5.
        control->setValue(dCurrentVelocityPercentGauge / 100);
    } else if (control == pSteeringAngleControl) {
        control->setValue(cCarCam.dSteeringAngle);
    } else {
        const auto wheel = std::find(pWheelInAirControl.begin(), pWheelInAirControl.end(), control);
        // A control that matches none of the published ones is left unwritten.
        if (wheel != pWheelInAirControl.end()) {
            const bool inTheAir = cCarCam.pcWheel[wheel - pWheelInAirControl.begin()].bInTheAir;
            control->setValue(inTheAir ? 1.0 : 0.0);
        }
    }
    return 0;
}

std::vector<int> CCarCamObject::getExtensions() {
    return {ExtensionCode::ComputeControl};
}

void CCarCamObject::onEnd(double) {
    // Done ahead of the refusal check, so both ways out of this function free the ground bodies.
    tearDownRayTestWorld();
    if (bTakeRefused) {
        // The start took nothing from the rig, so there is nothing to give back.
        bTakeRefused = false;
        bStarted = false;
        return;
    }
    bool settingsChanged = false;
    if (cCarCam.bBoosterOn || cCarCam.bAutonomousMode) {
        cCarCam.bBoosterOn = false;
        cCarCam.bBoosterStiffened = false;
        settingsChanged = true;
    }
    bStarted = false;
    // The booster can leave the springs stiffened, so stiffness and damping return to their start
    // values whether or not it was on.
    cCarCam.fStiffnessFront = cCarCam.fStiffnessFrontStart;
    cCarCam.fStiffnessBack = cCarCam.fStiffnessBackStart;
    cCarCam.fDampingFront = cCarCam.fDampingFrontStart;
    cCarCam.fDampingBack = cCarCam.fDampingBackStart;
    // A burnout lowers the steering response while it lasts; a take that ends during one, or while
    // it fades, would keep (and save) the lowered value.
    if (!cCarCam.bBurnoutIdle) {
        cCarCam.pcInput[CCarCam::STEERING_WHEEL].dResponseFactor = cCarCam.dSavedSteeringRespFact;
        cCarCam.bBurnoutIdle = true;
        settingsChanged = true;
    }
    if (settingsChanged) {
        myUpdateConfigDlg();
    }
    // Helpers come back only if the take alone hid them; with bHideHelpers set they stay hidden.
    if (bHideHelpersDuringRecording && !bHideHelpers) {
        showAllHelpers();
    }
}

void CCarCamObject::onTimeChange(double t) {
    // During a take this recorded value must not overwrite the gauges.
    if (!bStarted) {
        const double gas = ancCarCampcInput_GAS_PEDAL(t);
        setVelocityGauges(gas, gas);
    }
    myUpdateConfigDlg();
}

void CCarCamObject::setVelocityGauges(double recordedGas, double liveGas) {
    const double length = cCarCam.dBodyLength;
    const double velocity = recordedGas * length * dVelocityConversionMult;
    // The cut-off is tested per body length, so it does not depend on the car's size. A gas of 5,
    // a length of 4 and a multiplier of 3.6 give 72, tested as 18; a length of 0 shows 0.
    dCurrentVelocityGauge = std::abs(quotientOrZero(velocity, length)) < 0.0001 ? 0 : velocity;
    const double percent = quotientOrZero(liveGas * 100, cCarCam.pcInput[CCarCam::GAS_PEDAL].dMaximum);
    dCurrentVelocityPercentGauge = std::abs(percent) < 0.01 ? 0 : percent;
}

void CCarCamObject::myUpdateConfigDlg() {
    host->updateConfigDlg();
}

std::vector<SceneNode*> CCarCamObject::helperNodes() {
    std::vector<SceneNode*> nodes = {&cTurnBaseNode, &cSteeringWheelNode, &cGravityDirectionNode,
                                     &cBaseMeshNode, &cCarBodyNode,       &cChassisRelocatorNode,
                                     &cTargetNode,   &cExternalForceNode};
    // The shortest vector sets the count, so a wheel whose nodes are not all there yet is skipped
    // instead of indexed past an end. The returned pointers hold only until a wheel vector is
    // resized.
    const std::size_t wheels = std::min({vWheelNodes.size(), vWheelCenterNodes.size(),
                                         vWheelCenterSuspensionNodes.size(), vWheelRelocatorNodes.size()});
    for (std::size_t wheel = 0; wheel < wheels; ++wheel) {
        nodes.insert(nodes.end(), {&vWheelNodes[wheel], &vWheelCenterNodes[wheel],
                                   &vWheelCenterSuspensionNodes[wheel], &vWheelRelocatorNodes[wheel]});
    }
    return nodes;
}

void CCarCamObject::hideAllHelpers() {
    for (SceneNode* helper : helperNodes()) {
        helper->hide();
    }
}

void CCarCamObject::showAllHelpers() {
    for (SceneNode* helper : helperNodes()) {
        helper->show();
    }
}

void CCarCamObject::setWireframeMode(bool on) {
    for (SceneNode* helper : helperNodes()) {
        helper->setWireframeMode(on);
    }
}

void CCarCamObject::calculateGauges() {
    fillGauges(cCarBodyNode.getWorldTransform(host->getTime()).getScaleVector().z);
    myUpdateConfigDlg();
}

void CCarCamObject::fillGauges(double lengthScale) {
    const double multiplier = dVelocityConversionMult;
    const double acceleration = cCarCam.dGasPedalMaxRateOfChange;
    dMaxVelocityGauge = lengthScale * multiplier * cCarCam.pcInput[CCarCam::GAS_PEDAL].dMaximum;
    // For a multiplier of 3.6, an acceleration of 5 and a length scale of 4: 100 / 3.6 / 5 / 4 is
    // about 1.39. A zero at any stage carries through as 0.
    dAcceleration100Gauge =
        quotientOrZero(quotientOrZero(quotientOrZero(100, multiplier), acceleration), lengthScale);
    dAcceleration60Gauge =
        quotientOrZero(quotientOrZero(quotientOrZero(60, multiplier), acceleration), lengthScale);
}

int CCarCamObject::setWorldTransformAt(CCarCamObject* owner, CNode* node, const util::Matrix<double>& m,
                                       double t) {
    // The snapshot is on loan from the host, so each one acquired is released after the write;
    // without one, nothing is written and the caller gets 1.
    CSnapshot* snapshot = owner->host->acquire(node, t);
    if (!snapshot) {
        return 1;
    }
    snapshot->setWorldTransform(m);
    owner->host->release(snapshot);
    return 0;
}

} // namespace kiv::mrl::addon
