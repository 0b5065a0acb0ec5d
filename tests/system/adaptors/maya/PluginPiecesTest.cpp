// Pieces of the plug-in's load in process: the user's folders and the shelf scripts as the host
// carries them out.

#include "SceneFixture.h"

#include "adaptors/maya/plugin/ShelfCommands.h"
#include "adaptors/maya/plugin/UserFolders.h"

#include <standin/Shelf.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace kiv::mrl::adaptor::maya {
namespace {

// Sets HOME for the object's life; nullopt unsets it.
class HomeVariable {
public:
    // The current value is copied into a string before HOME changes, because the pointer from
    // getenv may not survive setenv. An empty string is set as such and is not the same as
    // unsetting.
    explicit HomeVariable(const std::optional<std::string>& value) {
        if (const char* current = std::getenv("HOME")) {
            saved = current;
        }
        if (value) {
            setenv("HOME", value->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
    }
    // A copy would put HOME back a second time, possibly over a value set later.
    HomeVariable(const HomeVariable&) = delete;
    HomeVariable& operator=(const HomeVariable&) = delete;
    // An empty saved means that HOME did not exist before, so it is removed again and not left at
    // the test's value.
    ~HomeVariable() {
        if (saved) {
            setenv("HOME", saved->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
    }

private:
    std::optional<std::string> saved;
};

// The home folder from the account database, which does not depend on HOME; empty if there is no
// entry, which the test below rejects.
std::string accountHome() {
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// An empty HOME counts like a missing one: both fall back to the account's folder.
TEST(UserFoldersTest, TheFoldersLieInTheHomeFolderAndWithoutHomeInTheAccountsOne) {
    const struct {
        std::optional<std::string> home;
        std::string expected;
    } cases[] = {{std::string("/home/someone"), "/home/someone"},
                 {std::string(""), accountHome()},
                 {std::nullopt, accountHome()}};
    for (const auto& sample : cases) {
        // Lives for one pass of the loop, so HOME is back before the next sample, also when an
        // assertion leaves the test early.
        const HomeVariable home(sample.home);
        ASSERT_FALSE(sample.expected.empty());
        // Parents come before their children, an order in which the folders can be created one by
        // one.
        EXPECT_EQ(userFolders(), (std::vector<std::string>{sample.expected + "/Pondrel",
                                                           sample.expected + "/Pondrel/marlune",
                                                           sample.expected + "/Pondrel/marlune/data",
                                                           sample.expected + "/Pondrel/marlune/data/core"}))
            << "HOME " << sample.home.value_or("unset");
    }
}

class ShelfScriptTest : public SceneFixture {
protected:
    // The shelf is shared by the whole process, so a tab left by a test is removed here. The
    // result is ignored, as the tab may already be gone.
    void TearDown() override {
        VexloDeleteShelf().run(deleteShelfScript());
        SceneFixture::TearDown();
    }

    static std::vector<std::string> tabs() {
        std::vector<std::string> names;
        for (const standin::ShelfTab& tab : standin::Shelf::instance().tabs()) {
            names.push_back(tab.name);
        }
        return names;
    }
};

// The last path would end the string early and add a command of its own if its quotes were not
// escaped. The button's image must equal the path character for character.
TEST_F(ShelfScriptTest, AnyIconPathStaysOneStringOfTheScript) {
    for (const std::string icon :
         {"/home/plain/vexloicon.xpm", "/home/a \"quoted\" b/icon.xpm", "/home/back\\slash/icon.xpm",
          "/home/x\";deleteShelfTab \"Marlune/icon.xpm"}) {
        ASSERT_TRUE(VexloCreateShelf().run(createShelfScript(icon))) << icon;
        const standin::ShelfTab* tab = standin::Shelf::instance().find("Marlune");
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(tab->buttons.size(), 1u);
        EXPECT_EQ(tab->buttons[0].image, icon);
        EXPECT_EQ(tab->buttons[0].command, "VexloShowUICmd");
        // The tab has to go before the next path, since an existing tab keeps its first icon.
        ASSERT_TRUE(VexloDeleteShelf().run(deleteShelfScript()));
        EXPECT_TRUE(tabs().empty());
    }
}

TEST_F(ShelfScriptTest, AnExistingTabGetsNoSecondOneAndTheCommandsUndoTheirChange) {
    VexloCreateShelf first;
    ASSERT_TRUE(first.run(createShelfScript("/first.xpm")));
    // This run succeeds without changing the shelf, so the icon stays "/first.xpm".
    ASSERT_TRUE(VexloCreateShelf().run(createShelfScript("/second.xpm")));
    EXPECT_EQ(tabs(), std::vector<std::string>{"Marlune"});
    EXPECT_EQ(standin::Shelf::instance().find("Marlune")->buttons[0].image, "/first.xpm");

    VexloDeleteShelf remover;
    ASSERT_TRUE(remover.run(deleteShelfScript()));
    EXPECT_TRUE(tabs().empty());
    // The changes are taken back newest first, as a host would: undoing the removal brings the tab
    // back, then undoing the creation takes it away.
    ASSERT_TRUE(remover.undoIt());
    EXPECT_EQ(tabs(), std::vector<std::string>{"Marlune"});
    ASSERT_TRUE(first.undoIt());
    EXPECT_TRUE(tabs().empty());
    ASSERT_TRUE(first.redoIt());
    EXPECT_EQ(tabs(), std::vector<std::string>{"Marlune"});
}

} // namespace
} // namespace kiv::mrl::adaptor::maya
