/*
 * Runs the rig's Bullet physics on its own, without playing a take, and checks the world it
 * builds: gravity, ground, wheel bodies, fixed joints, the track's joints, and the release of it
 * all. A case places nodes and sets rig values first, then calls createScene, and then asks for
 * ground, wheels or a track, because these need the world createScene makes. Expected values are
 * mostly in the Frame's space, so cases with a scaled or raised Frame convert between that space
 * and the scene's. Parameterized cases carry their name, inputs and expected numbers in small
 * structs.
 */
#include "CaseName.h"
#include "ToolSceneTest.h"

#include "crawlertracks/CrawlerTracks.h"
#include "crawlertracks/Track.h"

#include "common/RigMath.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

class CrawlerTracksPhysicsTest : public ToolSceneTest {
protected:
    CrawlerTracksPhysicsTest() : rig(create<CrawlerTracks>("CrawlerTracks")) {}

    void setFrame(const Matrix& world) { rig.host->setWorldTransform(rig.frameNode, 0, world); }
    // Dereferences the pointer unchecked, so a case calls this between createScene and
    // exitPhysics, which leaves m_world null.
    btDiscreteDynamicsWorld& world() { return *rig.physics.m_world; }
    // A dynamic cube of edge 1 and mass 1 whose centre starts at that height in the Frame's space.
    btRigidBody* dropCube(double height) {
        cubes.push_back(std::make_unique<btBoxShape>(btVector3(0.5, 0.5, 0.5)));
        btBoxShape* cube = cubes.back().get();
        btVector3 inertia;
        // For mass 1 and edge 1 this gives 1/6 about each axis. Left at zero, Bullet would treat
        // the inverse inertia as zero and the cube could not be turned by a contact.
        cube->calculateLocalInertia(1, inertia);
        btTransform start;
        start.setIdentity();
        start.setOrigin(btVector3(0, height, 0));
        // The body keeps plain pointers to its shape and motion state and frees neither itself;
        // the shape stays owned by `cubes`.
        auto* body = new btRigidBody(1, new btDefaultMotionState(start), cube, inertia);
        world().addRigidBody(body);
        return body;
    }
    // The step passed equals the fixed step and one substep is allowed, so a call advances the
    // world by one whole 1/60 s with no remainder to interpolate. Four seconds is about 240 steps,
    // enough for a dropped cube to settle.
    void stepSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            world().stepSimulation(1.0 / 60, 1, 1.0 / 60);
        }
    }

    // Refers to the tool object without owning it; after closeScene destroys that object, this
    // must not be used.
    CrawlerTracks& rig;
    // The bodies' shapes, which outlive the world's teardown at the end of a case.
    std::vector<std::unique_ptr<btBoxShape>> cubes;
};

// A square of edge 40 on the plane y = 0, facing up.
util::CMesh groundSquare() {
    util::CMesh square;
    square.vertexes = {Vector3(-20, 0, -20), Vector3(-20, 0, 20), Vector3(20, 0, 20), Vector3(20, 0, -20)};
    // Both triangles are wound so that their normals point to +y: for the first, (0, 0, 40) x (40,
    // 0, 40) = (0, 1600, 0).
    square.faces = {0, 1, 2, 0, 2, 3};
    square.tFaces = {0, 0, 0, 0, 0, 0};
    return square;
}

struct GravityCase {
    std::string name;
    // The GravityDirection node's local transform; none for a node that lends no snapshot.
    std::optional<Matrix> arrow;
    // Also sets the solver's iteration count, and is held to 1..50: 0 acts as 1 and 80 as 50.
    int accuracy;
    double gravity;
    btVector3 expected;
    int iterations;
};

// GoogleTest finds this through argument-dependent lookup and prints the name with a failing case,
// where it would otherwise dump the struct's bytes.
void PrintTo(const GravityCase& c, std::ostream* out) {
    *out << c.name;
}

// Replaces the y axis alone, so the matrix need not be orthonormal. That lets a case give an arrow
// of length 5 or 0 and see that its length does not leak into the strength of gravity.
Matrix withYAxis(const Vector3& y) {
    Matrix m;
    m.setAxis(1, y);
    return m;
}

class CrawlerTracksGravity : public CrawlerTracksPhysicsTest,
                             public testing::WithParamInterface<GravityCase> {};

TEST_P(CrawlerTracksGravity, PullsAlongTheArrowsNegativeYOverTheSquaredAccuracy) {
    const GravityCase& c = GetParam();
    if (c.arrow) {
        rig.host->setTransform(rig.gravityDirectionNode, 0, *c.arrow);
    } else {
        // With no snapshot the arrow's direction can't be read, and the expected gravity is zero,
        // unlike an arrow of length zero, which falls back to straight down.
        sceneNodeOf(rig.gravityDirectionNode).lendsSnapshots = false;
    }
    rig.trackAccuracy = c.accuracy;
    rig.gravity = c.gravity;

    rig.createScene(0);

    // Has to stop the case here, since world() below dereferences this pointer.
    ASSERT_NE(rig.physics.m_world, nullptr);
    EXPECT_TRUE(rig.bulletInitialized);
    EXPECT_LT((world().getGravity() - c.expected).length(), 1e-12);
    EXPECT_EQ(world().getSolverInfo().m_numIterations, c.iterations);
}

// Expected gravity is the arrow's unit -y times gravity / accuracy². For the tilted arrow, (3, 0,
// 4) has length 5, so the direction is (-0.6, 0, -0.8) and the strength 40 / 64 = 0.625. Held to
// 50, the accuracy of 80 gives 40 / 2500 = 0.016.
INSTANTIATE_TEST_SUITE_P(
    Arrows, CrawlerTracksGravity,
    testing::Values(GravityCase{"UprightAccuracyEight", Matrix(), 8, 40, btVector3(0, -40.0 / 64, 0), 8},
                    GravityCase{"TiltedAndScaledArrow", withYAxis(Vector3(3, 0, 4)), 8, 40,
                                btVector3(-0.6, 0, -0.8) * (40.0 / 64), 8},
                    GravityCase{"YAxisOfLengthZero", withYAxis(Vector3(0, 0, 0)), 8, 40,
                                btVector3(0, -40.0 / 64, 0), 8},
                    GravityCase{"NoSnapshot", std::nullopt, 8, 40, btVector3(0, 0, 0), 8},
                    GravityCase{"AccuracyZeroIsHeldToOne", Matrix(), 0, 40, btVector3(0, -40, 0), 1},
                    GravityCase{"AccuracyAboveItsRangeIsHeldToFifty", Matrix(), 80, 40,
                                btVector3(0, -40.0 / 2500, 0), 50}),
    CaseName());

struct FrameCase {
    std::string name;
    Matrix frame;
};

void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksGroundBox : public CrawlerTracksPhysicsTest,
                               public testing::WithParamInterface<FrameCase> {};

// The box's top face lies on the scene's ground plane whatever the Frame's height and scale.
TEST_P(CrawlerTracksGroundBox, TopFaceLiesAtWorldHeightZero) {
    const FrameCase& c = GetParam();
    setFrame(c.frame);
    rig.createScene(0);

    btRigidBody* ground = rig.createGroundPlane();

    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(rig.ground, ground);
    EXPECT_TRUE(ground->isKinematicObject());
    // An exact comparison, which holds because btScalar is a double here; 0.3 stored as a float
    // would differ.
    EXPECT_EQ(ground->getFriction(), 0.3);
    const btVector3 origin = ground->getWorldTransform().getOrigin();
    // The body's origin is in the Frame's space, so the Frame's matrix takes it to the scene.
    // Raised by five, the box has its origin at -15 in the Frame and its centre at -10 in the
    // scene, which puts the top, 10 higher, at 0.
    const Vector3 centre = c.frame * Vector3(origin.x(), origin.y(), origin.z());
    const double halfHeight =
        static_cast<btBoxShape*>(ground->getCollisionShape())->getHalfExtentsWithMargin().y();
    // The half height is 10 in the Frame's units at any scale, so a Frame scaled by 2 gives 20 in
    // the scene and a centre at -20.
    const double worldHalfHeight = halfHeight * c.frame.getScaleVector().y;
    EXPECT_NEAR(centre.y, -worldHalfHeight, 1e-9);
    EXPECT_NEAR(worldHalfHeight, 10 * c.frame.getScaleVector().y, 1e-9);
}

Matrix raisedBy(double height) {
    return movedBy(Vector3(0, height, 0));
}

INSTANTIATE_TEST_SUITE_P(Frames, CrawlerTracksGroundBox,
                         testing::Values(FrameCase{"Identity", Matrix()},
                                         FrameCase{"ScaledTwice", scaledBy(2)},
                                         FrameCase{"RaisedByFive", raisedBy(5)}),
                         CaseName());

TEST_F(CrawlerTracksPhysicsTest, AGroundMeshIsScaledIntoTheFramesUnits) {
    setFrame(scaledBy(2));
    rig.createScene(0);

    btRigidBody* ground = rig.createGroundMesh(Matrix(), groundSquare());

    ASSERT_NE(ground, nullptr);
    // The mesh comes in scene units and the Frame is scaled by 2, so it shrinks by 1/2: the
    // square's 40 becomes 20 of the Frame's units.
    EXPECT_EQ(ground->getCollisionShape()->getLocalScaling(), btVector3(0.5, 0.5, 0.5));
    EXPECT_TRUE(ground->isKinematicObject());
}

struct GroundCase {
    std::string name;
    bool mesh;
};

void PrintTo(const GroundCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksGroundContact : public CrawlerTracksPhysicsTest,
                                   public testing::WithParamInterface<GroundCase> {};

TEST_P(CrawlerTracksGroundContact, ADroppedCubeComesToRestOnHeightZero) {
    // The world divides this by the squared accuracy; at an accuracy of 8 it pulls with 640 / 64 =
    // 10.
    rig.gravity = 640;
    rig.createScene(0);
    ASSERT_NE(GetParam().mesh ? rig.createGroundMesh(Matrix(), groundSquare()) : rig.createGroundPlane(),
              nullptr);
    btRigidBody* body = dropCube(3);

    stepSeconds(4);

    // The cube's centre rests half an edge above the ground, hence 0.5. The velocity check below
    // rules out a cube that merely passes that height as the time ends.
    EXPECT_NEAR(body->getWorldTransform().getOrigin().y(), 0.5, 0.05);
    EXPECT_LT(body->getLinearVelocity().length(), 0.05);
    rig.physics.removeRigidBody(body);
}

INSTANTIATE_TEST_SUITE_P(Grounds, CrawlerTracksGroundContact,
                         testing::Values(GroundCase{"GroundBox", false}, GroundCase{"GroundMesh", true}),
                         CaseName());

// Calls exitPhysics before any world exists and twice after one did, and removes a null body with
// no world, so these calls must tolerate a missing world.
TEST_F(CrawlerTracksPhysicsTest, WithoutAWorldNoGroundIsMadeAndTeardownDoesNothing) {
    EXPECT_EQ(rig.createGroundPlane(), nullptr);
    EXPECT_EQ(rig.createGroundMesh(Matrix(), groundSquare()), nullptr);
    EXPECT_EQ(rig.ground, nullptr);
    rig.physics.exitPhysics();
    rig.createScene(0);
    rig.physics.exitPhysics();
    rig.physics.exitPhysics();
    rig.physics.removeRigidBody(nullptr);
    EXPECT_EQ(rig.physics.m_world, nullptr);
}

TEST_F(CrawlerTracksPhysicsTest, AMeshWithoutAWholeTriangleGivesNoGroundAndKeepsTheOldOne) {
    rig.createScene(0);
    util::CMesh pair = groundSquare();
    // Two indices are fewer than the three a triangle needs, so no body may reach the world.
    pair.faces = {0, 1};
    EXPECT_EQ(rig.createGroundMesh(Matrix(), pair), nullptr);
    EXPECT_EQ(rig.ground, nullptr);
    EXPECT_EQ(world().getNumCollisionObjects(), 0);
}

TEST_F(CrawlerTracksPhysicsTest, AFixedJointHoldsACubeToAKinematicBodyUnderGravity) {
    rig.createScene(0);
    btRigidBody* held = dropCube(3);
    btRigidBody* holder = dropCube(3);
    holder->setMassProps(0, btVector3(0, 0, 0));
    // Setting the mass to zero makes Bullet add the static flag; this call, coming after, replaces
    // the flags so that the kinematic one stands alone. Both cubes start at the same place, so the
    // joint has no offset to bridge.
    holder->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    holder->setActivationState(DISABLE_DEACTIVATION);

    btGeneric6DofConstraint* joint = rig.createFixedJoint(held, holder);
    ASSERT_NE(joint, nullptr);
    EXPECT_TRUE(joint->getFrameOffsetB().getBasis() == btMatrix3x3::getIdentity());
    EXPECT_LT(joint->getFrameOffsetB().getOrigin().length(), 1e-12);
    stepSeconds(2);

    EXPECT_LT((held->getWorldTransform().getOrigin() - btVector3(0, 3, 0)).length(), 0.05);
    // The joint leaves the world before it is deleted, and before the body it refers to is
    // removed. The one object counted at the end is the holder.
    world().removeConstraint(joint);
    delete joint;
    rig.physics.removeRigidBody(held);
    EXPECT_EQ(world().getNumCollisionObjects(), 1);
}

struct WheelBodyCase {
    std::string name;
    Matrix frame;
    // The drive wheel's node's local transform under the Frame.
    Matrix local;
    // The wheel's radius in scene units, while the half extents are in the Frame's. With node and
    // Frame both scaled by 2 it is 0.9 * 2 * 2 = 3.6, and the cylinder's is 3.6 / 2 = 1.8.
    double radius;
    btVector3 halfExtents;
};

void PrintTo(const WheelBodyCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksWheelBody : public CrawlerTracksPhysicsTest,
                               public testing::WithParamInterface<WheelBodyCase> {};

// The cylinder is a step wide (the template step scales with the Frame) and as round as the wheel,
// in the Frame's units; the body stands where the node stands in the Frame.
TEST_P(CrawlerTracksWheelBody, IsAKinematicCylinderOfTheWheelInTheFramesUnits) {
    const WheelBodyCase& c = GetParam();
    setFrame(c.frame);
    CrawlerTracks::Wheel& wheel = *rig.driveWheel;
    wheel.setNodeTransform(0, c.local);
    rig.createScene(0);

    rig.createActorWheels(0, 0);

    EXPECT_DOUBLE_EQ(wheel.getRadius(0), c.radius);
    ASSERT_NE(wheel.body, nullptr);
    EXPECT_TRUE(wheel.body->isKinematicObject());
    EXPECT_EQ(wheel.body->getFriction(), 0.2);
    // The cast is unchecked and relies on the wheel's shape being a cylinder along x, so x holds
    // half the width and y and z the radius.
    const auto* cylinder = static_cast<const btCylinderShapeX*>(wheel.body->getCollisionShape());
    EXPECT_LT((cylinder->getHalfExtentsWithMargin() - c.halfExtents).length(), 1e-12);
    const Vector3 place = c.local.getTranslation();
    EXPECT_LT((wheel.body->getWorldTransform().getOrigin() - btVector3(place.x, place.y, place.z)).length(),
              1e-12);
    EXPECT_EQ(world().getNumCollisionObjects(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, CrawlerTracksWheelBody,
    testing::Values(WheelBodyCase{"Unscaled", Matrix(), movedBy(Vector3(0.9, 0.99, 0)), 0.9,
                                  btVector3(0.50625, 0.9, 0.9)},
                    WheelBodyCase{"NodeScaledTwiceInY", Matrix(),
                                  movedBy(Vector3(0.9, 0.99, 0)) * scaledBy(Vector3(1, 2, 1)), 1.8,
                                  btVector3(0.50625, 1.8, 1.8)},
                    WheelBodyCase{"FrameScaledTwice", scaledBy(2),
                                  movedBy(Vector3(0.9, 0.99, 0)) * scaledBy(Vector3(1, 2, 1)), 3.6,
                                  btVector3(0.50625, 1.8, 1.8)}),
    CaseName());

// A second start replaces each body: the world holds one per wheel, the ones replaced are freed.
TEST_F(CrawlerTracksPhysicsTest, RebuildingTheWheelBodiesReplacesThem) {
    rig.createScene(0);
    rig.createActorWheels(0, 0);
    rig.createActorWheels(0, 0);
    EXPECT_EQ(world().getNumCollisionObjects(), 1);
    // A new scene drops the old world's bodies, so the wheel's pointer must be cleared too or it
    // would dangle.
    rig.createScene(0);
    EXPECT_EQ(rig.driveWheel->body, nullptr);
}

TEST_F(CrawlerTracksPhysicsTest, AWheelWithoutANodeTellsTheUserAndGetsNoBody) {
    rig.createScene(0);
    // Detaches the wheel from its node while the wheel itself stays in the rig, so
    // createActorWheels still reaches it and has to report it.
    rig.driveWheel->onNodeDelete(rig.driveWheel->node);
    const std::vector<std::string> shown = messagesShownBy([this] { rig.createActorWheels(0, 0); });
    EXPECT_EQ(shown, std::vector<std::string>{"CrawlerTracks_01: Could not create an actor, no wheelNode"});
    EXPECT_EQ(rig.driveWheel->body, nullptr);
    EXPECT_EQ(world().getNumCollisionObjects(), 0);
}

// Bullet's allocations, counted while a case runs.
int liveBlocks = 0;

// Bullet takes plain function pointers, so the count lives outside the fixture. A leak leaves it
// above zero at the end of a case.
void* countedAlloc(size_t size) {
    ++liveBlocks;
    return std::malloc(size);
}

void countedFree(void* block) {
    --liveBlocks;
    std::free(block);
}

// Everything the rig makes in its world (the world's parts, the ground and the wheel bodies with
// their shapes, motion states and mesh arrays) is freed exactly once when the tool object goes.
TEST_F(CrawlerTracksPhysicsTest, DestroyingTheToolFreesEveryBulletAllocation) {
    // Installed before the first createScene, so that blocks freed later were also counted when
    // allocated.
    btAlignedAllocSetCustom(countedAlloc, countedFree);
    rig.createScene(0);
    rig.createGroundPlane();
    rig.createGroundMesh(Matrix(), groundSquare());
    rig.createActorWheels(0, 0);
    // The second round builds over a world that still holds a ground and a wheel body, so the
    // count also covers what a rebuild replaces.
    rig.createScene(0);
    rig.createGroundMesh(Matrix(), groundSquare());
    rig.createActorWheels(0, 0);
    // Shows that the counting functions are in use; without this, a final count of zero would
    // prove nothing.
    EXPECT_GT(liveBlocks, 0);

    closeScene();

    EXPECT_EQ(liveBlocks, 0);
    // Null pointers give Bullet its default allocator back, so later cases aren't counted.
    btAlignedAllocSetCustom(nullptr, nullptr);
}

// A track's joints (a step's drive-wheel joint too) leave before its bodies, which a joint still
// refers to; its bodies come back from their records and go again with the tool object.
TEST_F(CrawlerTracksPhysicsTest, ATrackWithItsJointsFreesEveryBulletAllocation) {
    btAlignedAllocSetCustom(countedAlloc, countedFree);
    rig.createScene(0);
    rig.createActorWheels(0, 0);
    rig.track = rig.createTrack(rig.trackDensity, rig.trackDamping, 0);
    rig.track->createJoints();
    CrawlerTracks::Track::Step& first = *rig.track->steps[0];
    // Made by hand here, so that removeFromScene meets a step tied to the drive wheel as well as
    // the joints between steps.
    first.driveWheelJoint = rig.createFixedJoint(first.body, rig.driveWheel->body);

    rig.track->removeFromScene();

    EXPECT_EQ(world().getNumConstraints(), 0);
    // What remains is the drive wheel's body, which does not belong to the track.
    EXPECT_EQ(world().getNumCollisionObjects(), 1);
    EXPECT_TRUE(rig.track->joints.empty());
    // Bodies come first, as the joints made next refer to them. The scene is then closed with the
    // track in place, so teardown has to release joints and bodies without a removeFromScene call
    // from the case.
    rig.track->createTrackActorsFromDesc();
    rig.track->createJoints();
    EXPECT_EQ(world().getNumConstraints(), 14);
    closeScene();
    EXPECT_EQ(liveBlocks, 0);
    btAlignedAllocSetCustom(nullptr, nullptr);
}

} // namespace
} // namespace kiv::mrl::addon::test
