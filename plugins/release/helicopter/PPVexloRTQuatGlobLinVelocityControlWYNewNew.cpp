/*
 * Turns speed, altitude and heading commands and the measured motion into four engine forces
 * through linear-quadratic state feedback. fnCalcEngineForces rotates the measurements, refreshes
 * the gains when due, limits how fast the references move and combines references, state and hover
 * thrust. fnUpdateGains rebuilds the linear model for the present tilt and rates and continues the
 * Riccati iteration held in mP, so gains depend on earlier calls. Gains are computed for
 * designMass, and the forces are scaled to the configured mass at the end. ZRadsToTarget and
 * GetTurbForce keep separate state between calls.
 */
#include "helicopter/PPVexloRTQuatGlobLinVelocityControlWYNewNew.h"

#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {
namespace {

constexpr double designMass = 1000.0;
// Equals designMass / 12, the factor in the inertia of a uniform box, so it has to change together
// with designMass.
constexpr double designInertiaFactor = 83.33333333333333;
constexpr double riccatiTolerance = 0.1;
constexpr int riccatiIterationLimit = 50;
constexpr double referenceRate = 25.0;
constexpr double tiltFloor = 1e-5;
using util::pi;

// The flag promises zeros off the diagonal, so callers may write diagonal entries only.
PPMatrix diagonalMatrix(int n) {
    PPMatrix m(n, n);
    m.MakeZeros();
    m.bDiagonal = true;
    return m;
}

PPMatrix symmetricScaledIdentity(int n, double k) {
    PPMatrix m = Eye(n);
    m.bSymmetric = true;
    return k * m;
}

PP3Vector toKit(const kiv::util::Vector3<double>& v) {
    return {v.x, v.y, v.z};
}

// Moves a reference toward its target by at most step, landing on the target once it reaches it.
double rateLimited(double reference, double target, double step) {
    if (target < reference) {
        return std::max(reference - step, target);
    }
    return std::min(reference + step, target);
}

} // namespace

PPVexloRTQuatGlobLinVelocityControlWYNewNew::PPVexloRTQuatGlobLinVelocityControlWYNewNew()
    : PPVexloRTQuatGlobLinVelocityControlWYNewNew(0, 0, 0) {}

PPVexloRTQuatGlobLinVelocityControlWYNewNew::PPVexloRTQuatGlobLinVelocityControlWYNewNew(double a, double b,
                                                                                         double c) {
    // A virtual call inside a constructor runs this class's version. It is needed here because
    // most base parameters have no initial value of their own.
    fnInitialize(a, b, c);
}

void PPVexloRTQuatGlobLinVelocityControlWYNewNew::fnInitialize(double a, double b, double c) {
    dLength = 1.64;
    dWidth = 0.93;
    dHeight = 0.73;
    dInitialHeading = 0.0;
    nGainUpdatePeriod = 1;
    dTimeStep = 0.013333333333333334;
    dMass = 2.0;
    dGravity = 9.81;
    adRefRateTime[0] = 1;
    adRefRateTime[1] = 0;
    adRefRateTime[2] = 0;
    adRefRateTime[3] = 3;
    dStateWeightScale = 600;
    dForwardSpeedWeight = 2500;
    dSideSpeedWeight = 5000;
    dAltitudeWeight = 1.5e9;
    dHeadingWeight = 1.55e9;
    dYawTorqueFactorA = 10;
    dYawTorqueFactorB = 10;
    dInputWeight = 3;
    dInputWeightFactor = 1.5;
    dModelStepFactor = 0.013333333333333334;
    dThrustMax = 35000;
    dThrustMin = -35000;

    // Only sizes are set here; the first fnCalcEngineForces call fills the model and the gains.
    vX.ChangeSize(12, 1);
    vRefTarget.ChangeSize(6, 1);
    vRef.ChangeSize(6, 1);
    mC.ChangeSize(12, 6);
    mA.ChangeSize(12, 12);
    mB.ChangeSize(12, 4);
    mQ.ChangeSize(12, 12);
    mR.ChangeSize(4, 4);
    mP.ChangeSize(12, 12);
    mPPrev.ChangeSize(12, 12);
    mK.ChangeSize(4, 12);
    mN.ChangeSize(4, 6);
    vU0.ChangeSize(4, 1);
    vU.ChangeSize(4, 1);

    // Makes the next fnCalcEngineForces call rebuild the regulator. Parameters changed between
    // this method and that call still take effect, because fnUpdateGains copies them.
    bFirstCall = true;
    nRiccatiIterations = 0;
    bFirstAzimuth = true;
    dLastAzimuth = 0.0;
    nAzimuthTurns = 0;
    adInitArgs[0] = a;
    adInitArgs[1] = b;
    adInitArgs[2] = c;
}

void PPVexloRTQuatGlobLinVelocityControlWYNewNew::fnCalcEngineForces(
    double dForwardSpeed, double dSideSpeed, double dAltitude, double dHeading,
    kiv::util::Vector3<double> vPos, kiv::util::Vector3<double> vVel, kiv::util::Vector3<double> vAngVel,
    kiv::util::Quat<double> qAtt, double dPosFilter) {
    vRefTarget(1, 1) = dAltitude;
    vRefTarget(2, 1) = dForwardSpeed;
    vRefTarget(3, 1) = dSideSpeed;
    vRefTarget(4, 1) = dHeading;
    // The position target trails the measured position instead of holding a fixed point. A
    // dPosFilter of 0 jumps to it at once, and 9 closes a tenth of the gap per call.
    vRefTarget(5, 1) += (vPos.x - vRefTarget(5, 1)) / (1 + dPosFilter);
    vRefTarget(6, 1) += (vPos.y - vRefTarget(6, 1)) / (1 + dPosFilter);

    PPQuat attitude{qAtt.x, qAtt.y, qAtt.z, qAtt.w};
    // Has to come before fnInverse, which is a true inverse only at unit length.
    attitude.fnNormalize();
    const PPQuat toBody = fnInverse(attitude);
    vBodyPosition = toBody * toKit(vPos);
    vBodyVelocity = toBody * toKit(vVel);
    vBodyAngVel = toBody * toKit(vAngVel);

    // Heading is integrated rather than read from the attitude, so it runs on past full turns. On
    // the first call fnInitializeRegulator replaces this sum with dInitialHeading.
    fAbsZAng += vBodyAngVel.z * dUsedTimeStep;

    // The global z axis seen in body axes; its horizontal length s is the sine of the lean angle.
    const PP3Vector vertical = attitude.fnMakeDirCosMatrix3x3().fnGetCol(2);
    const double s = std::sqrt(vertical.x * vertical.x + vertical.y * vertical.y);
    PPQuat tilt;
    PP3x3Matrix levelling;
    if (s > tiltFloor) {
        // asin covers only leans up to 90 degrees, so a negative z takes the other branch. A lean
        // of 120 degrees has asin(s) = 60 and theta = 240 degrees, the same turn as -120. The
        // tilt's z stays 0, so it carries no heading.
        const double theta = vertical.z < 0 ? std::asin(s) + pi : -std::asin(s);
        const double half = std::sin(theta / 2);
        tilt = {-vertical.y / s * half, vertical.x / s * half, 0.0, std::cos(theta / 2)};
        levelling = tilt.fnMakeDirCosMatrix3x3();
    }
    const PP3Vector levelledVelocity = levelling * vBodyVelocity;
    const PP3Vector levelledAngVel = levelling * vBodyAngVel;

    if (bFirstCall) {
        fnInitializeRegulator();
        fnUpdateGains(tilt, levelledAngVel);
    } else if (nCallCount % nGainUpdatePeriod == 0) {
        fnUpdateGains(tilt, levelledAngVel);
    }

    // Must follow the gain update, which sets the time step and rate times used in it.
    fnRateLimitReferences();

    // This order, counted from 1 in vX, is shared by mA, mB, mC and mQ: altitude 1, velocity 2 to
    // 4, angular velocity 5 to 7, tilt 8 and 9, heading 10, position 11 and 12. Changing it means
    // changing all of them.
    const double state[12] = {vPos.z,
                              levelledVelocity.x,
                              levelledVelocity.y,
                              levelledVelocity.z,
                              levelledAngVel.x,
                              levelledAngVel.y,
                              levelledAngVel.z,
                              tilt.x,
                              tilt.y,
                              fAbsZAng,
                              vPos.x,
                              vPos.y};
    for (int i = 1; i <= 12; ++i) {
        vX(i, 1) = state[i - 1];
    }
    // The two position references skip the rate limit, which handles entries 1 to 4 only.
    vRef(5, 1) = vRefTarget(5, 1);
    vRef(6, 1) = vRefTarget(6, 1);

    vU = mN * vRef - mK * vX + vU0;
    ++nCallCount;

    for (int j = 1; j <= 4; ++j) {
        // The limits apply at the design mass. With dMass = 2 the factor is 0.002, so 35000
        // becomes 70, and the hover input of 2452.5 becomes 4.905 per engine, a quarter of 2 *
        // 9.81.
        adEngineForce[j - 1] = std::clamp(vU(j, 1), dThrustMin, dThrustMax) * dUsedMass / designMass;
    }
}

void PPVexloRTQuatGlobLinVelocityControlWYNewNew::fnInitializeRegulator() {
    bFirstCall = false;
    fAbsZAng = dInitialHeading;
    vU.MakeZeros();
    // fnUpdateGains writes rows 2 to 7 only, so the zeros in the other rows come from here.
    mB.MakeZeros();
    mP = symmetricScaledIdentity(12, 1.0);
    // Differs from mP on purpose of the first comparison only; each iteration then stores its own
    // result here.
    mPPrev = symmetricScaledIdentity(12, 2.0);
    mC.MakeZeros();
    // The state that each reference drives: column 4 of mC, the heading, selects state 10.
    const int selected[6] = {1, 2, 3, 10, 11, 12};
    for (int j = 1; j <= 6; ++j) {
        mC(selected[j - 1], j) = 1.0;
    }
    // Supplies the ones on the diagonal, which fnUpdateGains never writes.
    mA.MakeEye();
    nCallCount = 0;
    for (int i = 1; i <= 4; ++i) {
        // References start at their targets, so the first call has no ramp.
        vRef(i, 1) = vRefTarget(i, 1);
    }
    // Every start solves the Riccati equation in full, so a take and its re-simulation fly with
    // the same gains whatever the object flew before.
    nRiccatiIterations = 0;
}

void PPVexloRTQuatGlobLinVelocityControlWYNewNew::fnUpdateGains(const PPQuat& tilt,
                                                                const PP3Vector& levelledAngVel) {
    dUsedMass = dMass;
    dUsedTimeStep = dTimeStep;
    dUsedGravity = dGravity;
    std::copy(std::begin(adRefRateTime), std::end(adRefRateTime), std::begin(adUsedRefRateTime));
    const double L = dLength, W = dWidth, H = dHeight;
    const double ixx = (W * W + H * H) * designInertiaFactor;
    const double iyy = (H * H + L * L) * designInertiaFactor;
    const double izz = (W * W + L * L) * designInertiaFactor;
    const double dt = dUsedTimeStep;
    // With the defaults this is 0.00444, a third of dt. Velocity, position and input terms use
    // delta, while the tilt and heading rows use dt.
    const double delta = 25 * dModelStepFactor * dt;
    dModelStep = delta;
    for (int j = 1; j <= 4; ++j) {
        vU0(j, 1) = designMass * dUsedGravity / 4;
    }

    // Only the six states that have a reference get a weight; vertical speed, angular rates and
    // tilt cost nothing by themselves.
    mQ = diagonalMatrix(12);
    mQ(1, 1) = dStateWeightScale * dAltitudeWeight;
    mQ(2, 2) = dStateWeightScale * dForwardSpeedWeight;
    mQ(3, 3) = dStateWeightScale * dSideSpeedWeight;
    mQ(10, 10) = dStateWeightScale * dHeadingWeight;
    mQ(11, 11) = mQ(12, 12) = dStateWeightScale * 1e6;
    mR = diagonalMatrix(4);
    for (int j = 1; j <= 4; ++j) {
        mR(j, j) = dInputWeight * dInputWeightFactor;
    }

    const double psi = fAbsZAng;
    const double qx = tilt.x, qy = tilt.y, qw = tilt.w;
    const PP3Vector& w = levelledAngVel;
    mA(1, 4) = delta;
    mA(2, 8) = mA(3, 9) = mA(8, 6) = mA(9, 5) = 0.0;
    mA(2, 9) = designMass * qw * delta;
    mA(3, 8) = -designMass * qw * delta;
    mA(4, 8) = -10 * qx * delta;
    mA(4, 9) = -10 * qy * delta;
    mA(8, 5) = qw * dt;
    mA(8, 7) = qy * dt;
    mA(8, 9) = w.z * dt;
    mA(9, 6) = qw * dt;
    mA(9, 7) = -qx * dt;
    mA(9, 8) = -w.z * dt;
    mA(10, 5) = -7.8 * qy * qw * dt;
    mA(10, 6) = 7.8 * qw * qx * dt;
    mA(10, 7) = 15.6 * (qw * qw - qx * qx - qy * qy) * dt;
    mA(10, 8) = 2.6 * (qw * w.y - qx * w.z) * dt;
    mA(10, 9) = -2.6 * (qw * w.x + qy * w.z) * dt;
    // Turns levelled forward and side speed by the heading into global x and y: at psi = 0 forward
    // speed feeds x, at 90 degrees it feeds y.
    mA(11, 2) = std::cos(psi) * delta;
    mA(11, 3) = -std::sin(psi) * delta;
    mA(12, 2) = std::sin(psi) * delta;
    mA(12, 3) = std::cos(psi) * delta;

    const PP3x3Matrix levelling = tilt.fnMakeDirCosMatrix3x3();
    const PP3Vector lift = levelling.fnGetCol(2) * (delta / designMass);
    const double a = (W / 2) * delta / ixx;
    const double b = (L / 2) * delta / iyy;
    const double cA = dYawTorqueFactorA * delta / izz;
    const double cB = dYawTorqueFactorB * delta / izz;
    // One row per engine: its effect on the x, y and z angular rates per unit of force. Equal
    // forces on the four cancel about x and y, and about z as well when the two yaw factors are
    // equal.
    const PP3Vector moments[4] = {{-a, b, cA}, {a, b, -cB}, {-a, -b, -cB}, {a, -b, cA}};
    for (int j = 1; j <= 4; ++j) {
        const PP3Vector turn = levelling * moments[j - 1];
        const double column[6] = {lift.x, lift.y, lift.z, turn.x, turn.y, turn.z};
        for (int i = 2; i <= 7; ++i) {
            mB(i, j) = column[i - 2];
        }
    }

    // A full solve runs only after an initialisation. Later updates start from the previous mP and
    // make just the single iteration below, which spreads the cost over the calls.
    if (nRiccatiIterations == 0) {
        int iterations = 0;
        double change = fnRiccatiIteration();
        ++iterations;
        while (change > riccatiTolerance && iterations < riccatiIterationLimit) {
            change = fnRiccatiIteration();
            ++iterations;
        }
        nRiccatiIterations = iterations;
    }
    fnRiccatiIteration();
    nRiccatiIterations = std::max(nRiccatiIterations, 1);

    // The positive diagonal of mR keeps this matrix positive definite, which the solve without
    // pivoting needs.
    const PPMatrix inputCost = AtrSA(mB, mP) + mR;
    mK = symmAinvB(inputCost, Tr(mB)) * mP * mA;
    // B'B is symmetric positive definite with entries near 1e-8; the general solve's absolute pivot
    // threshold would drop its collective direction and turn a forward command into a yaw.
    mN = (mK - symmAinvB(AtrA(mB), Tr(mB)) * mA) * mC;
}

double PPVexloRTQuatGlobLinVelocityControlWYNewNew::fnRiccatiIteration() {
    // One step of P = A'(P - P B (B'P B + R)^-1 B'P) A + Q. Passing mP as the outer factor of
    // AtrSA relies on its symmetry.
    const PPMatrix inputCost = AtrSA(mB, mP) + mR;
    const PPMatrix gainPart = mB * symmAinvB(inputCost, Tr(mB));
    const PPMatrix reduced = mP - AtrSA(mP, gainPart);
    mP = AtrSA(mA, reduced) + mQ;
    // Sums absolute differences over the lower triangle, so riccatiTolerance is an absolute limit,
    // not one relative to the size of mP.
    const double change = symmInfNorm(mPPrev - mP);
    mPPrev = mP;
    return change;
}

void PPVexloRTQuatGlobLinVelocityControlWYNewNew::fnRateLimitReferences() {
    for (int i = 1; i <= 4; ++i) {
        // With the default time step a rate time of 1 allows 0.333 per call and 3 allows 0.111.
        // The tiny addend turns a time of 0 into a huge step, so that reference follows at once.
        const double step = referenceRate / (adUsedRefRateTime[i - 1] + 1e-40) * dUsedTimeStep;
        vRef(i, 1) = rateLimited(vRef(i, 1), vRefTarget(i, 1), step);
    }
}

double PPVexloRTQuatGlobLinVelocityControlWYNewNew::ZRadsToTarget(double x0, double y0, double x1, double y1,
                                                                  double dMinDist) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double r2 = dx * dx + dy * dy;
    // acos covers 0 to pi, and a negative dy mirrors it into the other half: straight down the y
    // axis gives 3 * pi / 2.
    const auto azimuth = [&] {
        const double a = std::acos(dx / std::sqrt(r2));
        return dy < 0 ? 2 * pi - a : a;
    };
    // With no earlier azimuth to hold, the first call stores the present one, which also keeps the
    // turn counter below from moving.
    if (bFirstAzimuth) {
        bFirstAzimuth = false;
        if (r2 > 1e-7) {
            dLastAzimuth = azimuth();
            if (y1 == y0) {
                return dLastAzimuth;
            }
        }
    }
    // Holds the last azimuth when the target is too close for a steady direction or lies at the
    // same y.
    if (y1 == y0 || r2 <= 1e-7 || r2 < dMinDist * dMinDist) {
        return dLastAzimuth;
    }
    const double a = azimuth();
    // Counts crossings of the positive x axis between the first and last quadrants so the angle
    // stays continuous: after 6.2, an azimuth of 0.1 is returned as 6.383.
    if (a < pi / 2 && dLastAzimuth > 2 * pi * nAzimuthTurns + 3 * pi / 2) {
        ++nAzimuthTurns;
    } else if (a > 3 * pi / 2 && dLastAzimuth < 2 * pi * nAzimuthTurns + pi / 2) {
        --nAzimuthTurns;
    }
    dLastAzimuth = a + 2 * pi * nAzimuthTurns;
    return dLastAzimuth;
}

double PPVexloRTQuatGlobLinVelocityControlWYNewNew::GetTurbForce(double dAmplitude, double dExponent,
                                                                 double) {
    if (bNewGust) {
        bNewGust = false;
        // A time step of a second or more, or none at all, still gives gusts of a call or two.
        const double stepsPerSecond = 1.0 / dTimeStep;
        const int callsPerSecond =
            stepsPerSecond >= 1 && stepsPerSecond < 1e9 ? static_cast<int>(stepsPerSecond) : 1;
        nGustCallsLeft = static_cast<int>(cGustSource.next() % static_cast<unsigned>(callsPerSecond));
        dGustMagnitude = (cGustSource.next() % 1000) / 100.0 - 5;
        dGustAmplitude = dAmplitude;
        // pow has no real value for a negative base with a fractional exponent, so the sign moves
        // to the amplitude: a draw of 120 gives -3.8, kept as 3.8 with the amplitude negated.
        if (dGustMagnitude < 0) {
            dGustMagnitude = -dGustMagnitude;
            dGustAmplitude = -dGustAmplitude;
        }
        dGustMagnitude = std::max(dGustMagnitude, 0.5);
    }
    // The test reads the count before lowering it, so a drawn count of n holds the gust for n + 2
    // calls.
    if (nGustCallsLeft-- < 0) {
        bNewGust = true;
    }
    return std::pow(dGustMagnitude, dExponent) * dGustAmplitude;
}

} // namespace kiv::mrl::addon
