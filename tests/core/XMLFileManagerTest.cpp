/*
 * Checks the profile store base class through a small concrete store that works on a temporary
 * folder. The base class keeps the ordered entries, the file of each and the read-only rule, and
 * calls the probe's overrides to save, load, delete and name elements. The probe counts writes and
 * logs deletions, so a test can tell what reached the disk. addElement and deleteElement return
 * true when they refuse and false when they succeed; the two flags of addElement ask for saving
 * and for overriding the read-only rule.
 */
#include "TemporaryFolder.h"

#include "runtime/XMLFileManager.h"
#include "sdk/Common.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kiv::mrl::core {
namespace {

using util::xml::Element;

Element profile(const std::string& name, const std::string& value = "") {
    Element element = util::xml::Tag("profile");
    element.setAttribute("name", name);
    if (!value.empty()) {
        element.setAttribute("value", value);
    }
    return element;
}

// A store of "profile" elements named by their attribute "name", kept in "*.tpf" files holding one
// profile or a "profiles" root of several.
class ProbeStore : public XMLFileManager {
public:
    std::string saveToFile(const Element& element, const std::string& folder) const override {
        // getProfileFilePath escapes the name, so "a/b" becomes "a%2Fb.tpf" inside the folder and
        // not a file in a subfolder.
        const std::string path = getProfileFilePath(folder, getName(element), ".tpf");
        ++writes;
        element.save(path);
        return path;
    }

    std::vector<Element> loadFromFile(const std::string& path) const override {
        Element root;
        if (root.load(path) != Element::LoadSuccess) {
            return {};
        }
        if (root.value == "profile") {
            return {root};
        }
        std::vector<Element> found;
        for (int i = 0; i < root.findCount("profile"); ++i) {
            found.push_back(root.find("profile", i));
        }
        return found;
    }

    void deleteFromFile(Element element, const std::string& path) const override {
        deletions.push_back(getName(element) + " from " + path);
        Element root;
        root.load(path);
        // A root that is itself the profile has nothing left once that is deleted, so the whole
        // file goes. A "profiles" root loses the matching children and is written back, even when
        // none remain.
        if (root.value == "profile") {
            Common::deleteFile(path);
            return;
        }
        const std::string name = getName(element);
        auto& children = root.children;
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [&](const auto& child) { return child->getAttribute("name") == name; }),
                       children.end());
        root.save(path);
    }

    std::string getName(const Element& element) const override { return element.getAttribute("name"); }
    std::string getFileFilter() const override { return "*.tpf"; }

    // Mutable because the overrides that update them are const.
    mutable int writes = 0;
    mutable std::vector<std::string> deletions;
};

std::vector<std::string> namesOf(const XMLFileManager& store) {
    std::vector<std::string> names;
    for (const XMLFileManager::Entry& entry : store.getEntries()) {
        names.push_back(entry.first);
    }
    return names;
}

class XMLFileManagerTest : public testing::Test {
protected:
    // The save folder is named here but not made, so the first save has to create it.
    void SetUp() override {
        store.saveFolder = folder.path() + "/saved";
        store.readOnlyNames = {"factory settings"};
    }

    // Saves the file past the store, so the write count stays as it is and the store learns of the
    // profiles at its next reload.
    std::string writeProfiles(const std::string& relative, const std::vector<Element>& profiles) {
        Element root = util::xml::Tag("profiles");
        for (const Element& element : profiles) {
            root << element;
        }
        const std::string path = folder.path() + "/" + relative;
        root.save(path);
        return path;
    }

    test::TemporaryFolder folder;
    ProbeStore store;
};

TEST_F(XMLFileManagerTest, ReadOnlyNamesNeedForceInAnyLetterCase) {
    EXPECT_TRUE(store.addElement(profile("Factory Settings"), false, false));
    EXPECT_TRUE(store.addElement(profile("FACTORY settings"), true, false));
    EXPECT_TRUE(store.getEntries().empty());

    // Force lets the name in. With saving off the entry lives in memory alone: its file is the
    // empty string and no write is counted.
    EXPECT_FALSE(store.addElement(profile("Factory Settings", "built-in"), false, true));
    EXPECT_EQ(store.getElement("Factory Settings").getAttribute("value"), "built-in");
    EXPECT_EQ(store.getFile("Factory Settings"), "");
    EXPECT_EQ(store.writes, 0);
    EXPECT_TRUE(store.deleteElement("factory SETTINGS"));
    EXPECT_EQ(namesOf(store), (std::vector<std::string>{"Factory Settings"}));
}

TEST_F(XMLFileManagerTest, SavingCreatesTheFolderAndReplacesInPlace) {
    ASSERT_FALSE(store.addElement(profile("First"), false, false));
    ASSERT_FALSE(store.addElement(profile("Start Profile", "1"), true, false));
    const std::string file = store.saveFolder + "/Start Profile.tpf";
    EXPECT_EQ(store.getFile("Start Profile"), file);
    EXPECT_EQ(store.loadFromFile(file).at(0).getAttribute("value"), "1");

    // The second save under the same name overwrites both file and entry, and the profile keeps
    // its place after "First". That one was added without saving, so both writes belong to "Start
    // Profile".
    ASSERT_FALSE(store.addElement(profile("Start Profile", "2"), true, false));
    EXPECT_EQ(store.writes, 2);
    EXPECT_EQ(store.loadFromFile(file).at(0).getAttribute("value"), "2");
    EXPECT_EQ(namesOf(store), (std::vector<std::string>{"First", "Start Profile"}));
    EXPECT_EQ(store.getElement("Start Profile").getAttribute("value"), "2");
}

TEST_F(XMLFileManagerTest, LookupIsCaseSensitive) {
    // Unlike the read-only check, lookup compares letter case. A miss gives an empty element,
    // which callers can tell by its empty value.
    store.addElement(profile("Start Profile"), false, false);
    EXPECT_EQ(store.getElement("start profile").value, "");
    EXPECT_TRUE(store.getElement("start profile").children.empty());
    EXPECT_EQ(store.getElement("Start Profile").value, "profile");
}

TEST_F(XMLFileManagerTest, DeletingRemovesAShippedProfileFromItsFile) {
    const std::string shipped = writeProfiles("shipped.tpf", {profile("A"), profile("B")});
    store.sources = {shipped};
    store.reload();
    ASSERT_EQ(namesOf(store), (std::vector<std::string>{"A", "B"}));

    // Deletion works on the file the profile was read from, here a source outside the save folder;
    // B stays in that file and in the list.
    EXPECT_FALSE(store.deleteElement("A"));

    EXPECT_EQ(store.deletions, (std::vector<std::string>{"A from " + shipped}));
    EXPECT_EQ(namesOf(store), (std::vector<std::string>{"B"}));
    EXPECT_EQ(store.getFile("A"), "");
    ASSERT_EQ(store.loadFromFile(shipped).size(), 1u);
    EXPECT_EQ(store.loadFromFile(shipped)[0].getAttribute("name"), "B");
}

TEST_F(XMLFileManagerTest, ProfileWithoutFileIsNotDeleted) {
    // An entry without a file is refused and stays, and deleteFromFile is not called; an unknown
    // name gets the same answer.
    store.addElement(profile("Memory"), false, false);
    EXPECT_TRUE(store.deleteElement("Memory"));
    EXPECT_TRUE(store.deleteElement("Unknown"));
    EXPECT_EQ(namesOf(store), (std::vector<std::string>{"Memory"}));
    EXPECT_TRUE(store.deletions.empty());
}

TEST_F(XMLFileManagerTest, ReloadLetsLaterSourcesReplaceInPlace) {
    folder.makeFolder("shared");
    writeProfiles("single.tpf", {profile("A", "single"), profile("Z")});
    writeProfiles("shared/one.tpf", {profile("A", "folder"), profile("factory settings", "shipped")});
    writeProfiles("shared/two.tpf", {profile("B")});
    folder.write("shared/readme.txt", "no profile here");
    store.sources = {folder.path() + "/single.tpf", folder.path() + "/shared",
                     folder.path() + "/missing.tpf"};
    store.addElement(profile("Dropped"), false, false);

    // The single file gives A and Z; the folder then replaces A where it stands and appends B; the
    // missing file adds nothing. "Dropped" goes because reload does not keep entries that lived in
    // memory alone.
    store.reload();

    EXPECT_EQ(namesOf(store), (std::vector<std::string>{"A", "Z", "B"}));
    EXPECT_EQ(store.getElement("A").getAttribute("value"), "folder");
    EXPECT_EQ(store.getFile("A"), folder.path() + "/shared/one.tpf");
    // The file of the read-only profile is recorded although the profile itself is kept out of the
    // entries.
    EXPECT_EQ(store.getFile("factory settings"), folder.path() + "/shared/one.tpf");
    EXPECT_EQ(store.getElement("factory settings").value, "");
}

TEST_F(XMLFileManagerTest, TwoFilesOfAFolderWithTheSameNameKeepOneEntry) {
    folder.makeFolder("shared");
    writeProfiles("shared/first.tpf", {profile("A", "first"), profile("C")});
    writeProfiles("shared/second.tpf", {profile("A", "second")});
    store.sources = {folder.path() + "/shared"};

    store.reload();

    ASSERT_EQ(store.getEntries().size(), 2u);
    // The order in which the folder's files are read is left open, so the test only demands that
    // the recorded file and the value belong together.
    const std::string last = store.getFile("A") == folder.path() + "/shared/first.tpf" ? "first" : "second";
    EXPECT_EQ(store.getElement("A").getAttribute("value"), last);
}

TEST_F(XMLFileManagerTest, NamesFromImportedFilesStayInsideTheSaveFolder) {
    // Escaping must keep these names apart as well as inside the folder: "a/b" becomes "a%2Fb",
    // while the name "a%2Fb" becomes "a%252Fb". Twelve names must therefore give twelve files.
    const std::vector<std::string> names = {"../escape", "a/b",       "a_b",         "a%2Fb", "..", ".",
                                            ".hidden",   "tab\there", "back\\slash", "/",     "",   "%"};
    for (const std::string& name : names) {
        ASSERT_FALSE(store.addElement(profile(name), true, false)) << name;
    }

    const std::vector<std::string> written = Common::enumerateFiles(store.saveFolder, "", false);
    EXPECT_EQ(written.size(), names.size());
    for (const std::string& name : names) {
        const std::string file = store.getFile(name);
        EXPECT_EQ(Common::getFileDir(file), store.saveFolder) << name;
        EXPECT_NE(Common::getFileName(file).front(), '.') << name;
        ASSERT_EQ(store.loadFromFile(file).size(), 1u) << name;
        EXPECT_EQ(store.loadFromFile(file)[0].getAttribute("name"), name);
    }
    // The search does not enter subfolders, so a count of zero means that nothing landed beside
    // the save folder.
    EXPECT_EQ(Common::enumerateFiles(folder.path(), "", false).size(), 0u);

    // Every profile saved comes back when the folder is read again.
    ProbeStore reloaded;
    reloaded.sources = {store.saveFolder};
    reloaded.reload();
    std::vector<std::string> found = namesOf(reloaded);
    std::vector<std::string> expected = names;
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

TEST(XMLFileManagerFileNameTest, OnlyUnsafeCharactersAreEscaped) {
    // Slash, backslash, percent and control characters turn into a percent sign and two hex
    // digits; a dot is escaped only in first place. The empty name becomes a lone "%", which stays
    // free for it because a literal "%" becomes "%25".
    EXPECT_EQ(XMLFileManager::toFileName("Start Profile"), "Start Profile");
    EXPECT_EQ(XMLFileManager::toFileName("a/b\\c%d"), "a%2Fb%5Cc%25d");
    EXPECT_EQ(XMLFileManager::toFileName(".."), "%2E.");
    EXPECT_EQ(XMLFileManager::toFileName("x.y."), "x.y.");
    EXPECT_EQ(XMLFileManager::toFileName(""), "%");
    EXPECT_EQ(XMLFileManager::toFileName("%"), "%25");
    EXPECT_EQ(XMLFileManager::toFileName(std::string("a\nb\x7f", 4)), "a%0Ab%7F");
    EXPECT_EQ(XMLFileManager::getProfileFilePath("c:\\profiles", "a/b", ".vcp"), "c:/profiles/a%2Fb.vcp");
}

} // namespace
} // namespace kiv::mrl::core
