/*
 * Checks that the steps queued in an MDGModifier or MDagModifier take effect at doIt, are taken
 * back by undoIt and can be done again. Most tests queue a change and hand it to expectRepeatable,
 * which compares text snapshots of the whole scene around each step and runs the test's own check
 * in the done state. The other tests cover the naming of nodes, changes that must be refused
 * without a trace, and which attributes a plug may stand on.
 */
#include "SceneFixture.h"
#include "SceneSnapshot.h"

#include <maya/MDagModifier.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnTransform.h>
#include <maya/MSelectionList.h>

#include <functional>

namespace {

class ModifierTest : public SceneFixture {
protected:
    // doIt, undoIt and doIt again: undoIt gives back the scene from before, the second doIt the one from
    // after the first.
    void expectRepeatable(MDGModifier& modifier, const std::function<void()>& checkDone) {
        // Must be taken before the first doIt, so nodes the test made beforehand belong to the
        // state that undoIt has to restore.
        const std::string before = sceneSnapshot();
        // A failed ASSERT leaves this helper only; the calling test goes on after it.
        ASSERT_TRUE(modifier.doIt());
        checkDone();
        const std::string after = sceneSnapshot();
        ASSERT_TRUE(modifier.undoIt());
        EXPECT_EQ(sceneSnapshot(), before);
        ASSERT_TRUE(modifier.doIt());
        EXPECT_EQ(sceneSnapshot(), after);
        // The helper ends with the modifier done, not undone, and callers that look at the scene
        // afterwards have to count on that.
        checkDone();
    }
};

TEST_F(ModifierTest, CreateJoinsTheSceneAtDoIt) {
    MDagModifier modifier;
    // For a shape type the returned object is the new transform, with the camera shape as its
    // child. The object can be held before doIt, but the scene lists nothing yet.
    const MObject created = modifier.createNode("camera", MObject::kNullObj);
    EXPECT_EQ(resultOf("ls"), "");
    expectRepeatable(modifier, [&] {
        MFnDagNode transform(created);
        EXPECT_EQ(transform.typeName(), "transform");
        ASSERT_EQ(transform.childCount(), 1u);
        EXPECT_TRUE(transform.child(0).hasFn(MFn::kCamera));
        EXPECT_EQ(transform.fullPathName(), "|camera1");
    });
}

TEST_F(ModifierTest, RenameKeepsNamesSafeAndUnique) {
    // Takes the name that the cleaned request would get: "a b;c" becomes a_b_c, which is in use,
    // so the node ends up as a_b_c1.
    transform("a_b_c");
    const MObject node = transform("box");
    MDGModifier modifier;
    modifier.renameNode(node, "a b;c");
    expectRepeatable(modifier, [&] { EXPECT_EQ(MFnDependencyNode(node).name(), "a_b_c1"); });
}

// A stem is numbered from its lowest free number, whatever was named, renamed or deleted before.
TEST_F(ModifierTest, NumberedNamesTakeTheLowestFreeNumber) {
    for (const char* name : {"lambert1", "lambert2", "lambert3", "lambert4"})
        EXPECT_EQ(resultOf("createNode lambert"), name);
    resultOf("delete lambert4");
    resultOf("delete lambert2");
    // With 2 and 4 deleted, the lowest gap is 2; the next request finds 1, 2 and 3 in use and
    // takes 4.
    EXPECT_EQ(resultOf("createNode lambert"), "lambert2");
    EXPECT_EQ(resultOf("createNode lambert"), "lambert4");
    MSelectionList list;
    list.add("lambert1");
    MObject first;
    list.getDependNode(0, first);
    // Renaming frees a number just as deleting does, so lambert1 can be given out again.
    MFnDependencyNode(first).setName("shader");
    EXPECT_EQ(resultOf("createNode lambert"), "lambert1");
    // An explicit name that is free is taken as it stands, leading zero included.
    EXPECT_EQ(resultOf("createNode -n lambert07 lambert"), "lambert07");
    resultOf("delete lambert07");
    // The requested lambert3 is in use, so its trailing number is dropped and the stem lambert is
    // numbered afresh: 1 to 4 are taken, which gives 5.
    EXPECT_EQ(resultOf("createNode -n lambert3 lambert"), "lambert5");
    // The bare stem is free the first time and is kept without a number. The second request
    // collides with it and gets 6, the first number after 1 to 5.
    EXPECT_EQ(resultOf("createNode -n lambert lambert"), "lambert");
    EXPECT_EQ(resultOf("createNode -n lambert lambert"), "lambert6");
}

TEST_F(ModifierTest, RenameTableCoversUnsafeCharacters) {
    const struct {
        const char* requested;
        const char* expected;
    } cases[] = {{"plain", "plain"}, {"a b;c", "a_b_c"}, {"9lives", "_9lives"},
                 {"x|y.z", "x_y_z"}, {"", "_"},          {"-n delete", "_n_delete"}};
    // Unsuitable characters each become an underscore, a leading digit gets one put in front, and
    // an empty request becomes a single underscore.
    for (const auto& entry : cases) {
        const MObject node = transform("renamed");
        MDGModifier modifier;
        modifier.renameNode(node, entry.requested);
        ASSERT_TRUE(modifier.doIt());
        EXPECT_EQ(MFnDependencyNode(node).name(), entry.expected) << entry.requested;
        // Empties the scene so that a name from one case cannot force a number onto the name of
        // the next.
        MFileIO::newFile(true);
    }
}

TEST_F(ModifierTest, ReparentMovesUnderTheNewParentAndBack) {
    const MObject parent = transform("parentNode");
    const MObject child = transform("childNode");
    MDagModifier modifier;
    modifier.reparentNode(child, parent);
    expectRepeatable(modifier, [&] { EXPECT_EQ(MFnDagNode(child).fullPathName(), "|parentNode|childNode"); });
    MDagModifier toWorld;
    // Without a parent argument the node goes to the world. The first modifier is still done here,
    // so the child starts under parentNode.
    toWorld.reparentNode(child);
    expectRepeatable(toWorld, [&] { EXPECT_EQ(MFnDagNode(child).fullPathName(), "|childNode"); });
}

TEST_F(ModifierTest, ReparentUnderOwnChildFailsAtDoIt) {
    const MObject parent = transform("top");
    const MObject child = transform("below");
    MDagModifier first;
    first.reparentNode(child, parent);
    ASSERT_TRUE(first.doIt());
    MDagModifier loop;
    // Queuing the loop is not checked here; the refusal is expected from doIt, and the hierarchy
    // must stay as the first modifier left it.
    loop.reparentNode(parent, child);
    EXPECT_FALSE(loop.doIt());
    EXPECT_EQ(MFnDagNode(child).fullPathName(), "|top|below");
}

TEST_F(ModifierTest, DeleteTakesTheSubtreeAndItsConnectionsAndGivesThemBack) {
    ASSERT_TRUE(run("polyCube -n box"));
    ASSERT_TRUE(run("createNode transform -n holder -p box"));
    ASSERT_TRUE(run("sets -renderable true -name boxSG boxShape"));
    MSelectionList list;
    list.add("box");
    MObject box;
    list.getDependNode(0, box);
    MDagModifier modifier;
    modifier.deleteNode(box);
    // The cube's shape and the holder under it go with box, so only the set is left. The snapshot
    // after undoIt also has to show the shape as a member of the set again, as far as the snapshot
    // records it.
    expectRepeatable(modifier, [&] { EXPECT_EQ(resultOf("ls"), "boxSG"); });
}

// The connection leaves with the node and comes back with it, also when its plugs were looked up
// in between.
TEST_F(ModifierTest, DeleteOfAConnectedNodeGivesItsConnectionBack) {
    const MObject source = transform("source");
    const MObject target = transform("target");
    MDGModifier connection;
    connection.connect(MFnDependencyNode(source).findPlug("tx", true),
                       MFnDependencyNode(target).findPlug("ty", true));
    ASSERT_TRUE(connection.doIt());
    MDagModifier removal;
    removal.deleteNode(target);
    expectRepeatable(removal, [&] { EXPECT_FALSE(MFnDependencyNode(source).findPlug("tx", true).isConnected()); });
    // expectRepeatable leaves the deletion done, so it takes one more undoIt before both ends of
    // the connection can be looked at.
    ASSERT_TRUE(removal.undoIt());
    EXPECT_TRUE(MFnDependencyNode(target).findPlug("ty", true).isConnected());
    EXPECT_TRUE(MFnDependencyNode(source).findPlug("tx", true).isConnected());
}

TEST_F(ModifierTest, CommandToExecuteIsUndoneThroughItsCommands) {
    ASSERT_TRUE(run("polyCube -n box"));
    MDGModifier modifier;
    // Two commands in one string form a single step, and undoIt has to take back both.
    modifier.commandToExecute("setAttr box.tx 3; parent -world box");
    expectRepeatable(modifier, [&] { EXPECT_EQ(resultOf("getAttr box.tx"), "3"); });
}

TEST_F(ModifierTest, FailingCommandToExecuteReportsAndChangesNothing) {
    ASSERT_TRUE(run("polyCube -n box"));
    const std::string before = sceneSnapshot();
    MDGModifier modifier;
    // The first statement is valid and the second is not, so the equal snapshot at the end shows
    // that box.tx did not keep the 3.
    modifier.commandToExecute("setAttr box.tx 3; noSuchCommand");
    const MStatus status = modifier.doIt();
    ASSERT_FALSE(status);
    EXPECT_NE(status.errorString().str().find("noSuchCommand"), std::string::npos);
    EXPECT_EQ(sceneSnapshot(), before);
}

TEST_F(ModifierTest, ConnectAndDisconnectAreUndone) {
    const MObject source = transform("source");
    const MObject target = transform("target");
    MDGModifier modifier;
    modifier.connect(MFnDependencyNode(source).findPlug("tx", true),
                     MFnDependencyNode(target).findPlug("ty", true));
    expectRepeatable(modifier,
                     [&] { EXPECT_TRUE(MFnDependencyNode(target).findPlug("ty", true).isConnected()); });
}

// Each connection change of a modifier joins or parts its own plugs, whatever was queued between:
// the take's start parts nine curves from a transform in one modifier, a deletion joins them again.
TEST_F(ModifierTest, ConnectionChangesAmongOtherStepsEachKeepTheirPlugs) {
    const MObject first = transform("first");
    const MObject second = transform("second");
    const MObject target = transform("target");
    // Looks the plug up from the node object each time, not by node name, so it keeps working
    // while the modifier renames first.
    const auto plug = [](const MObject& node, const char* name) { return MFnDependencyNode(node).findPlug(name, true); };
    MDGModifier before;
    before.connect(plug(first, "tx"), plug(target, "tx"));
    before.connect(plug(second, "ty"), plug(target, "ty"));
    ASSERT_TRUE(before.doIt());
    MDGModifier modifier;
    // The order counts: target.tx has to be parted from first.tx before second.tx can take its
    // place, and target.ty from second.ty before first.ry is joined to it. The rename in between
    // must not make a step lose its plugs.
    modifier.disconnect(plug(first, "tx"), plug(target, "tx"));
    modifier.renameNode(first, "renamed");
    modifier.connect(plug(second, "tx"), plug(target, "tx"));
    modifier.disconnect(plug(second, "ty"), plug(target, "ty"));
    modifier.connect(plug(first, "tz"), plug(target, "tz"));
    modifier.connect(plug(first, "ry"), plug(target, "ty"));
    // Names the plug that feeds an input of target, or gives "-" if nothing does.
    const auto sourceOf = [&](const char* name) {
        const MPlug source = plug(target, name).source();
        return source.isNull() ? std::string("-") : source.name().str();
    };
    // A connection taken back is made anew, so the scene's order of connections is not compared.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(modifier.doIt());
        // The names show the rename and the connections together: second now feeds tx, and the
        // former first feeds ty and tz as renamed.
        EXPECT_EQ(sourceOf("tx"), "second.translateX");
        EXPECT_EQ(sourceOf("ty"), "renamed.rotateY");
        EXPECT_EQ(sourceOf("tz"), "renamed.translateZ");
        EXPECT_FALSE(plug(first, "tx").isConnected());
        ASSERT_TRUE(modifier.undoIt());
        // After undoIt the old name and both earlier connections are back, and tz, which had no
        // source before, has none again.
        EXPECT_EQ(sourceOf("tx"), "first.translateX");
        EXPECT_EQ(sourceOf("ty"), "second.translateY");
        EXPECT_EQ(sourceOf("tz"), "-");
    }
}

// A plug stands only on an attribute of its node: one of its type's, a child of one, or one added
// to the node itself, not one of another type or added to another node; and only such plugs connect.
TEST_F(ModifierTest, APlugAndAConnectionTakeOnlyTheNodesOwnAttributes) {
    const MObject box = transform("box");
    const MObject other = transform("other");
    // Each node gets its own attribute called weight. The two share a name but are different
    // attributes, which is what the table below relies on.
    for (const MObject& node : {box, other}) {
        MFnNumericAttribute numeric;
        ASSERT_TRUE(MFnDependencyNode(node).addAttribute(numeric.create("weight", "wt", MFnNumericData::kDouble, 0.0)));
    }
    MDagModifier cameraMaker;
    const MObject cameraTransform = cameraMaker.createNode("camera", MObject::kNullObj);
    ASSERT_TRUE(cameraMaker.doIt());
    // createNode gave the transform; the shape below it is the node that has focalLength.
    const MObject camera = MFnDagNode(cameraTransform).child(0);
    const struct {
        const char* attribute;
        // The node the attribute is looked up on; the plug itself is built on box in each case.
        // translateX of other works on box because both are transforms, while weight of other was
        // added to that node alone.
        MObject attributeOf;
        bool owned;
    } cases[] = {{"translateX", box, true}, {"weight", box, true},        {"translateX", other, true},
                 {"weight", other, false},  {"focalLength", camera, false}};
    const MPlug source = MFnDependencyNode(other).findPlug("ty", true);
    for (const auto& testCase : cases) {
        const MObject attribute = MFnDependencyNode(testCase.attributeOf).attribute(testCase.attribute);
        ASSERT_FALSE(attribute.isNull()) << testCase.attribute;
        const MPlug plug(box, attribute);
        EXPECT_EQ(!plug.isNull(), testCase.owned) << testCase.attribute;
        MDGModifier connection;
        // doIt runs only if connect accepted the plugs, so a refusal at either step counts as not
        // owned.
        EXPECT_EQ(connection.connect(source, plug) && connection.doIt(), testCase.owned) << testCase.attribute;
        // Frees the input again, since translateX of box is the destination in more than one case.
        connection.undoIt();
    }
    // The compound attribute is accepted as well, not just its child translateX from the table.
    EXPECT_FALSE(MPlug(box, MFnDependencyNode(box).attribute("translate")).isNull());
}

} // namespace
