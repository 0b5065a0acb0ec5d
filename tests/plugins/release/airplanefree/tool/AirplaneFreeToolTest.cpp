/*
 * Checks the free airplane as the application presents it: its registry entry, its device inputs,
 * its settings panel and its reaction to events. The fixture creates one airplane in a scene, and
 * the tests reach it both directly and through its instance, so they can compare what the instance
 * offers with what the tool holds. Percentages belong to the panel alone and reach the model's
 * maxima in a separate step.
 */
#include "ToolInitChecks.h"
#include "ToolSceneTest.h"

#include "airplanefree/CAeroCamFreePlugin.h"
#include "airplanefree/CAeroFreeCamObject.h"

#include "config/element/Spinner.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

class AirplaneFreeToolTest : public ToolSceneTest {
protected:
    AirplaneFreeToolTest() : tool(create<CAeroFreeCamObject>("AirplaneFree")) {}

    core::Instance& instance() { return instanceOf(tool); }

    CAeroFreeCamObject& tool;
};

TEST_F(AirplaneFreeToolTest, TheRegistryListsItUnderVehicleFromRowFour) {
    CCameraPlugin* descriptor =
        expectBuiltInTool({"AirplaneFree", 4, "Vehicle", "airplanefree", "Vexlo Airplane Free"});
    ASSERT_NE(descriptor, nullptr);
    EXPECT_NE(dynamic_cast<CAeroCamFreePlugin*>(descriptor), nullptr);
    // Released through its own method once the checks are done; the assertion above leaves the
    // test early when there is no descriptor.
    descriptor->destroyMe();
}

// The percentages are no inputs: only the four controls from devices are.
TEST_F(AirplaneFreeToolTest, ExactlyTheFourDeviceInputsAreRegistered) {
    // The order matters: entry i here, property i of the instance and pInputProperty[i] must all
    // be the same input.
    const std::vector<std::string> names = {"Throttle", "Elevate (Up/Down)", "Turn (Right/Left)",
                                            "Air Brake"};
    ASSERT_EQ(instance().getPropertyCount(), static_cast<int>(names.size()));
    for (std::size_t index = 0; index < names.size(); ++index) {
        const unidevice::Property* input = instance().getProperty(static_cast<int>(index));
        EXPECT_EQ(input->name, names[index]);
        EXPECT_EQ(input->acceptedTypes, index < 3 ? 14 : 15) << input->name;
        EXPECT_EQ(input->exponent, 1.3) << input->name;
        EXPECT_EQ(tool.pInputProperty[index], input);
    }
    // Slots beyond the four stay null, so code that walks the whole array can't dereference every
    // entry.
    for (std::size_t index = names.size(); index < tool.pInputProperty.size(); ++index) {
        EXPECT_EQ(tool.pInputProperty[index], nullptr) << index;
    }
}

TEST_F(AirplaneFreeToolTest, OneGroupHoldsTheFourPercentages) {
    EXPECT_EQ(shapeOf(*instance().getConfigRoot()),
              "Settings:-1 [Weight (in Percent):0 Top Speed (in Percent):1 Elevation Speed (in Percent):2 "
              "Turn Speed (in Percent):3]");
    for (const PanelElement* element : elementsOf(*instance().getConfigRoot())) {
        SCOPED_TRACE(element->getLabel());
        const auto* spinner = dynamic_cast<const core::configadaptor::element::Spinner*>(element);
        ASSERT_NE(spinner, nullptr);
        const util::xml::Element control = spinner->getLayout().find("spinner");
        EXPECT_EQ(std::stod(control.getAttribute("min")), 0);
        EXPECT_EQ(std::stod(control.getAttribute("max")), 100);
        EXPECT_EQ(std::stod(control.getAttribute("step")), 0.001);
        EXPECT_EQ(std::stoi(control.getAttribute("triggerlength")), 1);
        // The tool itself is the callback of each spinner.
        EXPECT_EQ(spinner->getCallback(), &tool);
        // The line break of each tooltip stands between two blanks.
        EXPECT_NE(spinner->getTooltip().find(" \n 100 % equals maximum"), std::string::npos);
    }
}

// A changed percentage acts from the next start on, not at once.
TEST_F(AirplaneFreeToolTest, APercentageChangesTheMaximumOnlyWithTheDefaultValues) {
    ShownPanel panel(instance());
    panel.type("Top Speed (in Percent)", "100");
    EXPECT_EQ(tool.cAeroCam.dTopSpeedPercentage, 100);
    // Typing 100 has stored the percentage, but the throttle keeps its maximum of 25 until
    // updateDefaultValues works it out anew as 250.
    EXPECT_EQ(tool.cAeroCam.pcInput[CAeroFreeCam::Throttle].dMaximum, 25);
    tool.updateDefaultValues();
    EXPECT_EQ(tool.cAeroCam.pcInput[CAeroFreeCam::Throttle].dMaximum, 250);
}

TEST_F(AirplaneFreeToolTest, InitializeMakesTheNextStartAFirstStart) {
    // Both flags are cleared first, so that only the event can set them. The redo form is sent
    // before the plain one, because afterwards bFirstTime would already be true and the check
    // would show nothing.
    tool.bFirstTime = false;
    tool.bStartWithNonzeroInitialVelocity = false;
    tool.onEvent("REALREDOInitialize");
    EXPECT_FALSE(tool.bFirstTime);
    tool.onEvent("Initialize");
    EXPECT_TRUE(tool.bFirstTime);
    EXPECT_TRUE(tool.bStartWithNonzeroInitialVelocity);
}

} // namespace
} // namespace kiv::mrl::addon::test
