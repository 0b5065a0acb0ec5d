// The start of a take: the flight model is loaded from the scene (a fresh start) or from the states
// recorded at the start time (a continuation), and the recorded channels are cut back to it.
#include "airplaneextended/CAeroCamObject.h"

#include "airplane/AirplaneTake.h"

namespace kiv::mrl::addon {

std::array<CAeroCamObject::SceneNode*, 8> CAeroCamObject::surfaceNodes() {
    return {&cRudderNode,  &cElevatorNode,  &cAileronRightNode,  &cAileronLeftNode,
            &cRudderNode2, &cElevatorNode2, &cAileronRightNode2, &cAileronLeftNode2};
}

void CAeroCamObject::updateScaleFromScene(double t) {
    airplaneScaleFromScene(*this, t);
}

// The poses before t lie inner steps apart; the noise sequences start afresh. The second propeller
// turns as the first, the other way when only the first is reversed.
void CAeroCamObject::onStart(double t) {
    beginAirplaneTake(*this, t);
    loadAirplaneTakeStart(*this, t, cAeroCam.dInnerStepLen);
    cAeroCam.vRandFiltered = recordedAt(cAeroCam_vRandFiltered_avar, t, host->getStepLength() / 2);
    finishAirplaneTakeStart(*this, t);
    cPropellerNode2.dAngle =
        cPropellerNode.bReverseDirection ? -cPropellerNode.dAngle : cPropellerNode.dAngle;
    cAeroCam.iWindNoiseIndex = CAeroCam::firstWindNoiseIndex;
    cAeroCam.iShakerNoiseIndex = CAeroCam::firstShakerNoiseIndex;
}

} // namespace kiv::mrl::addon
