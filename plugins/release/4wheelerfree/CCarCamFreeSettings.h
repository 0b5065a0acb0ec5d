#pragma once

#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <array>

namespace kiv::mrl::addon {

// The free four-wheeler's parameters: the panel's percentages and their full-scale values, the
// values saved with the tool, the rig geometry a recording start measures and the gravity helper's
// direction the frame refreshes. A motion reset leaves them alone; the booster changes the springs
// and dampers during a take and puts them back.
struct CCarCamFreeSettings {
    double dLandingSkiddingFactor = 0.05;
    double dBoosterStiffnessMult = 0.3;
    // The external force in the car frame: its direction and where it acts.
    util::Vector3<double> vExtForceDir{1, -1, 1};
    util::Vector3<double> vExtForcePoint{0, 1, 0};
    double dForceOffset = 0;
    double dScaleRelMaxJumpVelocity = 10.0;
    double dLandingNeutralizer = 0.8;
    double dHorizontalRestoringFactor = 0.05;
    bool bAutonomousMode = false;
    double dSkiddingOffset = 0;
    double dGravelShakeOffset = 0.5;
    double dSkiddingReleaseThresh = 0.5;
    // Saved and keyed; the motion never reads it.
    double fSkidWantedGasPedalValue = 0;
    double fRelMaxBumperLen = 0.2;
    double dMaximumForwardTiltAngle = 0.06;
    double dMaximumSideTiltAngle = 0.07;

    // Full-scale values: the parameters at 100 %.
    double dMaxStiffnessFront = 20000;
    double dMaxStiffnessBack = 20000;
    double dMaxDampingFront = 2000;
    double dMaxDampingBack = 2000;
    double dMaxMass = 20;
    double dMaxTopSpeed = 30;
    double dMaxBrakeForce = 0.4;
    double dMaxAcceleration = 0.1;
    // Degrees.
    double dMaxSteeringAngle = 40;
    double dSuspensionValue = 10;
    double dMassPercentage = 10;
    double dAccelerationPercentage = 10;
    double dTopSpeedPercentage = 10;
    double dBrakeForcePercentage = 10;

    bool bGravityOn = false;
    // The gravity helper's direction and orientation, world; refreshed every frame.
    util::Vector3<double> vGravityDir{0, -1, 0};
    util::Quat<double> qGravity;
    double fGravity = 0.1;
    double dVelRelMaxSteeringChangeVel = 2.0;
    double dBurnoutShake = 1.0;
    double dBurnoutTiltForce = 1.0;
    double dBurnoutFadeoutFactor = 0.99;
    double dSpeedDependentTurnRadiusReductionFactor = 0.4;
    double dSkidBrakeReleaseRespFact = 0.4;
    double dSkidRecoveryRespFact = 0.02;
    // Shifts the turning pivot, in half car lengths.
    double dTurnPivotOffset = 0;
    double dSpareBodyParam = 30;
    double dBodyHeight = 0.18;
    double dBodyScaleY = 1.002;
    double dBodyScaleX = 1.361;
    // The car length L, the unit of the speed.
    double dVehicleLength = 3.522;
    // Per wheel (front left, front right, rear left, rear right): radius, longitudinal offset z
    // (front negative) and lateral offset x (left negative), in the car frame.
    std::array<util::Vector3<double>, 4> pvWheelAttach = {{
        {0.28, -1.014, -0.642},
        {0.28, -1.014, 0.642},
        {0.28, 1.112, -0.642},
        {0.28, 1.112, 0.642},
    }};
    double dSuspReservedA = 1e16;
    double dSuspReservedB = 1e9;
    double fMass = 2;
    double fStiffnessFront = 2000;
    double fDampingFront = 200;
    double fStiffnessBack = 2000;
    double fDampingBack = 200;
    double dSuspReservedC = 0;
    double dGravelRespFact = 0.75;
};

} // namespace kiv::mrl::addon
