/*
 * Checks the virtual outputs of the rulers and the sinusoid tool: which ones they publish, how a
 * value counts as changed, and which frame's value another tool reads from them. A tool publishes
 * its outputs when it is created under a host that offers them, and fills them when executed with
 * ComputeControl; under a probe host it has none and must cope. For the reading order a ruler's
 * output is bound to a reader tool's input and a whole take is run, once with each of the two
 * created first.
 */
#include "UtilityToolTest.h"

#include "ProbeHost.h"
#include "ProbeRegistry.h"

#include "utility/angleruler/CAngleRulerObject.h"
#include "utility/angleruler/CAngleRulerPlugin.h"
#include "utility/distanceruler/CDistanceRulerObject.h"
#include "utility/distanceruler/CDistanceRulerPlugin.h"
#include "utility/scaleruler/CScaleRulerObject.h"
#include "utility/scaleruler/CScaleRulerPlugin.h"
#include "utility/sinusoid/CSinusoidObject.h"
#include "utility/sinusoid/CSinusoidPlugin.h"

#include "sdk/ExtensionCode.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiv::mrl::addon::test {
namespace {

using unidevice::Control;

struct PublishedOutputs {
    std::string tool;
    // Label and control type, in publication order.
    std::vector<std::pair<std::string, int>> outputs;
};

// Builds the twelve outputs of the scale ruler from four patterns. The pattern is the outer loop
// and the axis the inner one, so the order is "X Scale Value", "Y Scale Value", "Z Scale Value",
// then "Maximum X Trigger Value" and so on. Swapping the loops would group the outputs by axis and
// break the comparison by position.
std::vector<std::pair<std::string, int>> scaleOutputs() {
    std::vector<std::pair<std::string, int>> outputs;
    for (const auto& [pattern, type] : std::vector<std::pair<std::string, int>>{
             {"? Scale Value", Control::TYPE_INFINITE},
             {"Maximum ? Trigger Value", Control::TYPE_BINARY},
             {"Minimum ? Trigger Value", Control::TYPE_BINARY},
             {"Percentage from ? Min/Max", Control::TYPE_FINITE}}) {
        for (const char axis : {'X', 'Y', 'Z'}) {
            std::string label = pattern;
            std::replace(label.begin(), label.end(), '?', axis);
            outputs.emplace_back(label, type);
        }
    }
    return outputs;
}

// The order within each list matters, since the outputs are compared by position and not looked up
// by label.
const std::vector<PublishedOutputs> publishedOutputs = {
    {"DistanceRuler",
     {{"Distance value", Control::TYPE_INFINITE},
      {"Maximum Trigger Value", Control::TYPE_BINARY},
      {"Minimum Trigger Value", Control::TYPE_BINARY},
      {"Distance from Min/Max", Control::TYPE_FINITE}}},
    {"AngleRuler",
     {{"Angle value", Control::TYPE_INFINITE},
      {"Angular Velocity", Control::TYPE_INFINITE},
      {"Maximum Trigger Value", Control::TYPE_BINARY},
      {"Minimum Trigger Value", Control::TYPE_BINARY},
      {"Distance from Min/Max", Control::TYPE_FINITE}}},
    {"ScaleRuler", scaleOutputs()},
    {"Sinusoid", {{"Sinus value", Control::TYPE_FINITE}}}};

TEST_F(UtilityToolTest, EachToolPublishesItsOutputsInOrderAtZero) {
    for (const PublishedOutputs& expected : publishedOutputs) {
        SCOPED_TRACE(expected.tool);
        CCamera* tool = findTool(core().createTool(expected.tool));
        ASSERT_NE(tool, nullptr);
        core::Instance& instance = instanceOf(*tool);
        // The counts must agree before the loop, which indexes the expected list by the instance's
        // own number of controls.
        ASSERT_EQ(instance.numControls(), static_cast<int>(expected.outputs.size()));
        for (int position = 0; position < instance.numControls(); ++position) {
            const Control* control = instance.getControl(position);
            EXPECT_EQ(control->name, expected.outputs[position].first);
            EXPECT_EQ(control->description, expected.outputs[position].first);
            // The index is 0 for each output, whatever its position in the instance.
            EXPECT_EQ(control->index, 0);
            EXPECT_EQ(control->type, expected.outputs[position].second) << control->name;
            EXPECT_EQ(control->threshold, 0.1);
            // The value and the previous value both start at zero, so a new output does not yet
            // count as changed.
            EXPECT_EQ(control->get(), 0.0);
            EXPECT_EQ(control->previous, 0.0);
        }
        EXPECT_EQ(tool->getExtensions(), std::vector<int>{ExtensionCode::ComputeControl});
        EXPECT_TRUE(tool->isSupported(ExtensionCode::ComputeControl));
    }
}

// A host without outputs: every tool initialises, has no outputs and writes nothing when asked.
TEST(UtilityToolWithoutOutputsTest, InitSucceedsAndComputingWritesNothing) {
    // These descriptors come straight from the factories and not through the core, so the test has
    // to release each tool and then its descriptor itself.
    const std::vector<CCameraPlugin*> descriptors = {
        CDistanceRulerFactory::create(), CAngleRulerFactory::create(), CScaleRulerFactory::create(),
        CSinusoidFactory::create()};
    for (CCameraPlugin* descriptor : descriptors) {
        SCOPED_TRACE(descriptor->getName());
        CCamera::CreateParam param(100, nullptr, descriptor->getName() + "_01");
        CCamera* tool = descriptor->_create(&param);
        // The host is a local of this pass: it is set before init and has to outlive the tool,
        // which is destroyed before the pass ends.
        mrl::test::ProbeHost host(tool);
        tool->host = &host;
        EXPECT_EQ(tool->init(), 0);
        EXPECT_EQ(tool->execute(ExtensionCode::ComputeControl, nullptr), 0);
        // A control that the tool never published. Its 0.25 must survive the call, and the call
        // still answers 0, just as it does for a null control.
        Control stranger(nullptr, Control::TYPE_FINITE, 0.1);
        stranger.setValue(0.25);
        EXPECT_EQ(tool->execute(ExtensionCode::ComputeControl, &stranger), 0);
        EXPECT_EQ(stranger.get(), 0.25);
        tool->destroyMe();
        descriptor->destroyMe();
    }
    // The ruler is made once more under its concrete type, because its array of outputs cannot be
    // reached through CCamera. Without outputs each entry must be null.
    auto* descriptor = CDistanceRulerFactory::create();
    CCamera::CreateParam param(100, nullptr, "DistanceRuler_01");
    auto* ruler = static_cast<CDistanceRulerObject*>(descriptor->_create(&param));
    mrl::test::ProbeHost host(ruler);
    ruler->host = &host;
    ruler->init();
    EXPECT_EQ(ruler->outputs, (std::array<Control*, CDistanceRulerObject::outputCount>{}));
    ruler->destroyMe();
    descriptor->destroyMe();
}

// Still nodes: the core's write before the frame and the ruler's own after it give the same
// values, so none of them has changed.
TEST_F(UtilityToolTest, AValueWrittenTwiceHasNotChanged) {
    auto& ruler = create<CDistanceRulerObject>("DistanceRuler");
    core().prepare({&instanceOf(ruler)}, 0);
    Control* distance = output(ruler, "Distance value");
    ruler.execute(ExtensionCode::ComputeControl, distance);
    // The output has left the zero it started at, so it counts as changed here. That makes the
    // negative result after the tick meaningful: hasChanged can answer true for this very control.
    EXPECT_TRUE(distance->hasChanged());
    core().tick(0.04);
    core().finish(0.04);
    // Covers the triggers and the Min/Max value as well as the distance, since all of them are
    // written twice in a frame.
    for (int position = 0; position < instanceOf(ruler).numControls(); ++position) {
        const Control* control = instanceOf(ruler).getControl(position);
        EXPECT_FALSE(control->hasChanged()) << control->name;
        EXPECT_EQ(control->previous, control->get()) << control->name;
    }
    EXPECT_EQ(outputValue(ruler, "Distance value"), 2.0);
}

// A reader tool's input "Steering" bound to the ruler's "Distance from Min/Max", while "Node2"
// rides a parent moving 2 along Z per second. The reader records what the output holds when
// its frame comes: the ruler's value of that frame when the ruler steps first, the previous
// frame's when the reader does.
class RulerBindingTest : public UtilityToolTest {
protected:
    // The registry member is constructed before this body runs, so the reader tool is known by the
    // time a test asks the core to create it.
    RulerBindingTest() { registry.addTool("Reader"); }

    // The recorded input of the reader at the frame times of a take from 0 to 3 s.
    std::vector<double> recordedReading(bool readerFirst) {
        // The order of creation is the one thing that readerFirst changes, and it decides which of
        // the two tools steps first in a frame.
        CCamera* reader = nullptr;
        if (readerFirst) {
            reader = findTool(core().createTool("Reader"));
        }
        auto& ruler = create<CDistanceRulerObject>("DistanceRuler");
        if (!readerFirst) {
            reader = findTool(core().createTool("Reader"));
        }
        ScriptedNode& mover = addTransform("Mover");
        mover.keyed = true;
        // 76 times 0.04 s apart, from 0 to 75 * 0.04 = 3 s.
        const std::vector<double> times = frames(76);
        for (const double t : times) {
            mover.keys.emplace_back(t, placedAt({0, 0, 2 * t}));
        }
        ScriptedNode& end = sceneNodeOf(ruler.node2.node);
        end.setParent(&mover);
        // The identity puts the node exactly on the mover, so it stands at Z = 2t with no offset
        // of its own left from the ruler's creation.
        end.transform = util::Matrix<double>();
        // The binding has to stand before prepare, so that the take runs with it from the start.
        instanceOf(*reader).getProperty("Steering")->bindControl(output(ruler, "Distance from Min/Max"));
        core().prepare(core().getInstanceList(true), times.front());
        // Frame 0 is covered by prepare, so the ticks start with frame 1.
        for (std::size_t frame = 1; frame < times.size(); ++frame) {
            core().tick(times[frame]);
        }
        core().finish(times.back());
        std::vector<double> reading;
        // Throws if nothing was recorded, which fails the test instead of reading a missing curve.
        const util::AVar_Linear<double>& recorded = instanceOf(*reader).getRecordedInputValues().at(0);
        for (std::size_t frame = 1; frame < times.size(); ++frame) {
            // The curve is asked at the frame times themselves, so no interpolated value slips in.
            // Entry 0 belongs to frame 1, which gives 75 entries.
            reading.push_back(recorded(times[frame]));
        }
        return reading;
    }

    core::test::ProbeRegistry registry;
};

TEST_F(RulerBindingTest, AReaderAfterTheRulerReadsTheFrameItsOwnDistance) {
    const std::vector<double> reading = recordedReading(false);
    for (std::size_t frame = 1; frame <= reading.size(); ++frame) {
        const double t = frame * 0.04;
        // The output is the distance 2t over 4, held at 1. At t = 1 s it is 0.5, it reaches 1 at t
        // = 2 s and stays there for the last second.
        EXPECT_NEAR(reading[frame - 1], std::min(1.0, 2 * t / 4), 1e-9) << t;
    }
}

TEST_F(RulerBindingTest, AReaderBeforeTheRulerReadsThePreviousFrame) {
    const std::vector<double> reading = recordedReading(true);
    for (std::size_t frame = 1; frame <= reading.size(); ++frame) {
        const double previous = (frame - 1) * 0.04;
        // One frame behind: frame 1 reads 0 and frame 26 reads the 0.5 of t = 1 s. Until the value
        // is held at 1, a frame changes it by 0.02, far more than the tolerance, so this test and
        // the one before cannot both pass with the same order.
        EXPECT_NEAR(reading[frame - 1], std::min(1.0, 2 * previous / 4), 1e-9) << frame;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
