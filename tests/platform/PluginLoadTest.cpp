#include "SceneFixture.h"

#include <standin/CommandRegistry.h>
#include <standin/MessageHub.h>
#include <standin/NodeTypeRegistry.h>
#include <standin/PluginManager.h>

namespace {

const std::string pluginPath = STANDIN_TEST_PLUGIN;

class PluginLoadTest : public SceneFixture {
protected:
    void TearDown() override {
        if (standin::PluginManager::instance().isLoaded("standin_test_plugin")) {
            MFileIO::newFile(true);
            standin::PluginManager::instance().unload("standin_test_plugin");
        }
        SceneFixture::TearDown();
    }
};

TEST_F(PluginLoadTest, LoadRegistersAndUnloadLeavesNothingBehind) {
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
    ASSERT_TRUE(run("delete noted; unloadPlugin standin_test_plugin"));
}

TEST_F(PluginLoadTest, NodeAddedCallbackOfThePluginHearsNewTransforms) {
    ASSERT_TRUE(run("loadPlugin " + pluginPath));
    ASSERT_TRUE(run("standinTestLog -clear; createNode transform -n seen"));
    EXPECT_EQ(resultOf("standinTestLog"), "added:seen");
}

} // namespace
