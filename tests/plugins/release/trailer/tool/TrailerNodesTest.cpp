/*
 * Checks how the trailer's nodes carry poses between the scene and the model. A test places the
 * model or a scene node, calls the node's initialize or updateSceneTransform, and reads the result
 * on the other side. The body, base and arrow are written from the model to the scene, while the
 * hook is read from the scene into the model. The arrow's initialize also picks up the ground's
 * frame and its own rest pose, which its later update relies on.
 */
#include "CaseName.h"
#include "ToolSceneTest.h"

#include "trailer/CTrailerObject.h"

#include "common/RigMath.h"
#include "common/VehicleMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Object = CTrailerObject;

class TrailerNodesTest : public ToolSceneTest {
protected:
    TrailerNodesTest() : trailer(create<Object>("Trailer")) {}

    // The model's body upright at p, its base under it.
    void placeTheModel(const Vector3& p) {
        // The base's position is held twice, in qTransTrailer and in mTrailerBase. Both are set
        // here, one body height below the body, so that the nodes see one consistent trailer.
        CTrailer& model = trailer.cTrailer;
        model.qTransTrailerBody.translation = p;
        model.qTransTrailer.translation = p - Vector3(0, model.fBodyHeight, 0);
        model.mTrailerBase.setTranslation(model.qTransTrailer.translation);
    }
    // The hook linked away from the body, as to a towing vehicle.
    void putTheHook(const std::optional<Vector3>& at) {
        // The hook is unparented before it is placed, so that it stands on its own and does not
        // follow the body that the test is turning.
        ScriptedNode& hook = sceneNodeOf(trailer.cTowingHookNode.node);
        hook.setParent(nullptr);
        if (at) {
            trailer.host->setWorldTransform(&hook, 0, movedBy(*at));
        } else {
            // With no snapshot to lend, the hook gives the body's update no pose to aim at.
            hook.lendsSnapshots = false;
        }
    }
    Matrix shownBody() const { return sceneNodeOf(trailer.cBodyNode.node).getWorldTransform(); }

    Object& trailer;
};

// The last vector is the expected unit direction of the body's negative z axis, which is where the
// drawbar points. A hook of nullopt stands for one that lends no snapshot.
struct DrawbarCase {
    std::string name;
    Vector3 body;
    std::optional<Vector3> hook;
    bool dampersOn;
    Vector3 drawbar;
};

void PrintTo(const DrawbarCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerDrawbar : public TrailerNodesTest, public testing::WithParamInterface<DrawbarCase> {};

// The body is turned from the model's orientation by |a × d| radians toward the hook; each update
// starts again from the model, so a second one shows the same.
TEST_P(TrailerDrawbar, TurnsTowardTheHookByTheLengthOfTheCrossProduct) {
    const DrawbarCase& c = GetParam();
    placeTheModel(c.body);
    trailer.cTrailer.bDampersOn = c.dampersOn;
    // With the dampers off, the body's own pose is moved to a place that must not show. The body
    // is still expected at the case's position, which now can only come from the base plus the
    // body height.
    if (!c.dampersOn) {
        trailer.cTrailer.qTransTrailerBody.translation = Vector3(9, 9, 9);
    }
    putTheHook(c.hook);
    EXPECT_EQ(trailer.cBodyNode.updateSceneTransform(0), 0);
    const Matrix first = shownBody();
    EXPECT_EQ(trailer.cBodyNode.updateSceneTransform(0), 0);
    const Matrix shown = shownBody();
    EXPECT_TRUE(samePose(shown, first));
    EXPECT_LT((shown.getTranslation() - c.body).getLength(), 1e-12);
    // The body keeps its scale of 0.8 through the update; the axis check below normalizes that
    // scale away.
    EXPECT_LT((shown.getScaleVector() - Vector3(0.8, 0.8, 0.8)).getLength(), 1e-12);
    EXPECT_LT((-shown.getAxis(2).normalized() - c.drawbar).getLength(), 1e-12);
}

// The cross product's length is used directly as an angle in radians. With the drawbar along (0,
// 0, -1) and the hook along (1, 0, 0) the length is 1, so the body turns one radian, about 57
// degrees and not 90, and the drawbar ends near (0.84, 0, -0.54).
const double oneRadianSine = std::sin(1.0);
const double oneRadianCosine = std::cos(1.0);
// The body 4 behind the origin and 0.48 up: without a hook snapshot the aim is the origin.
const double towardTheOrigin = 0.48 / std::sqrt(0.48 * 0.48 + 16);

// A hook straight ahead and one straight behind both give a zero cross product, so neither turns
// the body. A hook at the body leaves no direction, and the aim falls back to straight up, again
// one radian. Aiming at the origin gives 0.48 / 4.029, about 0.119 radians downward.
INSTANTIATE_TEST_SUITE_P(
    Hooks, TrailerDrawbar,
    testing::Values(
        DrawbarCase{"NinetyDegreesOff",
                    {0, 0.48, 0},
                    Vector3(5, 0.48, 0),
                    true,
                    {oneRadianSine, 0, -oneRadianCosine}},
        DrawbarCase{"AheadOnTheDrawbarLine", {0, 0.48, 0}, Vector3(0, 0.48, -3), true, {0, 0, -1}},
        DrawbarCase{"BehindOnTheDrawbarLine", {0, 0.48, 0}, Vector3(0, 0.48, 3), true, {0, 0, -1}},
        DrawbarCase{
            "AtTheBodyAimsUp", {1, 0.48, 2}, Vector3(1, 0.48, 2), true, {0, oneRadianSine, -oneRadianCosine}},
        DrawbarCase{"NoSnapshotAimsAtTheOrigin",
                    {0, 0.48, 4},
                    std::nullopt,
                    true,
                    {0, -std::sin(towardTheOrigin), -std::cos(towardTheOrigin)}},
        DrawbarCase{"SuspensionOffStandsOnTheBase", {2, 0.48, 0}, Vector3(2, 0.48, -3), false, {0, 0, -1}}),
    CaseName());

TEST_F(TrailerNodesTest, ANewArrowUnderTheBodyMeansFlatGround) {
    // Starts from the wrong value, so that true can only come from initialize.
    trailer.cGravityDirectionNode.bParentIsBody = false;
    trailer.cGravityDirectionNode.initialize(0);
    EXPECT_TRUE(trailer.cGravityDirectionNode.bParentIsBody);
    EXPECT_EQ(adaptor().lentNodes, 0);
}

TEST_F(TrailerNodesTest, AnArrowWithoutParentKeepsThePreviousGroundAndItsRestPose) {
    Object::CGravityDirectionNode& arrow = trailer.cGravityDirectionNode;
    ScriptedNode& scene = sceneNodeOf(arrow.node);
    scene.setParent(nullptr);
    trailer.host->setWorldTransform(&scene, 0, movedBy(Vector3(3, 0, 1)));
    // A ground away from the identity, so that keeping the old matrices can be told from resetting
    // them.
    const Matrix ground = movedBy(Vector3(0, 2, 0));
    arrow.mGroundToWorld = ground;
    arrow.mWorldToGround = movedBy(Vector3(0, -2, 0));
    arrow.initialize(0);
    EXPECT_FALSE(arrow.bParentIsBody);
    EXPECT_EQ(arrow.mGroundToWorld.getTranslation(), Vector3(0, 2, 0));
    EXPECT_EQ(arrow.mWorldToGround.getTranslation(), Vector3(0, -2, 0));
    // The rest pose is read from the scene even though the ground's frame is kept.
    EXPECT_EQ(arrow.qTransRest.translation, Vector3(3, 0, 1));
}

TEST_F(TrailerNodesTest, AnArrowUnderAGroundTakesItsFrame) {
    Object::CGravityDirectionNode& arrow = trailer.cGravityDirectionNode;
    ScriptedNode& ground = addTransform("Ground");
    trailer.host->setWorldTransform(&ground, 0, movedBy(Vector3(0, -1, 5)));
    sceneNodeOf(arrow.node).setParent(&ground);
    arrow.initialize(0);
    EXPECT_FALSE(arrow.bParentIsBody);
    EXPECT_EQ(arrow.mGroundToWorld.getTranslation(), Vector3(0, -1, 5));
    // The inverse has to be renewed along with the frame: a ground at (0, -1, 5) gives (0, 1, -5).
    EXPECT_EQ(arrow.mWorldToGround.getTranslation(), Vector3(0, 1, -5));
    EXPECT_EQ(adaptor().lentNodes, 0);
}

// The arrow is drawn at the trailer's base, pointing down the rest vertical, its z axis the body's
// heading laid into the rest pose's horizontal plane.
TEST_F(TrailerNodesTest, TheArrowFollowsTheTrailerWithTheBodysHeading) {
    Object::CGravityDirectionNode& arrow = trailer.cGravityDirectionNode;
    // The rest pose is taken before the body is turned, so its vertical is still the world's y
    // axis.
    arrow.initialize(0);
    const double angle = 0.3;
    // The body is pitched by 0.2 as well as turned by 0.3. Laid into the horizontal plane, its z
    // axis loses the pitch and leaves (sin 0.3, 0, cos 0.3), about (0.296, 0, 0.955).
    trailer.host->setWorldTransform(trailer.cBodyNode.node, 0,
                                    turnY(angle).getTransform() * turnX(0.2).getTransform());
    trailer.cTrailer.qTransTrailer.translation = Vector3(4, 0, -2);
    EXPECT_EQ(arrow.updateSceneTransform(0), 0);
    const Matrix shown = sceneNodeOf(arrow.node).getWorldTransform();
    EXPECT_LT((shown.getTranslation() - Vector3(4, 0, -2)).getLength(), 1e-12);
    EXPECT_LT((shown.getScaleVector() - Vector3(0.4, 0.4, 0.4)).getLength(), 1e-12);
    EXPECT_LT((shown.getAxis(1).normalized() - Vector3(0, 1, 0)).getLength(), 1e-12);
    EXPECT_LT((shown.getAxis(2).normalized() - Vector3(std::sin(angle), 0, std::cos(angle))).getLength(),
              1e-12);
}

// The two nodes work in opposite directions: the hook's update changes the model and the base's
// update changes the scene.
TEST_F(TrailerNodesTest, TheHookIsReadIntoTheModelAndTheBaseWritten) {
    putTheHook(Vector3(1, 2, 3));
    trailer.cTowingHookNode.updateSceneTransform(0);
    EXPECT_EQ(trailer.cTrailer.mTowingHook.getTranslation(), Vector3(1, 2, 3));
    trailer.cTrailer.mTrailerBase = movedBy(Vector3(5, 0, 6));
    EXPECT_EQ(trailer.cBaseNode.updateSceneTransform(0), 0);
    const Vector3 base = sceneNodeOf(trailer.cBaseNode.node).getWorldTransform().getTranslation();
    EXPECT_LT((base - Vector3(5, 0, 6)).getLength(), 1e-12);
}

} // namespace
} // namespace kiv::mrl::addon::test
