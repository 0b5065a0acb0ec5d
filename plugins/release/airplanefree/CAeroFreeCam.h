#pragma once

#include "airplane/AirplaneFlight.h"
#include "common/RandomSource.h"

namespace kiv::mrl::addon {

// The free airplane's kinematic flight model: the shared flight with the inputs ordered for four
// controls, the instance's own random numbers for the wind and an unfiltered shaker, a plain
// low-pass regulator, and the maxima and weight set as percentages of full-scale values.
class CAeroFreeCam : public AirplaneFlight {
public:
    using CInput = AirplaneInput;
    using CParam = AirplaneParam;
    enum Input {
        Throttle,
        Elevate,
        Turn,
        AirBrake,
        SidewaysSpeed,
        VerticalSpeed,
        Rudder,
        HorizontalRegulator,
        TurbulenceAmplitude,
        ShakerAmplitude,
        AfterBurner
    };

    double dTopSpeedPercentage = 10;
    double dWeightPercentage = 10;
    double dElevationSpeedPercentage = 10;
    double dTurnSpeedPercentage = 10;
    double dMaxTopSpeed = 250;
    double dMaxWeight = 150;
    double dMaxElevationSpeed = 15;
    double dMaxTurnSpeed = 20;

    // The wind and the shaker draw from it; the tool restarts it from its saved seed at every start.
    RandomSource cRandom;

    CAeroFreeCam();

    // Sets the "Throttle", "Elevate (Up/Down)" and "Turn (Right/Left)" maxima and the "Weight" from
    // the four percentages of their full-scale values.
    void applyPercentages();

    void fnFilterInputValues(double dt);
    void fnMoveCamOneStep(double dt);
    void fnApplyFeatures(double dt);

private:
    // A value from -0.5 to 0.4999.
    double drawRandom();
    void regulate(double dt);
    void shake(double dt);
};

} // namespace kiv::mrl::addon
