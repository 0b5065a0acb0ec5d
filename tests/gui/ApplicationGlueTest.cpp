/*
 * Checks the functions that tie Qt's event handling to a host: init, tick, runLoop, quit and the
 * timer that pumps events. The cases rely on a QApplication that exists already, and they run in
 * its thread. Palette and interval timer belong to the whole process, so a case that changes them
 * affects what follows.
 */
#include "kiv/gui/qt/Application.h"
#include "kiv/gui/qt/RunLoopTimer.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPalette>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/time.h>

namespace kiv::gui::qt {
namespace {

// Counts the events of one type it receives.
class EventCounter : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            ++received;
            return true;
        }
        return QObject::event(event);
    }

    int received = 0;
};

QColor highlight(QPalette::ColorGroup group) {
    return QGuiApplication::palette().color(group, QPalette::Highlight);
}

// The inactive highlight takes red, green and blue from the active one, with alpha 170 where the
// active has 128; its own 1, 2, 3, 4 is lost. A second init must leave the palette equal, so
// repeated calls do not shift the colour further.
TEST(ApplicationGlueTest, InitUsesTheExistingApplicationAndRebuildsTheInactiveHighlight) {
    const QPalette original = QGuiApplication::palette();
    QPalette translucent = original;
    translucent.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 20, 30, 128));
    translucent.setColor(QPalette::Inactive, QPalette::Highlight, QColor(1, 2, 3, 4));
    QApplication::setPalette(translucent);
    QCoreApplication* const existing = QCoreApplication::instance();

    init();
    EXPECT_EQ(QCoreApplication::instance(), existing);
    EXPECT_EQ(highlight(QPalette::Inactive), QColor(10, 20, 30, 170));
    EXPECT_EQ(highlight(QPalette::Active), QColor(10, 20, 30, 128));
    const QPalette first = QGuiApplication::palette();

    init();
    EXPECT_EQ(QCoreApplication::instance(), existing);
    EXPECT_EQ(QGuiApplication::palette(), first);
    QApplication::setPalette(original);
}

// Posted events wait in the queue, which owns them, so the count stays 0 until tick delivers both.
TEST(ApplicationGlueTest, TickDeliversPostedEvents) {
    EventCounter counter;
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    EXPECT_EQ(counter.received, 0);
    tick();
    EXPECT_EQ(counter.received, 2);
}

TEST(ApplicationGlueTest, ARunLoopTimerPumpsEventsEachTimeItFires) {
    EventCounter counter;
    RunLoopTimer timer;
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    // Calls the slot by name at once, without waiting for the timer to fire. The result is false
    // if no such slot exists.
    ASSERT_TRUE(QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection));
    EXPECT_EQ(counter.received, 1);
}

TEST(ApplicationGlueTest, RunLoopReturnsTheExitCode) {
    // An exit before the loop runs would have no effect, so it is queued to happen as the loop's
    // first work.
    QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(runLoop(), 7);
}

TEST(ApplicationGlueTest, QuitDisarmsTheRealTimeIntervalTimer) {
    itimerval armed{};
    // At 1000 s the alarm cannot go off during the test, where its signal would end the program.
    armed.it_value.tv_sec = 1000;
    armed.it_interval.tv_sec = 1000;
    ASSERT_EQ(setitimer(ITIMER_REAL, &armed, nullptr), 0);
    quit();
    itimerval current{};
    ASSERT_EQ(getitimer(ITIMER_REAL, &current), 0);
    EXPECT_EQ(current.it_value.tv_sec, 0);
    EXPECT_EQ(current.it_value.tv_usec, 0);
    EXPECT_EQ(current.it_interval.tv_sec, 0);
    EXPECT_EQ(current.it_interval.tv_usec, 0);
}

} // namespace
} // namespace kiv::gui::qt
