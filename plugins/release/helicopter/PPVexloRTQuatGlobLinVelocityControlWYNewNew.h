#pragma once

#include "common/RandomSource.h"
#include "helicopter/PP3Vector.h"
#include "helicopter/PP3x3Matrix.h"
#include "helicopter/PPQuat.h"
#include "helicopter/PPVexloBase.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl::addon {

// The helicopter's autopilot: a discrete linear-quadratic regulator on a 12-state model of a box
// lifted by four thrusters, working in its own frame (X forward, Y left, Z up). Each step takes the
// wanted speeds, altitude and heading with the measured state and leaves four thrusts, scaled from
// the 1000 kg design model to dMass, in adEngineForce.
class PPVexloRTQuatGlobLinVelocityControlWYNewNew : public PPVexloBase {
public:
    PPVexloRTQuatGlobLinVelocityControlWYNewNew();
    PPVexloRTQuatGlobLinVelocityControlWYNewNew(double a, double b, double c);

    void fnInitialize(double a, double b, double c) override;
    // The unwrapped azimuth from (x0, y0) to (x1, y1), kept when the target is nearer than dMinDist.
    double ZRadsToTarget(double x0, double y0, double x1, double y1, double dMinDist) override;
    // A gust of random length and strength: magnitude^dExponent times dAmplitude.
    double GetTurbForce(double dAmplitude, double dExponent, double) override;
    // Kept for the interface; the working step is the overload below.
    void fnCalcEngineForces(double, double, double, double, PPMatrix&) override {}
    // One step; dPosFilter above 0 lets the position reference lag (position hold).
    void fnCalcEngineForces(double dForwardSpeed, double dSideSpeed, double dAltitude, double dHeading,
                            kiv::util::Vector3<double> vPos, kiv::util::Vector3<double> vVel,
                            kiv::util::Vector3<double> vAngVel, kiv::util::Quat<double> qAtt,
                            double dPosFilter);

    // Model functions of the design model.
    double PPfnVX(double qx, double qy, double qz, double qw, double f) const;
    double PPfnVY(double qx, double qy, double qz, double qw, double f) const;
    double PPfnVZ(double qx, double qy, double qz, double qw, double f) const;
    static double PPfn_dQX(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPfn_dQY(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPfn_dQZ(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPfn_dQW(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double ATs11(double qx, double qy, double qz, double qw);
    static double ATs12(double qx, double qy, double qz, double qw);
    static double ATs13(double qx, double qy, double qz, double qw);
    static double ATs21(double qx, double qy, double qz, double qw);
    static double ATs22(double qx, double qy, double qz, double qw);
    static double ATs23(double qx, double qy, double qz, double qw);
    static double ATs31(double qx, double qy, double qz, double qw);
    static double ATs32(double qx, double qy, double qz, double qw);
    static double ATs33(double qx, double qy, double qz, double qw);
    static double PPfnWx(double qx, double qy, double qz, double qw, PPMatrix m);
    static double PPfnWy(double qx, double qy, double qz, double qw, PPMatrix m);
    static double PPfnWz(double qx, double qy, double qz, double qw, PPMatrix m);

    // Numerical derivatives: central differences refined by Richardson extrapolation.
    static double PPDer(double h, double fPlus, double fMinus);
    // Extrapolates the table's last row; 100000 while the table has a single row.
    static double fnIncreaseOneRichardsonStep(PPMatrix& t);
    double PPderFnVXqx(double qx, double qy, double qz, double qw, double f) const;
    double PPderFnVXqz(double qx, double qy, double qz, double qw, double f) const;
    double PPderFnVYqx(double qx, double qy, double qz, double qw, double f) const;
    double PPderFnVYqz(double qx, double qy, double qz, double qw, double f) const;
    double PPderFnVZqx(double qx, double qy, double qz, double qw, double f) const;
    double PPderFnVZqz(double qx, double qy, double qz, double qw, double f) const;
    static double PPderFnQXqx(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPderFnQXqz(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPderFnQXwx(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPderFnQXwy(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPderFnQXwz(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPderFnQYwx(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPderFnQYwy(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPderFnQYwz(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPderFnQZqx(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPderFnQZqz(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPderFnQZwx(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPderFnQZwy(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPderFnQZwz(double qx, double qy, double qz, double qw, double wx, double wy, double wz);
    static double PPderFnWXqx(double qx, double qy, double qz, double qw, const PPMatrix& m);
    static double PPderFnWXqz(double qx, double qy, double qz, double qw, const PPMatrix& m);
    static double PPderFnWYqx(double qx, double qy, double qz, double qw, const PPMatrix& m);
    static double PPderFnWYqz(double qx, double qy, double qz, double qw, const PPMatrix& m);
    static double PPderFnWZqx(double qx, double qy, double qz, double qw, const PPMatrix& m);
    static double PPderFnWZqz(double qx, double qy, double qz, double qw, const PPMatrix& m);

    // The body-frame position, velocity and angular velocity of the last step.
    PP3Vector vBodyPosition;
    PP3Vector vBodyVelocity;
    PP3Vector vBodyAngVel;
    // The heading, unwrapped (integrated yaw rate), radians.
    double fAbsZAng = 0.0;

private:
    void fnInitializeRegulator();
    void fnUpdateGains(const PPQuat& tilt, const PP3Vector& levelledAngVel);
    // One Riccati iteration; returns how much the solution changed.
    double fnRiccatiIteration();
    void fnRateLimitReferences();

    // Copied at every gain update and used until the next one.
    double dUsedTimeStep = 0.0;
    double dUsedMass = 0.0;
    double dUsedGravity = 0.0;
    double adUsedRefRateTime[4] = {};
    // The design model's step.
    double dModelStep = 0.0;

    double adInitArgs[3] = {};

    // Azimuth tracker.
    bool bFirstAzimuth = true;
    double dLastAzimuth = 0.0;
    int nAzimuthTurns = 0;

    // Gust generator: the controller's own, drawing from its own source.
    RandomSource cGustSource;
    bool bNewGust = true;
    int nGustCallsLeft = 0;
    double dGustAmplitude = 0.0;
    double dGustMagnitude = 0.0;
};

} // namespace kiv::mrl::addon
