// The free four-wheeler's inputs and panel as the instance declares them, and the model's
// parameters the panel's settings give.
#include "4wheelerfree/CCarCamFreeObject.h"

#include "common/InputMaxima.h"
#include "common/ModelPanel.h"

#include "sdk/ExtensionCode.h"
#include "sdk/LabelCreateParam.h"

#include "kiv/util/MathConstants.h"

namespace kiv::mrl::addon {

namespace {

// Skidding, gravel shake and the external force are driven by the model alone and get no property.
constexpr int registeredInputs = 7;

// 100 % is a top speed of 30 vehicle lengths per second, so 1e4 % is 3,000 of them: within the
// largest speed maximum the vehicles' panels allow.
constexpr double largestTopSpeedPercentage = 1e4;
// This ties the panel's limit to the shared speed limit, so raising the percentage too far stops
// the build. The 30 is written out here and does not follow dMaxTopSpeed, which
// updateDefaultValues scales by.
static_assert(largestTopSpeedPercentage / 100 * 30 <= largestSpeedMaximum);

// One row of a settings group. The pointer to member lets the tables name a setting without an
// object; addSettingSpinners joins it to the settings it is given.
struct SettingSpinner {
    const char* label;
    double CCarCamFreeSettings::*member;
    double maximum;
    double step;
    const char* tooltip;
};

// The settings change the model at the next start or recorded frame, so no spinner drives an input.
void addSettingSpinners(CInterface& host, CInterface::Callback* tool, CCarCamFreeSettings& settings,
                        std::initializer_list<SettingSpinner> spinners) {
    for (const SettingSpinner& spinner : spinners) {
        // The host gets the address of the setting itself, so the settings object has to stay in
        // place while the panel uses it.
        host.addSpinner(spinner.label, spinner.tooltip, &(settings.*spinner.member), 0, spinner.maximum,
                        spinner.step, 1, false, nullptr, tool);
    }
}

} // namespace

int CCarCamFreeObject::init() {
    // A property's index is its input's index in pcInput: readInputs copies slot i to input i, so
    // the two orders must stay the same. A slot with a null property reads as 0 there.
    for (int index = 0; index < registeredInputs; ++index) {
        const CCarCamFree::CInput& input = cCarCam.pcInput[static_cast<std::size_t>(index)];
        pcProperty[static_cast<std::size_t>(index)] = registerInput(*host, input.sName, input.bBinary);
    }
    host->beginConfig();
    LabelCreateParam note{"Drive it live over the mesh you put its GravityDirectionMesh under.\n"
                          "The settings are percentages of the vehicle's full-scale values.",
                          50};
    host->execute(ExtensionCode::AddLabel, &note);
    host->beginGroup("General Settings", "");
    // The percentages and the angle are stored as typed. They reach the model through
    // updateDefaultValues, which onStart calls first.
    addSettingSpinners(
        *host, this, cCarCam,
        {{"Acceleration (in Percent)", &CCarCamFreeSettings::dAccelerationPercentage, 1e16, 0.001,
          "A percentage value that determines how strong and fast the engine is. \n 100 % equals maximum "
          "acceleration. A lower percentage value equals lower acceleration."},
         {"Top Speed (in Percent)", &CCarCamFreeSettings::dTopSpeedPercentage, largestTopSpeedPercentage, 0.001,
          "A percentage value that determines how fast the vehicle is. \n 100 % equals maximum speed. A "
          "lower "
          "percentage value equals lower top speed."},
         {"Maximum Steering Angle", &CCarCamFreeSettings::dMaxSteeringAngle, 90, 0.001,
          "The Maximum angle of the steering wheel."},
         {"Brake Force (in Percent)", &CCarCamFreeSettings::dBrakeForcePercentage, 1e16, 0.001,
          "A percentage value that determines how strong the brakes are. \n 100 % equals maximum brake "
          "force. "
          "A lower percentage value equals lower brake force."}});
    host->endGroup();
    host->beginGroup("Vehicle settings", "");
    // Both settings stop at 100, so they can lower the full-scale springs, damping and mass but
    // not exceed them.
    addSettingSpinners(
        *host, this, cCarCam,
        {{"Suspension (in Percent)", &CCarCamFreeSettings::dSuspensionValue, 100, 0.01,
          "A percentage value that determines how much force and damping the springs have. \n "
          "100 % equals maximum stiffness and damping. 0 % equals very low stiffness and "
          "damping."},
         {"Weight (in Percent)", &CCarCamFreeSettings::dMassPercentage, 100, 0.001,
          "A percentage value of how much the vehicle weighs. \n 100 % equals maximum weight."}});
    host->endGroup();
    host->endConfig();
    return 0;
}

// Each result is worked out from a full-scale value and a setting, not from the previous result,
// so repeated calls do not compound. Values written directly to these targets are lost at the next
// start.
void CCarCamFreeObject::updateDefaultValues() {
    CCarCamFree& car = cCarCam;
    // The panel holds degrees and the model takes radians: 45 becomes pi / 4, about 0.785.
    car.pcInput[CCarCamFree::STEERING_WHEEL].dMaximum = util::pi * car.dMaxSteeringAngle / 180;
    // With a dMaxTopSpeed of 30, a setting of 50 gives a maximum of 15. giveTheStartSpeed
    // multiplies the pedal's value by this maximum.
    car.pcInput[CCarCamFree::GAS_PEDAL].dMaximum = car.dTopSpeedPercentage / 100 * car.dMaxTopSpeed;
    // Acceleration sets the pedal's response factor and leaves its maximum to the top speed, so
    // the two settings stay independent.
    car.pcInput[CCarCamFree::GAS_PEDAL].dResponseFactor =
        car.dAccelerationPercentage / 100 * car.dMaxAcceleration;
    car.pcInput[CCarCamFree::BRAKE].dMaximum = car.dBrakeForcePercentage / 100 * car.dMaxBrakeForce;
    // One percentage scales stiffness and damping on both axles, so their ratios hold: at 50 all
    // four are half their full-scale values.
    car.fStiffnessFront = car.dMaxStiffnessFront * car.dSuspensionValue / 100;
    car.fStiffnessBack = car.dMaxStiffnessBack * car.dSuspensionValue / 100;
    car.fDampingFront = car.dMaxDampingFront * car.dSuspensionValue / 100;
    car.fDampingBack = car.dMaxDampingBack * car.dSuspensionValue / 100;
    car.fMass = car.dMaxMass * car.dMassPercentage / 100;
}

} // namespace kiv::mrl::addon
