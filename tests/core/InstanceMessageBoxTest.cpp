/*
 * Checks which buttons, icon, title and answer code an instance's message box gives for a type
 * number. The call under test blocks in a modal box, so a timer object is started first; it finds
 * the box from inside the running event loop, notes its looks and clicks a button. Then the call
 * returns and the test compares notes and answer. The silent mode flag is static, so the tests
 * share it.
 */
#include "ProbeRegistry.h"
#include "WidgetApplication.h"

#include "runtime/Instance.h"

#include "kiv/gui/commoncontrol/Modes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

// What the user saw in the one message box that came up, after pressing `press` in it.
struct SeenBox {
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    int shown = 0;
};

// Plays the user: presses the button in every message box that comes up while it lives.
class MessageBoxUser {
public:
    MessageBoxUser(QMessageBox::StandardButton press, SeenBox& seen) : press(press), seen(seen) {
        QObject::connect(&timer, &QTimer::timeout, [this] { answer(); });
        timer.start(5);
    }

private:
    void answer() {
        // Runs on a 5 ms tick; a tick that finds no visible message box leaves, and the next one
        // tries again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        ++seen.shown;
        seen.buttons = box->standardButtons();
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        // The click closes the box, so its properties are read before this line.
        box->button(press)->click();
    }

    QMessageBox::StandardButton press;
    SeenBox& seen;
    QTimer timer;
};

class InstanceMessageBoxTest : public CoreFixture {
protected:
    // The flag outlives the fixture; left on, it would keep boxes from showing in later tests.
    void TearDown() override { gui::commoncontrol::Modes::silentmode = false; }

    Instance& instance() { return *tool->createUninitializedInstance(""); }

    WidgetApplication application;
    Plugin* tool = registry->addTool("Probe");
};

struct BoxCase {
    int type;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton press;
    int answer;
};

// The answers number the buttons: Ok 0, Cancel 1, Yes 2, No 3. So type 0x22 answers 3 when No is
// pressed and 1 for Cancel. Type 0x45 gets a lone Ok without an icon, just like type 0.
TEST_F(InstanceMessageBoxTest, TypeChoosesButtonsAndIconAndTheAnswerNamesTheButton) {
    const std::vector<BoxCase> cases = {
        {0, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok, 0},
        {0x22, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Critical,
         QMessageBox::No, 3},
        {0x22, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Critical,
         QMessageBox::Cancel, 1},
        {0x11, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::Yes, 2},
        {0x33, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning, QMessageBox::Ok, 0},
        {0x45, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok, 0},
    };
    Instance& host = instance();
    for (const BoxCase& testCase : cases) {
        SeenBox seen;
        MessageBoxUser user(testCase.press, seen);

        EXPECT_EQ(host.messageBox("Text", "Title", testCase.type), testCase.answer) << testCase.type;

        EXPECT_EQ(seen.shown, 1) << testCase.type;
        EXPECT_EQ(seen.buttons, testCase.buttons) << testCase.type;
        EXPECT_EQ(seen.icon, testCase.icon) << testCase.type;
        EXPECT_EQ(seen.title, "Title");
    }
}

TEST_F(InstanceMessageBoxTest, AMessageWithoutTitleIsTitledWithTheToolsName) {
    Instance& host = instance();
    SeenBox seen;
    MessageBoxUser user(QMessageBox::Ok, seen);

    host.messageBox("Error when updating, can't find steps.", "", 0);

    // With an empty name the next comparison would also pass for an untitled box.
    ASSERT_FALSE(host.getName().empty());
    EXPECT_EQ(seen.title, QString::fromStdString(host.getName()));
}

TEST_F(InstanceMessageBoxTest, SilentModeAnswersWithoutAskingButConversionNoticesShowAnyway) {
    gui::commoncontrol::Modes::silentmode = true;
    Instance& host = instance();
    SeenBox seen;
    MessageBoxUser user(QMessageBox::Ok, seen);

    // 2 is the answer for Yes, given here without a box.
    EXPECT_EQ(host.messageBox("Text", "Title", 0x22), 2);
    EXPECT_EQ(seen.shown, 0);

    // The user object is still ticking, which this call needs because it opens a box despite
    // silent mode.
    EXPECT_TRUE(
        host.setCurrentConfigProfile(util::xml::Element(R"(<configprofile version="2.0" converted="1"/>)")));
    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(seen.title, "Vexlo Marlune");
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
}

} // namespace
} // namespace kiv::mrl::core::test
