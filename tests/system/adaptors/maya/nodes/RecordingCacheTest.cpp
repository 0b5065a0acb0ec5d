// A node's animation curves and recording cache, step by step as the recording bridge runs them:
// start keys, truncation, priming, writes, and the bake.

#include "AdaptorFixture.h"

#include "sdk/ExtensionCode.h"

#include "runtime/CoreInterface.h"

#include <maya/MAnimControl.h>
#include <maya/MAnimUtil.h>
#include <maya/MDGModifier.h>
#include <maya/MDagModifier.h>
#include <maya/MFnAnimCurve.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MObjectArray.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {
namespace {

using core::CoreNode;
using Matrix = util::Matrix<double>;

class RecordingCacheTest : public ProbeNodesFixture {
protected:
    static MPlug plugOf(const CMayaNode* node, const char* channel, bool onShape = false) {
        return MFnDependencyNode(onShape ? node->getPath().node() : node->getPath().transform())
            .findPlug(channel);
    }

    // A new curve on the channel holding the keys (seconds, value).
    static void key(const MPlug& plug, MFnAnimCurve::AnimCurveType type,
                    const std::vector<std::pair<double, double>>& keys) {
        MFnAnimCurve curve;
        curve.create(plug, type);
        for (const auto& [time, value] : keys) {
            curve.addKey(MTime(time, MTime::kSeconds), value, MFnAnimCurve::kTangentLinear,
                         MFnAnimCurve::kTangentLinear);
        }
    }

    // The keys of the curve driving the plug, as (seconds, value); empty without one.
    static std::vector<std::pair<double, double>> keysOf(const MPlug& plug) {
        MObjectArray curves;
        std::vector<std::pair<double, double>> keys;
        if (!MAnimUtil::findAnimation(plug, curves)) {
            return keys;
        }
        const MFnAnimCurve curve(curves[0]);
        for (unsigned int index = 0; index < curve.numKeys(); ++index) {
            keys.emplace_back(curve.time(index).as(MTime::kSeconds), curve.value(index));
        }
        return keys;
    }

    static Matrix movedAlongX(double x) {
        Matrix matrix;
        matrix.setTranslation({x, 0, 0});
        return matrix;
    }
};

// A node whose shape went below another transform after its plugs were first asked primes, parts
// and joins again that transform's channels, and leaves those of the transform it left alone.
TEST_F(RecordingCacheTest, ANodeMovedBelowAnotherTransformCachesThatTransformsChannels) {
    runOk("currentTime 5; createNode transform -n stand");
    const MPlug leftX = plugOf(body, "tx");
    key(leftX, MFnAnimCurve::kAnimCurveTL, {{0, 0}, {10, 10}});
    const MPlug standX = MFnDependencyNode(objectNamed("stand")).findPlug("tx");
    key(standX, MFnAnimCurve::kAnimCurveTL, {{0, 0}, {10, 1000}});
    EXPECT_TRUE(matricesNear(body->getTransformation(5), movedAlongX(5), 1e-9));
    MDagModifier move;
    move.reparentNode(body->getPath().node(), objectNamed("stand"));
    ASSERT_TRUE(move.doIt());
    body->initCache(5);
    EXPECT_FALSE(MAnimUtil::isAnimated(standX));
    EXPECT_TRUE(MAnimUtil::isAnimated(leftX));
    EXPECT_TRUE(matricesNear(body->getTransformation(4.5), movedAlongX(450), 1e-9));
    body->finishCache();
    EXPECT_EQ(keysOf(standX), (std::vector<std::pair<double, double>>{{0, 0}, {10, 1000}}));
    EXPECT_EQ(keysOf(leftX), (std::vector<std::pair<double, double>>{{0, 0}, {10, 10}}));
}

struct PrimingCase {
    std::string unit;
    double fps;
    std::size_t samples;
};

void PrintTo(const PrimingCase& testCase, std::ostream* stream) {
    *stream << testCase.unit;
}

class PrimingTest : public RecordingCacheTest, public testing::WithParamInterface<PrimingCase> {};

// With the countdown of 2 s the cache holds the existing animation's frames over the countdown and
// three more, ending at the take's start, and reads them back before the take writes anything. A take
// that then writes nothing puts the connections back and leaves curves and pose as they were.
TEST_P(PrimingTest, TheCacheHoldsTheAnimationOverTheCountdownAndThreeFramesMore) {
    ASSERT_EQ(core::CoreInterface::cip()->preferences().startcountdown, 2);
    runOk("currentUnit -time " + GetParam().unit + "; currentTime 5");
    key(plugOf(marker, "tx"), MFnAnimCurve::kAnimCurveTL, {{0, 0}, {10, 1000}});
    marker->initCache(5);
    const auto& primed = marker->getTransformCache().getKeys();
    ASSERT_EQ(primed.size(), GetParam().samples);
    EXPECT_NEAR(primed.front().time, 5 - (GetParam().samples - 1) / GetParam().fps, 1e-12);
    EXPECT_DOUBLE_EQ(primed.back().time, 5);
    EXPECT_FALSE(MAnimUtil::isAnimated(plugOf(marker, "tx")));
    const double sample = primed[7].time;
    EXPECT_TRUE(matricesNear(marker->getTransformation(sample), movedAlongX(100 * sample), 1e-9));
    marker->finishCache();
    EXPECT_TRUE(MAnimUtil::isAnimated(plugOf(marker, "tx")));
    EXPECT_EQ(keysOf(plugOf(marker, "tx")), (std::vector<std::pair<double, double>>{{0, 0}, {10, 1000}}));
    EXPECT_EQ(resultOf("getAttr " + transformOf("marker") + ".tx"), "500");
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PrimingTest,
                         testing::Values(PrimingCase{"film", 24, 52}, PrimingCase{"pal", 25, 54},
                                         PrimingCase{"ntsc", 30, 64}),
                         [](const testing::TestParamInfo<PrimingCase>& info) { return info.param.unit; });

// Curves on the marker's channels, whether its "ty" follows the body's "tx" keyed over the primed
// frames, and whether the marker moves over them.
struct PrimedAnimationCase {
    std::string name;
    std::vector<std::pair<double, double>> txKeys;
    std::vector<std::pair<double, double>> ryKeys;
    bool followsTheBody;
    bool moves;
};

void PrintTo(const PrimedAnimationCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class PrimedAnimationTest : public RecordingCacheTest,
                            public testing::WithParamInterface<PrimedAnimationCase> {};

// Each primed frame holds to the bit the pose the host gives at its time, whether the animation
// begins after the take's start, amid the primed frames (the earlier of two channels' first keys
// counts), before them, or comes through another node.
TEST_P(PrimedAnimationTest, EveryPrimedFrameIsTheHostsPoseOfItsTime) {
    const PrimedAnimationCase& testCase = GetParam();
    runOk("currentUnit -time film; currentTime 5");
    key(plugOf(marker, "tx"), MFnAnimCurve::kAnimCurveTL, testCase.txKeys);
    if (!testCase.ryKeys.empty()) {
        key(plugOf(marker, "ry"), MFnAnimCurve::kAnimCurveTA, testCase.ryKeys);
    }
    if (testCase.followsTheBody) {
        key(plugOf(body, "tx"), MFnAnimCurve::kAnimCurveTL, {{3, 0}, {4, 70}});
        MDGModifier following;
        following.connect(plugOf(body, "tx"), plugOf(marker, "ty"));
        following.doIt();
    }
    marker->initCache(5);
    const auto primed = marker->getTransformCache().getKeys();
    marker->finishCache();
    ASSERT_EQ(primed.size(), 52U);
    for (const auto& frame : primed) {
        EXPECT_TRUE(matricesNear(frame.value, marker->getTransformation(frame.time), 0)) << "at " << frame.time;
    }
    EXPECT_EQ(primed.front().value != primed.back().value, testCase.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Animations, PrimedAnimationTest,
    testing::Values(PrimedAnimationCase{"AfterTheStart", {{6, 1}, {7, 50}}, {}, false, false},
                    PrimedAnimationCase{"AmidThePrimedFrames", {{4.5, 0}, {6, 100}}, {{4, 0}, {6, 1}}, false, true},
                    PrimedAnimationCase{"BeforeThePrimedFrames", {{0, 0}, {10, 1000}}, {}, false, true},
                    PrimedAnimationCase{"ThroughAnotherNode", {{6, 1}, {7, 50}}, {}, true, true}),
    [](const testing::TestParamInfo<PrimedAnimationCase>& info) { return info.param.name; });

TEST_F(RecordingCacheTest, TwoWritesAtOneTimeKeepTheSecond) {
    runOk("currentTime 1");
    key(plugOf(marker, "tx"), MFnAnimCurve::kAnimCurveTL, {{0, 0}});
    marker->initCache(1);
    marker->storeTransform(movedAlongX(3), 1.5);
    marker->storeTransform(movedAlongX(4), 1.5);
    EXPECT_TRUE(matricesNear(marker->getTransformation(1.5), movedAlongX(4), 0));
    EXPECT_EQ(marker->getTransformCache().getKeys().back().time, 1.5);
    marker->finishCache();
    EXPECT_EQ(keysOf(plugOf(marker, "tx")),
              (std::vector<std::pair<double, double>>{{0, 0}, {1, 0}, {1.5, 4}}));
}

// One edit while a node records: a transform written at a time, or the take ended, the time keyed
// on the curve by a script, and a new take started there.
struct CacheEdit {
    enum Kind { Write, KeyAndRetake } kind;
    double time;
    double x;
};

struct CacheEditCase {
    std::string name;
    std::vector<CacheEdit> edits;
    double readAt;
    double expectedX;
};

void PrintTo(const CacheEditCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class CacheEditTest : public RecordingCacheTest, public testing::WithParamInterface<CacheEditCase> {};

// The transform a take just wrote, and the ones read last, are answered without a search of the
// cache; after each edit that changes the cache's transform at a time, the read and the pose shown
// there are exactly the cache's own. The time is read before each edit too.
TEST_P(CacheEditTest, ReadsAndShownPosesFollowTheCache) {
    runOk("currentUnit -time pal; currentTime 1");
    key(plugOf(marker, "tx"), MFnAnimCurve::kAnimCurveTL, {{0, 0}});
    marker->initCache(1);
    const double at = GetParam().readAt;
    for (const CacheEdit& edit : GetParam().edits) {
        marker->getTransformation(at);
        if (edit.kind == CacheEdit::Write) {
            marker->storeTransform(movedAlongX(edit.x), edit.time);
            continue;
        }
        marker->finishCache();
        runOk("setKeyframe -t " + std::to_string(edit.time) + " -v " + std::to_string(edit.x) + " " +
              transformOf("marker") + ".tx");
        marker->initCache(edit.time);
    }
    const Matrix read = marker->getTransformation(at);
    EXPECT_TRUE(matricesNear(read, marker->getTransformCache()(at), 0));
    EXPECT_EQ(read.getTranslation().x, GetParam().expectedX);
    marker->updateTransformFromCache(at);
    EXPECT_EQ(plugOf(marker, "tx").asDouble(), GetParam().expectedX);
    marker->finishCache();
}

INSTANTIATE_TEST_SUITE_P(
    Edits, CacheEditTest,
    testing::Values(CacheEditCase{"ASecondWriteAtTheSameTime",
                                  {{CacheEdit::Write, 1.5, 3}, {CacheEdit::Write, 1.5, 4}},
                                  1.5,
                                  4},
                    CacheEditCase{"AWriteOverThePrimedStart", {{CacheEdit::Write, 1, 7}}, 1, 7},
                    CacheEditCase{"AWriteBetweenKeysThenALaterOne",
                                  {{CacheEdit::Write, 1.5, 3},
                                   {CacheEdit::Write, 2.5, 5},
                                   {CacheEdit::Write, 2, 9},
                                   {CacheEdit::Write, 2.5, 6}},
                                  2,
                                  9},
                    CacheEditCase{"ANewTakeAfterAScriptKeyedTheCurve",
                                  {{CacheEdit::Write, 1.5, 3}, {CacheEdit::KeyAndRetake, 1.5, 8}},
                                  1.5,
                                  8}),
    [](const testing::TestParamInfo<CacheEditCase>& info) { return info.param.name; });

struct SceneReadCase {
    std::string name;
    // A transform the take wrote at 5.04 s along x, or none.
    std::optional<double> writtenX;
    double readAt;
    double expectedX;
    // What the host shows then.
    double shownX;
    double shownRy;
};

void PrintTo(const SceneReadCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class SceneReadTest : public RecordingCacheTest, public testing::WithParamInterface<SceneReadCase> {};

// A take started at 5 s primes the 2 s countdown and three frames: a read before them is what the
// node's own curves give then, never the first primed frame, whether the take wrote or not; a read
// after the cache's last frame holds it, so that a take reads the same before and after its bake.
// The host shows what the take wrote, and the node's own animation where it wrote nothing.
TEST_P(SceneReadTest, ReadsBeforeThePrimedFramesComeFromTheNodesCurves) {
    runOk("currentUnit -time pal; currentTime 5");
    key(plugOf(marker, "tx"), MFnAnimCurve::kAnimCurveTL, {{0, 0}, {10, 1000}});
    key(plugOf(marker, "ry"), MFnAnimCurve::kAnimCurveTA, {{0, 0}, {10, 1}});
    marker->initCache(5);
    if (GetParam().writtenX) {
        marker->storeTransform(movedAlongX(*GetParam().writtenX), 5.04);
    }
    const double at = GetParam().readAt;
    const Matrix read = marker->getTransformation(at);
    EXPECT_NEAR(read.getTranslation().x, GetParam().expectedX, 1e-9);
    marker->updateTransformFromCache(at);
    EXPECT_NEAR(plugOf(marker, "tx").asDouble(), GetParam().shownX, 1e-9);
    EXPECT_NEAR(plugOf(marker, "ry").asDouble(), GetParam().shownRy, 1e-9);
    marker->finishCache();
}

INSTANTIATE_TEST_SUITE_P(
    Times, SceneReadTest,
    testing::Values(SceneReadCase{"BeforeThePrimedFrames", std::nullopt, 1, 100, 100, 0.1},
                    SceneReadCase{"BeforeThePrimedFramesOfATakeThatWrote", 7.0, 2.5, 250, 250, 0.25},
                    SceneReadCase{"AfterTheStartOfATakeThatWroteNothing", std::nullopt, 7, 500, 700, 0.7},
                    SceneReadCase{"AfterTheLastWrite", 7.0, 7, 7, 7, 0}),
    [](const testing::TestParamInfo<SceneReadCase>& info) { return info.param.name; });

// The bake replaces the keys from the first baked time on, also those after the take's end, with
// linear keys of the cached frames from the start on; earlier keys stay, and only the animated
// channels get keys.
TEST_F(RecordingCacheTest, TheBakeReplacesTheKeysFromTheTakesStartOn) {
    runOk("currentUnit -time film; currentTime 0");
    key(plugOf(marker, "tx"), MFnAnimCurve::kAnimCurveTL, {{-1, -5}, {2, 7}, {30, 9}});
    marker->initCache(0);
    for (int frame = 1; frame <= 5; ++frame) {
        marker->storeTransform(movedAlongX(10 * frame), frame / 24.0);
    }
    marker->finishCache();
    std::vector<std::pair<double, double>> expected{{-1, -5}, {0, -1}};
    for (int frame = 1; frame <= 5; ++frame) {
        expected.emplace_back(frame / 24.0, 10 * frame);
    }
    const auto baked = keysOf(plugOf(marker, "tx"));
    ASSERT_EQ(baked.size(), expected.size());
    for (std::size_t index = 0; index < baked.size(); ++index) {
        EXPECT_NEAR(baked[index].first, expected[index].first, 1e-12) << "key " << index;
        EXPECT_NEAR(baked[index].second, expected[index].second, 1e-12) << "key " << index;
    }
    MObjectArray curves;
    MAnimUtil::findAnimation(plugOf(marker, "tx"), curves);
    const MFnAnimCurve curve(curves[0]);
    for (unsigned int index = 1; index < curve.numKeys(); ++index) {
        EXPECT_EQ(curve.inTangentType(index), MFnAnimCurve::kTangentLinear);
        EXPECT_EQ(curve.outTangentType(index), MFnAnimCurve::kTangentLinear);
    }
    EXPECT_FALSE(MAnimUtil::isAnimated(plugOf(marker, "ty")));
}

// A curve's key at the take's start that the take does not write stays bit for bit: the cache holds
// that frame only as a matrix, and its rotation and scale do not always come back exactly from one.
// Later keys are still replaced by the take's, also one between the start and the take's first write.
TEST_F(RecordingCacheTest, AStartKeyTheTakeDoesNotWriteStaysAsItIs) {
    runOk("currentUnit -time pal; currentTime 1");
    const struct {
        const char* channel;
        MFnAnimCurve::AnimCurveType type;
        double start;
    } channels[] = {{"rx", MFnAnimCurve::kAnimCurveTA, 0.3},
                    {"ry", MFnAnimCurve::kAnimCurveTA, -1.234567891},
                    {"rz", MFnAnimCurve::kAnimCurveTA, 2.9},
                    {"sx", MFnAnimCurve::kAnimCurveTU, 1.7},
                    {"sy", MFnAnimCurve::kAnimCurveTU, 0.3},
                    {"sz", MFnAnimCurve::kAnimCurveTU, 3.1}};
    for (const auto& channel : channels) {
        key(plugOf(marker, channel.channel), channel.type, {{1, channel.start}, {1.02, 5}, {3, 9}});
    }
    marker->initCache(1);
    const Matrix written = marker->getTransformation(1);
    marker->storeTransform(written, 1.04);
    marker->finishCache();
    for (const auto& channel : channels) {
        const auto keys = keysOf(plugOf(marker, channel.channel));
        ASSERT_EQ(keys.size(), 2u) << channel.channel;
        EXPECT_EQ(keys[0], std::make_pair(1.0, channel.start)) << channel.channel;
        EXPECT_NEAR(keys[1].first, 1.04, 1e-12) << channel.channel;
        EXPECT_NEAR(keys[1].second, channel.start, 1e-9) << channel.channel;
    }
}

// A take that writes at its start time replaces the start key the curve had.
TEST_F(RecordingCacheTest, AStartKeyTheTakeWritesIsReplaced) {
    runOk("currentTime 1");
    key(plugOf(marker, "tx"), MFnAnimCurve::kAnimCurveTL, {{1, 5}, {3, 9}});
    marker->initCache(1);
    marker->storeTransform(movedAlongX(7), 1);
    marker->storeTransform(movedAlongX(8), 1.5);
    marker->finishCache();
    EXPECT_EQ(keysOf(plugOf(marker, "tx")), (std::vector<std::pair<double, double>>{{1, 7}, {1.5, 8}}));
}

struct TruncationCase {
    std::string name;
    // Key times in frames of 24 a second; the take starts at frame 24.
    std::vector<int> frames;
    // The keys left on the transform's "tx", and on the lens's "fl" once the take first writes its
    // lens (at the take's start).
    std::vector<int> transformRemaining;
    std::vector<int> lensRemaining;
    int skipped = 0;
};

void PrintTo(const TruncationCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class TruncationTest : public RecordingCacheTest, public testing::WithParamInterface<TruncationCase> {};

// Keys from one frame after the take's start on go, except the curve's last one: the transform's at
// the start, the lens's at the take's first lens write; a node kept out of the animation keeps all
// its keys, one kept out of the lens animation only its lens's keys.
TEST_P(TruncationTest, KeysFromOneFrameAfterTheStartGoButTheLast) {
    runOk("currentUnit -time film");
    std::vector<std::pair<double, double>> keys;
    for (const int frame : GetParam().frames) {
        keys.emplace_back(frame / 24.0, frame);
    }
    key(plugOf(body, "tx"), MFnAnimCurve::kAnimCurveTL, keys);
    key(plugOf(body, "fl", true), MFnAnimCurve::kAnimCurveTU, keys);
    if (GetParam().skipped != 0) {
        body->execute(GetParam().skipped, nullptr);
    }
    body->truncateAnimation(1.0);
    if (body->isKeyLens()) {
        CoreNode::Snapshot_Lens* lens = body->acquireLens(1.0);
        ASSERT_NE(lens, nullptr);
        lens->setTargetDistance(0.24);
        body->release(lens);
    }
    const std::pair<MPlug, std::vector<int>> expected[] = {
        {plugOf(body, "tx"), GetParam().transformRemaining},
        {plugOf(body, "fl", true), GetParam().lensRemaining}};
    for (const auto& [plug, remainingFrames] : expected) {
        std::vector<int> remaining;
        for (const auto& [time, frame] : keysOf(plug)) {
            remaining.push_back(static_cast<int>(frame));
        }
        EXPECT_EQ(remaining, remainingFrames) << plug.name();
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, TruncationTest,
                         testing::Values(TruncationCase{"AKeyOneFrameAfterGoes", {24, 25}, {24}, {24}},
                                         TruncationCase{"KeysUpToTheStartStay", {20, 24}, {20, 24}, {20, 24}},
                                         TruncationCase{"ASingleKeyStays", {30}, {30}, {30}},
                                         TruncationCase{"TheLastKeyStays", {25, 26, 27}, {25}, {25}},
                                         TruncationCase{"ANodeKeptOutOfTheLensAnimationKeepsItsLensKeys",
                                                        {24, 25, 26},
                                                        {24},
                                                        {24, 25, 26},
                                                        ExtensionCode::SkipLensAnimation},
                                         TruncationCase{"ANodeKeptOutOfTheAnimationKeepsAll",
                                                        {24, 25, 26},
                                                        {24, 25, 26},
                                                        {24, 25, 26},
                                                        ExtensionCode::SkipAnimation}),
                         [](const testing::TestParamInfo<TruncationCase>& info) { return info.param.name; });

// A take that never writes a camera's lens leaves its animation whole: the keys the transform loses
// at the start stay on the lens; a later take's truncation starts anew.
TEST_F(RecordingCacheTest, ALensTheTakeNeverWritesKeepsItsKeys) {
    runOk("currentUnit -time film");
    const std::vector<std::pair<double, double>> keys = {{1, 24}, {25 / 24.0, 25}, {26 / 24.0, 26}};
    key(plugOf(body, "tx"), MFnAnimCurve::kAnimCurveTL, keys);
    key(plugOf(body, "fl", true), MFnAnimCurve::kAnimCurveTU, keys);

    body->truncateAnimation(1.0);
    body->finishCache();
    CoreNode::Snapshot_Lens* lens = body->acquireLens(2.0);
    ASSERT_NE(lens, nullptr);
    lens->setTargetDistance(0.24);
    body->release(lens);

    EXPECT_EQ(keysOf(plugOf(body, "tx")).size(), 1u);
    EXPECT_EQ(keysOf(plugOf(body, "fl", true)), keys);
}

// Every channel gets a curve of its kind with a key at the current time holding its value; a curve
// there already keeps its keys. A camera's lens gets curves too, its focus distance keyed in the
// scene's own unit although the user works in metres.
TEST_F(RecordingCacheTest, StartKeysHoldEachChannelsValueAtTheCurrentTime) {
    runOk("currentTime 1; currentUnit -linear m");
    key(plugOf(body, "tx"), MFnAnimCurve::kAnimCurveTL, {{0, 0}, {2, 200}});
    runOk("setAttr " + transformOf("body") + ".ry 0.25; setAttr " + transformOf("body") + ".sz 3");
    runOk("setAttr " + tool + "_body.fl 50; setAttr " + tool + "_body.fd 2");
    body->createAnimations();
    const struct {
        const char* channel;
        bool onShape;
        MFnAnimCurve::AnimCurveType type;
        std::vector<std::pair<double, double>> keys;
    } channels[] = {{"tx", false, MFnAnimCurve::kAnimCurveTL, {{0, 0}, {1, 100}, {2, 200}}},
                    {"ty", false, MFnAnimCurve::kAnimCurveTL, {{1, 0}}},
                    {"ry", false, MFnAnimCurve::kAnimCurveTA, {{1, 0.25}}},
                    {"sz", false, MFnAnimCurve::kAnimCurveTU, {{1, 3}}},
                    {"fl", true, MFnAnimCurve::kAnimCurveTU, {{1, 50}}},
                    {"fd", true, MFnAnimCurve::kAnimCurveTU, {{1, 200}}}};
    for (const auto& channel : channels) {
        const MPlug plug = plugOf(body, channel.channel, channel.onShape);
        MObjectArray curves;
        ASSERT_TRUE(MAnimUtil::findAnimation(plug, curves)) << channel.channel;
        EXPECT_EQ(MFnAnimCurve(curves[0]).animCurveType(), channel.type) << channel.channel;
        EXPECT_EQ(keysOf(plug), channel.keys) << channel.channel;
    }
    EXPECT_EQ(resultOf("getAttr " + tool + "_body.fd"), "2");
}

// A key at the current time already holding the channel's value as a linear key is the start key; one
// holding it with other tangents is keyed again, linear, as the take's keys are.
TEST_F(RecordingCacheTest, AStartKeyWithOtherTangentsIsKeyedLinearAgain) {
    runOk("currentTime 1");
    const std::vector<std::pair<double, double>> keys{{0, 0}, {1, 100}, {2, 200}};
    key(plugOf(body, "tx"), MFnAnimCurve::kAnimCurveTL, keys);
    key(plugOf(body, "ty"), MFnAnimCurve::kAnimCurveTL, keys);
    MObjectArray curves;
    MAnimUtil::findAnimation(plugOf(body, "ty"), curves);
    MFnAnimCurve flattened(curves[0]);
    flattened.addKey(MTime(1, MTime::kSeconds), 100, MFnAnimCurve::kTangentFlat, MFnAnimCurve::kTangentFlat);
    body->createAnimations();
    for (const char* channel : {"tx", "ty"}) {
        EXPECT_EQ(keysOf(plugOf(body, channel)), keys) << channel;
        MObjectArray driving;
        MAnimUtil::findAnimation(plugOf(body, channel), driving);
        const MFnAnimCurve curve(driving[0]);
        EXPECT_EQ(curve.inTangentType(1), MFnAnimCurve::kTangentLinear) << channel;
        EXPECT_EQ(curve.outTangentType(1), MFnAnimCurve::kTangentLinear) << channel;
    }
}

// A camera whose tool keeps its lens out of the animation gets no lens curves, and a helper, which
// has no lens, none either.
TEST_F(RecordingCacheTest, OnlyACameraWithAnimatedLensGetsLensCurves) {
    body->execute(ExtensionCode::SkipLensAnimation, nullptr);
    body->createAnimations();
    marker->createAnimations();
    EXPECT_TRUE(MAnimUtil::isAnimated(plugOf(body, "rz")));
    EXPECT_TRUE(MAnimUtil::isAnimated(plugOf(marker, "rz")));
    EXPECT_FALSE(MAnimUtil::isAnimated(plugOf(body, "fl", true)));
    EXPECT_FALSE(MAnimUtil::isAnimated(plugOf(body, "fd", true)));
    EXPECT_EQ(resultOf("ls -type animCurve").find("_marker_"), std::string::npos);
}

// Outside a take a transform written at a time becomes keys on the animated channels only.
TEST_F(RecordingCacheTest, OutsideATakeOnlyTheAnimatedChannelsAreKeyed) {
    key(plugOf(marker, "tx"), MFnAnimCurve::kAnimCurveTL, {{0, 0}});
    Matrix moved = movedAlongX(40);
    moved.setTranslation({40, 7, 0});
    marker->storeTransform(moved, 2);
    EXPECT_EQ(keysOf(plugOf(marker, "tx")), (std::vector<std::pair<double, double>>{{0, 0}, {2, 40}}));
    EXPECT_FALSE(MAnimUtil::isAnimated(plugOf(marker, "ty")));
    EXPECT_EQ(resultOf("getAttr " + transformOf("marker") + ".ty"), "0");
}

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
