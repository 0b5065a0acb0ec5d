/*
 * Checks how many copied bullets are read back from a node's custom data, given as a count in XML.
 * Each row pairs one element with the count expected for a model of 40 nodes, and a single
 * parameterised test compares them.
 */
#include "vivodivud/CVivodivudCustomData.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kiv::mrl::addon {
namespace {

using namespace test;
using util::xml::Element;

constexpr int nodeCount = 40;

Element customDataSaying(const std::string& text) {
    Element customData = util::xml::Tag("customdata");
    Element count = util::xml::Tag("nrBullets");
    count << util::xml::Text(text);
    customData << count;
    return customData;
}

struct CountCase {
    std::string name;
    Element customData;
    int expected;
};

void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

class VivodivudCustomDataTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(VivodivudCustomDataTest, RemovesOnlyTheBulletsThatCameAlong) {
    EXPECT_EQ(copiedBulletCount(GetParam().customData, nodeCount), GetParam().expected);
}

// Results stay within 0 and the node count: "-4" gives 0 and "2000000000" gives 40. The longest
// digit strings fit no built-in integer, so their rows pin down that overflow ends at the nearer
// limit. A missing, empty or non-numeric count means no bullets.
INSTANTIATE_TEST_SUITE_P(
    Counts, VivodivudCustomDataTest,
    ::testing::Values(
        CountCase{"written", vivodivudCustomData(3), 3}, CountCase{"none", vivodivudCustomData(0), 0},
        CountCase{"readFromText", Element("<customdata>\n  <nrBullets>7</nrBullets>\n</customdata>"), 7},
        CountCase{"paddedText", customDataSaying("  5\n"), 5},
        CountCase{"withoutCount", Element("<customdata/>"), 0},
        CountCase{"notANumber", customDataSaying("many"), 0}, CountCase{"empty", customDataSaying(""), 0},
        CountCase{"negative", customDataSaying("-4"), 0},
        CountCase{"moreThanTheNodes", customDataSaying("2000000000"), nodeCount},
        CountCase{"beyondAnyInteger", customDataSaying("99999999999999999999999"), nodeCount},
        CountCase{"farBelowZero", customDataSaying("-99999999999999999999999"), 0}),
    CaseName());

} // namespace
} // namespace kiv::mrl::addon
