/*
 * Drives the about window through child widgets found by their object names. The label tests
 * compare the text with the versions the linked libraries report; the notice tests click a show
 * button, then look the LicenseText viewer up again as a child of the window and compare its text
 * with a file from the Qt resources. The fixture builds a new window for each test, so no viewer
 * text carries over from one to the next.
 */
#include "WindowsFixture.h"

#include "windows/AboutMRL.h"
#include "windows/LicenseText.h"

#include <LinearMath/btScalar.h>
#include <SDL_version.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

// A file that does not open is recorded as a failure, but the test goes on with the empty text
// read from it.
QString notice(const char* fileName) {
    QFile file(QString(":/marlune/license_texts/") + fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName;
    return QString::fromUtf8(file.readAll());
}

class AboutMRLTest : public testing::Test {
protected:
    AboutMRL about{nullptr};

    // The label has to exist under that name, since the result of the search is used unchecked.
    QString text(const char* name) { return about.findChild<QLabel*>(name)->text(); }
    // The assertion leaves only this helper when the button is missing; the calling test runs on.
    void press(const char* name) {
        auto* button = about.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    LicenseText& viewer() { return *about.findChild<LicenseText*>(); }
    QTextEdit& viewerText() { return *viewer().findChild<QTextEdit*>(); }

    // Searches the whole application instead of the children of one about window, so a second
    // viewer would be found whoever owns it. Hidden viewers are not counted.
    static std::vector<LicenseText*> shownViewers() {
        std::vector<LicenseText*> viewers;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* viewer = qobject_cast<LicenseText*>(widget); viewer && viewer->isVisible()) {
                viewers.push_back(viewer);
            }
        }
        return viewers;
    }
};

TEST_F(AboutMRLTest, TheVersionLineGivesTheProductOverItsVersion) {
    EXPECT_EQ(text("label"), "Vexlo Marlune\nv20.2.3");
    EXPECT_EQ(about.windowTitle(), "About Vexlo Marlune");
}

TEST_F(AboutMRLTest, EveryLinkedLibraryIsListedWithTheVersionItRunsWith) {
    SDL_version sdl;
    // Asks the library that is loaded at run time, not the macros of the header the test was
    // compiled with; qVersion() does the same for Qt.
    SDL_GetVersion(&sdl);
    EXPECT_EQ(text("sdl_text"), QString("SDL %1.%2.%3").arg(sdl.major).arg(sdl.minor).arg(sdl.patch));
    EXPECT_EQ(text("qt_text"), QString("Qt ") + qVersion());
    // The last two digits are the minor version and keep their leading zero: 325 gives "3.25" and
    // 309 gives "3.09".
    EXPECT_EQ(text("bullet_text"),
              QString("Bullet %1.%2").arg(btGetVersion() / 100).arg(btGetVersion() % 100, 2, 10, QChar('0')));
    EXPECT_TRUE(text("json_text").startsWith("nlohmann-json 3.")) << text("json_text").toStdString();
    EXPECT_EQ(about.findChild<QPushButton*>("httplib_button"), nullptr) << "nothing is downloaded";
}

TEST_F(AboutMRLTest, EachShowButtonOpensItsLibrarysNotice) {
    struct Row {
        const char* button;
        const char* title;
        const char* fileName;
    };
    const std::vector<Row> rows = {{"sdl_button", "SDL", "sdl.txt"},
                                   {"qt_button", "Qt", "qt.txt"},
                                   {"bullet_button", "Bullet", "bullet.txt"},
                                   {"json_button", "nlohmann-json", "nlohmann_json.txt"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        press(row.button);
        EXPECT_EQ(viewer().windowTitle(), row.title);
        EXPECT_EQ(viewerText().toPlainText(), notice(row.fileName));
        EXPECT_TRUE(viewer().isVisible());
    }
}

TEST_F(AboutMRLTest, ASecondNoticeReusesTheOneViewer) {
    about.show();
    press("sdl_button");
    press("qt_button");

    const std::vector<LicenseText*> viewers = shownViewers();
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers[0]->windowTitle(), "Qt");
    EXPECT_EQ(viewers[0]->findChild<QTextEdit*>()->toPlainText(), notice("qt.txt"));
}

TEST_F(AboutMRLTest, TextTypedIntoTheViewerIsReplacedByTheNextShowing) {
    press("json_button");
    viewerText().moveCursor(QTextCursor::Start);
    QTest::keyClicks(&viewerText(), "typed by the user ");
    // Proves that the typing changed the text; otherwise the comparison after the second press
    // would pass without anything having been replaced.
    ASSERT_NE(viewerText().toPlainText(), notice("nlohmann_json.txt"));

    press("json_button");
    EXPECT_EQ(viewerText().toPlainText(), notice("nlohmann_json.txt"));
}

TEST_F(AboutMRLTest, ANoticeEndsAtItsFirstNulByte) {
    about.showLic("with_nul.txt", "Probe");

    EXPECT_EQ(viewer().windowTitle(), "Probe");
    EXPECT_EQ(viewerText().toPlainText(), "The part before the end.");
}

TEST_F(AboutMRLTest, ANoticeThatCannotBeReadLeavesTheViewerAsItWas) {
    // Gives the viewer a known title and text first. Both must survive the failed call, so a title
    // changed before the file is read would be caught here.
    press("bullet_button");
    about.showLic("missing.txt", "Missing");

    EXPECT_EQ(viewer().windowTitle(), "Bullet");
    EXPECT_EQ(viewerText().toPlainText(), notice("bullet.txt"));
}

} // namespace
} // namespace kiv::mrl::core::test
