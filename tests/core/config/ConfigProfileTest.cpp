/*
 * Pins down the XML in which a panel's values are saved and the rules for reading it back.
 * getProfile writes the element tree as a configprofile, one item per value element, with groups
 * nested. setProfile first converts an old profile, then gives each element the item meant for it,
 * and the element writes into the variable it was built with. An item that is missing or of an
 * unsuitable type leaves its variable as it was.
 */
#include "ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace kiv::mrl::core::configadaptor::test {
namespace {

using util::xml::Element;

// Holds the start values of ExamplePanel, speed 1.0, loop on, tag "A1" and count 3, so one text
// serves both the writing and the reading test. Items without a type are read as generic numbers;
// the speed is a blob, which keeps its exact bits.
const char* const eveningProfile = "<configprofile version=\"2.0\" name=\"Evening\">"
                                   "<item id=\"0\" type=\"blob\" label=\"Speed\">AAAAAAAA8D8=</item>"
                                   "<group id=\"-1\" label=\"Options\">"
                                   "<item id=\"1\" label=\"Loop\">1</item>"
                                   "<item id=\"2\" label=\"Tag\" type=\"text\">A1</item>"
                                   "</group>"
                                   "<item id=\"4\" label=\"Count\">3</item>"
                                   "</configprofile>";

bool sameBits(double a, double b) {
    // Compares bytes because == cannot tell -0.0 from 0.0.
    return std::memcmp(&a, &b, sizeof(double)) == 0;
}

TEST(ConfigProfileTest, ExamplePanelWritesTheExampleProfile) {
    ExamplePanel panel;
    Element profile = panel.root->getProfile();
    profile.setAttribute("name", "Evening");
    EXPECT_EQ(oneLine(profile), oneLine(eveningProfile));
}

TEST(ConfigProfileTest, ApplyingTheExampleProfileSetsEveryValue) {
    ExamplePanel panel;
    // The start values equal those in the profile, so each variable is moved away first; otherwise
    // a setProfile that did nothing would pass.
    panel.speed = 7;
    panel.loop = false;
    panel.tag = "other";
    panel.count = -5;

    panel.root->setProfile(Element(eveningProfile));

    EXPECT_EQ(panel.speed, 1.0);
    EXPECT_TRUE(panel.loop);
    EXPECT_EQ(panel.tag, "A1");
    EXPECT_EQ(panel.count, 3);
}

TEST(ConfigProfileTest, RoundTripRestoresEveryBit) {
    // Values that a decimal text or a range check could spoil: a fraction with no end in binary,
    // negative zero, the smallest subnormal, a huge number and infinity.
    const double awkward[] = {1.0 / 3.0, -0.0, std::numeric_limits<double>::denorm_min(), -1e300,
                              std::numeric_limits<double>::infinity()};
    for (double value : awkward) {
        ExamplePanel written;
        written.speed = value;
        written.loop = false;
        written.tag = "";
        written.count = -7;
        const Element profile = written.root->getProfile();

        ExamplePanel read;
        read.root->setProfile(profile);

        EXPECT_TRUE(sameBits(read.speed, value)) << value;
        EXPECT_FALSE(read.loop);
        EXPECT_EQ(read.tag, "");
        EXPECT_EQ(read.count, -7);
    }
}

TEST(ConfigProfileTest, EmptyTextIsAnItemWithoutContent) {
    ExamplePanel panel;
    panel.tag = "";
    const Element profile = panel.root->getProfile();
    const Element& item = profile.find("group").find("item", 1);
    // The item is written even for an empty text, because a missing item would leave the old text
    // in place on reading. The round trip above relies on this to clear "A1".
    EXPECT_EQ(oneLine(item), oneLine("<item id=\"2\" label=\"Tag\" type=\"text\"/>"));
}

TEST(ConfigProfileTest, ComboBoxWritesAndReadsTheChosenText) {
    std::string mode = "Slow";
    element::Root root;
    root.insertAt(new element::ComboBox(0, "Mode", "", {"Fast", "Slow"}, &mode, nullptr), -1);
    EXPECT_EQ(oneLine(root.getProfile()), oneLine("<configprofile version=\"2.0\">"
                                                  "<item id=\"0\" label=\"Mode\" type=\"text\">Slow</item>"
                                                  "</configprofile>"));

    // The text need not be among the choices; the variable takes it as it stands.
    root.setProfile(Element("<configprofile version=\"2.0\"><item id=\"0\" label=\"Mode\" type=\"text\">"
                            "Unlisted</item></configprofile>"));
    EXPECT_EQ(mode, "Unlisted");
}

// Applies one item, held directly under the profile root, to one value element each.
struct ItemCase {
    const char* item;
    // Equal numbers before and after mean that the item must change nothing. Starting at 9 keeps
    // this apart from 0, the result of a text that is not a number.
    double spinnerBefore;
    double spinnerAfter;
};

TEST(ConfigProfileTest, SpinnerItemsAreReadByType) {
    const ItemCase cases[] = {
        {"<item id=\"0\" label=\"S\" type=\"generic\">2.5</item>", 9, 2.5},
        {"<item id=\"0\" label=\"S\">2.5</item>", 9, 2.5},
        {"<item id=\"0\" label=\"S\" type=\"generic\">abc</item>", 9, 0},
        {"<item id=\"0\" label=\"S\" type=\"generic\"/>", 9, 9},
        {"<item id=\"0\" label=\"S\" type=\"generic\">   </item>", 9, 9},
        {"<item id=\"0\" label=\"S\" type=\"text\">2.5</item>", 9, 9},
        {"<item id=\"0\" label=\"S\" type=\"other\">2.5</item>", 9, 9},
        // Nine bytes do not fit a double; a malformed text decodes to nothing.
        {"<item id=\"0\" label=\"S\" type=\"blob\">AAAAAAAA8D8A</item>", 9, 9},
        {"<item id=\"0\" label=\"S\" type=\"blob\">AAAAAAAA8D8</item>", 9, 9},
        {"<item id=\"0\" label=\"S\" type=\"blob\">AAAAAAAAAEA=</item>", 9, 2},
        // An item whose label differs is meant for another element, whatever its id.
        {"<item id=\"0\" label=\"s\" type=\"generic\">2.5</item>", 9, 9},
        {"<item id=\"0\" type=\"generic\">2.5</item>", 9, 2.5},
        {"<item id=\"1\" type=\"generic\">2.5</item>", 9, 9},
    };
    // Each case gets its own root and variable, so no value carries over from the case before.
    for (const ItemCase& example : cases) {
        double value = example.spinnerBefore;
        element::Root root;
        root.insertAt(new element::Spinner(0, "S", "", &value, 0, 10, 1, 1, nullptr), -1);
        root.setProfile(
            Element(std::string("<configprofile version=\"2.0\">") + example.item + "</configprofile>"));
        EXPECT_EQ(value, example.spinnerAfter) << example.item;
    }
}

TEST(ConfigProfileTest, IntegerAndCheckBoxItemsAreReadAsNumbers) {
    // The check box goes by the number and is on when it is not zero, so "2" sets it, while the
    // word "true" reads as 0 and clears it. The integer drops the fraction: 7.9 gives 7. Empty
    // items and those of an unsuitable type keep the start values, 5 and on.
    const struct {
        const char* item;
        int count;
        bool set;
    } cases[] = {
        {"<item id=\"0\">7.9</item><item id=\"1\">2</item>", 7, true},
        {"<item id=\"0\">-3</item><item id=\"1\">true</item>", -3, false},
        {"<item id=\"0\"/><item id=\"1\"/>", 5, true},
        {"<item id=\"0\" type=\"blob\">BgAAAA==</item><item id=\"1\" type=\"blob\">AA==</item>", 6, true},
        {"<item id=\"0\" type=\"blob\">AQAAAAA=</item><item id=\"1\" type=\"text\">0</item>", 5, true},
    };
    for (const auto& example : cases) {
        int count = 5;
        bool set = true;
        element::Root root;
        root.insertAt(new element::Spinner_Int(0, "N", "", &count, -10, 10, 1, 1, nullptr), -1);
        root.insertAt(new element::CheckBox(1, "B", "", &set, nullptr), -1);
        root.setProfile(
            Element(std::string("<configprofile version=\"2.0\">") + example.item + "</configprofile>"));
        EXPECT_EQ(count, example.count) << example.item;
        EXPECT_EQ(set, example.set) << example.item;
    }
}

TEST(ConfigProfileTest, OnlyTheFirstMatchingItemIsApplied) {
    ExamplePanel panel;
    // Both items fit the Count element, but the search ends at the first, so the 9 is not used.
    panel.root->setProfile(Element("<configprofile version=\"2.0\">"
                                   "<item id=\"4\" label=\"Count\">8</item>"
                                   "<item id=\"4\" label=\"Count\">9</item></configprofile>"));
    EXPECT_EQ(panel.count, 8);
}

TEST(ConfigProfileTest, ItemsInsideGroupsReachOnlyGroupedElements) {
    ExamplePanel panel;
    // The group label does not matter; a top-level Loop item does not reach the grouped check box,
    // and a grouped Speed item does not reach the top-level spinner.
    panel.root->setProfile(
        Element("<configprofile version=\"2.0\">"
                "<item id=\"1\" label=\"Loop\">0</item>"
                "<group id=\"-1\" label=\"Renamed\"><item id=\"2\" label=\"Tag\" type=\"text\">B2"
                "</item><item id=\"0\" label=\"Speed\" type=\"generic\">5</item></group>"
                "</configprofile>"));
    EXPECT_TRUE(panel.loop);
    EXPECT_EQ(panel.tag, "B2");
    EXPECT_EQ(panel.speed, 1.0);
}

TEST(ConfigProfileTest, OrphanItemsAreIgnoredAndMissingItemsKeepValues) {
    ExamplePanel panel;
    // A fitting id is not enough: the label "Old Count" differs from "Count", so that item is
    // passed over and the count stays 3 instead of becoming 8.
    panel.root->setProfile(Element("<configprofile version=\"2.0\">"
                                   "<item id=\"9\" label=\"Gone\">1</item>"
                                   "<item id=\"4\" label=\"Old Count\">8</item></configprofile>"));
    EXPECT_EQ(panel.speed, 1.0);
    EXPECT_EQ(panel.count, 3);
    EXPECT_EQ(panel.tag, "A1");
}

TEST(ConfigProfileTest, ProfilesOfOtherNamesOrVersionsChangeNothing) {
    // setProfile wants the profile element itself; it does not open a "configprofiles" root to
    // look for one inside, even when both carry version 2.0.
    for (const char* text : {"<profiles version=\"2.0\"><item id=\"4\" label=\"Count\">8</item></profiles>",
                             "<configprofiles version=\"2.0\"><configprofile version=\"2.0\">"
                             "<item id=\"4\" label=\"Count\">8</item></configprofile></configprofiles>"}) {
        ExamplePanel panel;
        panel.root->setProfile(Element(text));
        EXPECT_EQ(panel.count, 3) << text;
    }
}

TEST(ConfigProfileTest, OldProfilesAreConvertedBeforeTheyAreApplied) {
    ExamplePanel panel;
    // The tags give the kinds, and "name" serves as the label to match. The check is spelled
    // "false" here, whereas current items hold a number, and the text sits in a "value" child.
    panel.root->setProfile(Element("<configprofile version=\"1.0\"><profile name=\"Old\">"
                                   "<spinner id=\"0\" name=\"Speed\">2.5</spinner>"
                                   "<spinner id=\"4\" name=\"Count\">-2</spinner>"
                                   "<group name=\"Options\"><check id=\"1\" name=\"Loop\">false</check>"
                                   "<text id=\"2\" name=\"Tag\"><value>Old text</value></text></group>"
                                   "</profile></configprofile>"));
    EXPECT_EQ(panel.speed, 2.5);
    EXPECT_EQ(panel.count, -2);
    EXPECT_FALSE(panel.loop);
    EXPECT_EQ(panel.tag, "Old text");
}

TEST(ConfigProfileTest, ConvertedComboValuesAreKept) {
    std::string mode = "Fast";
    element::Root root;
    root.insertAt(new element::ComboBox(0, "Mode", "", {"Fast", "Slow"}, &mode, nullptr), -1);
    // This bare profile has no version and its combo has no id, so the match rests on the name
    // alone. The variable starts at "Fast", so "Slow" can only come from the profile.
    root.setProfile(Element("<profile><combo name=\"Mode\"><value>Slow</value></combo></profile>"));
    EXPECT_EQ(mode, "Slow");
}

} // namespace
} // namespace kiv::mrl::core::configadaptor::test
