// The node wrapper over the host's objects: hierarchy walks, ownership, visibility, selection and
// renaming, each through the probe tool's nodes or a scene of the test's own.

#include "AdaptorFixture.h"
#include "ProbeHost.h"

#include "sdk/ExtensionCode.h"

#include <maya/MSelectionList.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace kiv::mrl::adaptor::maya::test {
namespace {

// A lent node handed back through its tool's host when the test lets go of it.
struct LentNode {
    // A unique_ptr calls its deleter for a non-null pointer only, so a walk that is lent nothing
    // releases nothing.
    void operator()(CNode* node) const { host->release(node); }
    CInterface* host;
};
using Lent = std::unique_ptr<CNode, LentNode>;

// Gives the name of the host's object, which differs from the tool's name for the node, and turns
// null into text so that a refused walk can be compared like any other result. The cast relies on
// the nodes passed in being CMayaNode objects.
std::string describe(CNode* node) {
    return node ? static_cast<CMayaNode*>(node)->getObjectName() : "null";
}

// The pointer is borrowed: the Lent must stay alive while it is used, which is why the longer
// walks keep theirs in local variables.
CMayaNode* maya(const Lent& node) {
    return static_cast<CMayaNode*>(node.get());
}

// Below the probe tool's marker a user's "root" cube with a joint "bone" and a cube "box" below it.
class HierarchyTest : public AdaptorFixture {
protected:
    // The marker has to exist before the last line can put the cube below it. The joint goes under
    // "root" before the box does, and the cases on child indices build on that order.
    void SetUp() override {
        AdaptorFixture::SetUp();
        tool = createProbe();
        marker = nodeOf(tool, "marker");
        host = marker->getOwner();
        runOk("polyCube -n root; createNode joint -n bone -p root; polyCube -n box; parent box root");
        runOk("parent root " + tool + "_markerTransform");
    }

public:
    // Takes over a node that an acquire call returned, null included, and ties its release to the
    // probe tool's host.
    Lent lend(CNode* node) { return Lent(node, LentNode{host}); }
    // The user's cube as the marker lends it.
    Lent root() { return lend(marker->acquireChild(0)); }

    // These are public because the walks in the case table are plain lambdas, not members of the
    // fixture.
    std::string tool;
    CMayaNode* marker = nullptr;
    CInterface* host = nullptr;
};

// A walk packs all it observes into one string, with truth values as 0 or 1, so a single
// comparison covers several facts and a failure shows them together.
struct HierarchyCase {
    std::string name;
    std::function<std::string(HierarchyTest&)> walk;
    std::string expected;
};

// Googletest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const HierarchyCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class HierarchyCaseTest : public HierarchyTest, public testing::WithParamInterface<HierarchyCase> {};

TEST_P(HierarchyCaseTest, Walks) {
    EXPECT_EQ(GetParam().walk(*this), GetParam().expected);
}

// Each entry runs as a test with its own scene, so a walk may reparent or claim objects without
// disturbing the others.
const HierarchyCase hierarchyCases[] = {
    {"TheRootIsLentAsItsShape", [](HierarchyTest& test) { return describe(test.root().get()); }, "rootShape"},
    {"ChildrenCountEveryNonShapeChild",
     [](HierarchyTest& test) { return std::to_string(test.root()->getChildren()); }, "2"},
    {"TheFirstTransformChildIsTheCube",
     [](HierarchyTest& test) {
         // The joint was made first, yet index 0 gives the box: acquireChild counts transforms and
         // passes over joints. So getChildren gives 2 here while index 1 yields null, as the next
         // case shows.
         Lent root = test.root();
         return describe(test.lend(root->acquireChild(0)).get());
     },
     "boxShape"},
    {"AJointIsNoTransformChild",
     [](HierarchyTest& test) { return describe(test.lend(test.root()->acquireChild(1)).get()); }, "null"},
    {"ANegativeIndexLendsNothing",
     [](HierarchyTest& test) { return describe(test.lend(test.root()->acquireChild(-1)).get()); }, "null"},
    {"AChildWithoutShapeIsNotLent",
     [](HierarchyTest& test) {
         // The empty transform is counted but cannot be lent, so a caller looping up to
         // getChildren must still expect null from acquireChild.
         test.runOk("createNode transform -n empty -p box");
         Lent root = test.root();
         Lent box = test.lend(root->acquireChild(0));
         return std::to_string(box->getChildren()) + " " + describe(test.lend(box->acquireChild(0)).get());
     },
     "1 null"},
    {"ALentChildLendsItsParent",
     [](HierarchyTest& test) {
         Lent root = test.root();
         Lent box = test.lend(root->acquireChild(0));
         return describe(test.lend(box->acquireParent()).get());
     },
     "rootShape"},
    {"AtTheTopOfTheSceneThereIsNoParent",
     [](HierarchyTest& test) {
         test.runOk("parent -world root");
         return describe(test.lend(test.nodeOf(test.tool, "body")->acquireParent()).get());
     },
     "null"},
    {"ALentNodeOfAToolsObjectCarriesItsNameAndOwner",
     [](HierarchyTest& test) {
         // The lent marker is a snapshot, the final 1, and still reports the tool's name for the
         // node and its owner. "Probe_01" holds because the test starts with no tools.
         Lent root = test.root();
         Lent marker = test.lend(maya(root)->acquireParent());
         const auto* lent = maya(marker);
         return lent->getNodeName() + " " + lent->getOwner()->getOwnerName() + " " +
                std::to_string(lent->isSnapshot());
     },
     "marker Probe_01 1"},
    {"AUserObjectIsLentUnowned",
     [](HierarchyTest& test) {
         Lent root = test.root();
         return maya(root)->getNodeName() + " " + std::to_string(maya(root)->getOwner() == nullptr);
     },
     "rootShape 1"},
    {"ARegisteredNodeCannotBeClaimed",
     [](HierarchyTest& test) { return describe(test.marker->claimOwnership(test.host, "again")); }, "null"},
    {"AToolsObjectCannotBeClaimedThroughALentNode",
     [](HierarchyTest& test) {
         Lent root = test.root();
         Lent marker = test.lend(maya(root)->acquireParent());
         return describe(maya(marker)->claimOwnership(test.host, "again"));
     },
     "null"},
    {"AFreeObjectClaimedIsRegisteredForTheTool",
     [](HierarchyTest& test) {
         // Claiming makes a separate registered node and leaves the lent one as it was: the result
         // "rootShape 1 0 1" reads as the same host object, found by name, claimed node no
         // snapshot, lent node still one. The text is built before destroyMe, since it reads the
         // claimed node.
         Lent root = test.root();
         core::CoreNode* claimed = maya(root)->claimOwnership(test.host, "cube");
         const CNode* found = test.adaptor().getNode(test.host, "cube");
         const std::string result = describe(claimed) + " " + std::to_string(found == claimed) + " " +
                                    std::to_string(claimed->isSnapshot()) + " " +
                                    std::to_string(maya(root)->isSnapshot());
         claimed->destroyMe();
         return result;
     },
     "rootShape 1 0 1"},
    {"AClaimedChildKnowsItsRegisteredParent",
     [](HierarchyTest& test) {
         Lent root = test.root();
         auto* claimed = static_cast<CMayaNode*>(maya(root)->claimOwnership(test.host, "cube"));
         // Unlike acquireParent, getParent returns the registered marker itself, so pointers can
         // be compared and nothing has to be released.
         const bool parentFound = claimed->getParent() == test.marker;
         // Giving up ownership does not destroy the node: it leaves the adaptor's list, becomes a
         // snapshot without owner, and still needs destroyMe.
         claimed->removeOwnership();
         const bool unlisted = test.adaptor().getNode(test.host, "cube") == nullptr;
         const std::string result = std::to_string(parentFound) + " " + std::to_string(unlisted) + " " +
                                    std::to_string(claimed->isSnapshot()) + " " +
                                    std::to_string(claimed->getOwner() == nullptr);
         claimed->destroyMe();
         return result;
     },
     "1 1 1 1"},
    {"NodesOnOneObjectAreEqual",
     [](HierarchyTest& test) {
         // The registered marker and the lent one are different objects in memory, so the equality
         // has to come from the scene object they stand for. The extension code must agree with
         // the operator: 1 for the marker, 0 for the cube.
         Lent root = test.root();
         Lent marker = test.lend(maya(root)->acquireParent());
         return std::to_string(*test.marker == maya(marker)) + " " +
                std::to_string(*test.marker == maya(root)) + " " + std::to_string(*test.marker == nullptr) +
                " " + std::to_string(test.marker->execute(ExtensionCode::SameSceneObject, maya(marker))) +
                " " + std::to_string(test.marker->execute(ExtensionCode::SameSceneObject, maya(root)));
     },
     "1 0 0 1 0"},
};

// The case name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Hierarchy, HierarchyCaseTest, testing::ValuesIn(hierarchyCases),
                         [](const testing::TestParamInfo<HierarchyCase>& info) { return info.param.name; });

using CMayaNodeTest = AdaptorFixture;

// The transform is hidden beforehand so that show has to switch on both attributes; with the
// transform already visible, a show that touched the shape alone would pass.
TEST_F(CMayaNodeTest, ShowingMakesTransformAndShapeVisibleHidingOnlyTheShape) {
    const std::string tool = createProbe();
    CMayaNode* body = nodeOf(tool, "body");
    runOk("setAttr " + tool + "_bodyTransform.v 0");
    body->hide();
    EXPECT_FALSE(body->isVisible());
    EXPECT_EQ(resultOf("getAttr " + tool + "_bodyTransform.v"), "0");
    body->show();
    EXPECT_TRUE(body->isVisible());
    EXPECT_EQ(resultOf("getAttr " + tool + "_bodyTransform.v"), "1");
    EXPECT_EQ(resultOf("getAttr " + tool + "_body.v"), "1");

    // A node standing for a transform without shape hides the transform itself.
    runOk("createNode transform -n group -p " + tool + "_bodyTransform");
    MDagPath groupPath;
    MSelectionList list;
    list.add("group");
    list.getDagPath(0, groupPath);
    kiv::mrl::test::ProbeHost toolless;
    // The node is built directly on the path and ends through destroyMe, before the host it points
    // to goes out of scope.
    auto* groupNode = new CMayaNode(&toolless, "group", nullptr, groupPath);
    groupNode->hide();
    EXPECT_EQ(resultOf("getAttr group.v"), "0");
    groupNode->show();
    EXPECT_EQ(resultOf("getAttr group.v"), "1");
    groupNode->destroyMe();
}

// Hiding and showing in the bracket of a user's edit outside a take belong to the edit: its one
// host entry takes them back and makes them again.
TEST_F(CMayaNodeTest, InAUsersEditHidingAndShowingAreUndoneWithTheEdit) {
    const std::string tool = createProbe();
    CMayaNode* body = nodeOf(tool, "body");
    runOk("setAttr " + tool + "_bodyTransform.v 0");
    const auto visibility = [this, &tool] {
        return resultOf("getAttr " + tool + "_bodyTransform.v") + " " +
               resultOf("getAttr " + tool + "_body.v");
    };
    hostEntries.clear();
    // Each pass has its own bracket, so the hide and the show become two host entries that can be
    // undone one by one.
    for (const bool show : {false, true}) {
        adaptor().beginUndo("edit");
        show ? body->show() : body->hide();
        adaptor().acceptUndo();
    }
    EXPECT_EQ(hostEntries.size(), 2u);
    EXPECT_EQ(visibility(), "1 1");
    // The pairs are transform then shape. The start is "0 1", hiding makes "0 0" and showing "1
    // 1"; undoing the show gives "0 0" and undoing the hide gives "0 1", with the user's hidden
    // transform kept.
    const std::string undone[] = {"0 0", "0 1"};
    for (const std::string& expected : undone) {
        runOk("undo");
        EXPECT_EQ(visibility(), expected);
    }
    runOk("redo; redo");
    EXPECT_EQ(visibility(), "1 1");
}

TEST_F(CMayaNodeTest, ADeletedObjectIsNeitherShownNorVisible) {
    kiv::mrl::test::ProbeHost toolless;
    auto* eye = static_cast<CMayaNode*>(adaptor().createCamera(&toolless, "eye", nullptr, nullptr));
    // The host's object goes while the node object stays, so every call below has to cope with a
    // node that stands for nothing. The node still needs its own destroyMe.
    runOk("delete _eyeTransform");
    eye->show();
    EXPECT_FALSE(eye->isVisible());
    EXPECT_EQ(eye->getChildren(), 0);
    EXPECT_EQ(eye->acquireParent(), nullptr);
    EXPECT_EQ(eye->getParent(), nullptr);
    eye->destroyMe();
}

TEST_F(CMayaNodeTest, SkippingTheAnimationClearsTheFlags) {
    CMayaNode* body = nodeOf(createProbe(), "body");
    EXPECT_TRUE(body->isKeyTransform() && body->isKeyLens());
    // The lens code runs first to show that it leaves the transform flag alone; after
    // SkipAnimation that could no longer be seen.
    EXPECT_EQ(body->execute(ExtensionCode::SkipLensAnimation, nullptr), 1);
    EXPECT_TRUE(body->isKeyTransform());
    EXPECT_FALSE(body->isKeyLens());
    EXPECT_EQ(body->execute(ExtensionCode::SkipAnimation, nullptr), 1);
    EXPECT_FALSE(body->isKeyTransform());
}

TEST_F(CMayaNodeTest, AGroupSelectionIsOneHostEntryHoldingEveryNode) {
    const std::string tool = createProbe();
    CMayaNode* body = nodeOf(tool, "body");
    CMayaNode* marker = nodeOf(tool, "marker");
    runOk("polyCube -n box; select box");
    hostEntries.clear();

    // The open group is shared by the nodes rather than kept in one: a second begin through the
    // marker returns 0, and the marker may end what the body began. The user's box stays selected,
    // as selects in a group add to the selection.
    EXPECT_EQ(body->execute(ExtensionCode::BeginGroupSelection, nullptr), 1);
    EXPECT_EQ(marker->execute(ExtensionCode::BeginGroupSelection, nullptr), 0);
    body->select();
    marker->select();
    EXPECT_EQ(marker->execute(ExtensionCode::EndGroupSelection, nullptr), 1);
    EXPECT_EQ(body->execute(ExtensionCode::EndGroupSelection, nullptr), 0);

    EXPECT_EQ(resultOf("ls -selection"), "box " + tool + "_body " + tool + "_marker");
    EXPECT_EQ(hostEntries.size(), 1u);
    runOk("undo");
    EXPECT_EQ(resultOf("ls -selection"), "box");
    runOk("redo");
    EXPECT_EQ(resultOf("ls -selection"), "box " + tool + "_body " + tool + "_marker");

    // Outside a group selection each select replaces the selection and is a host entry of its own.
    body->select();
    EXPECT_EQ(resultOf("ls -selection"), tool + "_body");
    // One entry is the group and one this select; the undo and redo in between are not wrapper
    // commands and do not count.
    EXPECT_EQ(hostEntries.size(), 2u);
}

TEST_F(CMayaNodeTest, AGroupSelectionInsideAnOuterBracketOpensNoneOfItsOwn) {
    const std::string tool = createProbe();
    CMayaNode* body = nodeOf(tool, "body");
    CMayaNode* marker = nodeOf(tool, "marker");
    runOk("select -clear");
    hostEntries.clear();

    adaptor().beginUndo("outer");
    body->execute(ExtensionCode::BeginGroupSelection, nullptr);
    body->select();
    marker->select();
    // Nothing reaches the host's queue until the outer bracket is accepted.
    EXPECT_TRUE(hostEntries.empty());
    // Closing the outer bracket closes everything: the group selection holds no bracket of its own.
    adaptor().acceptUndo();
    EXPECT_FALSE(adaptor().isAcceptingUndo());
    // The group itself is still open after the bracket has closed, so ending it returns 1, yet it
    // adds no second host entry.
    EXPECT_EQ(body->execute(ExtensionCode::EndGroupSelection, nullptr), 1);

    EXPECT_EQ(hostEntries.size(), 1u);
    EXPECT_EQ(resultOf("ls -selection"), tool + "_body " + tool + "_marker");
    runOk("undo");
    EXPECT_EQ(resultOf("ls -selection"), "");
}

TEST_F(CMayaNodeTest, ASelectionIsRedoneAfterItsNodeObjectIsGone) {
    kiv::mrl::test::ProbeHost toolless;
    auto* eye = static_cast<CMayaNode*>(adaptor().createCamera(&toolless, "eye", nullptr, nullptr));
    runOk("select -clear");
    eye->select();
    // The node object is gone before the undo and redo run, so the recorded selection must not
    // depend on its pointer. The camera in the scene outlasts the node and can be selected again.
    eye->destroyMe();
    runOk("undo");
    EXPECT_EQ(resultOf("ls -selection"), "");
    runOk("redo");
    EXPECT_EQ(resultOf("ls -selection"), "_eye");
}

TEST_F(CMayaNodeTest, ALabelIsTheHostsSafeUniqueNameAndTheNodeStillActs) {
    const std::string tool = createProbe();
    CMayaNode* body = nodeOf(tool, "body");
    runOk("createNode transform -n taken__delete");
    hostEntries.clear();

    // The space and the semicolon each become an underscore, giving "taken__delete". The transform
    // made above holds that name, so the shape becomes "taken__delete1", while
    // "taken__deleteTransform" is free and needs no number.
    std::string label = "taken ;delete";
    // The 0 is no refusal here: the lines below find both objects renamed.
    EXPECT_EQ(body->execute(ExtensionCode::RenameSceneObject, &label), 0);
    EXPECT_EQ(body->getObjectName(), "taken__delete1");
    EXPECT_EQ(resultOf("ls -long -type transform"),
              "|taken__deleteTransform |taken__deleteTransform|" + tool + "_markerTransform |taken__delete");
    // The tool's name for the node stays, so lookups by "body" go on working after a rename.
    EXPECT_EQ(body->getNodeName(), "body");
    EXPECT_EQ(hostEntries.size(), 1u);

    body->select();
    EXPECT_EQ(resultOf("ls -selection"), "taken__delete1");
    body->hide();
    EXPECT_EQ(resultOf("getAttr taken__delete1.v"), "0");
    body->show();
    EXPECT_EQ(resultOf("getAttr taken__delete1.v"), "1");

    // Two undos are enough, one for the select and one for the rename: the hide and show ran
    // outside a bracket and left no entry of their own.
    runOk("undo; undo");
    EXPECT_EQ(body->getObjectName(), tool + "_body");
}

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
