#pragma once

#include "common/InnerSteps.h"
#include "common/RandomSource.h"
#include "helicopter/PPVexloRTQuatGlobLinVelocityControlWYNewNew.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <cstdint>
#include <string>

namespace kiv::mrl::addon {

// The helicopter's flight model: six filtered pilot inputs and a random wind become targets for the
// flight controller, whose four thrusts lift a rigid box against gravity and quadratic drag,
// integrated in explicit Euler steps. Scene frame: Y up, nose toward -Z, right toward +X; velocities
// and the controller's quantities are unscaled (the scene's divided by the relative scale).
class CHeliCam {
public:
    struct CInput {
        bool bAcceptsBinary = false;
        std::string sName;
        // Written once per frame; the wind and the turbulence offset are added to it in place.
        double dValue = 0.0;
        double dFiltered = 0.0;
        double dFilterMem = 0.0;
        double dResponseFactor = 0.0;
        double dSmoothedResponseFactor = 0.0;
        double dFilterParam = 1.0;
        double dMaximum = 0.0;
    };

    struct CState {
        kiv::util::Vector3<double> vPosition;
        kiv::util::Quat<double> qOrientation;
        CState* pcNext = nullptr;
        CState* pcPrevious = nullptr;
    };

    struct CBoundedValue {
        std::string sName;
        double dValue = 1.0;
        double dMin = 0.0;
        double dMax = 0.0;
    };

    static constexpr int inputCount = 6;
    enum InputIndex { forwardSpeed, rightSpeed, upSpeed, yawSpeed, brakeAll, windStrength };

    CHeliCam();
    // The ring of states links into the object itself.
    CHeliCam(const CHeliCam&) = delete;
    CHeliCam& operator=(const CHeliCam&) = delete;

    void fnResetFilteredInputValues();
    // Recording start from the body poses at t, t - dt and t - 2 dt and the 15 saved start values:
    // the inputs' filtered values and first stages, fWantedY, fWantedAngY and the heading. The wind
    // restarts from the tool's seed and the start frame, so a take re-simulates exactly.
    void fnInitializeCameraDynamics(kiv::util::QTransform<double> q0, kiv::util::QTransform<double> q1,
                                    kiv::util::QTransform<double> q2, const double* v, double dt,
                                    std::uint32_t windSeed, std::int64_t startFrame);
    void fnFilterInputValues(double dt);
    void fnMoveCamOneStep(double frameStep, double dt);
    void fnCalculateControlForces(double dt);
    void fnCalcNewState(double dt);
    // Hooks of every step that add nothing to this model.
    void fnUpdateVexloParameters() {}
    void fnApplyFeatures(double) {}
    void fnApplyBreaks(double) {}
    void fnApplyExtraForcesAndMoments(double) {}
    // One frame after the inputs' raw values are written: the inner steps of about dSubStep.
    InnerSteps fnRunFrame(double frameStep);

    // The relative scale as the model uses it, held within its bounds.
    double fnRelativeScale() const;

    double fWantedY = 0.0;
    double fWantedAngY = 0.0;
    CState acStates[3];
    CState* pcStateCurrent = nullptr;
    CState* pcStateNext = nullptr;
    kiv::util::Vector3<double> vPosition;
    kiv::util::Quat<double> qOrientation;
    kiv::util::Vector3<double> vAngVel;
    kiv::util::Vector3<double> vVel;
    kiv::util::Vector3<double> vCmdVel;
    kiv::util::Vector3<double> vCmdAngVel;
    double dSubStep = 0.013;
    double dAirResistanceForceMult = 0.003;
    double dTurbulenceOffset = 0.0;
    double dTurbulenceIrregularity = 0.01;
    double adWind[4] = {};
    double dMainRotorSpeed = 75;
    double dTailRotorSpeed = 75;
    PPVexloRTQuatGlobLinVelocityControlWYNewNew ppHelicopterRT;
    CInput pcInput[inputCount];
    CBoundedValue cRelativeScale{"Relative Scale", 1.0, 1e-8, 1e16};

private:
    // The product of five draws from -1 to 1: mostly small, now and then a gust.
    double fnGustDraw();
    // The wind filters' factor: the irregularity held to what a filter keeps stable.
    double gustFactor() const;
    // Moves the three wind terms toward new gusts; returns the yaw term's target.
    double fnDrawWind(double dt);
    // One controller step from the present commands and state, handed over in the controller's frame.
    void fnCallController(double positionFilter);
    void fnStoreState(const kiv::util::QTransform<double>& pose);

    RandomSource cWindSource;
};

} // namespace kiv::mrl::addon
