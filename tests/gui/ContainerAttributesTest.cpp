/*
 * Checks how the container kinds read their attributes and child elements from a layout, change
 * padding through their interfaces and write everything back with serialize(). The tests are
 * tables: a row names a layout or a kind and the expected outcome, and one loop builds the
 * component, acts on it and compares. The written element is the main evidence, since it shows
 * both what was stored and what was left out as a default. Padding is also followed into the Qt
 * layout, which is examined while the component is started.
 */
#include "ContainerFixture.h"

#include "kiv/gui/componentinterface/Border.h"
#include "kiv/gui/componentinterface/Dialog.h"
#include "kiv/gui/componentinterface/Group.h"
#include "kiv/gui/componentinterface/List.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kiv::gui::testkind {
namespace {

using util::xml::Element;
using ContainerAttributesTest = ContainerFixture;

// The attributes of their own that the container kinds write back; every one not named in a
// case must be missing from the written element.
const std::vector<std::string> ownAttributes = {"type",        "padding",  "margin",  "style", "valign",
                                                "halign",      "topmost",  "icon",    "modal", "maximizebtn",
                                                "minimizebtn", "titlebar", "closebtn"};

// A row lists the attributes that must be written, so an empty map means that the input was a
// default or was not accepted. Reading padding="2 x 5 6" takes the 2, stops at the word and writes
// "2 0 0 0". A number too large for an int becomes 2147483647 and ends the reading too, so the
// ones behind it are lost. With "1 2 3 4" and padding-top="9" only the second place changes,
// giving "1 9 3 4", while an empty padding-right leaves the 6 in place. Four zeros are the default
// and are not written.
TEST_F(ContainerAttributesTest, OwnAttributesAreReadAndWrittenBack) {
    const struct {
        const char* layout;
        std::map<std::string, std::string> written;
    } cases[] = {
        // Padding: left top right bottom, single sides win, missing numbers keep 0, a word ends it.
        {R"(<list padding="5"/>)", {{"padding", "5 0 0 0"}}},
        {R"(<group padding="1 2 3 4" padding-top="9"/>)", {{"padding", "1 9 3 4"}}},
        {R"(<dialog padding="1 2 3 4" padding-left="9"/>)", {{"padding", "9 2 3 4"}}},
        {R"(<border padding="3 4"/>)", {{"padding", "3 4 0 0"}}},
        {R"(<border padding="0 15 0 0"/>)", {{"padding", "0 15 0 0"}}},
        {R"(<list padding-bottom="7"/>)", {{"padding", "0 0 0 7"}}},
        {R"(<group padding="x 2 3 4"/>)", {}},
        {R"(<dialog padding="2 x 5 6"/>)", {{"padding", "2 0 0 0"}}},
        {R"(<list padding="99999999999 1 1 1"/>)", {{"padding", "2147483647 0 0 0"}}},
        {R"(<group padding="6 6 6 6" padding-right=""/>)", {{"padding", "6 6 6 6"}}},
        {R"(<dialog padding="0 0 0 0"/>)", {}},
        // Margins are kept beside the padding.
        {R"(<border margin="5 5 5 5"/>)", {{"margin", "5 5 5 5"}}},
        {R"(<group margin="1 2 3 4" margin-bottom="8" padding="1"/>)",
         {{"margin", "1 2 3 8"}, {"padding", "1 0 0 0"}}},
        {R"(<list margin-left="3"/>)", {{"margin", "3 0 0 0"}}},
        // Frame looks: a list defaults to none, a border to normal; words are case-sensitive.
        {R"(<list style="normal"/>)", {{"style", "normal"}}},
        {R"(<list style="sunken"/>)", {{"style", "sunken"}}},
        {R"(<list style="none"/>)", {}},
        {R"(<list style="NONE"/>)", {}},
        {R"(<border style="normal"/>)", {}},
        {R"(<border style="raised"/>)", {}},
        {R"(<border style="none"/>)", {{"style", "none"}}},
        {R"(<border style="thin"/>)", {{"style", "thin"}}},
        // Alignment words.
        {R"(<list valign="middle" halign="right"/>)", {{"halign", "right"}}},
        {R"(<border valign="center" halign="left"/>)", {{"valign", "center"}, {"halign", "left"}}},
        {R"(<group valign="Top" halign="center"/>)", {{"halign", "center"}}},
        {R"(<group valign="bottom"/>)", {{"valign", "bottom"}}},
        // Orientation.
        {R"(<list type="horizontal"/>)", {{"type", "horizontal"}}},
        {R"(<list type="Horizontal"/>)", {}},
        {R"(<list type="vertical"/>)", {}},
        // The dialog's title-bar words; "modal" describes a run, never a layout.
        {R"(<dialog titlebar="no" closebtn="no"/>)", {{"titlebar", "no"}, {"closebtn", "no"}}},
        {R"(<dialog titlebar="no" maximizebtn="yes"/>)", {{"titlebar", "no"}, {"maximizebtn", "yes"}}},
        {R"(<dialog topmost="yes" minimizebtn="Yes" closebtn="No"/>)", {{"topmost", "yes"}}},
        {R"(<dialog modal="yes"/>)", {}},
        {R"(<dialog icon="[images]/app.png"/>)", {{"icon", "[images]/app.png"}}},
        // The scroll area has no attributes of its own.
        {R"(<scroll padding="1 1 1 1" style="thin"/>)", {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.layout);
        const ComponentPtr component = build(testCase.layout);
        ASSERT_NE(component, nullptr);
        const Element written = component->serialize();
        // The loop runs over the known names and not over the row's map, so an attribute written
        // without being expected fails as well as a missing one.
        for (const std::string& name : ownAttributes) {
            const auto expected = testCase.written.find(name);
            EXPECT_EQ(written.isAttribute(name), expected != testCase.written.end()) << name;
            // The value is compared only where one is expected; the check above has already
            // covered absence.
            if (expected != testCase.written.end()) {
                EXPECT_EQ(written.getAttribute(name), expected->second) << name;
            }
        }
    }
}

// The four-value setter runs clockwise from the top, the directions too; the attribute runs
// left, top, right, bottom.
TEST_F(ContainerAttributesTest, PaddingSettersTakeTheSidesClockwiseFromTheTop) {
    using Setter = std::function<void(Component*)>;
    using Getter = std::function<int(Component*, int)>;
    // The interfaces have separate Direction types, so a row wraps the calls of its kind in
    // functions that take a plain Component. This lets one loop run the same steps on the four
    // kinds.
    const struct {
        const char* layout;
        Setter setFour;
        Setter setOne;
        Getter get;
    } cases[] = {
        {"<dialog/>",
         [](Component* c) { interfaceOf<componentinterface::Dialog>(c)->setPadding(1, 2, 3, 4); },
         [](Component* c) {
             // interfaceOf returns null for a component of another kind, and the result is used
             // unchecked, so the layout in a row must build the kind that its functions ask for.
             auto* dialog = interfaceOf<componentinterface::Dialog>(c);
             dialog->setPadding(componentinterface::Dialog::DirectionRight, 6);
             dialog->setPadding(static_cast<componentinterface::Dialog::Direction>(5), 9);
         },
         [](Component* c, int side) {
             return interfaceOf<componentinterface::Dialog>(c)->getPadding(
                 static_cast<componentinterface::Dialog::Direction>(side));
         }},
        {"<list/>", [](Component* c) { interfaceOf<componentinterface::List>(c)->setPadding(1, 2, 3, 4); },
         [](Component* c) {
             auto* list = interfaceOf<componentinterface::List>(c);
             list->setPadding(componentinterface::List::DirectionRight, 6);
             list->setPadding(static_cast<componentinterface::List::Direction>(5), 9);
         },
         [](Component* c, int side) {
             return interfaceOf<componentinterface::List>(c)->getPadding(
                 static_cast<componentinterface::List::Direction>(side));
         }},
        {"<border/>",
         [](Component* c) { interfaceOf<componentinterface::Border>(c)->setPadding(1, 2, 3, 4); },
         [](Component* c) {
             auto* border = interfaceOf<componentinterface::Border>(c);
             border->setPadding(componentinterface::Border::DirectionRight, 6);
             border->setPadding(static_cast<componentinterface::Border::Direction>(5), 9);
         },
         [](Component* c, int side) {
             return interfaceOf<componentinterface::Border>(c)->getPadding(
                 static_cast<componentinterface::Border::Direction>(side));
         }},
        {"<group/>", [](Component* c) { interfaceOf<componentinterface::Group>(c)->setPadding(1, 2, 3, 4); },
         [](Component* c) {
             auto* group = interfaceOf<componentinterface::Group>(c);
             group->setPadding(componentinterface::Group::DirectionRight, 6);
             group->setPadding(static_cast<componentinterface::Group::Direction>(5), 9);
         },
         [](Component* c, int side) {
             return interfaceOf<componentinterface::Group>(c)->getPadding(
                 static_cast<componentinterface::Group::Direction>(side));
         }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.layout);
        const ComponentPtr component = build(testCase.layout);
        ASSERT_NE(component, nullptr);
        testCase.setFour(component.get());
        // Top 1, right 2, bottom 3 and left 4 are written from the left onwards, which gives "4 1
        // 2 3".
        EXPECT_EQ(component->serialize().getAttribute("padding"), "4 1 2 3");
        // Directions 0 to 3 read top, right, bottom and left, the order of the setter and not that
        // of the attribute.
        EXPECT_EQ((std::vector<int>{testCase.get(component.get(), 0), testCase.get(component.get(), 1),
                                    testCase.get(component.get(), 2), testCase.get(component.get(), 3),
                                    testCase.get(component.get(), 5), testCase.get(component.get(), -1)}),
                  (std::vector<int>{1, 2, 3, 4, 0, 0}));
        // A direction outside 0..3 stores nothing.
        testCase.setOne(component.get());
        // Only the right side has changed, from 2 to 6, and it stands third in the attribute.
        EXPECT_EQ(component->serialize().getAttribute("padding"), "4 1 6 3");
        // While started the sides come from the layout, which shows the same padding.
        component->start();
        EXPECT_EQ(testCase.get(component.get(), 1), 6);
        // QMargins takes left, top, right and bottom, the same order as the attribute. The margins
        // are read before the stop because a list or a group gives up its layout when it stops.
        EXPECT_EQ(static_cast<QWidget*>(component->getHandle())->layout()->contentsMargins(),
                  QMargins(4, 1, 6, 3));
        component->stop();
    }
}

// Of the child elements, reserved words and unknown kinds are passed over; the single-child kinds
// keep the first component built and read no further, the list keeps them all.
TEST_F(ContainerAttributesTest, SingleChildKindsKeepTheFirstComponentBuilt) {
    // The two tags come last, behind text, reserved words and an unknown element, so a kind that
    // stopped at the first child element or counted it as its one child would keep nothing. The
    // ids show which tag was kept, not just how many.
    const std::string children =
        R"(tag<tooltip>tip</tooltip><popup/><menu/><background type="none"/><style>QFrame{}</style><unknown/>)"
        R"(<tag id="1"/><tag id="2"/>)";
    const struct {
        const char* kind;
        std::vector<int> kept;
    } cases[] = {
        {"dialog", {1}}, {"border", {1}}, {"group", {1}}, {"scroll", {1}}, {"list", {1, 2}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.kind);
        // Joining the markup below with + needs a std::string, since two character pointers cannot
        // be added.
        const std::string kind = testCase.kind;
        const ComponentPtr component = build("<" + kind + ">" + children + "</" + kind + ">");
        ASSERT_NE(component, nullptr);
        std::vector<int> kept;
        for (int index = 0; index < component->getChildCount(); ++index) {
            kept.push_back(component->getChild(index)->getID());
        }
        EXPECT_EQ(kept, testCase.kept);
        const Element written = component->serialize();
        // Serializing writes the components that were built, not the source text, so a
        // single-child kind writes one tag although its layout held two.
        EXPECT_EQ(written.findCount("tag"), static_cast<int>(testCase.kept.size()));
        EXPECT_EQ(written.findCount("unknown"), 0);
    }
}

// A block is a pair of message codes. The dialog's block ends at 0x4140, where the group's begins,
// and the menubar's lies apart from both; the list, the border and the scroll area report {0, 0}.
// Changing one of these numbers means checking it against the neighbouring block.
TEST_F(ContainerAttributesTest, EachKindReportsItsTypeAndMessageBlock) {
    const struct {
        const char* layout;
        const char* type;
        Component::MessageSpace block;
    } cases[] = {
        {"<dialog/>", "dialog", {0x4100, 0x4140}}, {"<list/>", "list", {0, 0}},
        {"<border/>", "border", {0, 0}},           {"<scroll/>", "scroll", {0, 0}},
        {"<group/>", "group", {0x4140, 0x4180}},   {"<menubar/>", "menubar", {0x4300, 0x4340}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.layout);
        const ComponentPtr component = build(testCase.layout);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->getType(), testCase.type);
        EXPECT_EQ(component->getReservedMessageSpace(), testCase.block);
        // The written element carries the type as its name, the same word that the layout used, so
        // it names the kind to build again.
        EXPECT_EQ(component->serialize().value, testCase.type);
    }
}

} // namespace
} // namespace kiv::gui::testkind
