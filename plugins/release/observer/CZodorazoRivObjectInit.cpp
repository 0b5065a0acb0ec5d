/*
 * Registers the model's inputs with the host and lays out the settings panel.
 */
#include "observer/CZodorazoRivObject.h"

#include "common/ModelPanel.h"
#include "common/VisibilityBoxes.h"

namespace kiv::mrl::addon {

int CZodorazoRivObject::init() {
    // Fills pInputProperty, which onFrame reads in the same order as the model's inputs.
    registerInputs(*host, cZodorazoRiv.pcInput, pInputProperty);
    declarePanel();
    return 0;
}

// The checkboxes declared here receive addresses of this object's members, so those members must
// stay in place while the panel uses them. Groups are closed one by one before endConfig.
void CZodorazoRivObject::declarePanel() {
    CInterface& panel = *host;
    panel.beginConfig();

    declareVisibilityBoxes(panel, this, &bHideHelpers, &bHideHelpersDuringRecording, &bHideCamera);

    panel.beginGroup("Camera Modes", "");
    panel.addCheckbox(cZodorazoRiv.cAllowRoll.name, cZodorazoRiv.cAllowRoll.name,
                      &cZodorazoRiv.cAllowRoll.value, nullptr);
    panel.endGroup();

    panel.beginGroup("Camera Parameters", "");
    addSettingSpinner(panel, cZodorazoRiv.cRelativeScale, this);
    addSettingSpinner(panel, cZodorazoRiv.cShakerFadeOutFactor, this);
    addSettingSpinner(panel, cZodorazoRiv.cWalkCycleFadeOutFactor, this);
    addSettingSpinner(panel, cZodorazoRiv.cWalkCycleFrequency, this);
    cLens.addSpinners(panel);
    panel.endGroup();

    panel.beginGroup("Input Property Parameters", "");
    addInputSpinners(panel, cZodorazoRiv.pcInput);
    panel.endGroup();

    panel.endConfig();
}

} // namespace kiv::mrl::addon
