/*
 * Exercises the wheel side of CCarCam without a host: the wheels' orientation, their rolling angle
 * and the burnout that spins the back pair. The tests write the model's public state, run an
 * initialisation, a wheel update, an inner step or a whole frame, and read the wheel records back.
 * Expected values are rebuilt from the state the model holds after the call, or worked out from
 * travel and radius.
 */
#include "4zezevozozoended/CCarCam.h"

#include "CCarCamTestSupport.h"
#include "MathNear.h"

#include "CaseName.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv::mrl::addon {
namespace {

using namespace test;
using kiv::util::test::near;

constexpr double frame = 1.0 / 25;
using kiv::util::pi;

// Call it after the model's step, because it reads the pitch and yaw the step has just written.
// Quaternion products do not commute, so the order pitch, yaw, body tilt, car orientation is part
// of the expectation.
Quat rolledWheel(const CCarCam& car, const CWheel& wheel) {
    return rotationX(wheel.pfTotalPitch) * rotationY(wheel.dYaw) * car.cCarBody.qBodyRel * car.qOrientation;
}

TEST(WheelRotation, TurnsTheRightWheelsHalfAroundOnlyWhenInitialised) {
    CCarCam car;
    car.cCarBody.fRelXAng = 0.02;
    car.cCarBody.fRelZAng = -0.01;
    for (int i = 0; i < CCarCam::WHEEL_COUNT; ++i) {
        car.pcWheel[i].pfTotalPitch = 0.3 * i;
    }
    // The filtered values are written directly, so no frames are needed for the inputs to settle.
    // The steering makes dYaw nonzero, which is checked below; at zero yaw the comparisons could
    // not notice a missing yaw factor.
    car.pcInput[CCarCam::STEERING_WHEEL].dFiltered = 0.2;
    car.pcInput[CCarCam::GAS_PEDAL].dFiltered = 1;
    car.fnInitialize(QTransform(Vector3(1, 0, 2), rotationY(0.5)), QTransform(), frame);

    // Same as rotationY(pi): sin(pi / 2) is 1 and cos(pi / 2) in doubles is 6.1e-17 rather than 0.
    const Quat halfTurn(0, 1, 0, 6.123233995736766e-17);
    for (int i = 0; i < CCarCam::WHEEL_COUNT; ++i) {
        const CWheel& wheel = car.pcWheel[i];
        const bool right = car.vWheelGeom[i].x > 0;
        const Quat rolled = rolledWheel(car, wheel);
        EXPECT_TRUE(near(wheel.qWorld, right ? halfTurn * rolled : rolled, 1e-15)) << "wheel " << i;
        EXPECT_TRUE(near(wheel.qYaw, rotationY(wheel.dYaw), 1e-15)) << "wheel " << i;
    }
    EXPECT_NE(car.pcWheel[0].dYaw, 0);

    // A plain wheel update writes qWorld anew without the half turn, for the right wheels too.
    car.fnMoveTheWheels();
    for (int i = 0; i < CCarCam::WHEEL_COUNT; ++i) {
        EXPECT_TRUE(near(car.pcWheel[i].qWorld, rolledWheel(car, car.pcWheel[i]), 1e-15)) << "wheel " << i;
    }
}

struct SpinCase {
    const char* name;
    int wheel;
    double velocity;
    // How far the wheel centre moved along the car's z axis (toward the rear) since the last frame.
    double movedBackward;
    double radius;
    // Rolling angle added for a travel of 0.1, in units of 0.1 / (radius × radius multiplier).
    double expectedTurns;
};

class WheelSpin : public ::testing::TestWithParam<SpinCase> {};

TEST_P(WheelSpin, RollsByTheTravelOverTheRadius) {
    const SpinCase& c = GetParam();
    CCarCam car;
    car.fnInitialize(QTransform(), QTransform(), frame);
    // Set after fnInitialize, so initialisation runs on the default geometry and the zero radius
    // meets only the wheel update.
    car.vWheelGeom[c.wheel].radius = c.radius;
    car.dVelocity = c.velocity;
    CWheel& wheel = car.pcWheel[c.wheel];
    wheel.vWorldPosPrev = Vector3(0.5, 0.2, 1);
    wheel.vWorldPos = wheel.vWorldPosPrev + Vector3(0, 0, c.movedBackward);
    // The amount of travel is given apart from the movement of the centre, which supplies only a
    // direction.
    wheel.dTravel = 0.1;

    car.fnMoveTheWheels();

    // FrontForward gives -0.1 / (0.26 * dWheelRadiusMult), about -0.385 for a multiplier of 1. A
    // zero radius must give no roll, since dividing by it would carry an infinity or NaN into
    // qWorld.
    const double expected = c.radius == 0 ? 0 : c.expectedTurns * 0.1 / (c.radius * car.dWheelRadiusMult);
    EXPECT_DOUBLE_EQ(wheel.dPitchIncr, expected);
    EXPECT_DOUBLE_EQ(wheel.pfTotalPitch, expected);
    EXPECT_EQ(wheel.vWorldPosPrev, Vector3(0.5, 0.2, 1 + c.movedBackward));
    EXPECT_TRUE(std::isfinite(wheel.qWorld.w));
}

// Forward rolling is negative. A front wheel's sign agrees with dVelocity, 5 giving -1 turns.
// Standstill still has a dTravel of 0.1, so its zero comes from the missing direction and not from
// missing travel.
INSTANTIATE_TEST_SUITE_P(
    Wheels, WheelSpin,
    ::testing::Values(SpinCase{"FrontForward", 0, 5, -0.1, 0.26, -1},
                      SpinCase{"FrontReverse", 0, -5, 0.1, 0.26, 1},
                      // The back wheels sit on the turning-centre line: their own motion tells the way.
                      SpinCase{"BackRollingForward", 2, -5, -0.1, 0.26, -1},
                      SpinCase{"BackRollingBackward", 3, 5, 0.1, 0.26, 1},
                      SpinCase{"Standstill", 1, 0.001, 0, 0.26, 0}, SpinCase{"ZeroRadius", 0, 5, -0.1, 0, 0}),
    test::CaseName());

TEST(WheelSpin, KeepsTheRollingAngleWithinAFullTurn) {
    CCarCam car;
    // 6.2 + 0.2 = 6.4 wraps to about 0.117, and the mirrored wheel to about -0.117: a negative
    // angle keeps its sign instead of moving into 0 to 2 pi.
    car.pcWheel[0].pfTotalPitch = 6.2;
    car.pcWheel[0].dPitchIncr = 0.2;
    car.pcWheel[1].pfTotalPitch = -6.2;
    car.pcWheel[1].dPitchIncr = -0.2;
    car.fnMoveTheWheels();
    EXPECT_NEAR(car.pcWheel[0].pfTotalPitch, 6.4 - 2 * pi, 1e-12);
    EXPECT_NEAR(car.pcWheel[1].pfTotalPitch, -6.4 + 2 * pi, 1e-12);
}

TEST(WheelSpin, StopsWhileTheSkidBrakeLocksTheWheels) {
    CCarCam car;
    car.fnInitialize(QTransform(), QTransform(), frame);
    car.bSkidBreakingOnDisableFeatures = true;
    car.dVelocity = 5;
    car.pcWheel[0].pfTotalPitch = 1.25;
    car.pcWheel[0].dTravel = 0.1;
    car.fnMoveTheWheels();
    // The lock holds back only the total angle; the increment is still worked out from the travel.
    EXPECT_EQ(car.pcWheel[0].pfTotalPitch, 1.25);
    EXPECT_LT(car.pcWheel[0].dPitchIncr, 0);
}

TEST(Burnout, SpinsTheBackWheelsAndGivesTheSteeringResponseBack) {
    CCarCam car;
    makeInputsImmediate(car);
    // Must follow makeInputsImmediate, which sets every response factor to 0.
    car.pcInput[CCarCam::STEERING_WHEEL].dResponseFactor = 0.37;
    car.fnInitialize(QTransform(), QTransform(), frame);

    car.pcInput[CCarCam::BURNOUT].dValue = 1;
    driveFrame(car, 0, 0, frame);
    // Thirteen inner steps, each turning the back wheels by filtered × π × 0.49 × h / dt.
    const double spin = -3.0 * pi * 0.49;
    // The spin is about -4.62, less than a full turn, so fmod leaves it as it is.
    EXPECT_NEAR(car.pcWheel[2].pfTotalPitch, std::fmod(spin, 2 * pi), 1e-12);
    EXPECT_NEAR(car.pcWheel[3].pfTotalPitch, std::fmod(spin, 2 * pi), 1e-12);
    EXPECT_EQ(car.pcWheel[0].pfTotalPitch, 0);
    EXPECT_EQ(car.pcWheel[1].pfTotalPitch, 0);
    EXPECT_EQ(car.randomValue_burnout, 10013);
    EXPECT_FALSE(car.bBurnoutIdle);
    EXPECT_EQ(car.dSavedSteeringRespFact, 0.37);
    EXPECT_LT(car.pcInput[CCarCam::STEERING_WHEEL].dResponseFactor, 0.37);
    EXPECT_NE(car.cCarBody.fRelXAngVel, 0);

    // Release must put back the saved 0.37 within this one frame, and the random value must stay
    // where the burnout left it.
    car.pcInput[CCarCam::BURNOUT].dValue = 0;
    driveFrame(car, 0, 0, frame);
    EXPECT_TRUE(car.bBurnoutIdle);
    EXPECT_EQ(car.pcInput[CCarCam::STEERING_WHEEL].dResponseFactor, 0.37);
    EXPECT_EQ(car.randomValue_burnout, 10013);
}

TEST(Burnout, FadesByItsFactorPerInnerStepOnceReleased) {
    CCarCam car;
    // The raw value stays untouched and one inner step is run, so the factor is applied exactly
    // once.
    car.pcInput[CCarCam::BURNOUT].dFiltered = 2;
    car.fnMoveCarOneStep(frame, car.dInnerStepLen);
    EXPECT_DOUBLE_EQ(car.pcInput[CCarCam::BURNOUT].dFiltered, 2 * car.dBurnoutFadeoutFactor);
}

} // namespace
} // namespace kiv::mrl::addon
