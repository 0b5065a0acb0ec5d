/*
 * Stands in for the scene around the car model and turns a model into a comparable list of
 * numbers. putOnFlatGround writes the ground report that the step reads, and driveFrame wraps it,
 * the step and the wheel spin into one frame, passing each wheel's travel from the step to the
 * spin. numbersOf collects settings, motion state and inputs through one Numbers list, in an order
 * fixed by the code, so equal positions in two lists mean the same member.
 */
#include "CCarCamFreeTestSupport.h"

namespace kiv::mrl::addon::test {

namespace {

using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;
using QTransform = util::QTransform<double>;

// Each operator returns the list, so members can be chained. Flags and integers convert to double
// and take one place each, while vectors, rotations and transforms split into 3, 4 and 7 numbers.
struct Numbers {
    std::vector<double> values;

    Numbers& operator<<(double value) {
        values.push_back(value);
        return *this;
    }
    Numbers& operator<<(const Vector3& v) { return *this << v.x << v.y << v.z; }
    Numbers& operator<<(const Quat& q) { return *this << q.x << q.y << q.z << q.w; }
    Numbers& operator<<(const QTransform& t) { return *this << t.translation << t.rotation; }
};

// A setting that is not streamed here goes unnoticed by every comparison built on numbersOf, so a
// new member needs its place in this list. The same holds for addWheel and addMotion.
void addSettings(Numbers& n, const CCarCamFreeSettings& s) {
    n << s.dLandingSkiddingFactor << s.dBoosterStiffnessMult << s.vExtForceDir << s.vExtForcePoint
      << s.dForceOffset << s.dScaleRelMaxJumpVelocity << s.dLandingNeutralizer << s.dHorizontalRestoringFactor
      << s.bAutonomousMode << s.dSkiddingOffset << s.dGravelShakeOffset << s.dSkiddingReleaseThresh
      << s.fSkidWantedGasPedalValue << s.fRelMaxBumperLen << s.dMaximumForwardTiltAngle
      << s.dMaximumSideTiltAngle << s.dMaxStiffnessFront << s.dMaxStiffnessBack << s.dMaxDampingFront
      << s.dMaxDampingBack << s.dMaxMass << s.dMaxTopSpeed << s.dMaxBrakeForce << s.dMaxAcceleration
      << s.dMaxSteeringAngle << s.dSuspensionValue << s.dMassPercentage << s.dAccelerationPercentage
      << s.dTopSpeedPercentage << s.dBrakeForcePercentage << s.bGravityOn << s.vGravityDir << s.qGravity
      << s.fGravity << s.dVelRelMaxSteeringChangeVel << s.dBurnoutShake << s.dBurnoutTiltForce
      << s.dBurnoutFadeoutFactor << s.dSpeedDependentTurnRadiusReductionFactor << s.dSkidBrakeReleaseRespFact
      << s.dSkidRecoveryRespFact << s.dTurnPivotOffset << s.dSpareBodyParam << s.dBodyHeight << s.dBodyScaleY
      << s.dBodyScaleX << s.dVehicleLength;
    for (const Vector3& wheel : s.pvWheelAttach) {
        n << wheel;
    }
    n << s.dSuspReservedA << s.dSuspReservedB << s.fMass << s.fStiffnessFront << s.fDampingFront
      << s.fStiffnessBack << s.fDampingBack << s.dSuspReservedC << s.dGravelRespFact;
}

void addWheel(Numbers& n, const CCarFreeWheel& w) {
    n << w.fBottomTravel << w.vGroundNormal << w.fSuspForce << w.vCenter << w.qRotation << w.vCenterPrev
      << w.vRelPos << w.vBottom << w.vBottomPrev << w.fSuspZeroDiff << w.fSuspZeroDiff_prev << w.pfTotalPitch
      << w.fPitchIncrement << w.fSteerAngle << w.fSteerAnglePrev << w.qSteer << w.fGravelOffset
      << w.fGravelOffsetTarget << w.fWheelGroundNormalDiff << w.bInAir;
}

void addMotion(Numbers& n, const CCarCamFreeMotionState& m) {
    n << m.fCarLocalYawIncr << m.vAcceleration << m.vTargetPosIncr << m.dWantedSkiddingValue << m.bBoosterOn
      << m.vSkidBrakePosIncr << m.dSkidBrakeLocalYawIncr << m.vSkidBrakeVel << m.vSkidBrakeRotVel
      << m.bSkidBreakingOn << m.bSkidBrakeReady << m.dSkidBrakeSavedRespFact << m.bLandingFrame
      << m.bAllWheelsInAir << m.bBurnoutOff << m.dSavedTurnRespFact << m.dBurnoutRandom << m.dInputFilterMem
      << m.dGasPedalInputFilterMem << m.bSkiddingOn << m.bSkiddingInputOff << m.iSkidBrakeMoveSign
      << m.iSkidBrakeSteerSign << m.dSteeringInputPrev << m.dSavedStiffnessFront << m.dSavedStiffnessBack
      << m.dSavedDampingFront << m.dSavedDampingBack << m.bCarInTheAir << m.bCarOnGround << m.qTransCarAbsIncr
      << m.qTransCarAbsIncrPrev << m.qTransCarPrev << m.qGravityFilterMem << m.bBoostStiffnessApplied
      << m.vBodyRelPos << m.qBodyRel << m.qTransBody;
    // The body and the wheels are nested records, so their numbers are added one by one between
    // the plain members.
    const CCarFreeBody& b = m.cCarBody;
    n << b.fRelYPos << b.fRelYVel << b.fRelXAng << b.fRelZAng << b.fRelXAngVel << b.fRelZAngVel;
    for (const CCarFreeWheel& wheel : m.pcWheel) {
        addWheel(n, wheel);
    }
    n << m.qTransCar << m.vAccelerationAbs << m.vAccelerationLocal << m.fSpeed << m.fSteerAngleClamped
      << m.fFrontEndZ << m.dAbsBrakeStartSpeed << m.bAbsBrakeReady;
}

} // namespace

void putOnFlatGround(CCarCamFree& car, bool inAir) {
    for (int i = 0; i < CCarCamFree::WHEEL_COUNT; ++i) {
        CCarFreeWheel& wheel = car.pcWheel[static_cast<std::size_t>(i)];
        // The height is one wheel radius, also when inAir is true: only the flag tells the model
        // that the wheel hangs. A wheel of radius 0.28 reports 0.28, and one of radius 0 reports
        // 0.
        wheel.fWheelGroundNormalDiff = car.pvWheelAttach[static_cast<std::size_t>(i)].x;
        wheel.bInAir = inAir;
    }
}

void driveFrame(CCarCamFree& car, double T, bool inAir) {
    // The report comes before the step because the step works from the wheels' contact flags and
    // heights.
    putOnFlatGround(car, inAir);
    car.fnMoveOneStep(T);
    for (CCarFreeWheel& wheel : car.pcWheel) {
        // Taken between the two calls: the step has just moved the centres, and the spin needs the
        // travel. A centre going from z = 0 to z = -0.1 gives 0.1; a length has no sign, so
        // reversing gives a positive travel too.
        wheel.fBottomTravel = (wheel.vCenter - wheel.vCenterPrev).getLength();
    }
    car.fnMoveTheWheels(T);
}

// The lists are compared with ==, so one NaN makes even two equally driven cars differ. The random
// source's own state is not in the list, only the values drawn from it that the model keeps.
std::vector<double> numbersOf(const CCarCamFree& car) {
    Numbers n;
    // The same car is passed first as its settings and then as its motion state; the inputs
    // follow, six numbers each.
    addSettings(n, car);
    addMotion(n, car);
    for (const CCarCamFree::CInput& input : car.pcInput) {
        n << input.bBinary << input.dValue << input.dFilteredValue << input.dResponseFactor
          << input.dResponseFactor2 << input.dMaximum;
    }
    return n.values;
}

} // namespace kiv::mrl::addon::test
