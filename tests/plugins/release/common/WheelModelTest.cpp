/*
 * Checks the arithmetic that turns a vehicle's steering and travel into the pose of its wheels:
 * turning radius and arc, wheel yaw, spring length, orientation and roll. Most checks are
 * value-parameterized, with a table of named cases feeding one test body, while the arc and the
 * orientation are tested directly. The functions under test get everything through their
 * arguments, and no case depends on another having run. Forward is -z throughout, so a wheel ahead
 * of the turning centre has a negative z.
 */
#include "common/WheelModel.h"

#include "CaseName.h"
#include "MathNear.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;
using util::test::near;

using util::pi;
// About 3.14e-5 short of pi / 2, so its tangent is still finite, roughly 31831. Steering is held
// at this angle on either side.
constexpr double quarterTurn = 1.5707649108683606;

struct TurningCase {
    std::string name;
    double steering;
    double turnBase;
    double bodyLength;
    // The steering expected back in the caller's variable, which differs from the input only where
    // the limit holds it.
    double heldSteering;
    double radius;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const TurningCase& c, std::ostream* out) {
    *out << c.name;
}

class TurningCircle : public testing::TestWithParam<TurningCase> {};

// A turning centre factor of -L/2 with the centre on the back axle (turn base 0): tan(steering)
// times the radius is half a body length.
TEST_P(TurningCircle, FollowsTheSteeringWithinItsLimits) {
    const TurningCase& c = GetParam();
    // A mutable copy is needed because the function writes the held angle back through this
    // argument.
    double steering = c.steering;
    const TurningRadius radius = calcTurningRadius(steering, c.turnBase, -c.bodyLength / 2, c.bodyLength);
    EXPECT_EQ(steering, c.heldSteering);
    // The tolerance scales with the radius, since the cases run from 0.04 up to straightRadius.
    EXPECT_NEAR(radius.R, c.radius, std::abs(c.radius) * 1e-12);
    // Sigma carries the radius's sign as a factor. Driving straight counts as negative here,
    // because its radius is -straightRadius.
    EXPECT_EQ(radius.sigma, radius.R >= 0 ? 1.0 : -1.0);
}

// With a length of 4, half the length is 2, so pi / 4 gives 2 / tan(pi / 4) = 2, negative for
// positive steering. Held at quarterTurn the quotient would be about 6e-5, which the lower limit
// of 4 / 100 raises to 0.04; at 1e-300 it would be 2e300, which the upper limit cuts to
// straightRadius.
INSTANTIATE_TEST_SUITE_P(
    Steering, TurningCircle,
    testing::Values(TurningCase{"StraightAhead", 0, 0, 4, 0, -straightRadius},
                    TurningCase{"FortyFiveDegreesLeft", pi / 4, 0, 4, pi / 4, -2},
                    TurningCase{"FortyFiveDegreesRight", -pi / 4, 0, 4, -pi / 4, 2},
                    TurningCase{"TurnBaseHalfWayForward", pi / 4, 0.5, 4, pi / 4, -1},
                    TurningCase{"BeyondAQuarterTurnIsHeld", 2, 0, 4, quarterTurn, -0.04},
                    TurningCase{"NoShorterThanAHundredthOfTheLength", -quarterTurn, 0, 4, -quarterTurn, 0.04},
                    TurningCase{"NoLongerThanStraight", 1e-300, 0, 4, 1e-300, -straightRadius}),
    CaseName());

TEST(TurningArc, IsTheDistanceOverTheSignedRadiusAndNothingDrivingStraight) {
    EXPECT_DOUBLE_EQ(turningArc(3, {-2, -1}), -1.5);
    EXPECT_DOUBLE_EQ(turningArc(3, {6, 1}), 0.5);
    // Compared exactly: at straightRadius of either sign the arc is a true zero, not merely the
    // tiny quotient 3 / straightRadius.
    EXPECT_EQ(turningArc(3, {-straightRadius, -1}), 0);
    EXPECT_EQ(turningArc(3, {straightRadius, 1}), 0);
}

struct WheelYawCase {
    std::string name;
    double x;
    double z;
    double arc;
    double yaw;
};

void PrintTo(const WheelYawCase& c, std::ostream* out) {
    *out << c.name;
}

class WheelYaws : public testing::TestWithParam<WheelYawCase> {};

// The turning centre lies on z = 0; an arc of 2 atan(1/4) over a distance of 1 puts it 2 to the
// side, so a wheel 2 ahead of that line points at 45 degrees, one beside the centre straight across.
TEST_P(WheelYaws, PointAlongTheTurningCircle) {
    const WheelYawCase& c = GetParam();
    // The first argument is the yaw the wheel has already, returned when the wheel lies on the
    // centre's line, where its position gives no steering angle.
    EXPECT_NEAR(calcWheelYaw(0.3, c.x, c.z, 0, c.arc, 1), c.yaw, 1e-12);
}

// The centre's distance is 1 / (2 tan(arc / 2)) = 1 / (2 × 0.25) = 2.
const double arcOfRadiusTwo = 2 * std::atan(0.25);

// A positive arc puts the centre at x = -2, so the wheel at (0, -2) gets atan(2 / 2) = pi / 4, and
// the one at x = -2 has no sideways distance left and gets pi / 2. Negating the arc mirrors the
// centre and the yaw.
INSTANTIATE_TEST_SUITE_P(
    Wheels, WheelYaws,
    testing::Values(WheelYawCase{"OnTheCentreLineKeepsItsYaw", 0.6, 0, arcOfRadiusTwo, 0.3},
                    WheelYawCase{"AheadTurningOneWay", 0, -2, arcOfRadiusTwo, pi / 4},
                    WheelYawCase{"AheadTurningTheOtherWay", 0, -2, -arcOfRadiusTwo, -pi / 4},
                    WheelYawCase{"BesideTheTurningCentre", -2, -2, arcOfRadiusTwo, pi / 2},
                    WheelYawCase{"StraightAheadPointsForward", 0.6, -2, 0, 2e-16}),
    CaseName());

struct CompressionCase {
    std::string name;
    Quat bodyRotation;
    Vector3 wheelCentre;
    // Positive when the spring is longer than at rest, negative when it is pushed together.
    double compression;
};

void PrintTo(const CompressionCase& c, std::ostream* out) {
    *out << c.name;
}

class SpringCompression : public testing::TestWithParam<CompressionCase> {};

// Body at (0, 1, 0), mount at x 0.5, z -1 on it; rest length 0.8 - 0.3.
TEST_P(SpringCompression, IsTheMountsHeightAboveTheWheelBeyondTheRestLength) {
    const CompressionCase& c = GetParam();
    EXPECT_NEAR(calcSpringCompression(Vector3(0, 1, 0), c.bodyRotation, 0.5, -1, c.wheelCentre, 0.8, 0.3),
                c.compression, 1e-12);
}

// Upright, the value is 1 - wheel height - 0.5, so a height of 0.7 gives -0.2. In the turned case
// the mount moves to (0, 1.5, -1) and the body's up axis to -x; the wheel is 1 away along that
// axis, and 1 - 0.5 = 0.5.
INSTANTIATE_TEST_SUITE_P(Springs, SpringCompression,
                         testing::Values(CompressionCase{"AtRest", Quat(), {0.5, 0.5, -1}, 0},
                                         CompressionCase{"PushedUp", Quat(), {0.5, 0.7, -1}, -0.2},
                                         CompressionCase{"HangingDown", Quat(), {0.5, 0.1, -1}, 0.4},
                                         CompressionCase{"AlongTheTurnedBodysUpAxis",
                                                         Quat::fromAxisAngle(Vector3(0, 0, 1), pi / 2),
                                                         {1, 1.5, -1},
                                                         0.5}),
                         CaseName());

// The spin about the axle comes first, then the steering, then the body's and the vehicle's turns.
TEST(WheelOrientationTest, SpinsThenSteersThenFollowsTheBody) {
    const Quat quarterAboutZ = Quat::fromAxisAngle(Vector3(0, 0, 1), pi / 2);
    // The first angle is the steering, the second the spin. Spinning takes y to z and steering
    // then takes z to x; in the other order y would end at z. The yaw member holds the steering
    // alone.
    const WheelOrientation spunAndSteered = orientWheel(pi / 2, pi / 2, Quat(), Quat());
    EXPECT_TRUE(near(spunAndSteered.yaw, Quat::fromAxisAngle(Vector3(0, 1, 0), pi / 2)));
    EXPECT_TRUE(near(spunAndSteered.world * Vector3(0, 1, 0), Vector3(1, 0, 0)));
    const WheelOrientation onTheBody = orientWheel(0, 0, quarterAboutZ, Quat());
    EXPECT_TRUE(near(onTheBody.world * Vector3(1, 0, 0), Vector3(0, 1, 0)));
    const WheelOrientation inTheVehicle = orientWheel(pi / 2, 0, Quat(), quarterAboutZ);
    // Steering takes z to x, and the vehicle's turn takes x to y. Were the vehicle's turn applied
    // first, it would leave z alone and the result would be x.
    EXPECT_TRUE(near(inTheVehicle.world * Vector3(0, 0, 1), Vector3(0, 1, 0)));
}

struct RollCase {
    std::string name;
    WheelRoll wheel;
    VehicleRoll vehicle;
    double totalBefore;
    double increment;
    double total;
};

void PrintTo(const RollCase& c, std::ostream* out) {
    *out << c.name;
}

class WheelRolling : public testing::TestWithParam<RollCase> {};

TEST_P(WheelRolling, SpinsTheWayTheWheelRolls) {
    const RollCase& c = GetParam();
    double increment = 0;
    // The total is read as well as written, so it has to start from the case's earlier value.
    double total = c.totalBefore;
    rollTheWheel(c.wheel, c.vehicle, increment, total);
    EXPECT_NEAR(increment, c.increment, 1e-12);
    EXPECT_NEAR(total, c.total, 1e-12);
}

const Vector3 backward(0, 0, 1);
const Vector3 still;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The increment's size is distance over radius, 0.5 / 0.25 = 2; the vehicle's speed supplies only
// the sign and the slack check. On the centre line the sign comes from the wheel's own movement
// along backward instead, even against the vehicle's speed. Locking leaves the increment but not
// the total changed, and a total of 4 + 4 wraps by 2 pi.
INSTANTIATE_TEST_SUITE_P(
    Wheels, WheelRolling,
    testing::Values(
        RollCase{"ForwardRollsNegative", {0.5, 0.25, still, false}, {backward, 3, 0.01, false}, 1, -2, -1},
        RollCase{"BackwardRollsPositive", {0.5, 0.25, still, false}, {backward, -3, 0.01, false}, 1, 2, 3},
        RollCase{"TheTotalStaysWithinAFullTurn",
                 {1, 0.25, still, false},
                 {backward, -3, 0.01, false},
                 4,
                 4,
                 8 - 2 * pi},
        RollCase{"BelowTheSlackSpeedNothingRolls",
                 {0.5, 0.25, still, false},
                 {backward, 0.005, 0.01, false},
                 1,
                 0,
                 1},
        RollCase{"ARadiusOfZeroDoesNotRoll", {0.5, 0, still, false}, {backward, 3, 0.01, false}, 1, 0, 1},
        RollCase{
            "LockedWheelsKeepTheirTotal", {0.5, 0.25, still, false}, {backward, 3, 0.01, true}, 1, -2, 1},
        RollCase{"OnTheCentreLineMovingBackward",
                 {0.5, 0.25, {0, 0, 0.1}, true},
                 {backward, 3, 0.01, false},
                 1,
                 2,
                 3},
        RollCase{"OnTheCentreLineMovingForward",
                 {0.5, 0.25, {0, 0, -0.1}, true},
                 {backward, -3, 0.01, false},
                 1,
                 -2,
                 -1},
        RollCase{"ANaNSpeedRollsNothing", {0.5, 0.25, still, false}, {backward, nan, 0.01, false}, 1, 0, 1}),
    CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
