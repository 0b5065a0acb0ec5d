#pragma once

#include "airplane/AirplaneFlight.h"

#include <cstdint>

namespace kiv::mrl::addon {

// The extended airplane's kinematic flight model: the shared flight with repeatable noise for the
// wind and a smoothed shaker, and a horizontal regulator whose turning rate is limited and whose
// release lets the steering carry on the last regulated rotation.
class CAeroCam : public AirplaneFlight {
public:
    using CInput = AirplaneInput;
    using CParam = AirplaneParam;
    enum Input {
        ForwardSpeed,
        SidewaysSpeed,
        VerticalSpeed,
        Rudder,
        Elevator,
        Aileron,
        HorizontalRegulator,
        TurbulenceAmplitude,
        ShakerAmplitude,
        BrakeAll,
        AfterBurner
    };

    // Where the wind's and the shaker's noise sequences start at every recording start.
    static constexpr std::uint32_t firstWindNoiseIndex = 10000;
    static constexpr std::uint32_t firstShakerNoiseIndex = 100000;

    util::QTransform<double> qTransCamPrev;
    bool bRegulatorWasActive = false;
    std::uint32_t iWindNoiseIndex = firstWindNoiseIndex;
    std::uint32_t iShakerNoiseIndex = firstShakerNoiseIndex;
    util::Vector3<double> vRandFiltered;
    double dShakerAmplitudeRespFact = 0.5;

    CAeroCam();

    // A repeatable value in -0.5 to 0.5 for the index.
    static double noise(std::uint32_t n);

    // A new run also forgets a regulator release still pending.
    void fnInitializeCameraDynamics(const util::QTransform<double>& now, const util::QTransform<double>& prev,
                                    const util::QTransform<double>& prev2,
                                    const std::array<double, filterMemCount>& filterMems,
                                    const util::Vector3<double>& accelerationMem, double initialVelocity,
                                    const util::Quat<double>& regulatorMem, std::uint32_t turbulenceStep);
    void fnFilterInputValues(double dt);
    void fnMoveCamOneStep(double dt);
    void fnApplyFeatures(double dt);

private:
    void regulate(double dt);
    void releaseRegulator(double dt);
    void shake(double dt);
};

} // namespace kiv::mrl::addon
