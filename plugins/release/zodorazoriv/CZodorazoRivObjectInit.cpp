#include "zodorazoriv/CZodorazoRivObject.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

namespace kiv::mrl::addon {

namespace {

using unidevice::Control;

constexpr int axisTypes = Control::TYPE_TRINARY | Control::TYPE_FINITE | Control::TYPE_INFINITE;
constexpr int axisOrButtonTypes = axisTypes | Control::TYPE_BINARY;
constexpr double responseExponent = 1.3;

// The settings of the model share their range with their spinner.
void settingSpinner(CInterface& host, CZodorazoRiv::CRangeSetting& setting, CInterface::Callback* tool) {
    host.addSpinner(setting.name, setting.name, &setting.value, setting.minimum, setting.maximum, 0.001, 1,
                    true, nullptr, tool);
}

} // namespace

int CZodorazoRivObject::init() {
    registerInputs();
    declarePanel();
    return 0;
}

void CZodorazoRivObject::registerInputs() {
    for (std::size_t index = 0; index < pInputProperty.size(); ++index) {
        const CZodorazoRiv::CInput& input = cZodorazoRiv.pcInput[index];
        pInputProperty[index] =
            host->registerProperty(input.name, input.bAcceptsButtons ? axisOrButtonTypes : axisTypes);
        if (pInputProperty[index]) {
            pInputProperty[index]->exponent = responseExponent;
        }
    }
}

void CZodorazoRivObject::declarePanel() {
    CInterface& panel = *host;
    panel.beginConfig();

    panel.beginGroup("General Modes", "");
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
    settingSpinner(panel, cZodorazoRiv.cRelativeScale, this);
    settingSpinner(panel, cZodorazoRiv.cShakerFadeOutFactor, this);
    settingSpinner(panel, cZodorazoRiv.cWalkCycleFadeOutFactor, this);
    settingSpinner(panel, cZodorazoRiv.cWalkCycleFrequency, this);
    panel.addSpinner("Field Of View", "Field Of View", &cLens.dFieldOfView, 0, 180, 0.01, 1, true, nullptr,
                     nullptr);
    panel.addSpinner("Target Distance", "Target Distance", &cLens.dTargetDistance, 0, 1e16, 0.01, 1, true,
                     nullptr, nullptr);
    panel.endGroup();

    panel.beginGroup("Input Property Parameters", "");
    for (CZodorazoRiv::CInput& input : cZodorazoRiv.pcInput) {
        const std::string responseFactor = input.name + " Response Factor";
        const std::string maximum = input.name + " Maximum";
        panel.addSpinner(responseFactor, responseFactor, &input.dResponseFactor, -1e16, 1, 0.001, 10, false,
                         nullptr, nullptr);
        panel.addSpinner(maximum, maximum, &input.dMaximum, -1e16, 1e16, 0.001, 10, false, nullptr, nullptr);
    }
    panel.endGroup();

    panel.endConfig();
}

} // namespace kiv::mrl::addon
