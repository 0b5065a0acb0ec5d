// The suspension's panel, creation, takes and events.
#include "utility/suspension/CSuspensionObject.h"

#include "common/PassiveHelperTool.h"
#include "common/RigMath.h"
#include "common/SnapshotWrites.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

namespace {

// The made rig, six units long, is shrunk to 0.3.
constexpr double placedScale = 0.05;

} // namespace

int CSuspensionObject::init() {
    host->beginConfig();
    host->beginGroup("Initialization", "");
    host->addButton("Initialize", "Sets the suspension's initial relative positions and scales", this);
    host->endGroup();
    host->beginGroup("General Modes", "");
    host->addCheckbox("Hide Helpers", "Hide Helpers", &bHideHelpers, this);
    // Gets no callback, unlike the box above: ticking it sets the flag without an event, as the
    // choice matters when a take starts.
    host->addCheckbox("Hide Helpers During Recording", "Hide Helpers During Recording",
                      &bHideHelpersDuringRecording, nullptr);
    host->endGroup();
    host->endConfig();
    return 0;
}

// The rig is made along the lower hold's z axis and stood up along +y, its children following.
int CSuspensionObject::onCreate() {
    // The lower hold comes first, because the other two are created with its node as their parent.
    cLowerHoldNode.createNode();
    cUpperHoldNode.createNode();
    cSpringNode.createNode();
    if (cLowerHoldNode.node) {
        cLowerHoldNode.node->select();
    }
    const double t = host->getTime();
    const util::Matrix<double> placed = host->getWorldTransform(cLowerHoldNode.node, t) *
                                        turnedAboutX(quarterTurnCosine, -1) * scaledBy(placedScale);
    // Writing the lower hold alone is enough to place the rig. The factor 0.05 turns the made
    // length of 6 into 6 * 0.05 = 0.3.
    writeWorldTransform(*host, cLowerHoldNode.node, t, placed);
    myUpdateConfigDlg();
    return 0;
}

void CSuspensionObject::onStart(double t) {
    // The scales taken here hold for the whole take, since onFrame reuses them; a hold scaled
    // during the take is written back to its starting scale.
    initializeNodes(t);
    hideHelpersForTake(*this);
    bFirstTime = false;
}

void CSuspensionObject::onEnd(double) {
    showHelpersAfterTake(*this);
}

// The upper hold and the spring read the frame the lower hold has just computed.
void CSuspensionObject::onFrame(double t) {
    cLowerHoldNode.updateSceneTransform(t);
    cUpperHoldNode.updateSceneTransform(t);
    cSpringNode.updateSceneTransform(t);
}

void CSuspensionObject::onTimeChange(double) {
    myUpdateConfigDlg();
}

void CSuspensionObject::onEvent(const std::string& label) {
    const PanelEvent event = readPanelEvent(label);
    // The hide box gets the event first, and a true result means it was dealt with. Of the rest,
    // just a real edit of "Initialize" goes on, so undo and redo events do not line the rig up
    // again.
    if (handleHideHelpers(*this, event) || event.kind != PanelEvent::Kind::Edit ||
        event.label != "Initialize") {
        return;
    }
    bFirstTime = true;
    initializeNodes(host->getTime());
    // Comes last, so that the host updates the frame with the transforms just written.
    host->updateFrame();
}

void CSuspensionObject::initializeNodes(double t) {
    // The order matters. The upper hold's scale is taken before the lower hold's initialize
    // rewrites both holds, and the spring comes last because it reads the frame and the distance
    // that call leaves behind.
    cUpperHoldNode.initialize(t);
    cLowerHoldNode.initialize(t);
    cSpringNode.initialize(t);
}

void CSuspensionObject::myUpdateConfigDlg() {
    host->updateConfigDlg();
}

void CSuspensionObject::hideAllHelpers() {
    cUpperHoldNode.hide();
    cSpringNode.hide();
    cLowerHoldNode.hide();
}

void CSuspensionObject::showAllHelpers() {
    cUpperHoldNode.show();
    cSpringNode.show();
    cLowerHoldNode.show();
}

} // namespace kiv::mrl::addon
