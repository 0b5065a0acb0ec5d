/*
 * Sets up what the host needs before a helicopter can be created or loaded: the input properties
 * and the panel. The properties are stored in apcInputProperty in the order of the model's inputs,
 * which is how readInputs later finds the value for each input. The panel's controls are given the
 * addresses of fields in this object and its flight model, so those fields must stay where they
 * are while the panel exists.
 */
#include "helicopter/CHeliCamObject.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

#include <string>

namespace kiv::mrl::addon {

namespace {

using unidevice::Control;

// The response of every stick but the yaw's, which answers linearly.
constexpr double stickExponent = 1.3;

} // namespace

int CHeliCamObject::init() {
    registerInputs();
    declarePanel();
    return 0;
}

void CHeliCamObject::registerInputs() {
    const int analogue = Control::TYPE_FINITE | Control::TYPE_TRINARY | Control::TYPE_INFINITE;
    for (int k = 0; k < CHeliCam::inputCount; ++k) {
        const CHeliCam::CInput& input = cHeliCam.pcInput[k];
        // The binary type is added only for inputs that declare they accept it; the others are
        // offered the three analogue types.
        unidevice::Property* property = host->registerProperty(
            input.sName, input.bAcceptsBinary ? analogue | Control::TYPE_BINARY : analogue);
        property->exponent = stickExponent;
        apcInputProperty[static_cast<std::size_t>(k)] = property;
    }
    // This must follow the loop, which has just given the yaw the same exponent of 1.3 as the
    // rest.
    apcInputProperty[CHeliCam::yawSpeed]->exponent = 1.0;
}

void CHeliCamObject::declarePanel() {
    host->beginConfig();
    host->beginGroup("General Modes", "");
    // Boxes registered with this are the ones onEvent recognises by label, so renaming one here
    // means renaming it there. The boxes given nullptr have no branch in onEvent; their flags are
    // simply read when needed, as onStart and onEnd do for hiding during recording.
    host->addCheckbox("Hide Helpers", "Hide Helpers", &bHideHelpers, this);
    host->addCheckbox("Hide Helpers During Recording", "Hide Helpers During Recording",
                      &bHideHelpersDuringRecording, nullptr);
    host->addCheckbox("Hide Cockpit Camera", "Hide Cockpit Camera", &bHideCockpitCam, this);
    host->addCheckbox("Hide Follow Camera", "Hide Follow Camera", &bHideFollowCam, this);
    host->endGroup();

    host->beginGroup("Camera Modes", "");
    host->addCheckbox("FollowCam w all directions",
                      "The FollowCam will follow all orientations of the helicopter",
                      &bFollowCamAllDirections, nullptr);
    host->endGroup();

    host->beginGroup("General Parameters", "");
    host->addSpinner(
        "Wind Turbulence Offset Value",
        "This value is added to the input device value for 'Wind Turbulence Strength' as an offset.",
        &cHeliCam.dTurbulenceOffset, 0, 10, 0.001, 1, true, nullptr, this);
    host->addSpinner("Wind Turbulence Irregularity",
                     "The larger this value is the more gusty is the wind turbulence.",
                     &cHeliCam.dTurbulenceIrregularity, 0, 1, 0.001, 1, true, nullptr, this);
    host->endGroup();

    host->beginGroup("Input Property Parameters", "");
    // Both labels are built from the input's own name, the one its property is registered under.
    // The response factor is capped at 1, while the maximum may go up to 1e16.
    for (CHeliCam::CInput& input : cHeliCam.pcInput) {
        const std::string response = input.sName + " Response Factor";
        const std::string maximum = input.sName + " Maximum";
        host->addSpinner(response, response, &input.dResponseFactor, -1e16, 1, 0.001, 10, false, nullptr,
                         nullptr);
        host->addSpinner(maximum, maximum, &input.dMaximum, -1e16, 1e16, 0.001, 10, false, nullptr, nullptr);
    }
    host->endGroup();

    host->beginGroup("Rotor Parameters", "");
    host->addSpinner("Main Rotor Rotation Speed", "Sets how fast the Main Rotor rotates (degrees/frame)",
                     &cHeliCam.dMainRotorSpeed, -1e16, 1e16, 0.001, 1, true, nullptr, this);
    host->addSpinner("Tail Rotor Rotation Speed", "Sets how fast the Tail Rotor rotates (degrees/frame)",
                     &cHeliCam.dTailRotorSpeed, -1e16, 1e16, 0.001, 1, true, nullptr, this);
    host->endGroup();
    host->endConfig();
}

} // namespace kiv::mrl::addon
