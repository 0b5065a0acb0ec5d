/*
 * Checks a bullet's flight from launch through gravity, drag, bounces and spin, together with the
 * matrices and rays that place it in the world. Shot fires one bullet and feeds each step's pose
 * into the next, so a test states the forces and reads back the velocity and pose. Expected values
 * are recomputed here from the step length or written out as plain vectors. Separate tests cover
 * spread, launch speed, the lead-in key, the conversion of hits between object and world space,
 * and the bullet mesh.
 */
#include "vivodivud/CVivodivudFlight.h"

#include "vivodivud/CVivodivudBulletMesh.h"

#include "CaseName.h"
#include "MeshShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace kiv::mrl::addon {
namespace {

using namespace test;
using Vector3 = CVivodivudFlight::Vector3;
using Matrix = CVivodivudFlight::Matrix;

constexpr double step = 1.0 / 24;
constexpr double pi = 3.14159265358979323846;

// A tolerance of 0 demands equal components, which some launch tests use.
void expectNear(const Vector3& actual, const Vector3& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

double angleBetween(const Vector3& a, const Vector3& b) {
    // Rounding can take the dot product of two unit vectors slightly past 1, where acos returns
    // NaN; the clamp prevents that.
    return std::acos(std::clamp(a.normalized().dot(b.normalized()), -1.0, 1.0));
}

// The sine of the angle between two directions, 0 for parallel ones; finer than acos near 0.
double misalignment(const Vector3& a, const Vector3& b) {
    return a.normalized().cross(b.normalized()).getLength();
}

// A bullet fired at 0 from an unrotated gun at the origin, its pose as it left.
struct Shot {
    // The bullet starts with a spin rate of 10 radians per second. The start offset of -0.675 on
    // the gun's z axis is the value the spawnZ test below obtains.
    explicit Shot(const Vector3& velocity) : pose(CVivodivudFlight::launchPose(Matrix(), velocity, -0.675)) {
        flight.fire(0, velocity, 10);
    }

    Matrix advance(const CVivodivudFlight::StepInput& input, const CVivodivudFlight::StepSettings& settings) {
        // The input is copied so that the shot can put in its own last pose; a previousPose set by
        // the caller is overwritten.
        CVivodivudFlight::StepInput withPose = input;
        withPose.previousPose = pose;
        // Time advances inside the call, so the model receives the time at the end of the step,
        // and shot.time afterwards names the moment of the newest velocity.
        pose = flight.advance(time += step, step, withPose, settings);
        return pose;
    }

    CVivodivudFlight flight;
    Matrix pose;
    double time = 0;
};

// No hit is filled in. Tests of a bounce add one to the result.
CVivodivudFlight::StepInput falling(const Vector3& gravity, double gunScaleZ) {
    CVivodivudFlight::StepInput input;
    input.gravity = gravity;
    input.gunScaleZ = gunScaleZ;
    input.barrelScale = Vector3(1, 1, 1);
    return input;
}

struct GravityCase {
    std::string name;
    Vector3 launchVelocity;
    Vector3 gravity;
    double gunScaleZ;
};

void PrintTo(const GravityCase& c, std::ostream* out) {
    *out << c.name;
}

class VivodivudFlightGravityTest : public ::testing::TestWithParam<GravityCase> {};

TEST_P(VivodivudFlightGravityTest, EachStepAddsGravityTimesStepTimesGunScale) {
    const GravityCase& c = GetParam();
    Shot shot(c.launchVelocity);
    for (int frame = 1; frame <= 48; ++frame) {
        // The velocity is read before advancing because advance moves shot.time on. For the
        // doubled gun each step must then add -10 / 24 * 2, about -0.833, to y.
        const Vector3 before = shot.flight.velocity(shot.time);
        shot.advance(falling(c.gravity, c.gunScaleZ), CVivodivudFlight::StepSettings{});
        expectNear(shot.flight.velocity(shot.time) - before, c.gravity * step * c.gunScaleZ, 1e-12);
    }
    EXPECT_TRUE(shot.flight.rotateBullet);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, VivodivudFlightGravityTest,
    ::testing::Values(GravityCase{"unscaledGun", Vector3(0, 0, -300), Vector3(0, -10, 0), 1},
                      GravityCase{"doubledGun", Vector3(5, 40, -300), Vector3(0, -10, 0), 2},
                      GravityCase{"tiltedGravity", Vector3(0, 0, -300), Vector3(3, -4, 5), 1},
                      GravityCase{"gunWithoutSnapshot", Vector3(0, 0, -300), Vector3(0, -10, 0), 0},
                      GravityCase{"droppedFromRest", Vector3(), Vector3(0, -10, 0), 1}),
    CaseName());

TEST(VivodivudFlightDragTest, DragTakesAFractionOfTheVelocityPerStep) {
    Shot shot(Vector3(0, 0, -100));
    CVivodivudFlight::StepSettings settings;
    // The fraction is taken per step and not per second: 0.1 of 100 is lost in one step, leaving
    // 90. Gravity is zero so that nothing else changes the speed.
    settings.airResistance = 0.1;
    shot.advance(falling(Vector3(), 1), settings);
    expectNear(shot.flight.velocity(shot.time), Vector3(0, 0, -90), 1e-12);
}

// A surface ahead of a bullet flying down at 24 units/s with gravity 10: travel one unit per step.
struct BounceCase {
    std::string name;
    double elasticity;
    double hitDistance;
    Vector3 normal;
    bool bounces;
};

void PrintTo(const BounceCase& c, std::ostream* out) {
    *out << c.name;
}

class VivodivudFlightBounceTest : public ::testing::TestWithParam<BounceCase> {};

TEST_P(VivodivudFlightBounceTest, BouncesOnlyOffASurfaceWithinTheStep) {
    const BounceCase& c = GetParam();
    const Vector3 launch(3, -24, 0);
    const Vector3 gravity(0, -10, 0);
    Shot shot(launch);
    const Vector3 start = shot.pose.getTranslation();
    CVivodivudFlight::StepInput input = falling(gravity, 1);
    // The hit is passed in even when it lies too far away, as the model has to decide whether the
    // step reaches it. A distance of 0.5 is within the travel of about one unit, and 1.5 is not.
    input.hit = CVivodivudFlight::Hit{c.hitDistance, c.normal};
    CVivodivudFlight::StepSettings settings;
    settings.elasticity = c.elasticity;
    const Matrix pose = shot.advance(input, settings);

    const Vector3 n = c.normal.normalized();
    // Elasticity is a percentage of the velocity kept. At 0 or below a thousandth remains instead,
    // so the velocity still has a direction.
    const double kept = !c.bounces ? 1 : c.elasticity > 0 ? c.elasticity / 100 : 0.001;
    // Loss comes first, then gravity, then the reflection. For halfElastic, (3, -24, 0) becomes
    // (1.5, -12, 0), gravity makes y -12.417, and the mirror at the floor turns it into +12.417.
    // Reflecting before adding gravity would give 11.583 instead.
    Vector3 expected = launch * kept + gravity * step;
    if (c.bounces) {
        expected = expected - n * (2 * n.dot(expected));
    }
    expectNear(shot.flight.velocity(shot.time), expected, 1e-12);
    const Vector3 pushOff = c.bounces ? n * 0.2 : Vector3();
    // The bullet moves by the mean of its old and new velocity times the step, with the old one
    // taken before any loss. A bounce also lifts it 0.2 off the surface along the unit normal. In
    // halfElastic y changes by 0.2 + (-24 + 12.417) / 48, about -0.041.
    expectNear(pose.getTranslation(), start + pushOff + (launch + expected) * (step / 2), 1e-12);
    EXPECT_EQ(shot.flight.rotateBullet, !c.bounces);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, VivodivudFlightBounceTest,
    ::testing::Values(BounceCase{"halfElastic", 50, 0.5, Vector3(0, 1, 0), true},
                      BounceCase{"unnormalisedSlope", 50, 0.5, Vector3(0, 3, 1), true},
                      BounceCase{"deadStopAtZeroElasticity", 0, 0.5, Vector3(0, 1, 0), true},
                      BounceCase{"negativeElasticity", -20, 0.5, Vector3(0, 1, 0), true},
                      BounceCase{"beyondTheStepsTravel", 50, 1.5, Vector3(0, 1, 0), false}),
    CaseName());

TEST(VivodivudFlightBounceTest, BounceEndsTheSpinForGood) {
    Shot shot(Vector3(0, -24, 0));
    CVivodivudFlight::StepInput input = falling(Vector3(), 1);
    input.hit = CVivodivudFlight::Hit{0.5, Vector3(0, 1, 0)};
    shot.advance(input, CVivodivudFlight::StepSettings{});
    // A copy is needed, since the next advance replaces shot.pose. Only the axes are compared
    // below, because the bullet goes on moving while its turn stays fixed.
    const Matrix afterBounce = shot.pose;
    shot.advance(falling(Vector3(), 1), CVivodivudFlight::StepSettings{});
    for (int column = 0; column < 3; ++column) {
        expectNear(shot.pose.getAxis(column), afterBounce.getAxis(column), 1e-12);
    }
}

// The key at t holds the reflected velocity, and the nose turns toward it in the same step.
TEST(VivodivudFlightBounceTest, NoseTurnsAlongTheReflectedVelocity) {
    Shot shot(Vector3(3, -24, 0));
    CVivodivudFlight::StepInput input = falling(Vector3(0, -10, 0), 1);
    input.hit = CVivodivudFlight::Hit{0.5, Vector3(0, 1, 0)};
    CVivodivudFlight::StepSettings settings;
    settings.elasticity = 50;
    settings.spinning = false;
    const Matrix pose = shot.advance(input, settings);
    const Vector3 path = shot.flight.velocity(shot.time);
    // This makes sure the bounce took place. Without it a bullet that flew straight on with its
    // nose along the path would pass as well.
    ASSERT_GT(path.y, 0);
    const Vector3 nose = -pose.getAxis(2);
    EXPECT_NEAR(misalignment(nose, path), 0, 1e-6);
    // Misalignment is 0 for opposite directions too, so the sign of the dot product tells a nose
    // pointing forward from one pointing backward.
    EXPECT_GT(nose.dot(path), 0);
}

struct NoseCase {
    std::string name;
    Vector3 launchVelocity;
    Vector3 gravity;
};

void PrintTo(const NoseCase& c, std::ostream* out) {
    *out << c.name;
}

class VivodivudFlightNoseTest : public ::testing::TestWithParam<NoseCase> {};

TEST_P(VivodivudFlightNoseTest, NoseFollowsThePathWithFiniteKeys) {
    const NoseCase& c = GetParam();
    Shot shot(c.launchVelocity);
    CVivodivudFlight::StepSettings settings;
    settings.spinning = false;
    for (int frame = 1; frame <= 24; ++frame) {
        const Matrix pose = shot.advance(falling(c.gravity, 1), settings);
        for (double element : pose.m) {
            ASSERT_TRUE(std::isfinite(element)) << "frame " << frame;
        }
        const Vector3 nose = -pose.getAxis(2);
        const Vector3 path = shot.flight.velocity(shot.time);
        // acos resolves angles near 0 only to about 1e-8 a step.
        EXPECT_NEAR(misalignment(nose, path), 0, 1e-6) << "frame " << frame;
        EXPECT_GT(nose.dot(path), 0) << "frame " << frame;
    }
}

// In the last two paths gravity is parallel to the velocity, so the direction hardly changes and a
// turn axis taken from a cross product would be close to zero. The slowing bullet loses a tenth of
// its speed in the 24 steps and never reverses.
INSTANTIATE_TEST_SUITE_P(Paths, VivodivudFlightNoseTest,
                         ::testing::Values(NoseCase{"fallingArc", Vector3(0, 5, -30), Vector3(0, -10, 0)},
                                           NoseCase{"speedingUpAlongThePath", Vector3(0.1, 0.3, -0.7),
                                                    Vector3(0.1, 0.3, -0.7)},
                                           NoseCase{"slowingAlongAnOddDirection", Vector3(1e-3, 3, 7),
                                                    Vector3(-1e-4, -0.3, -0.7)}),
                         CaseName());

TEST(VivodivudFlightSpinTest, SpinsAboutItsAxisByRateTimesStep) {
    Shot shot(Vector3(0, 0, -10));
    // The axis is set after the shot is fired, so the turn is about a known line: 10 / 24, about
    // 0.417 radians, around z.
    shot.flight.rotationAxis = Vector3(0, 0, 1);
    const Matrix pose = shot.advance(falling(Vector3(), 1), CVivodivudFlight::StepSettings{});
    EXPECT_NEAR(angleBetween(pose.getAxis(0), Vector3(1, 0, 0)), 10 * step, 1e-12);
}

// The spin angle is the rate keyed at each step's time times the step, also when the rate changes
// from one step to the next or is 0.
TEST(VivodivudFlightSpinTest, EachStepSpinsByTheRateOfItsOwnTime) {
    Shot shot(Vector3(0, 0, -10));
    shot.flight.rotationAxis = Vector3(0, 0, 1);
    const double rates[] = {0, 6, 6, -3, 0, 6, 2.5};
    for (int index = 0; index < 7; ++index) {
        // Rates are keyed at the end of each step, which is the time Shot hands to the model. The
        // first rate therefore belongs to time step, not to 0.
        shot.flight.angularVelocity.set((index + 1) * step, rates[index]);
    }
    for (const double rate : rates) {
        const Vector3 before = shot.pose.getAxis(0);
        const Vector3 after =
            shot.advance(falling(Vector3(), 1), CVivodivudFlight::StepSettings{}).getAxis(0);
        // Unlike acos, atan2 of the cross and dot products keeps the sign. The rate of -3 must
        // show as -0.125 radians, and a turn the wrong way fails.
        EXPECT_NEAR(std::atan2(before.cross(after).z, before.dot(after)), rate * step, 1e-12)
            << "rate " << rate;
    }
}

TEST(VivodivudFlightLaunchTest, SpreadDirectionsStayInsideTheCone) {
    RandomSource random(99);
    Matrix gun;
    // The gun is turned so that a cone fixed to the world's z axis would fail.
    gun.rotate(30, 0, 1, 0);
    const Vector3 axis = -gun.getAxis(2);
    for (double spread : {0.0, 1.0, 10.0, 90.0}) {
        for (int draw = 0; draw < 200; ++draw) {
            const Vector3 direction = CVivodivudFlight::findRandomDirection(gun, spread, random);
            EXPECT_NEAR(direction.getLength(), 1, 1e-12);
            // Spread is the angle in degrees from the cone's axis to its edge, so 10 allows 10
            // degrees to every side and 0 leaves just the barrel direction.
            EXPECT_LE(angleBetween(direction, axis), spread * pi / 180 + 1e-9) << "spread " << spread;
        }
    }
}

struct LaunchCase {
    std::string name;
    Vector3 gunMotionPerSecond;
    double extraSpeed;
};

void PrintTo(const LaunchCase& c, std::ostream* out) {
    *out << c.name;
}

class VivodivudFlightLaunchTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(VivodivudFlightLaunchTest, FliesAlongTheGunWithItsMotionAlongThePath) {
    const LaunchCase& c = GetParam();
    RandomSource random(7);
    // The motion is given as two positions one step apart. Dividing their difference by the step
    // gives back the gun's velocity, such as (0, 0, -10).
    const CVivodivudFlight::GunMotion motion{Vector3(1, 2, 3),
                                             Vector3(1, 2, 3) + c.gunMotionPerSecond * step};
    CVivodivudFlight::LaunchSettings settings;
    for (int bullet = 0; bullet < 50; ++bullet) {
        const auto launch = CVivodivudFlight::launch(Matrix(), motion, settings, 1, 2, step, random);
        // The gun's sideways motion must not bend the path, hence the zero tolerance. Just the
        // part of the motion along the barrel shows up, as extra speed.
        expectNear(launch.velocity.normalized(), Vector3(0, 0, -1), 0);
        const double speed = launch.velocity.getLength();
        EXPECT_GE(speed, 300 + c.extraSpeed - 1e-9);
        // The random part adds less than 12 percent, so a standing gun fires at 300 up to but not
        // including 336.
        EXPECT_LT(speed, 300 * 1.12 + c.extraSpeed);
        EXPECT_LE(launch.time, 2);
        // Bullets leave at scattered times within the last half step before the frame at 2, that
        // is after about 1.979.
        EXPECT_GT(launch.time, 2 - step / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Motion, VivodivudFlightLaunchTest,
                         ::testing::Values(LaunchCase{"standing", Vector3(), 0},
                                           LaunchCase{"movingAlongTheBarrel", Vector3(0, 0, -10), 10},
                                           LaunchCase{"movingSideways", Vector3(10, 0, 0), 0}),
                         CaseName());

TEST(VivodivudFlightLaunchTest, LeavesAtTheSpawnPointWithTheNoseAlongTheVelocity) {
    Matrix gun;
    gun.rotate(90, 1, 0, 0);
    gun.setTranslation(Vector3(4, 5, 6));
    const double spawn = CVivodivudFlight::spawnZ(4, 1, 40, 0.25);
    EXPECT_DOUBLE_EQ(spawn, -0.675);
    const Vector3 velocity(1, -2, 3);
    const Matrix pose = CVivodivudFlight::launchPose(gun, velocity, spawn);
    // The offset runs along the gun's own z axis. With the gun turned 90 degrees about x, -0.675
    // on z becomes +0.675 on the world's y, which puts the bullet at (4, 5.675, 6).
    expectNear(pose.getTranslation(), gun * Vector3(0, 0, spawn), 1e-12);
    expectNear(-pose.getAxis(2), velocity.normalized(), 1e-12);
    EXPECT_NEAR(pose.getAxis(0).dot(pose.getAxis(1)), 0, 1e-12);
}

TEST(VivodivudFlightLaunchTest, BulletWithoutVelocityPointsItsNoseUp) {
    const Matrix pose = CVivodivudFlight::launchPose(Matrix(), Vector3(), -0.675);
    expectNear(pose.getAxis(0), Vector3(0, 1, 0), 0);
    expectNear(pose.getAxis(2), Vector3(0, -1, 0), 0);
}

struct LeadInCase {
    std::string name;
    Matrix gun;
    Vector3 velocity;
};

void PrintTo(const LeadInCase& c, std::ostream* out) {
    *out << c.name;
}

Matrix placedGun(const Vector3& at, double turnDegrees, double scale) {
    Matrix gun;
    gun.rotate(turnDegrees, 0, 1, 0);
    gun.setScale(Vector3(scale, scale, scale));
    gun.setTranslation(at);
    return gun;
}

class VivodivudFlightLeadInTest : public ::testing::TestWithParam<LeadInCase> {};

TEST_P(VivodivudFlightLeadInTest, LeadInKeyIsOneMillisecondAlongTheWorldPath) {
    const LeadInCase& c = GetParam();
    const Matrix pose = CVivodivudFlight::launchPose(c.gun, c.velocity, -0.675);
    // The key is relative to the gun, so multiplying by the gun's matrix brings it back to world
    // space, where the comparison is made.
    const Matrix key = c.gun * CVivodivudFlight::leadInKey(c.gun, pose, c.velocity);
    // The distance is in world units whatever the gun's scale: at 300 units per second the key
    // lies 0.3 ahead of the launch pose. A key that missed the gun's scale of 2.5 would be off by
    // that factor.
    expectNear(key.getTranslation() - pose.getTranslation(), c.velocity * 0.001, 1e-12);
    for (int column = 0; column < 3; ++column) {
        expectNear(key.getAxis(column), pose.getAxis(column), 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Guns, VivodivudFlightLeadInTest,
    ::testing::Values(
        LeadInCase{"atTheOrigin", Matrix(), Vector3(0, 0, -300)},
        LeadInCase{"farFromTheOrigin", placedGun(Vector3(100, -20, 50), 0, 1), Vector3(0, 0, -300)},
        LeadInCase{"turnedWithSpread", placedGun(Vector3(3, 4, 5), 40, 1), Vector3(-190, 12, -230)},
        LeadInCase{"scaledGun", placedGun(Vector3(-7, 0, 2), -75, 2.5), Vector3(290, 5, -80)}),
    CaseName());

TEST(VivodivudFlightRayTest, NoseRayAndHitCrossTheObjectsScale) {
    Matrix object;
    object.setScale(Vector3(2, 2, 2));
    object.setTranslation(Vector3(0, -4, 0));
    Matrix bullet;
    bullet.rotate(-90, 1, 0, 0);
    bullet.setTranslation(Vector3(2, 6, 0));
    const CVivodivudFlight::Ray ray = CVivodivudFlight::noseRay(object.inverse(), bullet);
    // World (2, 6, 0) less the object's (0, -4, 0), halved by its scale, is (1, 5, 0). The
    // direction has to be a unit vector again in spite of that scale.
    expectNear(ray.origin, Vector3(1, 5, 0), 1e-12);
    expectNear(ray.direction, Vector3(0, -1, 0), 1e-12);
    const CVivodivudFlight::Hit hit = CVivodivudFlight::worldHit(object, ray, 5, Vector3(0, 1, 0));
    // Five units in the object's space are ten in the world: from y = 6 down to the object's
    // origin plane at y = -4.
    EXPECT_NEAR(hit.distance, 10, 1e-12);
    expectNear(hit.normal.normalized(), Vector3(0, 1, 0), 1e-12);
}

TEST(VivodivudBulletMeshTest, DefaultBulletIsAClosedPrismAQuarterUnitLong) {
    const util::CMesh mesh = vivodivudBulletMesh(1, 0.25);
    EXPECT_EQ(mesh.vertexes.size(), 10u);
    // Faces are stored as three indices per triangle. A five-sided prism has ten side triangles
    // and three in each cap, so 16 triangles give 48 entries over 10 vertexes.
    EXPECT_EQ(mesh.faces.size(), 48u);
    EXPECT_EQ(mesh.tFaces, mesh.faces);
    EXPECT_TRUE(isClosedSurface(mesh));
    // A closed surface could still be inside out; a positive volume also fixes the winding of the
    // faces.
    EXPECT_GT(enclosedVolume(mesh), 0);
    const MeshExtent extent = extentOf(mesh);
    EXPECT_NEAR(extent.high.x, 0.125, 1e-12);
    EXPECT_NEAR(extent.low.z, -0.125, 1e-12);
    EXPECT_NEAR(extent.high.z, 0.125, 1e-12);
    EXPECT_NEAR(extent.high.y, 0.125, 1e-5);
}

} // namespace
} // namespace kiv::mrl::addon
