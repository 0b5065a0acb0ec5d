/*
 * Takes the configuration and input profile stores through real files in a temporary folder: save,
 * read back, convert, delete and refuse. Configuration profiles come from the element tree of an
 * ExamplePanel or from file text, pass through a store, and are applied to a panel whose variables
 * are then compared. Saved profiles are read by a second store, so they come from disk and not
 * from the first one's memory. addElement and deleteElement return false on success and true on
 * refusal.
 */
#include "ConfigTestSupport.h"
#include "TemporaryFolder.h"

#include "runtime/Tool.h"
#include "sdk/Common.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kiv::mrl::core::configadaptor::test {
namespace {

using kiv::mrl::test::TemporaryFolder;
using util::xml::Element;

// In this older layout the tag gives the kind of control, "name" gives the label, and a text sits
// in a "value" child. Day leaves out Loop and Night leaves out Tag, so neither covers the whole
// panel.
const char* const cameraConfig =
    "<CameraConfig>"
    "<profile name=\"Day\"><spinner id=\"0\" name=\"Speed\">2.5</spinner>"
    "<group name=\"Options\"><text id=\"2\" name=\"Tag\"><value>D</value></text></group>"
    "</profile>"
    "<profile name=\"Night\"><spinner id=\"0\" name=\"Speed\">0.5</spinner>"
    "<group name=\"Options\"><check id=\"1\" name=\"Loop\">false</check></group>"
    "</profile>"
    "</CameraConfig>";

// A tool kind's configuration store as a plug-in tool sets it up: a shipped file, the user's
// folder as later source and save folder, and the read-only "Factory Settings".
class ConfigProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        userFolder = folder.makeFolder("user");
        store.saveFolder = userFolder;
        store.readOnlyNames = {"factory settings"};
    }

    Tool::ConfigProfileManager store;
    TemporaryFolder folder;
    std::string userFolder;
};

TEST_F(ConfigProfileStoreTest, SavedProfileComesBackBitForBit) {
    ExamplePanel written;
    // This sum is not the double nearest to 0.3, so a value stored with few decimals would come
    // back changed. The tag below holds characters that XML must escape.
    written.speed = 0.1 + 0.2;
    written.loop = false;
    written.tag = "<&> \"x\"";
    written.count = -9;
    Element profile = written.root->getProfile();
    profile.setAttribute("name", "Evening");
    ASSERT_FALSE(store.addElement(profile, true, false));

    const Element file(TemporaryFolder::read(userFolder + "/Evening.vcp"));
    EXPECT_EQ(file.value, "configprofiles");
    EXPECT_EQ(file.getAttribute("version"), "2.0");
    EXPECT_EQ(oneLine(file[0]), oneLine(profile));

    Tool::ConfigProfileManager reread;
    reread.sources = {userFolder};
    reread.reload();
    ExamplePanel read;
    read.root->setProfile(reread.getElement("Evening"));
    EXPECT_EQ(std::memcmp(&read.speed, &written.speed, sizeof(double)), 0);
    EXPECT_FALSE(read.loop);
    EXPECT_EQ(read.tag, written.tag);
    EXPECT_EQ(read.count, -9);
}

TEST_F(ConfigProfileStoreTest, OldFileReadsAsConvertedProfiles) {
    store.sources = {folder.write("shipped.vcp", cameraConfig)};
    store.reload();

    ASSERT_EQ(store.getEntries().size(), 2u);
    EXPECT_EQ(store.getEntries()[0].first, "Day");
    EXPECT_EQ(store.getEntries()[1].first, "Night");
    // Conversion happens while the file is read: the entry already carries the current version and
    // a mark that it was converted.
    const Element& night = store.getElement("Night");
    EXPECT_EQ(night.getAttribute("version"), "2.0");
    EXPECT_EQ(night.getAttribute("converted"), "yes");

    ExamplePanel panel;
    panel.root->setProfile(store.getElement("Day"));
    EXPECT_EQ(panel.speed, 2.5);
    EXPECT_EQ(panel.tag, "D");
    // Loop is still on at this point, as Day has no such item, so the false below comes from
    // Night.
    panel.root->setProfile(night);
    EXPECT_EQ(panel.speed, 0.5);
    EXPECT_FALSE(panel.loop);
}

TEST_F(ConfigProfileStoreTest, DeletingFromAnOldFileRewritesItThenRemovesIt) {
    const std::string file = folder.write("user/old.vcp", cameraConfig);
    store.sources = {userFolder};
    store.reload();

    // Deleting one profile rewrites the whole file in the current format, so Night is converted on
    // disk as well. The reload further down shows that the result can be read; deleting the last
    // profile removes the file.
    EXPECT_FALSE(store.deleteElement("Day"));
    const Element rewritten(TemporaryFolder::read(file));
    EXPECT_EQ(rewritten.value, "configprofiles");
    EXPECT_EQ(rewritten.getAttribute("version"), "2.0");
    ASSERT_EQ(rewritten.findCount("configprofile"), 1);
    EXPECT_EQ(rewritten.find("configprofile").getAttribute("name"), "Night");

    store.reload();
    ASSERT_EQ(store.getEntries().size(), 1u);
    EXPECT_EQ(store.getEntries()[0].first, "Night");

    EXPECT_FALSE(store.deleteElement("Night"));
    EXPECT_FALSE(Common::fileExists(file));
    store.reload();
    EXPECT_TRUE(store.getEntries().empty());
}

TEST_F(ConfigProfileStoreTest, FactorySettingsCanBeNeitherOverwrittenNorDeleted) {
    ExamplePanel panel;
    Element factory = panel.root->getProfile();
    factory.setAttribute("name", "Factory Settings");
    ASSERT_FALSE(store.addElement(factory, false, true));

    panel.speed = 50;
    Element changed = panel.root->getProfile();
    changed.setAttribute("name", "factory settings");
    EXPECT_TRUE(store.addElement(changed, true, false));
    EXPECT_TRUE(store.deleteElement("Factory Settings"));

    ASSERT_EQ(store.getEntries().size(), 1u);
    ExamplePanel restored;
    // Neither the stored 1.0 nor the refused 50, so the 1.0 found below must come from the stored
    // entry.
    restored.speed = 9;
    restored.root->setProfile(store.getElement("Factory Settings"));
    EXPECT_EQ(restored.speed, 1.0);
    EXPECT_FALSE(Common::fileExists(userFolder + "/factory settings.vcp"));
}

TEST_F(ConfigProfileStoreTest, ProfilesOfOtherVersionsAreNotRead) {
    // The version of the outer element decides: the profile inside carries the accepted 2.0, yet
    // nothing is read from a 3.0 root, and getName gives an empty name for it.
    store.sources = {folder.write("future.vcp",
                                  "<configprofiles version=\"3.0\"><configprofile version=\"2.0\" "
                                  "name=\"X\"/></configprofiles>")};
    store.reload();
    EXPECT_TRUE(store.getEntries().empty());
    EXPECT_EQ(store.getName(Element("<configprofiles version=\"3.0\"><configprofile version=\"2.0\" "
                                    "name=\"X\"/></configprofiles>")),
              "");
}

TEST(InputProfileStoreTest, SavedProfileIsWrappedAndReadBack) {
    TemporaryFolder folder;
    Tool::InputProfileManager store;
    store.saveFolder = folder.makeFolder("inputs");
    Element profile("<profile name=\"Pad\"><property name=\"Throttle\"/></profile>");
    ASSERT_FALSE(store.addElement(profile, true, false));

    // Input profiles use another root, "unidevice", and the ending .vip, but the profile is again
    // the first child.
    const Element file(TemporaryFolder::read(folder.path() + "/inputs/Pad.vip"));
    EXPECT_EQ(file.value, "unidevice");
    EXPECT_EQ(oneLine(file[0]), oneLine(profile));

    Tool::InputProfileManager reread;
    reread.sources = {store.saveFolder};
    reread.reload();
    ASSERT_EQ(reread.getEntries().size(), 1u);
    EXPECT_EQ(oneLine(reread.getElement("Pad")), oneLine(profile));
}

} // namespace
} // namespace kiv::mrl::core::configadaptor::test
