/*
 * Checks the descriptor that offers the car tool to its host, and the tool objects it makes. A
 * test takes its descriptor either from row 1 of the tool table or straight from the factory, then
 * asks for its texts, its extension codes or new objects. Smart pointers own both kinds and
 * dispose of them through destroyMe. In the last test the descriptor is declared first, so it
 * outlives the objects that point back to it.
 */
#include "4zezevozozoended/CCarCamPlugin.h"
#include "4zezevozozoended/CCarCamObject.h"

#include "sdk/ExtensionCode.h"
#include "sdk/ToolTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// Descriptors and tool objects go through destroyMe, as the core disposes of them.
struct DestroyMe {
    // unique_ptr skips its deleter for a null pointer, so a lookup that returns nothing does not
    // get here. The template lets one deleter serve descriptors and tool objects alike.
    template <typename T> void operator()(T* object) const { object->destroyMe(); }
};
using Descriptor = std::unique_ptr<CCameraPlugin, DestroyMe>;
using ToolObject = std::unique_ptr<CCamera, DestroyMe>;

TEST(CCarCamPluginTest, RowOneOfTheToolTableDescribesTheFourWheeler) {
    const Descriptor descriptor(getPlugin(1));
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->getName(), "4ZezevozOzo");
    EXPECT_EQ(descriptor->getFilename(), "zozuzezavur");
    EXPECT_EQ(descriptor->getTooltips(), "Vexlo 4-Rududod Urovuzid");
    EXPECT_EQ(descriptor->getCategory(), "Vehicle");
    EXPECT_EQ(descriptor->getAboutText(),
              "Vexlo 4-Rududod Urovuzid is a real-time four wheeler simulator. Parent/link the "
              "GravityDirectionMesh "
              "to a surface to use it as ground. For multiple surfaces parent/link the surfaces to the "
              "GravityDirectionMesh. For automatic following of objects attach the TargetMesh to an animated "
              "object and check the 'autonomous mode' in the Configure dialog.");
    EXPECT_FALSE(descriptor->getAuthor().empty());
    EXPECT_EQ(descriptor->getVersion(), 20203);
}

TEST(CCarCamPluginTest, TheAliasesExtensionIsItsOnlyOneAndLeavesJustTheOlderName) {
    const Descriptor descriptor(CCarCamPluginFactory::create());
    EXPECT_EQ(descriptor->getExtensions(), std::vector<int>{ExtensionCode::Aliases});
    EXPECT_TRUE(descriptor->isSupported(ExtensionCode::Aliases));

    // Starts with unrelated entries to tell replacing from appending: both must be gone
    // afterwards.
    std::vector<std::string> names = {"Earlier", "Names"};
    EXPECT_EQ(descriptor->execute(ExtensionCode::Aliases, &names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"ZozUzezavur"});
    // A null argument must be accepted for a supported code and still give 0.
    EXPECT_EQ(descriptor->execute(ExtensionCode::Aliases, nullptr), 0);
}

TEST(CCarCamPluginTest, OtherCodesLeaveTheArgumentAlone) {
    const Descriptor descriptor(CCarCamPluginFactory::create());
    for (const int code : {0, 15, 17, ExtensionCode::ComputeControl, ExtensionCode::HiddenTool}) {
        std::vector<std::string> names = {"Untouched"};
        // Unsupported codes return 0 just as the supported one does, so the return value does not
        // tell them apart; isSupported does.
        EXPECT_EQ(descriptor->execute(code, &names), 0) << "code " << code;
        EXPECT_EQ(names, std::vector<std::string>{"Untouched"}) << "code " << code;
        EXPECT_FALSE(descriptor->isSupported(code)) << "code " << code;
    }
}

TEST(CCarCamPluginTest, EveryCreateMakesAnIndependentToolObject) {
    const Descriptor descriptor(CCarCamPluginFactory::create());
    CCamera::CreateParam firstParam(100, nullptr, "Car_01");
    CCamera::CreateParam secondParam(100, nullptr, "Car_02");
    const ToolObject first(descriptor->_create(&firstParam));
    const ToolObject second(descriptor->_create(&secondParam));
    auto* firstCar = dynamic_cast<CCarCamObject*>(first.get());
    auto* secondCar = dynamic_cast<CCarCamObject*>(second.get());
    ASSERT_NE(firstCar, nullptr);
    ASSERT_NE(secondCar, nullptr);
    EXPECT_NE(firstCar, secondCar);
    EXPECT_EQ(firstCar->plugin, descriptor.get());
    EXPECT_EQ(firstCar->name, "Car_01");
    EXPECT_EQ(secondCar->name, "Car_02");

    // Changes three settings of the first car. The second must still show 3.6, 3.0 and false,
    // which would fail if the objects shared them.
    firstCar->dVelocityConversionMult = 2.2369;
    firstCar->cCarCam.pcInput[CCarCam::GAS_PEDAL].dMaximum = 5;
    firstCar->bHideHelpers = true;
    EXPECT_EQ(secondCar->dVelocityConversionMult, 3.6);
    EXPECT_EQ(secondCar->cCarCam.pcInput[CCarCam::GAS_PEDAL].dMaximum, 3.0);
    EXPECT_FALSE(secondCar->bHideHelpers);
    // The parent link has to lead to the second car itself, not to the first.
    EXPECT_EQ(secondCar->cCarBodyNode.parent, secondCar);
}

} // namespace
} // namespace kiv::mrl::addon::test
