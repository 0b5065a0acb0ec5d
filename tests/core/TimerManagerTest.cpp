#include "runtime/TimerManager.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace kiv::mrl::core {
namespace {

class ProbeTimers : public TimerManager {
public:
    struct Event {
        int id;
        unsigned int timestamp;
    };

    // A Qt timer of this object that no user id maps to.
    int startForeignTimer(int milliseconds) { return startTimer(milliseconds); }

    std::vector<unsigned int> timestampsOf(int id) const {
        std::vector<unsigned int> timestamps;
        for (const Event& event : events) {
            if (event.id == id) {
                timestamps.push_back(event.timestamp);
            }
        }
        return timestamps;
    }

    std::vector<Event> events;

protected:
    void onTimerEvent(int id, unsigned int timestamp) override { events.push_back(Event{id, timestamp}); }
};

class TimerManagerTest : public testing::Test {
protected:
    void SetUp() override {
        if (!QCoreApplication::instance()) {
            application = std::make_unique<QCoreApplication>(argumentCount, arguments);
        }
    }

    static void runEventLoop(int milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Runs the event loop until the condition holds or the time limit passes.
    template <typename Condition> static void runEventLoopUntil(Condition done, int limitMilliseconds) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < limitMilliseconds) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
    }

    QList<QAbstractEventDispatcher::TimerInfo> qtTimersOf(QObject& object) const {
        return QAbstractEventDispatcher::instance()->registeredTimers(&object);
    }

    int argumentCount = 1;
    char name[16] = "mrl_core_tests";
    char* arguments[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> application;
    ProbeTimers timers;
};

// A Qt timer never fires its k-th time much before k intervals have passed (coarse timers may be 5 %
// early, plus clock rounding); a busy machine makes it late by any amount, so no upper bound holds.
void expectNoEarlyFiring(const std::vector<unsigned int>& timestamps, unsigned int interval) {
    for (std::size_t k = 0; k < timestamps.size(); ++k) {
        EXPECT_GE(timestamps[k], (k + 1) * interval * 90 / 100) << "firing " << k + 1;
    }
}

TEST_F(TimerManagerTest, TimersFireInOrderWithTheirIntervals) {
    timers.setTimer(1, 0.05);
    timers.setTimer(2, 0.12);
    // How often each fires in a stretch of real time depends on the machine's load; the interval
    // Qt runs each id with does not.
    std::vector<int> intervals;
    for (const QAbstractEventDispatcher::TimerInfo& timer : qtTimersOf(timers)) {
        intervals.push_back(timer.interval);
    }
    std::sort(intervals.begin(), intervals.end());
    EXPECT_EQ(intervals, (std::vector<int>{50, 120}));
    runEventLoopUntil([this] { return timers.timestampsOf(2).size() >= 2; }, 10000);

    ASSERT_FALSE(timers.events.empty());
    EXPECT_EQ(timers.events.front().id, 1);
    for (std::size_t i = 1; i < timers.events.size(); ++i) {
        EXPECT_GE(timers.events[i].timestamp, timers.events[i - 1].timestamp);
    }
    const std::vector<unsigned int> fast = timers.timestampsOf(1);
    const std::vector<unsigned int> slow = timers.timestampsOf(2);
    ASSERT_GE(slow.size(), 2u);
    expectNoEarlyFiring(fast, 50);
    expectNoEarlyFiring(slow, 120);
}

TEST_F(TimerManagerTest, SettingATimerAgainReplacesIt) {
    timers.setTimer(7, 0.2);
    timers.setTimer(7, 0.5);

    const QList<QAbstractEventDispatcher::TimerInfo> running = qtTimersOf(timers);
    ASSERT_EQ(running.size(), 1);
    EXPECT_EQ(running.front().interval, 500);
    EXPECT_EQ(running.front().timerType, Qt::CoarseTimer);
}

// A host's step length can be infinite or no number; no such interval may start a timer.
TEST_F(TimerManagerTest, IntervalWithoutAMillisecondCountLeavesTheIdStopped) {
    const double infinite = std::numeric_limits<double>::infinity();
    for (const double interval : {std::nan(""), infinite, -infinite, 3e6, -2.0}) {
        timers.setTimer(7, 0.5);
        timers.setTimer(7, interval);
        EXPECT_TRUE(qtTimersOf(timers).empty()) << "interval " << interval;
    }
    timers.setTimer(7, -0.0004);
    ASSERT_EQ(qtTimersOf(timers).size(), 1);
    EXPECT_EQ(qtTimersOf(timers).front().interval, 0);
}

TEST_F(TimerManagerTest, KillingStopsOnlyAMappedTimer) {
    timers.setTimer(7, 0.02);
    timers.killTimer(8);
    EXPECT_EQ(qtTimersOf(timers).size(), 1);

    timers.killTimer(7);
    EXPECT_TRUE(qtTimersOf(timers).empty());
    runEventLoop(80);
    EXPECT_TRUE(timers.events.empty());
}

TEST_F(TimerManagerTest, ForeignTimerIsStoppedAndReportedAsMinusOne) {
    ASSERT_NE(timers.startForeignTimer(10), 0);
    runEventLoop(100);

    ASSERT_EQ(timers.events.size(), 1u);
    EXPECT_EQ(timers.events.front().id, -1);
    EXPECT_TRUE(qtTimersOf(timers).empty());
}

} // namespace
} // namespace kiv::mrl::core
