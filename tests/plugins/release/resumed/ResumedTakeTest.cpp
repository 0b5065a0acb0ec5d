#include "CaseName.h"
#include "HeldInputs.h"
#include "RecordedKeys.h"
#include "ToolSceneTest.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

constexpr double frameLength = 0.04;
constexpr int takeFrames = 40;
constexpr int resumeFrame = 17;

struct ResumeCase {
    std::string name;
    std::string type;
};

void PrintTo(const ResumeCase& c, std::ostream* out) {
    *out << c.name;
}

// The transform and lens keys of every node of the scene, in creation order.
struct SceneKeys {
    std::vector<std::string> names;
    std::vector<Keys> transforms;
    std::vector<std::vector<std::pair<double, double>>> lenses;
};

// A tool of the case's type through the core, every input of it held by the test; the nodes the
// host records keep each write as a key.
class ResumedTake : public ToolSceneTest, public testing::WithParamInterface<ResumeCase> {
protected:
    void TearDown() override {
        if (held) {
            held->release();
        }
        ToolSceneTest::TearDown();
    }

    void holdEveryInput(core::Instance& instance) {
        std::vector<unidevice::Property*> inputs;
        for (int index = 0; index < instance.getPropertyCount(); ++index) {
            unidevice::Property* property = instance.getProperty(index);
            if (property->name.rfind("Spinner: ", 0) != 0) {
                inputs.push_back(property);
            }
        }
        inputCount = inputs.size();
        held = std::make_unique<HeldInputs>(inputs);
    }
    // A live take from frame `from` to frame `to` on the frame grid, each input moving as a stick
    // would, with a phase of its own.
    void liveTake(core::Instance& instance, int from, int to, double phase) {
        cutKeysAfterTheFirstFrame(from * frameLength);
        core().prepare({&instance}, from * frameLength);
        for (int frame = from + 1; frame <= to; ++frame) {
            for (std::size_t input = 0; input < inputCount; ++input) {
                held->hold(input, 0.5 * std::sin(0.3 * frame + phase + static_cast<double>(input)));
            }
            core().tick(frame * frameLength);
        }
        core().finish(to * frameLength);
    }
    static void resimulateAtOnce(double from, double to) {
        cutKeysAfterTheFirstFrame(from);
        ASSERT_EQ(core().resimulate(from, to), 0);
        while (!core().resimulatestep()) {
        }
        core().resimulatestop();
    }
    // What the host's start leaves of each node's keys: those up to one frame after the start.
    static void cutKeysAfterTheFirstFrame(double start) {
        const auto later = [start](const auto& key) { return key.first > start + frameLength * 1.5; };
        for (ScriptedNode* node : adaptor().nodes) {
            node->keys.erase(std::remove_if(node->keys.begin(), node->keys.end(), later), node->keys.end());
            node->fovKeys.erase(std::remove_if(node->fovKeys.begin(), node->fovKeys.end(), later),
                                node->fovKeys.end());
        }
    }
    static SceneKeys sceneKeys() {
        SceneKeys keys;
        for (ScriptedNode* node : adaptor().nodes) {
            keys.names.push_back(node->getObjectName());
            keys.transforms.push_back(keysOf(*node));
            std::vector<std::pair<double, double>> lens = node->fovKeys;
            std::sort(lens.begin(), lens.end());
            keys.lenses.push_back(lens);
        }
        return keys;
    }

    std::unique_ptr<HeldInputs> held;
    std::size_t inputCount = 0;
};

// A take over 40 frames, then a take resumed inside it at frame 17 with other inputs: re-simulated
// from frame 17 it keys every node and saves every recorded value as the resumed take did, to the
// bit. The first frame after the start is where a tool that reads its own node at the frame's time
// still finds the earlier take's key.
TEST_P(ResumedTake, ReSimulatesFromItsResumeTimeToTheBit) {
    CCamera* tool = findTool(core().createTool(GetParam().type));
    ASSERT_NE(tool, nullptr);
    core::Instance& instance = instanceOf(*tool);
    holdEveryInput(instance);
    for (ScriptedNode* node : adaptor().nodes) {
        node->keyed = !node->skipsAnimation;
    }
    liveTake(instance, 0, takeFrames, 0);
    liveTake(instance, resumeFrame, takeFrames, 1.7);
    const SceneKeys live = sceneKeys();
    const Bytes saved = savedBytesOf(*tool);

    resimulateAtOnce(resumeFrame * frameLength, takeFrames * frameLength);

    const SceneKeys again = sceneKeys();
    ASSERT_EQ(again.names, live.names);
    for (std::size_t i = 0; i < live.names.size(); ++i) {
        EXPECT_TRUE(sameKeys(again.transforms[i], live.transforms[i])) << live.names[i];
        EXPECT_EQ(again.lenses[i], live.lenses[i]) << live.names[i];
    }
    EXPECT_EQ(savedBytesOf(*tool), saved);
}

// The tools of the tool table, by type name.
INSTANTIATE_TEST_SUITE_P(
    Tools, ResumedTake,
    testing::Values(ResumeCase{"2WheelerExt", "2WheelerExt"}, ResumeCase{"AirplaneExt", "AirplaneExt"}, ResumeCase{"AirplaneFree", "AirplaneFree"},
                    ResumeCase{"DeriRureRad", "DeriRureRad"}, ResumeCase{"CrawlerExt", "CrawlerExt"},
                    ResumeCase{"CrawlerTracks", "CrawlerTracks"}, ResumeCase{"RazuzeDorovIder", "RazuzeDorovIder"},
                    ResumeCase{"Vivodivud", "Vivodivud"}, ResumeCase{"Helicopter", "Helicopter"},
                    ResumeCase{"HumanizerCam", "HumanizerCam"}, ResumeCase{"MotionFilterCam", "MotionFilterCam"},
                    ResumeCase{"MultiStateCam", "MultiStateCam"}, ResumeCase{"ZodorazoRiv", "ZodorazoRiv"},
                    ResumeCase{"SoftMotionCam", "SoftMotionCam"}, ResumeCase{"SphereCam", "SphereCam"},
                    ResumeCase{"SplineSpeedController", "Spline Speed-Controller"}, ResumeCase{"Trailer", "Trailer"},
                    ResumeCase{"DodoZAzu", "DodoZAzu"}, ResumeCase{"RizoZerIzezaDav", "RizoZerIzezaDav"},
                    ResumeCase{"1DPositioner", "1DPositioner"}, ResumeCase{"1DRotator", "1DRotator"},
                    ResumeCase{"DezuzoVodiva", "DezuzoVodiva"}, ResumeCase{"AngleRuler", "AngleRuler"},
                    ResumeCase{"AngularPlay", "AngularPlay"}, ResumeCase{"DistanceRuler", "DistanceRuler"},
                    ResumeCase{"ExtraWheel", "ExtraWheel"}, ResumeCase{"ViduvaZiziv", "ViduvaZiziv"},
                    ResumeCase{"ZozuDoVoz", "ZozuDoVoz"}, ResumeCase{"RayCaster", "RayCaster"},
                    ResumeCase{"RectangularPlay", "RectangularPlay"}, ResumeCase{"CogWheels", "CogWheels"},
                    ResumeCase{"SphericalPlay", "SphericalPlay"}, ResumeCase{"StateMachine", "StateMachine"},
                    ResumeCase{"Gyro", "Gyro"}, ResumeCase{"ScaleRuler", "ScaleRuler"},
                    ResumeCase{"Sinusoid", "Sinusoid"}, ResumeCase{"4ZezevozOzo", "4ZezevozOzo"},
                    ResumeCase{"4WheelerFree", "4WheelerFree"}, ResumeCase{"Missile", "Missile"},
                    ResumeCase{"Suspension", "Suspension"}, ResumeCase{"ZozuziduRorErav", "ZozuziduRorErav"}),
    CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
