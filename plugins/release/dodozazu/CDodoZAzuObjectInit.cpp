/*
 * Sets the camera up with the host: the inputs are registered first, then the settings panel is
 * laid out.
 */
#include "dodozazu/CDodoZAzuObject.h"

#include "common/ModelPanel.h"
#include "common/VisibilityBoxes.h"

namespace kiv::mrl::addon {

int CDodoZAzuObject::init() {
    registerInputs(*host, cDodoZAzu.pcInput, pInputProperty);
    declarePanel();
    return 0;
}

void CDodoZAzuObject::declarePanel() {
    CInterface& panel = *host;
    panel.beginConfig();

    declareVisibilityBoxes(panel, this, &bHideHelpers, &bHideHelpersDuringRecording, &bHideCamera,
                           "Hide Modes");

    // The two groups do not nest: each is closed by its endGroup before the next one begins or the
    // panel ends.
    panel.beginGroup("Camera Parameters", "");
    addSettingSpinner(panel, cDodoZAzu.cRelativeScale, this);
    cLens.addSpinners(panel);
    panel.endGroup();

    panel.beginGroup("Input Property Parameters", "");
    addInputSpinners(panel, cDodoZAzu.pcInput);
    panel.endGroup();

    panel.endConfig();
}

} // namespace kiv::mrl::addon
