#include "MessageBoxReader.h"
#include "ProbeRegistry.h"
#include "WidgetApplication.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "sdk/Common.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using util::xml::Element;

bool exists(const std::string& path) {
    return QFile::exists(QString::fromStdString(path));
}

std::string contentOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& content) {
    QDir().mkpath(QString::fromStdString(Common::getFileDir(path)));
    std::ofstream(path, std::ios::binary) << content;
}

class PluginTest : public CoreFixture {};

// A tool whose creation may tell the user something, in a widget application that shows it.
class PluginMessageTest : public CoreFixture {
protected:
    WidgetApplication application;
};

// One of the tool's two per-user start profiles.
struct StartProfileCase {
    const char* name;
    std::string file;
};

void PrintTo(const StartProfileCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class UnreadableStartProfileTest : public PluginMessageTest,
                                   public testing::WithParamInterface<StartProfileCase> {};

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

// A damaged file is the user's to mend: it stays as it was, the user hears once which file it was,
// and the tools start from their defaults.
TEST_P(UnreadableStartProfileTest, IsLeftAsItIsAndReportedOnce) {
    const std::string file = home.personalPath() + "/data/Probe/" + GetParam().file;
    const std::string damaged = "<unidevice><profile name=\"Start Profile\"><property";
    writeFile(file, damaged);
    Plugin* tool = registry->addTool("Probe");
    MessageBoxReader reader;

    InstanceReference* first = tool->createInstance("");
    InstanceReference* second = tool->createInstance("");

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(contentOf(file), damaged);
    EXPECT_EQ(reader.texts, std::vector<std::string>{"The profile " + file +
                                                     " could not be read. It was left as it is, and the "
                                                     "tool starts from its default settings."});
    EXPECT_EQ(first->getInstance()->getCurrentConfigProfileName(), "Start Profile");
    EXPECT_EQ(second->getInstance()->getCurrentInputProfileName(), "Start Profile");
    first->destroyMe();
    second->destroyMe();
}

INSTANTIATE_TEST_SUITE_P(
    BothStores, UnreadableStartProfileTest,
    testing::Values(StartProfileCase{"Configuration", "configprofiles/Start Profile.vcp"},
                    StartProfileCase{"Input", "inputprofiles/Start Profile.vip"}),
    [](const testing::TestParamInfo<StartProfileCase>& info) { return std::string(info.param.name); });

// Tools that share a data folder read its profiles when their library loads: the start profiles
// one of them writes later are the other's too, read from their files without a word.
TEST_F(PluginMessageTest, StartProfilesWrittenByAToolSharingTheFolderAreRead) {
    const auto sharedFolder = [](ProbeToolPlugin& tool) { tool.filename = "shared"; };
    Plugin* first = registry->addTool("First", sharedFolder);
    Plugin* second = registry->addTool("Second", sharedFolder);
    MessageBoxReader reader;

    InstanceReference* made = first->createInstance("");
    InstanceReference* other = second->createInstance("");

    ASSERT_NE(made, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(reader.texts.empty()) << reader.texts.front();
    const std::string data = home.personalPath() + "/data/shared";
    EXPECT_TRUE(second->configProfileManager.getElement("Start Profile") ==
                first->configProfileManager.getElement("Start Profile"));
    EXPECT_TRUE(exists(data + "/configprofiles/Start Profile.vcp"));
    EXPECT_EQ(other->getInstance()->getCurrentInputProfileName(), "Start Profile");
    made->destroyMe();
    other->destroyMe();
}

// A file where each profile folder should be: the start profiles cannot be written, which the user is
// told, and the tool is made all the same.
TEST_F(PluginMessageTest, StartProfilesThatCannotBeWrittenAreReported) {
    const std::string data = home.personalPath() + "/data/Probe";
    writeFile(data + "/configprofiles", "");
    writeFile(data + "/inputprofiles", "");
    Plugin* tool = registry->addTool("Probe");
    MessageBoxReader reader;

    InstanceReference* node = tool->createInstance("");

    ASSERT_NE(node, nullptr);
    EXPECT_EQ(reader.texts,
              (std::vector<std::string>{
                  "The profile could not be written to " + data + "/configprofiles/Start Profile.vcp.",
                  "The profile could not be written to " + data + "/inputprofiles/Start Profile.vip."}));
    EXPECT_EQ(tool->configProfileManager.getFile("Start Profile"), "");
    EXPECT_EQ(node->getInstance()->getCurrentConfigProfileName(), "Start Profile");
    node->destroyMe();
}

} // namespace
} // namespace kiv::mrl::core::test
