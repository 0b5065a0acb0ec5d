// A take of the free airplane: its start from the scene or from the states recorded at the start
// time, its frames, its end and the read-outs outside a take.
#include "airplanefree/CAeroFreeCamObject.h"

#include <cmath>

namespace kiv::mrl::addon {

std::array<CAeroFreeCamObject::SceneNode*, 4> CAeroFreeCamObject::surfaceNodes() {
    return {&cRudderNode, &cElevatorNode, &cAileronRightNode, &cAileronLeftNode};
}

std::array<CAeroFreeCamObject::SceneNode*, 7> CAeroFreeCamObject::frameNodes() {
    return {&cPlaneBodyNode,   &cPropellerNode,    &cRudderNode,   &cElevatorNode,
            &cAileronLeftNode, &cAileronRightNode, &cFollowCamNode};
}

void CAeroFreeCamObject::updateScaleFromScene(double t) {
    airplaneScaleFromScene(*this, t);
}

// The percentages act from this start on; the poses before t lie a frame apart.
void CAeroFreeCamObject::onStart(double t) {
    beginAirplaneTake(*this, t);
    updateDefaultValues();
    const double step = host->getStepLength();
    loadAirplaneTakeStart(*this, t, step);
    cAeroCam.cRandom.restart(uRandomSeed, std::llround(t / step));
    finishAirplaneTakeStart(*this, t);
}

// No target: loaded autonomous memories only add to the inputs.
void CAeroFreeCamObject::onFrame(double t) {
    flyAirplaneTakeFrame(*this, t, [](double) {});
}

void CAeroFreeCamObject::onEnd(double) {
    endAirplaneTake(*this);
}

void CAeroFreeCamObject::onTimeChange(double t) {
    showAirplaneTimeChange(*this, t);
}

} // namespace kiv::mrl::addon
