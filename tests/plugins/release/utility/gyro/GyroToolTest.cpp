/*
 * Drives the gyro tool through short takes in a scripted scene and compares the platform's world
 * transform with worked-out values. The fixture creates the tool, whose helpers are the pivot, the
 * platform parented to it and the eye; a test poses the pivot and the eye, sets flags on the tool
 * and reads the platform back, often through stepped. Poses have to be set before the take,
 * because the platform's keys are written while it runs. Further tests cover the plugin's
 * description, the helper meshes, a missing snapshot and the hiding of helpers.
 */
#include "ToolSceneTest.h"

#include "MathNear.h"
#include "MeshShape.h"
#include "ScenePoses.h"

#include "utility/gyro/CGyroCam.h"
#include "utility/gyro/CMesh_GyroMesh.h"
#include "utility/gyro/CMesh_ObjectMagnetMesh.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/ToolTable.h"

#include "kiv/util/MathConstants.h"
#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using Quat = util::Quat<double>;
using util::test::near;

using kiv::util::pi;

Quat yaw(double angle) {
    return Quat::fromAxisAngle({0, 1, 0}, angle);
}

Quat pitch(double angle) {
    return Quat::fromAxisAngle({1, 0, 0}, angle);
}

// The matrix's axes without their lengths and without its place.
Matrix turnOf(Matrix m) {
    m.setScale(Vector3(1, 1, 1));
    m.setTranslation(Vector3());
    return m;
}

class GyroToolTest : public ToolSceneTest {
protected:
    // The body needs the tool already made, as platform() finds its node through tool.gyro.
    // Marking the platform as keyed lets the tests ask for its transform at a frame's time.
    GyroToolTest() : tool(create<CGyroCam>("Gyro")) { platform().keyed = true; }

    ScriptedNode& pivot() { return sceneNodeOf(tool.pivot); }
    ScriptedNode& platform() { return sceneNodeOf(tool.gyro); }
    ScriptedNode& eye() { return sceneNodeOf(tool.eye); }
    // One frame at 0.04; the platform's world transform then.
    Matrix stepped() {
        // The first time starts the take and the second is the frame that is ticked, so the result
        // is read at 0.04.
        take(tool, {0, 0.04});
        return platform().getWorldTransform(0.04);
    }

    CGyroCam& tool;
};

TEST_F(GyroToolTest, RowThirtyEightDescribesTheGyro) {
    CCameraPlugin* plugin = getPlugin(38);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getName(), "Gyro");
    EXPECT_EQ(plugin->getFilename(), "utility/gyro");
    EXPECT_EQ(plugin->getTooltips(), "Vexlo Gyro");
    EXPECT_EQ(plugin->getCategory(), "Utility");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test and the rest of the text is left open.
    EXPECT_EQ(plugin->getAboutText().rfind("Vexlo Gyro is a passive camera tool", 0), 0u);
    EXPECT_TRUE(plugin->getExtensions().empty());
    plugin->destroyMe();
}

// One helper as creation must leave it. faceIndices counts indices, three to a triangle, so 288
// means 96 triangles; the colours run from 0 to 255 and are divided by 255 for the comparison.
struct HelperCase {
    const char* objectName;
    std::size_t vertexes;
    std::size_t faceIndices;
    int red;
    int green;
    int blue;
    bool recorded;
};

// The pivot (the shared cage) stands 2 up, the platform under it, the eye at the origin; only the
// platform is recorded, and all three are culled, solid and coloured.
TEST_F(GyroToolTest, CreationMakesThePivotThePlatformUnderItAndTheEye) {
    for (const HelperCase& c : {HelperCase{"Gyro_01_pivot", 40, 288, 224, 86, 86, false},
                                HelperCase{"Gyro_01_gyro", 22, 96, 140, 147, 105, true},
                                HelperCase{"Gyro_01_eye", 32, 84, 224, 86, 86, false}}) {
        SCOPED_TRACE(c.objectName);
        const ScriptedNode* node = sceneNode(c.objectName);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getKind(), ScriptedNode::Kind::Helper);
        EXPECT_EQ(node->mesh.vertexes.size(), c.vertexes);
        EXPECT_EQ(node->mesh.faces.size(), c.faceIndices);
        EXPECT_EQ(node->skipsAnimation, !c.recorded);
        EXPECT_TRUE(node->backCull);
        EXPECT_FALSE(node->wireframe);
        EXPECT_EQ(node->color[0], static_cast<float>(c.red) / 255);
        EXPECT_EQ(node->color[1], static_cast<float>(c.green) / 255);
        EXPECT_EQ(node->color[2], static_cast<float>(c.blue) / 255);
    }
    EXPECT_EQ(pivot().transform, pose(Quat(), 1, {0, 2, 0}));
    EXPECT_EQ(pivot().getParent(), nullptr);
    EXPECT_EQ(platform().getParent(), &pivot());
    EXPECT_EQ(platform().transform, Matrix());
    EXPECT_EQ(eye().transform, Matrix());
    EXPECT_EQ(eye().getParent(), nullptr);
    const auto& calls = adaptor().calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "select Gyro_01_pivot"), calls.end());
    EXPECT_EQ(instanceOf(tool).getPropertyCount(), 0) << "no inputs";
}

TEST(GyroMeshesTest, ThePlatformIsClosedAndTheMagnetAFlatPlateSeenFromBothSides) {
    const CMesh_GyroMesh platform;
    EXPECT_TRUE(isClosedSurface(platform));
    EXPECT_GT(enclosedVolume(platform), 0);
    EXPECT_EQ(platform.tFaces, std::vector<std::int32_t>(96, 0));
    EXPECT_TRUE(platform.texCoords.empty());

    const CMesh_ObjectMagnetMesh magnet;
    EXPECT_TRUE(magnet.hasValidIndices());
    EXPECT_EQ(magnet.tFaces, std::vector<std::int32_t>(84, 0));
    const MeshExtent extent = extentOf(magnet);
    EXPECT_EQ(extent.low, Vector3(-0.5, -0.5, -0.05));
    EXPECT_EQ(extent.high, Vector3(0.5, 0.5, 0.05));
    // The cross product of two edges gives a triangle's normal, and its z times the corner's z is
    // positive when the normal points away from the middle plane z = 0. A triangle at z = 0.05
    // therefore needs a normal towards +z. One standing upright on the rim would give 0 and fail,
    // so all 28 must lie in the two flat sides.
    for (std::size_t face = 0; face < magnet.faces.size(); face += 3) {
        const Vector3& a = magnet.vertexes[static_cast<std::size_t>(magnet.faces[face])];
        const Vector3& b = magnet.vertexes[static_cast<std::size_t>(magnet.faces[face + 1])];
        const Vector3& c = magnet.vertexes[static_cast<std::size_t>(magnet.faces[face + 2])];
        EXPECT_GT((b - a).cross(c - a).z * a.z, 0) << "face " << face / 3 << " faces inward";
    }
}

// The pivot rides on a parent that yaws at 90 degrees a second while it moves; through the whole
// take the platform stays unturned where the pivot is.
TEST_F(GyroToolTest, ThePlatformFollowsAYawingMovingPivotWithoutTurning) {
    ScriptedNode& carrier = addTransform("carrier");
    carrier.keyed = true;
    std::vector<double> times;
    // Keys 0.04 s apart for one second: at t = 1 the carrier has yawed a quarter turn, pitched 0.1
    // rad and moved to (3, 0.5, -2).
    for (int frame = 0; frame <= 25; ++frame) {
        const double t = frame / 25.0;
        times.push_back(t);
        carrier.keys.emplace_back(t, pose(yaw(pi / 2 * t) * pitch(0.1 * t), 1, {3 * t, 0.5 * t, -2 * t}));
    }
    pivot().setParent(&carrier);
    // The pivot's own pitch and offset set it apart from the carrier, so a platform that followed
    // the carrier instead would be noticed.
    pivot().transform = pose(pitch(0.3), 1, {0, 2, 1});

    take(tool, times);

    for (std::size_t frame = 1; frame < times.size(); ++frame) {
        const double t = times[frame];
        SCOPED_TRACE(t);
        const Matrix world = platform().getWorldTransform(t);
        EXPECT_TRUE(near(turnOf(world), Matrix(), 1e-9));
        EXPECT_TRUE(near(world.getScaleVector(), {1, 1, 1}, 1e-9));
        EXPECT_TRUE(near(world.getTranslation(), pivot().getWorldTransform(t).getTranslation(), 1e-9));
    }
}

// The eye stands at (1, 0, 0), turned a quarter about Y, so its X axis points along world -Z.
TEST_F(GyroToolTest, ClonedPositionsAreMeasuredAlongTheEyesOwnAxes) {
    eye().transform = pose(yaw(pi / 2), 1, {1, 0, 0});
    pivot().transform = pose(Quat(), 1, {2, 2, 5});
    // Pivot minus eye is (1, 2, 5), which along the eye's X axis, world -Z, is -5. Taking that
    // part from the eye moves the platform to world z = 0 and leaves x and y at the pivot's 2.
    tool.projectX = true;
    EXPECT_TRUE(near(stepped().getTranslation(), {2, 2, 0}, 1e-12));

    // With all three axes cloned nothing of the pivot's place is left, and the platform stands on
    // the eye.
    tool.projectY = tool.projectZ = true;
    EXPECT_TRUE(near(stepped().getTranslation(), {1, 0, 0}, 1e-12));
}

TEST_F(GyroToolTest, ASingularEyeTakesThePlatformToItsOrigin) {
    Matrix flat = pose(Quat(), 1, {4, 5, 6});
    // A zero Y axis leaves the matrix without an inverse, so the pivot's place can't be expressed
    // in the eye's axes. The expected place is the eye's own translation, although this test sets
    // no project flag.
    flat.setAxis(1, Vector3());
    eye().transform = flat;
    EXPECT_EQ(stepped().getTranslation(), Vector3(4, 5, 6));
}

// A pivot turn, the tool's settings and the world turn the platform must end with; the identity
// stands for a fully compensated turn.
struct TurnCase {
    const char* name;
    Quat pivotTurn;
    const char* restriction;
    bool enabled;
    Quat platformTurn;
};

// Off, the platform keeps its turn as the pivot's child, restricted or not; "Yaw only" compensates
// the pivot's yaw and lets it carry the platform through pitch and roll, and likewise for the
// others.
TEST_F(GyroToolTest, TheRestrictionCompensatesOneAxisOfThePivotsTurnOnly) {
    const Quat turn = yaw(0.7) * pitch(0.4);
    const std::vector<TurnCase> cases = {
        {"off", turn, CGyroCam::YAW_ONLY, false, turn},
        {"free", turn, CGyroCam::NO_RESTRICTIONS, true, Quat()},
        {"yaw only, yawing", yaw(0.7), CGyroCam::YAW_ONLY, true, Quat()},
        {"yaw only, pitching", pitch(0.4), CGyroCam::YAW_ONLY, true, pitch(0.4)},
        {"yaw only, rolling", Quat::fromAxisAngle({0, 0, 1}, 0.5), CGyroCam::YAW_ONLY, true,
         Quat::fromAxisAngle({0, 0, 1}, 0.5)},
        {"pitch only, pitching", pitch(0.4), CGyroCam::PITCH_ONLY, true, Quat()},
        {"pitch only, yawing", yaw(0.7), CGyroCam::PITCH_ONLY, true, yaw(0.7)},
        {"roll only, rolling", Quat::fromAxisAngle({0, 0, 1}, 0.5), CGyroCam::ROLL_ONLY, true, Quat()},
        {"roll only, pitching", pitch(0.4), CGyroCam::ROLL_ONLY, true, pitch(0.4)},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys and transform left by the previous case would otherwise be this case's starting
        // turn, which shows where the tool leaves a turn alone.
        platform().keys.clear();
        platform().transform = Matrix();
        pivot().transform = pose(c.pivotTurn, 1, {0, 2, 0});
        tool.gyroRotation = c.enabled;
        tool.restriction = c.restriction;
        const Matrix world = stepped();
        EXPECT_TRUE(near(turnOf(world), c.platformTurn.getTransform(), 1e-9));
        EXPECT_TRUE(near(world.getTranslation(), {0, 2, 0}, 1e-12));
    }
}

struct ScaleCase {
    const char* name;
    const char* restriction;
    bool cloneScale;
    double expected;
};

// The platform takes the pivot's scale, or the eye's where a scale clone asks for it, except under
// a restriction, whose written turn has unit length under the pivot.
TEST_F(GyroToolTest, ThePlatformTakesThePivotsScale) {
    // Scales of 2 and 3 tell the two sources apart. Under a restriction the platform's own scale
    // is 1, so its world scale is 1 * 2 = 2 even with the clone flags set.
    pivot().transform = pose(yaw(0.3), 2, {0, 2, 0});
    eye().transform = pose(Quat(), 3, {0, 0, 0});
    for (const ScaleCase& c : {ScaleCase{"free", CGyroCam::NO_RESTRICTIONS, false, 2},
                               ScaleCase{"cloned", CGyroCam::NO_RESTRICTIONS, true, 3},
                               ScaleCase{"yaw only", CGyroCam::YAW_ONLY, false, 2},
                               ScaleCase{"yaw only, cloned", CGyroCam::YAW_ONLY, true, 2}}) {
        SCOPED_TRACE(c.name);
        tool.restriction = c.restriction;
        tool.projectXScale = tool.projectYScale = tool.projectZScale = c.cloneScale;
        EXPECT_TRUE(near(stepped().getScaleVector(), {c.expected, c.expected, c.expected}, 1e-12));
    }
}

TEST_F(GyroToolTest, AFrameWithoutAPlatformSnapshotIsSkipped) {
    platform().lendsSnapshots = false;
    // The pivot is turned and moved away, so a frame worked out in spite of the missing snapshot
    // would have something to key.
    pivot().transform = pose(yaw(1), 1, {5, 5, 5});
    take(tool, {0, 0.04});
    EXPECT_TRUE(platform().keys.empty());
    EXPECT_EQ(adaptor().lentViews, 0);
}

// Hidden for the take, each helper comes back as it was before it.
TEST_F(GyroToolTest, HelpersHiddenForATakeComeBackAsTheyWere) {
    tool.hideHelpersDuringRecording = true;
    // Hidden beforehand, to tell restoring the earlier state from simply showing all helpers.
    eye().hide();
    // Run step by step rather than through take, as the hidden state can only be seen between the
    // tick and the finish.
    core().prepare({&instanceOf(tool)}, 0);
    core().tick(0.04);
    EXPECT_FALSE(pivot().isVisible() || platform().isVisible() || eye().isVisible());
    core().finish(0.04);
    EXPECT_TRUE(pivot().isVisible());
    EXPECT_TRUE(platform().isVisible());
    EXPECT_FALSE(eye().isVisible());

    tool.hideHelpersDuringRecording = false;
    take(tool, {0, 0.04});
    EXPECT_TRUE(pivot().isVisible());
    EXPECT_FALSE(eye().isVisible());
}

} // namespace
} // namespace kiv::mrl::addon::test
