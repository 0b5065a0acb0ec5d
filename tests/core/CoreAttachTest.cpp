/*
 * Checks a running core through one attachment that the whole process shares. The environment
 * attaches the core to a scripted host before the first case, registers three probe tools, and
 * detaches after the last case. The fixture reaches that shared state through static accessors and
 * empties the tree, the undo list and the recorded calls after each case, so names such as
 * "Probe_01" are free again. The registry case compares the complete tool list, so a tool
 * registered in the environment also has to appear in its expected names.
 */
#include "ProbeRegistry.h"

#include "runtime/Build.h"
#include "runtime/Core.h"
#include "runtime/CoreImplementation.h"
#include "runtime/CoreLibrary.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"
#include "sdk/ExtensionCode.h"
#include "sdk/ToolTable.h"

#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/DummyDriver.h"
#include "kiv/util/Singleton.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

bool exists(const std::string& path) {
    return QFile::exists(QString::fromStdString(path));
}

// One core for the whole process, attached to the scripted host under a home of its own, with a
// library of probe tools registered after the core's own.
class AttachedCore : public testing::Environment {
public:
    void SetUp() override {
        // The last argument 0 keeps a platform that the environment already names; otherwise Qt
        // runs without a display.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // The home has to stand before the attach, which creates its data folders below it.
        home = std::make_unique<TemporaryHome>();
        adaptor = std::make_unique<ScriptedAdaptor>();
        core = attach(*adaptor);
        probes = std::make_unique<ProbeRegistry>();
        // The order of these three registrations is the order in which the registry case expects
        // them. The alias "Sonde" lets the cases reach the same tool by a second name.
        probes->addTool("Probe", [](ProbeToolPlugin& tool) { tool.aliases = {"Sonde"}; });
        probes->addTool("Profiled");
        probes->addTool("Alpha");
    }

    void TearDown() override {
        // Detaching comes first, while the host and the probe tools that the core refers to still
        // exist. The rest goes in the reverse order of its creation.
        detach();
        probes.reset();
        adaptor.reset();
        home.reset();
    }

    static inline std::unique_ptr<TemporaryHome> home;
    static inline std::unique_ptr<ScriptedAdaptor> adaptor;
    static inline std::unique_ptr<ProbeRegistry> probes;
    // Borrowed from attach and not deleted here.
    static inline CoreImplementation* core = nullptr;
};

// GoogleTest takes ownership of the environment. The constant exists so that the registration runs
// during static initialisation, before the tests are started.
const auto* const environment = testing::AddGlobalTestEnvironment(new AttachedCore);

// Every case leaves the tree empty and the host's undo list clear.
class CoreAttachTest : public testing::Test {
protected:
    void TearDown() override {
        InstanceReference* root = core().getRoot();
        while (root->getChildCount() > 0) {
            // Takes the last child each time and reads the count afresh, so the index stays valid
            // while the list shrinks.
            root->getChild(root->getChildCount() - 1)->destroyMe();
        }
        // Cleared after the tree, so that whatever the destruction itself recorded goes as well.
        adaptor().flushUndoBuffer();
        adaptor().calls.clear();
    }

    static CoreImplementation& core() { return *AttachedCore::core; }
    static ScriptedAdaptor& adaptor() { return *AttachedCore::adaptor; }
    static std::string personalPath() { return AttachedCore::home->personalPath(); }
};

TEST_F(CoreAttachTest, SubsystemsStartInOrderAndTheHostIsServed) {
    ASSERT_NE(AttachedCore::core, nullptr);
    EXPECT_EQ(CoreInterface::cip(), static_cast<CoreInterface*>(&core()));
    // The qualified call runs the version of CoreInterface itself, without virtual dispatch.
    EXPECT_EQ(core().CoreInterface::getName(), "CORE");
    // Each cast gives the address of that base within the one core object, which is what the list
    // of systems holds. The main dialog is an object of its own and comes last.
    const std::vector<CoreSubSystem*> order{
        static_cast<AdaptorManager*>(&core()), static_cast<RecordManager*>(&core()),
        static_cast<InstanceManager*>(&core()), static_cast<UpdateManager*>(&core()), &core().getMainDlg()};
    EXPECT_EQ(CoreSubSystem::getRegisteredSystems(), order);
    EXPECT_TRUE(CoreSubSystem::getIsInitialized());
    EXPECT_EQ(AdaptorManager::adaptorInterface, &adaptor());
    EXPECT_TRUE(QDir(QString::fromStdString(personalPath() + "/data/core")).exists());
    EXPECT_TRUE(QDir(QString::fromStdString(personalPath() + "/data/scripted")).exists());
    EXPECT_NE(util::Singleton<unidevice::DeviceHandler>::instance()->getDriver(unidevice::DummyDriver::NAME),
              nullptr);
    // An attached core stands at 1 here; a refused one stays at 0.
    EXPECT_EQ(Hooks::stacksize, 1);
    EXPECT_EQ(Hooks::eventCallback, std::vector<Hooks::KeyEventCallback*>{&core()});
    EXPECT_EQ(getBuild(), 1651);
    EXPECT_EQ(getBuildString(), "1651");
}

TEST_F(CoreAttachTest, TheRegistryHoldsTheBuiltInRowsThenTheCoresOwnToolsThenOtherLibraries) {
    std::vector<std::string> expected;
    for (int index = 0; index < toolTableSize; ++index) {
        // A row may yield no descriptor and is then skipped. A descriptor that is returned belongs
        // to the caller, so it is destroyed once its name is read.
        if (CCameraPlugin* row = getPlugin(index)) {
            expected.push_back(row->getName());
            row->destroyMe();
        }
    }
    // Five tools of the core follow the rows, then the three probes in the order of their
    // registration.
    expected.insert(expected.end(), {"template", "PRM", "PRS", "PRC", "Group", "Probe", "Profiled", "Alpha"});
    std::vector<std::string> names;
    for (Tool* tool : LibraryManager::instance()->getToolList(false, true)) {
        names.push_back(tool->getName());
    }
    std::vector<std::string> sorted;
    for (Tool* tool : LibraryManager::instance()->getToolList(true, false)) {
        sorted.push_back(tool->getName());
    }
    std::vector<std::string> expectedSorted = expected;
    // Plain string comparison puts capitals before small letters, so "template" sorts after
    // "Profiled".
    std::sort(expectedSorted.begin(), expectedSorted.end());

    EXPECT_EQ(names, expected);
    EXPECT_EQ(sorted, expectedSorted);
    EXPECT_EQ(LibraryManager::instance()->getLibrary(0), CoreLibrary::instance());
    EXPECT_EQ(LibraryManager::instance()->loadLibrary("Core"), LibraryManager::AlreadyRegistered);
    Tool* group = LibraryManager::instance()->getTool("Group");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getLibrary(), CoreLibrary::instance());
    // The two aliases differ only in the case of one letter, and both have to lead to the same
    // tool.
    EXPECT_EQ(LibraryManager::instance()->getTool("Empty Plugin"), group);
    EXPECT_EQ(LibraryManager::instance()->getTool("Empty plugin"), group);
    EXPECT_EQ(LibraryManager::instance()->getTool("Sonde"), LibraryManager::instance()->getTool("Probe"));
    EXPECT_EQ(core().getRoot()->getInstance()->getTool(), group);
}

TEST_F(CoreAttachTest, CreatedToolsGetUniqueNamesAndTheirNodesCarryThem) {
    InstanceReference* first = core().createInstance("Probe", "", nullptr);
    // Created through the alias, yet numbered with the tool's real name: the result is "Probe_02",
    // not "Sonde_01".
    InstanceReference* second = core().createInstance("Sonde", "", nullptr);

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getInstance()->getName(), "Probe_01");
    EXPECT_EQ(second->getInstance()->getName(), "Probe_02");
    EXPECT_EQ(second->getParent(), core().getRoot());
    std::vector<std::string> objects;
    // Each probe makes a body and a marker, so two instances give four nodes in the order of
    // creation.
    for (ScriptedNode* node : adaptor().nodes) {
        objects.push_back(node->getObjectName());
    }
    EXPECT_EQ(objects, (std::vector<std::string>{"Probe_01_body", "Probe_01_marker", "Probe_02_body",
                                                 "Probe_02_marker"}));
    ASSERT_EQ(adaptor().undoList.size(), 2u);
    EXPECT_EQ(adaptor().undoList[0].label, "Creating instance");
    EXPECT_EQ(adaptor().undoList[1].label, "Creating instance");
    EXPECT_EQ(core().getInstanceList(false),
              (std::vector<Instance*>{first->getInstance(), second->getInstance()}));
}

TEST_F(CoreAttachTest, OnlyTheFirstCreationWritesTheStartProfiles) {
    const std::string configFile = personalPath() + "/data/Profiled/configprofiles/Start Profile.vcp";
    const std::string inputFile = personalPath() + "/data/Profiled/inputprofiles/Start Profile.vip";

    ASSERT_NE(core().createInstance("Profiled", "", nullptr), nullptr);
    ASSERT_TRUE(exists(configFile));
    ASSERT_TRUE(exists(inputFile));
    // With both files removed, a second creation that wrote the profiles again would bring them
    // back.
    QFile::remove(QString::fromStdString(configFile));
    QFile::remove(QString::fromStdString(inputFile));
    ASSERT_NE(core().createInstance("Profiled", "", nullptr), nullptr);

    EXPECT_FALSE(exists(configFile));
    EXPECT_FALSE(exists(inputFile));
}

TEST_F(CoreAttachTest, ParentNamesStopAtTheRoot) {
    InstanceReference* top = core().createInstance("Probe", "Car", nullptr);
    InstanceReference* child = core().createInstance("Probe", "Wheel", top);
    // A preset text tells an answer that was left alone from one that was set to an empty name.
    std::string topAnswer = "unchanged";
    std::string childAnswer = "unchanged";

    // The parent of "Car" is the root, which gives no name, so the answer keeps its preset text.
    top->getInstance()->execute(ExtensionCode::ParentName, &topAnswer);
    child->getInstance()->execute(ExtensionCode::ParentName, &childAnswer);

    EXPECT_EQ(topAnswer, "unchanged");
    EXPECT_EQ(childAnswer, "Car");
}

} // namespace
} // namespace kiv::mrl::core::test
