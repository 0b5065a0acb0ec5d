/*
 * Flies the free airplane on top of the shared flight model. The constructor tells the base which
 * input plays which role, applyPercentages sets maxima and weight, and fnMoveCamOneStep advances
 * the airplane by one sub-step. Wind and shaker draw from the same random sequence, so an added or
 * dropped draw shifts all later ones.
 */
#include "airplanefree/CAeroFreeCam.h"

#include "kiv/util/CFilter.h"

namespace kiv::mrl::addon {

using util::CFilter;
using util::Quat;
using util::Vector3;

namespace {

// The entries stand in the order of the roles, not of the Input enumeration: the fifth one,
// Elevate, has index 1.
const AirplaneRoles freeRoles = {CAeroFreeCam::Throttle,
                                 CAeroFreeCam::SidewaysSpeed,
                                 CAeroFreeCam::VerticalSpeed,
                                 CAeroFreeCam::Rudder,
                                 CAeroFreeCam::Elevate,
                                 CAeroFreeCam::Turn,
                                 CAeroFreeCam::HorizontalRegulator,
                                 CAeroFreeCam::TurbulenceAmplitude,
                                 CAeroFreeCam::ShakerAmplitude,
                                 CAeroFreeCam::AirBrake,
                                 CAeroFreeCam::AfterBurner};

// The rows have to follow the first four values of Input, from Throttle to AirBrake.
AirplaneOwnInputs freeInputs() {
    return {{false, "Throttle", "The throttle times the scale will be the maximum speed.", 0, 0, 0, 0.03, 25},
            {false, "Elevate (Up/Down)", "", 0, 0, 0, 0.1, 1.5},
            {false, "Turn (Right/Left)", "The turn value times the scale will be the maximum rotation speed.",
             0, 0, 0, 0.1, 2},
            {true, "Air Brake", "Brakes the airplane in mid air.", 0, 0, 0, 0.02, 1}};
}

double percentOf(double percentage, double fullScale) {
    return percentage / 100 * fullScale;
}

} // namespace

CAeroFreeCam::CAeroFreeCam() : AirplaneFlight(freeRoles, freeInputs(), "Weight") {}

// With the initial values the maxima become 25, 1.5 and 2 and the weight 15. A percentage above
// 100 goes beyond full scale, as nothing limits it here.
void CAeroFreeCam::applyPercentages() {
    pcInput[Throttle].dMaximum = percentOf(dTopSpeedPercentage, dMaxTopSpeed);
    pcInput[Elevate].dMaximum = percentOf(dElevationSpeedPercentage, dMaxElevationSpeed);
    pcInput[Turn].dMaximum = percentOf(dTurnSpeedPercentage, dMaxTurnSpeed);
    pcParam[Mass].dValue = percentOf(dWeightPercentage, dMaxWeight);
}

double CAeroFreeCam::drawRandom() {
    // Converted to int before the subtraction, so that a draw of 0 gives -0.5 and one of 9999
    // gives 0.4999.
    const int draw = static_cast<int>(cRandom.next() % 10000);
    return (draw - 5000) / 10000.0;
}

void CAeroFreeCam::fnFilterInputValues(double dt) {
    filterInputs(dt, [this] { return drawRandom(); });
}

void CAeroFreeCam::fnMoveCamOneStep(double dt) {
    beginStep();
    fnCalcNewTransRotVelocities(dt);
    fnApplyFeatures(dt);
    fnApplyBreaks(dt);
    fnApplyBooster(dt);
    finishStep(dt);
}

void CAeroFreeCam::fnApplyFeatures(double dt) {
    if (regulatorActs()) {
        regulate(dt);
    } else if (!bFirstStep) {
        // While the regulator rests, its memory follows the orientation, so that it later starts
        // from the current attitude and not from an old one. The first step leaves the memory as
        // it was loaded.
        qRegulatorFilterMem = qTransCam.rotation;
    }
    applyTurbulence(dt);
    shake(dt);
}

void CAeroFreeCam::regulate(double dt) {
    const double k = pcInput[HorizontalRegulator].responseFactor();
    Quat<double> level = levelOrientation();
    // Two filters in a row: the memory moves toward level, then the orientation moves toward the
    // memory just updated, which softens the onset.
    CFilter::fnApplyLPFilterNew(qRegulatorFilterMem, level, k, 0, dt);
    CFilter::fnApplyLPFilterNew(qTransCam.rotation, qRegulatorFilterMem, k, 0, dt);
}

void CAeroFreeCam::shake(double dt) {
    const double amplitude = shakerAmplitude(dt);
    // Separate statements fix the order of the draws; as constructor arguments they could be
    // evaluated in any order, and the same seed could shake differently.
    const double wx = drawRandom();
    const double wy = drawRandom();
    const double wz = drawRandom();
    vAngVel += toWorld(Vector3<double>(wx, wy, wz) * amplitude);
}

} // namespace kiv::mrl::addon
