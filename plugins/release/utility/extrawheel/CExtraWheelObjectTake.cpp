// The extra wheel's takes: the start, each recorded frame and the end.
#include "utility/extrawheel/CExtraWheelObject.h"

#include "sdk/CNode.h"
#include "sdk/CVariableModUndo.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/CFilter.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

// The low-pass filter diverges for factors above 1, so the response factor is held to 0..1 as the
// panel offers it, whatever an input-driven spinner added.
double heldResponseFactor(double factor) {
    return std::clamp(factor, 0.0, 1.0);
}

// The curve's value at a take's start, or 0 when the curve has no key that early: before its first
// key a curve answers that key, which a re-simulation from the take's own start would read back
// from the take it replaces.
double keyedAt(const util::AVar_Linear<double>& curve, double time, double step) {
    const auto& keys = curve.getKeys();
    return !keys.empty() && keys.front().time <= time + step / 2 ? curve(time) : 0.0;
}

} // namespace

// An initialising start records its own time as the earliest, so that a re-simulation of the
// same take initialises again instead of reading keys from before it.
void CExtraWheelObject::onStart(double t) {
    const double s = host->getStepLength();
    if (t <= dStartTime) {
        bFirstTime = true;
    }
    if (bFirstTime) {
        dStartTime = t;
    }
    host->addUndo(new CVariableModUndo<util::AVar_Linear<double>>(ancTotalPitch));
    host->addUndo(new CVariableModUndo<util::AVar_Linear<double>>(ancCurrDelta));
    cWheelNode.dTotalPitch = 0;
    cWheelNode.dGravelOffset = 0;
    cWheelNode.dGravelTarget = 0;
    for (InputRecord& input : aInputs) {
        input.dFilteredValue = 0;
    }
    cRandom.restart(uRandomSeed, std::llround(t / s));
    const double sceneTime = bFirstTime ? t : t + s;
    cGravityDirectionNode.initialize(sceneTime);
    cWheelNode.initialize(sceneTime);
    if (bFirstTime) {
        cBumperNode.mRelative_init = host->getTransform(cBumperNode.node, t);
    }
    readWheelPoseAt(t);
    cWheelNode.dTotalPitch = keyedAt(ancTotalPitch, t, s);
    cWheelNode.dCurrDelta = bFirstTime ? 2 * cWheelNode.dRadius : keyedAt(ancCurrDelta, t, s);
    if (bHideHelpersDuringRecording || bHideHelpers) {
        hideAllHelpers();
    }
    // The keys at t are the state the first frame continues from; the ones after it are replaced.
    ancTotalPitch.truncate(t + s / 2);
    ancCurrDelta.truncate(t + s / 2);
}

// The first frame, at t + s, rolls the wheel by its own travel: from where the take before keyed
// the wheel at t, or at an initialising start from where the ground puts it at t.
void CExtraWheelObject::readWheelPoseAt(double t) {
    const util::Matrix<double> atStart = cWheelNode.getWorldTransform(t);
    cWheelNode.qRotation = atStart;
    cWheelNode.qPrevRotation = atStart;
    cWheelNode.vPosition = atStart.getTranslation();
    if (bFirstTime) {
        cWheelNode.settleAt(t);
    }
    cWheelNode.vPrevPosition = cWheelNode.vPosition;
}

void CExtraWheelObject::onFrame(double t) {
    readInputs();
    cWheelNode.updateSceneTransform(t);
    cBumperNode.updateSceneTransform(t);
    ancTotalPitch.set(t, cWheelNode.dTotalPitch);
    ancCurrDelta.set(t, cWheelNode.dCurrDelta);
    bFirstTime = false;
}

// Both properties are read every frame: a property without a control answers its offset, as the
// core records it, so a released lock cannot stick and a re-simulation reads what the take read.
void CExtraWheelObject::readInputs() {
    for (std::size_t i = 0; i < aInputs.size(); ++i) {
        if (apProperties[i]) {
            aInputs[i].dValue = apProperties[i]->get();
        }
    }
    InputRecord& gravel = aInputs[0];
    util::CFilter::fnApplyLPFilter(gravel.dFilteredValue, gravel.dValue * gravel.dMaximum,
                                   heldResponseFactor(gravel.dResponseFactor), 1.0, host->getStepLength());
}

void CExtraWheelObject::onEnd(double) {
    if (bHideHelpersDuringRecording && !bHideHelpers) {
        showAllHelpers();
    }
}

} // namespace kiv::mrl::addon
