#pragma once

#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <array>
#include <cstdint>

namespace kiv::mrl::addon {

// The sprung body relative to the car frame: heave, its rate, pitch, roll and their rates.
struct CCarFreeBody {
    double fRelYPos = 0;
    double fRelYVel = 0;
    double fRelXAng = 0;
    double fRelZAng = 0;
    double fRelXAngVel = 0;
    double fRelZAngVel = 0;
};

// One wheel. The wheel node writes the ground contact (fBottomTravel, vGroundNormal,
// fWheelGroundNormalDiff, bInAir); the model writes the rest.
struct CCarFreeWheel {
    double fBottomTravel = 0;
    util::Vector3<double> vGroundNormal;
    double fSuspForce = 0;
    util::Vector3<double> vCenter;
    util::Quat<double> qRotation;
    util::Vector3<double> vCenterPrev;
    util::Vector3<double> vRelPos;
    util::Vector3<double> vBottom;
    util::Vector3<double> vBottomPrev;
    // Suspension deflection from rest (positive extended), now and one sub-step earlier.
    double fSuspZeroDiff = 0;
    double fSuspZeroDiff_prev = 0;
    // Spin angle, kept within (-2π, 2π), and the spin gathered in this frame.
    double pfTotalPitch = 0;
    double fPitchIncrement = 0;
    double fSteerAngle = 0;
    double fSteerAnglePrev = 0;
    util::Quat<double> qSteer;
    double fGravelOffset = 0;
    double fGravelOffsetTarget = 0;
    double fWheelGroundNormalDiff = 0;
    bool bInAir = false;
};

// Everything the free four-wheeler's motion changes, at its construction values: a reset assigns
// a new one, so that nothing of a take's motion leaks into the next.
struct CCarCamFreeMotionState {
    double fCarLocalYawIncr = 0;
    // Pitch angular acceleration (x), heave acceleration (y), roll angular acceleration (z).
    util::Vector3<double> vAcceleration;
    util::Vector3<double> vTargetPosIncr;
    double dWantedSkiddingValue = 1.0;
    bool bBoosterOn = false;
    util::Vector3<double> vSkidBrakePosIncr;
    double dSkidBrakeLocalYawIncr = 0;
    util::Vector3<double> vSkidBrakeVel;
    util::Vector3<double> vSkidBrakeRotVel;
    bool bSkidBreakingOn = false;
    bool bSkidBrakeReady = true;
    double dSkidBrakeSavedRespFact = 0;
    bool bLandingFrame = false;
    bool bAllWheelsInAir = false;
    bool bBurnoutOff = true;
    double dSavedTurnRespFact = 1.0;
    double dBurnoutRandom = 0;
    double dInputFilterMem = 0;
    double dGasPedalInputFilterMem = 0;
    bool bSkiddingOn = false;
    bool bSkiddingInputOff = true;
    std::int32_t iSkidBrakeMoveSign = 1;
    std::int32_t iSkidBrakeSteerSign = 1;
    double dSteeringInputPrev = 0;
    double dSavedStiffnessFront = 0;
    double dSavedStiffnessBack = 0;
    double dSavedDampingFront = 0;
    double dSavedDampingBack = 0;
    bool bCarInTheAir = false;
    bool bCarOnGround = true;
    util::QTransform<double> qTransCarAbsIncr;
    util::QTransform<double> qTransCarAbsIncrPrev;
    util::QTransform<double> qTransCarPrev;
    util::Quat<double> qGravityFilterMem;
    bool bBoostStiffnessApplied = false;
    util::Vector3<double> vBodyRelPos;
    util::Quat<double> qBodyRel;
    util::QTransform<double> qTransBody;
    CCarFreeBody cCarBody;
    std::array<CCarFreeWheel, 4> pcWheel;
    util::QTransform<double> qTransCar;
    util::Vector3<double> vAccelerationAbs;
    util::Vector3<double> vAccelerationLocal;
    double fSpeed = 0;
    double fSteerAngleClamped = 0;
    double fFrontEndZ = -1.014;
    double dAbsBrakeStartSpeed = 0;
    bool bAbsBrakeReady = true;
};

} // namespace kiv::mrl::addon
