#pragma once

#include "common/RandomSource.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <string>

namespace kiv::mrl::addon {

// The missile's flight: launched from a launcher whose velocity and spin it inherits and loses, it
// coasts and sinks until ignition, then speeds up toward its maximum, turns toward the target at a
// limited rate with inertia, shakes in filtered turbulence and finishes when it enters the unit
// sphere of the target's frame. No scene access: the tool hands in poses and the target's matrix.
// Forward is local −z, up local +y; speeds are per unit of the missile's z scale.
class CMissile {
public:
    using Vector3 = util::Vector3<double>;
    using Quat = util::Quat<double>;
    using Matrix = util::Matrix<double>;
    using QTransform = util::QTransform<double>;

    // The tool's only input, "Fire Missile", as every tool keeps an input.
    struct Input {
        bool bBinary = true;
        std::string sName = "Fire Missile";
        double dValue = 0;
        double dFilteredValue = 0;
        double dFilterMemory = 0;
        double dResponseFactor = 1.0;
        double dResponseFactor2 = 1.0;
        double dMaximum = 1.0;
    };

    // Starts a flight from the launch pose with the pose one step earlier and the inertia vector;
    // the target matrix must already hold the target's transform.
    void fnInitializeDynamics(QTransform launch, QTransform previous, const Vector3& inertia, double dt);
    // Returns every flight value to a new missile's, the settings kept. A launch leaves the
    // target's axial offset and position of the last step, the turbulence stages and the input
    // filter as the previous flight left them; a take starts from here so that it depends only on
    // its start and the saved state, not on the takes before it.
    void resetFlightState();
    // Advances the flight by one step of dt seconds.
    void fnMoveOneStep(double dt);
    // Advances the turbulence filters with new draws from the random source and shakes the heading.
    void fnApplyTurbulence(double dt, RandomSource& random);
    // Shakes the heading by a turbulence output recorded earlier instead of drawing.
    void applyTurbulenceOutput(const Vector3& output);
    // The fire input's two low-pass stages; nothing reads their output.
    void fnFilterInputValues(double dt);

    // The propulsion speed of the ignited step n, held to [0, the scaled maximum]: "Acceleration"
    // at or below 1 would otherwise give a falling, negative or infinite speed.
    double propulsion(int n, double dt) const;
    // The length of the missile node's z axis in the world, never taken as negative.
    double zScale() const;

    bool bGuidedMissileMode = true;
    bool bAddInitVelToMaxSpeed = false;
    bool bQuitWhenTargetMissed = false;
    double dInitialForwardVelocity = 0;
    double dInitialUpwardsVelocity = 0;
    double timeToIgnite = 0.2;
    double maxSpeed = 25;
    double acc = 10;
    double dAccelerationFrames = 30;
    double redFact = 0.5;
    double g = 3.0;
    double timeToCompForG = 0.4;
    double correction = 0.15;
    double dCorrectionLimiter = 1.0;
    double dTargetVelCompensation = 0;
    double dTimeToStartFollowingAfterIgnition = 0;
    double dInertialRespFact = 0.8;
    double dVirtualMass = 1.0;
    double dTurbulenceStrength = 0.05;
    double dTurbulenceRoughness = 0.01;
    double hitDistance = 3.0;
    double dShakeOffset = 0;
    double dTurbulenceOffset = 0;
    double dWindStrength = 0;
    bool bAutonomousMode = false;
    Vector3 vScale{1, 1, 1};
    Vector3 vPosition{0, 0, 0};
    Quat qOrientation{0, 0, 0, 1};
    Matrix mTargetWorld;
    double dDistanceToTarget = 1e6;
    double dTargetLocalZ = 1e6;
    double dPrevTargetLocalZ = -1e8;
    bool bTargetMissed = false;
    bool bTargetHit = false;
    int iStepCounter = 0;
    double dAddedMaxSpeed = 0;
    Vector3 vAccelerationMem{0, 0, 0};
    Vector3 vTurbulenceOutput{0, 0, 0};
    Vector3 vTurbulenceMem{0, 0, 0};
    Vector3 vInitialVelocity{0, 0, 0};
    double dSpinRate = 0;
    Vector3 vSpinAxis{0, 1, 0};
    double dDecay = 0;
    double dPropulsion = 0;
    Vector3 vPrevTarget{0, 0, 0};
    Vector3 vTargetLocal{0, 0, 0};
    Vector3 vPrevTargetLocal{0, 0, 0};
    Vector3 vPrevPosition{0, 0, 0};
    Quat qPrevOrientation{0, 0, 0, 1};
    Input input;

private:
    // Turns the heading toward the aim point; F is the forward axis at the step's start.
    void guide(const Vector3& forward, double dt);
    bool entersTarget() const;
    void rotate(const Vector3& unitAxis, double angle);
};

} // namespace kiv::mrl::addon
