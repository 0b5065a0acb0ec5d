#pragma once

#include "RecordedKeys.h"
#include "ToolSceneTest.h"

#include "airplane/AirplaneTake.h"
#include "common/RigMath.h"

#include "state/TestPad.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {

// The keys of every recorded channel of the airplane as they are saved, in undo order.
template <typename Tool> std::vector<Record> channelRecords(Tool& tool) {
    std::vector<Record> records;
    tool.visitChannels([&records](const auto& channel, const auto*, AirplaneChannelRule) {
        records.push_back(recordOf(channel));
    });
    return records;
}

// A start whose forward speed a case arranges; Test is the airplane's take fixture.
template <typename Test> struct InitialVelocityCase {
    std::string name;
    std::function<void(Test&)> arrange;
    // The forward value the model starts the take with at 1 s.
    double expected;
};

template <typename Test> void PrintTo(const InitialVelocityCase<Test>& c, std::ostream* os) {
    *os << c.name;
}

// A saved start far beyond what the panel offers: a start speed or a forward maximum.
struct LoadedStartCase {
    std::string name;
    double initialVelocity;
    double forwardMaximum;
};

inline void PrintTo(const LoadedStartCase& c, std::ostream* out) {
    *out << c.name;
}

inline std::vector<LoadedStartCase> loadedStartCases() {
    return {{"InitialVelocityOf1e300", 1e300, 25}, {"ForwardMaximumOf1e200", 100, 1e200}};
}

// An airplane of that type whose written nodes the host animates, its inputs at rest until held.
template <typename Tool> class AirplaneTakeFixture : public ToolSceneTest {
public:
    explicit AirplaneTakeFixture(const std::string& type) : tool(create<Tool>(type)) {
        for (ScriptedNode* node : animatedNodes()) {
            node->keyed = true;
        }
    }

    ScriptedNode& scene(const ToolSceneNode<Tool>& node) { return sceneNodeOf(node.node); }
    std::vector<ScriptedNode*> animatedNodes() {
        std::vector<ScriptedNode*> nodes;
        for (ToolSceneNode<Tool>* node : tool.frameNodes()) {
            nodes.push_back(&scene(*node));
        }
        return nodes;
    }
    // The pad's axis drives the input; its value reaches the tool unshaped.
    void hold(const std::string& input, double value, core::test::TestPad& device) {
        unidevice::Property* property = instanceOf(tool).getProperty(input);
        ASSERT_NE(property, nullptr) << input;
        property->exponent = 1;
        property->deadzone = 0;
        property->bindControl(&device.axis);
        device.axis.setValue(value);
    }
    void hold(const std::string& input, double value) { hold(input, value, pad); }
    // The body travels `travel` along its nose over `span` before t.
    void keyBodyTravelling(double t, double span, double scale, double travel) {
        ScriptedNode& body = scene(tool.cPlaneBodyNode);
        body.setTransform(t - span, scaledBy(scale));
        Matrix moved = scaledBy(scale);
        moved.setTranslation(Vector3(0, 0, -travel));
        body.setTransform(t, moved);
    }
    std::vector<Keys> sceneKeys() {
        std::vector<Keys> keys;
        for (ScriptedNode* node : animatedNodes()) {
            keys.push_back(keysOf(*node));
        }
        return keys;
    }
    // What the host does to the tool's animated nodes at a take's start: the keys after it go.
    void dropSceneKeysAfter(double start) {
        for (ScriptedNode* node : animatedNodes()) {
            auto& keys = node->keys;
            keys.erase(std::remove_if(keys.begin(), keys.end(),
                                      [start](const auto& key) { return key.first > start + 0.02; }),
                       keys.end());
        }
    }
    // A take's start alone, inside its undo step; the end follows with finish().
    void start(double t) {
        adaptor().beginUndo("Record");
        core().prepare({&instanceOf(tool)}, t);
        adaptor().acceptUndo();
    }
    void finish(double t) { core().finish(t); }
    void record(const std::vector<double>& times) { take(tool, times); }

    // A start at 1 s gives the forward input, both its filter stages, that speed.
    void expectStartingForwardSpeed(double expected) {
        start(1);
        const AirplaneInput& forward =
            tool.cAeroCam.pcInput[static_cast<std::size_t>(tool.cAeroCam.inputRoles().forward)];
        EXPECT_NEAR(forward.dValue, expected, 1e-9);
        EXPECT_NEAR(forward.dFilterMem, expected, 1e-9);
        finish(1);
    }

    // The take from the first frame to the last at 25 a second, the stick at `stick` and the buttons
    // pressed from frame 10 to 30; the host drops the keys after its start.
    void fly(int first, int last, double stick) {
        dropSceneKeysAfter(first * 0.04);
        pad.axis.setValue(stick);
        buttons.axis.setValue(0);
        start(first * 0.04);
        for (int frame = first + 1; frame <= last; ++frame) {
            buttons.axis.setValue(frame >= 10 && frame <= 30 ? 1 : 0);
            core().tick(frame * 0.04);
        }
        finish(last * 0.04);
    }

    void loadStart(const LoadedStartCase& loaded) {
        tool.dInitialVelocity = loaded.initialVelocity;
        tool.cAeroCam.pcInput[static_cast<std::size_t>(tool.cAeroCam.inputRoles().forward)].dMaximum =
            loaded.forwardMaximum;
    }

    // A two-second take without the stick keys every node finite.
    void expectFiniteKeys() {
        fly(0, 50, 0);
        for (const Keys& keys : sceneKeys()) {
            for (const auto& [time, pose] : keys) {
                ASSERT_TRUE(std::all_of(std::begin(pose.m), std::end(pose.m),
                                        [](double e) { return std::isfinite(e); }))
                    << "at " << time;
            }
        }
    }

    // What a take keyed: the written nodes and every channel.
    struct Result {
        std::vector<Keys> scene;
        std::vector<Record> channels;
    };
    Result result() { return {sceneKeys(), channelRecords(tool)}; }
    static void expectSame(const Result& actual, const Result& expected) {
        ASSERT_EQ(actual.scene.size(), expected.scene.size());
        for (std::size_t node = 0; node < actual.scene.size(); ++node) {
            EXPECT_TRUE(sameKeys(actual.scene[node], expected.scene[node])) << "node " << node;
        }
        EXPECT_EQ(actual.channels, expected.channels);
    }

    // Re-simulating an unchanged take gives its keys back to the bit, also after another take in
    // between, and so does a continuation re-simulated from its own start.
    void expectRepeatableTakes() {
        fly(0, 60, 0.8);
        const Result first = result();
        fly(0, 60, 0.8);
        expectSame(result(), first);

        fly(0, 45, -0.3);
        fly(0, 60, 0.8);
        expectSame(result(), first);

        fly(35, 70, 0.4);
        const Result continued = result();
        fly(35, 70, 0.4);
        expectSame(result(), continued);
    }

    // One undo takes back a take from 1 s that replaced the keys after it, with the stick moved
    // from `before` to `after`; redo brings it back.
    void expectOneUndoOverEveryChannel(const std::string& input, double before, double after) {
        hold(input, before);
        take(tool, frames(0, 50));
        const std::vector<Record> first = channelRecords(tool);
        adaptor().flushUndoBuffer();
        pad.axis.setValue(after);
        start(1);
        for (double t : frames(26, 40)) {
            core().tick(t);
        }
        finish(1.6);
        const std::vector<Record> second = channelRecords(tool);
        ASSERT_NE(second, first);
        ASSERT_EQ(adaptor().undoList.size(), 1u);
        adaptor().undo();
        EXPECT_EQ(channelRecords(tool), first);
        adaptor().redo();
        EXPECT_EQ(channelRecords(tool), second);
    }

    // The afterburner's key at the start goes, to be written again by the first frame; the other
    // channels keep theirs.
    void expectStartCutsTheAfterburnerAtItsTime() {
        take(tool, frames(0, 50));
        start(1);
        tool.visitChannels([](const auto& channel, const auto*, AirplaneChannelRule rule) {
            const auto& keys = channel.getKeys();
            // A piloted take keys no autonomous channel.
            ASSERT_EQ(keys.empty(), rule.autonomousOnly);
            if (!keys.empty()) {
                EXPECT_NEAR(keys.back().time, rule.cutBeforeStart ? 0.96 : 1, 1e-9);
            }
        });
        finish(1);
    }

    Tool& tool;
    core::test::TestPad pad;
    core::test::TestPad buttons{"Buttons"};
};

} // namespace kiv::mrl::addon::test
