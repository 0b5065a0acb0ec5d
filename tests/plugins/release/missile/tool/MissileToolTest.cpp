/*
 * Runs the missile tool in a scripted scene and checks its descriptor, nodes, meshes, panel and
 * shipped profiles, and above all its takes. The fixture makes one missile whose fire input
 * follows a pad axis; run() feeds that axis a value per frame through prepare, tick and finish,
 * and the tests then read the nodes' transforms and the tool's recorded curves. The curves outlast
 * a take, so a second run() on the same tool continues or replaces what the first recorded.
 * Settings have to be in place before run(), which prepares the tool at once.
 */
#include "CaseName.h"
#include "ToolInitChecks.h"
#include "ToolSceneTest.h"

#include "MathNear.h"
#include "MeshShape.h"
#include "state/TestPad.h"

#include "missile/CMissileObject.h"
#include "missile/CMissilePlugin.h"

#include "runtime/Tool.h"
#include "sdk/ToolTable.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = CMissileObject::Vector3;
using Matrix = CMissileObject::Matrix;

// Frame numbers are turned into times with this step, so a test at another rate cannot use run().
constexpr double step = 1.0 / 25;

// Objects from the plugin interface are released through destroyMe() and not delete. Descriptors
// and tools share this deleter.
struct DestroyMe {
    template <typename T> void operator()(T* object) const { object->destroyMe(); }
};

// Leaves the rest of the matrix as the default constructor set it, the same state that the tests
// expect of a node that has not been moved.
Matrix translation(const Vector3& position) {
    Matrix matrix;
    matrix.setTranslation(position);
    return matrix;
}

// A missile whose "Fire Missile" follows a pad's axis, at 25 frames per second.
class MissileToolTest : public ToolSceneTest {
protected:
    // Turbulence is switched off so that flights are smooth unless a test asks for it. The tests
    // on replaying a recorded flight set the strength to 0.3 themselves.
    MissileToolTest() : tool(create<CMissileObject>("Missile")) {
        instanceOf(tool).getProperty("Fire Missile")->bindControl(&pad.axis);
        tool.cMissile.dTurbulenceStrength = 0;
    }

    ScriptedNode& node(const CMissileObject::SceneNode& member) { return sceneNodeOf(member.node); }

    // A take from frame `first` on with the fire input's value per frame (the first value is held
    // at the start); calls `each` after every frame with its number.
    void run(int first, const std::vector<double>& input, const std::function<void(int)>& each = {}) {
        // The input needs at least one value. With first = 2 and eight values, the take is
        // prepared at frame 2 with value 0, ticks through frames 3 to 9 and finishes at frame 9.
        pad.axis.setValue(input.front());
        core().prepare({&instanceOf(tool)}, first * step);
        for (std::size_t index = 1; index < input.size(); ++index) {
            // The axis is set before the tick, because the tick is what reads it.
            pad.axis.setValue(input[index]);
            const int frame = first + static_cast<int>(index);
            core().tick(frame * step);
            if (each) {
                each(frame);
            }
        }
        core().finish((first + input.size() - 1) * step);
    }

    // The frame at which the fired flag turns true, or -1.
    int launchFrame() const {
        // The first true key is the launch. Key times are products of a frame and the step and
        // need not divide back to a whole number exactly, so the quotient is rounded instead of
        // cut off: a result just under 5 still gives 5.
        for (const auto& key : tool.anbMissileHasBeenFired.getKeys()) {
            if (key.value) {
                return static_cast<int>(std::lround(key.time / step));
            }
        }
        return -1;
    }

    // Declared before the tool and therefore already built when the constructor binds the axis to
    // the tool's property.
    core::test::TestPad pad;
    CMissileObject& tool;
};

TEST_F(MissileToolTest, RowTwelveDescribesTheMissileAsAWeapon) {
    // The caller owns the descriptor that getPlugin returns, hence the smart pointer with the
    // special deleter.
    std::unique_ptr<CCameraPlugin, DestroyMe> descriptor(getPlugin(12));
    // A null pointer fails this cast as well, so the calls below can rely on the descriptor.
    ASSERT_NE(dynamic_cast<CMissilePlugin*>(descriptor.get()), nullptr);
    EXPECT_EQ(descriptor->getName(), "Missile");
    EXPECT_EQ(descriptor->getFilename(), "missile");
    EXPECT_EQ(descriptor->getTooltips(), "Vexlo Missile");
    EXPECT_EQ(descriptor->getCategory(), "Accessory;Weapon");
    EXPECT_EQ(descriptor->getVersion(), 20203);
    EXPECT_TRUE(descriptor->getExtensions().empty());
    EXPECT_EQ(descriptor->getAboutText(),
              "Vexlo Missile is a target seeking missile simulator for any type of "
              "missile. It can be launched from static or a moving object.");
}

// What one helper must look like after creation. The name and parent lack the Missile_01_ prefix,
// a null parent stands for a node at the top of the scene, and the colours are given from 0 to
// 255.
struct NodeCase {
    const char* name;
    const char* parent;
    std::size_t vertexes;
    std::size_t triangles;
    int red;
    int green;
    int blue;
    bool recorded;
};

TEST_F(MissileToolTest, CreationBuildsTheFiveNodesWithTheBodySelected) {
    // Four of the five nodes are mesh helpers and share this loop. The fifth, the rear camera, is
    // checked on its own further down.
    for (const NodeCase& c : {NodeCase{"MissileMesh", nullptr, 523, 988, 200, 210, 150, true},
                              NodeCase{"BodyRelocatorMesh", "MissileMesh", 22, 32, 224, 143, 87, false},
                              NodeCase{"TargetSphereMesh", nullptr, 62, 120, 86, 224, 86, false},
                              NodeCase{"FlameMesh", "BodyRelocatorMesh", 42, 62, 140, 147, 105, true}}) {
        SCOPED_TRACE(c.name);
        const ScriptedNode* helper = sceneNode(std::string("Missile_01_") + c.name);
        ASSERT_NE(helper, nullptr);
        EXPECT_EQ(helper->getKind(), ScriptedNode::Kind::Helper);
        EXPECT_EQ(helper->getParent(), c.parent ? sceneNode(std::string("Missile_01_") + c.parent) : nullptr);
        EXPECT_EQ(helper->mesh.vertexes.size(), c.vertexes);
        // The face list holds three vertex indices per triangle, so the body's 988 triangles make
        // 2964 entries.
        EXPECT_EQ(helper->mesh.faces.size(), 3 * c.triangles);
        EXPECT_TRUE(helper->mesh.hasValidIndices());
        EXPECT_EQ(helper->skipsAnimation, !c.recorded);
        EXPECT_TRUE(helper->isVisible());
        EXPECT_TRUE(helper->backCull);
        EXPECT_FALSE(helper->wireframe);
        // Exact equality holds only if the tool divides by 255 in float too; working in double and
        // rounding later could differ in the last bit.
        EXPECT_EQ(helper->color[0], static_cast<float>(c.red) / 255);
        EXPECT_EQ(helper->color[1], static_cast<float>(c.green) / 255);
        EXPECT_EQ(helper->color[2], static_cast<float>(c.blue) / 255);
    }
    EXPECT_EQ(node(tool.cMissileNode).transform, Matrix());
    EXPECT_EQ(node(tool.cBodyRelocatorNode).transform, Matrix());
    EXPECT_EQ(node(tool.cTargetNode).transform, translation(Vector3(0, 0, 4)));
    const Matrix flame = node(tool.cPropellerNode).transform;
    // The flame exists from the start but is shrunk to a ten-thousandth, which is how it is shown
    // dark. The scale is not zero, so the matrix can still be inverted.
    EXPECT_EQ(flame.getTranslation(), Vector3(0, 0, 0.7));
    EXPECT_TRUE(util::test::near(flame.getScaleVector(), Vector3(1e-4, 1e-4, 1e-4), 1e-9));
    const ScriptedNode& camera = node(tool.cRearCamNode);
    EXPECT_EQ(camera.getKind(), ScriptedNode::Kind::Camera);
    EXPECT_EQ(camera.getParent(), &node(tool.cBodyRelocatorNode));
    // Compares the node's own transform, not the one in the world. The camera hangs under the
    // relocator and follows the body from there.
    EXPECT_EQ(camera.getTransform(0), translation(Vector3(0, 1, 6)));
    EXPECT_FALSE(camera.isVisible());
    EXPECT_TRUE(camera.skipsAnimation);
    const auto& calls = adaptor().calls;
    // Searches the whole call log, as creation makes other host calls around the selection.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "select Missile_01_MissileMesh"), calls.end());
}

// Looks at the meshes as they are defined, before creation transforms them. Here the body still
// lies along y, from -0.746 to 0.754; in the created mesh those ends are found at z 0.746 and
// -0.754.
TEST(MissileMeshesTest, TheBodyPointsItsNoseDownMinusZAndTheFlameBurnsBehind) {
    const util::CMesh body = util::CMesh(CMissileObject::CMissileNode::CMesh_missileMesh());
    const util::CMesh flame = util::CMesh(CMissileObject::CPropellerNode::CMesh_PropellerMesh());
    for (const util::CMesh* mesh : {&body, &flame}) {
        EXPECT_TRUE(mesh->hasValidIndices());
        // Each face index has a texture index of 0, though there are no texture coordinates to
        // point to. The two lists must stay equally long.
        EXPECT_EQ(mesh->tFaces, std::vector<std::int32_t>(mesh->faces.size(), 0));
        EXPECT_TRUE(mesh->texCoords.empty());
    }
    // The low bound starts high and the high bound starts low, so that real vertices replace both.
    double lowY = 1;
    double highY = -1;
    for (const Vector3& vertex : body.vertexes) {
        lowY = std::min(lowY, vertex.y);
        highY = std::max(highY, vertex.y);
    }
    EXPECT_DOUBLE_EQ(lowY, -0.746);
    EXPECT_DOUBLE_EQ(highY, 0.754);
    double nearZ = -1;
    double farZ = 1;
    for (const Vector3& vertex : flame.vertexes) {
        nearZ = std::max(nearZ, vertex.z);
        farZ = std::min(farZ, vertex.z);
    }
    // The created flame spans z from 0.03 to 3.62, which is these two ends times -20: 0.0015
    // becomes 0.03 and 0.181 becomes 3.62.
    EXPECT_DOUBLE_EQ(nearZ, -0.0015);
    EXPECT_DOUBLE_EQ(farZ, -0.181);
}

// The expected bounding box of one created mesh by its two corners. The tolerance belongs to the
// case, since the sphere's box is exact to 1e-9 while the flame's corners are given to about 5e-3.
struct ExtentCase {
    std::string name;
    const char* node;
    Vector3 low;
    Vector3 high;
    double tolerance;
};

void PrintTo(const ExtentCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture's constructor creates the missile, so each case looks at freshly made nodes. Only
// the parameter interface is added, as the base is a test fixture already.
class MissileMeshExtents : public MissileToolTest, public ::testing::WithParamInterface<ExtentCase> {};

// The meshes as the host receives them, after their vertex transforms, span the boxes the flight's
// display needs: the body laid along −z with its fins across x and y alike, the flame behind it.
TEST_P(MissileMeshExtents, TheCreatedMeshSpansItsBox) {
    const ExtentCase& c = GetParam();
    const ScriptedNode* helper = sceneNode(std::string("Missile_01_") + c.node);
    ASSERT_NE(helper, nullptr);
    const MeshExtent extent = extentOf(helper->mesh);
    EXPECT_TRUE(util::test::near(extent.low, c.low, c.tolerance)) << extent.low;
    EXPECT_TRUE(util::test::near(extent.high, c.high, c.tolerance)) << extent.high;
}

INSTANTIATE_TEST_SUITE_P(Meshes, MissileMeshExtents,
                         ::testing::Values(ExtentCase{"Body", "MissileMesh", Vector3(-0.183, -0.183, -0.754),
                                                      Vector3(0.183, 0.183, 0.746), 5e-4},
                                           ExtentCase{"HitSphere", "TargetSphereMesh", Vector3(-1, -1, -1),
                                                      Vector3(1, 1, 1), 1e-9},
                                           ExtentCase{"Flame", "FlameMesh", Vector3(-0.126, -0.076, 0.03),
                                                      Vector3(0.120, 0.141, 3.62), 5e-3}),
                         CaseName());

// The relocator's dart at half size: its base across x, its apex up, its strips back along −z.
TEST_F(MissileToolTest, TheRelocatorIsTheDartAtHalfSize) {
    // Four of the six sides are compared: both ends in x, the top in y and the far end in z.
    const MeshExtent extent = extentOf(node(tool.cBodyRelocatorNode).mesh);
    EXPECT_NEAR(extent.low.x, -0.238, 5e-4);
    EXPECT_NEAR(extent.high.x, 0.2295, 5e-4);
    EXPECT_NEAR(extent.high.y, 0.2815, 5e-4);
    EXPECT_NEAR(extent.low.z, -0.4975, 5e-4);
}

// The hit region is the unit sphere: every corner of the target's mesh lies on it.
TEST_F(MissileToolTest, TheTargetsMeshIsTheUnitSphere) {
    // An empty mesh would pass this loop; the creation test is what pins the sphere's 62 vertexes.
    for (const Vector3& vertex : node(tool.cTargetNode).mesh.vertexes) {
        EXPECT_NEAR(vertex.getLength(), 1, 1e-9) << vertex;
    }
}

// The body's hull is one closed surface wound outward, nozzle included.
TEST_F(MissileToolTest, TheBodysHullIsClosedAndWoundOutward) {
    // Splits the mesh into its separate pieces and checks the first only, so the hull must remain
    // the first piece. The ASSERT keeps front() from being called on an empty list.
    const std::vector<util::CMesh> pieces = piecesOf(node(tool.cMissileNode).mesh);
    ASSERT_FALSE(pieces.empty());
    EXPECT_TRUE(isClosedSurface(pieces.front()));
    // The signed volume of a closed surface comes out positive when its triangles are wound
    // outward and negative when they are wound inward.
    EXPECT_GT(enclosedVolume(pieces.front()), 0);
}

TEST_F(MissileToolTest, ThePanelOffersFireMissileAndAnInputPerDoubleSpinner) {
    // The property list and the panel are compared separately. Fire Nth time appears in the panel
    // with number 9 but has no property, as its value is an int and only the double spinners get
    // an input.
    core::Instance& instance = instanceOf(tool);
    const PanelElement& root = *instance.getConfigRoot();
    const std::vector<std::string> expected = {"Fire Missile",
                                               "Spinner: Velocity",
                                               "Spinner: Distance To Target",
                                               "Spinner: Guidance Strength (%/sec)",
                                               "Spinner: Guidance Limiter (rads/sec)",
                                               "Spinner: Target Speed Compensation",
                                               "Spinner: Unguided Flight Time",
                                               "Spinner: Maximum Speed",
                                               "Spinner: Acceleration",
                                               "Spinner: Ignition Time",
                                               "Spinner: Mass",
                                               "Spinner: Gravity",
                                               "Spinner: Time to Compensate for Gravity",
                                               "Spinner: Time to Eliminate Initial Speeds",
                                               "Spinner: Initial -z Speed (%)",
                                               "Spinner: Initial y Speed (%)",
                                               "Spinner: Turbulence Strength",
                                               "Spinner: Turbulence Roughness",
                                               "Spinner: Propulsion Flame Spin",
                                               "Spinner: Propulsion Flame Scale"};
    EXPECT_EQ(propertyNamesFrom(instance, 0), expected);
    EXPECT_EQ(tool.pcFireProperty->exponent, 1.3);
    // The shape gives each element as its name and number, with a group's children in brackets.
    // Groups carry -1 and use up no number, so the controls count on from 0 to 26 through the
    // nested groups. A control inserted in the middle shifts the numbers after it.
    EXPECT_EQ(
        shapeOf(root),
        "Velocity:0 Distance To Target:1 General Modes:-1 [Hide Helpers:2 Hide Helpers During Recording:3 "
        "Hide Rear Camera:4] Missile Modes:-1 [Use Guided Missile:5 Quit Guiding if Target is Missed:6 Add "
        "Parent's Initial Speed to Maximum Speed:7 Fire Missile at Current Frame:8 Fire Nth time:9] Guided "
        "Missile Parameters:-1 [Guidance Strength (%/sec):10 Guidance Limiter (rads/sec):11 Target Speed "
        "Compensation:12 Unguided Flight Time:13] Physical Parameters:-1 [Maximum Speed:14 Acceleration:15 "
        "Ignition Time:16 Mass:17 Gravity:18 Time to Compensate for Gravity:19 Time to Eliminate Initial "
        "Speeds:20 Initial -z Speed (%):21 Initial y Speed (%):22 Turbulence Strength:23 Turbulence "
        "Roughness:24] Propulsion Flame Parameters:-1 [Propulsion Flame Spin:25 Propulsion Flame Scale:26]");
}

// Makes the object straight from its descriptor, with no scene around it, so the host is null and
// the values are those of the constructor alone.
TEST(MissileObjectTest, ANewObjectStartsWithItsConstructionValues) {
    std::unique_ptr<CCameraPlugin, DestroyMe> descriptor(CMissilePluginFactory::create());
    CCamera::CreateParam param(100, descriptor.get(), "Missile_09");
    std::unique_ptr<CMissileObject, DestroyMe> missile(
        dynamic_cast<CMissileObject*>(descriptor->_create(&param)));
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->host, nullptr);
    EXPECT_EQ(missile->iNrOfTimesBeforeFireMissileIsActivated, 1);
    EXPECT_TRUE(missile->bHideRearCamera);
    EXPECT_EQ(missile->cMissile.dDistanceToTarget, 1e6);
    EXPECT_EQ(missile->cMissile.dPrevTargetLocalZ, -1e8);
}

// The core destroys the object when the scene closes; the nodes belong to the scene and stay.
TEST_F(MissileToolTest, DestroyingTheToolAfterAFlightMakesNoHostCall) {
    // The name is taken now because closing the scene destroys the tool, and the reference to it
    // must not be used after that.
    const std::string owner = tool.host->getOwnerName();
    run(0, {0, 1, 0, 0, 0});
    ASSERT_EQ(launchFrame(), 1);
    // Emptied after the flight and just before closing, so that whatever is logged afterwards
    // comes from the destruction.
    adaptor().calls.clear();
    closeScene();
    EXPECT_EQ(adaptor().calls, std::vector<std::string>{});
    EXPECT_EQ(find<CMissileObject>(owner), nullptr);
    for (const char* node : {"MissileMesh", "BodyRelocatorMesh", "TargetSphereMesh", "FlameMesh", "RearCam"}) {
        EXPECT_NE(sceneNode(owner + "_" + node), nullptr) << node;
    }
}

// The input starts with frame 0, so the index of a value is also its frame. A launch of -1 means
// that no flag is set in the whole take.
struct PressCase {
    std::string name;
    std::vector<double> input;
    int launch;
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}

class MissilePressTest : public MissileToolTest, public ::testing::WithParamInterface<PressCase> {};

// "Fire Nth time" 3: rising edges count, holding counts once, a negative value neither counts nor
// releases, later presses do not relaunch.
TEST_P(MissilePressTest, TheMissileLaunchesOnTheThirdRisingEdge) {
    // Set before run(), as the count has to stand when the take is prepared.
    tool.iNrOfTimesBeforeFireMissileIsActivated = 3;
    run(0, GetParam().input);
    EXPECT_EQ(launchFrame(), GetParam().launch);
}

// HoldingCountsOnce rises at frames 1, 5 and 8 and launches at 8. In the negative case the input
// drops to -1 at frame 2 and is back at 1 at frame 3, which is no new press since it was not at 0
// in between; the presses are those at frames 1, 5 and 9.
INSTANTIATE_TEST_SUITE_P(
    Presses, MissilePressTest,
    ::testing::Values(PressCase{"ThreeTaps", {0, 1, 0, 1, 0, 1, 0, 0}, 5},
                      PressCase{"HoldingCountsOnce", {0, 1, 1, 1, 0, 1, 1, 0, 1, 0}, 8},
                      PressCase{"NegativeNeitherCountsNorReleases", {0, 1, -1, 1, 0, 1, -1, 1, 0, 1, 0}, 9},
                      PressCase{"TwoTapsDoNotLaunch", {0, 1, 0, 1, 0, 0}, -1},
                      PressCase{"LaterTapsDoNotRelaunch", {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}, 5}),
    CaseName());

TEST_F(MissileToolTest, TheLaunchFrameShowsTheNodesOwnPoseAndTheNextOneMoves) {
    // A pose away from the origin shows that the flight starts from where the node stands.
    node(tool.cMissileNode).transform = translation(Vector3(1, 2, 3));
    std::vector<Vector3> shown;
    run(0, {0, 1, 0, 0}, [&](int frame) {
        // The first call comes after frame 1, so shown[0] belongs to frame 1, the launch, and
        // shown[1] to frame 2.
        shown.push_back(node(tool.cMissileNode).getWorldTransform(frame * step).getTranslation());
    });
    ASSERT_EQ(launchFrame(), 1);
    EXPECT_EQ(shown[0], Vector3(1, 2, 3));
    EXPECT_NE(shown[1], Vector3(1, 2, 3));
}

// Ignition after 0.2 s at 24 frames per second is 4.8 steps: dark for counts 0 to 4.
TEST_F(MissileToolTest, TheFlameIsDarkUntilIgnitionThenBurnsAndSpins) {
    // The rate is changed before the take is prepared, and the frames are ticked by hand because
    // run() works with 25 frames per second.
    adaptor().fps = 24;
    tool.cPropellerNode.dZScaleMult = 2.5;
    const double h = 1.0 / 24;
    std::vector<Matrix> flame;
    // The axis is held at 1 from the start, so the launch falls on frame 1 and flame[0] is count
    // 0.
    pad.axis.setValue(1);
    core().prepare({&instanceOf(tool)}, 0);
    for (int frame = 1; frame <= 9; ++frame) {
        core().tick(frame * h);
        flame.push_back(node(tool.cPropellerNode).getTransform(frame * h));
    }
    core().finish(9 * h);
    for (int count = 0; count < 8; ++count) {
        SCOPED_TRACE(count);
        const Vector3 scale = flame[count].getScaleVector();
        // Count 4 is 4/24 = 0.167 s after the launch and still below 0.2 s; count 5 is 0.208 s and
        // past it. The flame's length follows the scale multiplier of 2.5 while its width stays at
        // 1.
        if (count < 5) {
            EXPECT_TRUE(util::test::near(scale, Vector3(1e-4, 1e-4, 1e-4), 1e-12));
        } else {
            // The start turn is not quite orthogonal, so the spin mixes x and y lengths slightly.
            EXPECT_TRUE(util::test::near(scale, Vector3(1, 1, 2.5), 1e-10));
        }
    }
    // Starts at 6 because each step compares with the one before, and 5 is the first count with a
    // burning flame. The axes are normalized so that the scale does not matter, and atan2 of the
    // cross product's length and the dot product gives the unsigned turn between 0 and pi.
    for (int count = 6; count < 8; ++count) {
        const Vector3 before = flame[count - 1].getAxis(0).normalized();
        const Vector3 after = flame[count].getAxis(0).normalized();
        EXPECT_NEAR(std::atan2(before.cross(after).getLength(), before.dot(after)), 2.575075945565404, 1e-9);
    }
}

// Ignited in its first step, the flame is written dark one frame back and burns from the next.
TEST_F(MissileToolTest, WithoutIgnitionDelayTheFlameBurnsFromTheFrameAfterTheLaunch) {
    tool.cMissile.timeToIgnite = 0;
    // A keyed node keeps each transform written to it with its time, which lets the test see the
    // frames that were written and not just the last pose.
    node(tool.cPropellerNode).keyed = true;
    run(0, {0, 1, 0, 0});
    ASSERT_EQ(launchFrame(), 1);
    const ScriptedNode& flame = node(tool.cPropellerNode);
    // Frame 0 lies before the launch at frame 1 and holds the dark flame; frame 2 is the first to
    // show it at full scale.
    EXPECT_TRUE(util::test::near(flame.getTransform(0).getScaleVector(), Vector3(1e-4, 1e-4, 1e-4), 1e-12));
    EXPECT_TRUE(util::test::near(flame.getTransform(2 * step).getScaleVector(), Vector3(1, 1, 1), 1e-10));
    std::vector<double> written;
    for (const auto& key : flame.keys) {
        // Key times are turned back into frame numbers and rounded, so that small errors of the
        // division do not spoil the comparison.
        written.push_back(std::round(key.first / step));
    }
    EXPECT_EQ(written, (std::vector<double>{0, 2, 3})) << "nothing written at the launch frame";
}

// Settings an input can push past the panel are used held to its range: no key turns non-finite.
TEST_F(MissileToolTest, DrivenSettingsBeyondThePanelAreHeldToItsRange) {
    // Each value lies outside its range: the acceleration below 0, the top speed above 10000 and
    // the response factor above 1. Immediate ignition puts them to use from the first step of the
    // flight.
    tool.cMissile.acc = -5;
    tool.cMissile.maxSpeed = 1e9;
    tool.cMissile.dInertialRespFact = 3;
    tool.cMissile.timeToIgnite = 0;
    // Thirty values of 1 hold the fire input down, which gives a launch at frame 1 and flight up
    // to frame 29.
    run(0, std::vector<double>(30, 1.0));
    // The limits are written back to the members themselves, so after the take the settings read
    // as the held values and not as the ones assigned above.
    EXPECT_EQ(tool.cMissile.acc, 0);
    EXPECT_EQ(tool.cMissile.maxSpeed, 10000);
    EXPECT_EQ(tool.cMissile.dInertialRespFact, 1);
    for (const auto& key : tool.anvAccelerationMem.getKeys()) {
        // One NaN or infinite component makes the length non-finite, so a single check covers all
        // three.
        EXPECT_TRUE(std::isfinite(key.value.getLength())) << key.time;
    }
    EXPECT_TRUE(std::isfinite(node(tool.cMissileNode).transform.getTranslation().getLength()));
}

// "Fire Missile at Current Frame" flies from the take's first frame without a press.
TEST_F(MissileToolTest, FireAtCurrentFrameFliesFromTheStartWithoutAPress) {
    // The input stays at 0 for the whole take, so this setting alone sets the missile off.
    tool.bReleaseMissileAtCurrentTime = true;
    node(tool.cMissileNode).keyed = true;
    run(0, std::vector<double>(6, 0.0));
    // This kind of launch leaves the fired curve without a true key, so the flight has to be shown
    // by other means.
    EXPECT_EQ(launchFrame(), -1) << "no press, no fired flag";
    std::vector<double> flown;
    // The acceleration memory gets a key for each frame flown, which makes it a record of the
    // flight's frames. Six inputs mean the start at frame 0 and ticks for 1 to 5.
    for (const auto& key : tool.anvAccelerationMem.getKeys()) {
        flown.push_back(std::round(key.time / step));
    }
    EXPECT_EQ(flown, (std::vector<double>{1, 2, 3, 4, 5})) << "every frame of the take flies";
    EXPECT_NE(node(tool.cMissileNode).getWorldTransform(5 * step).getTranslation(), Vector3(0, 0, 0));
}

TEST_F(MissileToolTest, AfterAHitTheBodyRidesAMovingTargetAtAConstantOffset) {
    node(tool.cMissileNode).keyed = true;
    ScriptedNode& target = node(tool.cTargetNode);
    target.keyed = true;
    for (int frame = 0; frame <= 60; ++frame) {
        // The target starts at (0, 0, -6) and moves by 0.05 in x and 0.02 in z a frame; at frame
        // 50 it stands at (2.5, 0, -5). A body that merely stopped at the hit would fall behind
        // it.
        target.keys.emplace_back(frame * step, translation(Vector3(0.05 * frame, 0, -6 + 0.02 * frame)));
    }
    std::vector<double> input(61, 0.0);
    input[1] = 1;
    std::vector<Vector3> offsets;
    std::vector<double> readOut;
    run(0, input, [&](int frame) {
        // Collects from the frame of the hit onwards, in world coordinates, because body and
        // target are separate nodes at the top of the scene.
        if (tool.cMissile.bTargetHit) {
            const double t = frame * step;
            offsets.push_back(node(tool.cMissileNode).getWorldTransform(t).getTranslation() -
                              target.getWorldTransform(t).getTranslation());
            readOut.push_back(tool.dDisplayVelocity);
        }
    });
    // Without this check a miss would leave the lists empty and the loop below would pass without
    // comparing anything.
    ASSERT_GT(offsets.size(), 3u) << "the missile hits well before the take's end";
    // The offset of the hit frame itself, index 0, is not held to the later ones. Index 1 is the
    // reference, and from index 2 on both the offset and the displayed speed must be settled.
    for (std::size_t index = 2; index < offsets.size(); ++index) {
        EXPECT_TRUE(util::test::near(offsets[index], offsets[1], 1e-9)) << index;
        EXPECT_EQ(readOut[index], 0) << index;
    }
    // By the last frame the flame is back at its dark scale.
    EXPECT_TRUE(util::test::near(node(tool.cPropellerNode).getTransform(60 * step).getScaleVector(),
                                 Vector3(1e-4, 1e-4, 1e-4), 1e-12));
}

// A take started after the launch re-simulates the flight with the recorded turbulence up to its
// first frame, which then shows what the live take showed there; taking it again repeats it.
TEST_F(MissileToolTest, ATakeStartedAfterTheLaunchContinuesTheRecordedFlight) {
    // Turbulence has to be on here, or a replay that drew new random values instead of using the
    // recorded ones would look just the same.
    tool.cMissile.dTurbulenceStrength = 0.3;
    node(tool.cMissileNode).keyed = true;
    node(tool.cTargetNode).transform = translation(Vector3(4, 0, -40));
    std::vector<double> input(31, 0.0);
    input[2] = 1;
    std::vector<Matrix> live;
    run(0, input,
        [&](int frame) { live.push_back(node(tool.cMissileNode).getWorldTransform(frame * step)); });
    ASSERT_EQ(launchFrame(), 2);
    // Makes sure that the body moves between these two frames. If it stood still, a replay one
    // frame off would match too.
    ASSERT_NE(live[12], live[11]);
    const auto takeFrom12 = [&] {
        std::vector<Matrix> shown;
        // Nineteen values from frame 12 on give ticks for frames 13 to 30. The first one shown is
        // therefore frame 13, which is live[12], as live begins with frame 1.
        run(12, std::vector<double>(19, 0.0),
            [&](int frame) { shown.push_back(node(tool.cMissileNode).getWorldTransform(frame * step)); });
        return shown;
    };
    const std::vector<Matrix> again = takeFrom12();
    EXPECT_TRUE(util::test::near(again.front(), live[12], 1e-12));
    EXPECT_EQ(launchFrame(), 2) << "the launch stays";
    // The second resumed take must equal the first exactly, so a resumed take may not alter the
    // recording up to its own start.
    EXPECT_EQ(takeFrom12(), again);
}

class ResumedAfterTheLaunch : public MissileToolTest, public testing::WithParamInterface<int> {};

// A take resumed after the launch at frame n takes up the turbulence as it stood after frame n's
// step, as recorded there, wherever the sum n·step + step falls against frame n + 1's time; the
// earlier take's keys from frame n + 1 on are gone.
TEST_P(ResumedAfterTheLaunch, TakesUpTheTurbulenceRecordedAtItsStart) {
    // The start frame comes from the parameter. The launch is at frame 2, so the missile is well
    // into its flight at both 12 and 17.
    const int resume = GetParam();
    tool.cMissile.dTurbulenceStrength = 0.3;
    node(tool.cTargetNode).transform = translation(Vector3(4, 0, -40));
    std::vector<double> input(31, 0.0);
    input[2] = 1;
    run(0, input);
    ASSERT_EQ(launchFrame(), 2);
    const double t = resume * step;
    // Read before preparing, because that is what removes the later keys.
    const Vector3 memory = tool.anvTurbulenceMem(t);
    const Vector3 output = tool.anvTurbulenceOutput(t);
    // The next frame's value has to differ, or picking the wrong key would go unseen.
    ASSERT_NE(tool.anvTurbulenceMem((resume + 1) * step), memory);

    // No tick follows: the turbulence state must be back as soon as the take is prepared.
    core().prepare({&instanceOf(tool)}, t);
    EXPECT_EQ(tool.cMissile.vTurbulenceMem, memory);
    EXPECT_EQ(tool.cMissile.vTurbulenceOutput, output);
    // The last key left stands at the start time itself, so the key at t is kept while the ones
    // after it are dropped.
    EXPECT_NEAR(tool.anvTurbulenceMem.getKeys().back().time, t, 1e-9);
    core().finish(t);
}

// In doubles, n times 0.04 plus 0.04 need not equal (n + 1) times 0.04, so a comparison of times
// without a margin may work for one start frame and fail for another.
INSTANTIATE_TEST_SUITE_P(StartFrames, ResumedAfterTheLaunch, testing::Values(12, 17),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Frame" + std::to_string(info.param);
                         });

TEST_F(MissileToolTest, ATakeStartedBeforeTheLaunchWaitsForAPressAgain) {
    std::vector<double> input(12, 0.0);
    input[5] = 1;
    run(0, input);
    ASSERT_EQ(launchFrame(), 5);
    // Frame 2 lies before the launch at frame 5, so the new take discards the old fired flag. Its
    // input stays at 0, and nothing sets the flag again.
    run(2, std::vector<double>(8, 0.0));
    EXPECT_EQ(launchFrame(), -1);
}

struct ProfileCase {
    std::string name;
    // "Quit Guiding if Target is Missed", "Add Parent's Initial Speed to Maximum Speed", then the
    // guidance, physical and flame scale spinners in panel order.
    bool quit;
    bool addParent;
    // Has to follow the order of the list built in the test, from the guidance strength to the
    // flame scale, 16 values in all.
    std::vector<double> spinners;
};

void PrintTo(const ProfileCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case loads its profile into a missile of its own, so no setting is left over from another
// profile.
class MissileProfileTest : public MissileToolTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(MissileProfileTest, TheShippedProfileSetsItsValues) {
    const ProfileCase& c = GetParam();
    core().loadProfile(instanceOf(tool).getName(), c.name);
    // Checked first and with ASSERT, because after a failed load the comparisons below would only
    // report the construction values.
    ASSERT_EQ(instanceOf(tool).getCurrentConfigProfileName(), c.name);
    const CMissile& m = tool.cMissile;
    EXPECT_TRUE(m.bGuidedMissileMode);
    EXPECT_EQ(m.bQuitWhenTargetMissed, c.quit);
    EXPECT_EQ(m.bAddInitVelToMaxSpeed, c.addParent);
    // Joined by or, so each of the three flags must be off.
    EXPECT_FALSE(tool.bHideHelpers || tool.bHideHelpersWhileRecording || tool.bReleaseMissileAtCurrentTime);
    EXPECT_TRUE(tool.bHideRearCamera);
    EXPECT_EQ(tool.iNrOfTimesBeforeFireMissileIsActivated, 1);
    // A setting added to the profiles belongs here and in each case's list, at the same place. The
    // comparison is exact, so a profile must hold the number as it is written in the case.
    const std::vector<double> loaded = {m.correction,
                                        m.dCorrectionLimiter,
                                        m.dTargetVelCompensation,
                                        m.dTimeToStartFollowingAfterIgnition,
                                        m.maxSpeed,
                                        m.acc,
                                        m.timeToIgnite,
                                        m.dInertialRespFact,
                                        m.g,
                                        m.timeToCompForG,
                                        m.redFact,
                                        m.dInitialForwardVelocity,
                                        m.dInitialUpwardsVelocity,
                                        m.dTurbulenceStrength,
                                        m.dTurbulenceRoughness,
                                        tool.cPropellerNode.dZScaleMult};
    EXPECT_EQ(loaded, c.spinners);
    EXPECT_EQ(tool.cPropellerNode.dSpinn, 1.28754);
}

// The values go by position: for Torpedo the fifth, 10, is the top speed and the twelfth, 40, the
// initial forward velocity.
INSTANTIATE_TEST_SUITE_P(
    Given, MissileProfileTest,
    ::testing::Values(
        ProfileCase{"Sidewinder", true, true, {1.0, 0.9, 0, 0.3, 120, 3, 0, 0.1, 0, 0, 2, 0, 0, 0.1, 0.2, 1}},
        ProfileCase{"Torpedo", false, true, {0.02, 0.1, 0, 0.5, 10, 3, 0, 0, 0, 1, 1, 40, 0, 0, 0.01, 0.01}},
        ProfileCase{"Magic Bullet",
                    false,
                    false,
                    {1.0, 5, 0, 0, 75, 25, 0, 0.1, 0.5, 0.05, 0.5, 100, 0, 0.5, 0.01, 1}},
        ProfileCase{"Heavy Silo Cruise Missile",
                    false,
                    false,
                    {0.05, 0.2, 0, 6, 50, 1.05, 0, 1, 0, 1, 1, 0, 0, 0.05, 0.01, 1}}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a case's name, so spaces are
        // left out and Magic Bullet becomes MagicBullet.
        std::string name;
        for (const char letter : info.param.name) {
            // The cast is needed because isalnum is undefined for negative values, and a plain
            // char may be signed.
            if (std::isalnum(static_cast<unsigned char>(letter))) {
                name += letter;
            }
        }
        return name;
    });

TEST_F(MissileToolTest, EveryShippedProfileLoads) {
    core::Instance& instance = instanceOf(tool);
    // Held by reference while profiles are being loaded, so loading one must not add or remove
    // entries.
    const auto& entries = instance.getTool()->configProfileManager.getEntries();
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        names.push_back(entry.first);
        core().loadProfile(instance.getName(), entry.first);
        // Comparing the current name after each load shows that the load took effect, and names
        // the profile that did not.
        EXPECT_EQ(instance.getCurrentConfigProfileName(), entry.first);
    }
    // The loop above accepts whatever list it finds; these names make sure that a shipped profile
    // has not dropped out of it.
    for (const char* name : {"Car-to-Car Unguided Side Missile", "Unguided Bazooka or Rack Missile",
                             "Unguided Fast Missile", "Laser Guided Bomb", "Marine Heavy Cruise Missile"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    // Loading one profile after another on the same missile checks that each replaces the values
    // of the one before. One telling setting is looked at in each.
    core().loadProfile(instance.getName(), "Laser Guided Bomb");
    EXPECT_EQ(tool.cPropellerNode.dZScaleMult, 0.001);
    core().loadProfile(instance.getName(), "Helicopter Heavy Missile");
    EXPECT_EQ(tool.cMissile.dTargetVelCompensation, 0.15);
    core().loadProfile(instance.getName(), "Unguided Fast Missile");
    EXPECT_FALSE(tool.cMissile.bGuidedMissileMode);
}

TEST_F(MissileToolTest, TheShippedInputProfilesBindFireMissileToButtonZeroOrM) {
    core::Instance& instance = instanceOf(tool);
    // The three stick-like devices share one expected binding, differing only in the profile's
    // name. The keyboard has its own control path and is checked separately.
    for (const char* profile : {"Example: Gamepad", "Example: Joystick", "Example: 3DxMouse"}) {
        expectBindings(instance, profile, {{"Fire Missile", stick("Button", 0), 1, 1.3, 0.1}}, 20);
    }
    expectBindings(instance, "Example: Keyboard", {{"Fire Missile", "Keyboard/M/77", 1, 1.3, 0.1}}, 20);
}

} // namespace
} // namespace kiv::mrl::addon::test
