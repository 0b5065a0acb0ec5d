#include "vodoreveduze/CVodoRevedUzeObject.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/CNode.h"
#include "sdk/CSnapshot_Lens.h"
#include "sdk/CVariableModUndo.h"
#include "sdk/ExtensionCode.h"
#include "sdk/Version.h"

#include "kiv/unidevice/Property.h"

namespace kiv::mrl::addon {

CVodoRevedUzeObject::CVodoRevedUzeObject(CreateParam* param) : CCamera(param) {}

int CVodoRevedUzeObject::onCreate() {
    cCameraNode.createNode();
    cTarget_1_Node.createNode();
    cTarget_2_Node.createNode();
    cCurrentFocalPoint.createNode();
    if (cCameraNode.node) {
        cCameraNode.node->select();
    }
    host->updateConfigDlg();
    return 0;
}

// The targets are left out of the animation again, as at their creation.
int CVodoRevedUzeObject::onLoad() {
    for (SceneNode* target :
         {static_cast<SceneNode*>(&cTarget_1_Node), static_cast<SceneNode*>(&cTarget_2_Node)}) {
        target->node = host->getNode(target->name);
        if (!target->node) {
            return 1;
        }
        target->node->execute(ExtensionCode::SkipAnimation, nullptr);
    }
    cCurrentFocalPoint.node = host->getNode(cCurrentFocalPoint.name);
    cCameraNode.node = host->getNode(cCameraNode.name);
    if (!cCurrentFocalPoint.node || !cCameraNode.node) {
        return 1;
    }
    unsigned int length = 0;
    const void* bytes = host->getDataChunk(&length);
    CVodoRevedUzeSaveData data = saveData();
    if (!data.read(bytes, length)) {
        return 1;
    }
    cVodoRevedUze.fnResetFilteredInputValues();
    apply(data);
    return 0;
}

int CVodoRevedUzeObject::onSave() {
    const CVodoRevedUzeSaveData data = saveData();
    sDataChunkSaveStruct = data.sDataChunkSaveStruct;
    const std::vector<unsigned char> bytes = data.write(plugin ? plugin->getVersion() : getVersion());
    host->storeDataChunk(bytes.data(), static_cast<unsigned int>(bytes.size()));
    return 0;
}

CVodoRevedUzeSaveData CVodoRevedUzeObject::saveData() const {
    CVodoRevedUzeSaveData data;
    CVodoRevedUzeSaveStruct& record = data.sDataChunkSaveStruct;
    record.bHideHelpersDuringRecording = bHideHelpersDuringRecording;
    record.bHideHelpers = bHideHelpers;
    record.bHideCamera = bHideCamera;
    for (std::size_t index = 0; index < data.inputs.size(); ++index) {
        const CVodoRevedUze::CInput& input = cVodoRevedUze.cDILpcInput[index];
        record.fResponseFactor[index] = input.fResponseFactor;
        record.fMaxValue[index] = input.fMaxValue;
        CVodoRevedUzeSaveData::Input& stored = data.inputs[index];
        stored.fChangeLimit = input.fChangeLimit;
        stored.ancDILpcInput = cVodoRevedUze.ancDILpcInput[index];
        stored.ancDILpcInputPrevLimitedInpValue = cVodoRevedUze.ancDILpcInputPrevLimitedInpValue[index];
        stored.ancDILpcInputFilterMem = cVodoRevedUze.ancDILpcInputFilterMem[index];
        stored.ancDILpcInputfIntegratedInpValue = cVodoRevedUze.ancDILpcInputfIntegratedInpValue[index];
        stored.ancDILpcInputiTrinaryState = cVodoRevedUze.ancDILpcInputiTrinaryState[index];
        stored.bIsIntegratedValue = input.bIsIntegratedValue;
        stored.bIsTrinaryStateValue = input.bIsTrinaryStateValue;
    }
    data.maxFOV = cCameraNode.maxFOV;
    data.minFOV = cCameraNode.minFOV;
    data.bUseSphericalFocus = cCameraNode.bUseSphericalFocus;
    data.dMaxFocusChangeVelocity = cCameraNode.dMaxFocusChangeVelocity;
    data.dIntegrationSpeedExponent = cCameraNode.dIntegrationSpeedExponent;
    return data;
}

void CVodoRevedUzeObject::apply(const CVodoRevedUzeSaveData& data) {
    const CVodoRevedUzeSaveStruct& record = data.sDataChunkSaveStruct;
    bHideHelpersDuringRecording = record.bHideHelpersDuringRecording;
    bHideHelpers = record.bHideHelpers;
    bHideCamera = record.bHideCamera;
    for (std::size_t index = 0; index < data.inputs.size(); ++index) {
        CVodoRevedUze::CInput& input = cVodoRevedUze.cDILpcInput[index];
        input.fResponseFactor = record.fResponseFactor[index];
        input.fMaxValue = record.fMaxValue[index];
        const CVodoRevedUzeSaveData::Input& stored = data.inputs[index];
        input.fChangeLimit = stored.fChangeLimit;
        cVodoRevedUze.ancDILpcInput[index] = stored.ancDILpcInput;
        cVodoRevedUze.ancDILpcInputPrevLimitedInpValue[index] = stored.ancDILpcInputPrevLimitedInpValue;
        cVodoRevedUze.ancDILpcInputFilterMem[index] = stored.ancDILpcInputFilterMem;
        cVodoRevedUze.ancDILpcInputfIntegratedInpValue[index] = stored.ancDILpcInputfIntegratedInpValue;
        cVodoRevedUze.ancDILpcInputiTrinaryState[index] = stored.ancDILpcInputiTrinaryState;
        input.bIsIntegratedValue = stored.bIsIntegratedValue;
        input.bIsTrinaryStateValue = stored.bIsTrinaryStateValue;
    }
    cCameraNode.maxFOV = data.maxFOV;
    cCameraNode.minFOV = data.minFOV;
    cCameraNode.bUseSphericalFocus = data.bUseSphericalFocus;
    cCameraNode.dMaxFocusChangeVelocity = data.dMaxFocusChangeVelocity;
    cCameraNode.dIntegrationSpeedExponent = data.dIntegrationSpeedExponent;
}

// The filter states come from the history at t, so a take continues the one it starts in and
// re-simulating from a take's start begins where that take began. An input without a control
// reads 0 from here on, as the core records and replays it.
void CVodoRevedUzeObject::onStart(double t) {
    for (std::size_t index = 0; index < CVodoRevedUze::INPUT_COUNT; ++index) {
        for (util::AVar_Linear<double>* history : cVodoRevedUze.linearStates(index)) {
            host->addUndo(new CVariableModUndo<util::AVar_Linear<double>>(*history));
        }
        host->addUndo(
            new CVariableModUndo<util::AVar_Latest<int>>(cVodoRevedUze.ancDILpcInputiTrinaryState[index]));
    }
    cVodoRevedUze.fnRestoreStates(t);
    for (std::size_t index = 0; index < pInputProperty.size(); ++index) {
        if (!pInputProperty[index] || !pInputProperty[index]->getControl()) {
            cVodoRevedUze.cDILpcInput[index].fInpValue = 0;
        }
    }
    readFieldOfView(t);
    cVodoRevedUze.fnSeedZoom(cCameraNode.dCurrentFOV, cCameraNode.dIntegrationSpeedExponent);
    if (bHideHelpersDuringRecording || bHideHelpers) {
        hideAllHelpers();
    }
    cVodoRevedUze.fnTruncateStates(t);
}

void CVodoRevedUzeObject::onFrame(double t) {
    readInputs();
    const double dt = host->getStepLength();
    cVodoRevedUze.fnClampZoom(dt, cCameraNode.dIntegrationSpeedExponent, cCameraNode.minFOV,
                              cCameraNode.maxFOV);
    cVodoRevedUze.fnFilterInputValues(dt);
    cCurrentFocalPoint.updateSceneTransform(t);
    cCameraNode.updateSceneTransform(t);
    cVodoRevedUze.fnKeyStates(t);
}

void CVodoRevedUzeObject::readInputs() {
    unidevice::Property* focal = pInputProperty[CVodoRevedUze::FOCAL_POSITION];
    if (focal && focal->getControl()) {
        cVodoRevedUze.cDILpcInput[CVodoRevedUze::FOCAL_POSITION].fInpValue = focal->get();
    }
    unidevice::Property* zoom = pInputProperty[CVodoRevedUze::ZOOM];
    if (zoom && zoom->getControl()) {
        cVodoRevedUze.cDILpcInput[CVodoRevedUze::ZOOM].fInpValue = -zoom->get();
    }
}

void CVodoRevedUzeObject::onEnd(double) {
    if (bHideHelpersDuringRecording && !bHideHelpers) {
        showAllHelpers();
    }
}

void CVodoRevedUzeObject::onTimeChange(double) {
    host->updateConfigDlg();
}

void CVodoRevedUzeObject::readFieldOfView(double t) {
    if (CSnapshot_Lens* lens = host->acquireLens(cCameraNode.node, t)) {
        cCameraNode.dCurrentFOV = lens->getFov();
        host->release(lens);
    }
}

std::array<CVodoRevedUzeObject::SceneNode*, 3> CVodoRevedUzeObject::helpers() {
    return {&cTarget_1_Node, &cTarget_2_Node, &cCurrentFocalPoint};
}

void CVodoRevedUzeObject::hideAllHelpers() {
    for (SceneNode* helper : helpers()) {
        if (helper->node) {
            helper->node->hide();
        }
    }
}

void CVodoRevedUzeObject::showAllHelpers() {
    for (SceneNode* helper : helpers()) {
        if (helper->node) {
            helper->node->show();
        }
    }
}

} // namespace kiv::mrl::addon
