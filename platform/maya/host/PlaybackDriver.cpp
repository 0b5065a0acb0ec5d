/*
 * Steps the time at each timer tick, then sets the interval again, so that a changed time unit
 * also changes the pace.
 */
#include "PlaybackDriver.h"

#include <standin/TimeState.h>

#include <algorithm>
#include <cmath>

namespace standin {

namespace {

// At 24 frames per second, 1000 / 24 = 41.67 becomes 42 ms.
int frameMilliseconds() {
    const double rate = TimeState::framesPerSecond(TimeState::instance().uiUnit());
    return rate > 0.0 ? std::max(1, static_cast<int>(std::lround(1000.0 / rate))) : 1000;
}

} // namespace

PlaybackDriver::PlaybackDriver() {
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    timer_.start(frameMilliseconds());
}

void PlaybackDriver::tick() {
    TimeState::instance().step();
    timer_.setInterval(frameMilliseconds());
}

} // namespace standin
