#include "WheelProbeFixture.h"

#include "CaseName.h"
#include "MathNear.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// A plane the wheel's rays meet at that height, or one beside the car that they never meet.
enum class Ground { At, Beside };

struct SuspensionCase {
    std::string name;
    bool release;
    double suspensionLength;
    double extensionVelocity;
    bool gravity;
    Ground ground;
    double height;
    double gravel;
    // The back-right wheel's centre and its height above the ground base plane.
    double centre;
    double aboveTheBase;
    bool inTheAir;
};

class Suspension : public WheelProbeTest, public testing::WithParamInterface<SuspensionCase> {};

// The back-right wheel, its relocator upright at y 0.26, its centre at rest R above the ground.
TEST_P(Suspension, LimitsTheWheelAsTheSettingsSay) {
    const SuspensionCase& c = GetParam();
    CCarCam& model = car.cCarCam;
    model.bGroundReleaseOn = c.release;
    model.fRelMaxBumperLen = c.suspensionLength;
    model.bGravityOn = c.gravity;
    model.pcWheel[3].dGravelOffset = c.gravel;
    car.dMaximumSpringChangeVelocityRel = c.extensionVelocity;
    const double across = c.ground == Ground::Beside ? 100 : 0;
    Matrix placement;
    placement.setTranslation(Vector3(across, c.height, 0));
    groundUnderTheArrow(polyPlane(20, 20, 2, 2), placement);
    startTake();
    update(3);
    const CWheel& wheel = record(3);
    EXPECT_NEAR(wheel.vWorldPos.y, c.centre, 1e-12);
    EXPECT_NEAR(wheel.vWorldPos.x, 0.64, 1e-12);
    EXPECT_NEAR(wheel.vWorldPos.z, 1.044, 1e-12);
    EXPECT_NEAR(wheel.dGroundHeight, c.aboveTheBase, 1e-12);
    EXPECT_EQ(wheel.bInTheAir, c.inTheAir);
    EXPECT_NEAR(wheel.vGroundPoint.y, c.centre - R, 1e-12);
}

// With the plane at y -5 the rays find ground 5 below the rest point, far beyond the suspension.
// The relocator's origin, from which the full length is measured, stands at y 0.26.
constexpr double R = 0.26 * 0.95;
constexpr double extension = R * 3 * 0.04;

INSTANTIATE_TEST_SUITE_P(
    Settings, Suspension,
    testing::Values(SuspensionCase{"ReleaseClampsToTheFullLength", true, 0.5, 0, false, Ground::At, -5, 0,
                                   0.26 - R * 0.5, 0.26 - R * 0.5, true},
                    SuspensionCase{"ReleaseOffNeitherClampsNorLimits", false, 0.5, 3, false, Ground::At, -5,
                                   0, -5 + R, -5 + R, false},
                    SuspensionCase{"LengthZeroDoesNotClamp", true, 0, 0, false, Ground::At, -5, 0, -5 + R,
                                   -5 + R, false},
                    SuspensionCase{"ExtensionVelocityLimitsTheDrop", true, 100, 3, false, Ground::At, -5, 0,
                                   R - extension, R - extension, true},
                    SuspensionCase{"WithGravityTheWheelExtendsTowardsFarGround", false, 0.5, 3, true,
                                   Ground::At, -5, 0, R - extension, R - extension, true},
                    SuspensionCase{"GravelOnTheGroundAfterTheHeight", true, 0.5, 3, false, Ground::At, 0, 0.1,
                                   R + 0.1, R, false},
                    SuspensionCase{"NoGravelInTheAir", false, 0.5, 3, false, Ground::Beside, 0, 0.1,
                                   R - R * 0.5, R - R * 0.5, true}),
    CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
