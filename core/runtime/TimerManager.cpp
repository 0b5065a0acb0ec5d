#include "runtime/TimerManager.h"

#include <QTimerEvent>

namespace kiv::mrl::core {

TimerManager::TimerManager() {
    clock.start();
}

void TimerManager::setTimer(int id, double interval) {
    killTimer(id);
    const int qtId = startTimer(static_cast<int>(interval * 1000), Qt::CoarseTimer);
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
    const unsigned int timestamp = static_cast<unsigned int>(clock.elapsed());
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
