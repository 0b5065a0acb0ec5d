/*
 * Checks the path, text, directory and file-listing helpers against real folders and environment
 * variables. ScopedVariable sets HOME and KIVPATH for a test and restores them at the end of its
 * scope, while TemporaryFolder supplies the folders to work in. The system lists folder entries in
 * no fixed order, so listings are sorted before they are compared, or the expected order is worked
 * out from a reading of the same folder.
 */
#include "TemporaryFolder.h"

#include "sdk/Common.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <dirent.h>
#include <pwd.h>
#include <unistd.h>

namespace kiv::mrl {
namespace {

// Sets an environment variable for the length of a test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name(name) {
        // A later setenv may invalidate the pointer from getenv, so the text is copied. If the
        // variable was unset, previous stays empty and the destructor unsets it again.
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        set(value);
    }
    ~ScopedVariable() { set(previous); }

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            // An empty text still sets the variable, which differs from unsetting it; the KIVPATH
            // test tries both.
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    const char* name;
    std::optional<std::string> previous;
};

std::vector<std::string> sorted(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

struct PathCase {
    const char* kind;
    // Below the base folder; null for the resource root.
    const char* belowBase;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.kind;
}

class CommonPathTest : public testing::TestWithParam<PathCase> {
protected:
    std::string expected(const std::string& base) const {
        // The null case is the resource root, which no base folder moves. An empty belowBase is
        // not null and gives the base folder itself.
        return GetParam().belowBase ? base + GetParam().belowBase : std::string(":/marlune/data");
    }

    // Must stay declared before homeVariable: members are built in this order, and the variable
    // takes its value from this folder's path. On the way out HOME is restored before the folder
    // object is destroyed.
    test::TemporaryFolder home;
    ScopedVariable homeVariable{"HOME", home.path()};
};

TEST_P(CommonPathTest, BaseFolderIsBelowHomeWithoutKivpath) {
    for (const std::optional<std::string>& unmoved :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        ScopedVariable kivpath("KIVPATH", unmoved);
        EXPECT_EQ(Common::getPath(GetParam().kind), expected(home.path() + "/Pondrel"));
    }
}

TEST_P(CommonPathTest, KivpathReplacesTheBaseFolder) {
    ScopedVariable kivpath("KIVPATH", std::string("/opt/x"));
    EXPECT_EQ(Common::getPath(GetParam().kind), expected("/opt/x"));
}

// Kinds are matched by exact case: "data" gives the resource root, while "Data" gives only the
// bare base folder.
INSTANTIATE_TEST_SUITE_P(Kinds, CommonPathTest,
                         testing::Values(PathCase{"data", nullptr},
                                         PathCase{"plugin", "/marlune/plugins/linux/x64"},
                                         PathCase{"doc", "/marlune/doc"}, PathCase{"prm", "/marlune/prm"},
                                         PathCase{"", "/marlune"}, PathCase{"mrl", "/marlune"},
                                         PathCase{"settings", ""}, PathCase{"Data", ""}));

TEST(CommonTest, PersonalFolderNeverMovesButSettingsFollowTheBase) {
    test::TemporaryFolder home;
    ScopedVariable homeVariable("HOME", home.path());
    ScopedVariable kivpath("KIVPATH", std::string("/opt/x"));
    EXPECT_EQ(Common::getPersonalPath(), home.path() + "/Pondrel/marlune");
    EXPECT_EQ(Common::getSettingsPath(), "/opt/x/marlune/settings.json");
}

TEST(CommonTest, WithoutHomeTheAccountsHomeFolderIsUsed) {
    ScopedVariable homeVariable("HOME", std::nullopt);
    // The account database does not depend on HOME, so it supplies the expected folder.
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(Common::getPersonalPath(), std::string(account->pw_dir) + "/Pondrel/marlune");
}

struct SplitCase {
    const char* path;
    const char* folder;
    const char* name;
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << "path " << c.path;
}

class CommonSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(CommonSplitTest, SplitsAtTheLastSeparatorOfEitherKind) {
    EXPECT_EQ(Common::getFileDir(GetParam().path), GetParam().folder);
    EXPECT_EQ(Common::getFileName(GetParam().path), GetParam().name);
}

// Whichever separator comes last counts: a\b/c.txt splits at the slash and a/b\c.txt at the
// backslash. The separator goes to neither part, so folder/ has an empty name.
INSTANTIATE_TEST_SUITE_P(Paths, CommonSplitTest,
                         testing::Values(SplitCase{"a\\b/c.txt", "a\\b", "c.txt"},
                                         SplitCase{"a/b\\c.txt", "a/b", "c.txt"},
                                         SplitCase{"c.txt", "", "c.txt"}, SplitCase{"/tmp/a", "/tmp", "a"},
                                         SplitCase{"folder/", "folder", ""}, SplitCase{"", "", ""}));

TEST(CommonTest, TextHelpers) {
    // Both complete placeholders in the text are replaced; one without its closing bracket stays
    // as it is.
    EXPECT_EQ(Common::parseGenericPaths("[SHAREDDATAPATH]/a;[SHAREDDATAPATH]"),
              ":/marlune/data/a;:/marlune/data");
    EXPECT_EQ(Common::parseGenericPaths("[SHAREDDATAPATH"), "[SHAREDDATAPATH");
    EXPECT_EQ(Common::normalizePath("a\\b\\\\c/d"), "a/b//c/d");
}

TEST(CommonTest, CreateDirectoryMakesOneLevelOnce) {
    test::TemporaryFolder root;
    // The backslash must act as a separator here; otherwise the folder would get another name and
    // the next call would succeed instead of answering -1.
    EXPECT_EQ(Common::createDirectory(root.path() + "\\made"), 0);
    EXPECT_EQ(Common::createDirectory(root.path() + "/made"), -1);
    EXPECT_EQ(Common::createDirectory(root.path() + "/missing/child"), -1);
    root.write("made/file");
    EXPECT_TRUE(Common::fileExists(root.path() + "/made/file"));
}

TEST(CommonTest, DeleteFileRemovesFilesOnly) {
    test::TemporaryFolder root;
    const std::string file = root.write("doomed.vip");
    root.makeFolder("folder");
    EXPECT_TRUE(Common::fileExists(file));
    EXPECT_TRUE(Common::deleteFile(file));
    EXPECT_FALSE(Common::fileExists(file));
    // The file is already gone, so a second deletion must report false.
    EXPECT_FALSE(Common::deleteFile(file));
    EXPECT_FALSE(Common::deleteFile(root.path() + "/folder"));
}

TEST(CommonTest, WorkingDirectoryCanBeChangedAndRead) {
    test::TemporaryFolder root;
    const std::string before = Common::getWorkingDirectory();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(Common::setWorkingDirectory(root.path()), 0);
    EXPECT_EQ(Common::getWorkingDirectory(), root.path());
    EXPECT_EQ(Common::setWorkingDirectory(root.path() + "/missing"), -1);
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    EXPECT_EQ(Common::setWorkingDirectory(before), 0);
}

// The order in which the system lists the two names in folder.
bool listedFirst(const std::string& folder, const std::string& first, const std::string& second) {
    DIR* handle = opendir(folder.c_str());
    std::string seen;
    // Stops at the first of the two names, since only their order matters; other entries are
    // passed over.
    while (const dirent* entry = readdir(handle)) {
        if (entry->d_name == first || entry->d_name == second) {
            seen = entry->d_name;
            break;
        }
    }
    closedir(handle);
    return seen == first;
}

class EnumerateFilesTest : public testing::Test {
protected:
    void SetUp() override {
        root.write("a.vip");
        root.write("b.txt");
        root.write(".hidden");
        root.makeFolder(".dotfolder");
        root.write(".dotfolder/inside");
        root.makeFolder(".dot.bundle");
        // A bundle is a folder that must be listed as one entry, without the file inside it.
        root.makeFolder("tools.bundle");
        root.write("tools.bundle/inside");
        root.makeFolder("sub1");
        root.write("sub1/f1");
        root.makeFolder("sub2");
        root.write("sub2/f2");
        root.makeFolder("sub2/deeper");
        root.write("sub2/deeper/f3");
        // The link leads back to root, so a recursion that followed it would meet the same files
        // again and again.
        ASSERT_EQ(symlink(root.path().c_str(), (root.path() + "/loop").c_str()), 0);
    }

    std::string at(const std::string& relative) const { return root.path() + "/" + relative; }

    test::TemporaryFolder root;
};

TEST_F(EnumerateFilesTest, ListsPlainFilesAndBundlesButNoDotEntriesWhateverTheFilter) {
    const std::vector<std::string> expected = sorted({at("a.vip"), at("b.txt"), at("tools.bundle")});
    EXPECT_EQ(sorted(Common::enumerateFiles(root.path(), "", false)), expected);
    // The trailing slash must not be doubled in the results. The filter has no effect on a folder
    // on disk: the same three paths come back although none ends in .xml.
    EXPECT_EQ(sorted(Common::enumerateFiles(root.path() + "/", "*.xml", false)), expected);
}

TEST_F(EnumerateFilesTest, RecursionPutsSubfolderFilesFirstLaterReadFoldersFirst) {
    const std::vector<std::string> files = Common::enumerateFiles(root.path(), "", true);

    // Three entries of root itself come last; before them stand sub1/f1, sub2/deeper/f3 and
    // sub2/f2.
    ASSERT_EQ(files.size(), 6u);
    const std::vector<std::string> own(files.end() - 3, files.end());
    EXPECT_EQ(sorted(own), sorted({at("a.vip"), at("b.txt"), at("tools.bundle")}));
    const std::vector<std::string> sub1 = {at("sub1/f1")};
    const std::vector<std::string> sub2 = {at("sub2/deeper/f3"), at("sub2/f2")};
    // The folder read later comes first in the result: if the system lists sub1 before sub2, the
    // files of sub2 lead. Within sub2 the deeper file precedes its own.
    const bool sub1ReadFirst = listedFirst(root.path(), "sub1", "sub2");
    std::vector<std::string> inner = sub1ReadFirst ? sub2 : sub1;
    const std::vector<std::string>& readEarlier = sub1ReadFirst ? sub1 : sub2;
    inner.insert(inner.end(), readEarlier.begin(), readEarlier.end());
    EXPECT_EQ(std::vector<std::string>(files.begin(), files.end() - 3), inner);
}

TEST_F(EnumerateFilesTest, MissingOrEmptyFolderGivesNothing) {
    EXPECT_TRUE(Common::enumerateFiles("", "*", true).empty());
    EXPECT_TRUE(Common::enumerateFiles(at("missing"), "*", true).empty());
}

// In a resource folder the filter does count: *.xml leaves out notes.txt, while an empty filter
// lets all three files through.
TEST(EnumerateResourceFilesTest, FilterSelectsFilesOfTheResourceFolder) {
    const std::string folder = ":/mrl_core_tests/profiles";
    EXPECT_EQ(sorted(Common::enumerateFiles(folder, "*.xml", true)),
              sorted({folder + "/a.xml", folder + "/b.xml"}));
    EXPECT_EQ(sorted(Common::enumerateFiles(folder + "/", "", false)),
              sorted({folder + "/a.xml", folder + "/b.xml", folder + "/notes.txt"}));
    EXPECT_TRUE(Common::enumerateFiles(":/mrl_core_tests/missing", "*", false).empty());
}

} // namespace
} // namespace kiv::mrl
