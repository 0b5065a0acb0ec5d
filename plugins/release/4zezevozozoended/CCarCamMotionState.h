#pragma once

#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <array>
#include <cstdint>

namespace kiv::mrl::addon {

// The sprung body relative to the car: heave (y), pitch (x angle) and roll (z angle) with their
// rates and the accelerations of the previous inner step, and the poses derived from them.
struct CCarBody {
    double fRelYPos = 0;
    double fRelYVel = 0;
    double fRelXAng = 0;
    double fRelXAngVel = 0;
    double fRelZAng = 0;
    double fRelZAngVel = 0;
    double dBodyYAcc = 0;
    double dBodyXAngAcc = 0;
    double dBodyZAngAcc = 0;
    kiv::util::Quat<double> qBodyRel;
    kiv::util::Quat<double> qBody;
    kiv::util::Vector3<double> vBodyPos;
    // Body position minus car position, in the car frame.
    kiv::util::Vector3<double> vBodyOffsetLocal;
};

// One wheel's state. The wheel node's ground test writes dTravel, dGroundHeight, bInTheAir and
// the contact; the model writes the rest.
struct CWheel {
    // How far the wheel moved along the ground in the last frame.
    double dTravel = 0;
    double dSuspForce = 0;
    double dSuspIntegral = 0;
    kiv::util::Vector3<double> vWorldPos;
    kiv::util::Quat<double> qWorld;
    kiv::util::Vector3<double> vWorldPosPrev;
    kiv::util::Vector3<double> vLocalPos;
    // The wheel's lowest point, world.
    kiv::util::Vector3<double> vGroundPoint;
    kiv::util::Vector3<double> vGroundPointPrev;
    // Spring compression now and one inner step earlier.
    double fSuspZeroDiff = 0;
    double fSuspZeroDiff_prev = 0;
    // Rolling angle, kept within (-2π, 2π), and what this frame adds to it.
    double pfTotalPitch = 0;
    double dPitchIncr = 0;
    // Steering angle about the car's up axis, now and one inner step back.
    double dYaw = 0;
    double dYawPrev = 0;
    kiv::util::Quat<double> qYaw;
    double dGravelOffset = 0;
    double dGravelTarget = 0;
    // Height of the wheel centre above the ground base plane.
    double dGroundHeight = 0;
    bool bInTheAir = false;
    kiv::util::Vector3<double> vGroundNormal;
    kiv::util::Vector3<double> vGroundHitPoint;
};

// Everything a take advances. Construction values are those of a fresh model; resetting the
// motion state assigns a fresh instance of this part and nothing else.
struct CCarCamMotionState {
    double dInnerStepLen = 0.003;

    // Command: speed in units per second and the steering angle actually used.
    double dVelocity = 0;
    double dSteeringAngle = 0;
    // Longitudinal position of the turning centre over the turn base; -L / 2 once initialised.
    double dTurnCenterFactor = -1.05;

    // The car reference point and its orientation, world.
    kiv::util::Vector3<double> vPosition;
    kiv::util::Quat<double> qOrientation;
    // World translation and rotation of one inner step, the previous one, and the pose at the
    // start of the current inner step.
    kiv::util::QTransform<double> qTransCarAbsIncr;
    kiv::util::QTransform<double> qTransCarAbsIncrPrev;
    kiv::util::QTransform<double> qTransCarAbsPrev;
    double fCarLocalYawIncr = 0;
    kiv::util::Vector3<double> vTargetPosIncr;
    // How closely the translation follows its target; 1 is full grip.
    double dTractionResponse = 1.0;
    kiv::util::Vector3<double> vAccelerationWorld;
    kiv::util::Vector3<double> vAcceleration;

    CCarBody cCarBody;

    // The external force, in the body frame.
    kiv::util::Vector3<double> vExtForceDir{1, -1, 1};
    kiv::util::Vector3<double> vExtForceArm{0, 1, 0};

    bool bCarInTheAir = false;
    bool bInAirFeaturesOff = false;
    bool bJustLanded = false;
    bool bInAirFirstTime = true;
    kiv::util::Vector3<double> vGravityDir{0, -1, 0};
    // The orientation the car eases back to in the air, and the filter between.
    kiv::util::Quat<double> qAirTarget;
    kiv::util::Quat<double> qAirFilterMem;

    std::int32_t randomValue_burnout = 10000;
    double dBurnoutNoise = 0;
    bool bBurnoutIdle = true;
    double dSavedSteeringRespFact = 0;

    std::array<CWheel, 4> pcWheel;

    // Input filters.
    double dSteeringInputPrev = 0;
    double dInputFilterMem = 0;
    std::int32_t randomValue_steeringNoise = 100000;
    double dGasInputPrev = 0;
    double dGasPedalInputFilterMem = 0;

    // ABS brake, also driven by reverse gas.
    bool bIsReverseVelAbsBraking = false;
    double dPrevGasInput = 0;
    double dPrevGasFiltered = 0;
    bool bAbsFirstTime = true;
    double dAbsStartVel = 0;

    // Skid brake: released (bSkidFirstTime), held (both braking flags), then fading.
    bool bSkidFirstTime = true;
    bool bSkidBreakingOn = false;
    bool bSkidBreakingOnDisableFeatures = false;
    bool bSkidBrakeFading = false;
    kiv::util::Vector3<double> vSkidBrakeStartVel;
    kiv::util::Vector3<double> vSkidBrakeStartAngVel;
    std::int32_t iSkidBrakeSignA = 1;
    std::int32_t iSkidBrakeSignB = 1;
    kiv::util::Vector3<double> vSkidBrakePosIncr;
    double dSkidBrakeLocalYawIncr = 0;

    bool bSkiddingOn = false;
    bool bSkiddingReleased = true;
    bool bBoosterOn = false;
    bool bBoosterStiffened = false;
    std::int32_t randomValue_gravelShake = 1000;

    // Kept, recorded and saved for the tool object; no step of the model reads them.
    kiv::util::Vector3<double> vGroundBasePoint;
    kiv::util::Quat<double> qGroundBaseRot;
    double dAutoSteeringPrev = 0;
    double dSteeringFilt_prev = 0;
    double dSteeringFilt_prev2 = 0;
    double dGasFilt_prev = 0;
    double dGasFilt_prev2 = 0;
    bool bSkiddingLatch = false;
    double fSkidWantedGasPedalValue = 0;
    double dWantedSkiddingValue = 0;
};

} // namespace kiv::mrl::addon
