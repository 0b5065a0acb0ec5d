/*
 * Sets the tool up when init runs: it registers one input property with the host for each input of
 * the model, then declares the control panel on that same host. The panel's controls are handed
 * the addresses of fields in this object, its camera node and its model, so those fields must stay
 * in place for as long as the panel uses them.
 */
#include "vodoreveduze/CVodoRevedUzeObject.h"

#include "common/VisibilityBoxes.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

namespace kiv::mrl::addon {

namespace {

using unidevice::Control;

// Control types are bit flags joined into one mask; registerInputs adds the binary type only for
// an input that allows it.
constexpr int axisTypes = Control::TYPE_TRINARY | Control::TYPE_FINITE | Control::TYPE_INFINITE;
constexpr double responseExponent = 1.0;
// Field of view stops one degree short of 180, where the tangent of the half angle has no finite
// value.
constexpr double fieldOfViewMaximum = 179;

// Each input's controls in the panel: its name followed by these words.
const std::string responseFactorLabel = " Response Factor";
// The panel's word Speed stands for the field fChangeLimit, a limit on the rate of change.
const std::string speedLabel = " Speed";
const std::string holdLabel = " Keep Binary State";
const std::string integrateLabel = " Integrate";

// Fixes the minimum at 0 for the spinners declared through it, so the caller chooses just the
// maximum, the step and the inputDriven flag.
void spinner(CInterface& panel, const std::string& label, const std::string& tooltip, double* value,
             double maximum, double step, bool inputDriven) {
    panel.addSpinner(label, tooltip, value, 0, maximum, step, 1, inputDriven, nullptr, nullptr);
}

} // namespace

int CVodoRevedUzeObject::init() {
    registerInputs();
    declarePanel();
    return 0;
}

void CVodoRevedUzeObject::registerInputs() {
    // One index walks both tables, so the model needs at least as many inputs as there are
    // property slots.
    for (std::size_t index = 0; index < pInputProperty.size(); ++index) {
        const CVodoRevedUze::CInput& input = cVodoRevedUze.cDILpcInput[index];
        pInputProperty[index] = host->registerProperty(
            input.name, input.bAllowBinary ? axisTypes | Control::TYPE_BINARY : axisTypes);
        // Registration can yield null, in which case the slot stays null and the exponent is
        // skipped.
        if (pInputProperty[index]) {
            pInputProperty[index]->exponent = responseExponent;
        }
    }
}

// Each beginGroup needs its endGroup before the next group opens, and all groups lie between
// beginConfig and endConfig.
void CVodoRevedUzeObject::declarePanel() {
    CInterface& panel = *host;
    panel.beginConfig();

    declareVisibilityBoxes(panel, this, &bHideHelpers, &bHideHelpersDuringRecording, &bHideCamera);

    panel.beginGroup("Focus Parameters", "");
    panel.addCheckbox(
        "Use spherical focal surface",
        "When checked the focal distance is equal to the distance from the camera to the "
        "CurrFocalPoint. When unchecked the focus is located in a plane orthogonal to the front "
        "direction of the camera.",
        &cCameraNode.bUseSphericalFocus, nullptr);
    panel.endGroup();

    panel.beginGroup("Zoom Parameters", "");
    spinner(panel, "Maximum FOV", "The maximum value of the camera's Field of View (the minimum zoom).",
            &cCameraNode.maxFOV, fieldOfViewMaximum, 0.01, true);
    spinner(panel, "Minimum FOV", "The minimum value of the camera's Field of View (the maximum zoom).",
            &cCameraNode.minFOV, fieldOfViewMaximum, 0.01, true);
    spinner(panel, "Integration Speed Exponent", "Change Speed = c*Input*(180-curr_FOV)^exponent.",
            &cCameraNode.dIntegrationSpeedExponent, 10000000, 0.01, true);
    panel.endGroup();

    panel.beginGroup("Input Property Parameters", "");
    // The loop variable is a reference because the controls receive the addresses of its fields; a
    // copy would leave them pointing at a dead local.
    for (CVodoRevedUze::CInput& input : cVodoRevedUze.cDILpcInput) {
        spinner(panel, input.name + responseFactorLabel, "How quickly to respond to input value changes.",
                &input.fResponseFactor, 100, 0.001, true);
        spinner(panel, input.name + speedLabel,
                "This parameter limits the rate of change (the velocity) of the input.", &input.fChangeLimit,
                1000, 0.01, true);
        panel.addCheckbox(input.name + holdLabel,
                          "If checked the input value is held until activated again by which it returns to "
                          "zero. If an analog input is used the trigger value is 0.5 (or -0.5).",
                          &input.bIsTrinaryStateValue, nullptr);
        panel.addCheckbox(input.name + integrateLabel,
                          "If checked the input value is integrated (the value is increased/decreased until "
                          "the input value is zero again).",
                          &input.bIsIntegratedValue, nullptr);
    }
    panel.endGroup();

    panel.beginGroup("Current Zoom Values", "");
    // Unlike the settings above, the current value is declared with inputDriven false.
    spinner(panel, "Current FOV", "The current Field of View value of the camera.", &cCameraNode.dCurrentFOV,
            fieldOfViewMaximum, 0.01, false);
    panel.endGroup();

    panel.endConfig();
}

} // namespace kiv::mrl::addon
