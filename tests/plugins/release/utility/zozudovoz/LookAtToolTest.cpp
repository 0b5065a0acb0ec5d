#include "ToolSceneTest.h"

#include "MathNear.h"
#include "MeshShape.h"
#include "ScenePoses.h"

#include "utility/zozudovoz/CZozuDoVozObject.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/ToolTable.h"

#include "kiv/util/MathConstants.h"
#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using Quat = util::Quat<double>;
using util::test::near;

using kiv::util::pi;
constexpr double fps = 25;

std::vector<double> frameTimes(double from, double to) {
    std::vector<double> times;
    for (int frame = static_cast<int>(std::lround(from * fps)); frame <= std::lround(to * fps); ++frame) {
        times.push_back(frame / fps);
    }
    return times;
}

// The camera's world transform looks along its -Z axis at the target, with its X axis level.
testing::AssertionResult looksAt(const Matrix& camera, const Vector3& target) {
    const Vector3 toCamera = (camera.getTranslation() - target).normalized();
    const Vector3 back = camera.getAxis(2).normalized();
    if (!near(back, toCamera, 1e-9)) {
        return testing::AssertionFailure()
               << "-Z misses the target: " << near(back, toCamera, 1e-9).message();
    }
    if (std::abs(camera.getAxis(0).y) > 1e-9) {
        return testing::AssertionFailure() << "X axis not level: " << camera.getAxis(0);
    }
    return testing::AssertionSuccess();
}

class LookAtToolTest : public ToolSceneTest {
protected:
    LookAtToolTest() : tool(create<CZozuDoVozObject>("ZozuDoVoz")) {}

    ScriptedNode& camera() { return sceneNodeOf(tool.cZozuDoVozNode.node); }
    ScriptedNode& target() { return sceneNodeOf(tool.cTargetNode.node); }

    CZozuDoVozObject& tool;
};

TEST_F(LookAtToolTest, RowThirtyOneDescribesTheLookAtCamera) {
    CCameraPlugin* plugin = getPlugin(31);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getName(), "ZozuDoVoz");
    EXPECT_EQ(plugin->getFilename(), "utility/zozudovoz");
    EXPECT_EQ(plugin->getTooltips(), "Vexlo ZozuDoVoz");
    EXPECT_EQ(plugin->getCategory(), "Camera");
    EXPECT_EQ(plugin->getAboutText().rfind("Vexlo ZozuDoVoz works exactly as an ordinary camera", 0), 0u);
    EXPECT_TRUE(plugin->getExtensions().empty());
    plugin->destroyMe();
}

// A new camera stands 10 along +Z from the new target at the origin, looking at it and focused on
// it; the target is an unrecorded cross in the host's colour, culled and solid.
TEST_F(LookAtToolTest, CreationPlacesTheCameraTenUnitsFromItsTargetAndSelectsIt) {
    EXPECT_EQ(camera().getObjectName(), "ZozuDoVoz_01_ZozuDoVoz");
    EXPECT_EQ(camera().getKind(), ScriptedNode::Kind::Camera);
    EXPECT_EQ(camera().transform, placedAt({0, 0, 10}));
    EXPECT_EQ(camera().targetDistance, 10);
    EXPECT_EQ(camera().fov, 45) << "the field of view stays the host's";
    EXPECT_FALSE(camera().skipsAnimation);

    EXPECT_EQ(target().getObjectName(), "ZozuDoVoz_01_TargetMesh");
    EXPECT_EQ(target().getParent(), nullptr);
    EXPECT_EQ(target().transform, Matrix());
    EXPECT_TRUE(target().skipsAnimation);
    EXPECT_TRUE(target().backCull);
    EXPECT_FALSE(target().wireframe);
    EXPECT_EQ(target().color[0], 1) << "no colour of its own";
    EXPECT_EQ(target().mesh.vertexes.size(), 24u);
    EXPECT_EQ(target().mesh.faces.size(), 108u);
    EXPECT_TRUE(isClosedSurface(target().mesh));

    const auto& calls = adaptor().calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "select ZozuDoVoz_01_ZozuDoVoz"), calls.end());
    EXPECT_EQ(instanceOf(tool).getPropertyCount(), 0) << "no inputs";
}

// The camera hangs under a transform that circles the target at 5 units, 2 above it, once in four
// seconds; the re-simulated take keys every frame aimed at the target and focused on it, in place
// and at its own scale.
TEST_F(LookAtToolTest, ACameraCirclingItsTargetLooksAtItInEveryReSimulatedFrame) {
    const Vector3 targetAt(1, 0.5, -2);
    target().transform = placedAt(targetAt);
    ScriptedNode& carrier = addTransform("carrier");
    carrier.keyed = true;
    for (const double t : frameTimes(0, 4)) {
        const double angle = 2 * pi * t / 4;
        carrier.keys.emplace_back(t,
                                  placedAt(targetAt + Vector3(5 * std::sin(angle), 2, 5 * std::cos(angle))));
    }
    camera().setParent(&carrier);
    camera().transform = Matrix();
    camera().keyed = true;

    take(tool, frameTimes(0, 4));
    camera().keys.clear();
    camera().targetDistanceKeys.clear();
    resimulate(0, 4);

    ASSERT_EQ(camera().keys.size(), 100u);
    for (const double t : frameTimes(0.04, 4)) {
        SCOPED_TRACE(t);
        const Matrix world = camera().getWorldTransform(t);
        EXPECT_TRUE(looksAt(world, targetAt));
        EXPECT_TRUE(near(world.getTranslation(), carrier.getWorldTransform(t).getTranslation(), 1e-12));
        EXPECT_TRUE(near(world.getScaleVector(), {1, 1, 1}, 1e-12));
        EXPECT_NEAR(keyAt(camera().targetDistanceKeys, t).value_or(-1), std::sqrt(29.0), 1e-12);
    }
}

struct ScaleCase {
    const char* name;
    Vector3 scale;
};

// The aim changes the axes' directions only; a scale given to the camera during the take gives way
// to the one it had at the start.
TEST_F(LookAtToolTest, TheCameraKeepsItsWorldScaleFromTheStartOfTheTake) {
    camera().keyed = true;
    for (const ScaleCase& c : {ScaleCase{"uniform", {2, 2, 2}}, ScaleCase{"along X only", {2, 1, 1}}}) {
        SCOPED_TRACE(c.name);
        camera().keys.clear();
        camera().transform = pose(Quat::fromAxisAngle({0, 1, 0}, 0.7), c.scale, {3, 4, 6});
        camera().keys.emplace_back(0.08, pose(Quat(), {3, 3, 3}, {3, 4, 6}));
        take(tool, {0, 0.04, 0.08});
        for (const double t : {0.04, 0.08}) {
            const Matrix world = camera().getWorldTransform(t);
            EXPECT_TRUE(looksAt(world, {0, 0, 0})) << t;
            EXPECT_TRUE(near(world.getScaleVector(), c.scale, 1e-12)) << t;
            EXPECT_EQ(world.getTranslation(), Vector3(3, 4, 6)) << t;
        }
    }
}

struct DegenerateCase {
    const char* name;
    Vector3 position;
};

// Straight above or below the target, or at it, no turn looks at it with Y up: the camera keeps its
// own turn at the start's scale instead of collapsing onto one axis, and is still focused.
TEST_F(LookAtToolTest, ACameraStraightAboveBelowOrAtItsTargetKeepsItsTurn) {
    const Quat turn = Quat::fromAxisAngle(Vector3(1, 2, 2).normalized(), 0.9);
    for (const DegenerateCase& c : {DegenerateCase{"above", {0, 5, 0}}, DegenerateCase{"below", {0, -5, 0}},
                                    DegenerateCase{"at it", {0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        camera().transform = pose(turn, {2, 2, 2}, c.position);
        take(tool, {0, 0.04});
        EXPECT_TRUE(near(camera().transform, pose(turn, {2, 2, 2}, c.position), 1e-12));
        EXPECT_NEAR(camera().transform.det(), 8, 1e-9);
        EXPECT_EQ(camera().targetDistance, c.position.getLength());
    }
}

TEST_F(LookAtToolTest, AFrameWithoutACameraSnapshotWritesNothing) {
    camera().transform = placedAt({4, 0, 0});
    camera().lendsSnapshots = false;
    EXPECT_EQ(tool.cZozuDoVozNode.updateSceneTransform(0.04), 1);
    EXPECT_EQ(camera().transform, placedAt({4, 0, 0}));
    EXPECT_EQ(camera().targetDistance, 0) << "without a snapshot the camera reads as standing at the origin";
    EXPECT_EQ(adaptor().lentViews, 0);
}

struct HelperCase {
    bool hideDuringRecording;
    bool hide;
    bool visibleDuring;
    bool visibleAfter;
};

TEST_F(LookAtToolTest, TheTargetIsHiddenForTheTakeAndShownAfterUnlessTheBoxKeepsItHidden) {
    for (const HelperCase& c :
         {HelperCase{true, false, false, true}, HelperCase{false, false, true, true},
          HelperCase{true, true, false, false}, HelperCase{false, true, false, false}}) {
        SCOPED_TRACE(std::string(c.hideDuringRecording ? "hidden" : "shown") + " during recording, " +
                     (c.hide ? "hidden" : "shown"));
        target().show();
        tool.bHideHelpersDuringRecording = c.hideDuringRecording;
        tool.bHideHelpers = c.hide;
        core().prepare({&instanceOf(tool)}, 0);
        core().tick(0.04);
        EXPECT_EQ(target().isVisible(), c.visibleDuring);
        core().finish(0.04);
        EXPECT_EQ(target().isVisible(), c.visibleAfter);
        EXPECT_TRUE(camera().isVisible());
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
