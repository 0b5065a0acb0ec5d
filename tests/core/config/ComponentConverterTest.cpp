/*
 * Checks the link between a plain variable and a control of the toolkit. updateComponent pushes
 * the variable into the control; a message from the control makes the converter read the value
 * back into the variable and tell the callback. The static setComponentValue and getComponentValue
 * do one such transfer each, according to the kind of control. The controls are real ones built
 * from layout text, so the toolkit must be initialized before these tests run.
 */
#include "ConfigTestSupport.h"

#include "config/ComponentConverter.h"

#include "kiv/gui/componentinterface/CheckBox.h"
#include "kiv/gui/componentinterface/ComboBox.h"
#include "kiv/gui/componentinterface/ListBox.h"
#include "kiv/gui/componentinterface/Spinner.h"
#include "kiv/gui/componentinterface/TextBox.h"
#include "kiv/util/AbstractFactory.h"

#include <QDoubleSpinBox>

#include <gtest/gtest.h>

namespace kiv::mrl::core::test {
namespace {

using configadaptor::test::ComponentPtr;
using configadaptor::test::RecordingCallback;
namespace face = gui::componentinterface;

ComponentPtr build(const std::string& layout) {
    return ComponentPtr(gui::Component::instance()->create(util::xml::Element(layout)));
}

template <typename Interface> Interface* controlOf(gui::Component* component) {
    Interface* control = nullptr;
    // The pointer's type tells bindInterface which interface is wanted, and the call fills it in.
    component->bindInterface(control);
    return control;
}

TEST(ComponentConverterTest, WithoutAControlNothingHappens) {
    double value = 3;
    RecordingCallback tool;
    ComponentConverter converter(&value, nullptr, &tool);
    converter.updateComponent();
    EXPECT_EQ(value, 3.0);
    EXPECT_EQ(converter.getControl(), nullptr);
    EXPECT_TRUE(tool.events.empty());
}

TEST(ComponentConverterTest, EveryMessageOfTheControlIsReadBackAndReported) {
    ComponentPtr spinner = build("<spinner label=\"Gain\" min=\"0\" max=\"10\" defaultvalue=\"2\"/>");
    ASSERT_NE(spinner, nullptr);
    // Differs from the spinner's default of 2, so finding 5 in the control shows that
    // updateComponent wrote it.
    double value = 5;
    RecordingCallback tool;
    ComponentConverter converter(&value, spinner.get(), &tool);

    // The spinner reports the value shown like a user's change, and is heard like one.
    converter.updateComponent();
    EXPECT_EQ(controlOf<face::Spinner>(spinner.get())->getValue(), 5.0);
    EXPECT_EQ(tool.labels(), std::vector<std::string>{"Gain"});

    // A change made behind the converter's back arrives with the next message of any kind.
    auto* widget = dynamic_cast<QDoubleSpinBox*>(static_cast<QWidget*>(spinner->getHandle()));
    widget->blockSignals(true);
    widget->setValue(7);
    widget->blockSignals(false);
    EXPECT_EQ(value, 5.0);
    // Resizing has nothing to do with the value, yet its message makes the converter read the 7
    // and report "Gain" a second time.
    spinner->setSize({40, 20});
    EXPECT_EQ(value, 7.0);
    EXPECT_EQ(tool.labels(), (std::vector<std::string>{"Gain", "Gain"}));
}

TEST(ComponentConverterTest, DestroyedControlIsForgottenUnread) {
    ComponentPtr spinner = build("<spinner label=\"Gain\"/>");
    ASSERT_NE(spinner, nullptr);
    double value = 0.5;
    RecordingCallback tool;
    ComponentConverter converter(&value, spinner.get(), &tool);

    // The control goes before the converter, the reverse of the usual scope order. The converter
    // must drop its pointer at that moment, or updateComponent below would reach a destroyed
    // object; nothing is read back or reported on the way.
    spinner.reset();

    EXPECT_EQ(converter.getControl(), nullptr);
    converter.updateComponent();
    EXPECT_EQ(value, 0.5);
    EXPECT_TRUE(tool.events.empty());
    EXPECT_EQ(converter.getSources(), 0);
}

TEST(ComponentConverterTest, EachKindShowsAndReadsItsOwnVariableType) {
    ComponentPtr check = build("<checkbox/>");
    bool flag = true;
    ComponentConverter::setComponentValue(check.get(), &flag);
    EXPECT_TRUE(controlOf<face::CheckBox>(check.get())->getValue());
    controlOf<face::CheckBox>(check.get())->setValue(false);
    ComponentConverter::getComponentValue(check.get(), &flag);
    EXPECT_FALSE(flag);

    for (const char* layout : {"<combobox><item>a</item><item>b</item></combobox>",
                               "<listbox><item>a</item><item>b</item></listbox>", "<textbox/>", "<label/>"}) {
        ComponentPtr control = build(layout);
        ASSERT_NE(control, nullptr) << layout;
        // The second item, so that a list left on its first entry would fail the test.
        std::string shown = "b";
        ComponentConverter::setComponentValue(control.get(), &shown);
        std::string read;
        ComponentConverter::getComponentValue(control.get(), &read);
        EXPECT_EQ(read, "b") << layout;
    }

    ComponentPtr spinner = build("<spinner max=\"100\"/>");
    // Must lie within the spinner's range, as a spin box clamps what lies outside it.
    double number = 42.5;
    ComponentConverter::setComponentValue(spinner.get(), &number);
    double readNumber = 0;
    ComponentConverter::getComponentValue(spinner.get(), &readNumber);
    EXPECT_EQ(readNumber, 42.5);
}

TEST(ComponentConverterTest, OtherKindsAndMissingControlsAreLeftAlone) {
    ComponentPtr button = build("<button label=\"Go\"/>");
    std::string text = "changed";
    // A button has no value to transfer, so both calls do nothing: "changed" does not become the
    // label, and "Go" does not reach the variable.
    ComponentConverter::setComponentValue(button.get(), &text);
    ComponentConverter::getComponentValue(button.get(), &text);
    EXPECT_EQ(button->getLabel(), "Go");
    EXPECT_EQ(text, "changed");

    ComponentConverter::setComponentValue(nullptr, &text);
    ComponentConverter::getComponentValue(nullptr, &text);
    EXPECT_EQ(text, "changed");
}

} // namespace
} // namespace kiv::mrl::core::test
