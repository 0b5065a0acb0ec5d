/*
 * Loads a real plug-in library into the host and checks what it registers, what unloading removes
 * and when unloading is refused. The tests work mostly through the loadPlugin and unloadPlugin
 * commands and compare the counts in the command, node type and message registries before and
 * after. One test follows plug-in nodes through a file that is opened while their type is not
 * registered, and through the later return of the plug-in. As nodes of its types keep a plug-in
 * loaded, the scene has to be emptied before an unload.
 */
#include "SceneFixture.h"

#include <standin/CommandRegistry.h>
#include <standin/MessageHub.h>
#include <standin/NodeTypeRegistry.h>
#include <standin/PluginManager.h>

#include <maya/MDGModifier.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MSelectionList.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// STANDIN_TEST_PLUGIN has to be defined by the build as a string with the path of the library.
const std::string pluginPath = STANDIN_TEST_PLUGIN;

class PluginLoadTest : public SceneFixture {
protected:
    void TearDown() override {
        if (standin::PluginManager::instance().isLoaded("standin_test_plugin")) {
            // The new scene comes first, because a node of the plug-in's type left by the test
            // would make the unload fail and carry the plug-in into the next test.
            MFileIO::newFile(true);
            standin::PluginManager::instance().unload("standin_test_plugin");
        }
        SceneFixture::TearDown();
    }
};

TEST_F(PluginLoadTest, LoadRegistersAndUnloadLeavesNothingBehind) {
    // The counts have to be read before loading, as they are what unloading must come back to.
    const size_t commands = standin::CommandRegistry::instance().count();
    const size_t types = standin::NodeTypeRegistry::instance().count();
    const size_t callbacks = standin::MessageHub::instance().installedCount();
    EXPECT_EQ(resultOf("loadPlugin " + pluginPath), "standin_test_plugin");
    EXPECT_EQ(resultOf("standinTestGreet big world"), "hello big world");
    EXPECT_EQ(standin::CommandRegistry::instance().count(), commands + 3);
    EXPECT_GT(standin::MessageHub::instance().installedCount(), callbacks);
    ASSERT_TRUE(run("unloadPlugin standin_test_plugin"));
    EXPECT_EQ(standin::CommandRegistry::instance().count(), commands);
    EXPECT_EQ(standin::NodeTypeRegistry::instance().count(), types);
    EXPECT_EQ(standin::MessageHub::instance().installedCount(), callbacks);
    EXPECT_FALSE(run("standinTestGreet"));
}

TEST_F(PluginLoadTest, ANameCannotBeRegisteredTwice) {
    ASSERT_TRUE(run("loadPlugin " + pluginPath));
    const MStatus again = standin::CommandRegistry::instance().add(
        "standinTestGreet", [] { return static_cast<void*>(nullptr); }, 77);
    EXPECT_FALSE(again);
    EXPECT_NE(again.errorString().str().find("already registered"), std::string::npos);
    EXPECT_FALSE(standin::CommandRegistry::instance().add(
        "setAttr", [] { return static_cast<void*>(nullptr); }, 77));
    // The command still gives its own answer, so the refused registration has not replaced it.
    EXPECT_EQ(resultOf("standinTestGreet"), "hello");
}

TEST_F(PluginLoadTest, LoadingTwiceOrFromNowhereFails) {
    ASSERT_TRUE(run("loadPlugin " + pluginPath));
    const MStatus twice = run("loadPlugin " + pluginPath);
    ASSERT_FALSE(twice);
    EXPECT_NE(twice.errorString().str().find("already loaded"), std::string::npos);
    const MStatus missing = run("loadPlugin /nowhere/libnothing.so");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.errorString().str().find("cannot load /nowhere/libnothing.so"), std::string::npos);
    EXPECT_FALSE(run("unloadPlugin nothing"));
}

TEST_F(PluginLoadTest, PluginInUseStaysLoadedAndItsNodesAreKept) {
    ASSERT_TRUE(run("loadPlugin " + pluginPath));
    ASSERT_TRUE(run("createNode standinTestNode -n noted; setAttr -type string noted.note \"kept text\""));
    const MStatus status = run("unloadPlugin standin_test_plugin");
    ASSERT_FALSE(status);
    EXPECT_NE(status.errorString().str().find("in use"), std::string::npos);
    EXPECT_EQ(resultOf("getAttr noted.note"), "kept text");
    // Deleting the only node of the type ends the use, so the same unload now succeeds.
    ASSERT_TRUE(run("delete noted; unloadPlugin standin_test_plugin"));
}

std::string readFile(const std::string& path) {
    std::ifstream stream(path);
    std::stringstream content;
    content << stream.rdbuf();
    return content.str();
}

MObject nodeNamed(const std::string& name) {
    MSelectionList list;
    MObject node;
    list.add(MString(name));
    list.getDependNode(0, node);
    return node;
}

TEST_F(PluginLoadTest, NodesOfATypeNoLoadedPluginRegistersAreKeptAndTakeTheirTypeWhenItComes) {
    // mkdtemp writes the chosen name into this array, so it must be writable and cannot be a
    // pointer to a literal.
    char pattern[] = "/tmp/standin-unknown-XXXXXX";
    const std::string directory = mkdtemp(pattern);
    const std::string first = directory + "/first.json";
    const std::string second = directory + "/second.json";
    ASSERT_TRUE(run("loadPlugin " + pluginPath));
    ASSERT_TRUE(run("createNode standinTestNode -n noted; setAttr -type string noted.note \"kept text\""));
    ASSERT_TRUE(run("createNode standinTestNode -n copied"));
    MDGModifier link;
    link.connect(MFnDependencyNode(nodeNamed("noted")).findPlug("note"),
                 MFnDependencyNode(nodeNamed("copied")).findPlug("note"));
    ASSERT_TRUE(link.doIt());
    // The order matters: the scene is saved, then emptied so that no node holds the plug-in, and
    // only then is the plug-in unloaded.
    ASSERT_TRUE(run("file -save " + first + "; file -new; unloadPlugin standin_test_plugin"));
    // The plug-in's before-save callback made a node of its type too.

    ASSERT_TRUE(run("file -open " + first));
    EXPECT_EQ(resultOf("ls -type standinTestNode"), "noted copied madeBeforeSave");
    EXPECT_EQ(resultOf("getAttr noted.note"), "kept text");
    // The node keeps its type name and values, but with no plug-in to make one there is no user
    // object behind it.
    EXPECT_EQ(MFnDependencyNode(nodeNamed("noted")).userNode(), nullptr);
    ASSERT_TRUE(run("file -save " + second));
    // The plug-in is not loaded during the second save, so its before-save callback adds no
    // further node and the two files can be equal to the byte.
    EXPECT_EQ(readFile(second), readFile(first));

    ASSERT_TRUE(run("loadPlugin " + pluginPath));
    // Loading the plug-in turns the kept nodes into full ones in the open scene: they gain a user
    // object and type id and keep their values and connection.
    const MFnDependencyNode adopted(nodeNamed("noted"));
    EXPECT_NE(adopted.userNode(), nullptr);
    EXPECT_EQ(adopted.typeId().id(), MTypeId(0x7F001, 1).id());
    EXPECT_EQ(resultOf("getAttr noted.note"), "kept text");
    EXPECT_EQ(resultOf("getAttr copied.note"), "kept text");
    EXPECT_TRUE(adopted.findPlug("note").isConnected());
    // Adopted nodes count as use like newly created ones, so the plug-in must refuse to go.
    const MStatus inUse = run("unloadPlugin standin_test_plugin");
    EXPECT_FALSE(inUse);
    EXPECT_NE(inUse.errorString().str().find("noted is of its node type"), std::string::npos);
    std::remove(first.c_str());
    std::remove(second.c_str());
    rmdir(directory.c_str());
}

TEST_F(PluginLoadTest, NodeAddedCallbackOfThePluginHearsNewTransforms) {
    ASSERT_TRUE(run("loadPlugin " + pluginPath));
    // The log is cleared first, so its one entry comes from this node. The entry shows the
    // requested name, so the callback already sees the node under it.
    ASSERT_TRUE(run("standinTestLog -clear; createNode transform -n seen"));
    EXPECT_EQ(resultOf("standinTestLog"), "added:seen");
}

} // namespace
