#include "CaseName.h"
#include "ScenePoses.h"
#include "ToolSceneTest.h"

#include "4wheelerfree/CCarCamFreeObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Object = CCarCamFreeObject;
using Quat = util::Quat<double>;

// A new car at time 1; the body turned about an oblique axis and standing off the origin.
class FreeCarNodesTest : public ToolSceneTest {
protected:
    static constexpr double t = 1;

    FreeCarNodesTest() : car(create<Object>("4WheelerFree")) { adaptor().time = t; }

    // The model's body pose, with the four wheel bottoms that far below its origin in its frame.
    void bodyAbove(double bottoms) {
        car.cCarCam.qTransBody = Object::QTransform(position, turn);
        for (std::size_t i = 0; i < car.cCarCam.pcWheel.size(); ++i) {
            const double side = i % 2 == 0 ? -0.6 : 0.6;
            const double along = i < 2 ? -1.0 : 1.1;
            car.cCarCam.pcWheel[i].vBottom = position + turn * Vector3(side, -bottoms, along);
        }
    }

    const Quat turn = Quat(0.2, -0.3, 0.1, 0.9).normalized();
    const Vector3 position{1, 2, 3};
    Object& car;
};

struct ClearanceCase {
    std::string name;
    double bodyHeight;
    double bottoms;
    double lift;
};

void PrintTo(const ClearanceCase& c, std::ostream* out) {
    *out << c.name;
}

class Clearances : public FreeCarNodesTest, public testing::WithParamInterface<ClearanceCase> {};

// The body shown keeps its height times the minimum ground distance (0.3) above the wheels'
// bottoms, along its own up axis; a body no higher than a tenth of the wheel's radius is shown as
// the model has it.
TEST_P(Clearances, RaiseTheBodyAlongItsOwnUpAxis) {
    const ClearanceCase& c = GetParam();
    car.cCarCam.dBodyHeight = c.bodyHeight;
    bodyAbove(c.bottoms);
    car.cCarBodyNode.updateSceneTransform(t);
    const Vector3 shown = position + turn * Vector3(0, c.lift, 0);
    EXPECT_LT((car.cCarBodyNode.qTransShown.translation - shown).getLength(), 1e-12);
    EXPECT_EQ(car.cCarCam.qTransBody.translation, position);
    const Matrix world = sceneNodeOf(car.cCarBodyNode.pcNode).getWorldTransform(t);
    EXPECT_LT((world.getTranslation() - shown).getLength(), 1e-12);
    EXPECT_LT((world.getScaleVector() - Vector3(3.522, 3.522, 3.522)).getLength(), 1e-12);
    EXPECT_LT((world.getAxis(1).normalized() - turn * Vector3(0, 1, 0)).getLength(), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Bodies, Clearances,
                         testing::Values(ClearanceCase{"TooCloseRises", 0.18, 0.02, 0.054 - 0.02},
                                         ClearanceCase{"FarEnoughStays", 0.18, 0.1, 0},
                                         ClearanceCase{"LowBodyCopiesTheModel", 0.028, 0.02, 0}),
                         CaseName());

// With the length 3.522 the camera aims 6 × 3.522 / 3 behind and 0.3 of that above the body's
// origin, along the body's axes.
TEST_F(FreeCarNodesTest, TheFollowCameraAimsBehindAndAboveTheBody) {
    Object::CFollowCamNode& follow = car.cFollowCamNode;
    car.cCarBodyNode.mCurr = pose(turn, 3.522, position);
    car.cCarBodyNode.mPrev = car.cCarBodyNode.mCurr;
    follow.updateSceneTransform(t);
    EXPECT_LT((follow.qTransTarget.translation - (position + turn * Vector3(0, 2.1132, 7.044))).getLength(),
              1e-12);
    EXPECT_LT((follow.qTransTarget.rotation - turn).getLength(), 1e-12);
    // The default factors only start toward it.
    EXPECT_GT((follow.qTransCam.translation - follow.qTransTarget.translation).getLength(), 1);
}

TEST_F(FreeCarNodesTest, FilterFactorsOfOneCopyTheTargetAtOnce) {
    Object::CFollowCamNode& follow = car.cFollowCamNode;
    follow.dRotResponseFactor = 1;
    follow.dPosResponseFactor = 1;
    car.cCarBodyNode.mCurr = pose(turn, 3.522, position);
    car.cCarBodyNode.mPrev = car.cCarBodyNode.mCurr;
    follow.updateSceneTransform(t);
    EXPECT_LT((follow.qTransCam.translation - follow.qTransTarget.translation).getLength(), 1e-12);
    EXPECT_LT((follow.qTransCam.rotation - follow.qTransTarget.rotation).getLength(), 1e-12);
    const Matrix world = sceneNodeOf(follow.pcNode).getWorldTransform(t);
    EXPECT_LT((world.getTranslation() - follow.qTransTarget.translation).getLength(), 1e-12);
}

// The filter stages blend along the shorter way: a stage on the far side of the quaternion sphere
// is turned round first, so the rotation it describes does not swing the long way.
TEST_F(FreeCarNodesTest, AFilterStageOnTheFarSideIsTurnedRoundBeforeBlending) {
    Object::CFollowCamNode& follow = car.cFollowCamNode;
    car.cCarBodyNode.mCurr = pose(turn, 3.522, position);
    car.cCarBodyNode.mPrev = car.cCarBodyNode.mCurr;
    follow.qTransFilterMem.rotation = -turn;
    follow.qTransCam.rotation = -turn;
    follow.updateSceneTransform(t);
    EXPECT_LT((follow.qTransFilterMem.rotation - turn).getLength(), 1e-12);
    EXPECT_LT((follow.qTransCam.rotation - turn).getLength(), 1e-12);
}

TEST_F(FreeCarNodesTest, InitializeWithoutASnapshotGivesIdentitiesAndUnitScale) {
    Object::CCarBodyNode& body = car.cCarBodyNode;
    sceneNodeOf(body.pcNode).lendsSnapshots = false;
    body.mInit = body.mPrev = body.mCurr = pose(turn, 2, position);
    body.vScale = Vector3(2, 2, 2);
    body.initialize(t);
    EXPECT_EQ(body.mInit, Matrix());
    EXPECT_EQ(body.mPrev, Matrix());
    EXPECT_EQ(body.mCurr, Matrix());
    EXPECT_EQ(body.vScale, Vector3(1, 1, 1));
}

// The start reads the node at the start and one step before, each with the scale it has at the start.
TEST_F(FreeCarNodesTest, InitializeReadsTheStepBeforeWithTheStartsScale) {
    ScriptedNode& scene = sceneNodeOf(car.cCarBodyNode.pcNode);
    scene.keyed = true;
    const double before = t - adaptor().getStepLength();
    scene.keys = {{before, pose(Quat(), 1, Vector3(0, 0, -1))}, {t, pose(turn, 3.522, position)}};
    car.cCarBodyNode.initialize(t);
    EXPECT_LT((car.cCarBodyNode.vScale - Vector3(3.522, 3.522, 3.522)).getLength(), 1e-12);
    EXPECT_LT((car.cCarBodyNode.mPrev.getScaleVector() - Vector3(3.522, 3.522, 3.522)).getLength(), 1e-12);
    EXPECT_EQ(car.cCarBodyNode.mPrev.getTranslation(), Vector3(0, 0, -1));
    EXPECT_LT((car.cCarBodyNode.mCurr.getTranslation() - position).getLength(), 1e-12);
}

struct BaseCase {
    std::string name;
    // The body's turn in the frame before.
    Quat body;
    // The heading about y the base takes.
    double yaw;
};

void PrintTo(const BaseCase& c, std::ostream* out) {
    *out << c.name;
}

class Bases : public FreeCarNodesTest, public testing::WithParamInterface<BaseCase> {};

// The base box stays level in the frame it started in and turns with the body's heading only; it
// stands where the model's car is.
TEST_P(Bases, FollowTheCarsHeadingLevel) {
    const BaseCase& c = GetParam();
    car.cBaseMeshNode.initialize(t);
    car.cCarBodyNode.mPrev = pose(c.body, 3.522, position);
    car.cCarCam.qTransCar.translation = Vector3(5, 0, 2);
    car.cBaseMeshNode.updateSceneTransform(t);
    const Matrix expected =
        pose(Quat(0, std::sin(c.yaw / 2), 0, std::cos(c.yaw / 2)), 3.522, Vector3(5, 0, 2));
    const Matrix world = sceneNodeOf(car.cBaseMeshNode.pcNode).getWorldTransform(t);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(world.m[i], expected.m[i], 1e-12) << i;
        EXPECT_NEAR(car.cBaseMeshNode.mCurr.m[i], expected.m[i], 1e-12) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Headings, Bases,
                         testing::Values(BaseCase{"Straight", Quat(), 0},
                                         BaseCase{"TurnedAboutY", Quat(0, std::sin(0.3), 0, std::cos(0.3)),
                                                  0.6},
                                         BaseCase{"TurnedAndPitched",
                                                  Quat(std::sin(0.2), 0, 0, std::cos(0.2)) *
                                                      Quat(0, std::sin(0.3), 0, std::cos(0.3)),
                                                  0.6}),
                         CaseName());

// The wheel takes its radius from its helper's y scale in the world at the start.
TEST_F(FreeCarNodesTest, AWheelsRadiusIsItsHelpersYScale) {
    ScriptedNode& scene = sceneNodeOf(car.cWheelNodes[2].pcNode);
    scene.transform.setScale(Vector3(0.2, 0.35, 0.35) / 3.522);
    car.cCarBodyNode.initialize(t);
    car.cWheelNodes[2].initialize(t);
    EXPECT_NEAR(car.cCarCam.pvWheelAttach[2].x, 0.35, 1e-12);
    EXPECT_NEAR(car.cCarCam.pvWheelAttach[1].x, 0.28, 1e-12);
    EXPECT_LT((car.cWheelNodes[2].vDownPrev - Vector3(0, -1, 0)).getLength(), 1e-12);
}

} // namespace
} // namespace kiv::mrl::addon::test
