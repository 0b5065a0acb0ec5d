#pragma once

#include <maya/MTime.h>

#include <string>

namespace standin {

// Current time, the user's time unit, the playback range and playback itself. Every change of the
// current time fires "timeChanged"; starting and stopping playback fire "playingBack".
class TimeState {
public:
    static TimeState& instance();

    double currentSeconds() const { return current_; }
    void setCurrentSeconds(double seconds);
    MTime::Unit uiUnit() const { return uiUnit_; }
    void setUiUnit(MTime::Unit unit) { uiUnit_ = unit; }
    double minSeconds() const { return min_; }
    double maxSeconds() const { return max_; }
    void setMinSeconds(double seconds) { min_ = seconds; }
    void setMaxSeconds(double seconds) { max_ = seconds; }

    bool playing() const { return playing_; }
    void play();
    void stop();
    // One frame of the user's unit forward; playback stops at the end of the range.
    void step();

    // A new scene's time settings.
    void reset();

    // Frames per second of a unit; 0 for units that are none.
    static double framesPerSecond(MTime::Unit unit);
    static bool unitFromName(const std::string& name, MTime::Unit& unit);
    static std::string unitName(MTime::Unit unit);

private:
    TimeState() = default;

    double current_ = 0.0;
    MTime::Unit uiUnit_ = MTime::kFilm;
    double min_ = 0.0;
    double max_ = 5.0;
    bool playing_ = false;
};

} // namespace standin
