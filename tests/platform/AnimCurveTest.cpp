#include "SceneFixture.h"

#include <maya/MAnimControl.h>
#include <maya/MAnimCurveChange.h>
#include <maya/MAnimUtil.h>
#include <maya/MDGModifier.h>
#include <maya/MDoubleArray.h>
#include <maya/MEulerRotation.h>
#include <maya/MFnAnimCurve.h>
#include <maya/MFnMatrixData.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnTransform.h>
#include <maya/MTimeArray.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

class AnimCurveTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        MFnTransform transform;
        node_ = transform.create();
        translateX_ = transform.findPlug("translateX", true);
    }

    MObject keyTranslateX(std::initializer_list<std::pair<double, double>> keys) {
        MFnAnimCurve curve;
        MStatus status;
        const MObject created = curve.create(translateX_, MFnAnimCurve::kAnimCurveTL, nullptr, &status);
        EXPECT_TRUE(status) << status.errorString();
        for (const auto& [seconds, value] : keys)
            curve.addKey(MTime(seconds, MTime::kSeconds), value, MFnAnimCurve::kTangentLinear,
                         MFnAnimCurve::kTangentLinear);
        return created;
    }

    // Every key of the curve as (seconds, value), in order.
    static std::vector<std::pair<double, double>> keysOf(const MFnAnimCurve& curve) {
        std::vector<std::pair<double, double>> found;
        for (unsigned int index = 0; index < curve.numKeys(); ++index)
            found.emplace_back(curve.time(index).as(MTime::kSeconds), curve.value(index));
        return found;
    }

    double matrixTranslateXAt(double seconds) {
        MObject data;
        const MPlug matrix = MFnTransform(node_).findPlug("matrix", true);
        EXPECT_TRUE(matrix.getValue(data, MDGContext(MTime(seconds, MTime::kSeconds))));
        return MFnMatrixData(data).matrix()(3, 0);
    }

    MObject node_;
    MPlug translateX_;
};

TEST_F(AnimCurveTest, MatrixPlugFollowsLinearKeysAndHoldsEndValues) {
    keyTranslateX({{0.0, 0.0}, {1.0, 10.0}});
    const struct {
        double seconds;
        double expected;
    } cases[] = {{0.5, 5.0}, {0.25, 2.5}, {-1.0, 0.0}, {0.0, 0.0}, {1.0, 10.0}, {3.0, 10.0}};
    for (const auto& sample : cases)
        EXPECT_DOUBLE_EQ(matrixTranslateXAt(sample.seconds), sample.expected)
            << "at " << sample.seconds << " s";
}

// A transform's matrix read again at a time it was read before follows every change made between:
// to its curve's keys (also by undo), to its connections and to its stored channels. The edits
// come after reads at two times, 0.5 s and 0.25 s, and the matrix is read again at 0.5 s.
struct MatrixAfterEdit {
    const char* name;
    void (*edit)(const MObject& curve, const MPlug& translateX);
    double expected;
};

void PrintTo(const MatrixAfterEdit& edit, std::ostream* out) {
    *out << edit.name;
}

class MatrixAfterEditTest : public AnimCurveTest, public ::testing::WithParamInterface<MatrixAfterEdit> {};

const MatrixAfterEdit matrixAfterEdits[] = {
    {"KeyValueChanged", [](const MObject& curve, const MPlug&) { MFnAnimCurve(curve).setValue(1, 20.0); },
     10.0},
    {"KeyAdded",
     [](const MObject& curve, const MPlug&) {
         MFnAnimCurve(curve).addKey(MTime(0.5, MTime::kSeconds), 7.0, MFnAnimCurve::kTangentLinear,
                                    MFnAnimCurve::kTangentLinear);
     },
     7.0},
    {"KeyRemoved", [](const MObject& curve, const MPlug&) { MFnAnimCurve(curve).remove(1); }, 0.0},
    {"KeysAddedThenUndone",
     [](const MObject& curve, const MPlug& translateX) {
         MAnimCurveChange change;
         MTimeArray times;
         times.append(MTime(0.5, MTime::kSeconds));
         MDoubleArray values;
         values.append(7.0);
         MFnAnimCurve(curve).addKeys(&times, &values, MFnAnimCurve::kTangentLinear,
                                     MFnAnimCurve::kTangentLinear, true, &change);
         MObject data;
         MFnDependencyNode(translateX.node())
             .findPlug("matrix", true)
             .getValue(data, MDGContext(MTime(0.5, MTime::kSeconds)));
         EXPECT_DOUBLE_EQ(MFnMatrixData(data).matrix()(3, 0), 7.0);
         change.undoIt();
     },
     5.0},
    {"CurveDisconnectedAndChannelSet",
     [](const MObject& curve, const MPlug& translateX) {
         MDGModifier modifier;
         modifier.disconnect(MFnDependencyNode(curve).findPlug("output", true), translateX);
         ASSERT_TRUE(modifier.doIt());
         MPlug(translateX).setValue(3.0);
     },
     3.0},
};

TEST_P(MatrixAfterEditTest, FollowsTheEdit) {
    const MObject curve = keyTranslateX({{0.0, 0.0}, {1.0, 10.0}});
    ASSERT_DOUBLE_EQ(matrixTranslateXAt(0.5), 5.0);
    ASSERT_DOUBLE_EQ(matrixTranslateXAt(0.25), 2.5);
    GetParam().edit(curve, translateX_);
    EXPECT_DOUBLE_EQ(matrixTranslateXAt(0.5), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Edits, MatrixAfterEditTest, ::testing::ValuesIn(matrixAfterEdits),
                         [](const ::testing::TestParamInfo<MatrixAfterEdit>& info) {
                             return info.param.name;
                         });

// A plug kept across writes (as a take keeps its channels' plugs) still writes and reads its value
// after the node's values moved: its dynamic attribute removed (the value leaves the node) and
// written again through the same plug.
TEST_F(AnimCurveTest, AKeptPlugWritesAfterItsNodesValuesMoved) {
    MFnDependencyNode node(node_);
    MFnNumericAttribute numeric;
    const MObject attribute = numeric.create("weight", "wt", MFnNumericData::kDouble, 0.0);
    ASSERT_TRUE(node.addAttribute(attribute));
    MPlug weight = node.findPlug("weight", true);
    ASSERT_TRUE(weight.setValue(1.0));
    ASSERT_TRUE(node.removeAttribute(attribute));
    MFnTransform(node_).findPlug("translateY", true).setValue(2.0);
    ASSERT_TRUE(weight.setValue(5.0));
    EXPECT_DOUBLE_EQ(weight.asDouble(), 5.0);
    EXPECT_DOUBLE_EQ(MFnTransform(node_).findPlug("translateY", true).asDouble(), 2.0);
}

TEST_F(AnimCurveTest, PlugReadsAtCurrentTimeAndGetAttrAtAnyTime) {
    keyTranslateX({{0.0, 0.0}, {1.0, 10.0}});
    MAnimControl::setCurrentTime(MTime(0.75, MTime::kSeconds));
    EXPECT_DOUBLE_EQ(translateX_.asDouble(), 7.5);
    const std::string name = MFnDependencyNode(node_).name().str();
    EXPECT_EQ(resultOf("getAttr " + name + ".tx -time 0.5"), "5");
    EXPECT_EQ(resultOf("keyframe -query " + name + ".tx"), "0 0 1 10");
}

TEST_F(AnimCurveTest, AChannelReadAtAKeyGivesThatKeyToTheBitANegativeZeroToo) {
    keyTranslateX({{0.0, -1.0}, {1.0, -0.0}, {2.0, 1.0}});
    double value = 1.0;
    ASSERT_TRUE(translateX_.getValue(value, MDGContext(MTime(1.0, MTime::kSeconds))));
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(std::signbit(value));
}

TEST_F(AnimCurveTest, RotationChannelsAreRadians) {
    MFnAnimCurve curve;
    curve.create(MFnTransform(node_).findPlug("rotateZ", true), MFnAnimCurve::kAnimCurveTA);
    curve.addKey(MTime(0.0, MTime::kSeconds), M_PI / 2.0);
    MObject data;
    MFnTransform(node_).findPlug("matrix", true).getValue(data);
    const MMatrix matrix = MFnMatrixData(data).matrix();
    EXPECT_NEAR(matrix(0, 1), 1.0, 1e-12);
    EXPECT_NEAR(matrix(1, 0), -1.0, 1e-12);
}

// The keyed child moves with its parent, which is placed at x = 3 and stretched twice along x.
TEST_F(AnimCurveTest, WorldMatrixPlugGoesThroughTheParents) {
    MFnTransform parent;
    const MObject rig = parent.create();
    parent.findPlug("translateX", true).setValue(3.0);
    parent.findPlug("scaleX", true).setValue(2.0);
    MFnTransform child;
    const MObject box = child.create(rig);
    MFnAnimCurve curve;
    curve.create(child.findPlug("translateX", true), MFnAnimCurve::kAnimCurveTL);
    curve.addKey(MTime(0.0, MTime::kSeconds), 0.0, MFnAnimCurve::kTangentLinear,
                 MFnAnimCurve::kTangentLinear);
    curve.addKey(MTime(1.0, MTime::kSeconds), 10.0, MFnAnimCurve::kTangentLinear,
                 MFnAnimCurve::kTangentLinear);
    MObject world;
    MObject local;
    const MDGContext halfway(MTime(0.5, MTime::kSeconds));
    ASSERT_TRUE(MFnTransform(box).findPlug("worldMatrix", true).getValue(world, halfway));
    ASSERT_TRUE(MFnTransform(box).findPlug("matrix", true).getValue(local, halfway));
    EXPECT_DOUBLE_EQ(MFnMatrixData(world).matrix()(3, 0), 13.0);
    EXPECT_DOUBLE_EQ(MFnMatrixData(world).matrix()(0, 0), 2.0);
    EXPECT_DOUBLE_EQ(MFnMatrixData(local).matrix()(3, 0), 5.0);
}

// Keys set by script lines: the first on a channel makes its linear curve (an angle curve for a
// rotation), a key at a time already keyed is replaced, a key without a value keeps the channel's
// value at the current time, and each line is one undo step; undoing the first key takes the
// curve away.
TEST_F(AnimCurveTest, SetKeyframeKeysAChannelOneUndoStepAtATime) {
    const std::string box = MFnDependencyNode(node_).name().str();
    ASSERT_TRUE(run("setAttr " + box + ".ty 7; currentTime 0.5"));
    const std::string lines[] = {"setKeyframe " + box + ".tx -time 0 -value 2",
                                 "setKeyframe " + box + ".tx -t 2 -v 6",
                                 "setKeyframe " + box + ".tx -t 2 -v 4", "setKeyframe " + box + ".ty",
                                 "setKeyframe " + box + ".ry -t 1 -v 1.5"};
    for (const std::string& line : lines)
        ASSERT_TRUE(run(line)) << line;
    EXPECT_EQ(resultOf("keyframe -query " + box + ".tx"), "0 2 2 4");
    EXPECT_EQ(resultOf("getAttr " + box + ".tx -time 1"), "3");
    EXPECT_EQ(resultOf("keyframe -query " + box + ".ty"), "0.5 7");
    EXPECT_EQ(resultOf("ls -type animCurveTA"), box + "_rotateY");

    const std::string keysBeforeEachUndo[] = {"0 2 2 4", "0 2 2 4", "0 2 2 4", "0 2 2 6", "0 2"};
    for (const std::string& keys : keysBeforeEachUndo) {
        EXPECT_EQ(resultOf("keyframe -query " + box + ".tx"), keys);
        ASSERT_TRUE(run("undo"));
    }
    EXPECT_EQ(resultOf("ls -type animCurve"), "");
    EXPECT_EQ(resultOf("getAttr " + box + ".ty"), "7");
    for (int step = 0; step < 5; ++step)
        ASSERT_TRUE(run("redo"));
    EXPECT_EQ(resultOf("keyframe -query " + box + ".tx"), "0 2 2 4");
    EXPECT_EQ(resultOf("keyframe -query " + box + ".ty"), "0.5 7");
    EXPECT_EQ(resultOf("getAttr " + box + ".ry -time 1"), "1.5");
}

TEST_F(AnimCurveTest, SecondCurveOnAConnectedChannelIsRefused) {
    keyTranslateX({{0.0, 1.0}});
    MFnAnimCurve second;
    MStatus status;
    EXPECT_TRUE(second.create(translateX_, MFnAnimCurve::kAnimCurveTL, nullptr, &status).isNull());
    EXPECT_FALSE(status);
    MObjectArray curves;
    EXPECT_TRUE(MAnimUtil::findAnimation(translateX_, curves));
    EXPECT_EQ(curves.length(), 1u);
}

// A function set made for a plug holds the curve that drives it, and nothing, with a failure, for a
// plug that is driven by another kind of node or not at all; it follows the plug's connection
// through a disconnection and its undo.
TEST_F(AnimCurveTest, AFunctionSetForAPlugHoldsTheCurveDrivingIt) {
    const MObject created = keyTranslateX({{0.0, 1.0}});
    const MFnDependencyNode driver(transform("driver"));
    const MFnDependencyNode other(transform("other"));
    const MPlug otherX = other.findPlug("translateX", true);
    MDGModifier link;
    link.connect(driver.findPlug("translateY", true), otherX);
    ASSERT_TRUE(link.doIt());
    const struct {
        const char* plug;
        MPlug held;
        bool drivenByCurve;
    } cases[] = {{"translateX", translateX_, true},
                 {"other.translateX", otherX, false},
                 {"other.translateY", other.findPlug("translateY", true), false}};
    for (const auto& sample : cases) {
        MStatus status;
        const MFnAnimCurve curve(sample.held, &status);
        EXPECT_EQ(bool(status), sample.drivenByCurve) << sample.plug;
        EXPECT_EQ(curve.object(), sample.drivenByCurve ? created : MObject()) << sample.plug;
    }
    MDGModifier unlink;
    unlink.disconnect(MFnDependencyNode(created).findPlug("output", true), translateX_);
    ASSERT_TRUE(unlink.doIt());
    EXPECT_TRUE(MFnAnimCurve(translateX_).object().isNull());
    ASSERT_TRUE(unlink.undoIt());
    EXPECT_EQ(MFnAnimCurve(translateX_).object(), created);
}

TEST_F(AnimCurveTest, CurveMadeThroughModifierConnectsAtDoItAndLeavesAtUndoIt) {
    MDGModifier modifier;
    MFnAnimCurve curve;
    curve.create(translateX_, MFnAnimCurve::kAnimCurveTL, &modifier);
    EXPECT_FALSE(translateX_.isConnected());
    ASSERT_TRUE(modifier.doIt());
    EXPECT_TRUE(MAnimUtil::isAnimated(translateX_));
    ASSERT_TRUE(modifier.undoIt());
    EXPECT_FALSE(translateX_.isConnected());
    EXPECT_EQ(resultOf("ls -type animCurve"), "");
    ASSERT_TRUE(modifier.doIt());
    EXPECT_TRUE(MAnimUtil::isAnimated(translateX_));
}

TEST_F(AnimCurveTest, AddKeysReplacesTheSpanOfTheNewKeysOnly) {
    MFnAnimCurve curve(keyTranslateX({{0.0, 1.0}, {1.0, 2.0}, {2.0, 3.0}, {5.0, 4.0}}));
    MTimeArray times;
    MDoubleArray values;
    for (double seconds : {1.5, 2.5}) {
        times.append(MTime(seconds, MTime::kSeconds));
        values.append(seconds * 10.0);
    }
    ASSERT_TRUE(
        curve.addKeys(&times, &values, MFnAnimCurve::kTangentLinear, MFnAnimCurve::kTangentLinear, false));
    EXPECT_EQ(resultOf("keyframe -query " + MFnDependencyNode(node_).name().str() + ".tx"),
              "0 1 1 2 1.5 15 2.5 25 5 4");
}

// Keys merged into a curve, one of them over a key already there, come back out on undo, the
// replaced key with its own value and tangents, and go in again on redo.
TEST_F(AnimCurveTest, MergedKeysAreUndoneAndRedone) {
    MFnAnimCurve curve(keyTranslateX({{0.0, 1.0}, {1.0, 2.0}, {2.0, 3.0}}));
    MAnimCurveChange change;
    MTimeArray times;
    MDoubleArray values;
    for (double seconds : {1.0, 1.5, 3.0}) {
        times.append(MTime(seconds, MTime::kSeconds));
        values.append(seconds * 10.0);
    }
    ASSERT_TRUE(curve.addKeys(&times, &values, MFnAnimCurve::kTangentStep, MFnAnimCurve::kTangentStep, true,
                              &change));
    const std::string query = "keyframe -query " + MFnDependencyNode(node_).name().str() + ".tx";
    ASSERT_EQ(resultOf(query), "0 1 1 10 1.5 15 2 3 3 30");
    change.undoIt();
    EXPECT_EQ(resultOf(query), "0 1 1 2 2 3");
    EXPECT_EQ(curve.outTangentType(1), MFnAnimCurve::kTangentLinear);
    change.redoIt();
    EXPECT_EQ(resultOf(query), "0 1 1 10 1.5 15 2 3 3 30");
    EXPECT_EQ(curve.outTangentType(1), MFnAnimCurve::kTangentStep);
}

TEST_F(AnimCurveTest, AddKeyAtAnExistingTimeReplacesItsValue) {
    MFnAnimCurve curve(keyTranslateX({{1.0, 2.0}}));
    EXPECT_EQ(curve.addKey(MTime(1.0, MTime::kSeconds), 7.0), 0u);
    EXPECT_EQ(curve.numKeys(), 1u);
    EXPECT_DOUBLE_EQ(curve.value(0), 7.0);
}

TEST_F(AnimCurveTest, CurveChangeUndoesAndRedoesEveryKeyEdit) {
    MFnAnimCurve curve(keyTranslateX({{0.0, 1.0}, {1.0, 2.0}}));
    MAnimCurveChange change;
    curve.addKey(MTime(2.0, MTime::kSeconds), 3.0, MFnAnimCurve::kTangentLinear, MFnAnimCurve::kTangentLinear,
                 &change);
    curve.remove(0, &change);
    curve.setValue(0, 9.0, &change);
    ASSERT_EQ(curve.numKeys(), 2u);
    change.undoIt();
    ASSERT_EQ(curve.numKeys(), 2u);
    EXPECT_DOUBLE_EQ(curve.value(0), 1.0);
    EXPECT_DOUBLE_EQ(curve.value(1), 2.0);
    change.redoIt();
    ASSERT_EQ(curve.numKeys(), 2u);
    EXPECT_DOUBLE_EQ(curve.value(0), 9.0);
    EXPECT_DOUBLE_EQ(curve.time(1).as(MTime::kSeconds), 2.0);
}

// Keys added one change each, as a take keys a curve every frame: undone backwards, each takes out
// its key or brings back the key it replaced, and redone forwards they come back in order.
TEST_F(AnimCurveTest, KeysAddedInChangesOfTheirOwnAreUndoneAndRedoneOneByOne) {
    MFnAnimCurve curve(keyTranslateX({{0.0, 1.0}, {1.0, 2.0}}));
    const auto keys = [&curve] { return keysOf(curve); };
    const std::vector<std::pair<double, double>> before = keys();
    const std::pair<double, double> added[] = {{2.0, 3.0}, {1.0, 7.0}, {0.5, 4.0}, {2.0, 5.0}};
    std::vector<std::unique_ptr<MAnimCurveChange>> changes;
    for (const auto& [seconds, value] : added) {
        changes.push_back(std::make_unique<MAnimCurveChange>());
        curve.addKey(MTime(seconds, MTime::kSeconds), value, MFnAnimCurve::kTangentLinear,
                     MFnAnimCurve::kTangentLinear, changes.back().get());
    }
    const std::vector<std::pair<double, double>> after = keys();
    ASSERT_EQ(after,
              (std::vector<std::pair<double, double>>{{0.0, 1.0}, {0.5, 4.0}, {1.0, 7.0}, {2.0, 5.0}}));

    for (auto change = changes.rbegin(); change != changes.rend(); ++change)
        (*change)->undoIt();
    EXPECT_EQ(keys(), before);
    for (const auto& change : changes)
        change->redoIt();
    EXPECT_EQ(keys(), after);
}

// One change holding more keys than a transform has channels: first one a hair past the curve's last
// key (within the tolerance, so it replaces that key), then many past the end as a take writes them
// and one between keys. Undone, the curve is as before, the replaced key back; redone, as after.
TEST_F(AnimCurveTest, AChangeOfManyKeysPastTheEndUndoesAndRedoesThemAll) {
    MFnAnimCurve curve(keyTranslateX({{0.0, 1.0}, {1.0, 2.0}}));
    const auto keys = [&curve] { return keysOf(curve); };
    const std::vector<std::pair<double, double>> before = keys();
    std::vector<std::pair<double, double>> expected = before;
    MAnimCurveChange change;
    const auto add = [&](double seconds, double value) {
        curve.addKey(MTime(seconds, MTime::kSeconds), value, MFnAnimCurve::kTangentLinear,
                     MFnAnimCurve::kTangentLinear, &change);
    };
    add(1.0 + 0.5e-9, -1.0);
    expected.back().second = -1.0;
    for (int frame = 2; frame <= 13; ++frame) {
        add(frame, frame * 10.0);
        expected.emplace_back(frame, frame * 10.0);
    }
    add(0.5, 7.0);
    expected.insert(expected.begin() + 1, {0.5, 7.0});
    const std::vector<std::pair<double, double>> after = keys();
    ASSERT_EQ(after, expected);

    change.undoIt();
    EXPECT_EQ(keys(), before);
    change.redoIt();
    EXPECT_EQ(keys(), after);
    change.undoIt();
    EXPECT_EQ(keys(), before);
}

// Edits of one curve gathered in one change, as a take's key change gathers single keys and bulk
// adds of held keys: undone, the curve is as before to the tangent, redone as after, and undone again
// as before. Bulk adds that keep the existing keys keep only the keys from their earliest time on,
// so the cases mix them with edits before, inside and after that span.
struct CurveEdit {
    enum Kind { Key, Keys, KeysOver, Remove, SetValue } kind;
    std::vector<double> times;
    double value = 0.0;
    unsigned int index = 0;
};

struct CurveEditsCase {
    const char* name;
    std::vector<CurveEdit> edits;
};

void PrintTo(const CurveEditsCase& edits, std::ostream* out) {
    *out << edits.name;
}

class CurveEditsTest : public AnimCurveTest, public ::testing::WithParamInterface<CurveEditsCase> {
protected:
    // time, value, in and out tangent of every key.
    using KeyState = std::tuple<double, double, int, int>;

    static std::vector<KeyState> statesOf(const MFnAnimCurve& curve) {
        std::vector<KeyState> found;
        for (unsigned int index = 0; index < curve.numKeys(); ++index)
            found.emplace_back(curve.time(index).as(MTime::kSeconds), curve.value(index),
                               curve.inTangentType(index), curve.outTangentType(index));
        return found;
    }

    static void apply(MFnAnimCurve& curve, const CurveEdit& edit, MAnimCurveChange& change) {
        MTimeArray times;
        MDoubleArray values;
        for (double seconds : edit.times) {
            times.append(MTime(seconds, MTime::kSeconds));
            values.append(edit.value + seconds);
        }
        switch (edit.kind) {
        case CurveEdit::Key:
            curve.addKey(times[0], values[0], MFnAnimCurve::kTangentClamped, MFnAnimCurve::kTangentClamped,
                         &change);
            break;
        case CurveEdit::Keys:
        case CurveEdit::KeysOver:
            ASSERT_TRUE(curve.addKeys(&times, &values, MFnAnimCurve::kTangentStep, MFnAnimCurve::kTangentStep,
                                      edit.kind == CurveEdit::Keys, &change));
            break;
        case CurveEdit::Remove:
            ASSERT_TRUE(curve.remove(edit.index, &change));
            break;
        case CurveEdit::SetValue:
            ASSERT_TRUE(curve.setValue(edit.index, edit.value, &change));
            break;
        }
    }
};

const CurveEditsCase curveEditsCases[] = {
    {"HeldKeysReleasedBetweenSingleKeys",
     {{CurveEdit::Key, {0.999}, 5.0},
      {CurveEdit::Keys, {3.0, 4.0, 5.0}, 10.0},
      {CurveEdit::Key, {6.0}, 20.0},
      {CurveEdit::Keys, {7.0, 8.0}, 30.0},
      {CurveEdit::Key, {8.0}, 40.0}}},
    {"BulkAddMergedOverAKeyWithinTheTolerance",
     {{CurveEdit::Keys, {1.0 + 0.5e-9, 1.5, 2.5}, 10.0}, {CurveEdit::SetValue, {}, -3.0, 0}}},
    {"UnsortedBulkAddAmongTheKeys", {{CurveEdit::Keys, {2.5, 1.5, 0.5, 2.0}, 10.0}}},
    {"SingleKeyWhereABulkAddRemovedOne",
     {{CurveEdit::KeysOver, {0.5, 1.5}, 10.0}, {CurveEdit::Key, {1.0}, 20.0}}},
    {"SingleKeyBeforeTheBulkAddedSpan",
     {{CurveEdit::Keys, {1.5, 4.0}, 10.0}, {CurveEdit::Key, {0.5}, 20.0}, {CurveEdit::Key, {1.5}, 30.0}}},
    {"BulkAddFromBeforeTheFirstKeyThenMore",
     {{CurveEdit::Keys, {3.0}, 10.0},
      {CurveEdit::Keys, {-1.0, 0.0}, 20.0},
      {CurveEdit::Key, {3.5}, 30.0},
      {CurveEdit::Keys, {4.0}, 40.0}}},
    {"RemovalsAmongBulkAdds",
     {{CurveEdit::Keys, {3.0, 4.0}, 10.0},
      {CurveEdit::Remove, {}, 0.0, 3},
      {CurveEdit::Keys, {4.5}, 20.0},
      {CurveEdit::Remove, {}, 0.0, 0},
      {CurveEdit::Keys, {5.0}, 30.0}}},
};

TEST_P(CurveEditsTest, UndoGivesBackEveryKeyAndRedoEveryEdit) {
    MFnAnimCurve curve(keyTranslateX({{0.0, 1.0}, {1.0, 2.0}, {2.0, 3.0}}));
    const std::vector<KeyState> before = statesOf(curve);
    MAnimCurveChange change;
    for (const CurveEdit& edit : GetParam().edits)
        apply(curve, edit, change);
    const std::vector<KeyState> after = statesOf(curve);
    ASSERT_NE(after, before);

    change.undoIt();
    EXPECT_EQ(statesOf(curve), before);
    change.redoIt();
    EXPECT_EQ(statesOf(curve), after);
    change.undoIt();
    EXPECT_EQ(statesOf(curve), before);
}

INSTANTIATE_TEST_SUITE_P(Edits, CurveEditsTest, ::testing::ValuesIn(curveEditsCases),
                         [](const ::testing::TestParamInfo<CurveEditsCase>& info) {
                             return info.param.name;
                         });

// One change over the curves of many transforms, as a take's change holds every round's: every
// curve's bulk add, then a single key before each one's span; all undone and redone.
TEST_F(AnimCurveTest, AChangeOverManyCurvesUndoesAndRedoesEachCurvesEdits) {
    constexpr int curveCount = 40;
    std::vector<MFnAnimCurve> curves(curveCount);
    for (MFnAnimCurve& curve : curves) {
        MFnTransform transform;
        transform.create();
        curve.create(transform.findPlug("translateX", true), MFnAnimCurve::kAnimCurveTL);
        for (double seconds : {0.0, 1.0, 2.0})
            curve.addKey(MTime(seconds, MTime::kSeconds), seconds);
    }
    const auto allKeys = [&curves] {
        std::vector<std::vector<std::pair<double, double>>> keys;
        for (const MFnAnimCurve& curve : curves)
            keys.push_back(keysOf(curve));
        return keys;
    };
    const auto before = allKeys();
    MAnimCurveChange change;
    for (int index = 0; index < curveCount; ++index) {
        MTimeArray times;
        MDoubleArray values;
        for (double seconds : {1.5, 4.0}) {
            times.append(MTime(seconds, MTime::kSeconds));
            values.append(index + seconds);
        }
        ASSERT_TRUE(curves[index].addKeys(&times, &values, MFnAnimCurve::kTangentLinear,
                                          MFnAnimCurve::kTangentLinear, true, &change));
    }
    for (int index = 0; index < curveCount; ++index)
        curves[index].addKey(MTime(0.5, MTime::kSeconds), -index, MFnAnimCurve::kTangentLinear,
                             MFnAnimCurve::kTangentLinear, &change);
    const auto after = allKeys();
    ASSERT_NE(after, before);

    change.undoIt();
    EXPECT_EQ(allKeys(), before);
    change.redoIt();
    EXPECT_EQ(allKeys(), after);
}

// A turn about Y past half a turn, keyed as the host decomposes it, flips X and Z by half a turn where Y
// passes a quarter turn; filtered together, the three curves turn steadily about Y alone, and every
// key still holds the rotation it held.
TEST_F(AnimCurveTest, TheEulerFilterTurnsTheFlipsOfOneTransformsRotationsIntoOneSteadyTurn) {
    std::vector<MFnAnimCurve> curves(3);
    const char* const names[] = {"rotateX", "rotateY", "rotateZ"};
    for (int axis = 0; axis < 3; ++axis)
        curves[axis].create(MFnTransform(node_).findPlug(names[axis], true), MFnAnimCurve::kAnimCurveTA);
    std::vector<MMatrix> rotations;
    for (int step = 0; step <= 40; ++step) {
        const double angle = step * 0.17;
        rotations.push_back(MEulerRotation(0.0, angle, 0.0).asMatrix());
        const MEulerRotation keyed = MEulerRotation::decompose(rotations.back());
        for (int axis = 0; axis < 3; ++axis)
            curves[axis].addKey(MTime(step, MTime::kSeconds), (&keyed.x)[axis]);
    }
    ASSERT_NEAR(std::fabs(curves[0].value(20)), M_PI, 1e-9);
    std::string line = "filterCurve";
    for (const auto& curve : curves)
        line += " " + curve.name().str();
    ASSERT_TRUE(run(line));
    for (unsigned int step = 0; step <= 40; ++step) {
        EXPECT_NEAR(curves[0].value(step), 0.0, 1e-9) << "at key " << step;
        EXPECT_NEAR(curves[1].value(step), step * 0.17, 1e-9) << "at key " << step;
        EXPECT_NEAR(curves[2].value(step), 0.0, 1e-9) << "at key " << step;
        const MEulerRotation filtered(curves[0].value(step), curves[1].value(step), curves[2].value(step));
        EXPECT_TRUE(filtered.asMatrix().isEquivalent(rotations[step], 1e-9)) << "at key " << step;
    }
    ASSERT_TRUE(run("undo"));
    EXPECT_NEAR(std::fabs(curves[0].value(20)), M_PI, 1e-9);
}

// A rotation curve filtered without its transform's other two only loses its whole-turn jumps.
TEST_F(AnimCurveTest, TheEulerFilterUnwrapsALoneRotationCurve) {
    MFnAnimCurve curve;
    curve.create(MFnTransform(node_).findPlug("rotateY", true), MFnAnimCurve::kAnimCurveTA);
    const double keyed[] = {3.0, -3.0, 3.2, 9.5};
    for (int index = 0; index < 4; ++index)
        curve.addKey(MTime(index, MTime::kSeconds), keyed[index]);
    ASSERT_TRUE(run("filterCurve " + curve.name().str()));
    const double expected[] = {3.0, 2.0 * M_PI - 3.0, 3.2, 9.5 - 2.0 * M_PI};
    for (unsigned int index = 0; index < 4; ++index)
        EXPECT_NEAR(curve.value(index), expected[index], 1e-12) << "at key " << index;
}

TEST_F(AnimCurveTest, SetAttrRefusesAnAnimatedChannel) {
    keyTranslateX({{0.0, 1.0}});
    const std::string name = MFnDependencyNode(node_).name().str();
    const MStatus status = run("setAttr " + name + ".tx 4");
    ASSERT_FALSE(status);
    EXPECT_NE(status.errorString().str().find("connected"), std::string::npos);
}

} // namespace
