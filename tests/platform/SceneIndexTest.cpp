#include "SceneFixture.h"
#include "SceneSnapshot.h"

#include <maya/MDGMessage.h>
#include <maya/MDGModifier.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnSet.h>
#include <maya/MFnTransform.h>
#include <maya/MIntArray.h>
#include <maya/MObjectArray.h>
#include <maya/MPlugArray.h>
#include <standin/NodeType.h>
#include <standin/Scene.h>
#include <standin/UndoQueue.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using standin::Connection;
using standin::Node;
using standin::NodePtr;
using standin::Scene;

// A node's own list of the sets that hold it, against every set of the scene.
void expectSetsMatchTheScene(const NodePtr& node) {
    std::vector<const Node*> sets;
    for (const auto& [key, set] : Scene::instance().nodes())
        for (const NodePtr& member : set->members())
            if (member == node)
                sets.push_back(set.get());
    std::vector<const Node*> listed;
    for (const Node* set : node->sets())
        if (set->alive())
            listed.push_back(set);
    std::sort(sets.begin(), sets.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, sets) << node->name() << "'s sets";
}

// A node's own list of its connections, and the connection into each of its plugs with the source
// its plug names, against every connection of the scene.
void expectConnectionsMatchTheScene(const NodePtr& node) {
    std::vector<const Connection*> connections;
    for (const auto& [key, connection] : Scene::instance().connections())
        if (connection.source.node == node || connection.destination.node == node)
            connections.push_back(&connection);
    std::vector<const Connection*> atNode;
    for (const auto& entry : node->connections())
        atNode.push_back(entry.connection);
    EXPECT_EQ(atNode, connections) << node->name() << "'s connections";
    for (const auto& attribute : node->valueAttributes()) {
        const auto into =
            std::find_if(connections.begin(), connections.end(), [&](const Connection* connection) {
                return connection->destination.node == node && connection->destination.attribute == attribute;
            });
        EXPECT_EQ(node->incoming(*attribute), into != connections.end() ? *into : nullptr)
            << node->name() << "." << attribute->longName;
        const MPlug source = MPlug(MObject(node), MObject(attribute)).source();
        if (into != connections.end())
            EXPECT_TRUE(source.standinNode() == (*into)->source.node &&
                        source.standinAttribute() == (*into)->source.attribute)
                << node->name() << "." << attribute->longName << "'s source";
        else
            EXPECT_TRUE(source.isNull()) << node->name() << "." << attribute->longName << " has no source";
    }
}

// Each node's own lists are checked against the whole scene: a deletion or an undo that leaves one
// behind shows here.
void expectNodeListsMatchTheScene() {
    for (const auto& [key, node] : Scene::instance().nodes()) {
        expectSetsMatchTheScene(node);
        expectConnectionsMatchTheScene(node);
    }
}

class SceneIndexTest : public SceneFixture {
protected:
    void connect(const char* source, const char* sourceAttribute, const char* destination,
                 const char* destinationAttribute) {
        MDGModifier modifier;
        modifier.connect(MFnDependencyNode(objectNamed(source)).findPlug(sourceAttribute, true),
                         MFnDependencyNode(objectNamed(destination)).findPlug(destinationAttribute, true));
        ASSERT_TRUE(modifier.doIt());
    }

    std::string shadersOf(const std::string& shape) {
        MObjectArray found;
        MIntArray indices;
        EXPECT_TRUE(MFnMesh(objectNamed(shape)).getConnectedShaders(0, found, indices));
        std::string names;
        for (unsigned int i = 0; i < found.length(); ++i)
            names += MFnDependencyNode(found[i]).name().asChar() + std::string(" ");
        return names;
    }

    std::string destinationsOf(const char* node, const char* attribute) {
        MPlugArray plugs;
        MFnDependencyNode(objectNamed(node)).findPlug(attribute, true).connectedTo(plugs, false, true);
        std::string names;
        for (unsigned int i = 0; i < plugs.length(); ++i)
            names += plugs[i].name().asChar() + std::string(" ");
        return names;
    }
};

// A node listed in the middle of one set and at the head of another leaves both and comes back to
// its place in each, through undo and redo.
TEST_F(SceneIndexTest, AMemberOfTwoSetsLeavesBothAndComesBackToItsPlaceInEach) {
    ASSERT_TRUE(run("polyCube -n box; polyCube -n crate; polyCube -n barrel; "
                    "sets -renderable true -name firstSG crateShape boxShape barrelShape; "
                    "sets -name secondSet boxShape crateShape"));
    const std::string before = sceneSnapshot();
    ASSERT_TRUE(run("delete box"));
    EXPECT_EQ(resultOf("sets -query firstSG"), "crateShape barrelShape");
    EXPECT_EQ(resultOf("sets -query secondSet"), "crateShape");
    expectNodeListsMatchTheScene();
    const std::string after = sceneSnapshot();
    ASSERT_TRUE(run("undo"));
    EXPECT_EQ(resultOf("sets -query firstSG"), "crateShape boxShape barrelShape");
    EXPECT_EQ(resultOf("sets -query secondSet"), "boxShape crateShape");
    EXPECT_EQ(shadersOf("boxShape"), "firstSG ");
    EXPECT_EQ(sceneSnapshot(), before);
    expectNodeListsMatchTheScene();
    ASSERT_TRUE(run("redo"));
    EXPECT_EQ(sceneSnapshot(), after);
    expectNodeListsMatchTheScene();
}

// A deleted set keeps its members while it is out; deleting a member then does not touch it, and
// undoing both, in either order of deletion, gives the set back whole.
TEST_F(SceneIndexTest, ASetDeletedBesideItsMemberComesBackWhole) {
    for (const char* deletions : {"delete firstSG; delete box", "delete box; delete firstSG"}) {
        ASSERT_TRUE(run(
            "polyCube -n box; polyCube -n crate; sets -renderable true -name firstSG boxShape crateShape; "
            "sets -name secondSet crateShape boxShape"));
        const std::string before = sceneSnapshot();
        ASSERT_TRUE(run(deletions));
        EXPECT_EQ(resultOf("sets -query secondSet"), "crateShape") << deletions;
        expectNodeListsMatchTheScene();
        ASSERT_TRUE(run("undo; undo"));
        EXPECT_EQ(resultOf("sets -query firstSG"), "boxShape crateShape") << deletions;
        EXPECT_EQ(sceneSnapshot(), before) << deletions;
        expectNodeListsMatchTheScene();
        MFileIO::newFile(true);
    }
}

// Once a deleted set is gone for good (its undo forgotten) its members no longer name it.
TEST_F(SceneIndexTest, ASetGoneForGoodIsNoLongerListedByItsMembers) {
    ASSERT_TRUE(
        run("polyCube -n box; sets -renderable true -name firstSG boxShape; sets -name secondSet boxShape"));
    ASSERT_TRUE(run("delete firstSG"));
    standin::UndoQueue::instance().flush();
    const NodePtr shape = Scene::instance().find("boxShape");
    ASSERT_EQ(shape->sets().size(), 1u);
    EXPECT_EQ(shape->sets()[0]->name(), "secondSet");
    ASSERT_TRUE(run("delete box; undo"));
    EXPECT_EQ(resultOf("sets -query secondSet"), "boxShape");
    expectNodeListsMatchTheScene();
}

// A set that names a member twice (as a scene file may) gives up one listing per deletion, as
// before the sets were kept per node.
TEST_F(SceneIndexTest, ASetNamingAMemberTwiceGivesUpOneListing) {
    ASSERT_TRUE(run("polyCube -n box; polyCube -n crate; sets -name twiceSet boxShape crateShape boxShape"));
    ASSERT_TRUE(run("delete box"));
    EXPECT_EQ(resultOf("sets -query twiceSet"), "crateShape boxShape");
    expectNodeListsMatchTheScene();
    ASSERT_TRUE(run("undo"));
    EXPECT_EQ(resultOf("sets -query twiceSet"), "boxShape crateShape boxShape");
    expectNodeListsMatchTheScene();
}

// The node's connections in, out and to itself leave with it and come back in the scene's order,
// also behind connections made while it was out.
TEST_F(SceneIndexTest, ADeletedNodesConnectionsComeBackInTheirPlaces) {
    transform("a");
    transform("b");
    transform("c");
    connect("a", "tx", "b", "tx");
    connect("c", "ty", "a", "ty");
    connect("b", "tx", "c", "tx");
    connect("b", "tx", "b", "sx");
    connect("a", "tz", "c", "tz");
    const std::string before = sceneSnapshot();
    ASSERT_TRUE(run("delete b"));
    EXPECT_EQ(destinationsOf("a", "tx"), "");
    expectNodeListsMatchTheScene();
    ASSERT_TRUE(run("undo"));
    EXPECT_EQ(sceneSnapshot(), before);
    EXPECT_EQ(destinationsOf("b", "tx"), "c.translateX b.scaleX ");
    expectNodeListsMatchTheScene();
    ASSERT_TRUE(run("delete b"));
    connect("c", "ty", "a", "tx");
    ASSERT_TRUE(run("undo"));
    EXPECT_EQ(destinationsOf("c", "ty"), "a.translateY a.translateX ");
    const std::string connections = sceneSnapshot();
    EXPECT_EQ(connections.substr(connections.find("a.translateX ->")),
              "a.translateX -> b.translateX\nc.translateY -> a.translateY\nb.translateX -> c.translateX\n"
              "b.translateX -> b.scaleX\na.translateZ -> c.translateZ\nc.translateY -> a.translateX\n");
    expectNodeListsMatchTheScene();
}

// A curve goes with the node it alone drives, after it and in the order of its connections, and
// stays while it drives another.
TEST_F(SceneIndexTest, ACurveGoesWithTheOnlyNodeItDrives) {
    ASSERT_TRUE(run("polyCube -n box; polyCube -n crate; setKeyframe box.tz -t 0 -v 3; "
                    "setKeyframe box.tx -t 0 -v 1; setKeyframe box.ty -t 0 -v 2"));
    connect("box_translateY", "output", "crate", "tz");
    std::vector<std::string> removed;
    const MCallbackId watch = MDGMessage::addNodeRemovedCallback(
        [](MObject& node, void* names) {
            static_cast<std::vector<std::string>*>(names)->push_back(MFnDependencyNode(node).name().asChar());
        },
        "dependNode", &removed);
    ASSERT_TRUE(run("delete box"));
    MMessage::removeCallback(watch);
    EXPECT_EQ(removed, (std::vector<std::string>{"boxShape", "box", "box_translateZ", "box_translateX"}));
    EXPECT_EQ(resultOf("ls -type animCurveTL"), "box_translateY");
    expectNodeListsMatchTheScene();
    ASSERT_TRUE(run("undo"));
    EXPECT_EQ(resultOf("ls -type animCurveTL"), "box_translateZ box_translateX box_translateY");
    EXPECT_EQ(resultOf("getAttr crate.tz"), "2");
    expectNodeListsMatchTheScene();
}

struct EditCase {
    const char* name;
    const char* setup;
    const char* edit;
    // Asked after the command and after its redo.
    const char* query;
    const char* answer;
};

void PrintTo(const EditCase& test, std::ostream* stream) {
    *stream << test.name;
}

class SceneEditTest : public SceneIndexTest, public ::testing::WithParamInterface<EditCase> {};

// After each command, its undo and its redo, every node's lists agree with the scene and the scene
// is the one before or after the command.
TEST_P(SceneEditTest, TheNodesListsFollowTheCommandItsUndoAndItsRedo) {
    const EditCase& test = GetParam();
    ASSERT_TRUE(run(test.setup));
    const std::string before = sceneSnapshot();
    ASSERT_TRUE(run(test.edit));
    EXPECT_EQ(resultOf(test.query), test.answer);
    expectNodeListsMatchTheScene();
    const std::string after = sceneSnapshot();
    ASSERT_TRUE(run("undo"));
    EXPECT_EQ(sceneSnapshot(), before);
    expectNodeListsMatchTheScene();
    ASSERT_TRUE(run("redo"));
    EXPECT_EQ(sceneSnapshot(), after);
    EXPECT_EQ(resultOf(test.query), test.answer);
    expectNodeListsMatchTheScene();
}

constexpr const char* keyedBoxInTwoSets = "polyCube -n box; polyCube -n crate; setKeyframe box.tx -t 0 -v 1; "
                                          "sets -renderable true -name boxSG boxShape crateShape; "
                                          "sets -name group crateShape boxShape";

INSTANTIATE_TEST_SUITE_P(
    Commands, SceneEditTest,
    ::testing::Values(EditCase{"DuplicateJoinsTheSetsOfItsSource", keyedBoxInTwoSets,
                               "duplicate -upstreamNodes box", "sets -query group",
                               "crateShape boxShape boxShape1"},
                      EditCase{"DuplicateOfTwoJoinsInTheOrderOfCopying", keyedBoxInTwoSets,
                               "duplicate crate box", "sets -query boxSG",
                               "boxShape crateShape crateShape1 boxShape1"},
                      EditCase{"DeleteTakesTheCurveAndTheListings", keyedBoxInTwoSets, "delete box",
                               "ls -type animCurveTL", ""},
                      EditCase{"ParentKeepsTheListings", keyedBoxInTwoSets, "parent box crate",
                               "sets -query group", "crateShape boxShape"},
                      EditCase{"SetsListsItsMembers", "polyCube -n box", "sets -name group boxShape box",
                               "sets -query group", "boxShape box"},
                      EditCase{"DeletingASetFreesItsMembers", keyedBoxInTwoSets, "delete group",
                               "sets -query boxSG", "boxShape crateShape"},
                      EditCase{"DeletingAShaderAndItsMember", keyedBoxInTwoSets, "delete boxSG crate",
                               "sets -query group", "boxShape"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// The host's api edits that touch connections and sets keep the lists, through a modifier's undo and redo.
TEST_F(SceneIndexTest, ApiEditsKeepTheNodesLists) {
    ASSERT_TRUE(run("polyCube -n box; sets -name group boxShape"));
    transform("a");
    connect("a", "tx", "box", "ty");
    MDGModifier modifier;
    modifier.disconnect(MFnDependencyNode(objectNamed("a")).findPlug("tx", true),
                        MFnDependencyNode(objectNamed("box")).findPlug("ty", true));
    modifier.connect(MFnDependencyNode(objectNamed("box")).findPlug("tz", true),
                     MFnDependencyNode(objectNamed("a")).findPlug("ty", true));
    modifier.renameNode(objectNamed("a"), "renamed");
    ASSERT_TRUE(modifier.doIt());
    EXPECT_EQ(destinationsOf("box", "tz"), "renamed.translateY ");
    EXPECT_EQ(destinationsOf("renamed", "tx"), "");
    expectNodeListsMatchTheScene();
    ASSERT_TRUE(modifier.undoIt());
    EXPECT_EQ(destinationsOf("a", "tx"), "box.translateY ");
    EXPECT_EQ(destinationsOf("box", "tz"), "");
    expectNodeListsMatchTheScene();

    MFnSet group(objectNamed("group"));
    ASSERT_TRUE(group.addMember(objectNamed("a")));
    ASSERT_TRUE(group.removeMember(objectNamed("boxShape")));
    EXPECT_EQ(resultOf("sets -query group"), "a");
    expectNodeListsMatchTheScene();

    MFnDependencyNode box(objectNamed("box"));
    MFnNumericAttribute numeric;
    ASSERT_TRUE(box.addAttribute(numeric.create("VXK_speed", "VXK_speed", MFnNumericData::kDouble)));
    connect("a", "tz", "box", "VXK_speed");
    connect("box", "VXK_speed", "a", "tx");
    const MObject speed = box.attribute("VXK_speed");
    ASSERT_TRUE(box.removeAttribute(speed));
    EXPECT_EQ(destinationsOf("a", "tz"), "");
    EXPECT_EQ(Scene::instance().incoming(*Scene::instance().find("box"),
                                         static_cast<const standin::AttributeDefinition&>(*speed.object())),
              nullptr);
    expectNodeListsMatchTheScene();
}

// A scene opened or imported, twice under its namespace, lists every node's sets and connections
// anew: the imported nodes' lists hold their own connections, not the first ones'.
TEST_F(SceneIndexTest, OpenedAndImportedNodesListTheirOwnSetsAndConnections) {
    char pattern[] = "/tmp/standin-index-XXXXXX";
    const std::string directory = mkdtemp(pattern);
    const std::string file = directory + "/indexed.json";
    ASSERT_TRUE(run(std::string(keyedBoxInTwoSets) + "; file -save " + file));
    ASSERT_TRUE(run("file -new; file -open " + file));
    expectNodeListsMatchTheScene();
    EXPECT_EQ(shadersOf("boxShape"), "boxSG ");
    ASSERT_TRUE(run("file -import " + file + " -namespace again"));
    expectNodeListsMatchTheScene();
    EXPECT_EQ(shadersOf("again:boxShape"), "again:boxSG ");
    EXPECT_EQ(destinationsOf("again:box_translateX", "output"), "again:box.translateX ");
    EXPECT_EQ(destinationsOf("box_translateX", "output"), "box.translateX ");
    ASSERT_TRUE(run("delete box"));
    EXPECT_EQ(resultOf("sets -query again:group"), "again:crateShape again:boxShape");
    EXPECT_EQ(resultOf("sets -query group"), "crateShape");
    expectNodeListsMatchTheScene();
    std::remove(file.c_str());
    rmdir(directory.c_str());
}

struct FunctionSetCase {
    const char* name;
    const char* create;
    const char* node;
    MFn::Type type;
    bool supported;
};

void PrintTo(const FunctionSetCase& test, std::ostream* stream) {
    *stream << test.name;
}

class FunctionSetTest : public SceneFixture, public ::testing::WithParamInterface<FunctionSetCase> {};

// What a node answers to: its own api type, every function set of its type, kBase, nothing else.
TEST_P(FunctionSetTest, ANodeAnswersToItsTypesFunctionSetsOnly) {
    const FunctionSetCase& test = GetParam();
    ASSERT_TRUE(run(test.create));
    const MObject node = objectNamed(test.node);
    ASSERT_FALSE(node.isNull());
    EXPECT_EQ(node.hasFn(test.type), test.supported);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, FunctionSetTest,
    ::testing::Values(
        FunctionSetCase{"TransformIsATransform", "createNode transform -n t", "t", MFn::kTransform, true},
        FunctionSetCase{"TransformIsADagNode", "createNode transform -n t", "t", MFn::kDagNode, true},
        FunctionSetCase{"TransformIsADependencyNode", "createNode transform -n t", "t", MFn::kDependencyNode,
                        true},
        FunctionSetCase{"TransformIsABase", "createNode transform -n t", "t", MFn::kBase, true},
        FunctionSetCase{"TransformIsNoMesh", "createNode transform -n t", "t", MFn::kMesh, false},
        FunctionSetCase{"TransformIsNoInvalid", "createNode transform -n t", "t", MFn::kInvalid, false},
        FunctionSetCase{"MeshIsAMesh", "polyCube -n box", "boxShape", MFn::kMesh, true},
        FunctionSetCase{"MeshIsAShape", "polyCube -n box", "boxShape", MFn::kShape, true},
        FunctionSetCase{"MeshIsNoTransform", "polyCube -n box", "boxShape", MFn::kTransform, false},
        FunctionSetCase{"ShadingEngineIsASet", "sets -renderable true -name sg", "sg", MFn::kSet, true},
        FunctionSetCase{"ShadingEngineIsAShadingEngine", "sets -renderable true -name sg", "sg",
                        MFn::kShadingEngine, true},
        FunctionSetCase{"ObjectSetIsNoShadingEngine", "sets -name plainSet", "plainSet", MFn::kShadingEngine,
                        false},
        FunctionSetCase{"CurveIsAnAnimCurve", "polyCube -n box; setKeyframe box.tx", "box_translateX",
                        MFn::kAnimCurve, true},
        // Within the codes the type can hold (a value past them would be undefined), beyond the known ones.
        FunctionSetCase{"CodePastTheKnownOnesIsNotSupported", "createNode transform -n t", "t",
                        static_cast<MFn::Type>(400), false}),
    [](const ::testing::TestParamInfo<FunctionSetCase>& info) { return std::string(info.param.name); });

// A full path walks down by names: among many siblings each finds its own node, and a part missing
// on the way finds nothing.
TEST_F(SceneIndexTest, AFullPathFindsItsNodeAmongManySiblings) {
    ASSERT_TRUE(run("createNode transform -n rig"));
    for (int child = 0; child < 12; ++child) {
        const std::string name = "arm" + std::to_string(child);
        ASSERT_TRUE(run("createNode transform -n " + name + " -p rig; createNode transform -n " + name +
                        "Hand -p " + name));
    }
    for (const char* path : {"|rig|arm0", "|rig|arm5|arm5Hand", "|rig|arm11"}) {
        const NodePtr found = Scene::instance().find(path);
        ASSERT_TRUE(found) << path;
        EXPECT_EQ(Scene::instance().fullPathName(*found), path);
    }
    for (const char* path : {"|rig|arm12", "|rig|arm5|arm4Hand", "|arm5", "|rig|arm5|"}) {
        EXPECT_FALSE(Scene::instance().find(path)) << path;
    }
}

// A new node stores the default of each attribute of its type that holds a value, children of a
// compound too, and of one the type gained after its first nodes were made.
TEST(NodeDefaultsTest, ANewNodeHoldsTheDefaultOfEveryAttributeOfItsType) {
    using standin::AttributeDefinition;
    using standin::AttributeKind;
    auto type = std::make_shared<standin::NodeType>();
    type->name = "defaultsType";
    const auto first = AttributeDefinition::number("first", "f", AttributeKind::Double, 1.5);
    const auto childX = AttributeDefinition::number("childX", "cx", AttributeKind::Distance, 2.5);
    const auto childY = AttributeDefinition::number("childY", "cy", AttributeKind::Distance, 3.5);
    const auto computed = AttributeDefinition::number("computed", "co", AttributeKind::Double, 7.5);
    computed->computed = true;
    type->attributes = {first, AttributeDefinition::compound("child", "c", {childX, childY}), computed};
    const auto later = AttributeDefinition::number("later", "l", AttributeKind::Double, 4.5);
    const auto before = std::make_shared<Node>(type, "before");
    type->attributes.push_back(later);
    const auto after = std::make_shared<Node>(type, "after");

    struct Case {
        const Node& node;
        const AttributeDefinition& attribute;
        double value;
    };
    const Case cases[] = {{*before, *first, 1.5}, {*before, *childX, 2.5}, {*before, *childY, 3.5},
                          {*before, *computed, 0.0}, {*before, *later, 0.0},
                          {*after, *first, 1.5}, {*after, *childY, 3.5}, {*after, *computed, 0.0},
                          {*after, *later, 4.5}};
    for (const Case& test : cases)
        EXPECT_EQ(std::get<double>(test.node.value(test.attribute)), test.value)
            << test.node.name() << "." << test.attribute.longName;
}

} // namespace
