#include "helicopter/CHeliCamObject.h"

#include "common/RandomSource.h"
#include "common/RigMath.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"
#include "sdk/CVariableModUndo.h"

#include "kiv/unidevice/Property.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using QTransform = util::QTransform<double>;
using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;

// Settling the follow camera on a new helicopter: this many updates before it is hidden and after.
constexpr int settleUpdatesBeforeHiding = 100;
constexpr int settleUpdatesAfterHiding = 200;

// The value a channel holds for a take starting at t: its last key at or before t, or its default
// without one, so that what a take recorded after its start never reaches the start of its
// re-simulation.
template <typename Channel> auto startValue(const Channel& channel, double t) {
    const auto& keys = channel.getKeys();
    const auto later = std::upper_bound(keys.begin(), keys.end(), t,
                                        [](double time, const auto& key) { return time < key.time; });
    return later == keys.begin() ? channel.getDefaultValue() : std::prev(later)->value;
}

} // namespace

CHeliCamObject::CHeliCamObject(CreateParam* param) : CCamera(param), uSeed(RandomSource::freshSeed()) {}

int CHeliCamObject::onCreate() {
    for (SceneNode* node : std::initializer_list<SceneNode*>{
             &cHelicopterBodyNode, &cMainRotorNode, &cTailRotorNode, &cCockpitCamNode, &cFollowCamNode}) {
        node->createNode();
    }
    for (int update = 0; update < settleUpdatesBeforeHiding; ++update) {
        cFollowCamNode.updateSceneTransform(host->getTime());
    }
    if (bHideFollowCam) {
        setShown(cFollowCamNode, false);
    }
    for (int update = 0; update < settleUpdatesAfterHiding; ++update) {
        cFollowCamNode.updateSceneTransform(host->getTime());
    }
    if (bHideCockpitCam) {
        setShown(cCockpitCamNode, false);
    }
    if (cHelicopterBodyNode.node) {
        cHelicopterBodyNode.node->select();
    }
    host->updateConfigDlg();
    return 0;
}

namespace {

// The node's host node by its name, or by the name older scenes gave it; false when neither is there.
bool bind(CInterface& host, CHeliCamObject::SceneNode& node, const char* olderName) {
    node.node = host.getNode(node.name);
    if (!node.node && olderName) {
        node.node = host.getNode(olderName);
    }
    return node.node != nullptr;
}

} // namespace

int CHeliCamObject::onLoad() {
    const bool bound =
        bind(*host, cCockpitCamNode, "HeliCam") && bind(*host, cHelicopterBodyNode, "CHelicopterBody") &&
        bind(*host, cMainRotorNode, "CHelicopterMainRotor") &&
        bind(*host, cTailRotorNode, "CHelicopterTailRotor") && bind(*host, cFollowCamNode, nullptr);
    if (!bound) {
        return 1;
    }
    cHeliCam.fnResetFilteredInputValues();
    updateScaleFromScene(0.0);
    unsigned int length = 0;
    const void* bytes = host->getDataChunk(&length);
    std::optional<CHeliCamSaveData> stored = CHeliCamSaveData::read(bytes, length);
    if (!stored) {
        return 1;
    }
    stored->applyTo(*this);
    return 0;
}

int CHeliCamObject::onSave() {
    sDataChunkSaveStruct = CHeliCamSaveData::recordOf(*this);
    const std::vector<unsigned char> bytes = CHeliCamSaveData::write(*this);
    host->storeDataChunk(bytes.data(), static_cast<unsigned>(bytes.size()));
    return 0;
}

void CHeliCamObject::readInputs() {
    for (int k = 0; k < CHeliCam::inputCount; ++k) {
        unidevice::Property* input = apcInputProperty[static_cast<std::size_t>(k)];
        cHeliCam.pcInput[k].dValue = input ? input->get() : 0.0;
    }
}

// A take's start depends only on the start time and what was recorded up to it: the values come
// from keys at or before t, the wind restarts from the instance's seed and the start frame, and the
// follow camera starts from where it stands.
void CHeliCamObject::onStart(double t) {
    readInputs();
    for (std::size_t k = 0; k < ancHeliCampcInput.size(); ++k) {
        host->addUndo(new CVariableModUndo<util::AVar_Linear<double>>(ancHeliCampcInput[k]));
        host->addUndo(new CVariableModUndo<util::AVar_Linear<double>>(ancHeliCampcInputFilterMem[k]));
    }
    for (util::AVar_Linear<double>* channel :
         {&ancHeliCamfWantedY, &ancHeliCamppHelicopterRTfAbsZAng, &ancHeliCamfWantedAngY}) {
        host->addUndo(new CVariableModUndo<util::AVar_Linear<double>>(*channel));
    }
    host->addUndo(new CVariableModUndo<util::AVar_Nearest<QTransform>>(ancFollowCamNodeqTransFilterMem));
    cHeliCam.fnResetFilteredInputValues();
    updateScaleFromScene(t);

    const double step = host->getStepLength();
    CNode* body = cHelicopterBodyNode.node;
    const QTransform pose0(host->getTransform(body, t));
    const QTransform pose1(host->getTransform(body, t - step));
    const QTransform pose2(host->getTransform(body, t - 2 * step));
    double start[15] = {};
    const int recordedInputs = nLoadedDataLayout == layoutFourInputs ? 4 : CHeliCam::inputCount;
    for (int k = 0; k < recordedInputs; ++k) {
        start[k] = startValue(ancHeliCampcInput[static_cast<std::size_t>(k)], t);
        start[6 + k] = startValue(ancHeliCampcInputFilterMem[static_cast<std::size_t>(k)], t);
    }
    start[12] = startValue(ancHeliCamfWantedY, t);
    start[13] = startValue(ancHeliCamfWantedAngY, t);
    start[14] = startValue(ancHeliCamppHelicopterRTfAbsZAng, t);
    cHeliCam.fnInitializeCameraDynamics(pose0, pose1, pose2, start, step, uSeed, std::llround(t / step));

    startFollowCam(t);
    if (bHideHelpersDuringRecording || bHideHelpers) {
        hideAllHelpers();
    }
    const double truncateFrom = t + host->getStepLength();
    for (std::size_t k = 0; k < ancHeliCampcInput.size(); ++k) {
        ancHeliCampcInput[k].truncate(truncateFrom);
        ancHeliCampcInputFilterMem[k].truncate(truncateFrom);
    }
    for (util::AVar_Linear<double>* channel :
         {&ancHeliCamfWantedY, &ancHeliCamppHelicopterRTfAbsZAng, &ancHeliCamfWantedAngY}) {
        channel->truncate(truncateFrom);
    }
    ancFollowCamNodeqTransFilterMem.truncate(truncateFrom);
}

// The camera starts where it stands at t. Its first filter stage resumes from the history at or
// before t (the settling at creation left a key), else starts on the camera. Whether a frame was
// recorded before does not count: a re-simulation of the first take must start as the take did.
void CHeliCamObject::startFollowCam(double t) {
    CFollowCamNode& camera = cFollowCamNode;
    camera.qTransCam = QTransform(host->getWorldTransform(camera.node, t));
    const auto& history = ancFollowCamNodeqTransFilterMem.getKeys();
    const bool resumable = !history.empty() && history.front().time <= t;
    camera.qTransFilterMem = resumable ? startValue(ancFollowCamNodeqTransFilterMem, t) : camera.qTransCam;
    camera.qTransTarget = camera.qTransCam;
    CFollowCamNode::turnTowards(camera.qTransCam.rotation, cHeliCam.pcStateCurrent->qOrientation);
    CFollowCamNode::turnTowards(camera.qTransFilterMem.rotation, camera.qTransCam.rotation);
}

void CHeliCamObject::onFrame(double t) {
    readInputs();
    cHeliCam.fnRunFrame(host->getStepLength());
    cHelicopterBodyNode.updateSceneTransform(t);
    cMainRotorNode.updateSceneTransform(t);
    cTailRotorNode.updateSceneTransform(t);
    cFollowCamNode.updateSceneTransform(t);
    keyFrame(t);
    bFirstTime = false;
}

void CHeliCamObject::keyFrame(double t) {
    for (std::size_t k = 0; k < ancHeliCampcInput.size(); ++k) {
        ancHeliCampcInput[k].set(t, cHeliCam.pcInput[k].dFiltered);
        ancHeliCampcInputFilterMem[k].set(t, cHeliCam.pcInput[k].dFilterMem);
    }
    ancHeliCamfWantedY.set(t, cHeliCam.fWantedY);
    ancHeliCamppHelicopterRTfAbsZAng.set(t, cHeliCam.ppHelicopterRT.fAbsZAng);
    ancHeliCamfWantedAngY.set(t, cHeliCam.fWantedAngY);
}

void CHeliCamObject::onEnd(double) {
    if (nLoadedDataLayout == layoutFourInputs) {
        cHeliCam.pcInput[CHeliCam::brakeAll].dFiltered = 0.0;
    }
    if (bHideHelpersDuringRecording && !bHideHelpers) {
        showAllHelpers();
    }
}

void CHeliCamObject::onTimeChange(double t) {
    updateScaleFromScene(t);
    host->updateConfigDlg();
}

void CHeliCamObject::updateScaleFromScene(double t) {
    cHeliCam.cRelativeScale.dValue = host->getTransform(cHelicopterBodyNode.node, t).getScaleVector().x;
}

util::Matrix<double> CHeliCamObject::bodyTransform() const {
    const CHeliCam::CState& state = *cHeliCam.pcStateCurrent;
    const double scale = cHeliCam.fnRelativeScale();
    return scaledTurnedMoved(Vector3(scale, scale, scale), state.qOrientation, state.vPosition);
}

void CHeliCamObject::setShown(SceneNode& node, bool shown) {
    if (!node.node) {
        return;
    }
    if (shown) {
        node.node->show();
    } else {
        node.node->hide();
    }
}

std::array<CHeliCamObject::CHelperNode*, 3> CHeliCamObject::helpers() {
    return {&cHelicopterBodyNode, &cMainRotorNode, &cTailRotorNode};
}

void CHeliCamObject::hideAllHelpers() {
    for (CHelperNode* helper : helpers()) {
        setShown(*helper, false);
    }
}

void CHeliCamObject::showAllHelpers() {
    for (CHelperNode* helper : helpers()) {
        setShown(*helper, true);
    }
}

void CHeliCamObject::setWireframeMode(bool on) {
    for (CHelperNode* helper : helpers()) {
        helper->setWireframeMode(on);
    }
}

} // namespace kiv::mrl::addon
