// What the adaptor does around a take the core runs: curves and caches at the start, cached poses as
// the clock moves, the bake at the end, all as one undo step that returns to the take's start time.

#include "AdaptorFixture.h"
#include "ProbeHost.h"

#include "adaptors/maya/undo/UndoManagement.h"

#include "sdk/ExtensionCode.h"

#include "kiv/util/CMesh.h"

#include <maya/MAnimUtil.h>
#include <maya/MFnDependencyNode.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {
namespace {

using Matrix = util::Matrix<double>;

class RecordingBridgeTest : public ProbeNodesFixture {
protected:
    void SetUp() override {
        ProbeNodesFixture::SetUp();
        runOk("currentUnit -time pal");
    }

    static bool animated(const CMayaNode* node, const char* channel) {
        return MAnimUtil::isAnimated(MFnDependencyNode(node->getPath().transform()).findPlug(channel));
    }

    // The units the end of the running take adds to the undo stack.
    std::size_t unitsAddedByTheEnd() {
        const std::size_t before = UndoManagement::instance()->getUnits().size();
        stopTake();
        return UndoManagement::instance()->getUnits().size() - before;
    }

    // The marker 2 m along X per second of take time.
    void writeMarker(double time) {
        CSnapshot* view = marker->acquire(time);
        view->setWorldTransform(placement(0, {0, 1, 0}, {2 * time, 0, 0}));
        marker->release(static_cast<core::CoreNode::Snapshot*>(view));
    }
};

// The clock shows each time's cached pose during the take; its end bakes the written frames, and
// the take is one host undo entry whose undo returns to the start time without the curves, and whose
// redo returns to the stop time with them. A channel that had no curve before the take holds its
// earlier value again after the undo.
TEST_F(RecordingBridgeTest, ATakeShowsItsCachedPosesAndIsOneUndoStep) {
    runOk("currentTime 1");
    runOk("setAttr " + transformOf("marker") + ".tx 3");
    const std::size_t entries = hostEntries.size();
    startTake();
    for (const double time : {1.04, 1.08, 1.25}) {
        writeMarker(time);
    }
    adaptor().setTime(1.04);
    EXPECT_EQ(resultOf("getAttr " + transformOf("marker") + ".tx"), "208");
    adaptor().setTime(1.08);
    EXPECT_EQ(resultOf("getAttr " + transformOf("marker") + ".tx"), "216");
    stopTake();
    EXPECT_EQ(hostEntries.size(), entries + 1);
    const std::string baked = "1 3 1.04 208 1.08 216 1.25 250";
    EXPECT_EQ(resultOf("keyframe -query " + transformOf("marker") + ".tx"), baked);
    runOk("undo");
    EXPECT_DOUBLE_EQ(now(), 1);
    EXPECT_FALSE(animated(marker, "tx"));
    EXPECT_FALSE(animated(body, "rz"));
    EXPECT_EQ(resultOf("getAttr " + transformOf("marker") + ".tx"), "3");
    runOk("redo");
    EXPECT_DOUBLE_EQ(now(), 1.08);
    EXPECT_EQ(resultOf("keyframe -query " + transformOf("marker") + ".tx"), baked);
    EXPECT_EQ(resultOf("getAttr " + transformOf("marker") + ".tx"), "216");
}

// While a take runs, a node it has not written shows its own animation, and a written one its
// cached pose; the tools still read the unwritten node where the take found it.
TEST_F(RecordingBridgeTest, ANodeTheTakeHasNotWrittenShowsItsOwnAnimation) {
    runOk("currentTime 0");
    runOk("setKeyframe " + transformOf("body") + ".tx -t 0 -v 0");
    runOk("setKeyframe " + transformOf("body") + ".tx -t 4 -v 400");
    startTake();
    writeMarker(1);
    adaptor().setTime(1);
    EXPECT_EQ(resultOf("getAttr " + transformOf("body") + ".tx"), "100");
    EXPECT_EQ(resultOf("getAttr " + transformOf("marker") + ".tx"), "200");
    EXPECT_TRUE(matricesNear(body->getTransformation(1), Matrix(), 0));
    stopTake();
    EXPECT_EQ(resultOf("keyframe -query " + transformOf("body") + ".tx"), "0 0 4 400");
}

// A take's end unwinds the baked rotations of the nodes it wrote, but a node it did not write keeps
// the turn the user keyed on it: one full turn about Z stays a full turn.
TEST_F(RecordingBridgeTest, ANodeTheTakeDidNotWriteKeepsItsKeyedTurn) {
    runOk("currentTime 0");
    for (const std::string& node : {transformOf("body"), transformOf("marker")}) {
        runOk("setKeyframe " + node + ".rz -t 0 -v 0");
        runOk("setKeyframe " + node + ".rz -t 4 -v 6.283185307179586");
    }
    startTake();
    writeMarker(0.04);
    adaptor().setTime(0.04);
    stopTake();
    EXPECT_EQ(resultOf("keyframe -query " + transformOf("body") + ".rz"), "0 0 4 6.283185307179586");
    EXPECT_EQ(resultOf("keyframe -query " + transformOf("marker") + ".rz"), "0 0 0.04 0");
}

// A node kept out of the recorded animation until a take writes it: the take reads and shows its
// own animation (or its still value) until the first write; from then on the take records it, and
// its keys before that write stay. The take's end lets it go: the next take, which does not write
// it, leaves its keys as they are.
struct FirstWriteCase {
    std::string name;
    // Host commands, @ standing for the marker's transform.
    std::string scene;
    double xReadAtOne;
    std::string keysAfter;
};

void PrintTo(const FirstWriteCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class RecordedFromTheFirstWrite : public RecordingBridgeTest,
                                  public testing::WithParamInterface<FirstWriteCase> {
protected:
    double markerXAt(double time) {
        CSnapshot* view = marker->acquire(time);
        const double x = view->getWorldTransform().getTranslation().x;
        marker->release(static_cast<core::CoreNode::Snapshot*>(view));
        return x;
    }
};

TEST_P(RecordedFromTheFirstWrite, KeepsTheNodesKeysBeforeIt) {
    const FirstWriteCase& c = GetParam();
    runOk("currentTime 0");
    std::string scene = c.scene;
    for (std::size_t at = scene.find('@'); at != std::string::npos; at = scene.find('@', at)) {
        scene.replace(at, 1, transformOf("marker"));
    }
    runOk(scene);
    ASSERT_EQ(marker->execute(ExtensionCode::RecordWhenWritten, nullptr), 1);
    startTake();
    EXPECT_FALSE(marker->isCacheActive());
    EXPECT_NEAR(markerXAt(1), c.xReadAtOne, 1e-12);
    writeMarker(2);
    writeMarker(2.04);
    adaptor().setTime(2.04);
    EXPECT_TRUE(marker->isCacheActive());
    EXPECT_EQ(resultOf("getAttr " + transformOf("marker") + ".tx"), "408");
    EXPECT_NEAR(markerXAt(3), 4.08, 1e-12);
    stopTake();
    EXPECT_EQ(resultOf("keyframe -query " + transformOf("marker") + ".tx"), c.keysAfter);

    startTake();
    EXPECT_FALSE(marker->isCacheActive());
    adaptor().setTime(3);
    stopTake();
    EXPECT_EQ(resultOf("keyframe -query " + transformOf("marker") + ".tx"), c.keysAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Take, RecordedFromTheFirstWrite,
    testing::Values(FirstWriteCase{"Animated", "setKeyframe @.tx -t 0 -v 0; setKeyframe @.tx -t 4 -v 400", 1,
                                   "0 0 1 100 2 400 2.04 408"},
                    FirstWriteCase{"Still", "setAttr @.tx 30", 0.3, "1 30 2 400 2.04 408"}),
    [](const testing::TestParamInfo<FirstWriteCase>& info) { return info.param.name; });

// Such a node read the way a tool reads a wheel before it turns it: at each step of 25 frames a
// second with 10 sub-frames, 11 steps a frame at no round times, and a step before it, which is a
// rounding away from the step read just before. Its first write, at 1 s, turns the pose read a sub-frame
// before; that pose is written there first, or not. A retake that reads and writes the same way reads every
// pose to the bit as the take did, and leaves the same keys.
struct RetakeCase {
    std::string name;
    bool firstWriteKeepsThePose;
};

void PrintTo(const RetakeCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class RetakeOfAFirstWrite : public RecordingBridgeTest, public testing::WithParamInterface<RetakeCase> {
protected:
    static constexpr double frameStep = 0.04;
    static constexpr int stepsPerFrame = 11;

    Matrix localAt(double time) {
        CSnapshot* view = marker->acquire(time);
        const Matrix local = view->getTransform();
        marker->release(static_cast<core::CoreNode::Snapshot*>(view));
        return local;
    }

    void writeLocal(double time, const Matrix& local) {
        CSnapshot* view = marker->acquire(time);
        view->setTransform(local);
        marker->release(static_cast<core::CoreNode::Snapshot*>(view));
    }

    // The poses one take read, in order.
    std::vector<Matrix> take() {
        runOk("currentTime 0");
        startTake();
        const double dtSub = frameStep / stepsPerFrame;
        std::vector<Matrix> reads;
        for (int frame = 1; frame <= 25; ++frame) {
            const double frameTime = frame * frameStep;
            for (int i = 1; i <= stepsPerFrame; ++i) {
                const double ti = frameTime - frameStep * (1 - static_cast<double>(i) / stepsPerFrame);
                reads.push_back(localAt(ti - dtSub));
                if (frame == 25 && i == stepsPerFrame) {
                    if (GetParam().firstWriteKeepsThePose) {
                        writeLocal(ti - dtSub, reads.back());
                    }
                    writeLocal(ti, placement(80, {0, 0, 1}, {5, 0, 0}));
                }
                reads.push_back(localAt(ti));
            }
            adaptor().setTime(frameTime);
        }
        writeLocal(1 + frameStep, placement(85, {0, 0, 1}, {5, 0, 0}));
        adaptor().setTime(1 + frameStep);
        stopTake();
        return reads;
    }

    std::string keys(const char* channel) {
        return resultOf("keyframe -query " + transformOf("marker") + "." + channel);
    }
};

// Whether the matrices hold the same bits, the sign of a zero too.
bool sameBits(const Matrix& a, const Matrix& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

TEST_P(RetakeOfAFirstWrite, ReadsWhatTheTakeReadBeforeIt) {
    runOk("currentTime 0");
    for (const char* channel : {"rz", "tx"}) {
        runOk("setKeyframe " + transformOf("marker") + "." + channel + " -t 0 -v 0");
    }
    runOk("setKeyframe " + transformOf("marker") + ".rz -t 4 -v 6.283185307179586");
    runOk("setKeyframe " + transformOf("marker") + ".tx -t 4 -v 700");
    // A zero below zero, which a curve gives between two keys of it only as zero above it.
    runOk("setKeyframe " + transformOf("marker") + ".ty -t 0 -v -0");
    ASSERT_EQ(marker->execute(ExtensionCode::RecordWhenWritten, nullptr), 1);
    const std::vector<Matrix> live = take();
    const std::string liveKeys = keys("rz") + " / " + keys("tx") + " / " + keys("ty");
    const std::vector<Matrix> retaken = take();
    ASSERT_EQ(retaken.size(), live.size());
    const auto differs = std::mismatch(live.begin(), live.end(), retaken.begin(), sameBits);
    EXPECT_TRUE(differs.first == live.end())
        << "read " << differs.first - live.begin() << " of " << live.size();
    EXPECT_EQ(keys("rz") + " / " + keys("tx") + " / " + keys("ty"), liveKeys);
}

INSTANTIATE_TEST_SUITE_P(Take, RetakeOfAFirstWrite,
                         testing::Values(RetakeCase{"WithThePoseRead", true},
                                         RetakeCase{"WithAPoseOfItsOwn", false}),
                         [](const testing::TestParamInfo<RetakeCase>& info) { return info.param.name; });

// Prepared with no tools, a take still keys every node that takes part in recorded animation and
// binds the recording keys, but primes no cache; its end gives the keys their earlier bindings.
TEST_F(RecordingBridgeTest, APreparationWithoutToolsKeysEveryRecordedNode) {
    runOk("nameCommand -ann plus -c \"echo plus\" plus; hotkey -k \"+\" -name plus");
    marker->execute(ExtensionCode::SkipAnimation, nullptr);
    adaptor().beginUndo("Record");
    std::vector<CInterface*> none;
    adaptor().prepareDirectRecording(util::ReturnValue<std::vector<CInterface*>>(none));
    EXPECT_TRUE(animated(body, "tx"));
    EXPECT_TRUE(animated(body, "sz"));
    EXPECT_FALSE(animated(marker, "tx"));
    EXPECT_FALSE(body->isCacheActive());
    EXPECT_EQ(resultOf("hotkey -q -name \"+\""), "VexloIncSlowFactorCmd");
    adaptor().stopRecording();
    adaptor().acceptUndo();
    EXPECT_EQ(resultOf("hotkey -q -name \"+\""), "plus");
}

// A helper made during a take is keyed at once; a camera waits for the next take.
TEST_F(RecordingBridgeTest, AHelperMadeDuringATakeIsKeyedAtOnce) {
    kiv::mrl::test::ProbeHost toolless;
    startTake();
    auto* helper =
        static_cast<CMayaNode*>(adaptor().createHelper(&toolless, "late", nullptr, util::CMesh(), nullptr));
    auto* camera = static_cast<CMayaNode*>(adaptor().createCamera(&toolless, "lens", nullptr, nullptr));
    EXPECT_TRUE(animated(helper, "tx"));
    EXPECT_TRUE(animated(helper, "rz"));
    EXPECT_FALSE(animated(camera, "tx"));
    stopTake();
    helper->destroyMe();
    camera->destroyMe();
}

// The end of a take filters the nodes' rotation curves; a camera made during the take has none yet,
// so it adds nothing to the end of the take, not even a filter with nothing to filter.
TEST_F(RecordingBridgeTest, ACameraWithoutRotationCurvesAddsNothingToTheEndOfATake) {
    startTake();
    const std::size_t plainEnd = unitsAddedByTheEnd();
    kiv::mrl::test::ProbeHost toolless;
    startTake();
    auto* camera = static_cast<CMayaNode*>(adaptor().createCamera(&toolless, "lens", nullptr, nullptr));
    ASSERT_FALSE(animated(camera, "rx"));
    EXPECT_EQ(unitsAddedByTheEnd(), plainEnd);
    camera->destroyMe();
}

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
