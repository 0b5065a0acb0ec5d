#include "TakeCore.h"

#include "gui/ModalDriver.h"

#include "runtime/FiniteWrites.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "sdk/CSnapshot_Lens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using Kind = TakeEvent::Kind;

constexpr double step = 0.04;

struct RefusedCase {
    std::string name;
    bool resimulation;
    // Whether the invalid value goes to the lens instead of the transform.
    bool lens;
    double invalid;
    std::string channel;
};

void PrintTo(const RefusedCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class RefusedValueTest : public TakeCoreTest, public testing::WithParamInterface<RefusedCase> {
protected:
    void SetUp() override {
        TakeCoreTest::SetUp();
        tool = createTool("Car");
        body = static_cast<ScriptedNode*>(tool->getInstance()->getNode("body"));
        body->keyed = true;
        adaptor().flushUndoBuffer();
    }

    // Each frame moves the body along x by its frame number and sets the field of view to it; the
    // third gives one of them the invalid value, and the fourth a second one.
    void writeEachFrame() {
        const RefusedCase& c = GetParam();
        script().duringFrame = [this, c](int frame) {
            Instance& host = *tool->getInstance();
            const double time = log().frameTimes().back();
            const bool invalid = frame >= 3;
            util::Matrix<double> moved;
            moved.setTranslation({static_cast<double>(frame), invalid && !c.lens ? c.invalid : 0.0, 0});
            host.setTransform(host.getNode("body"), time, moved);
            CSnapshot_Lens* lens = host.acquireLens(host.getNode("body"), time);
            lens->setFov(invalid && c.lens ? c.invalid : 10.0 * frame);
            host.release(lens);
        };
    }

    InstanceReference* tool = nullptr;
    ScriptedNode* body = nullptr;
};

// The take ends after the frame that gave the invalid value, as the user's stop would end it: the
// frames before keep their keys, nothing invalid is written, and the user hears once which tool
// gave which channel what, when.
TEST_P(RefusedValueTest, EndsTheTakeAfterItsFrameKeepingTheKeysBefore) {
    const RefusedCase& c = GetParam();
    writeEachFrame();
    adaptor().time = 0;
    const std::vector<std::string> told = gui::testkind::messageBoxesShownBy([&c] {
        if (c.resimulation) {
            ASSERT_EQ(core().resimulate(0, 4), 0);
            ASSERT_TRUE(waitFor([] { return !core().isResimulating(); }));
        } else {
            ASSERT_EQ(core().start(), 0);
            ASSERT_TRUE(waitFor([] { return !core().isRecording(); }));
        }
    });

    ASSERT_FALSE(core().isRecording());
    EXPECT_EQ(log().frameTimes().size(), 3u);
    EXPECT_EQ(log().of(Kind::End).size(), 1u);
    for (const auto& [time, transform] : body->keys) {
        for (double element : transform.m) {
            EXPECT_TRUE(std::isfinite(element)) << time;
        }
    }
    for (const auto& [time, fov] : body->fovKeys) {
        EXPECT_TRUE(std::isfinite(fov)) << time;
    }
    const double first = log().frameTimes().front();
    for (int frame = 1; frame <= 2; ++frame) {
        const double time = first + (frame - 1) * step;
        EXPECT_EQ(body->getTransform(time).getTranslation().x, frame) << time;
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("\"Car\""), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("\"" + c.channel + "\""), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("\"body\""), std::string::npos) << told[0];
    std::ostringstream at;
    at << " at " << log().frameTimes().back() << " s";
    EXPECT_NE(told[0].find(at.str()), std::string::npos) << told[0];
    ASSERT_TRUE(core().getRefusedValue());
    EXPECT_EQ(core().getRefusedValue()->channel, c.channel);
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Takes, RefusedValueTest,
    testing::Values(RefusedCase{"LiveTakeNaNTranslation", false, false, nan, "ty"},
                    RefusedCase{"LiveTakeInfiniteFieldOfView", false, true, inf, "field of view"},
                    RefusedCase{"Re_simulationNaNFieldOfView", true, true, nan, "field of view"},
                    RefusedCase{"Re_simulationInfiniteTranslation", true, false, -inf, "ty"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Every element's place, with the values next to the limits of the exponent: the largest finite
// ones, the smallest below normal, zeros of both signs, infinities and NaNs of both signs.
TEST(EveryElementFiniteTest, TellsANaNOrAnInfinityInAnyElement) {
    using limits = std::numeric_limits<double>;
    const double values[] = {limits::max(),
                             -limits::max(),
                             limits::denorm_min(),
                             -limits::denorm_min(),
                             limits::min(),
                             0.0,
                             -0.0,
                             1.5,
                             inf,
                             -inf,
                             nan,
                             -nan,
                             limits::signaling_NaN()};
    for (int element = 0; element < 16; ++element) {
        for (const double value : values) {
            util::Matrix<double> matrix;
            matrix.m[element] = value;
            EXPECT_EQ(everyElementFinite(matrix), static_cast<bool>(std::isfinite(value)))
                << "element " << element << " value " << value;
        }
    }
    util::Matrix<double> everyLargest;
    for (double& element : everyLargest.m) {
        element = -limits::max();
    }
    EXPECT_TRUE(everyElementFinite(everyLargest));
}

} // namespace
} // namespace kiv::mrl::core::test
