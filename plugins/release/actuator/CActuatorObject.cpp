#include "actuator/CActuatorObject.h"

#include "actuator/CActuatorSaveData.h"

#include "common/KeepOutOfAnimation.h"
#include "common/SavedValues.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/CNode.h"
#include "sdk/CVariableModUndo.h"
#include "sdk/Version.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/Quat.h"

namespace kiv::mrl::addon {

namespace {

// The value a curve gives a take starting at t. A take keys from its first frame on, one step
// after its start, so a curve whose first key lies after t is of a take that starts there or
// later: it gives the fresh state, as one without keys, and re-simulating a take from its start
// begins where the take began.
template <typename T> T valueAtStart(const util::AVar<T>& curve, double t) {
    const auto& keys = curve.getKeys();
    return keys.empty() || keys.front().time > t ? curve.getDefaultValue() : curve(t);
}

// Calls copy(stored, kept) for every value of the save data and the member of the tool that
// keeps it.
template <typename Data, typename Tool, typename Copy> void pairSaved(Data& data, Tool& tool, Copy copy) {
    copy(data.bHideHelpersDuringRecording, tool.bHideHelpersDuringRecording);
    copy(data.bHideHelpers, tool.bHideHelpers);
    copy(data.bHideCamera, tool.bHideCamera);
    for (std::size_t index = 0; index < data.channels.size(); ++index) {
        auto& stored = data.channels[index];
        auto& input = tool.cDIL.pcInput[index];
        copy(stored.fResponseFactor, input.fResponseFactor);
        copy(stored.fMaximum, input.fMaximum);
        if (tool.cDIL.member.scales()) {
            copy(stored.fMinimum, input.fMinimum);
        }
        copy(stored.fChangeLimit, input.fChangeLimit);
        copy(stored.bIsIntegratedValue, input.bIsIntegratedValue);
        copy(stored.bIsTrinaryStateValue, input.bIsTrinaryStateValue);
        copy(stored.ancDILpcInput, tool.ancDILpcInput[index]);
        copy(stored.ancDILpcInputPrevLimitedInpValue, tool.ancDILpcInputPrevLimitedInpValue[index]);
        copy(stored.ancDILpcInputFilterMem, tool.ancDILpcInputFilterMem[index]);
        copy(stored.ancDILpcInputfIntegratedInpValue, tool.ancDILpcInputfIntegratedInpValue[index]);
        copy(stored.ancDILpcInputiTrinaryState, tool.ancDILpcInputiTrinaryState[index]);
    }
}

} // namespace

CActuatorObject::CActuatorObject(CreateParam* param, const ActuatorFamilyMember& member)
    : CCamera(param), cDIL(member), ancDILpcInput(cDIL.pcInput.size()),
      ancDILpcInputPrevLimitedInpValue(cDIL.pcInput.size()), ancDILpcInputFilterMem(cDIL.pcInput.size()),
      ancDILpcInputfIntegratedInpValue(cDIL.pcInput.size()), ancDILpcInputiTrinaryState(cDIL.pcInput.size()),
      apProperty(cDIL.pcInput.size(), nullptr), bHideCamera(!member.hasCamera()) {}

void CActuatorObject::onStart(double t) {
    for (std::size_t index = 0; index < cDIL.pcInput.size(); ++index) {
        for (auto* curve : {&ancDILpcInput[index], &ancDILpcInputPrevLimitedInpValue[index],
                            &ancDILpcInputFilterMem[index], &ancDILpcInputfIntegratedInpValue[index]}) {
            host->addUndo(new CVariableModUndo<util::AVar_Linear<double>>(*curve));
        }
        host->addUndo(new CVariableModUndo<util::AVar_Latest<int>>(ancDILpcInputiTrinaryState[index]));
    }
    const util::Matrix<double> placed = host->getTransform(cActuatorNode.node, t);
    cDIL.fnPushPose(util::QTransform<double>(placed.getTranslation(), util::Quat<double>(placed)));
    restoreChannels(t);
    if (bHideHelpersDuringRecording || bHideHelpers) {
        hideAllHelpers();
    }
    truncateCurves(t);
}

void CActuatorObject::restoreChannels(double t) {
    for (std::size_t index = 0; index < cDIL.pcInput.size(); ++index) {
        CInputChannel& input = cDIL.pcInput[index];
        if (cDIL.member.scales() && input.usedMinimum() > input.fMaximum) {
            input.fMaximum = input.usedMinimum();
        }
        input.fFilteredInpValue = valueAtStart(ancDILpcInput[index], t);
        input.PrevLimitedInpValue = valueAtStart(ancDILpcInputPrevLimitedInpValue[index], t);
        input.FilterMem = valueAtStart(ancDILpcInputFilterMem[index], t);
        input.fIntegratedInpValue = valueAtStart(ancDILpcInputfIntegratedInpValue[index], t);
        input.iTrinaryState = valueAtStart(ancDILpcInputiTrinaryState[index], t);
        input.iPrevTriggerState = pressOf(input.PrevLimitedInpValue);
    }
}

// A frame's time is a sum of steps here and a product elsewhere: a key a rounding error before the
// frame at which the cut lies belongs to that frame and goes too.
void CActuatorObject::truncateCurves(double t) {
    const double step = host->getStepLength();
    const double rounding = step * 1e-6;
    const double filtersFrom = t + step - rounding;
    const double statesFrom = (cDIL.member.truncatesStatesAtStart() ? t : t - step) - rounding;
    for (std::size_t index = 0; index < cDIL.pcInput.size(); ++index) {
        ancDILpcInput[index].truncate(filtersFrom);
        ancDILpcInputPrevLimitedInpValue[index].truncate(filtersFrom);
        ancDILpcInputFilterMem[index].truncate(filtersFrom);
        ancDILpcInputfIntegratedInpValue[index].truncate(statesFrom);
        ancDILpcInputiTrinaryState[index].truncate(statesFrom);
    }
}

// Every channel reads its property, bound or not (an unbound one gives its offset), because the
// core records and replays exactly that value: a channel keeping its last value would make a
// re-simulated take differ from the live one.
void CActuatorObject::onFrame(double t) {
    for (std::size_t index = 0; index < cDIL.pcInput.size(); ++index) {
        if (apProperty[index]) {
            cDIL.pcInput[index].fInpValue = apProperty[index]->get();
        }
    }
    const double dt = host->getStepLength();
    cDIL.fnFilterInputValues(dt);
    cDIL.fnMoveCamOneStep(dt, dt);
    cActuatorNode.updateSceneTransform(t);
    keyChannels(t);
}

void CActuatorObject::keyChannels(double t) {
    for (std::size_t index = 0; index < cDIL.pcInput.size(); ++index) {
        const CInputChannel& input = cDIL.pcInput[index];
        ancDILpcInput[index].set(t, input.fFilteredInpValue);
        ancDILpcInputPrevLimitedInpValue[index].set(t, input.PrevLimitedInpValue);
        ancDILpcInputFilterMem[index].set(t, input.FilterMem);
        ancDILpcInputfIntegratedInpValue[index].set(t, input.fIntegratedInpValue);
        ancDILpcInputiTrinaryState[index].set(t, input.iTrinaryState);
    }
}

void CActuatorObject::onEnd(double) {
    if (bHideHelpersDuringRecording && !bHideHelpers) {
        showAllHelpers();
    }
}

void CActuatorObject::onTimeChange(double) {
    host->updateConfigDlg();
}

void CActuatorObject::hideAllHelpers() {
    for (CNode* node : {cRelativeCageNode.node, cActuatorNode.node}) {
        if (node) {
            node->hide();
        }
    }
}

void CActuatorObject::showAllHelpers() {
    for (CNode* node : {cRelativeCageNode.node, cActuatorNode.node}) {
        if (node) {
            node->show();
        }
    }
}

int CActuatorObject::onSave() {
    CActuatorSaveData data;
    data.channels.resize(cDIL.pcInput.size());
    pairSaved(data, *this, [](auto& stored, const auto& kept) { stored = kept; });
    sDataChunkSaveStruct = data.record(cDIL.member);
    util::DataChunk tree = data.write(cDIL.member, plugin ? plugin->getVersion() : getVersion());
    int size = 0;
    const unsigned char* bytes = tree.serialize(size);
    host->storeDataChunk(bytes, static_cast<unsigned int>(size));
    return 0;
}

// The cage is left out of the animation again: a reopened scene has forgotten it.
int CActuatorObject::onLoad() {
    std::vector<SceneNode*> nodes{&cRelativeCageNode, &cActuatorNode};
    if (cDIL.member.hasCamera()) {
        nodes.push_back(&cCameraNode);
    }
    for (SceneNode* node : nodes) {
        node->node = host->getNode(node->name);
        if (!node->node) {
            return 1;
        }
    }
    keepOutOfAnimation(cRelativeCageNode.node);
    // Without any save data the tree is empty: the link refuses it for its record, the others load
    // nothing from a root without a version.
    const std::optional<util::DataChunk> tree = host->getDataChunk(nullptr)
                                                    ? parseSaveTree(*host)
                                                    : std::optional<util::DataChunk>(util::DataChunk());
    CActuatorSaveData data;
    const CActuatorSaveData::Reading reading =
        tree ? data.read(*tree, cDIL.member) : CActuatorSaveData::Reading::Refused;
    if (reading == CActuatorSaveData::Reading::Refused) {
        return 1;
    }
    cDIL.fnResetFilteredInputValues();
    if (reading == CActuatorSaveData::Reading::Read) {
        pairSaved(data, *this, [](const auto& stored, auto& kept) { kept = stored; });
    }
    return 0;
}

} // namespace kiv::mrl::addon
