#include "TakeCore.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/RecordManager.h"
#include "runtime/ResimulateWindow.h"

#include "kiv/gui/Component.h"
#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using Kind = TakeEvent::Kind;

constexpr double step = 0.04;
constexpr double tolerance = 1e-9;

// A tool "Car" whose input "Steering" reads a control that the tool itself changes every frame.
class ResimulateWindowTest : public TakeCoreTest {
protected:
    void SetUp() override {
        TakeCoreTest::SetUp();
        tool = createTool("Car");
        steering()->bindControl(source.get());
        script().source = source.get();
        adaptor().flushUndoBuffer();
    }
    void TearDown() override {
        TakeCoreTest::TearDown();
        source.reset();
    }

    unidevice::Property* steering() { return tool->getInstance()->getProperty("Steering"); }
    RecordManager::ResimulateWindow& window() { return *core().getResimulateWindow(); }
    gui::Component* element(int id) {
        return window().getDialog() ? window().getDialog()->find(id) : nullptr;
    }

    // A take from time 0 of at least frames frames, ended.
    void recordTake(std::size_t frames) {
        ASSERT_EQ(core().start(), 0);
        ASSERT_TRUE(waitFor([frames] { return log().frameTimes().size() >= frames; }));
        core().stop();
        log().events.clear();
        adaptor().flushUndoBuffer();
        adaptor().calls.clear();
    }

    // A re-simulation long enough to be stopped on its way, at one frame per millisecond or so.
    void startLongResimulation() {
        script().frameMilliseconds = 1;
        ASSERT_EQ(core().resimulate(0, 400), 0);
        ASSERT_TRUE(waitFor([] { return !log().frameTimes().empty(); }));
    }

    std::unique_ptr<unidevice::Control> source =
        std::make_unique<unidevice::Control>(nullptr, unidevice::Control::TYPE_FINITE, 0.0);
    InstanceReference* tool = nullptr;
};

// A take's frames lie on whole frames of the host; a re-simulation from one of them steps on the
// frames that follow it, to the bit, so the tools key the very times the take keyed.
TEST_F(ResimulateWindowTest, ReSimulatedFramesFallOnTheTakesOwnFrameTimes) {
    ASSERT_EQ(core().start(), 0);
    ASSERT_TRUE(waitFor([] { return log().frameTimes().size() >= 40; }));
    core().stop();
    const std::vector<double> live = log().frameTimes();
    for (const double from : {0.0, live[4]}) {
        SCOPED_TRACE(from);
        log().events.clear();
        ASSERT_EQ(core().startResimulate(from, live[30]), 0);
        ASSERT_TRUE(waitFor([] { return !core().isResimulating(); }));
        const std::vector<double> replayed = log().frameTimes();
        const auto first = static_cast<std::ptrdiff_t>(from == 0 ? 0 : 5);
        EXPECT_EQ(replayed, std::vector<double>(live.begin() + first, live.begin() + 31));
    }
}

TEST_F(ResimulateWindowTest, ReplaysTheRecordedInputsThroughTheCurrentSettings) {
    recordTake(30);
    const util::AVar_Linear<double>& recorded = tool->getInstance()->getRecordedInputValues().at(0);
    steering()->deadzone = 0;
    steering()->multiplier = 2;

    ASSERT_EQ(core().startResimulate(0, 4), 0);
    EXPECT_TRUE(core().isResimulating());
    EXPECT_TRUE(core().isRecording());
    ASSERT_NE(element(101), nullptr);
    EXPECT_EQ(element(101)->getLabel(), "Resimulating frame 0 to 100...");
    ASSERT_TRUE(waitFor([] { return !core().isResimulating(); }));

    const std::vector<TakeEvent> frames = log().of(Kind::Frame);
    ASSERT_EQ(frames.size(), 100u);
    std::set<double> replayed;
    for (std::size_t index = 0; index < frames.size(); ++index) {
        EXPECT_NEAR(frames[index].time, step * static_cast<double>(index + 1), tolerance);
        EXPECT_DOUBLE_EQ(frames[index].input, 2 * recorded(frames[index].time)) << "frame " << index;
        replayed.insert(frames[index].input);
    }
    EXPECT_GT(replayed.size(), 3u);
    EXPECT_NEAR(log().of(Kind::End).at(0).time, 4, tolerance);
    // Without the viewport option the host time moves only at the end, back to the start.
    ASSERT_EQ(log().of(Kind::HostTime).size(), 1u);
    EXPECT_EQ(log().of(Kind::HostTime).back().time, 0);
    EXPECT_EQ(undoLabels(adaptor()), std::vector<std::string>{"Resimulating"});
    EXPECT_EQ(steering()->getControl(), source.get());
    EXPECT_EQ(window().getDialog(), nullptr);
    EXPECT_FALSE(core().isRecording());
}

TEST_F(ResimulateWindowTest, PressingStopEndsTheRe_simulationAsOneUndoStep) {
    startLongResimulation();
    auto* stop = static_cast<QWidget*>(element(99)->getHandle());
    ASSERT_NE(stop, nullptr);

    const QPointer<QWidget> stopWidget(stop);

    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_FALSE(core().isResimulating());
    EXPECT_EQ(window().getDialog(), nullptr);
    // The button whose click closed the window goes only once that click has been delivered.
    EXPECT_FALSE(stopWidget.isNull());
    settle();

    EXPECT_TRUE(stopWidget.isNull());
    EXPECT_LT(log().frameTimes().size(), 10000u);
    EXPECT_EQ(log().of(Kind::End).size(), 1u);
    EXPECT_EQ(undoLabels(adaptor()), std::vector<std::string>{"Resimulating"});
    EXPECT_EQ(std::count(adaptor().calls.begin(), adaptor().calls.end(), "stopRecording"), 1);
    EXPECT_EQ(steering()->getControl(), source.get());
}

TEST_F(ResimulateWindowTest, TheInfoGivesTheSpanAndTheFrameInFramesAndTheWholePercentDone) {
    float start = -1;
    float end = -1;
    float current = -1;
    int percent = -1;
    script().duringFrame = [&](int frame) {
        if (frame == 10) {
            core().getResimulationInfo(start, end, current, percent);
        }
    };

    ASSERT_EQ(core().startResimulate(0, 4), 0);
    ASSERT_TRUE(waitFor([] { return !core().isResimulating(); }));

    EXPECT_EQ(start, 0.0F);
    EXPECT_EQ(end, 100.0F);
    EXPECT_EQ(current, 10.0F);
    // A tenth of the span, not a rounding error more.
    EXPECT_EQ(percent, 10);
}

// The seconds of "M minutes and S seconds" followed by suffix; -1 when the text has another form or
// S is no second of a minute.
int secondsIn(const std::string& text, const std::string& suffix) {
    int minutes = -1;
    int seconds = -1;
    char rest[32] = {};
    if (std::sscanf(text.c_str(), "%d minutes and %d seconds%31s", &minutes, &seconds, rest) < 2 ||
        suffix != rest || minutes < 0 || seconds < 0 || seconds >= 60) {
        return -1;
    }
    return minutes * 60 + seconds;
}

// The time left is the frames left at the pace of the frames since the last update: here two
// frames, one of which stalls, in the middle of a span of 10000 frames, driven step by step without
// the window's own timer. The window's clock lies between a clock started after the first update
// and one started before it.
TEST_F(ResimulateWindowTest, TheTimeLeftFollowsThePaceOfTheLastFrames) {
    constexpr int measuredFrame = 5001;
    script().stallFrame = measuredFrame;
    script().stallMilliseconds = 200;
    QElapsedTimer outer;
    QElapsedTimer inner;
    qint64 atLeast = 0;
    qint64 atMost = 0;
    float firstFrame = 0;
    float lastFrame = 0;
    float endFrame = 0;
    int percent = -1;
    std::string title;
    std::string left;
    script().duringFrame = [&](int frame) {
        float start = 0;
        if (frame == measuredFrame - 2) {
            outer.start();
            window().updateDialog();
            core().getResimulationInfo(start, endFrame, firstFrame, percent);
            inner.start();
        } else if (frame == measuredFrame) {
            atLeast = inner.elapsed();
            window().updateDialog();
            atMost = outer.elapsed();
            core().getResimulationInfo(start, endFrame, lastFrame, percent);
            title = window().getDialog() ? window().getDialog()->getLabel() : "";
            left = element(103) ? element(103)->getLabel() : "";
        }
    };

    ASSERT_EQ(core().resimulate(0, 400), 0);
    while (!core().resimulatestep()) {
    }
    core().resimulatestop();

    const int frames = static_cast<int>(lastFrame - firstFrame);
    ASSERT_GE(frames, 1);
    const double secondsPerMillisecond = (endFrame - lastFrame) / frames * 0.001;
    const int seconds = secondsIn(left, ".");
    // Both clocks count whole milliseconds.
    EXPECT_GE(seconds, static_cast<int>(secondsPerMillisecond * static_cast<double>(atLeast - 1))) << left;
    EXPECT_LE(seconds, static_cast<int>(secondsPerMillisecond * static_cast<double>(atMost + 1))) << left;
    EXPECT_EQ(title, std::to_string(percent) + "% - " + left.substr(0, left.size() - 1));
    EXPECT_EQ(percent, 51);
}

TEST_F(ResimulateWindowTest, AStopDuringAFrameSimulatesNoFurtherFrame) {
    script().duringFrame = [](int frame) {
        if (frame == 5) {
            core().stopRecording();
        }
    };

    ASSERT_EQ(core().startResimulate(0, 4), 0);
    ASSERT_TRUE(waitFor([] { return !core().isResimulating(); }));
    settle();

    EXPECT_EQ(log().frameTimes().size(), 5u);
    const auto end = std::find_if(log().events.begin(), log().events.end(),
                                  [](const TakeEvent& event) { return event.kind == Kind::End; });
    EXPECT_TRUE(std::none_of(end, log().events.end(),
                             [](const TakeEvent& event) { return event.kind == Kind::Frame; }));
    EXPECT_EQ(std::count(adaptor().calls.begin(), adaptor().calls.end(), "stopRecording"), 1);
    EXPECT_EQ(undoLabels(adaptor()), std::vector<std::string>{"Resimulating"});
}

TEST_F(ResimulateWindowTest, NothingElseStartsWhileItRuns) {
    startLongResimulation();

    EXPECT_EQ(core().start(), RecordManager::busy);
    EXPECT_EQ(core().resimulate(0, 4), RecordManager::busy);
    EXPECT_EQ(core().stopRecording(), 0);

    EXPECT_FALSE(core().isResimulating());
    EXPECT_EQ(undoLabels(adaptor()), std::vector<std::string>{"Resimulating"});
}

TEST_F(ResimulateWindowTest, ASpanEndingBeforeItsFirstFrameEndsWithoutFrames) {
    ASSERT_EQ(core().resimulate(1, 1.01), 0);
    ASSERT_TRUE(waitFor([] { return !core().isResimulating(); }));

    EXPECT_TRUE(log().frameTimes().empty());
    EXPECT_NEAR(log().of(Kind::End).at(0).time, 1.01, tolerance);
}

struct ViewportCase {
    std::string name;
    bool supported;
};

class ViewportOptionTest : public ResimulateWindowTest, public testing::WithParamInterface<ViewportCase> {};

TEST_P(ViewportOptionTest, IsOfferedOnlyWhenTheHostUpdatesItsViewport) {
    adaptor().viewportUpdates = GetParam().supported;
    startLongResimulation();

    EXPECT_EQ(element(112)->isVisible(), GetParam().supported);
    EXPECT_EQ(element(113)->isVisible(), GetParam().supported);
    EXPECT_FALSE(window().getViewportOption());
    if (GetParam().supported) {
        qobject_cast<QAbstractButton*>(static_cast<QWidget*>(element(112)->getHandle()))->click();
        EXPECT_TRUE(window().getViewportOption());
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, ViewportOptionTest,
                         testing::Values(ViewportCase{"Supported", true}, ViewportCase{"Unsupported", false}),
                         [](const testing::TestParamInfo<ViewportCase>& info) { return info.param.name; });

} // namespace
} // namespace kiv::mrl::core::test
