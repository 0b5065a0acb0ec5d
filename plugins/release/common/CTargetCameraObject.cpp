#include "common/CTargetCameraObject.h"

#include "common/CameraPanelEvents.h"
#include "common/KeepOutOfAnimation.h"
#include "common/MeshPieces.h"
#include "common/PanelEventReplay.h"
#include "common/VisibilityBoxes.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Lens.h"

namespace kiv::mrl::addon {

namespace {

// A new camera stands this far along +Z from the new target.
const util::Vector3<double> cameraPlacement(0, 0, 10);

} // namespace

CTargetCameraObject::CTargetNode::CMesh_TargetMesh::CMesh_TargetMesh()
    : util::CMesh(targetCross({0, 2, 1})) {}

int CTargetCameraObject::CTargetNode::createNode() {
    CInterface& host = *owner->host;
    const util::CMesh mesh = CMesh_TargetMesh();
    node = host.createHelper(name, nullptr, mesh, nullptr);
    keepOutOfAnimation(node);
    host.setTransform(node, host.getTime(), util::Matrix<double>());
    dressHelper(host, node, owner->targetColour);
    return 1;
}

int CTargetCameraObject::CTargetNode::updateSceneTransform(double) {
    return 0;
}

int CTargetCameraObject::CCameraNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createCamera(name, nullptr, nullptr);
    const double now = host.getTime();
    util::Matrix<double> placement;
    placement.setTranslation(cameraPlacement);
    host.setTransform(node, now, placement);
    owner->setTargetDistance(now, owner->targetDistanceAt(now));
    return 1;
}

int CTargetCameraObject::onCreate() {
    cTargetNode.createNode();
    CCameraNode& camera = cameraNode();
    camera.createNode();
    if (camera.node) {
        camera.node->select();
    }
    host->updateConfigDlg();
    return 0;
}

void CTargetCameraObject::onEnd(double) {
    if (bHideHelpersDuringRecording && !bHideHelpers) {
        showAllHelpers();
    }
}

void CTargetCameraObject::onTimeChange(double) {
    host->updateConfigDlg();
}

void CTargetCameraObject::hideHelpersForTake() {
    if (bHideHelpersDuringRecording || bHideHelpers) {
        hideAllHelpers();
    }
}

void CTargetCameraObject::hideAllHelpers() {
    if (cTargetNode.node) {
        cTargetNode.node->hide();
    }
}

void CTargetCameraObject::showAllHelpers() {
    if (cTargetNode.node) {
        cTargetNode.node->show();
    }
}

util::Vector3<double> CTargetCameraObject::positionAt(CNode* node, double t) {
    return host->getWorldTransform(node, t).getTranslation();
}

double CTargetCameraObject::targetDistanceAt(double t) {
    return (positionAt(cameraNode().node, t) - positionAt(cTargetNode.node, t)).getLength();
}

void CTargetCameraObject::setTargetDistance(double t, double distance) {
    if (CSnapshot_Lens* lens = host->acquireLens(cameraNode().node, t)) {
        lens->setTargetDistance(distance);
        host->release(lens);
    }
}

void CTargetCameraObject::declareVisibilityBoxes() {
    addon::declareVisibilityBoxes(*host, this, &bHideHelpers, &bHideHelpersDuringRecording, &bHideCamera);
}

// An undo replays the event with the check box unchanged, so it applies the opposite of the box;
// a redo applies what the box says.
void CTargetCameraObject::onEvent(const std::string& text) {
    onVisibilityBoxEvent(*this, readPanelEvent(text), cameraNode().node);
}

int CTargetCameraObject::bindNodes(const std::vector<std::string>& cameraNames) {
    CCameraNode& camera = cameraNode();
    camera.node = nullptr;
    for (auto name = cameraNames.begin(); !camera.node && name != cameraNames.end(); ++name) {
        camera.node = host->getNode(*name);
    }
    if (!camera.node) {
        return 1;
    }
    cTargetNode.node = host->getNode(cTargetNode.name);
    if (!cTargetNode.node) {
        return 1;
    }
    keepOutOfAnimation(cTargetNode.node);
    return 0;
}

void CTargetCameraObject::writeVisibility(std::uint8_t* record) const {
    record[0] = bHideHelpersDuringRecording ? 1 : 0;
    record[1] = bHideHelpers ? 1 : 0;
    record[2] = bHideCamera ? 1 : 0;
}

void CTargetCameraObject::readVisibility(const std::uint8_t* record) {
    bHideHelpersDuringRecording = record[0] != 0;
    bHideHelpers = record[1] != 0;
    bHideCamera = record[2] != 0;
}

} // namespace kiv::mrl::addon
