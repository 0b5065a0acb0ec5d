/*
 * Checks the scene rig of a crawler: how its helpers and cameras are made, and how they take their
 * poses from the scene or from the vehicle model. The fixture creates one crawler with its rig,
 * and the tests then set model values, cached matrices or scene nodes by hand and call a single
 * initialize or update on the node under test. Results are read in two places, the matrix the node
 * object keeps and the transform of the scene node, since the two have to agree. Several nodes
 * read what another one left behind, so the order in which a test sets values and calls updates
 * matters.
 */
#include "CaseName.h"
#include "CrawlerToolFixture.h"
#include "RigNodeLook.h"

#include "common/HelperDressing.h"
#include "common/RigMath.h"
#include "common/VehicleMath.h"

#include "sdk/ExtensionCode.h"

#include "kiv/util/QTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Kind = ScriptedNode::Kind;
using Object = CCrawlerObject;
using Quat = util::Quat<double>;

// The one extension code that a wheel relocator is expected to have run, where the chassis
// relocator has SkipAnimation.
constexpr int newWheelRelocator = 57;

// A new crawler made by the host's command, with its rig created.
class CrawlerRigTest : public CrawlerToolTest {
protected:
    // The base fixture is complete before this initializer runs, so createCrawler can already use
    // it.
    CrawlerRigTest() : crawler(createCrawler()) {}

    // Rig nodes carry the crawler's name and an underscore in front of their own. The result is
    // null when the scene has no such node, which the tests on removed wheels rely on.
    ScriptedNode* rigNode(const std::string& name) const { return sceneNode(crawler.name + "_" + name); }

    CCrawlerObject& crawler;
};

// A tolerance of 0 asks for equal elements and is used where a matrix should have been copied and
// not computed again.
void expectSameMatrix(const Matrix& actual, const Matrix& expected, double tolerance) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
    }
}

// The angle in radians between the rotations of two matrices with unit axes.
double angleBetween(const Matrix& a, const Matrix& b) {
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    const double dot = std::fabs(Quat(a).dot(Quat(b)));
    // Rounding can lift the dot product of two equal rotations slightly above 1, where acos would
    // give NaN. The factor 2 is there because a quaternion holds half the angle: turns of 0.7 and
    // 0.5 about one axis give a dot product of cos 0.1 and an angle of 0.2.
    return 2 * std::acos(std::min(1.0, dot));
}

// What one node of a new rig should look like. Names are given without the crawler's prefix, which
// the test adds to both the node and its parent.
struct RigNodeCase {
    std::string name;
    // The parent's node name; empty for the scene root.
    std::string parent;
    Kind kind;
    // Helpers: colour bytes; cameras: none.
    std::optional<HelperColour> colour;
    std::size_t vertexes;
    std::size_t triangles;
    // The extent of the helper's mesh as shown, after its vertex transform.
    Vector3 low;
    Vector3 high;
    // The complete list of codes run on the node, in order; an empty list means that none may have
    // been run.
    std::vector<int> extensions;
    // Cameras: the field of view set at creation.
    double fov;
};

// Found by GoogleTest through the argument's namespace, so that a failing case is shown by its
// name and not as raw bytes.
void PrintTo(const RigNodeCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerRigNodes : public CrawlerRigTest, public testing::WithParamInterface<RigNodeCase> {};

TEST_P(CrawlerRigNodes, AreCreatedUnderTheirParentsWithTheirLook) {
    const RigNodeCase& c = GetParam();
    ScriptedNode* node = rigNode(c.name);
    // Stops the test here, as the checks below go through the pointer.
    ASSERT_NE(node, nullptr);
    ScriptedNode* parent = node->getParent();
    // A node at the scene root has no parent to ask, so both sides are reduced to an empty string
    // in that case.
    EXPECT_EQ(parent ? parent->getObjectName() : std::string(),
              c.parent.empty() ? "" : crawler.name + "_" + c.parent);
    EXPECT_EQ(node->executed, c.extensions);
    expectMadeLike(*node, {c.kind, c.colour, c.vertexes, c.triangles, c.low, c.high, c.fov});
}

const HelperColour handle{224, 143, 87};
const std::vector<int> skipped{ExtensionCode::SkipAnimation};

// The four wheel handles differ in their suffix alone. Their mesh has the counts of the chassis
// handle, 22 and 32, but is larger: its extents are about 4 times those in x and y and 10/3 times
// in z, as in 0.238 to 0.952 and 0.597 to 1.990.
RigNodeCase wheelRelocator(const std::string& suffix) {
    return {"WheelRelocator" + suffix, "ChassisRelocator",    Kind::Helper,        handle, 22, 32,
            {-0.952, -0.0096, -1.990}, {0.918, 1.127, 0.011}, {newWheelRelocator}, 0};
}

// Each wheel relocator is listed, while a single wheel and a single wheel centre stand for their
// kinds. Cameras have no mesh, so their counts and extents are zero and the field of view is what
// tells them apart from one another.
INSTANTIATE_TEST_SUITE_P(
    Rig, CrawlerRigNodes,
    testing::Values(
        RigNodeCase{"CrawlerBody",
                    "",
                    Kind::Helper,
                    HelperColour{200, 210, 150},
                    214,
                    425,
                    {-0.214, -0.003, -0.55},
                    {0.214, 0.269, 0.45},
                    {},
                    0},
        RigNodeCase{"ChassisRelocator",
                    "CrawlerBody",
                    Kind::Helper,
                    handle,
                    22,
                    32,
                    {-0.238, -0.0024, -0.597},
                    {0.2295, 0.2817, 0.0033},
                    skipped,
                    0},
        RigNodeCase{"Target",
                    "",
                    Kind::Helper,
                    HelperColour{86, 224, 86},
                    24,
                    36,
                    {-0.4, -0.4, -0.4},
                    {0.4, 0.4, 0.4},
                    skipped,
                    0},
        wheelRelocator("_FL"), wheelRelocator("_FR"), wheelRelocator("_BL"), wheelRelocator("_BR"),
        RigNodeCase{"Wheel_BL",
                    "WheelRelocator_BL",
                    Kind::Helper,
                    HelperColour{140, 147, 105},
                    144,
                    288,
                    {-0.502, -1.01, -1.01},
                    {0.502, 1.01, 1.01},
                    {},
                    0},
        RigNodeCase{"WheelCenter_FR",
                    "WheelRelocator_FR",
                    Kind::Helper,
                    HelperColour{240, 252, 180},
                    18,
                    32,
                    {-0.0437, 0, -0.0054},
                    {0.0437, 0.1126, 0.0054},
                    {},
                    0},
        RigNodeCase{"GravityDirection",
                    "CrawlerBody",
                    Kind::Helper,
                    HelperColour{224, 86, 86},
                    13,
                    22,
                    {-0.0432, -0.0614, -0.0432},
                    {0.0432, 0.1517, 0.0432},
                    {},
                    0},
        // On its node's Z axis, the tip at the origin pointing toward +Z.
        RigNodeCase{"ExternalForce",
                    "CrawlerBody",
                    Kind::Helper,
                    HelperColour{224, 224, 86},
                    13,
                    22,
                    {-0.0288, -0.0288, -0.141},
                    {0.0288, 0.0288, 0.001},
                    skipped,
                    0},
        RigNodeCase{"TopViewCam", "CrawlerBody", Kind::Camera, std::nullopt, 0, 0, {}, {}, skipped, 80},
        RigNodeCase{"DriverCam", "ChassisRelocator", Kind::Camera, std::nullopt, 0, 0, {}, {}, skipped, 90},
        RigNodeCase{"FollowCam", "ChassisRelocator", Kind::Camera, std::nullopt, 0, 0, {}, {}, {}, 90}),
    CaseName());

TEST_F(CrawlerRigTest, TheBodyIsSelectedAndTheCamerasHiddenAsTheirBoxesAreTicked) {
    // The selection leaves no trace on the node itself, so it is looked up among the calls the
    // adaptor recorded.
    EXPECT_NE(
        std::find(adaptor().calls.begin(), adaptor().calls.end(), "select " + crawler.name + "_CrawlerBody"),
        adaptor().calls.end());
    for (const char* camera : {"FollowCam", "DriverCam", "TopViewCam"}) {
        EXPECT_FALSE(rigNode(camera)->isVisible()) << camera;
    }
    EXPECT_TRUE(rigNode("CrawlerBody")->isVisible());
}

TEST_F(CrawlerRigTest, WithTheHideBoxesClearANewRigsCamerasStayVisible) {
    // The flags have to be cleared before onCreate, since they take effect while the rig is being
    // made.
    crawler.bHideFollowCam = crawler.bHideDriverCam = crawler.bHideTopViewCam = false;
    crawler.onCreate();
    // These nodes are reached through the crawler's own members and not by name, so that the
    // cameras of the rig just made are the ones examined.
    for (const Object::SceneNode* camera : std::initializer_list<const Object::SceneNode*>{
             &crawler.cFollowCamNode, &crawler.cDriverCamNode, &crawler.cTopViewCamNode}) {
        EXPECT_TRUE(sceneNodeOf(camera->node).isVisible()) << camera->name;
    }
}

// The target is drawn shaded whatever the setting. The rig is made again, its fourth wheel with it.
TEST_F(CrawlerRigTest, WithWireframeModeSetANewRigsHelpersAreDrawnAsWireframe) {
    // Taking the fourth wheel away first shows that onCreate brings it back; index 3 in the list
    // below exists only because of that.
    crawler.setNumberOfWheels(3);
    crawler.bWireframeMode = true;
    crawler.onCreate();
    for (const Object::SceneNode* helper : std::initializer_list<const Object::SceneNode*>{
             &crawler.cCrawlerBodyNode, &crawler.cChassisRelocatorNode, &crawler.vecWheelRelocatorNode[3],
             &crawler.vecWheelNode[3], &crawler.vecWheelCenterNode[3], &crawler.cGravityDirectionNode,
             &crawler.cExternalForceNode}) {
        EXPECT_TRUE(sceneNodeOf(helper->node).wireframe) << helper->name;
    }
    // The target is the exception among the helpers, so it is checked for the opposite.
    EXPECT_FALSE(sceneNodeOf(crawler.cTargetNode.node).wireframe);
}

// The body's scene pose is keyed, so the frame before the start differs from the start.
TEST_F(CrawlerRigTest, AtATakesStartTheNodesReadTheirPosesFromTheScene) {
    // Starting at the tenth step leaves room for a frame before the start, which initialize has to
    // read as well.
    const double step = adaptor().getStepLength();
    const double start = 10 * step;
    ScriptedNode& body = sceneNodeOf(crawler.cCrawlerBodyNode.node);
    // The scale, angle and height all differ between the two frames, so a pose taken from the
    // wrong one cannot pass.
    const Matrix before = scaledTurnedMoved(Vector3(2, 2, 2), aboutZ(0.1), Vector3(0, 1, 0));
    const Matrix atStart = scaledTurnedMoved(Vector3(3, 3, 3), aboutZ(0.3), Vector3(0, 2, 0));
    body.keyed = true;
    body.setTransform(start - step, before);
    body.setTransform(start, atStart);
    // The start time fills mCurr and the time one step earlier fills mPrev, which gives the first
    // update a previous frame to work from.
    crawler.cCrawlerBodyNode.initialize(start);
    expectSameMatrix(crawler.cCrawlerBodyNode.mCurr, atStart, 0);
    expectSameMatrix(crawler.cCrawlerBodyNode.mPrev, before, 0);

    // A wheel has no keys of its own here; its world pose changes between the two frames because
    // it hangs below the keyed body.
    Object::CWheelNode& wheel = crawler.vecWheelNode[1];
    wheel.initialize(start);
    ScriptedNode& wheelNode = sceneNodeOf(wheel.node);
    expectSameMatrix(wheel.mCurr, wheelNode.getWorldTransform(start), 0);
    expectSameMatrix(wheel.mPrev, wheelNode.getWorldTransform(start - step), 0);
    // The factor 2 in the next check equals the body's scale one step before the start, whereas
    // the marker further down is checked against 3, the scale at the start.
    const Vector3 scale = wheel.vScale;
    // The wheel keeps its size relative to the body: 0.28 at the length it was made with.
    EXPECT_NEAR(scale.x, 2 * 0.28 / crawler.cCrawler.dCrawlerLength, 1e-12);
    // The wheel's remembered down direction follows the body's turn at the start, 0.3 about z, and
    // not the 0.1 of the frame before.
    const Vector3 down = aboutZ(0.3) * Vector3(0, -1, 0);
    EXPECT_NEAR(wheel.vPrevDown.x, down.x, 1e-12);
    EXPECT_NEAR(wheel.vPrevDown.y, down.y, 1e-12);
    EXPECT_NEAR(wheel.vPrevDown.z, down.z, 1e-12);

    Object::CWheelCenterNode& marker = crawler.vecWheelCenterNode[1];
    marker.initialize(start);
    expectSameMatrix(marker.mCurr, sceneNodeOf(marker.node).getWorldTransform(start), 0);
    // The marker was made with the body's scale.
    EXPECT_NEAR(marker.vScale.y, 3, 1e-12);
}

// A requested number of wheels and the number the crawler settles on.
struct WheelCountCase {
    std::string name;
    unsigned asked;
    unsigned held;
};

void PrintTo(const WheelCountCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerWheelCount : public CrawlerRigTest, public testing::WithParamInterface<WheelCountCase> {};

TEST_P(CrawlerWheelCount, IsHeldToTheWheelRecordsOfTheModel) {
    const WheelCountCase& c = GetParam();
    // The return value is the count in force and not the count asked for, so a caller can see that
    // its request was changed.
    EXPECT_EQ(crawler.setNumberOfWheels(c.asked), c.held);
    // The three vectors run in parallel, one entry per wheel in each, and have to change size
    // together.
    EXPECT_EQ(crawler.vecWheelRelocatorNode.size(), c.held);
    EXPECT_EQ(crawler.vecWheelNode.size(), c.held);
    EXPECT_EQ(crawler.vecWheelCenterNode.size(), c.held);
    for (unsigned wheel = 0; wheel < c.held; ++wheel) {
        EXPECT_NE(crawler.vecWheelNode[wheel].node, nullptr) << wheel;
        // Each marker knows its wheel by this index, so it must equal the marker's place in the
        // vector.
        EXPECT_EQ(crawler.vecWheelCenterNode[wheel].uIndex, wheel);
    }
}

// Requests are held between three and four: 0, 1 and 2 are raised to 3, and 6 is cut to 4.
INSTANTIATE_TEST_SUITE_P(Counts, CrawlerWheelCount,
                         testing::Values(WheelCountCase{"None", 0, 3}, WheelCountCase{"One", 1, 3},
                                         WheelCountCase{"Two", 2, 3}, WheelCountCase{"Three", 3, 3},
                                         WheelCountCase{"Six", 6, 4}),
                         CaseName());

TEST_F(CrawlerRigTest, FewerWheelsRemoveTheLastWheelsTripleFromTheScene) {
    // Wheels go from the end of the list, and the last of the four is the one with the suffix BR.
    crawler.setNumberOfWheels(3);
    for (const char* gone : {"Wheel_BR", "WheelCenter_BR", "WheelRelocator_BR"}) {
        EXPECT_EQ(rigNode(gone), nullptr) << gone;
    }
    for (const char* kept : {"Wheel_BL", "WheelCenter_BL", "WheelRelocator_BL"}) {
        EXPECT_NE(rigNode(kept), nullptr) << kept;
    }
    // Going back to four has to make the triple again and also put the wheel below its own
    // relocator, not merely into the scene.
    crawler.setNumberOfWheels(4);
    EXPECT_EQ(rigNode("Wheel_BR")->getParent(), rigNode("WheelRelocator_BR"));
}

// One starting height of the body and the height it should have after the update.
struct ClearanceCase {
    std::string name;
    // The body's centre over the mean contact point, along its own up axis.
    double height;
    // Decides whether the least clearance is applied at all; see the cases with 1.8 and 2.5, where
    // the sunken body stays at -0.1.
    double wheelRadius;
    double expectedHeight;
};

void PrintTo(const ClearanceCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerBodyClearance : public CrawlerRigTest, public testing::WithParamInterface<ClearanceCase> {};

// The body is tilted, so the clearance is measured along its own up axis, not the world's.
TEST_P(CrawlerBodyClearance, KeepsTheBodyAboveTheMeanContact) {
    const ClearanceCase& c = GetParam();
    CCrawler& model = crawler.cCrawler;
    const Quat tilt = aboutX(0.3);
    const Vector3 meanContact(1, 2, 3);
    // The four offsets add up to zero, so the mean of the contact points is exactly meanContact,
    // however the body is tilted.
    const Vector3 spread[CCrawler::WHEEL_COUNT] = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
    for (int wheel = 0; wheel < CCrawler::WHEEL_COUNT; ++wheel) {
        model.pcWheel[wheel].vContactPos = meanContact + tilt * spread[wheel];
    }
    // Setting the radius of wheel 0 is enough to switch the lift on or off. Against the body
    // centre height of 0.18, a radius of 0.28 leaves the lift on, and 1.8, ten times that height,
    // turns it off.
    model.cWheelSetup[0].dRadius = c.wheelRadius;
    model.qCrawlerBody = tilt;
    // The shift of 0.2 along the body's x axis must survive: a lift from -0.1 to 0.036 may change
    // the part along the up axis and nothing else.
    model.vCrawlerBodyPos = meanContact + tilt * Vector3(0.2, c.height, 0);
    crawler.cCrawlerBodyNode.updateSceneTransform(0);

    const Vector3 expected = meanContact + tilt * Vector3(0.2, c.expectedHeight, 0);
    const Vector3 written = crawler.cCrawlerBodyNode.mCurr.getTranslation();
    EXPECT_NEAR(written.x, expected.x, 1e-12);
    EXPECT_NEAR(written.y, expected.y, 1e-12);
    EXPECT_NEAR(written.z, expected.z, 1e-12);
    // The pose written to the scene has to be the lifted one too, equal to the kept matrix in
    // every element.
    expectSameMatrix(sceneNodeOf(crawler.cCrawlerBodyNode.node).getWorldTransform(),
                     crawler.cCrawlerBodyNode.mCurr, 0);
}

// The defaults: a body centre 0.18 high and a least clearance of 0.2 of it, 0.036.
INSTANTIATE_TEST_SUITE_P(Heights, CrawlerBodyClearance,
                         testing::Values(ClearanceCase{"SunkIsLiftedToTheLeastClearance", -0.1, 0.28, 0.036},
                                         ClearanceCase{"JustBelowIsLifted", 0.035, 0.28, 0.036},
                                         ClearanceCase{"AboveStaysWhereItIs", 0.05, 0.28, 0.05},
                                         ClearanceCase{"WheelsOfATenthTheHeightLiftNothing", -0.1, 1.8, -0.1},
                                         ClearanceCase{"LargerWheelsLiftNothing", -0.1, 2.5, -0.1}),
                         CaseName());

// The three situations the arrow tells apart: at the scene root, below the crawler's own body, and
// below some other node.
enum class ArrowParent { None, Body, Ground };

struct GravityParentCase {
    std::string name;
    ArrowParent parent;
};

void PrintTo(const GravityParentCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerGravityParent : public CrawlerRigTest, public testing::WithParamInterface<GravityParentCase> {};

TEST_P(CrawlerGravityParent, CachesTheWorldOfAParentOtherThanTheBody) {
    const GravityParentCase& c = GetParam();
    ScriptedNode& arrow = sceneNodeOf(crawler.cGravityDirectionNode.node);
    ScriptedNode& ground = addTransform("Ground");
    // The parent is both moved and scaled, so its inverse differs clearly from the matrix itself
    // and a mix-up of the two would show.
    ground.transform = movedBy(Vector3(0, -2, 5)) * scaledBy(3);
    arrow.setParent(c.parent == ArrowParent::None   ? nullptr
                    : c.parent == ArrowParent::Body ? &sceneNodeOf(crawler.cCrawlerBodyNode.node)
                                                    : &ground);
    Object::CGravityDirectionNode& gravity = crawler.cGravityDirectionNode;
    gravity.initialize(0);
    // Only a foreign parent needs its world matrix kept. At the root and below the body, both
    // matrices stay as a default-made Matrix.
    const bool cached = c.parent == ArrowParent::Ground;
    EXPECT_EQ(gravity.bParentIsBody, c.parent == ArrowParent::Body);
    expectSameMatrix(gravity.mParentWorld, cached ? ground.transform : Matrix(), 0);
    expectSameMatrix(gravity.mParentWorldInv, cached ? ground.transform.inverse() : Matrix(), 0);

    // The parent moves between the two calls, so the update has to read its world again; a matrix
    // kept from initialize would fail here.
    ground.transform = movedBy(Vector3(4, 0, 0));
    gravity.updateSceneTransform(0.04);
    expectSameMatrix(gravity.mParentWorld, cached ? ground.transform : Matrix(), 0);
    expectSameMatrix(gravity.mParentWorldInv, cached ? ground.transform.inverse() : Matrix(), 0);
    // Looking up the parent must not leave a node on loan from the adaptor, neither after
    // initialize nor after the update.
    EXPECT_EQ(adaptor().lentNodes, 0);
}

INSTANTIATE_TEST_SUITE_P(Parents, CrawlerGravityParent,
                         testing::Values(GravityParentCase{"None", ArrowParent::None},
                                         GravityParentCase{"Body", ArrowParent::Body},
                                         GravityParentCase{"Ground", ArrowParent::Ground}),
                         CaseName());

// The arrow stood upright at time 0; the body has turned 0.5 about y and pitched 0.2 about x. The
// arrow keeps its up axis, takes the body's heading without its pitch, and stands at the vehicle
// frame's position.
TEST_F(CrawlerRigTest, TheGravityArrowTurnsWithTheHeadingAboutItsStartUpAxis) {
    Object::CGravityDirectionNode& gravity = crawler.cGravityDirectionNode;
    // Has to come before the body is turned, because it records the upright pose that the heading
    // is later applied to.
    gravity.initialize(0);
    const double length = crawler.cCrawler.dCrawlerLength;
    // The heading is set in the body's previous matrix, and that matrix has no translation. The
    // position expected below can therefore come only from the vehicle frame set next.
    crawler.cCrawlerBodyNode.mPrev =
        scaledTurnedMoved(Vector3(1, 1, 1) * length, aboutX(0.2) * aboutY(0.5), Vector3());
    crawler.cCrawler.qTransCrawlerAbs.translation = Vector3(3, 0.5, -2);
    gravity.updateSceneTransform(0.04);

    // Turning the body's up axis the shortest way back to upright takes out exactly the pitch of
    // 0.2, which leaves 0.5 about y as the whole heading.
    Matrix expected = scaledTurnedMoved(Vector3(1, 1, 1) * length, aboutY(0.5), Vector3(3, 0.5, -2));
    expectSameMatrix(gravity.mCurr, expected, 1e-12);
    expectSameMatrix(sceneNodeOf(gravity.node).getWorldTransform(), expected, 1e-12);
}

// The body has moved and turned since the arrow was placed; the force is read in the body's
// frame, where the arrow still stands as it was made: up 1/13 of the length, 0.3 ahead, along +Z.
TEST_F(CrawlerRigTest, TheForceArrowAimsTheExternalForceInTheBodysFrame) {
    const double length = crawler.cCrawler.dCrawlerLength;
    const Matrix body = scaledTurnedMoved(Vector3(1, 1, 1) * length, aboutY(1.2), Vector3(4, 1, -6));
    // The scene node and the kept matrix are moved together: the arrow, as a child, follows the
    // node, and the crawler's own record of the body has to say the same.
    sceneNodeOf(crawler.cCrawlerBodyNode.node).transform = body;
    crawler.cCrawlerBodyNode.mCurr = body;
    crawler.cExternalForceNode.updateSceneTransform(adaptor().getStepLength());

    const Vector3& direction = crawler.cCrawler.vExternalForceDir;
    const Vector3& position = crawler.cCrawler.vExternalForcePos;
    // Neither the turn of 1.2 nor the shift to (4, 1, -6) may appear in these numbers. The
    // direction is a unit vector along the body's z axis.
    EXPECT_NEAR(direction.x, 0, 1e-12);
    EXPECT_NEAR(direction.y, 0, 1e-12);
    EXPECT_NEAR(direction.z, 1, 1e-12);
    EXPECT_NEAR(position.x, 0, 1e-12);
    // The position is measured along the body's axes but in scene units: the height is length / 13
    // and not 1 / 13, although the body's matrix carries the length as its scale. Ahead is toward
    // -Z, hence -0.3.
    EXPECT_NEAR(position.y, length / 13, 1e-12);
    EXPECT_NEAR(position.z, -0.3, 1e-12);
}

struct WheelCenterCase {
    std::string name;
    bool aligned;
};

void PrintTo(const WheelCenterCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerWheelCenter : public CrawlerRigTest, public testing::WithParamInterface<WheelCenterCase> {};

TEST_P(CrawlerWheelCenter, TakesTheBodysAxesOrStandsOnTheGroundNormal) {
    const WheelCenterCase& c = GetParam();
    crawler.bAlignWheelCenterToGroundNormal = c.aligned;
    Object::CWheelCenterNode& marker = crawler.vecWheelCenterNode[2];
    // Fixes the marker's scale before the body is changed. The body gets a scale of 2 afterwards,
    // which must not reach the marker.
    marker.initialize(0);
    const Vector3 scale = marker.vScale;
    crawler.cCrawlerBodyNode.mCurr = scaledTurnedMoved(Vector3(2, 2, 2), aboutY(0.4), Vector3(1, 1, 1));
    // The marker's position is taken from the wheel's current matrix, so this move alone decides
    // the centre expected below.
    crawler.vecWheelNode[2].mCurr = movedBy(Vector3(5, 6, 7));
    // The normal leans 0.2 about z while the body only turns about y and keeps its up axis
    // vertical, so the two modes must give different up axes.
    const Vector3 normal = (aboutZ(0.2) * Vector3(0, 1, 0)).normalized();
    crawler.cCrawler.pcWheel[2].vGroundNormal = normal;
    marker.updateSceneTransform(0.04);

    const Matrix& written = marker.mCurr;
    EXPECT_NEAR(written.getAxis(0).getLength(), scale.x, 1e-12);
    EXPECT_NEAR(written.getAxis(1).getLength(), scale.y, 1e-12);
    EXPECT_NEAR(written.getAxis(2).getLength(), scale.z, 1e-12);
    const Vector3 centre = written.getTranslation();
    EXPECT_EQ(centre.x, 5);
    EXPECT_EQ(centre.y, 6);
    EXPECT_EQ(centre.z, 7);
    const Vector3 up = written.getAxis(1).normalized();
    const Vector3 expectedUp = c.aligned ? normal : aboutY(0.4) * Vector3(0, 1, 0);
    EXPECT_NEAR(up.x, expectedUp.x, 1e-12);
    EXPECT_NEAR(up.y, expectedUp.y, 1e-12);
    EXPECT_NEAR(up.z, expectedUp.z, 1e-12);
    // Either way the marker's forward axis stays square to the body's x axis.
    EXPECT_NEAR(written.getAxis(2).normalized().dot(aboutY(0.4) * Vector3(1, 0, 0)), 0, 1e-12);
    EXPECT_NEAR(written.getAxis(0).normalized().dot(up), 0, 1e-12);
    // The marker hangs below its wheel's relocator, so its world pose has to be converted for that
    // parent before it is written. Reading the world transform back shows that the conversion is
    // right.
    expectSameMatrix(sceneNodeOf(marker.node).getWorldTransform(), written, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Modes, CrawlerWheelCenter,
                         testing::Values(WheelCenterCase{"WithTheBody", false},
                                         WheelCenterCase{"OnTheGroundNormal", true}),
                         CaseName());

// The filter's two stages remember the rotation 0.2 radians off the target, stored with the
// opposite sign: the camera must turn toward the target the short way, not round the long way.
TEST_F(CrawlerRigTest, AFollowCameraWhoseMemoryHasTheOppositeSignTurnsTheShortWay) {
    const Quat target = aboutY(0.5);
    crawler.cCrawlerBodyNode.mCurr = scaledTurnedMoved(Vector3(1, 1, 1), target, Vector3());
    Object::CFollowCamNode& camera = crawler.cFollowCamNode;
    const Quat remembered = aboutY(0.7);
    // Both stages get the flipped sign. The dot product with the target is then -cos 0.1, about
    // -0.995, although the rotations are only 0.2 apart.
    camera.qRot = -remembered;
    camera.qFilterRot = -remembered;
    camera.updateSceneTransform(0.04);

    // The comparison by angle needs unit axes, so the scale is taken out first.
    const Matrix written = withUnitScale(sceneNodeOf(camera.node).getWorldTransform());
    const double before = angleBetween(remembered.getTransform(), target.getTransform());
    const double after = angleBetween(written, target.getTransform());
    // The camera has to come closer than 0.2 but not arrive: one update of the filter covers a
    // part of the way. The angle ignores signs, which is why the last check compares the
    // quaternions themselves.
    EXPECT_LT(after, before);
    EXPECT_GT(after, 0);
    EXPECT_LT(quaternionDistance(camera.qRot, camera.qTargetRot), 2.0);
}

struct FollowStartCase {
    std::string name;
    // True for a start that ignores the filter state stored in the take.
    bool firstFrame;
    // The vehicle frame's heading stored with the sign opposite to the camera's rotation.
    bool oppositeHeading;
};

void PrintTo(const FollowStartCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerFollowCamStart : public CrawlerRigTest, public testing::WithParamInterface<FollowStartCase> {};

// A fresh start takes the filter's memory from the camera, a resumed one from the take; both stages
// then take the heading's sign, so that the first frame's filter does not swing round.
TEST_P(CrawlerFollowCamStart, TakesItsMemoryAndTheHeadingsSign) {
    const FollowStartCase& c = GetParam();
    Object::CFollowCamNode& camera = crawler.cFollowCamNode;
    const Quat turn = aboutY(0.6);
    ScriptedNode& cameraNode = sceneNodeOf(camera.node);
    // Without a parent, the transform set next is also the camera's world pose.
    cameraNode.setParent(nullptr);
    cameraNode.transform = scaledTurnedMoved(Vector3(1, 1, 1), turn, Vector3(1, 2, 3));
    const Quat remembered = aboutY(0.5);
    // The stored state lies at the very time the camera is started with. Its position and rotation
    // both differ from the camera's, so each expected value shows its source.
    crawler.anFollowCamFilterMem.add(0.4, util::QTransform<double>(Vector3(7, 8, 9), remembered));
    crawler.cCrawler.qTransCrawlerAbs.rotation = c.oppositeHeading ? -turn : turn;
    crawler.bFirstFrame = c.firstFrame;
    camera.initiateFollowCam(0.4);

    const double sign = c.oppositeHeading ? -1 : 1;
    // The camera's own rotation comes from the scene in either case; only the filter stage depends
    // on the first-frame flag. Resumed against the heading, for example, qRot is the negative of
    // the 0.6 turn and qFilterRot the negative of the 0.5 turn.
    EXPECT_LT(quaternionDistance(camera.qRot, turn * sign), 1e-12);
    EXPECT_LT(quaternionDistance(camera.qFilterRot, (c.firstFrame ? turn : remembered) * sign), 1e-12);
    const Vector3 filterPos = camera.vFilterPos;
    EXPECT_EQ(filterPos.x, c.firstFrame ? 1 : 7);
    EXPECT_EQ(filterPos.z, c.firstFrame ? 3 : 9);
    // The position without the filter is the camera's on a resumed start as well, so 2 is expected
    // and never the 8 from the take.
    EXPECT_EQ(camera.vPos.y, 2);
}

INSTANTIATE_TEST_SUITE_P(Starts, CrawlerFollowCamStart,
                         testing::Values(FollowStartCase{"FreshFromTheCamera", true, false},
                                         FollowStartCase{"FreshAgainstTheHeading", true, true},
                                         FollowStartCase{"ResumedFromTheTake", false, false},
                                         FollowStartCase{"ResumedAgainstTheHeading", false, true}),
                         CaseName());

// Moving the chassis handle by (0, 0.5, 0) in the body's frame, whose scale is the vehicle's
// length, moves the camera by the handle's own displacement in the world.
TEST_F(CrawlerRigTest, TheChassisHandlesDisplacementMovesTheFollowCamera) {
    Object::CFollowCamNode& camera = crawler.cFollowCamNode;
    Object::CChassisRelocatorNode& handle = crawler.cChassisRelocatorNode;
    ScriptedNode& handleNode = sceneNodeOf(handle.node);
    // An update changes the camera's filter memory. The copy lets the second run begin from the
    // same state, so that the handle is the only difference between the two.
    const Object::CFollowCamNode start = camera;
    const double step = adaptor().getStepLength();

    // The handle goes first in both runs, because the camera picks up the displacement that the
    // handle's update has worked out.
    handle.updateSceneTransform(step);
    camera.updateSceneTransform(step);
    const Vector3 atRest = sceneNodeOf(camera.node).getWorldTransform().getTranslation();
    const Vector3 handleAtRest = handleNode.getWorldTransform().getTranslation();

    camera = start;
    // The displacement counts from vInitialOffset, the handle's place at rest, so the extra 0.5
    // has to be added to it and not set alone.
    handleNode.transform = movedBy(handle.vInitialOffset + Vector3(0, 0.5, 0));
    handle.updateSceneTransform(step);
    camera.updateSceneTransform(step);
    const Vector3 moved = sceneNodeOf(camera.node).getWorldTransform().getTranslation() - atRest;
    const Vector3 handleMoved = handleNode.getWorldTransform().getTranslation() - handleAtRest;
    EXPECT_NEAR(handleMoved.y, 0.5 * crawler.cCrawler.dCrawlerLength, 1e-12);
    // The whole displacement must arrive within this one update; had it passed through the
    // camera's smoothing, only a part of it would show.
    EXPECT_NEAR(moved.x, handleMoved.x, 1e-12);
    EXPECT_NEAR(moved.y, handleMoved.y, 1e-12);
    EXPECT_NEAR(moved.z, handleMoved.z, 1e-12);
}

} // namespace
} // namespace kiv::mrl::addon::test
