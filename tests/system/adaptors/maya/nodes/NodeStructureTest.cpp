// Deleting, reparenting and cloning tool nodes as undo steps, and the host's own deletes of tool nodes.

#include "AdaptorFixture.h"
#include "ToolTreeShape.h"

#include "adaptors/maya/UtilityCallbacks.h"
#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/undo/UndoManagement.h"

#include "runtime/CoreImplementation.h"
#include "sdk/ExtensionCode.h"

#include <maya/MAnimUtil.h>
#include <maya/MCommandMessage.h>
#include <maya/MDGModifier.h>
#include <maya/MDGMessage.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MPlugArray.h>
#include <standin/UndoQueue.h>

#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {
namespace {

using core::CoreNode;

UtilityManager& utilities() {
    return *UtilityManager::instance();
}

std::string toolTree() {
    return core::test::toolTreeShape(*core::CoreImplementation::instance()->getRoot());
}

// The labels of the brackets on the undo stack, oldest first, each once.
std::vector<std::string> bracketLabels() {
    std::vector<std::string> labels;
    for (const UndoManagement::UndoUnit* unit : UndoManagement::instance()->getUnits()) {
        if (labels.empty() || labels.back() != unit->bracketLabel) {
            labels.push_back(unit->bracketLabel);
        }
    }
    return labels;
}

// The bracket of the test's own that a deletion needs to be undoable.
template <typename Step> void inBracket(Step step) {
    AdaptorFixture::adaptor().beginUndo("test");
    step();
    AdaptorFixture::adaptor().acceptUndo();
}

class NodeDeletionTest : public ProbeNodesFixture {
protected:
    void SetUp() override {
        ProbeNodesFixture::SetUp();
        body->setCallback(&events);
    }

    NodeEventLog events;
};

TEST_F(NodeDeletionTest, ADeletionOfTheHostObjectTakesItsSubtreeAndUndoBringsItBack) {
    inBracket([this] { body->deleteMe(true); });
    EXPECT_EQ(resultOf("ls -type transform"), "");
    EXPECT_EQ(adaptor().getRegisteredNodes(), std::vector<CMayaNode*>{marker});
    EXPECT_TRUE(body->hasDeletedMark());
    EXPECT_TRUE(marker->removalExpected);
    runOk("undo");
    EXPECT_EQ(resultOf("ls -long -type transform"),
              "|" + transformOf("body") + " |" + transformOf("body") + "|" + transformOf("marker"));
    EXPECT_EQ(adaptor().getRegisteredNodes(), (std::vector<CMayaNode*>{marker, body}));
    EXPECT_FALSE(body->hasDeletedMark());
    runOk("redo");
    EXPECT_EQ(resultOf("ls -type transform"), "");
    EXPECT_EQ(events.events, (std::vector<std::string>{"delete body", "create body", "delete body"}));
}

// Each deletion marks the tool's nodes listed since the one before: a node the tool made meanwhile,
// and one whose deletion was undone, which comes back unmarked.
TEST_F(NodeDeletionTest, EachDeletionMarksTheToolsNodesListedSinceTheLastOne) {
    runOk("createNode transform -n spare; createNode transform -n extra");
    inBracket([this] { marker->deleteMe(true); });
    EXPECT_TRUE(body->removalExpected);
    auto* spare = new CMayaNode(body->getOwner(), "spare", nullptr, pathNamed("spare"));
    auto* extra = new CMayaNode(body->getOwner(), "extra", nullptr, pathNamed("extra"));
    inBracket([spare] { spare->deleteMe(true); });
    EXPECT_TRUE(extra->removalExpected);
    runOk("undo");
    EXPECT_FALSE(spare->removalExpected);
    inBracket([extra] { extra->deleteMe(true); });
    EXPECT_TRUE(spare->removalExpected);
    EXPECT_TRUE(body->removalExpected);
}

TEST_F(NodeDeletionTest, ADeletionOfTheNodeAloneKeepsTheHostObject) {
    inBracket([this] { body->deleteMe(false); });
    EXPECT_EQ(resultOf("ls -type transform"), transformOf("body") + " " + transformOf("marker"));
    EXPECT_EQ(adaptor().getNode(body->getPath()), nullptr);
    EXPECT_TRUE(body->hasDeletedMark());
    runOk("undo");
    EXPECT_EQ(adaptor().getNode(body->getPath()), body);
    EXPECT_FALSE(body->hasDeletedMark());
    EXPECT_EQ(events.events, (std::vector<std::string>{"delete body", "create body"}));
}

TEST_F(NodeDeletionTest, OutsideABracketOnlyTheNodeObjectGoes) {
    const std::size_t units = UndoManagement::instance()->unitCount();
    marker->deleteMe(true);
    EXPECT_EQ(adaptor().getRegisteredNodes(), std::vector<CMayaNode*>{body});
    EXPECT_EQ(resultOf("ls -type transform"), transformOf("body") + " " + transformOf("marker"));
    EXPECT_EQ(UndoManagement::instance()->unitCount(), units);
}

// A node deleted while a take holds its channels' connections in the cache, the deletion in the
// take's first bracket or in one of its own.
struct TakeDeletionCase {
    std::string name;
    bool ownBracket;
};

void PrintTo(const TakeDeletionCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class TakeDeletionTest : public NodeDeletionTest, public testing::WithParamInterface<TakeDeletionCase> {
protected:
    void startTakeAndDeleteMarker() {
        const auto start = [this] { marker->initCache(now()); };
        const auto deletion = [this] { marker->deleteMe(true); };
        if (GetParam().ownBracket) {
            inBracket(start);
            inBracket(deletion);
        } else {
            inBracket([&] {
                start();
                deletion();
            });
        }
    }
};

// The curves the take cut off go with the node as the host's delete takes a connected node's, so a
// new node of that name gets the names they had; undo brings them back with the node, still cut off
// while the take's start stands, and redo takes them again.
TEST_P(TakeDeletionTest, TheNodesCurvesGoWithItAndComeBackWithItsUndo) {
    marker->createAnimations();
    const std::string curves = resultOf("ls -type animCurve");
    const std::string translateX = transformOf("marker") + "_translateX";
    ASSERT_NE(curves.find(translateX), std::string::npos) << curves;
    const MPlug markerX = MFnDependencyNode(marker->getPath().transform()).findPlug("tx");
    startTakeAndDeleteMarker();
    EXPECT_EQ(resultOf("ls -type animCurve"), "");
    runOk("undo");
    EXPECT_EQ(resultOf("ls -type animCurve"), curves);
    EXPECT_EQ(resultOf("ls -type transform"), transformOf("body") + " " + transformOf("marker"));
    EXPECT_EQ(MAnimUtil::isAnimated(markerX), !GetParam().ownBracket);
    runOk("redo");
    EXPECT_EQ(resultOf("ls -type animCurve"), "");
    runOk("createNode transform -n " + transformOf("marker") + "; setKeyframe " + transformOf("marker") + ".tx");
    EXPECT_EQ(resultOf("ls -type animCurve"), translateX);
}

INSTANTIATE_TEST_SUITE_P(Brackets, TakeDeletionTest,
                         testing::Values(TakeDeletionCase{"WithTheTakesStart", false},
                                         TakeDeletionCase{"OfItsOwn", true}),
                         [](const testing::TestParamInfo<TakeDeletionCase>& info) { return info.param.name; });

// A curve that also drives a node that stays is left to it.
TEST_F(NodeDeletionTest, ACurveDrivingAlsoANodeThatStaysIsKept) {
    marker->createAnimations();
    const std::string translateX = transformOf("marker") + "_translateX";
    MPlugArray driving;
    MFnDependencyNode(marker->getPath().transform()).findPlug("tx").connectedTo(driving, true, false);
    ASSERT_EQ(driving.length(), 1U);
    MDGModifier alsoBody;
    alsoBody.connect(driving[0], MFnDependencyNode(body->getPath().transform()).findPlug("tx"));
    alsoBody.doIt();
    inBracket([this] {
        marker->initCache(now());
        marker->deleteMe(true);
    });
    EXPECT_EQ(resultOf("ls -type animCurve"), translateX);
}

// The marker stands below the body, which is moved and scaled; every move keeps its place in the world.
class ReparentingTest : public ProbeNodesFixture {
protected:
    void SetUp() override {
        ProbeNodesFixture::SetUp();
        runOk("setAttr " + transformOf("body") + ".t 10 0 0; setAttr " + transformOf("body") + ".s 2 2 2");
        runOk("setAttr " + transformOf("marker") + ".t 1 2 3");
        placed = worldOfMarker();
        entries = hostEntries.size();
    }

    std::string worldOfMarker() { return resultOf("getAttr " + transformOf("marker") + ".worldMatrix"); }
    std::string markerPath() { return pathNamed(transformOf("marker")).fullPathName().asChar(); }

    std::string placed;
    std::size_t entries = 0;
};

TEST_F(ReparentingTest, AMoveToTheTopAndBackIsAStepEachAndKeepsTheWorldPlace) {
    marker->setParent(nullptr);
    EXPECT_EQ(markerPath(), "|" + transformOf("marker"));
    EXPECT_EQ(worldOfMarker(), placed);
    const std::string toTop = bracketLabels().back();
    marker->setParent(body);
    EXPECT_EQ(markerPath(), "|" + transformOf("body") + "|" + transformOf("marker"));
    EXPECT_EQ(worldOfMarker(), placed);
    const std::string back = bracketLabels().back();
    ASSERT_EQ(toTop.rfind("SetParent #", 0), 0u);
    ASSERT_EQ(back.rfind("SetParent #", 0), 0u);
    EXPECT_EQ(std::stoi(back.substr(11)), std::stoi(toTop.substr(11)) + 1);
    EXPECT_EQ(hostEntries.size(), entries + 2);
    EXPECT_EQ(adaptor().armedParentAddedCallbacks(), 0u);
    EXPECT_EQ(adaptor().getParentCallbacks().size(), 2u);
    runOk("undo");
    EXPECT_EQ(markerPath(), "|" + transformOf("marker"));
    runOk("undo");
    EXPECT_EQ(markerPath(), "|" + transformOf("body") + "|" + transformOf("marker"));
    EXPECT_EQ(worldOfMarker(), placed);
}

TEST_F(ReparentingTest, AMoveToWhereTheNodeStandsRecordsNothing) {
    const std::size_t units = UndoManagement::instance()->unitCount();
    marker->setParent(body);
    body->setParent(nullptr);
    runOk("createNode transform -n gone");
    auto* vanished = new CMayaNode(marker->getOwner(), "gone", nullptr, pathNamed("gone"));
    runOk("delete gone");
    marker->setParent(vanished);
    EXPECT_EQ(UndoManagement::instance()->unitCount(), units);
    EXPECT_EQ(hostEntries.size(), entries);
    EXPECT_EQ(markerPath(), "|" + transformOf("body") + "|" + transformOf("marker"));
    vanished->destroyMe();
}

// A user's "rig" with the transforms "arm", "hand" below it and a cube "box" beside them, cloned as a
// node of the probe tool.
struct CloneCase {
    std::string name;
    bool keepChildren;
    bool belowTheBody;
    // The names of the copy's transforms, depth first.
    std::vector<std::string> copiedBelow;
};

void PrintTo(const CloneCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class NodeCloningTest : public ProbeNodesFixture, public testing::WithParamInterface<CloneCase> {
protected:
    void SetUp() override {
        ProbeNodesFixture::SetUp();
        runOk("createNode transform -n rig; createNode transform -n arm -p rig; createNode transform -n hand "
              "-p arm");
        runOk("polyCube -n box; parent box rig");
        rig = new CMayaNode(body->getOwner(), "rig", nullptr, pathNamed("rig"));
    }

    // The names of the transforms below the path, depth first.
    static std::vector<std::string> transformsBelow(const MDagPath& root) {
        std::vector<std::string> found;
        for (unsigned int child = 0; child < root.childCount(); ++child) {
            MDagPath path;
            MFnDagNode(root.child(child)).getPath(path);
            if (path.node().hasFn(MFn::kTransform)) {
                found.push_back(path.partialPathName().asChar());
                const std::vector<std::string> deeper = transformsBelow(path);
                found.insert(found.end(), deeper.begin(), deeper.end());
            }
        }
        return found;
    }

    CMayaNode* rig = nullptr;
};

TEST_P(NodeCloningTest, CopiesTheTransformAsANewNodeOfTheToolAndOneUndoTakesItBack) {
    const CloneCase& clone = GetParam();
    const std::string before = resultOf("ls -long");
    CMayaNode* copy = utilities().cloneNode(rig, clone.belowTheBody ? body : nullptr, clone.keepChildren);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getNodeName(), "rig_clone");
    EXPECT_EQ(copy->getOwner(), body->getOwner());
    EXPECT_EQ(adaptor().getNode(copy->getPath()), copy);
    const std::string above = clone.belowTheBody ? "|" + transformOf("body") : "";
    EXPECT_EQ(copy->getPath().fullPathName().asChar(), above + "|rig1");
    EXPECT_EQ(transformsBelow(copy->getPath()), clone.copiedBelow);
    EXPECT_EQ(hostEntries.size(), 2u);
    EXPECT_EQ(bracketLabels().back(), "clone");
    EXPECT_FALSE(utilities().isCloning());
    runOk("undo");
    EXPECT_EQ(resultOf("ls -long"), before);
    EXPECT_EQ(toolTree(), tool);
    // The next undo is the user's step before the clone: no part of the copy comes back with it.
    const std::string transforms = resultOf("ls -type transform");
    runOk("undo");
    EXPECT_EQ(resultOf("ls -type transform"), transforms);
}

INSTANTIATE_TEST_SUITE_P(
    Clones, NodeCloningTest,
    testing::Values(CloneCase{"WithoutChildrenOnlyShapesStay", false, false, {}},
                    CloneCase{"WithChildrenTheSubtreeIsCopied", true, false, {"arm1", "hand1", "box1"}},
                    CloneCase{"AParentGivenTakesTheCopy", false, true, {}}),
    [](const testing::TestParamInfo<CloneCase>& info) { return info.param.name; });

// The copy of a helper goes below the node given, and its node is a helper like the source.
TEST_F(ProbeNodesFixture, TheCloneExtensionCopiesWithChildrenBelowTheNodeGiven) {
    runOk("polyCube -n box; parent box " + transformOf("marker"));
    auto* copy = reinterpret_cast<CMayaNode*>(marker->execute(ExtensionCode::CloneNode, body));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getNodeName(), "marker_clone");
    EXPECT_EQ(std::string(copy->getPath().fullPathName().asChar()),
              "|" + transformOf("body") + "|" + transformOf("marker") + "1|" + tool + "_marker1");
    CoreNode::Snapshot_Helper* helper = copy->acquireHelper();
    EXPECT_NE(helper, nullptr);
    copy->release(helper);
    EXPECT_EQ(resultOf("ls -type mesh"), tool + "_marker boxShape " + tool + "_marker1 boxShape1");
}

// A node at the top of the scene has no parent to acquire: its copy stays at the top.
TEST_F(ProbeNodesFixture, ACloneOfANodeWithoutARegisteredParentStaysBesideIt) {
    runOk("createNode transform -n group; createNode transform -n rig -p group");
    auto* rig = new CMayaNode(body->getOwner(), "rig", nullptr, pathNamed("rig"));
    auto* copy = static_cast<CMayaNode*>(rig->clone(false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::string(copy->getPath().fullPathName().asChar()), "|group|rig1");
    auto* topCopy = static_cast<CMayaNode*>(body->clone(false));
    ASSERT_NE(topCopy, nullptr);
    EXPECT_EQ(std::string(topCopy->getPath().fullPathName().asChar()),
              "|" + transformOf("body") + "1|" + tool + "_body1");
}

// A failed clone inside a bracket of its caller leaves the caller's own steps standing.
TEST_F(ProbeNodesFixture, ACloneWithoutACopyReturnsNullAndLeavesNothing) {
    runOk("createNode transform -n gone; select " + transformOf("body"));
    auto* vanished = new CMayaNode(body->getOwner(), "gone", nullptr, pathNamed("gone"));
    MGlobal::deleteNode(pathNamed("gone").node());
    const std::size_t units = UndoManagement::instance()->unitCount();
    adaptor().beginUndo("outer");
    marker->setObjectName("renamed");
    const std::string before = resultOf("ls -long");
    EXPECT_EQ(utilities().cloneNode(vanished, nullptr, true), nullptr);
    adaptor().acceptUndo();
    EXPECT_EQ(resultOf("ls -long"), before);
    EXPECT_EQ(resultOf("ls -type mesh"), "renamed");
    EXPECT_EQ(UndoManagement::instance()->unitCount(), units + 1);
    EXPECT_FALSE(utilities().isCloning());
    vanished->destroyMe();
}

// The host's callbacks of the plug-in, so that the host's own deletes reach the adaptor.
class HostDeletionTest : public AdaptorFixture {
protected:
    void SetUp() override {
        AdaptorFixture::SetUp();
        callbacks = {MDGMessage::addNodeRemovedCallback(MayaNodeRemovedCallback, "dependNode"),
                     MDGMessage::addNodeAddedCallback(MayaNodeAddedCallback, "dependNode"),
                     MCommandMessage::addCommandCallback(MayaCommandCallback)};
    }

    void TearDown() override {
        for (const MCallbackId id : callbacks) {
            MMessage::removeCallback(id);
        }
        AdaptorFixture::TearDown();
    }

    // Deletes the tool's marker with the host's delete of its selected transform.
    void deleteMarkerOf(const std::string& tool) { runOk("select " + tool + "_markerTransform; delete"); }

    std::vector<MCallbackId> callbacks;
};

// The adaptor's undo of a clone takes the copy's object while its node is still listed for the tool.
TEST_F(HostDeletionTest, ARemovalDuringTheAdaptorsOwnUndoStartsNothing) {
    const std::string tool = createProbe();
    CMayaNode* marker = nodeOf(tool, "marker");
    ASSERT_NE(marker->execute(ExtensionCode::CloneNode, nodeOf(tool, "body")), 0);
    runOk("undo");
    EXPECT_EQ(toolTree(), tool);
    EXPECT_TRUE(utilities().getRemoveInterfaces().empty());
    EXPECT_EQ(bracketLabels(), (std::vector<std::string>{"Creating instance", "clone"}));
}

TEST_F(HostDeletionTest, ADeletionTheHostForgetsLeavesTheListsAndALaterToolIsDeletedToo) {
    const std::string first = createProbe();
    deleteMarkerOf(first);
    EXPECT_EQ(toolTree(), "");
    EXPECT_EQ(utilities().getRemoveInterfaces().size(), 1u);
    EXPECT_EQ(bracketLabels(),
              (std::vector<std::string>{"Creating instance", "Delete: " + first, "AfterDelete"}));
    standin::UndoQueue::instance().flush();
    EXPECT_TRUE(utilities().getRemoveInterfaces().empty());
    EXPECT_TRUE(utilities().getRemoveNodeLists().empty());
    EXPECT_TRUE(utilities().getSelectionDelete().empty());
    const std::string second = createProbe();
    deleteMarkerOf(second);
    EXPECT_EQ(toolTree(), "");
    EXPECT_EQ(resultOf("ls -type transform"), "");
}

// A host delete in one of its forms, of the first of two probe tools: the selection before it and the
// delete itself, with "@" standing for the first tool's name and "&" for the second's.
struct HostDeleteCase {
    std::string name;
    std::string selection;
    std::string deletion;
};

void PrintTo(const HostDeleteCase& c, std::ostream* out) {
    *out << c.name;
}

std::string filledIn(std::string line, const std::string& first, const std::string& second) {
    for (std::size_t at = line.find_first_of("@&"); at != std::string::npos;
         at = line.find_first_of("@&", at)) {
        const std::string& name = line[at] == '@' ? first : second;
        line.replace(at, 1, name);
        at += name.size();
    }
    return line;
}

class HostDeleteForms : public HostDeletionTest, public testing::WithParamInterface<HostDeleteCase> {};

// Whatever the form of the host's delete, the deleted tool's other objects go when it has run, the
// other tool keeps its own, and a later removal of a node through the tool's side takes the node's
// object at once instead of waiting for a host delete that never comes.
TEST_P(HostDeleteForms, TheToolGoesWholeAndLaterRemovalsAreNotHeldBack) {
    const std::string first = createProbe();
    const std::string second = createProbe();
    runOk(filledIn(GetParam().selection, first, second));
    runOk(filledIn(GetParam().deletion, first, second));
    EXPECT_EQ(toolTree(), second);
    EXPECT_EQ(resultOf("ls -type transform"), second + "_bodyTransform " + second + "_markerTransform");
    EXPECT_TRUE(utilities().getSelectionDelete().empty());

    inBracket([&] { nodeOf(second, "marker")->deleteMe(true); });

    EXPECT_EQ(resultOf("ls -type transform"), second + "_bodyTransform");
    runOk("undo");
    EXPECT_EQ(resultOf("ls -type transform"), second + "_bodyTransform " + second + "_markerTransform");
}

INSTANTIATE_TEST_SUITE_P(
    HostDeletion, HostDeleteForms,
    testing::Values(
        HostDeleteCase{"SelectedMarker", "select @_markerTransform", "delete"},
        HostDeleteCase{"NamedMarkerNothingSelected", "select -clear", "delete @_markerTransform"},
        HostDeleteCase{"NamedMarkerOtherToolSelected", "select &_bodyTransform", "delete @_markerTransform"},
        HostDeleteCase{"NamedMarkerOwnBodySelected", "select @_bodyTransform", "delete @_markerTransform"},
        HostDeleteCase{"NamedBodyInACompoundLine", "select &_markerTransform",
                       "select -clear; delete @_bodyTransform; select &_bodyTransform"}),
    [](const testing::TestParamInfo<HostDeleteCase>& info) { return info.param.name; });

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
