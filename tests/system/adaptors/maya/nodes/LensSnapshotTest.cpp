// The lens of a tool's camera: field of view against focal length, focus distance in metres,
// keys on animated channels and undoable plain values elsewhere, and values that have no lens.

#include "AdaptorFixture.h"

#include "adaptors/maya/nodes/CMayaSnapshotLens.h"

#include <maya/MAnimUtil.h>
#include <maya/MCommandMessage.h>
#include <maya/MFnAnimCurve.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MObjectArray.h>
#include <standin/Node.h>

#include <cmath>
#include <limits>
#include <locale>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {
namespace {

using core::CoreNode;

// Writes decimal commas, as a user's locale may.
class CommaNumbers : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
};

class LensSnapshotTest : public ProbeNodesFixture {
protected:
    void SetUp() override {
        ProbeNodesFixture::SetUp();
        camera = tool + "_body";
        runOk("setAttr " + camera + ".horizontalFilmAperture 1.417");
        setAttrCallback = MCommandMessage::addCommandCallback(
            [](const MString& line, void* lines) {
                if (line.str().rfind("setAttr", 0) == 0) {
                    static_cast<std::vector<std::string>*>(lines)->push_back(line.str());
                }
            },
            &setAttrLines);
    }

    void TearDown() override {
        MMessage::removeCallback(setAttrCallback);
        ProbeNodesFixture::TearDown();
    }

    // A view of the body's lens at the time, handed back when the use is done.
    template <typename Use> void withLens(double time, Use use) {
        CoreNode::Snapshot_Lens* lens = body->acquireLens(time);
        ASSERT_NE(lens, nullptr);
        use(*lens);
        body->release(lens);
    }

    MPlug lensPlug(const char* channel) const {
        return MFnDependencyNode(body->getPath().node()).findPlug(channel);
    }

    // The channel's own value, which a curve driving it leaves alone.
    double storedValue(const char* channel) const {
        const standin::Node& shape = *body->getPath().standinNode();
        return std::get<double>(shape.value(*shape.findAttribute(channel)));
    }

    MFnAnimCurve animate(const char* channel) {
        MFnAnimCurve curve;
        curve.create(lensPlug(channel), MFnAnimCurve::kAnimCurveTU);
        curve.addKey(MTime(0.0, MTime::kSeconds), 1.0);
        return curve;
    }

    std::string camera;
    std::vector<std::string> setAttrLines;
    MCallbackId setAttrCallback = 0;
};

TEST_F(LensSnapshotTest, AFieldOfViewBecomesTheFocalLengthThatGivesItBack) {
    withLens(0, [](CoreNode::Snapshot_Lens& lens) { lens.setFov(54.43); });
    EXPECT_NEAR(std::stod(resultOf("getAttr " + camera + ".fl")), 34.994, 1e-3);
    withLens(0, [](CoreNode::Snapshot_Lens& lens) {
        EXPECT_NEAR(lens.getFov(), 54.43, 1e-3);
        lens.setFovType(3);
        EXPECT_EQ(lens.getFovType(), 0);
        EXPECT_EQ(lens.getPerspective(), util::Matrix<double>());
        EXPECT_EQ(lens.getTime(), 0);
    });
    EXPECT_EQ(nodeOf(tool, "marker")->acquireLens(0), nullptr);
}

// Without a curve the focal length is set by one script line the host can undo, its number written
// with a point and every digit whatever the locale, so the value the host reads is the one computed.
TEST_F(LensSnapshotTest, WithoutACurveTheFocalLengthIsOneUndoableSetAttr) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    withLens(2, [](CoreNode::Snapshot_Lens& lens) { lens.setFov(54.43); });
    std::locale::global(previous);
    ASSERT_EQ(setAttrLines.size(), 1u);
    const std::string written = setAttrLines.front();
    EXPECT_EQ(written.rfind("setAttr " + body->getPath().fullPathName().str() + ".fl 34.99", 0), 0u)
        << written;
    EXPECT_EQ(written.find(','), std::string::npos) << written;
    const float focalLength = CMayaNode::CMayaSnapshot_Lens::FOVtoFocalLength(body->getPath(), 54.43F);
    EXPECT_EQ(storedValue("fl"), static_cast<double>(focalLength));
    EXPECT_FALSE(MAnimUtil::isAnimated(lensPlug("fl")));
    runOk("undo");
    EXPECT_EQ(resultOf("getAttr " + camera + ".fl"), "35");
}

// In the bracket of a user's edit outside a take the plain values are part of the edit: one host
// entry takes both back and puts them again.
TEST_F(LensSnapshotTest, InAUsersEditThePlainValuesAreUndoneWithTheEdit) {
    const double focusBefore = storedValue("fd");
    hostEntries.clear();
    adaptor().beginUndo("edit");
    withLens(2, [](CoreNode::Snapshot_Lens& lens) {
        lens.setFov(54.43);
        lens.setTargetDistance(7.5);
    });
    adaptor().acceptUndo();
    const double focusSet = storedValue("fd");
    EXPECT_NE(focusSet, focusBefore);
    EXPECT_EQ(hostEntries.size(), 1u);
    EXPECT_NEAR(storedValue("fl"), 34.994, 1e-3);
    runOk("undo");
    EXPECT_EQ(storedValue("fl"), 35);
    EXPECT_EQ(storedValue("fd"), focusBefore);
    runOk("redo");
    EXPECT_NEAR(storedValue("fl"), 34.994, 1e-3);
    EXPECT_EQ(storedValue("fd"), focusSet);
    EXPECT_FALSE(MAnimUtil::isAnimated(lensPlug("fd")));
}

// On an animated channel, as during a take, the value becomes a key at the view's time and the
// channel's own value stays.
TEST_F(LensSnapshotTest, OnACurveTheValueIsAKeyAtTheViewsTime) {
    MFnAnimCurve focal = animate("fl");
    MFnAnimCurve focus = animate("fd");
    withLens(2, [](CoreNode::Snapshot_Lens& lens) {
        lens.setFov(54.43);
        lens.setTargetDistance(7.5);
    });
    ASSERT_EQ(focal.numKeys(), 2u);
    EXPECT_EQ(focal.time(1).as(MTime::kSeconds), 2);
    EXPECT_NEAR(focal.value(1), 34.994, 1e-3);
    ASSERT_EQ(focus.numKeys(), 2u);
    EXPECT_EQ(focus.value(1), 750) << "7.5 m in the internal centimetres";
    EXPECT_EQ(storedValue("fl"), 35);
    EXPECT_EQ(storedValue("fd"), 5);
    EXPECT_TRUE(setAttrLines.empty());
}

struct UnitCase {
    std::string unit;
    double shown;
    bool animated;
};

void PrintTo(const UnitCase& testCase, std::ostream* stream) {
    *stream << testCase.unit << (testCase.animated ? " keyed" : " set");
}

class FocusDistanceTest : public LensSnapshotTest, public testing::WithParamInterface<UnitCase> {};

// The focus distance is given and read in metres, like the core's world, whether it is keyed or set,
// and the user sees it in the unit chosen: a tool focusing 2.5 m away focuses on what stands there.
TEST_P(FocusDistanceTest, AWrittenDistanceIsInMetresWhateverTheUsersUnit) {
    runOk("currentUnit -linear " + GetParam().unit);
    if (GetParam().animated) {
        animate("fd");
    }
    withLens(1, [](CoreNode::Snapshot_Lens& lens) { lens.setTargetDistance(2.5); });
    withLens(1, [](CoreNode::Snapshot_Lens& lens) { EXPECT_DOUBLE_EQ(lens.getTargetDistance(), 2.5); });
    double internal = 0;
    lensPlug("fd").getValue(internal, MDGContext(MTime(1.0, MTime::kSeconds)));
    EXPECT_DOUBLE_EQ(internal, 250);
    EXPECT_DOUBLE_EQ(std::stod(resultOf("getAttr " + camera + ".fd -time 1")), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Units, FocusDistanceTest,
                         testing::Values(UnitCase{"cm", 250, false}, UnitCase{"m", 2.5, false},
                                         UnitCase{"m", 2.5, true}, UnitCase{"mm", 2500, false},
                                         UnitCase{"in", 250 / 2.54, true}),
                         [](const testing::TestParamInfo<UnitCase>& info) {
                             return info.param.unit + (info.param.animated ? "Keyed" : "Set");
                         });

// A distance set in the lens before the tool reads it: 120 in the user's inches is 3.048 m.
TEST_F(LensSnapshotTest, ADistanceTheUserSetReadsInMetres) {
    runOk("currentUnit -linear in; setAttr " + camera + ".fd 120");
    withLens(0, [](CoreNode::Snapshot_Lens& lens) { EXPECT_DOUBLE_EQ(lens.getTargetDistance(), 3.048); });
}

struct NoLensCase {
    std::string name;
    double fov;
    double aperture;
};

void PrintTo(const NoLensCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class NoLensTest : public LensSnapshotTest, public testing::WithParamInterface<NoLensCase> {};

// A field of view that no positive, finite focal length gives writes nothing, keyed or not.
TEST_P(NoLensTest, AFieldOfViewWithoutALensWritesNothing) {
    runOk("setAttr " + camera + ".horizontalFilmAperture " + std::to_string(GetParam().aperture));
    setAttrLines.clear();
    for (const bool animated : {false, true}) {
        if (animated) {
            animate("fl");
        }
        withLens(3, [](CoreNode::Snapshot_Lens& lens) { lens.setFov(GetParam().fov); });
        EXPECT_TRUE(setAttrLines.empty());
        EXPECT_EQ(storedValue("fl"), 35);
        MObjectArray curves;
        EXPECT_EQ(MAnimUtil::findAnimation(lensPlug("fl"), curves) ? MFnAnimCurve(curves[0]).numKeys() : 0u,
                  animated ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, NoLensTest,
    testing::Values(NoLensCase{"None", 0, 1.417}, NoLensCase{"HalfATurn", 180, 1.417},
                    NoLensCase{"BeyondHalfATurn", 200, 1.417}, NoLensCase{"Negative", -30, 1.417},
                    NoLensCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 1.417},
                    NoLensCase{"Infinite", std::numeric_limits<double>::infinity(), 1.417},
                    NoLensCase{"NoFilmAperture", 54.43, 0}),
    [](const testing::TestParamInfo<NoLensCase>& info) { return info.param.name; });

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
