/*
 * Checks the free observer as it is right after creation: its entry in the registry, its five
 * inputs, its empty panel, its nodes and defaults, and the example input profiles. One list of
 * input names serves as the reference for the instance's properties, the model's inputs and the
 * profiles. What the tool shares with the observer is compared with a fresh model instead of
 * written out numbers.
 */
#include "FreeObserverFixture.h"
#include "ToolInitChecks.h"

#include "zozuzidurorerav/CZozuziduRorEravPlugin.h"

#include "config/Node.h"
#include "runtime/Tool.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using FreeObserverInitTest = FreeObserverTest;

// The order counts: a name's position is also the index of its property and of its input in the
// model.
const std::vector<std::string> inputNames = {"Move Forw/Backw", "Move Right/Left", "Move Up/Down",
                                             "Rotate Right/Left", "Rotate Up/Down"};

TEST_F(FreeObserverInitTest, TheRegistryListsTheFreeObserverUnderCameraFromRowSixteen) {
    CCameraPlugin* descriptor =
        expectBuiltInTool({"ZozuziduRorErav", 16, "Camera", "zozuzidurorerav", "Vexlo ZodorazoRiv Free"});
    ASSERT_NE(descriptor, nullptr);
    // The cast tells the plugin's real class, which the base pointer alone doesn't show.
    EXPECT_NE(dynamic_cast<CZozuziduRorEravPlugin*>(descriptor), nullptr);
    EXPECT_FALSE(descriptor->getAboutText().empty());
    // The test holds the descriptor it was given and so has to end it itself.
    descriptor->destroyMe();
}

// Exactly the five inputs, axes only; the model's other seven inputs have no property and the
// panel is empty.
TEST_F(FreeObserverInitTest, FiveInputsAndAnEmptyPanel) {
    CZozuziduRorEravObject& tool = createFreeObserver();
    core::Instance& instance = instanceOf(tool);
    // Stops the test on a wrong count, as the loop below uses the properties by index without
    // checking for null.
    ASSERT_EQ(instance.getPropertyCount(), 5);
    for (std::size_t index = 0; index < inputNames.size(); ++index) {
        const unidevice::Property* input = instance.getProperty(static_cast<int>(index));
        EXPECT_EQ(input->name, inputNames[index]);
        EXPECT_EQ(input->acceptedTypes, 14) << input->name;
        EXPECT_EQ(input->exponent, 1.3) << input->name;
        // Compares addresses: the tool has to hold the very property of the instance, not another
        // one of the same name.
        EXPECT_EQ(tool.pInputProperty[index], input) << input->name;
        EXPECT_EQ(tool.cZodorazoRiv.pcInput[index].name, inputNames[index]);
    }
    for (std::size_t index = inputNames.size(); index < tool.pInputProperty.size(); ++index) {
        EXPECT_EQ(tool.pInputProperty[index], nullptr) << index;
    }
    // An input without a property keeps the name that the observer's model gave it.
    EXPECT_EQ(tool.cZodorazoRiv.pcInput[CZodorazoRiv::ROLL_SPEED].name, "Roll Speed (Right/Left)");
    EXPECT_EQ(instance.getConfigRoot()->getChildCount(), 0);
}

// The observer's nodes and defaults; only the names of the first five inputs differ.
TEST_F(FreeObserverInitTest, TheToolIsTheObserverWithItsNodesAndDefaults) {
    const CZozuziduRorEravObject& tool = createFreeObserver();
    // A default model supplies the expected values, so a changed default needs no edit here.
    const CZodorazoRiv observer;
    EXPECT_EQ(cameraOf(tool).getNodeName(), "ZodorazoRiv");
    EXPECT_EQ(figureOf(tool).getNodeName(), "Humanoid");
    // With the camera as its parent, the figure's place below is relative to the camera.
    EXPECT_EQ(figureOf(tool).getParent(), &cameraOf(tool));
    EXPECT_EQ(figureOf(tool).transform.getTranslation(), Vector3(1.5, 0, 0.2));
    EXPECT_TRUE(tool.bHideHelpersDuringRecording);
    EXPECT_FALSE(tool.bHideHelpers || tool.bHideCamera);
    EXPECT_FALSE(tool.cZodorazoRiv.cAllowRoll.value);
    for (std::size_t index = 0; index < observer.pcInput.size(); ++index) {
        EXPECT_EQ(tool.cZodorazoRiv.pcInput[index].dResponseFactor, observer.pcInput[index].dResponseFactor);
        EXPECT_EQ(tool.cZodorazoRiv.pcInput[index].dMaximum, observer.pcInput[index].dMaximum);
        EXPECT_EQ(tool.cZodorazoRiv.pcInput[index].bAcceptsButtons, observer.pcInput[index].bAcceptsButtons);
    }
}

TEST_F(FreeObserverInitTest, TheExamplesBindTheFiveInputsTheLogitechOneIncluded) {
    core::Instance& instance = instanceOf(createFreeObserver());
    const core::Tool::InputProfileManager& store = instance.getTool()->inputProfileManager;
    const std::vector<std::string> examples = {"Example: keyboard", "Example: 3dxmouse", "Example: gamepad",
                                               "Example: Vexlo Gamepad", "Example: Logitech Gamepad"};
    const std::vector<core::XMLFileManager::Entry>& entries = store.getEntries();
    // Further profiles may follow, but the examples have to come first and in this order.
    ASSERT_GE(entries.size(), examples.size());
    for (std::size_t index = 0; index < examples.size(); ++index) {
        EXPECT_EQ(entries[index].first, examples[index]);
    }
    for (const char* profile :
         {"Example: keyboard", "Example: gamepad", "Example: Logitech Gamepad"}) {
        SCOPED_TRACE(profile);
        instance.setCurrentInputProfile(store.getElement(profile));
        // Reads the profile back from the instance, so the checks below see what was really bound
        // and not just the text of the example.
        const util::xml::Element written = instance.getCurrentInputProfile();
        // The count has to be right before the properties are fetched by index.
        ASSERT_EQ(written.findCount("property"), 5);
        for (int index = 0; index < 5; ++index) {
            const util::xml::Element& property = written.find("property", index);
            EXPECT_EQ(property.getAttribute("name"), inputNames[static_cast<std::size_t>(index)]);
            EXPECT_EQ(property.findCount("control"), 1) << index;
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
