#include <standin/NameRules.h>
#include <standin/TimeState.h>

#include <maya/MDistance.h>
#include <maya/MTime.h>

#include <gtest/gtest.h>

#include <set>

namespace {

using standin::NameRules;
using standin::TimeState;

TEST(HostTimeTest, FrameRatesFollowTheUnitTable) {
    const struct {
        int unit;
        double framesPerSecond;
    } cases[] = {{1, 1.0 / 3600.0}, {2, 1.0 / 60.0}, {3, 1.0},   {4, 1000.0}, {5, 15.0},  {6, 24.0},
                 {7, 25.0},         {8, 30.0},       {11, 60.0}, {12, 2.0},   {22, 40.0}, {23, 75.0},
                 {42, 6000.0},      {0, 0.0},        {43, 0.0},  {-1, 0.0}};
    for (const auto& entry : cases)
        EXPECT_DOUBLE_EQ(TimeState::framesPerSecond(static_cast<MTime::Unit>(entry.unit)),
                         entry.framesPerSecond)
            << "unit " << entry.unit;
}

TEST(HostTimeTest, TimesConvertBetweenUnits) {
    const MTime frames(12.0, MTime::kFilm);
    EXPECT_DOUBLE_EQ(frames.as(MTime::kSeconds), 0.5);
    EXPECT_DOUBLE_EQ(frames.as(MTime::kNTSCFrame), 15.0);
    EXPECT_DOUBLE_EQ(MTime(90.0, MTime::kMinutes).as(MTime::kHours), 1.5);
    EXPECT_DOUBLE_EQ(MDistance(1.0, MDistance::kMeters).as(MDistance::internalUnit()), 100.0);
}

TEST(HostTimeTest, UnitNamesReadBack) {
    for (int unit = MTime::kHours; unit <= MTime::k6000FPS; ++unit) {
        MTime::Unit read;
        const std::string name = TimeState::unitName(static_cast<MTime::Unit>(unit));
        ASSERT_TRUE(TimeState::unitFromName(name, read)) << name;
        EXPECT_EQ(read, unit);
    }
    MTime::Unit read;
    EXPECT_FALSE(TimeState::unitFromName("7fps", read));
    EXPECT_FALSE(TimeState::unitFromName("fps", read));
}

TEST(NameRulesTest, SanitiseAndMakeUnique) {
    EXPECT_EQ(NameRules::sanitize("a b;c"), "a_b_c");
    EXPECT_EQ(NameRules::sanitize("3d"), "_3d");
    EXPECT_TRUE(NameRules::isValid("ns:name"));
    EXPECT_FALSE(NameRules::isValid("a:b:c"));
    EXPECT_FALSE(NameRules::isValid("a b"));
    for (const char* valid : {"az_AZ09", "_9", "Z", "ns:n0"})
        EXPECT_TRUE(NameRules::isValid(valid)) << valid;
    for (const char* invalid : {"", "9a", "a-b", "a.b", "a/b", "a@", "a[0]", "a\x7f", "\xe9t\xe9", "ns:9"})
        EXPECT_FALSE(NameRules::isValid(invalid)) << invalid;
    EXPECT_EQ(NameRules::sanitize("b\xe9`{z}~"), "b___z__");
    EXPECT_EQ(NameRules::stemOf("bullet12"), "bullet");
    EXPECT_EQ(NameRules::stemOf("b/9"), "b/");
    const std::set<std::string> taken = {"pCube1", "pCube2", "pCube", "box"};
    const auto isTaken = [&](const std::string& name) { return taken.count(name) != 0; };
    EXPECT_EQ(NameRules::makeUnique("pCube1", isTaken), "pCube3");
    EXPECT_EQ(NameRules::makeUnique("box", isTaken), "box1");
    EXPECT_EQ(NameRules::makeUnique("free", isTaken), "free");
}

} // namespace
