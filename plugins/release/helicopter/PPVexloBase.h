#pragma once

#include "helicopter/PPMatrix.h"

namespace kiv::mrl::addon {

// The flight controller's parameters and the work matrices of its regulator; the controller that
// derives from it fills them.
class PPVexloBase {
public:
    virtual void fnInitialize(double a, double b, double c) = 0;
    virtual double ZRadsToTarget(double x0, double y0, double x1, double y1, double dMinDist) = 0;
    virtual double GetTurbForce(double dAmplitude, double dExponent, double) = 0;
    virtual void fnCalcEngineForces(double, double, double, double, PPMatrix&) = 0;

    // Parameters, set to their defaults by fnInitialize.
    double dLength;
    double dWidth;
    double dHeight;
    double dInitialHeading;
    int nGainUpdatePeriod;
    double dTimeStep;
    double dMass;
    double dGravity;
    double adRefRateTime[4] = {};
    double dStateWeightScale;
    double dForwardSpeedWeight;
    double dSideSpeedWeight;
    double dAltitudeWeight;
    double dHeadingWeight;
    double dYawTorqueFactorA;
    double dYawTorqueFactorB;
    double dInputWeight;
    double dInputWeightFactor;
    double dModelStepFactor;
    double dThrustMax;
    double dThrustMin;

    bool bFirstCall = true;
    int nCallCount = 0;
    // Iterations of the last full Riccati solve before its closing one; 0 until the regulator's first
    // gain update after an initialisation.
    int nRiccatiIterations = 0;
    double adEngineForce[4] = {};

    PPMatrix vX;
    PPMatrix vRefTarget;
    PPMatrix vRef;
    PPMatrix mC;
    PPMatrix mA;
    PPMatrix mB;
    PPMatrix mQ;
    PPMatrix mR;
    PPMatrix mP;
    PPMatrix mPPrev;
    PPMatrix mK;
    PPMatrix mN;
    PPMatrix vU0;
    PPMatrix vU;

protected:
    PPVexloBase() = default;
    PPVexloBase(const PPVexloBase&) = default;
    PPVexloBase& operator=(const PPVexloBase&) = default;
    ~PPVexloBase() = default;
};

} // namespace kiv::mrl::addon
