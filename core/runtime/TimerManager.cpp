#include "runtime/TimerManager.h"

#include <QTimerEvent>

#include <limits>

namespace kiv::mrl::core {

namespace {

// The interval in whole milliseconds, truncated; -1 for one that is no number, negative or longer
// than an int of milliseconds holds (a host's step length can be infinite), whose conversion to int
// would be undefined.
int toMilliseconds(double interval) {
    const double milliseconds = interval * 1000;
    const double beyondLongest = static_cast<double>(std::numeric_limits<int>::max()) + 1;
    if (!(milliseconds > -1 && milliseconds < beyondLongest)) {
        return -1;
    }
    return static_cast<int>(milliseconds);
}

} // namespace

TimerManager::TimerManager() {
    clock.start();
}

void TimerManager::setTimer(int id, double interval) {
    killTimer(id);
    const int milliseconds = toMilliseconds(interval);
    if (milliseconds < 0) {
        return;
    }
    const int qtId = startTimer(milliseconds, Qt::CoarseTimer);
    if (qtId != 0) {
        timers[id] = qtId;
    }
}

void TimerManager::killTimer(int id) {
    const auto found = timers.find(id);
    if (found == timers.end()) {
        return;
    }
    QObject::killTimer(found->second);
    timers.erase(found);
}

void TimerManager::timerEvent(QTimerEvent* event) {
    const unsigned int timestamp = getTimestamp();
    for (const auto& [id, qtId] : timers) {
        if (qtId == event->timerId()) {
            onTimerEvent(id, timestamp);
            return;
        }
    }
    QObject::killTimer(event->timerId());
    onTimerEvent(-1, timestamp);
}

} // namespace kiv::mrl::core
