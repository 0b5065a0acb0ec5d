#include "actuator/CActuatorDynamics.h"

#include "CaseName.h"

#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = util::Vector3<double>;

constexpr double halfTurn = 1.5707963267948966;

// Filtered channel values of a tool and the actuator's transform relative to the cage they give:
// its x, y and z axes and its translation.
struct PoseCase {
    std::string name;
    ActuatorKind kind;
    std::vector<double> filtered;
    Vector3 x;
    Vector3 y;
    Vector3 z;
    Vector3 translation;
};

void PrintTo(const PoseCase& c, std::ostream* out) {
    *out << c.name;
}

void expectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-12) << what;
}

class CActuatorPoseTest : public testing::TestWithParam<PoseCase> {};

TEST_P(CActuatorPoseTest, TheFilteredValuesPlaceTheActuator) {
    const PoseCase& c = GetParam();
    CActuatorDynamics dynamics(ActuatorFamilyMember{c.kind});
    ASSERT_EQ(dynamics.pcInput.size(), c.filtered.size());
    for (std::size_t index = 0; index < c.filtered.size(); ++index) {
        dynamics.pcInput[index].fFilteredInpValue = c.filtered[index];
    }
    dynamics.fnMoveCamOneStep(0.04, 0.04);
    const util::Matrix<double> transform = dynamics.actuatorTransform();
    expectNear(transform.getAxis(0), c.x, "x axis");
    expectNear(transform.getAxis(1), c.y, "y axis");
    expectNear(transform.getAxis(2), c.z, "z axis");
    expectNear(transform.getTranslation(), c.translation, "translation");
}

// Positive yaw turns -z toward +x, positive pitch toward +y, positive roll turns +y toward +x; the
// roll acts first, then the pitch, then the yaw, all about the cage's axes.
INSTANTIATE_TEST_SUITE_P(
    Poses, CActuatorPoseTest,
    testing::Values(
        PoseCase{"AtRestTheCagesAxes",
                 ActuatorKind::Link,
                 {0, 0, 0, 0, 0, 0},
                 {1, 0, 0},
                 {0, 1, 0},
                 {0, 0, 1},
                 {}},
        PoseCase{"TranslationsAlongMinusZXAndY",
                 ActuatorKind::Link,
                 {1, 2, 3, 0, 0, 0},
                 {1, 0, 0},
                 {0, 1, 0},
                 {0, 0, 1},
                 {2, 3, -1}},
        PoseCase{"YawTurnsMinusZOntoX",
                 ActuatorKind::Link,
                 {0, 0, 0, halfTurn, 0, 0},
                 {0, 0, 1},
                 {0, 1, 0},
                 {-1, 0, 0},
                 {}},
        PoseCase{"PitchTurnsMinusZOntoY",
                 ActuatorKind::Link,
                 {0, 0, 0, 0, halfTurn, 0},
                 {1, 0, 0},
                 {0, 0, 1},
                 {0, -1, 0},
                 {}},
        PoseCase{"RollTurnsYOntoX",
                 ActuatorKind::Link,
                 {0, 0, 0, 0, 0, halfTurn},
                 {0, -1, 0},
                 {1, 0, 0},
                 {0, 0, 1},
                 {}},
        PoseCase{"YawAfterPitchPutsXOnZAndMinusZOnY",
                 ActuatorKind::Link,
                 {0, 0, 0, halfTurn, halfTurn, 0},
                 {0, 0, 1},
                 {-1, 0, 0},
                 {0, -1, 0},
                 {}},
        PoseCase{"PositionerMovesAlongMinusZ",
                 ActuatorKind::Positioner,
                 {0.5},
                 {1, 0, 0},
                 {0, 1, 0},
                 {0, 0, 1},
                 {0, 0, -0.5}},
        PoseCase{"RotatorRolls", ActuatorKind::Rotator, {halfTurn}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {}},
        PoseCase{"ScalerScalesZXAndY", ActuatorKind::Scaler, {3, 1, 2}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}, {}}),
    CaseName());

// The rotation block takes the quaternion's squared length: (0, 0, 0, 2) is written as four times
// the identity, not normalised.
// A translation's maximum spinner, driven by an input past its bound of 1e5 m, places the actuator
// as the bound does; a turn's keeps its own.
TEST(CActuatorChannelTest, AMaximumDrivenPastItsBoundActsAsTheBound) {
    CActuatorDynamics dynamics(ActuatorFamilyMember{ActuatorKind::Link});
    for (CInputChannel& input : dynamics.pcInput) {
        input.fMaximum = 1e16;
        input.fResponseFactor = 1;
        input.fChangeLimit = 0;
        input.fInpValue = 1;
    }
    dynamics.fnFilterInputValues(0.04);
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(dynamics.pcInput[index].fFilteredInpValue, 1e7) << dynamics.pcInput[index].sInputName;
    }
    EXPECT_EQ(dynamics.pcInput[3].fFilteredInpValue, 1e16) << dynamics.pcInput[3].sInputName;
}

TEST(CActuatorTransformTest, AQuaternionIsNotNormalised) {
    CActuatorDynamics dynamics(ActuatorFamilyMember{ActuatorKind::Link});
    dynamics.fnPushPose(util::QTransform<double>(Vector3(1, 2, 3), util::Quat<double>(0, 0, 0, 2)));
    const util::Matrix<double> transform = dynamics.actuatorTransform();
    const double expected[16] = {4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1};
    for (int element = 0; element < 16; ++element) {
        EXPECT_EQ(transform.m[element], expected[element]) << element;
    }
}

// Each pose goes into the slot after the current one; the ring of three comes round again.
TEST(CActuatorTransformTest, PosesGoRoundTheRingOfThree) {
    CActuatorDynamics dynamics(ActuatorFamilyMember{ActuatorKind::Positioner});
    for (int step = 1; step <= 4; ++step) {
        dynamics.pcInput[0].fFilteredInpValue = step;
        dynamics.fnMoveCamOneStep(0.04, 0.04);
        EXPECT_EQ(dynamics.currentPose().translation.z, -step);
    }
    EXPECT_EQ(dynamics.aStateRing[0].translation.z, -2);
    EXPECT_EQ(dynamics.aStateRing[1].translation.z, -3);
    EXPECT_EQ(dynamics.aStateRing[2].translation.z, -4);
}

} // namespace
} // namespace kiv::mrl::addon::test
