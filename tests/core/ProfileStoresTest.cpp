/*
 * Checks how the configuration and input profile stores write, read, name and delete profiles in
 * files. Most tests write a small XML file into a temporary folder, let a store work on it and
 * read the result back through the same store or as a plain element. The two stores differ in file
 * extension and root element, so many checks are made once for each.
 */
#include "TemporaryFolder.h"

#include "runtime/Tool.h"
#include "sdk/Common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::core {
namespace {

using util::xml::Element;

// The value is pasted into the XML text as it is, so it must be valid element content. The name is
// set as an attribute after parsing and may hold characters such as a slash.
Element configProfile(const std::string& name, const std::string& value = "") {
    Element profile(R"(<configprofile version="2.0"><spinner id="0">)" + value +
                    "</spinner></configprofile>");
    profile.setAttribute("name", name);
    return profile;
}

Element inputProfile(const std::string& name) {
    Element profile = util::xml::Tag("profile");
    profile.setAttribute("name", name);
    return profile;
}

// Names are read through the store and not from the attribute, so the order and the store's own
// naming rule are checked together.
std::vector<std::string> namesOf(const XMLFileManager& store, const std::vector<Element>& profiles) {
    std::vector<std::string> names;
    for (const Element& profile : profiles) {
        names.push_back(store.getName(profile));
    }
    return names;
}

class ProfileStoresTest : public testing::Test {
protected:
    // The text is parsed and saved again, so the file holds the element's own output, which may
    // differ from text in its spacing. Returns the full path for the store to load.
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = folder.path() + "/" + name;
        Element(text).save(path);
        return path;
    }

    test::TemporaryFolder folder;
    Tool::ConfigProfileManager config;
    Tool::InputProfileManager input;
};

TEST_F(ProfileStoresTest, ConfigurationProfilesAreWrappedInTheirFileRoot) {
    const std::string path = config.saveToFile(configProfile("Start Profile", "4"), folder.path());

    EXPECT_EQ(path, folder.path() + "/Start Profile.vcp");
    Element written;
    ASSERT_EQ(written.load(path), Element::LoadSuccess);
    EXPECT_EQ(written.value, "configprofiles");
    EXPECT_EQ(written.getAttribute("version"), "2.0");
    ASSERT_EQ(written.children.size(), 1u);
    // The wrapped profile must equal the one handed in, so wrapping adds no attribute to the
    // profile itself.
    EXPECT_TRUE(written[0].equals(configProfile("Start Profile", "4")));
    EXPECT_EQ(namesOf(config, config.loadFromFile(path)), std::vector<std::string>{"Start Profile"});
}

TEST_F(ProfileStoresTest, InputProfilesAreWrappedInTheirFileRoot) {
    const std::string path = input.saveToFile(inputProfile("Pad"), folder.path());

    EXPECT_EQ(path, folder.path() + "/Pad.vip");
    Element written;
    ASSERT_EQ(written.load(path), Element::LoadSuccess);
    // Comparing the whole text also shows that the input root carries no version attribute, unlike
    // the configuration root.
    EXPECT_EQ(written.serialize("", "", ""), R"(<unidevice><profile name="Pad"/></unidevice>)");
    const std::vector<Element> read = input.loadFromFile(path);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read[0].equals(inputProfile("Pad")));
}

// Each case pairs a file's text with the names expected from it. A single profile may be the root
// itself, a child with another tag is skipped, and a configuration root without version 2.0 gives
// an empty list.
TEST_F(ProfileStoresTest, OnlyTheKnownRootsAndVersionsGiveProfiles) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> configFiles = {
        {R"(<configprofile version="2.0" name="One"/>)", {"One"}},
        {R"(<configprofiles version="2.0"><configprofile name="A"/><other/><configprofile name="B"/></configprofiles>)",
         {"A", "B"}},
        {R"(<configprofiles version="1.0"><configprofile name="A"/></configprofiles>)", {}},
        {R"(<configprofile name="Unversioned"/>)", {}},
        {R"(<profile name="Input"/>)", {}},
        {"<broken>", {}},
    };
    for (const auto& file : configFiles) {
        // Every round overwrites the same path, so the store has to read the file anew each time
        // to pass.
        EXPECT_EQ(namesOf(config, config.loadFromFile(write("file.vcp", file.first))), file.second)
            << file.first;
    }
    const std::vector<std::pair<std::string, std::vector<std::string>>> inputFiles = {
        {R"(<profile name="One"/>)", {"One"}},
        {R"(<unidevice><profile name="A"/><profile name="B"/></unidevice>)", {"A", "B"}},
        {R"(<configprofile version="2.0" name="Config"/>)", {}},
    };
    for (const auto& file : inputFiles) {
        EXPECT_EQ(namesOf(input, input.loadFromFile(write("file.vip", file.first))), file.second)
            << file.first;
    }
    // A missing file counts as one without profiles, not as an error.
    EXPECT_TRUE(config.loadFromFile(folder.path() + "/missing.vcp").empty());
}

TEST_F(ProfileStoresTest, NamesAreReadThroughTheFileRoots) {
    EXPECT_EQ(config.getName(
                  Element(R"(<configprofiles version="2.0"><configprofile name="Inner"/></configprofiles>)")),
              "Inner");
    // The inner name is there, but a root of version 1.0 is not looked into, so the name comes
    // back empty, as it does for a root without children.
    EXPECT_EQ(config.getName(
                  Element(R"(<configprofiles version="1.0"><configprofile name="Inner"/></configprofiles>)")),
              "");
    EXPECT_EQ(config.getName(Element(R"(<configprofiles version="2.0"/>)")), "");
    EXPECT_EQ(input.getName(Element(R"(<unidevice><profile name="Inner"/></unidevice>)")), "Inner");
    Element twoNames = inputProfile("First");
    // Appending to the attribute list directly makes a second "name" instead of replacing the
    // first; with duplicates the last one counts.
    twoNames.attributes.emplace_back("name", "Last");
    EXPECT_EQ(input.getName(twoNames), "Last");
}

TEST_F(ProfileStoresTest, DeletingRewritesTheFileOrRemovesItWhenEmpty) {
    const std::string pair = write(
        "pair.vcp",
        R"(<configprofiles version="2.0"><configprofile name="A"/><configprofile name="B"/></configprofiles>)");
    const std::string single = write("single.vip", R"(<profile name="Solo"/>)");
    const std::string inputs =
        write("inputs.vip", R"(<unidevice><profile name="A"/><profile name="B"/></unidevice>)");

    // Profiles are matched by name and not by content: configProfile("A") holds a spinner that the
    // A in the file lacks, and A is removed all the same.
    config.deleteFromFile(configProfile("A"), pair);
    // No profile has this name, so the file must keep "Solo".
    input.deleteFromFile(inputProfile("Other"), single);
    input.deleteFromFile(inputProfile("B"), inputs);

    EXPECT_EQ(namesOf(config, config.loadFromFile(pair)), std::vector<std::string>{"B"});
    EXPECT_EQ(namesOf(input, input.loadFromFile(single)), std::vector<std::string>{"Solo"});
    EXPECT_EQ(namesOf(input, input.loadFromFile(inputs)), std::vector<std::string>{"A"});

    // These remove the last profile of each file, once below a wrapping root and once where the
    // profile is the root, and in both cases the file must go.
    config.deleteFromFile(configProfile("B"), pair);
    input.deleteFromFile(inputProfile("Solo"), single);

    EXPECT_FALSE(Common::fileExists(pair));
    EXPECT_FALSE(Common::fileExists(single));
}

TEST_F(ProfileStoresTest, OldProfilesAreConvertedAndRewrittenInTheCurrentFormat) {
    // The old format has its own root tag and no version; its profiles are plain "profile"
    // elements.
    const std::string old = write(
        "old.xml",
        R"(<CameraConfig><profile name="Soft"><spinner id="3">0.5</spinner></profile><profile name="Hard"/></CameraConfig>)");

    const std::vector<Element> read = config.loadFromFile(old);

    ASSERT_EQ(namesOf(config, read), (std::vector<std::string>{"Soft", "Hard"}));
    EXPECT_EQ(read[0].getAttribute("version"), "2.0");
    EXPECT_EQ(read[0].getAttribute("converted"), "yes");
    // Here getName gets the old root itself, straight from the file's text, and answers with the
    // first of its two profiles.
    EXPECT_EQ(config.getName(Element(test::TemporaryFolder::read(old))), "Soft");

    // Deleting "Hard" leaves "Soft" behind, which forces the store to write the old file anew.
    config.deleteFromFile(read[1], old);

    Element rewritten;
    ASSERT_EQ(rewritten.load(old), Element::LoadSuccess);
    EXPECT_EQ(rewritten.value, "configprofiles");
    EXPECT_EQ(rewritten.getAttribute("version"), "2.0");
    ASSERT_EQ(namesOf(config, config.loadFromFile(old)), std::vector<std::string>{"Soft"});
    // Equality covers the attributes set by the conversion too, so reading the rewritten file must
    // not convert the profile a second time or lose its spinner.
    EXPECT_TRUE(config.loadFromFile(old)[0].equals(read[0]));
}

TEST_F(ProfileStoresTest, DeletingLeavesAFileInAnotherFormatAlone) {
    // The profile inside has the very name asked for, so it is the unknown root that must keep
    // both stores from rewriting or removing the file.
    const std::string foreign = write("foreign.vcp", R"(<settings><configprofile name="A"/></settings>)");
    const std::string before = test::TemporaryFolder::read(foreign);

    config.deleteFromFile(configProfile("A"), foreign);
    input.deleteFromFile(inputProfile("A"), foreign);

    EXPECT_EQ(test::TemporaryFolder::read(foreign), before);
}

TEST_F(ProfileStoresTest, SavingMakesTheMissingFoldersAndKeepsDistinctNamesApart) {
    // None of the folders below the temporary one exist yet. The save folder is also the one
    // source, so that reload finds what addElement saved.
    config.saveFolder = folder.path() + "/user/data/Car/configprofiles";
    config.sources = {config.saveFolder};

    // A false result means success here. The two names would collide if a slash were simply
    // replaced by an underscore in the file name.
    ASSERT_FALSE(config.addElement(configProfile("a/b", "1"), true, false));
    ASSERT_FALSE(config.addElement(configProfile("a_b", "2"), true, false));
    // Reloading makes the checks below rest on the files and not on what the store still held in
    // memory.
    config.reload();

    // The slash must not open a subfolder "a": the file lies directly in the save folder.
    EXPECT_EQ(Common::getFileDir(config.getFile("a/b")), config.saveFolder);
    EXPECT_NE(config.getFile("a/b"), config.getFile("a_b"));
    EXPECT_TRUE(config.getElement("a/b").equals(configProfile("a/b", "1")));
    EXPECT_TRUE(config.getElement("a_b").equals(configProfile("a_b", "2")));
}

} // namespace
} // namespace kiv::mrl::core
