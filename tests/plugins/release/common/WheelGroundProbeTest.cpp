#include "common/WheelGroundProbe.h"

#include "CaseName.h"
#include "MathNear.h"

#include "kiv/util/MathConstants.h"
#include "kiv/util/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Pass = WheelGroundProbe::Pass;
using Vector3 = util::Vector3<double>;
using util::test::near;

using util::pi;

struct FanCase {
    std::string name;
    double degreesPerRay;
    int rayMultiplier;
    bool edgeRows;
    int raysEachWay;
};

void PrintTo(const FanCase& c, std::ostream* out) {
    *out << c.name;
}

class EdgeRayFans : public testing::TestWithParam<FanCase> {};

// "Ray Multiplier" - 1 rays each way, but none beyond a quarter turn from straight down.
TEST_P(EdgeRayFans, ReachNoFurtherThanAQuarterTurn) {
    const FanCase& c = GetParam();
    const WheelGroundProbe::EdgeRayFan fan =
        WheelGroundProbe::edgeRayFan(c.degreesPerRay, c.rayMultiplier, c.edgeRows, 0.4, 12);
    EXPECT_DOUBLE_EQ(fan.step, c.degreesPerRay * pi / 180);
    EXPECT_EQ(fan.raysEachWay, c.raysEachWay);
    EXPECT_EQ(fan.outerRow, c.edgeRows ? 1 : 0);
    EXPECT_EQ(fan.width, 0.4);
    EXPECT_EQ(fan.maxLen, 12);
}

INSTANTIATE_TEST_SUITE_P(Settings, EdgeRayFans,
                         testing::Values(FanCase{"MultiplierOneCastsNone", 2, 1, true, 0},
                                         FanCase{"TwoDegreesWithEdgeRows", 2, 3, true, 2},
                                         FanCase{"SixtyDegreesStopAtNinety", 60, 3, false, 1},
                                         FanCase{"FortyFiveDegreesStopAtNinety", 45, 4, false, 2},
                                         FanCase{"ZeroDegreesKeepsTheCount", 0, 3, true, 2}),
                         CaseName());

struct RimCase {
    std::string name;
    double length;
    double degrees;
    std::optional<double> lift;
};

void PrintTo(const RimCase& c, std::ostream* out) {
    *out << c.name;
}

class RimLifts : public testing::TestWithParam<RimCase> {};

// A wheel of radius 0.28 rises until the ray's hit lies on its rim; a hit level with the centre
// farther out than the radius has no rim point under it.
TEST_P(RimLifts, BringTheHitOntoTheRim) {
    const RimCase& c = GetParam();
    const std::optional<double> lift = rimLift(0.28, c.length, c.degrees * pi / 180);
    ASSERT_EQ(lift.has_value(), c.lift.has_value());
    if (lift) {
        EXPECT_NEAR(*lift, *c.lift, 1e-15);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hits, RimLifts,
    testing::Values(RimCase{"StraightDownByWhatIsMissing", 0.2, 0, 0.08},
                    RimCase{"AtSixtyDegrees", 0.2, 60,
                            std::sqrt(0.28 * 0.28 - std::pow(0.2 * std::sin(pi / 3), 2)) -
                                0.2 * std::cos(pi / 3)},
                    RimCase{"OnTheRimStraightDown", 0.28, 0, 0.0},
                    RimCase{"LevelJustOutsideTheRim", 0.28 * 1.000005, 90, std::nullopt}),
    CaseName());

Pass passOf(std::size_t surface, double distance) {
    return {surface, nullptr, distance, Vector3(0, 1, 0), Vector3()};
}

TEST(WheelGroundProbeTest, TheNearestPassIsTheOneWithTheShortestDistance) {
    WheelGroundProbe probe;
    EXPECT_EQ(probe.nearestPass(), -1);
    probe.passes = {passOf(0, WheelGroundProbe::noGround), passOf(1, 0.7), passOf(2, -0.2), passOf(3, 0.1)};
    EXPECT_EQ(probe.nearestPass(), 2);
    probe.passes = {passOf(0, WheelGroundProbe::noGround)};
    EXPECT_EQ(probe.nearestPass(), -1);
}

// Surfaces put under the arrow after the take's start registered its matrices have no matrices to
// be tested in, so their passes go; the others keep their order.
TEST(WheelGroundProbeTest, PassesBeyondTheRegisteredSurfacesAreDropped) {
    WheelGroundProbe probe;
    probe.passes = {passOf(0, 1), passOf(3, 2), passOf(1, 3), passOf(2, 4)};
    EXPECT_TRUE(probe.dropPassesFrom(2));
    ASSERT_EQ(probe.passes.size(), 2u);
    EXPECT_EQ(probe.passes[0].surface, 0u);
    EXPECT_EQ(probe.passes[1].surface, 1u);
    EXPECT_FALSE(probe.dropPassesFrom(2));
    EXPECT_EQ(probe.passes.size(), 2u);

    probe.useOnePass();
    ASSERT_EQ(probe.passes.size(), 1u);
    EXPECT_EQ(probe.passes[0].surface, 0u);
    EXPECT_EQ(probe.passes[0].mesh, nullptr);
    EXPECT_EQ(probe.passes[0].distance, WheelGroundProbe::noGround);
}

// The ground plane y = 0, seen by rays in world coordinates.
bool flatGround(const Pass&, const Vector3& origin, const Vector3& direction, double maxLen, Vector3& reach,
                Vector3* normal) {
    if (direction.y >= 0) {
        return false;
    }
    const double along = -origin.y / direction.y;
    if (along > maxLen) {
        return false;
    }
    reach = direction * along;
    if (normal) {
        *normal = Vector3(0, 1, 0);
    }
    return true;
}

// A wheel of radius 1 rolling along x (axle x) sunk to 0.8 above the ground: the ray 30 degrees back
// meets the ground inside the rim, so the wheel rises until that hit lies on its circle; the ray 30
// degrees forward then meets the ground outside the rim and changes nothing.
TEST(WheelGroundProbeTest, ARimRayInsideTheWheelLiftsItOntoTheGround) {
    WheelGroundProbe probe;
    probe.useOnePass();
    Vector3 centre(0, 0.8, 0);
    std::vector<std::pair<std::size_t, double>> lifts;
    probe.castEdgeRays(WheelGroundProbe::edgeRayFan(30, 2, false, 0.4, 10), Vector3(1, 0, 0),
                       Vector3(0, -1, 0), 1, centre, flatGround,
                       [&lifts](std::size_t pass, double lift) { lifts.emplace_back(pass, lift); });

    const double risen = std::sqrt(1 - std::pow(0.8 * std::tan(pi / 6), 2));
    ASSERT_EQ(lifts.size(), 1u);
    EXPECT_EQ(lifts[0].first, 0u);
    EXPECT_NEAR(lifts[0].second, risen - 0.8, 1e-12);
    EXPECT_TRUE(near(centre, Vector3(0, risen, 0), 1e-12));
    const Pass& ground = probe.passes[0];
    EXPECT_TRUE(near(ground.normal, Vector3(0, 1, 0)));
    EXPECT_NEAR(ground.hit.y, 0, 1e-12);
    EXPECT_NEAR(std::abs(ground.hit.z), 0.8 * std::tan(pi / 6), 1e-12);
    EXPECT_NEAR((ground.hit - centre).getLength(), 1, 1e-12);
}

// The same sunk wheel on a ground whose normal leans with the ray that asks it: of the fan's rays
// only the one that lifts the wheel asks a normal, once more along its own line, and that normal
// becomes the pass's.
TEST(WheelGroundProbeTest, OnlyTheLiftingRimRayAsksItsNormal) {
    WheelGroundProbe probe;
    probe.useOnePass();
    Vector3 centre(0, 0.8, 0);
    std::vector<Vector3> cast;
    std::vector<Vector3> asked;
    probe.castEdgeRays(
        WheelGroundProbe::edgeRayFan(30, 2, false, 0.4, 10), Vector3(1, 0, 0), Vector3(0, -1, 0), 1, centre,
        [&](const Pass& pass, const Vector3& origin, const Vector3& direction, double maxLen, Vector3& reach,
            Vector3* normal) {
            (normal ? asked : cast).push_back(direction);
            if (!flatGround(pass, origin, direction, maxLen, reach, nullptr)) {
                return false;
            }
            if (normal) {
                *normal = Vector3(0, 1, direction.z).normalized();
            }
            return true;
        },
        [](std::size_t, double) {});

    ASSERT_EQ(cast.size(), 2u);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], cast[0]);
    EXPECT_GT(asked[0].z, 0) << "the ray 30 degrees back";
    EXPECT_EQ(probe.passes[0].normal, Vector3(0, 1, asked[0].z).normalized());
}

// With the edge rows the fan also runs along both sides of the tyre, half its width out.
TEST(WheelGroundProbeTest, EdgeRowsCastBesideTheWheel) {
    WheelGroundProbe probe;
    probe.useOnePass();
    Vector3 centre(0, 5, 0);
    std::vector<double> acrossOrigins;
    probe.castEdgeRays(
        WheelGroundProbe::edgeRayFan(10, 2, true, 0.4, 100), Vector3(1, 0, 0), Vector3(0, -1, 0), 1, centre,
        [&acrossOrigins](const Pass&, const Vector3& origin, const Vector3&, double, Vector3&, Vector3*) {
            acrossOrigins.push_back(origin.x);
            return false;
        },
        [](std::size_t, double) { FAIL() << "nothing was hit"; });
    EXPECT_EQ(acrossOrigins, (std::vector<double>{-0.2, -0.2, -0.2, 0, 0, 0.2, 0.2, 0.2}));
    EXPECT_TRUE(near(centre, Vector3(0, 5, 0)));
}

// A surface turned a quarter about Y, moved and scaled by 2: a world ray straight down reaches a
// flat floor at y = 1 in its coordinates (y = 3 in the world) after 4 world units; the hit comes
// back as a world vector and the normal as a unit world direction. A miss still carries out the
// normal the test reported.
TEST(WheelGroundProbeTest, ARayIsTestedInTheSurfacesCoordinatesAndCarriedBack) {
    util::Matrix<double> world;
    world.rotate(90, 0, 1, 0);
    for (int axis = 0; axis < 3; ++axis) {
        world.setAxis(axis, world.getAxis(axis) * 2.0);
    }
    world.setTranslation(Vector3(5, 1, 0));
    const auto floor = [](bool hit) {
        return [hit](const Vector3& origin, const Vector3& direction, double& distance, Vector3& normal) {
            distance = (origin.y - 1) / -direction.y;
            normal = Vector3(0, 3, 0);
            return hit;
        };
    };
    Vector3 reach;
    Vector3 normal;
    ASSERT_TRUE(WheelGroundProbe::castThroughSurface(world.inverse(), world, Vector3(5, 7, 0),
                                                     Vector3(0, -1, 0), floor(true), reach, normal));
    EXPECT_TRUE(near(reach, Vector3(0, -4, 0)));
    EXPECT_TRUE(near(normal, Vector3(0, 1, 0)));
    reach = Vector3(9, 9, 9);
    normal = Vector3();
    EXPECT_FALSE(WheelGroundProbe::castThroughSurface(world.inverse(), world, Vector3(5, 7, 0),
                                                      Vector3(0, -1, 0), floor(false), reach, normal));
    EXPECT_EQ(reach, Vector3(9, 9, 9));
    EXPECT_TRUE(near(normal, Vector3(0, 1, 0)));
}

bool sameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a.x, &b.x, sizeof(double)) == 0 && std::memcmp(&a.y, &b.y, sizeof(double)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(double)) == 0;
}

// One probe casting fan after fan, as a wheel does when the user changes the degrees per ray or the
// ray multiplier between frames: every ray still runs exactly where the fan's own angle turns it,
// never along a turn kept from an earlier fan (0 and -0 degrees turn the zeros differently).
TEST(WheelGroundProbeTest, EachFanTurnsItsRaysByItsOwnAngles) {
    struct Fan {
        double degreesPerRay;
        int rayMultiplier;
    };
    const std::vector<Fan> fans{{30, 3}, {30, 3}, {10, 3}, {10, 5}, {0, 2}, {-0.0, 2}, {30, 3}};
    const Vector3 axle = Vector3(1, 0, -2).normalized();
    const Vector3 down = Vector3(0.25, -1, -0.0).normalized();
    WheelGroundProbe probe;
    probe.useOnePass();
    for (const Fan& setting : fans) {
        const WheelGroundProbe::EdgeRayFan fan =
            WheelGroundProbe::edgeRayFan(setting.degreesPerRay, setting.rayMultiplier, false, 0.4, 10);
        std::vector<Vector3> directions;
        Vector3 centre(0, 5, 0);
        probe.castEdgeRays(
            fan, axle, down, 1, centre,
            [&directions](const Pass&, const Vector3&, const Vector3& direction, double, Vector3&, Vector3*) {
                directions.push_back(direction);
                return false;
            },
            [](std::size_t, double) { FAIL() << "nothing was hit"; });
        std::vector<Vector3> expected;
        for (int k = -fan.raysEachWay; k <= fan.raysEachWay; ++k) {
            if (k != 0) {
                expected.push_back(WheelGroundProbe::turned(down, axle, k * fan.step));
            }
        }
        ASSERT_EQ(directions.size(), expected.size()) << setting.degreesPerRay << " degrees";
        for (std::size_t n = 0; n < expected.size(); ++n) {
            EXPECT_TRUE(sameBits(directions[n], expected[n]))
                << setting.degreesPerRay << " degrees, ray " << n;
        }
    }
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct WorldRayCase {
    std::string name;
    Vector3 origin;
    Vector3 direction;
    bool hit;
    double distance;
    Vector3 normal;
};

void PrintTo(const WorldRayCase& c, std::ostream* out) {
    *out << c.name;
}

class WorldRays : public testing::TestWithParam<WorldRayCase> {};

// What the ray test is handed and what comes back out of it.
struct CastBits {
    bool hit;
    Vector3 testedOrigin;
    Vector3 testedAlong;
    Vector3 reach;
    Vector3 normal;
};

// A ray in a ground held in world coordinates is tested and carried back exactly as through the
// identity matrices, zeros' signs and components that are no finite number included.
TEST_P(WorldRays, AreCastAsThroughTheIdentity) {
    const WorldRayCase& c = GetParam();
    const auto cast = [&c](auto&& through) {
        CastBits bits{false, Vector3(), Vector3(), Vector3(7, 7, 7), Vector3()};
        bits.hit = through(
            [&](const Vector3& origin, const Vector3& along, double& distance, Vector3& normal) {
                bits.testedOrigin = origin;
                bits.testedAlong = along;
                distance = c.distance;
                normal = c.normal;
                return c.hit;
            },
            bits.reach, bits.normal);
        return bits;
    };
    const util::Matrix<double> identity;
    const CastBits expected = cast([&](auto&& test, Vector3& reach, Vector3& normal) {
        return WheelGroundProbe::castThroughSurface(identity, identity, c.origin, c.direction, test, reach,
                                                    normal);
    });
    const CastBits inWorld = cast([&](auto&& test, Vector3& reach, Vector3& normal) {
        return WheelGroundProbe::castInWorld(c.origin, c.direction, test, reach, normal);
    });
    EXPECT_EQ(inWorld.hit, expected.hit);
    EXPECT_TRUE(sameBits(inWorld.testedOrigin, expected.testedOrigin));
    EXPECT_TRUE(sameBits(inWorld.testedAlong, expected.testedAlong));
    EXPECT_TRUE(sameBits(inWorld.reach, expected.reach));
    EXPECT_TRUE(sameBits(inWorld.normal, expected.normal));
}

INSTANTIATE_TEST_SUITE_P(
    Rays, WorldRays,
    testing::Values(WorldRayCase{"Slanted", {1.5, 2, -3}, {0.3, -1, 0.2}, true, 4.25, {0.1, 0.9, -0.2}},
                    WorldRayCase{
                        "NegativeZeros", {-0.0, 5, -0.0}, {-0.0, -1, -0.0}, true, 2, {-0.0, 1, -0.0}},
                    WorldRayCase{"NegativeZeroDistance", {0, 5, 0}, {0.5, -1, -0.25}, true, -0.0, {0, 1, 0}},
                    WorldRayCase{"MissWithNoNormal", {0, 1, 0}, {-0.0, -1, 0}, false, 3, {-0.0, -0.0, -0.0}},
                    WorldRayCase{"InfiniteOrigin", {inf, 1, -0.0}, {0, -1, 0}, true, 1, {0, 1, 0}},
                    WorldRayCase{"DirectionNotANumber", {0, 1, 0}, {nan, -1, -0.0}, true, 1, {0, 1, 0}},
                    WorldRayCase{"InfiniteNormal", {0, 1, 0}, {0, -1, 0}, true, 1, {-0.0, inf, 0}}),
    CaseName());

// The plane y = 0 lies along the ray as far as the start's height over the ray's fall; a ray that
// runs along it finds it at 0, never at an infinite distance.
TEST(WheelGroundProbeTest, TheWorldPlaneLiesWhereTheRayFallsToIt) {
    EXPECT_EQ(WheelGroundProbe::alongToWorldPlane(Vector3(3, 2, 1), Vector3(0, -0.5, 0)), 4);
    EXPECT_EQ(WheelGroundProbe::alongToWorldPlane(Vector3(3, -2, 1), Vector3(0, -1, 0)), -2);
    EXPECT_EQ(WheelGroundProbe::alongToWorldPlane(Vector3(3, 2, 1), Vector3(1, 0, 0)), 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
