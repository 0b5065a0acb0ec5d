#include "helicopter/CHeliCamObject.h"

#include "common/PanelEventReplay.h"
#include "common/RigMath.h"
#include "common/UndoableCheckbox.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"

namespace kiv::mrl::addon {

namespace {

// The factor that brings a scale component to the relative scale; a zero component takes the
// relative scale itself.
double rescaleFactor(double relativeScale, double component) {
    return component != 0 ? relativeScale / component : relativeScale;
}

} // namespace

// The visibility boxes act as one undoable step each, replayed by their undo records; "Wireframe
// Mode" comes only from such records. "Relative Scale" rescales the body without an undo record.
void CHeliCamObject::onEvent(const std::string& text) {
    const PanelEvent event = readPanelEvent(text);
    const auto stateOf = [&](bool box) { return undoableCheckboxState(event, box, *host, this); };
    bool handled = true;
    if (event.label == "Hide Helpers") {
        if (stateOf(bHideHelpers)) {
            hideAllHelpers();
        } else {
            showAllHelpers();
        }
    } else if (event.label == "Hide Cockpit Camera") {
        setShown(cCockpitCamNode, !stateOf(bHideCockpitCam));
    } else if (event.label == "Hide Follow Camera") {
        setShown(cFollowCamNode, !stateOf(bHideFollowCam));
    } else if (event.label == "Wireframe Mode") {
        setWireframeMode(stateOf(bWireframeMode));
    } else {
        handled = false;
    }
    if (handled) {
        host->updateFrame();
    }
    if (event.kind == PanelEvent::Kind::Edit && text == cHeliCam.cRelativeScale.sName) {
        applyRelativeScale();
    }
}

void CHeliCamObject::applyRelativeScale() {
    CNode* body = cHelicopterBodyNode.node;
    const util::Matrix<double> local = host->getTransform(body, host->getTime());
    const util::Vector3<double> scale = local.getScaleVector();
    const double relativeScale = cHeliCam.cRelativeScale.dValue;
    const util::Vector3<double> factors(rescaleFactor(relativeScale, scale.x),
                                        rescaleFactor(relativeScale, scale.y),
                                        rescaleFactor(relativeScale, scale.z));
    host->setTransform(body, host->getTime(), local * scaledBy(factors));
    host->updateFrame();
}

} // namespace kiv::mrl::addon
