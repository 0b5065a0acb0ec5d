/*
 * Checks a number field that is edited by keyboard, by its owner or by dragging the mouse up and
 * down. The tests place a spinner from layout text, drive it through the Spinner interface or
 * through Qt events sent to its widget, then compare the value with the messages the recorder
 * collected. The drag tests share one press position on the screen and describe each move as
 * travel from it. The remaining tests cover reading and writing attributes, focus, and the events
 * that the spinner passes on.
 */
#include "ControlFixture.h"

#include "kiv/gui/componentinterface/Spinner.h"
#include "kiv/util/xml/Element.h"

#include <QApplication>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::gui::testkind {

namespace {

using componentinterface::Spinner;
using Entry = MessageRecorder::Entry;

constexpr int editFinished = Spinner::EditFinished;
constexpr int valueChanged = Spinner::ValueChanged;

// A whole-number field from -1000 to 1000 starting at 0, one unit per step.
const std::string counterAttributes = "id=\"4\" min=\"-1000\" max=\"1000\" step=\"1\" decimals=\"0\" ";

// Screen position of the drag's press, away from every window.
const QPoint pressPoint(500, 500);

class SpinnerTest : public ControlFixture {
protected:
    // The attributes are pasted into the element as they are, so text appended to
    // counterAttributes relies on the space at its end.
    Spinner* placeSpinner(const std::string& attributes) {
        return placeAs<Spinner>("<spinner " + attributes + "/>");
    }

    // The interface, the Qt widget and the component are the same object seen through different
    // bases, so dynamic_cast is used here and in written() to cross between them.
    static QDoubleSpinBox* widgetOf(Spinner* spinner) { return dynamic_cast<QDoubleSpinBox*>(spinner); }

    static util::xml::Element written(Spinner* spinner) {
        return dynamic_cast<Component*>(spinner)->serialize();
    }

    // Synthetic mouse events, since pointer moves made through QTest do not reach widgets on the
    // offscreen platform. Positions are on the screen.
    static void press(Spinner* spinner, Qt::MouseButton button) {
        // As Qt reports it, a press names its button as both the cause and a held button, a move
        // has no causing button, and a release no longer lists the button as held.
        send(spinner, QEvent::MouseButtonPress, pressPoint, button, button, Qt::NoModifier);
    }
    static void moveTo(Spinner* spinner, QPoint screen, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        send(spinner, QEvent::MouseMove, screen, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    static void moveUp(Spinner* spinner, int pixels, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Screen y grows downwards, so upward travel is subtracted, and a negative number of
        // pixels moves down.
        moveTo(spinner, pressPoint - QPoint(0, pixels), modifiers);
    }
    static void release(Spinner* spinner, Qt::MouseButton button) {
        send(spinner, QEvent::MouseButtonRelease, pressPoint, button, Qt::NoButton, Qt::NoModifier);
    }

private:
    static void send(Spinner* spinner, QEvent::Type type, QPoint screen, Qt::MouseButton button,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
        QWidget* widget = widgetOf(spinner);
        // Inside the frame, off the arrows.
        const QPointF local(2, 2);
        // The local position is the same for every event, so the drag can be seen only in the
        // screen position.
        QMouseEvent event(type, local, screen, button, buttons, modifiers);
        QApplication::sendEvent(widget, &event);
    }
};

TEST_F(SpinnerTest, AnElementWithoutAttributesShowsZeroInTheUnitRange) {
    Spinner* spinner = placeSpinner("");
    EXPECT_EQ(spinner->getValue(), 0.0);
    EXPECT_EQ(spinner->getMin(), 0.0);
    EXPECT_EQ(spinner->getMax(), 1.0);
    EXPECT_EQ(spinner->getStep(), 0.01);
    EXPECT_EQ(spinner->getDecimals(), 4);
    EXPECT_EQ(spinner->getTriggerLength(), 1);
    const util::xml::Element element = written(spinner);
    // A setting still at its default is left out of the written element.
    for (const char* name : {"defaultvalue", "min", "max", "step", "decimals", "triggerlength"}) {
        EXPECT_FALSE(element.isAttribute(name)) << name;
    }
}

struct AttributeCase {
    std::string attributes;
    double defaultValue;
    int decimals;
    int triggerLength;
};

TEST_F(SpinnerTest, AttributeTextsAreReadAsNumbersFromTheirStart) {
    // Leading spaces and trailing text are tolerated, text without a number reads as 0, and 2.9
    // decimals are cut to 2. An empty triggerlength keeps the default of 1, whereas "x" gives 0.
    const std::vector<AttributeCase> cases = {
        {"defaultvalue=\"abc\"", 0, 4, 1}, {"defaultvalue=\" 0.25xyz\"", 0.25, 4, 1},
        {"decimals=\"2.9\"", 0, 2, 1},     {"triggerlength=\"\"", 0, 4, 1},
        {"triggerlength=\"x\"", 0, 4, 0},  {"triggerlength=\"7\"", 0, 4, 7},
    };
    for (const AttributeCase& test : cases) {
        SCOPED_TRACE(test.attributes);
        Spinner* spinner = placeSpinner(test.attributes);
        EXPECT_EQ(spinner->getDefaultValue(), test.defaultValue);
        EXPECT_EQ(spinner->getDecimals(), test.decimals);
        EXPECT_EQ(spinner->getTriggerLength(), test.triggerLength);
    }
}

TEST_F(SpinnerTest, TheSettingsAreWrittenBackButNeverTheCurrentValue) {
    Spinner* spinner = placeSpinner("id=\"100\" height=\"20\" width=\"70\" fixed=\"yes\" max=\"9\" min=\"0\" "
                                    "defaultvalue=\"3\" step=\"1\" decimals=\"0\" triggerlength=\"5\"");
    EXPECT_EQ(spinner->getValue(), 3.0);
    EXPECT_EQ(spinner->getIntValue(), 3);
    spinner->setValue(7);
    util::xml::Element element = written(spinner);
    EXPECT_EQ(element.getAttribute("defaultvalue"), "3");
    // The layout did give min, but as 0, which is the default, so it is not written.
    EXPECT_FALSE(element.isAttribute("min"));
    EXPECT_EQ(element.getAttribute("max"), "9");
    EXPECT_EQ(element.getAttribute("step"), "1");
    EXPECT_EQ(element.getAttribute("decimals"), "0");
    EXPECT_EQ(element.getAttribute("triggerlength"), "5");

    // The default and the current value are independent after creation: setting 7 left the written
    // default at 3, and this change leaves the value at 7.
    spinner->setDefaultValue(0.5);
    EXPECT_EQ(spinner->getValue(), 7.0);
    EXPECT_EQ(written(spinner).getAttribute("defaultvalue"), "0.5");
}

TEST_F(SpinnerTest, OwnerChangesThatMoveTheValueAreReported) {
    Spinner* spinner = placeSpinner("id=\"4\" max=\"10\" defaultvalue=\"5\" decimals=\"1\"");
    // The value is already 5, so this call sends nothing. The next one is clamped from 20 to 10
    // and sends the first message, setMax(8) pulls the value down and sends the second, and
    // setMin(1) leaves 8 alone.
    spinner->setValue(5);
    spinner->setValue(20);
    EXPECT_EQ(spinner->getValue(), 10.0);
    spinner->setMax(8);
    spinner->setMin(1);
    EXPECT_EQ(kindMessages(), (std::vector<Entry>{{valueChanged, 4}, {valueChanged, 4}}));
    EXPECT_EQ(spinner->getValue(), 8.0);
}

TEST_F(SpinnerTest, GetIntValueRoundsHalvesDown) {
    // One decimal is needed, because the spin box rounds a value to its decimals when it is set
    // and would otherwise never hold 2.5 or 2.6.
    Spinner* spinner = placeSpinner("min=\"-5\" max=\"5\" decimals=\"1\"");
    for (const auto& [value, expected] :
         std::vector<std::pair<double, int>>{{2.5, 2}, {2.6, 3}, {-2.6, -2}}) {
        spinner->setValue(value);
        EXPECT_EQ(spinner->getIntValue(), expected) << value;
    }
}

TEST_F(SpinnerTest, GetIntValueStaysInsideTheIntRange) {
    // The range has to exceed that of int, or setValue would clamp the number before getIntValue
    // could be tested.
    Spinner* spinner = placeSpinner("min=\"-1e12\" max=\"1e12\" decimals=\"0\"");
    spinner->setValue(1e11);
    EXPECT_EQ(spinner->getIntValue(), 2147483647);
    spinner->setValue(-1e11);
    // The lowest int is written as a subtraction because 2147483648 by itself does not fit in an
    // int.
    EXPECT_EQ(spinner->getIntValue(), -2147483647 - 1);
}

struct DragCase {
    const char* name;
    int triggerLength;
    // Upward travel of each move, relative to the press, since the pointer returns there.
    std::vector<int> moves;
    // Read with the same index as moves, so it needs an entry for each move.
    std::vector<double> valuesAfterEachMove;
};

TEST_F(SpinnerTest, VerticalTravelBecomesStepsPerTriggerLengthAndKeepsTheRemainder) {
    // Travel adds up until it fills a trigger length. In the first row 7 pixels at length 3 make
    // two steps and leave 1; 2 more make the third step and leave 0; 5 down undo one step and
    // leave -2; 1 more down completes another. In the second row the sums 3, -3 and -1 never reach
    // 4.
    const std::vector<DragCase> cases = {
        {"seven up, then two up, then five down, then one down", 3, {7, 2, -5, -1}, {2, 3, 2, 1}},
        {"less than a trigger length in either direction", 4, {3, -6, 2}, {0, 0, 0}},
        {"a zero trigger length steps once per pixel", 0, {2, -5}, {2, -3}},
        {"a negative trigger length turns the direction round", -2, {4}, {-2}},
    };
    for (const DragCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A new spinner for each row starts at 0 with no remainder from the row before.
        Spinner* spinner =
            placeSpinner(counterAttributes + "triggerlength=\"" + std::to_string(test.triggerLength) + "\"");
        press(spinner, Qt::LeftButton);
        for (std::size_t move = 0; move < test.moves.size(); ++move) {
            moveUp(spinner, test.moves[move]);
            EXPECT_EQ(spinner->getValue(), test.valuesAfterEachMove[move]) << "move " << move;
        }
        release(spinner, Qt::LeftButton);
    }
}

TEST_F(SpinnerTest, EachPressStartsANewRemainder) {
    Spinner* spinner = placeSpinner(counterAttributes + "triggerlength=\"3\"");
    press(spinner, Qt::LeftButton);
    moveUp(spinner, 2);
    release(spinner, Qt::LeftButton);
    press(spinner, Qt::LeftButton);
    moveUp(spinner, 2);
    // Had the first 2 pixels been carried over, the sum would be 4 and one step would have been
    // made. The remainder is now 2, so a single further pixel completes the length of 3.
    EXPECT_EQ(spinner->getValue(), 0.0);
    moveUp(spinner, 1);
    EXPECT_EQ(spinner->getValue(), 1.0);
}

TEST_F(SpinnerTest, CtrlAndShiftMultiplyTheStepsAndTheRangeClampsThem) {
    Spinner* spinner = placeSpinner(counterAttributes);
    press(spinner, Qt::LeftButton);
    moveUp(spinner, 1, Qt::ControlModifier);
    // One pixel is one step at the default trigger length, and Ctrl makes it ten. With Shift as
    // well the factor is 100, so 2 pixels add 200 to reach 210, and 9 more would give 1110, which
    // the range cuts to 1000.
    EXPECT_EQ(spinner->getValue(), 10.0);
    moveUp(spinner, 2, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(spinner->getValue(), 210.0);
    moveUp(spinner, 9, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(spinner->getValue(), 1000.0);
}

TEST_F(SpinnerTest, TheDragPutsThePointerBackOnlyForVerticalTravel) {
    Spinner* spinner = placeSpinner(counterAttributes);
    press(spinner, Qt::LeftButton);
    const QPoint elsewhere(40, 40);
    // The pointer is parked away from the press position, so that a later jump back to it can be
    // noticed.
    QCursor::setPos(elsewhere);
    moveTo(spinner, pressPoint + QPoint(30, 0));
    EXPECT_EQ(spinner->getValue(), 0.0);
    EXPECT_EQ(QCursor::pos(), elsewhere);
    moveUp(spinner, 1);
    EXPECT_EQ(spinner->getValue(), 1.0);
    EXPECT_EQ(QCursor::pos(), pressPoint);
}

TEST_F(SpinnerTest, MovesWithoutTheLeftButtonDoNotDrag) {
    Spinner* spinner = placeSpinner(counterAttributes);
    press(spinner, Qt::RightButton);
    // Built by hand because moveTo() always reports the left button as held. A drag of 9 pixels
    // would otherwise give 9 steps.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(pressPoint - QPoint(0, 9)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(widgetOf(spinner), &move);
    EXPECT_EQ(spinner->getValue(), 0.0);
}

TEST_F(SpinnerTest, ARightButtonReleaseRestoresTheDefaultValue) {
    Spinner* spinner = placeSpinner(counterAttributes + "defaultvalue=\"3\"");
    // No press is needed before the release. The value already equals the default, so restoring it
    // sends no message.
    release(spinner, Qt::RightButton);
    EXPECT_TRUE(kindMessages().empty());
    spinner->setValue(8);
    // Drops the message caused by setValue(8), leaving only the one from the restored default.
    recorder.entries.clear();
    release(spinner, Qt::RightButton);
    EXPECT_EQ(spinner->getValue(), 3.0);
    EXPECT_EQ(kindMessages(), (std::vector<Entry>{{valueChanged, 4}}));
}

TEST_F(SpinnerTest, TheWheelNeverChangesTheValueAndGoesOnToTheParent) {
    Spinner* spinner = placeSpinner(counterAttributes);
    // An angle of 120 is one notch of a common wheel, which would normally step a Qt spin box.
    QWheelEvent wheel(QPointF(2, 2), QPointF(pressPoint), QPoint(0, 0), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widgetOf(spinner), &wheel);
    EXPECT_EQ(spinner->getValue(), 0.0);
    // Qt offers a wheel event to the parent only while it is not accepted.
    EXPECT_FALSE(wheel.isAccepted());
}

TEST_F(SpinnerTest, OneEditFinishedPerReturnAndAnotherWhenTheFocusLeaves) {
    Spinner* spinner = placeSpinner(counterAttributes);
    // Gives the Tab key another widget to move the focus to.
    place("<checkbox id=\"9\"/>");
    showWindow();
    // A widget gains the keyboard focus only in the active window, so the window is activated
    // before setFocus().
    QApplication::setActiveWindow(window.get());
    widgetOf(spinner)->setFocus();
    QTest::keyClick(widgetOf(spinner), Qt::Key_Up);
    QTest::keyClick(widgetOf(spinner), Qt::Key_Return);
    QTest::keyClick(widgetOf(spinner), Qt::Key_Tab);
    // The Up key changes the value, Return finishes the edit, and Tab finishes it once more by
    // taking the focus away.
    EXPECT_EQ(kindMessages(), (std::vector<Entry>{{valueChanged, 4}, {editFinished, 4}, {editFinished, 4}}));
    EXPECT_EQ(spinner->getValue(), 1.0);
}

TEST_F(SpinnerTest, CtrlZIsLeftToTheParentWidgets) {
    Spinner* spinner = placeSpinner(counterAttributes);
    QTest::keyClicks(widgetOf(spinner), "5");
    const QString typed = widgetOf(spinner)->text();
    // Sent directly rather than through QTest, so that its accepted state can be read afterwards.
    QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QApplication::sendEvent(widgetOf(spinner), &undo);
    EXPECT_FALSE(undo.isAccepted());
    // The typed text must remain, which shows that the line edit's own undo did not run.
    EXPECT_EQ(widgetOf(spinner)->text(), typed);
    const std::vector<Entry> keyMessages = recorder.only(Component::KeyPressed);
    EXPECT_TRUE(keyMessages.empty());
}

TEST_F(SpinnerTest, ADisabledSpinnerIsReadOnlyButKeepsTheFocus) {
    Spinner* spinner = placeSpinner(counterAttributes);
    dynamic_cast<Component*>(spinner)->enable(false, false);
    showWindow();
    QApplication::setActiveWindow(window.get());
    EXPECT_FALSE(dynamic_cast<Component*>(spinner)->isEnabled());
    // Only the component counts as disabled. The Qt widget stays enabled, since a disabled one
    // could not take the focus.
    EXPECT_TRUE(widgetOf(spinner)->QWidget::isEnabled());
    widgetOf(spinner)->setFocus();
    EXPECT_TRUE(widgetOf(spinner)->hasFocus());
    QTest::keyClicks(widgetOf(spinner), "7");
    EXPECT_EQ(spinner->getValue(), 0.0);
}

TEST_F(SpinnerTest, ADisabledElementGivesAReadOnlySpinner) {
    // Disabling through the layout has to end in the same state as calling enable(false, false)
    // later: read-only, but enabled for Qt.
    Spinner* spinner = placeSpinner("enabled=\"no\"");
    EXPECT_TRUE(widgetOf(spinner)->QWidget::isEnabled());
    EXPECT_TRUE(widgetOf(spinner)->isReadOnly());
    EXPECT_FALSE(dynamic_cast<Component*>(spinner)->isEnabled());
}

} // namespace

} // namespace kiv::gui::testkind
