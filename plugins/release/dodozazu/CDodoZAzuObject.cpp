#include "dodozazu/CDodoZAzuObject.h"

#include "sdk/CNode.h"

#include "kiv/unidevice/Property.h"

namespace kiv::mrl::addon {

CDodoZAzuObject::CDodoZAzuObject(CreateParam* param) : CCamera(param) {}

int CDodoZAzuObject::onCreate() {
    cDodoZAzuNode.createNode();
    cHumanoidNode.createNode();
    if (cDodoZAzuNode.node) {
        cDodoZAzuNode.node->select();
    }
    host->updateConfigDlg();
    return 0;
}

// What is read before the record is checked stays when the record is refused.
int CDodoZAzuObject::onLoad() {
    cDodoZAzuNode.node = host->getNode(cDodoZAzuNode.name);
    if (!cDodoZAzuNode.node) {
        return 1;
    }
    cLens.read(*host, cDodoZAzuNode.node, 0);
    cHumanoidNode.node = host->getNode(cHumanoidNode.name);
    if (!cHumanoidNode.node) {
        return 1;
    }
    cDodoZAzu.fnResetFilteredInputValues();
    updateScaleFromScene(0);
    unsigned int length = 0;
    const void* bytes = host->getDataChunk(&length);
    const std::optional<CDodoZAzuRecord> stored = CDodoZAzuRecord::read(bytes, length);
    if (!stored) {
        return 1;
    }
    apply(*stored);
    return 0;
}

int CDodoZAzuObject::onSave() {
    saveRecord = record().write();
    host->storeDataChunk(saveRecord.data(), CDodoZAzuRecord::SIZE);
    return 0;
}

CDodoZAzuRecord CDodoZAzuObject::record() const {
    CDodoZAzuRecord stored;
    stored.bHideHelpersDuringRecording = bHideHelpersDuringRecording;
    stored.bHideHelpers = bHideHelpers;
    stored.bHideCamera = bHideCamera;
    stored.dFieldOfView = cLens.dFieldOfView;
    stored.dTargetDistance = cLens.dTargetDistance;
    stored.bAllowRoll = cDodoZAzu.cAllowRoll.value;
    for (std::size_t input = 0; input < cDodoZAzu.pcInput.size(); ++input) {
        stored.pdResponseFactor[input] = cDodoZAzu.pcInput[input].dResponseFactor;
        stored.pdMaximum[input] = cDodoZAzu.pcInput[input].dMaximum;
    }
    stored.dRelativeScale = cDodoZAzu.cRelativeScale.value;
    return stored;
}

// The lens values the record holds replace the shown ones; those last written stay the lens's.
void CDodoZAzuObject::apply(const CDodoZAzuRecord& stored) {
    bHideHelpersDuringRecording = stored.bHideHelpersDuringRecording;
    bHideHelpers = stored.bHideHelpers;
    bHideCamera = stored.bHideCamera;
    cLens.dFieldOfView = stored.dFieldOfView;
    cLens.dTargetDistance = stored.dTargetDistance;
    cDodoZAzu.cAllowRoll.value = stored.bAllowRoll;
    for (std::size_t input = 0; input < cDodoZAzu.pcInput.size(); ++input) {
        cDodoZAzu.pcInput[input].dResponseFactor = stored.pdResponseFactor[input];
        cDodoZAzu.pcInput[input].dMaximum = stored.pdMaximum[input];
    }
    cDodoZAzu.cRelativeScale.value = stored.dRelativeScale;
}

// A take's start depends on the scene and the start time alone, so that re-simulating an unchanged
// take, after any other take or after reopening the scene, gives the same keys. Nothing is left
// from earlier takes: the two frames that bring the model back to t from two frames before run on
// raw values of 0, as in a new instance, the brakes start released, and an input without a control
// reads 0 for the whole take, as the core replays it. The lens is read at the start itself: one
// frame later a previous run has keyed it already.
void CDodoZAzuObject::onStart(double t) {
    cDodoZAzu.fnClearInputValues();
    updateScaleFromScene(t);
    const double h = host->getStepLength();
    cDodoZAzu.fnInitializeCameraDynamics(cameraPoseAt(t), cameraPoseAt(t - h), cameraPoseAt(t - 2 * h), h);
    cDodoZAzu.fnStepFrame(host->getStepLength());
    cDodoZAzu.fnStepFrame(host->getStepLength());
    cLens.read(*host, cDodoZAzuNode.node, t);
    if (bHideHelpersDuringRecording || bHideHelpers) {
        hideAllHelpers();
    }
}

util::QTransform<double> CDodoZAzuObject::cameraPoseAt(double t) {
    return util::QTransform<double>(host->getTransform(cDodoZAzuNode.node, t));
}

void CDodoZAzuObject::onFrame(double t) {
    readInputs();
    cDodoZAzu.fnStepFrame(host->getStepLength());
    cDodoZAzuNode.updateSceneTransform(t);
    cLens.write(*host, cDodoZAzuNode.node, t);
}

void CDodoZAzuObject::readInputs() {
    for (std::size_t input = 0; input < pInputProperty.size(); ++input) {
        const unidevice::Property* property = pInputProperty[input];
        if (property && property->getControl()) {
            cDodoZAzu.pcInput[input].dValue = property->get();
        }
    }
}

void CDodoZAzuObject::onEnd(double) {
    if (bHideHelpersDuringRecording && !bHideHelpers) {
        showAllHelpers();
    }
}

void CDodoZAzuObject::onTimeChange(double t) {
    updateScaleFromScene(t);
    host->updateConfigDlg();
}

void CDodoZAzuObject::updateScaleFromScene(double t) {
    cDodoZAzu.cRelativeScale.value = host->getTransform(cDodoZAzuNode.node, t).getAxis(0).getLength();
}

void CDodoZAzuObject::hideAllHelpers() {
    if (cHumanoidNode.node) {
        cHumanoidNode.node->hide();
    }
}

void CDodoZAzuObject::showAllHelpers() {
    if (cHumanoidNode.node) {
        cHumanoidNode.node->show();
    }
}

} // namespace kiv::mrl::addon
