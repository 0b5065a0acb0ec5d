/*
 * Creates, shows and hides the tool's scene nodes, binds them again when a scene is loaded, and
 * hands the settings and recordings to the host as one serialized tree. onCreate makes all five
 * nodes from scratch, while onLoad finds them by name and binds nothing until the required nodes
 * and the tree have both been accepted. The four nodes listed by helpers() share one visibility
 * switch, and the rear camera has its own.
 */
#include "missile/CMissileObject.h"

#include "missile/CMissileSaveData.h"

#include "airplane/AirplaneTool.h"
#include "common/PanelEventReplay.h"
#include "common/SavedValues.h"
#include "common/UndoableCheckbox.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

CMissileObject::CMissileObject(CreateParam* param) : CCamera(param), randomSeed(RandomSource::freshSeed()) {}

int CMissileObject::onCreate() {
    cMissileNode.createNode();
    cBodyRelocatorNode.createNode();
    skipAnimation(cBodyRelocatorNode.node);
    cTargetNode.createNode();
    skipAnimation(cTargetNode.node);
    createRearCamera();
    cPropellerNode.createNode();
    // bHideRearCamera starts as true, so a new tool's camera is made and then hidden at once.
    if (bHideRearCamera) {
        cRearCamNode.hide();
    }
    if (cMissileNode.node) {
        cMissileNode.node->select();
    }
    host->updateConfigDlg();
    return 0;
}

void CMissileObject::createRearCamera() {
    cRearCamNode.createNode();
    skipAnimation(cRearCamNode.node);
}

int CMissileObject::onLoad() {
    CNode* body = host->getNode(cMissileNode.name);
    CNode* flame = host->getNode(cPropellerNode.name);
    CNode* target = host->getNode(cTargetNode.name);
    if (!body || !flame || !target) {
        return 1;
    }
    // missile_save::read assigns nothing unless the whole tree can be read, so it can stand as the
    // last test before the nodes are bound.
    const std::optional<util::DataChunk> tree = parseSaveTree(*host);
    if (!tree || !missile_save::read(*tree, *this)) {
        return 1;
    }
    cMissileNode.node = body;
    cPropellerNode.node = flame;
    cTargetNode.node = target;
    // The relocator and the rear camera are looked up after the last refusal, so a refused load
    // never leaves a newly made one in the scene.
    cBodyRelocatorNode.node = host->getNode(cBodyRelocatorNode.name);
    if (!cBodyRelocatorNode.node) {
        cBodyRelocatorNode.createNode();
    }
    cRearCamNode.node = host->getNode(cRearCamNode.name);
    if (!cRearCamNode.node) {
        cRearCamNode.createNode();
    }
    // A reopened scene has forgotten which helpers stay out of the animation.
    skipAnimation(cBodyRelocatorNode.node);
    skipAnimation(cTargetNode.node);
    skipAnimation(cRearCamNode.node);
    return 0;
}

int CMissileObject::onSave() {
    util::DataChunk tree = missile_save::write(*this);
    int size = 0;
    const unsigned char* image = tree.serialize(size);
    host->storeDataChunk(image, static_cast<unsigned int>(size));
    return 0;
}

std::array<CMissileObject::SceneNode*, 4> CMissileObject::helpers() {
    return {&cMissileNode, &cPropellerNode, &cBodyRelocatorNode, &cTargetNode};
}

void CMissileObject::showAllHelpers() {
    for (SceneNode* helper : helpers()) {
        helper->show();
    }
}

void CMissileObject::hideAllHelpers() {
    for (SceneNode* helper : helpers()) {
        helper->hide();
    }
}

void CMissileObject::onEvent(const std::string& label) {
    const PanelEvent event = readPanelEvent(label);
    if (event.label == "Hide Helpers") {
        undoableCheckboxState(event, bHideHelpers, *host, this) ? hideAllHelpers() : showAllHelpers();
    } else if (event.label == "Hide Rear Camera") {
        undoableCheckboxState(event, bHideRearCamera, *host, this) ? cRearCamNode.hide()
                                                                   : cRearCamNode.show();
    } else {
        // Other labels, such as those of the spinners, end here and cause no frame update.
        return;
    }
    host->updateFrame();
}

void CMissileObject::updateScaleFromScene(double t) {
    cMissile.vScale = cMissileNode.getWorldTransform(t).getScaleVector();
}

} // namespace kiv::mrl::addon
