/*
 * Checks how a check box reads and writes its attributes, maps its states onto Qt and answers the
 * mouse. The fixture places boxes from markup and records their messages, which tests compare as
 * pairs of code and id. Changes made through the setters are expected to be quiet, whereas a press
 * on a box of a paint group is reported. Mouse tests call showWindow() after placing their boxes.
 * A drag across a group is made of a press, a series of hand-made move events sent to the pressed
 * box, and a release.
 */
#include "ControlFixture.h"
#include "ModalDriver.h"

#include "kiv/gui/componentinterface/CheckBox.h"
#include "kiv/util/xml/Element.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::gui::testkind {

namespace {

using componentinterface::CheckBox;
using Entry = MessageRecorder::Entry;

constexpr int stateChanged = CheckBox::StateChanged;

class CheckBoxTest : public ControlFixture {
protected:
    CheckBox* placeBox(const std::string& attributes) {
        return placeAs<CheckBox>("<checkbox " + attributes + "/>");
    }

    // The interface and the widget are two sides of one object, so the cast is checked at run time
    // and gives null for an object that is no QWidget.
    static QWidget* widgetOf(CheckBox* box) { return dynamic_cast<QWidget*>(box); }

    // A move of the mouse, with only the left button held, that the pressed box receives while
    // the pointer is over the centre of another widget (Qt gives every move of a press to the
    // pressed widget).
    static void dragOver(QWidget* pressed, QWidget* over) {
        const QPoint global = over->mapToGlobal(over->rect().center());
        // In a move event the button argument is NoButton, since no button changed; the held one
        // goes into the buttons argument. The position is relative to the pressed box and so
        // usually lies outside it.
        QMouseEvent move(QEvent::MouseMove, pressed->mapFromGlobal(global), global, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so the event can live on the stack.
        QApplication::sendEvent(pressed, &move);
    }
};

// One row of the attribute test: the markup given, the values the interface must report, and what
// serialize must write back.
struct AttributeCase {
    std::string attributes;
    CheckBox::State defaultState;
    int paintGroup;
    bool triStateFlag;
    // What serialize writes for tristate, defaultstate and paintgroup; empty when not written.
    std::vector<std::string> written;
};

// The words are case-sensitive: "yes" and "1" mean checked, but "True" does not, and "Yes" does
// not switch on tristate. Writing uses one spelling, so "yes" comes back as "true" for
// defaultstate and "true" as "yes" for tristate. A paintgroup of "x" is read as 0, which is a real
// group and is written, while -1 stands for no group and is not.
TEST_F(CheckBoxTest, ReadsItsAttributesAndWritesBackOnlyWhatDiffersFromTheDefaults) {
    const std::vector<AttributeCase> cases = {
        {"", CheckBox::Unchecked, -1, false, {"", "", ""}},
        {"defaultstate=\"false\"", CheckBox::Unchecked, -1, false, {"", "", ""}},
        {"defaultstate=\"True\"", CheckBox::Unchecked, -1, false, {"", "", ""}},
        {"defaultstate=\"yes\"", CheckBox::Checked, -1, false, {"", "true", ""}},
        {"defaultstate=\"1\"", CheckBox::Checked, -1, false, {"", "true", ""}},
        {"defaultstate=\"undetermined\"", CheckBox::Undetermined, -1, false, {"", "undetermined", ""}},
        {"tristate=\"true\"", CheckBox::Unchecked, -1, true, {"yes", "", ""}},
        {"tristate=\"Yes\"", CheckBox::Unchecked, -1, false, {"", "", ""}},
        {"paintgroup=\"3\"", CheckBox::Unchecked, 3, false, {"", "", "3"}},
        {"paintgroup=\"x\"", CheckBox::Unchecked, 0, false, {"", "", "0"}},
        {"paintgroup=\"\"", CheckBox::Unchecked, -1, false, {"", "", ""}},
    };
    for (const AttributeCase& test : cases) {
        SCOPED_TRACE(test.attributes);
        CheckBox* box = placeBox(test.attributes);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getDefaultState(), test.defaultState);
        EXPECT_EQ(box->getState(), test.defaultState);
        EXPECT_EQ(box->getPaintGroup(), test.paintGroup);
        const util::xml::Element written = dynamic_cast<Component*>(box)->serialize();
        EXPECT_EQ(written.getAttribute("tristate"), test.written[0]);
        EXPECT_EQ(written.getAttribute("defaultstate"), test.written[1]);
        EXPECT_EQ(written.getAttribute("paintgroup"), test.written[2]);
    }
    // No row may have caused a message: taking on a default state while being built is not a
    // change to report.
    EXPECT_TRUE(kindMessages().empty());
}

// The attribute alone leaves isTriState() false. A default of undetermined turns it on, because
// the widget could not show that state otherwise.
TEST_F(CheckBoxTest, TheTristateAttributeIsStoredButOnlyTheThirdStateOrTheSetterMakesTheWidgetTristate) {
    CheckBox* stored = placeBox("tristate=\"yes\"");
    EXPECT_FALSE(stored->isTriState());
    stored->setTriState(true);
    EXPECT_TRUE(stored->isTriState());

    CheckBox* undetermined = placeBox("defaultstate=\"undetermined\"");
    EXPECT_TRUE(undetermined->isTriState());
    EXPECT_FALSE(undetermined->getValue());
}

// getValue() is true for Checked alone, so the undetermined state counts as false. A number
// outside the three states is ignored and the box stays as it was.
TEST_F(CheckBoxTest, StatesMapOntoQtAndUnknownStatesChangeNothing) {
    CheckBox* box = placeBox("");
    auto* widget = static_cast<QCheckBox*>(widgetOf(box));
    box->setState(CheckBox::Checked);
    EXPECT_EQ(widget->checkState(), Qt::Checked);
    EXPECT_TRUE(box->getValue());
    box->setState(CheckBox::Undetermined);
    EXPECT_EQ(widget->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(box->getValue());
    box->setState(static_cast<CheckBox::State>(3));
    EXPECT_EQ(box->getState(), CheckBox::Undetermined);
    box->setValue(false);
    EXPECT_EQ(widget->checkState(), Qt::Unchecked);
    EXPECT_TRUE(kindMessages().empty());
}

// The press changes box 1, then the drag sets 2, 3 and 4. Passing over box 2 a second time and
// coming back to box 1 changes nothing, so five moves and a press give four messages. The release
// must not toggle box 1 again.
TEST_F(CheckBoxTest, APaintGroupDragGivesOneMessagePerBoxItChanges) {
    std::vector<CheckBox*> boxes;
    for (int id = 1; id <= 4; ++id) {
        boxes.push_back(placeBox("id=\"" + std::to_string(id) + "\" paintgroup=\"3\""));
    }
    showWindow();
    QWidget* first = widgetOf(boxes[0]);
    QTest::mousePress(first, Qt::LeftButton);
    for (CheckBox* over : {boxes[1], boxes[2], boxes[1], boxes[3], boxes[0]}) {
        dragOver(first, widgetOf(over));
    }
    QTest::mouseRelease(first, Qt::LeftButton);

    EXPECT_EQ(
        kindMessages(),
        (std::vector<Entry>{{stateChanged, 1}, {stateChanged, 2}, {stateChanged, 3}, {stateChanged, 4}}));
    for (CheckBox* box : boxes) {
        EXPECT_TRUE(box->getValue());
    }
    EXPECT_TRUE(first->isEnabled());
}

// A drag paints boxes of the pressed box's own group. From group 3 it leaves group 4 and the box
// without a group alone, and a drag begun on a box without a group does not even reach one in
// group 3.
TEST_F(CheckBoxTest, ADragPassesOverBoxesOfOtherGroupsAndStartsNothingOnABoxWithoutGroup) {
    CheckBox* painter = placeBox("id=\"1\" paintgroup=\"3\"");
    CheckBox* otherGroup = placeBox("id=\"2\" paintgroup=\"4\"");
    CheckBox* noGroup = placeBox("id=\"3\"");
    CheckBox* sameGroup = placeBox("id=\"4\" paintgroup=\"3\"");
    showWindow();

    QTest::mousePress(widgetOf(painter), Qt::LeftButton);
    dragOver(widgetOf(painter), widgetOf(otherGroup));
    dragOver(widgetOf(painter), widgetOf(noGroup));
    QTest::mouseRelease(widgetOf(painter), Qt::LeftButton);
    EXPECT_EQ(kindMessages(), (std::vector<Entry>{{stateChanged, 1}}));

    // The second half checks values instead of messages, since the box without a group may report
    // its own click.
    recorder.entries.clear();
    QTest::mousePress(widgetOf(noGroup), Qt::LeftButton);
    dragOver(widgetOf(noGroup), widgetOf(sameGroup));
    QTest::mouseRelease(widgetOf(noGroup), Qt::LeftButton, Qt::NoModifier,
                        widgetOf(noGroup)->rect().center());
    EXPECT_FALSE(sameGroup->getValue());
    EXPECT_FALSE(otherGroup->getValue());
}

// A right click brings back the default state. For the box with paint group 0 the press first
// moves it from Checked to Unchecked and reports that, then the release sets Checked again without
// a message, so one entry remains.
TEST_F(CheckBoxTest, ARightClickRestoresTheDefaultStateQuietly) {
    CheckBox* plain = placeBox("id=\"1\"");
    CheckBox* painted = placeBox("id=\"2\" paintgroup=\"0\" defaultstate=\"yes\"");
    showWindow();

    plain->setValue(true);
    QTest::mouseClick(widgetOf(plain), Qt::RightButton);
    EXPECT_EQ(plain->getState(), CheckBox::Unchecked);
    EXPECT_TRUE(kindMessages().empty());

    // The press of a paint-group box advances it and reports that; the release restores quietly.
    QTest::mouseClick(widgetOf(painted), Qt::RightButton);
    EXPECT_EQ(painted->getState(), CheckBox::Checked);
    EXPECT_EQ(kindMessages(), (std::vector<Entry>{{stateChanged, 2}}));
}

// Setting a new default leaves the current state alone; it is used when a right click restores the
// box.
TEST_F(CheckBoxTest, ANewDefaultStateWaitsForTheNextRightClick) {
    CheckBox* box = placeBox("");
    showWindow();
    box->setDefaultState(CheckBox::Checked);
    EXPECT_EQ(box->getState(), CheckBox::Unchecked);
    QTest::mouseClick(widgetOf(box), Qt::RightButton);
    EXPECT_EQ(box->getState(), CheckBox::Checked);
}

// The press advances the box from Unchecked to Checked and reports it. As the popup menu takes the
// release, the restore does not happen and the box stays Checked, unlike a paint-group box without
// a menu.
TEST_F(CheckBoxTest, APopupMenuTakesTheRightButtonReleaseInsteadOfTheRestore) {
    CheckBox* box =
        placeAs<CheckBox>("<checkbox id=\"5\" paintgroup=\"1\"><popup><item id=\"3\" label=\"Reset\"/>"
                          "</popup></checkbox>");
    showWindow();
    // Has to exist before the click. isDone() is read directly after it, so the popup must be
    // closed while the click is still being handled.
    const ModalDriver dismiss(ModalDriver::Target::Popup, [](QWidget* popup) {
        popup->close();
        return true;
    });
    QTest::mouseClick(widgetOf(box), Qt::RightButton);
    EXPECT_TRUE(dismiss.isDone());
    EXPECT_EQ(box->getState(), CheckBox::Checked);
    EXPECT_EQ(kindMessages(), (std::vector<Entry>{{stateChanged, 5}}));
}

} // namespace

} // namespace kiv::gui::testkind
