/*
 * Checks how components settle their sizes and positions: how sizes and limits given in layout
 * text combine, how limitSize clamps a wanted size, and how positions and areas are worked out
 * across nested boxes and frames with a border. The first two groups run through tables of
 * expected coordinates, the others build one small tree each. Serialized attributes are compared
 * as well, so a change in what is written back shows up here.
 */
#include "ToolkitFixture.h"

#include "kiv/gui/StdComponent.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kiv::gui {

// Readable failures for the size checks.
std::ostream& operator<<(std::ostream& stream, const Component::Coordinate& point) {
    // This operator sits in the namespace of Component so that argument-dependent lookup finds it
    // when gtest prints a coordinate, including the one passed to SCOPED_TRACE.
    return stream << "(" << point.x << ", " << point.y << ")";
}

namespace testkind {
namespace {

using Coordinate = Component::Coordinate;
using Attributes = util::xml::Element::AttributeList;

// Expected maximum of an axis that has neither a maximum in the layout nor a fixed size.
constexpr std::int32_t unbounded = StdComponent::unboundedSize;

struct SizeCase {
    const char* layout;
    Coordinate size;
    Coordinate desiredSize;
    Coordinate minSize;
    Coordinate maxSize;
    // The attributes serialize writes back.
    Attributes written;
};

using SizeTest = ToolkitFixture;

// A size is raised to its minimum but not lowered to its maximum: width 10 with minwidth 30 gives
// 30, while width 100 with maxwidth 50 stays 100. Where width and desiredwidth are both given,
// desiredwidth counts, so 40 and 60 give 60.
TEST_F(SizeTest, LayoutSizesAreRaisedToTheMinimumAndPinnedWhenFixed) {
    // Fixing an axis sets both of its limits to the settled size: height 20 with minheight 25 is
    // pinned at 25, and no separate minheight is written back. The word is matched exactly, so
    // "Yes" pins nothing and is dropped from the output.
    const SizeCase cases[] = {
        {R"(<box id="99" label="Stop" width="80" height="23" fixed="yes"/>)",
         {80, 23},
         {80, 23},
         {80, 23},
         {80, 23},
         {{"id", "99"},
          {"left", "0"},
          {"top", "0"},
          {"label", "Stop"},
          {"desiredwidth", "80"},
          {"desiredheight", "23"},
          {"fixed", "yes"}}},
        {R"(<box width="10" minwidth="30"/>)",
         {30, 0},
         {30, 0},
         {30, 0},
         {unbounded, unbounded},
         {{"left", "0"}, {"top", "0"}, {"desiredwidth", "30"}, {"minwidth", "30"}}},
        {R"(<box width="100" maxwidth="50"/>)",
         {100, 0},
         {100, 0},
         {0, 0},
         {50, unbounded},
         {{"left", "0"}, {"top", "0"}, {"desiredwidth", "100"}, {"maxwidth", "50"}}},
        {R"(<box width="40" desiredwidth="60" height="5"/>)",
         {60, 5},
         {60, 5},
         {0, 0},
         {unbounded, unbounded},
         {{"left", "0"}, {"top", "0"}, {"desiredwidth", "60"}, {"desiredheight", "5"}}},
        {R"(<box fixed="horizontal" height="12"/>)",
         {0, 12},
         {0, 12},
         {0, 0},
         {0, unbounded},
         {{"left", "0"}, {"top", "0"}, {"desiredheight", "12"}, {"fixed", "horizontal"}}},
        {R"(<box width="7" height="20" minheight="25" fixed="vertical"/>)",
         {7, 25},
         {7, 25},
         {0, 25},
         {unbounded, 25},
         {{"left", "0"},
          {"top", "0"},
          {"desiredwidth", "7"},
          {"desiredheight", "25"},
          {"fixed", "vertical"}}},
        {R"(<box width="7" fixed="Yes" maxheight="1342177278"/>)",
         {7, 0},
         {7, 0},
         {0, 0},
         {unbounded, 1342177278},
         {{"left", "0"}, {"top", "0"}, {"desiredwidth", "7"}, {"maxheight", "1342177278"}}},
    };
    for (const SizeCase& testCase : cases) {
        SCOPED_TRACE(testCase.layout);
        const ComponentPtr component = build(testCase.layout);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->getSize(), testCase.size);
        EXPECT_EQ(component->getDesiredSize(), testCase.desiredSize);
        EXPECT_EQ(component->getMinSize(), testCase.minSize);
        EXPECT_EQ(component->getMaxSize(), testCase.maxSize);
        // The left and top attributes are written even when the layout had none, while sizes of
        // zero and limits left at their defaults are omitted.
        EXPECT_EQ(component->serialize().getAttributeList(), testCase.written);
    }
}

struct LimitCase {
    Coordinate minSize;
    Coordinate maxSize;
    Coordinate wanted;
    Coordinate limited;
};

TEST_F(SizeTest, LimitSizeRaisesToTheMinimumThenLowersToTheMaximum) {
    // The first row has a minimum width above its maximum: 10 x 200 is raised to 50 x 200, then
    // lowered to 40 x 100, so the maximum wins.
    const LimitCase cases[] = {
        {{50, 50}, {40, 100}, {10, 200}, {40, 100}},
        {{0, 0}, {100, 100}, {50, 60}, {50, 60}},
        {{20, 30}, {unbounded, unbounded}, {10, 10}, {20, 30}},
        {{0, 0}, {40, 50}, {100, 100}, {40, 50}},
        {{10, 10}, {10, 10}, {-5, 99}, {10, 10}},
    };
    const ComponentPtr component = build("<box/>");
    for (const LimitCase& testCase : cases) {
        SCOPED_TRACE(testCase.wanted);
        // One component serves all rows, so both limits are replaced before each check.
        component->setMinSize(testCase.minSize);
        component->setMaxSize(testCase.maxSize);
        EXPECT_EQ(component->limitSize(testCase.wanted), testCase.limited);
    }
}

TEST_F(SizeTest, WorldCoordinatesEndAtTheNearestClientArea) {
    const ComponentPtr root =
        build(R"(<box left="100" top="100"><frame id="1" left="7" top="8" width="200" )"
              R"(height="100" border="5"><box id="2" left="10" top="20"><box id="3" )"
              R"(left="1" top="2"/></box></frame><box id="4" left="3" top="4"/></box>)");
    ASSERT_NE(root, nullptr);
    const Coordinate unboundedWorld{StdComponent::unboundedWorldSize, StdComponent::unboundedWorldSize};

    // Box 3 adds its own 1, 2 to the 10, 20 of box 2 and stops at the frame, whose client area is
    // the origin. The positions of the frame and the root are not added.
    EXPECT_EQ(root->find(3)->getWorldPosition(), (Coordinate{11, 22}));
    // The frame's border is taken off on both sides: 200 - 2 * 5 = 190 and 100 - 2 * 5 = 90.
    EXPECT_EQ(root->find(3)->getWorldSize(), (Coordinate{190, 90}));
    EXPECT_EQ(root->find(2)->getWorldSize(), (Coordinate{190, 90}));
    // A frame's own client area does not apply to the frame itself, so its position is counted
    // from the root's 100, 100 and its world size has no bound.
    EXPECT_EQ(root->find(1)->getWorldPosition(), (Coordinate{107, 108}));
    EXPECT_EQ(root->find(1)->getWorldSize(), unboundedWorld);
    EXPECT_EQ(root->find(4)->getWorldPosition(), (Coordinate{103, 104}));
    EXPECT_EQ(root->getWorldSize(), unboundedWorld);
}

TEST_F(SizeTest, ClientConversionsAreInverseAndNeutralWithoutAClientArea) {
    const ComponentPtr frame =
        build(R"(<frame width="200" height="100" border="5"><box width="9"/></frame>)");
    ASSERT_NE(frame, nullptr);
    const auto* framed = static_cast<const StdComponent*>(frame.get());
    const auto* plain = static_cast<const StdComponent*>(frame->getChild(0));

    EXPECT_EQ(framed->normal2Client({200, 100}), (Coordinate{190, 90}));
    EXPECT_EQ(framed->client2Normal({190, 90}), (Coordinate{200, 100}));
    // Nothing is clamped on the way: 33, -4 becomes 23, -14 and returns unchanged.
    EXPECT_EQ(framed->client2Normal(framed->normal2Client({33, -4})), (Coordinate{33, -4}));
    // The plain box ignores its parent's border, as the conversion looks only at the component's
    // own client area.
    EXPECT_EQ(plain->normal2Client({33, 44}), (Coordinate{33, 44}));
}

} // namespace
} // namespace testkind
} // namespace kiv::gui
