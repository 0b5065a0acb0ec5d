#include "ConfigTestSupport.h"

#include "config/ConvertOldProfile.h"

#include <gtest/gtest.h>

namespace kiv::mrl::core::configadaptor::test {
namespace {

using util::xml::Element;

TEST(ConvertOldProfileTest, OldProfileBecomesItemsWithCountedIds) {
    const Element old("<profile name=\"Old\">"
                      "<spinner id=\"2\" name=\"Speed\">1.5</spinner>"
                      "<check name=\"Loop\">true</check>"
                      "<button name=\"Reset\"/>"
                      "<combo name=\"Mode\"><value>Fast</value></combo>"
                      "</profile>");

    EXPECT_EQ(oneLine(convertOldProfile(old)),
              oneLine("<configprofile version=\"2.0\" name=\"Old\" converted=\"yes\">"
                      "<item id=\"2\" label=\"Speed\" type=\"generic\">1.5</item>"
                      "<item id=\"0\" label=\"Loop\" type=\"generic\">1</item>"
                      "<item id=\"2\" label=\"Mode\" type=\"string\">Fast</item>"
                      "</configprofile>"));
    EXPECT_EQ(defaultID, 3);
}

TEST(ConvertOldProfileTest, GroupsNestAndUnknownWrappersAreSeenThrough) {
    const Element old("<profile name=\"P\">"
                      "<panel><check name=\"A\">false</check></panel>"
                      "<group id=\"7\" name=\"Outer\"><text name=\"T\"><value>hi</value></text>"
                      "<group name=\"Inner\"><spinner name=\"S\"/></group></group>"
                      "<check name=\"B\">TRUE</check>"
                      "</profile>");

    EXPECT_EQ(oneLine(convertOldProfile(old)),
              oneLine("<configprofile version=\"2.0\" name=\"P\" converted=\"yes\">"
                      "<item id=\"0\" label=\"A\" type=\"generic\">0</item>"
                      "<group id=\"7\" label=\"Outer\">"
                      "<item id=\"1\" label=\"T\" type=\"string\">hi</item>"
                      "<group label=\"Inner\"><item id=\"2\" label=\"S\" type=\"generic\"/></group>"
                      "</group>"
                      "<item id=\"3\" label=\"B\" type=\"generic\">0</item>"
                      "</configprofile>"));
}

TEST(ConvertOldProfileTest, CurrentProfileIsCopiedUnchanged) {
    const Element current(
        "<configprofile version=\"2.0\" name=\"Now\"><item id=\"0\">4</item></configprofile>");
    EXPECT_EQ(oneLine(convertOldProfile(current)), oneLine(current));
}

TEST(ConvertOldProfileTest, ProfileOfAnotherVersionStandsForItsFirstChild) {
    const Element wrapped(
        "<configprofile version=\"1.0\" name=\"Outer\">"
        "<profile name=\"Inner\"><spinner name=\"S\">2</spinner></profile></configprofile>");
    EXPECT_EQ(oneLine(convertOldProfile(wrapped)),
              oneLine("<configprofile version=\"2.0\" name=\"Inner\" converted=\"yes\">"
                      "<item id=\"0\" label=\"S\" type=\"generic\">2</item></configprofile>"));
}

TEST(ConvertOldProfileTest, RootsThatAreNoProfileGiveAnEmptyMarkedProfile) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"<CameraConfig name=\"C\"><spinner name=\"S\">1</spinner></CameraConfig>",
         "<configprofile version=\"2.0\" name=\"C\" converted=\"yes\"/>"},
        {"<configprofile version=\"1.0\"/>", "<configprofile version=\"2.0\" converted=\"yes\"/>"},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(oneLine(convertOldProfile(Element(example.text))), oneLine(example.expected))
            << example.text;
    }
}

TEST(ConvertOldProfileTest, EachConversionStartsCountingAtZero) {
    const Element old("<profile><spinner name=\"S\">1</spinner></profile>");
    convertOldProfile(old);
    EXPECT_EQ(convertOldProfile(old).find("item").getAttribute("id"), "0");
}

} // namespace
} // namespace kiv::mrl::core::configadaptor::test
