/*
 * Runs the tool's life cycle: creating or rebinding its nodes, saving and loading, and driving a
 * take. onStart brings the filter states back from the key histories and cuts those histories at
 * the start time. Each onFrame then reads the inputs, clamps and filters them, moves the marker,
 * updates the camera and keys the new states. Saving and loading share one list of value pairs, so
 * both directions cover the same values.
 */
#include "vodoreveduze/CVodoRevedUzeObject.h"

#include "common/KeepOutOfAnimation.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/CNode.h"
#include "sdk/CSnapshot_Lens.h"
#include "sdk/CVariableModUndo.h"
#include "sdk/Version.h"

#include "kiv/unidevice/Property.h"

namespace kiv::mrl::addon {

CVodoRevedUzeObject::CVodoRevedUzeObject(CreateParam* param) : CCamera(param) {}

int CVodoRevedUzeObject::onCreate() {
    // The camera goes first because the targets and the marker are created under its node.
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
        keepOutOfAnimation(target->node);
    }
    cCurrentFocalPoint.node = host->getNode(cCurrentFocalPoint.name);
    cCameraNode.node = host->getNode(cCameraNode.name);
    if (!cCurrentFocalPoint.node || !cCameraNode.node) {
        return 1;
    }
    unsigned int length = 0;
    const void* bytes = host->getDataChunk(&length);
    // Reading goes into a separate copy that starts from the current settings, and apply runs only
    // once the read has succeeded, so refused data never reach the tool.
    CVodoRevedUzeSaveData data = saveData();
    if (!data.read(bytes, length)) {
        return 1;
    }
    // The live filtered values are not part of the save data. They stay 0 until onStart sets them
    // from the histories that apply brings in.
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

// The one list of what is saved. saveData passes a const tool and apply const data, and the copy
// callable decides the direction, which is why both types are template parameters. A new setting
// needs its line here, or it is neither stored nor restored. The live filter states are absent;
// only their key histories are paired. The loop runs over the data's inputs, so these must not
// outnumber the tool's.
template <typename Data, typename Tool, typename Copy>
void CVodoRevedUzeObject::pairSaved(Data& data, Tool& tool, Copy copy) {
    auto& record = data.sDataChunkSaveStruct;
    copy(record.bHideHelpersDuringRecording, tool.bHideHelpersDuringRecording);
    copy(record.bHideHelpers, tool.bHideHelpers);
    copy(record.bHideCamera, tool.bHideCamera);
    auto& dynamics = tool.cVodoRevedUze;
    for (std::size_t index = 0; index < data.inputs.size(); ++index) {
        auto& input = dynamics.cDILpcInput[index];
        copy(record.fResponseFactor[index], input.fResponseFactor);
        copy(record.fMaxValue[index], input.fMaxValue);
        auto& stored = data.inputs[index];
        copy(stored.fChangeLimit, input.fChangeLimit);
        copy(stored.ancDILpcInput, dynamics.ancDILpcInput[index]);
        copy(stored.ancDILpcInputPrevLimitedInpValue, dynamics.ancDILpcInputPrevLimitedInpValue[index]);
        copy(stored.ancDILpcInputFilterMem, dynamics.ancDILpcInputFilterMem[index]);
        copy(stored.ancDILpcInputfIntegratedInpValue, dynamics.ancDILpcInputfIntegratedInpValue[index]);
        copy(stored.ancDILpcInputiTrinaryState, dynamics.ancDILpcInputiTrinaryState[index]);
        copy(stored.bIsIntegratedValue, input.bIsIntegratedValue);
        copy(stored.bIsTrinaryStateValue, input.bIsTrinaryStateValue);
    }
    auto& camera = tool.cCameraNode;
    copy(data.maxFOV, camera.maxFOV);
    copy(data.minFOV, camera.minFOV);
    copy(data.bUseSphericalFocus, camera.bUseSphericalFocus);
    copy(data.dMaxFocusChangeVelocity, camera.dMaxFocusChangeVelocity);
    copy(data.dIntegrationSpeedExponent, camera.dIntegrationSpeedExponent);
}

CVodoRevedUzeSaveData CVodoRevedUzeObject::saveData() const {
    CVodoRevedUzeSaveData data;
    pairSaved(data, *this, [](auto& stored, const auto& kept) { stored = kept; });
    return data;
}

void CVodoRevedUzeObject::apply(const CVodoRevedUzeSaveData& data) {
    pairSaved(data, *this, [](const auto& stored, auto& kept) { kept = stored; });
}

// The filter states come from the history at t, so a take continues the one it starts in and
// re-simulating from a take's start begins where that take began. An input without a control
// reads 0 from here on, as the core records and replays it.
void CVodoRevedUzeObject::onStart(double t) {
    // The undo records are added while the histories still hold the keys that the truncation at
    // the end of this method removes.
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
    // The lens is read before seeding because its field of view is the seed: 32 degrees with e = 5
    // starts the zoom at 32^(1/5) = 2, so the view does not jump on the first frame. Seeding also
    // has to follow the restore, as it acts only on a filtered zoom of exactly 0. Without a lens
    // at t, the last known field of view is used.
    readFieldOfView(t);
    cVodoRevedUze.fnSeedZoom(cCameraNode.dCurrentFOV, cCameraNode.dIntegrationSpeedExponent);
    if (bHideHelpersDuringRecording || bHideHelpers) {
        hideAllHelpers();
    }
    cVodoRevedUze.fnTruncateStates(t);
}

void CVodoRevedUzeObject::onFrame(double t) {
    // The order matters: the clamp predicts the coming integration from the raw zoom value, so it
    // runs after the read and before the filter. The marker and the lens then use the filtered
    // values, and the keys record the states this frame ended with.
    readInputs();
    const double dt = host->getStepLength();
    cVodoRevedUze.fnClampZoom(dt, cCameraNode.dIntegrationSpeedExponent, cCameraNode.minFOV,
                              cCameraNode.maxFOV);
    cVodoRevedUze.fnFilterInputValues(dt);
    cCurrentFocalPoint.updateSceneTransform(t);
    cCameraNode.updateSceneTransform(t);
    cVodoRevedUze.fnKeyStates(t);
}

// An input that has no property or no control is skipped and keeps the value it had.
void CVodoRevedUzeObject::readInputs() {
    unidevice::Property* focal = pInputProperty[CVodoRevedUze::FOCAL_POSITION];
    if (focal && focal->getControl()) {
        cVodoRevedUze.cDILpcInput[CVodoRevedUze::FOCAL_POSITION].fInpValue = focal->get();
    }
    unidevice::Property* zoom = pInputProperty[CVodoRevedUze::ZOOM];
    if (zoom && zoom->getControl()) {
        // For an integrating zoom with rate 0.3, a reading of 1 over a step of 0.1 s moves u by
        // -0.03: from u = 2 with e = 5, the integrated value goes from 32 to about 29.7 degrees,
        // before smoothing.
        cVodoRevedUze.cDILpcInput[CVodoRevedUze::ZOOM].fInpValue = -zoom->get();
    }
}

// Helpers hidden only for the recording come back. With bHideHelpers also set they stay hidden,
// because that setting holds outside takes too.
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

// A helper whose node is null, as before creation or after a failed lookup, is passed over.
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
