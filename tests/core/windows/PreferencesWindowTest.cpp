/*
 * Drives the preferences dialog through its real widgets and compares the dialog's saved copy, its
 * edited copy and the text of the settings file. A test first puts the file in place through a
 * SettingsFolder, builds the window with open(), and then edits with key and mouse events. Ok,
 * Cancel, Escape and closing decide what becomes of the edits. Many expected values rest on the
 * defaults of Preferences, such as a countdown of 2. The last test uses the window that belongs to
 * the attached core instead.
 */
#include "WindowsFixture.h"

#include "windows/PreferencesWindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

// Starts from the defaults, so a case names just the fields that differ. A lambda converts to this
// function pointer as long as it captures nothing.
Preferences with(void (*change)(Preferences&)) {
    Preferences preferences;
    change(preferences);
    return preferences;
}

// What the widgets show: the spin box and the five check boxes the dialog fills.
struct Shown {
    int countdown;
    bool silentMode, alwaysOnTop, checkUpdate, dynamicMesh, optimizedController;

    friend bool operator==(const Shown& a, const Shown& b) {
        return a.countdown == b.countdown && a.silentMode == b.silentMode && a.alwaysOnTop == b.alwaysOnTop &&
               a.checkUpdate == b.checkUpdate && a.dynamicMesh == b.dynamicMesh &&
               a.optimizedController == b.optimizedController;
    }
};

// The braces fill Shown by position, so the order here has to follow its declaration; two flags
// swapped would still compile. updateviewport is left out because Shown has no field for it.
Shown expectedShown(const Preferences& preferences) {
    return {preferences.startcountdown,  preferences.silentmode,    preferences.alwaysontop,
            preferences.checkforupdates, preferences.dynamicmeshes, preferences.optimizedtransform};
}

// The dialog as the user meets it: widgets found by their object names and driven with keys and
// clicks. Public, so that the cases of a table can reach it.
class PreferencesWindowTest : public testing::Test {
public:
    QSpinBox& countdown() { return *child<QSpinBox>("countdownTime"); }
    QCheckBox& box(const char* name) { return *child<QCheckBox>(name); }
    QPushButton& button(QDialogButtonBox::StandardButton which) {
        return *child<QDialogButtonBox>("okCancel")->button(which);
    }
    Shown shown() {
        return {countdown().value(),
                box("silentMode").isChecked(),
                box("alwaysOnTop").isChecked(),
                box("checkUpdate").isChecked(),
                box("dynamicMesh").isChecked(),
                box("optimizedController").isChecked()};
    }
    // Space toggles the box, so a second tick would undo the first. On a disabled box it has no
    // effect, which the test of the other hosts' options relies on.
    void tick(const char* name) { QTest::keyClick(&box(name), Qt::Key_Space); }
    void raiseCountdown(int steps) {
        for (int step = 0; step < steps; ++step) {
            QTest::keyClick(&countdown(), Qt::Key_Up);
        }
    }

    SettingsFolder settings;
    std::unique_ptr<PreferencesWindow> window;

    // The tests call no load() after this, so the settings file has to be written beforehand. On a
    // second call the new window is built before the old one is destroyed.
    void open() { window = std::make_unique<PreferencesWindow>(nullptr); }

private:
    template <typename Widget> Widget* child(const char* name) {
        auto* widget = window->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

struct FileCase {
    const char* name;
    // nullopt means that no file exists, an empty string that the file has nothing in it; both end
    // in the defaults.
    std::optional<std::string> content;
    Preferences expected;
};

TEST_F(PreferencesWindowTest, TheFileIsReadIntoBothCopiesAndTheWidgetsWithoutEverThrowing) {
    // The file counts if its version is the number 1; otherwise its content is ignored, so version
    // 2 with a countdown of 5 still gives 2. In an accepted file a key of the wrong type falls
    // back to its default without spoiling its neighbours. A whole number outside 0 to 99 is
    // pulled to the nearer end: -3 gives 0 and 18446744073709551615 gives 99. 2.5 and 1e30 are not
    // read as whole numbers and leave the default 2.
    const std::vector<FileCase> cases = {
        {"no file", std::nullopt, Preferences()},
        {"every value changed",
         R"({"version":1,"startcountdown":7,"silentmode":true,"alwaysontop":false,"checkforupdates":false,)"
         R"("dynamicmeshes":true,"optimizedtransform":false,"updateviewport":true})",
         Preferences{7, true, false, false, true, false, true}},
        {"missing keys keep their defaults", R"({"version":1,"silentmode":true})",
         with([](Preferences& p) { p.silentmode = true; })},
        {"another version", R"({"version":2,"startcountdown":5,"silentmode":true})", Preferences()},
        {"no version", R"({"startcountdown":5})", Preferences()},
        {"a version of another type", R"({"version":"1","startcountdown":5})", Preferences()},
        {"not JSON", R"({"version":1,"startcountdown":)", Preferences()},
        {"an empty file", "", Preferences()},
        {"an array", R"([{"version":1,"startcountdown":5}])", Preferences()},
        {"a countdown of another type",
         R"({"version":1,"startcountdown":"5","silentmode":true,"alwaysontop":false})",
         with([](Preferences& p) {
             p.silentmode = true;
             p.alwaysontop = false;
         })},
        {"a fractional countdown", R"({"version":1,"startcountdown":2.5})", Preferences()},
        {"a flag of another type",
         R"({"version":1,"silentmode":1,"checkforupdates":null,"startcountdown":9})",
         with([](Preferences& p) { p.startcountdown = 9; })},
        {"a negative countdown", R"({"version":1,"startcountdown":-3})",
         with([](Preferences& p) { p.startcountdown = 0; })},
        {"a huge countdown", R"({"version":1,"startcountdown":1000000000000})",
         with([](Preferences& p) { p.startcountdown = 99; })},
        {"a countdown beyond every signed type", R"({"version":1,"startcountdown":18446744073709551615})",
         with([](Preferences& p) { p.startcountdown = 99; })},
        {"a countdown beyond every integer type", R"({"version":1,"startcountdown":1e30})", Preferences()},
    };
    for (const FileCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        SettingsFolder fresh;
        if (testCase.content) {
            fresh.write(*testCase.content);
        }
        open();

        EXPECT_EQ(window->preferences(), testCase.expected);
        EXPECT_FALSE(window->changed()) << "both copies hold what was read";
        EXPECT_EQ(shown(), expectedShown(testCase.expected));
        EXPECT_EQ(fresh.read(), testCase.content) << "reading never writes";
    }
}

TEST_F(PreferencesWindowTest, ChangingTheCountdownToFiveAndPressingOkWritesEveryKey) {
    open();
    window->show();
    raiseCountdown(3);
    QTest::mouseClick(&button(QDialogButtonBox::Ok), Qt::LeftButton);

    // The comparison is with the literal text, so it fixes the format too: compact, keys in
    // alphabetical order, and version written along with the seven options.
    EXPECT_EQ(settings.read(),
              std::optional<std::string>(R"({"alwaysontop":true,"checkforupdates":true,)"
                                         R"("dynamicmeshes":false,"optimizedtransform":true,)"
                                         R"("silentmode":false,"startcountdown":5,)"
                                         R"("updateviewport":false,"version":1})"));
    EXPECT_EQ(window->preferences().startcountdown, 5);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PreferencesWindowTest, OkWithoutAChangeLeavesTheFileAsItWas) {
    // Writing the same values again would give compact text with sorted keys and no final newline,
    // so a needless write would show here even though no value differs.
    const std::string spaced = "{ \"version\": 1, \"startcountdown\": 11, \"silentmode\": true }\n";
    settings.write(spaced);
    open();
    window->show();
    QTest::mouseClick(&button(QDialogButtonBox::Ok), Qt::LeftButton);

    EXPECT_EQ(settings.read(), std::optional<std::string>(spaced));
    EXPECT_EQ(window->preferences().startcountdown, 11);
    EXPECT_TRUE(window->preferences().silentmode);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PreferencesWindowTest, ATickThatIsCancelledChangesNothingAndTheNextShowingShowsTheSavedValues) {
    struct Way {
        const char* name;
        void (*cancel)(PreferencesWindowTest&);
    };
    const std::vector<Way> ways = {
        {"Cancel",
         [](PreferencesWindowTest& test) {
             QTest::mouseClick(&test.button(QDialogButtonBox::Cancel), Qt::LeftButton);
         }},
        {"Escape", [](PreferencesWindowTest& test) { QTest::keyClick(test.window.get(), Qt::Key_Escape); }},
        {"closing the window", [](PreferencesWindowTest& test) { test.window->close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        SettingsFolder fresh;
        open();
        window->show();
        tick("silentMode");
        raiseCountdown(1);
        // Without a pending edit the checks after the cancel would pass whatever the cancel did.
        ASSERT_TRUE(window->changed());

        way.cancel(*this);

        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->changed());
        EXPECT_EQ(window->preferences(), Preferences());
        EXPECT_EQ(fresh.read(), std::nullopt);
        // Showing fills the widgets again: the ticked box has to be clear and the countdown back
        // from 3 to 2.
        window->show();
        EXPECT_EQ(shown(), expectedShown(Preferences()));
    }
}

TEST_F(PreferencesWindowTest, ShowingAgainWhileShownDropsTheEdits) {
    open();
    window->show();
    // checkUpdate is ticked by default, so this press clears it and the second show() has to bring
    // the tick back.
    tick("checkUpdate");
    window->show();

    EXPECT_TRUE(box("checkUpdate").isChecked());
    EXPECT_FALSE(window->changed());
}

TEST_F(PreferencesWindowTest, TheViewportOptionIsWrittenAtOnceAndKeptByALaterOk) {
    open();
    window->setUpdateViewPort(true);

    EXPECT_TRUE(window->preferences().updateviewport);
    // If the option reached the saved copy alone, changed() would be true here and the later Ok
    // would save the old false over it.
    EXPECT_FALSE(window->changed()) << "the edited copy holds it as well";
    const std::string written = R"({"alwaysontop":true,"checkforupdates":true,"dynamicmeshes":false,)"
                                R"("optimizedtransform":true,"silentmode":false,"startcountdown":2,)"
                                R"("updateviewport":true,"version":1})";
    EXPECT_EQ(settings.read(), std::optional<std::string>(written));

    window->show();
    QTest::mouseClick(&button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(window->preferences().updateviewport);
    EXPECT_EQ(settings.read(), std::optional<std::string>(written));
}

TEST_F(PreferencesWindowTest, TheOptionsOfOtherHostsAreShownButCannotBeChanged) {
    // Both values are the opposite of their defaults, so boxes that showed the defaults instead of
    // the file would be noticed.
    settings.write(R"({"version":1,"dynamicmeshes":true,"optimizedtransform":false})");
    open();
    window->show();
    tick("dynamicMesh");
    tick("optimizedController");

    EXPECT_TRUE(box("dynamicMesh").isChecked());
    EXPECT_FALSE(box("optimizedController").isChecked());
    EXPECT_FALSE(window->findChild<QPushButton*>("convertController")->isEnabled());
    EXPECT_FALSE(window->changed());
}

TEST_F(PreferencesWindowTest, AFileThatCannotBeWrittenKeepsTheNewValuesWhileLoaded) {
    // A directory at the path of the settings file cannot be opened for writing as a file, so
    // saving has to fail.
    QDir().mkpath(QString::fromStdString(settings.settingsPath()));
    open();
    window->show();
    raiseCountdown(4);
    QTest::mouseClick(&button(QDialogButtonBox::Ok), Qt::LeftButton);

    EXPECT_EQ(window->preferences().startcountdown, 6);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(settings.settingsPath())).isDir());
}

TEST_F(PreferencesWindowTest, RecordingCountsDownWhatTheMainWindowsPreferencesWindowSaved) {
    CoreImplementation& core = *AttachedWindowsCore::core;
    // This window was not built by open(), so it has to be told to read the file just written.
    PreferencesWindow& shared = core.getMainDlg().getPreferencesWindow();
    settings.write(R"({"version":1,"startcountdown":7})");
    shared.load();

    EXPECT_EQ(core.getCountdownTime(), 7);
    EXPECT_EQ(core.preferences().startcountdown, 7);

    shared.show();
    QTest::keyClick(shared.findChild<QSpinBox*>("countdownTime"), Qt::Key_Down);
    QTest::mouseClick(shared.findChild<QDialogButtonBox*>("okCancel")->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    EXPECT_EQ(core.getCountdownTime(), 6);
    // With the file gone, load() falls back to the defaults, so the countdown of 6 does not stay
    // behind in the shared window.
    QFile::remove(QString::fromStdString(settings.settingsPath()));
    shared.load();
    EXPECT_EQ(core.preferences(), Preferences());
}

} // namespace
} // namespace kiv::mrl::core::test
