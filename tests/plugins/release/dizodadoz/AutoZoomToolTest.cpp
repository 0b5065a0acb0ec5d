#include "ToolSceneTest.h"

#include "MathNear.h"
#include "ScenePoses.h"
#include "state/TestPad.h"

#include "dizodadoz/CDizodaDozObject.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/ExtensionCode.h"
#include "sdk/ToolTable.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"
#include "kiv/util/MathConstants.h"
#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using Quat = util::Quat<double>;
using Keys = std::vector<std::pair<double, double>>;
using util::test::near;

using kiv::util::pi;

// The field of view that shows a view of the given half height at that distance.
double fieldOfViewFor(double halfHeight, double distance) {
    return 2 * std::atan(halfHeight / distance) * 180 / pi;
}

class AutoZoomToolTest : public ToolSceneTest {
protected:
    // The camera 10 units in front of the target, looking at it with the host's 45 degrees; its
    // transform and lens are keyed per frame.
    AutoZoomToolTest() : tool(create<CDizodaDozObject>("DeriRureRad")) {
        camera().keyed = true;
        target().keyed = true;
    }

    ScriptedNode& camera() { return sceneNodeOf(tool.cDizodaDozNode.node); }
    ScriptedNode& target() { return sceneNodeOf(tool.cTargetNode.node); }
    // The field of view the lens shows at t.
    double fieldOfViewAt(double t) { return keyAt(camera().fovKeys, t).value_or(camera().fov); }
    double focusAt(double t) {
        return keyAt(camera().targetDistanceKeys, t).value_or(camera().targetDistance);
    }
    void bindPad(double value) {
        instanceOf(tool).getProperty("Forw/Backw Transl")->bindControl(&pad.axis);
        pad.axis.setValue(value);
    }

    CDizodaDozObject& tool;
    core::test::TestPad pad;
};

TEST_F(AutoZoomToolTest, RowFiveDescribesTheAutoZoomCameraThatAlsoAnswersToItsOlderName) {
    CCameraPlugin* plugin = getPlugin(5);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getName(), "DeriRureRad");
    EXPECT_EQ(plugin->getFilename(), "dizodadoz");
    EXPECT_EQ(plugin->getTooltips(), "Vexlo DeriRureRad");
    EXPECT_EQ(plugin->getCategory(), "Camera");
    EXPECT_EQ(plugin->getAboutText().rfind("Vexlo DeriRureRad automatically changes the perspective", 0), 0u);
    EXPECT_EQ(plugin->getExtensions(), std::vector<int>{ExtensionCode::Aliases});
    std::vector<std::string> names = {"left over"};
    EXPECT_EQ(plugin->execute(ExtensionCode::Aliases, &names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"DizodaDoz"});
    plugin->destroyMe();

    const std::string made = core().createTool("DizodaDoz");
    EXPECT_EQ(made, "DeriRureRad_02");
    EXPECT_NE(find<CDizodaDozObject>(made), nullptr);
}

// One axis input with exponent 1 and two input-driven spinners; a red target and a camera 10 units
// in front of it, focused on it.
TEST_F(AutoZoomToolTest, CreationRegistersTheInputAndPlacesARedTargetBeforeTheCamera) {
    unidevice::Property* input = instanceOf(tool).getProperty("Forw/Backw Transl");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->exponent, 1.0);
    EXPECT_EQ(tool.cDizodaDoz.pProperty, input);
    EXPECT_EQ(input->acceptedTypes, unidevice::Control::TYPE_FINITE | unidevice::Control::TYPE_TRINARY |
                                        unidevice::Control::TYPE_INFINITE);
    for (const char* spinner :
         {"Spinner: Forw/Backw Transl Response Factor", "Spinner: Forw/Backw Transl Maximum"}) {
        EXPECT_NE(instanceOf(tool).getProperty(spinner), nullptr) << spinner;
    }

    EXPECT_EQ(camera().getObjectName(), "DeriRureRad_01_DeriRureRad");
    EXPECT_EQ(camera().transform, placedAt({0, 0, 10}));
    EXPECT_EQ(camera().targetDistance, 10);
    EXPECT_TRUE(target().skipsAnimation);
    EXPECT_TRUE(target().backCull);
    EXPECT_FALSE(target().wireframe);
    EXPECT_EQ(target().color[0], 224.0F / 255);
    EXPECT_EQ(target().color[1], 86.0F / 255);
    EXPECT_EQ(target().color[2], 86.0F / 255);
    EXPECT_EQ(target().mesh.faces.size(), 108u);
}

struct ZoomCase {
    double distance;
    double fieldOfView;
};

// The target's distance changes from frame to frame; the view stays as high at the target as at
// the start, so the subject keeps its size on screen: 2 atan(tan(22.5°) D / d).
TEST_F(AutoZoomToolTest, TheFieldOfViewKeepsTheTargetsSizeOnScreen) {
    const std::vector<ZoomCase> cases = {{5, 79.2785}, {20, 23.4018}, {2.5, 117.7736}, {10, 45}};
    std::vector<double> times = {0};
    for (std::size_t frame = 0; frame < cases.size(); ++frame) {
        times.push_back(0.04 * static_cast<double>(frame + 1));
        target().keys.emplace_back(times.back(), placedAt({0, 0, 10 - cases[frame].distance}));
    }
    take(tool, times);
    for (std::size_t frame = 0; frame < cases.size(); ++frame) {
        SCOPED_TRACE(cases[frame].distance);
        EXPECT_NEAR(fieldOfViewAt(times[frame + 1]), cases[frame].fieldOfView, 1e-4);
        EXPECT_NEAR(focusAt(times[frame + 1]), cases[frame].distance, 1e-12);
    }
}

TEST_F(AutoZoomToolTest, AStillCameraAndTargetKeepTheStartFieldOfView) {
    camera().fov = 30;
    take(tool, {0, 0.04, 0.08, 0.12});
    for (const double t : {0.04, 0.08, 0.12}) {
        EXPECT_NEAR(fieldOfViewAt(t), 30, 1e-12);
        EXPECT_EQ(focusAt(t), 10);
    }
}

struct DollyCase {
    double input;
    double factor;
};

// At full input the camera, looking at the target, moves a fiftieth of the distance per frame
// along its view, written for the next frame without its scale; the field of view follows.
TEST_F(AutoZoomToolTest, AFullInputDolliesTheCameraByTwoPercentOfTheDistancePerFrame) {
    for (const DollyCase& c : {DollyCase{1, 0.98}, DollyCase{-1, 1.02}}) {
        SCOPED_TRACE(c.input);
        camera().keys.clear();
        camera().fovKeys.clear();
        camera().targetDistanceKeys.clear();
        Matrix doubled = placedAt({0, 0, 10});
        doubled.setScale(Vector3(2, 2, 2));
        camera().transform = doubled;
        tool.cDizodaDoz.dResponseFactor = 1;
        bindPad(c.input);
        std::vector<double> times;
        for (int frame = 0; frame <= 6; ++frame) {
            times.push_back(0.04 * frame);
        }
        take(tool, times);
        const double halfHeight = std::tan(22.5 * pi / 180) * 10;
        for (int frame = 1; frame <= 6; ++frame) {
            const double t = times[static_cast<std::size_t>(frame)];
            const double distance = 10 * std::pow(c.factor, frame - 1);
            EXPECT_NEAR(focusAt(t), distance, 1e-12) << t;
            EXPECT_NEAR(fieldOfViewAt(t), fieldOfViewFor(halfHeight, distance), 1e-9) << t;
            EXPECT_TRUE(near(camera().getTransform(t + 0.04), placedAt({0, 0, distance * c.factor}), 1e-12))
                << t;
        }
    }
}

// The maximum's spinner is driven by an input past its bound: the camera then dollies as at the
// bound, a fifth of its distance per frame, never through the target nor off without end.
TEST_F(AutoZoomToolTest, AMaximumDrivenPastItsSpinnerDolliesAsAtItsBound) {
    for (const DollyCase& c : {DollyCase{1, 0.8}, DollyCase{-1, 1.2}}) {
        SCOPED_TRACE(c.input);
        camera().keys.clear();
        camera().targetDistanceKeys.clear();
        camera().transform = placedAt({0, 0, 10});
        tool.cDizodaDoz.dResponseFactor = 1;
        tool.cDizodaDoz.dMaximum = 1e16;
        bindPad(c.input);
        std::vector<double> times;
        for (int frame = 0; frame <= 6; ++frame) {
            times.push_back(0.04 * frame);
        }
        take(tool, times);
        for (int frame = 1; frame <= 6; ++frame) {
            const double t = times[static_cast<std::size_t>(frame)];
            const double distance = 10 * std::pow(c.factor, frame - 1);
            EXPECT_NEAR(focusAt(t), distance, 1e-12 * distance) << t;
            EXPECT_TRUE(near(camera().getTransform(t + 0.04), placedAt({0, 0, distance * c.factor}), 1e-12))
                << t;
        }
    }
}

// Held back at the largest maximum, the dolly by a share of the distance grows until a frame would
// move the camera faster than 1e5 m/s; from there on it backs away at that speed, so the distance
// never overflows.
TEST_F(AutoZoomToolTest, AHeldDollyBackGoesNoFasterThanAFullLinearInput) {
    tool.cDizodaDoz.dResponseFactor = 1;
    tool.cDizodaDoz.dMaximum = CDizodaDoz::largestMaximum;
    bindPad(-1);
    std::vector<double> times;
    for (int frame = 0; frame <= 120; ++frame) {
        times.push_back(0.04 * frame);
    }
    take(tool, times);
    const double reach = 1e7 * 0.04;
    double previous = 10;
    double lastStep = 0;
    for (std::size_t frame = 1; frame < times.size(); ++frame) {
        const double distance = camera().getTransform(times[frame] + 0.04).getTranslation().z;
        lastStep = distance - previous;
        ASSERT_GT(lastStep, 0) << frame;
        ASSERT_LE(lastStep, reach * (1 + 1e-12)) << frame;
        previous = distance;
    }
    EXPECT_NEAR(lastStep, reach, 1e-9 * reach);
}

struct InnerStepCase {
    double fps;
    int steps;
};

// The input is filtered in steps of about 3 ms: whole steps of one frame's length.
TEST_F(AutoZoomToolTest, AFrameFiltersTheInputInStepsOfAboutThreeMilliseconds) {
    tool.cDizodaDoz.dResponseFactor = 0.4;
    for (const InnerStepCase& c : {InnerStepCase{24, 13}, InnerStepCase{30, 11}}) {
        SCOPED_TRACE(c.fps);
        adaptor().fps = c.fps;
        bindPad(1);
        take(tool, {0, 1 / c.fps});
        const auto filteredAfter = [&c](int steps) {
            CDizodaDoz model;
            model.dValue = 1;
            for (int step = 0; step < steps; ++step) {
                model.fnFilterInputValues(1 / c.fps / steps);
            }
            return model.dFilteredValue;
        };
        EXPECT_EQ(tool.cDizodaDoz.dFilteredValue, filteredAfter(c.steps));
        EXPECT_NE(tool.cDizodaDoz.dFilteredValue, filteredAfter(c.steps + 1));
        EXPECT_NE(tool.cDizodaDoz.dFilteredValue, filteredAfter(c.steps - 1));
    }
}

// Factors of 0, and below it, pass the input through at once, as the spinner lets them.
TEST_F(AutoZoomToolTest, AResponseFactorBelowZeroPassesTheInputThroughAtOnce) {
    tool.cDizodaDoz.dMaximum = 0.5;
    bindPad(1);
    for (const double factor : {0.0, -1.0, -1e16}) {
        tool.cDizodaDoz.dResponseFactor = factor;
        take(tool, {0, 0.04});
        EXPECT_EQ(tool.cDizodaDoz.dFirstStage, 0.5) << factor;
        EXPECT_EQ(tool.cDizodaDoz.dFilteredValue, 0.5) << factor;
    }
}

// What an earlier run left in the input (its last raw value and first stage) does not reach a new
// take of an unbound input: the camera stands still.
TEST_F(AutoZoomToolTest, ATakeOfAnUnboundInputStartsFromRest) {
    tool.cDizodaDoz.dValue = 1;
    tool.cDizodaDoz.dFirstStage = 0.8;
    tool.cDizodaDoz.dFilteredValue = 0.6;
    take(tool, {0, 0.04, 0.08});
    EXPECT_EQ(camera().getTransform(0.08), placedAt({0, 0, 10}));
    EXPECT_EQ(camera().getTransform(0.12), placedAt({0, 0, 10}));
}

// A take driven by a changing input gives the same keys when it is re-simulated, also after a
// re-simulation that started later in it.
TEST_F(AutoZoomToolTest, ReSimulatingAnUnchangedTakeGivesItsKeysBackBitForBit) {
    tool.cDizodaDoz.dResponseFactor = 0.3;
    bindPad(0);
    std::vector<double> times = {0};
    core().prepare({&instanceOf(tool)}, 0);
    for (int frame = 1; frame <= 20; ++frame) {
        pad.axis.setValue(frame < 12 ? 1 : -0.5);
        times.push_back(0.04 * frame);
        core().tick(times.back());
    }
    core().finish(times.back());
    const auto live = camera().keys;
    const Keys liveLens = camera().fovKeys;
    ASSERT_LT(camera().getTransform(0.44).getTranslation().z, 9.5);

    resimulate(0.2, 0.8);
    resimulate(0, 0.8);

    ASSERT_EQ(camera().keys.size(), live.size());
    for (const auto& [time, key] : live) {
        EXPECT_EQ(std::memcmp(camera().getTransform(time).m, key.m, sizeof key.m), 0) << time;
    }
    for (const auto& [time, value] : liveLens) {
        EXPECT_EQ(fieldOfViewAt(time), value) << time;
    }
}

// A take started at the target has no view height to keep: the field of view stays as it is and
// only the focus follows, also when the target comes back to the camera.
TEST_F(AutoZoomToolTest, ATakeStartedAtTheTargetLeavesTheFieldOfViewAlone) {
    target().keys = {{0, placedAt({0, 0, 10})}, {0.04, placedAt({0, 0, 4})}, {0.08, placedAt({0, 0, 10})}};
    take(tool, {0, 0.04, 0.08});
    EXPECT_EQ(tool.cDizodaDozNode.dReferenceHalfHeight, 0);
    EXPECT_TRUE(camera().fovKeys.empty());
    EXPECT_EQ(fieldOfViewAt(0.08), 45);
    EXPECT_EQ(focusAt(0.04), 6);
    EXPECT_EQ(focusAt(0.08), 0);
    EXPECT_TRUE(std::isfinite(tool.cDizodaDozNode.dFieldOfView));
}

// Close to the target the field of view nears 180 degrees without passing it.
TEST_F(AutoZoomToolTest, AtTheTargetTheFieldOfViewApproachesAStraightAngle) {
    target().keys = {{0.04, placedAt({0, 0, 10 - 1e-9})}, {0.08, placedAt({0, 0, 10})}};
    take(tool, {0, 0.04, 0.08});
    EXPECT_GT(fieldOfViewAt(0.04), 179.999);
    EXPECT_LE(fieldOfViewAt(0.08), 180);
    EXPECT_GE(fieldOfViewAt(0.08), fieldOfViewAt(0.04));
}

} // namespace
} // namespace kiv::mrl::addon::test
