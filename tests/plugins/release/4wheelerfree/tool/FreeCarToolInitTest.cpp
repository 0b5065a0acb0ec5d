/*
 * Checks how the free four-wheeler tool is registered, constructed and bound to a scene instance.
 * The tests work at three levels: the registry and its descriptor, an object made straight from
 * the factory with no host, and an object that create places in a scene. The model's input table
 * ties the levels together: the first seven entries of pcInput pair by index with pcProperty and
 * with the instance's properties, so their order is part of what is tested. Descriptors are held
 * in a unique_ptr whose deleter calls destroyMe.
 */
#include "ToolInitChecks.h"
#include "ToolSceneTest.h"

#include "4wheelerfree/CCarCamFreeObject.h"
#include "4wheelerfree/CCarCamFreePlugin.h"

#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"
#include "sdk/ExtensionCode.h"
#include "sdk/ToolTable.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using FreeCarToolInitTest = ToolSceneTest;

// Deleter for unique_ptr that ends an object through its own destroyMe instead of delete. The call
// operator is a template, so the type is deduced from whatever pointer is held.
struct DestroyMe {
    template <typename T> void operator()(T* object) const { object->destroyMe(); }
};

TEST_F(FreeCarToolInitTest, TheRegistryListsTheFreeFourWheelerUnderVehicleFromRowTwo) {
    const core::Tool* tool = core::LibraryManager::instance()->getTool("4WheelerFree");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->getCategory(), std::vector<std::string>{"Vehicle"});
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(tool->getNames(), (std::vector<std::string>{"4WheelerFree", "ZozUzezavur"}));
    EXPECT_EQ(tool->getFilename(), "4wheelerfree");
    // The extended four-wheeler's row comes first, so the older name stays with it.
    const core::Tool* older = core::LibraryManager::instance()->getTool("ZozUzezavur");
    ASSERT_NE(older, nullptr);
    // Comparing pointers shows that both names lead to the very same Tool, not to two tools with
    // equal contents.
    EXPECT_EQ(older, core::LibraryManager::instance()->getTool("4ZezevozOzo"));

    std::unique_ptr<CCameraPlugin, DestroyMe> descriptor(getPlugin(2));
    // The descriptor comes back as the base type, so the dynamic_cast proves which plugin sits at
    // index 2.
    ASSERT_NE(dynamic_cast<CCarCamFreePlugin*>(descriptor.get()), nullptr);
    EXPECT_EQ(descriptor->getName(), "4WheelerFree");
    EXPECT_EQ(descriptor->getCategory(), "Vehicle");
    EXPECT_EQ(descriptor->getTooltips(), "Vexlo 4-Wheeler Free");
    EXPECT_FALSE(descriptor->getAboutText().empty());
    EXPECT_FALSE(descriptor->getAuthor().empty());
    EXPECT_EQ(descriptor->getVersion(), 20203);
    EXPECT_EQ(descriptor->getExtensions(), std::vector<int>{ExtensionCode::Aliases});
    EXPECT_TRUE(descriptor->isSupported(ExtensionCode::Aliases));
    EXPECT_FALSE(descriptor->isSupported(51));

    // The list starts out filled, so the check below tells replacing from appending: the two old
    // entries must be gone.
    std::vector<std::string> names = {"Earlier", "Names"};
    EXPECT_EQ(descriptor->execute(ExtensionCode::Aliases, &names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"ZozUzezavur"});
    // Code 15 also returns 0, just as the handled code does. The return value can't tell the two
    // apart, so the untouched list is what shows that nothing was done.
    std::vector<std::string> untouched = {"Untouched"};
    EXPECT_EQ(descriptor->execute(15, &untouched), 0);
    EXPECT_EQ(untouched, std::vector<std::string>{"Untouched"});
}

// Made and destroyed without init: no host, so any host call would fail, and the sanitizer build
// reports what it leaks.
TEST_F(FreeCarToolInitTest, AnObjectDestroyedWithoutInitMakesNoHostCall) {
    // The descriptor is declared first and car is destroyed by hand on the last line, so the
    // descriptor outlives the object made from it.
    std::unique_ptr<CCameraPlugin, DestroyMe> descriptor(CCarCamFreePluginFactory::create());
    CCamera::CreateParam param(100, descriptor.get(), "FreeCar_01");
    auto* car = dynamic_cast<CCarCamFreeObject*>(descriptor->_create(&param));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->host, nullptr);
    EXPECT_EQ(car->name, "FreeCar_01");
    // Keys are stored in a plain animated value and in one element of a per-wheel array, so that
    // teardown has key storage of both kinds to release.
    car->ancCarCamcCarBodyfRelYPos.set(0, 0.1);
    car->ancCarCampcWheelpfTotalPitch[3].set(1, 2.0);
    car->cCarCam.fnMoveOneStep(1.0 / 24);
    car->destroyMe();
}

TEST_F(FreeCarToolInitTest, TheFirstSevenInputsBecomePropertiesInOrderAndTheModelDrivenOnesNone) {
    CCarCamFreeObject& car = create<CCarCamFreeObject>("4WheelerFree");
    core::Instance& instance = instanceOf(car);
    // EXPECT would carry on after a wrong count and read properties that may not exist, so the
    // count has to stop the test.
    ASSERT_EQ(instance.getPropertyCount(), 7);
    for (std::size_t index = 0; index < 7; ++index) {
        const unidevice::Property* input = instance.getProperty(static_cast<int>(index));
        EXPECT_EQ(car.pcProperty[index], input);
        EXPECT_EQ(input->name, car.cCarCam.pcInput[index].sName);
        // Indexes 0 to 2 expect 14 and indexes 3 to 6 expect 15, which is the same split as the
        // binary flag in the input table.
        EXPECT_EQ(input->acceptedTypes, index < 3 ? 14 : 15) << input->name;
        EXPECT_EQ(input->exponent, 1.3) << input->name;
    }
    // Entries 7 to 9 exist in the table but have no property. Code that walks all ten entries of
    // pcProperty must therefore expect null.
    for (std::size_t index = 7; index < 10; ++index) {
        EXPECT_EQ(car.pcProperty[index], nullptr) << car.cCarCam.pcInput[index].sName;
    }
}

TEST_F(FreeCarToolInitTest, ANewObjectHoldsItsDefaultsAndItsInputTable) {
    CCarCamFreeObject& car = create<CCarCamFreeObject>("4WheelerFree");
    EXPECT_FALSE(car.isSupported(16));
    EXPECT_TRUE(car.bReInitialize);
    EXPECT_TRUE(car.bSaveDynamicData);
    EXPECT_EQ(car.iLoadLevel, 100);
    EXPECT_EQ(car.dDegsPerRay, 7.0);
    // No key has been set, so the animated values answer with their starting value whatever time
    // is asked for, here 3.0 and 1.0.
    EXPECT_EQ(car.ancCarCamqTransCarAbsIncr(3.0).rotation.w, 1);
    EXPECT_EQ(car.ancCarCampcWheelfSuspZeroDiff[2](1.0), 0);

    struct Row {
        std::string name;
        bool binary;
        double responseFactor;
        double maximum;
    };
    const std::vector<Row> rows = {{"Gas Pedal", false, 0.01, 3.0},
                                   {"Reverse", false, 1.0, 50.0},
                                   {"Turn (Right/Left)", false, 0.1, 0.7},
                                   {"Nitro", true, 0.02, 6.0},
                                   {"Brake", true, 1.0, 0.04},
                                   {"Handbrake", true, 0.1, 1.0},
                                   {"Burnout", true, 0.03, 3.0},
                                   {"Skidding", true, 0.1, 0.9},
                                   {"Gravel Shake Amplitude", true, 1.0, 0.05},
                                   {"External Force", true, 1.0, 100.0}};
    // Rows are matched by index, not by name, so moving an entry in the model's table fails here
    // even if its values are unchanged.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CCarCamFree::CInput& input = car.cCarCam.pcInput[i];
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(input.sName, rows[i].name);
        EXPECT_FALSE(input.sDescription.empty());
        EXPECT_EQ(input.bBinary, rows[i].binary);
        EXPECT_EQ(input.dResponseFactor, rows[i].responseFactor);
        EXPECT_EQ(input.dResponseFactor2, 1.0);
        EXPECT_EQ(input.dMaximum, rows[i].maximum);
        EXPECT_EQ(input.dValue, 0);
        EXPECT_EQ(input.dFilteredValue, 0);
    }
    EXPECT_EQ(car.cCarCam.pcInput[CCarCamFree::EXTERNAL_FORCE].sDescription,
              "This input will apply a force in the direction of the 'ExternalForceMesh' direction");
}

TEST_F(FreeCarToolInitTest, TheDataFolderShipsTheBusPresetAndTheSevenExampleInputProfiles) {
    core::Instance& instance = instanceOf(create<CCarCamFreeObject>("4WheelerFree"));
    const core::Tool& tool = *instance.getTool();
    const util::xml::Element bus = tool.configProfileManager.getElement("Bus");
    ASSERT_EQ(bus.getAttribute("name"), "Bus");
    // The constructor's defaults, 10 % each and 40 degrees, as 8-byte little-endian doubles.
    const std::string ten = "AAAAAAAAJEA=";
    const std::map<std::string, std::string> items = {
        {"Acceleration (in Percent)", ten},         {"Top Speed (in Percent)", ten},
        {"Maximum Steering Angle", "AAAAAAAAREA="}, {"Brake Force (in Percent)", ten},
        {"Suspension (in Percent)", ten},           {"Weight (in Percent)", ten}};
    // The whole map is compared, so an extra item in the preset fails as well as a missing or
    // changed one.
    EXPECT_EQ(itemsOf(bus), items);

    for (const char* name :
         {"Example: 3dxmouse", "Example: steering wheel", "Example: joystick", "Example: gamepad",
          "Example: keyboard", "Example: Vexlo Gamepad", "Example: Logitech Gamepad"}) {
        const util::xml::Element& profile = tool.inputProfileManager.getElement(name);
        EXPECT_EQ(profile.getAttribute("name"), std::string(name));
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
