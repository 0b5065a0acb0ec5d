/*
 * Works on the panel a tool declares through its host: the numbering of its elements, spinners
 * driven by inputs, configuration profiles and a combo box refilled while it is shown. Each test
 * starts from the panel that RigTool::init built and reads it back through the configuration tree,
 * the tool's own variables or the created component. Elements are reached by the ID they got in
 * the order of their declaration, so added elements continue after Reset, whose ID is 3.
 */
#include "StateFixture.h"
#include "TestPad.h"

#include "config/Node.h"
#include "config/element/ComboBox.h"
#include "config/element/Label.h"
#include "runtime/Tool.h"
#include "sdk/ExtensionCode.h"
#include "sdk/LabelCreateParam.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/ComboBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using util::xml::Element;

// "label:id" for each element below node, depth first, groups holding their children in brackets.
std::string shapeOf(const configadaptor::Node& node) {
    std::string shape;
    for (int index = 0; index < node.getChildCount(); ++index) {
        const configadaptor::Node* child = node.getChild(index);
        shape += (shape.empty() ? "" : " ") + child->getLabel() + ":" + std::to_string(child->getID());
        if (child->getChildCount() > 0) {
            shape += " [" + shapeOf(*child) + "]";
        }
    }
    return shape;
}

class InstancePanelTest : public StateTest {
protected:
    InstancePanelTest() : node(create("Rig")), instance(*node.getInstance()), tool(toolOf(node)) {}

    // Declared first because the other two are initialised from it, and members are initialised in
    // the order of their declaration.
    InstanceReference& node;
    Instance& instance;
    RigTool& tool;
};

TEST_F(InstancePanelTest, TheDeclaredPanelNumbersItsValueElementsInOrder) {
    LabelCreateParam label{"Gearbox", 30};
    // The panel was closed in init, yet the label is still appended and takes the next number, 4.
    instance.execute(ExtensionCode::AddLabel, &label);

    ASSERT_NE(instance.getConfigRoot(), nullptr);
    // Groups and roots carry -1 and use up no number, so Lights is 1 although its group comes
    // before it.
    EXPECT_EQ(shapeOf(*instance.getConfigRoot()), "Speed:0 Look:-1 [Lights:1] Mode:2 Reset:3 Gearbox:4");
    EXPECT_EQ(instance.getConfigRoot()->getID(), -1);
    const auto* added = dynamic_cast<configadaptor::element::Label*>(instance.getConfigRoot()->find(4));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getHeight(), 30);
    unidevice::Property* spinnerInput = instance.getProperty("Spinner: Speed");
    ASSERT_NE(spinnerInput, nullptr);
    EXPECT_EQ(spinnerInput->acceptedTypes, 14);
    // A spinner brings an input of its own, a checkbox does not.
    EXPECT_EQ(instance.getProperty("Spinner: Lights"), nullptr);
    // Components exist only once the panel has been created from the tree.
    EXPECT_EQ(instance.getConfigComponent(0), nullptr);
}

TEST_F(InstancePanelTest, ASecondRootAndSurplusGroupEndsAddToTheCurrentPanel) {
    // The group from init is already closed, so both calls have nothing to end, and Extra lands on
    // the top level.
    instance.endGroup();
    instance.endGroup();
    bool extra = false;
    instance.addCheckbox("Extra", "", &extra, nullptr);
    // The second root is added as an empty element of the existing panel; Inner becomes its
    // neighbour, not its child.
    instance.beginConfig();
    instance.addButton("Inner", "", nullptr);

    EXPECT_EQ(shapeOf(*instance.getConfigRoot()),
              "Speed:0 Look:-1 [Lights:1] Mode:2 Reset:3 Extra:4 root:-1 Inner:5");
}

TEST_F(InstancePanelTest, AnInputDrivenSpinnerMovesByItsInputOnEveryFrame) {
    TestPad pad;
    unidevice::Property* input = instance.getProperty("Spinner: Speed");
    // With no deadzone and a multiplier of 1, the stick's 0.5 reaches the spinner unchanged.
    input->deadzone = 0;
    input->bindControl(&pad.axis);
    pad.axis.setValue(0.5);

    instance.onStart(0);
    // The frame at the start time counts too: two frames of 0.5 add 1, whatever the time between
    // them, and take the speed from 10 to 11.
    instance.onFrame(0);
    instance.onFrame(0.04);
    instance.onEnd(0.08);

    EXPECT_DOUBLE_EQ(tool.speed, 11);
}

// As the spinner holds a user's entry, the frames of a take hold the value to the spinner's own
// range, never beyond it on the way.
TEST_F(InstancePanelTest, AnInputDrivenSpinnerStaysWithinItsRange) {
    int gears = 5;
    int reversed = 3;
    instance.addSpinner("Gears", "", &gears, 1, 6, 1, 0, true, nullptr, nullptr);
    // The minimum, 4, lies above the maximum, 2. A value of 3 moved by 1 ends at 2, so the maximum
    // has the last word.
    instance.addSpinner("Reversed", "", &reversed, 4, 2, 1, 0, true, nullptr, nullptr);
    const int speedID = 0;
    const int gearsID = 4;
    const int reversedID = 5;
    const struct {
        const char* name;
        int id;
        const char* input;
        double start;
        double stick;
        double multiplier;
        double expected;
    } cases[] = {
        {"double up to its maximum", speedID, "Spinner: Speed", 995, 1, 10, 1000},
        {"double down to its minimum", speedID, "Spinner: Speed", 5, -1, 10, 0},
        {"double inside its range", speedID, "Spinner: Speed", 500, 0.5, 10, 515},
        {"a still input leaves a double beyond its maximum", speedID, "Spinner: Speed", 2000, 0, 10, 2000},
        {"int up to its maximum", gearsID, "Spinner: Gears", 5, 1, 1, 6},
        {"a still input leaves an int below its minimum", gearsID, "Spinner: Gears", -3, 0, 1, -3},
        {"int down to its minimum", gearsID, "Spinner: Gears", 3, -1, 1, 1},
        {"a minimum above the maximum leaves the maximum", reversedID, "Spinner: Reversed", 3, 1, 1, 2},
    };
    TestPad pad;
    configadaptor::Node& panel = *instance.getConfigRoot();
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Setting a value does not hold it to the range: 2000 stays 2000 until the input moves it.
        panel.setParameter(testCase.id, testCase.start);
        unidevice::Property* input = instance.getProperty(testCase.input);
        ASSERT_NE(input, nullptr);
        input->deadzone = 0;
        input->multiplier = testCase.multiplier;
        input->bindControl(&pad.axis);
        pad.axis.setValue(testCase.stick);

        instance.onStart(0);
        // Each frame adds stick times multiplier: 500 becomes 505, 510 and 515, while 995 would
        // become 1005 and is held at 1000. The int case downwards goes 2, 1 and then stays at 1.
        for (int frame = 0; frame < 3; ++frame) {
            instance.onFrame(0.04 * frame);
            const double value = panel.getParameter(testCase.id);
            // Checked on every frame, so a value that overshoots and is pulled back later fails as
            // well.
            EXPECT_TRUE(testCase.stick > 0 ? value <= testCase.expected : value >= testCase.expected)
                << value;
        }
        instance.onEnd(0.12);
        // Frees the stick, so that in the next case it moves that case's spinner alone.
        input->bindControl(nullptr);

        EXPECT_EQ(panel.getParameter(testCase.id), testCase.expected);
    }
    // The spinners write through the pointers they were given; these are the results of the last
    // case for each.
    EXPECT_EQ(gears, 1);
    EXPECT_EQ(reversed, 2);
}

TEST_F(InstancePanelTest, ConfigurationProfilesCarryThePanelsValuesAndTheirName) {
    const Element fresh = instance.getCurrentConfigProfile("");
    tool.speed = 55;
    tool.lights = true;
    tool.mode = "Track";
    const Element fast = instance.getCurrentConfigProfile("Fast");
    tool.speed = 1;
    tool.lights = false;

    // False accompanies a profile that was applied, as the restored values below show.
    EXPECT_FALSE(instance.setCurrentConfigProfile(fast));

    EXPECT_EQ(fresh.getAttribute("name"), "Start Profile");
    EXPECT_EQ(fresh.getAttribute("version"), "2.0");
    EXPECT_EQ(fast.getAttribute("name"), "Fast");
    EXPECT_EQ(instance.getCurrentConfigProfileName(), "Fast");
    EXPECT_EQ(tool.speed, 55);
    EXPECT_TRUE(tool.lights);
    EXPECT_EQ(tool.mode, "Track");
    // An empty name stands for the current profile's: "Start Profile" at first, "Fast" once that
    // one is loaded.
    EXPECT_EQ(instance.getCurrentConfigProfile("").getAttribute("name"), "Fast");
}

TEST_F(InstancePanelTest, AComboUpdaterRefillsTheElementAndTheShownComboBox) {
    // No component exists yet, so this reaches the element alone; the second call, after
    // createComponent, must reach the visible box too.
    tool.modes->setContent({"Snow", "Sand"});
    const auto* element = dynamic_cast<configadaptor::element::ComboBox*>(instance.getConfigRoot()->find(2));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->getItems(), (std::vector<std::string>{"Snow", "Sand"}));

    gui::Component* panel = instance.getConfigRoot()->createComponent();
    ASSERT_NE(panel, nullptr);
    tool.modes->setContent({"Ice", "Mud", "Grass"});
    gui::componentinterface::ComboBox* shown = nullptr;
    ASSERT_NE(instance.getConfigComponent(2), nullptr);
    instance.getConfigComponent(2)->bindInterface(shown);
    ASSERT_NE(shown, nullptr);
    // The component's getItems gives a count, unlike the element's, which gives the texts.
    EXPECT_EQ(shown->getItems(), 3);
    EXPECT_EQ(shown->getItem(2), "Grass");
    // The test disposes of the panel it created, and reads the combo box inside it before that.
    panel->destroyMe();
}

} // namespace
} // namespace kiv::mrl::core::test
