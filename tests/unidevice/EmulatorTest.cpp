#include "TestDevice.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/DummyDriver.h"
#include "kiv/unidevice/EmulatedTrinaryDevice.h"
#include "kiv/unidevice/InputProfile.h"
#include "kiv/unidevice/KeyboardDevice_Qt.h"
#include "kiv/unidevice/PropertyHandler.h"
#include "kiv/util/Singleton.h"

#include <gtest/gtest.h>

#include <Qt>

#include <memory>
#include <string>

// The emulator in the registry after the keyboard and a pad of the test's own (named "Pad", index
// 1, with an axis and a button), as start-up leaves it. Emulated controls accumulate for the
// life of the process, so each case uses pairs of its own.
namespace kiv::unidevice {
namespace {

using test::TestDevice;
using util::xml::Element;

DeviceHandler& registry() {
    return *util::Singleton<DeviceHandler>::instance();
}

class EmulatorEnvironment : public testing::Environment {
public:
    void SetUp() override {
        new DummyDriver(DummyDriver::NAME);
        KeyboardDevice_Qt::loadKeyboard();
        pad = std::make_unique<TestDevice>("Pad", 1);
        pad->addControl("Axis", 0, Control::TYPE_FINITE);
        pad->addControl("Button", 0, Control::TYPE_BINARY);
        pad->registerMeAtHandler(-1, nullptr);
        EmulatedTrinaryDevice::loadEmulator();
    }

    void TearDown() override { pad.reset(); }

    static inline std::unique_ptr<TestDevice> pad;
};

const auto* const environment = testing::AddGlobalTestEnvironment(new EmulatorEnvironment);

class EmulatorTest : public testing::Test {
protected:
    void TearDown() override { registry().clear(); }

    static EmulatedTrinaryDevice& emulator() {
        return *static_cast<EmulatedTrinaryDevice*>(registry().getDevice(EmulatedTrinaryDevice::NAME, 0));
    }
    static Control* key(int code) { return KeyboardDevice_Qt::instance()->getControlByCode(code); }
    static Control* padAxis() { return EmulatorEnvironment::pad->getControl(0); }
    static Control* padButton() { return EmulatorEnvironment::pad->getControl(1); }
    static std::string text(const Element& element) { return element.serialize("", "", ""); }
};

TEST_F(EmulatorTest, ReadsThePositiveSourceMinusTheNegativeOne) {
    const struct {
        const char* name;
        Control* positive;
        Control* negative;
        double positiveValue;
        double negativeValue;
        double expected;
    } cases[] = {
        {"Up alone", key(Qt::Key_Up), key(Qt::Key_Down), 1, 0, 1},
        {"Down alone", key(Qt::Key_Up), key(Qt::Key_Down), 0, 1, -1},
        {"both keys", key(Qt::Key_Up), key(Qt::Key_Down), 1, 1, 0},
        {"neither key", key(Qt::Key_Up), key(Qt::Key_Down), 0, 0, 0},
        {"half an axis against a button", padAxis(), padButton(), 0.5, 1, -0.5},
    };
    for (const auto& values : cases) {
        SCOPED_TRACE(values.name);
        Control* emulated = emulator().addControl(values.positive, values.negative);
        ASSERT_NE(emulated, nullptr);
        values.positive->setValue(values.positiveValue);
        values.negative->setValue(values.negativeValue);
        EXPECT_EQ(emulated->get(), values.expected);
        EXPECT_EQ(emulated->type, Control::TYPE_TRINARY);
    }
}

TEST_F(EmulatorTest, AnOrderedPairMakesOneControlAndTheSwappedPairAnother) {
    Control* left = key(Qt::Key_Left);
    Control* right = key(Qt::Key_Right);
    Control* leftRight = emulator().addControl(left, right);
    Control* again = emulator().addControl(left, right);
    Control* rightLeft = emulator().addControl(right, left);
    Control* padPair = emulator().addControl(padButton(), key(Qt::Key_Space));

    EXPECT_EQ(again, leftRight);
    ASSERT_NE(rightLeft, nullptr);
    EXPECT_NE(rightLeft, leftRight);
    left->setValue(1);
    EXPECT_EQ(leftRight->get(), 1);
    EXPECT_EQ(rightLeft->get(), -1);
    EXPECT_EQ(leftRight->description, "emulated control (Keyboard:Left, Keyboard:right)");
    EXPECT_EQ(padPair->description, "emulated control (Pad(1):Button 0, Keyboard:Space)");
    EXPECT_EQ(emulator().addControl(nullptr, right), nullptr);
    EXPECT_EQ(emulator().addControl(left, nullptr), nullptr);
}

TEST_F(EmulatorTest, TheIdentityNestsBothSourcesWithTheirRoles) {
    Control* emulated = emulator().addControl(key(Qt::Key_Up), key(Qt::Key_Down));

    EXPECT_EQ(text(emulated->getIdentifier()),
              R"(<control device="TrinaryEmulator" type="control" index="0">)"
              "<description>emulated control (Keyboard:Up, Keyboard:Down)</description>"
              R"(<control device="Keyboard" type="Up" index="16777235" te_direction="positive">)"
              "<description>Up</description></control>"
              R"(<control device="Keyboard" type="Down" index="16777237" te_direction="negative">)"
              "<description>Down</description></control></control>");
}

TEST_F(EmulatorTest, IdentitiesMatchWithOnePositiveAndOneNegativeChildInEitherOrder) {
    Control* emulated = emulator().addControl(key(Qt::Key_Home), key(Qt::Key_End));
    const std::string emulatorPart = R"(<control device="TrinaryEmulator" type="control" index="0">)";
    const std::string home = R"(<control device="Keyboard" type="Home" index="16777232" te_direction="%"/>)";
    const std::string end = R"(<control device="Keyboard" type="End" index="16777233" te_direction="%"/>)";
    const auto as = [](std::string source, const std::string& role) {
        return source.replace(source.find('%'), 1, role);
    };
    const struct {
        const char* name;
        std::string identity;
        bool matches;
    } cases[] = {
        {"as written", emulatorPart + as(home, "positive") + as(end, "negative") + "</control>", true},
        {"negative first", emulatorPart + as(end, "negative") + as(home, "positive") + "</control>", true},
        {"both positive", emulatorPart + as(home, "positive") + as(end, "positive") + "</control>", false},
        {"roles swapped", emulatorPart + as(home, "negative") + as(end, "positive") + "</control>", false},
        {"unknown role", emulatorPart + as(home, "positive") + as(end, "down") + "</control>", false},
        {"one source", emulatorPart + as(home, "positive") + "</control>", false},
        {"three sources",
         emulatorPart + as(home, "positive") + as(end, "negative") + as(end, "negative") + "</control>",
         false},
        {"another device",
         R"(<control device="Keyboard" type="control" index="0">)" + as(home, "positive") +
             as(end, "negative") + "</control>",
         false},
    };
    for (const auto& identity : cases) {
        SCOPED_TRACE(identity.name);
        EXPECT_EQ(emulated->isThisMe(Element(identity.identity)), identity.matches);
    }
    EXPECT_EQ(registry().find(Element(cases[1].identity)), emulated);
}

TEST_F(EmulatorTest, FindBuildsTheControlAProfileNamesWhenBothSourcesExist) {
    const Element stored(R"(<control device="TrinaryEmulator" type="control" index="0">)"
                         R"(<description>emulated control (Keyboard:B, Keyboard:A)</description>)"
                         R"(<control device="Keyboard" type="A" index="65" te_direction="negative"/>)"
                         R"(<control device="Keyboard" type="B" index="66" te_direction="positive"/>)"
                         "</control>");
    const Element unplugged(R"(<control device="TrinaryEmulator" type="control" index="0">)"
                            R"(<control device="Keyboard" type="C" index="67" te_direction="positive"/>)"
                            R"(<control device="Generic Joystick / Controller" devindex="3" type="Button" )"
                            R"(index="0" te_direction="negative"/></control>)");
    const int before = emulator().numControls();

    Control* found = registry().find(stored);

    ASSERT_NE(found, nullptr);
    EXPECT_EQ(emulator().numControls(), before + 1);
    EXPECT_EQ(found->description, "emulated control (Keyboard:B, Keyboard:A)");
    key('B')->setValue(1);
    EXPECT_EQ(found->get(), 1);
    EXPECT_EQ(registry().find(stored), found);
    EXPECT_EQ(registry().find(unplugged), nullptr);
    EXPECT_EQ(registry().find(Element(R"(<control device="TrinaryEmulator" type="control"/>)")), nullptr);
    EXPECT_EQ(emulator().numControls(), before + 1);
}

TEST_F(EmulatorTest, AControlWhoseSourceIsDestroyedReadsZeroAndKeepsOnlyTheOtherSource) {
    auto wheel = std::make_unique<TestDevice>("Wheel", 0);
    Control& paddle = wheel->addControl("Paddle", 0, Control::TYPE_BINARY);
    wheel->registerMeAtHandler(-1, nullptr);
    Control* emulated = emulator().addControl(&paddle, key(Qt::Key_PageDown));
    const Element identity = emulated->getIdentifier();
    key(Qt::Key_PageDown)->setValue(1);
    ASSERT_EQ(emulated->get(), -1);

    wheel.reset();

    EXPECT_EQ(emulated->get(), 0);
    const Element left = emulated->getIdentifier();
    ASSERT_EQ(left.findCount("control"), 1);
    EXPECT_EQ(left.find("control", 0).attribute("te_direction"), "negative");
    EXPECT_FALSE(emulated->isThisMe(identity));
    EXPECT_EQ(registry().find(identity), nullptr);
}

// An identity whose emulated control takes `levels` levels of control identities, built on the
// key of the first code with one key per further level.
Element nestedIdentity(int levels, int firstCode) {
    Element identity(R"(<control device="Keyboard" type="key" index=")" + std::to_string(firstCode) +
                     R"("/>)");
    for (int level = 2; level <= levels; ++level) {
        Element outer(R"(<control device="TrinaryEmulator" type="control" index="0"/>)");
        identity.attribute("te_direction") = "positive";
        outer << identity;
        outer << Element(R"(<control device="Keyboard" type="key" index=")" +
                         std::to_string(firstCode + level) + R"(" te_direction="negative"/>)");
        identity = outer;
    }
    return identity;
}

TEST_F(EmulatorTest, IdentitiesNestedBeyondTheCapResolveToNothingAndStayPending) {
    // Keys far outside the table, each made once with its own name.
    constexpr int firstCode = 0x7000;
    for (int code = firstCode; code <= firstCode + 51; ++code)
        KeyboardDevice_Qt::instance()->addKey(code, "key");
    const int before = emulator().numControls();

    Control* deepest = registry().find(nestedIdentity(EmulatedTrinaryDevice::maxIdentityDepth, firstCode));
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(emulator().numControls(), before + EmulatedTrinaryDevice::maxIdentityDepth - 1);
    EXPECT_EQ(registry().find(deepest->getIdentifier()), deepest);
    EXPECT_EQ(emulator().addControl(deepest, key(Qt::Key_Tab)), nullptr);

    // On keys of their own, so that resolving the inner levels would have to build new controls.
    for (const int levels : {EmulatedTrinaryDevice::maxIdentityDepth + 1, 50}) {
        SCOPED_TRACE(levels);
        EXPECT_EQ(registry().find(nestedIdentity(levels, firstCode + 1)), nullptr);
        EXPECT_EQ(emulator().numControls(), before + EmulatedTrinaryDevice::maxIdentityDepth - 1);
    }

    PropertyHandler properties;
    properties.registerProperty("Steering", Control::TYPE_TRINARY);
    const Element tooDeep = nestedIdentity(EmulatedTrinaryDevice::maxIdentityDepth + 1, firstCode);
    Element profile(R"(<profile name="Deep"><property name="Steering"/></profile>)");
    profile.find("property", 0) << tooDeep;
    std::string profileName;
    EXPECT_EQ(InputProfile::apply(properties, profile, util::ReturnValue<std::string>(profileName)), 1);
    EXPECT_EQ(properties.getProperty("Steering")->getControl(), nullptr);
    const Element written = InputProfile::write(properties, profileName);
    EXPECT_TRUE(written.find("property", 0).find("control", 0).equals(tooDeep));
}

TEST_F(EmulatorTest, EmulatedControlsAreNeverDetected) {
    Control* emulated = emulator().addControl(key(Qt::Key_Insert), key(Qt::Key_Delete));
    key(Qt::Key_Insert)->setValue(1);

    EXPECT_FALSE(emulator().prepareDetect(nullptr));
    EXPECT_EQ(emulator().detect(nullptr, nullptr), nullptr);
    EXPECT_EQ(registry().detect(nullptr), key(Qt::Key_Insert));
    EXPECT_EQ(emulated->get(), 1);
}

} // namespace
} // namespace kiv::unidevice
