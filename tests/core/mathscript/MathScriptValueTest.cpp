/*
 * Reads small script trees from XML text and compares the value each one gives with an expected
 * double, down to NaN and the sign of zero. Three cases are tables of text and value that
 * expectValues runs; the last builds its texts from the comparison kinds and the places a NaN
 * operand can take. No parameter is set, so the values come from the constants in the text and
 * from what stands in for absent operands.
 */
#include "MathScriptTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace kiv::mrl::core::test {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct ValueCase {
    const char* script;
    double value;
};

// The array's length is deduced, so a table needs no count. A row that reads as null ends this
// helper and skips the rows after it, while the calling test goes on.
template <std::size_t N> void expectValues(const ValueCase (&cases)[N]) {
    for (const ValueCase& entry : cases) {
        const ScriptPtr script = readScript(std::string(entry.script));
        ASSERT_NE(script, nullptr) << entry.script;
        const double value = script->getValue();
        // A plain equality check would fail every NaN row and would accept 0.0 where the table
        // asks for -0.0.
        EXPECT_TRUE(sameResult(value, entry.value)) << entry.script << " gave " << value;
    }
}

// Several of these are easy to get wrong: a missing operand is 0.0, so "neg" gives negative zero,
// "inv" infinity, "div" and "mod" NaN, and "cos", "pow" and the inclusive comparisons 1.0.
TEST(MathScriptValueTest, EveryKindWithoutChildren) {
    // One row for each of the 23 registered kinds. Comparisons see 0.0 against 0.0, so the strict
    // ones and "notequals" give 0.0.
    const ValueCase cases[] = {
        {"<zero/>", 0.0},       {"<constant/>", 0.0}, {"<parameter/>", 0.0},     {"<sum/>", 0.0},
        {"<neg/>", -0.0},       {"<inv/>", infinity}, {"<cos/>", 1.0},           {"<sin/>", 0.0},
        {"<tan/>", 0.0},        {"<atan/>", 0.0},     {"<add/>", 0.0},           {"<sub/>", 0.0},
        {"<mul/>", 0.0},        {"<div/>", nan},      {"<mod/>", nan},           {"<pow/>", 1.0},
        {"<atan2/>", 0.0},      {"<equals/>", 1.0},   {"<notequals/>", 0.0},     {"<less/>", 0.0},
        {"<less_equal/>", 1.0}, {"<greater/>", 0.0},  {"<greater_equal/>", 1.0},
    };
    expectValues(cases);
}

TEST(MathScriptValueTest, OperandsInTheirOrder) {
    // Unequal operands expose a swap: "sub" would give -2 and "div" 4. The remainder takes the
    // dividend's sign, so -7 and 3 give -1, not 2. "atan2" reads y first: 1 and -1 give about
    // 2.356, swapped about -0.785. The trigonometric rows take their values from the std functions
    // because the comparison allows no tolerance.
    const ValueCase cases[] = {
        {"<sub><constant>5</constant><constant>3</constant></sub>", 2.0},
        {"<div><constant>1</constant><constant>4</constant></div>", 0.25},
        {"<mod><constant>7</constant><constant>3</constant></mod>", 1.0},
        {"<mod><constant>-7</constant><constant>3</constant></mod>", -1.0},
        {"<pow><constant>2</constant><constant>10</constant></pow>", 1024.0},
        {"<atan2><constant>1</constant><constant>-1</constant></atan2>", std::atan2(1.0, -1.0)},
        {"<less><constant>1</constant><constant>2</constant></less>", 1.0},
        {"<greater><constant>1</constant><constant>2</constant></greater>", 0.0},
        {"<cos><constant>3.14159</constant></cos>", std::cos(3.14159)},
        {"<sin><constant>0.5</constant></sin>", std::sin(0.5)},
        {"<tan><constant>0.5</constant></tan>", std::tan(0.5)},
        {"<atan><constant>2</constant></atan>", std::atan(2.0)},
        {"<inv><constant>4</constant></inv>", 0.25},
        // A comparison is a number: multiplied with a value it selects the value or 0.0.
        {"<mul><greater><constant>2</constant><constant>1</constant></greater><constant>7</constant></mul>",
         7.0},
        {"<mul><greater><constant>1</constant><constant>2</constant></greater><constant>7</constant></mul>",
         0.0},
    };
    expectValues(cases);
}

TEST(MathScriptValueTest, MissingOperandsAndIeeeResults) {
    // In the "sum" row, doubles near 1e16 lie 2 apart, so 1e16 + 1 rounds back to 1e16; taking
    // 1e16 away leaves 0, and the last two ones make 2. In the "equals" row, 0.1 + 0.2 lands just
    // above 0.3.
    const ValueCase cases[] = {
        // A "sub" with one child is that child minus 0.0.
        {"<sub><constant>5</constant></sub>", 5.0},
        // Five children added in their order: another order would not give 2.
        {"<sum><constant>1e+16</constant><constant>1</constant><constant>-1e+16</constant>"
         "<constant>1</constant><constant>1</constant></sum>",
         2.0},
        // 1.0 divided by negative zero.
        {"<inv><neg/></inv>", -infinity},
        {"<div><constant>1</constant><constant>0</constant></div>", infinity},
        {"<div><constant>-1</constant><constant>0</constant></div>", -infinity},
        {"<div><constant>0</constant><constant>0</constant></div>", nan},
        // Comparisons are exact.
        {"<equals><add><constant>0.1</constant><constant>0.2</constant></add><constant>0.3</constant></"
         "equals>",
         0.0},
        // NaN propagates through arithmetic.
        {"<add><div/><constant>1</constant></add>", nan},
    };
    expectValues(cases);
}

TEST(MathScriptValueTest, ComparisonsWithANanOperandAreFalseButNotEquals) {
    const char* const kinds[] = {"equals", "notequals", "less", "less_equal", "greater", "greater_equal"};
    // A std::string, so that the test against "notequals" below compares text and not pointers.
    for (const std::string kind : kinds) {
        // A "less_equal" worked out as the negation of "greater" would give 1.0 for NaN and fail
        // here.
        const double expected = kind == "notequals" ? 1.0 : 0.0;
        // An empty "div" is 0.0 / 0.0 and supplies the NaN: on the right, on the left and on both
        // sides.
        for (const std::string operands :
             {"<div/><constant>1</constant>", "<constant>1</constant><div/>", "<div/><div/>"}) {
            const std::string text = "<" + kind + ">" + operands + "</" + kind + ">";
            const ScriptPtr script = readScript(text);
            ASSERT_NE(script, nullptr) << text;
            EXPECT_EQ(script->getValue(), expected) << text;
        }
    }
}

} // namespace
} // namespace kiv::mrl::core::test
