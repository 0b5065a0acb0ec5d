/*
 * Checks where the driver, top view and follow cameras are created, what they see and how they
 * move when updated, on a scripted host. The driver and top view cameras keep their place under
 * their parents, so an update must leave them alone. The follow camera computes a target from the
 * turn base, runs it through two filter stages held in qTransFilterMem and qTransCam, and writes
 * the result to its scene node. Tests of the filter set both stages by hand first, since each
 * update continues from what the one before left there.
 */
#include "CarToolFixture.h"

#include "CaseName.h"
#include "RigPoses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

// The cameras of a car the core created, the host at time 1 and 24 frames per second.
class CameraNodesTest : public CarToolTest {
protected:
    static constexpr double t = 1;

    // The car is created while the fixture is constructed, so before SetUp gives the host its time
    // and frame rate.
    CameraNodesTest() : car(createCar()) {}

    void SetUp() override {
        CarToolTest::SetUp();
        adaptor().time = t;
        adaptor().fps = 24;
    }

    // The host's side of a tool node, where the tests read what was really written and script how
    // the host answers.
    ScriptedNode& camera(const SceneNode& node) { return sceneNodeOf(node); }
    // Puts the turn base where the follow camera aims from.
    void placeTurnBase(const Matrix& world) {
        // Matrix and scale are set together because the turn base is placed here without an update
        // of its own. The scale is read from y alone, so the matrix has to be uniformly scaled.
        car.cTurnBaseNode.mWorld = world;
        car.cTurnBaseNode.dUniformScale = world.getScaleVector().y;
    }

    CCarCamObject& car;
};

TEST_F(CameraNodesTest, TheDriverCameraSitsAtTheDriversPlaceUnderTheChassisRelocator) {
    const ScriptedNode& driver = camera(car.cDriverCamNode);
    EXPECT_EQ(driver.getKind(), ScriptedNode::Kind::Camera);
    EXPECT_EQ(driver.getParent(), &sceneNodeOf(car.cChassisRelocatorNode));
    EXPECT_EQ(driver.transform, pose(Quat(), 1, Vector3(-0.091, 0.125, 0.02)));
    EXPECT_EQ(driver.fov, 90);
    // An update must succeed without a single further recorded call to the host; comparing the
    // transform alone would not notice a rewrite of the same value.
    const std::size_t calls = adaptor().calls.size();
    EXPECT_EQ(car.cDriverCamNode.updateSceneTransform(t), 0);
    EXPECT_EQ(driver.transform, pose(Quat(), 1, Vector3(-0.091, 0.125, 0.02)));
    EXPECT_EQ(adaptor().calls.size(), calls);
}

// Turned a quarter round about x with the double's cosine, 2 above the body in its frame.
TEST_F(CameraNodesTest, TheTopViewCameraLooksStraightDownOnTheBody) {
    const ScriptedNode& top = camera(car.cTopViewCamNode);
    EXPECT_EQ(top.getParent(), &sceneNodeOf(car.cCarBodyNode));
    const double c = 6.123233995736766e-17;
    Matrix expected;
    expected.setAxis(1, Vector3(0, c, -1));
    expected.setAxis(2, Vector3(0, 1, c));
    expected.setTranslation(Vector3(0, 2, 1.2246467991473532e-16));
    EXPECT_EQ(top.transform, expected);
    EXPECT_EQ(top.fov, 80);
    // The world axis carries the body's scale, so it is normalised before it is compared with a
    // unit vector.
    EXPECT_TRUE(near(top.getWorldTransform(t).getAxis(2).normalized(), Vector3(0, 1, 0), 1e-12))
        << "it looks along its -Z, down";
    EXPECT_EQ(car.cTopViewCamNode.updateSceneTransform(t), 0);
    EXPECT_EQ(top.transform, expected);
}

// Created behind and above the turn base, at the offset the turn base's scale and turn give it.
TEST_F(CameraNodesTest, TheFollowCameraStartsWhereItAimsAndKeepsItsFieldOfView) {
    const ScriptedNode& follow = camera(car.cFollowCamNode);
    EXPECT_EQ(follow.getParent(), &sceneNodeOf(car.cChassisRelocatorNode));
    EXPECT_EQ(follow.fov, 45);
    const Matrix turnBase = car.cTurnBaseNode.getWorldTransform(t);
    const double s = turnBase.getScaleVector().y;
    EXPECT_TRUE(near(follow.getWorldTransform(t),
                     pose(Quat(), 1, turnBase.getTranslation() + Vector3(0, 1.4, 7) * s), 1e-12));
    // The filter's pose has to start at the written place; otherwise the camera would drift during
    // the first updates although nothing moved.
    EXPECT_TRUE(
        near(car.cFollowCamNode.qTransCam.translation, follow.getWorldTransform(t).getTranslation(), 1e-12));
}

// A pose of the turn base and a distance multiplier, with the target position and rotation they
// must give.
struct TargetCase {
    std::string name;
    Matrix turnBase;
    double distance;
    Vector3 position;
    Quat rotation;
};

class FollowTarget : public CameraNodesTest, public testing::WithParamInterface<TargetCase> {};

// Calls followTarget directly, so neither the filter stages nor the host's node play a part in
// these cases.
TEST_P(FollowTarget, IsTheOffsetTurnedAndScaledWithTheTurnBase) {
    const TargetCase& c = GetParam();
    placeTurnBase(c.turnBase);
    car.cFollowCamNode.dDistanceMult = c.distance;
    const util::QTransform<double> target = car.cFollowCamNode.followTarget();
    EXPECT_TRUE(near(target.translation, c.position, 1e-12));
    EXPECT_TRUE(near(target.rotation, c.rotation, 1e-12));
}

// 90 degrees about y, given as x, y, z, w. It carries the offset (0, 1.4, 7) to (7, 1.4, 0).
const Quat quarterTurn(0, std::sin(pi / 4), 0, std::cos(pi / 4));

// Scale and distance multiply the whole offset, height included, but not the turn base's own
// place: at scale 2 and x = 1 the target is (1, 2.8, 14), not (2, 2.8, 14).
INSTANTIATE_TEST_SUITE_P(TurnBases, FollowTarget,
                         testing::Values(TargetCase{"AtRest", Matrix(), 1, Vector3(0, 1.4, 7), Quat()},
                                         TargetCase{"QuarterTurn", pose(quarterTurn, 1, Vector3()), 1,
                                                    Vector3(7, 1.4, 0), quarterTurn},
                                         TargetCase{"ScaleTwo", pose(Quat(), 2, Vector3(1, 0, 0)), 1,
                                                    Vector3(1, 2.8, 14), Quat()},
                                         TargetCase{"DistanceTwo", Matrix(), 2, Vector3(0, 2.8, 14), Quat()}),
                         CaseName());

// The target jumps by 1 at 24 frames per second: two sub-steps of 0.3125 in each stage.
TEST_F(CameraNodesTest, AJumpOfTheTargetMovesBothFilterStages) {
    placeTurnBase(Matrix());
    CFollowCamNode& follow = car.cFollowCamNode;
    follow.qTransCam = follow.followTarget();
    follow.qTransFilterMem = follow.qTransCam;
    // Puts the relocator's previous pose at its rest place, so that no shift from it mixes with
    // the filter's movement.
    car.cChassisRelocatorNode.mLoc_prev = pose(Quat(), 1, car.cChassisRelocatorNode.vInit_loc);
    EXPECT_EQ(follow.updateSceneTransform(t), 0);
    EXPECT_TRUE(near(follow.qTransCam.translation, Vector3(0, 1.4, 7), 1e-12)) << "at rest nothing moves";

    placeTurnBase(pose(Quat(), 1, Vector3(1, 0, 0)));
    EXPECT_EQ(follow.updateSceneTransform(t + 1 / 24.0), 0);
    // The first stage goes to 0.3125 and then to 0.3125 + 0.3125 x 0.6875 = 0.52734375. The second
    // takes its two sub-steps toward that finished value, not alongside the first, and so reaches
    // 0.52734375 x 0.52734375, about 0.2780914.
    EXPECT_DOUBLE_EQ(follow.qTransFilterMem.translation.x, 0.52734375);
    EXPECT_NEAR(follow.qTransCam.translation.x, 0.2780914, 1e-7);
    EXPECT_TRUE(near(camera(follow).getWorldTransform(t + 1 / 24.0).getTranslation(),
                     follow.qTransCam.translation, 1e-12));
}

TEST_F(CameraNodesTest, RotationStagesTakeTheShortWayAndStayUnitLength) {
    placeTurnBase(pose(quarterTurn, 1, Vector3()));
    CFollowCamNode& follow = car.cFollowCamNode;
    // A quaternion and its negative are the same rotation. Both stages start at the negative of
    // their target, where blending the components as they stand would lead through zero length;
    // the camera must stay at the rotation it already has.
    follow.qTransCam = util::QTransform<double>(Vector3(7, 1.4, 0), -quarterTurn);
    follow.qTransFilterMem = follow.qTransCam;
    follow.updateSceneTransform(t);
    EXPECT_TRUE(near(follow.qTransFilterMem.rotation, quarterTurn, 1e-12));
    EXPECT_TRUE(near(follow.qTransCam.rotation, quarterTurn, 1e-12));
    EXPECT_DOUBLE_EQ(follow.qTransCam.rotation.getLength(), 1);
}

// The relocator moved up by 0.5 from its rest place a step before: every written pose moves with it,
// the filter's own pose does not.
TEST_F(CameraNodesTest, AMovedChassisRelocatorShiftsTheWrittenPoseOnly) {
    placeTurnBase(Matrix());
    CFollowCamNode& follow = car.cFollowCamNode;
    follow.qTransCam = follow.followTarget();
    follow.qTransFilterMem = follow.qTransCam;
    sceneNodeOf(car.cChassisRelocatorNode).transform =
        pose(Quat(), 1, car.cChassisRelocatorNode.vInit_loc + Vector3(0, 0.5, 0));
    // The relocator is updated after its move and before the follow camera. The camera is then
    // written at a height of 1.4 + 0.5 = 1.9 while qTransCam stays at 1.4, so the shift does not
    // build up in the filter.
    car.cChassisRelocatorNode.updateSceneTransform(t);
    EXPECT_EQ(follow.updateSceneTransform(t), 0);
    EXPECT_TRUE(near(follow.qTransCam.translation, Vector3(0, 1.4, 7), 1e-12));
    EXPECT_TRUE(near(camera(follow).getWorldTransform(t), pose(Quat(), 1, Vector3(0, 1.9, 7)), 1e-12));
}

TEST_F(CameraNodesTest, WithoutItsSnapshotTheFollowCameraStillFilters) {
    placeTurnBase(pose(Quat(), 1, Vector3(1, 0, 0)));
    CFollowCamNode& follow = car.cFollowCamNode;
    follow.qTransCam = util::QTransform<double>(Vector3(0, 1.4, 7), Quat());
    follow.qTransFilterMem = follow.qTransCam;
    // The host now refuses the snapshot the pose is written through. The update reports 1 and
    // leaves the node as it was, but the filter has already moved toward x = 1, so its state
    // doesn't fall behind.
    camera(follow).lendsSnapshots = false;
    const Matrix before = camera(follow).transform;
    EXPECT_EQ(follow.updateSceneTransform(t), 1);
    EXPECT_EQ(camera(follow).transform, before);
    EXPECT_GT(follow.qTransCam.translation.x, 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
