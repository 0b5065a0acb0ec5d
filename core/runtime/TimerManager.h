#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <map>

namespace kiv::mrl::core {

// Numbered timers of the user's own choosing on top of Qt's timers. Each expiry is passed on with
// a timestamp in milliseconds of the manager's own clock, which starts with the manager, so the
// difference of two timestamps measures the real time between them whatever the timers' accuracy.
class TimerManager : public QObject {
    Q_OBJECT

public:
    TimerManager();

    // (Re)starts the repeating timer id with the interval in seconds, replacing a running one; an
    // interval that is no number, negative or too long for an int of milliseconds leaves the id
    // stopped.
    void setTimer(int id, double interval);
    // Stops the timer id; nothing when it is not running.
    void killTimer(int id);

protected:
    void timerEvent(QTimerEvent* event) override;
    // Timer id expired at timestamp; -1 for a Qt timer of this object that no id maps to, which has
    // been stopped.
    virtual void onTimerEvent(int id, unsigned int timestamp) = 0;
    // Now, on the clock that stamps the events.
    unsigned int getTimestamp() const { return static_cast<unsigned int>(clock.elapsed()); }

private:
    QElapsedTimer clock;
    // The user's timer id to the Qt timer id.
    std::map<int, int> timers;
};

} // namespace kiv::mrl::core
