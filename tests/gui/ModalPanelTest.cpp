#include "ContainerFixture.h"
#include "ModalDriver.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/Button.h"
#include "kiv/gui/componentinterface/CheckBox.h"
#include "kiv/gui/componentinterface/ComboBox.h"
#include "kiv/gui/componentinterface/Dialog.h"
#include "kiv/gui/componentinterface/Spinner.h"
#include "kiv/gui/componentinterface/TextBox.h"
#include "kiv/util/Message.h"
#include "kiv/util/MessageNode.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::gui::testkind {

namespace {

using namespace componentinterface;
using Entry = MessageRecorder::Entry;

enum PanelID : int { SpinnerID = 10, CheckBoxID = 11, TextBoxID = 12, ComboBoxID = 13, OkID = 14 };

const char* const panelLayout = R"(<dialog id="1" label="Take settings" width="320" height="260">
  <list type="vertical">
    <spinner id="10" width="120" height="24" min="0" max="100" step="1" decimals="0" defaultvalue="5"/>
    <checkbox id="11" width="120" height="24" label="Loop"/>
    <textbox id="12" width="120" height="24" defaulttext="take"/>
    <combobox id="13" width="120" height="24"><item>low</item><item>mid</item><item>high</item></combobox>
    <button id="14" width="80" height="24" label="OK"/>
  </list>
</dialog>)";

constexpr int modalResult = 7;

// The owner of the panel, as a tool's configuration window is: it hears the controls, and when
// OK is clicked it reads every value through the kinds' interfaces and ends the modal run.
class PanelOwner : public util::MessageNode {
public:
    explicit PanelOwner(Component& root) : util::MessageNode("owner") {
        root.bindInterface(dialog);
        bind(root, SpinnerID, spinner);
        bind(root, CheckBoxID, checkBox);
        bind(root, TextBoxID, textBox);
        bind(root, ComboBoxID, comboBox);
        listenTo(root.find(OkID));
    }

    void onMessage(const util::Message& message, bool) override {
        if (message.code >= 0x4100) {
            heard.emplace_back(message.code, message.value);
        }
        if (message.code == Button::Clicked && message.value == OkID) {
            value = spinner->getValue();
            checked = checkBox->getValue();
            text = textBox->getText();
            choice = comboBox->getCurrentText();
            dialog->stopModal(modalResult);
        }
    }

    Dialog* dialog = nullptr;
    Spinner* spinner = nullptr;
    CheckBox* checkBox = nullptr;
    TextBox* textBox = nullptr;
    ComboBox* comboBox = nullptr;
    std::vector<Entry> heard;
    double value = 0;
    bool checked = false;
    std::string text;
    std::string choice;

private:
    template <typename Interface> void bind(Component& root, int id, Interface*& out) {
        Component* control = root.find(id);
        control->bindInterface(out);
        listenTo(control);
    }
};

QWidget* widgetNamed(QWidget* dialog, Component& root, int id) {
    auto* widget = static_cast<QWidget*>(root.find(id)->getHandle());
    EXPECT_EQ(widget->window(), dialog);
    return widget;
}

// The user's part, run from inside the modal run: two steps up and Return in the spinner, a click
// on the check box, the next item of the combo box, a word typed into the text box and Tab, then
// OK.
void fillInPanel(QWidget* dialog, Component& root) {
    QWidget* spinner = widgetNamed(dialog, root, SpinnerID);
    spinner->setFocus();
    QTest::keyClick(spinner, Qt::Key_Up);
    QTest::keyClick(spinner, Qt::Key_Up);
    QTest::keyClick(spinner, Qt::Key_Return);
    QWidget* checkBox = widgetNamed(dialog, root, CheckBoxID);
    QTest::mouseClick(checkBox, Qt::LeftButton, Qt::NoModifier, QPoint(6, checkBox->height() / 2));
    QTest::keyClick(widgetNamed(dialog, root, ComboBoxID), Qt::Key_Down);
    QWidget* textBox = widgetNamed(dialog, root, TextBoxID);
    textBox->setFocus();
    QTest::keyClicks(textBox, "2");
    QTest::keyClick(textBox, Qt::Key_Tab);
    QTest::mouseClick(widgetNamed(dialog, root, OkID), Qt::LeftButton);
}

class ModalPanelTest : public ContainerFixture {};

TEST_F(ModalPanelTest, TheOwnerHearsTheUsersEditsInOrderAndReadsEveryValueWhenOkEndsTheRun) {
    ComponentPtr root = build(panelLayout);
    ASSERT_NE(root, nullptr);
    PanelOwner owner(*root);
    ASSERT_NE(owner.dialog, nullptr);
    const ModalDriver user(ModalDriver::Target::Modal, [&root](QWidget* dialog) {
        // Focus changes, and with them the edits they finish, reach the panel only while its window
        // is active, which the platform makes it at some moment after showing it.
        QApplication::setActiveWindow(dialog);
        fillInPanel(dialog, *root);
        return true;
    });

    EXPECT_EQ(owner.dialog->startModal(), modalResult);

    EXPECT_TRUE(user.isDone());
    EXPECT_EQ(owner.heard, (std::vector<Entry>{
                               {Spinner::ValueChanged, SpinnerID},
                               {Spinner::ValueChanged, SpinnerID},
                               {Spinner::EditFinished, SpinnerID},
                               {Spinner::EditFinished, SpinnerID},
                               {CheckBox::StateChanged, CheckBoxID},
                               {ComboBox::IndexChanged, ComboBoxID},
                               {ComboBox::Activated, ComboBoxID},
                               {TextBox::EditFinished, TextBoxID},
                               {Button::Pressed, OkID},
                               {Button::Released, OkID},
                               {Button::Clicked, OkID},
                           }));
    EXPECT_EQ(owner.value, 7.0);
    EXPECT_TRUE(owner.checked);
    EXPECT_EQ(owner.text, "take2");
    EXPECT_EQ(owner.choice, "mid");
}

} // namespace

} // namespace kiv::gui::testkind
