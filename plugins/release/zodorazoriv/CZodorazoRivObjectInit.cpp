/*
 * Registers the model's inputs with the host and then declares the panel, whose controls are bound
 * to fields of this object, its model and its lens.
 */
#include "zodorazoriv/CZodorazoRivObject.h"

#include "common/ModelPanel.h"

namespace kiv::mrl::addon {

int CZodorazoRivObject::init() {
    registerInputs(*host, cZodorazoRiv.pcInput, pInputProperty);
    declarePanel();
    return 0;
}

void CZodorazoRivObject::declarePanel() {
    CInterface& panel = *host;
    panel.beginConfig();

    panel.beginGroup("General Modes", "");
    // The labels of both visibility boxes are compared as text in onEvent and applyVisibility, so
    // a change here must be made there as well. These boxes are given this object, while the
    // recording box between them gets null.
    panel.addCheckbox("Hide Helpers", "Hide Helpers", &bHideHelpers, this);
    panel.addCheckbox("Hide Helpers During Recording", "Hide Helpers During Recording",
                      &bHideHelpersDuringRecording, nullptr);
    panel.addCheckbox("Hide Camera", "Hide Camera", &bHideCamera, this);
    panel.endGroup();

    panel.beginGroup("Camera Modes", "");
    panel.addCheckbox(cZodorazoRiv.cAllowRoll.name, cZodorazoRiv.cAllowRoll.name,
                      &cZodorazoRiv.cAllowRoll.value, nullptr);
    panel.endGroup();

    panel.beginGroup("Camera Parameters", "");
    // The setting's own name is what onEvent compares with the event's label to trigger the
    // rescaling.
    addSettingSpinner(panel, cZodorazoRiv.cRelativeScale, this);
    addSettingSpinner(panel, cZodorazoRiv.cShakerFadeOutFactor, this);
    addSettingSpinner(panel, cZodorazoRiv.cWalkCycleFadeOutFactor, this);
    addSettingSpinner(panel, cZodorazoRiv.cWalkCycleFrequency, this);
    panel.addSpinner("Field Of View", "Field Of View", &cLens.dFieldOfView, 0, 180, 0.01, 1, true, nullptr,
                     nullptr);
    panel.addSpinner("Target Distance", "Target Distance", &cLens.dTargetDistance, 0, 1e16, 0.01, 1, true,
                     nullptr, nullptr);
    panel.endGroup();

    panel.beginGroup("Input Property Parameters", "");
    addInputSpinners(panel, cZodorazoRiv.pcInput);
    panel.endGroup();

    panel.endConfig();
}

} // namespace kiv::mrl::addon
