// What the tool does when a take ends and when the host's time moves outside a take.
#include "2wheelerext/CMotorcycleCamObject.h"

#include "common/VehicleMath.h"

#include <cmath>

namespace kiv::mrl::addon {

void CMotorcycleCamObject::onEnd(double) {
    CMotorcycleCam& bike = cMotorcycleCam;
    if (bike.bBoosterOn || bike.bAutonomousMode) {
        bike.bBoosterOn = false;
        bike.bBoosterStiffened = false;
        myUpdateConfigDlg();
    }
    bIsRecording = false;
    if (bHideHelpersDuringRecording && !bHideHelpers) {
        showAllHelpers();
    }
}

// Scrubbing the time line shows the recorded speed; during a take the frames set the gauges.
void CMotorcycleCamObject::onTimeChange(double t) {
    if (!bIsRecording) {
        const double gas = ancMotorcycleCampcInput_GAS_PEDAL(t);
        updateGauges(gas, gas);
    }
    myUpdateConfigDlg();
}

void CMotorcycleCamObject::updateGauges(double keyedGas, double filteredGas) {
    const CMotorcycleCam& bike = cMotorcycleCam;
    const double velocity = keyedGas * bike.dVehicleScale * dVelocityConversionMult;
    dCurrentVelocity = std::fabs(velocity / heldAwayFromZero(bike.dVehicleScale)) < 0.001 ? 0 : velocity;
    const double percent = 100 * filteredGas / heldAwayFromZero(bike.pcInput[CMotorcycleCam::GAS_PEDAL].dMaximum);
    dCurrentVelocityPercent = std::fabs(percent) < 0.01 ? 0 : percent;
}

} // namespace kiv::mrl::addon
