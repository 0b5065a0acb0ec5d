#pragma once

#include <array>
#include <cstdint>

namespace kiv::mrl::addon {

// Radius and mounting point of one wheel in the car frame: z along the car (front toward -z),
// x across it (left wheels negative).
struct CWheelGeometry {
    double radius;
    double z;
    double x;
};

// The vehicle model's parameters: what the user sets in the tool's panel, the values saved with
// the tool without a panel entry, and the rig geometry that a recording start measures. A motion
// reset leaves all of them alone; only the booster and the burnout change some of them during a
// take, and they restore them.
struct CCarCamSettings {
    double dLandingSkiddingFactor = 0.05;
    double dBoosterStiffnessMult = 0.3;
    double dForceOffset = 0;
    double dScaleRelMaxJumpVelocity = 10.0;
    double dLandingNeutralizer = 0.8;
    double dHorizontalRestoringFactor = 0.05;
    bool bAutonomousMode = false;
    double dSkiddingOffset = 0;
    double dGravelShakeOffset = 0.5;
    double dSkiddingReleaseThresh = 0.04;
    bool bUseReverseAsAbsBrake = true;
    double dGasPedalMaxRateOfChange = 2.0;
    double fRelMaxBumperLen = 0.5;
    double dMaximumForwardTiltAngle = 0.06;
    double dMaximumSideTiltAngle = 0.07;
    bool bGroundReleaseOn = true;
    bool bGravityOn = false;
    double fGravity = 1.0;
    double dJumpGravity = 9.81;
    double dVelRelMaxSteeringChangeVel = 2.0;
    double dBurnoutShake = 0.2;
    double dBurnoutTiltForce = 1.0;
    double dBurnoutFadeoutFactor = 0.99;
    double dSpeedDependentTurnRadiusReductionFactor = 0.2;
    double dSteeringNoise = 0;
    double dSkidBrakeRotBrakeMult = 1.0;
    double dWorldAvoidanceSphereRadius = 0;
    std::int32_t iRandomSeedAdder = 0;
    double dSkidBrakeStopFactor = 1.0;
    double dSkiddingReleaseRespFact = 1.0;
    // Where the car turns about, relative to the back axle; above zero all four wheels steer.
    double dRelTurnBase = 0;

    // Rig geometry: distance from the car reference point up to the body node, the body's scale
    // along y, x and z (z, the length L, scales most of the model), and the four wheels
    // (front left, front right, back left, back right).
    double dBodyOffset = 0.15;
    double dBodyHeight = 1.002;
    double dBodyWidth = 1.361;
    double dBodyLength = 3.522;
    std::array<CWheelGeometry, 4> vWheelGeom = {{
        {0.26, -1.05, -0.64},
        {0.26, -1.05, 0.64},
        {0.26, 1.044, -0.64},
        {0.26, 1.044, 0.64},
    }};

    double dMassMult = 2.0;
    double fStiffnessFront = 2000;
    double fDampingFront = 200;
    double fStiffnessBack = 2000;
    double fDampingBack = 200;
    // The suspension settings as the recording began; the booster scales the live ones from
    // these and puts them back.
    double fStiffnessFrontStart = 2000;
    double fStiffnessBackStart = 2000;
    double fDampingFrontStart = 200;
    double fDampingBackStart = 200;
    double dGravelRoughness = 0.9;
    // Saved and restored with the tool; nothing else reads them.
    double dReservedA = 30;
    double dReservedB = 1e16;
    double dReservedC = 1e9;
    double dReservedD = 0;
    double dWheelRadiusMult = 0.95;
};

} // namespace kiv::mrl::addon
