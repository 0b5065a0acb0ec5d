/*
 * Exercises CBulletPhysics from two sides. Its static conversions turn pairs of scaled matrices
 * into Bullet velocities and transforms, and its instance methods build and tear down a dynamics
 * world. The conversion tests run over tables of poses with results worked out by hand. The
 * lifetime tests fill a world with heap-allocated bodies, motion states and constraints whose
 * destructors add to one tally in the fixture, then read that tally after exitPhysics or after the
 * holder is gone. The world's parts are read straight from the holder's members.
 */
#include "common/bullet/CBulletPhysics.h"

#include "CaseName.h"
#include "MathNear.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using util::test::near;

using kiv::util::pi;

Matrix translation(double x, double y, double z) {
    Matrix m;
    m.setTranslation(Vector3(x, y, z));
    return m;
}

// The angle is in degrees, while the angular velocities expected below are in radians per unit of
// dt.
Matrix rotation(double degrees, double x, double y, double z) {
    return Matrix().rotate(degrees, x, y, z);
}

// The axes go in exactly as given, neither normalised nor made orthogonal, so a case can carry
// scale or a zero-length axis in them.
Matrix withAxes(const Vector3& x, const Vector3& y, const Vector3& z, const Vector3& origin) {
    Matrix m;
    m.setAxis(0, x);
    m.setAxis(1, y);
    m.setAxis(2, z);
    m.setTranslation(origin);
    return m;
}

// Drops the fourth component, which is why the velocity test checks w on its own.
Vector3 xyz(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}

// One motion from previous to current over dt, with the velocities expected along the axes of
// reference.
struct VelocityCase {
    std::string name;
    Matrix reference;
    Matrix previous;
    Matrix current;
    double dt;
    Vector3 linear;
    Vector3 angular;
};

class Velocities : public testing::TestWithParam<VelocityCase> {};

TEST_P(Velocities, CarryThePreviousPoseIntoTheCurrentOne) {
    const VelocityCase& c = GetParam();
    // Stale values in all four components, so that every one of them must be written.
    btVector3 linear(9, 9, 9);
    btVector3 angular(9, 9, 9);
    // The three-argument constructor sets w to 0, so without these two calls the checks on w would
    // pass even if nothing wrote it.
    linear.setW(9);
    angular.setW(9);
    CBulletPhysics::calculateVelocities(c.reference, c.previous, c.current, c.dt, linear, angular);
    EXPECT_TRUE(near(xyz(linear), c.linear, 1e-9));
    EXPECT_TRUE(near(xyz(angular), c.angular, 1e-9));
    EXPECT_EQ(linear.w(), 0);
    EXPECT_EQ(angular.w(), 0);
}

// The x axis of zeroAxis has no length; taken as (0, 1, 0) it completes y (1, 0, 0) and
// z (0, 0, -1) into a rotation, the one of sameTurn, whose axes only differ in length. Any other
// reading makes the two poses differ or the basis singular.
const Matrix zeroAxis = withAxes({0, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 0});
// Normalised, the axes are (0, 1, 0), (1, 0, 0) and (0, 0, -1); the first crossed with the second
// gives the third, so the basis is right-handed. With the turn equal to that of zeroAxis, just the
// move by (1, 2, 3) is left to measure.
const Matrix sameTurn = withAxes({0, 2, 0}, {3, 0, 0}, {0, 0, -0.5}, {1, 2, 3});

// Linear velocity is the move divided by dt: (1, 2, 3) over 0.5 gives (2, 4, 6), and the
// reference's own origin (5, -7, 9) does not enter. A reference turned 90 degrees about y sees a
// move along world x as one along its z. A turn of 30 degrees is pi / 6, which over 0.5 gives pi /
// 3. A dt of 0 must give zero velocities, not a division by zero, even though the poses differ.
INSTANTIATE_TEST_SUITE_P(
    Poses, Velocities,
    testing::Values(
        VelocityCase{"EqualPoses",
                     translation(4, 5, 6),
                     rotation(40, 0.6, 0.8, 0) * translation(1, 2, 3),
                     rotation(40, 0.6, 0.8, 0) * translation(1, 2, 3),
                     0.04,
                     {0, 0, 0},
                     {0, 0, 0}},
        VelocityCase{
            "Translation", translation(5, -7, 9), Matrix(), translation(1, 2, 3), 0.5, {2, 4, 6}, {0, 0, 0}},
        VelocityCase{"TranslationSeenFromATurnedReference",
                     rotation(90, 0, 1, 0),
                     Matrix(),
                     translation(1, 0, 0),
                     1,
                     {0, 0, 1},
                     {0, 0, 0}},
        VelocityCase{"TurnAboutZ", Matrix(), Matrix(), rotation(30, 0, 0, 1), 0.5, {0, 0, 0}, {0, 0, pi / 3}},
        VelocityCase{"ScaleIsIgnored",
                     Matrix(),
                     Matrix(),
                     withAxes({2, 0, 0}, {0, 3, 0}, {0, 0, 4}, {0, 0, 0}),
                     1,
                     {0, 0, 0},
                     {0, 0, 0}},
        VelocityCase{"ZeroLengthAxisCountsAsUp", Matrix(), zeroAxis, sameTurn, 0.5, {2, 4, 6}, {0, 0, 0}},
        VelocityCase{"ZeroStep",
                     Matrix(),
                     Matrix(),
                     rotation(30, 0, 0, 1) * translation(1, 2, 3),
                     0,
                     {0, 0, 0},
                     {0, 0, 0}}),
    CaseName());

// A pose m, the frame ref it is to be expressed in, and the rigid transform expected from the two.
struct FramePoseCase {
    std::string name;
    Matrix ref;
    Matrix m;
    // Where the pose takes the unit axes (less its origin), and its origin.
    Vector3 x;
    Vector3 y;
    Vector3 z;
    Vector3 origin;
};

class FramePoses : public testing::TestWithParam<FramePoseCase> {};

TEST_P(FramePoses, ExpressThePoseInTheReferenceWithoutItsScale) {
    const FramePoseCase& c = GetParam();
    const btTransform pose = CBulletPhysics::convertMatrix(c.ref, c.m);
    const btVector3 origin = pose.getOrigin();
    EXPECT_TRUE(near(xyz(origin), c.origin));
    // Applying the pose to a unit axis gives the turned axis plus the origin, so taking the origin
    // off leaves the rotation alone. Any scale left in the basis would show as a length other than
    // 1.
    EXPECT_TRUE(near(xyz(pose * btVector3(1, 0, 0) - origin), c.x));
    EXPECT_TRUE(near(xyz(pose * btVector3(0, 1, 0) - origin), c.y));
    EXPECT_TRUE(near(xyz(pose * btVector3(0, 0, 1) - origin), c.z));
}

// The scale of the reference divides the origin but never reaches the axes: with scale 2 at x =
// 10, the point (12, 4, 6) becomes ((12 - 10) / 2, 4 / 2, 6 / 2) = (1, 2, 3). Where both are
// turned alike the turns cancel, and the origin (0, 5, 0) lies 5 along the reference's x axis,
// hence (5, 0, 0). A zero y axis is read as (0, 1, 0).
INSTANTIATE_TEST_SUITE_P(Frames, FramePoses,
                         testing::Values(FramePoseCase{"IdentityReference",
                                                       Matrix(),
                                                       withAxes({0, 2, 0}, {-2, 0, 0}, {0, 0, 2}, {1, 2, 3}),
                                                       {0, 1, 0},
                                                       {-1, 0, 0},
                                                       {0, 0, 1},
                                                       {1, 2, 3}},
                                         FramePoseCase{"MovedAndScaledReference",
                                                       withAxes({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {10, 0, 0}),
                                                       translation(12, 4, 6),
                                                       {1, 0, 0},
                                                       {0, 1, 0},
                                                       {0, 0, 1},
                                                       {1, 2, 3}},
                                         FramePoseCase{"ReferenceTurnedLikeThePose",
                                                       withAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, 0}),
                                                       withAxes({0, 3, 0}, {-3, 0, 0}, {0, 0, 3}, {0, 5, 0}),
                                                       {1, 0, 0},
                                                       {0, 1, 0},
                                                       {0, 0, 1},
                                                       {5, 0, 0}},
                                         FramePoseCase{"ZeroLengthAxisCountsAsUp",
                                                       Matrix(),
                                                       withAxes({1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}),
                                                       {1, 0, 0},
                                                       {0, 1, 0},
                                                       {0, 0, 1},
                                                       {0, 0, 0}}),
                         CaseName());

struct WorldSizeCase {
    std::string name;
    double bound;
    int iterations;
    double gravity;
};

class WorldSizes : public testing::TestWithParam<WorldSizeCase> {};

// Each tool gives its world's reach and solver effort; a world built again keeps them.
TEST_P(WorldSizes, TheWorldTakesTheHoldersBoundsIterationsAndGravity) {
    const WorldSizeCase& c = GetParam();
    CBulletPhysics physics{c.bound, c.iterations};
    // The second round calls initPhysics on a holder that already has a world, with no exitPhysics
    // between.
    for (int build = 0; build < 2; ++build) {
        physics.initPhysics(c.gravity);
        ASSERT_NE(physics.m_world, nullptr);
        btVector3 low;
        btVector3 high;
        physics.m_broadphase->getBroadphaseAabb(low, high);
        // The tolerance grows with the bound, so a reach of 100000 may be off by 0.1 and one of 50
        // by 0.00005.
        EXPECT_TRUE(near(xyz(low), Vector3(-c.bound, -c.bound, -c.bound), c.bound * 1e-6));
        EXPECT_TRUE(near(xyz(high), Vector3(c.bound, c.bound, c.bound), c.bound * 1e-6));
        EXPECT_EQ(physics.m_world->getSolverInfo().m_numIterations, c.iterations);
        // Gravity is passed as a positive strength and acts along negative y.
        EXPECT_TRUE(near(xyz(physics.m_world->getGravity()), Vector3(0, -c.gravity, 0), 1e-12));
    }
}

INSTANTIATE_TEST_SUITE_P(Holders, WorldSizes,
                         testing::Values(WorldSizeCase{"GroundRayTests", 1000, 10, 1},
                                         WorldSizeCase{"TrackSimulation", 100000, 8, 0.625},
                                         WorldSizeCase{"SingleIteration", 50, 1, 0}),
                         CaseName());

// Bullet objects that count their destruction into a shared tally.
struct Tally {
    int bodies = 0;
    int motionStates = 0;
    int constraints = 0;
};

class CountedMotionState : public btDefaultMotionState {
public:
    explicit CountedMotionState(Tally& tally) : tally(tally) {}
    // Bullet's base destructors are virtual, so a delete through a base pointer still reaches this
    // count.
    ~CountedMotionState() override { ++tally.motionStates; }

private:
    Tally& tally;
};

class CountedBody : public btRigidBody {
public:
    // A mass of 0 makes the body static. btRigidBody takes ownership of neither the motion state
    // nor the shape, so whoever deletes the body must delete the motion state as well.
    CountedBody(Tally& tally, btMotionState* motionState, btCollisionShape* shape)
        : btRigidBody(0, motionState, shape), tally(tally) {}
    ~CountedBody() override { ++tally.bodies; }

private:
    Tally& tally;
};

class CountedConstraint : public btPoint2PointConstraint {
public:
    CountedConstraint(Tally& tally, btRigidBody& a, btRigidBody& b)
        : btPoint2PointConstraint(a, b, btVector3(0, 0, 0), btVector3(0, 0, 0)), tally(tally) {}
    ~CountedConstraint() override { ++tally.constraints; }

private:
    Tally& tally;
};

// A ray-test world holding ground bodies with motion states; the shape belongs to the fixture, as ground
// shapes belong to the tool's records.
class GroundWorld : public testing::Test {
protected:
    // A constraint joins the first two bodies, so withConstraint needs bodies to be at least 2.
    // Nothing here keeps the allocated objects: once added, they are freed through the world.
    void build(CBulletPhysics& physics, int bodies, bool withConstraint) {
        physics.initPhysics(1);
        std::vector<btRigidBody*> added;
        for (int i = 0; i < bodies; ++i) {
            added.push_back(new CountedBody(tally, new CountedMotionState(tally), &shape));
            physics.m_world->addRigidBody(added.back());
        }
        if (withConstraint) {
            // The constraint holds references to both bodies, so they must still be alive when it
            // is taken out of the world.
            physics.m_world->addConstraint(new CountedConstraint(tally, *added[0], *added[1]));
        }
    }

    static void expectEmpty(const CBulletPhysics& physics) {
        EXPECT_EQ(physics.m_world, nullptr);
        EXPECT_EQ(physics.m_solver, nullptr);
        EXPECT_EQ(physics.m_broadphase, nullptr);
        EXPECT_EQ(physics.m_dispatcher, nullptr);
        EXPECT_EQ(physics.m_collisionConfig, nullptr);
    }

    // A plain member, not a heap object: teardown must leave it alone, and it outlives every
    // holder made inside a test body.
    btSphereShape shape{1};
    Tally tally;
};

TEST_F(GroundWorld, ExitFreesEveryBodyAndMotionStateOnceAndAllFiveParts) {
    CBulletPhysics physics{1000, 10};
    build(physics, 3, false);
    physics.exitPhysics();
    EXPECT_EQ(tally.bodies, 3);
    EXPECT_EQ(tally.motionStates, 3);
    expectEmpty(physics);

    // A second exit finds null pointers and must change no count; a body freed twice would raise
    // the tally above 3.
    physics.exitPhysics();
    EXPECT_EQ(tally.bodies, 3);
    EXPECT_EQ(tally.motionStates, 3);
}

TEST_F(GroundWorld, ExitTakesTheConstraintsOutBeforeTheBodiesTheyJoin) {
    CBulletPhysics physics{1000, 10};
    build(physics, 2, true);
    physics.exitPhysics();
    EXPECT_EQ(tally.constraints, 1);
    EXPECT_EQ(tally.bodies, 2);
    expectEmpty(physics);
}

// The inner scope ends the holder's life before the tally is read, so its destructor has to do the
// work of exitPhysics.
TEST_F(GroundWorld, TheHolderFreesAWorldItStillHasWhenItGoes) {
    {
        CBulletPhysics physics{1000, 10};
        build(physics, 3, false);
    }
    EXPECT_EQ(tally.bodies, 3);
    EXPECT_EQ(tally.motionStates, 3);
}

// No initPhysics has run, so exitPhysics must cope with null parts, and the destructor then meets
// the same state.
TEST_F(GroundWorld, AnEmptyHolderHasNothingToFree) {
    CBulletPhysics physics{1000, 10};
    physics.exitPhysics();
    expectEmpty(physics);
    EXPECT_EQ(tally.bodies, 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
