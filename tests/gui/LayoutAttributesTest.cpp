/*
 * Checks how components read the attributes and child elements they have in common, and what
 * serialize gives back of them. Most tests build a box from XML and compare its getters or its
 * written element with the input. Two tests put the value on an Element directly, so that odd
 * spellings reach the component unparsed. The background tests hand over probes that raise a flag
 * when destroyed, which makes the component's ownership visible.
 */
#include "ProbeBackground.h"
#include "ToolkitFixture.h"

#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace kiv::gui::testkind {
namespace {

using util::xml::Element;

// Gives a tree as one string, so that two trees can be compared in a single check that covers
// attributes, children and their order.
std::string compact(const Element& element) {
    return element.serialize("", "", "");
}

using LayoutAttributesTest = ToolkitFixture;

// Blank text and text that is not a number differ. A stream that meets the end before any
// character leaves the target alone, so the id stays -1, while a failed conversion such as "abc"
// stores 0. Digits are taken up to the first other character, so "12abc" gives 12, and a number
// too large for the type becomes the nearest limit.
TEST_F(LayoutAttributesTest, IntegersAreReadAsATextStreamReadsThem) {
    const struct {
        const char* value;
        std::int32_t id;
    } cases[] = {
        {"", -1},
        {"   ", -1},
        {"  12", 12},
        {"12abc", 12},
        {"abc", 0},
        {"-5", -5},
        {"+8", 8},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(std::string("id=\"") + testCase.value + "\"");
        Element layout = util::xml::Tag("box");
        layout.attribute("id") = testCase.value;
        const ComponentPtr component(Component::instance()->create(layout));
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->getID(), testCase.id);
    }
}

// The two words count in lower case only. Anything else leaves the flag on, even "0" and an empty
// value.
TEST_F(LayoutAttributesTest, OnlyNoAndFalseSwitchAFlagOff) {
    const struct {
        const char* value;
        bool on;
    } cases[] = {
        {"no", false}, {"false", false}, {"No", true},  {"FALSE", true},
        {"0", true},   {"", true},       {"yes", true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.value);
        Element layout = util::xml::Tag("box");
        layout.attribute("visible") = testCase.value;
        layout.attribute("enabled") = testCase.value;
        const ComponentPtr component(Component::instance()->create(layout));
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->isVisible(), testCase.on);
        EXPECT_EQ(component->isEnabled(), testCase.on);
    }
}

TEST_F(LayoutAttributesTest, SerializeGivesBackTheCommonAttributesOfATree) {
    // Uses each kind of common child once, with a submenu and a separator inside the popup,
    // because a menu has to survive as a whole tree. The attributes and children stand in the
    // order in which serialize writes them.
    const std::string layout =
        R"(<box id="1" left="5" top="6" label="Main" desiredwidth="300" desiredheight="200" minwidth="100" )"
        R"(minheight="50" maxwidth="800" maxheight="600" tabstop="2" tooltipid="9">)"
        R"(<tooltip>Main &#38; more</tooltip>)"
        R"(<popup label="Menu"><item label="Open" id="3"/><separator/><popup label="More"><item label="Quiet"/>)"
        R"(</popup></popup>)"
        R"(<style>color: red;</style>)"
        R"(<background type="probe" shade="dark"/>)"
        R"(<box id="2" left="-4" top="0" fixed="horizontal" visible="no" enabled="no"/>)"
        R"(<box id="9" left="0" top="300" label="Status" desiredwidth="250" desiredheight="13" fixed="yes"/>)"
        R"(</box>)";
    const ComponentPtr root = build(layout);
    ASSERT_NE(root, nullptr);
    // Both sides pass through the same writer, so a different spelling of a character reference
    // cannot make them differ, but a lost or added attribute does.
    EXPECT_EQ(compact(root->serialize()), compact(Element(layout)));
}

TEST_F(LayoutAttributesTest, SerializeWritesTheEffectiveVisibleAndEnabledStates) {
    const ComponentPtr root = build(R"(<box visible="no" enabled="false"><box id="2"/></box>)");
    // The child has neither attribute itself; both states come from its parent. A child written
    // under a hidden parent therefore carries its own "no", and stays hidden if it is later built
    // alone from that element.
    const Element child = root->find(2)->serialize();
    EXPECT_EQ(child.getAttribute("visible"), "no");
    EXPECT_EQ(child.getAttribute("enabled"), "no");
}

// Later duplicates are dropped rather than merged, so one tooltip is left when the component is
// written.
TEST_F(LayoutAttributesTest, OnlyTheFirstOfEachCommonChildElementCounts) {
    const ComponentPtr component =
        build(R"(<box><tooltip>first</tooltip><tooltip>second</tooltip><style>a</style><style>b</style>)"
              R"(<popup label="one"/><popup label="two"/></box>)");
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->getToolTip(), "first");
    EXPECT_EQ(component->getPopupMenu().getAttribute("label"), "one");
    const Element written = component->serialize();
    EXPECT_EQ(written.findCount("tooltip"), 1);
    EXPECT_EQ(written.find("style").getText(), "a");
}

TEST_F(LayoutAttributesTest, SerializeWritesOnlyTheDefaultPopupMenu) {
    const ComponentPtr component = build(R"(<box><popup label="layout"/></box>)");
    // Replaces the menu in use but not the default that came with the layout. getPopupMenu answers
    // with the first, serialize with the second.
    component->setPopupMenu(Element(R"(<popup label="later"/>)"));
    EXPECT_EQ(component->getPopupMenu().getAttribute("label"), "later");
    EXPECT_EQ(component->serialize().find("popup").getAttribute("label"), "layout");

    component->setDefaultPopupMenu(Element(R"(<menu label="other"/>)"));
    // The count of zero also shows that the menu set above is not written in place of the default.
    EXPECT_EQ(component->serialize().children.size(), 0u) << "a default menu not named popup is not written";
}

TEST_F(LayoutAttributesTest, APopupMenuIsInheritedFromTheNearestAncestor) {
    const ComponentPtr root = build(R"(<box><popup label="root"/><box id="2"><box id="3"/></box></box>)");
    EXPECT_EQ(root->find(3)->getPopupMenu().getAttribute("label"), "root");
    // Box 3 still has no menu of its own, so a change on an ancestor shows through it at once.
    root->find(2)->setPopupMenu(Element(R"(<popup label="middle"/>)"));
    EXPECT_EQ(root->find(3)->getPopupMenu().getAttribute("label"), "middle");

    // With no menu on any ancestor the answer is an empty element, so callers test its value
    // rather than a pointer.
    const ComponentPtr lone = build("<box/>");
    const Element none = lone->getPopupMenu();
    EXPECT_TRUE(none.value.empty());
    EXPECT_TRUE(none.children.empty());
}

// The type must match exactly, capitals included. An unknown or missing type costs only the
// background; the component is still built.
TEST_F(LayoutAttributesTest, ABackgroundIsBuiltOnlyForATypeAFactoryAccepts) {
    EXPECT_TRUE(build(R"(<box><background type="probe"/></box>)")->hasBackground());
    EXPECT_FALSE(build(R"(<box><background type="Probe"/></box>)")->hasBackground());
    EXPECT_FALSE(build(R"(<box><background/></box>)")->hasBackground());
}

TEST_F(LayoutAttributesTest, SettingTheHeldBackgroundAgainKeepsIt) {
    const ComponentPtr component = build("<box/>");
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    auto* first = new ProbeBackground("first", &firstDestroyed);
    component->setBackground(first);

    // Passing the held pointer again must not delete it first, or the component would keep a
    // dangling pointer. The serialize call below would then read the destroyed object.
    component->setBackground(first);
    EXPECT_FALSE(firstDestroyed);
    EXPECT_EQ(component->serialize().find("background").getAttribute("shade"), "first");

    component->setBackground(new ProbeBackground("second", &secondDestroyed));
    EXPECT_TRUE(firstDestroyed);
    EXPECT_FALSE(secondDestroyed);

    // Null removes the background and destroys it. It also ends the last probe while its flag
    // still exists, since the flags go out of scope before the component does.
    component->setBackground(nullptr);
    EXPECT_TRUE(secondDestroyed);
    EXPECT_FALSE(component->hasBackground());
}

TEST_F(LayoutAttributesTest, TheBackgroundDiesWithItsComponent) {
    ComponentPtr component = build("<box/>");
    bool destroyed = false;
    component->setBackground(new ProbeBackground("held", &destroyed));
    // The explicit reset matters: the component is declared before the flag, so at the end of the
    // test it would outlive it.
    component.reset();
    EXPECT_TRUE(destroyed);
}

// Capitals count, and "style" is not reserved although it is read as a common child element too.
TEST_F(LayoutAttributesTest, OnlyTheFourReservedWordsAreReserved) {
    const ComponentPtr component = build("<box/>");
    const auto* common = static_cast<const StdComponent*>(component.get());
    for (const char* word : {"tooltip", "menu", "popup", "background"}) {
        EXPECT_TRUE(common->isReservedWord(word)) << word;
    }
    for (const char* word : {"style", "Tooltip", "item", ""}) {
        EXPECT_FALSE(common->isReservedWord(word)) << word;
    }
}

} // namespace
} // namespace kiv::gui::testkind
