// The node registry and its lookups, with nodes made by the probe tool through the core and by a
// host without a tool object.

#include "AdaptorFixture.h"
#include "ProbeHost.h"

#include "sdk/ExtensionCode.h"

#include "kiv/util/CMesh.h"

#include <maya/MDagModifier.h>
#include <maya/MDagPath.h>
#include <maya/MFnDagNode.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {
namespace {

using NodeRegistryTest = AdaptorFixture;

// Checks the adaptor's ordered list of nodes and the lookups that read it: by owner and name, by
// path, by transform and by host object. Constructing a CMayaNode lists it, registerNode appends
// an entry, unregisterNode takes out the first entry of that node and leaves the object alive, and
// destroyMe ends the node. Where several entries match, the earliest wins, so the tests unregister
// and register nodes to change the order and then ask again. The larger sequences are tests of
// their own, while short independent checks sit in a table that one parameterized test runs.
std::vector<std::string> nodeNames(const std::vector<CMayaNode*>& nodes) {
    std::vector<std::string> names;
    for (const CMayaNode* node : nodes) {
        names.push_back(node->getNodeName());
    }
    return names;
}

// The adaptor hands out lists of both pointer types, and a vector of one does not convert to a
// vector of the other, hence the second overload.
std::vector<std::string> nodeNames(const std::vector<core::CoreNode*>& nodes) {
    std::vector<std::string> names;
    for (const core::CoreNode* node : nodes) {
        names.push_back(node->getNodeName());
    }
    return names;
}

TEST_F(NodeRegistryTest, LookupsFindEachToolsNodesByNameAndByPath) {
    const std::string first = createProbe();
    const std::string second = createProbe();
    CMayaNode* body = nodeOf(first, "body");
    CMayaNode* marker = nodeOf(first, "marker");
    ASSERT_TRUE(body && marker);
    CInterface* tool = body->getOwner();
    CInterface* otherTool = nodeOf(second, "body")->getOwner();

    EXPECT_EQ(adaptor().getNode(tool, "marker"), marker);
    // Names are compared with case, so a different first letter finds nothing.
    EXPECT_EQ(adaptor().getNode(tool, "Marker"), nullptr);
    // Both tools have a node of this name; the owner alone keeps them apart.
    EXPECT_NE(adaptor().getNode(otherTool, "marker"), marker);
    EXPECT_EQ(adaptor().getNode(marker->getPath()), marker);
    std::vector<core::CoreNode*> owned;
    adaptor().getNodeList(otherTool, util::ReturnValue<std::vector<core::CoreNode*>>(owned));
    EXPECT_EQ(nodeNames(owned), (std::vector<std::string>{"body", "marker"}));
    // Both tools use the same node names, so only comparing the pointer shows that the list came
    // from the second tool.
    EXPECT_NE(owned[0], body);
    // Without a tool the list covers both probes, two nodes each. The vector still holds two
    // entries from the call before, so a size of 4 and not 6 also shows that the result replaces
    // the old content.
    adaptor().getNodeList(util::ReturnValue<std::vector<core::CoreNode*>>(owned));
    EXPECT_EQ(owned.size(), 4u);
    EXPECT_EQ(nodeNames(adaptor().getChildren(body)), std::vector<std::string>{"marker"});
    EXPECT_EQ(marker->getParent(), body);
    EXPECT_EQ(body->getParent(), nullptr);

    // A node answers for its shape object only. The transform above that shape, and an object that
    // belongs to no tool such as the shading set, give null.
    MObject shape = objectNamed(first + "_marker");
    MObject transform = objectNamed(first + "_markerTransform");
    MObject set = objectNamed("lambert1SG");
    EXPECT_EQ(adaptor().findCorrespondingMayaNode(shape), marker);
    EXPECT_EQ(adaptor().findCorrespondingMayaNode(transform), nullptr);
    EXPECT_EQ(adaptor().findCorrespondingMayaNode(set), nullptr);
    // With a list given, only its nodes are candidates. A null entry is skipped, and a registered
    // node that is not in the list is not found.
    EXPECT_EQ(adaptor().findCorrespondingMayaNode(shape, {nullptr, body, marker}), marker);
    EXPECT_EQ(adaptor().findCorrespondingMayaNode(shape, {body}), nullptr);
}

// A node whose object the host deleted keeps its registration until its tool hears of it, but stands
// for no path meanwhile: neither an empty one nor the world's.
TEST_F(NodeRegistryTest, ANodeWhoseObjectIsGoneMatchesNoPath) {
    const std::string probe = createProbe();
    CMayaNode* body = nodeOf(probe, "body");
    CMayaNode* marker = nodeOf(probe, "marker");
    ASSERT_TRUE(body && marker);
    // The modifier has to outlive the checks, because its undoIt brings the same object back at
    // the end.
    MDagModifier deletion;
    deletion.deleteNode(objectNamed(probe + "_markerTransform"));
    ASSERT_TRUE(deletion.doIt());
    // The registered node now reports an empty path. A lookup comparing paths alone could
    // therefore match it with the default-constructed path asked for below.
    ASSERT_EQ(marker->getPath().fullPathName().length(), 0u);
    MDagPath world;
    ASSERT_TRUE(MDagPath::getAPathTo(MFnDagNode().dagRoot(), world));

    EXPECT_EQ(adaptor().getNode(world), nullptr);
    EXPECT_EQ(adaptor().getNode(MDagPath()), nullptr);
    EXPECT_EQ(adaptor().getNode(marker->getPath()), nullptr);
    EXPECT_EQ(adaptor().getNode(body->getPath()), body);
    // The marker was never registered again, so finding it here shows that its entry outlasted the
    // deletion and works again once the object is back.
    deletion.undoIt();
    EXPECT_EQ(adaptor().getNode(marker->getPath()), marker);
}

// The node at a path is the first listed one there, as registrations at that path come and go; a
// node on the same transform's other path (its shape or its transform) is not it.
TEST_F(NodeRegistryTest, TheNodeAtAPathFollowsTheRegistry) {
    const std::string probe = createProbe();
    CMayaNode* marker = nodeOf(probe, "marker");
    ASSERT_TRUE(marker);
    MDagPath transformPath;
    // The marker's own path ends at its shape, so the path of the transform above it has to be
    // fetched separately.
    ASSERT_TRUE(MDagPath::getAPathTo(marker->getPath().transform(), transformPath));
    // Both nodes join the list through their constructors, behind the marker. The twin shares the
    // marker's path and stays hidden until the marker's entry is gone.
    auto* twin = new CMayaNode(nullptr, "twin", nullptr, marker->getPath());
    auto* onTransform = new CMayaNode(nullptr, "transform", nullptr, transformPath);
    EXPECT_EQ(adaptor().getNode(marker->getPath()), marker);
    EXPECT_EQ(adaptor().getNode(transformPath), onTransform);

    // Only the entry goes. The marker object stays alive and is listed again below.
    adaptor().unregisterNode(marker);
    EXPECT_EQ(adaptor().getNode(marker->getPath()), twin);
    twin->destroyMe();
    EXPECT_EQ(adaptor().getNode(marker->getPath()), nullptr);
    adaptor().registerNode(marker);
    EXPECT_EQ(adaptor().getNode(marker->getPath()), marker);
    onTransform->destroyMe();
    EXPECT_EQ(adaptor().getNode(transformPath), nullptr);
}

// The node on a transform is the first listed one, with an owner when asked, as registrations come
// and go and as the host deletes the object and takes the deletion back.
TEST_F(NodeRegistryTest, TheNodeOnATransformFollowsTheRegistryAndTheScene) {
    const std::string probe = createProbe();
    CMayaNode* body = nodeOf(probe, "body");
    CMayaNode* marker = nodeOf(probe, "marker");
    ASSERT_TRUE(body && marker);
    const MObject transform = marker->getPath().transform();
    const MObject bodyTransform = body->getPath().transform();
    // Shares the marker's transform but has no owner, so the flag that asks for an owner can tell
    // the two apart. The list is now body, marker, twin.
    auto* ownerless = new CMayaNode(nullptr, "twin", nullptr, marker->getPath());
    EXPECT_EQ(adaptor().getNodeOnTransform(transform, false), marker);
    EXPECT_EQ(adaptor().getNodeOnTransform(bodyTransform, true), body);

    // Taking out the body must not disturb what is found on the marker's transform.
    adaptor().unregisterNode(body);
    EXPECT_EQ(adaptor().getNodeOnTransform(transform, false), marker);
    EXPECT_EQ(adaptor().getNodeOnTransform(bodyTransform, true), nullptr);
    adaptor().registerNode(body);
    EXPECT_EQ(adaptor().getNodeOnTransform(bodyTransform, true), body);

    adaptor().unregisterNode(marker);
    EXPECT_EQ(adaptor().getNodeOnTransform(transform, false), ownerless);
    EXPECT_EQ(adaptor().getNodeOnTransform(transform, true), nullptr);
    // The marker returns at the end of the list, behind the ownerless node. From here the answer
    // depends on the flag: false gives the ownerless node, true passes over it to the marker.
    adaptor().registerNode(marker);
    EXPECT_EQ(adaptor().getNodeOnTransform(transform, false), ownerless);
    EXPECT_EQ(adaptor().getNodeOnTransform(transform, true), marker);

    MDagModifier deletion;
    deletion.deleteNode(objectNamed(probe + "_markerTransform"));
    ASSERT_TRUE(deletion.doIt());
    EXPECT_EQ(adaptor().getNodeOnTransform(transform, false), nullptr);
    // The registry changes while the object is deleted, so the lookup after the undo must reflect
    // both the restored object and the shorter list.
    adaptor().unregisterNode(ownerless);
    EXPECT_EQ(adaptor().getNodeOnTransform(transform, true), nullptr);
    deletion.undoIt();
    EXPECT_EQ(adaptor().getNodeOnTransform(transform, true), marker);
    ownerless->destroyMe();
}

// A tool's node by name is the first listed one of that owner and name, as the tool renames its
// nodes, as registrations come and go and as a node listed twice loses its owner.
TEST_F(NodeRegistryTest, TheNodeOfANameFollowsRenamesAndTheRegistry) {
    const std::string probe = createProbe();
    CMayaNode* body = nodeOf(probe, "body");
    CMayaNode* marker = nodeOf(probe, "marker");
    ASSERT_TRUE(body && marker);
    CInterface* tool = body->getOwner();

    // Two nodes of one tool now share a name. The body is listed first and wins; after it is
    // unregistered and registered again the order is marker, body, and the marker wins.
    marker->setNodeName("body");
    EXPECT_EQ(adaptor().getNode(tool, "body"), body);
    EXPECT_EQ(adaptor().getNode(tool, "marker"), nullptr);
    adaptor().unregisterNode(body);
    EXPECT_EQ(adaptor().getNode(tool, "body"), marker);
    adaptor().registerNode(body);
    EXPECT_EQ(adaptor().getNode(tool, "body"), marker);
    marker->setNodeName("marker");
    EXPECT_EQ(adaptor().getNode(tool, "body"), body);
    EXPECT_EQ(adaptor().getNode(tool, "marker"), marker);

    auto* twin = new CMayaNode(tool, "marker", nullptr, marker->getPath());
    // The constructor has already listed the twin, so this adds a second entry: marker, body,
    // twin, twin.
    adaptor().registerNode(twin);
    EXPECT_EQ(adaptor().getNode(tool, "marker"), marker);
    adaptor().unregisterNode(marker);
    EXPECT_EQ(adaptor().getNode(tool, "marker"), twin);
    // One entry of the twin is still listed after this, now without an owner. It is no longer
    // found under the tool, but is found when the owner asked for is null.
    twin->removeOwnership();
    EXPECT_EQ(adaptor().getNode(tool, "marker"), nullptr);
    EXPECT_EQ(adaptor().getNode(nullptr, "marker"), twin);
    adaptor().registerNode(marker);
    EXPECT_EQ(adaptor().getNode(tool, "marker"), marker);
    twin->destroyMe();
    EXPECT_EQ(adaptor().getNode(nullptr, "marker"), nullptr);
    EXPECT_EQ(adaptor().getNode(tool, "marker"), marker);
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits; the check gets the running fixture, since a plain lambda has no access to it
// otherwise.
struct RegistryCase {
    std::string name;
    std::function<void(NodeRegistryTest&)> check;
};

// GoogleTest finds this by argument type and shows the row's name in its messages in place of the
// raw bytes of the struct.
void PrintTo(const RegistryCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class NodeRegistryCaseTest : public NodeRegistryTest, public testing::WithParamInterface<RegistryCase> {};

TEST_P(NodeRegistryCaseTest, Holds) {
    GetParam().check(*this);
}

const RegistryCase registryCases[] = {
    {"NodesListTheirExtensionsInOrder",
     [](NodeRegistryTest& test) {
         CMayaNode* body = test.nodeOf(test.createProbe(), "body");
         // The comparison covers the order as well as the content. Code 99, executed below, is not
         // among these and yields 0.
         EXPECT_EQ(body->getExtensions(), (std::vector<int>{10, 11, 37, 18, 17, 31, 32, 19}));
         EXPECT_TRUE(body->isSupported(ExtensionCode::RenameSceneObject));
         EXPECT_EQ(body->execute(99, nullptr), 0);
     }},
    {"AToolWithoutNodesIsNotAboutToBeDeleted",
     [](NodeRegistryTest& test) {
         kiv::mrl::test::ProbeHost noNodes;
         EXPECT_FALSE(test.adaptor().interfaceAboutToBeDeleted(&noNodes));
         // A tool that does have nodes gets the same answer as long as nothing is deleting it.
         EXPECT_FALSE(
             test.adaptor().interfaceAboutToBeDeleted(test.nodeOf(test.createProbe(), "body")->getOwner()));
     }},
    {"UnregisteringANodeListedTwiceTakesOutItsFirstEntry",
     [](NodeRegistryTest& test) {
         const std::string tool = test.createProbe();
         CMayaNode* body = test.nodeOf(tool, "body");
         CMayaNode* marker = test.nodeOf(tool, "marker");
         // The list goes from body, marker to body, marker, body. Removing the first entry leaves
         // marker, body; removing the last would have left body, marker.
         test.adaptor().registerNode(body);
         test.adaptor().unregisterNode(body);
         EXPECT_EQ(test.adaptor().getRegisteredNodes(), (std::vector<CMayaNode*>{marker, body}));
         test.adaptor().unregisterNode(body);
         // The body has no entry left by now, so this call must change nothing.
         test.adaptor().unregisterNode(body);
         EXPECT_EQ(test.adaptor().getRegisteredNodes(), std::vector<CMayaNode*>{marker});
         test.adaptor().registerNode(body);
     }},
    // A lent view and a node whose ownership went were never listed or no longer are: dropping them
    // takes out no entry of the node listed at the same path, however often it is listed.
    {"DroppingAViewOrANodeTakenOutKeepsEveryEntry",
     [](NodeRegistryTest& test) {
         const std::string tool = test.createProbe();
         CMayaNode* body = test.nodeOf(tool, "body");
         CMayaNode* marker = test.nodeOf(tool, "marker");
         test.adaptor().registerNode(body);
         // Three rounds against two entries of the body: if each release took one out, none would
         // remain. Each view is an object separate from the body, though it has the same name and
         // owner.
         for (int view = 0; view < 3; ++view) {
             CNode* parent = marker->acquireParent();
             ASSERT_NE(parent, body);
             EXPECT_EQ(static_cast<CMayaNode*>(parent)->getNodeName(), "body");
             EXPECT_EQ(static_cast<CMayaNode*>(parent)->getOwner(), body->getOwner());
             marker->release(parent);
         }
         auto* taken = new CMayaNode(nullptr, "taken", nullptr, body->getPath());
         // This already takes the node off the list, so destroyMe finds no entry of its own and
         // must not remove one of the body's, which stands at the same path.
         taken->removeOwnership();
         taken->destroyMe();
         EXPECT_EQ(test.adaptor().getRegisteredNodes(), (std::vector<CMayaNode*>{body, marker, body}));
         // The body has two entries, so it is still found after the first removal and gone only
         // after the second.
         test.adaptor().unregisterNode(body);
         EXPECT_EQ(test.adaptor().getNode(body->getPath()), body);
         test.adaptor().unregisterNode(body);
         EXPECT_EQ(test.adaptor().getNode(body->getPath()), nullptr);
         EXPECT_EQ(test.adaptor().getNode(marker->getPath()), marker);
         test.adaptor().registerNode(body);
         EXPECT_EQ(test.adaptor().getRegisteredNodes(), (std::vector<CMayaNode*>{marker, body}));
     }},
    {"ANodeOfAHostWithoutToolObjectIsNamedFromAnUnderscore",
     [](NodeRegistryTest& test) {
         kiv::mrl::test::ProbeHost toolless;
         CNode* camera = test.adaptor().createCamera(&toolless, "eye", nullptr, nullptr);
         auto* node = static_cast<CMayaNode*>(camera);
         EXPECT_EQ(node->getObjectName(), "_eye");
         EXPECT_EQ(node->getPath().fullPathName(), MString("|_eyeTransform|_eye"));
         EXPECT_EQ(node->getNodeName(), "eye");
         EXPECT_EQ(test.adaptor().getNode(&toolless, "eye"), camera);
         // The node's owner is the local host object, so the node has to go before the case
         // returns.
         node->destroyMe();
     }},
    {"TheSameNamesAgainGetTheHostsUniqueVariants",
     [](NodeRegistryTest& test) {
         kiv::mrl::test::ProbeHost toolless;
         auto* first =
             static_cast<CMayaNode*>(test.adaptor().createCamera(&toolless, "eye", nullptr, nullptr));
         // The helper goes below the first node and asks for the same name. The host makes its
         // object names unique with a number, while the node name stays "eye", so the lookup by
         // name gives the node listed first.
         auto* second = static_cast<CMayaNode*>(
             test.adaptor().createHelper(&toolless, "eye", first, util::CMesh(), nullptr));
         EXPECT_EQ(second->getPath().fullPathName(), MString("|_eyeTransform|_eyeTransform1|_eye1"));
         EXPECT_EQ(second->getNodeName(), "eye");
         EXPECT_EQ(test.adaptor().getNode(&toolless, "eye"), first);
         // The child goes before its parent, and both before the local host that owns them.
         second->destroyMe();
         first->destroyMe();
     }},
};

INSTANTIATE_TEST_SUITE_P(Registry, NodeRegistryCaseTest, testing::ValuesIn(registryCases),
                         [](const testing::TestParamInfo<RegistryCase>& info) { return info.param.name; });

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
