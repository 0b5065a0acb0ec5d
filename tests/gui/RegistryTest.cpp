/*
 * Checks which elements can be built into components, how bindInterface hands out a component's
 * own interface, and what still works after quit. The tests build a tree from layout text, reach
 * inner components by id with find, and treat a null result as a refusal.
 */
#include "TestKinds.h"
#include "ToolkitFixture.h"

#include "kiv/gui/Toolkit.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::gui::testkind {
namespace {

using util::xml::Element;

using RegistryTest = ToolkitFixture;

TEST_F(RegistryTest, ElementNamesAreMatchedExactly) {
    // A null type means that nothing may be built: the capital in Box matters, and style, tooltip
    // and background elements do not make components by themselves.
    const struct {
        const char* layout;
        const char* type;
    } cases[] = {
        {"<box/>", "box"},     {"<frame/>", "frame"},   {"<Box/>", nullptr},
        {"<style/>", nullptr}, {"<tooltip/>", nullptr}, {"<background type=\"probe\"/>", nullptr},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.layout);
        const ComponentPtr component = build(testCase.layout);
        if (testCase.type == nullptr) {
            EXPECT_EQ(component, nullptr);
        } else {
            ASSERT_NE(component, nullptr);
            EXPECT_EQ(component->getType(), testCase.type);
        }
    }
}

TEST_F(RegistryTest, AComponentsOwnFactoryListStaysEmpty) {
    const ComponentPtr component = build("<box/>");
    // The text that built this box through the fixture yields null when the box itself is asked to
    // create from it.
    EXPECT_EQ(component->create(Element("<box/>")), nullptr);
}

TEST_F(RegistryTest, BindInterfaceGivesTheInterfaceOfTheComponentsOwnKindOnly) {
    const ComponentPtr root = build(R"(<box><frame id="1" border="4"/><box id="2"/></box>)");
    Component* frame = root->find(1);
    Component* box = root->find(2);

    BoxInterface* boxInterface = nullptr;
    box->bindInterface(boxInterface);
    // The cast goes down to Box first, so that the compiler can find the interface part of the
    // object and the two addresses can be compared.
    EXPECT_EQ(boxInterface, static_cast<BoxInterface*>(static_cast<Box*>(box)));

    FrameInterface* frameInterface = nullptr;
    frame->bindInterface(frameInterface);
    ASSERT_NE(frameInterface, nullptr);
    EXPECT_EQ(frameInterface->getBorder(), 4);

    // A frame is built on the box class, yet it is of another kind.
    frame->bindInterface(boxInterface);
    // The pointer still held the box's interface from the first bind, so null here shows that a
    // mismatched bind clears it instead of leaving the old value.
    EXPECT_EQ(boxInterface, nullptr);
    box->bindInterface(frameInterface);
    EXPECT_EQ(frameInterface, nullptr);
}

TEST_F(RegistryTest, ABoundInterfaceReachesTheSameComponent) {
    const ComponentPtr root = build(R"(<box><box id="2"/></box>)");
    BoxInterface* child = nullptr;
    root->find(2)->bindInterface(child);
    ASSERT_NE(child, nullptr);
    root->start();
    // Only the root was started, so the count also shows that start reaches children.
    EXPECT_EQ(child->getStartCount(), 1);
}

TEST_F(RegistryTest, AfterQuitNothingIsBuiltButEarlierComponentsKeepWorking) {
    const ComponentPtr root = build(R"(<box id="1"><box id="2"/></box>)");
    ASSERT_NE(root, nullptr);

    quit();

    EXPECT_EQ(build("<box/>"), nullptr);
    // The variable is set on the root and resolved by its child, so the link between them must
    // still work after quit.
    root->setEnv("[images]", "/pictures");
    EXPECT_EQ(root->find(2)->parseString("[images]/ok.png"), "/pictures/ok.png");
    root->start();
    EXPECT_TRUE(root->find(2)->isStarted());
    EXPECT_EQ(root->serialize().getAttribute("id"), "1");

    init();
    registerTestKinds();
    // The probe background is included to show that background factories are available again too,
    // not just component factories.
    const ComponentPtr rebuilt = build(R"(<box><background type="probe"/></box>)");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_TRUE(rebuilt->hasBackground());
}

} // namespace
} // namespace kiv::gui::testkind
