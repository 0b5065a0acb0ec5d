#include "kiv/util/AVar.h"
#include "kiv/util/AVar_Latest.h"
#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace kiv::util {
namespace {

template <typename T> std::vector<double> timesOf(const AVar<T>& value) {
    std::vector<double> times;
    for (const auto& key : value.getKeys()) {
        times.push_back(key.time);
    }
    return times;
}

AVar_Linear<double> linearWithKeys(const std::vector<double>& times) {
    AVar_Linear<double> value;
    for (double time : times) {
        value.add(time, time * 10);
    }
    return value;
}

TEST(AVarTest, EmptyValueGivesTheDefault) {
    const AVar_Linear<double> value(0.5);
    EXPECT_EQ(value(-3.0), 0.5);
    EXPECT_EQ(value(0.0), 0.5);
    EXPECT_EQ(value(7.0), 0.5);
    EXPECT_EQ(value.finnClosest(1.0), -1);
    EXPECT_EQ(value.getSerialSize(), 16);
}

struct ClosestCase {
    std::vector<double> keys;
    double t;
    int expected;
};

TEST(AVarTest, FinnClosestFindsTheNearestKeyAndBreaksTiesTowardTheLater) {
    const std::vector<ClosestCase> cases = {
        {{1, 2, 4}, 0.0, 0},    {{1, 2, 4}, 1.0, 0},   {{1, 2, 4}, 1.4, 0},    {{1, 2, 4}, 1.5, 1},
        {{1, 2, 4}, 1.6, 1},    {{1, 2, 4}, 2.0, 1},   {{1, 2, 4}, 2.9, 1},    {{1, 2, 4}, 3.0, 2},
        {{1, 2, 4}, 4.0, 2},    {{1, 2, 4}, 10.0, 2},  {{1, 2, 3, 4}, 3.5, 3}, {{1, 2, 3, 4}, 3.49, 2},
        {{1, 2, 3, 4}, 1.5, 1}, {{1, 2, 3, 4}, -1, 0}, {{5}, 4.0, 0},          {{5}, 6.0, 0},
        {{}, 1.0, -1},
    };
    for (const ClosestCase& c : cases) {
        EXPECT_EQ(linearWithKeys(c.keys).finnClosest(c.t), c.expected)
            << "keys " << c.keys.size() << " at t " << c.t;
    }
}

struct TruncateCase {
    double t;
    std::vector<double> remaining;
};

TEST(AVarTest, TruncateKeepsExactlyTheKeysBeforeTheCut) {
    const std::vector<TruncateCase> cases = {
        {2.0, {1}},    {0.5, {}},     {1.0, {}},           {1.4, {1}},        {1.6, {1}},
        {2.5, {1, 2}}, {3.0, {1, 2}}, {3.0001, {1, 2, 3}}, {10.0, {1, 2, 3}},
    };
    for (const TruncateCase& c : cases) {
        AVar_Linear<double> value = linearWithKeys({1, 2, 3});
        value.truncate(c.t);
        EXPECT_EQ(timesOf(value), c.remaining) << "cut at " << c.t;
    }
    AVar_Linear<double> empty(4.0);
    empty.truncate(1.0);
    EXPECT_TRUE(empty.getKeys().empty());
    EXPECT_EQ(empty(1.0), 4.0);
}

struct AddCase {
    double t;
    int index;
    std::vector<double> times;
};

TEST(AVarTest, AddKeepsTheKeysInOrderAndReplacesAnExactTime) {
    const std::vector<AddCase> cases = {
        {4.0, 3, {1, 2, 3, 4}},   {2.0, 1, {1, 2, 3}},      {0.0, 0, {0, 1, 2, 3}},
        {2.5, 2, {1, 2, 2.5, 3}}, {1.5, 1, {1, 1.5, 2, 3}},
    };
    for (const AddCase& c : cases) {
        AVar_Linear<double> value = linearWithKeys({1, 2, 3});
        EXPECT_EQ(value.add(c.t, 99.0), c.index) << "add at " << c.t;
        EXPECT_EQ(timesOf(value), c.times) << "add at " << c.t;
        EXPECT_EQ(value.getKeys()[c.index].value, 99.0);
    }
}

TEST(AVarTest, SetReturnsTheStoredValue) {
    AVar_Linear<double> value = linearWithKeys({1, 2, 3});
    value.set(2.0, 5.0) = 7.0;
    EXPECT_EQ(value(2.0), 7.0);
    EXPECT_EQ(value.getKeys().size(), 3u);

    value.set(2.5, 1.0) += 1.0;
    EXPECT_EQ(timesOf(value), (std::vector<double>{1, 2, 2.5, 3}));
    EXPECT_EQ(value(2.5), 2.0);

    value.set(0.5, -1.0);
    value.set(9.0, -2.0);
    EXPECT_EQ(timesOf(value), (std::vector<double>{0.5, 1, 2, 2.5, 3, 9}));
}

TEST(AVarTest, LinearBlendsAndHoldsTheEndValues) {
    AVar_Linear<double> value;
    value.add(1.0, 10.0);
    value.add(2.0, 20.0);
    EXPECT_EQ(value(1.5), 15.0);
    EXPECT_EQ(value(0.5), 10.0);
    EXPECT_EQ(value(3.0), 20.0);
    EXPECT_EQ(value(1.0), 10.0);
    EXPECT_DOUBLE_EQ(value(1.25), 12.5);
}

TEST(AVarTest, LinearIntegersTruncateTowardZero) {
    AVar_Linear<int> down;
    down.add(0.0, 0);
    down.add(1.0, -3);
    EXPECT_EQ(down(0.5), -1);
    AVar_Linear<int> up;
    up.add(0.0, 0);
    up.add(1.0, 3);
    EXPECT_EQ(up(0.5), 1);
    EXPECT_EQ(up(0.99), 2);
}

struct ExtremeTimesCase {
    double firstTime;
    double secondTime;
    double t;
};

// Keys far apart overflow the blend formula to an infinity or NaN, which has no int value; the result must
// still lie between the two keys' values.
TEST(AVarTest, LinearIntegersStayBetweenTheKeysWhenTheBlendOverflows) {
    const double largest = std::numeric_limits<double>::max();
    const std::vector<ExtremeTimesCase> cases = {
        {-largest, largest, 0.0},               // infinite gap: infinity over infinity
        {-largest, largest * 0.7, largest / 2}, // finite gap: an infinite blend
        {-largest, 0.0, -1.0},
    };
    for (const ExtremeTimesCase& c : cases) {
        for (const auto& [first, second] : std::vector<std::pair<int, int>>{{0, 3}, {3, 0}, {-5, -2}}) {
            AVar_Linear<int> value;
            value.add(c.firstTime, first);
            value.add(c.secondTime, second);
            const int blended = value(c.t);
            EXPECT_GE(blended, std::min(first, second))
                << c.firstTime << " to " << c.secondTime << " at " << c.t;
            EXPECT_LE(blended, std::max(first, second))
                << c.firstTime << " to " << c.secondTime << " at " << c.t;
        }
    }
}

TEST(AVarTest, LinearFlagsAreTrueStrictlyBetweenDifferentKeys) {
    AVar_Linear<bool> rising(true);
    rising.add(0.0, false);
    rising.add(1.0, true);
    EXPECT_FALSE(rising(0.0));
    EXPECT_TRUE(rising(0.001));
    AVar_Linear<bool> falling;
    falling.add(0.0, true);
    falling.add(1.0, false);
    EXPECT_TRUE(falling(0.999));
    EXPECT_FALSE(falling(1.0));
    AVar_Linear<bool> constant(true);
    constant.add(0.0, false);
    constant.add(1.0, false);
    EXPECT_FALSE(constant(0.5));
}

TEST(AVarTest, LinearVectorsBlendPerComponent) {
    AVar_Linear<Vector3<double>> value;
    value.add(0.0, Vector3<double>(0, 10, -4));
    value.add(2.0, Vector3<double>(2, 20, 4));
    EXPECT_EQ(value(0.5), Vector3<double>(0.5, 12.5, -2));
}

TEST(AVarTest, NearestTakesTheNearerKeyAndTheLaterOnATie) {
    AVar_Nearest<double> value;
    value.add(1.0, 10.0);
    value.add(2.0, 20.0);
    EXPECT_EQ(value(1.5), 20.0);
    EXPECT_EQ(value(1.49), 10.0);
    EXPECT_EQ(value(1.51), 20.0);

    AVar_Nearest<Quat<double>> rotation;
    const Quat<double> quarterTurn(0, 0, 0.7071067811865476, 0.7071067811865476);
    rotation.add(0.0, Quat<double>());
    rotation.add(1.0, quarterTurn);
    EXPECT_EQ(rotation(0.4), Quat<double>());
    EXPECT_EQ(rotation(0.6), quarterTurn);

    AVar_Nearest<QTransform<double>> pose;
    const QTransform<double> moved(Vector3<double>(1, 2, 3), quarterTurn);
    pose.add(0.0, QTransform<double>());
    pose.add(1.0, moved);
    EXPECT_EQ(pose(0.5), moved);
}

TEST(AVarTest, LatestHoldsEachValueUntilTheNextKey) {
    AVar_Latest<int> value;
    value.add(0.0, 3);
    value.add(1.0, 7);
    EXPECT_EQ(value(0.999), 3);
    EXPECT_EQ(value(1.0), 7);
    EXPECT_EQ(value(0.001), 3);
    EXPECT_EQ(value(-1.0), 3);
    EXPECT_EQ(value(5.0), 7);

    AVar_Latest<unsigned char> bytes(9);
    bytes.add(0.0, 1);
    bytes.add(1.0, 200);
    EXPECT_EQ(bytes(0.9), 1);
    EXPECT_EQ(bytes(1.1), 200);
}

struct KindsCase {
    double t;
    double linear;
    double nearest;
    double latest;
};

// The last two keys are looked at before the search: every kind must give the same values about them
// as about the keys further back, at and between keys and past either end.
TEST(AVarTest, EveryKindAnswersAboutTheLastKeysAsAboutEarlierOnes) {
    // Values off a straight line, so that a blend of the wrong two keys shows.
    AVar_Linear<double> linear;
    AVar_Nearest<double> nearest;
    AVar_Latest<double> latest;
    for (double time : {1.0, 2.0, 4.0, 8.0}) {
        linear.add(time, time * time);
        nearest.add(time, time * time);
        latest.add(time, time * time);
    }
    const std::vector<KindsCase> cases = {
        {0.0, 1, 1, 1},    {1.0, 1, 1, 1},     {1.5, 2.5, 4, 1},  {1.75, 3.25, 4, 1}, {2.0, 4, 4, 4},
        {3.0, 10, 16, 4},  {3.5, 13, 16, 4},   {4.0, 16, 16, 16}, {5.0, 28, 16, 16},  {6.0, 40, 64, 16},
        {7.0, 52, 64, 16}, {8.0, 64, 64, 64},  {9.0, 64, 64, 64},
    };
    for (const KindsCase& c : cases) {
        EXPECT_EQ(linear(c.t), c.linear) << "at " << c.t;
        EXPECT_EQ(nearest(c.t), c.nearest) << "at " << c.t;
        EXPECT_EQ(latest(c.t), c.latest) << "at " << c.t;
    }

    AVar_Linear<double> single(-1);
    single.add(5.0, 50);
    for (double t : {4.0, 5.0, 6.0}) {
        EXPECT_EQ(single(t), 50.0) << "at " << t;
    }
}

// A recorded take: one key per frame, looked up at every frame and between frames.
TEST(AVarTest, LongRecordingIsFoundAtEveryFrame) {
    const double step = 1.0 / 60;
    AVar_Linear<double> value;
    for (int frame = 0; frame < 5000; ++frame) {
        ASSERT_EQ(value.set(frame * step, frame), frame);
    }
    for (int frame = 0; frame < 5000; ++frame) {
        ASSERT_EQ(value(frame * step), frame);
        ASSERT_EQ(value.finnClosest(frame * step), frame);
    }
    for (int frame = 0; frame + 1 < 5000; ++frame) {
        ASSERT_NEAR(value((frame + 0.25) * step), frame + 0.25, 1e-6);
    }
    value.truncate(2500 * step);
    EXPECT_EQ(value.getKeys().size(), 2500u);
    EXPECT_EQ(value(4000 * step), 2499.0);
}

} // namespace
} // namespace kiv::util
