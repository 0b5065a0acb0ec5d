#include "ControlFixture.h"

#include "kiv/gui/componentinterface/CheckBox.h"
#include "kiv/gui/componentinterface/ComboBox.h"
#include "kiv/gui/componentinterface/ListBox.h"
#include "kiv/gui/componentinterface/Spinner.h"
#include "kiv/gui/componentinterface/TextBox.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kiv::gui::testkind {

namespace {

using namespace componentinterface;
using Entry = MessageRecorder::Entry;

struct ChangeCase {
    std::string layout;
    std::function<void(Component*)> ownerChange;
    std::vector<Entry> ownerMessages;
    std::function<void(QWidget*)> userChange;
    std::vector<Entry> userMessages;
};

template <typename Interface> Interface* kindOf(Component* component) {
    Interface* bound = nullptr;
    component->bindInterface(bound);
    return bound;
}

class OwnerAndUserChangesTest : public ControlFixture {};

// The check box and the combo box keep what their owner does to themselves; the spinner and the
// list box report it like the user's changes. Every user change gives one message of each kind.
TEST_F(OwnerAndUserChangesTest, OwnerChangesAreSilentWhereTheKindSaysSoAndUserChangesReportOnce) {
    const std::vector<ChangeCase> cases = {
        {"<checkbox id=\"1\" width=\"120\" height=\"24\"/>",
         [](Component* box) {
             kindOf<CheckBox>(box)->setValue(true);
             kindOf<CheckBox>(box)->setState(CheckBox::Undetermined);
         },
         {},
         // On the indicator: a box without text can be clicked there only.
         [](QWidget* widget) {
             QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(6, widget->height() / 2));
         },
         {{CheckBox::StateChanged, 1}}},
        {"<combobox id=\"2\" width=\"120\" height=\"24\"><item>a</item><item>b</item></combobox>",
         [](Component* box) {
             kindOf<ComboBox>(box)->insert("c", -1);
             kindOf<ComboBox>(box)->select(2);
             kindOf<ComboBox>(box)->select("a");
             kindOf<ComboBox>(box)->remove(0);
         },
         {},
         [](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Down); },
         {{ComboBox::IndexChanged, 2}, {ComboBox::Activated, 2}}},
        {"<spinner id=\"3\" width=\"120\" height=\"24\" max=\"10\" step=\"1\"/>",
         [](Component* spinner) { kindOf<Spinner>(spinner)->setValue(4); },
         {{Spinner::ValueChanged, 3}},
         [](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Up); },
         {{Spinner::ValueChanged, 3}}},
        {"<textbox id=\"4\" width=\"120\" height=\"24\"/>",
         [](Component* box) { kindOf<TextBox>(box)->setText("owner"); },
         {},
         [](QWidget* widget) {
             QTest::keyClicks(widget, "!");
             QTest::keyClick(widget, Qt::Key_Return);
         },
         {{TextBox::EditFinished, 4}}},
        {"<listbox id=\"5\" width=\"120\" height=\"60\"><item>a</item><item>b</item></listbox>",
         [](Component* list) { kindOf<ListBox>(list)->select(1); },
         {{ListBox::IndexChanged, 5}},
         [](QWidget* widget) {
             auto* list = static_cast<QListWidget*>(widget);
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                               list->visualItemRect(list->item(0)).center());
         },
         {{ListBox::IndexChanged, 5}}},
    };
    std::vector<Component*> components;
    for (const ChangeCase& test : cases) {
        components.push_back(place(test.layout));
    }
    showWindow();
    for (std::size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].layout);
        recorder.entries.clear();
        cases[index].ownerChange(components[index]);
        EXPECT_EQ(kindMessages(), cases[index].ownerMessages);
        recorder.entries.clear();
        cases[index].userChange(widgetOf(components[index]));
        EXPECT_EQ(kindMessages(), cases[index].userMessages);
    }
}

} // namespace

} // namespace kiv::gui::testkind
