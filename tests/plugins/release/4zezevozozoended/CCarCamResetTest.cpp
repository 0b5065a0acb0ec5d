/*
 * Checks that fnResetMotionState returns a used car model to the state of a new one while leaving
 * the user's settings alone. The members are split between two comparison helpers, one for what
 * driving changes and one for what the user sets. customise supplies the settings and driveATake
 * runs a fixed take that disturbs a wide range of state. The tests then compare the reset model
 * with a new one, with a copy taken before the reset, and with a second model driven through the
 * same take.
 */
#include "4zezevozozoended/CCarCam.h"

#include "CCarCamTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::addon {
namespace {

using namespace test;

constexpr double frame = 1.0 / 25;

// Expects parameters named actual and expected in the enclosing function. The comparison is exact,
// with no tolerance, because a reset model has to replay a take bit for bit. The member's name is
// added to the failure text.
#define EXPECT_SAME(member) EXPECT_EQ(actual.member, expected.member) << #member

// What one wheel carries from step to step. Its radius and its place on the chassis are settings,
// compared through vWheelGeom in expectSameSettings.
void expectSameWheel(const CWheel& actual, const CWheel& expected) {
    EXPECT_SAME(dTravel);
    EXPECT_SAME(dSuspForce);
    EXPECT_SAME(dSuspIntegral);
    EXPECT_SAME(vWorldPos);
    EXPECT_SAME(qWorld);
    EXPECT_SAME(vWorldPosPrev);
    EXPECT_SAME(vLocalPos);
    EXPECT_SAME(vGroundPoint);
    EXPECT_SAME(vGroundPointPrev);
    EXPECT_SAME(fSuspZeroDiff);
    EXPECT_SAME(fSuspZeroDiff_prev);
    EXPECT_SAME(pfTotalPitch);
    EXPECT_SAME(dPitchIncr);
    EXPECT_SAME(dYaw);
    EXPECT_SAME(dYawPrev);
    EXPECT_SAME(qYaw);
    EXPECT_SAME(dGravelOffset);
    EXPECT_SAME(dGravelTarget);
    EXPECT_SAME(dGroundHeight);
    EXPECT_SAME(bInTheAir);
    EXPECT_SAME(vGroundNormal);
    EXPECT_SAME(vGroundHitPoint);
}

// Covers the state that must go back to its initial value. A new member of the model needs a line
// here or in expectSameSettings, otherwise a reset that forgets it, or one that wipes a setting,
// goes unnoticed.
void expectSameMotionState(const CCarCam& actual, const CCarCam& expected) {
    EXPECT_SAME(dInnerStepLen);
    EXPECT_SAME(dVelocity);
    EXPECT_SAME(dSteeringAngle);
    EXPECT_SAME(dTurnCenterFactor);
    EXPECT_SAME(vPosition);
    EXPECT_SAME(qOrientation);
    EXPECT_SAME(qTransCarAbsIncr);
    EXPECT_SAME(qTransCarAbsIncrPrev);
    EXPECT_SAME(qTransCarAbsPrev);
    EXPECT_SAME(fCarLocalYawIncr);
    EXPECT_SAME(vTargetPosIncr);
    EXPECT_SAME(dTractionResponse);
    EXPECT_SAME(vAccelerationWorld);
    EXPECT_SAME(vAcceleration);
    EXPECT_SAME(cCarBody.fRelYPos);
    EXPECT_SAME(cCarBody.fRelYVel);
    EXPECT_SAME(cCarBody.fRelXAng);
    EXPECT_SAME(cCarBody.fRelXAngVel);
    EXPECT_SAME(cCarBody.fRelZAng);
    EXPECT_SAME(cCarBody.fRelZAngVel);
    EXPECT_SAME(cCarBody.dBodyYAcc);
    EXPECT_SAME(cCarBody.dBodyXAngAcc);
    EXPECT_SAME(cCarBody.dBodyZAngAcc);
    EXPECT_SAME(cCarBody.qBodyRel);
    EXPECT_SAME(cCarBody.qBody);
    EXPECT_SAME(cCarBody.vBodyPos);
    EXPECT_SAME(cCarBody.vBodyOffsetLocal);
    EXPECT_SAME(vExtForceDir);
    EXPECT_SAME(vExtForceArm);
    EXPECT_SAME(bCarInTheAir);
    EXPECT_SAME(bInAirFeaturesOff);
    EXPECT_SAME(bJustLanded);
    EXPECT_SAME(bInAirFirstTime);
    EXPECT_SAME(vGravityDir);
    EXPECT_SAME(qAirTarget);
    EXPECT_SAME(qAirFilterMem);
    EXPECT_SAME(randomValue_burnout);
    EXPECT_SAME(dBurnoutNoise);
    EXPECT_SAME(bBurnoutIdle);
    EXPECT_SAME(dSavedSteeringRespFact);
    for (int i = 0; i < CCarCam::WHEEL_COUNT; ++i) {
        SCOPED_TRACE("wheel " + std::to_string(i));
        expectSameWheel(actual.pcWheel[i], expected.pcWheel[i]);
    }
    EXPECT_SAME(dSteeringInputPrev);
    EXPECT_SAME(dInputFilterMem);
    EXPECT_SAME(randomValue_steeringNoise);
    EXPECT_SAME(dGasInputPrev);
    EXPECT_SAME(dGasPedalInputFilterMem);
    EXPECT_SAME(bIsReverseVelAbsBraking);
    EXPECT_SAME(dPrevGasInput);
    EXPECT_SAME(dPrevGasFiltered);
    EXPECT_SAME(bAbsFirstTime);
    EXPECT_SAME(dAbsStartVel);
    EXPECT_SAME(bSkidFirstTime);
    EXPECT_SAME(bSkidBreakingOn);
    EXPECT_SAME(bSkidBreakingOnDisableFeatures);
    EXPECT_SAME(bSkidBrakeFading);
    EXPECT_SAME(vSkidBrakeStartVel);
    EXPECT_SAME(vSkidBrakeStartAngVel);
    EXPECT_SAME(iSkidBrakeSignA);
    EXPECT_SAME(iSkidBrakeSignB);
    EXPECT_SAME(vSkidBrakePosIncr);
    EXPECT_SAME(dSkidBrakeLocalYawIncr);
    EXPECT_SAME(bSkiddingOn);
    EXPECT_SAME(bSkiddingReleased);
    EXPECT_SAME(bBoosterOn);
    EXPECT_SAME(bBoosterStiffened);
    EXPECT_SAME(randomValue_gravelShake);
    EXPECT_SAME(vGroundBasePoint);
    EXPECT_SAME(qGroundBaseRot);
    EXPECT_SAME(dAutoSteeringPrev);
    EXPECT_SAME(dSteeringFilt_prev);
    EXPECT_SAME(dSteeringFilt_prev2);
    EXPECT_SAME(dGasFilt_prev);
    EXPECT_SAME(dGasFilt_prev2);
    EXPECT_SAME(bSkiddingLatch);
    EXPECT_SAME(fSkidWantedGasPedalValue);
    EXPECT_SAME(dWantedSkiddingValue);
    for (int i = 0; i < CCarCam::INPUT_COUNT; ++i) {
        SCOPED_TRACE(expected.pcInput[i].name);
        // The current and the filtered value of an input are motion state; its maximum, response
        // factor and texts are compared as settings.
        EXPECT_SAME(pcInput[i].dValue);
        EXPECT_SAME(pcInput[i].dFiltered);
    }
}

// Counterpart of expectSameMotionState for what a reset must not touch.
void expectSameSettings(const CCarCam& actual, const CCarCam& expected) {
    EXPECT_SAME(dLandingSkiddingFactor);
    EXPECT_SAME(dBoosterStiffnessMult);
    EXPECT_SAME(dForceOffset);
    EXPECT_SAME(dScaleRelMaxJumpVelocity);
    EXPECT_SAME(dLandingNeutralizer);
    EXPECT_SAME(dHorizontalRestoringFactor);
    EXPECT_SAME(bAutonomousMode);
    EXPECT_SAME(dSkiddingOffset);
    EXPECT_SAME(dGravelShakeOffset);
    EXPECT_SAME(dSkiddingReleaseThresh);
    EXPECT_SAME(bUseReverseAsAbsBrake);
    EXPECT_SAME(dGasPedalMaxRateOfChange);
    EXPECT_SAME(fRelMaxBumperLen);
    EXPECT_SAME(dMaximumForwardTiltAngle);
    EXPECT_SAME(dMaximumSideTiltAngle);
    EXPECT_SAME(bGroundReleaseOn);
    EXPECT_SAME(bGravityOn);
    EXPECT_SAME(fGravity);
    EXPECT_SAME(dJumpGravity);
    EXPECT_SAME(dVelRelMaxSteeringChangeVel);
    EXPECT_SAME(dBurnoutShake);
    EXPECT_SAME(dBurnoutTiltForce);
    EXPECT_SAME(dBurnoutFadeoutFactor);
    EXPECT_SAME(dSpeedDependentTurnRadiusReductionFactor);
    EXPECT_SAME(dSteeringNoise);
    EXPECT_SAME(dSkidBrakeRotBrakeMult);
    EXPECT_SAME(dWorldAvoidanceSphereRadius);
    EXPECT_SAME(iRandomSeedAdder);
    EXPECT_SAME(dSkidBrakeStopFactor);
    EXPECT_SAME(dSkiddingReleaseRespFact);
    EXPECT_SAME(dRelTurnBase);
    EXPECT_SAME(dBodyOffset);
    EXPECT_SAME(dBodyHeight);
    EXPECT_SAME(dBodyWidth);
    EXPECT_SAME(dBodyLength);
    for (int i = 0; i < CCarCam::WHEEL_COUNT; ++i) {
        SCOPED_TRACE("wheel " + std::to_string(i));
        EXPECT_SAME(vWheelGeom[i].radius);
        EXPECT_SAME(vWheelGeom[i].z);
        EXPECT_SAME(vWheelGeom[i].x);
    }
    EXPECT_SAME(dMassMult);
    EXPECT_SAME(fStiffnessFront);
    EXPECT_SAME(fDampingFront);
    EXPECT_SAME(fStiffnessBack);
    EXPECT_SAME(fDampingBack);
    EXPECT_SAME(fStiffnessFrontStart);
    EXPECT_SAME(fStiffnessBackStart);
    EXPECT_SAME(fDampingFrontStart);
    EXPECT_SAME(fDampingBackStart);
    EXPECT_SAME(dGravelRoughness);
    EXPECT_SAME(dWheelRadiusMult);
    for (int i = 0; i < CCarCam::INPUT_COUNT; ++i) {
        SCOPED_TRACE(expected.pcInput[i].name);
        EXPECT_SAME(pcInput[i].bButton);
        EXPECT_SAME(pcInput[i].name);
        EXPECT_SAME(pcInput[i].description);
        EXPECT_SAME(pcInput[i].dResponseFactor);
        EXPECT_SAME(pcInput[i].dMaximum);
    }
}

#undef EXPECT_SAME

// The settings a user might have changed before the take.
void customise(CCarCam& car) {
    // A value equal to the default would prove nothing here, since a reset that wrongly restored
    // the defaults would still pass.
    car.pcInput[CCarCam::STEERING_WHEEL].dResponseFactor = 0.37;
    car.pcInput[CCarCam::BURNOUT].dMaximum = 2.5;
    car.dMassMult = 3;
    car.dRelTurnBase = 0.2;
    car.fStiffnessFront = 1500;
    car.fStiffnessFrontStart = 1500;
    car.dSteeringNoise = 0.02;
    car.dBodyLength = 4;
    car.vWheelGeom[1].radius = 0.3;
}

void drive(CCarCam& car, int frames, double gas, double steering) {
    for (int i = 0; i < frames; ++i) {
        // What the wheel nodes' ground tests would report.
        for (CWheel& wheel : car.pcWheel) {
            // Uses the velocity left by the previous frame, or by fnInitialize before the first
            // one, since driveFrame has yet to run. At a velocity of 5 the travel is 5 × 0.04 =
            // 0.2.
            wheel.dTravel = car.dVelocity * frame;
            // The ground rises by 0.01 per frame, reaching 0.29 in the last of 30 frames, and
            // starts at 0 again with each call.
            wheel.dGroundHeight = 0.01 * i;
            wheel.vGroundNormal = Vector3(0, 1, 0);
            wheel.vGroundHitPoint = wheel.vGroundPoint;
        }
        driveFrame(car, gas, steering, frame);
    }
}

// A take with a burnout, a skid brake and a stop by reverse gas, leaving state all over the model.
void driveATake(CCarCam& car) {
    // The test writes these directly, yet they are compared as motion state, so a reset has to
    // clear them as well.
    car.vGravityDir = Vector3(0.1, -1, 0).normalized();
    car.qAirTarget = rotationY(0.2);
    car.vExtForceDir = Vector3(0, 1, 0);
    car.pcInput[CCarCam::EXTERNAL_FORCE].dValue = 0.5;
    car.fnInitialize(QTransform(Vector3(2, 0.5, 1), rotationY(0.1)), QTransform(), frame);
    drive(car, 30, 1, 0.2);

    car.pcInput[CCarCam::BURNOUT].dValue = 1;
    drive(car, 20, 1, 0.5);
    // Checked while the burnout input is still on, so that the take is known to have reached that
    // state. A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_FALSE(car.bBurnoutIdle);
    car.pcInput[CCarCam::BURNOUT].dValue = 0;
    drive(car, 10, 1, 0.5);

    car.pcInput[CCarCam::SKID_BRAKE].dValue = 1;
    drive(car, 15, 1, -0.3);
    ASSERT_TRUE(car.bSkidBreakingOn);
    car.pcInput[CCarCam::SKID_BRAKE].dValue = 0;
    drive(car, 5, 1, 0);

    // 80 frames are 3.2 seconds of full reverse gas. The two checks after it confirm that reverse
    // is acting as a brake and that the filtered gas has come to exactly 0.
    drive(car, 80, -1, 0);
    ASSERT_TRUE(car.bIsReverseVelAbsBraking);
    ASSERT_EQ(car.dPrevGasFiltered, 0);

    // What the tool object writes besides the model's own steps.
    car.vGroundBasePoint = Vector3(1, 2, 3);
    car.qGroundBaseRot = rotationX(0.1);
    car.dAutoSteeringPrev = 0.2;
    car.dSteeringFilt_prev = 0.3;
    car.dSteeringFilt_prev2 = 0.4;
    car.dGasFilt_prev = 0.5;
    car.dGasFilt_prev2 = 0.6;
    car.bSkiddingLatch = true;
    car.fSkidWantedGasPedalValue = 0.7;
    car.dWantedSkiddingValue = 1.0;
    car.pcWheel[1].bInTheAir = true;
}

TEST(MotionReset, GivesTheStateOfAFreshModelAndKeepsTheSettings) {
    CCarCam car;
    customise(car);
    driveATake(car);
    // Copied after the take, so the comparison shows what the reset itself changes and not what
    // the drive may have altered.
    const CCarCam before = car;

    car.fnResetMotionState();

    expectSameMotionState(car, CCarCam());
    expectSameSettings(car, before);
}

TEST(MotionReset, LeavesTheSteeringResponseToTheUser) {
    CCarCam car;
    customise(car);
    // dSavedSteeringRespFact is reset along with the motion state. The frames that follow must not
    // put that saved value over the user's 0.37.
    car.fnResetMotionState();
    drive(car, 2, 0.5, 0.1);
    EXPECT_EQ(car.pcInput[CCarCam::STEERING_WHEEL].dResponseFactor, 0.37);
}

// A reset model and a fresh one with the same settings drive the same take bit for bit.
TEST(MotionReset, ReplaysATakeExactlyLikeAFreshModel) {
    CCarCam reset;
    customise(reset);
    driveATake(reset);
    reset.fnResetMotionState();

    CCarCam fresh;
    customise(fresh);
    driveATake(fresh);
    // The reset model runs the take for the second time, with the same settings but a longer
    // history. The random values are compared too, so the noise has to repeat the same sequence.
    driveATake(reset);

    expectSameMotionState(reset, fresh);
}

} // namespace
} // namespace kiv::mrl::addon
