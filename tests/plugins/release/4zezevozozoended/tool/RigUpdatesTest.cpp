/*
 * Drives the car rig's nodes through updateSceneTransform at one fixed time and compares what
 * reaches the host, or the car model, with placements worked out by hand. The body, base box, turn
 * base and wheel markers write model state into the scene, while the external force and the
 * chassis relocator read the scene one step earlier. A test sets model or host state, calls
 * initialize where a node has to take something from its helper, updates, and reads the result
 * back. Ordinary updates are expected to return 0, and the turn base and wheel markers 1 once
 * their helper is deleted.
 */
#include "CarToolFixture.h"

#include "CaseName.h"
#include "RigPoses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

// The uniform scale expected of the body and the base box, and the whole body length in the turn
// base cases, where half of it is 1.761.
constexpr double length = 3.522;

// The rig the car's creation made, the host at time 1.
class RigUpdatesTest : public CarToolTest {
protected:
    static constexpr double t = 1;

    // The car exists before the time moves to t. The tests then pass the same t to the updates, so
    // the host's time and the argument agree.
    RigUpdatesTest() : car(createCar()) { adaptor().time = t; }

    // Asks the host and not the node's own mWorld, so a matrix that was computed but not written
    // to the scene fails here.
    Matrix worldOf(const SceneNode& node, double at = t) {
        return car.host->getWorldTransform(node.node, at);
    }

    CCarCamObject& car;
};

struct ClearanceCase {
    std::string name;
    double bodyOffset;
    Quat rotation;
    // Where all four wheels' bottom points are; the body's pose is at the origin.
    Vector3 wheelBottoms;
    // An offset added to the model's position; zero means the body is shown exactly at the model's
    // pose.
    Vector3 shown;
};

class BodyClearance : public RigUpdatesTest, public testing::WithParamInterface<ClearanceCase> {};

// The body shows the model's pose; only above the clearance threshold (0.26 x 0.95 x 0.1) does it
// rise along its own up axis until its origin is "body offset" x 0.3 above the wheels' mean bottom.
TEST_P(BodyClearance, ShowsTheModelsPoseAboveTheWheels) {
    const ClearanceCase& c = GetParam();
    CCarCam& model = car.cCarCam;
    model.dBodyOffset = c.bodyOffset;
    model.setTransCarAbs(util::QTransform<double>(Vector3(), c.rotation));
    // Read back from the model, so the last check compares with exactly what it held before the
    // update.
    const util::QTransform<double> pose0 = model.getTransCarAbs();
    for (CWheel& wheel : model.pcWheel) {
        wheel.vGroundPoint = c.wheelBottoms;
    }
    // Must be taken before the update, which moves the old matrix into mWorld_prev and then stores
    // the new one.
    const Matrix before = car.cCarBodyNode.mWorld;
    EXPECT_EQ(car.cCarBodyNode.updateSceneTransform(t), 0);
    const Matrix expected = pose(pose0.rotation, length, pose0.translation + c.shown);
    EXPECT_TRUE(near(car.cCarBodyNode.mWorld, expected, 1e-12));
    EXPECT_TRUE(near(worldOf(car.cCarBodyNode), expected, 1e-12));
    EXPECT_EQ(car.cCarBodyNode.mWorld_prev, before);
    EXPECT_TRUE(near(car.cCarBodyNode.qTransWorld.translation, pose0.translation + c.shown, 1e-12));
    EXPECT_EQ(model.getTransCarAbs(), pose0) << "the model's pose is not changed";
}

// The threshold is 0.0247, and an offset equal to it still leaves the body alone, even with the
// wheels 5 above it. An offset of 0.15 asks for a clearance of 0.045: wheel bottoms at 0.2 lift
// the body to 0.245, and bottoms at -0.045 leave it in place. Rolled by a quarter turn about z,
// the body's up axis is (-1, 0, 0), so bottoms at x = -0.5 lie 0.5 along it and the body moves to
// x = -0.545.
INSTANTIATE_TEST_SUITE_P(
    Poses, BodyClearance,
    testing::Values(
        ClearanceCase{"OffsetZeroShowsThePoseExactly", 0, Quat(), Vector3(0, 5, 0), Vector3()},
        ClearanceCase{"OffsetAtTheThresholdShowsThePose", 0.26 * 0.95 * 0.1, Quat(), Vector3(0, 5, 0),
                      Vector3()},
        ClearanceCase{"HighAboveTheWheels", 0.15, Quat(), Vector3(0, -1, 0), Vector3()},
        ClearanceCase{"ExactlyTheMinimumAbove", 0.15, Quat(), Vector3(0, -(0.15 * 0.3), 0), Vector3()},
        ClearanceCase{"BelowTheMinimumRises", 0.15, Quat(), Vector3(0, 0.2, 0), Vector3(0, 0.245, 0)},
        ClearanceCase{"RolledOnItsSideMovesSideways", 0.15, about(Vector3(0, 0, 1), pi / 2),
                      Vector3(-0.5, 0, 0), Vector3(-0.545, 0, 0)}),
    CaseName());

// The box keeps the tilt it started with and turns about its own up axis after the body's heading
// of the frame before.
TEST_F(RigUpdatesTest, TheBaseBoxTurnsOneFrameLateAndKeepsItsTilt) {
    const double tilt = 0.2;
    // The tilt has to be in the scene before initialize runs, since the box keeps the tilt it
    // finds there.
    car.host->setWorldTransform(car.cBaseMeshNode.node, t,
                                pose(about(Vector3(1, 0, 0), tilt), length, Vector3()));
    car.cBaseMeshNode.initialize(t);
    car.cCarBodyNode.initialize(t);
    car.cCarCam.vGroundBasePoint = Vector3(1, 2, 3);
    // The y axis after a turn of 0.2 about x; the box has to keep it through both updates.
    const Vector3 up(0, std::cos(tilt), std::sin(tilt));
    car.cCarCam.setTransCarAbs(util::QTransform<double>(Vector3(), about(Vector3(0, 1, 0), pi / 2)));

    // The body is updated before the box, yet the box still shows the heading from before the
    // quarter turn. Laid into the tilted plane, the old heading (0, 0, 1) becomes (0, -sin 0.2,
    // cos 0.2).
    car.cCarBodyNode.updateSceneTransform(t);
    EXPECT_EQ(car.cBaseMeshNode.updateSceneTransform(t), 0);
    Matrix box = worldOf(car.cBaseMeshNode);
    EXPECT_TRUE(near(box.getAxis(1), up * length, 1e-12));
    EXPECT_TRUE(near(box.getAxis(2), Vector3(0, -std::sin(tilt), std::cos(tilt)) * length, 1e-12))
        << "the old heading, laid into the tilted plane";
    EXPECT_TRUE(near(box.getTranslation(), Vector3(1, 2, 3), 1e-12));

    // The second round brings the new heading (1, 0, 0). It is already at right angles to the up
    // axis, whose x is 0, so the tilt does not change it.
    car.cCarBodyNode.updateSceneTransform(t);
    car.cBaseMeshNode.updateSceneTransform(t);
    box = worldOf(car.cBaseMeshNode);
    EXPECT_TRUE(near(box.getAxis(1), up * length, 1e-12));
    EXPECT_TRUE(near(box.getAxis(2), Vector3(1, 0, 0) * length, 1e-12)) << "the new heading";
    EXPECT_TRUE(near(box.getAxis(0), up.cross(Vector3(1, 0, 0)) * length, 1e-12));
    EXPECT_TRUE(near(box, car.cBaseMeshNode.mWorld, 1e-12));
}

struct TurnBaseCase {
    std::string name;
    double setting;
    // The expected z offset from the ground base point in the heading's frame: 1.044 - setting x
    // 1.761. Forward is towards negative z, so a setting of 1 gives -0.717 and -2 gives 4.566.
    double pivot;
};

class TurnBase : public RigUpdatesTest, public testing::WithParamInterface<TurnBaseCase> {};

// The post stands on the ground base pose, at the back-left wheel moved forward by the setting in
// half body lengths, at the y scale its helper had.
TEST_P(TurnBase, StandsOnTheGroundBasePose) {
    car.cCarCam.dRelTurnBase = GetParam().setting;
    const Quat heading = about(Vector3(0, 1, 0), 0.4);
    car.cCarCam.qGroundBaseRot = heading;
    car.cCarCam.vGroundBasePoint = Vector3(5, 0.5, -2);
    car.cTurnBaseNode.initialize(t);
    EXPECT_EQ(car.cTurnBaseNode.updateSceneTransform(t), 0);
    // The pivot is turned by the heading before it is added to the ground point, so the post
    // swings around with the base.
    const Matrix expected =
        pose(heading, 0.8805, Vector3(5, 0.5, -2) + heading * Vector3(0, 0, GetParam().pivot));
    EXPECT_TRUE(near(worldOf(car.cTurnBaseNode), expected, 1e-12));
    EXPECT_NEAR(car.cTurnBaseNode.dUniformScale, 0.8805, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Settings, TurnBase,
                         testing::Values(TurnBaseCase{"AtTheBackWheel", 0, 1.044},
                                         TurnBaseCase{"HalfABodyForward", 1, 1.044 - length / 2},
                                         TurnBaseCase{"ABodyBackward", -2, 1.044 + length}),
                         CaseName());

TEST_F(RigUpdatesTest, WithoutItsHelperTheTurnBaseReportsTheSkippedWrite) {
    car.cTurnBaseNode.deleteNode();
    EXPECT_EQ(car.cTurnBaseNode.updateSceneTransform(t), 1);
}

struct ForceCase {
    std::string name;
    // The arrow's placement in the body helper's frame a step before t.
    Matrix local;
    Vector3 direction;
    Vector3 arm;
};

class ExternalForce : public RigUpdatesTest, public testing::WithParamInterface<ForceCase> {};

// The direction is the arrow's z axis and the arm its position, both in the body helper's local
// units, read a step before t; an arrow without a z axis pushes along (0, 1, 0).
TEST_P(ExternalForce, ComesFromTheArrowInTheBodysFrame) {
    // A turned, scaled and moved body makes local and world values differ, so an arrow read in
    // world space would fail both comparisons.
    const Matrix body = pose(about(Vector3(0, 1, 0), 1.1), length, Vector3(10, 1, -4));
    car.cCarBodyNode.mWorld = body;
    sceneNodeOf(car.cCarBodyNode).transform = body;
    const double before = t - adaptor().getStepLength();
    sceneNodeOf(car.cExternalForceNode).keyed = true;
    // The key at t is the identity, which would give direction (0, 0, 1) and a zero arm. Only a
    // read one step earlier finds the case's placement.
    sceneNodeOf(car.cExternalForceNode).keys = {{before, GetParam().local}, {t, Matrix()}};
    EXPECT_EQ(car.cExternalForceNode.updateSceneTransform(t), 0);
    EXPECT_TRUE(near(car.cCarCam.vExtForceDir, GetParam().direction, 1e-12));
    EXPECT_TRUE(near(car.cCarCam.vExtForceArm, GetParam().arm, 1e-12));
}

Matrix arrowAt(const Quat& rotation, double zScale, const Vector3& position) {
    return pose(rotation, Vector3(0.5, 0.5, zScale), position);
}

INSTANTIATE_TEST_SUITE_P(
    Arrows, ExternalForce,
    testing::Values(ForceCase{"TurnedBack",
                              arrowAt(about(Vector3(1, 0, 0), 170 * pi / 180), 0.5, Vector3(0, 0.3522, 0.3)),
                              Vector3(0, -std::sin(170 * pi / 180), std::cos(170 * pi / 180)),
                              Vector3(0, 0.3522, 0.3)},
                    ForceCase{"Sideways", arrowAt(about(Vector3(0, 1, 0), pi / 2), 2, Vector3(0.2, 0, 0)),
                              Vector3(1, 0, 0), Vector3(0.2, 0, 0)},
                    ForceCase{"FlatAlongZ", arrowAt(Quat(), 0, Vector3(0, 0.1, -0.3)), Vector3(0, 1, 0),
                              Vector3(0, 0.1, -0.3)}),
    CaseName());

TEST_F(RigUpdatesTest, TheRelocatorsLocalTransformIsReadAStepBeforeT) {
    const double before = t - adaptor().getStepLength();
    const Matrix moved = pose(about(Vector3(0, 1, 0), 0.3), 1, Vector3(0.1, 0.2, 0.3));
    sceneNodeOf(car.cChassisRelocatorNode).keyed = true;
    // As the key at t is the identity, a read at the wrong time would show up as an unmoved
    // relocator.
    sceneNodeOf(car.cChassisRelocatorNode).keys = {{before, moved}, {t, Matrix()}};
    EXPECT_EQ(car.cChassisRelocatorNode.updateSceneTransform(t), 0);
    EXPECT_EQ(car.cChassisRelocatorNode.mLoc_prev, moved);
    // Losing this helper is no skipped write, since the node only reads: the update still returns
    // 0 and the local transform falls back to the identity.
    car.cChassisRelocatorNode.deleteNode();
    EXPECT_EQ(car.cChassisRelocatorNode.updateSceneTransform(t), 0);
    EXPECT_EQ(car.cChassisRelocatorNode.mLoc_prev, Matrix());
    EXPECT_EQ(car.cTargetNode.updateSceneTransform(t), 1);
}

struct MarkerCase {
    std::string name;
    bool fixate;
    bool align;
    bool move;
    Vector3 groundNormal;
    // The centre marker's rotation about y, and whether it stands at the ground hit point.
    double centreTurn;
    bool atTheHitPoint;
};

class Markers : public RigUpdatesTest, public testing::WithParamInterface<MarkerCase> {};

// The relocator is turned 0.3 about y and the wheel steered 0.2: the suspension marker keeps the
// relocator's turn, the centre marker adds the steering unless fixated; both stand at the wheel's
// centre at their own scale.
TEST_P(Markers, FollowTheWheelAsTheCheckBoxesSay) {
    const MarkerCase& c = GetParam();
    car.bFixateWheelBottomNodes = c.fixate;
    car.bAlignWheelCenterToGroundNormal = c.align;
    car.bMoveWheelCenterNodeToGroundHitPoint = c.move;
    const unsigned wheel = 2;
    // The relocator's scale of 0.26 and its position differ from the values expected below, so a
    // marker that took more than the rotation from it would fail.
    car.host->setWorldTransform(car.vWheelRelocatorNodes[wheel].node, t,
                                pose(about(Vector3(0, 1, 0), 0.3), 0.26, Vector3(-0.6, 0.3, 1)));
    // The two vectors hold different marker types, so the casts give the list one common pointer
    // type.
    for (CWheelMarkerNode* marker : {static_cast<CWheelMarkerNode*>(&car.vWheelCenterSuspensionNodes[wheel]),
                                     static_cast<CWheelMarkerNode*>(&car.vWheelCenterNodes[wheel])}) {
        marker->mScale = Vector3(2, 3, 4);
    }
    // The markers take their position from this matrix, not from the relocator, which stands
    // slightly off it.
    car.vWheelNodes[wheel].mWorld.setTranslation(Vector3(-0.6, 0.25, 1.02));
    CWheel& record = car.cCarCam.pcWheel[wheel];
    record.qYaw = about(Vector3(0, 1, 0), 0.2);
    record.vGroundNormal = c.groundNormal;
    record.vGroundHitPoint = Vector3(-0.6, 0.01, 1.0);

    EXPECT_EQ(car.vWheelCenterSuspensionNodes[wheel].updateSceneTransform(t), 0);
    EXPECT_EQ(car.vWheelCenterNodes[wheel].updateSceneTransform(t), 0);
    EXPECT_TRUE(near(worldOf(car.vWheelCenterSuspensionNodes[wheel]),
                     pose(about(Vector3(0, 1, 0), 0.3), Vector3(2, 3, 4), Vector3(-0.6, 0.25, 1.02)), 1e-12));
    const Matrix centre = worldOf(car.vWheelCenterNodes[wheel]);
    EXPECT_TRUE(near(centre, car.vWheelCenterNodes[wheel].mWorld, 1e-12));
    EXPECT_TRUE(near(centre.getTranslation(),
                     c.atTheHitPoint ? Vector3(-0.6, 0.01, 1.0) : Vector3(-0.6, 0.25, 1.02), 1e-12));
    EXPECT_TRUE(near(centre.getScaleVector(), Vector3(2, 3, 4), 1e-12));
    // Scale and position were checked above; taking them out leaves the rotation alone to compare.
    Matrix axes = centre;
    axes.setUnitScale();
    axes.setTranslation(Vector3());
    // On level ground aligning changes nothing, so the full turn can be compared: 0.3 + 0.2 = 0.5,
    // or 0.3 when fixated. On a slope the properties of the axes are checked and centreTurn is not
    // used.
    if (c.groundNormal == Vector3(0, 1, 0) || !c.align) {
        EXPECT_TRUE(near(axes, about(Vector3(0, 1, 0), c.centreTurn).getTransform(), 1e-12));
    } else {
        EXPECT_TRUE(near(axes.getAxis(1), c.groundNormal, 1e-12)) << "standing on the slope";
        EXPECT_NEAR(axes.getAxis(0).dot(axes.getAxis(2)), 0, 1e-12);
        EXPECT_NEAR(axes.getAxis(0).dot(c.groundNormal), 0, 1e-12);
        const Vector3 heading = about(Vector3(0, 1, 0), 0.5).getTransform().getAxis(0);
        EXPECT_NEAR(axes.getAxis(2).dot(heading), 0, 1e-12) << "across the steered heading";
        // The steered x axis is about (0.878, 0, -0.479) and its dot product with the slope's
        // normal about 0.25, so its projection onto the slope keeps about 0.97 of it.
        EXPECT_GT(axes.getAxis(0).dot(heading), 0.9) << "keeping as much of it as the slope allows";
    }
}

// Unit length matters, as the marker's unscaled y axis is compared with this vector directly.
const Vector3 slope = Vector3(0.3, 1, 0).normalized();

INSTANTIATE_TEST_SUITE_P(
    CheckBoxes, Markers,
    testing::Values(MarkerCase{"AllOff", false, false, false, Vector3(0, 1, 0), 0.5, false},
                    MarkerCase{"Fixated", true, false, false, Vector3(0, 1, 0), 0.3, false},
                    MarkerCase{"AlignedOnLevelGround", false, true, false, Vector3(0, 1, 0), 0.5, false},
                    MarkerCase{"AlignedOnASlope", false, true, false, slope, 0, false},
                    MarkerCase{"MovedToTheHitPoint", true, false, true, Vector3(0, 1, 0), 0.3, true}),
    CaseName());

TEST_F(RigUpdatesTest, MarkersWithoutTheirHelpersReportTheSkippedWrite) {
    car.vWheelCenterNodes[1].deleteNode();
    car.vWheelCenterSuspensionNodes[1].deleteNode();
    EXPECT_EQ(car.vWheelCenterNodes[1].updateSceneTransform(t), 1);
    EXPECT_EQ(car.vWheelCenterSuspensionNodes[1].updateSceneTransform(t), 1);
}

} // namespace
} // namespace kiv::mrl::addon::test
