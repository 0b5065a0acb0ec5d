/*
 * Runs the observer camera in the scene: it creates or rebinds the two nodes, copies settings
 * between the live members and the save record, and drives the motion model through a take. The
 * model and the lens hold the working settings, and the record is a snapshot that two mirrored
 * methods fill and restore. A take goes through onStart, then onFrame for each frame, then onEnd.
 * Each frame continues from the state the model was left in, so onStart must come first and frames
 * must follow in time order.
 */
#include "observer/CZodorazoRivObject.h"

#include "common/InnerSteps.h"

#include "sdk/CNode.h"

#include "kiv/unidevice/Property.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using QTransform = util::QTransform<double>;

} // namespace

CZodorazoRivObject::CZodorazoRivObject(CreateParam* param) : CZodorazoRivObject(param, CZodorazoRiv()) {}

// The fresh seed serves new objects; for a loaded one, onLoad replaces it with the stored seed, so
// its shake repeats.
CZodorazoRivObject::CZodorazoRivObject(CreateParam* param, const CZodorazoRiv& model)
    : CCamera(param), cZodorazoRiv(model), uSeed(RandomSource::freshSeed()) {}

int CZodorazoRivObject::onCreate() {
    // The camera comes first because the figure is created as its child.
    cZodorazoRivNode.createNode();
    cHumanoidNode.createNode();
    if (cZodorazoRivNode.node) {
        cZodorazoRivNode.node->select();
    }
    host->updateConfigDlg();
    return 0;
}

int CZodorazoRivObject::onLoad() {
    cZodorazoRivNode.node = host->getNode(cZodorazoRivNode.name);
    cHumanoidNode.node = host->getNode(cHumanoidNode.name);
    // Both nodes are checked before the record is read, so a failed load leaves the settings as
    // they were.
    if (!cZodorazoRivNode.node || !cHumanoidNode.node) {
        return 1;
    }
    unsigned int length = 0;
    const void* bytes = host->getDataChunk(&length);
    const std::optional<CZodorazoRivRecord> stored = CZodorazoRivRecord::read(bytes, length);
    if (!stored) {
        return 1;
    }
    // The lens is read before the record is applied: in the other order the scene's values at time
    // 0 would overwrite the saved field of view and target distance.
    cLens.read(*host, cZodorazoRivNode.node, 0);
    cZodorazoRiv.fnResetFilteredInputValues();
    apply(*stored);
    return 0;
}

int CZodorazoRivObject::onSave() {
    // The bytes are kept in a member, so the pointer given to the host stays valid after this
    // method returns.
    saveRecord = record().write();
    host->storeDataChunk(saveRecord.data(), CZodorazoRivRecord::SIZE);
    return 0;
}

// Mirror of apply: a setting added to one must be added to the other and to the record's layout.
// The inputs' current values are left out, only their response factors and maxima are kept.
CZodorazoRivRecord CZodorazoRivObject::record() const {
    CZodorazoRivRecord stored;
    stored.bHideHelpersDuringRecording = bHideHelpersDuringRecording;
    stored.bHideHelpers = bHideHelpers;
    stored.bHideCamera = bHideCamera;
    stored.uSeed = uSeed;
    stored.dFieldOfView = cLens.dFieldOfView;
    stored.dTargetDistance = cLens.dTargetDistance;
    stored.bAllowRoll = cZodorazoRiv.cAllowRoll.value;
    for (std::size_t input = 0; input < cZodorazoRiv.pcInput.size(); ++input) {
        stored.pdResponseFactor[input] = cZodorazoRiv.pcInput[input].dResponseFactor;
        stored.pdMaximum[input] = cZodorazoRiv.pcInput[input].dMaximum;
    }
    stored.dRelativeScale = cZodorazoRiv.cRelativeScale.value;
    stored.dShakerFadeOutFactor = cZodorazoRiv.cShakerFadeOutFactor.value;
    stored.dWalkCycleFadeOutFactor = cZodorazoRiv.cWalkCycleFadeOutFactor.value;
    stored.dWalkCycleFrequency = cZodorazoRiv.cWalkCycleFrequency.value;
    return stored;
}

// The lens values the record holds replace those just read from the lens.
void CZodorazoRivObject::apply(const CZodorazoRivRecord& stored) {
    bHideHelpersDuringRecording = stored.bHideHelpersDuringRecording;
    bHideHelpers = stored.bHideHelpers;
    bHideCamera = stored.bHideCamera;
    uSeed = stored.uSeed;
    cLens.dFieldOfView = stored.dFieldOfView;
    cLens.dTargetDistance = stored.dTargetDistance;
    cZodorazoRiv.cAllowRoll.value = stored.bAllowRoll;
    for (std::size_t input = 0; input < cZodorazoRiv.pcInput.size(); ++input) {
        cZodorazoRiv.pcInput[input].dResponseFactor = stored.pdResponseFactor[input];
        cZodorazoRiv.pcInput[input].dMaximum = stored.pdMaximum[input];
    }
    // This value holds only until the next onStart or onTimeChange, which measure the scale from
    // the scene again.
    cZodorazoRiv.cRelativeScale.value = stored.dRelativeScale;
    cZodorazoRiv.cShakerFadeOutFactor.value = stored.dShakerFadeOutFactor;
    cZodorazoRiv.cWalkCycleFadeOutFactor.value = stored.dWalkCycleFadeOutFactor;
    cZodorazoRiv.cWalkCycleFrequency.value = stored.dWalkCycleFrequency;
}

// A take's start depends on the start time alone, so that re-simulating an unchanged take, after
// any other take or after reopening the scene, gives the same keys: the model's leftovers of
// earlier takes are cleared, the shaker restarts from the instance's seed and the start frame, and
// the lens is read at the start itself (one frame later a previous run has keyed it already).
void CZodorazoRivObject::onStart(double t) {
    cZodorazoRiv.fnResetFilteredInputValues();
    updateScaleFromScene(t);
    const double h = host->getStepLength();
    CNode* camera = cZodorazoRivNode.node;
    // Three poses one frame apart, newest first, carry the motion the camera already has into the
    // take. With t = 2 and h = 0.04 they are taken at 2, 1.96 and 1.92.
    cZodorazoRiv.fnInitializeCameraDynamics(QTransform(host->getTransform(camera, t)),
                                            QTransform(host->getTransform(camera, t - h)),
                                            QTransform(host->getTransform(camera, t - 2 * h)), h);
    cZodorazoRiv.fnPrepareTake(t, innerStepsOf(h, innerStepLength).length);
    // Rounding keeps the frame number stable: 0.3 / 0.1 gives slightly less than 3 in doubles, and
    // truncating it would restart the shaker as if from frame 2.
    cZodorazoRiv.cRandom.restart(uSeed, std::llround(t / h));
    cLens.read(*host, cZodorazoRivNode.node, t);
    if (bHideHelpersDuringRecording || bHideHelpers) {
        hideAllHelpers();
    }
}

void CZodorazoRivObject::onFrame(double t) {
    for (std::size_t input = 0; input < pInputProperty.size(); ++input) {
        // An input without a property reads 0.
        cZodorazoRiv.pcInput[input].dValue = pInputProperty[input] ? pInputProperty[input]->get() : 0;
    }
    const InnerSteps steps = innerStepsOf(host->getStepLength(), innerStepLength);
    // Input values are sampled once per frame and held over the inner steps. Each step filters
    // before it moves, so the movement uses values filtered up to that same step. A 0.04 second
    // frame takes about thirteen steps.
    for (int step = 0; step < steps.count; ++step) {
        cZodorazoRiv.fnFilterInputValues(steps.length);
        cZodorazoRiv.fnMoveCamOneStep(steps.length);
    }
    cZodorazoRivNode.updateSceneTransform(t);
    cLens.write(*host, cZodorazoRivNode.node, t);
}

void CZodorazoRivObject::onEnd(double) {
    // The figure comes back only if recording alone had hidden it; with "Hide Helpers" on it stays
    // hidden.
    if (bHideHelpersDuringRecording && !bHideHelpers) {
        showAllHelpers();
    }
}

void CZodorazoRivObject::onTimeChange(double t) {
    updateScaleFromScene(t);
    host->updateConfigDlg();
}

void CZodorazoRivObject::updateScaleFromScene(double t) {
    // Only the x axis counts: a camera scaled by 2 along x gives 2, whatever its y and z scales
    // are.
    cZodorazoRiv.cRelativeScale.value = host->getTransform(cZodorazoRivNode.node, t).getAxis(0).getLength();
}

void CZodorazoRivObject::hideAllHelpers() {
    if (cHumanoidNode.node) {
        cHumanoidNode.node->hide();
    }
}

void CZodorazoRivObject::showAllHelpers() {
    if (cHumanoidNode.node) {
        cHumanoidNode.node->show();
    }
}

} // namespace kiv::mrl::addon
