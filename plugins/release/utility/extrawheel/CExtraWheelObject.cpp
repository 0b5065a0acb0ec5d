#include "utility/extrawheel/CExtraWheelObject.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

// Each helper is made under the one before, so the order is the chain's.
int CExtraWheelObject::onCreate() {
    cWheelNode.createNode();
    cBumperNode.createNode();
    cGravityDirectionNode.createNode();
    if (cWheelNode.node) {
        cWheelNode.node->select();
    }
    myUpdateConfigDlg();
    return 0;
}

void CExtraWheelObject::onTimeChange(double) {
    myUpdateConfigDlg();
}

void CExtraWheelObject::myUpdateConfigDlg() {
    host->updateConfigDlg();
}

void CExtraWheelObject::hideAllHelpers() {
    cWheelNode.hide();
    cBumperNode.hide();
    cGravityDirectionNode.hide();
}

void CExtraWheelObject::showAllHelpers() {
    cWheelNode.show();
    cBumperNode.show();
    cGravityDirectionNode.show();
}

} // namespace kiv::mrl::addon
