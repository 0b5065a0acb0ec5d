#include "dodozazu/CDodoZAzuObject.h"

#include "common/ModelPanel.h"

namespace kiv::mrl::addon {

int CDodoZAzuObject::init() {
    registerInputs(*host, cDodoZAzu.pcInput, pInputProperty);
    declarePanel();
    return 0;
}

void CDodoZAzuObject::declarePanel() {
    CInterface& panel = *host;
    panel.beginConfig();

    panel.beginGroup("Hide Modes", "");
    panel.addCheckbox("Hide Helpers", "Hide Helpers", &bHideHelpers, this);
    panel.addCheckbox("Hide Helpers During Recording", "Hide Helpers During Recording",
                      &bHideHelpersDuringRecording, nullptr);
    panel.addCheckbox("Hide Camera", "Hide Camera", &bHideCamera, this);
    panel.endGroup();

    panel.beginGroup("Camera Parameters", "");
    addSettingSpinner(panel, cDodoZAzu.cRelativeScale, this);
    panel.addSpinner("Field Of View", "Field Of View", &cLens.dFieldOfView, 0, 180, 0.01, 1, true, nullptr,
                     nullptr);
    panel.addSpinner("Target Distance", "Target Distance", &cLens.dTargetDistance, 0, 1e16, 0.01, 1, true,
                     nullptr, nullptr);
    panel.endGroup();

    panel.beginGroup("Input Property Parameters", "");
    addInputSpinners(panel, cDodoZAzu.pcInput);
    panel.endGroup();

    panel.endConfig();
}

} // namespace kiv::mrl::addon
