#include "ProbeRegistry.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "sdk/Common.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using util::xml::Element;

bool exists(const std::string& path) {
    return QFile::exists(QString::fromStdString(path));
}

class PluginTest : public CoreFixture {};

TEST_F(PluginTest, NamesComeFromTheDescriptorAndItsAliases) {
    Plugin* plain = registry->addTool("Plain");
    Plugin* renamed = registry->addTool("Car", [](ProbeToolPlugin& tool) {
        tool.aliases = {"OldCar", "Older Car"};
        tool.hidden = true;
    });

    EXPECT_EQ(plain->getNames(), std::vector<std::string>{"Plain"});
    EXPECT_EQ(renamed->getNames(), (std::vector<std::string>{"Car", "OldCar", "Older Car"}));
    EXPECT_EQ(renamed->getName(), "Car");
    EXPECT_EQ(static_cast<util::MessageNode*>(renamed)->getName(), "Car");
    EXPECT_TRUE(renamed->isThisMe("Older Car"));
    EXPECT_FALSE(renamed->isThisMe("oldcar"));
    EXPECT_TRUE(plain->isVisible());
    EXPECT_FALSE(renamed->isVisible());
    EXPECT_EQ(renamed->getType(), 1);
    EXPECT_EQ(Plugin::instanciate(nullptr, renamed->getPlugin()), nullptr);
    EXPECT_EQ(Plugin::instanciate(registry->library, nullptr), nullptr);
}

TEST_F(PluginTest, CategoryIsCutAtSemicolonsUpToTheFirstEmptyPiece) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {"Vehicle", {"Vehicle"}},
        {"Accessory;Weapon", {"Accessory", "Weapon"}},
        {"Camera;", {"Camera"}},
        {";Camera", {}},
        {"A;;B", {"A"}},
    };
    for (const auto& testCase : cases) {
        const std::string& category = testCase.first;
        Plugin* tool =
            registry->addTool("Tool " + category, [&](ProbeToolPlugin& probe) { probe.category = category; });
        EXPECT_EQ(tool->getCategory(), testCase.second) << category;
    }
}

TEST_F(PluginTest, FoldersAreNamedByTheFileWord) {
    Plugin* gyro = registry->addTool("Gyro", [](ProbeToolPlugin& tool) { tool.filename = "utility/gyro"; });
    Plugin* back = registry->addTool("Back", [](ProbeToolPlugin& tool) { tool.filename = "a\\b"; });

    EXPECT_EQ(gyro->getFilename(), "utility/gyro");
    EXPECT_EQ(gyro->getDataPath(), home.personalPath() + "/data/utility/gyro");
    EXPECT_EQ(gyro->getSharedDataPath(), ":/marlune/data/utility/gyro");
    EXPECT_EQ(gyro->getDocPath(), home.path() + "/Pondrel/marlune/doc/utility_gyro.html");
    EXPECT_EQ(back->getDocPath(), home.path() + "/Pondrel/marlune/doc/a_b.html");
}

TEST_F(PluginTest, InstanciationDataNamesTheTypeAndTheWantedName) {
    Plugin* tool = registry->addTool("Car");

    const Element unnamed = tool->getInstanciationData("");
    const Element named = tool->getInstanciationData("Red Car");

    EXPECT_EQ(unnamed.serialize("", "", ""), "<VXK_Plugin version=\"2.5\"><type>Car</type></VXK_Plugin>");
    EXPECT_EQ(named.serialize("", "", ""),
              "<VXK_Plugin version=\"2.5\"><type>Car</type><name>Red Car</name></VXK_Plugin>");
}

TEST_F(PluginTest, CreationInitialisesTheToolAndNamesItFromTheTool) {
    Plugin* tool = registry->addTool("Probe");

    InstanceReference* first = tool->createInstance("");
    InstanceReference* second = tool->createInstance("");

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getInstance()->getName(), "Probe_01");
    EXPECT_EQ(second->getInstance()->getName(), "Probe_02");
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->getInstance()->getReference(), first);
    EXPECT_EQ(registry->log->calls, (std::vector<std::string>{"init Probe_01", "onCreate Probe_01",
                                                              "init Probe_02", "onCreate Probe_02"}));
    first->destroyMe();
    second->destroyMe();
    EXPECT_EQ(registry->log->live, 0);
}

TEST_F(PluginTest, FailedCreationLeavesNoInstanceAndWritesNoProfile) {
    const std::vector<std::function<void(ProbeToolPlugin&)>> failures = {
        [](ProbeToolPlugin& tool) { tool.createsObjects = false; },
        [](ProbeToolPlugin& tool) { tool.initResult = 1; },
        [](ProbeToolPlugin& tool) { tool.onCreateResult = -1; },
    };
    for (std::size_t index = 0; index < failures.size(); ++index) {
        Plugin* tool = registry->addTool("Failing" + std::to_string(index), failures[index]);

        EXPECT_EQ(tool->createInstance("Name"), nullptr) << index;
        EXPECT_EQ(tool->getInstanceCount(), 0) << index;
        EXPECT_EQ(tool->configProfileManager.getEntries().size(), 0u) << index;
        EXPECT_FALSE(exists(tool->getDataPath())) << index;
    }
    EXPECT_EQ(registry->log->live, 0);
    EXPECT_EQ(adaptor.nodes.size(), 0u);
}

TEST_F(PluginTest, FirstCreationWritesTheStartProfilesAndTheNextOnlyAppliesThem) {
    Plugin* tool = registry->addTool("Probe");
    const std::string configFile = tool->getDataPath() + "/configprofiles/Start Profile.vcp";
    const std::string inputFile = tool->getDataPath() + "/inputprofiles/Start Profile.vip";

    InstanceReference* first = tool->createInstance("");

    ASSERT_TRUE(exists(configFile));
    ASSERT_TRUE(exists(inputFile));
    Element written;
    ASSERT_EQ(written.load(inputFile), Element::LoadSuccess);
    EXPECT_EQ(written.value, "unidevice");
    EXPECT_EQ(written.find("profile").getAttribute("name"), "Start Profile");
    EXPECT_EQ(written.find("profile").find("property").getAttribute("name"), "Steering");
    ASSERT_EQ(written.load(configFile), Element::LoadSuccess);
    EXPECT_EQ(written.value, "configprofiles");
    EXPECT_EQ(written.find("configprofile").getAttribute("name"), "Start Profile");
    EXPECT_TRUE(tool->configProfileManager.isReadOnly("Factory Settings"));
    EXPECT_EQ(tool->configProfileManager.getElement("Factory Settings").getAttribute("name"),
              "Factory Settings");
    EXPECT_EQ(tool->configProfileManager.getFile("Factory Settings"), "");

    QFile::remove(QString::fromStdString(configFile));
    QFile::remove(QString::fromStdString(inputFile));
    InstanceReference* second = tool->createInstance("");

    EXPECT_FALSE(exists(configFile));
    EXPECT_FALSE(exists(inputFile));
    EXPECT_EQ(second->getInstance()->getCurrentConfigProfileName(), "Start Profile");
    EXPECT_EQ(second->getInstance()->getCurrentInputProfileName(), "Start Profile");
    first->destroyMe();
    second->destroyMe();
}

TEST_F(PluginTest, StoredStartProfilesAreLoadedAndApplied) {
    const std::string folder = home.personalPath() + "/data/Stored/inputprofiles";
    QDir().mkpath(QString::fromStdString(folder));
    Element stored(
        R"(<unidevice><profile name="Start Profile"><property name="Steering"><multiplier>2.5</multiplier></property></profile></unidevice>)");
    ASSERT_TRUE(stored.save(folder + "/mine.vip"));
    Plugin* tool = registry->addTool("Stored");

    InstanceReference* node = tool->createInstance("");

    EXPECT_EQ(node->getInstance()->getProperty("Steering")->multiplier, 2.5);
    EXPECT_FALSE(exists(folder + "/Start Profile.vip"));
    node->destroyMe();
}

} // namespace
} // namespace kiv::mrl::core::test
