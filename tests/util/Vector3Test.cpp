/*
 * Exercises Vector3<double> on normalizing, products, arithmetic and stream input and output,
 * mostly by comparing results with literal vectors. The last test reads written text back in, so
 * the two stream operators must agree on the format.
 */
#include "kiv/util/Vector3.h"

#include "MathNear.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kiv::util {
namespace {

using test::near;
using V = Vector3<double>;

TEST(Vector3Test, DefaultIsOrigin) {
    EXPECT_EQ(V(), V(0, 0, 0));
}

TEST(Vector3Test, NormalizeGivesUnitLengthAndTurnsZeroIntoPlusY) {
    struct Case {
        V input;
        V expected;
    };
    // The first input has length 5, which gives 3/5 and 4/5. Zero has no direction, so +Y is
    // expected in its place.
    const Case cases[] = {
        {{3, 4, 0}, {0.6, 0.8, 0}},
        {{0, 0, -2}, {0, 0, -1}},
        {{0, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        // normalize() works in place, so it gets a copy and the table entry stays intact for
        // normalized() below.
        V v = c.input;
        v.normalize();
        EXPECT_TRUE(near(v, c.expected)) << "input " << c.input;
        EXPECT_TRUE(near(c.input.normalized(), c.expected)) << "input " << c.input;
    }
}

TEST(Vector3Test, NormalizedOrTakesTheFallbackOnlyForZero) {
    struct Case {
        V input;
        V fallback;
        V expected;
    };
    // The two zero rows differ only in their fallback, which shows that the result follows the
    // argument and is not a fixed +Y.
    const Case cases[] = {
        {{1, 2, 3}, {0, 0, 1}, V(1, 2, 3) / V(1, 2, 3).getLength()},
        {{0, -5, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 0}, {0, -1, 0}, {0, -1, 0}},
        {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.input.normalizedOr(c.fallback), c.expected) << "input " << c.input;
    }
}

TEST(Vector3Test, CrossProductIsRightHanded) {
    EXPECT_EQ(V(1, 0, 0).cross(V(0, 1, 0)), V(0, 0, 1));
    EXPECT_EQ(V(0, 1, 0).cross(V(0, 0, 1)), V(1, 0, 0));
    EXPECT_EQ(V(0, 0, 1).cross(V(1, 0, 0)), V(0, 1, 0));
    // 4 - 10 + 18 = 12, and below, the root of 4 + 9 + 36 is 7.
    EXPECT_DOUBLE_EQ(V(1, 2, 3).dot(V(4, -5, 6)), 12);
    EXPECT_DOUBLE_EQ(V(2, 3, 6).getLength(), 7);
}

TEST(Vector3Test, ArithmeticIsComponentWise) {
    EXPECT_EQ(V(1, 2, 3) + V(10, 20, 30), V(11, 22, 33));
    EXPECT_EQ(V(1, 2, 3) - V(10, 20, 30), V(-9, -18, -27));
    EXPECT_EQ(2 * V(1, 2, 3), V(2, 4, 6));
    EXPECT_EQ(V(1, 2, 3) * 2, V(2, 4, 6));
    EXPECT_EQ(V(2, 4, 6) / 2, V(1, 2, 3));
    EXPECT_EQ(-V(1, -2, 3), V(-1, 2, -3));
}

TEST(Vector3Test, ReadsNumbersSeparatedByCommasOrBlanks) {
    const char* texts[] = {"1,2.5,-3", "1 2.5 -3", "1, 2.5, -3", "1 ,2.5 , -3", "  1\t2.5\n-3", "1;2.5;-3"};
    for (const char* text : texts) {
        std::istringstream stream(text);
        // Starting from nines exposes a component that the read leaves untouched.
        V v(9, 9, 9);
        EXPECT_EQ(stream >> v, V(1, 2.5, -3)) << '"' << text << '"';
        EXPECT_EQ(v, V(1, 2.5, -3)) << '"' << text << '"';
    }
}

TEST(Vector3Test, ReadYieldsTheVectorAndResetsMissingComponents) {
    // The text ends after one number, so y and z must drop from 9 to 0.
    std::istringstream stream("7");
    V v(9, 9, 9);
    V& result = stream >> v;
    EXPECT_EQ(&result, &v);
    EXPECT_EQ(v, V(7, 0, 0));
}

TEST(Vector3Test, WritesDefaultNumberFormatSeparatedByCommas) {
    struct Case {
        V value;
        std::string text;
    };
    const Case cases[] = {
        {{1, 2, 3}, "1,2,3"},
        {{0.5, -1e-05, 1.5e+06}, "0.5,-1e-05,1.5e+06"},
        {{1.0 / 3, 0.0001, 123456}, "0.333333,0.0001,123456"},
    };
    for (const Case& c : cases) {
        std::ostringstream stream;
        stream << c.value;
        EXPECT_EQ(stream.str(), c.text);
        std::istringstream back(stream.str());
        V read;
        back >> read;
        // Default formatting keeps six significant digits, so 1/3 comes back as 0.333333. The
        // tolerance grows with the length, to about 0.12 for the last row.
        EXPECT_TRUE(near(read, c.value, 1e-6 * c.value.getLength()));
    }
}

} // namespace
} // namespace kiv::util
