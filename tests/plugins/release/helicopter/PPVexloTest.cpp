/*
 * Steps the flight controller through chosen situations and checks its engine forces, gains,
 * references and tilt state, then tests its numerical helpers by themselves. A controller carries
 * its references, its Riccati solution and its last azimuth from call to call, so the order of
 * calls within a test is part of what is tested, and fresh objects are used where history must not
 * count. The last section compares the numerical derivatives with formulas worked out by hand at
 * one fixed point.
 */
#include "helicopter/PPVexloRTQuatGlobLinVelocityControlWYNewNew.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Controller = PPVexloRTQuatGlobLinVelocityControlWYNewNew;
using Vector = kiv::util::Vector3<double>;
using Quaternion = kiv::util::Quat<double>;

constexpr double pi = 3.14159265358979323846;
constexpr double dt = 1.0 / 75;

// What the controller is told in one step.
struct Situation {
    double forwardSpeed = 0;
    double sideSpeed = 0;
    double altitude = 0;
    double heading = 0;
    Vector position;
    Vector velocity;
    Vector angularVelocity;
    Quaternion attitude;
};

// Sets the time step before each call, so that all flown steps have the same length and the
// reference increments can be predicted.
void step(Controller& controller, const Situation& s) {
    controller.dTimeStep = dt;
    controller.fnCalcEngineForces(s.forwardSpeed, s.sideSpeed, s.altitude, s.heading, s.position, s.velocity,
                                  s.angularVelocity, s.attitude, 0.0);
}

// Takes the target altitude from the position itself, so there is no height error; the speeds stay
// zero.
Situation hoverAt(const Vector& position, double heading) {
    Situation s;
    s.position = position;
    s.altitude = position.z;
    s.heading = heading;
    return s;
}

// Gives speed, rotation and tilt non-zero values together, to leave as much history in a
// controller as possible. The axis has length 1, since 0.36 + 0.64 = 1.
Situation tumbling() {
    Situation s;
    s.forwardSpeed = 4;
    s.altitude = 3;
    s.velocity = Vector(1, -2, 0.5);
    s.angularVelocity = Vector(0.3, 0.1, -0.2);
    s.attitude = Quaternion::fromAxisAngle(Vector(0.6, 0.8, 0), 0.4);
    return s;
}

TEST(PPVexloTest, LevelHoverAtTheReferencesHoldsEachThrustAtAQuarterOfTheWeight) {
    Controller controller;
    // The start heading equals the heading asked for, so no turn is demanded. With a mass of 2,
    // the weight is 2 * 9.81 = 19.62, and a quarter of it is 4.905. The repeated calls show that
    // the balance doesn't drift.
    controller.dInitialHeading = 0.4;
    const Situation hover = hoverAt(Vector(3, -2, 5), 0.4);
    for (int call = 0; call < 3; ++call) {
        step(controller, hover);
        for (double force : controller.adEngineForce) {
            EXPECT_NEAR(force, 4.905, 1e-12);
        }
    }
}

TEST(PPVexloTest, EveryInitialisationSolvesTheRiccatiEquationInFull) {
    const Situation start = hoverAt(Vector(1, 1, 2), 0);
    Controller fresh;
    step(fresh, start);
    ASSERT_GE(fresh.nRiccatiIterations, 1);
    ASSERT_LE(fresh.nRiccatiIterations, 50);

    Controller flown;
    step(flown, tumbling());
    for (int call = 0; call < 20; ++call) {
        step(flown, tumbling());
    }
    // Asks for a new initialisation on a controller with 21 tumbling steps behind it. From here
    // its results must equal those of the fresh one bit for bit, since the same arithmetic starts
    // from the same values; any state that survived would show up in the comparison.
    flown.bFirstCall = true;
    step(flown, start);

    EXPECT_EQ(flown.nRiccatiIterations, fresh.nRiccatiIterations);
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 12; ++j) {
            EXPECT_EQ(flown.mK(i, j), fresh.mK(i, j));
        }
        for (int j = 1; j <= 6; ++j) {
            EXPECT_EQ(flown.mN(i, j), fresh.mN(i, j));
        }
        // The matrices count from 1 and the force array from 0.
        EXPECT_EQ(flown.adEngineForce[i - 1], fresh.adEngineForce[i - 1]);
    }
}

// The design weights keep each iteration's change far above the tolerance, so the full solve runs
// to its limit; a later update advances the solution by a single iteration.
TEST(PPVexloTest, TheFullSolveRunsToTheIterationLimitAndLaterUpdatesOneIteration) {
    Controller controller;
    step(controller, hoverAt(Vector(), 0));
    EXPECT_EQ(controller.nRiccatiIterations, 50);
    // Keeps a copy from before the second step, which changes the controller's own matrix.
    const PPMatrix solved = controller.mP;
    step(controller, hoverAt(Vector(), 0));
    EXPECT_EQ(controller.nRiccatiIterations, 50);
    // The iteration count still reads 50 after the second step, so it can't show that an update
    // took place. The movement of the solution does; the norm sums the magnitudes in its lower
    // triangle.
    EXPECT_GT(symmInfNorm(controller.mP - solved), 0.1);
}

TEST(PPVexloTest, ReferencesFollowTheirTargetsAtTheirRates) {
    Controller controller;
    Situation s = hoverAt(Vector(0, 0, 2), 0);
    // The first step only places the references at altitude 2 and heading 0. The targets change
    // afterwards, so the calls below count from the change.
    step(controller, s);
    s.altitude = 3;
    s.heading = 1;
    s.forwardSpeed = 6;
    s.sideSpeed = -2;
    for (int call = 1; call <= 3; ++call) {
        step(controller, s);
        // Altitude moves by 25 / 75 = 1/3 a step, from 2 to 3 in three steps, while heading moves
        // by 1/9 and stands at 1/3 by then. The two speed references jump to their targets at
        // once.
        EXPECT_NEAR(controller.vRef(1, 1), 2 + call * 25 * dt, 1e-12);
        EXPECT_NEAR(controller.vRef(4, 1), call * 25.0 / 3 * dt, 1e-12);
        EXPECT_EQ(controller.vRef(2, 1), 6);
        EXPECT_EQ(controller.vRef(3, 1), -2);
    }
    for (int call = 0; call < 100; ++call) {
        step(controller, s);
    }
    // Exact equality shows that a reference stops on its target: a last increment that overshot,
    // or one that fell short by rounding, would fail here.
    EXPECT_EQ(controller.vRef(1, 1), 3);
    EXPECT_EQ(controller.vRef(4, 1), 1);
}

struct TiltCase {
    std::string name;
    double angle;
    // The expected x component, the sine of half the angle. A quaternion and its negative describe
    // the same rotation, which is why the upside-down cases, beyond a quarter turn, have the
    // opposite sign to the attitude.
    double tiltX;
};

void PrintTo(const TiltCase& c, std::ostream* out) {
    *out << c.name;
}

class PPVexloTiltTest : public ::testing::TestWithParam<TiltCase> {};

// A tilt about the nose alone is all tilt: the tilt quaternion is the attitude up to its sign, also
// upside down, where the tilt angle is taken beyond a half turn.
TEST_P(PPVexloTiltTest, TheTiltQuaternionHoldsTheWholeTilt) {
    Controller controller;
    Situation s = hoverAt(Vector(), 0);
    s.attitude = Quaternion::fromAxisAngle(Vector(1, 0, 0), GetParam().angle);
    step(controller, s);
    EXPECT_NEAR(controller.vX(8, 1), GetParam().tiltX, 1e-12);
    EXPECT_EQ(controller.vX(9, 1), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Tilts, PPVexloTiltTest,
                         ::testing::Values(TiltCase{"Upright", 0.5, std::sin(0.25)},
                                           TiltCase{"UpsideDown", 2.5, -std::sin(1.25)},
                                           TiltCase{"UpsideDownTheOtherWay", -2.5, std::sin(1.25)}),
                         CaseName());

// The calls build on each other. After 350 degrees, a target at 10 degrees is reported as 370, not
// as a jump back. The third target is only 1e-5 away, too near to give a direction, so the
// previous 370 is held.
TEST(PPVexloTest, TheAzimuthUnwrapsAcrossNorth) {
    Controller controller;
    const double from = 350 * pi / 180;
    const double to = 10 * pi / 180;
    EXPECT_NEAR(controller.ZRadsToTarget(0, 0, std::cos(from), std::sin(from), 0), from, 1e-12);
    EXPECT_NEAR(controller.ZRadsToTarget(0, 0, std::cos(to), std::sin(to), 0), 2 * pi + to, 1e-12);
    EXPECT_NEAR(controller.ZRadsToTarget(0, 0, 1e-5, 0, 0), 2 * pi + to, 1e-12);
}

TEST(PPVexloTest, GustsComeFromTheControllersOwnSource) {
    Controller alone;
    Controller withNeighbour;
    Controller neighbour;
    for (int call = 0; call < 500; ++call) {
        const double force = alone.GetTurbForce(2, 1.5, 0);
        EXPECT_EQ(force, withNeighbour.GetTurbForce(2, 1.5, 0));
        // The neighbour draws twice for each draw of the others. If the controllers shared a
        // random source, these extra draws would push the two compared sequences apart.
        neighbour.GetTurbForce(2, 1.5, 0);
        neighbour.GetTurbForce(2, 1.5, 0);
        // The sign may go either way, so the bounds apply to the magnitude: about 0.71 to 22.4 for
        // these arguments.
        EXPECT_GE(std::abs(force), 2 * std::pow(0.5, 1.5));
        EXPECT_LE(std::abs(force), 2 * std::pow(5.0, 1.5));
    }
}

// With a single row there is no earlier estimate to compare with, and the result is a fixed large
// number that the entry 3 has no part in.
TEST(PPVexloTest, ARichardsonTableOfOneRowAcceptsNothing) {
    PPMatrix table(1, 1);
    table(1, 1) = 3;
    EXPECT_EQ(Controller::fnIncreaseOneRichardsonStep(table), 100000);
}

struct DerivativeCase {
    std::string name;
    // Takes a controller because the force derivatives are non-static members; the wrappers for
    // the static ones ignore it.
    std::function<double(const Controller&)> numeric;
    double analytic;
};

void PrintTo(const DerivativeCase& c, std::ostream* out) {
    *out << c.name;
}

class PPVexloDerivativeTest : public ::testing::TestWithParam<DerivativeCase> {};

TEST_P(PPVexloDerivativeTest, MatchesTheAnalyticDerivative) {
    const Controller controller;
    EXPECT_NEAR(GetParam().numeric(controller), GetParam().analytic, 1e-6);
}

// The components differ in magnitude, so a mixed-up variable changes the result. Their squares sum
// to about 0.9994, which is why the exact form of each formula matters and not just its value on
// unit quaternions.
constexpr double qx = 0.3, qy = -0.2, qz = 0.5, qw = 0.787;
constexpr double wx = 0.7, wy = -1.1, wz = 0.4;
constexpr double f = 12.0;
constexpr double mass = 2.0;
constexpr double m1 = 0.9, m2 = -0.4, m3 = 1.7;

using ForceDerivative = double (Controller::*)(double, double, double, double, double) const;
using RateDerivative = double (*)(double, double, double, double, double, double, double);
using TurnDerivative = double (*)(double, double, double, double, const PPMatrix&);

// Scales the geometric part by force over mass, here 12 / 2 = 6. For PPderFnVXqx that gives 2 *
// -0.2 * 6 = -2.4.
DerivativeCase forceCase(const std::string& name, ForceDerivative derivative, double analytic) {
    return {name, [derivative](const Controller& c) { return (c.*derivative)(qx, qy, qz, qw, f); },
            analytic * f / mass};
}

DerivativeCase rateCase(const std::string& name, RateDerivative derivative, double analytic) {
    return {name, [derivative](const Controller&) { return derivative(qx, qy, qz, qw, wx, wy, wz); },
            analytic};
}

// Builds the column inside the wrapper, so each call gets its own. PPderFnWXqx comes to 0.54 +
// 0.16 + 1.7 = 2.4.
DerivativeCase turnCase(const std::string& name, TurnDerivative derivative, double analytic) {
    return {name,
            [derivative](const Controller&) {
                PPMatrix m(3, 1);
                m(1, 1) = m1;
                m(2, 1) = m2;
                m(3, 1) = m3;
                return derivative(qx, qy, qz, qw, m);
            },
            analytic};
}

// The force cases differentiate the rotated y axis, (2(xy - wz), 1 - 2(xx + zz), 2(yz + wx)),
// which explains the factor -4. The rate cases differentiate half the product of the quaternion
// and the angular velocity. The turn cases differentiate the rotated column with its diagonal
// written as sums of four squares, so a factor of 2 appears there instead.
INSTANTIATE_TEST_SUITE_P(
    Family, PPVexloDerivativeTest,
    ::testing::Values(
        forceCase("PPderFnVXqx", &Controller::PPderFnVXqx, 2 * qy),
        forceCase("PPderFnVXqz", &Controller::PPderFnVXqz, -2 * qw),
        forceCase("PPderFnVYqx", &Controller::PPderFnVYqx, -4 * qx),
        forceCase("PPderFnVYqz", &Controller::PPderFnVYqz, -4 * qz),
        forceCase("PPderFnVZqx", &Controller::PPderFnVZqx, 2 * qw),
        forceCase("PPderFnVZqz", &Controller::PPderFnVZqz, 2 * qy),
        rateCase("PPderFnQXqx", Controller::PPderFnQXqx, 0.0),
        rateCase("PPderFnQXqz", Controller::PPderFnQXqz, -0.5 * wy),
        rateCase("PPderFnQXwx", Controller::PPderFnQXwx, 0.5 * qw),
        rateCase("PPderFnQXwy", Controller::PPderFnQXwy, -0.5 * qz),
        rateCase("PPderFnQXwz", Controller::PPderFnQXwz, 0.5 * qy),
        rateCase("PPderFnQYwx", Controller::PPderFnQYwx, 0.5 * qz),
        rateCase("PPderFnQYwy", Controller::PPderFnQYwy, 0.5 * qw),
        rateCase("PPderFnQYwz", Controller::PPderFnQYwz, -0.5 * qx),
        rateCase("PPderFnQZqx", Controller::PPderFnQZqx, 0.5 * wy),
        rateCase("PPderFnQZqz", Controller::PPderFnQZqz, 0.0),
        rateCase("PPderFnQZwx", Controller::PPderFnQZwx, -0.5 * qy),
        rateCase("PPderFnQZwy", Controller::PPderFnQZwy, 0.5 * qx),
        rateCase("PPderFnQZwz", Controller::PPderFnQZwz, 0.5 * qw),
        turnCase("PPderFnWXqx", Controller::PPderFnWXqx, 2 * qx * m1 + 2 * qy * m2 + 2 * qz * m3),
        turnCase("PPderFnWXqz", Controller::PPderFnWXqz, -2 * qz * m1 - 2 * qw * m2 + 2 * qx * m3),
        turnCase("PPderFnWYqx", Controller::PPderFnWYqx, 2 * qy * m1 - 2 * qx * m2 - 2 * qw * m3),
        turnCase("PPderFnWYqz", Controller::PPderFnWYqz, 2 * qw * m1 - 2 * qz * m2 + 2 * qy * m3),
        turnCase("PPderFnWZqx", Controller::PPderFnWZqx, 2 * qz * m1 + 2 * qw * m2 - 2 * qx * m3),
        turnCase("PPderFnWZqz", Controller::PPderFnWZqz, 2 * qx * m1 + 2 * qy * m2 + 2 * qz * m3)),
    CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
