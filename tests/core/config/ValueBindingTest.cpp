/*
 * Drives real Qt widgets with key presses, clicks and signals and checks how configuration
 * elements tie them to plain variables. An edit travels from a control through its element to the
 * bound variable, then on to the other panel's control, the tool's callback, the listener log and
 * the host's undo list, and the tests read those places afterwards. Refreshes run the other way,
 * from variable to control. The static AdaptorManager::adaptorInterface is shared by everything
 * here, so the fixture sets it before a panel is shown and clears it after each test. The combo
 * box tests add a second element tree to the same fixture, with the same tool and log.
 */
#include "PanelWindow.h"
#include "ScriptedAdaptor.h"

#include "runtime/AdaptorManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kiv::mrl::core::configadaptor::test {
namespace {

using util::xml::Element;

// A tool's panel shown twice, as when two views of the tool are open, with the tool's callback
// and a listener standing in for the configuration window on every element.
class ValueBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdaptorManager::adaptorInterface = &host;
        first = window.show(*example.root);
        second = window.show(*example.root);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        listenToAll(*example.root);
    }

    // The host is a member of the fixture and dies with it, so the static pointer is cleared
    // first; otherwise it would dangle into the next test.
    void TearDown() override { AdaptorManager::adaptorInterface = nullptr; }

    // Walks the tree depth first and includes the node it starts from, so log.count() sums the
    // messages of the whole tree and an expected 1 also rules out a message from any other
    // element.
    void listenToAll(Node& node) {
        log.listenTo(&node);
        for (int index = 0; index < node.getChildCount(); ++index) {
            listenToAll(*node.getChild(index));
        }
    }

    // The labels under which the host's undo list holds the brackets opened so far.
    std::vector<std::string> undoSteps() const {
        std::vector<std::string> labels;
        for (const core::test::ScriptedAdaptor::UndoEntry& entry : host.undoList) {
            labels.push_back(entry.label);
        }
        return labels;
    }

    // Types the text into a spinner as the user does, then presses Return.
    static void typeInto(gui::Component* spinner, const char* text) {
        auto* widget = widgetOf<QDoubleSpinBox>(spinner);
        // Selecting first makes the typed text replace what is shown instead of being inserted
        // into it. The closing Return matters as much: this spinner stores its value when editing
        // finishes.
        widget->selectAll();
        QTest::keyClicks(widget, text);
        QTest::keyClick(widget, Qt::Key_Return);
    }

    // Declaration order matters: the tool takes the host's address and the example takes the
    // tool's. Destruction runs in reverse, so the log and the window go before the example, and
    // the host goes last.
    core::test::ScriptedAdaptor host;
    RecordingCallback tool{&host};
    ExamplePanel example{&tool};
    PanelWindow window;
    gui::Component* first = nullptr;
    gui::Component* second = nullptr;
    MessageLog log;
};

TEST_F(ValueBindingTest, SpinnerEditIsStoredShownEverywhereAndReportedOnce) {
    typeInto(first->find(0), "2.5");

    EXPECT_EQ(example.speed, 2.5);
    EXPECT_EQ(widgetOf<QDoubleSpinBox>(second->find(0))->value(), 2.5);
    // One edit gives one message although two controls change: showing 2.5 in the second panel
    // does not count as another edit.
    EXPECT_EQ(log.count(Node::ConfigurationChanged), 1);
    ASSERT_EQ(tool.events.size(), 1u);
    EXPECT_EQ(tool.events[0].label, "Speed");
    EXPECT_TRUE(tool.events[0].insideBracket);
    EXPECT_EQ(undoSteps(), std::vector<std::string>{"Speed"});
}

TEST_F(ValueBindingTest, SpinnerStepsAreNotStoredUntilEditingFinishes) {
    auto* widget = widgetOf<QDoubleSpinBox>(first->find(0));
    QTest::keyClick(widget, Qt::Key_Up);
    QTest::keyClick(widget, Qt::Key_Up);

    // Two steps move the control from 1.0 to 2.0, while the variable keeps 1.0 until Enter
    // finishes the edit and stores both steps as one change.
    EXPECT_EQ(widget->value(), 2.0);
    EXPECT_EQ(example.speed, 1.0);
    EXPECT_EQ(log.count(Node::ConfigurationChanged), 0);
    EXPECT_TRUE(tool.events.empty());

    QTest::keyClick(widget, Qt::Key_Enter);
    EXPECT_EQ(example.speed, 2.0);
    EXPECT_EQ(log.count(Node::ConfigurationChanged), 1);
}

TEST_F(ValueBindingTest, IntegerSpinnerStoresEveryChangeTruncatedTowardZero) {
    gui::Component* control = first->find(4);
    // A refresh that moves an integer spinner counts as an edit itself, so one panel is left to
    // keep the expected count at a single report.
    window.drop(second);
    auto* widget = widgetOf<QDoubleSpinBox>(control);

    QTest::keyClick(widget, Qt::Key_Up);
    EXPECT_EQ(example.count, 4);
    EXPECT_EQ(tool.labels(), std::vector<std::string>{"Count"});
    EXPECT_EQ(log.count(Node::ConfigurationChanged), 1);

    // A control showing decimals still stores whole numbers, cut toward zero.
    widget->setDecimals(2);
    // The two signs together pin down truncation: rounding down would turn -2.75 into -3, and
    // rounding to nearest would turn 2.75 into 3.
    widget->setValue(-2.75);
    EXPECT_EQ(example.count, -2);
    widget->setValue(2.75);
    EXPECT_EQ(example.count, 2);
}

TEST_F(ValueBindingTest, CheckBoxClickIsStoredAndShownInTheOtherPanel) {
    widgetOf<QCheckBox>(first->find(1))->click();

    EXPECT_FALSE(example.loop);
    EXPECT_FALSE(widgetOf<QCheckBox>(second->find(1))->isChecked());
    EXPECT_EQ(log.count(Node::ConfigurationChanged), 1);
    EXPECT_EQ(tool.labels(), std::vector<std::string>{"Loop"});
    EXPECT_EQ(undoSteps(), std::vector<std::string>{"Loop"});
}

TEST_F(ValueBindingTest, TextIsStoredWhenEditingFinishes) {
    auto* field = widgetOf<QLineEdit>(first->find(2));
    field->selectAll();
    QTest::keyClicks(field, "B7");
    EXPECT_EQ(example.tag, "A1");

    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(example.tag, "B7");
    EXPECT_EQ(widgetOf<QLineEdit>(second->find(2))->text(), "B7");
    EXPECT_EQ(tool.labels(), std::vector<std::string>{"Tag"});
}

TEST_F(ValueBindingTest, ButtonCallsTheToolInsideABracketAndChangesNothing) {
    widgetOf<QPushButton>(second->find(3))->click();
    // Setting a button's parameter triggers it just as the click does, even with the value 0.0,
    // which gives the second "Reset".
    example.root->setParameter(3, 0.0);

    EXPECT_EQ(tool.labels(), (std::vector<std::string>{"Reset", "Reset"}));
    EXPECT_TRUE(tool.events[0].insideBracket);
    EXPECT_TRUE(tool.events[1].insideBracket);
    EXPECT_EQ(log.count(Node::ConfigurationChanged), 0);
}

TEST_F(ValueBindingTest, RefreshShowsValuesWithoutTellingAnyone) {
    // The count stays untouched here, because moving the integer spinner would reach the tool and
    // the log, which must both stay empty.
    example.speed = 6;
    example.loop = false;
    example.tag = "Z";
    example.root->updateComponents();

    for (gui::Component* panel : {first, second}) {
        EXPECT_EQ(widgetOf<QDoubleSpinBox>(panel->find(0))->value(), 6.0);
        EXPECT_FALSE(widgetOf<QCheckBox>(panel->find(1))->isChecked());
        EXPECT_EQ(widgetOf<QLineEdit>(panel->find(2))->text(), "Z");
    }
    EXPECT_TRUE(tool.events.empty());
    EXPECT_EQ(log.count(Node::ConfigurationChanged), 0);
}

TEST_F(ValueBindingTest, RefreshThatMovesAnIntegerSpinnerCountsAsAnEdit) {
    window.drop(second);
    example.count = 9;
    example.root->updateComponents();

    EXPECT_EQ(tool.labels(), std::vector<std::string>{"Count"});
    EXPECT_EQ(log.count(Node::ConfigurationChanged), 1);

    // A value beyond the control's maximum comes back as the value the control shows.
    example.root->setParameter(4, 50);
    // The variable holds 50 while the control still shows 9. The refresh moves the control to its
    // maximum of 10, and that move is stored as an edit, replacing the 50.
    example.root->find(4)->updateComponents();
    EXPECT_EQ(example.count, 10);
}

TEST_F(ValueBindingTest, DoubleSpinnerKeepsAValueItsControlCannotShow) {
    example.root->setParameter(0, 500);
    example.root->updateComponents();

    // Unlike the integer spinner, this one does not store on a mere value change, so limiting the
    // display to 100 leaves the 500 in the variable.
    EXPECT_EQ(example.speed, 500.0);
    EXPECT_EQ(widgetOf<QDoubleSpinBox>(first->find(0))->value(), 100.0);
    EXPECT_TRUE(tool.events.empty());
}

TEST_F(ValueBindingTest, ProfilesRefreshThePanelsWithoutCallingTheTool) {
    // Taken before the variables change, so the profile holds speed 1 and loop true, the values
    // expected after it is applied.
    Element profile = example.root->getProfile();
    example.speed = 3;
    example.loop = false;
    example.root->setProfile(profile);

    EXPECT_EQ(widgetOf<QDoubleSpinBox>(second->find(0))->value(), 1.0);
    EXPECT_TRUE(widgetOf<QCheckBox>(first->find(1))->isChecked());
    EXPECT_TRUE(tool.events.empty());
    EXPECT_EQ(log.count(Node::ConfigurationChanged), 0);
    EXPECT_TRUE(host.undoList.empty());
}

TEST_F(ValueBindingTest, ControlOfAnotherKindStoresNothingButTheToolIsTold) {
    // Messages with a value code from a component that is no text box: the label beside the spinner.
    Node* tag = example.root->find(2);
    gui::Component* stranger = first->find(0)->getParent()->getChild(0);
    ASSERT_EQ(stranger->getType(), "label");
    // Makes the text element receive the label's messages as if the label were one of its
    // controls. With no text box to read from, "A1" stays and no change is announced, yet the
    // callback still runs.
    tag->listenTo(stranger);

    stranger->sendMessage(util::Message(0x4180));

    EXPECT_EQ(example.tag, "A1");
    EXPECT_EQ(log.count(Node::ConfigurationChanged), 0);
    EXPECT_EQ(tool.labels(), std::vector<std::string>{"Tag"});
}

TEST_F(ValueBindingTest, ElementWithoutCallbackOpensNoBracket) {
    // Declared before the root, so the variable outlives the spinner that was given its address.
    double plain = 1;
    element::Root root;
    root.insertAt(new element::Spinner(0, "Plain", "", &plain, 0, 10, 1, 1, nullptr), -1);
    root.insertAt(new element::Button(1, "Quiet", "", nullptr), -1);
    gui::Component* panel = window.show(root);

    typeInto(panel->find(0), "4");
    widgetOf<QPushButton>(panel->find(1))->click();
    root.setParameter(1, 1);

    EXPECT_EQ(plain, 4.0);
    EXPECT_TRUE(host.undoList.empty());
}

TEST_F(ValueBindingTest, WithoutAHostTheToolIsStillTold) {
    // Cleared only after the panels are built, so just the click runs without a host: the value is
    // stored and the tool called, but no bracket is open around the call.
    AdaptorManager::adaptorInterface = nullptr;
    widgetOf<QCheckBox>(first->find(1))->click();

    EXPECT_FALSE(example.loop);
    ASSERT_EQ(tool.events.size(), 1u);
    EXPECT_FALSE(tool.events[0].insideBracket);
}

TEST_F(ValueBindingTest, DroppedPanelIsNeverTouchedAgain) {
    window.drop(first);
    example.speed = 8;
    example.root->updateComponents();

    // The spinner element had one component for each panel; dropping a panel must remove its
    // entry, or the refresh above would reach a control that is gone.
    EXPECT_EQ(example.root->find(0)->getComponentCount(), 1);
    EXPECT_EQ(widgetOf<QDoubleSpinBox>(second->find(0))->value(), 8.0);
}

// A combo box of its own, editable, so that typed text can be told from chosen items.
class ComboBindingTest : public ValueBindingTest {
protected:
    void SetUp() override {
        ValueBindingTest::SetUp();
        combo.insertAt(new element::ComboBox(0, "Mode", "", {"Fast", "Slow", "Off"}, &mode, &tool), -1);
        gui::Component* panel = window.show(combo);
        ASSERT_NE(panel, nullptr);
        box = widgetOf<QComboBox>(panel->find(0));
        ASSERT_NE(box, nullptr);
        box->setEditable(true);
        // The base set-up listened only to the example's tree, so this element has to be added for
        // its messages to be counted.
        log.listenTo(combo.getChild(0));
    }

    // Must stay above the tree: the combo box element is given this string's address, and members
    // are destroyed in reverse order.
    std::string mode = "Slow";
    element::Root combo;
    QComboBox* box = nullptr;
};

TEST_F(ComboBindingTest, TypingStoresNothingChoosingStoresTheText) {
    EXPECT_EQ(box->currentText().toStdString(), "Slow");
    box->setEditText("Typed");
    EXPECT_EQ(mode, "Slow");
    EXPECT_TRUE(tool.events.empty());

    box->setCurrentIndex(2);
    EXPECT_EQ(mode, "Off");
    // The signal carries index 0, "Fast", but the box still stands on index 2. The mode stays
    // "Off", so what is stored is the text shown, not the item the signal names.
    emit box->activated(0);
    EXPECT_EQ(mode, "Off");
    box->setCurrentIndex(0);
    emit box->activated(0);
    EXPECT_EQ(mode, "Fast");
    // Two index changes and two activated signals make four reports; a signal that leaves the
    // stored text as it was is reported too.
    EXPECT_EQ(tool.labels(), (std::vector<std::string>{"Mode", "Mode", "Mode", "Mode"}));
    EXPECT_EQ(log.count(Node::ConfigurationChanged), 4);
}

TEST_F(ComboBindingTest, NewItemsAreOfferedAndTheChoiceStaysShown) {
    auto* element = static_cast<element::ComboBox*>(combo.getChild(0));
    element->setData({"Slow", "Other"});
    EXPECT_EQ(element->getItems(), (std::vector<std::string>{"Slow", "Other"}));

    PanelWindow later;
    gui::Component* panel = later.show(combo);
    auto* fresh = widgetOf<QComboBox>(panel->find(0));
    ASSERT_EQ(fresh->count(), 2);
    EXPECT_EQ(fresh->itemText(1).toStdString(), "Other");
    // "Slow" has moved from index 1 to index 0, so the choice is found again by its text; keeping
    // the old index would show "Other".
    EXPECT_EQ(fresh->currentText().toStdString(), "Slow");
}

} // namespace
} // namespace kiv::mrl::core::configadaptor::test
