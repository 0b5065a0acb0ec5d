// Transform views of tool nodes: the core's metres with Y up against the scene's unit and up axis,
// world transforms through the host's parents, other times than the current one, and takes.

#include "AdaptorFixture.h"
#include "ProbeHost.h"

#include "adaptors/maya/undo/UndoManagement.h"

#include "sdk/ExtensionCode.h"

#include "kiv/util/CMesh.h"

#include <maya/MFnAnimCurve.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

#include <cstring>
#include <ostream>
#include <sstream>
#include <string>

namespace kiv::mrl::adaptor::maya::test {
namespace {

using Matrix = util::Matrix<double>;
using Vector = util::Vector3<double>;
using core::CoreNode;

std::string text(const Vector& vector) {
    std::ostringstream out;
    out << vector.x << " " << vector.y << " " << vector.z;
    return out.str();
}

class TransformSnapshotTest : public ProbeNodesFixture {
protected:
    // Each opens a view of the node at the time and hands it back before it returns.
    static Matrix world(CoreNode* node, double time) {
        CSnapshot* view = node->acquire(time);
        const Matrix matrix = view->getWorldTransform();
        node->release(static_cast<CoreNode::Snapshot*>(view));
        return matrix;
    }
    static Matrix local(CoreNode* node, double time) {
        CSnapshot* view = node->acquire(time);
        const Matrix matrix = view->getTransform();
        node->release(static_cast<CoreNode::Snapshot*>(view));
        return matrix;
    }
    static void setWorld(CoreNode* node, double time, const Matrix& matrix) {
        CSnapshot* view = node->acquire(time);
        view->setWorldTransform(matrix);
        node->release(static_cast<CoreNode::Snapshot*>(view));
    }

    // The body scaled by 2, turned and moved, in centimetres and radians.
    void placeBody() {
        runOk("setAttr " + transformOf("body") + ".s 2 2 2; setAttr " + transformOf("body") +
              ".r 0 0.5 0; setAttr " + transformOf("body") + ".t 50 20 0");
    }
};

struct RootCase {
    std::string name;
    bool zUp;
    Vector host;
    Vector core;
};

void PrintTo(const RootCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class RootConversionTest : public TransformSnapshotTest, public testing::WithParamInterface<RootCase> {};

// A node directly under the scene's root is converted from centimetres and the scene's up axis into
// metres with Y up, and back.
TEST_P(RootConversionTest, ANodeAtTheRootIsSeenInMetresWithYUp) {
    if (GetParam().zUp) {
        MGlobal::setZAxisUp();
    }
    runOk("setAttr " + transformOf("body") + ".translate " + text(GetParam().host));
    EXPECT_TRUE(matricesNear(world(body, now()), local(body, now()), 0));
    const Vector seen = local(body, now()).getTranslation();
    EXPECT_NEAR((seen - GetParam().core).getLength(), 0, 1e-12) << text(seen);
    runOk("setAttr " + transformOf("body") + ".translate 0 0 0");
    setWorld(body, now(), placement(0, {0, 1, 0}, GetParam().core));
    EXPECT_EQ(resultOf("getAttr " + transformOf("body") + ".translate"), text(GetParam().host));
}

INSTANTIATE_TEST_SUITE_P(UpAxes, RootConversionTest,
                         testing::Values(RootCase{"YUp", false, {100, 200, 300}, {1, 2, 3}},
                                         RootCase{"ZUp", true, {100, 200, 300}, {1, 3, -2}},
                                         RootCase{"ZUpWritten", true, {100, -300, 200}, {1, 2, 3}}),
                         [](const testing::TestParamInfo<RootCase>& info) { return info.param.name; });

TEST_F(TransformSnapshotTest, AChangeOfTheUpAxisCountsFromTheNextCall) {
    runOk("setAttr " + transformOf("body") + ".translate 100 200 300");
    CSnapshot* view = body->acquire(now());
    EXPECT_EQ(text(view->getTransform().getTranslation()), "1 2 3");
    MGlobal::setZAxisUp();
    EXPECT_EQ(text(view->getTransform().getTranslation()), "1 3 -2");
    body->release(static_cast<CoreNode::Snapshot*>(view));
}

struct WorldCase {
    std::string name;
    bool duringTake;
};

void PrintTo(const WorldCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class WorldTransformTest : public TransformSnapshotTest, public testing::WithParamInterface<WorldCase> {};

// Below a parent scaled by 2, turned and moved, a world transform written reads back unchanged, from
// the host outside a take and from the recording cache during one; the local transform leaves the
// parent out. A take bakes the written pose into keys that give the same world transform.
TEST_P(WorldTransformTest, AWorldTransformWrittenBelowAScaledParentReadsBack) {
    placeBody();
    runOk("currentTime 1");
    double time = 1;
    if (GetParam().duringTake) {
        startTake();
        time = 1.5;
    }
    const Matrix written = placement(40, {0, 0, 1}, {0.3, 1.2, -0.5});
    setWorld(marker, time, written);
    EXPECT_TRUE(matricesNear(world(marker, time), written, 1e-12));
    EXPECT_FALSE(matricesNear(local(marker, time), written, 1e-3));
    EXPECT_TRUE(matricesNear(world(body, time) * local(marker, time), written, 1e-12));
    if (GetParam().duringTake) {
        EXPECT_FALSE(matricesNear(world(marker, now()), written, 1e-3)) << "the host keeps the take's start";
        stopTake();
        EXPECT_TRUE(matricesNear(world(marker, time), written, 1e-12));
    }
}

INSTANTIATE_TEST_SUITE_P(Takes, WorldTransformTest,
                         testing::Values(WorldCase{"OutsideATake", false}, WorldCase{"DuringATake", true}),
                         [](const testing::TestParamInfo<WorldCase>& info) { return info.param.name; });

// A view at another time reads that time's animation; writing through it outside a take sets the
// host's unkeyed values, without keys.
TEST_F(TransformSnapshotTest, AViewAtAnotherTimeReadsThatTimesAnimation) {
    MFnAnimCurve curve;
    curve.create(MFnDependencyNode(body->getPath().transform()).findPlug("tx"), MFnAnimCurve::kAnimCurveTL);
    curve.addKey(MTime(0.0, MTime::kSeconds), 0);
    curve.addKey(MTime(2.0, MTime::kSeconds), 200);
    runOk("currentTime 0");
    EXPECT_EQ(text(local(body, 1.5).getTranslation()), "1.5 0 0");
    setWorld(body, 1.5, placement(0, {0, 1, 0}, {1.5, 3, 0}));
    EXPECT_EQ(resultOf("getAttr " + transformOf("body") + ".ty"), "300");
    EXPECT_EQ(resultOf("keyframe -query " + transformOf("body") + ".tx"), "0 0 2 200");
}

// A write made in the bracket of a user's edit outside a take belongs to the edit: the edit's one
// host entry takes it back and puts it again. A write outside any bracket keeps nothing for undo.
TEST_F(TransformSnapshotTest, AWriteInAUsersEditIsUndoneAndRedoneWithTheEdit) {
    placeBody();
    const std::string matrix = "getAttr " + transformOf("body") + ".matrix";
    const std::size_t units = UndoManagement::instance()->unitCount();
    setWorld(body, now(), placement(10, {0, 1, 0}, {1, 2, 3}));
    EXPECT_EQ(UndoManagement::instance()->unitCount(), units);
    const std::string moved = resultOf(matrix);
    hostEntries.clear();

    adaptor().beginUndo("edit");
    setWorld(body, now() + 1, placement(40, {1, 0, 0}, {-1, 0, 2}));
    setWorld(marker, now(), placement(0, {0, 1, 0}, {0, 1, 0}));
    adaptor().acceptUndo();
    const std::string edited = resultOf(matrix);
    EXPECT_TRUE(matricesNear(world(body, now()), placement(40, {1, 0, 0}, {-1, 0, 2}), 1e-12));
    EXPECT_EQ(hostEntries.size(), 1u);
    runOk("undo");
    EXPECT_EQ(resultOf(matrix), moved);
    EXPECT_EQ(resultOf("getAttr " + transformOf("marker") + ".translate"), "0 0 0");
    runOk("redo");
    EXPECT_EQ(resultOf(matrix), edited);
    EXPECT_TRUE(matricesNear(world(marker, now()), placement(0, {0, 1, 0}, {0, 1, 0}), 1e-12));
}

// Below an ancestor scaled to nothing no local transform gives the world transform asked for: the
// node stays where it is rather than taking a matrix of zeros.
TEST_F(TransformSnapshotTest, BelowAnAncestorWithoutVolumeAWorldWriteLeavesTheNodeAlone) {
    runOk("setAttr " + transformOf("marker") + ".translate 5 6 7; setAttr " + transformOf("marker") +
          ".rotate 0.1 0.2 0.3");
    runOk("setAttr " + transformOf("body") + ".sy 0");
    const std::string before = resultOf("getAttr " + transformOf("marker") + ".matrix");
    setWorld(marker, now(), placement(30, {0, 1, 0}, {1, 2, 3}));
    EXPECT_EQ(resultOf("getAttr " + transformOf("marker") + ".matrix"), before);
}

// Each world write goes through the parent and the group above it as they are now: moved, flattened
// to nothing and restored in between, the same world transform is written afresh each time, and not
// at all while flat.
TEST_F(TransformSnapshotTest, AWorldWriteFollowsEachChangeOfTheParent) {
    const std::string body = transformOf("body");
    runOk("createNode transform -n rig; setAttr rig.t 100 0 0; setAttr rig.s 2 2 2; parent -r " + body +
          " rig");
    const Matrix written = placement(40, {0, 0, 1}, {0.3, 1.2, -0.5});
    const std::string parentChanges[] = {"setAttr " + body + ".s 2 2 2; setAttr " + body + ".r 0 0.5 0",
                                         "setAttr rig.r 0 0 0.3",
                                         "setAttr " + body + ".t -30 5 10; setAttr " + body + ".r 0.2 0 0",
                                         "setAttr " + body + ".sy 0", "setAttr " + body + ".s 3 3 3"};
    for (const std::string& change : parentChanges) {
        runOk(change);
        const std::string before = resultOf("getAttr " + transformOf("marker") + ".matrix");
        setWorld(marker, now(), written);
        if (resultOf("getAttr " + body + ".sy") == "0") {
            EXPECT_EQ(resultOf("getAttr " + transformOf("marker") + ".matrix"), before) << change;
        } else {
            EXPECT_TRUE(matricesNear(world(marker, now()), written, 1e-12)) << change;
        }
    }
}

// The node lent while walking the hierarchy reads what the tool's own node reads, also the cached
// values of a take.
TEST_F(TransformSnapshotTest, ALentNodeOfAToolsNodeReadsTheSameValues) {
    placeBody();
    startTake();
    const double time = now() + 0.25;
    const Matrix written = placement(-70, {1, 0, 0}, {2, 0, 1});
    setWorld(marker, time, written);
    CNode* lent = body->acquireChild(0);
    ASSERT_NE(lent, nullptr);
    auto* lentMarker = static_cast<CMayaNode*>(lent);
    EXPECT_TRUE(lentMarker->isSnapshot());
    EXPECT_TRUE(matricesNear(world(lentMarker, time), written, 1e-12));
    EXPECT_TRUE(matricesNear(local(lentMarker, time), local(marker, time), 0));
    body->release(lent);
    stopTake();
}

// A node its tool keeps out of recorded animation is written into the host at once during a take.
TEST_F(TransformSnapshotTest, DuringATakeANodeKeptOutOfTheAnimationIsWrittenAtOnce) {
    marker->execute(ExtensionCode::SkipAnimation, nullptr);
    startTake();
    const std::size_t units = UndoManagement::instance()->unitCount();
    setWorld(marker, now() + 0.5, placement(0, {0, 1, 0}, {0.25, 0, 0}));
    EXPECT_EQ(resultOf("getAttr " + transformOf("marker") + ".tx"), "25");
    EXPECT_EQ(UndoManagement::instance()->unitCount(), units);
    EXPECT_FALSE(marker->isCacheActive());
    stopTake();
    EXPECT_EQ(resultOf("keyframe -query " + transformOf("marker") + ".tx"), "");
}

// A hierarchy edit between two reads of the marker's world transform, with "@" standing for the
// body's transform: the scene it starts from and the edit.
struct AncestryCase {
    std::string name;
    std::string setup;
    std::string edit;
};

void PrintTo(const AncestryCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class HierarchyEditTest : public TransformSnapshotTest, public testing::WithParamInterface<AncestryCase> {
protected:
    std::string filled(std::string line) const {
        for (std::size_t at = line.find('@'); at != std::string::npos; at = line.find('@')) {
            line.replace(at, 1, transformOf("body"));
        }
        return line;
    }
};

// The transforms above a node are kept between reads: every edit of the hierarchy above it, by a
// command, its undo or its redo, shows in the next read, which agrees with a node that never read.
TEST_P(HierarchyEditTest, TheNextReadSeesTheEditedHierarchy) {
    placeBody();
    runOk("createNode transform -n rig; setAttr rig.t 100 0 0; setAttr rig.s 2 2 2; createNode transform -n "
          "top; "
          "setAttr top.t 0 50 0; setAttr top.r 0 0 0.5");
    runOk(filled(GetParam().setup));
    const Matrix before = world(marker, now());
    runOk(filled(GetParam().edit));
    CNode* fresh = body->acquireChild(0);
    ASSERT_NE(fresh, nullptr);
    const Matrix expected = world(static_cast<CoreNode*>(fresh), now());
    body->release(fresh);
    EXPECT_FALSE(matricesNear(expected, before, 1e-6)) << "the edit moves the marker in the world";
    EXPECT_TRUE(matricesNear(world(marker, now()), expected, 0));
    setWorld(marker, now(), before);
    EXPECT_TRUE(matricesNear(world(marker, now()), before, 1e-9));
}

INSTANTIATE_TEST_SUITE_P(Edits, HierarchyEditTest,
                         testing::Values(AncestryCase{"ParentedBelowAGroup", "", "parent -r @ rig"},
                                         AncestryCase{"ParentingUndone", "parent -r @ rig", "undo"},
                                         AncestryCase{"ParentingRedone", "parent -r @ rig; undo", "redo"},
                                         AncestryCase{"MovedToTheTop", "parent -r @ rig", "parent -w -r @"},
                                         AncestryCase{"AnAncestorReparented", "parent -r @ rig",
                                                      "parent -r rig top"},
                                         AncestryCase{"AnAncestorsReparentingUndone",
                                                      "parent -r @ rig; parent -r rig top", "undo"}),
                         [](const testing::TestParamInfo<AncestryCase>& info) { return info.param.name; });

// An ancestor's tool node that gives up its tool no longer answers for the ancestor: during a take
// the marker's world transform is read through the host's pose of the body, not the body's cache.
TEST_F(TransformSnapshotTest, AnAncestorsNodeGivenUpDuringATakeAnswersNoLonger) {
    placeBody();
    startTake();
    const double time = now() + 0.25;
    setWorld(body, time, placement(30, {0, 1, 0}, {4, 0, 0}));
    const Matrix throughCache = world(marker, time);
    const Matrix hostBody = world(static_cast<CoreNode*>(body), now());
    body->removeOwnership();
    const Matrix throughHost = world(marker, time);
    EXPECT_FALSE(matricesNear(throughHost, throughCache, 1e-6));
    EXPECT_TRUE(matricesNear(throughHost, hostBody * local(marker, time), 1e-12));
    stopTake();
    body->destroyMe();
}

// A tool's object deleted and brought back by undo while a take runs: a node below it reads through
// the tool's node again, which answers from its cache, not the host's pose.
TEST_F(TransformSnapshotTest, AToolsObjectBackByUndoAnswersAgainForTheNodesBelow) {
    placeBody();
    startTake();
    const double time = now() + 0.25;
    setWorld(marker, time, placement(30, {0, 1, 0}, {4, 0, 0}));
    kiv::mrl::test::ProbeHost toolless;
    CoreNode* kid = static_cast<CoreNode*>(adaptor().createHelper(&toolless, "kid", marker, util::CMesh(), nullptr));
    const Matrix throughCache = world(kid, time);
    runOk("delete " + std::string(marker->getPath().fullPathName().asChar()));
    const Matrix throughHost = world(kid, time);
    runOk("undo");
    EXPECT_FALSE(matricesNear(throughHost, throughCache, 1e-6));
    EXPECT_TRUE(matricesNear(world(kid, time), throughCache, 0));
    stopTake();
    kid->destroyMe();
}

// A helper made during a take is keyed in the host at once, frame by frame, and read back the frame
// after: what it reads must be what the host's curves give, to the bit, whichever key or time.
class HelperKeyedDuringATakeTest : public TransformSnapshotTest {
protected:
    void SetUp() override {
        TransformSnapshotTest::SetUp();
        placeBody();
        startTake();
        start = now();
        helper =
            static_cast<CMayaNode*>(adaptor().createHelper(&toolless, "late", body, util::CMesh(), nullptr));
    }
    void TearDown() override {
        if (adaptor().isRecording()) {
            stopTake();
        }
        helper->destroyMe();
        TransformSnapshotTest::TearDown();
    }

    // The pose turned by the degrees about a slanted axis, at a place of its own.
    void write(CoreNode* node, double time, double degrees) {
        setWorld(node, start + time, placement(degrees, {1, 2, 3}, {degrees / 10, 1, -degrees / 20}));
    }
    // A node lent by the body on the helper's transform, for the body to release.
    CMayaNode* lentOnTheHelpersTransform() const {
        for (int index = 0;; ++index) {
            auto* child = static_cast<CMayaNode*>(body->acquireChild(index));
            if (!child || child->getPath().transform() == helper->getPath().transform()) {
                return child;
            }
            body->release(child);
        }
    }
    Matrix hostsPose(double time) const {
        return CMayaNode::getTransformation(MFnTransform(helper->getPath().transform()), start + time);
    }
    // Whether the helper's local transform at the time has the host's bits.
    testing::AssertionResult readsTheHostsPose(double time) const {
        const Matrix read = helper->getTransformation(start + time);
        const Matrix host =
            CMayaNode::getTransformation(MFnTransform(helper->getPath().transform()), start + time);
        if (std::memcmp(read.m, host.m, sizeof read.m) == 0) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "at " << time << " reads " << text(read.getTranslation())
                                           << " where the host gives " << text(host.getTranslation());
    }

    kiv::mrl::test::ProbeHost toolless;
    double start = 0;
    CMayaNode* helper = nullptr;
};

// At a key, after the last key, between keys, and after a key that has later ones.
TEST_F(HelperKeyedDuringATakeTest, ReadsTheHostsCurvesAtEveryTime) {
    write(helper, 0.25, 30);
    write(helper, 0.5, 80);
    for (const double time : {0.5, 0.75, 0.375, 0.25}) {
        EXPECT_TRUE(readsTheHostsPose(time));
    }
    write(helper, 0.3, -40);
    for (const double time : {0.3, 0.4, 0.75, 0.5, 0.25}) {
        EXPECT_TRUE(readsTheHostsPose(time));
    }
}

// Another node on the helper's transform keys it over: the helper reads that key.
TEST_F(HelperKeyedDuringATakeTest, ReadsWhatANodeLentOnItsTransformWrote) {
    write(helper, 0.5, 30);
    EXPECT_TRUE(readsTheHostsPose(0.5));
    CMayaNode* lent = lentOnTheHelpersTransform();
    ASSERT_NE(lent, nullptr);
    write(lent, 0.5, 80);
    body->release(lent);
    EXPECT_TRUE(readsTheHostsPose(0.5));
    EXPECT_TRUE(readsTheHostsPose(0.75));
}

// A node that joins the registry on a transform a chain was walked through answers for it from then
// on: here with a key it holds back in a run, which the host's curves have not got yet.
TEST_F(HelperKeyedDuringATakeTest, ANodeClaimingAWalkedTransformAnswersForIt) {
    write(helper, 0.25, 30);
    helper->removeOwnership();
    CMayaNode* lent = lentOnTheHelpersTransform();
    ASSERT_NE(lent, nullptr);
    const Matrix before = local(lent, start + 0.5);
    CoreNode* claimed = helper->claimOwnership(&toolless, "again");
    ASSERT_NE(claimed, nullptr);
    adaptor().beginResimulationRun();
    write(claimed, 0.5, 80);
    const Matrix read = local(lent, start + 0.5);
    adaptor().endResimulationRun();
    EXPECT_FALSE(matricesNear(read, before, 1e-6)) << "the new key moves the helper";
    EXPECT_TRUE(matricesNear(read, hostsPose(0.5), 0));
    body->release(lent);
    claimed->destroyMe();
}

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
