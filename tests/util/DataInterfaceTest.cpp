/*
 * Checks how the attribute views over an Element turn attribute text into an int and a float into
 * text. Each view works on an Element set up beforehand, so the tests go through the view and then
 * look at the target variable or at the Element itself.
 */
#include "kiv/util/xml/DataInterface.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace kiv::util::xml {
namespace {

TEST(DataInterfaceTest, ExtractAttributeReadsAnIntLikeATextStream) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"12abc", 12},
        {"abc", 0},
        {"  -7", -7},
        {"+15", 15},
        {"3.9", 3},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        // Blank values leave the target as it was.
        {"", 5},
        {"   ", 5},
    };
    for (const Case& c : cases) {
        Element element = Tag("e");
        element.attribute("n") = c.text;
        // No convertible row expects 5, so a 5 afterwards proves the target was left alone,
        // whereas "abc" must overwrite it with 0.
        int out = 5;
        DataInterface_Const(element).extractAttribute("n", out);
        EXPECT_EQ(out, c.expected) << '"' << c.text << '"';
    }
}

TEST(DataInterfaceTest, ExtractAttributeUsesTheFirstMatchAndSkipsMissingAttributes) {
    Element element = Tag("e");
    element.attributes = {{"n", "1"}, {"n", "2"}};
    int out = 9;
    DataInterface_Const(element).extractAttribute("missing", out);
    EXPECT_EQ(out, 9);
    DataInterface_Const(element).extractAttribute("n", out);
    EXPECT_EQ(out, 1);
}

TEST(DataInterfaceTest, SetAttributeWritesSixSignificantDigits) {
    struct Case {
        float value;
        const char* expected;
    };
    // 1234567 needs seven digits, so it is rounded to six and takes an exponent; 0.00001 takes one
    // because it is below 0.0001.
    const Case cases[] = {{0.1f, "0.1"}, {2.0f, "2"}, {1234567.0f, "1.23457e+06"}, {0.00001f, "1e-05"}};
    for (const Case& c : cases) {
        Element element = Tag("e");
        DataInterface(element).setAttribute("f", c.value);
        EXPECT_EQ(element.getAttribute("f"), c.expected);
    }

    Element element = Tag("e");
    element.setAttribute("before", "x");
    DataInterface view(element);
    view.setAttribute("f", 1.5f);
    view.setAttribute("f", 2.5f);
    EXPECT_EQ(element.attributes, (Element::AttributeList{{"before", "x"}, {"f", "2.5"}}));
}

} // namespace
} // namespace kiv::util::xml
