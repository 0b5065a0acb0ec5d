/*
 * Feeds made-up host logs through the reader, the summary, the key writer and the top view, and
 * checks what comes out. hostLog puts a whole log together from key strings, read parses it, and
 * the tests hand the resulting TakeLog on. The steps of a take are varied by changing one stage's
 * keys while the others stay as they are. A Qt application lives around all tests because the
 * picture contains text.
 */
#include "TakeLog.h"
#include "TakeSummary.h"
#include "TopView.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace tovrin::example {
namespace {

// The top view writes its caption, which needs the application's fonts.
class GuiApplication : public testing::Environment {
public:
    void SetUp() override { application = std::make_unique<QGuiApplication>(argumentCount, arguments); }
    void TearDown() override { application.reset(); }

private:
    // QGuiApplication keeps references to the count and the arguments, so they are members that
    // outlive it. The name fills its 12 bytes exactly: 11 letters and the closing zero.
    int argumentCount = 1;
    char name[12] = "take-report";
    char* arguments[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> application;
};

const auto* const application = testing::AddGlobalTestEnvironment(new GuiApplication);

// The body drives 3 m along -z in 1 s at a steady 3 m/s, then 4 m along x in the next second.
const std::string liveX = "0 0 1 0 2 400";
// Keys are pairs of time and value: z is 0 at 0 s, -300 at 1 s and -300 at 2 s. The 3 m of the
// drive are 300 units here, so 100 units make a metre.
const std::string liveZ = "0 0 1 -300 2 -300";

std::string stage(const std::string& name, const std::string& x, const std::string& z) {
    return "@keys " + name + " body tx\n" + x + "\n@keys " + name + " body tz\n" + z + "\n";
}

// A host log as the example prints it, with the stages' body keys as given.
std::string hostLog(const std::string& undoneZ, const std::string& reopenedX) {
    // The later stages run one second longer: x reaches 800 at 3 s while z stays at -300.
    const std::string longerX = liveX + " 3 800";
    const std::string longerZ = liveZ + " 3 -300";
    // The host's own line in the middle must not stop the reader. The last row of each matrix
    // holds the position, so the body track passes through (0, 0, 0), (0, 0, -300) and (400, 0,
    // -300), the same points as the live keys.
    return "@tool\n4ZezevozOzo_01\nbodyBox\n" + stage("live", liveX, liveZ) +
           stage("resimulated", longerX, longerZ) + stage("undone", liveX, undoneZ) +
           stage("redone", longerX, longerZ) + "Result: the host's own line\n" +
           stage("reopened", reopenedX, longerZ) + "@track body\n" +
           "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n1 0 0 0 0 1 0 0 0 0 1 0 0 0 -300 1\n"
           "1 0 0 0 0 1 0 0 0 0 1 0 400 0 -300 1\n"
           "@track wheel_FL\n1 0 0 0 0 1 0 0 0 0 1 0 -80 0 100 1\n";
}

// A refused log fails the test with the reader's message but does not end it, because a function
// that returns a value cannot use ASSERT_TRUE.
TakeLog read(const std::string& text) {
    std::istringstream in(text);
    TakeLog log;
    std::string error;
    EXPECT_TRUE(readTakeLog(in, log, error)) << error;
    return log;
}

struct StepCase {
    std::string name;
    std::string undoneZ;
    std::string reopenedX;
    bool undoRedoRestores;
    bool savedAndReopened;
};

// GoogleTest finds this by argument lookup and shows the case's name in place of the raw bytes of
// the struct.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

class TakeStepsTest : public testing::TestWithParam<StepCase> {};

// The re-simulated stage is expected to count as identical in each case, although it has one key
// more than the live one. Each of the other two flags must fail alone, and allHeld must follow
// both.
TEST_P(TakeStepsTest, EachStepHoldsOnlyWhenItsKeysAreTheSameBitForBit) {
    const StepCase& c = GetParam();
    const TakeSummary summary = summarize(read(hostLog(c.undoneZ, c.reopenedX)));
    EXPECT_TRUE(summary.resimulationIdentical);
    EXPECT_EQ(summary.undoRedoRestores, c.undoRedoRestores);
    EXPECT_EQ(summary.savedAndReopened, c.savedAndReopened);
    EXPECT_EQ(summary.allHeld(), c.undoRedoRestores && c.savedAndReopened);
}

// The value -300.00000000000006 is the double next to -300, so a comparison with any tolerance
// would miss that case. In the last one x ends at 801 instead of 800, which touches the reopened
// scene alone. The names become part of the test names and may hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, TakeStepsTest,
    testing::Values(StepCase{"AllHold", liveZ, liveX + " 3 800", true, true},
                    StepCase{"UndoLosesAKey", "0 0 1 -300", liveX + " 3 800", false, true},
                    StepCase{"UndoChangesALastBit", "0 0 1 -300.00000000000006 2 -300", liveX + " 3 800",
                             false, true},
                    StepCase{"ReopenedSceneDiffers", liveZ, liveX + " 3 801", true, false}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// The length is that of the live take, 2 s, not the 3 s of the longer stages. The distance follows
// the path, 3 m + 4 m = 7 m, where the straight line from start to end would be 5 m. The top speed
// comes from the second leg, 4 m in 1 s.
TEST(TakeSummaryTest, TheBodysKeysGiveLengthDistanceAndTopSpeed) {
    const TakeSummary summary = summarize(read(hostLog(liveZ, liveX + " 3 800")));
    EXPECT_EQ(summary.tool, "4ZezevozOzo_01");
    EXPECT_DOUBLE_EQ(summary.takeSeconds, 2);
    EXPECT_DOUBLE_EQ(summary.distanceMetres, 7);
    EXPECT_DOUBLE_EQ(summary.topSpeedMetresPerSecond, 4);

    std::ostringstream printed;
    printSummary(summary, "/out", printed);
    for (const char* line :
         {"distance driven:                7.00 m\n", "re-simulation identical:        yes\n",
          "undo/redo restores the take:    yes\n", "saved scene:                    /out/take.json\n",
          "top view of the path:           /out/top-view.png\n"}) {
        EXPECT_NE(printed.str().find(line), std::string::npos) << line;
    }
}

// A log with nothing but the tool's name still reads without error; stages that are absent must
// not count as equal to each other.
TEST(TakeSummaryTest, ALogWithoutALiveTakeHoldsNothing) {
    const TakeSummary summary = summarize(read("@tool\n4ZezevozOzo_01\n"));
    EXPECT_FALSE(summary.resimulationIdentical || summary.undoRedoRestores || summary.savedAndReopened);
}

// An odd count, a word that is no number, and a marker that ends the log.
TEST(TakeLogTest, KeysThatAreNoPairsOfNumbersAreRefusedByName) {
    for (const std::string keys : {"\n0 0 1", "\n0 0 1 x", ""}) {
        std::istringstream in("@keys live body tz" + keys);
        TakeLog log;
        std::string error;
        EXPECT_FALSE(readTakeLog(in, log, error)) << keys;
        EXPECT_NE(error.find("live body tz"), std::string::npos) << error;
    }
}

// The values need up to 17 significant digits to survive; a stream's default of six would shorten
// 0.041666666666666664 to 0.0416667.
TEST(TakeLogTest, EveryChannelIsWrittenWithItsKeysInFull) {
    std::ostringstream written;
    writeKeys(read(stage("live", "0 1.5", "0.041666666666666664 -25.989106627767733")), written);
    EXPECT_EQ(written.str(),
              "# live body tx\n0 1.5\n# live body tz\n0.041666666666666664 -25.989106627767733\n");
}

TEST(TopViewTest, TheBodysPathRunsFromAGreenStartToARedEnd) {
    const QImage picture = drawTopView(read(hostLog(liveZ, liveX)));
    ASSERT_FALSE(picture.isNull());
    int green = 0;
    int red = 0;
    int blue = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            // Each comparison adds 0 or 1. The match is exact, so pixels blended at smoothed edges
            // do not count and at least one of the pure colour must remain.
            green += colour == QColor(40, 170, 70);
            red += colour == QColor(210, 40, 40);
            blue += colour == QColor(30, 90, 200);
        }
    }
    EXPECT_GT(green, 0);
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
}

} // namespace
} // namespace tovrin::example
