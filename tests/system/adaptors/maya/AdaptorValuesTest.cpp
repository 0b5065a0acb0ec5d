// What the adaptor reports and converts without the core: frame rates, identities, the unit
// matrices and the texts it hands to the host.

#include "adaptors/maya/AdaptorIdentity.h"
#include "adaptors/maya/FrameRate.h"
#include "adaptors/maya/TextConversions.h"
#include "adaptors/maya/UnitMatrices.h"

#include <maya/MGlobal.h>
#include <maya/MTime.h>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::adaptor::maya {
namespace {

// Units without a rate, such as kInvalid, kLast, -1 and 1000, answer 0, so a caller that divides
// by the rate has to test for 0 first. Units longer than a second give fractions: with kHours one
// frame lasts 3600 s, hence 1/3600.
TEST(FrameRateTest, EachTimeUnitHasItsRateAndOthersNone) {
    const struct {
        int unit;
        double framesPerSecond;
    } cases[] = {{MTime::kHours, 1.0 / 3600.0},
                 {MTime::kMinutes, 1.0 / 60.0},
                 {MTime::kSeconds, 1.0},
                 {MTime::kMilliseconds, 1000.0},
                 {MTime::kGames, 15.0},
                 {MTime::kFilm, 24.0},
                 {MTime::kPALFrame, 25.0},
                 {MTime::kNTSCFrame, 30.0},
                 {MTime::kNTSCField, 60.0},
                 {MTime::k2FPS, 2.0},
                 {MTime::k75FPS, 75.0},
                 {MTime::k375FPS, 375.0},
                 {MTime::k6000FPS, 6000.0},
                 {MTime::kInvalid, 0.0},
                 {MTime::kLast, 0.0},
                 {-1, 0.0},
                 {1000, 0.0}};
    for (const auto& sample : cases) {
        EXPECT_DOUBLE_EQ(framesPerSecond(sample.unit), sample.framesPerSecond) << "unit " << sample.unit;
    }
    EXPECT_DOUBLE_EQ(1.0 / framesPerSecond(MTime::kFilm), 1.0 / 24.0);
}

// For 2018 the name is "Maya 2018 Adaptor", the file name "tovrin_maya2018" and the version
// "2018"; the host name carries no year.
TEST(AdaptorIdentityTest, TheDeliveriesDifferOnlyInTheHostYear) {
    for (const int year : {2018, 2019, 2020}) {
        const AdaptorIdentity identity = identityForHost(year);
        const std::string text = std::to_string(year);
        EXPECT_EQ(identity.name, "Maya " + text + " Adaptor");
        EXPECT_EQ(identity.fileName, "tovrin_maya" + text);
        EXPECT_EQ(identity.hostName, "Maya");
        EXPECT_EQ(identity.hostVersion, text);
    }
}

TEST(TextConversionsTest, PathsGetForwardSlashesAndLiteralsKeepTheirText) {
    EXPECT_EQ(changePathSeparator("C:\\Users\\a b\\icon.xpm"), "C:/Users/a b/icon.xpm");
    EXPECT_EQ(changePathSeparator("/home/unchanged"), "/home/unchanged");
    EXPECT_EQ(melStringLiteral("plain"), "\"plain\"");
    // The semicolon needs no escape, since inside the literal it doesn't end a command.
    EXPECT_EQ(melStringLiteral("say \"hi\"; delete"), "\"say \\\"hi\\\"; delete\"");
    // The four characters a, backslash, quote, b become eight: the backslash is doubled, the quote
    // gets a backslash of its own, and two quotes enclose the whole. Escaping quotes before
    // backslashes in separate passes would double the backslash just added.
    EXPECT_EQ(melStringLiteral("a\\\"b"), "\"a\\\\\\\"b\"");
}

TEST(UnitMatricesTest, BothUpAxesScaleMetresToTheInternalUnit) {
    // The host's internal unit is the centimetre.
    const util::Vector3<double> point(1.0, 2.0, 3.0);
    // Three different coordinates show where each one goes. With y up, (1, 2, 3) is scaled to
    // (100, 200, 300); with z up it is also turned about x, so y becomes -300 and z becomes 200.
    const util::Vector3<double> yUp = yUpSystem() * point;
    const util::Vector3<double> zUp = zUpSystem() * point;
    EXPECT_DOUBLE_EQ(yUp.x, 100.0);
    EXPECT_DOUBLE_EQ(yUp.y, 200.0);
    EXPECT_DOUBLE_EQ(yUp.z, 300.0);
    EXPECT_DOUBLE_EQ(zUp.x, 100.0);
    EXPECT_DOUBLE_EQ(zUp.y, -300.0);
    EXPECT_DOUBLE_EQ(zUp.z, 200.0);

    // defaultSystem follows the host's up axis at the time of the call, so the same expression
    // gives another result after the switch. The axis is global to the host; the test ends with y
    // up.
    MGlobal::setZAxisUp();
    EXPECT_DOUBLE_EQ((defaultSystem() * point).y, -300.0);
    MGlobal::setYAxisUp();
    EXPECT_DOUBLE_EQ((defaultSystem() * point).y, 200.0);
}

// The products with the system matrices skip the terms whose factor from the system is zero: the
// bits must be the full product's, zeros of either sign, overflow, infinity and NaN included.
TEST(UnitMatricesTest, SystemProductsKeepTheFullProductsBits) {
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each case overwrites elements of an identity matrix by flat index. They aim at terms that
    // are not neutral although their factor is 0: 0 times infinity is NaN, and adding 0.0 to -0.0
    // gives 0.0. A shortcut that simply drops such terms would differ in its bits. The overflowing
    // values exceed the range of double once scaled by 100, as 1e307 does.
    const struct {
        const char* name;
        std::vector<std::pair<int, double>> elements;
    } cases[] = {{"Identity", {}},
                 {"APose", {{0, 0.8}, {1, -0.6}, {4, 0.6}, {5, 0.8}, {12, 12.5}, {13, -3.25}, {14, 1e-3}}},
                 {"ZerosBelowZero", {{0, -0.0}, {5, -0.0}, {10, -1.0}, {13, -0.0}, {15, -0.0}}},
                 {"Overflowing", {{0, 1e307}, {6, -1e307}, {12, 1.7e308}, {14, -1.7e308}}},
                 {"Infinite", {{5, infinity}, {12, 1.0}}},
                 {"NotANumber", {{9, nan}, {14, -0.0}}}};
    // Bits are compared because == takes 0.0 and -0.0 as equal and a NaN as different from itself.
    const auto sameBits = [](const util::Matrix<double>& one, const util::Matrix<double>& other) {
        return std::memcmp(one.m, other.m, sizeof one.m) == 0;
    };
    for (const bool zUp : {false, true}) {
        // The axis is set before the products, as both the shortcuts and the full products depend
        // on it.
        zUp ? MGlobal::setZAxisUp() : MGlobal::setYAxisUp();
        for (const auto& sample : cases) {
            util::Matrix<double> matrix;
            for (const auto& [index, value] : sample.elements) {
                matrix.m[index] = value;
            }
            EXPECT_TRUE(sameBits(intoDefaultSystem(matrix), defaultSystem() * matrix)) << sample.name << zUp;
            EXPECT_TRUE(sameBits(fromDefaultSystem(matrix), defaultSystemInverse() * matrix))
                << sample.name << zUp;
        }
    }
    // Puts the global up axis back to y for the tests that follow.
    MGlobal::setYAxisUp();
}

} // namespace
} // namespace kiv::mrl::adaptor::maya
