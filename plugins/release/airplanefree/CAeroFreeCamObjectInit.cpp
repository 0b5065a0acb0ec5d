#include "airplane/AirplaneTool.h"
#include "airplanefree/CAeroFreeCamObject.h"

namespace kiv::mrl::addon {

namespace {

// Only these take devices; the others read 0 every frame.
constexpr std::size_t inputsFromDevices = 4;

// No "Spinner: " input drives a percentage.
void percentageSpinner(CInterface& host, CInterface::Callback* tool, const std::string& label, double* value,
                       const std::string& tooltip) {
    host.addSpinner(label, tooltip, value, 0, 100, 0.001, 1, false, nullptr, tool);
}

} // namespace

int CAeroFreeCamObject::init() {
    registerInputs();
    host->beginConfig();
    host->beginGroup("Settings", "");
    percentageSpinner(*host, this, "Weight (in Percent)", &cAeroCam.dWeightPercentage,
                      "A percentage value that determines how much weight the airplane has. \n 100 % equals "
                      "maximum weight. A lower percentage value equals lighter airplane.");
    percentageSpinner(*host, this, "Top Speed (in Percent)", &cAeroCam.dTopSpeedPercentage,
                      "A percentage value that determines how fast the airplane is. \n 100 % equals maximum "
                      "speed. A lower percentage value equals lower speed.");
    percentageSpinner(
        *host, this, "Elevation Speed (in Percent)", &cAeroCam.dElevationSpeedPercentage,
        "A percentage value that determines how fast the airplane pitches up and down. \n 100 % "
        "equals maximum pitch speed. A lower percentage value equals lower pitch speed.");
    percentageSpinner(
        *host, this, "Turn Speed (in Percent)", &cAeroCam.dTurnSpeedPercentage,
        "A percentage value that determines how fast the airplane turns. \n 100 % equals maximum "
        "turn speed. A lower percentage value equals lower turn speed.");
    host->endGroup();
    host->endConfig();
    return 0;
}

void CAeroFreeCamObject::registerInputs() {
    for (std::size_t index = 0; index < cAeroCam.pcInput.size(); ++index) {
        pInputProperty[index] =
            index < inputsFromDevices ? registerAirplaneInput(*host, cAeroCam.pcInput[index]) : nullptr;
    }
}

} // namespace kiv::mrl::addon
