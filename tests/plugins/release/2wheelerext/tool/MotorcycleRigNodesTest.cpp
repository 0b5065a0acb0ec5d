#include "CaseName.h"
#include "MotorcycleToolFixture.h"

#include "common/RigMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Quat = util::Quat<double>;
using QTransform = util::QTransform<double>;

constexpr double halfPi = 1.5707963267948966;

class MotorcycleRigNodesTest : public MotorcycleToolTest {
protected:
    MotorcycleRigNodesTest() : bike(createMotorcycle()) {}

    ScriptedNode& scene(const CMotorcycleCamObject::SceneNode& node) const {
        return sceneNodeOf(node.pcNode);
    }

    CMotorcycleCamObject& bike;
};

void expectNear(const Vector3& actual, const Vector3& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The bars turn about their own Y axis by the front wheel's steering, from their rest placement.
TEST_F(MotorcycleRigNodesTest, SteeringTurnsTheBarsAboutTheirOwnYAxis) {
    CMotorcycleCamObject::CSteeringBarsNode& bars = bike.cSteeringBarsNode;
    bars.mRestLocal = movedBy(Vector3(0, 0.7, -0.8)) * aboutX(0.4).getTransform() * scaledBy(1.5);
    bike.cMotorcycleCam.pcWheel[CMotorcycleCam::FRONT].dSteer = 0;
    bars.updateSceneTransform(0);
    EXPECT_EQ(scene(bars).transform, bars.mRestLocal);

    bike.cMotorcycleCam.pcWheel[CMotorcycleCam::FRONT].dSteer = halfPi;
    bars.updateSceneTransform(0);
    const Matrix turned = scene(bars).transform;
    // A quarter turn about Y takes the bars' X axis to their former -Z, Y stays.
    expectNear(turned.getAxis(0), -bars.mRestLocal.getAxis(2), 1e-12);
    expectNear(turned.getAxis(1), bars.mRestLocal.getAxis(1), 1e-12);
    expectNear(turned.getTranslation(), bars.mRestLocal.getTranslation(), 1e-12);
}

// Left where it was created, the arrow points along the body's -Z tilted 10 degrees down.
TEST_F(MotorcycleRigNodesTest, TheForceArrowAsCreatedPushesForwardAndSlightlyDown) {
    bike.cMotorcycleBodyNode.mBodyWorld = scene(bike.cMotorcycleBodyNode).getWorldTransform();
    bike.cExternalForceNode.updateSceneTransform(1.0);
    expectNear(bike.cMotorcycleCam.vExternalForceDir, Vector3(0, -0.17365, -0.98481), 1e-5);
    expectNear(bike.cMotorcycleCam.vExternalForcePos, Vector3(0, 0.6655, 0.3), 1e-5);
}

struct SettlingCase {
    std::string name;
    double fps;
    // The rotation's residue after 100 updates relative to the first difference: at most, at least.
    double most;
    double least;
};

void PrintTo(const SettlingCase& c, std::ostream* out) {
    *out << c.name;
}

class FollowCamSettling : public MotorcycleRigNodesTest, public testing::WithParamInterface<SettlingCase> {};

// Both stages start at the identity pose, the base stands turned and moved; the stages close in
// on the wanted pose by the filter's share of each step.
TEST_P(FollowCamSettling, LeavesBothStagesNearTheTargetAfterAHundredUpdates) {
    const SettlingCase& c = GetParam();
    adaptor().fps = c.fps;
    CMotorcycleCamObject::CFollowCamNode& camera = bike.cFollowCamNode;
    camera.qTransCam = QTransform();
    camera.qTransFilterMem = QTransform();
    const Quat turn = aboutY(0.8);
    instanceOf(bike).setWorldTransform(bike.cBodyBaseNode.pcNode, 0,
                                       movedBy(Vector3(2, 0, -5)) * turn.getTransform());
    const Vector3 wanted = Vector3(2, 0, -5) + turn * Vector3(0, 0.9, 3) * 1.331;
    const double firstTurn = (Quat() - turn).getLength();
    const double firstMove = wanted.getLength();
    for (int update = 0; update < 100; ++update) {
        camera.updateSceneTransform(0);
    }
    for (const QTransform* stage : {&camera.qTransFilterMem, &camera.qTransCam}) {
        EXPECT_LE((stage->rotation - turn).getLength() / firstTurn, c.most);
        EXPECT_LE((stage->translation - wanted).getLength() / firstMove, c.most);
    }
    EXPECT_GE((camera.qTransCam.rotation - turn).getLength() / firstTurn, c.least);
}

INSTANTIATE_TEST_SUITE_P(Rates, FollowCamSettling,
                         testing::Values(SettlingCase{"FilmRate", 24, 1e-10, 0},
                                         SettlingCase{"SixtyFrames", 60, 4e-4, 1e-4}),
                         CaseName());

// At rest the relocator adds nothing; moved, it carries the camera along in world coordinates.
TEST_F(MotorcycleRigNodesTest, TheRelocatorsDisplacementMovesTheFollowCamera) {
    CMotorcycleCamObject::CFollowCamNode& camera = bike.cFollowCamNode;
    camera.updateSceneTransform(0);
    const Matrix atRest = scene(camera).getWorldTransform();
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(atRest.m[i], camera.qTransCam.getTransform().m[i], 1e-12) << i;
    }

    ScriptedNode& relocator = scene(bike.cBodyRelocatorNode);
    relocator.transform.setTranslation(bike.cBodyRelocatorNode.vRestOffset + Vector3(1, 0, 0));
    camera.updateSceneTransform(0);
    expectNear(scene(camera).getWorldTransform().getTranslation(),
               camera.qTransCam.translation + Vector3(1, 0, 0), 1e-12);
}

// Stages on the far hemisphere hold the same turn as the target: they are flipped over, not swung
// through the long way round.
TEST_F(MotorcycleRigNodesTest, StagesOfOppositeSignFilterTheShortWay) {
    CMotorcycleCamObject::CFollowCamNode& camera = bike.cFollowCamNode;
    const Quat turn = aboutY(0.5);
    instanceOf(bike).setWorldTransform(bike.cBodyBaseNode.pcNode, 0, turn.getTransform());
    camera.qTransFilterMem.rotation = -turn;
    camera.qTransCam.rotation = -turn;
    camera.updateSceneTransform(0);
    EXPECT_LT((camera.qTransFilterMem.rotation - turn).getLength(), 1e-12);
    EXPECT_LT((camera.qTransCam.rotation - turn).getLength(), 1e-12);
}

} // namespace
} // namespace kiv::mrl::addon::test
