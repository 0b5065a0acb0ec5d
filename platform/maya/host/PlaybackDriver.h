#pragma once

#include <QObject>
#include <QTimer>

namespace standin {

// Moves the current time by one frame of the user's time unit per frame of real time while playback runs.
class PlaybackDriver : public QObject {
public:
    PlaybackDriver();

private:
    void tick();

    QTimer timer_;
};

} // namespace standin
