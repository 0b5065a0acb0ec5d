/*
 * Drives a dialog built from layout text through its interface, its component and its Qt window,
 * and compares what all three report with the messages a recorder collected. The fixture builds a
 * default dialog with id 3 around a tag with id 4, and a test that needs another layout replaces
 * it by calling makeDialog again. Modal runs that block are ended from inside by an action that
 * has to be set up before startModal is called. The remaining tests call the component or send Qt
 * events directly, then check window state, message order and the element written back.
 */
#include "ContainerFixture.h"
#include "ModalDriver.h"

#include "kiv/gui/component/qt/Dialog.h"
#include "kiv/gui/componentinterface/Dialog.h"
#include "kiv/gui/qt/WinActivateEvent.h"
#include "kiv/util/xml/Element.h"

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiv::gui::testkind {
namespace {

using Entry = MessageRecorder::Entry;
using componentinterface::Dialog;

// A started-on-demand dialog holding one tag, with a recorder on both.
class DialogTest : public ContainerFixture {
protected:
    // A fatal assertion inside makeDialog returns only from makeDialog, but GoogleTest still skips
    // the test body when one fails during SetUp, so tests can use the pointers without checking
    // them.
    void SetUp() override {
        ContainerFixture::SetUp();
        makeDialog(R"(<dialog id="3" label="Tools" width="220" height="130"><tag id="4"/></dialog>)");
    }

    // Replaces the current dialog, so pointers taken from the previous one must not be used
    // afterwards. The recorder is not cleared here: a test that compares messages after a rebuild
    // has to clear the entries itself. Only the first child is listened to, and a layout without
    // children is accepted.
    void makeDialog(const std::string& layout) {
        component = build(layout);
        ASSERT_NE(component, nullptr);
        dialog = interfaceOf<Dialog>(component.get());
        ASSERT_NE(dialog, nullptr);
        // The cast is unchecked and holds only while the root element of the layout is a dialog,
        // whose widget is a QDialog.
        window = static_cast<QDialog*>(widgetOf(component.get()));
        recorder.listenTo(component.get());
        if (Component* child = component->getChild(0)) {
            recorder.listenTo(child);
        }
    }

    // Runs the action from inside the next modal run, once that run shows its window.
    static std::unique_ptr<ModalDriver> duringTheRun(std::function<void()> action) {
        // The action is copied into the driver's callback because the parameter is gone by the
        // time the modal run calls it. What the action itself captures by reference must outlive
        // the run, which locals of the test body do.
        return std::make_unique<ModalDriver>(ModalDriver::Target::Modal, [action](QWidget*) {
            action();
            return true;
        });
    }

    // Owns the dialog. The two raw pointers below borrow from it and dangle once it is replaced or
    // released.
    ComponentPtr component;
    Dialog* dialog = nullptr;
    QDialog* window = nullptr;
    // Declared last, so it is destroyed first, while the component it listens to still exists.
    MessageRecorder recorder;
};

// The checks made during the run are stored in locals, because startModal does not return until
// the action has called stopModal.
TEST_F(DialogTest, StartModalReturnsTheValueGivenToStopModal) {
    bool modalDuringRun = false;
    std::string modalWritten;
    const auto user = duringTheRun([&] {
        modalDuringRun = dialog->isModal() && window->isVisible() && window->isModal();
        // The modal attribute is written only while the run lasts; the end of this test checks
        // that it is gone again.
        modalWritten = component->serialize().getAttribute("modal");
        dialog->stopModal(7);
    });
    EXPECT_EQ(dialog->startModal(), 7);

    EXPECT_TRUE(modalDuringRun);
    EXPECT_EQ(modalWritten, "yes");
    // The second number is the sender's id. Codes 0x4000 and 0x4002 reach the dialog before its
    // child, 0x4001 and 0x4003 the child before the dialog. The message for the started run
    // carries 0 instead of 3 and comes after the start is complete and before the stop begins.
    EXPECT_EQ(recorder.lifecycle(), (std::vector<Entry>{{0x4000, 3},
                                                        {0x4000, 4},
                                                        {0x4001, 4},
                                                        {0x4001, 3},
                                                        {Dialog::ModalRunStarted, 0},
                                                        {0x4002, 3},
                                                        {0x4002, 4},
                                                        {0x4003, 4},
                                                        {0x4003, 3}}));
    EXPECT_FALSE(dialog->isModal());
    EXPECT_FALSE(component->isStarted());
    EXPECT_FALSE(window->isVisible());
    // The run leaves the window on top.
    EXPECT_TRUE(dialog->isTopmost());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const util::xml::Element written = component->serialize();
    EXPECT_EQ(written.getAttribute("topmost"), "yes");
    EXPECT_FALSE(written.isAttribute("modal"));
}

// The same dialog goes through all three cases, so this also shows that a modal run can be started
// again after each kind of end.
TEST_F(DialogTest, EveryOtherEndOfTheRunReturnsZero) {
    const struct {
        const char* name;
        std::function<void(Component*, QDialog*)> end;
    } cases[] = {
        {"close", [](Component*, QDialog* shown) { shown->close(); }},
        {"escape",
         [](Component*, QDialog* shown) {
             // The key event is sent straight to the dialog, so the case does not depend on which
             // widget has the focus.
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(shown, &escape);
         }},
        {"stop", [](Component* running, QDialog*) { running->stop(); }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto user = duringTheRun([&] { testCase.end(component.get(), window); });
        EXPECT_EQ(dialog->startModal(), 0);
        EXPECT_TRUE(user->isDone());
        EXPECT_FALSE(component->isStarted());
        EXPECT_FALSE(window->isVisible());
        // The component outlives its window's close.
        EXPECT_EQ(component->getType(), "dialog");
    }
}

// The owner may destroy the window from anywhere while the run waits; the run must then return
// without touching it.
TEST_F(DialogTest, DestroyingTheDialogDuringItsRunEndsTheRun) {
    // Ownership is given up first, so that the fixture does not destroy the component a second
    // time. From here on component is null and the dialog and window pointers are dangling, which
    // is why only the driver and the recorder are read below.
    const auto user = duringTheRun([&] { component.release()->destroyMe(); });
    EXPECT_EQ(dialog->startModal(), 0);
    EXPECT_TRUE(user->isDone());
    // The child announces its destruction before the dialog does.
    EXPECT_EQ(recorder.only(Component::Destroying),
              (std::vector<Entry>{{Component::Destroying, 4}, {Component::Destroying, 3}}));
}

TEST_F(DialogTest, ModalRunWithoutHoldingLastsUntilStopModalNoHold) {
    bool ranInside = false;
    // A zero timer fires only when events are processed, so it shows that processModalEvents
    // really handles pending ones.
    QTimer::singleShot(0, [&] { ranInside = true; });
    dialog->startModalNoHold();
    EXPECT_TRUE(dialog->isModal());
    EXPECT_TRUE(window->isModal());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(recorder.only(Dialog::ModalRunStarted), (std::vector<Entry>{{Dialog::ModalRunStarted, 0}}));

    dialog->processModalEvents();
    EXPECT_TRUE(ranInside);
    // Hiding the window does not end the run.
    dialog->stopModal(3);
    // After stopModal the window is hidden, yet the component stays started and modal. Only
    // stopModalNoHold ends both states.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(component->isStarted());
    EXPECT_TRUE(dialog->isModal());

    dialog->stopModalNoHold();
    EXPECT_FALSE(dialog->isModal());
    EXPECT_FALSE(window->isModal());
    EXPECT_FALSE(component->isStarted());
    EXPECT_EQ(recorder.lifecycle().back(), Entry(0x4003, 3));
}

// Sizes are changed while the dialog is started, and each restart must bring back the size it had
// when it was stopped or closed, not the 220 x 130 of the layout.
TEST_F(DialogTest, TheWindowComesBackWithTheGeometryOfItsLastStopOrClose) {
    component->start();
    // The first start opens at the desired size.
    EXPECT_EQ(window->size(), QSize(220, 130));
    EXPECT_EQ(window->windowTitle(), "Tools");

    component->setSize({240, 160});
    // The second stop hits a dialog that is already stopped and must not disturb the remembered
    // 240 x 160.
    component->stop();
    component->stop();
    component->start();
    EXPECT_EQ(window->size(), QSize(240, 160));

    component->setSize({260, 170});
    recorder.entries.clear();
    // Closing the window has to act like a stop: the same four messages in the same order, and the
    // size is remembered too.
    window->close();
    EXPECT_FALSE(component->isStarted());
    EXPECT_EQ(recorder.lifecycle(), (std::vector<Entry>{{0x4002, 3}, {0x4002, 4}, {0x4003, 4}, {0x4003, 3}}));
    component->start();
    EXPECT_EQ(window->size(), QSize(260, 170));

    // A height of 50 without a width still opens at 100 x 100.
    makeDialog(R"(<dialog height="50"><tag/></dialog>)");
    component->start();
    EXPECT_EQ(window->size(), QSize(100, 100));

    // Shown whatever its visible flag says.
    makeDialog(R"(<dialog visible="no"/>)");
    component->start();
    EXPECT_TRUE(window->isVisible());
}

// A dialog answers an empty tooltip, yet shows and writes back the one its element gives, also
// after its tooltip id is set again.
TEST_F(DialogTest, TheTooltipOfTheElementIsShownAndWrittenBack) {
    makeDialog(R"(<dialog id="3"><tooltip>hi</tooltip><tag id="4"/></dialog>)");
    component->start();
    EXPECT_EQ(component->getToolTip(), "");
    EXPECT_EQ(window->toolTip(), "hi");
    EXPECT_EQ(component->serialize().find("tooltip").getText(), "hi");

    // Setting the id must not wipe the text that came from the element, neither on the widget nor
    // in the written form.
    component->setToolTipID(-1);
    EXPECT_EQ(window->toolTip(), "hi");
    EXPECT_EQ(component->serialize().find("tooltip").getText(), "hi");
    // Full round trip: the written text is built into a second dialog, which must write the same
    // tooltip again.
    EXPECT_EQ(build(component->serialize().serialize("", "", ""))->serialize().find("tooltip").getText(),
              "hi");
}

// A dialog without a size of its own opens at 100 x 100, and keeps that size once its layout has
// been applied, whether or not it holds a child.
TEST_F(DialogTest, ADialogWithoutASizeOpensAtTheDefaultSize) {
    const char* const layouts[] = {R"(<dialog><tag/></dialog>)", R"(<dialog/>)", R"(<dialog padding="4"/>)"};
    for (const char* layout : layouts) {
        SCOPED_TRACE(layout);
        makeDialog(layout);
        component->start();
        // Lets pending layout work run before measuring, since a layout applied late could still
        // change the size.
        QApplication::processEvents();
        EXPECT_EQ(window->size(), QSize(100, 100));
        EXPECT_EQ(component->getSize(), (Component::Coordinate{100, 100}));
    }
}

// Ctrl+Z and Ctrl+Y released without Shift and Alt are the undo and redo shortcuts, also when a
// child let the release through.
TEST_F(DialogTest, UndoAndRedoShortcutsOnRelease) {
    const int undo = Component::UndoShortcut;
    const int redo = Component::RedoShortcut;
    const int released = Component::KeyReleased;
    // The two code lists hold what the dialog and the child are expected to report for one key
    // release.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool onChild;
        std::vector<int> dialogCodes;
        std::vector<int> childCodes;
    } cases[] = {
        {Qt::Key_Z, Qt::ControlModifier, false, {undo}, {}},
        {Qt::Key_Y, Qt::ControlModifier, false, {redo}, {}},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, false, {released}, {}},
        {Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier, false, {released}, {}},
        {Qt::Key_Y, Qt::NoModifier, false, {released}, {}},
        {Qt::Key_Z, Qt::ControlModifier, true, {undo}, {released}},
    };
    component->start();
    Component* child = component->find(4);
    for (const auto& testCase : cases) {
        SCOPED_TRACE(std::to_string(testCase.key) + (testCase.onChild ? " on the child" : ""));
        recorder.entries.clear();
        QKeyEvent release(QEvent::KeyRelease, testCase.key, testCase.modifiers);
        // For the child case the event goes to the tag's widget. Qt passes a key event on to the
        // parent widget when it is not accepted, which is how the dialog gets to see it.
        QApplication::sendEvent(testCase.onChild ? widgetOf(child) : window, &release);
        std::vector<int> dialogCodes;
        std::vector<int> childCodes;
        for (const Entry& entry : recorder.entries) {
            if (entry.first == undo || entry.first == redo || entry.first == released) {
                // Entries are assigned by order, not by id: in the child case the first release
                // counts as the child's and everything later as the dialog's. Ctrl+Z on the child
                // records released and then undo, giving {released} for the child and {undo} for
                // the dialog. A second release would land in the dialog's list and fail the
                // comparison.
                const bool fromChild = entry.first == released && testCase.onChild && childCodes.empty();
                (fromChild ? childCodes : dialogCodes).push_back(entry.first);
            }
        }
        EXPECT_EQ(dialogCodes, testCase.dialogCodes);
        EXPECT_EQ(childCodes, testCase.childCodes);
    }
}

TEST_F(DialogTest, TitleBarFlagsComeFromTheElement) {
    const Qt::WindowFlags closable =
        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Only these bits are compared. The window type shares the same flags value and is checked
    // separately.
    const Qt::WindowFlags watched = closable | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                    Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint;
    const struct {
        const char* layout;
        Qt::WindowFlags expected;
    } cases[] = {
        {"<dialog/>", closable | Qt::CustomizeWindowHint},
        {R"(<dialog closebtn="no"/>)",
         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint},
        {R"(<dialog minimizebtn="yes" maximizebtn="yes"/>)",
         closable | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint},
        {R"(<dialog titlebar="no" maximizebtn="yes"/>)", Qt::CustomizeWindowHint},
        {R"(<dialog topmost="yes"/>)", closable | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint},
    };
    // Without a title bar the button attributes have no effect: titlebar="no" with
    // maximizebtn="yes" leaves just the customize hint.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.layout);
        makeDialog(testCase.layout);
        EXPECT_EQ(window->windowFlags() & watched, testCase.expected);
        EXPECT_EQ(window->windowType(), Qt::Dialog);
    }

    makeDialog("<dialog/>");
    dialog->setMaximizedButton(true);
    dialog->setMinimizedButton(true);
    dialog->setCloseButton(false);
    // Both added buttons show up in the flags at once, while the close hint stays set after
    // setCloseButton(false). The getter and the written attribute do report the change. With
    // closebtn="no" in the element the hint is absent from the beginning.
    EXPECT_EQ(window->windowFlags() & watched, closable | Qt::WindowMinimizeButtonHint |
                                                   Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint);
    EXPECT_FALSE(dialog->hasCloseButton());
    EXPECT_EQ(component->serialize().getAttribute("closebtn"), "no");
}

TEST_F(DialogTest, WindowActivationEventsBecomeMessages) {
    component->start();
    // The events below carry this type, and 0 is QEvent::None, so the test makes no sense before
    // the type has been set.
    ASSERT_NE(gui::qt::WinActivateEvent::_type, 0);
    recorder.entries.clear();
    // The argument selects the message: 1 gives WinActivateOn, 0 gives WinActivateOff.
    gui::qt::WinActivateEvent activated(1);
    gui::qt::WinActivateEvent deactivated(0);
    QApplication::sendEvent(window, &activated);
    QApplication::sendEvent(window, &deactivated);
    EXPECT_EQ(recorder.lifecycle(),
              (std::vector<Entry>{{Dialog::WinActivateOn, 3}, {Dialog::WinActivateOff, 3}}));
}

TEST_F(DialogTest, TheIconPathIsResolvedAtEveryStart) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    ASSERT_TRUE(image.save(folder.filePath("icon.png")));
    // Samples one pixel in the middle of the 16 x 16 icon. The window is read through the fixture
    // at each call, so the check follows the dialog built after this point.
    const auto showsTheImage = [this] {
        const QImage shown = window->windowIcon().pixmap(16, 16).toImage();
        return !shown.isNull() && shown.pixelColor(8, 8) == QColor(10, 20, 30);
    };
    makeDialog(R"(<dialog icon="[images]/icon.png"/>)");
    component->start();
    EXPECT_FALSE(showsTheImage());

    // The prefix gets its folder only now, so the first start could not find the image. The second
    // start comes without a stop in between and must still resolve the path again.
    component->setEnv("[images]", folder.path().toStdString());
    component->start();
    EXPECT_TRUE(showsTheImage());
    // The path is written back with its prefix, not with the folder it resolved to.
    EXPECT_EQ(component->serialize().getAttribute("icon"), "[images]/icon.png");
}

TEST_F(DialogTest, SetFixedPinsTheCurrentSize) {
    // The fixed state is reached through the concrete Qt class here, hence the checked cast from
    // the component.
    auto* qtDialog = dynamic_cast<component::qt::Dialog*>(component.get());
    ASSERT_NE(qtDialog, nullptr);
    component->start();
    component->setSize({230, 140});
    EXPECT_FALSE(qtDialog->isFixed());
    qtDialog->setFixed(true);
    EXPECT_TRUE(qtDialog->isFixed());
    // The limits take the size at the moment of the call, 230 x 140, not the 220 x 130 of the
    // layout.
    EXPECT_EQ(component->getMinSize(), (Component::Coordinate{230, 140}));
    EXPECT_EQ(component->getMaxSize(), (Component::Coordinate{230, 140}));
    EXPECT_EQ(component->serialize().getAttribute("fixed"), "yes");
    qtDialog->setFixed(false);
    EXPECT_FALSE(qtDialog->isFixed());
    // Releasing the size drops the minimum back to zero.
    EXPECT_EQ(component->getMinSize(), (Component::Coordinate{0, 0}));
}

// The child limits the client area between two applications of the dialog's own limits.
TEST_F(DialogTest, LimitSizeAsksTheChild) {
    makeDialog(R"(<dialog minwidth="50" minheight="40"><tag maxwidth="80" maxheight="60"/></dialog>)");
    // Traced: the dialog's minimum raises 10 x 200 to 50 x 200, the child's maximum of 80 x 60
    // cuts that to 50 x 60, and the dialog's second pass leaves it alone. Without a child, as
    // below, the height stays at 200.
    EXPECT_EQ(component->limitSize({10, 200}), (Component::Coordinate{50, 60}));
    makeDialog(R"(<dialog minwidth="50" minheight="40"/>)");
    EXPECT_EQ(component->limitSize({10, 200}), (Component::Coordinate{50, 200}));
}

} // namespace
} // namespace kiv::gui::testkind
